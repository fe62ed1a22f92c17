// The style that copies tab frames and scroll bars from images it drew
// once must draw what the plain style draws, also after the control
// changed and for an update region of several rectangles.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "platform/ui/DrawingCache.h"

namespace test_drawing_cache {

// A tab widget with a tall vertical and a wide horizontal scroll bar on
// its page, all in one style.
struct Controles {
  QTabWidget abas;
  QScrollBar* vertical;
  QScrollBar* horizontal;
  explicit Controles(QStyle* estilo) {
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    vertical = new QScrollBar(Qt::Vertical);
    vertical->setRange(0, 499);
    vertical->setPageStep(20);
    vertical->setMinimumHeight(400);
    horizontal = new QScrollBar(Qt::Horizontal);
    horizontal->setRange(0, 30);
    l->addWidget(new QLabel(QStringLiteral("Itens do pedido")));
    l->addWidget(vertical, 1);
    l->addWidget(horizontal);
    abas.addTab(pagina, QStringLiteral("Capa"));
    abas.addTab(new QWidget, QStringLiteral("Itens"));
    abas.resize(700, 560);
    abas.setStyle(estilo);
    for (QWidget* w : abas.findChildren<QWidget*>()) w->setStyle(estilo);
    abas.setAttribute(Qt::WA_DontShowOnScreen);
    abas.show();
  }
  // The widget drawn into an image, only the region when one is given.
  QImage desenho(const QRegion& regiao = {}) {
    QImage img(abas.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    abas.render(&img, QPoint(), regiao, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return img;
  }
};

// The largest difference of one colour channel between two drawings of a
// size (256 when the sizes differ). A translucent line composited from an
// image may round one level away from the same line blended in place.
int diferenca(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int maior = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
        maior = std::max(maior, std::abs(d));
    }
  return maior;
}

TEST(DrawingCache, DrawsWhatThePlainStyleDraws) {
  std::unique_ptr<QStyle> simples(QStyleFactory::create(QStringLiteral("Fusion")));
  ui::DrawingCache copiado(QStyleFactory::create(QStringLiteral("Fusion")));
  Controles a(simples.get()), b(&copiado);
  // one change at a time, each drawn twice (the second from the images)
  const std::vector<std::pair<const char*, std::function<void(Controles&)>>> passos = {
      {"as built", [](Controles&) {}},
      {"scrolled to the end", [](Controles& c) { c.vertical->setValue(499); }},
      {"scrolled back", [](Controles& c) { c.vertical->setValue(120); }},
      {"range changed", [](Controles& c) { c.vertical->setRange(0, 40); }},
      {"disabled", [](Controles& c) { c.vertical->setEnabled(false); }},
      {"enabled", [](Controles& c) { c.vertical->setEnabled(true); }},
      {"another page", [](Controles& c) { c.abas.setCurrentIndex(1); }},
      {"first page", [](Controles& c) { c.abas.setCurrentIndex(0); }},
      {"resized", [](Controles& c) { c.abas.resize(820, 610); }},
      {"palette", [](Controles& c) {
         QPalette p = c.abas.palette();
         p.setColor(QPalette::Window, QColor(0xE0, 0xF0, 0xD0));
         p.setColor(QPalette::Button, QColor(0xC0, 0xD0, 0xF0));
         c.abas.setPalette(p);
       }},
  };
  for (const auto& [nome, muda] : passos) {
    muda(a);
    muda(b);
    QCoreApplication::processEvents();
    for (int vez = 0; vez < 2; ++vez) {
      const QImage esperado = a.desenho();
      EXPECT_LE(diferenca(esperado, b.desenho()), 1) << nome << ", drawing " << vez + 1;
    }
  }
  // an update region of several rectangles, across the frame and the bars
  QRegion regiao(QRect(0, 40, 60, 500));
  regiao += QRect(300, 100, 400, 30);
  regiao += QRect(20, 520, 680, 40);
  ASSERT_GT(regiao.rectCount(), 1);
  EXPECT_LE(diferenca(a.desenho(regiao), b.desenho(regiao)), 1);
}

}  // namespace test_drawing_cache

namespace test_drawing_cache {

// A tab widget shown as a window of its own, its page holding a label,
// and how many times that page was drawn.
struct AbasNaTela : QObject {
  QTabWidget abas;
  QLabel* rotulo;
  int pinturas = 0;
  explicit AbasNaTela(QStyle* estilo) {
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    rotulo = new QLabel(QStringLiteral("Pedido"));
    l->addWidget(rotulo);
    l->addStretch();
    abas.addTab(pagina, QStringLiteral("Capa"));
    abas.addTab(new QWidget, QStringLiteral("Itens"));
    abas.setStyle(estilo);
    for (QWidget* w : abas.findChildren<QWidget*>()) w->setStyle(estilo);
    abas.resize(420, 300);
    pagina->installEventFilter(this);
    abas.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&abas));
    QCoreApplication::processEvents();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++pinturas;
    return false;
  }
  // What the screen shows of it (its window's pixels, as last drawn).
  QImage naTela() { return abas.screen()->grabWindow(abas.winId()).toImage().convertToFormat(QImage::Format_ARGB32); }
};

TEST(DrawingCache, TabWidgetDrawnAgainOnlyWhenItsLayoutMovedSomething) {
  std::unique_ptr<QStyle> simples(QStyleFactory::create(QStringLiteral("Fusion")));
  ui::DrawingCache copiado(QStyleFactory::create(QStringLiteral("Fusion")));
  AbasNaTela a(simples.get()), b(&copiado);
  ASSERT_LE(diferenca(a.naTela(), b.naTela()), 1);

  // a pass that moves nothing (as a page's own layout pass brings)
  b.pinturas = a.pinturas = 0;
  for (AbasNaTela* t : {&a, &b}) QCoreApplication::postEvent(&t->abas, new QEvent(QEvent::LayoutRequest));
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_GT(a.pinturas, 0) << "the plain style draws the page again";
  EXPECT_EQ(b.pinturas, 0);

  // passes that move the bar and the page, or change what the page shows
  const std::vector<std::pair<const char*, std::function<void(AbasNaTela&)>>> passos = {
      {"larger type on the bar", [](AbasNaTela& t) {
         QFont f = t.abas.tabBar()->font();
         f.setPointSize(f.pointSize() + 8);
         t.abas.tabBar()->setFont(f);
       }},
      {"a longer label", [](AbasNaTela& t) { t.rotulo->setText(QStringLiteral("Pedido do cliente, com itens")); }},
      {"the bar hidden", [](AbasNaTela& t) { t.abas.tabBar()->hide(); }},
      {"the bar back", [](AbasNaTela& t) { t.abas.tabBar()->show(); }},
      {"the bar's type back", [](AbasNaTela& t) { t.abas.tabBar()->setFont(t.abas.font()); }},
  };
  for (const auto& [nome, muda] : passos) {
    muda(a);
    muda(b);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_LE(diferenca(a.naTela(), b.naTela()), 1) << nome;
  }
}

}  // namespace test_drawing_cache

namespace test_drawing_cache {

// Labels and buttons of one-line texts in every alignment, and texts the
// style keeps for itself (a mnemonic, two lines, word wrap, too long for
// their place, rich text), in one style.
struct Textos {
  QWidget janela;
  std::vector<QLabel*> rotulos;
  explicit Textos(QStyle* estilo) {
    auto* g = new QGridLayout(&janela);
    const std::vector<std::pair<QString, Qt::Alignment>> casos = {
        {QStringLiteral("Pedido"), Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("Representada"), Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Condição de pagamento"), Qt::AlignCenter},
        {QStringLiteral("  Total do pedido"), Qt::AlignLeft | Qt::AlignTop},
        {QStringLiteral("Ação ÁÉÍÓÚ çãõ gjpqy"), Qt::AlignRight | Qt::AlignBottom},
        {QStringLiteral("Valor Líquido "), Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Desc.(%)  "), Qt::AlignCenter},
        {QStringLiteral("Capa do pedido "), Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("&Grava"), Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("Duas\nlinhas"), Qt::AlignCenter},
        {QStringLiteral("Um texto longo que não cabe no lugar que tem"), Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("<b>Negrito</b>"), Qt::AlignLeft | Qt::AlignVCenter},
    };
    int linha = 0;
    for (const auto& [texto, alinhamento] : casos) {
      auto* l = new QLabel(texto);
      l->setAlignment(alinhamento);
      l->setMinimumSize(150, 34);
      l->setMaximumWidth(150);
      rotulos.push_back(l);
      g->addWidget(l, linha, 0);
      auto* desligado = new QLabel(texto);
      desligado->setAlignment(alinhamento);
      desligado->setEnabled(false);
      g->addWidget(desligado, linha, 1);
      ++linha;
    }
    auto* quebra = new QLabel(QStringLiteral("Um texto que quebra em mais de uma linha"));
    quebra->setWordWrap(true);
    quebra->setMaximumWidth(120);
    g->addWidget(quebra, linha++, 0);
    g->addWidget(new QPushButton(QStringLiteral("GRAVA")), linha, 0);
    g->addWidget(new QPushButton(QStringLiteral("&Cancela")), linha++, 1);
    auto* ferramenta = new QToolButton;
    ferramenta->setText(QStringLiteral("Capa rápida - F2"));
    g->addWidget(ferramenta, linha, 0);
    g->addWidget(new QCheckBox(QStringLiteral("Limpar")), linha++, 1);
    g->addWidget(new QRadioButton(QStringLiteral("Digitado")), linha, 0);
    auto* lista = new QComboBox;
    lista->addItems({QStringLiteral("À vista"), QStringLiteral("30/60/90")});
    g->addWidget(lista, linha++, 1);
    janela.setStyle(estilo);
    for (QWidget* w : janela.findChildren<QWidget*>()) w->setStyle(estilo);
    janela.setAttribute(Qt::WA_DontShowOnScreen);
    janela.show();
    QCoreApplication::processEvents();
  }
  QImage desenho() {
    QImage img(janela.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    janela.render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return img;
  }
};

TEST(DrawingCache, LabelsAndButtonsShowTheTextsThePlainStyleShows) {
  std::unique_ptr<QStyle> simples(QStyleFactory::create(QStringLiteral("Fusion")));
  ui::DrawingCache copiado(QStyleFactory::create(QStringLiteral("Fusion")));
  Textos a(simples.get()), b(&copiado);
  ASSERT_EQ(a.janela.size(), b.janela.size());
  const std::vector<std::pair<const char*, std::function<void(Textos&)>>> passos = {
      {"as built", [](Textos&) {}},
      {"texts changed", [](Textos& t) {
         t.rotulos[0]->setText(QStringLiteral("Nº 700"));
         t.rotulos[1]->setText(QStringLiteral("CALÇADOS SUL"));
       }},
      {"larger type", [](Textos& t) {
         QFont f = t.janela.font();
         f.setPointSize(f.pointSize() + 3);
         t.janela.setFont(f);
       }},
      {"bold", [](Textos& t) {
         QFont f = t.janela.font();
         f.setBold(true);
         t.janela.setFont(f);
       }},
      {"underlined", [](Textos& t) {
         QFont f = t.janela.font();
         f.setUnderline(true);
         t.janela.setFont(f);
       }},
  };
  for (const auto& [nome, muda] : passos) {
    muda(a);
    muda(b);
    QCoreApplication::processEvents();
    for (int vez = 0; vez < 2; ++vez) EXPECT_EQ(diferenca(a.desenho(), b.desenho()), 0) << nome << ", drawing " << vez + 1;
  }
}

}  // namespace test_drawing_cache

namespace test_drawing_cache {

// A window's frames stay while it is hidden, for its next showing (a kept
// window opened again at once), and go once another window is shown or
// when it is freed; a shown window's stay, and so do a hidden window's that
// is kept for its next opening (a message between two orders had the order
// window draw its pages' frames again), until it is freed.
TEST(DrawingCache, AHiddenWindowsImagesGoWhenAnotherWindowIsShown) {
  ui::DrawingCache copiado(QStyleFactory::create(QStringLiteral("Fusion")));
  auto primeira = std::make_unique<AbasNaTela>(&copiado);
  auto segunda = std::make_unique<AbasNaTela>(&copiado);
  segunda->abas.resize(500, 340);  // frames of its own size
  QTest::qWait(100);
  const qsizetype ambas = copiado.imageBytes();
  ASSERT_GT(ambas, 0);
  auto mantida = std::make_unique<AbasNaTela>(&copiado);
  mantida->abas.setProperty(ui::kImagensGuardadas, true);
  mantida->abas.resize(460, 320);
  QTest::qWait(100);
  // with the frames the others drew again as it took the activation
  const qsizetype daMantida = copiado.imageBytes() - ambas;
  ASSERT_GT(daMantida, 0);
  mantida->abas.hide();
  segunda->abas.hide();
  EXPECT_EQ(copiado.imageBytes(), ambas + daMantida);
  QWidget outra;
  outra.setStyle(&copiado);
  outra.resize(200, 100);
  outra.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&outra));
  EXPECT_LT(copiado.imageBytes(), ambas + daMantida);
  primeira->abas.hide();
  outra.hide();
  outra.show();
  // the kept window's alone
  const qsizetype guardadas = copiado.imageBytes();
  EXPECT_GT(guardadas, 0);
  mantida->abas.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mantida->abas));
  QTest::qWait(50);
  mantida->abas.hide();
  outra.hide();
  outra.show();
  EXPECT_GE(copiado.imageBytes(), guardadas);
  mantida.reset();
  EXPECT_EQ(copiado.imageBytes(), 0);
  // shown again, it draws them again; freed, they go
  segunda->abas.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&segunda->abas));
  QTest::qWait(50);
  EXPECT_GT(copiado.imageBytes(), 0);
  segunda.reset();
  EXPECT_EQ(copiado.imageBytes(), 0);
}

}  // namespace test_drawing_cache

namespace test_drawing_cache {

// A window's activation changes a frame or a scroll bar only through the
// palette's colour group: where the two groups are alike, the image drawn
// in the inactive window is the active one's too (the main window was
// drawn whole again as the window manager activated it), and where they
// differ each state draws its own.
TEST(DrawingCache, AnActivationDrawsAgainOnlyWhatItsColoursChange) {
  std::unique_ptr<QStyle> simples(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette iguais = simples->standardPalette();
  for (int r = 0; r < QPalette::NColorRoles; ++r)
    iguais.setBrush(QPalette::Inactive, QPalette::ColorRole(r), iguais.brush(QPalette::Active, QPalette::ColorRole(r)));
  QPalette diferentes = iguais;
  diferentes.setColor(QPalette::Inactive, QPalette::Window, QColor(0xD0, 0xE0, 0xF0));
  diferentes.setColor(QPalette::Inactive, QPalette::Button, QColor(0xF0, 0xD0, 0xC0));
  ASSERT_TRUE(iguais.isEqual(QPalette::Active, QPalette::Inactive));
  ASSERT_FALSE(diferentes.isEqual(QPalette::Active, QPalette::Inactive));

  QTabWidget abas;
  QScrollBar barra(Qt::Vertical);
  // the option as the control gives it in a window active or not, drawn
  // into an image of its size
  const auto desenho = [](QStyleOption& o, const QPalette& p, bool ativa, const std::function<void(QPainter*)>& d) {
    o.palette = p;
    o.palette.setCurrentColorGroup(ativa ? QPalette::Active : QPalette::Inactive);
    o.state = ativa ? (o.state | QStyle::State_Active) : (o.state & ~QStyle::State_Active);
    QImage img(o.rect.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter q(&img);
    d(&q);
    return img;
  };
  const std::vector<std::pair<const char*, std::function<QImage(QStyle&, const QPalette&, bool)>>> controles = {
      {"tab frame",
       [&](QStyle& estilo, const QPalette& p, bool ativa) {
         QStyleOptionTabWidgetFrame o;
         o.initFrom(&abas);
         o.rect = QRect(0, 0, 600, 400);
         o.tabBarSize = QSize(140, 26);
         o.tabBarRect = QRect(2, 0, 140, 26);
         o.selectedTabRect = QRect(2, 0, 70, 26);
         return desenho(o, p, ativa, [&](QPainter* q) { estilo.drawPrimitive(QStyle::PE_FrameTabWidget, &o, q, &abas); });
       }},
      {"scroll bar",
       [&](QStyle& estilo, const QPalette& p, bool ativa) {
         QStyleOptionSlider o;
         o.initFrom(&barra);
         o.rect = QRect(0, 0, 16, 400);
         o.orientation = Qt::Vertical;
         o.minimum = 0;
         o.maximum = 499;
         o.pageStep = 20;
         o.sliderPosition = o.sliderValue = 120;
         o.subControls = QStyle::SC_All;
         return desenho(o, p, ativa, [&](QPainter* q) { estilo.drawComplexControl(QStyle::CC_ScrollBar, &o, q, &barra); });
       }},
  };
  for (const auto& [nome, desenha] : controles) {
    for (const QPalette* p : {&iguais, &diferentes}) {
      ui::DrawingCache copiado(QStyleFactory::create(QStringLiteral("Fusion")));
      const bool mesmas = p == &iguais;
      EXPECT_LE(diferenca(desenha(*simples, *p, false), desenha(copiado, *p, false)), 1) << nome << ", inactive";
      const qsizetype umaImagem = copiado.imageBytes();
      ASSERT_GT(umaImagem, 0) << nome;
      // active: the image kept where the colours are the same, another where not
      EXPECT_LE(diferenca(desenha(*simples, *p, true), desenha(copiado, *p, true)), 1)
          << nome << (mesmas ? ", active, same colours" : ", active, other colours");
      EXPECT_EQ(copiado.imageBytes(), mesmas ? umaImagem : 2 * umaImagem) << nome;
    }
  }
  // the other colours do change what the inactive window shows
  EXPECT_GT(diferenca(controles[0].second(*simples, diferentes, false), controles[0].second(*simples, diferentes, true)), 1);
}

}  // namespace test_drawing_cache
