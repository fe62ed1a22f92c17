// The quotas' realised figures against orders worked out by hand, and
// window 129 printing a manufacturer's year.
#include <QSignalSpy>

#include "Fixture.h"
#include "platform/ui/RadioGroup.h"
#include "quotas/Desempenho.h"
#include "reports/cotas/RepIteDet129.h"

using namespace quotas;
using namespace Qt::StringLiterals;
using V = std::vector<double>;

namespace {

// Manufacturer 5's quotas: 1 the whole of March 2024 (40 pcs, 1000), 2 its
// VERAO collection in March (10 pcs, 500), 3 April without a quantity quota
// (100), 4 March 2023 (10 pcs, 100). Its orders:
//   100  31/03/2024 sent:      30 pcs 700 (IPI 70, ST 10); items P1 VERAO 10/400 (IPI 40, ST 10),
//                              P2 of no collection 20/300 (IPI 30)
//   101  10/03/2024 cancelled: 100 pcs 9999
//   102  15/03/2024 not sent:  5 pcs 200 (ST 20); items P3 INVERNO 5/200, P9 not a product 2/50,
//                              P1 VERAO 4/80
//   103  01/04/2024 sent:      7 pcs 70
//   105  05/03/2023:           3 pcs 30
// and manufacturer 6's order 104 of 01/04/2024.
class Desempenho : public testcotas::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    representada(5, u"FABRICA A"_s, u"A"_s);
    cota(1, 5, QString(), QDate(2024, 3, 1), 40, 1000);
    cota(2, 5, u"VERAO"_s, QDate(2024, 3, 1), 10, 500);
    cota(3, 5, QString(), QDate(2024, 4, 1), 0, 100);
    cota(4, 5, QString(), QDate(2023, 3, 1), 10, 100);
    exec(main(), u"update COTREA set COTAQTDREALIZADO = 99, COTAVALORREALIZADO = 99, PERQTD = 99, PERVALOR = 99"_s);
    pedido({100, 5, 1, QDate(2024, 3, 31), 2, 30, 700, 70, 10});
    item(100, 1, 5, "P1", 10, 400, 40, 10);
    item(100, 2, 5, "P2", 20, 300, 30);
    pedido({101, 5, 1, QDate(2024, 3, 10), 3, 100, 9999});
    item(101, 1, 5, "P1", 100, 9999);
    pedido({102, 5, 2, QDate(2024, 3, 15), 0, 5, 200, 0, 20});
    item(102, 1, 5, "P3", 5, 200, 0, 20);
    item(102, 2, 5, "P9", 2, 50);
    item(102, 3, 5, "P1", 4, 80);
    pedido({103, 5, 1, QDate(2024, 4, 1), 2, 7, 70});
    item(103, 1, 5, "P1", 7, 70);
    pedido({104, 6, 1, QDate(2024, 4, 1), 2, 1, 1000});
    pedido({105, 5, 1, QDate(2023, 3, 5), QVariant(), 3, 30});
    produto(5, 1, "P1", "VERAO");
    produto(5, 2, "P2", "..");
    produto(5, 3, "P3", "INVERNO");
  }
};

TEST_F(Desempenho, EachRowCountsByItsOwnCollectionWithTheRunsOptions) {
  struct Caso {
    const char* nome;
    Calculo calculo;
    V cota1, cota2, cota3, cota4;
  };
  const V intacta{99, 99, 99, 99};
  const Caso casos[] = {
      {"todos", {5}, {35, 900, 87.5, 90}, {34, 780, 340, 156}, {0, 70, 0, 70}, {3, 30, 30, 30}},
      {"enviados sem impostos",
       [] {
         Calculo k;
         k.rep = 5;
         k.soEnviados = k.semIpi = k.semSt = true;
         return k;
       }(),
       {30, 620, 75, 62},
       {30, 620, 300, 124},  // the unsent order's VERAO item left out as its whole
       {0, 70, 0, 70},
       {0, 0, 0, 0}},
      {"uma coleção", {5, -1, u"VERAO"_s}, intacta, {34, 780, 340, 156}, intacta, intacta},
      {"um ano", {5, -1, {}, 2023}, intacta, intacta, intacta, {3, 30, 30, 30}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    exec(main(), u"update COTREA set COTAQTDREALIZADO = 99, COTAVALORREALIZADO = 99, PERQTD = 99, PERVALOR = 99"_s);
    recalcula(main(), trans(), c.calculo);
    EXPECT_EQ(realizado(1), c.cota1);
    EXPECT_EQ(realizado(2), c.cota2);
    EXPECT_EQ(realizado(3), c.cota3);
    EXPECT_EQ(realizado(4), c.cota4);
  }
}

TEST_F(Desempenho, SalespersonRowsCountOnlyHisOrders) {
  rm().insert("COTREAVEN", {{"ID", 1}, {"REPRES", 5}, {"VEN", 2}, {"DATAINICIAL", QDate(2024, 3, 1)},
                            {"DATAFINAL", QDate(2024, 3, 31)}, {"COTAQTD", 10}, {"COTAVALOR", 400}});
  rm().insert("COTREAVEN", {{"ID", 2}, {"REPRES", 5}, {"VEN", 1}, {"DATAINICIAL", QDate(2024, 3, 1)},
                            {"DATAFINAL", QDate(2024, 3, 31)}, {"COTAQTD", 0}, {"COTAVALOR", 0}});
  EXPECT_EQ(recalcula(main(), trans(), {0, 2, {}, 2024}), 1);  // every manufacturer of salesperson 2
  EXPECT_EQ(realizado(1, "COTREAVEN"), (V{5, 200, 50, 50}));
  recalcula(main(), trans(), {5, 1, {}, 2024});
  EXPECT_EQ(realizado(2, "COTREAVEN"), (V{0, 700, 0, 0}));  // zero quotas: no pieces, no percentages
}

TEST_F(Desempenho, AStoppedRunLeavesThePreviousFigures) {
  int linhas = 0;
  EXPECT_THROW(recalcula(main(), trans(), {5}, [&] {
                 if (++linhas == 2) throw std::runtime_error(std::string("parado"));
               }),
               std::runtime_error);
  for (int id = 1; id <= 4; ++id) EXPECT_EQ(realizado(id), (V{99, 99, 99, 99})) << id;
}

TEST_F(Desempenho, Window129RecomputesEveryYearAndPrintsTheOneTyped) {
  TRepForDet129 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  clientes::abre(&w);
  auto* ano = qobject_cast<QLineEdit*>(w.Opcoes.value(u"Ano"_s));
  ASSERT_NE(ano, nullptr);
  QPushButton* gera = w.Botoes.value(u"Executa2"_s);
  ASSERT_NE(gera, nullptr);

  // refused without a manufacturer or a year
  ano->setText(u"2024"_s);
  gera->click();
  EXPECT_TRUE(dlg.texts().contains(u"REPRESENTADA INVÁLIDA!!"_s)) << dlg.texts().join(u'\n').toStdString();
  w.CodRep = 5;
  ano->setText(u"24"_s);
  gera->click();
  EXPECT_TRUE(dlg.texts().contains(u"ANO INVÁLIDO!!!"_s));
  EXPECT_EQ(realizado(1), (V{99, 99, 99, 99}));

  ano->setText(u"2024"_s);
  QString previa;
  capturaPrevia(previa);
  QSignalSpy fim(&w, &reports::JanelaRelatorio::terminou);
  gera->click();
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_EQ(realizado(4), (V{3, 30, 30, 30}));  // the other year recomputed too
  EXPECT_EQ(w.tabela().linhas.size(), 3);       // but only 2024 printed
  EXPECT_TRUE(previa.contains(u"DESENPENHO DE COTAS POR REPRESENTADA"_s)) << previa.toStdString();
  EXPECT_TRUE(previa.contains(u"Período: 2024"_s));
  EXPECT_TRUE(previa.contains(u"31/03/2024"_s));
  EXPECT_TRUE(previa.contains(u"87,50"_s));
  EXPECT_FALSE(previa.contains(u"01/03/2023"_s));
  // March's two quotas each say their collection: VERAO's and the whole manufacturer's
  EXPECT_TRUE(previa.contains(u"Coleção"_s));
  EXPECT_TRUE(previa.contains(u"VERAO"_s));
  EXPECT_TRUE(previa.contains(u"TODAS"_s));
  EXPECT_EQ(realizado(2), (V{34, 780, 340, 156}));

  // "Sómente os enviados": the collection's row leaves the unsent order's
  // items out as the whole manufacturer's row leaves the order
  qobject_cast<ui::RadioGroup*>(w.Opcoes.value(u"Status"_s))->setItemIndex(1);
  gera->click();
  ASSERT_TRUE(fim.wait(60000));
  EXPECT_EQ(realizado(1), (V{30, 700, 75, 70}));
  EXPECT_EQ(realizado(2), (V{30, 700, 300, 140}));
}

}  // namespace
