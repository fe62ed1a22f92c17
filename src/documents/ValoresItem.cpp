/*
 * Range checks for the figures of a document item, each answering nullopt when the value may stand
 * or a message in Portuguese when it may not. The percentage, value and quantity checks are the
 * building blocks. One entry point turns a raw double into Money and picks the check for its kind;
 * the other runs a whole item through them, stops at the first refusal and then tests the total
 * the item makes. Nothing is kept between calls.
 */
#include "documents/ValoresItem.h"

#include <stdexcept>

#include "platform/core/Format.h"

namespace documents {

using core::Exact;
using core::Money;

std::optional<QString> validaPercentual(Money p, const QString& nome) {
  if (p < Money()) return nome + QStringLiteral(" negativo não é permitido");
  // Both ends are allowed: 0 and exactly 100 pass, 100,01 is refused.
  if (p > Money::fromInt(100)) return nome + QStringLiteral(" acima de 100% não é permitido");
  return std::nullopt;
}

std::optional<QString> validaValor(Money v, const QString& nome) {
  if (v < Money()) return nome + QStringLiteral(" negativo não é permitido");
  if (v > core::kValorMaximo) return core::foraDoLimite(nome);
  return std::nullopt;
}

std::optional<QString> validaQuantidade(Money q, const QString& nome) {
  if (q < Money() || q > core::kQuantidadeMaxima) return core::foraDoLimite(nome, core::kQuantidadeMaxima, 0);
  return std::nullopt;
}

// The conversion to Money comes first because the range checks compare Money. A double that Money
// cannot hold is refused here, with the number itself in the message.
std::optional<QString> validaNumero(double v, Grandeza g) {
  const auto m = Money::checked(v);
  if (!m) return core::foraDoLimite(QStringLiteral("valor"), core::formatFloat(QStringLiteral("#,##0.00"), v));
  // the nouns follow the field's name inside a sentence ("campo VALTOT:
  // valor fora do limite")
  switch (g) {
    case Grandeza::Valor: return validaValor(*m, QStringLiteral("valor"));
    case Grandeza::Quantidade: return validaQuantidade(*m, QStringLiteral("quantidade"));
    case Grandeza::Desconto: return validaPercentual(*m, QStringLiteral("desconto"));
    case Grandeza::Comissao: return validaPercentual(*m, QStringLiteral("percentual de comissão"));
    // IPI and ST go through the money check, not the percentage one, so a rate above 100 passes
    // and only a negative or enormous one is refused.
    case Grandeza::Ipi: return validaValor(*m, QStringLiteral("IPI"));
    case Grandeza::St: return validaValor(*m, QStringLiteral("ST"));
  }
  // Reached only if g holds a number that is no enumerator, since every case returns.
  return std::nullopt;
}

std::optional<RecusaValor> validaValoresItem(const ValoresItem& v) {
  auto recusa = [](CampoValor c, const std::optional<QString>& m) -> std::optional<RecusaValor> {
    if (!m) return std::nullopt;
    return RecusaValor{c, *m};
  };
  const QString desconto = QStringLiteral("Desconto");
  if (auto r = recusa(CampoValor::Valor, validaValor(v.valor, QStringLiteral("Valor unitário")))) return r;
  if (auto r = recusa(CampoValor::Quantidade, validaQuantidade(v.quantidade))) return r;
  if (auto r = recusa(CampoValor::Desconto, validaPercentual(v.desconto, desconto))) return r;
  // The steps of the cascade are refused under the same field and noun as the item's own discount.
  for (const Money d : v.descontos)
    if (auto r = recusa(CampoValor::Desconto, validaPercentual(d, desconto))) return r;
  if (auto r = recusa(CampoValor::Ipi, validaValor(v.ipi, QStringLiteral("IPI")))) return r;
  if (auto r = recusa(CampoValor::St, validaValor(v.st, QStringLiteral("ST")))) return r;
  // the largest figure the item makes: its gross value with both taxes
  // over it (discounts only lower it), named with the limit
  std::optional<double> maior;
  // Figures that pass one by one can still multiply past the limit. ST is taken over the value
  // with IPI: 100,00 x 2 with IPI 10 and ST 5 gives 200, then 220, then 231. The double serves
  // only the message; the comparison stays exact, and a total equal to the limit passes.
  try {
    const Exact bruto = Exact(v.valor) * Exact(v.quantidade);
    const Exact comIpi = bruto + bruto * Exact::percent(v.ipi);
    const Exact total = comIpi + comIpi * Exact::percent(v.st);
    if (total.compare(Exact(core::kValorMaximo)) > 0) maior = total.toDouble();
  } catch (const std::overflow_error&) {
    // The product overflowed, so there is no total to quote and the message names only the item's
    // value.
    return RecusaValor{CampoValor::Valor, core::foraDoLimite(QStringLiteral("valor do item"))};
  }
  if (maior)
    return RecusaValor{CampoValor::Valor,
                       core::foraDoLimite(QStringLiteral("valor do item"), core::formatFloat(QStringLiteral("#,##0.00"), *maior))};
  return std::nullopt;
}

}  // namespace documents
