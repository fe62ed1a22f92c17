#include "platform/ui/Style.h"

#include <QAbstractButton>
#include <QEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Money.h"
#include "platform/ui/Flow.h"
#include "platform/ui/Make.h"
#include <QPointer>
#include <QStyle>

namespace ui {

bool applyScaling(QWidget* window) {
  const Scaling& s = Scaling::current();
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect g = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
  if (s.telExp == 1) {
    const double f = s.factor(g.width());
    if (f != 1.0) {
      QFont font = window->font();
      if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * f);
      else if (font.pixelSize() > 0) font.setPixelSize(int(font.pixelSize() * f + 0.5));
      window->setFont(font);
      window->resize(int(window->width() * f), int(window->height() * f));
    }
  }
  window->move(g.center() - window->rect().center());
  return s.telExp == 1;
}

QRect availableScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

namespace {

bool inLayout(const QLayout* l, const QWidget* w) {
  for (int i = 0; i < l->count(); ++i) {
    QLayoutItem* item = l->itemAt(i);
    if (item->widget() == w) return true;
    if (const QLayout* inner = item->layout(); inner && inLayout(inner, w)) return true;
  }
  return false;
}

// A panel hidden over the window (a menu, a panel over a list), or inside
// one: no layout of the window counts it, and its own are made when it is
// shown. A hidden field or page inside a layout still counts.
bool hiddenOverlay(const QWidget* window, const QWidget* w) {
  for (const QWidget* a = w; a && a != window; a = a->parentWidget()) {
    if (a->isWindow()) return true;
    if (!a->testAttribute(Qt::WA_WState_ExplicitShowHide) || !a->testAttribute(Qt::WA_WState_Hidden)) continue;
    const QWidget* p = a->parentWidget();
    if (!p || !p->layout() || !inLayout(p->layout(), a)) return true;
  }
  return false;
}

// The window's minimum size once new fonts and widths have gone through
// every nested layout: a window not yet shown hears of its controls'
// changes late, so every layout is redone first, the innermost first.
QSize settledMinimumSize(QWidget* window) {
  const QList<QWidget*> all = window->findChildren<QWidget*>();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    QWidget* w = *it;
    if (hiddenOverlay(window, w)) continue;
    w->updateGeometry();
    if (QLayout* l = w->layout()) {
      l->invalidate();
      l->activate();
    }
  }
  if (QLayout* l = window->layout()) {
    l->invalidate();
    l->activate();
  }
  return window->minimumSizeHint();
}

}  // namespace

QSize roomOnScreen() { return availableScreen().size() - QSize(8, 40); }

bool fitWindow(QWidget* window, QWidget* scrolled) {
  const QRect avail = availableScreen();
  const QSize room = roomOnScreen();
  // What the window needs: its minimum width (a body that scrolls down
  // still needs its own width, beside the scroll bar) and the height it
  // takes at the width it will get.
  const auto need = [&] {
    QSize n = settledMinimumSize(window);
    if (scrolled) {
      const int barra = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
      n.setWidth(std::max(n.width(), settledMinimumSize(scrolled).width() + barra + 4));
      return n;
    }
    const int largura = std::clamp(window->sizeHint().width(), n.width(), std::max(n.width(), room.width()));
    n.setHeight(heightAtWidth(window, largura));
    return n;
  };
  // Smaller type first, then the fields into fewer columns (with the type
  // tried again from its full size), until the window is as narrow as the
  // screen; a window that is then still taller scrolls down.
  bool fits = false;
  do {
    bool wideEnough = false;
    for (const double scale : {1.0, 0.9, 0.8}) {
      FormataTela(window, scale);
      applyCharWidths(window);
      const QSize n = need();
      wideEnough = wideEnough || n.width() <= room.width();
      if (n.width() <= room.width() && (scrolled || n.height() <= room.height())) {
        fits = true;
        break;
      }
    }
    // as narrow as the screen but taller: narrower still would be taller
    if (fits || wideEnough) break;
  } while (narrowOnce(window));
  if (Scaling::current().telExp == 1 && !window->property(kOwnSize).toBool()) {
    // the whole screen already before the window manager maximises it (and
    // where there is none to do it); a window on the screen fitted again
    // (it had grown past the screen) takes it inside its frame
    if (!window->isVisible()) {
      window->setGeometry(avail);
    } else {
      const QRect dentro = window->geometry(), fora = window->frameGeometry();
      window->setGeometry(avail.marginsRemoved(QMargins(dentro.left() - fora.left(), dentro.top() - fora.top(),
                                                        fora.right() - dentro.right(),
                                                        fora.bottom() - dentro.bottom())));
    }
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return fits;
  }
  const QSize n = need();
  placeOnScreen(window, window->sizeHint().expandedTo(n));
  return fits;
}

namespace {

// Puts a top-level window back inside the screen once the window manager
// has framed it: a place asked for before the window was shown may be taken
// for its inside, the title bar then left above the screen where it cannot
// be grabbed; a window to be centred is centred again, wherever the window
// manager first put it.
class DentroDaTela : public QObject {
 public:
  DentroDaTela(QWidget* janela, bool centrada) : QObject(janela), m_janela(janela), m_centrada(centrada) {
    setObjectName(QStringLiteral("DentroDaTela"));
    janela->installEventFilter(this);
  }
  void setCentrada(bool c) { m_centrada = c; }
  void setSobre(QWidget* sobre) {
    m_sobre = sobre;
    m_centrada = true;
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
        m_ajustes = 0;
        [[fallthrough]];
      case QEvent::Move:
      case QEvent::Resize:
        // a few times only: a window manager that insists keeps its place
        if (m_ajustes < 3) QTimer::singleShot(0, this, [this] { ajusta(); });
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void ajusta() {
    QWidget* w = m_janela;
    if (!w->isVisible() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
      return;
    const QRect tela = availableScreen();
    const QRect f = w->frameGeometry();
    QPoint d;
    if (m_centrada) {
      d = (m_sobre && m_sobre->isVisible() ? m_sobre->frameGeometry().center() : tela.center()) - f.center();
      if (std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1) d = {};
    }
    // the title bar first: below the top, then the bottom as far as it goes
    const QRect depois = f.translated(d);
    if (depois.top() < tela.top()) d.ry() += tela.top() - depois.top();
    else if (depois.bottom() > tela.bottom()) d.ry() += std::max(tela.bottom() - depois.bottom(), tela.top() - depois.top());
    if (depois.left() < tela.left()) d.rx() += tela.left() - depois.left();
    else if (depois.right() > tela.right()) d.rx() += std::max(tela.right() - depois.right(), tela.left() - depois.left());
    if (d.isNull()) return;
    ++m_ajustes;
    w->move(w->pos() + d);
  }

  QWidget* m_janela;
  bool m_centrada;
  QPointer<QWidget> m_sobre;
  int m_ajustes = 0;
};

}  // namespace

void keepOnScreen(QWidget* window, bool centred) {
  if (auto* k = window->findChild<DentroDaTela*>(QStringLiteral("DentroDaTela"), Qt::FindDirectChildrenOnly)) {
    k->setCentrada(centred);
    return;
  }
  new DentroDaTela(window, centred);
}

void keepOver(QWidget* window, QWidget* over) {
  keepOnScreen(window, true);
  if (auto* k = window->findChild<DentroDaTela*>(QStringLiteral("DentroDaTela"), Qt::FindDirectChildrenOnly))
    k->setSobre(over);
}

void placeOnScreen(QWidget* window, const QSize& wanted) {
  const QRect avail = availableScreen();
  // the window manager's title bar and borders come off the screen too
  const QSize size = wanted.boundedTo(roomOnScreen());
  window->resize(size);
  window->move(avail.center() - QPoint(size.width() / 2, size.height() / 2 - 16));
  keepOnScreen(window, false);
}

QString uiFontFamily() { return QStringLiteral("Segoe UI"); }

void installFontSubstitutions() {
  for (const char* name : {"Segoe UI", "Segoe UI Semibold", "Segoe UI Light", "Tahoma", "Arial",
                           "MS Sans Serif", "Verdana", "Calibri"})
    QFont::insertSubstitutions(QString::fromLatin1(name),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("DejaVu Sans Mono")});
}

namespace {

bool tagIs11(QWidget* w) { return w->property("tag").toInt() == 11; }

void setRounded(QWidget* w, bool noBorder) {
  w->setProperty("arredondado", true);
  QString sheet = w->styleSheet();
  // a list keeps its own look: a style sheet takes its arrow away
  if (sheet.contains(QLatin1String("border-radius")) || qobject_cast<QComboBox*>(w)) return;
  // the control's own class only (".", a plain widget's rule would round
  // every control in it and take their looks away); a style sheet names a
  // class of a namespace with "--"
  const QString cls = QLatin1Char('.') + QString::fromLatin1(w->metaObject()->className())
                                             .replace(QLatin1String("::"), QLatin1String("--"));
  // a sheet of bare properties ("color: red;") is the control's own rule:
  // rules after it need it in braces
  if (!sheet.trimmed().isEmpty() && !sheet.contains(QLatin1Char('{')))
    sheet = QStringLiteral("* { ") + sheet + QStringLiteral(" }");
  QString rule = QStringLiteral("border-radius: 4px;");  // 8 x 8 corner ellipse
  if (noBorder) rule += QStringLiteral(" border: none;");
  // a rounded button without a border of its own reads as text
  const bool button = qobject_cast<QPushButton*>(w) != nullptr;
  if (button)
    rule += QStringLiteral(" border: 1px solid #8c8c8c; padding: 3px 10px; background-color: palette(button);");
  // a panel keeps a light edge in place of its frame
  else if (!noBorder && qobject_cast<QFrame*>(w) && !qobject_cast<QTabWidget*>(w))
    rule += QStringLiteral(" border: 1px solid #c8c8c8;");
  sheet += QLatin1Char('\n') + cls + QStringLiteral(" { ") + rule + QStringLiteral(" }");
  // a style sheet paints over the palette: the focus colour of a field
  // goes in here. An edit draws its panel by the style at every paint, so
  // its rule follows the focus itself; a memo's background is set when it
  // is polished, so it goes by the dynamic property "foco", which the
  // window sets while it has the focus and polishes it again.
  if (noBorder && qobject_cast<QLineEdit*>(w))
    sheet += QLatin1Char('\n') + cls + QStringLiteral("[coresDeFoco=\"true\"]:focus { background-color: ") +
             focusColor().name() + QStringLiteral("; }");
  else if (noBorder)
    sheet += QLatin1Char('\n') + cls + QStringLiteral("[foco=\"true\"] { background-color: ") + focusColor().name() +
             QStringLiteral("; }");
  if (button)
    sheet += QStringLiteral("\n.QPushButton:focus { border-color: palette(highlight); }"
                            "\n.QPushButton:pressed { background-color: palette(mid); }"
                            "\n.QPushButton:flat { border: none; background-color: transparent; }");
  w->setStyleSheet(sheet);
}

}  // namespace

void ArredondaComponente(QWidget* control) {
  if (!control) return;
  setRounded(control, false);
  control->update();
}

namespace {

// The scale FormataTela last gave a window's controls, kept on the window
// for the panels made over it later.
const char* const kEscalaDaTela = "ui_escalaDaTela";

void formataControle(QWidget* w, double scale) {
  const bool isEdit = qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget());
  const bool isMemo = qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
  const bool isCombo = qobject_cast<QComboBox*>(w) != nullptr;
  const bool isSpeed = qobject_cast<QToolButton*>(w) != nullptr;
  const bool isBit = qobject_cast<QPushButton*>(w) != nullptr;
  const bool isText = isEdit || isMemo || isCombo || isSpeed || isBit || qobject_cast<QLabel*>(w) ||
                      qobject_cast<QCheckBox*>(w) || qobject_cast<QGroupBox*>(w);
  if (isText && !w->property("fonteFixa").toBool()) {
    QFont f = w->font();
    f.setFamily(uiFontFamily());
    f.setPointSizeF((isSpeed ? 12 : 13) * scale);
    if (isSpeed || isBit) {
      f.setBold(false);
      f.setItalic(false);
      f.setUnderline(false);
    }
    w->setFont(f);
  }
  if (isEdit || isCombo) w->setFixedHeight(qRound(42 * scale));
  if (isEdit || isMemo) {
    if (auto* fr = qobject_cast<QFrame*>(w)) fr->setFrameStyle(QFrame::NoFrame);
    if (auto* le = qobject_cast<QLineEdit*>(w)) le->setFrame(false);
    setRounded(w, true);
  } else if ((isBit || isCombo || qobject_cast<QTabWidget*>(w) ||
              (qobject_cast<QFrame*>(w) && w->inherits("ui::Panel"))) &&
             !tagIs11(w)) {
    setRounded(w, false);
  }
}

}  // namespace

void FormataTela(QWidget* form, double scale) {
  if (!form) return;
  form->setProperty(kEscalaDaTela, scale);
  for (QWidget* w : form->findChildren<QWidget*>()) formataControle(w, scale);
}

void FormataPainel(QWidget* panel) {
  if (!panel) return;
  const QVariant escala = panel->window()->property(kEscalaDaTela);
  const double scale = escala.isValid() ? escala.toDouble() : 1.0;
  formataControle(panel, scale);
  for (QWidget* w : panel->findChildren<QWidget*>()) formataControle(w, scale);
}

void CentraPainel(QWidget* form, QWidget* panel) {
  if (!form || !panel) return;
  const int left = form->width() / 2 - panel->width() / 2;
  const int top = form->height() / 2 - panel->height() / 2;
  panel->move(left, top);
  panel->update();
  form->update();
}

}  // namespace ui
