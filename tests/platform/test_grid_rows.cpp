// A grid's rows shown again are copied from the images kept of them: what
// the user sees must be what painting them anew would show.
#include <QApplication>
#include <QHeaderView>
#include <QLinearGradient>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyleOption>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ui/DataGrid.h"

namespace test_grid_rows {

// Rows of three fields whose values can change under the grid.
class Linhas : public ui::QueryModel::Source {
 public:
  explicit Linhas(int n) {
    for (int i = 0; i < n; ++i)
      valores.push_back({i, QStringLiteral("PRODUTO %1").arg(i), 10.5 * i, QStringLiteral("COR %1").arg(i % 7)});
  }
  QStringList fields() const override {
    return {QStringLiteral("ITEM"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR"), QStringLiteral("COR")};
  }
  int count() const override { return int(valores.size()); }
  QVector<QVector<QVariant>> read(int first, int n) const override { return valores.mid(first, n); }
  QVector<QVector<QVariant>> valores;
};

// Counts the rows the view paints cell by cell (each cell's row panel).
class ContaCelulas : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
    if (e == PE_PanelItemViewRow) linhas.insert(o->rect.top());
    QProxyStyle::drawPrimitive(e, o, p, w);
  }
  mutable QSet<int> linhas;  // tops of the rows painted
};

// A window with a grid of 200 rows over a source, a field beside it to
// take the focus, the window active.
struct Janela {
  QWidget janela;
  ui::DataGrid* grade;
  QLineEdit* campo;
  std::shared_ptr<Linhas> fonte = std::make_shared<Linhas>(200);
  QColor fundo;  // what the rows' colour callback answers for row 3
  QWidget outra;  // a window to activate instead

  Janela() {
    auto* l = new QVBoxLayout(&janela);
    grade = new ui::DataGrid(&janela, QStringLiteral("Grade"));
    grade->setColumns({{QStringLiteral("ITEM"), QStringLiteral("ITEM"), 50, Qt::AlignRight | Qt::AlignVCenter},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 160},
                       {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 90, Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("##,##0.00")},
                       {QStringLiteral("COR"), QStringLiteral("COR"), 120}});
    grade->setColumnForeground(3, Qt::darkBlue);
    fundo = QColor(255, 255, 200);
    grade->setRowBackground([this](const ui::QueryModel&, int row) { return row == 3 ? fundo : QColor(); });
    // colours that differ when the window or the grid is not active, so
    // a row kept from either state shows
    QPalette p = grade->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(200, 200, 200));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(90, 0, 0));
    p.setColor(QPalette::Inactive, QPalette::Text, QColor(40, 40, 90));
    grade->setPalette(p);
    campo = new QLineEdit(&janela);
    l->addWidget(grade);
    l->addWidget(campo);
    janela.resize(400, 300);
    grade->open(fonte);
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    (void)QTest::qWaitForWindowExposed(&janela);
    campo->setFocus();
    assenta();
    grade->setCurrentRow(5);
    assenta();
    (void)imagem();  // rows painted a second time alike are kept
  }
  // Until the posted work (layouts, repaints) is done.
  void assenta() const { QTest::qWait(10); }
  QImage imagem() const { return grade->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // What painting every row anew shows.
  QImage pintada() const {
    ui::DataGrid::setRowImages(false);
    const QImage i = imagem();
    ui::DataGrid::setRowImages(true);
    return i;
  }
  // The viewport as the window's backing store holds it (what is on screen).
  QImage naTela() const {
    const QPoint o = grade->viewport()->mapTo(&janela, QPoint(0, 0));
    return janela.windowHandle()
        ->screen()
        ->grabWindow(janela.winId(), o.x(), o.y(), grade->viewport()->width(), grade->viewport()->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // Rows wholly shown.
  int linhasInteiras() const {
    const int h = grade->rowHeight(0);
    return grade->viewport()->height() / h;
  }
  // Rows shown, whole or cut by the viewport's edge.
  int linhasMostradas() const {
    const int h = grade->rowHeight(0);
    return (grade->viewport()->height() + h - 1) / h;
  }
};

}  // namespace test_grid_rows

using namespace test_grid_rows;

// Every change a row's look can take shows on the rows copied from images
// as painting them anew would, on screen and in a grab; and the rows it
// leaves alone come from their images.
TEST(GridRows, RowsFromImagesShowWhatPaintingShows) {
  struct Caso {
    const char* what;
    std::function<void(Janela&)> prepara;  // before the image compared with
    std::function<void(Janela&)> muda;
    bool mudaAImagem;      // the change shows (a fault would then show too)
    bool algumasDeImagem;  // some rows are unchanged and come from images
    bool guardadas = true;  // rows kept before the change (a style sheet's background: none)
  } casos[] = {
      {"current row moved away and back", {},
       [](Janela& j) {
         j.grade->setCurrentRow(2);
         j.assenta();
         (void)j.imagem();
         j.grade->setCurrentRow(5);
       },
       false, true},
      {"current row moved", {}, [](Janela& j) { j.grade->setCurrentRow(1); }, true, true},
      {"a value changed in the source", {},
       [](Janela& j) {
         auto nova = std::make_shared<Linhas>(*j.fonte);
         nova->valores[4][1] = QStringLiteral("OUTRO PRODUTO");
         nova->valores[4][2] = 99.25;
         j.grade->rows()->replaceSource(nova, 4);
       },
       true, true},
      {"the rows' colour answering otherwise, unannounced", {},
       [](Janela& j) {
         j.fundo = QColor(255, 190, 190);
         j.grade->viewport()->update();
       },
       true, true},
      {"a cell selected", {},
       [](Janela& j) {
         j.grade->selectionModel()->select(j.grade->rows()->index(2, 1), QItemSelectionModel::Select);
       },
       true, true},
      {"focus in", {}, [](Janela& j) { j.grade->setFocus(); }, true, false},
      {"focus in and out", {},
       [](Janela& j) {
         j.grade->setFocus();
         j.assenta();
         (void)j.imagem();
         j.campo->setFocus();
       },
       false, true},
      {"window deactivated", [](Janela& j) { j.grade->setFocus(); },
       [](Janela& j) {
         j.outra.show();
         QApplication::setActiveWindow(&j.outra);
       },
       true, false},
      {"a style sheet's colour by a property, polished again",
       [](Janela& j) {
         j.grade->setStyleSheet(QStringLiteral(".ui--DataGrid { background-color: white; }"
                                               "\n.ui--DataGrid[focoGrade=\"true\"] { background-color: #ffffc0; }"));
         j.assenta();
         (void)j.imagem();
       },
       [](Janela& j) {
         j.grade->setProperty("focoGrade", true);
         j.grade->style()->unpolish(j.grade);
         j.grade->style()->polish(j.grade);
         j.grade->viewport()->update();
       },
       true, false, false},
      {"a column resized", {}, [](Janela& j) { j.grade->setColumnWidth(1, 100); }, true, false},
      {"a column moved", {}, [](Janela& j) { j.grade->horizontalHeader()->moveSection(0, 2); }, true, false},
      {"a column hidden", {}, [](Janela& j) { j.grade->setColumnHidden(2, true); }, true, false},
      {"scrolled across", {}, [](Janela& j) { j.grade->horizontalScrollBar()->setValue(1); }, true, false},
      {"scrolled by pixels, the rows cut at the edges cut otherwise",
       [](Janela& j) {
         j.grade->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
         j.grade->verticalScrollBar()->setValue(7);
         j.assenta();
         (void)j.imagem();
       },
       [](Janela& j) { j.grade->verticalScrollBar()->setValue(3); }, true, true},
      {"scrolled down a row", {},
       [](Janela& j) { j.grade->verticalScrollBar()->setValue(j.grade->verticalScrollBar()->value() + 1); }, true,
       true},
      {"font", {}, [](Janela& j) { j.grade->setFont(QFont(j.grade->font().family(), 14)); }, true, false},
      {"palette", {},
       [](Janela& j) {
         QPalette p = j.grade->palette();
         p.setColor(QPalette::Base, QColor(230, 255, 230));
         j.grade->setPalette(p);
       },
       true, false},
      {"disabled", {}, [](Janela& j) { j.grade->setEnabled(false); }, true, false},
      {"the background turned to a gradient", {},
       [](Janela& j) {
         QLinearGradient g(0, 0, 0, 200);
         g.setColorAt(0, Qt::white);
         g.setColorAt(1, QColor(200, 220, 255));
         QPalette p = j.grade->palette();
         p.setBrush(QPalette::Base, QBrush(g));
         j.grade->setPalette(p);
         // the very next pass, not only the one after it
         j.grade->viewport()->repaint();
         EXPECT_EQ(j.naTela(), j.pintada()) << "the first pass after the change";
       },
       true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    Janela j;
    ASSERT_GT(j.grade->horizontalScrollBar()->maximum(), 0) << "the columns are wider than the grid";
    if (c.prepara) {
      c.prepara(j);
      j.assenta();
    }
    const QImage antes = j.imagem();
    if (c.guardadas) {
      ASSERT_GE(j.grade->keptRowImages(), j.linhasInteiras());
    }
    c.muda(j);
    j.assenta();
    const int copiadas = j.grade->rowsFromImages();
    const QImage depois = j.imagem();
    const QImage pintada = j.pintada();
    EXPECT_EQ(depois, pintada);
    EXPECT_EQ(j.naTela(), pintada) << "on screen";
    EXPECT_EQ(antes != pintada, c.mudaAImagem);
    if (c.algumasDeImagem) {
      EXPECT_GT(j.grade->rowsFromImages(), copiadas);
    }
  }
}

// A grid shown again unchanged copies its rows, whole or cut by the
// viewport's edge: the view paints none of their cells, and what it shows
// is what it showed.
TEST(GridRows, AnUnchangedRowIsCopiedNotPainted) {
  Janela j;
  auto* estilo = new ContaCelulas(QApplication::style()->name());
  estilo->setParent(j.grade);
  j.grade->setStyle(estilo);
  j.assenta();
  j.grade->viewport()->repaint();  // painted alike again: kept
  const QImage antes = j.naTela();
  estilo->linhas.clear();
  const int copiadas = j.grade->rowsFromImages();
  j.grade->viewport()->repaint();
  EXPECT_EQ(j.grade->rowsFromImages() - copiadas, j.linhasMostradas());
  EXPECT_TRUE(estilo->linhas.isEmpty()) << "rows painted: " << estilo->linhas.size();
  EXPECT_EQ(j.naTela(), antes);

  // a row whose look changed is painted, the others still copied
  estilo->linhas.clear();
  j.grade->setCurrentRow(7);
  j.assenta();
  j.grade->viewport()->repaint();
  EXPECT_TRUE(estilo->linhas.contains(j.grade->rowViewportPosition(7)));
  EXPECT_FALSE(estilo->linhas.contains(j.grade->rowViewportPosition(0)));
  EXPECT_EQ(j.naTela(), j.pintada());
}

// What the images cannot hold is painted as it comes: another delegate on
// a column; and the images are bounded, and let go when the window closes
// or the rows are replaced.
TEST(GridRows, ImagesAreBoundedAndLetGo) {
  {
    Janela j;
    j.grade->setItemDelegateForColumn(1, new QStyledItemDelegate(j.grade));
    const int copiadas = j.grade->rowsFromImages();
    (void)j.imagem();
    j.grade->viewport()->repaint();
    EXPECT_EQ(j.grade->rowsFromImages(), copiadas);
    EXPECT_EQ(j.imagem(), j.pintada());
  }
  Janela j;
  const int tela = j.linhasInteiras();
  for (int r = 0; r < 200; r += tela / 2) {
    j.grade->setCurrentRow(r);
    j.assenta();
    j.grade->viewport()->repaint();
  }
  EXPECT_LE(j.grade->keptRowImages(), 3 * (tela + 1));
  EXPECT_GE(j.grade->keptRowImages(), tela);
  j.grade->open(std::make_shared<Linhas>(50));
  EXPECT_EQ(j.grade->keptRowImages(), 0);
  j.assenta();
  EXPECT_EQ(j.grade->keptRowImages(), 0) << "painted once";
  j.grade->viewport()->repaint();
  EXPECT_GT(j.grade->keptRowImages(), 0);
  j.janela.close();
  EXPECT_EQ(j.grade->keptRowImages(), 0);
}

// The roles the program's own rows do not use (a cell's font, check,
// decoration, a number shown as the view formats it) key a row's look too.
TEST(GridRows, FontsChecksDecorationsAndNumbersKeyTheLook) {
  QWidget janela;
  auto* grade = new ui::DataGrid(&janela);
  QStandardItemModel modelo(30, 3);
  for (int r = 0; r < 30; ++r) {
    modelo.setData(modelo.index(r, 0), 1.25 * r);
    modelo.setData(modelo.index(r, 1), QStringLiteral("LINHA %1").arg(r));
    modelo.setData(modelo.index(r, 2), QStringLiteral("C"));
  }
  grade->setModel(&modelo);
  grade->resize(360, 200);
  janela.resize(380, 220);
  janela.show();
  (void)QTest::qWaitForWindowExposed(&janela);
  const auto imagem = [&] { return grade->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const auto pintada = [&] {
    ui::DataGrid::setRowImages(false);
    const QImage i = imagem();
    ui::DataGrid::setRowImages(true);
    return i;
  };
  QFont negrito = grade->font();
  negrito.setBold(true);
  struct Caso {
    const char* what;
    std::function<void()> muda;
  } casos[] = {
      {"a number", [&] { modelo.setData(modelo.index(2, 0), 99.5); }},
      {"a font", [&] { modelo.setData(modelo.index(3, 1), negrito, Qt::FontRole); }},
      {"a check", [&] { modelo.setData(modelo.index(4, 2), Qt::Checked, Qt::CheckStateRole); }},
      {"a check toggled", [&] { modelo.setData(modelo.index(4, 2), Qt::Unchecked, Qt::CheckStateRole); }},
      {"a decoration", [&] { modelo.setData(modelo.index(5, 1), QColor(Qt::red), Qt::DecorationRole); }},
      {"a decoration's colour", [&] { modelo.setData(modelo.index(5, 1), QColor(Qt::blue), Qt::DecorationRole); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    QTest::qWait(10);
    (void)imagem();
    const QImage antes = imagem();  // painted alike twice: kept
    const bool modelSignals = modelo.blockSignals(true);  // unannounced: the look must tell
    c.muda();
    modelo.blockSignals(modelSignals);
    const int copiadas = grade->rowsFromImages();
    const QImage depois = imagem();
    EXPECT_GT(grade->rowsFromImages(), copiadas);
    EXPECT_EQ(depois, pintada());
    EXPECT_NE(depois, antes);
  }
}
