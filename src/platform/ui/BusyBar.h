#pragma once
#include <QColor>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <atomic>
#include <functional>

class QAbstractButton;

namespace ui {

// The sweep of the busy bar: the bar grows to the right edge, shrinks toward
// it, grows back to the left and shrinks toward the left, by width/50 pixels
// a frame.
class BusyBarAnimator {
 public:
  explicit BusyBarAnimator(int width);
  void step();
  int left() const { return m_left; }
  int right() const { return m_right; }
  int phase() const { return m_phase; }
  int stepSize() const { return m_step; }

 private:
  int m_width;
  int m_step;
  int m_left = 0;
  int m_right = 0;
  int m_phase = 0;
};

// 256 rows: a ramp from a to b, rows 0..127 entries 0..127, rows 128..255
// entries 255 down to 128.
QVector<QColor> busyPattern(QColor a, QColor b);

// A panel-sized bar painted on the user-interface thread, one frame every
// interval milliseconds while it runs.
class BusyBar : public QWidget {
  Q_OBJECT
 public:
  explicit BusyBar(QWidget* parent = nullptr, int intervalMs = 10);
  void start();
  void stop();
  bool running() const { return m_timer.isActive(); }
  const BusyBarAnimator& animator() const { return m_anim; }
  // From then on the bar stands still, filled from the left by done of
  // total, as the count beside it reads (a work that knows how far it got).
  void setProgress(int done, int total);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QTimer m_timer;
  BusyBarAnimator m_anim;
  QVector<QColor> m_fg;
  QVector<QColor> m_bk;
  double m_share = -1;  // the part done, 0 to 1; below 0 while it sweeps
};

// Runs work off the user-interface thread while the bar sweeps over panel;
// returns when the work is done. An empty panel (a progress panel) is filled
// by the bar, and shown for the work when it was hidden; a panel or window
// that holds controls gets the bar as a strip along its bottom edge. The bar
// is removed afterwards and nothing else is hidden. The work must not touch
// widgets, and opens its own database connections if it needs any.
void runBusy(QWidget* panel, const std::function<void()>& work);
// runBusy with a way out: cancel, enabled meanwhile, is the one control of
// the program that takes the user's clicks and keys while the work runs
// (the windows repaint as usual); its click, or Esc, sets cancelled, which the work
// reads to end soon. The button is left as it was. A close of the button's
// window (its title bar's) meanwhile stops the work the same way and is
// told in closeAsked: the caller closes the window once it has said what
// became of the work.
void runBusy(QWidget* panel, const std::function<void()>& work, QAbstractButton* cancel, std::atomic<bool>& cancelled,
             bool* closeAsked = nullptr);

// The calls that wait for a database server (db::setServerWaitRunner),
// when the windows' thread makes them, run on one thread of their own, in
// turn, while the windows' thread waits: at first without handling
// anything (most end well within a second, and what the user types
// meanwhile reaches its field after them, as always), and past a second
// with the strip "AGUARDANDO O SERVIDOR…" along the bottom of the active
// window, the windows painted, and the user's clicks, keys and closes
// dropped until the call ends (never queued into the fields) where the
// user's own action made the call. Where the program made it by itself (a
// timer, a queued call, a paint: Aplicacao::doUsuario) they are held
// instead, and given again in order once the call is over, as the window
// system gives them; or, when the call lost the server (cut at
// db::serverWait() or gone), said in words not to have been done. A call
// made while one waits so (from a paint, a queued call) waits without a
// strip of its own. Installed once by the application object.
void installServerWait();

}  // namespace ui
