#include "platform/ui/MessageModality.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Aplicacao.h"
#include "platform/ui/MessageWindow.h"

namespace ui {

namespace {

constexpr const char* kPropSinais = "sinaisDeClique";

// A window-modal window owned by a window that is never shown blocks nothing
// in Qt's eyes (it still is the application's modal window, for whoever asks
// for it); the filter below does the blocking instead, where it sees the
// clicks. On X11 such a window is kept above the program's windows, as a
// window without an owner is.
QWindow& donoDasMensagens() {
  static QWindow* dono = new QWindow;
  return *dono;
}

bool entradaDoUsuario(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// What is kept, after a click closed a message, to be handed on in order.
bool seReentrega(QEvent::Type t) {
  return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick ||
         t == QEvent::MouseMove || t == QEvent::KeyPress || t == QEvent::KeyRelease;
}

// What closes a message: a press (on it, on its frame's close button, or
// beneath it) or a key that answers it. (The window system's close is also
// how the code closes one: it is left alone.)
bool fechariaAMensagem(const QEvent& e) {
  switch (e.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
      return true;
    case QEvent::KeyPress: {
      const int k = static_cast<const QKeyEvent&>(e).key();
      return k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
    }
    default:
      return false;
  }
}

// The window kinds Qt never blocks under a modal window either.
bool nuncaBloqueada(const QWindow* w) {
  const Qt::WindowType t = w->type();
  return t == Qt::Popup || t == Qt::ToolTip || t == Qt::SplashScreen || w == &donoDasMensagens();
}

// Whether a modal window now open keeps input from w.
bool bloqueadaAgora(QWindow* w) {
  QWindow* modal = QGuiApplication::modalWindow();
  return modal && modal != w && !modal->isAncestorOf(w, QWindow::IncludeTransients) && !nuncaBloqueada(w);
}

// What is handed on later. A mouse event's point is the pointer's own,
// which every mouse event made after it moves on: a mouse event is kept as
// its values and made again just before it is sent.
struct EventoGuardado {
  QPointer<QWindow> janela;
  QEvent::Type tipo = QEvent::None;
  QPointF posicao, global;
  Qt::MouseButton botao = Qt::NoButton;
  Qt::MouseButtons botoes;
  Qt::KeyboardModifiers modificadores;
  quint64 quando = 0;
  const QPointingDevice* dispositivo = nullptr;
  std::unique_ptr<QEvent> tecla;

  EventoGuardado(QWindow* w, const QEvent& e) : janela(w), tipo(e.type()) {
    if (const auto* m = dynamic_cast<const QMouseEvent*>(&e)) {
      posicao = m->position();  // a top-level window's scene is its own area
      global = m->globalPosition();
      botao = m->button();
      botoes = m->buttons();
      modificadores = m->modifiers();
      quando = m->timestamp();
      dispositivo = m->pointingDevice();
    } else {
      tecla.reset(e.clone());
    }
  }
  void entrega() const {
    if (tecla) {
      QCoreApplication::sendEvent(janela, tecla.get());
      return;
    }
    QMouseEvent m(tipo, posicao, posicao, global, botao, botoes, modificadores, dispositivo);
    m.setTimestamp(quando);
    QCoreApplication::sendEvent(janela, &m);
  }
};

// A press, to tell whether the next one makes a double click with it.
struct Pressao {
  quint64 quando = 0;
  QPointF onde;
  Qt::MouseButton botao = Qt::NoButton;
  explicit Pressao(const QMouseEvent& m) : quando(m.timestamp()), onde(m.globalPosition()), botao(m.button()) {}
  // m (a press or a double click) is the second click of a double click
  // begun by this press
  bool fazDuploCom(const QMouseEvent& m) const {
    const QPointF d = m.globalPosition() - onde;
    const int distancia = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    return m.button() == botao && m.timestamp() >= quando &&
           m.timestamp() - quando <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
           d.x() * d.x() + d.y() * d.y() <= distancia * distancia;
  }
};

void piscaJanela(QDialog& d) {
  auto* pisca = d.findChild<QTimer*>(QStringLiteral("PiscaClique"), Qt::FindDirectChildrenOnly);
  if (!pisca) {
    pisca = new QTimer(&d);
    pisca->setObjectName(QStringLiteral("PiscaClique"));
    pisca->setInterval(90);
    const QPalette normal = d.palette();
    QObject::connect(pisca, &QTimer::timeout, &d, [&d, pisca, normal] {
      const int vez = pisca->property("vez").toInt() + 1;
      pisca->setProperty("vez", vez);
      QPalette p = normal;
      if (vez % 2 == 1) p.setColor(QPalette::Window, normal.color(QPalette::Highlight));
      d.setPalette(p);
      if (vez >= 6) pisca->stop();
    });
  }
  pisca->setProperty("vez", 0);
  pisca->start();
}

class BloqueioDasMensagens : public QObject {
 public:
  static BloqueioDasMensagens& instancia() {
    static BloqueioDasMensagens* b = [] {
      auto* n = new BloqueioDasMensagens;
      qApp->installEventFilter(n);
      return n;
    }();
    return *b;
  }

  int exec(QDialog& d, CliqueAbaixo clique) {
    // a click kept for a message before this one was spent closing it
    descarta();
    d.setWindowModality(Qt::WindowModal);
    d.winId();
    d.windowHandle()->setTransientParent(&donoDasMensagens());
    // right after another message closed, what the user pressed was aimed at
    // that one (its "✕", Enter): it comes in the same place, or while the
    // other was closing by itself, and must not close this one unseen
    QDeadlineTimer protecao;
    if (m_fechou.isValid() && m_fechou.elapsed() < kLogoApos) protecao.setRemainingTime(kLogoApos - m_fechou.elapsed());
    m_abertas.push_back({&d, clique, m_ultimaPressao, protecao});
    int r = 0;
    try {
      r = d.exec();
    } catch (...) {
      fecha(d);
      throw;
    }
    fecha(d);
    // after the code that showed the message has gone on, as if the click
    // had come after the message
    if (m_gravando) entregaDepois();
    return r;
  }

  bool aceitaResposta(const QDialog& d) const {
    for (const Aberta& a : m_abertas)
      if (a.janela == &d) return a.protecao.hasExpired();
    return true;
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // what the window system sends reaches a window before its widgets
    if (!e->spontaneous() || !entradaDoUsuario(e->type())) return false;
    auto* janela = qobject_cast<QWindow*>(o);
    if (!janela || nuncaBloqueada(janela)) return false;
    const auto* mouse = dynamic_cast<const QMouseEvent*>(e);
    // the rest of a click dropped: its double click, moves and release
    if (m_descartando != Qt::NoButton && mouse && e->type() != QEvent::MouseButtonPress) {
      if (e->type() == QEvent::MouseButtonRelease && mouse->button() == m_descartando) m_descartando = Qt::NoButton;
      return true;
    }
    m_descartando = Qt::NoButton;
    if (e->type() == QEvent::MouseButtonPress) m_ultimaPressao.emplace(*mouse);
    Aberta* topo = m_abertas.empty() ? nullptr : &m_abertas.back();
    QWindow* daMensagem = topo && topo->janela && topo->janela->isVisible() ? topo->janela->windowHandle() : nullptr;
    if (daMensagem && QGuiApplication::modalWindow() == daMensagem) {
      if (!topo->protecao.hasExpired() && fechariaAMensagem(*e)) {
        if (mouse) {
          m_descartando = mouse->button();
          if (e->type() == QEvent::MouseButtonPress) sinaliza(*topo->janela);
        }
        return true;
      }
      // the second click of a double click whose first one made the message
      // come (a button that ends with a message): it was for the button,
      // already pressed, and the message stays for the user to read
      if (e->type() == QEvent::MouseButtonPress && topo->pressaoAntes && topo->pressaoAntes->fazDuploCom(*mouse)) {
        topo->pressaoAntes.reset();
        m_descartando = mouse->button();
        return true;
      }
      if (janela == daMensagem || daMensagem->isAncestorOf(janela, QWindow::IncludeTransients)) {
        // a press on the message itself closes it; a second one making a
        // double click with it was aimed at what lies under the message
        if (e->type() == QEvent::MouseButtonPress && topo->clique == CliqueAbaixo::Fecha)
          m_fechouComPressao.emplace(*mouse);
        return false;
      }
      if (m_gravando) {
        grava(janela, *e);
        return true;
      }
      // a double click's second press comes first, and has been answered
      if (e->type() == QEvent::MouseButtonPress) {
        if (topo->clique == CliqueAbaixo::Fecha) {
          m_gravando = true;
          grava(janela, *e);
          topo->janela->accept();
        } else {
          sinaliza(*topo->janela);
        }
      }
      return true;
    }
    // the double click of a press that closed a message on its own area
    // goes, with that press, to where it lands
    if (e->type() == QEvent::MouseButtonDblClick && m_fechouComPressao && m_fechouComPressao->fazDuploCom(*mouse)) {
      m_fechouComPressao.reset();
      if (!m_gravando) entregaDepois();
      m_gravando = true;
      QMouseEvent pressao(QEvent::MouseButtonPress, mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
                          mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
      pressao.setTimestamp(mouse->timestamp());
      m_gravados.emplace_back(janela, pressao);
      m_gravados.emplace_back(janela, *e);
      return true;
    }
    if (e->type() == QEvent::MouseButtonPress && m_fechouComPressao && !m_fechouComPressao->fazDuploCom(*mouse))
      m_fechouComPressao.reset();
    if (m_gravando && seReentrega(e->type())) {
      grava(janela, *e);
      return true;
    }
    return false;
  }

 private:
  struct Aberta {
    QPointer<QDialog> janela;
    CliqueAbaixo clique;
    std::optional<Pressao> pressaoAntes;  // the last press before the message came
    QDeadlineTimer protecao;  // until then it takes nothing that would close it
  };
  void fecha(QDialog& d) {
    m_fechou.start();
    for (auto it = m_abertas.begin(); it != m_abertas.end(); ++it)
      if (it->janela == &d) {
        m_abertas.erase(it);
        break;
      }
  }

  void grava(QWindow* janela, const QEvent& e) {
    if (!seReentrega(e.type())) return;
    // the press that made a double click reaches no widget: the double
    // click comes in its place, with the same time
    if (e.type() == QEvent::MouseButtonDblClick && !m_gravados.empty() && m_gravados.back().janela == janela &&
        m_gravados.back().tipo == QEvent::MouseButtonPress &&
        m_gravados.back().quando == static_cast<const QMouseEvent&>(e).timestamp())
      m_gravados.pop_back();
    m_gravados.emplace_back(janela, e);
  }

  void descarta() {
    m_gravados.clear();
    m_gravando = false;
  }

  // Once the handler that was running then (the one that showed the
  // message) has gone on: never from a loop it started meanwhile (a busy
  // bar's, a window's), where the click would run a handler inside it.
  void entregaDepois() {
    m_nivelDeQuemPediu = std::max(1, Aplicacao::nivelDeEventos());
    QTimer::singleShot(0, this, [this] { entrega(); });
  }

  void entrega() {
    // what was recorded up to now waits after what waited already
    for (EventoGuardado& g : m_gravados) m_esperando.push_back(std::move(g));
    descarta();
    if (m_esperando.empty()) return;
    if (Aplicacao::nivelDeEventos() > m_nivelDeQuemPediu) {
      QTimer::singleShot(20, this, [this] { entrega(); });
      return;
    }
    std::vector<EventoGuardado> eventos = std::move(m_esperando);
    m_esperando.clear();
    for (const EventoGuardado& g : eventos) {
      // the window may be gone, or a window opened since then may keep the
      // click from it, as it would a click made now
      if (!g.janela || !g.janela->isVisible() || bloqueadaAgora(g.janela)) continue;
      g.entrega();
    }
  }

  static void sinaliza(QDialog& d) {
    d.setProperty(kPropSinais, d.property(kPropSinais).toInt() + 1);
    d.raise();
    d.activateWindow();
    QApplication::beep();
    piscaJanela(d);
  }

  std::vector<Aberta> m_abertas;  // the newest last
  std::vector<EventoGuardado> m_gravados;
  bool m_gravando = false;  // a click closed a message: it and what follows wait for their turn
  std::vector<EventoGuardado> m_esperando;  // taken from the recording, waiting for their turn
  int m_nivelDeQuemPediu = 1;
  std::optional<Pressao> m_ultimaPressao;
  std::optional<Pressao> m_fechouComPressao;  // a press on a message's own area closed it
  Qt::MouseButton m_descartando = Qt::NoButton;
  QElapsedTimer m_fechou;  // since a message last closed
  static constexpr qint64 kLogoApos = 400;
};

}  // namespace

namespace {

// The window shown last, until a window is activated after it (it, or one
// the user went to): the window system activates a new window a moment
// after it shows, and meanwhile the one it was opened from is still the
// active one.
class JanelasMostradas : public QObject {
 public:
  static JanelasMostradas& instancia() {
    static JanelasMostradas* j = [] {
      auto* n = new JanelasMostradas;
      qApp->installEventFilter(n);
      return n;
    }();
    return *j;
  }
  QWidget* porAtivar() const { return m_mostrada && m_mostrada->isVisible() ? m_mostrada.data() : nullptr; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow()) return false;
    switch (e->type()) {
      case QEvent::Show: {
        const Qt::WindowType t = w->windowType();
        // a message is no window the user works in; a window restored from
        // the taskbar shows spontaneously
        if (!e->spontaneous() && (t == Qt::Window || t == Qt::Dialog) && !qobject_cast<QMessageBox*>(w) &&
            !qobject_cast<MessageWindowBase*>(w))
          m_mostrada = w;
        break;
      }
      case QEvent::WindowActivate:
        m_mostrada = nullptr;
        break;
      case QEvent::Hide:
        if (w == m_mostrada) m_mostrada = nullptr;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  using QObject::QObject;
  QPointer<QWidget> m_mostrada;
};

}  // namespace

int execMensagem(QDialog& janela, CliqueAbaixo clique) { return BloqueioDasMensagens::instancia().exec(janela, clique); }

void acompanhaCliques() {
  BloqueioDasMensagens::instancia();
  JanelasMostradas::instancia();
}

QWidget* janelaPorAtivar() { return JanelasMostradas::instancia().porAtivar(); }

int sinaisDeClique(const QDialog& janela) { return janela.property(kPropSinais).toInt(); }

bool aceitaResposta(const QDialog& janela) { return BloqueioDasMensagens::instancia().aceitaResposta(janela); }

bool devolveFoco(QWidget* quemPediu) {
  if (!quemPediu || !quemPediu->isVisible() || !quemPediu->windowHandle() ||
      bloqueadaAgora(quemPediu->windowHandle()))
    return false;
  quemPediu->raise();
  quemPediu->activateWindow();
  return true;
}

}  // namespace ui
