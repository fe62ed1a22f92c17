/*
 * Deletes or renumbers documents together with the rows other tables keep under their number.
 * eliminaDocumentos removes header, discounts and items, then passes the same numbers to
 * eliminaPendentes, which picks the further tables by kind; renumeraDocumento finds its further
 * tables through companheiras. These changes all run inside the caller's data::Work, and nothing
 * here commits it. The tables of a kind are thus named twice, in the deletion steps and in
 * companheiras, and a new one has to be added to both. Load orders are matched through cargas,
 * which serves both the numbers shown in a question and the deletion itself.
 */
#include "documents/Eliminacao.h"

#include <QSet>
#include <algorithm>

namespace documents {

namespace {

using data::Where;

// A statement takes a limited number of values: the numbers go a few
// hundred at a time.
constexpr qsizetype kLote = 500;

// 1200 numbers go as 500, 500 and 200. An empty list never calls lote, so no statement is built
// with an empty set of values.
template <typename F>
void emLotes(const QVariantList& numeros, F&& lote) {
  for (qsizetype i = 0; i < numeros.size(); i += kLote) lote(numeros.mid(i, kLote));
}

// The order a load order's text names: the number before its first " - ".
int pedidoDoTexto(const QString& pedNomCli) {
  // "25 - 7 - LOJA" gives 25. A text without the separator is parsed whole, and one that does not
  // start with a number gives 0.
  bool ok = false;
  const int n = pedNomCli.section(QStringLiteral(" - "), 0, 0).trimmed().toInt(&ok);
  return ok ? n : 0;
}

// The load orders' rows of those orders, each (number, text) once. An
// installation that never made a load order may lack the table.
QVector<std::pair<int, QString>> cargas(data::Records& main, const QVariantList& pedidos) {
  QVector<std::pair<int, QString>> out;
  if (pedidos.isEmpty() || !main.connection().hasTable(QStringLiteral("ORDCAR"))) return out;
  QSet<int> dos;
  // The order number lies inside the text, so the whole table is read and each row is tested
  // against this set.
  for (const QVariant& p : pedidos) dos.insert(p.toInt());
  QSet<QString> vistos;
  for (const data::Row& r :
       main.list("ORDCAR", Where(), data::Records::asStored(), {QStringLiteral("ORDCAR"), QStringLiteral("PEDNOMCLI")})) {
    const QString texto = r.toText("PEDNOMCLI");
    if (!dos.contains(pedidoDoTexto(texto))) continue;
    // The separator keeps number and text apart: without it, load order 1 with "25 - 7 - LOJA" and
    // load order 12 with "5 - 7 - LOJA" would share one key, and the second would be skipped.
    const QString chave = QString::number(r.toInt("ORDCAR")) + QChar(0x1f) + texto;
    if (vistos.contains(chave)) continue;
    vistos.insert(chave);
    // The text is kept as value() holds it, because eliminaPendentes compares it for equality with
    // the column.
    out.push_back({r.toInt("ORDCAR"), r.value("PEDNOMCLI").toString()});
  }
  return out;
}

}  // namespace

// A load order carrying orders 25 and 31 comes back from cargas once per text, hence the check for
// repeats.
QVector<int> ordensDeCarga(data::Records& main, const QVariantList& pedidos) {
  QVector<int> out;
  for (const auto& [numero, texto] : cargas(main, pedidos))
    if (!out.contains(numero)) out << numero;
  std::sort(out.begin(), out.end());
  return out;
}

// 3, 7 and 12 become "3, 7 e 12"; a single number stands alone. An empty list gives a count of 0.
data::Uso usoOrdensDeCarga(const QVector<int>& numeros) {
  QStringList n;
  for (int x : numeros) n << QString::number(x);
  const QString ultimo = n.isEmpty() ? QString() : n.takeLast();
  const QString lista = n.isEmpty() ? ultimo : n.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
  return {QStringLiteral("ordem de carga (nr. %1)").arg(lista), QStringLiteral("ordens de carga (nrs. %1)").arg(lista),
          int(numeros.size())};
}

// Whatever is not replaced here stays as the bonus has it, the reservation table and the name
// included. The kind stays Bonus too, so eliminaPendentes deletes nothing for a consignment and
// companheiras is empty.
const DocumentKind& consignacaoKind() {
  static const DocumentKind k = [] {
    DocumentKind c = bonusKind();
    c.database = data::DbKind::Main;
    c.headerTable = QStringLiteral("CONSIGCAP");
    c.itemTable = QStringLiteral("CONSIGCOR");
    c.itemDiscountTable = QStringLiteral("CONSIGPERMUL");
    c.finalDiscountTable = QStringLiteral("CONSIGPERMULFIN");
    return c;
  }();
  return k;
}

void eliminaPendentes(data::Work& w, const DocumentKind& kind, const QVariantList& numeros, Dinheiro dinheiro) {
  emLotes(numeros, [&](const QVariantList& lote) {
    const Where doNumero = Where().in("PEDIDO", lote);
    switch (kind.kind) {
      case Kind::Order: {
        for (const char* t : {"PERMULNF", "PEDCOM", "RATCOM", "HISCLI", "SITPED"}) w.remove(t, doNumero);
        // Leaves the switch for this batch; the next batch still runs. Fica therefore also leaves
        // the load orders, ORCCAP and DEBCRE untouched.
        if (dinheiro == Dinheiro::Fica) break;
        // a load order goes with its orders (its rows of other orders stay);
        // the quote it came from and the salesperson's entries that name it
        // name it no more
        data::Records& m = w.of("CAPPED");
        for (const auto& [numero, texto] : cargas(m, lote))
          m.remove("ORDCAR", Where::eq("ORDCAR", numero).andEq("PEDNOMCLI", texto));
        // Only values above 3 are taken as order numbers here: deleting order 2 leaves rows with
        // BORDERO 2 as they are.
        w.update("ORCCAP", Where().in("BORDERO", lote).add("BORDERO", Where::Op::Gt, 3), {{"BORDERO", 0}});
        w.update("DEBCRE", doNumero, {{"PEDIDO", 0}});
        // a posting's record of what it changed goes with its invoice
        for (const char* t : {"COMVEN", "BAIXACAP"}) w.remove(t, doNumero);
        data::Records& t = w.of("NFBAICAB");
        QVariantList cabecalhos;
        // NFBAICOR is reached through the header's ID alone, so the IDs are read before NFBAICAB
        // is emptied; afterwards its rows could no longer be found.
        for (const data::Row& cab : t.list("NFBAICAB", doNumero, data::Records::asStored(), {QStringLiteral("ID")}))
          cabecalhos << cab.value("ID");
        // Batched again, since one batch of orders can have more posting headers than a statement
        // should take: 500 orders with two each make 1000 IDs.
        emLotes(cabecalhos, [&](const QVariantList& ids) { t.remove("NFBAICOR", Where().in("IDCAB", ids)); });
        t.remove("NFBAICAB", doNumero);
        w.remove("NFPED", doNumero);
        // This table keeps the order number in NRPEDIDO, so doNumero does not fit.
        w.remove("DEBCLI", Where().in("NRPEDIDO", lote));
        break;
      }
      case Kind::Quote: w.remove("ORCCAN", doNumero); break;
      case Kind::Warranty: w.remove("SITGAR", doNumero); break;
      case Kind::Bonus: break;
    }
  });
}

// NFBAICOR is not listed because it hangs on the ID of NFBAICAB, which a change of order number
// leaves alone.
QVector<Companheira> companheiras(const DocumentKind& kind) {
  switch (kind.kind) {
    case Kind::Order:
      return {{QStringLiteral("PERMULNF"), QStringLiteral("PEDIDO"), false, QStringLiteral("ID")},
              {QStringLiteral("PEDCOM"), QStringLiteral("PEDIDO"), false, {}},
              {QStringLiteral("RATCOM"), QStringLiteral("PEDIDO"), false, {}},
              {QStringLiteral("HISCLI"), QStringLiteral("PEDIDO"), false, QStringLiteral("ID")},
              {QStringLiteral("SITPED"), QStringLiteral("PEDIDO"), false, {}},
              {QStringLiteral("COMVEN"), QStringLiteral("PEDIDO"), true, {}},
              {QStringLiteral("BAIXACAP"), QStringLiteral("PEDIDO"), true, {}},
              {QStringLiteral("NFBAICAB"), QStringLiteral("PEDIDO"), true, {}},
              {QStringLiteral("NFPED"), QStringLiteral("PEDIDO"), true, {}},
              {QStringLiteral("DEBCLI"), QStringLiteral("NRPEDIDO"), true, {}}};
    case Kind::Quote: return {{QStringLiteral("ORCCAN"), QStringLiteral("PEDIDO"), false, {}}};
    case Kind::Warranty: return {{QStringLiteral("SITGAR"), QStringLiteral("PEDIDO"), false, {}}};
    case Kind::Bonus: break;
  }
  return {};
}

void renumeraDocumento(data::Work& w, const DocumentKind& kind, int de, int para) {
  data::Records& d = w.on(kind.database);
  const Where doNumero = Where::eq("PEDIDO", de);
  // the header first, as a deletion does: a save of it elsewhere holds it
  d.update(kind.headerTable, doNumero, {{"PEDIDO", para}});
  for (const QString& t : {kind.itemTable, kind.itemDiscountTable, kind.finalDiscountTable})
    d.update(t, doNumero, {{"PEDIDO", para}});
  // Goes through the work, not through d, as these tables need not lie in the kind's own database.
  // The dinheiro flag is not consulted: money records move as well.
  for (const Companheira& c : companheiras(kind)) w.update(c.tabela, Where::eq(c.coluna, de), {{c.coluna, para}});
}

void eliminaDocumentos(data::Work& w, const DocumentKind& kind, const QVariantList& numeros, Dinheiro dinheiro) {
  data::Records& d = w.on(kind.database);
  emLotes(numeros, [&](const QVariantList& lote) {
    const Where doNumero = Where().in("PEDIDO", lote);
    d.remove(kind.headerTable, doNumero);
    for (const QString& t : {kind.itemDiscountTable, kind.itemTable, kind.finalDiscountTable}) d.remove(t, doNumero);
  });
  // Takes the full list, as it makes its own batches. Coming after the loop, it starts once the
  // headers of every batch are deleted.
  eliminaPendentes(w, kind, numeros, dinheiro);
}

}  // namespace documents
