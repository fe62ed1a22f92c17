// The calculation of the four kinds on worked examples computed by hand:
// every branch (item discount, item cascade, cascade over the total on the
// items and on the total, split invoice, IPI, ST, outlet products, tax
// switches, price columns) with four-decimal expectations.
#include <gtest/gtest.h>

#include "documents/Calculation.h"

using core::Money;
using namespace documents;

namespace {

// Expected figures are parsed from text, so they are exact to four decimals and never pass through
// a double.
Money M(const char* s) { return *Money::parse(QString::fromLatin1(s), QLatin1Char('.')); }

// The order is kept because it shows in the result: 5 then 2 is expected as the text "5% 2% ".
std::vector<Money> list(std::initializer_list<const char*> xs) {
  std::vector<Money> out;
  for (const char* x : xs) out.push_back(M(x));
  return out;
}

// The defaults describe one piece at 100 without discount or tax, so a case names only what it is
// about. Designated initializers must follow the order of the fields. Figures are texts so that
// 0.3333 enters the calculation as exactly that.
struct It {
  int n = 1;
  const char* valor = "100";
  const char* qtd = "1";
  std::initializer_list<const char*> sizes = {};
  const char* percDes = "0";
  const char* ipi = "0";
  const char* st = "0";
  std::initializer_list<const char*> discounts = {};
  bool outlet = false;
  const char* produto = "P1";
};

// Turns the short form into the input of the calculation. The number n serves as both item and
// sequence, so two items in one document need different values.
ItemInput item(const It& s) {
  ItemInput i;
  i.pedido = 1;
  i.item = s.n;
  i.seq = s.n;
  i.produto = QString::fromLatin1(s.produto);
  i.cor = QStringLiteral(".");
  i.valorDigitado = M(s.valor);
  i.qtdTotal = M(s.qtd);
  // Sizes are filled from the first position on. When a case gives none, the stored quantity
  // counts instead, as the expected figures show.
  int k = 0;
  for (const char* z : s.sizes) i.sizes[k++] = M(z);
  i.percDes = M(s.percDes);
  i.ipiPer = M(s.ipi);
  i.subTri = M(s.st);
  i.discounts = list(s.discounts);
  i.outlet = s.outlet;
  return i;
}

// What one item must come out as. pt is compared with the rounded price total, not the exact one,
// and qtd is the quantity after the calculation: sizes of 2 with a stored 3 give 2.
struct ItemExp {
  const char* pu;
  const char* pt;
  const char* qtd;
  const char* des;
};

// One row of the table. valor and valorItens differ only when final discounts are taken outside
// the item prices, as in 281.6222 against 290.3322. The seven expected texts share one type and
// are filled by position, so a swapped pair compiles and shows up only as a failing figure.
// refused stands last so that cases without refusals can leave it out.
struct Case {
  const char* name;
  const DocumentKind* kind;
  CalcOptions options;
  DocumentInput in;
  const char* valor;
  const char* valorItens;
  const char* ipi;
  const char* st;
  const char* desconto;
  const char* pecas;
  const char* desMul;
  std::vector<ItemExp> items;
  int refused = 0;
};

// The first flag does not mean the same for every kind. For an order a ticked box takes the final
// discounts over the total instead of on the items; for a warranty claim it is the ticked box that
// puts them into the item price.
CalcOptions opts(bool finalBox = false, bool si = false, bool sb = false) {
  CalcOptions o;
  o.finalBoxTicked = finalBox;
  o.semIpi = si;
  o.semSt = sb;
  return o;
}

// A perNf of "0" means the invoice is not split. The manufacturer's IPI switch and the discounts
// of the two shares have no parameter here, so the cases that need them set them on the returned
// value.
DocumentInput doc(std::vector<ItemInput> items, std::initializer_list<const char*> finals = {},
                  const char* perNf = "0", bool customerNoTax = false, const char* parEmp = "") {
  DocumentInput d;
  d.items = std::move(items);
  d.finalDiscounts = list(finals);
  d.perNfPf = M(perNf);
  d.customerNoTax = customerNoTax;
  d.parEmp = QString::fromLatin1(parEmp);
  return d;
}

// Positions count from 1, so position 15 sets index 14. They must lie between 1 and 70, the length
// of the string.
QString settings(std::initializer_list<int> onePositions) {
  QString s(70, QLatin1Char('0'));
  for (int p : onePositions) s[p - 1] = QLatin1Char('1');
  return s;
}

// The worked item of the order calculation: value 100, sizes 2 and 1,
// discount 10, cascade 5 then 2, final 3, IPI 10, ST 5.
ItemInput workedOrderItem() {
  // The sizes add up to the stored 3, so the example comes out the same whichever quantity counts.
  // The final 3% is not part of the item and is passed to doc by the cases.
  return item({.valor = "100", .qtd = "3", .sizes = {"2", "1"}, .percDes = "10", .ipi = "10", .st = "5",
               .discounts = {"5", "2"}});
}

// Builds the whole table anew on each call. Several kinds get the same input on purpose, and the
// differences between their expected figures are the rules that set the kinds apart.
std::vector<Case> cases() {
  std::vector<Case> c;
  // The cases keep these pointers after the function has returned, so the kinds must be objects
  // that outlive it.
  const DocumentKind* O = &orderKind();
  const DocumentKind* Q = &quoteKind();
  const DocumentKind* W = &warrantyKind();
  const DocumentKind* B = &bonusKind();

  // P 100 -> 90 (D 30) -> 85.5 (D 43.5) -> 83.79 (D 48.63); final 3% on the
  // item: D 56.1711, P 81.2763; IPI 8.12763 -> 8.1276, P 89.4039; ST
  // 4.470195 -> 4.4702, P 93.8741; x 3.
  c.push_back({"order: item discount, cascade, final on the items, IPI, ST", O, opts(),
               doc({workedOrderItem()}, {"3"}), "281.6223", "281.6223", "24.3828", "13.4106", "56.1711", "3",
               "3% ", {{"93.8741", "281.6223", "3", "5% 2% "}}});

  // box ticked: P stays 83.79; IPI 8.379 -> 92.169; ST 4.60845 is a half and
  // goes to the even 4.6084 -> 96.7774; V 290.3322; 3% over the total:
  // a 8.709966, D 57.339966 -> 57.34, V 281.622234 -> 281.6222; TI 25.137 ->
  // 24.38289 -> 24.3829; TS 13.8252 -> 13.410444 -> 13.4104.
  c.push_back({"order: final discount over the total", O, opts(true), doc({workedOrderItem()}, {"3"}), "281.6222",
               "290.3322", "24.3829", "13.4104", "57.34", "3", "3% ", {{"96.7774", "290.3322", "3", "5% 2% "}}});

  // split 40%: B 40, IPI 4 (x stored 3 = 12), B 44, ST 2.2 (x sizes 2 =
  // 4.4), P 60 + 46.2 = 106.2, x sizes 2; "sem ipi" makes no difference.
  c.push_back({"order: split invoice (IPI on the stored quantity, ST on the sizes)", O, opts(false, true, true),
               doc({item({.valor = "100", .qtd = "3", .sizes = {"2"}, .ipi = "10", .st = "5"})}, {}, "40"), "212.4",
               "212.4", "12", "4.4", "0", "3", "", {{"106.2", "212.4", "2", ""}}});
  // Same input as the order above, but all amounts take the stored 3: ST is 2.2 x 3 = 6.6 and the
  // value 106.2 x 3 = 318.6. The quantity handed back is still the 2 of the sizes.
  c.push_back({"quote: split invoice on the stored quantity", Q, opts(),
               doc({item({.valor = "100", .qtd = "3", .sizes = {"2"}, .ipi = "10", .st = "5"})}, {}, "40"), "318.6",
               "318.6", "12", "6.6", "0", "3", "", {{"106.2", "318.6", "2", ""}}});
  // With a split the bonus takes its taxes on the stored quantity, IPI 4 x 3 = 12. Without one it
  // takes them on the sizes, as a later case shows.
  c.push_back({"bonus: split invoice on the stored quantity", B, opts(),
               doc({item({.valor = "100", .qtd = "3", .sizes = {"2"}, .ipi = "10", .st = "5"})}, {}, "40"), "318.6",
               "318.6", "12", "6.6", "0", "3", "", {{"106.2", "318.6", "2", ""}}});

  c.push_back({"order: customer without IPI (no IPI, no ST, sizes all zero)", O, opts(),
               doc({item({.valor = "50", .qtd = "4", .ipi = "10", .st = "5"})}, {}, "0", true), "200", "200", "0",
               "0", "0", "4", "", {{"50", "200", "4", ""}}});
  {
    // ST is reckoned on the price including IPI, so dropping IPI lowers it as well: 5% of 100 is
    // 5, where 5% of 110 would be 5.5.
    DocumentInput d = doc({item({.ipi = "10", .st = "5"})});
    d.manufacturerNoIpi = true;
    c.push_back({"order: manufacturer's IPI off, ST on the price without IPI", O, opts(), d, "105", "105", "0", "5",
                 "0", "1", "", {{"105", "105", "1", ""}}});
  }
  // The option has the same effect as the manufacturer's switch, reached through CalcOptions
  // instead of the input.
  c.push_back({"order: sem ipi", O, opts(false, true, false), doc({item({.ipi = "10", .st = "5"})}), "105", "105",
               "0", "5", "0", "1", "", {{"105", "105", "1", ""}}});
  // Dropping ST leaves IPI alone, so the price stops at 100 + 10.
  c.push_back({"order: sem sub.tributária", O, opts(false, false, true), doc({item({.ipi = "10", .st = "5"})}),
               "110", "110", "10", "0", "0", "1", "", {{"110", "110", "1", ""}}});

  // outlet: PERCDES refused (message), the 5 refused (message), the 3
  // refused silently, the final list refused (message); R 3. The other
  // item takes its final discount.
  c.push_back({"order: outlet product takes no discount", O, opts(),
               doc({item({.n = 1, .percDes = "10", .discounts = {"5", "3"}, .outlet = true, .produto = "OUT"}),
                    item({.n = 2, .produto = "P2"})},
                   {"4"}),
               "196", "196", "0", "0", "4", "2", "4% ", {{"100", "100", "1", ""}, {"96", "96", "1", ""}}, 3});

  {
    // shares: A1 80, A2 120; 5% of 80 = 4; 10% of 120 twice = 24 (no
    // cascade); D 28; the price is untouched.
    DocumentInput d = doc({item({.valor = "200"})}, {}, "40");
    d.shareDiscounts1 = list({"5"});
    d.shareDiscounts2 = list({"10", "10"});
    c.push_back({"order: discounts of the two shares of a split invoice", O, opts(), d, "200", "200", "0", "0", "28",
                 "1", "", {{"200", "200", "1", ""}}});
    // The same list of 5% as above, but with perNfPf left at 0 there is no share to take it from,
    // and the total discount stays 0.
    DocumentInput n = doc({item({.valor = "200"})});
    n.shareDiscounts1 = list({"5"});
    c.push_back({"order: share discounts without a split change nothing", O, opts(), n, "200", "200", "0", "0", "0",
                 "1", "", {{"200", "200", "1", ""}}});
  }

  // The document still charges 110 x 2 = 220 with IPI 20; only the two price columns show 100 and
  // 200. The buffer of qPrintable lasts until the end of this statement, and doc copies it into a
  // QString before that.
  c.push_back({"order: position 15 keeps taxes out of both price columns", O, opts(),
               doc({item({.qtd = "2", .ipi = "10"})}, {}, "0", false, qPrintable(settings({15}))), "220", "220", "20",
               "0", "0", "2", "", {{"100", "200", "2", ""}}});
  // Here the total column keeps the tax, so 100 x 2 does not equal the 220 beside it.
  c.push_back({"order: position 37 keeps taxes out of the unit price only", O, opts(),
               doc({item({.qtd = "2", .ipi = "10"})}, {}, "0", false, qPrintable(settings({37}))), "220", "220", "20",
               "0", "0", "2", "", {{"100", "220", "2", ""}}});

  // The value is 10 x 2 from the sizes, while pecas reports the stored 5.
  c.push_back({"order: sizes win over a stale stored quantity; pieces add the stored one", O, opts(),
               doc({item({.valor = "10", .qtd = "5", .sizes = {"1", "1"}})}), "20", "20", "0", "0", "0", "5", "",
               {{"10", "20", "2", ""}}});
  // 100 -> 97.5 -> 87.75 on the item, then 83.3625 -> 81.2784375 by the final discounts, rounded
  // to 81.2784. The amounts taken off add up to 18.7215625, hence 18.7216. An order leaves its 0%
  // rows out of both texts, and a decimal is written with a comma.
  c.push_back({"order: discount texts in the general form", O, opts(),
               doc({item({.discounts = {"2.5", "10", "0"}})}, {"5", "0", "2.5"}), "81.2784", "81.2784", "0", "0",
               "18.7216", "1", "5% 2,5% ", {{"81.2784", "81.2784", "1", "2,5% 10% "}}});
  // The text of the final discounts comes from the list alone, so it is filled even though there
  // is nothing to discount.
  c.push_back({"order without items", O, opts(), doc({}, {"5"}), "0", "0", "0", "0", "0", "0", "5% ", {}});

  // quote: discounts per unit rounded, times the stored quantity.
  c.push_back({"quote: the worked example", Q, opts(),
               doc({item({.valor = "100", .qtd = "3", .sizes = {"3"}, .ipi = "10", .st = "5", .discounts = {"10", "5"}})}),
               "296.2575", "296.2575", "25.65", "14.1075", "43.5", "3", "",
               {{"98.7525", "296.2575", "3", "10% 5% "}}});
  // Unlike the order, the quote keeps the 0% row in the text of the item.
  c.push_back({"quote: a 0% row is listed and changes nothing", Q, opts(),
               doc({item({.discounts = {"10", "0"}})}), "90", "90", "0", "0", "10", "1", "",
               {{"90", "90", "1", "10% 0% "}}});
  // over the total: 1050 -> a 105 (F 945) -> a 47.25; V 1050 - 152.25; IPI
  // 50 -> 45 -> 42.75.
  c.push_back({"quote: final discounts over the total", Q, opts(true),
               doc({item({.n = 1, .valor = "600", .ipi = "5"}), item({.n = 2, .valor = "400", .ipi = "5"})},
                   {"10", "5"}),
               "897.75", "1050", "42.75", "0", "152.25", "2", "10% 5% ",
               {{"630", "630", "1", ""}, {"420", "420", "1", ""}}});
  // V 10.0001 x 1.5 = 15.00015; F 15.0002 (a half to even); a 1.50002; the
  // quote keeps V - a = 13.50013 -> 13.5001, the order and the bonus the
  // rounded cascade 13.5002.
  c.push_back({"quote: value over the total is the unrounded value less the amounts", Q, opts(true),
               doc({item({.valor = "10.0001", .qtd = "1.5"})}, {"10"}), "13.5001", "15.0002", "0", "0", "1.5", "1.5",
               "10% ", {{"10.0001", "15.0002", "1.5", ""}}});
  c.push_back({"order: value over the total is the rounded cascade", O, opts(true),
               doc({item({.valor = "10.0001", .qtd = "1.5"})}, {"10"}), "13.5002", "15.0002", "0", "0", "1.5", "1.5",
               "10% ", {{"10.0001", "15.0002", "1.5", ""}}});
  c.push_back({"bonus: value over the total is the rounded cascade", B, opts(true),
               doc({item({.valor = "10.0001", .qtd = "1.5"})}, {"10"}), "13.5002", "15.0002", "0", "0", "1.5", "1.5",
               "10% ", {{"10.0001", "15.0002", "1.5", ""}}});
  // per unit rounded (quote) against not (order): 3 x 0.3333 x 10% =
  // 0.09999 -> 0.1 for the order; the quote takes 0.0333 x 3 = 0.0999.
  c.push_back({"order: discount total not rounded per unit", O, opts(), doc({item({.valor = "0.3333", .qtd = "3", .percDes = "10"})}),
               "0.9", "0.9", "0", "0", "0.1", "3", "", {{"0.3", "0.9", "3", ""}}});
  // Both kinds reach the same price, since 0.3333 less a tenth comes to 0.3 at four decimals and
  // 0.3 x 3 is 0.9. Only the total discount tells them apart.
  c.push_back({"quote: discount total rounded per unit", Q, opts(), doc({item({.valor = "0.3333", .qtd = "3", .percDes = "10"})}),
               "0.9", "0.9", "0", "0", "0.0999", "3", "", {{"0.3", "0.9", "3", ""}}});
  // The customer's switch removes ST together with IPI; with both the price would be 110 + 5.5 =
  // 115.5.
  c.push_back({"quote: customer without IPI", Q, opts(), doc({item({.ipi = "10", .st = "5"})}, {}, "0", true), "100",
               "100", "0", "0", "0", "1", "", {{"100", "100", "1", ""}}});

  // warranty, the claim's worked example
  c.push_back({"warranty: final discounts counted, value without them", W, opts(false),
               doc({item({.valor = "100", .qtd = "2", .sizes = {"2"}, .percDes = "10", .ipi = "10", .st = "5",
                          .discounts = {"5"}})},
                   {"10"}),
               "178.6096", "178.6096", "15.39", "9.3196", "46.1", "2", "10% ",
               {{"97.8548", "195.7096", "2", "5% "}}});
  // Unticked, above: 85.5 after the item discounts, IPI on 76.95 is 7.695, ST 5% of 93.195 is
  // 4.6598, price 97.8548; the value is 195.7096 less the final 17.1. Ticked, here: the price
  // itself starts from 76.95, IPI makes it 84.645, and ST 4.23225 is a half that goes to the even
  // 4.2322, giving 88.8772. The total discount is 46.1 either way.
  c.push_back({"warranty: box ticked puts them into the item price", W, opts(true),
               doc({item({.valor = "100", .qtd = "2", .sizes = {"2"}, .percDes = "10", .ipi = "10", .st = "5",
                          .discounts = {"5"}})},
                   {"10"}),
               "177.7544", "177.7544", "15.39", "8.4644", "46.1", "2", "10% ",
               {{"88.8772", "177.7544", "2", "5% "}}});
  {
    // no split, no customer switch, no boxes: all of these change nothing
    DocumentInput d = doc({item({.valor = "100", .qtd = "2.6", .ipi = "10", .discounts = {"0"}})}, {"0"}, "40", true);
    // With the split, the customer's switch and both options already set, the claim still charges
    // 100 + 10 = 110, times 2.6 = 286. Only the quantity written to the item becomes whole, 3,
    // while pecas keeps 2.6. The 0% row stays in the item's text but not in the final one.
    d.manufacturerNoIpi = true;
    c.push_back({"warranty: stored quantity, written whole; switches of the others ignored", W, opts(false, true, true),
                 d, "286", "286", "26", "0", "0", "2.6", "", {{"110", "286", "3", "0% "}}});
  }
  // bonus: taxes on the sizes, value and price total on the stored quantity
  c.push_back({"bonus: taxes on the sizes, value on the stored quantity", B, opts(),
               doc({item({.valor = "10", .qtd = "3", .sizes = {"2"}, .ipi = "10"})}), "33", "33", "2", "0", "0", "3",
               "", {{"11", "33", "2", ""}}});
  // 100 -> 90 -> 85.5, IPI 8.55 -> 94.05, ST 4.7025 -> 98.7525, times 3 = 296.2575. Sizes and
  // stored quantity agree here, so the bonus has no reason to differ from the quote.
  c.push_back({"bonus: the quote's worked example", B, opts(),
               doc({item({.valor = "100", .qtd = "3", .sizes = {"3"}, .ipi = "10", .st = "5", .discounts = {"10", "5"}})}),
               "296.2575", "296.2575", "25.65", "14.1075", "43.5", "3", "",
               {{"98.7525", "296.2575", "3", "10% 5% "}}});
  return c;
}

}  // namespace

// Runs the calculation in memory, without a database, from nothing but the rules of the kind, the
// options and the input. The name of the case is attached to each failure, since the checks are
// shared by the whole table.
TEST(Calculation, WorkedExamplesOfEveryKind) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const CalcResult r = computeDocument(c.kind->calc, c.options, c.in);
    EXPECT_EQ(r.valor, M(c.valor));
    EXPECT_EQ(r.valorItens, M(c.valorItens));
    EXPECT_EQ(r.totalIpi, M(c.ipi));
    EXPECT_EQ(r.totalSt, M(c.st));
    EXPECT_EQ(r.totalDesconto, M(c.desconto));
    EXPECT_EQ(r.pecas, M(c.pecas));
    EXPECT_EQ(r.desMul, QString::fromUtf8(c.desMul));
    EXPECT_EQ(r.refusedCount, c.refused);
    // This has to be an assertion because the loop indexes r.items by the number of expected
    // items. It ends the whole test, so the cases after a mismatch do not run.
    ASSERT_EQ(r.items.size(), c.items.size());
    for (size_t i = 0; i < c.items.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(r.items[i].precoUnitario, M(c.items[i].pu));
      EXPECT_EQ(r.items[i].precoTotalRounded, M(c.items[i].pt));
      EXPECT_EQ(r.items[i].qtdTotal, M(c.items[i].qtd));
      EXPECT_EQ(r.items[i].des, QString::fromUtf8(c.items[i].des));
    }
  }
}

// Item 7 asks for a 10% item discount and a cascade of 5 and 3. The 10 and the 5 are reported; the
// 3 is refused without a message and not counted.
TEST(Calculation, OutletRefusalsGiveTheMessagesOfTheOrder) {
  DocumentInput d = doc({item({.n = 7, .percDes = "10", .discounts = {"5", "3"}, .outlet = true, .produto = "OUT"})});
  const CalcResult r = computeDocument(orderKind().calc, opts(), d);
  ASSERT_EQ(r.refusals.size(), 2u);  // the item discount and the first of its cascade
  EXPECT_EQ(r.refusals[0].message(), QStringLiteral(" Item: 7 COM DESCONTO INDEVIDO OUT"));
  EXPECT_EQ(r.refusedCount, 2);
  EXPECT_EQ(r.refusalSummary(), QStringLiteral("Encontrado(s) 2 Produtos que não podem ser aplicdo desconto"));
  // the other kinds have no outlet rule
  const CalcResult q = computeDocument(quoteKind().calc, opts(), d);
  // The same input as a quote takes all three discounts, so the refusal comes from the rules of
  // the kind and not from the outlet flag alone.
  EXPECT_TRUE(q.refusals.empty());
  EXPECT_EQ(q.items[0].precoUnitario, M("82.935"));  // 90 -> 85.5 -> 82.935
}

// With a quantity of 0 the average discount has nothing to be divided by, and zero is expected
// instead of an error.
TEST(Calculation, ZeroQuantitiesAndAverageDiscountDivideByNothing) {
  const CalcResult r =
      computeDocument(orderKind().calc, opts(), doc({item({.valor = "100", .qtd = "0", .percDes = "10"})}));
  EXPECT_EQ(r.valor, Money());
  EXPECT_EQ(r.descontoMedio, Money());
  // The counterpart with pieces: a discount of 20 on two pieces of 100 averages 10.
  const CalcResult m = computeDocument(orderKind().calc, opts(), doc({item({.valor = "100", .qtd = "2", .percDes = "10"})}));
  EXPECT_EQ(m.descontoMedio, M("10"));
}

TEST(Calculation, PriceTotalIsTheExactProduct) {
  // 0.3333 x 0.3333 = 0.11108889: stored unrounded, shown rounded
  const CalcResult r = computeDocument(orderKind().calc, opts(), doc({item({.valor = "0.3333", .qtd = "0.3333"})}));
  // The exact total is a double because money holds only four decimals. The comparison allows for
  // the last bits of floating point.
  EXPECT_DOUBLE_EQ(r.items[0].precoTotal, 0.11108889);
  EXPECT_EQ(r.items[0].precoTotalRounded, M("0.1111"));
}
