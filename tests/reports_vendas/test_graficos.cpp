// The sales charts: their series and titles after a run against hand
// figures, the enlarging of 117, the print through the dialog to a PDF.
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QAbstractBarSeries>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QLineEdit>
#include <QCheckBox>
#include "platform/ui/Fields.h"
#include <QTableView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <algorithm>

#include "Fixture.h"
#include "app/WindowRegistry.h"
#include "reports/vendas/Graficos.h"
#include "reports/vendas/RepIteDetGraficos.h"
#include "reports/VistaGrafico.h"
#include "report/ReportTestUtil.h"

using namespace reports;
using namespace reports::vendas;
using namespace Qt::StringLiterals;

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
  // What a drawn chart writes, read from its own items: the value axis's
  // labels from the bottom, the value marks from the left (the visible
  // ones), and whether every mark stands whole inside the plot in a colour
  // that shows on the wall.
  struct Escrito {
    QStringList eixo, marcas;
    bool marcasInteiras = true;
  };
  static Escrito escrito(QChart* c) {
    Escrito e;
    QVector<std::pair<double, QString>> eixo, marcas;
    const QRectF plot = c->plotArea();
    for (QGraphicsItem* i : c->scene()->items()) {
      auto* t = dynamic_cast<QGraphicsTextItem*>(i);
      if (!t || !t->isVisible() || t->toPlainText().isEmpty()) continue;
      const QRectF r = t->sceneBoundingRect();
      if (r.right() <= plot.left() + 1 && r.bottom() <= plot.bottom() + r.height()) {
        eixo.push_back({-r.center().y(), t->toPlainText()});
      } else if (plot.contains(r.center()) && t->defaultTextColor().alpha() > 0) {
        marcas.push_back({r.center().x(), t->toPlainText()});
        if (!plot.contains(r) || t->defaultTextColor().lightness() > 128) e.marcasInteiras = false;
      }
    }
    std::sort(eixo.begin(), eixo.end());
    std::sort(marcas.begin(), marcas.end());
    for (const auto& [y, texto] : eixo) e.eixo << texto;
    for (const auto& [x, texto] : marcas) e.marcas << texto;
    return e;
  }
  // The height in points of the first word of the PDF that is texto.
  static double alturaNoPdf(const QString& arquivo, const QString& texto) {
    const QString html = reporttest::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    static const QRegularExpression palavra(QStringLiteral("<word xMin=\"[^\"]+\" yMin=\"([^\"]+)\" xMax=\"[^\"]+\" yMax=\"([^\"]+)\">([^<]*)</word>"));
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      if (m.captured(3) == texto) return m.captured(2).toDouble() - m.captured(1).toDouble();
    }
    return 0;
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

  // as drawn: the axis in the system's form on round ticks, the second
  // year's marks whole above their bars, the chart filling the window
  w.resize(1366, 768);
  QCoreApplication::processEvents();
  const Escrito e = escrito(w.Vistas[0]->chart());
  EXPECT_EQ(e.eixo, (QStringList{u"0,00"_s, u"50,00"_s, u"100,00"_s, u"150,00"_s, u"200,00"_s, u"250,00"_s,
                                 u"300,00"_s, u"350,00"_s, u"400,00"_s}));
  EXPECT_EQ(e.marcas, (QStringList{u"200"_s, u"100"_s, u"350"_s}));
  EXPECT_TRUE(e.marcasInteiras);
  EXPECT_GT(w.Vistas[0]->view->height(), w.height() * 0.6) << w.Vistas[0]->view->height();
  const QString arquivo = inst.file(u"tres.pdf"_s);
  {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageOrientation(QPageLayout::Landscape);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(arquivo);
    desenhaGrafico(w.Vistas[0]->grafico(), impressora);
  }
  // printed at the size the screen shows it: the marks' 8 points
  EXPECT_GT(alturaNoPdf(arquivo, u"350"_s), 7.0);
  EXPECT_GT(alturaNoPdf(arquivo, u"400,00"_s), 7.0);

  // one manufacturer
  Filtros f;
  f.codRep = 2;
  Contexto c = contexto();
  const TresAnos t = tresAnos(c, {2024, 2024, 2023}, f);
  EXPECT_EQ(t.meses[0][1], core::Money::fromInt(100));
  EXPECT_EQ(t.meses[0][2], core::Money::fromInt(300));
  EXPECT_EQ(t.meses[2][11], core::Money());
}

// Figures in the thousands as the office's charts hold them: the axis in
// the system's form ("1.750,00") on even steps from zero, the marks whole
// with their thousands ("1.650") over the narrow bars of twelve months.
TEST_F(Charts, AxisAndMarksOfLargeFigures) {
  struct Caso {
    double maior;
    double maximo;
    int passos;
  };
  for (const Caso& c : {Caso{1650, 2000, 8}, Caso{366.98, 400, 8}, Caso{0, 1, 5}, Caso{98765.4, 120000, 6}}) {
    const Escala e = escalaDoEixo(c.maior, false);
    EXPECT_DOUBLE_EQ(e.maximo, c.maximo) << c.maior;
    EXPECT_EQ(e.passos, c.passos) << c.maior;
  }
  EXPECT_DOUBLE_EQ(escalaDoEixo(40, true).maximo, 100);

  Grafico g;
  g.titulo = u"Comparativo"_s;
  g.categorias = QStringList{u"JAN"_s, u"FEV"_s, u"MAR"_s, u"ABR"_s, u"MAI"_s, u"JUN"_s,
                             u"JUL"_s, u"AGO"_s, u"SET"_s, u"OUT"_s, u"NOV"_s, u"DEZ"_s};
  for (int k = 0; k < 3; ++k) {
    SerieGrafico s;
    s.nome = QString::number(2022 + k);
    s.valores.fill(0, 12);
    s.rotulos = k == 1;
    g.series << s;
  }
  g.series[1].valores[0] = 1650;
  g.series[1].valores[1] = 1234.5;
  g.series[0].valores[0] = 900;
  QChartView v(montaGrafico(g));
  v.resize(900, 500);
  v.show();
  QCoreApplication::processEvents();
  const Escrito e = escrito(v.chart());
  EXPECT_EQ(e.eixo, (QStringList{u"0,00"_s, u"250,00"_s, u"500,00"_s, u"750,00"_s, u"1.000,00"_s, u"1.250,00"_s,
                                 u"1.500,00"_s, u"1.750,00"_s, u"2.000,00"_s}));
  EXPECT_EQ(e.marcas, (QStringList{u"1.650"_s, u"1.234,5"_s}));
  EXPECT_TRUE(e.marcasInteiras);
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
  EXPECT_EQ(escrito(w.Vistas[0]->chart()).eixo,
            (QStringList{u"0,00"_s, u"20,00"_s, u"40,00"_s, u"60,00"_s, u"80,00"_s, u"100,00"_s}));
  EXPECT_TRUE(escrito(w.Vistas[0]->chart()).marcas.isEmpty()) << "a share chart has no marks";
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
