#include "platform/ui/DrawingCache.h"

#include <QApplication>
#include <QCache>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QRegion>
#include <QSet>
#include <QStyleFactory>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextLayout>
#include <QThread>
#include <cmath>
#include <vector>

namespace ui {

namespace {

// Images kept, by their bytes: a few pages' frames and scroll bars.
constexpr qsizetype kBytesGuardados = 32 * 1024 * 1024;

// What a drawing depends on, as bytes: equal keys draw the same pixels.
class Chave {
 public:
  Chave(int kind, const QStyleOption* o, const QPainter* p) {
    add(kind);
    add(o->type);
    add(o->version);
    add(o->rect.width());
    add(o->rect.height());
    // the window's activation reaches a drawing through the palette's
    // colour group: where the two groups are alike it draws the same pixels
    QStyle::State estado = o->state;
    if (o->palette.isEqual(QPalette::Active, QPalette::Inactive)) estado &= ~QStyle::State_Active;
    add(int(estado));
    add(int(o->direction));
    add(qint64(o->palette.cacheKey()));
    add(qint64(o->palette.resolveMask()));
    add(int(p->renderHints()));
  }
  void add(qint64 v) { m_bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
  // a rectangle inside the drawn one, where it lies in it
  void add(const QRect& r, const QPoint& origem) {
    add(r.x() - origem.x());
    add(r.y() - origem.y());
    add(r.width());
    add(r.height());
  }
  void add(const QSize& s) {
    add(s.width());
    add(s.height());
  }
  const QByteArray& bytes() const { return m_bytes; }

 private:
  QByteArray m_bytes;
};

// A drawing kept in bands of rows: the longest run of rows opaque
// throughout read without their alpha (copied as they are where a
// translucent image is blended pixel by pixel: the same pixels, a
// fraction of the work), the rows above and below it as drawn. The bands
// are views of the one image drawn.
struct Desenho {
  QImage inteira;
  std::vector<std::pair<int, QImage>> faixas;  // from its top, in logical pixels
};

bool linhaOpaca(const QImage& img, int y) {
  const auto* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
  const int largura = img.width();
  QRgb todos = 0xff000000;
  for (int x = 0; x < largura; ++x) todos &= p[x];
  return qAlpha(todos) == 255;
}

Desenho emFaixas(QImage img, int dpr) {
  int de = 0, ate = 0;
  const int altura = img.height();
  for (int y = 0; y < altura;) {
    int fim = y;
    while (fim < altura && linhaOpaca(img, fim)) ++fim;
    if (fim - y > ate - de) {
      de = y;
      ate = fim;
    }
    y = std::max(fim, y + 1);
  }
  // on whole logical pixels
  de = (de + dpr - 1) / dpr * dpr;
  ate = ate / dpr * dpr;
  Desenho d;
  d.inteira = std::move(img);
  const QImage& i = d.inteira;
  if (ate - de < 16 * dpr) {
    d.faixas.emplace_back(0, i);
    return d;
  }
  auto faixa = [&](int y0, int y1, QImage::Format formato) {
    if (y1 <= y0) return;
    QImage f(i.constScanLine(y0), i.width(), y1 - y0, i.bytesPerLine(), formato);
    f.setDevicePixelRatio(dpr);
    d.faixas.emplace_back(y0 / dpr, std::move(f));
  };
  faixa(0, de, i.format());
  faixa(de, ate, QImage::Format_RGB32);  // the same bytes: opaque premultiplied pixels are RGB32's
  faixa(ate, i.height(), i.format());
  return d;
}

// The drawing copied where the painter may draw, pixel for pixel: the
// engine's fast copy takes no smoothing (nothing is scaled) and one
// rectangle of clip, so an update region of several is copied by parts.
void copia(QPainter* p, const QPoint& em, const QSize& tamanho, const Desenho& d) {
  p->save();
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  const auto desenha = [&] {
    for (const auto& [y, img] : d.faixas) p->drawImage(em + QPoint(0, y), img);
  };
  const QPaintEngine* motor = p->paintEngine();
  const QRegion sistema = motor ? motor->systemClip() : QRegion();
  bool inversivel = false;
  const QTransform disp = p->deviceTransform();
  const QTransform inversa = disp.inverted(&inversivel);
  if (sistema.rectCount() <= 1 || !inversivel) {
    desenha();
  } else {
    const QRect alvo = disp.mapRect(QRect(em, tamanho));
    for (const QRect& r : sistema) {
      const QRect parte = r & alvo;
      if (parte.isEmpty()) continue;
      p->save();
      p->setClipRect(inversa.mapRect(QRectF(parte)), Qt::IntersectClip);
      desenha();
      p->restore();
    }
  }
  p->restore();
}

// Texts kept laid out: a few windows' labels and buttons.
constexpr int kTextosGuardados = 4096;

// A text drawn as the painter draws it in a rectangle, laid out once: one
// line in one font, on screen, left to right, no mnemonic to underline (a
// '&'), no tab, no length variants; its font without lines of its own.
// Anything else is left to the style.
bool linhaSimples(const QString& text, int flags, const QPainter* p) {
  constexpr int kDoEstilo = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextJustificationForced | Qt::AlignJustify |
                            Qt::TextDontPrint | Qt::TextForceRightToLeft | Qt::TextLongestVariant;
  if (text.isEmpty() || flags & kDoEstilo) return false;
  const QPaintEngine* motor = p->paintEngine();
  const bool daEsquerda = flags & Qt::TextForceLeftToRight || p->layoutDirection() == Qt::LeftToRight;
  if (!motor || motor->type() != QPaintEngine::Raster || !daEsquerda ||
      p->transform().type() > QTransform::TxTranslate)
    return false;
  const QFont& f = p->font();
  if (f.underline() || f.overline() || f.strikeOut()) return false;
  for (const QChar c : text)
    if (c == QLatin1Char('&') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
        c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c.unicode() == 0x9c || c.isNonCharacter() ||
        c.direction() == QChar::DirR || c.direction() == QChar::DirAL || c.isSurrogate())
      return false;
  return true;
}

// A text in a font on a device of a resolution.
struct TextoEmFonte {
  QString texto;
  QFont fonte;
  int dpi = 0;
  bool operator==(const TextoEmFonte& o) const { return dpi == o.dpi && texto == o.texto && fonte == o.fonte; }
};
size_t qHash(const TextoEmFonte& t, size_t seed = 0) { return qHashMulti(seed, t.texto, t.fonte, t.dpi); }

// One line laid out as the painter lays out a text it draws in a rectangle.
struct Linha {
  QTextLayout layout;
  Linha(const QString& text, const QFont& f) : layout(text, f) {
    layout.setCacheEnabled(true);
    QTextOption o;
    o.setTextDirection(Qt::LeftToRight);
    o.setAlignment(Qt::AlignLeft);
    layout.setTextOption(o);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    l.setLineWidth(0x01000000);
    l.setPosition(QPointF(0, 0));
    layout.endLayout();
  }
};

}  // namespace

struct DrawingCache::Images {
  QCache<QByteArray, Desenho> images{kBytesGuardados};
  QCache<TextoEmFonte, Linha> linhas{kTextosGuardados};
  // the texts drawn once so far: a text is kept from its second drawing
  // (a counter that changes at each drawing, "de 1.200..." of a preview
  // being laid out, filled the cache with texts never drawn again)
  QSet<size_t> vistos;
  // the images each window drew, given back when it is freed, or when it
  // is hidden and another window is shown: the user went on to other work;
  // shown again first, it finds them (the next order of a row). A window
  // kept for its next opening keeps them (a message between two orders
  // had the order window draw its pages' frames again), until it is freed.
  QHash<const QObject*, QList<QByteArray>> porJanela;
  QSet<const QObject*> vistas;  // the windows watched for their end
  void larga(const QObject* janela) {
    for (const QByteArray& chave : porJanela.take(janela)) images.remove(chave);
  }
  void largaEscondidas(const QObject* mostrada) {
    QList<const QObject*> escondidas;
    for (auto it = porJanela.cbegin(); it != porJanela.cend(); ++it) {
      const auto* w = static_cast<const QWidget*>(it.key());
      if (it.key() != mostrada && !w->isVisible() && !w->property(kImagensGuardadas).toBool())
        escondidas << it.key();
    }
    for (const QObject* j : escondidas) larga(j);
  }
};

DrawingCache::DrawingCache(QStyle* base)
    : QProxyStyle(base ? base : QStyleFactory::create(QApplication::style()->name())),
      m_images(std::make_unique<Images>()),
      m_fusion(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {}

void DrawingCache::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                const QString& text, QPalette::ColorRole textRole) const {
  if (!m_fusion || QThread::currentThread() != qApp->thread() || !linhaSimples(text, flags, painter)) {
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
    return;
  }
  const QPaintDevice* d = painter->device();
  const TextoEmFonte chave{text, painter->font(), d ? d->logicalDpiY() : 0};
  Linha* linha = m_images->linhas.object(chave);
  if (!linha) {
    const size_t marca = qHash(chave);
    if (!m_images->vistos.contains(marca)) {
      if (m_images->vistos.size() >= kTextosGuardados) m_images->vistos.clear();
      m_images->vistos.insert(marca);
      QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
      return;
    }
    linha = new Linha(text, chave.fonte);
    if (!m_images->linhas.insert(chave, linha)) {
      QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
      return;
    }
  }
  const QTextLine l = linha->layout.lineAt(0);
  const QRectF r(rect);
  const qreal altura = l.ascent() + l.descent(), largura = l.naturalTextWidth(), avanco = l.horizontalAdvance();
  qreal y = 0, x = 0;
  if (flags & Qt::AlignBottom) y = r.height() - altura;
  else if (flags & Qt::AlignVCenter) y = (r.height() - altura) / 2;
  if (flags & Qt::AlignRight) x = r.width() - largura;
  else if (flags & Qt::AlignHCenter) x = (r.width() - largura) / 2;
  // what does not fit is clipped by the style
  if (!(flags & Qt::TextDontClip) && !r.contains(QRectF(r.x() + x, r.y() + y, largura, altura))) {
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
    return;
  }
  if (flags & Qt::AlignRight) x = r.width() - avanco;
  else if (flags & Qt::AlignHCenter) x = (r.width() - avanco) / 2;
  const QPen antes = painter->pen();
  if (textRole != QPalette::NoRole) painter->setPen(QPen(pal.brush(textRole), antes.widthF()));
  l.draw(painter, QPointF(r.x() + x, r.y() + y));
  painter->setPen(antes);
}

DrawingCache::~DrawingCache() = default;

qsizetype DrawingCache::imageBytes() const { return m_images->images.totalCost(); }

template <typename Draw>
bool DrawingCache::fromImage(const QByteArray& key, const QStyleOption* option, QPainter* painter, const QWidget* widget,
                             Draw draw) const {
  const QRect r = option->rect;
  const QPaintDevice* device = painter->device();
  const qreal dpr = device ? device->devicePixelRatio() : 1.0;
  // only what an image copied pixel for pixel gives back the same: on
  // screen (a printer or a PDF keeps the style's lines as lines)
  const QPaintEngine* motor = painter->paintEngine();
  if (r.isEmpty() || !motor || motor->type() != QPaintEngine::Raster || dpr != std::floor(dpr) ||
      painter->transform().type() > QTransform::TxTranslate || painter->opacity() != 1.0 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
    return false;
  }
  const qsizetype bytes = qsizetype(r.width() * dpr) * qsizetype(r.height() * dpr) * 4;
  if (bytes > kBytesGuardados / 4) return false;
  // the same control drawn on a screen of another scale is another image
  const QByteArray chave = key + QByteArray::number(dpr);
  Desenho* img = m_images->images.object(chave);
  if (!img) {
    QImage feita(r.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    feita.setDevicePixelRatio(dpr);
    feita.fill(Qt::transparent);
    {
      QPainter q(&feita);
      q.setRenderHints(painter->renderHints());
      q.setPen(painter->pen());
      q.setBrush(painter->brush());
      q.setFont(painter->font());
      q.setLayoutDirection(painter->layoutDirection());
      q.translate(-r.topLeft());
      draw(&q);
    }
    img = new Desenho(emFaixas(std::move(feita), int(dpr)));
    if (!m_images->images.insert(chave, img, bytes)) return false;
    if (const QWidget* janela = widget ? widget->window() : nullptr) {
      m_images->porJanela[janela] << chave;
      if (!m_images->vistas.contains(janela)) {
        m_images->vistas.insert(janela);
        auto* eu = const_cast<DrawingCache*>(this);
        connect(janela, &QObject::destroyed, eu, [eu](QObject* o) {
          eu->m_images->larga(o);
          eu->m_images->vistas.remove(o);
        });
      }
    }
  }
  copia(painter, r.topLeft(), r.size(), *img);
  return true;
}

void DrawingCache::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  if (element == PE_FrameTabWidget) {
    if (const auto* f = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option)) {
      Chave k(int(element), option, painter);
      const QPoint o = option->rect.topLeft();
      k.add(int(f->shape));
      k.add(f->lineWidth);
      k.add(f->midLineWidth);
      k.add(f->tabBarSize);
      k.add(f->leftCornerWidgetSize);
      k.add(f->rightCornerWidgetSize);
      k.add(f->tabBarRect, o);
      k.add(f->selectedTabRect, o);
      if (fromImage(k.bytes(), option, painter, widget,
                    [&](QPainter* q) { QProxyStyle::drawPrimitive(element, option, q, widget); }))
        return;
    }
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void DrawingCache::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
  if (control == CC_ScrollBar) {
    if (const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
      Chave k(int(control) + 0x10000, option, painter);
      k.add(int(s->subControls));
      k.add(int(s->activeSubControls));
      k.add(int(s->orientation));
      k.add(s->minimum);
      k.add(s->maximum);
      k.add(s->sliderPosition);
      k.add(s->sliderValue);
      k.add(s->singleStep);
      k.add(s->pageStep);
      k.add(s->upsideDown);
      k.add(int(s->tickPosition));
      k.add(s->tickInterval);
      if (fromImage(k.bytes(), option, painter, widget,
                    [&](QPainter* q) { QProxyStyle::drawComplexControl(control, option, q, widget); }))
        return;
    }
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

namespace {

// Where a tab widget's layout pass puts its bar, its pages and its corners.
std::vector<QRect> partesDaAba(const QTabWidget* t) {
  std::vector<QRect> out;
  const QWidget* partes[] = {t->tabBar(), t->cornerWidget(Qt::TopLeftCorner), t->cornerWidget(Qt::TopRightCorner),
                             t->findChild<QStackedWidget*>(QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly)};
  for (const QWidget* w : partes) out.push_back(w && w->isVisible() ? w->geometry() : QRect());
  return out;
}

}  // namespace

namespace {

// A window the user works in (not a menu, tooltip or the like).
bool janelaDeTrabalho(const QObject* o) {
  if (!o->isWidgetType()) return false;
  const auto* w = static_cast<const QWidget*>(o);
  return w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
}

}  // namespace

void DrawingCache::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (qobject_cast<QTabWidget*>(widget) || janelaDeTrabalho(widget)) widget->installEventFilter(this);
}

void DrawingCache::unpolish(QWidget* widget) {
  if (qobject_cast<QTabWidget*>(widget) || janelaDeTrabalho(widget)) widget->removeEventFilter(this);
  QProxyStyle::unpolish(widget);
}

bool DrawingCache::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Show && janelaDeTrabalho(o)) m_images->largaEscondidas(o);
  // A tab widget redraws itself whole, page and all, at every layout pass
  // it gets, and any page's own pass leads to one: a window shown drew its
  // page three times. Drawn again only when the pass moved a part of it.
  if (e->type() == QEvent::LayoutRequest) {
    auto* t = qobject_cast<QTabWidget*>(o);
    if (t && !t->layout() && t->isVisible() && t->updatesEnabled()) {
      const std::vector<QRect> antes = partesDaAba(t);
      t->setAttribute(Qt::WA_UpdatesDisabled, true);
      static_cast<QObject*>(t)->event(e);
      t->setAttribute(Qt::WA_UpdatesDisabled, false);
      if (partesDaAba(t) != antes) t->update();
      return true;
    }
  }
  return QProxyStyle::eventFilter(o, e);
}

void installDrawingCache() {
  if (dynamic_cast<DrawingCache*>(QApplication::style())) return;
  QApplication::setStyle(new DrawingCache);
  // the style's own pixmaps (a grid's heading at each width it was drawn
  // at) bounded below Qt's 10 MB: over a day's lists it grew to the bound
  QPixmapCache::setCacheLimit(6 * 1024);
}

}  // namespace ui
