/*
 * Keeps a child panel sized, painted and in front of the window it lies over. makeOverlay ties one
 * keeper object to the panel, which filters the events of both the panel and its parent and can be
 * found again through a property on the panel. Showing the panel, a layout request while it shows,
 * or a resize of the parent leads to fit(), which measures the contents, limits them to the
 * visible area and then places the panel.
 */
#include "platform/ui/Overlay.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QHeaderView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "platform/ui/Style.h"

namespace ui {

namespace {

constexpr int kRadius = 6;

class OverlayKeeper : public QObject {
 public:
  OverlayKeeper(QWidget* panel, OverlayPlace place, const QColor& background)
      : QObject(panel), m_panel(panel), m_place(place), m_background(background) {
    setObjectName(QStringLiteral("Sobreposicao"));
    m_wanted = panel->size();
    panel->installEventFilter(this);
    if (QWidget* w = panel->parentWidget()) {
      m_window = w;
      w->installEventFilter(this);
    }
  }

  // The m_fitting flag stops a nested call and keeps the resize made here from being taken for a
  // size the caller wants.
  void fit() {
    QWidget* w = m_window;
    if (!w || m_fitting) return;
    m_fitting = true;
    if (m_place != OverlayPlace::Given) {
      const QRect area = room(w);
      // Must run before the layout is activated, as the table widths it sets feed the size hint
      // read next.
      mostraColunas(area.width());
      if (QLayout* l = m_panel->layout()) l->activate();
      // Contents of 300x200 with a wanted 400x150 give 400x200; an area 350 wide then cuts that to
      // 350x200.
      QSize size = conteudo().expandedTo(m_wanted);
      if (m_place == OverlayPlace::Left) size.setHeight(area.height());
      size = size.boundedTo(area.size()).expandedTo(QSize(1, 1));
      if (m_panel->size() != size) m_panel->resize(size);
      QPoint pos = m_panel->pos();
      if (m_place == OverlayPlace::Centre) pos = area.center() - QPoint(size.width() / 2, size.height() / 2);
      if (m_place == OverlayPlace::Left) pos = area.topLeft();
      // QRect::right() is the last pixel inside, hence the + 1: in an area 800 wide from 0, a
      // panel 300 wide at x 700 moves back to 500.
      pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
      pos.setY(std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
      if (m_panel->pos() != pos) m_panel->move(pos);
    }
    m_panel->raise();
    m_fitting = false;
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == m_panel) {
      switch (e->type()) {
        case QEvent::Paint: paintBackground(); break;
        case QEvent::Show: fit(); break;
        case QEvent::LayoutRequest:
          // Queued, so the fit runs after this event has been handled, not in the middle of it.
          if (m_panel->isVisible()) QMetaObject::invokeMethod(this, [this] { fit(); }, Qt::QueuedConnection);
          break;
        case QEvent::Resize:
          // a size the caller gives while it is hidden is the least it keeps
          if (!m_fitting && !m_panel->isVisible()) m_wanted = m_panel->size();
          break;
        default: break;
      }
    } else if (o == m_window && e->type() == QEvent::Resize && m_panel->isVisible()) {
      fit();
    }
    // Nothing is swallowed: the panel still does its own painting over the background.
    return false;
  }

 private:
  // What it holds: of a stack of panels, the one it shows.
  QWidget* conteudoAVista() const {
    if (auto* pilha = qobject_cast<QStackedWidget*>(m_panel); pilha && pilha->currentWidget())
      return pilha->currentWidget();
    return m_panel;
  }
  QSize conteudo() const {
    QWidget* w = conteudoAVista();
    if (QLayout* l = w->layout()) l->activate();
    return w->sizeHint().expandedTo(w->minimumSizeHint());
  }
  // A list asks for the room of all its columns, as far as the room goes.
  void mostraColunas(int largura) {
    for (QTableView* t : conteudoAVista()->findChildren<QTableView*>()) {
      if (!t->model()) continue;
      int total = 2 * t->frameWidth() + t->verticalScrollBar()->sizeHint().width();
      if (t->verticalHeader()->isVisible()) total += t->verticalHeader()->width();
      for (int c = 0; c < t->model()->columnCount(); ++c)
        if (!t->isColumnHidden(c)) total += t->columnWidth(c);
      // With columns, frame and scroll bar needing 618 and 500 available, the table asks for 460;
      // the 40 stay free beside it.
      t->setMinimumWidth(std::min(total, std::max(0, largura - 40)));
    }
  }

  // The window's client area, less what lies off the screen.
  static QRect room(QWidget* w) {
    const QRect area = w->rect();
    if (!w->isVisible()) return area;
    const QRect screen = availableScreen();
    // The screen in the window's own coordinates: a window 1000 wide at x 1200 on a 1920 screen
    // keeps 720.
    const QRect onScreen(w->mapFromGlobal(screen.topLeft()), screen.size());
    const QRect r = area.intersected(onScreen);
    return r.isEmpty() ? area : r;
  }

  void paintBackground() {
    QPainter p(m_panel);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0xa0, 0xa0, 0xa0));
    p.setBrush(m_background.isValid() ? m_background : m_panel->palette().color(QPalette::Window));
    // The half pixel inset puts the one pixel edge on whole pixels inside the panel.
    p.drawRoundedRect(QRectF(m_panel->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  }

  QWidget* m_panel;
  QPointer<QWidget> m_window;
  OverlayPlace m_place;
  QColor m_background;
  QSize m_wanted;
  bool m_fitting = false;
};

const char* const kKeeper = "ui_sobreposicao";

OverlayKeeper* keeperOf(QWidget* panel) {
  return panel ? static_cast<OverlayKeeper*>(panel->property(kKeeper).value<QObject*>()) : nullptr;
}

}  // namespace

void makeOverlay(QWidget* panel, OverlayPlace place, const QColor& background) {
  // A second call changes nothing, even with another place or colour.
  if (!panel || keeperOf(panel)) return;
  // the panel's own background is painted first; its style sheet (rounded
  // edges) draws over it
  panel->setAttribute(Qt::WA_StyledBackground, true);
  auto* keeper = new OverlayKeeper(panel, place, background);
  panel->setProperty(kKeeper, QVariant::fromValue<QObject*>(keeper));
  // A panel already showing gets no Show event to start the first fit.
  if (panel->isVisible()) keeper->fit();
}

void fitOverlay(QWidget* panel) {
  if (OverlayKeeper* k = keeperOf(panel)) k->fit();
}

}  // namespace ui
