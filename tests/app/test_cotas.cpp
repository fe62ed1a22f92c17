// The quota achievement against figures worked out by hand: which orders
// and items count, the percentages, the bars, and the page that runs it.
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "JanelaPrincipal.h"
#include "quotas/Pagina.h"
#include "app/RepFor001Cotas.h"
#include "data/Records.h"
#include "platform/ui/Widgets.h"
#include <QTabWidget>

namespace {

using quotas::Opcoes;

const QDate kHoje(2024, 5, 15);

// Manufacturer 5 has three quotas this year (two in May, one in April),
// manufacturer 6 one in May; the orders of May:
//   100  manufacturer 5, VERAO:   items 10 pcs 400 (IPI 40, ST 10) and 20 pcs 300 (IPI 30)
//   101  manufacturer 5, cancelled: 100 pcs 9999
//   102  manufacturer 5, INVERNO: 5 pcs 200 (ST 20)
//   103  manufacturer 6:          25 pcs 250
//   104  manufacturer 5 in June:  7 pcs 70 (outside every period)
class Cotas : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& dm = inst.dm();
    main = &dm.main();
    trans = &dm.trans();
    data::Records t(*trans);
    t.insert("REPRES", {{"CODIGO", 5}, {"NOME", "FABRICA A"}});
    t.insert("REPRES", {{"CODIGO", 6}, {"NOME", "BETA"}});
    cota(1, 5, "VERAO", QDate(2024, 5, 1), QDate(2024, 5, 31), 40, 1000);
    cota(2, 5, "INVERNO", QDate(2024, 5, 1), QDate(2024, 5, 31), 0, 500);
    cota(3, 5, "", QDate(2024, 4, 1), QDate(2024, 4, 30), 10, 100);
    cota(4, 6, "", QDate(2024, 5, 1), QDate(2024, 5, 31), 20, 200);
    pedido(100, 5, QDate(2024, 5, 10), 0, "VERAO", 30, 700, 70, 10);
    item(100, 1, 5, "P1", 10, 400, 40, 10);
    item(100, 2, 5, "P2", 20, 300, 30, 0);
    pedido(101, 5, QDate(2024, 5, 20), 3, "VERAO", 100, 9999, 0, 0);
    item(101, 1, 5, "P1", 100, 9999, 0, 0);
    pedido(102, 5, QDate(2024, 5, 25), QVariant(), "INVERNO", 5.5, 200, 0, 20);
    item(102, 1, 5, "P3", 5, 200, 0, 20);
    pedido(103, 6, QDate(2024, 5, 2), 2, "", 25, 250, 0, 0);
    item(103, 1, 6, "X1", 25, 250, 0, 0);
    pedido(104, 5, QDate(2024, 6, 1), 0, "VERAO", 7, 70, 0, 0);
    item(104, 1, 5, "P1", 7, 70, 0, 0);
    produto(5, 1, "P1", "VERAO");
    produto(5, 2, "P2", "..");
    produto(5, 3, "P3", "INVERNO");
  }
  void cota(int id, int rep, const char* colecao, const QDate& de, const QDate& ate, double qtd, double valor) {
    data::Records(*main).insert("COTREA", {{"ID", id}, {"REPRES", rep}, {"COLECAO", colecao}, {"DATAINICIAL", de},
                                           {"DATAFINAL", ate}, {"COTAQTD", qtd}, {"COTAVALOR", valor},
                                           {"COTAQTDREALIZADO", 99}, {"COTAVALORREALIZADO", 99}});
  }
  void pedido(int numero, int rep, const QDate& data, const QVariant& bordero, const char* colecao, double qtd,
              double valor, double ipi, double st) {
    data::Records(*main).insert("CAPPED", {{"PEDIDO", numero}, {"CODIGOFORNECEDOR", rep}, {"DATAPEDIDO", data},
                                           {"BORDERO", bordero}, {"COLECAO", colecao}, {"QTDTOTAL", qtd},
                                           {"VALORPEDIDO", valor}, {"TOTIPI", ipi}, {"TOTSUBTRI", st}});
  }
  void item(int pedido, int n, int rep, const char* produto, double qtd, double total, double ipi, double st) {
    data::Records(*main).insert("IMPPED", {{"PEDIDO", pedido}, {"FORNECEDOR", rep}, {"CLASSE", 1}, {"SEQUSUARIO", n},
                                           {"COR", "AZUL"}, {"SEQ", n}, {"ITEM", n}, {"PRODUTO", produto},
                                           {"QTDTOTAL", qtd}, {"PRECOTOTAL", total}, {"IPI", ipi}, {"SUBTRI", st}});
  }
  void produto(int rep, int seq, const char* codigo, const char* linha) {
    data::Records(*trans).insert("PRODUTO", {{"COD_LINHA", rep}, {"COD_CLASSE", 1}, {"SEQ_USUARIO", seq},
                                             {"COD_DA_FABRICA", codigo}, {"LINHA", linha}});
  }
  // achieved quantity, value and the two percentages of a quota row
  std::vector<double> realizado(int id) {
    const auto r = data::Records(*main).read("COTREA", data::Where::eq("ID", id));
    return {r->toDouble("COTAQTDREALIZADO"), r->toDouble("COTAVALORREALIZADO"), r->toDouble("PERQTD"),
            r->toDouble("PERVALOR")};
  }
  testsupport::TestInstallation inst;
  db::Connection* main = nullptr;
  db::Connection* trans = nullptr;
};

using V = std::vector<double>;

}  // namespace

TEST_F(Cotas, OneManufacturersYearCountsItsOrdersButTheCancelledOnes) {
  int passos = 0;
  const auto r = quotas::recalculaRepresentada(*main, *trans, 5, kHoje, {}, [&] { ++passos; });
  EXPECT_GE(passos, 3);  // the window is let run during the run
  // a collection's quota counts the orders filed under it, all their items
  EXPECT_EQ(realizado(1), (V{30, 700, 75, 70}));
  EXPECT_EQ(realizado(2), (V{5, 200, 0, 40}));  // no quantity target: 0 %, the pieces counted all the same
  EXPECT_EQ(realizado(3), (V{0, 0, 0, 0}));      // no orders in April
  EXPECT_EQ(realizado(4), (V{99, 99, 0, 0}));    // another manufacturer's quota is left alone
  // one bar a month, from its first quota; May still misses 300 and 10 pieces
  ASSERT_EQ(r.barras.size(), 2);
  EXPECT_EQ(r.barras[0].nome, QStringLiteral("ABR."));
  EXPECT_EQ(r.barras[1].nome, QStringLiteral("MAIO"));
  EXPECT_EQ(r.barras[1].percValor, 70);
  EXPECT_EQ(r.barras[1].percQtd, 75);
  EXPECT_EQ(r.valFalMesAtual, core::Money::fromInt(300));
  EXPECT_EQ(r.qtdFalMesAtual, 10);
  EXPECT_EQ(r.barras[0].valFal, core::Money());  // only the current month misses anything
}

TEST_F(Cotas, TaxesAndTheCollectionNarrowWhatCounts) {
  struct Caso {
    const char* nome;
    Opcoes opcoes;
    V cota1;
  } casos[] = {
      // the items' own taxes, not the order's totals
      {"sem IPI", {QString(), true, false}, {30, 630, 75, 63}},
      {"sem IPI e ST", {QString(), true, true}, {30, 620, 75, 62}},
      {"coleção", {QStringLiteral("VERAO"), false, false}, {30, 700, 75, 70}},
  };
  for (const auto& c : casos) {
    quotas::recalculaRepresentada(*main, *trans, 5, kHoje, c.opcoes);
    EXPECT_EQ(realizado(1), c.cota1) << c.nome;
  }
  // a collection typed leaves the other collections' quotas as they were
  EXPECT_EQ(realizado(2), (V{5, 180, 0, 36}));
}

TEST_F(Cotas, TheMonthOfEveryManufacturerGivesABarEachWhatNeverMissesBelowZero) {
  const auto r = quotas::recalculaMes(*main, *trans, kHoje, {});
  // each collection's quota by the items of its products, those of none too
  EXPECT_EQ(realizado(1), (V{30, 700, 75, 70}));
  EXPECT_EQ(realizado(2), (V{25, 500, 0, 100}));  // P2 has no collection: it counts for both
  EXPECT_EQ(realizado(4), (V{25, 250, 125, 125}));
  EXPECT_EQ(realizado(3)[0], 99);  // April is not this month
  ASSERT_EQ(r.barras.size(), 2);
  EXPECT_EQ(r.barras[0].nome, QStringLiteral("FAB"));
  EXPECT_EQ(r.barras[0].percValor, 70);
  EXPECT_EQ(r.barras[1].nome, QStringLiteral("BET"));
  EXPECT_EQ(r.barras[1].posicao, 3);  // after manufacturer 5's two quotas
  EXPECT_EQ(r.barras[1].valFal, core::Money());
  EXPECT_EQ(r.barras[1].qtdFal, 0);

  // with a collection typed, only that collection's quotas
  const auto v = quotas::recalculaMes(*main, *trans, kHoje, {QStringLiteral("VERAO"), false, false});
  EXPECT_EQ(realizado(1), (V{30, 700, 75, 70}));
  ASSERT_EQ(v.barras.size(), 1);  // manufacturer 6 has no quota of the collection
  EXPECT_EQ(v.barras[0].nome, QStringLiteral("FAB"));
}

TEST_F(Cotas, TheMonthTotalCountsEveryOrderKeepingThePiecesWhole) {
  const auto t = quotas::totalMes(*main, kHoje, false, false);
  // by date: 25 + 30 + 100 + 5.5 = 160.5, kept whole as 160 (halves to even)
  EXPECT_EQ(t.qtd, 160);
  EXPECT_EQ(t.valor, core::Money::fromInt(700 + 9999 + 200 + 250));
  EXPECT_EQ(quotas::totalMes(*main, kHoje, true, true).valor, core::Money::fromInt(11149 - 70 - 10 - 20));
}

using PaginaCotas = testapp::StartedMainWindow;

TEST_F(PaginaCotas, RecalculatesAndChartsTheManufacturer) {
  auto& t = *data::DataModule::instance();
  data::Records(t.trans()).insert("REPRES", {{"CODIGO", 5}, {"NOME", "FABRICA A"}});
  const QDate hoje = QDate::currentDate();
  data::Records(main()).insert("COTREA", {{"ID", 1}, {"REPRES", 5}, {"DATAINICIAL", QDate(hoje.year(), hoje.month(), 1)},
                                          {"DATAFINAL", QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1)},
                                          {"COTAQTD", 10}, {"COTAVALOR", 1000}});
  data::Records(main()).insert("CAPPED", {{"PEDIDO", 1}, {"CODIGOFORNECEDOR", 5}, {"DATAPEDIDO", hoje},
                                          {"BORDERO", 0}, {"VALORPEDIDO", 400}, {"QTDTOTAL", 4}});
  data::Records(main()).insert("IMPPED", {{"PEDIDO", 1}, {"FORNECEDOR", 5}, {"CLASSE", 1}, {"SEQUSUARIO", 1},
                                          {"COR", "AZUL"}, {"SEQ", 1}, {"ITEM", 1}, {"QTDTOTAL", 4},
                                          {"PRECOTOTAL", 400}});
  app::PaginaCotas& c = w->cotas();
  w->Tela1->setCurrentIndex(2);
  c.CodigoRep->clear();
  c.PorRepresentada->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("VOCÊ DEVE ECOLHER A REPRESENTADA!!")});

  c.CodigoRep->setText(QStringLiteral("5"));
  c.TA->setChecked(true);
  c.PorRepresentada->click();
  EXPECT_EQ(data::Records(main()).read("COTREA", data::Where::eq("ID", 1))->toDouble("PERVALOR"), 40);
  EXPECT_TRUE(c.Tela2->isVisible());
  EXPECT_TRUE(c.DBChart1->isVisible());
  EXPECT_FALSE(c.DBChart2->isVisible());
  EXPECT_EQ(c.DBChart1->chart()->title(), QStringLiteral("DESEMPENHO MENSAL DAS COTAS POR REPRESENTANTE"));
  EXPECT_EQ(c.NomRep->text(), QStringLiteral("FABRICA A"));
  EXPECT_EQ(c.FaltaMesAtual->text(), QStringLiteral("Falta Mes atual  R$ 600,00"));
  EXPECT_EQ(c.TotAno->text(), QStringLiteral("Total vl. no mês do representante: R$ 400,00"));

  c.PorQtd->setChecked(true);
  c.PorRepresentada->click();
  EXPECT_TRUE(c.DBChart2->isVisible());
  EXPECT_FALSE(c.DBChart1->isVisible());
  EXPECT_EQ(c.FaltaMesAtual->text(), QStringLiteral("Falta Mes atual  6"));
  EXPECT_EQ(c.TotAno->text(), QStringLiteral("Total qtd. no mês do representante: 4"));

  // an unknown manufacturer is said, and its (no) quotas recalculated all the same
  dlg.clear();
  c.CodigoRep->setText(QStringLiteral("9"));
  c.PorRepresentada->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro Inexiste!")});
  EXPECT_TRUE(c.TCotLan().barras.isEmpty());

  c.TodasRep->click();
  EXPECT_TRUE(c.CodigoRep->text().isEmpty());
  EXPECT_EQ(c.DBChart1->chart()->title(), QStringLiteral("DESEMPENHO NO MÊS CORRENTE DAS COTAS POR REPRESENTADA"));
  ASSERT_EQ(c.TCotLan().barras.size(), 1);
  EXPECT_EQ(c.TCotLan().barras[0].nome, QStringLiteral("FAB"));
}
