#include "platform/ui/Aplicacao.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <exception>
#include <optional>
#include <vector>
#include <typeinfo>
#include <new>

#include "platform/db/Db.h"
#include "platform/shell/Shell.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Configuracao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageModality.h"

namespace ui {

namespace {

bool g_avisando = false;
int g_nivel = 0;
int g_naGrade = 0;

// Who started what each thread handles now, innermost last: a work is the
// user's when the innermost of its starting events is the user's input.
thread_local std::vector<bool> t_doUsuario;

// Events that start work of their own: the user's input (true), the
// program's own (false). The rest (focus, show, resize...) are handled
// for whatever event caused them, and start nothing of their own unless
// the loop hands them over first.
std::optional<bool> comeca(const QEvent* e, bool foraDeTudo) {
  switch (e->type()) {
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
    case QEvent::Wheel: case QEvent::ContextMenu: case QEvent::InputMethod: case QEvent::Drop:
    case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd:
    case QEvent::TabletPress: case QEvent::TabletRelease:
      return true;
    case QEvent::Close:
      // the title bar's close (a close by code comes from inside something else)
      if (e->spontaneous()) return true;
      break;
    case QEvent::Timer: case QEvent::ZeroTimerEvent: case QEvent::MetaCall: case QEvent::DeferredDelete:
    case QEvent::UpdateRequest: case QEvent::UpdateLater: case QEvent::Paint: case QEvent::SockAct:
      return false;
    default:
      if (e->type() >= QEvent::User) return false;
      break;
  }
  if (foraDeTudo) return false;
  return std::nullopt;
}

// An event a grid's cell edit may end in (its delegate's queued commit, a
// key or the focus leaving the editor, a click or key in the grid): Qt
// closes the editor itself once it is handled.
bool daGrade(QObject* receptor, QEvent* e) {
  switch (e->type()) {
    case QEvent::MetaCall: return qobject_cast<QAbstractItemDelegate*>(receptor) != nullptr;
    case QEvent::FocusOut:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      for (auto* w = qobject_cast<QWidget*>(receptor); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w)) return true;
      return false;
    default: return false;
  }
}

void avisa(const char* tipo, const char* texto, bool semMemoria) {
  qWarning("Erro inesperado (%s) tratado pelo laço de eventos: %s", tipo, texto);
  // an exception while the message itself is up is only logged
  if (g_avisando) return;
  g_avisando = true;
  try {
    Dialogs::messageBox(textoErroInesperado(semMemoria), Icon::Error);
  } catch (...) {
  }
  g_avisando = false;
}

bool editavel(QObject* o) {
  if (auto* p = qobject_cast<QPlainTextEdit*>(o)) return !p->isReadOnly();
  if (auto* t = qobject_cast<QTextEdit*>(o)) return !t->isReadOnly();
  return false;
}

// Qt 6.4 pastes into a text box by reading the first of the clipboard's
// formats, also when it has none (nothing copied since the session began,
// or the program that copied has ended): the program ended there. Such a
// paste, by the keys or the middle button, finds nothing to paste and does
// nothing.
bool colaDoVazio(QObject* receptor, QEvent* e) {
  QClipboard::Mode modo;
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) &&
      editavel(receptor)) {
    modo = QClipboard::Clipboard;
  } else if (e->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton && receptor->parent() &&
             editavel(receptor->parent())) {
    modo = QClipboard::Selection;
  } else {
    return false;
  }
  const QMimeData* dados = QGuiApplication::clipboard()->mimeData(modo);
  if (dados && !dados->formats().isEmpty()) return false;
  e->accept();
  return true;
}

}  // namespace

QString textoErroInesperado(bool semMemoria) {
  if (semMemoria)
    return QStringLiteral(
        "FALTOU MEMÓRIA PARA TERMINAR A OPERAÇÃO: ELA FOI INTERROMPIDA E O PROGRAMA CONTINUA. "
        "O QUE ESTAVA SENDO GRAVADO NÃO FOI GRAVADO. FECHE OUTRAS JANELAS OU PROGRAMAS E TENTE DE NOVO.");
  return QStringLiteral(
      "OCORREU UM ERRO INESPERADO: A OPERAÇÃO FOI INTERROMPIDA E O PROGRAMA CONTINUA. CONFIRA SE O QUE "
      "ESTAVA SENDO FEITO FOI GRAVADO E TENTE DE NOVO; SE O ERRO VOLTAR, CHAME O SUPORTE (OS DETALHES "
      "ESTÃO NO REGISTRO DO PROGRAMA).");
}

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {
  acompanhaCliques();
  // a wait for a database server shows itself and holds the input off
  installServerWait();
  // a setting typed wrong, wherever it is read, is told to the user
  shell::Settings::setWarningListener(avisaConfiguracao);
}

int Aplicacao::nivelDeEventos() { return g_nivel; }

bool Aplicacao::doUsuario() { return t_doUsuario.empty() || t_doUsuario.back(); }

Aplicacao::DoPrograma::DoPrograma() { t_doUsuario.push_back(false); }
Aplicacao::DoPrograma::~DoPrograma() { t_doUsuario.pop_back(); }

bool Aplicacao::celulaEmCurso() { return g_naGrade > 0; }

bool Aplicacao::notify(QObject* receiver, QEvent* event) {
  struct Nivel {
    Nivel() { ++g_nivel; }
    ~Nivel() { --g_nivel; }
  } nivel;
  struct NaGrade {
    bool conta;
    ~NaGrade() {
      if (conta) --g_naGrade;
    }
  } naGrade{daGrade(receiver, event)};
  if (naGrade.conta) ++g_naGrade;
  struct Origem {
    bool poe;
    ~Origem() {
      if (poe) t_doUsuario.pop_back();
    }
  } origem{false};
  if (const std::optional<bool> doUsuario = comeca(event, t_doUsuario.empty())) {
    t_doUsuario.push_back(*doUsuario);
    origem.poe = true;
  }
  try {
    if (colaDoVazio(receiver, event)) return true;
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc& e) {
    avisa("bad_alloc", e.what(), true);
  } catch (const db::Error& e) {
    // a failure the database layer already put in the user's words (a
    // lost server, a row another workstation holds...) is told as itself
    if (e.kind() == db::Error::Kind::Other) {
      avisa(typeid(e).name(), e.what(), false);
    } else {
      qWarning("Erro do banco de dados tratado pelo laço de eventos: %s", qPrintable(e.detail()));
      if (!g_avisando) {
        g_avisando = true;
        try {
          Dialogs::messageBox(e.text(), Icon::Warning);
        } catch (...) {
        }
        g_avisando = false;
      }
    }
  } catch (const std::exception& e) {
    avisa(typeid(e).name(), e.what(), false);
  } catch (...) {
    avisa("desconhecido", "", false);
  }
  return false;
}

}  // namespace ui
