/*
 * Turns one-finger touches on an item view into swipe calls or made-up mouse clicks, and steps the
 * view's current row over visible rows. One event filter, a child of the view, watches both the
 * viewport, where raw touches arrive, and the view itself, where the swipe gesture is grabbed. A
 * touch is recorded when it begins, followed while it moves and judged only when it ends. The row
 * stepping shares nothing with the filter, so the caller's callback has to join the two.
 */
#include "platform/ui/Swipe.h"

#include <QAbstractItemView>
#include <cmath>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QGestureEvent>
#include <QPointer>
#include <QSwipeGesture>
#include <QTableView>
#include <QThread>
#include <QTouchEvent>

namespace ui {

namespace {

constexpr int kMinimo = 40;

class Swipe : public QObject {
 public:
  Swipe(QAbstractItemView* grade, std::function<void(const QString&)> f)
      : QObject(grade), m_grade(grade), m_f(std::move(f)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::TouchBegin: {
        auto* t = static_cast<QTouchEvent*>(e);
        if (t->points().size() != 1) return false;
        m_inicio = m_ultimo = t->points().first().position();
        m_tocando = true;
        // Qt sends the updates and the end of a touch only to a receiver that accepted its
        // beginning. An accepted touch is not turned into mouse events either, which is why a tap
        // has to send its own click.
        e->accept();
        return true;
      }
      case QEvent::TouchUpdate:
        if (!m_tocando) return false;
        if (auto* t = static_cast<QTouchEvent*>(e); !t->points().isEmpty()) m_ultimo = t->points().first().position();
        e->accept();
        return true;
      case QEvent::TouchEnd: {
        if (!m_tocando) return false;
        m_tocando = false;
        if (auto* t = static_cast<QTouchEvent*>(e); !t->points().isEmpty()) m_ultimo = t->points().first().position();
        e->accept();
        // y grows downwards, so a negative d.y() is a finger going up. A move of (15, -50) is a
        // swipe, as 50 >= 40 and 50 > 30; (30, -50) is too slanted, as 50 is not above 60, and
        // does nothing.
        const QPointF d = m_ultimo - m_inicio;
        if (std::abs(d.y()) >= kMinimo && std::abs(d.y()) > 2 * std::abs(d.x())) {
          m_f(d.y() < 0 ? QStringLiteral("sgiUp") : QStringLiteral("sgiDown"));
        } else if (std::abs(d.x()) < 8 && std::abs(d.y()) < 8) {
          toque(m_inicio);
        }
        return true;
      }
      case QEvent::TouchCancel:
        m_tocando = false;
        return false;
      case QEvent::Gesture: {
        auto* g = static_cast<QGestureEvent*>(e);
        auto* s = static_cast<QSwipeGesture*>(g->gesture(Qt::SwipeGesture));
        if (!s || s->state() != Qt::GestureFinished) return false;
        if (s->verticalDirection() == QSwipeGesture::Up) m_f(QStringLiteral("sgiUp"));
        else if (s->verticalDirection() == QSwipeGesture::Down) m_f(QStringLiteral("sgiDown"));
        return true;
      }
      default:
        return QObject::eventFilter(o, e);
    }
  }

 private:
  // A tap is the mouse's click there (a second one soon after, its double
  // click), so the grid's own handling goes on as with the mouse.
  void toque(const QPointF& p) {
    QWidget* v = m_grade->viewport();
    const QPointF global = v->mapToGlobal(p);
    const auto envia = [&](QEvent::Type t, Qt::MouseButtons botoes) {
      QMouseEvent m(t, p, global, Qt::LeftButton, botoes, Qt::NoModifier);
      QCoreApplication::sendEvent(v, &m);
    };
    // The timer is invalid before the first tap, so that one is never a double.
    const bool duplo = m_ultimoToque.isValid() &&
                       m_ultimoToque.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                       (p - m_posToque).manhattanLength() < 16;
    envia(QEvent::MouseButtonPress, Qt::LeftButton);
    if (duplo) envia(QEvent::MouseButtonDblClick, Qt::LeftButton);
    envia(QEvent::MouseButtonRelease, Qt::NoButton);
    // Forgetting the time after a double click makes a third quick tap start a new pair instead of
    // a second double click.
    if (duplo) m_ultimoToque.invalidate();
    else m_ultimoToque.start();
    m_posToque = p;
  }

  QAbstractItemView* m_grade;
  QElapsedTimer m_ultimoToque;
  QPointF m_posToque;
  std::function<void(const QString&)> m_f;
  QPointF m_inicio, m_ultimo;
  bool m_tocando = false;
};

bool oculta(QAbstractItemView* g, int linha) {
  auto* t = qobject_cast<QTableView*>(g);
  return t && t->isRowHidden(linha);
}

}  // namespace

void ligaSwipe(QAbstractItemView* grade, std::function<void(const QString&)> aoGesto) {
  auto* s = new Swipe(grade, std::move(aoGesto));
  grade->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
  grade->viewport()->installEventFilter(s);
  grade->grabGesture(Qt::SwipeGesture);
  grade->installEventFilter(s);
}

void andaLinhas(QAbstractItemView* grade, bool frente, int passos, const std::function<int(int)>& pausa,
                bool repinta) {
  // The pause callback or the events processed below may destroy the view, so it is held weakly
  // and tested again before each use.
  QPointer<QAbstractItemView> g = grade;
  for (int passo = 1; passo <= passos && g; ++passo) {
    if (pausa) {
      if (const int ms = pausa(passo); ms > 0) QThread::msleep(ms);
    }
    if (repinta) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!g || !g->model()) return;
    const int linhas = g->model()->rowCount();
    const QModelIndex atual = g->currentIndex();
    // Without a current row the start lies just outside the model, so the first step lands on row
    // 0 going forward or on the last row going back. With row 1 hidden, a step forward from row 0
    // reaches row 2.
    int r = atual.isValid() ? atual.row() : (frente ? -1 : linhas);
    do r += frente ? 1 : -1;
    while (r >= 0 && r < linhas && oculta(g, r));
    if (r < 0 || r >= linhas) continue;  // at the end: the steps still count
    g->setCurrentIndex(g->model()->index(r, atual.isValid() ? atual.column() : 0));
    g->scrollTo(g->currentIndex());
  }
}

}  // namespace ui
