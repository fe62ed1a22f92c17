#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "data/Records.h"
#include "platform/core/Money.h"

// The customer's titles (DEBCLI) of an invoice, made from the order's
// payment terms: one instalment per term, due the term's days after the
// billing date, numbered "invoice/1", "invoice/2"... in the text's order.
namespace billing::titulos {

using core::Money;

// The terms of a payment-terms text: every run of digits is a number of
// days; a run ends at "/", a blank, "D" or "d" or the end; other
// characters are skipped (so "30,60,90" is one term of 306090 days).
// "A VISTA", "0" and an empty text give no terms (SemTitulos); a text with
// no digits at all is not a rule to bill by (SemPrazo).
enum class Situacao { Prazos, SemTitulos, SemPrazo };
struct Prazos {
  Situacao situacao = Situacao::SemTitulos;
  QVector<int> dias;
};
Prazos prazos(const QString& condicao);

// The value split in n instalments of whole cents, the last taking what the
// others leave (100,00 in three: 33,33 33,33 33,34; a value with more
// decimals keeps them on the last), so each can be paid to the cent and
// they add up to the value. Never one of 0,00: a value of fewer cents than
// n makes as many instalments as it has cents (0,02 in three: 0,01 0,01).
// None for a value of 0 or less. The customer titles of an invoice and the
// finance titles' plans share it.
QVector<Money> parcelas(Money valor, int n);

// What the invoice's titles add up to: the invoice's value, or the order's
// VALORPD less the part the manufacturer pays at billing when the order has
// one; with the order's adjustment PERAJU, that per cent of the invoice.
Money valorTitulos(Money valorNota, const data::Row& pedido, const std::optional<Money>& perComFat);

struct Titulo {
  int seq = 0;
  QString titulo;  // "4512/1"
  QDate vencimento;
  Money valor;
};
// Inserts the titles of the invoice (manufacturer, order, customer and
// salesperson of the order), each with the manufacturer's next SEQ, into
// the transfer database of the given records (a Work's, so the posting
// keeps all or nothing). Nothing for terms without titles.
QVector<Titulo> geraTitulos(data::Records& trans, const data::Row& pedido, const QString& nf,
                            const QDate& faturamento, Money total, const Prazos& p);

}  // namespace billing::titulos
