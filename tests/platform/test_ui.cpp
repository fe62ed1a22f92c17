#include <QApplication>
#include <QDir>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QTimer>
#include <QtMath>
#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <thread>
#include <QScrollBar>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include "platform/db/Db.h"
#include "platform/ui/Aplicacao.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DrawingCache.h"
#include "platform/ui/Flow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "platform/ui/MessageWindow.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"

TEST(Scaling, DesignWidthAndFactor) {
  struct Case {
    double perVid;
    int telExp, panRed, screen, design;
    double factor;
  } cases[] = {
      {0.30, 1, 0, 1920, 1344, 1920.0 / 1344.0},
      {0.30, 1, 120, 1920, 1428, 1920.0 / 1428.0},
      {0.00, 0, 0, 1920, 1920, 1.0},
      {0.00, 1, 0, 1366, 1366, 1.0},
      {0.25, 1, 0, 1366, 1024, 1366.0 / 1024.0},  // 1024.5 rounds to even
  };
  for (const auto& c : cases) {
    ui::Scaling s{c.perVid, c.telExp, c.panRed};
    EXPECT_EQ(s.designWidth(c.screen), c.design) << c.perVid << " " << c.panRed;
    EXPECT_DOUBLE_EQ(s.factor(c.screen), c.factor);
  }
}

// Grids take the window's font after they are made (its styling, its
// scaling): their rows and titles follow it.
TEST(Grids, RowsAndTitlesFollowAFontSetAfterwards) {
  QWidget janela;
  QStandardItemModel modelo(1, 2);
  modelo.setHorizontalHeaderLabels({QStringLiteral("Cód."), QStringLiteral("CIDADE")});
  modelo.setItem(0, 1, new QStandardItem(QStringLiteral("SÃO PAULO")));
  auto* lista = ui::dataGrid(&janela, "Lista", {{QStringLiteral("CODIGO"), QStringLiteral("Cód."), 12}});
  for (QTableView* grade : {static_cast<QTableView*>(lista), ui::tableView(&janela, "Grade", &modelo)}) {
    grade->setColumnWidth(0, 12);
    QFont maior = janela.font();
    maior.setPointSizeF(maior.pointSizeF() * 2.5);
    janela.setFont(maior);
    janela.show();
    QApplication::processEvents();
    const QFontMetrics fm(grade->font());
    EXPECT_GE(grade->verticalHeader()->defaultSectionSize(),
              fm.tightBoundingRect(QStringLiteral("SÃO PAULO ÇÉ gjpqy")).height() + 2)
        << grade->objectName().toStdString();
    EXPECT_GE(grade->columnWidth(0), QFontMetrics(grade->horizontalHeader()->font()).horizontalAdvance(QStringLiteral("Cód.")))
        << grade->objectName().toStdString();
    janela.setFont(QFont());
  }
}

namespace {

// A large list whose rows cost a read each time (as rows read from a
// table by key): every read is recorded.
class ContaLeituras : public ui::QueryModel::Source {
 public:
  explicit ContaLeituras(int n) : m_n(n) {}
  QStringList fields() const override { return {QStringLiteral("CODIGO")}; }
  int count() const override { return m_n; }
  QVector<QVector<QVariant>> read(int first, int n) const override {
    leituras.push_back({first, n});
    QVector<QVector<QVariant>> out;
    for (int i = first; i < first + n; ++i) out.push_back({i * 10});
    return out;
  }
  int find(const QString&, const QVariant& value) const override { return value.toInt() / 10; }
  int lidas() const {
    int n = 0;
    for (const auto& l : leituras) n += l.second;
    return n;
  }
  mutable QVector<QPair<int, int>> leituras;

 private:
  int m_n;
};

}  // namespace

// A grid over a large source reads the rows it shows, in one read and
// only those: a move far down reads a screenful, a step past the screen's
// edge the one row it brings in, rows already shown none.
TEST(Grids, AGridReadsWhatItShowsAndOnlyOnce) {
  QWidget janela;
  auto* lista = ui::dataGrid(&janela, "Lista", {{QStringLiteral("CODIGO"), QStringLiteral("Cód."), 60}});
  lista->resize(200, 20 * lista->verticalHeader()->defaultSectionSize());
  janela.show();
  auto fonte = std::make_shared<ContaLeituras>(1000000);
  lista->open(fonte);
  QApplication::processEvents();
  lista->viewport()->repaint();
  const auto tela = [&] {
    const int first = lista->rowAt(0);
    const int last = lista->rowAt(lista->viewport()->height() - 1);
    return QPair<int, int>(first, last - first + 1);
  };
  ASSERT_EQ(fonte->leituras, (QVector<QPair<int, int>>{tela()}));
  ASSERT_LT(tela().second, 25);

  struct Caso {
    const char* what;
    std::function<void()> move;
    int reads;  // reads it takes
    int rows;   // rows they read; -1: the screen
  } casos[] = {
      {"far down, as a relocation", [&] { lista->locate(QStringLiteral("CODIGO"), 7000000); }, 1, -1},
      {"the same row again", [&] { lista->locate(QStringLiteral("CODIGO"), 7000000); }, 0, 0},
      {"a row down past the edge", [&] { lista->setCurrentRow(lista->currentRow() + 1); }, 1, 1},
      {"a row up within the screen", [&] { lista->setCurrentRow(lista->currentRow() - 1); }, 0, 0},
      {"back to the top, shown before", [&] { lista->first(); }, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    fonte->leituras.clear();
    c.move();
    const int codigo = lista->currentValue(QStringLiteral("CODIGO")).toInt();  // as the footer reads it
    lista->viewport()->repaint();
    EXPECT_EQ(codigo, lista->currentRow() * 10);
    EXPECT_EQ(fonte->leituras.size(), c.reads);
    EXPECT_EQ(fonte->lidas(), c.rows < 0 ? tela().second : c.rows);
    const QRect r = lista->visualRect(lista->currentIndex());
    EXPECT_TRUE(lista->viewport()->rect().contains(r)) << "the current row is shown";
  }

  // with no view, rows are read from the one asked for in the source's steps,
  // down or up
  ui::QueryModel modelo;
  auto sozinha = std::make_shared<ContaLeituras>(1000);
  modelo.loadSource(sozinha);
  for (int r = 0; r < 200; ++r) ASSERT_EQ(modelo.value(r, QStringLiteral("CODIGO")).toInt(), r * 10);
  EXPECT_EQ(sozinha->leituras, (QVector<QPair<int, int>>{{0, 64}, {64, 64}, {128, 64}, {192, 64}}));
  modelo.loadSource(sozinha);
  sozinha->leituras.clear();
  for (int r = 999; r >= 900; --r) ASSERT_EQ(modelo.value(r, QStringLiteral("CODIGO")).toInt(), r * 10);
  EXPECT_EQ(sozinha->leituras, (QVector<QPair<int, int>>{{999, 1}, {935, 64}, {871, 64}}));
}

// A grid that reads only what it shows, over a table: it starts with a
// screenful and paging down reads on to the last row.
TEST(Grids, AGridReadingOnlyWhatItShowsPagesDownToTheLastRowOfItsStatement) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("g.fdb"));
  QString error;
  ASSERT_TRUE(db::createDatabase(path, QStringLiteral("masterkey"), &error)) << error.toStdString();
  db::Connection c(QStringLiteral("grade"));
  c.open(path, QStringLiteral("masterkey"));
  db::execute(c, QStringLiteral("create table T (CODIGO INTEGER not null primary key)"));
  {
    db::Transaction t(c);
    db::Query q(c, QStringLiteral("insert into T (CODIGO) values (:C)"));
    for (int i = 1; i <= 700; ++i) q.bind(QStringLiteral("C"), i).exec();
    t.commit();
  }
  QWidget janela;
  auto* lista = ui::dataGrid(&janela, "Lista", {{QStringLiteral("CODIGO"), QStringLiteral("Cód."), 60}});
  lista->rows()->setBackgroundFetch(false);
  lista->resize(200, 20 * lista->verticalHeader()->defaultSectionSize());
  janela.show();
  ASSERT_TRUE(lista->open(std::make_unique<db::Query>(c, QStringLiteral("select CODIGO from T order by CODIGO"))));
  QApplication::processEvents();
  EXPECT_LT(lista->rows()->rowCount(), 200);
  lista->setFocus();
  int antes = lista->currentValue(QStringLiteral("CODIGO")).toInt();
  EXPECT_EQ(antes, 1);
  for (int i = 0; i < 100 && antes < 700; ++i) {
    QTest::keyClick(lista, Qt::Key_PageDown);
    QApplication::processEvents();
    const int agora = lista->currentValue(QStringLiteral("CODIGO")).toInt();
    ASSERT_GT(agora, antes) << "stopped at " << antes;
    antes = agora;
  }
  EXPECT_EQ(antes, 700);
  lista->clearRows();
}

namespace {

// Rows held as values, as a window keeps a document's items.
class LinhasFixas : public ui::QueryModel::Source {
 public:
  explicit LinhasFixas(QVector<int> v, QStringList campos = {QStringLiteral("CODIGO")})
      : m_v(std::move(v)), m_campos(std::move(campos)) {}
  QStringList fields() const override { return m_campos; }
  int count() const override { return int(m_v.size()); }
  QVector<QVector<QVariant>> read(int first, int n) const override {
    QVector<QVector<QVariant>> out;
    for (int i = first; i < first + n && i < count(); ++i) out.push_back({m_v[i]});
    return out;
  }

 private:
  QVector<int> m_v;
  QStringList m_campos;
};

}  // namespace

// A source that differs in one row is shown as that row's change: the grid
// keeps its current row and scroll and the model tells that row alone;
// anything else is shown anew.
TEST(Grids, ARowChangedInPlaceKeepsTheGridWhereItWas) {
  QVector<int> cem;
  for (int i = 0; i < 100; ++i) cem << i;
  const auto com = [&](const std::function<void(QVector<int>&)>& muda) {
    QVector<int> v = cem;
    muda(v);
    return std::make_shared<LinhasFixas>(v);
  };
  struct Caso {
    const char* what;
    std::shared_ptr<LinhasFixas> fonte;
    int linha;
    const char* sinal;  // what the model told the views
    int atual;          // the current row after it
  } casos[] = {
      {"a row changed", com([](QVector<int>& v) { v[40] = 4000; }), 40, "changed 40", 30},
      {"a row added", com([](QVector<int>& v) { v.insert(10, 999); }), 10, "inserted 10", 31},
      {"a row gone", com([](QVector<int>& v) { v.remove(10); }), 10, "removed 10", 29},
      {"rows of another shape", std::make_shared<LinhasFixas>(cem, QStringList{QStringLiteral("OUTRO")}), 40, "reset", -1},
      {"two rows more", com([](QVector<int>& v) { v << 1 << 2; }), 100, "reset", -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    QWidget janela;
    auto* lista = ui::dataGrid(&janela, "Lista", {{QStringLiteral("CODIGO"), QStringLiteral("Cód."), 60}});
    lista->resize(200, 10 * lista->verticalHeader()->defaultSectionSize());
    janela.show();
    lista->open(std::make_shared<LinhasFixas>(cem));
    lista->setCurrentRow(30);
    QApplication::processEvents();
    const int topo = lista->verticalScrollBar()->value();
    QStringList sinais;
    ui::QueryModel* m = lista->rows();
    QObject::connect(m, &QAbstractItemModel::modelReset, [&] { sinais << QStringLiteral("reset"); });
    QObject::connect(m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
      sinais << QStringLiteral("changed %1").arg(a.row()) + (a.row() == b.row() ? QString() : QStringLiteral("-%1").arg(b.row()));
    });
    QObject::connect(m, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int a, int) { sinais << QStringLiteral("inserted %1").arg(a); });
    QObject::connect(m, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int a, int) { sinais << QStringLiteral("removed %1").arg(a); });
    m->replaceSource(c.fonte, c.linha);
    EXPECT_EQ(sinais, QStringList{QString::fromLatin1(c.sinal)});
    EXPECT_EQ(lista->currentRow(), c.atual);
    if (QString::fromLatin1(c.sinal) != QStringLiteral("reset")) {
      EXPECT_EQ(lista->verticalScrollBar()->value(), topo);
    }
    // the rows read are the new source's
    for (int r = 0; r < c.fonte->count(); ++r)
      ASSERT_EQ(m->value(r, c.fonte->fields().first()), c.fonte->read(r, 1).value(0).value(0)) << r;
  }
}

// A cell's text is drawn in its column's colour and alignment.
TEST(Grids, CellsKeepTheirColourAndAlignment) {
  QWidget janela;
  auto* lista = ui::dataGrid(&janela, "Lista",
                             {{QStringLiteral("CODIGO"), QStringLiteral("A"), 120, Qt::AlignRight | Qt::AlignVCenter},
                              {QStringLiteral("CODIGO"), QStringLiteral("B"), 120}});
  lista->resize(400, 200);
  lista->setColumnForeground(1, Qt::red);
  lista->open(std::make_shared<ContaLeituras>(1000));
  lista->setCurrentRow(5);  // away from the rows looked at
  janela.show();
  QApplication::processEvents();
  const QImage tela = lista->viewport()->grab().toImage();
  // where the ink of a cell of row 1 lies, and whether any of it is red
  auto tinta = [&](int coluna, int* esquerda, int* direita, bool* vermelha) {
    const QRect r = lista->visualRect(lista->rows()->index(1, coluna));
    *esquerda = r.right();
    *direita = r.left();
    *vermelha = false;
    const QColor fundo = tela.pixelColor(r.left() + 1, r.top() + 1);
    for (int y = r.top() + 1; y < r.bottom(); ++y)
      for (int x = r.left() + 1; x < r.right(); ++x) {
        const QColor c = tela.pixelColor(x, y);
        if (c == fundo) continue;
        *esquerda = std::min(*esquerda, x);
        *direita = std::max(*direita, x);
        if (c.red() > 150 && c.green() < 100 && c.blue() < 100) *vermelha = true;
      }
    return r;
  };
  int e = 0, d = 0;
  bool vermelha = false;
  const QRect a = tinta(0, &e, &d, &vermelha);
  EXPECT_GT(e, a.center().x()) << "right-aligned";
  EXPECT_FALSE(vermelha);
  const QRect b = tinta(1, &e, &d, &vermelha);
  EXPECT_LT(d, b.center().x()) << "left-aligned";
  EXPECT_TRUE(vermelha);
}

TEST(MessageWindow, CloseTimes) {
  EXPECT_EQ(ui::messageCloseTime(0), 2500);
  EXPECT_EQ(ui::messageCloseTime(1), 2500);
  EXPECT_EQ(ui::messageCloseTime(2), 8800);
  EXPECT_EQ(ui::messageCloseTime(3), 11300);
}

TEST(MessageWindow, TimerFollowsTheShownLinesAndEnterCloses) {
  {
    TRepMenFor empty{QString()};
    empty.show();
    EXPECT_EQ(empty.interval(), 2500);
  }
  TRepMenFor w(QStringLiteral("UM\nDOIS\nTRÊS"));
  w.show();
  EXPECT_EQ(w.lineCount(), 3);
  EXPECT_EQ(w.interval(), 11300);
  EXPECT_EQ(w.corpo()->objectName(), QStringLiteral("CorpoMensagem"));
  QTest::keyClick(w.corpo(), Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());

  // a long line wraps and its wrapped lines count
  TRepMenFor wrapped(QStringLiteral("PALAVRA ").repeated(40));
  wrapped.show();
  EXPECT_GT(wrapped.lineCount(), 1);
  EXPECT_EQ(wrapped.interval(), ui::messageCloseTime(wrapped.lineCount()));

  // a path longer than a line breaks inside it: every character in sight
  TRepMenFor caminho(QStringLiteral("A planilha foi gravada em /home/usuario/RepPelm/Planilhas/"
                                    "RepresentatividadeClientes_19122026110357.xlsx, mas não há programa."));
  caminho.show();
  EXPECT_LE(caminho.corpo()->document()->idealWidth(), caminho.corpo()->viewport()->width());
  EXPECT_EQ(caminho.interval(), ui::messageCloseTime(caminho.lineCount()));
}

TEST(MessageWindow, GrowsToShowEveryLineUpToTheScreen) {
  TRepMenFor curta(QStringLiteral("UMA LINHA"));
  EXPECT_EQ(curta.size(), QSize(760, 275));

  // a start-up failure of several lines: the last one shows too
  QStringList linhas;
  for (int i = 1; i <= 9; ++i) linhas << QStringLiteral("Linha %1 da falha ao abrir o banco de dados").arg(i);
  TRepMenFor longa(linhas.join(QLatin1Char('\n')));
  longa.show();
  EXPECT_GT(longa.height(), 275);
  EXPECT_GE(longa.corpo()->viewport()->height(), qCeil(longa.corpo()->document()->size().height()));
  EXPECT_TRUE(longa.corpo()->geometry().bottom() < longa.height());

  // more than the screen holds: the window stops at the screen and the text scrolls
  TRepMenFor enorme(QStringLiteral("LINHA\n").repeated(60));
  enorme.show();
  EXPECT_LE(enorme.height(), ui::availableScreen().height());
  EXPECT_EQ(enorme.corpo()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST(MessageWindow, TipoOneIsRedAndLarger) {
  TRepMenFor w(QStringLiteral("ATENÇÃO"), 1);
  EXPECT_EQ(w.corpo()->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(w.corpo()->font().pointSize(), 30);
}

TEST(BusyBar, SweepsRightThenBackAndStandsStillWhenNarrow) {
  ui::BusyBarAnimator a(100);
  EXPECT_EQ(a.stepSize(), 2);
  for (int i = 0; i < 50; ++i) a.step();
  EXPECT_EQ(a.right(), 100);
  a.step();  // right passes the edge: clamped, phase 1
  EXPECT_EQ(a.phase(), 1);
  while (a.phase() == 1) a.step();
  EXPECT_EQ(a.left(), 100);
  while (a.phase() == 2) a.step();
  EXPECT_EQ(a.left(), 0);
  while (a.phase() == 3) a.step();
  EXPECT_EQ(a.right(), 0);
  EXPECT_EQ(a.phase(), 0);

  ui::BusyBarAnimator narrow(49);
  for (int i = 0; i < 10; ++i) narrow.step();
  EXPECT_EQ(narrow.right(), 0);
  EXPECT_EQ(narrow.left(), 0);
}

TEST(BusyBar, PatternRampsAndMirrors) {
  const auto p = ui::busyPattern(ui::tcolor(0xCDFFCD), ui::tcolor(0x24B105));
  ASSERT_EQ(p.size(), 256);
  EXPECT_EQ(p[0], QColor(205, 255, 205));
  EXPECT_EQ(p[128], QColor(5, 177, 36));  // entry 255
  // the second half mirrors the ramp: row 255 is entry 128
  EXPECT_EQ(p[255].green(), 255 + (177 - 255) * 128 / 255);
  // entry i channel = a + (b - a) * i div 255, truncated toward zero
  EXPECT_EQ(p[127].red(), 205 + (5 - 205) * 127 / 255);
}

// The bar removes only what it made: a hidden progress panel is shown for
// the work and hidden again, a panel on screen stays, and one that holds
// controls keeps them in sight with the bar as a strip along its bottom.
TEST(BusyBar, HidesNothingItDidNotShow) {
  QWidget janela;
  janela.resize(400, 300);
  auto* progresso = new QWidget(&janela);
  progresso->setGeometry(10, 10, 200, 20);
  progresso->hide();
  auto* botao = new QPushButton(QStringLiteral("PROCESSA"), &janela);
  botao->move(10, 100);
  janela.show();
  const auto durante = [](QWidget* painel) {
    QRect barra;
    bool visivel = false;
    ui::runBusy(painel, [&] {
      QMetaObject::invokeMethod(
          painel,
          [&] {
            visivel = painel->isVisible();
            if (auto* b = painel->findChild<ui::BusyBar*>()) barra = b->geometry();
          },
          Qt::BlockingQueuedConnection);
    });
    return std::pair{visivel, barra};
  };
  const auto [progressoVisivel, barraDoProgresso] = durante(progresso);
  EXPECT_TRUE(progressoVisivel);
  EXPECT_EQ(barraDoProgresso, progresso->rect());
  EXPECT_TRUE(progresso->isHidden());
  const auto [janelaVisivel, faixa] = durante(&janela);
  EXPECT_TRUE(janelaVisivel);
  EXPECT_EQ(faixa, QRect(0, 288, 400, 12));
  EXPECT_TRUE(janela.isVisible());
  EXPECT_TRUE(botao->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(janela.findChild<ui::BusyBar*>(), nullptr);
}

TEST(BusyBar, RunsWorkOffTheInterfaceThreadAndRethrows) {
  QWidget panel;
  panel.resize(200, 20);
  int result = 0;
  ui::runBusy(&panel, [&] { result = 42; });
  EXPECT_EQ(result, 42);
  EXPECT_FALSE(panel.isVisible());
  EXPECT_THROW(ui::runBusy(&panel, [] { throw std::runtime_error("x"); }), std::runtime_error);
}

// A window with a button to click and a field to type into.
struct JanelaDeUmCampo {
  QWidget janela;
  QPushButton* botao = new QPushButton(QStringLiteral("Grava"), &janela);
  QLineEdit* campo = new QLineEdit(&janela);
  JanelaDeUmCampo() {
    janela.resize(300, 200);
    botao->setGeometry(10, 10, 120, 30);
    campo->setGeometry(10, 60, 120, 30);
  }
};

// A wait for the server (a call the runner takes off the windows' thread)
// and a click on a button given by the window system half a second into
// it: a wait the user started drops the click (the strip tells why); one
// the program started by itself (a timer's) holds it and gives it once the
// call is over, or says it was not done when the call lost the server.
TEST(ServerWait, AClickDuringTheProgramsOwnWaitIsHeldAndGivenOrToldNotDone) {
  JanelaDeUmCampo feita;
  QWidget& janela = feita.janela;
  QPushButton* botao = feita.botao;
  QLineEdit* campo = feita.campo;
  janela.show();
  QApplication::setActiveWindow(&janela);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  int cliques = 0;
  QElapsedTimer relogio;
  qint64 clicadoEm = -1;
  QObject::connect(botao, &QPushButton::clicked, [&] {
    ++cliques;
    clicadoEm = relogio.elapsed();
  });
  QStringList ditos;
  ui::Dialogs::setHandler([&](const ui::Dialogs::Event& e) -> QVariant {
    ditos << e.text;
    return {};
  });
  enum class Quem { Usuario, Programa };
  const struct {
    const char* nome;
    Quem quem;
    bool perde;
    int cliques;
    bool diz;
  } casos[] = {
      {"the user's own wait", Quem::Usuario, false, 0, false},
      {"the program's wait that ends well", Quem::Programa, false, 1, false},
      {"the program's wait that loses the server", Quem::Programa, true, 0, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    cliques = 0;
    ditos.clear();
    qint64 fimDaEspera = -1;
    const auto espera = [&] {
      db::runWaitingForServer(true, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1600));
        if (c.perde) throw db::Error(db::connectionLostText(), db::Error::Kind::ConnectionLost);
      });
    };
    const auto esperaAteOFim = [&] {
      try {
        espera();
      } catch (const db::Error&) {
      }
      fimDaEspera = relogio.elapsed();
    };
    // a key typed into the field and a click on the button come from the
    // window system while the windows' thread waits
    campo->clear();
    campo->setFocus();
    std::thread mao([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      QMetaObject::invokeMethod(
          &janela,
          [&] {
            QTest::keyClick(janela.windowHandle(), Qt::Key_7, {});
            QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, botao->geometry().center());
          },
          Qt::QueuedConnection);
    });
    relogio.start();
    if (c.quem == Quem::Usuario) {
      QObject::connect(campo, &QLineEdit::returnPressed, &janela, esperaAteOFim, Qt::SingleShotConnection);
      campo->setFocus();
      QTest::keyClick(campo, Qt::Key_Return);
    } else {
      QTimer::singleShot(0, &janela, esperaAteOFim);
      while (fimDaEspera < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    mao.join();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(fimDaEspera, 1500);
    EXPECT_EQ(cliques, c.cliques);
    EXPECT_EQ(campo->text(), c.cliques > 0 ? QStringLiteral("7") : QString());
    if (cliques > 0) {
      EXPECT_GE(clicadoEm, fimDaEspera);
    }
    ASSERT_EQ(ditos.size(), c.diz ? 1 : 0) << ditos.join(u'|').toStdString();
    if (c.diz) {
      EXPECT_TRUE(ditos.first().contains(QStringLiteral("NÃO FOI FEITO"))) << ditos.first().toStdString();
      EXPECT_FALSE(ditos.first().contains(QStringLiteral("NÃO RESPONDEU"))) << ditos.first().toStdString();
    }
    const auto* faixa = janela.findChild<QLabel*>(QStringLiteral("EsperaServidor"));
    EXPECT_TRUE(!faixa || !faixa->isVisible());
  }
  ui::Dialogs::setHandler({});
}

// A work with a way out (a search, a gathering) and a key and a click
// given by the window system while it runs: where the user started it
// they are dropped (the cancel is the one control then); where the
// program started it by itself (a window's opening, a timer's) they are
// held and given once the work is over. Esc, or a click on the cancel,
// stops either.
TEST(BusyBar, WhatTheUserDoesDuringTheProgramsOwnWorkIsHeldNotDropped) {
  JanelaDeUmCampo feita;
  QWidget& janela = feita.janela;
  QPushButton* botao = feita.botao;
  QLineEdit* campo = feita.campo;
  auto* cancela = new QPushButton(QStringLiteral("Cancela"), &janela);
  cancela->setGeometry(150, 10, 120, 30);
  janela.show();
  QApplication::setActiveWindow(&janela);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  int cliques = 0;
  QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
  enum Para { Nada, Esc, Cancela };
  const struct {
    const char* nome;
    bool doPrograma;
    Para para;
    int cliques;
    const char* texto;
  } casos[] = {
      {"the user's own work", false, Nada, 0, ""},
      {"the program's own work", true, Nada, 1, "7"},
      {"the program's own work, Esc", true, Esc, 1, "7"},
      {"the program's own work, the cancel clicked", true, Cancela, 1, "7"},
      {"the user's own work, Esc", false, Esc, 0, ""},
      {"the user's own work, the cancel clicked", false, Cancela, 0, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    cliques = 0;
    campo->clear();
    campo->setFocus();
    std::atomic<bool> cancelada{false};
    bool feito = false;
    bool paradaPeloCancela = false;
    const auto trabalha = [&] {
      ui::runBusy(
          &janela,
          [&] {
            for (int i = 0; i < 150 && !cancelada.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            paradaPeloCancela = cancelada.load();
          },
          cancela, cancelada);
      feito = true;
    };
    std::thread mao([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      QMetaObject::invokeMethod(
          &janela,
          [&] {
            QTest::keyClick(janela.windowHandle(), Qt::Key_7, {});
            QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, botao->geometry().center());
            if (c.para == Esc) QTest::keyClick(janela.windowHandle(), Qt::Key_Escape, {});
            if (c.para == Cancela)
              QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, cancela->geometry().center());
          },
          Qt::QueuedConnection);
    });
    if (c.doPrograma) {
      QTimer::singleShot(0, &janela, trabalha);
    } else {
      QObject::connect(campo, &QLineEdit::returnPressed, &janela, trabalha, Qt::SingleShotConnection);
      QTest::keyClick(campo, Qt::Key_Return);
    }
    while (!feito) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    mao.join();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(paradaPeloCancela, c.para != Nada);
    EXPECT_EQ(cliques, c.cliques);
    EXPECT_EQ(campo->text(), QString::fromLatin1(c.texto));
    EXPECT_TRUE(janela.isVisible());
  }
}

TEST(FormataTela, RoundsEditsAlwaysAndPanelsUnlessTag11) {
  QWidget form;
  auto* edit = new QLineEdit(&form);
  edit->setProperty("tag", 11);
  auto* panel = new ui::Panel(&form);
  auto* square = new ui::Panel(&form);
  square->setProperty("tag", 11);
  ui::FormataTela(&form);
  EXPECT_TRUE(edit->property("arredondado").toBool());
  EXPECT_EQ(edit->height(), 42);
  EXPECT_EQ(edit->font().family(), QStringLiteral("Segoe UI"));
  EXPECT_TRUE(panel->property("arredondado").toBool());
  EXPECT_FALSE(square->property("arredondado").toBool());
}

TEST(Dialogs, HandlerAnswersAndHookRunsOnceWhenTheOutermostCloses) {
  int hookRuns = 0;
  const int id = ui::Dialogs::addAfterModalHook([&] { ++hookRuns; });
  QStringList seen;
  ui::Dialogs::setHandler([&](const ui::Dialogs::Event& e) -> QVariant {
    seen << e.text;
    if (e.kind == ui::Dialogs::Kind::Question) {
      ui::Dialogs::mensagem(QStringLiteral("dentro"));  // nested: no hook yet
      return int(ui::Answer::No);
    }
    return {};
  });
  EXPECT_EQ(ui::Dialogs::question(QStringLiteral("Sair?")), ui::Answer::No);
  EXPECT_EQ(hookRuns, 1);
  ui::Dialogs::mensagem(QStringLiteral("fim"));
  EXPECT_EQ(hookRuns, 2);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Sair?"), QStringLiteral("dentro"), QStringLiteral("fim")}));
  ui::Dialogs::setHandler({});
  ui::Dialogs::removeAfterModalHook(id);
}

// The program's file window chooses and deletes nothing: Delete on a
// folder selected in it (Qt's own window asked once, then deleted it
// whole) leaves the folder and what it holds, and its views have no menu
// (whose delete and rename did the same).
TEST(Dialogs, TheFileWindowDeletesNothing) {
  QTemporaryDir raiz;
  ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("DadosFB")));
  {
    QFile f(raiz.filePath(QStringLiteral("DadosFB/BANCO.FDB")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  for (const bool pasta : {true, false}) {
    SCOPED_TRACE(pasta ? "choosing a folder" : "choosing where a file goes");
    bool viuJanela = false, comMenu = false, perguntou = false;
    QTimer relogio;
    int voltas = 0;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
        // the delete's question: answered yes, as a hurried user does
        perguntou = true;
        if (auto* sim = caixa->button(QMessageBox::Yes)) sim->click();
        else caixa->done(0);
        return;
      }
      auto* d = qobject_cast<QFileDialog*>(modal);
      if (!d) return;
      auto* lista = d->findChild<QAbstractItemView*>(QStringLiteral("listView"));
      if (!lista || ++voltas < 6) return;  // the folder's rows read meanwhile
      if (!viuJanela) {
        viuJanela = true;
        for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>())
          comMenu = comMenu || v->contextMenuPolicy() != Qt::NoContextMenu;
        // the folder selected in the list, as a click on it does
        QAbstractItemModel* m = lista->model();
        for (int r = 0; r < m->rowCount(lista->rootIndex()); ++r) {
          const QModelIndex i = m->index(r, 0, lista->rootIndex());
          if (i.data().toString() == QStringLiteral("DadosFB")) lista->setCurrentIndex(i);
        }
        lista->setFocus();
        // from the loop, not from inside this timer's call: a question it
        // opens is then answered by the next turn of the timer
        QTimer::singleShot(0, lista, [lista] { QTest::keyClick(lista, Qt::Key_Delete); });
        return;
      }
      if (voltas > 12) d->reject();
    });
    relogio.start(50);
    if (pasta)
      ui::Dialogs::directory(QStringLiteral("Pasta da cópia"), raiz.path());
    else
      ui::Dialogs::saveFileName(QStringLiteral("Salvar"), raiz.path(), QString());
    relogio.stop();
    EXPECT_TRUE(viuJanela);
    EXPECT_FALSE(comMenu);
    EXPECT_FALSE(perguntou);
    EXPECT_TRUE(QFile::exists(raiz.filePath(QStringLiteral("DadosFB/BANCO.FDB"))));
  }
}

TEST(Dialogs, AQuestionCanMakeNoTheButtonEnterPresses) {
  for (const auto padrao : {std::optional<ui::Answer>(), std::optional(ui::Answer::No)}) {
    // Enter on the box as it is shown
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        QTest::keyClick(box, Qt::Key_Return);
    });
    const auto r = ui::Dialogs::question(QStringLiteral("Confirma?"), ui::Buttons::YesNo, QString(),
                                         ui::Icon::Question, padrao);
    EXPECT_EQ(r, padrao ? ui::Answer::No : ui::Answer::Yes);
  }
}

// An exception that escapes a handler stops at the application's guard: the
// user is told in Portuguese (a database failure already in the user's
// words, a lost server among them, as itself), and the next event is
// handled as usual.
TEST(Aplicacao, AnExceptionFromAHandlerIsToldAndTheProgramGoesOn) {
  ASSERT_NE(dynamic_cast<ui::Aplicacao*>(QCoreApplication::instance()), nullptr);
  QStringList textos;
  ui::Dialogs::setHandler([&](const ui::Dialogs::Event& e) {
    textos << e.text;
    return QVariant();
  });
  QPushButton b(QStringLiteral("Botão"));
  int vezes = 0;
  QObject::connect(&b, &QPushButton::clicked, [&] {
    ++vezes;
    if (vezes == 1) throw std::overflow_error("Money overflow");
    if (vezes == 2) throw std::bad_alloc();
    if (vezes == 3) throw db::Error(db::connectionLostReadText(), db::Error::Kind::ConnectionLost, QStringLiteral("x"));
    if (vezes == 4) throw db::Error(QStringLiteral("Conexão fechada: QuimbPelm"));
  });
  b.show();
  for (int i = 0; i < 5; ++i) QTest::mouseClick(&b, Qt::LeftButton);
  ui::Dialogs::setHandler(nullptr);
  EXPECT_EQ(vezes, 5);
  ASSERT_EQ(textos.size(), 4);
  EXPECT_EQ(textos[0], ui::textoErroInesperado(false));
  EXPECT_EQ(textos[1], ui::textoErroInesperado(true));
  EXPECT_EQ(textos[2], db::connectionLostReadText());
  EXPECT_EQ(textos[3], ui::textoErroInesperado(false));
  EXPECT_TRUE(b.isVisible());
}

// A paste into a text box from a clipboard that holds nothing (nothing
// copied in the session, as the desktop reports it) pastes nothing; the
// box takes what is copied afterwards.
TEST(Aplicacao, APasteFromAnEmptyClipboardPastesNothing) {
  QPlainTextEdit simples;
  QTextEdit rico;
  for (QWidget* caixa : {static_cast<QWidget*>(&simples), static_cast<QWidget*>(&rico)}) {
    SCOPED_TRACE(caixa->metaObject()->className());
    caixa->show();
    QApplication::setActiveWindow(caixa);
    caixa->setFocus();
    const auto texto = [&] { return caixa == &simples ? simples.toPlainText() : rico.toPlainText(); };
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(caixa, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(texto(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("colado"));
    QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(texto(), QStringLiteral("colado"));
    caixa->hide();
  }
}

namespace test_ui_abas {

// Paint events a widget gets.
class Pinturas : public QObject {
 public:
  explicit Pinturas(QWidget* w) { w->installEventFilter(this); }
  int vezes = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++vezes;
    return false;
  }
};

void ateParar() {
  for (int i = 0; i < 6; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

}  // namespace test_ui_abas

// A field hidden on a page lays the page out again and draws it, but the
// tab bar stays as it was drawn; a longer tab title still widens the bar.
TEST(Abas, AFieldHiddenOnAPageLeavesTheTabBarAlone) {
  using test_ui_abas::ateParar;
  ui::DrawingCache estilo(QStyleFactory::create(QStringLiteral("Fusion")));
  QTabWidget abas;
  auto* pagina = new QWidget;
  auto* v = new QVBoxLayout(pagina);
  auto* campo = new QLineEdit(pagina);
  auto* grade = new QTableView(pagina);
  v->addWidget(campo);
  v->addWidget(grade, 1);
  abas.addTab(pagina, QStringLiteral("Itens"));
  abas.addTab(new QWidget, QStringLiteral("Capa"));
  abas.setStyle(&estilo);
  for (QWidget* w : abas.findChildren<QWidget*>()) w->setStyle(&estilo);
  abas.resize(500, 400);
  abas.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&abas));
  ateParar();
  test_ui_abas::Pinturas barra(abas.tabBar());
  const int altura = grade->height();
  campo->hide();
  ateParar();
  EXPECT_GT(grade->height(), altura);  // the page laid out again
  EXPECT_EQ(barra.vezes, 0);
  campo->show();
  ateParar();
  EXPECT_EQ(grade->height(), altura);
  EXPECT_EQ(barra.vezes, 0);

  const int largura = abas.tabBar()->width();
  abas.setTabText(1, QStringLiteral("Capa do pedido com um título longo"));
  ateParar();
  EXPECT_GT(abas.tabBar()->width(), largura);
  EXPECT_GT(barra.vezes, 0);
}

// The heights kept by a wrapping label and a wrapping row are asked again
// after what they lay out changes: each the height a plain label or the row
// laid out afresh gives.
TEST(Alturas, AKeptHeightFollowsTheTextTheFontAndTheMargins) {
  const QString curto = QStringLiteral("Situação do pedido");
  const QString longo = QStringLiteral("Situação do pedido depois de calculado, com os descontos de cada item");
  ui::Rotulo l(curto);
  l.setWordWrap(true);
  const auto igualAoDeUmQLabel = [&](const char* passo) {
    QLabel q(l.text());
    q.setWordWrap(l.wordWrap());
    q.setFont(l.font());
    q.setMargin(l.margin());
    q.setIndent(l.indent());
    q.setContentsMargins(l.contentsMargins());
    q.setTextFormat(l.textFormat());
    for (int w : {60, 120, 400}) {
      l.heightForWidth(w);  // asked twice: the second from what is kept
      EXPECT_EQ(l.heightForWidth(w), q.heightForWidth(w)) << passo << " at " << w;
    }
  };
  igualAoDeUmQLabel("short text");
  const int curta = l.heightForWidth(120);
  l.setText(longo);
  igualAoDeUmQLabel("long text");
  EXPECT_GT(l.heightForWidth(120), curta);
  QFont f = l.font();
  f.setPointSize(f.pointSize() * 2);
  l.setFont(f);
  igualAoDeUmQLabel("larger font");
  l.setMargin(7);
  igualAoDeUmQLabel("margin");
  l.setIndent(30);
  igualAoDeUmQLabel("indent");
  l.setContentsMargins(3, 9, 3, 9);
  igualAoDeUmQLabel("contents margins");
  l.setTextFormat(Qt::RichText);
  l.setText(QStringLiteral("<h1>%1</h1>").arg(curto));
  igualAoDeUmQLabel("rich text");
  l.setWordWrap(false);
  igualAoDeUmQLabel("no wrap");
}

TEST(Alturas, AWrappingRowAsksItsControlsAgainAfterOneChanges) {
  QWidget janela;
  auto* v = new QVBoxLayout(&janela);
  auto* linha = new ui::WrapRow;
  v->addLayout(linha);
  QVector<QPushButton*> botoes;
  for (const char* t : {"Gravar", "Excluir", "Calcular", "Imprimir"}) {
    botoes << new QPushButton(QString::fromUtf8(t), &janela);
    linha->addWidget(botoes.back());
  }
  // all on one line
  int largura = v->contentsMargins().left() + v->contentsMargins().right() + 3 * linha->spacing() + 10;
  for (QPushButton* b : botoes) largura += b->sizeHint().width();
  janela.resize(largura, 200);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  QCoreApplication::processEvents();
  largura = linha->geometry().width();  // the width its window's layout asks at
  const int umaLinha = linha->heightForWidth(largura);
  // one button wider, no longer all on one line
  botoes[2]->setText(QStringLiteral("Calcular o pedido"));
  QCoreApplication::processEvents();  // the window's layout done again
  EXPECT_GT(linha->heightForWidth(largura), umaLinha);
  botoes[2]->setText(QStringLiteral("Calcular"));
  botoes[3]->hide();
  QCoreApplication::processEvents();
  EXPECT_EQ(linha->heightForWidth(largura), umaLinha);
  linha->invalidate();
  EXPECT_EQ(linha->heightForWidth(largura), umaLinha);
}
