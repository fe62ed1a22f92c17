// The repricing at a manufacturer's sending table: hand-computed cases of
// the pure routine, agreement with the order calculation where the two
// must agree, and the order over real databases repriced only inside a
// transaction that is rolled back.
#include <gtest/gtest.h>

#include "data/Records.h"
#include "dispatch/Repreco.h"
#include "documents/DocFixture.h"
#include "documents/DocumentKind.h"
#include "support/TestEnv.h"

using core::Money;
using documents::DocumentInput;
using documents::ItemInput;
using docfixture::M;

namespace {

// The item's inputs, kept as text and turned into amounts by M in entrada. The defaults stand for
// two pieces at a table price of 100 with no tax and no discount, worth 200, so a case names only
// what differs from that.
struct It {
  const char* preco = "100";
  const char* qtd = "2";
  // Quantities by size, beside the total in qtd. A case that changes the number of pieces sets
  // both; only "tamanhos zerados" lets them disagree on purpose, with sizes 0 and 0 against a
  // total of 3.
  std::vector<const char*> tam = {"2"};
  const char* percDes = "0";
  std::vector<const char*> cascata = {};
  const char* ipi = "0";
  const char* st = "0";
  bool semDesconto = false;
};

// One row of the table in HandComputedCases: the inputs first, then the results. Designated
// initialisers must follow the order of declaration, so a field moved here breaks the rows below.
// valor and unitario have no default, and a row that left one out would hand M a null pointer.
struct Caso {
  const char* nome;
  It item = {};
  std::vector<const char*> finais = {};
  const char* perNf = "0";
  bool sitIpi = false;
  // Only the first character counts. With 'S' the order's cascade comes off the total and unitario
  // stays whole; otherwise it is taken from the item price.
  const char* pos15 = "0";
  // expected
  const char* valor;
  const char* ipi = "0";
  const char* st = "0";
  // Item discount and cascades together, over the whole quantity: 10 % of 200 is 20, then 5 % of
  // the remaining 180 is 9, which makes 29.
  const char* desconto = "0";
  const char* unitario;
  const char* qtdItem = "2";
  // The cascade as text, each percentage followed by "% ". A zero step leaves no trace ("5" and
  // "0" give "5% "), and the item's own percDes is not part of it.
  const char* des = "";
  const char* desMul = "";
  int recusas = 0;
};

// Builds a one-item order and, apart from it, the list of table prices, which runs parallel to
// d.items.
std::pair<DocumentInput, std::vector<Money>> entrada(const Caso& c) {
  DocumentInput d;
  ItemInput it;
  it.item = 1;
  it.produto = QStringLiteral("P1");
  it.valorDigitado = M("999");  // the order's own price: never used
  it.qtdTotal = M(c.item.qtd);
  for (size_t k = 0; k < c.item.tam.size(); ++k) {
    it.sizes[k] = M(c.item.tam[k]);
    it.stored.sizes[k] = it.sizes[k].toDouble();
  }
  it.percDes = M(c.item.percDes);
  it.ipiPer = M(c.item.ipi);
  it.subTri = M(c.item.st);
  it.outlet = c.item.semDesconto;
  for (const char* p : c.item.cascata) it.discounts.push_back(M(p));
  d.items.push_back(it);
  for (const char* p : c.finais) d.finalDiscounts.push_back(M(p));
  d.perNfPf = M(c.perNf);
  d.customerNoTax = c.sitIpi;
  d.manufacturerNoIpi = true;  // IPIINCIDE plays no part in the send
  // Every position starts as '0', so position 15, index 14 here, is the only one a case can
  // change.
  d.parEmp = QString(70, QLatin1Char('0'));
  d.parEmp[14] = QLatin1Char(c.pos15[0]);
  return {d, {M(c.item.preco)}};
}

}  // namespace

TEST(Repreco, HandComputedCases) {
  // Worked by hand: 100 less 10 % is 90, less 5 % is 85.5, twice that is 171. With 'S', 220
  // including IPI loses 22, and the IPI shrinks along with it from 20 to 18. At PERNFPF 60 the IPI
  // is 6, the ST 5 % of 66 or 3.3, and the untaxed 40 brings the piece to 109.3.
  const Caso casos[] = {
      // 100 + 10 % IPI = 110, + 5 % ST on 110 = 115.5, two pieces
      {.nome = "impostos", .item = {.ipi = "10", .st = "5"}, .valor = "231", .ipi = "20", .st = "11",
       .unitario = "115.5"},
      // own 10 %: 20 off; cascade 5 % of 90 per piece: 9 off
      {.nome = "cascata do item", .item = {.percDes = "10", .cascata = {"5", "0"}}, .valor = "171",
       .desconto = "29", .unitario = "85.5", .des = "5% "},
      // the order-level cascade falls on the item price
      {.nome = "cascata do pedido nos itens", .finais = {"10", "5"}, .valor = "171", .desconto = "29",
       .unitario = "85.5", .desMul = "10% 5% "},
      // position 15 'S': the item keeps its price, the total takes the cascade
      {.nome = "cascata do pedido no total", .item = {.ipi = "10"}, .finais = {"10"}, .pos15 = "S",
       .valor = "198", .ipi = "18", .desconto = "22", .unitario = "110", .desMul = "10% "},
      // PERNFPF 60: taxes on 60 of the 100; 40 untaxed
      {.nome = "nota 60 %", .item = {.qtd = "1", .tam = {"1"}, .ipi = "10", .st = "5"}, .perNf = "60",
       .valor = "109.3", .ipi = "6", .st = "3.3", .unitario = "109.3", .qtdItem = "1"},
      {.nome = "SITIPI 1", .item = {.ipi = "10", .st = "5"}, .sitIpi = true, .valor = "200", .unitario = "100"},
      {.nome = "sem preço na tabela", .item = {.preco = "0", .percDes = "10", .ipi = "10"}, .finais = {"5"},
       .valor = "0", .unitario = "0", .desMul = "5% "},
      // a no-discount product: its discounts are refused, one per source
      {.nome = "produto sem desconto", .item = {.percDes = "10", .cascata = {"5"}, .semDesconto = true},
       .finais = {"3"}, .valor = "200", .unitario = "100", .desMul = "3% ", .recusas = 3},
      // sizes all 0: the stored quantity
      {.nome = "tamanhos zerados", .item = {.qtd = "3", .tam = {"0", "0"}}, .valor = "300", .unitario = "100",
       .qtdItem = "3"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // in is a copy belonging to this case, so it can be altered further down for the second
    // calculation.
    auto [in, precos] = entrada(c);
    const auto r = dispatch::repreca(in, precos);
    EXPECT_EQ(r.valor, M(c.valor));
    EXPECT_EQ(r.totalIpi, M(c.ipi));
    EXPECT_EQ(r.totalSt, M(c.st));
    EXPECT_EQ(r.totalDesconto, M(c.desconto));
    EXPECT_EQ(r.desMul, QString::fromUtf8(c.desMul));
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].precoUnitario, M(c.unitario));
    EXPECT_EQ(r.items[0].qtdTotal, M(c.qtdItem));
    EXPECT_EQ(r.items[0].des, QString::fromUtf8(c.des));
    EXPECT_EQ(int(r.refusals.size()), c.recusas);

    // the order calculation at the table's price agrees (its IPI switch off)
    in.items[0].valorDigitado = precos[0];
    in.manufacturerNoIpi = false;
    documents::CalcOptions o;
    // The order calculation is told through this option where the cascade falls, so it follows the
    // same character as position 15.
    o.finalBoxTicked = c.pos15[0] == 'S';
    const auto pedido = documents::computeDocument(documents::orderKind().calc, o, in);
    EXPECT_EQ(pedido.valor, r.valor);
    EXPECT_EQ(pedido.totalDesconto, r.totalDesconto);
  }
}

TEST(Repreco, TheRegistrysEmptyValuesNameNoTable) {
  EXPECT_FALSE(dispatch::tabelaNomeada(QVariant()));
  EXPECT_FALSE(dispatch::tabelaNomeada(QStringLiteral("..")));
  EXPECT_FALSE(dispatch::tabelaNomeada(QStringLiteral("...")));
  EXPECT_EQ(dispatch::tabelaNomeada(QStringLiteral("")), QString());
  EXPECT_EQ(dispatch::tabelaNomeada(QStringLiteral("ENVIO")), QStringLiteral("ENVIO"));
}

namespace {

// Whole rows as maps, so a comparison of before and after also catches a change in a column no
// test names.
QVector<QVariantMap> linhas(data::DataModule& dm, const char* tabela, int pedido) {
  QVector<QVariantMap> r;
  for (const auto& row : data::Records(dm.main()).list(tabela, data::Where::eq("PEDIDO", pedido))) r << row.toMap();
  return r;
}

// Order 5 at manufacturer 10, whose sending table is ENVIO. Item 1 has a price there, 120 against
// the 80 typed; the second product is priced only under OUTRA, so its 70 must never turn up.
class RepricoNoBanco : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& dm = inst.dm();
    docfixture::addCustomer(dm, 1);
    docfixture::addManufacturer(dm, 10);
    data::Records(dm.trans()).update("REPRES", data::Where::eq("CODIGO", 10), {{"TABPREENVPED", "ENVIO"}});
    const auto& k = documents::orderKind();
    docfixture::addHeader(dm, k, 5, 1, 10);
    docfixture::addItem(dm, k, 5, {.item = 1, .valor = 80, .qtd = 2, .sizes = {1, 1}, .ipi = 10});
    docfixture::addItem(dm, k, 5, {.item = 2, .produto = QStringLiteral("P2"), .valor = 50, .qtd = 1});
    data::Records t(dm.trans());
    t.insert("PREPRO", {{"LINHA", 10}, {"CLASSE", 1}, {"SEQ", 1}, {"REFERENCIA", "ENVIO"}, {"PRECO", 120.0}});
    t.insert("PREPRO", {{"LINHA", 10}, {"CLASSE", 1}, {"SEQ", 2}, {"REFERENCIA", "OUTRA"}, {"PRECO", 70.0}});
  }
  testsupport::TestInstallation inst;
};

}  // namespace

// Inside the transaction the order stands at the table's prices (a product
// not in the table at 0); rolled back, header and items are as before.
TEST_F(RepricoNoBanco, RepricedOnlyInsideTheTransaction) {
  auto& dm = inst.dm();
  EXPECT_EQ(dispatch::tabelaDeEnvio(dm, 10), QStringLiteral("ENVIO"));
  // Taken before the refused call as well, so the final comparison also shows that the call
  // without a transaction wrote nothing.
  const auto capa = linhas(dm, "CAPPED", 5);
  const auto itens = linhas(dm, "IMPPED", 5);
  EXPECT_THROW(dispatch::reprecaPedido(dm, 5, QStringLiteral("ENVIO")), documents::Error);
  {
    // Opened on the main database, the one holding CAPPED and IMPPED; reprecaPedido throws when no
    // such work is open.
    data::Work w(dm, {data::DbKind::Main});
    const auto r = dispatch::reprecaPedido(dm, 5, QStringLiteral("ENVIO"));
    ASSERT_EQ(r.precos.size(), 2u);
    EXPECT_EQ(r.precos[0], M("120"));
    EXPECT_EQ(r.precos[1], M("0"));
    // 120 plus 10 % IPI is 132, two pieces make 264; item 2 adds nothing.
    EXPECT_EQ(r.calculo.valor, M("264"));
    // Read back through the same connection, which sees the new values before any commit.
    EXPECT_EQ(docfixture::money(dm.main(), QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 5")), M("264"));
    EXPECT_EQ(docfixture::money(dm.main(), QStringLiteral("select PRECOUNITARIO from IMPPED where PEDIDO = 5 and ITEM = 1")),
              M("132"));
    EXPECT_EQ(docfixture::money(dm.main(), QStringLiteral("select VALORDIGITADO from IMPPED where PEDIDO = 5 and ITEM = 2")),
              M("0"));
    w.rollback();
  }
  EXPECT_EQ(linhas(dm, "CAPPED", 5), capa);
  EXPECT_EQ(linhas(dm, "IMPPED", 5), itens);
}

TEST_F(RepricoNoBanco, TheValueAsSentIsInsertedThenUpdated) {
  auto& dm = inst.dm();
  dispatch::gravaValorEnviado(dm, 5, M("264"));
  auto row = data::Records(dm.main()).read("PEDCOM", data::Where::eq("PEDIDO", 5));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->toText("ESCRITORIO"), QStringLiteral(" "));
  EXPECT_EQ(row->toMoney("VALTOTPED"), M("264"));
  EXPECT_EQ(row->toInt("SOCAPA", -1), 0);
  // The second call must find the row of the first: the count stays at 1 and only the later value
  // remains.
  dispatch::gravaValorEnviado(dm, 5, M("300.5"));
  EXPECT_EQ(data::Records(dm.main()).count("PEDCOM", data::Where::eq("PEDIDO", 5)), 1);
  EXPECT_EQ(data::Records(dm.main()).read("PEDCOM", data::Where::eq("PEDIDO", 5))->toMoney("VALTOTPED"), M("300.5"));
}
