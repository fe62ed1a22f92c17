#pragma once
#include <QString>
#include <QVector>

#include "data/DataModule.h"
#include "documents/DocumentKind.h"
#include "platform/core/Money.h"

// The discount lists of a document that its entry window edits: the item's
// own cascade (typed before the item is saved: pending rows, item 999999),
// the cascade over the total, and the lists of the two shares of a split
// invoice. Each change is committed by itself; none recalculates the
// document. Throw db::Error.
namespace docwindow {

struct DescontoLinha {
  int item = 0;   // the item's discounts: its number (999999 pending)
  int seq = 0;    // the row's SEQ (the share lists: its ID)
  core::Money percentual;
};

// The rows of a product and colour in the document (pending or saved), by
// SEQ; the discount key rule ("*" for an empty product or colour) applies.
QVector<DescontoLinha> descontosProdutoCor(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                                      const QString& produto, const QString& cor);
// A pending row of the product and colour after its last row.
void gravaDescontoPendente(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                           const QString& produto, const QString& cor, core::Money percentual);
void eliminaDescontoItem(db::Connection& doc, const documents::DocumentKind& kind, int pedido, int item,
                         const QString& produto, const QString& cor, int seq);
// The product and colour have pending rows (the item must be saved or its
// rows deleted before another product is typed).
bool temDescontoPendente(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                         const QString& produto, const QString& cor);
// EliminaDescontosPendentes: every pending row of the document.
void eliminaDescontosPendentes(db::Connection& doc, const documents::DocumentKind& kind, int pedido);

// The list for all items (PERMULTEM, the local database): its percentages
// as the item's DES column keeps them ("10% 5% "), and emptied when a new
// document is started.
QString textoDescontosTodos(db::Connection& local);
void limpaDescontosTemporarios(db::Connection& local);

// The cascade over the total, by SEQ.
QVector<DescontoLinha> descontosFinais(db::Connection& doc, const documents::DocumentKind& kind, int pedido);
// A step after the last one (1 for the first); the percentage rounded to
// four decimals. Returns its SEQ.
int gravaDescontoFinal(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                       core::Money percentual);
void eliminaDescontoFinal(db::Connection& doc, const documents::DocumentKind& kind, int pedido, int seq);

// The lists of the shares of a split invoice (tipo 1 PD, 2 PF), by ID.
QVector<DescontoLinha> descontosNota(db::Connection& doc, const documents::DocumentKind& kind, int pedido, int tipo);
// A row under the table's next ID (over every document). Returns the ID.
int gravaDescontoNota(db::Connection& doc, const documents::DocumentKind& kind, int pedido, int tipo,
                      core::Money percentual);
void eliminaDescontoNota(db::Connection& doc, const documents::DocumentKind& kind, int pedido, int id);
// The PD share of the document's value, per cent (CAPPED.PERNFPF).
void gravaPercentualNota(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                         core::Money percentual);

}  // namespace docwindow
