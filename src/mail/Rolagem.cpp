/*
 * Turns a finished vertical swipe on a grid into a run of single-row moves. The filter object
 * installed on the grid catches the gesture and passes its direction as text to the scroll
 * routine, which steps the current row and handles pending events between steps.
 */
#include "mail/Rolagem.h"

#include <QCoreApplication>
#include <QGestureEvent>
#include <QPointer>
#include <QSwipeGesture>
#include <QThread>

#include "platform/ui/DataGrid.h"

namespace mail {

namespace {

// Child of the grid it watches, so it is deleted with it and m_grade cannot outlive its target.
class Gestos : public QObject {
 public:
  explicit Gestos(ui::DataGrid* grade) : QObject(grade), m_grade(grade) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Gesture) return QObject::eventFilter(o, e);
    auto* g = static_cast<QGestureEvent*>(e);
    if (auto* s = static_cast<QSwipeGesture*>(g->gesture(Qt::SwipeGesture)); s && s->state() == Qt::GestureFinished) {
      if (s->verticalDirection() == QSwipeGesture::Up) LerDbGrid002(QStringLiteral("sgiUp"), m_grade);
      else if (s->verticalDirection() == QSwipeGesture::Down) LerDbGrid002(QStringLiteral("sgiDown"), m_grade);
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  ui::DataGrid* m_grade;
};

}  // namespace

void LerDbGrid002(const QString& gesto, ui::DataGrid* grade) {
  const bool frente = gesto == QStringLiteral("sgiUp");
  if (!frente && gesto != QStringLiteral("sgiDown")) return;
  // Handling events may destroy the grid; the guarded pointer then turns null and the run ends.
  QPointer<ui::DataGrid> g = grade;
  for (int passo = 0; passo < (frente ? 16 : 31) && g; ++passo) {
    QThread::msleep(10);
    QCoreApplication::processEvents();
    if (!g || !g->model()) return;
    // With 100 rows loaded and row 99 current, more are fetched first, otherwise target 100 would
    // fail the range check below.
    if (frente && g->currentRow() + 1 >= g->model()->rowCount() && g->model()->canFetchMore({}))
      g->model()->fetchMore({});
    const int alvo = g->currentRow() + (frente ? 1 : -1);
    if (alvo >= 0 && alvo < g->model()->rowCount()) g->setCurrentRow(alvo);
  }
}

void ligaRolagem(ui::DataGrid* grade) {
  grade->grabGesture(Qt::SwipeGesture);
  grade->installEventFilter(new Gestos(grade));
}

}  // namespace mail
