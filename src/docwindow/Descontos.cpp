/*
 * Reads and edits a document's percentage discounts through data::Records, with table names taken
 * from the DocumentKind passed in. Item rows are found by document, product, colour, item and SEQ,
 * the cascade over the total by document and SEQ, the share lists by document and ID. The readers
 * return DescontoLinha rows whose seq is the value the matching delete function takes back. The
 * PERMULTEM list is read and emptied on the local connection instead.
 */
#include "docwindow/Descontos.h"

#include "data/Records.h"
#include "documents/DocumentTables.h"

namespace docwindow {

using data::Records;
using data::Where;

namespace {

// Product and colour get the same conversion here as on insert, so a row stored for an empty
// colour is found again; filtering by the raw text would miss it.
Where doProdutoCor(int pedido, const QString& produto, const QString& cor) {
  return Where::eq("PEDIDO", pedido)
      .andEq("PRODUTO", documents::discountProduct(produto))
      .andEq("COR", documents::discountColour(cor));
}

// A null itemColumn leaves item at 0, for the lists that belong to no item.
QVector<DescontoLinha> lista(const QVector<data::Row>& linhas, const char* itemColumn, const char* seqColumn) {
  QVector<DescontoLinha> out;
  for (const data::Row& r : linhas) {
    DescontoLinha d;
    if (itemColumn) d.item = r.toInt(itemColumn);
    d.seq = r.toInt(seqColumn);
    d.percentual = r.toMoney("PERCENTUAL");
    out.push_back(d);
  }
  return out;
}

double quatroCasas(core::Money m) { return m.rounded(4).toDouble(); }

}  // namespace

QVector<DescontoLinha> descontosProdutoCor(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                                      const QString& produto, const QString& cor) {
  return lista(Records(doc).list(kind.itemDiscountTable, doProdutoCor(pedido, produto, cor), {QStringLiteral("SEQ")}),
               "ITEM", "SEQ");
}

// SEQ counts saved and pending rows of the product and colour together: after saved rows 1 and 2
// the pending one gets 3, and without rows it is 0 + 1 = 1. The maximum is read inside the
// insert's transaction, and an exception from either skips the commit.
void gravaDescontoPendente(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                           const QString& produto, const QString& cor, core::Money percentual) {
  db::Transaction t(doc);
  Records r(doc);
  const Where w = doProdutoCor(pedido, produto, cor);
  const int seq = r.max(kind.itemDiscountTable, "SEQ", w).value_or(QVariant(0)).toInt() + 1;
  documents::insertItemDiscount(doc, kind, pedido, documents::kPendingItem, documents::discountProduct(produto),
                                documents::discountColour(cor), seq, quatroCasas(percentual));
  t.commit();
}

// The remaining rows keep their SEQ: removing 2 from 1, 2, 3 leaves 1 and 3, and the next row gets
// 4.
void eliminaDescontoItem(db::Connection& doc, const documents::DocumentKind& kind, int pedido, int item,
                         const QString& produto, const QString& cor, int seq) {
  Records(doc).remove(kind.itemDiscountTable, doProdutoCor(pedido, produto, cor).andEq("ITEM", item).andEq("SEQ", seq));
}

bool temDescontoPendente(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                         const QString& produto, const QString& cor) {
  return Records(doc).exists(kind.itemDiscountTable,
                             doProdutoCor(pedido, produto, cor).andEq("ITEM", documents::kPendingItem));
}

void eliminaDescontosPendentes(db::Connection& doc, const documents::DocumentKind& kind, int pedido) {
  Records(doc).remove(kind.itemDiscountTable,
                      Where::eq("PEDIDO", pedido).andEq("ITEM", documents::kPendingItem));
}

QString textoDescontosTodos(db::Connection& local) {
  QString s;
  for (const data::Row& r : Records(local).list("PERMULTEM", {}, {QStringLiteral("SEQ")}))
    s += r.toMoney("PERCENTUAL").toPlainText(QLatin1Char(',')) + QStringLiteral("% ");
  return s;
}

void limpaDescontosTemporarios(db::Connection& local) {
  // mostly there are none: a delete of nothing would still commit (and
  // wait for the disk) at every entry of the number field
  Records r(local);
  if (r.exists("PERMULTEM", {})) r.remove("PERMULTEM", {});
}

QVector<DescontoLinha> descontosFinais(db::Connection& doc, const documents::DocumentKind& kind, int pedido) {
  return lista(Records(doc).list(kind.finalDiscountTable, Where::eq("PEDIDO", pedido), {QStringLiteral("SEQ")}),
               nullptr, "SEQ");
}

int gravaDescontoFinal(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                       core::Money percentual) {
  Records r(doc);
  // The last argument confines the numbering to this document; without it SEQ would run on across
  // documents, as the ID does in gravaDescontoNota.
  return r.insertNextKey(kind.finalDiscountTable, "SEQ", {{"PEDIDO", pedido}, {"PERCENTUAL", quatroCasas(percentual)}},
                         Where::eq("PEDIDO", pedido));
}

void eliminaDescontoFinal(db::Connection& doc, const documents::DocumentKind& kind, int pedido, int seq) {
  Records(doc).remove(kind.finalDiscountTable, Where::eq("PEDIDO", pedido).andEq("SEQ", seq));
}

QVector<DescontoLinha> descontosNota(db::Connection& doc, const documents::DocumentKind& kind, int pedido, int tipo) {
  return lista(Records(doc).list(kind.shareDiscountTable, Where::eq("PEDIDO", pedido).andEq("TIPO", tipo),
                                 {QStringLiteral("ID")}),
               nullptr, "ID");
}

int gravaDescontoNota(db::Connection& doc, const documents::DocumentKind& kind, int pedido, int tipo,
                      core::Money percentual) {
  return Records(doc).insertNextKey(kind.shareDiscountTable, "ID",
                                    {{"PEDIDO", pedido}, {"TIPO", tipo}, {"PERCENTUAL", quatroCasas(percentual)}});
}

// TIPO is not needed in the filter, since IDs are numbered over the whole table and so differ
// between the two shares.
void eliminaDescontoNota(db::Connection& doc, const documents::DocumentKind& kind, int pedido, int id) {
  Records(doc).remove(kind.shareDiscountTable, Where::eq("PEDIDO", pedido).andEq("ID", id));
}

// Unlike the list rows, this percentage is passed on without rounding to four decimals.
void gravaPercentualNota(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                         core::Money percentual) {
  Records(doc).update(kind.headerTable, Where::eq("PEDIDO", pedido), {{"PERNFPF", percentual}});
}

}  // namespace docwindow
