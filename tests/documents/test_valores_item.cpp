// The one check of an item's values the items window and every import use.
#include <gtest/gtest.h>

#include "DocFixture.h"
#include "documents/ValoresItem.h"

// Its own namespace: the files of this program are compiled in batches.
namespace test_valores_item {

using documents::CampoValor;
using documents::ValoresItem;
using docfixture::M;

// Runs validaValoresItem over a table of cases. An empty result means the item is accepted;
// otherwise it carries the field at fault and the message, and both are compared.
TEST(ValoresItem, RefusesWhatNoItemCanBe) {
  // An acceptable item that the cases start from. Its IPI of 10 % and ST of 3.5 % matter for the
  // totals below: ST is taken on the value with IPI, so the factor is 1.10 x 1.035 = 1.1385, and
  // the discounts do not lower the value checked.
  const ValoresItem bom{M("12.5"), M("10"), M("5"), {M("10"), M("5")}, M("10"), M("3.5")};
  struct Caso {
    const char* nome;
    ValoresItem valores;
    std::optional<CampoValor> campo;  // nullopt: accepted
    // Compared as exact text, accents and number format included; not looked at when the case is
    // accepted.
    const char* mensagem;
  };
  // Works on a copy of bom, so a change made for one case does not reach the next.
  auto com = [&](auto muda) {
    ValoresItem v = bom;
    muda(v);
    return v;
  };
  const Caso casos[] = {
      {"typed", bom, std::nullopt, ""},
      {"zero everything: the caller judges zeros", ValoresItem{}, std::nullopt, ""},
      {"discount of 100 %", com([](ValoresItem& v) { v.desconto = M("100"); }), std::nullopt, ""},
      {"discount of 150 %", com([](ValoresItem& v) { v.desconto = M("150"); }), CampoValor::Desconto,
       "Desconto acima de 100% não é permitido"},
      {"discount of 2500 %", com([](ValoresItem& v) { v.desconto = M("2500"); }), CampoValor::Desconto,
       "Desconto acima de 100% não é permitido"},
      {"discount just above 100 %", com([](ValoresItem& v) { v.desconto = M("100.0001"); }), CampoValor::Desconto,
       "Desconto acima de 100% não é permitido"},
      {"negative discount", com([](ValoresItem& v) { v.desconto = M("-1"); }), CampoValor::Desconto,
       "Desconto negativo não é permitido"},
      {"a cascade step above 100 %", com([](ValoresItem& v) { v.descontos.push_back(M("101")); }), CampoValor::Desconto,
       "Desconto acima de 100% não é permitido"},
      {"a negative cascade step", com([](ValoresItem& v) { v.descontos.front() = M("-0.5"); }), CampoValor::Desconto,
       "Desconto negativo não é permitido"},
      {"negative IPI", com([](ValoresItem& v) { v.ipi = M("-10"); }), CampoValor::Ipi, "IPI negativo não é permitido"},
      {"negative ST", com([](ValoresItem& v) { v.st = M("-0.0001"); }), CampoValor::St, "ST negativo não é permitido"},
      {"negative unit value", com([](ValoresItem& v) { v.valor = M("-1"); }), CampoValor::Valor,
       "Valor unitário negativo não é permitido"},
      {"negative quantity", com([](ValoresItem& v) { v.quantidade = M("-1"); }), CampoValor::Quantidade,
       "Quantidade fora do limite (0 a 1.000.000.000)"},
      {"the largest quantity, its value within the limit",
       com([](ValoresItem& v) {
         // 1,000,000,000 x 0.5 x 1.1385 = 569,250,000, below the limit, so the largest quantity
         // itself is allowed.
         v.quantidade = M("1000000000");
         v.valor = M("0.5");
       }),
       std::nullopt, ""},
      {"the largest unit value", com([](ValoresItem& v) { v.valor = M("999999999.99"); v.quantidade = M("1"); v.ipi = v.st = M("0"); }),
       std::nullopt, ""},
      {"a unit value above the limit", com([](ValoresItem& v) { v.valor = M("1000000000"); }), CampoValor::Valor,
       "Valor unitário fora do limite (0 a 999.999.999,99)"},
      {"an item's value with its taxes above the limit",
       com([](ValoresItem& v) {
         // This unit value passes in the earlier case where both taxes are zero; here
         // 999,999,999.99 x 1.1385 rounds to 1,138,499,999.99.
         v.valor = M("999999999.99");
         v.quantidade = M("1");
       }),
       CampoValor::Valor, "valor do item 1.138.499.999,99 fora do limite (0 a 999.999.999,99)"},
      {"above the largest quantity", com([](ValoresItem& v) { v.quantidade = M("1000000001"); }), CampoValor::Quantidade,
       "Quantidade fora do limite (0 a 1.000.000.000)"},
      {"price 1,000,000 x quantity 1,000,000,000",
       com([](ValoresItem& v) {
         // Price and quantity are each within their own limits; only the product is refused, and
         // the fault is put on the unit value.
         v.valor = M("1000000");
         v.quantidade = M("1000000000");
       }),
       CampoValor::Valor, "valor do item 1.138.500.000.000.000,00 fora do limite (0 a 999.999.999,99)"},
      {"a value within money that its taxes take beyond",
       com([](ValoresItem& v) {
         v.valor = M("100000");
         v.quantidade = M("1000000000");
         // An IPI of 1000 % is a factor of 11: 100,000,000,000,000 x 11 x 1.035 gives the same
         // total as the case above. The percentage is not refused for itself, only the total.
         v.ipi = M("1000");
       }),
       CampoValor::Valor, "valor do item 1.138.500.000.000.000,00 fora do limite (0 a 999.999.999,99)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto r = documents::validaValoresItem(c.valores);
    // A mismatch has to end the test here, since the comparisons below would otherwise read a
    // field that is not there.
    ASSERT_EQ(r.has_value(), c.campo.has_value());
    if (!r) continue;
    EXPECT_EQ(r->campo, *c.campo);
    EXPECT_EQ(r->mensagem.toStdString(), c.mensagem);
  }
}

}  // namespace test_valores_item
