#include "platform/ui/BusyBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QThread>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <QFutureWatcher>
#include <QLinearGradient>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/db/Db.h"
#include "platform/ui/Aplicacao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageWindow.h"
#include "platform/ui/Style.h"

namespace ui {

BusyBarAnimator::BusyBarAnimator(int width) : m_width(width), m_step(width / 50) {}

void BusyBarAnimator::step() {
  switch (m_phase) {
    case 0:
      m_right += m_step;
      if (m_right > m_width) { m_right = m_width; m_phase = 1; }
      break;
    case 1:
      m_left += m_step;
      if (m_left >= m_right) { m_left = m_right; m_phase = 2; }
      break;
    case 2:
      m_left -= m_step;
      if (m_left < 1) { m_left = 0; m_phase = 3; }
      break;
    default:
      m_right -= m_step;
      if (m_right < 1) { m_right = 0; m_phase = 0; }
      break;
  }
}

QVector<QColor> busyPattern(QColor a, QColor b) {
  QVector<QColor> ramp(256);
  for (int i = 0; i < 256; ++i) {
    auto ch = [&](int x, int y) { return x + (y - x) * i / 255; };
    ramp[i] = QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
  }
  QVector<QColor> rows(256);
  for (int r = 0; r < 128; ++r) rows[r] = ramp[r];
  for (int r = 128; r < 256; ++r) rows[r] = ramp[255 - (r - 128)];
  return rows;
}

BusyBar::BusyBar(QWidget* parent, int intervalMs)
    : QWidget(parent),
      m_anim(0),
      m_fg(busyPattern(tcolor(0xCDFFCD), tcolor(0x24B105))),
      m_bk(busyPattern(tcolor(0xF5F5F5), tcolor(0xBDBDBD))) {
  m_timer.setInterval(intervalMs);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    m_anim.step();
    update();
  });
}

void BusyBar::start() {
  m_anim = BusyBarAnimator(width());
  m_timer.start();
}

void BusyBar::stop() { m_timer.stop(); }

void BusyBar::setProgress(int done, int total) {
  m_share = total > 0 ? std::clamp(double(done) / total, 0.0, 1.0) : 0.0;
  m_timer.stop();
  update();
}

void BusyBar::resizeEvent(QResizeEvent*) {
  if (!m_timer.isActive()) m_anim = BusyBarAnimator(width());
}

void BusyBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  auto fill = [&](const QRect& r, const QVector<QColor>& pattern) {
    if (r.width() <= 0 || r.height() <= 0) return;
    QLinearGradient g(0, r.top(), 0, r.bottom());
    for (int i = 0; i < 256; i += 15) g.setColorAt(i / 255.0, pattern[i]);
    g.setColorAt(1.0, pattern[255]);
    p.fillRect(r, g);
  };
  fill(rect(), m_bk);
  if (m_share >= 0)
    fill(QRect(0, 0, qRound(width() * m_share), height()), m_fg);
  else
    fill(QRect(QPoint(m_anim.left(), 0), QPoint(m_anim.right(), height() - 1)), m_fg);
}

namespace {

// An empty panel is a progress panel, the bar filling it; a panel or window
// holding controls keeps them in sight, the bar a strip along its bottom.
bool holdsControls(const QWidget* panel) {
  for (const QWidget* c : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!c->isHidden() && !qobject_cast<const BusyBar*>(c)) return true;
  return false;
}

constexpr int kStripHeight = 12;

// Whether o (a window or a widget) is a modal window opened since the wait
// began (a message shown from within the wait's own loop): its input goes
// to it, or nothing could ever close it.
bool daModalNova(QObject* o, const QWidget* modalAntes) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == modalAntes) return false;
  if (auto* w = qobject_cast<QWidget*>(o)) return w->window() == modal;
  return o == modal->windowHandle();
}

// While a work the user may stop runs, the input of the whole program goes
// to its cancel button alone, and Esc is its click. A window hands its
// input on to the widget it is for, which is judged here in turn; shortcuts
// fire only on the button.
//
// A work the program started by itself (a window's opening, a timer's)
// was not asked for by the user: what the user does meanwhile, other than
// the cancel and Esc, goes to hold (held, and given again once the work
// is over) instead of being dropped.
class OnlyCancel : public QObject {
 public:
  using Retem = std::function<bool(QObject*, QEvent*)>;
  explicit OnlyCancel(QAbstractButton* cancel, Retem hold = {})
      : m_cancel(cancel), m_modalAntes(QApplication::activeModalWidget()), m_hold(std::move(hold)) {}

  bool eventFilter(QObject* o, QEvent* e) override {
    if (daModalNova(o, m_modalAntes)) return false;
    // A window closed now (its title bar's button) would be freed under the
    // work's caller, and the main window's close asks questions nobody could
    // answer here: the close of the work's window stops the work instead,
    // the others are refused until it ends. A message still closes on its own.
    if (e->type() == QEvent::Close && qobject_cast<QWindow*>(o)) {
      auto* janela = static_cast<QWindow*>(o);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == janela && qobject_cast<MessageWindowBase*>(w)) return false;
      if (m_cancel && m_cancel->isEnabled() && m_cancel->window()->windowHandle() == janela) {
        m_closeAsked = true;
        m_cancel->click();
      } else if (m_hold) {
        return m_hold(o, e);
      }
      e->ignore();
      return true;
    }
    switch (e->type()) {
      case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: case QEvent::Wheel: case QEvent::KeyPress: case QEvent::KeyRelease:
      case QEvent::ShortcutOverride: case QEvent::Shortcut: case QEvent::ContextMenu:
      case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd: case QEvent::TouchCancel:
      case QEvent::TabletPress: case QEvent::TabletMove: case QEvent::TabletRelease:
      case QEvent::Gesture: case QEvent::NativeGesture: case QEvent::InputMethod:
      case QEvent::DragEnter: case QEvent::DragMove: case QEvent::Drop:
        break;
      default:
        return false;
    }
    if (auto* w = qobject_cast<QWidget*>(o)) {
      // Esc, wherever the focus is, stops the work as the button does
      if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        if (m_cancel && m_cancel->isEnabled()) m_cancel->click();
        e->accept();
        return true;
      }
      if (m_cancel && (w == m_cancel || m_cancel->isAncestorOf(w))) return false;
    } else if (auto* janela = qobject_cast<QWindow*>(o)) {
      // held as the window system gave it, so that a key goes where the
      // focus is when it is given again, and a click moves no focus now
      if (m_hold) {
        const bool tecla = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
        if (tecla && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
          if (e->type() == QEvent::KeyPress && m_cancel && m_cancel->isEnabled()) m_cancel->click();
          e->accept();
          return true;
        }
        if (!tecla && noCancela(janela, e)) return false;
        if (tecla || dePonteiro(e)) return m_hold(o, e);
      }
      if (e->type() != QEvent::Shortcut) return false;
    }
    if (m_hold) return m_hold(o, e);
    // taken here, so that no shortcut fires and nothing else sees it
    e->accept();
    return true;
  }
  bool closeAsked() const { return m_closeAsked; }

 private:
  static bool dePonteiro(const QEvent* e) {
    switch (e->type()) {
      case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: case QEvent::Wheel: return true;
      default: return false;
    }
  }
  // Whether a pointer's event on a window falls on the cancel button.
  bool noCancela(const QWindow* janela, const QEvent* e) const {
    if (!m_cancel || !dePonteiro(e)) return false;
    const QWidget* topo = m_cancel->window();
    if (topo->windowHandle() != janela) return false;
    const QPoint p = static_cast<const QSinglePointEvent*>(e)->position().toPoint();
    const QWidget* alvo = topo->childAt(p);
    return alvo && (alvo == m_cancel || m_cancel->isAncestorOf(alvo));
  }
  QPointer<QAbstractButton> m_cancel;
  QPointer<QWidget> m_modalAntes;
  Retem m_hold;
  bool m_closeAsked = false;
};

// One call waiting for the server, handed to the thread that runs them.
struct EsperaDoServidor {
  const std::function<void()>* job = nullptr;
  std::mutex m;
  std::condition_variable cv;
  bool feita = false;
  db::ServerCallEnd fim;  // how the job ended, once feita
  QEventLoop* laco = nullptr;  // the windows' thread's, while it shows the wait
};

// The thread the calls waiting for a server run on, one at a time, for the
// program's life.
class QuemEspera {
 public:
  static QuemEspera& instancia() {
    static QuemEspera* q = new QuemEspera;  // never destroyed: its thread outlives static destruction
    return *q;
  }
  void entrega(std::shared_ptr<EsperaDoServidor> e) {
    {
      const std::lock_guard<std::mutex> l(m_m);
      m_fila.push_back(std::move(e));
    }
    m_cv.notify_one();
  }

 private:
  QuemEspera() { std::thread([this] { roda(); }).detach(); }
  void roda() {
    for (;;) {
      std::shared_ptr<EsperaDoServidor> e;
      {
        std::unique_lock<std::mutex> l(m_m);
        m_cv.wait(l, [this] { return !m_fila.empty(); });
        e = std::move(m_fila.front());
        m_fila.pop_front();
      }
      (*e->job)();  // its failure is the job's to hand back
      const db::ServerCallEnd fim = db::lastServerCallEnd();
      {
        const std::lock_guard<std::mutex> l(e->m);
        e->fim = fim;
        e->feita = true;
      }
      e->cv.notify_all();
      // the windows' thread, if it shows the wait, ends it
      QMetaObject::invokeMethod(qApp, [e] { if (e->laco) e->laco->quit(); }, Qt::QueuedConnection);
    }
  }
  std::mutex m_m;
  std::condition_variable m_cv;
  std::deque<std::shared_ptr<EsperaDoServidor>> m_fila;
};

// The strip along the bottom of the window the user works in.
class FaixaDeEspera {
 public:
  FaixaDeEspera() {
    // a message keeps its buttons in sight: the strip goes on the window beneath
    const auto mensagem = [](const QWidget* w) {
      return qobject_cast<const QMessageBox*>(w) || qobject_cast<const MessageWindowBase*>(w);
    };
    QWidget* janela = QApplication::activeModalWidget();
    if (!janela) janela = QApplication::activeWindow();
    while (janela && mensagem(janela)) janela = janela->parentWidget() ? janela->parentWidget()->window() : nullptr;
    if (!janela)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !mensagem(w) && !w->isHidden() && w->windowType() != Qt::Popup) {
          janela = w;
          break;
        }
    if (!janela) return;
    auto* faixa = new QLabel(QStringLiteral("AGUARDANDO O SERVIDOR…"), janela);
    faixa->setObjectName(QStringLiteral("EsperaServidor"));
    faixa->setAlignment(Qt::AlignCenter);
    faixa->setAutoFillBackground(true);
    QPalette p = faixa->palette();
    p.setColor(QPalette::Window, tcolor(0x8CFFFF));
    p.setColor(QPalette::WindowText, Qt::black);
    faixa->setPalette(p);
    QFont f = faixa->font();
    f.setBold(true);
    faixa->setFont(f);
    const int altura = std::max(28, faixa->sizeHint().height() + 8);
    faixa->setGeometry(0, std::max(0, janela->height() - altura), janela->width(), altura);
    faixa->raise();
    faixa->show();
    m_faixa = faixa;
  }
  ~FaixaDeEspera() {
    if (!m_faixa) return;
    // hidden first and freed from the event loop, as the busy bar is
    m_faixa->hide();
    m_faixa->deleteLater();
  }

 private:
  QPointer<QLabel> m_faixa;
};

int g_esperando = 0;  // waits shown by the windows' thread now

// One event of the user's held while a wait of the program's own went on,
// and where it went: a window (as the window system delivers it) or, for
// one sent to a widget directly, that widget.
struct Retido {
  QPointer<QObject> para;
  std::unique_ptr<QEvent> evento;
};
using Retidos = std::vector<Retido>;

// While a call the program started by itself (a timer's, a queued one, a
// paint's) waits for the server, what the user does is held, in order,
// instead of being dropped: the user did not ask for that wait. Windows do
// not close meanwhile either (a close is held too); shortcuts wait for the
// key to be given again.
class Retem : public QObject {
 public:
  explicit Retem(Retidos& retidos) : m_retidos(retidos), m_modalAntes(QApplication::activeModalWidget()) {}

  bool eventFilter(QObject* o, QEvent* e) override {
    if (daModalNova(o, m_modalAntes)) return false;
    auto* janela = qobject_cast<QWindow*>(o);
    switch (e->type()) {
      case QEvent::Close:
        if (!janela || !e->spontaneous()) return false;
        guarda(o, e);
        e->ignore();
        return true;
      case QEvent::ShortcutOverride:
        // the key goes on as a key, and is held as one
        e->accept();
        return true;
      case QEvent::Shortcut:
        e->accept();
        return true;
      case QEvent::MouseMove:
        // only a drag matters when it is given again
        if (static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton && (janela || qobject_cast<QWidget*>(o)))
          guarda(o, e);
        return true;
      case QEvent::MouseButtonDblClick:
        // made again by the window system from the press when it is given again
        if (!janela && qobject_cast<QWidget*>(o)) guarda(o, e);
        return true;
      case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::Wheel:
      case QEvent::KeyPress: case QEvent::KeyRelease:
        if (janela || qobject_cast<QWidget*>(o)) guarda(o, e);
        return true;
      case QEvent::ContextMenu: case QEvent::InputMethod: case QEvent::TouchBegin: case QEvent::TouchUpdate:
      case QEvent::TouchEnd: case QEvent::TouchCancel: case QEvent::TabletPress: case QEvent::TabletMove:
      case QEvent::TabletRelease: case QEvent::Gesture: case QEvent::NativeGesture: case QEvent::DragEnter:
      case QEvent::DragMove: case QEvent::Drop:
        e->accept();
        return true;
      default:
        return false;
    }
  }

 private:
  void guarda(QObject* o, const QEvent* e) { m_retidos.push_back({o, std::unique_ptr<QEvent>(e->clone())}); }
  Retidos& m_retidos;
  QPointer<QWidget> m_modalAntes;
};

// Whether anything held would have done something (a click, a key, a close).
bool algoFeito(const Retidos& retidos) {
  return std::any_of(retidos.begin(), retidos.end(), [](const Retido& r) {
    switch (r.evento->type()) {
      case QEvent::MouseButtonPress: case QEvent::MouseButtonDblClick: case QEvent::Close: return true;
      case QEvent::KeyPress: {
        const int k = static_cast<const QKeyEvent*>(r.evento.get())->key();
        return k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta &&
               k != Qt::Key_AltGr;
      }
      default: return false;
    }
  });
}

QString naoFeitoText(bool cortada) {
  const QString inicio =
      cortada ? QStringLiteral("O SERVIDOR DO BANCO DE DADOS NÃO RESPONDEU EM %1 SEGUNDOS")
                    .arg(qMax(1, (db::serverWait() + 999) / 1000))
              : QStringLiteral("A LIGAÇÃO COM O SERVIDOR DO BANCO DE DADOS CAIU");
  return inicio + QStringLiteral(
                      ": O QUE FOI CLICADO OU DIGITADO ENQUANTO O PROGRAMA ESPERAVA POR ELE NÃO FOI FEITO, E NADA "
                      "DISSO FOI GRAVADO. VERIFIQUE O SERVIDOR E A REDE E FAÇA DE NOVO: O PROGRAMA SE LIGA DE NOVO AO "
                      "SERVIDOR ASSIM QUE ELE RESPONDER.");
}

}  // namespace
}  // namespace ui

// The window system's own way in, as Qt's test library uses it: a key or a
// click given this way goes where one from the keyboard or mouse goes.
void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global, Qt::MouseButtons state,
                         Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods, const QString& text,
                       bool autorep, ushort count);

namespace ui {

namespace {

// The held events given again, in order, as the window system gives them
// (a key's shortcut tried first), once the program's wait is over: a click
// then does what it would have done. A window gone or hidden meanwhile
// takes nothing.
void daDeNovo(Retidos& retidos) {
  for (Retido& r : retidos) {
    if (!r.para) continue;
    QEvent* e = r.evento.get();
    if (auto* janela = qobject_cast<QWindow*>(r.para.data())) {
      if (!janela->isVisible()) continue;
      switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseMove: {
          const auto* m = static_cast<QMouseEvent*>(e);
          qt_handleMouseEvent(janela, m->position(), m->globalPosition(), m->buttons(), m->button(), m->type(),
                              m->modifiers(), int(m->timestamp()));
          break;
        }
        case QEvent::KeyPress: case QEvent::KeyRelease: {
          const auto* k = static_cast<QKeyEvent*>(e);
          qt_handleKeyEvent(janela, k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                            ushort(k->count()));
          break;
        }
        default:
          QCoreApplication::sendEvent(janela, e);
          break;
      }
      continue;
    }
    if (auto* w = qobject_cast<QWidget*>(r.para.data()); w && w->isVisible() && w->isEnabled())
      QCoreApplication::sendEvent(w, e);
  }
}

// What was held in a wait of the program's that ended: given again from
// the event loop once the code that waited has gone on; or, where the wait
// ran out (or the server went away), told not done.
// From a timer: a wait's own loop runs no timers, so neither the message
// nor what is given again ever runs inside another wait.
void depoisDaEspera(Retidos retidos, const db::ServerCallEnd& fim) {
  if (retidos.empty()) return;
  if (fim.lost) {
    if (!algoFeito(retidos)) return;
    const QString texto = naoFeitoText(fim.cut);
    QTimer::singleShot(0, qApp, [texto] { Dialogs::messageBox(texto, Icon::Warning); });
    return;
  }
  auto dados = std::make_shared<Retidos>(std::move(retidos));
  QTimer::singleShot(0, qApp, [dados] { daDeNovo(*dados); });
}

void esperaDoServidor(const std::function<void()>& job) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!qobject_cast<QApplication*>(app) || QThread::currentThread() != app->thread()) {
    job();
    return;
  }
  // a wait the user did not start takes nothing of what the user does
  const bool doPrograma = !Aplicacao::doUsuario();
  auto e = std::make_shared<EsperaDoServidor>();
  e->job = &job;
  QuemEspera::instancia().entrega(e);
  {
    std::unique_lock<std::mutex> l(e->m);
    if (e->cv.wait_for(l, std::chrono::seconds(1), [&] { return e->feita; })) return;
    if (g_esperando > 0) {
      e->cv.wait(l, [&] { return e->feita; });
      return;
    }
  }
  ++g_esperando;
  Retidos retidos;
  {
    const FaixaDeEspera faixa;
    // the user's input goes nowhere meanwhile (or, in the program's own
    // wait, is held), and no window closes
    OnlyCancel nada(nullptr);
    Retem retem(retidos);
    QObject* filtro = doPrograma ? static_cast<QObject*>(&retem) : &nada;
    qApp->installEventFilter(filtro);
    QEventLoop laco;
    e->laco = &laco;
    const auto feita = [&] {
      const std::lock_guard<std::mutex> l(e->m);
      return e->feita;
    };
    // no timer fires meanwhile (a window's own would start work of its own)
    while (!feita()) laco.exec(QEventLoop::X11ExcludeTimers);
    e->laco = nullptr;
    qApp->removeEventFilter(filtro);
  }
  --g_esperando;
  db::ServerCallEnd fim;
  {
    const std::lock_guard<std::mutex> l(e->m);
    fim = e->fim;
  }
  depoisDaEspera(std::move(retidos), fim);
}

void run(QWidget* panel, const std::function<void()>& work, QAbstractButton* cancel, std::atomic<bool>* cancelled,
         bool* closeAsked) {
  if (closeAsked) *closeAsked = false;
  const bool doPrograma = !Aplicacao::doUsuario();
  Retidos retidos;
  const QPointer<QWidget> focoAntes = QApplication::focusWidget();
  BusyBar* bar = nullptr;
  // only a hidden progress panel is shown, and only what was shown here is
  // hidden again: the panel or window given stays as its caller left it
  bool shown = false;
  if (panel) {
    bar = new BusyBar(panel);
    bar->setObjectName(QStringLiteral("BarraOcupado"));
    const QRect r = panel->rect();
    if (holdsControls(panel))
      bar->setGeometry(0, std::max(0, r.height() - kStripHeight), r.width(), std::min(kStripHeight, r.height()));
    else
      bar->setGeometry(r);
    if (panel->isHidden() && !panel->isWindow()) {
      panel->show();
      shown = true;
    }
    bar->show();
    bar->raise();
    bar->start();
  }
  QEventLoop loop;
  QFutureWatcher<void> watcher;
  QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
  std::exception_ptr failure;
  watcher.setFuture(QtConcurrent::run([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
  }));
  if (!watcher.isFinished()) {
    if (cancel) {
      const QPointer<QAbstractButton> button = cancel;
      const bool wasEnabled = button->isEnabled();
      Retem retem(retidos);
      OnlyCancel only(button, doPrograma ? OnlyCancel::Retem([&retem](QObject* o, QEvent* e) {
        return retem.eventFilter(o, e);
      })
                                         : OnlyCancel::Retem());
      qApp->installEventFilter(&only);
      const auto c = QObject::connect(button, &QAbstractButton::clicked, [cancelled] { *cancelled = true; });
      button->setEnabled(true);
      loop.exec();
      QObject::disconnect(c);
      qApp->removeEventFilter(&only);
      if (closeAsked) *closeAsked = only.closeAsked();
      if (button) button->setEnabled(wasEnabled);
    } else {
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
  }
  watcher.waitForFinished();
  if (bar) {
    bar->stop();
    // hidden first and freed from the event loop: a widget freed while shown
    // makes Qt tell the widget under the pointer about it, from inside the
    // widget tree being torn down
    bar->hide();
    bar->deleteLater();
    if (shown) panel->hide();
  }
  if (!retidos.empty()) {
    // what was typed goes where it was typed, not to the cancel clicked since
    if (focoAntes && cancel && QApplication::focusWidget() == cancel) focoAntes->setFocus(Qt::OtherFocusReason);
    auto dados = std::make_shared<Retidos>(std::move(retidos));
    QTimer::singleShot(0, qApp, [dados] { daDeNovo(*dados); });
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void installServerWait() { db::setServerWaitRunner(esperaDoServidor); }

void runBusy(QWidget* panel, const std::function<void()>& work) { run(panel, work, nullptr, nullptr, nullptr); }

void runBusy(QWidget* panel, const std::function<void()>& work, QAbstractButton* cancel, std::atomic<bool>& cancelled,
             bool* closeAsked) {
  run(panel, work, cancel, &cancelled, closeAsked);
}

}  // namespace ui
