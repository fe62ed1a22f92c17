/*
 * Keeps the sent flags of orders: order numbers are taken from attachment names, and each order's
 * row is created if needed before its flag is set. Another check tells whether a recipient is a
 * customer.
 */
#include "mail/Situacao.h"

#include "data/Records.h"

namespace mail::situacao {

namespace {
const char kTabela[] = "SITPED";
}

QList<int> pedidosDosAnexos(const QStringList& nomes) {
  QList<int> out;
  for (const QString& nome : nomes) {
    if (nome.size() < 2 || nome.at(0).toUpper() != QLatin1Char('P')) continue;
    // "P1234_5.pdf" stops at i = 5, giving "1234". The 128 limit shuts out digits of other
    // scripts, which isDigit accepts.
    int i = 1;
    while (i < nome.size() && nome.at(i).isDigit() && nome.at(i).unicode() < 128) ++i;
    bool ok = false;
    const int pedido = nome.mid(1, i - 1).toInt(&ok);
    // "P_1.pdf" yields an empty text and a number too large for int fails to convert; both are
    // skipped.
    if (ok && pedido > 0 && !out.contains(pedido)) out << pedido;
  }
  return out;
}

void garante(data::Records& trans, int pedido) {
  if (trans.exists(kTabela, data::Where::eq("PEDIDO", pedido))) return;
  trans.insert(kTabela, {{"PEDIDO", pedido}, {"SITCLI", 0}, {"SITREP", 0}});
}

void marca(db::Connection& trans, const QList<int>& pedidos, bool paraCliente) {
  if (pedidos.isEmpty()) return;
  db::Transaction t(trans);
  data::Records r(trans);
  for (const int p : pedidos) {
    // The update changes only an existing row, so the row must be there first.
    garante(r, p);
    r.update(kTabela, data::Where::eq("PEDIDO", p), {{paraCliente ? "SITCLI" : "SITREP", 1}});
  }
  t.commit();
}

Flags le(db::Connection& trans, int pedido) {
  const auto row = data::Records(trans).read(kTabela, data::Where::eq("PEDIDO", pedido));
  if (!row) return {};
  return {row->toInt("SITCLI"), row->toInt("SITREP")};
}

bool ehCliente(db::Connection& main, const QString& para) {
  const QString e = para.trimmed();
  // Several addresses separated by semicolons never count as one customer.
  if (e.isEmpty() || e.contains(QLatin1Char(';'))) return false;
  try {
    // the registry keeps addresses in lower case; one typed otherwise still counts
    data::Where w;
    w.in("EMAIL", {e, e.toLower()}).add("CODIGO", data::Where::Op::Ne, 0);
    return data::Records(main).exists("CLIENTE", w);
  } catch (const db::Error&) {
    return false;
  }
}

}  // namespace mail::situacao
