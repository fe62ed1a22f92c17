/*
 * Builds the list of invoices posted against orders by joining in memory rather than in one
 * statement. The period's notes come first, their order numbers select the orders to read, and a
 * hash by order number then ties each note to its order, customer and manufacturer. Notes that
 * lose one of these are gathered as warnings before the filters are tried; the rest become rows,
 * sorted by one of two orders.
 */
#include "reports/pedidos/Faturados.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::pedidos {

// Sorted like any other region name, so by plain text it falls among the S names, ahead of "SUL"
// because a space precedes a letter.
const QString kSemRegiao = QStringLiteral("S E M   R E G I Ã O");

namespace {

constexpr qsizetype kMaisNoAviso = 100;

struct Pedido {
  QString ordCom;
  int rep = 0, cli = 0, ven = 0;
  bool temCliente = false;
  QString nome, fantasia, uf;
  int regiao = 0;
};

// Invoice numbers as numbers when both are: "999" before "1000".
bool nfAntes(const QString& a, const QString& b) {
  // Spaces are trimmed for the numeric test only. Equal numbers written differently, "007" and
  // "7", fall through to the text comparison, so they still get a fixed order.
  bool okA = false, okB = false;
  const qlonglong na = a.trimmed().toLongLong(&okA), nb = b.trimmed().toLongLong(&okB);
  if (okA && okB && na != nb) return na < nb;
  return a < b;
}

}  // namespace

QVector<Faturado> faturados(Contexto& ctx, const Filtros& f, const OpcoesFaturados& o) {
  const QVector<Nota> notas = notasDoPeriodo(ctx, f.inicio, f.fim);
  const QList<int> numeros = pedidosDasNotas(notas);
  QHash<int, Pedido> pedidos;
  // the number first: the range read tells the asked-for rows by it
  pedidosPorNumeros(
      ctx,
      QStringLiteral("select P.PEDIDO, P.ORDCOM, P.CODIGOFORNECEDOR, P.CODIGOCLIENTE, P.CODIGOVENDEDOR, "
                     "C.CODIGO as TEMCLI, C.NOME, C.NOMEFAN, C.UF, C.CODIGOREGIAO from CAPPED P "
                     "left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE"),
      QString(), numeros, [](db::Query&) {},
      [&](const db::Query& q) {
        const data::Row r = data::Row::of(q);
        Pedido p;
        p.ordCom = r.toText("ORDCOM");
        p.rep = r.toInt("CODIGOFORNECEDOR");
        p.cli = r.toInt("CODIGOCLIENTE");
        p.ven = r.toInt("CODIGOVENDEDOR");
        // The left join gives a null TEMCLI when no customer row matched, which tells a missing
        // customer from one whose name is merely blank.
        p.temCliente = !r.isNull("TEMCLI");
        p.nome = r.toText("NOME");
        p.fantasia = r.toText("NOMEFAN");
        p.uf = r.toText("UF");
        p.regiao = r.toInt("CODIGOREGIAO");
        pedidos.insert(r.toInt("PEDIDO"), p);
      });
  const QHash<int, QString> reps =
      nomes(ctx, "REPRES", o.fantasiaRepresentada ? "NOMEFANTASIA" : "NOME");
  // the grid shows every invoice's region, grouped by it or not
  const QHash<int, QString> regioes = nomes(ctx, "REGIAO", "DESCRICAO");

  QVector<Faturado> out;
  out.reserve(notas.size());
  QStringList fora;
  for (const Nota& n : notas) {
    const auto p = pedidos.constFind(n.pedido);
    QString falta;
    // The end test must stay first: the later branches and the filters below dereference p. Only
    // the first missing link is reported for a note.
    if (p == pedidos.constEnd()) falta = QStringLiteral("pedido inexistente");
    else if (!p->temCliente) falta = QStringLiteral("cliente %1 inexistente").arg(p->cli);
    else if (!reps.contains(p->rep)) falta = QStringLiteral("representada %1 inexistente").arg(p->rep);
    if (!falta.isEmpty()) {
      fora << QStringLiteral("NF %1, pedido %2: %3").arg(n.nf.trimmed()).arg(n.pedido).arg(falta);
      continue;
    }
    // A filter code of 0 means no filter. This comes after the missing-row test, so a note left
    // out for a missing row is warned of whatever the filters are.
    if ((f.codRep && f.codRep != p->rep) || (f.codCli && f.codCli != p->cli) || (f.codVen && f.codVen != p->ven))
      continue;
    Faturado l;
    l.nf = n.nf;
    l.dataFaturamento = n.data;
    l.pedido = n.pedido;
    l.ordCom = p->ordCom;
    l.cliente = o.fantasiaCliente ? p->fantasia : p->nome;
    l.uf = p->uf;
    // An unknown region only changes the label and keeps the invoice, unlike a missing
    // manufacturer, which drops it.
    l.regiao = regioes.value(p->regiao, kSemRegiao);
    l.representada = reps.value(p->rep);
    l.valor = n.valor;
    out.push_back(l);
  }
  if (o.porRegiao)
    std::sort(out.begin(), out.end(), [](const Faturado& a, const Faturado& b) {
      if (a.regiao != b.regiao) return a.regiao < b.regiao;
      if (a.representada != b.representada) return a.representada < b.representada;
      if (a.pedido != b.pedido) return a.pedido < b.pedido;
      if (a.dataFaturamento != b.dataFaturamento) return a.dataFaturamento < b.dataFaturamento;
      return nfAntes(a.nf, b.nf);
    });
  else
    std::sort(out.begin(), out.end(), [](const Faturado& a, const Faturado& b) {
      if (a.representada != b.representada) return a.representada < b.representada;
      if (a.dataFaturamento != b.dataFaturamento) return a.dataFaturamento < b.dataFaturamento;
      // Numbers are compared only when the texts differ, so one invoice spread over several orders
      // is listed by order number.
      if (a.nf != b.nf) return nfAntes(a.nf, b.nf);
      return a.pedido < b.pedido;
    });
  if (!fora.isEmpty()) {
    // Sorted before the cut, so which notes are named does not depend on reading order. With 250
    // left out, 100 are named and the last line counts the other 150.
    std::sort(fora.begin(), fora.end());
    ctx.avisos << QStringLiteral("Notas deixadas de fora, o total não as inclui:") << fora.mid(0, kMaisNoAviso);
    // a message box of thousands of lines says nothing more than its count
    if (fora.size() > kMaisNoAviso) ctx.avisos << QStringLiteral("... e mais %1 notas").arg(fora.size() - kMaisNoAviso);
  }
  return out;
}

}  // namespace reports::pedidos
