// The mobile orders' recalculation rules, on hand-computed items.
#include <gtest/gtest.h>

#include "exchange/celular/Recalculo.h"

// Its own namespace: the files of this program are compiled in batches.
namespace test_recalculo {

namespace {

using core::Money;
using namespace documents;

// The parse result is dereferenced unchecked, so a literal must be a valid number with a decimal
// point, not a comma.
Money M(const char* s) { return *Money::parse(QString::fromLatin1(s), QLatin1Char('.')); }

// One row of the table: the inputs first, then the expected figures. Amounts stay as text so that
// M() turns them into Money exactly, with no floating point between.
struct Caso {
  const char* nome;
  const char* parEmpPos;  // positions set to '1' ("15", "37" or "")
  bool clienteSemImposto;
  const char* ipi;
  const char* st;
  const char* percDes;
  // The first list becomes the item's own discounts, the second the order's finalDiscounts. Each
  // percentage is taken off what the one before it left.
  std::vector<const char*> cascata, final;
  const char* valor;  // list price
  const char* tamanhos[2];  // T1, T2
  // expected
  const char* unitario;
  const char* total;
  const char* valorPedido;
  const char* totDes;
  const char* totIpi;
  const char* totSt;
  const char* des;
  const char* desMul;
};

// The first row traced: 100 less 10% is 90, less 5% is 85.50; IPI 8.55 gives 94.05, and two pieces
// 188.10. The discount is 14.50 x 2 = 29.00. Position 15 takes the tax out of the unit price and
// the item total but not out of the order's value; position 37 takes it out of the unit price
// only. In the ST row the 10% falls on 110, so 11 is added and the price is 121.
const Caso kCasos[] = {
    {"desconto, cascata e IPI", "", false, "10", "0", "10", {"5"}, {}, "100", {"1", "1"},
     "94.05", "188.10", "188.10", "29.00", "17.10", "0", "5% ", ""},
    {"posição 15: preços sem impostos", "15", false, "10", "0", "10", {"5"}, {}, "100", {"1", "1"},
     "85.50", "171.00", "188.10", "29.00", "17.10", "0", "5% ", ""},
    {"posição 37: unitário líquido", "37", false, "10", "0", "10", {"5"}, {}, "100", {"1", "1"},
     "85.50", "188.10", "188.10", "29.00", "17.10", "0", "5% ", ""},
    {"cliente SITIPI 1: sem IPI nem ST", "", true, "10", "10", "10", {"5"}, {}, "100", {"1", "1"},
     "85.50", "171.00", "171.00", "29.00", "0", "0", "5% ", ""},
    {"ST sobre o preço com IPI", "", false, "10", "10", "0", {}, {}, "100", {"1", "0"},
     "121.00", "121.00", "121.00", "0", "10.00", "11.00", "", ""},
    {"cascata do pedido depois da do item, com ST", "", false, "10", "10", "0", {"2.5"}, {"10"}, "200", {"2", "1"},
     // 200 -2.5% = 195 (5.00 off x3) -10% = 175.50 (19.50 off x3); IPI 17.55, ST 19.305 on 193.05
     "212.355", "637.065", "637.065", "73.50", "52.65", "57.915", "2,5% ", "10% "},
};

TEST(RecalculoCelular, CasosCalculadosAMao) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nome);
    DocumentInput in;
    in.parEmp = QString(70, QLatin1Char('0'));
    // Positions count from 1 and the string from 0, so "15" sets index 14. An empty text leaves
    // all 70 positions at '0'.
    if (*c.parEmpPos) in.parEmp[QString::fromLatin1(c.parEmpPos).toInt() - 1] = QLatin1Char('1');
    in.customerNoTax = c.clienteSemImposto;
    for (const char* f : c.final) in.finalDiscounts.push_back(M(f));
    ItemInput it;
    it.item = 1;
    it.valorDigitado = M(c.valor);
    it.sizes[0] = M(c.tamanhos[0]);
    it.sizes[1] = M(c.tamanhos[1]);
    // The quantity is made to agree with the two sizes; an item without sizes is the next test's
    // subject.
    it.qtdTotal = it.sizes[0] + it.sizes[1];
    it.percDes = M(c.percDes);
    it.ipiPer = M(c.ipi);
    it.subTri = M(c.st);
    for (const char* d : c.cascata) it.discounts.push_back(M(d));
    in.items.push_back(it);
    CalcOptions o;
    const CalcResult r = computeDocument(exchange::celular::regrasCelular(), o, in);
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].precoUnitario, M(c.unitario));
    // Thousandths are kept here: 212.355 x 3 is expected as 637.065, not as whole cents.
    EXPECT_EQ(r.items[0].precoTotalRounded, M(c.total));
    EXPECT_EQ(r.valor, M(c.valorPedido));
    EXPECT_EQ(r.totalDesconto, M(c.totDes));
    EXPECT_EQ(r.totalIpi, M(c.totIpi));
    EXPECT_EQ(r.totalSt, M(c.totSt));
    // The text lists the item's cascade only, with a decimal comma and a space after each percent
    // sign; the 10% of percDes does not show in it.
    EXPECT_EQ(r.items[0].des, QString::fromUtf8(c.des));
    EXPECT_EQ(r.desMul, QString::fromUtf8(c.desMul));
  }
}

// No size is filled in, so the typed quantity of 3 has to give the value, 10 x 3 = 30, and must
// come out of the calculation as 3, not be overwritten by a size total of zero.
TEST(RecalculoCelular, SemTamanhosUsaEGuardaAQuantidade) {
  DocumentInput in;
  in.parEmp = QString(70, QLatin1Char('0'));
  ItemInput it;
  it.valorDigitado = M("10");
  it.qtdTotal = M("3");
  it.ipiPer = M("0");
  in.items.push_back(it);
  const CalcResult r = computeDocument(exchange::celular::regrasCelular(), CalcOptions{}, in);
  EXPECT_EQ(r.items[0].qtdTotal, M("3"));
  EXPECT_EQ(r.valor, M("30"));
  EXPECT_EQ(r.pecas, M("3"));
}

}  // namespace

}  // namespace test_recalculo
