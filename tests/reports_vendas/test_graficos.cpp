// The sales charts: their series and titles after a run against hand
// figures, the enlarging of 117, the print through the dialog to a PDF.
#include <QBarSet>
#include <QChart>
#include <QAbstractBarSeries>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QLineEdit>
#include <QCheckBox>
#include "platform/ui/Fields.h"
#include <QTableView>

#include "Fixture.h"
#include "app/WindowRegistry.h"
#include "reports/vendas/Graficos.h"
#include "reports/vendas/RepIteDetGraficos.h"

using namespace reports;
using namespace reports::vendas;

namespace {

class Charts : public testvendas::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    representada(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    representada(2, QStringLiteral("BETA"), QStringLiteral("B"));
    linha("VENDEDOR", {{"CODIGO", 1}, {"NOME", "ANA"}, {"ATIVADO", 0}});
    cliente(10, QStringLiteral("CLIENTE 10"), QStringLiteral("c@x.com"));
    pedido({1, 10, 1, 1, QDate(2023, 12, 31), 100});
    pedido({2, 10, 1, 1, QDate(2024, 1, 1), 200});
    pedido({3, 10, 2, 0, QDate(2024, 3, 15), 300, 0, {}, 3});  // cancelled: counts; no salesperson
    pedido({4, 10, 2, 9, QDate(2024, 2, 15), 100});            // salesperson 9 is gone
    pedido({5, 10, 1, 1, QDate(2024, 3, 10), 50});
  }
  template <class W>
  void roda(W& w) {
    QSignalSpy fim(&w, &JanelaRelatorio::terminou);
    w.Botoes.value(QStringLiteral("Executa"))->click();
    ASSERT_TRUE(fim.wait(60000));
  }
  static QStringList barras(const Grafico& g) {
    QStringList out;
    for (int i = 0; i < g.categorias.size(); ++i)
      out << QStringLiteral("%1=%2").arg(g.categorias[i]).arg(g.series.value(0).valores.value(i), 0, 'f', 2);
    return out;
  }
  // Prints the window's chart with the dialog answered by a PDF file.
  QString imprimePdf(JanelaGrafico& w, bool aceita) {
    const QString arquivo = inst.file(QStringLiteral("grafico.pdf"));
    QFile::remove(arquivo);
    dlg.onModal = [&](QDialog* d) {
      auto* p = qobject_cast<QPrintDialog*>(d);
      if (!p) return 0;
      p->printer()->setOutputFormat(QPrinter::PdfFormat);
      p->printer()->setOutputFileName(arquivo);
      return aceita ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    w.ImprimeGrafico->click();
    return QFile::exists(arquivo) ? reporttest::pdfText(arquivo) : QString();
  }
};

// Three years month by month: the year's edges, cancelled orders counted,
// the same year twice, the totals in the title, the labels on the second.
TEST_F(Charts, ThreeYearsByMonth) {
  TRepForDet061 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  for (const char* nome : {"A1", "A2", "A3", "FilRep", "FRep", "Executa", "ImprimeGrafico"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  ASSERT_EQ(w.Vistas.size(), 1);  // empty under its design title until run
  EXPECT_EQ(w.Vistas[0]->grafico().titulo, QStringLiteral("DESEMPENO POR PERÍODO"));
  auto ano = [&](const char* n) { return qobject_cast<QLineEdit*>(w.Opcoes.value(QString::fromLatin1(n))); };
  ano("A1")->setText(QStringLiteral("2023"));
  ano("A2")->setText(QStringLiteral("2024"));
  ano("A3")->setText(QStringLiteral(""));
  EXPECT_FALSE(w.executa(reports::Graficos));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("ANO INVÁLIDO!!!"));
  ano("A3")->setText(QStringLiteral("2024"));
  roda(w);
  ASSERT_EQ(w.Vistas.size(), 1);
  const Grafico& g = w.Vistas[0]->grafico();
  EXPECT_EQ(g.titulo, QStringLiteral("Comparativo 3 ANOS  TOT.1 : 100,00 TOT.2 : 650,00 TOT.3 : 650,00 (SEM FILTRO)"));
  ASSERT_EQ(g.series.size(), 3);
  EXPECT_EQ(g.categorias.first(), QStringLiteral("JAN"));
  EXPECT_EQ(g.series[0].valores[11], 100);
  EXPECT_EQ(g.series[1].valores, (QVector<double>{200, 100, 350, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g.series[2].valores, g.series[1].valores);
  EXPECT_TRUE(g.series[1].rotulos);
  EXPECT_FALSE(g.series[0].rotulos || g.series[2].rotulos);
  EXPECT_EQ(w.Botoes.value(QStringLiteral("Executa"))->text(), QStringLiteral("Executa Pesquisa"));
  // the drawn chart holds the same bars; "EM 3D" redraws it flat
  auto* serie = qobject_cast<QAbstractBarSeries*>(w.Vistas[0]->chart()->series().value(0));
  ASSERT_NE(serie, nullptr);
  EXPECT_EQ(serie->barSets().value(1)->at(2), 350);
  EXPECT_TRUE(w.Vistas[0]->chart()->isDropShadowEnabled());
  w.Vistas[0]->EmTresD->click();
  EXPECT_FALSE(w.Vistas[0]->chart()->isDropShadowEnabled());
  EXPECT_EQ(w.Vistas[0]->grafico().titulo, g.titulo);

  // one manufacturer
  Filtros f;
  f.codRep = 2;
  Contexto c = contexto();
  const TresAnos t = tresAnos(c, {2024, 2024, 2023}, f);
  EXPECT_EQ(t.meses[0][1], core::Money::fromInt(100));
  EXPECT_EQ(t.meses[0][2], core::Money::fromInt(300));
  EXPECT_EQ(t.meses[2][11], core::Money());
}

// Salespeople over four periods: the shifted dates, the shares adding to
// 100, the order without salesperson, the missing one's empty name.
TEST_F(Charts, SalespeopleOverFourPeriods) {
  EXPECT_EQ(periodosRecuados(QDate(2024, 3, 10), QDate(2024, 3, 20)).value(3).inicio, QDate(2023, 12, 11));
  TRepForDet117 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.DatPedIni->setDate(QDate(2024, 3, 10));
  w.DatPedFin->setDate(QDate(2024, 3, 20));
  roda(w);
  ASSERT_EQ(w.Vistas.size(), 4);
  // two to a row, in their order
  EXPECT_EQ(w.Vistas[1]->y(), w.Vistas[0]->y());
  EXPECT_GT(w.Vistas[1]->x(), w.Vistas[0]->x());
  EXPECT_GT(w.Vistas[2]->y(), w.Vistas[0]->y());
  EXPECT_EQ(w.Vistas[2]->x(), w.Vistas[0]->x());
  const Grafico& g = w.Vistas[0]->grafico();
  EXPECT_EQ(g.titulo, QStringLiteral("De 10/03/2024 a 20/03/2024 TOT.: 350,00 (SEM FILTRO)"));
  EXPECT_EQ(barras(g), (QStringList{QStringLiteral("SEM VENDEDOR NO PEDIDO=85.71"), QStringLiteral("ANA=14.29")}));
  EXPECT_TRUE(g.percentual);
  EXPECT_EQ(w.Vistas[1]->grafico().titulo, QStringLiteral("De 09/02/2024 a 19/02/2024 TOT.: 100,00 (SEM FILTRO)"));
  EXPECT_EQ(barras(w.Vistas[1]->grafico()), QStringList{QStringLiteral("=100.00")});
  EXPECT_EQ(w.Vistas[2]->grafico().titulo, QStringLiteral("De 10/01/2024 a 20/01/2024 TOT.: 0,00 (SEM FILTRO)"));
  EXPECT_TRUE(w.Vistas[2]->grafico().categorias.isEmpty());
  EXPECT_EQ(w.Vistas[3]->grafico().titulo, QStringLiteral("De 11/12/2023 a 21/12/2023 TOT.: 0,00 (SEM FILTRO)"));

  // a click enlarges one chart, the only one that prints; another gives back the four
  EXPECT_FALSE(w.ImprimeGrafico->isVisible());
  w.alterna(w.Vistas[1]);
  EXPECT_TRUE(w.ImprimeGrafico->isVisible());
  EXPECT_FALSE(w.Vistas[0]->isVisible());
  EXPECT_EQ(w.atual(), w.Vistas[1]);
  EXPECT_TRUE(imprimePdf(w, true).contains(QStringLiteral("09/02/2024")));
  EXPECT_TRUE(imprimePdf(w, false).isEmpty());  // cancelled: nothing printed
  w.alterna(w.Vistas[1]);
  EXPECT_TRUE(w.Vistas[0]->isVisible());
  EXPECT_FALSE(w.ImprimeGrafico->isVisible());
}

// Manufacturers' shares with their totals, the table beside the chart.
TEST_F(Charts, ManufacturersSharesAndTable) {
  TRepForDet106 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.DatPedIni->setDate(QDate(2024, 1, 1));
  w.DatPedFin->setDate(QDate(2024, 12, 31));
  roda(w);
  const Grafico& g = w.Vistas.value(0)->grafico();
  EXPECT_EQ(g.titulo, QStringLiteral("Desempenho das representadas  - 01/01/2024 a 31/12/2024 TOT.: 650,00 "
                                     "(SEM FILTRO / SEM FILTRO)"));
  EXPECT_EQ(barras(g), (QStringList{QStringLiteral("ALFA=38.46"), QStringLiteral("BETA=61.54")}));
  EXPECT_EQ(w.tabela().texto(1, 3), QStringLiteral("400,00"));
  EXPECT_TRUE(imprimePdf(w, true).contains(QStringLiteral("650,00")));
  EXPECT_FALSE(w.DBGrid1->isVisible());
  w.VerTotais->click();
  EXPECT_TRUE(w.DBGrid1->isVisible());
  EXPECT_EQ(w.VerTotais->text(), QStringLiteral("Ver os gráfico"));
  w.VerTotais->click();
  EXPECT_TRUE(w.AreaGraficos->isVisible());
}

}  // namespace

TEST(MenuGraficos, WindowsRegistered) {
  for (const int n : {60, 61, 106, 117}) EXPECT_TRUE(app::WindowRegistry::instance().has(n)) << n;
}
