#pragma once
#include <QVariantList>
#include <QVector>

#include "data/Records.h"
#include "data/Usos.h"
#include "documents/DocumentKind.h"

// What is kept of a document outside its header, items and discounts, by
// its number: an order's share discounts, complement, commission split,
// commission movements, sent status and customer history, its invoices
// with their postings and the customer titles, its rows in the load orders;
// the quote it came from and the salesperson's entries that name it name
// it no more; a quote's cancellation date; a claim's situation. A deletion
// that left any of them behind handed it to the next document typed under
// the same number (a split, a complement, a sent mark it never had, a load
// order ready to print for the carrier). The number reservations stay:
// they keep the numbers from being given again.
namespace documents {

// Whether an order's money records (its invoices with their postings and
// what each posting changed in the order, its customer titles, its
// commission movements) go with it, or stay: an update that replaces the
// orders of a desk that keeps the office's money records brings the orders
// back, never those records.
enum class Dinheiro { Vai, Fica };

// The load orders (ORDCAR) that carry rows of these orders, by number: a
// load order names each of its orders by the start of its text ("25 - 7 -
// LOJA"), the order's rows under one number. Throws db::Error.
QVector<int> ordensDeCarga(data::Records& main, const QVariantList& pedidos);
// How a deletion's question names them ("1 ordem de carga (nr. 12)"); no
// count without any.
data::Uso usoOrdensDeCarga(const QVector<int>& numeros);

// The consignments: the order's layouts under their own tables. Nothing
// writes them today, but the deletions of a customer or a manufacturer
// take its rows.
const DocumentKind& consignacaoKind();

// Deletes those rows of the documents of the kind with these numbers,
// inside the work, which holds the main and the transfer databases.
void eliminaPendentes(data::Work& w, const DocumentKind& kind, const QVariantList& numeros,
                      Dinheiro dinheiro = Dinheiro::Vai);

// Deletes the documents of these numbers whole, inside the work as above:
// the header first (a save of the document at another workstation holds
// it, so either that save or this deletion is refused), every item and
// discount row of the number, and what eliminaPendentes deletes.
void eliminaDocumentos(data::Work& w, const DocumentKind& kind, const QVariantList& numeros,
                       Dinheiro dinheiro = Dinheiro::Vai);

// A table that keeps rows of a document by its number, outside the
// header, items and discounts: the column that holds the number, whether
// the rows are money records (see Dinheiro), and the key of its own a row
// has (empty when the number is part of the row's key).
struct Companheira {
  QString tabela, coluna;
  bool dinheiro = false;
  QString chavePropria;
};
// Every such table of the kind (what eliminaPendentes deletes).
QVector<Companheira> companheiras(const DocumentKind& kind);

// Moves a document to another number, inside the work as above: its
// header, items, discounts and every companion row, money records
// included. The new number must be free.
void renumeraDocumento(data::Work& w, const DocumentKind& kind, int de, int para);

}  // namespace documents
