// The calculation against the databases: what is written where, one
// transaction per calculation, the window-less recalculation and bad input.
#include <gtest/gtest.h>

#include "DocFixture.h"
#include "data/Records.h"
#include "documents/Calculation.h"
#include "support/TestEnv.h"

using namespace documents;
using namespace docfixture;
using core::Money;

namespace {

// Leaves %1 in the text for the column, which the caller fills with arg. The number is appended
// instead of passed through arg, which would put it in the place of the column.
QString where(const DocumentKind& k, const QString& table, int pedido) {
  Q_UNUSED(k);
  return QStringLiteral("select %1 from ") + table + QStringLiteral(" where PEDIDO = ") + QString::number(pedido);
}

// Here arg applies only to the last literal, so the column and the table are joined as they are.
// The row is found by document and item number, so a test gives each item of a document its own
// number.
Money itemMoney(data::DataModule& dm, const DocumentKind& k, int pedido, int item, const QString& column) {
  return money(documentConnection(dm, k), QStringLiteral("select ") + column + QStringLiteral(" from ") + k.itemTable +
                                               QStringLiteral(" where PEDIDO = %1 and ITEM = %2").arg(pedido).arg(item));
}

QString itemText(data::DataModule& dm, const DocumentKind& k, int pedido, int item, const QString& column) {
  return text(documentConnection(dm, k), QStringLiteral("select ") + column + QStringLiteral(" from ") + k.itemTable +
                                             QStringLiteral(" where PEDIDO = %1 and ITEM = %2").arg(pedido).arg(item));
}

// Document totals are read from the header table of the kind, on the connection where that kind
// keeps its documents.
Money headerMoney(data::DataModule& dm, const DocumentKind& k, int pedido, const QString& column) {
  return money(documentConnection(dm, k), where(k, k.headerTable, pedido).arg(column));
}

QString headerText(data::DataModule& dm, const DocumentKind& k, int pedido, const QString& column) {
  return text(documentConnection(dm, k), where(k, k.headerTable, pedido).arg(column));
}

// The worked item of the order, stored.
void workedOrder(data::DataModule& dm, const DocumentKind& k, int pedido) {
  // Customer 1 and manufacturer 10 must already exist, which SetUp sees to. The figures repeat the
  // worked example calculated in memory, so 281.6223 is expected here as well.
  addHeader(dm, k, pedido, 1, 10);
  addItem(dm, k, pedido, {.item = 1, .valor = 100, .qtd = 3, .sizes = {2, 1}, .percDes = 10, .ipi = 10, .st = 5});
  db::Connection& c = documentConnection(dm, k);
  // The last two arguments are the sequence and the percentage, here 5% first and then 2%. The
  // sequence fixes the order in the text "5% 2% ".
  insertItemDiscount(c, k, pedido, 1, QStringLiteral("P1"), QStringLiteral("*"), 1, 5);
  insertItemDiscount(c, k, pedido, 1, QStringLiteral("P1"), QStringLiteral("*"), 2, 2);
  insertFinalDiscount(c, k, pedido, 1, 3);
}

// GoogleTest creates a new fixture object for each test, so every test starts from its own
// installation member and from the registry rows of SetUp.
class DocumentCalc : public ::testing::Test {
 protected:
  // Documents have to name one of these customers and manufacturers, because a calculation stops
  // with an error when either is not found. Number 1 and number 10 are the plain ones; 2 and 11
  // switch taxes off.
  void SetUp() override {
    auto& dm = inst.dm();
    addCustomer(dm, 1);
    addCustomer(dm, 2, 1);  // "Não Incide IPI"
    addManufacturer(dm, 10);
    addManufacturer(dm, 11, QStringLiteral("S"));
  }
  testsupport::TestInstallation inst;
};

}  // namespace

TEST_F(DocumentCalc, ANewRowTakesTheDefaultsOfTheColumnsLeftOutAndCutsItsTexts) {
  auto& dm = inst.dm();
  // The two kinds have different header tables, and the defaults must hold for both.
  for (const DocumentKind* k : {&orderKind(), &warrantyKind()}) {
    SCOPED_TRACE(k->headerTable.toStdString());
    Row h;
    h.insert(QStringLiteral("pedido"), 9);  // names in any case
    // Five characters more than the column takes; the insert is expected to cut the text to 40 and
    // not to fail.
    h.insert(QStringLiteral("COMPRADOR"), QString(45, QLatin1Char('X')));
    h.insert(QStringLiteral("MOTIVO"), QVariant());  // a null given stays null
    insertHeader(documentConnection(dm, *k), *k, h);
    const auto row = data::Records(documentConnection(dm, *k)).read(k->headerTable, data::Where::eq("PEDIDO", 9));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toText("COMPRADOR"), QString(40, QLatin1Char('X')));
    EXPECT_TRUE(row->isNull("MOTIVO"));
    // From here on come columns the row did not mention. Text gets a point, numbers get 0 or 0.0,
    // and the date stays null, so not every omitted column ends up with a value.
    EXPECT_EQ(row->toText("FORMAPAGAMENTO"), QStringLiteral("."));
    EXPECT_EQ(row->raw("BORDERO"), QVariant(0));
    EXPECT_EQ(row->raw("VALORPEDIDO"), QVariant(0.0));
    EXPECT_TRUE(row->isNull("DATAPEDIDO"));
    EXPECT_TRUE(row->toText("OBSERVACAO").isEmpty());
  }
}

// Calculates the same stored order twice, first only to look and then to write. The look comes
// first because the marks left by the fixture can only be checked while they are still there.
TEST_F(DocumentCalc, OrderIsWrittenOrOnlyComputed) {
  auto& dm = inst.dm();
  const DocumentKind& k = orderKind();
  workedOrder(dm, k, 1);

  // RetItem 9: computed, nothing written
  const CalcResult look = calculaTotaisPedido(dm, k, 1, CalcOptions::fromWindow(k, false, false, false, 9, 1));
  // The look returns the full result, so a caller can show the figures without changing the
  // document.
  EXPECT_EQ(look.valor, M("281.6223"));
  EXPECT_FALSE(look.itemsWritten || look.headerWritten);
  EXPECT_EQ(itemText(dm, k, 1, 1, QStringLiteral("DES")), QStringLiteral("antes"));
  // Zero is what addHeader stored, so the header is untouched as well.
  EXPECT_EQ(headerMoney(dm, k, 1, QStringLiteral("VALORPEDIDO")), Money());

  const CalcResult r = calculaTotaisPedido(dm, k, 1, CalcOptions::fromWindow(k, false, false, false, 0, 1));
  EXPECT_TRUE(r.itemsWritten && r.headerWritten);
  EXPECT_TRUE(r.copyFiles.isEmpty());  // silent: no copy
  EXPECT_EQ(itemMoney(dm, k, 1, 1, QStringLiteral("PRECOUNITARIO")), M("93.8741"));
  EXPECT_EQ(itemMoney(dm, k, 1, 1, QStringLiteral("PRECOTOTAL")), M("281.6223"));
  // 2 + 1 from the sizes, the same as the quantity stored before.
  EXPECT_EQ(itemMoney(dm, k, 1, 1, QStringLiteral("QTDTOTAL")), M("3"));
  // The sizes are input only, and writing the item leaves them as they were.
  EXPECT_EQ(itemMoney(dm, k, 1, 1, QStringLiteral("T1")), M("2"));
  EXPECT_EQ(itemText(dm, k, 1, 1, QStringLiteral("DES")), QStringLiteral("5% 2% "));
  EXPECT_EQ(headerMoney(dm, k, 1, QStringLiteral("VALORPEDIDO")), M("281.6223"));
  EXPECT_EQ(headerMoney(dm, k, 1, QStringLiteral("TOTIPI")), M("24.3828"));
  EXPECT_EQ(headerMoney(dm, k, 1, QStringLiteral("TOTSUBTRI")), M("13.4106"));
  EXPECT_EQ(headerMoney(dm, k, 1, QStringLiteral("TOTDES")), M("56.1711"));
  EXPECT_EQ(headerMoney(dm, k, 1, QStringLiteral("QTDTOTAL")), M("3"));
  EXPECT_EQ(headerText(dm, k, 1, QStringLiteral("DESMUL")), QStringLiteral("3% "));
  EXPECT_EQ(headerText(dm, k, 1, QStringLiteral("SEL")), QStringLiteral("."));  // orders keep their mark
}

TEST_F(DocumentCalc, EveryKindOnItsOwnTablesAndDatabase) {
  auto& dm = inst.dm();
  // the same stored document under every kind: the arithmetic differs where
  // the kinds differ (the order's stale stored quantity, the claim's
  // pending discount of the product and colour)
  for (const DocumentKind* k : {&orderKind(), &quoteKind(), &warrantyKind(), &bonusKind()}) {
    addHeader(dm, *k, 7, 1, 10);
    addItem(dm, *k, 7, {.item = 1, .valor = 10, .qtd = 3, .sizes = {2}, .ipi = 10});
    // The row hangs on kPendingItem instead of item 1, with the product and colour to identify it.
    // Only the claim applies it to the item: 10 -> 5, IPI 0.5, price 5.5, times the stored 3 =
    // 16.5. The other kinds must leave it out.
    insertItemDiscount(documentConnection(dm, *k), *k, 7, kPendingItem, QStringLiteral("P1"), QStringLiteral("*"), 1, 50);
  }
  struct Expect {
    const DocumentKind* k;
    const char* valor;
    const char* pu;
    const char* des;
  } expects[] = {
      {&orderKind(), "22", "11", ""},       // 11 x the sizes 2
      {&quoteKind(), "33", "11", ""},       // 11 x the stored 3
      {&warrantyKind(), "16.5", "5.5", "50% "},  // the pending 50% is the product's
      {&bonusKind(), "33", "11", ""},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.k->headerTable.toStdString());
    // The mark is set by a direct update because addHeader does not fill SEL. A table name cannot
    // be a bound parameter, so it is joined into the text.
    db::execute(documentConnection(dm, *e.k),
                QStringLiteral("update ") + e.k->headerTable + QStringLiteral(" set SEL = 'U' where PEDIDO = 7"));
    const CalcResult r = calculaTotaisPedido(dm, *e.k, 7, CalcOptions::fromWindow(*e.k, false, false, false, 0, 1));
    EXPECT_EQ(r.valor, M(e.valor));
    EXPECT_EQ(headerMoney(dm, *e.k, 7, QStringLiteral("VALORPEDIDO")), M(e.valor));
    EXPECT_EQ(itemMoney(dm, *e.k, 7, 1, QStringLiteral("PRECOUNITARIO")), M(e.pu));
    EXPECT_EQ(itemText(dm, *e.k, 7, 1, QStringLiteral("DES")), QString::fromLatin1(e.des));
    // Every kind writes back the quantity of the sizes, including the three whose value was
    // counted on the stored 3.
    EXPECT_EQ(itemMoney(dm, *e.k, 7, 1, QStringLiteral("QTDTOTAL")), M("2"));
    // only the claim's calculation clears the in-use mark
    EXPECT_EQ(headerText(dm, *e.k, 7, QStringLiteral("SEL")),
              e.k == &warrantyKind() ? QStringLiteral(" ") : QStringLiteral("U"));
  }
}

// Typed figures keep their cents and their four decimals through the
// database: orders and quotes above what single precision held (about
// R$ 131.072), read back exactly as the calculation wrote them.
TEST_F(DocumentCalc, LargeOrdersAndQuotesKeepEveryCent) {
  auto& dm = inst.dm();
  // Order: 1234.5678 with 10% is 1358.02458, rounded to 1358.0246, times 200 = 271604.92. Its IPI
  // is rounded per piece to 123.4568 before the multiplication, hence 24691.36. Quote: 200000.01 +
  // 20000.001 = 220000.011, times 3. The last case adds 90909090.908 to 909090909.08 and stays
  // just under 999999999.99.
  struct Case {
    const DocumentKind* k;
    double valor, qtd;
    const char *pu, *total, *ipi;
  } cases[] = {
      {&orderKind(), 1234.5678, 200, "1358.0246", "271604.92", "24691.36"},  // IPI 10 % of 246913.56
      {&quoteKind(), 200000.01, 3, "220000.011", "660000.033", "60000.003"},
      // the largest total: with its IPI just within the limit of money
      {&orderKind(), 909090909.08, 1, "999999999.988", "999999999.988", "90909090.908"},
  };
  int pedido = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    // Two of the cases are orders and share a table, so each case takes a new number.
    ++pedido;
    addHeader(dm, *c.k, pedido, 1, 10);
    addItem(dm, *c.k, pedido, {.item = 1, .valor = c.valor, .qtd = c.qtd, .ipi = 10});
    const CalcResult r =
        calculaTotaisPedido(dm, *c.k, pedido, CalcOptions::fromWindow(*c.k, false, false, false, 0, 1));
    EXPECT_EQ(r.valor, M(c.total));
    EXPECT_EQ(headerMoney(dm, *c.k, pedido, QStringLiteral("VALORPEDIDO")), M(c.total));
    EXPECT_EQ(headerMoney(dm, *c.k, pedido, QStringLiteral("TOTIPI")), M(c.ipi));
    // The typed value is input and must read back unchanged after the item has been rewritten
    // around it.
    EXPECT_EQ(itemMoney(dm, *c.k, pedido, 1, QStringLiteral("VALORDIGITADO")), Money::fromDouble(c.valor));
    EXPECT_EQ(itemMoney(dm, *c.k, pedido, 1, QStringLiteral("PRECOUNITARIO")), M(c.pu));
  }
}

// Shows that items and header are written in one transaction: when the header fails, the items
// already rewritten must go back to their old values.
TEST_F(DocumentCalc, AFailedCalculationLeavesTheDocumentAsItWas) {
  auto& dm = inst.dm();
  const DocumentKind& k = orderKind();
  addHeader(dm, k, 3, 1, 10);
  addItem(dm, k, 3, {.item = 1, .valor = 50});
  addItem(dm, k, 3, {.item = 2, .produto = QStringLiteral("P2"), .valor = 70});
  // eighteen discounts over the total: their text no longer fits DESMUL,
  // and the header update fails after both items were rewritten
  for (int s = 1; s <= 18; ++s) insertFinalDiscount(dm.main(), k, 3, s, 1.25);
  try {
    calculaTotaisPedido(dm, k, 3, CalcOptions());
    // This records the failure without throwing, so it does not land in the catch below. An
    // exception of another type would leave the block and fail the test by itself.
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_TRUE(e.text().contains(QStringLiteral("NÃO CABE NO SEU CAMPO"))) << e.text().toStdString();
  }
  // The rollback must be finished before the error reaches the caller, or the next calculation on
  // this connection would start inside a transaction left open.
  EXPECT_FALSE(dm.main().inTransaction());
  EXPECT_EQ(itemText(dm, k, 3, 1, QStringLiteral("DES")), QStringLiteral("antes"));
  // The 1 is the placeholder from addItem; a price of the second item would show that its update
  // had survived.
  EXPECT_EQ(itemMoney(dm, k, 3, 2, QStringLiteral("PRECOUNITARIO")), M("1"));
  EXPECT_EQ(headerMoney(dm, k, 3, QStringLiteral("VALORPEDIDO")), Money());
}

TEST_F(DocumentCalc, BadInputGivesClearErrorsAndWritesNothing) {
  auto& dm = inst.dm();
  const DocumentKind& k = orderKind();
  // Each case stores its own document just before it is calculated and names the exact message
  // expected. The lambdas capture dm and k by reference and run only within this test.
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int pedido;
    const char* message;
  } cases[] = {
      {"no such order", [] {}, 99, "Pedido 99 não existe"},
      {"missing customer", [&] { addHeader(dm, k, 20, 555, 10); }, 20, "Cliente 555 não encontrado"},
      {"missing manufacturer", [&] { addHeader(dm, k, 21, 1, 666); }, 21, "Representada 666 não encontrada"},
      {"item without typed value",
       [&] {
         addHeader(dm, k, 22, 1, 10);
         addItem(dm, k, 22, {.item = 1});
         addItem(dm, k, 22, {.item = 2, .produto = QStringLiteral("P2")});
         // addItem always stores a value, so the null has to be set afterwards. Item 1 stays
         // valid, which lets the check below show that it was not written before item 2 was
         // refused.
         db::execute(dm.main(), QStringLiteral("update IMPPED set VALORDIGITADO = null where PEDIDO = 22 and ITEM = 2"));
       },
       22, "Item 2 do pedido 22 sem valor digitado"},
      // figures beyond 64 bits of ten-thousandths refuse the calculation
      // instead of wrapping into a wrong value that looks right, naming
      // the figure and the limit
      {"an item's value beyond money",
       [&] {
         addHeader(dm, k, 24, 1, 10);
         // 1,000,000 x 1,000,000,000 is 10 to the 15th, above the roughly 922 million million that
         // 64 bits of ten-thousandths can hold.
         addItem(dm, k, 24, {.item = 1, .valor = 1e6, .qtd = 1e9});
       },
       24, "Erro no cálculo do pedido 24: valor do item 1: 1.000.000.000.000.000,00 fora do limite (0 a 999.999.999,99)"},
      {"items within money, their total beyond",
       [&] {
         addHeader(dm, k, 25, 1, 10);
         // Each item comes to 5 x 10 to the 14th, which still fits 64 bits; only the sum of the
         // two does not. The message therefore names the total and no item.
         addItem(dm, k, 25, {.item = 1, .valor = 5e8, .qtd = 1e6});
         addItem(dm, k, 25, {.item = 2, .produto = QStringLiteral("P2"), .valor = 5e8, .qtd = 1e6});
       },
       25, "Erro no cálculo do pedido 25: total dos itens 1.000.000.000.000.000,00 fora do limite (0 a 999.999.999,99)"},
      {"a total within money but beyond the limit of its fields",
       [&] {
         addHeader(dm, k, 27, 1, 10);
         // 1,200,000,000 is far from the limit of 64 bits but above the 999,999,999.99 allowed, so
         // this limit needs its own check.
         addItem(dm, k, 27, {.item = 1, .valor = 600000000, .qtd = 2});
       },
       27, "Erro no cálculo do pedido 27: total 1.200.000.000,00 fora do limite (0 a 999.999.999,99)"},
      {"a discount beyond money over a whole order",
       [&] {
         addHeader(dm, k, 26, 1, 10);
         // The value before discounts, 10 to the 14th, still fits 64 bits, while a million percent
         // of it does not. The message names that value before discounts.
         addItem(dm, k, 26, {.item = 1, .valor = 1e5, .qtd = 1e9, .percDes = 1e6});
       },
       26, "Erro no cálculo do pedido 26: valor do item 1: 100.000.000.000.000,00 fora do limite (0 a 999.999.999,99)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    try {
      calculaTotaisPedido(dm, k, c.pedido, CalcOptions());
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      // The whole message is compared, since it must tell the user which document, item and figure
      // to correct.
      EXPECT_EQ(e.text().toStdString(), c.message);
    }
  }
  // Only the documents that have items are checked here; 20 and 21 stop at the registry lookup and
  // 99 was never stored.
  for (const int pedido : {22, 24, 25, 26}) {
    EXPECT_EQ(itemText(dm, k, pedido, 1, QStringLiteral("DES")), QStringLiteral("antes")) << pedido;
    if (pedido != 22) {
      EXPECT_EQ(headerMoney(dm, k, pedido, QStringLiteral("VALORPEDIDO")), Money()) << pedido;
    }
  }

  // zero quantities, discount rows of no item and a short settings string
  // are calculated without fault
  addHeader(dm, k, 23, 1, 10);
  // The price is still worked out, 80 less 10% = 72, although with a quantity of 0 the value of
  // the order is zero.
  addItem(dm, k, 23, {.item = 1, .valor = 80, .qtd = 0, .percDes = 10});
  // Item 5 is not in the order. If its 10% reached item 1, the price below would be 64.8 instead
  // of 72.
  insertItemDiscount(dm.main(), k, 23, 5, QStringLiteral("X"), QStringLiteral("*"), 1, 10);
  CalcOptions o;
  // A single character ends well before positions 15 and 37, which must then count as not set.
  o.parEmp = QStringLiteral("1");
  const CalcResult r = calculaTotaisPedido(dm, k, 23, o);
  EXPECT_EQ(r.valor, Money());
  EXPECT_EQ(r.descontoMedio, Money());
  EXPECT_EQ(itemMoney(dm, k, 23, 1, QStringLiteral("PRECOUNITARIO")), M("72"));
}

TEST_F(DocumentCalc, OutletProductsAndTaxSwitchesFromTheRegistries) {
  auto& dm = inst.dm();
  const DocumentKind& k = orderKind();
  addProduct(dm, 10, 1, 1, QStringLiteral("OUT"), 3);
  addProduct(dm, 10, 1, 2, QStringLiteral("P2"), 0);
  // The items keep supplier 10, whose IPI is on, so the missing IPI below shows that the switch
  // follows the manufacturer of the header.
  addHeader(dm, k, 4, 1, 11);  // IPIINCIDE 'S'
  addItem(dm, k, 4, {.item = 1, .produto = QStringLiteral("OUT"), .valor = 100, .percDes = 10, .ipi = 10});
  addItem(dm, k, 4, {.item = 2, .produto = QStringLiteral("P2"), .valor = 100, .percDes = 10, .ipi = 10, .st = 5});
  const CalcResult r = calculaTotaisPedido(dm, k, 4, CalcOptions());
  // Only OUT is refused. P2 asks for the same 10% and gets it.
  ASSERT_EQ(r.refusals.size(), 1u);
  EXPECT_EQ(r.refusals[0].message(), QStringLiteral(" Item: 1 COM DESCONTO INDEVIDO OUT"));
  EXPECT_EQ(r.refusalSummary(), QStringLiteral("Encontrado(s) 1 Produtos que não podem ser aplicdo desconto"));
  EXPECT_EQ(itemMoney(dm, k, 4, 1, QStringLiteral("PRECOUNITARIO")), M("100"));  // no discount, no IPI
  EXPECT_EQ(itemMoney(dm, k, 4, 2, QStringLiteral("PRECOUNITARIO")), M("94.5"));  // 90 + ST 4.5
  EXPECT_EQ(r.totalIpi, Money());

  addHeader(dm, k, 5, 2, 10);  // customer without IPI
  addItem(dm, k, 5, {.valor = 100, .ipi = 10, .st = 5});
  // Without the customer's switch the result would be 115.5, 10 of IPI and 5.5 of ST more.
  EXPECT_EQ(calculaTotaisPedido(dm, k, 5, CalcOptions()).valor, M("100"));
}

// The third argument of calculaTotal chooses the mode, 0 for discounts over the total and another
// value for discounts on each item. The registry is set up to contradict the expected figures, so
// the test fails if the recalculation follows it.
TEST_F(DocumentCalc, RecalculationWithoutAWindowTakesItsModeAsAnArgument) {
  auto& dm = inst.dm();
  const DocumentKind& k = orderKind();
  addManufacturer(dm, 12, QStringLiteral("S"));
  QString stored(70, QLatin1Char('0'));
  // Index 14 is position 15. Were it obeyed, the unit price below would be 100 and not 110.
  stored[14] = QLatin1Char('1');  // the registry's "IPI e ST não modificam o valor líquido"
  setParEmp(dm, 12, stored);
  addHeader(dm, k, 8, 1, 12);
  addItem(dm, k, 8, {.item = 1, .valor = 100, .qtd = 2, .ipi = 10});
  addItem(dm, k, 8, {.item = 2, .produto = QStringLiteral("P2"), .valor = 50, .qtd = 1, .ipi = 10});
  insertFinalDiscount(dm.main(), k, 8, 1, 10);

  // 0: over the total; items rewritten with taxes, without the 10 %
  CalcResult r = calculaTotal(dm, 8, 0, 12);
  EXPECT_EQ(itemMoney(dm, k, 8, 1, QStringLiteral("PRECOUNITARIO")), M("110"));  // IPIINCIDE not consulted
  EXPECT_EQ(itemMoney(dm, k, 8, 1, QStringLiteral("PRECOTOTAL")), M("220"));
  EXPECT_EQ(itemMoney(dm, k, 8, 2, QStringLiteral("PRECOTOTAL")), M("55"));
  // 220 + 55 = 275, less 27.5. The discount reduces the tax in the same way, 25 of IPI becoming
  // 22.5.
  EXPECT_EQ(headerMoney(dm, k, 8, QStringLiteral("VALORPEDIDO")), M("247.5"));  // 275 less 10 %
  EXPECT_EQ(headerMoney(dm, k, 8, QStringLiteral("TOTIPI")), M("22.5"));
  EXPECT_EQ(headerMoney(dm, k, 8, QStringLiteral("TOTDES")), M("27.5"));
  // the manufacturer's settings are not touched
  EXPECT_EQ(text(dm.trans(), QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 12")), stored);

  // any other value: per item; the items stay as stored, the header is written
  db::execute(dm.main(), QStringLiteral("update IMPPED set DES = 'antes' where PEDIDO = 8"));
  // DES was set back to "antes" just above because the first call had rewritten it; without that
  // the next check could not tell whether this call wrote the items.
  r = calculaTotal(dm, 8, 1, 12);
  EXPECT_FALSE(r.itemsWritten);
  EXPECT_EQ(itemText(dm, k, 8, 1, QStringLiteral("DES")), QStringLiteral("antes"));
  // Both modes reach the same total here, so only the flag and the untouched DES show that the
  // second one was used.
  EXPECT_EQ(headerMoney(dm, k, 8, QStringLiteral("VALORPEDIDO")), M("247.5"));  // 99 x 2 + 49.5
  EXPECT_EQ(headerMoney(dm, k, 8, QStringLiteral("TOTIPI")), M("22.5"));

  // a manufacturer without settings gets none written
  addHeader(dm, k, 9, 2, 10);
  addItem(dm, k, 9, {.valor = 100, .ipi = 10, .st = 5});
  EXPECT_EQ(calculaTotal(dm, 9, 0, 10).valor, M("100"));  // SITIPI 1
  // Looks for a row of manufacturer 10, which had no settings before; the recalculation must not
  // create one as a side effect.
  EXPECT_FALSE(db::scalar(dm.trans(), QStringLiteral("select CODIGO from PAREMP where CODIGO = 10")).has_value());
}

// Rows 1 and 2 belong to order 1 and row 3 to order 2. Deleting the history of order 1 must remove
// both of its rows and leave the one of the other order, hence a count of 1.
TEST_F(DocumentCalc, PurchaseHistoryOfOneOrderIsDeleted) {
  auto& dm = inst.dm();
  for (int id = 1; id <= 3; ++id) {
    db::Query q(dm.main(), QStringLiteral("insert into HISCLI (ID, CODCLI, PEDIDO) values (:I, 1, :P)"));
    q.bind(QStringLiteral("I"), id).bind(QStringLiteral("P"), id == 3 ? 2 : 1).exec();
  }
  eliminaHistoricoPedido(dm.main(), 1);
  EXPECT_EQ(db::scalar(dm.main(), QStringLiteral("select count(*) from HISCLI"))->toInt(), 1);
}
