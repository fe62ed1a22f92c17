#pragma once
#include <QDate>
#include <QString>

#include "data/DataModule.h"

// Undoing an invoice posting of an order, found by its billing date (a
// billing sheet run to reverse): the order cycle's reversal of that
// invoice, which takes out its titles, commission movements, the invoice
// and its file's copy, and gives the order back its values, open again.
namespace billing::estorno {

struct Resultado {
  bool estornado = false;
  QString nf;        // the invoice reversed
  QString mensagem;  // why nothing was done
};

inline const QString kSemNota = QStringLiteral("Não há nota faturada nesta data para o pedido: ");
inline const QString kDuasNotas = QStringLiteral("Há mais de uma nota faturada nesta data para o pedido: ");

// The order's invoice billed that day. An invoice number other than "0" or
// empty chooses among that day's invoices; otherwise there must be exactly
// one. Nothing is written when none (or more than one) is found. Throws
// db::Error.
Resultado estornaPorData(data::DataModule& dm, int pedido, const QDate& faturamento, const QString& nf);

}  // namespace billing::estorno
