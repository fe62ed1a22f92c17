#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "data/DataModule.h"
#include "docwindow/Operacoes.h"

// What only a quote does as a whole: turn into an order. It writes in one
// transaction over both databases, so a failure leaves nothing half-made; a
// number reserved for a result that was not written is given back. Failures
// throw documents::Error with the text to show.
namespace quotes {

// CicloPedClick: a new order of the quote's manufacturer for the customer,
// numbered by the order numbering, with the manufacturer's next own number,
// the quote's header values, discounts over the total, items and item
// discounts; the quote then carries the order's number (BORDERO) and its
// in-use mark is cleared. observacao is the finalisation page's memo.
// Returns the new order's number.
int transformaEmPedido(data::DataModule& dm, int orcamento, int cliente, const QString& observacao);

// The quote's copy, deletion and change of customer are the document
// window's (docwindow::operacoes, given the quote's kind) with these choices:
// a copy keeps the source's buyer whatever the customer and takes whole
// quantities; a deletion takes every discount row of the number (a quote
// number can come back); a change of customer leaves the buyer alone.
docwindow::operacoes::OpcoesCopia opcoesCopia(int cliente, const QString& observacao);
inline constexpr bool kEliminaTodosOsDescontos = true;
inline constexpr bool kTrocaComprador = false;

// EnviarClick ("Enviar para a representada"): position 40 of the firm's
// settings string, read afresh, set to 'S' (the manufacturer is mailed the
// quote too) or 'N' (only the customer) and written back at once. Returns
// the string written. Throws db::Error.
QString gravaEnvioRepresentada(db::Connection& local, int firma, const QString& atual, bool enviar);

}  // namespace quotes
