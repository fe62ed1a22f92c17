// The commission and title rules: percentages from the order, the
// manufacturer and the rule registries, the tax share of the commission
// base, the part paid at billing, and the titles made from payment terms.
#include "Fixture.h"
#include "billing/Comissao.h"
#include "billing/Titulos.h"

using core::Money;
using namespace billing;

namespace {

// Amounts are written the Brazilian way, with a decimal comma: "42,5" is forty-two and a half. The
// parse result is dereferenced unchecked, so pass only literals that parse.
Money m(const char* t) { return *core::parseBrMoney(QString::fromUtf8(t)); }

// Builds a row in memory, so a rule can be tried without any table. Only the columns listed exist
// in it; if one is listed twice, the later value stays.
data::Row linha(std::initializer_list<std::pair<const char*, QVariant>> campos) {
  QVariantMap v;
  for (const auto& [k, x] : campos) v.insert(QString::fromLatin1(k), x);
  return data::Row::fromMap(v);
}

// Only the tests that read or write tables use this fixture; the others are plain TESTs on rows
// made by linha.
class Regras : public faturamento::Base {};

}  // namespace

TEST(Comissao, TaxShareAndRate) {
  // The taxes are 100 + 50 on an order of 1000, a share of 15 %. With them taken out, 500 counts
  // as 425, and 10 % of that is 42,5.
  const data::Row pedido = linha({{"VALORPEDIDO", 1000.0}, {"TOTIPI", 100.0}, {"TOTSUBTRI", 50.0}});
  struct Caso {
    const char* valor;
    bool semImpostos;
    const char* esperado;
  } casos[] = {{"1000", true, "85"}, {"500", true, "42,5"}, {"1000", false, "100"}, {"500", false, "50"}};
  for (const Caso& c : casos)
    EXPECT_EQ(comissao::comissaoDe(m(c.valor), m("10"), pedido, c.semImpostos), m(c.esperado)) << c.valor;
  // an order of value 0 has no tax share to take out
  const data::Row zero = linha({{"VALORPEDIDO", 0.0}, {"TOTIPI", 100.0}});
  // The row still carries 100 of TOTIPI, but a share would mean dividing by the order's value of
  // 0, so the full 200 is the base: 10 % gives 20.
  EXPECT_EQ(comissao::comissaoDe(m("200"), m("10"), zero, true), m("20"));
  // four decimals at every step: 333,33 at 3 % is 9,9999
  EXPECT_EQ(comissao::comissaoDe(m("333,33"), m("3"), pedido, false), m("9,9999"));
}

TEST(Comissao, RepresentativePercentage) {
  const auto rep = std::optional<data::Row>(linha({{"PERCENTUALCOMISSAO", 7.0}}));
  const data::Row semPercentual = linha({{"PERCOMREP", 0.0}});
  const data::Row comPercentual = linha({{"PERCOMREP", 4.0}});
  // The percentage passed by the caller comes first, then the order's own when it is not 0, then
  // the manufacturer's. Here 6 beats the order's 4 and the manufacturer's 7.
  EXPECT_EQ(comissao::percentualRepresentante(comPercentual, rep, m("6")), m("6"));
  EXPECT_EQ(comissao::percentualRepresentante(comPercentual, rep), m("4"));
  EXPECT_EQ(comissao::percentualRepresentante(semPercentual, rep), m("7"));
  const auto semComissao = std::optional<data::Row>(linha({{"PERCENTUALCOMISSAO", 0.0}}));
  // When no source has a percentage, whether it is stored as 0 or there is no manufacturer row,
  // the result is zero rather than an error.
  EXPECT_EQ(comissao::percentualRepresentante(semPercentual, semComissao), Money());
  EXPECT_EQ(comissao::percentualRepresentante(semPercentual, std::nullopt), Money());
}

TEST(Comissao, PartPaidAtBilling) {
  // The commission of 100 is split only when perComFat lies strictly between the ends tested: 30
  // gives 30 now and 70 later. At 0, 100 or no value everything stays for later, as it does when
  // the last argument is 100. Both parts add up to 100 in each case.
  struct Caso {
    std::optional<Money> perComFat;
    const char* vendedor;
    const char* faturamento;
    const char* posterior;
  } casos[] = {{m("30"), "2", "30", "70"},
               {m("0"), "2", "0", "100"},
               {m("100"), "2", "0", "100"},
               {std::nullopt, "2", "0", "100"},
               {m("30"), "100", "0", "100"}};
  for (const Caso& c : casos) {
    const auto p = comissao::divide(m("100"), c.perComFat, m(c.vendedor));
    EXPECT_EQ(p.faturamento, m(c.faturamento));
    EXPECT_EQ(p.posterior, m(c.posterior));
  }
}

TEST(Comissao, ReleaseAtPosting) {
  comissao::Representada paga;  // paid at billing
  comissao::Representada cliente;
  cliente.pagaComCliente = true;
  cliente.perComFat = Money();
  // Copied after cliente is filled in, so the two differ in perComFat alone.
  comissao::Representada parte = cliente;
  parte.perComFat = m("20");
  comissao::PercentualVendedor semRegra, regraLibera;
  regraLibera.liberaRegra = 1;
  EXPECT_TRUE(comissao::liberaNaBaixa(paga, 0, semRegra));
  // This is the one combination held back: paid with the customer, nothing at billing, and neither
  // the flag nor the rule releasing it. Each expectation below changes one of these and gets a
  // release.
  EXPECT_FALSE(comissao::liberaNaBaixa(cliente, 0, semRegra));
  EXPECT_TRUE(comissao::liberaNaBaixa(cliente, 1, semRegra));
  EXPECT_TRUE(comissao::liberaNaBaixa(cliente, 0, regraLibera));
  EXPECT_TRUE(comissao::liberaNaBaixa(parte, 0, semRegra));
}

// Rules are added one at a time and each expectation sees only those inserted so far, so the order
// of inserts and checks matters.
TEST_F(Regras, SalespersonPercentageMostSpecificRuleWins) {
  data::Records main(dm().main()), trans(dm().trans());
  auto pedidoDe = [](double perComVen, int rep) {
    return linha({{"PERCOMVEN", perComVen}, {"CODIGOVENDEDOR", 3}, {"CODIGOFORNECEDOR", rep}, {"CODIGOCLIENTE", 1}});
  };
  // no rule: the salesperson's own 2 %
  EXPECT_EQ(comissao::percentualVendedor(main, trans, pedidoDe(0, 10)).percentual, m("2"));
  main.insert("VENREPCOM", {{"CODREP", 10}, {"CODVEN", 3}, {"PERCOM", 2.5}, {"CONCOM", 0}});
  main.insert("VENREPCLI", {{"CODVEN", 3}, {"CODREP", 0}, {"CODCLI", 1}, {"PERCOM", 3.0}, {"CONCOM", 0}});
  // the customer's rule for every manufacturer over the manufacturer's
  EXPECT_EQ(comissao::percentualVendedor(main, trans, pedidoDe(0, 10)).percentual, m("3"));
  // CONCOM is 1 here and 0 in the earlier rules, so liberaRegra below shows that the flag comes
  // from the same rule as the percentage.
  main.insert("VENREPCLI", {{"CODVEN", 3}, {"CODREP", 10}, {"CODCLI", 1}, {"PERCOM", 4.0}, {"CONCOM", 1}});
  const auto r = comissao::percentualVendedor(main, trans, pedidoDe(0, 10));
  EXPECT_EQ(r.percentual, m("4"));
  EXPECT_EQ(r.liberaRegra, 1);
  // another manufacturer only meets the rule for all of them
  EXPECT_EQ(comissao::percentualVendedor(main, trans, pedidoDe(0, 20)).percentual, m("3"));
  // the order's own percentage, unless the rules are asked for themselves
  EXPECT_EQ(comissao::percentualVendedor(main, trans, pedidoDe(3, 10)).percentual, m("3"));
  // With the last argument true the order's 7 is passed over and the customer and manufacturer
  // rule answers with its 4.
  EXPECT_EQ(comissao::percentualVendedor(main, trans, pedidoDe(7, 10), true).percentual, m("4"));
}

// The text is cut at "/" and each piece keeps only its digits; a comma does not separate, so
// "30,60,90" becomes the single term 306090. An empty last piece is dropped. "0" alone means no
// titles, while "00" is one title due in 0 days.
TEST(Titulos, TermsOfPaymentText) {
  struct Caso {
    const char* texto;
    titulos::Situacao situacao;
    QVector<int> dias;
  } casos[] = {
      {"30/60/90", titulos::Situacao::Prazos, {30, 60, 90}},
      {"28 DDL", titulos::Situacao::Prazos, {28}},
      {"30D/60D", titulos::Situacao::Prazos, {30, 60}},
      {"30/60/", titulos::Situacao::Prazos, {30, 60}},
      {"00", titulos::Situacao::Prazos, {0}},
      {"30,60,90", titulos::Situacao::Prazos, {306090}},
      {"A VISTA", titulos::Situacao::SemTitulos, {}},
      {"0", titulos::Situacao::SemTitulos, {}},
      {"", titulos::Situacao::SemTitulos, {}},
      {"DDL", titulos::Situacao::SemPrazo, {}},
      {"/", titulos::Situacao::SemPrazo, {}},
  };
  for (const Caso& c : casos) {
    const auto p = titulos::prazos(QString::fromUtf8(c.texto));
    EXPECT_EQ(p.situacao, c.situacao) << c.texto;
    EXPECT_EQ(p.dias, c.dias) << c.texto;
  }
}

TEST(Titulos, InstalmentsAddUpToTheValue) {
  // Each instalment is cut down to whole cents and the last takes the difference: 100 / 3 gives
  // 33,33 twice, leaving 33,34.
  EXPECT_EQ(titulos::parcelas(m("100"), 3), (QVector<Money>{m("33,33"), m("33,33"), m("33,34")}));
  EXPECT_EQ(titulos::parcelas(m("1000"), 3), (QVector<Money>{m("333,33"), m("333,33"), m("333,34")}));
  EXPECT_EQ(titulos::parcelas(m("0,05"), 2), (QVector<Money>{m("0,02"), m("0,03")}));
  EXPECT_EQ(titulos::parcelas(m("200000,01"), 1), QVector<Money>{m("200000,01")});
  EXPECT_TRUE(titulos::parcelas(m("10"), 0).isEmpty());
  // never one of 0,00: fewer instalments when the cents do not reach
  EXPECT_EQ(titulos::parcelas(m("0,01"), 3), QVector<Money>{m("0,01")});
  EXPECT_EQ(titulos::parcelas(m("0,02"), 3), (QVector<Money>{m("0,01"), m("0,01")}));
  EXPECT_EQ(titulos::parcelas(m("0,05"), 6), QVector<Money>(5, m("0,01")));
  // 0,07 / 6 is cut to 0,01; five of those leave 0,02 for the sixth.
  EXPECT_EQ(titulos::parcelas(m("0,07"), 6), (QVector<Money>{m("0,01"), m("0,01"), m("0,01"), m("0,01"), m("0,01"), m("0,02")}));
  EXPECT_TRUE(titulos::parcelas(Money(), 3).isEmpty());
  // more decimals stay on the last
  EXPECT_EQ(titulos::parcelas(m("100,005"), 2), (QVector<Money>{m("50"), m("50,005")}));
}

TEST(Titulos, ValueOfTheTitles) {
  const data::Row simples = linha({{"VALORPD", 0.0}, {"PERAJU", 0.0}});
  // With VALORPD at 0 the 500 passes through unchanged and the 30 % is not applied.
  EXPECT_EQ(titulos::valorTitulos(m("500"), simples, m("30")), m("500"));
  const data::Row comPd = linha({{"VALORPD", 800.0}, {"PERAJU", 0.0}});
  // A filled VALORPD replaces the 500, less the percentage: 800 - 25 % = 600. Without a percentage
  // the 800 stands whole.
  EXPECT_EQ(titulos::valorTitulos(m("500"), comPd, m("25")), m("600"));
  EXPECT_EQ(titulos::valorTitulos(m("500"), comPd, std::nullopt), m("800"));
  const data::Row ajuste = linha({{"VALORPD", 800.0}, {"PERAJU", 50.0}});
  // A PERAJU takes precedence over VALORPD: 50 % of the 500 is 250, and neither the 800 nor the 25
  // % counts.
  EXPECT_EQ(titulos::valorTitulos(m("500"), ajuste, m("25")), m("250"));
}

TEST_F(Regras, TitlesAreNumberedPerManufacturerAndDueAcrossMonthEnds) {
  data::Records trans(dm().trans());
  // This title belongs to another order, 9, so the 201 expected below shows that numbering
  // continues from the manufacturer's last SEQ and not from the order's.
  trans.insert("DEBCLI", {{"REPRESENTADA", 20}, {"SEQ", 200}, {"DATAVENCIMENTO", QDate(2025, 1, 1)}, {"VALOR", 1.0},
                          {"NRPEDIDO", 9}, {"SITUACAO", 0}, {"SALDOPEDIDO", 0.0}, {"CODCLI", 1}, {"CODVEN", 3},
                          {"TIPO", 0}});
  const data::Row pedido = linha({{"PEDIDO", 77}, {"CODIGOFORNECEDOR", 20}, {"CODIGOCLIENTE", 1}, {"CODIGOVENDEDOR", 3}});
  const auto t = titulos::geraTitulos(trans, pedido, QStringLiteral("4512"), QDate(2025, 1, 31), m("1000"),
                                      titulos::prazos(QStringLiteral("30/60/90")));
  ASSERT_EQ(t.size(), 3);
  EXPECT_EQ(t[0].seq, 201);
  EXPECT_EQ(t[2].seq, 203);
  // Terms are counted in calendar days, not months: 28 days from 31 January reach 28 February
  // 2025, and the other 2 give 2 March.
  EXPECT_EQ(t[0].vencimento, QDate(2025, 3, 2));
  EXPECT_EQ(t[1].vencimento, QDate(2025, 4, 1));
  EXPECT_EQ(t[2].vencimento, QDate(2025, 5, 1));
  EXPECT_EQ(t[2].titulo, QStringLiteral("4512/3"));
  // Read back from the table, since geraTitulos must store the titles as well as return them.
  const auto terceiro = trans.read("DEBCLI", data::Where::eq("REPRESENTADA", 20).andEq("SEQ", 203));
  ASSERT_TRUE(terceiro);
  // 1000 in three leaves the extra cent on the last title, as in parcelas.
  EXPECT_EQ(terceiro->toMoney("VALOR"), m("333,34"));
  EXPECT_EQ(terceiro->toText("NF"), QStringLiteral("4512"));
  EXPECT_EQ(terceiro->toInt("NRPEDIDO"), 77);
  // A new title is unpaid, so its payment date must be null; DOCUMENTO, by contrast, is stored as
  // one space and not as null or empty.
  EXPECT_TRUE(terceiro->isNull("DATAPAGAMENTO"));
  EXPECT_EQ(terceiro->toText("DOCUMENTO"), QStringLiteral(" "));
}
