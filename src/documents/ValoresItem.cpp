#include "documents/ValoresItem.h"

#include <stdexcept>

namespace documents {

using core::Exact;
using core::Money;

namespace {

std::optional<RecusaValor> percentual(Money d) {
  if (d < Money()) return RecusaValor{CampoValor::Desconto, QStringLiteral("Desconto negativo não é permitido")};
  if (d > Money::fromInt(100))
    return RecusaValor{CampoValor::Desconto, QStringLiteral("Desconto acima de 100% não é permitido")};
  return std::nullopt;
}

}  // namespace

std::optional<RecusaValor> validaValoresItem(const ValoresItem& v) {
  if (v.valor < Money())
    return RecusaValor{CampoValor::Valor, QStringLiteral("Valor unitário negativo não é permitido")};
  if (v.quantidade < Money() || v.quantidade > Money::fromInt(kQuantidadeMaxima))
    return RecusaValor{CampoValor::Quantidade,
                       QStringLiteral("Quantidade fora do limite (0 a %1)")
                           .arg(Money::fromInt(kQuantidadeMaxima).toFixedText(0, QLatin1Char(','), QLatin1Char('.')))};
  if (auto r = percentual(v.desconto)) return r;
  for (const Money d : v.descontos)
    if (auto r = percentual(d)) return r;
  if (v.ipi < Money()) return RecusaValor{CampoValor::Ipi, QStringLiteral("IPI negativo não é permitido")};
  if (v.st < Money()) return RecusaValor{CampoValor::St, QStringLiteral("ST negativo não é permitido")};
  // the largest figure the item makes: its gross value with both taxes
  // over it (discounts only lower it)
  try {
    const Exact bruto = Exact(v.valor) * Exact(v.quantidade);
    const Exact comIpi = bruto + bruto * Exact::percent(v.ipi);
    (comIpi + comIpi * Exact::percent(v.st)).toMoney();
  } catch (const std::overflow_error&) {
    return RecusaValor{CampoValor::Valor, QStringLiteral("valor fora do limite")};
  }
  return std::nullopt;
}

}  // namespace documents
