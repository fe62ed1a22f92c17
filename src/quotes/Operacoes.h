#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "data/DataModule.h"

// What the quote window does to a quote as a whole: turn it into an order,
// copy it for a customer, delete it. Each writes in one transaction over
// both databases, so a failure leaves nothing half-made; a number reserved
// for a result that was not written is given back. Failures throw
// documents::Error with the text to show.
namespace quotes {

// CicloPedClick: a new order of the quote's manufacturer for the customer,
// numbered by the order numbering, with the manufacturer's next own number,
// the quote's header values, discounts over the total, items and item
// discounts; the quote then carries the order's number (BORDERO) and its
// in-use mark is cleared. observacao is the finalisation page's memo.
// Returns the new order's number.
int transformaEmPedido(data::DataModule& dm, int orcamento, int cliente, const QString& observacao);

// SpeedButton33Click: a new quote (quote numbering, reserved for good) for
// the customer with the source's header values, discounts over the total,
// items (whole quantities) and item discounts, dated today, with the
// manufacturer's next own number.
struct Copia {
  int orcamento = 0;
  int pedSeqRep = 0;
};
Copia copiaOrcamento(data::DataModule& dm, int origem, int cliente, const QString& observacao);

// EliminaPedido: the quote's items, item discounts, discounts over the
// total and header. The order it may have become is not touched.
void eliminaOrcamento(data::DataModule& dm, int orcamento);

// "TROCAR CLIENTE": the quote goes to another customer.
void trocaCliente(data::DataModule& dm, int orcamento, int cliente);

}  // namespace quotes
