// The order lists on the report frame's filters: 003 and 059 find through
// the filter panel what the searches find, and refuse an impossible period.
#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "Fixture.h"
#include "platform/ui/Fields.h"
#include "tracking/GradePedidos.h"
#include "tracking/RepIteDet003.h"
#include "tracking/RepIteDet059.h"

using namespace rastreio;

namespace {

class JanelasFiltros : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    pedido({.numero = 1, .cliente = 1, .rep = 10});
    pedido({.numero = 2, .cliente = 2, .rep = 20});
    pedido({.numero = 3, .cliente = 1, .rep = 20, .data = QDate(2026, 4, 2)});
  }
  template <class W>
  void periodo(W& w, const QDate& ini, const QDate& fim) {
    w.DatPedIni->setDate(ini);
    w.DatPedFin->setDate(fim);
  }
};

}  // namespace

TEST_F(JanelasFiltros, PedidosPeloPainelDeFiltros) {
  TRepForDet003 w003;
  for (const char* nome : {"FilRep", "DesRep", "FRep", "FilCli", "FilVen", "BotIni", "BotFin"})
    EXPECT_NE(w003.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  EXPECT_EQ(w003.FRep->text(), QStringLiteral("SEM FILTRO"));
  periodo(w003, QDate(2026, 3, 1), QDate(2026, 3, 31));
  w003.PesquisaPedidos();
  EXPECT_EQ(w003.Lista->linhas().size(), 2);
  w003.CodRep = 20;
  w003.PesquisaPedidos();
  ASSERT_EQ(w003.Lista->linhas().size(), 1);
  EXPECT_EQ(w003.Lista->linhas()[0].pedido, 2);

  TRepForDet059 w059;
  periodo(w059, QDate(2026, 3, 1), QDate(2026, 4, 30));
  w059.CodCliFil = 1;
  w059.PesquisaPeriodo();
  EXPECT_EQ(w059.Lista->linhas().size(), 2);

  // an impossible period: said, the list left empty
  dlg.clear();
  w059.DatPedFin->clear();
  w059.PesquisaPeriodo();
  EXPECT_TRUE(w059.Lista->linhas().isEmpty());
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Data Inválida")));
}

// Customers' names wider than their column, in the list the user searched:
// each on one line cut short where the column ends, as every grid's rows
// are one line high. Wrapped at their spaces, they showed their first word
// and an ellipsis ("LOJA ..."), or the top of a second line the row cut
// ("LOJA SÃO" over "JOÃ").
TEST_F(JanelasFiltros, NomesLargosDemaisFicamNumaLinhaCortadaNoFimDaColuna) {
  data::Records(dm().main()).update("CLIENTE", data::Where::eq("CODIGO", 1), {{"NOME", "LOJA SÃO JOÃO"}});
  TRepForDet003 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  periodo(w, QDate(2026, 3, 1), QDate(2026, 4, 30));
  QTest::mouseClick(w.Executa, Qt::LeftButton);
  QApplication::processEvents();
  QTableView* g = w.Lista->grade();
  ASSERT_EQ(w.Lista->linhas().size(), 3);
  int coluna = -1;
  for (int c = 0; c < g->model()->columnCount(); ++c)
    if (g->model()->headerData(c, Qt::Horizontal).toString().startsWith(QLatin1String("CLIENTE"))) coluna = c;
  ASSERT_GE(coluna, 0);
  const QFontMetrics fm = g->fontMetrics();
  g->setColumnWidth(coluna, fm.horizontalAdvance(QStringLiteral("LOJA SÃO J")) + 8);
  QApplication::processEvents();
  const QImage tela = g->viewport()->grab().toImage();
  int vistas = 0;
  for (int r = 0; r < g->model()->rowCount(); ++r) {
    if (r == g->currentIndex().row()) continue;
    const QModelIndex i = g->model()->index(r, coluna);
    const QRect cel = g->visualRect(i);
    ASSERT_GT(fm.horizontalAdvance(i.data().toString()), cel.width()) << r;
    const QRgb fundo = tela.pixel(cel.left() + 1, cel.bottom() - 1);
    // the line's ink reaches the column's end (less than a letter short),
    // and nothing is drawn in the cell's lowest two pixel rows
    int direita = -1, baixo = 0;
    for (int x = cel.left() + 1; x < cel.right(); ++x) {
      for (int y = cel.top() + 1; y < cel.bottom() - 2; ++y)
        if (tela.pixel(x, y) != fundo) direita = x;
      for (int y = cel.bottom() - 2; y < cel.bottom(); ++y) baixo += tela.pixel(x, y) != fundo;
    }
    EXPECT_GE(direita, cel.right() - fm.horizontalAdvance(QLatin1Char('W')) - 6) << i.data().toString().toStdString();
    EXPECT_EQ(baixo, 0) << i.data().toString().toStdString();
    ++vistas;
  }
  EXPECT_EQ(vistas, 2);
}

// 059's search by its button, twice, on the shown window: the period's
// orders listed, the caption and the button back as they were, the list
// focused; the period changed, the new period's orders.
TEST_F(JanelasFiltros, PesquisaDa059PeloBotaoListaOPeriodoEFocaALista) {
  TRepForDet059 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
  for (const auto& [inicio, pedidos] : {std::pair{QDate(2026, 3, 1), 3}, std::pair{QDate(2026, 4, 1), 1}}) {
    periodo(w, inicio, QDate(2026, 4, 30));
    QTest::mouseClick(w.Executa, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(w.Lista->linhas().size(), pedidos) << dlg.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w.Lista->linhas().last().nf, tracking::kNaoFaturado);
    EXPECT_EQ(w.Executa->text(), QStringLiteral("Executar Pesquisa"));
    EXPECT_TRUE(w.Executa->isEnabled());
    EXPECT_EQ(w.Lista->grade()->model()->rowCount(), pedidos);
    EXPECT_TRUE(w.Lista->grade()->hasFocus());
  }
  EXPECT_EQ(w.Lista->linhas().first().pedido, 3);
}

// The list's cells: each column's field however its name is written, an
// unknown field empty, "SEL" centred, a cancelled order in red; a change
// to the rows shown once drawn again.
TEST(GradePedidosCelulas, EachColumnShowsItsField) {
  QWidget pai;
  tracking::GradePedidos g(&pai, "Grade", {{"Sel", QStringLiteral("S")},
                                           {"PEDIDO", QStringLiteral("Pedido")},
                                           {"ValorPedido", QStringLiteral("Valor")},
                                           {"DataPedido", QStringLiteral("Data")},
                                           {"NAOEXISTE", QStringLiteral("?")},
                                           {"nomven", QStringLiteral("Vendedor")}});
  tracking::LinhaPedido a, b;
  a.sel = QStringLiteral(" ");
  a.pedido = 12;
  a.valorPedido = core::Money::fromDouble(1234.5);
  a.dataPedido = QDate(2026, 3, 5);
  a.nomVen = QStringLiteral("3 - CARLOS");
  b = a;
  b.sel = QStringLiteral("C");
  b.pedido = 13;
  g.mostra({a, b});
  const QAbstractItemModel* m = g.grade()->model();
  const QStringList esperado{QStringLiteral(" "), QStringLiteral("12"), QStringLiteral("1.234,50"),
                             QStringLiteral("05/03/2026"), QString(), QStringLiteral("3 - CARLOS")};
  for (int c = 0; c < esperado.size(); ++c) EXPECT_EQ(m->index(0, c).data().toString(), esperado[c]) << c;
  EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("13"));
  EXPECT_EQ(m->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
  EXPECT_EQ(m->index(1, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
  EXPECT_FALSE(m->index(0, 2).data(Qt::ForegroundRole).isValid());

  // a row changed in place and drawn again, the cursor where it was; a
  // highlighted title in red
  g.setAtual(1);
  g.linhas()[0].sel = QStringLiteral("X");
  g.atualiza();
  EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("X"));
  EXPECT_EQ(g.atual(), 1);
  g.linhas().removeLast();
  g.atualiza();
  EXPECT_EQ(m->rowCount(), 1);
  g.setTitulo(1, QStringLiteral("PEDIDO"), true);
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("PEDIDO"));
  EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
  EXPECT_FALSE(m->headerData(2, Qt::Horizontal, Qt::ForegroundRole).isValid());
}
