#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "data/DataModule.h"
#include "platform/core/Money.h"

// Undoing an invoice posting of an order, found by its billing date (a
// billing sheet run to reverse): the posting's own reversal, which takes out
// its titles, commission movements, the invoice and its file's copy, and
// gives the order back what the posting took.
namespace billing::estorno {

struct Resultado {
  bool estornado = false;
  QString nf;        // the invoice reversed
  QString mensagem;  // why nothing was done
};

inline const QString kSemNota = QStringLiteral("Não há nota faturada nesta data para o pedido: ");
inline const QString kDuasNotas = QStringLiteral("Há mais de uma nota faturada nesta data para o pedido: ");

// The order's invoice billed that day, found as the sheet's posting check
// finds a delivery: an invoice number other than "0" or empty is the one of
// that number, or else one the posting made up for the order ("order-k":
// the number was another order's); "0" or empty, any of that day. Where
// several are left, the one of the row's value. Nothing is written when none
// (or more than one) is found, nor when the invoice has titles already paid
// (the refusal names them). Throws db::Error.
Resultado estornaPorData(data::DataModule& dm, int pedido, const QDate& faturamento, const QString& nf,
                         std::optional<core::Money> valor = std::nullopt);

}  // namespace billing::estorno
