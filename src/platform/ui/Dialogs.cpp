#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/ui/Aplicacao.h"
#include "platform/ui/MessageModality.h"
#include "platform/ui/MessageWindow.h"

namespace ui {

namespace {

Dialogs::Handler& handler() {
  static Dialogs::Handler h;
  return h;
}

QMap<int, Dialogs::Hook>& hooks() {
  static QMap<int, Dialogs::Hook> h;
  return h;
}

bool g_focoDevolvido = false;

// Messages, message boxes and questions on the screen now.
int g_mensagens = 0;
struct NaTela {
  NaTela() { ++g_mensagens; }
  ~NaTela() { --g_mensagens; }
};

int& modalDepth() {
  static int depth = 0;
  return depth;
}

QWidget* janelaQuePede(const QWidget* modal);

// The window a message box, a question or a file dialog opens over (and is
// centred on): a modal one open, or the window that asked; never none
// while there is one, or the window system puts it in a corner of the
// screen.
QWidget* activeParent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return janelaQuePede(nullptr);
}

void runHooks() {
  // Only when the outermost modal interaction ends: the window below is then
  // the one the user returns to.
  if (modalDepth() != 0) return;
  const auto copy = hooks();
  for (const auto& h : copy) h();
}

QMessageBox::Icon toQt(Icon i) {
  switch (i) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The handler's answer "show the real window".
struct MostraJanela {};

// A cell of a grid being edited in a window that shows: the editor is the
// child of the grid's viewport that holds the window's focus.
struct Edicao {
  QPointer<QAbstractItemView> grade;
  QPointer<QWidget> editor;
};

// The grid's state is its own (protected); its editing state is read
// through a member of a class made from it.
struct EstadoDaGrade : QAbstractItemView {
  static bool editando(const QAbstractItemView* g) { return (g->*(&EstadoDaGrade::state))() == EditingState; }
};

std::vector<Edicao> edicoesAbertas() {
  std::vector<Edicao> abertas;
  for (QWidget* janela : QApplication::topLevelWidgets()) {
    if (!janela->isVisible()) continue;
    for (QWidget* w = janela->focusWidget(); w && w != janela; w = w->parentWidget()) {
      QWidget* pai = w->parentWidget();
      auto* grade = pai ? qobject_cast<QAbstractItemView*>(pai->parentWidget()) : nullptr;
      if (grade && grade->viewport() == pai) {
        if (EstadoDaGrade::editando(grade)) abertas.push_back({grade, w});
        break;
      }
    }
  }
  return abertas;
}

// What is typed in the cell is kept (a commit already running is not run
// again) and the editor closed: a modal window's loop never runs with an
// editor open beneath it, which the grid could free while its own handler
// still holds it.
void terminaEdicoes() {
  for (const Edicao& e : edicoesAbertas()) {
    if (!e.grade || !e.editor) continue;
    QMetaObject::invokeMethod(e.grade, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, e.editor.data()));
    if (!e.grade || !e.editor || !EstadoDaGrade::editando(e.grade)) continue;
    if (Aplicacao::celulaEmCurso()) {
      // the grid's own store of the cell is under way and Qt closes the
      // editor when it ends: closed here, that close would reach a grid
      // that no longer holds it. Meanwhile the editor is out of sight and
      // its delegate no longer follows it (the window loses the focus to
      // the modal one)
      for (QAbstractItemDelegate* d : {e.grade->itemDelegate(), e.grade->itemDelegateForIndex(e.grade->currentIndex())})
        if (d) e.editor->removeEventFilter(d);
      e.grade->setFocus(Qt::OtherFocusReason);
      e.editor->hide();
      continue;
    }
    QMetaObject::invokeMethod(e.grade, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, e.editor.data()),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
  }
}

// Messages that only tell something, asked for while a cell was being
// edited: the code that asked (a grid's commit, a model's change) goes on
// and ends first, then they show, in order.
struct Adiada {
  std::function<QVariant()> mostra;
  QPointer<QWidget> quemPediu;
  int nivel = 1;  // of the handler that asked (Aplicacao::nivelDeEventos)
};
std::deque<Adiada>& adiadas() {
  static std::deque<Adiada> a;
  return a;
}

// The window the focus was last given back to after a modal interaction.
QPointer<QWidget> g_devolvida;

// The window the user was in when the modal interaction was asked for.
// Right after another modal window closed the window system may have made
// none active yet (on X11 the focus is then nowhere until it arrives): the
// one that asked is still the window the focus was just given back to.
// A modal window shown before it is run (a preview built on the screen)
// is not the one that asked: the window beneath it is.
// A window just shown and not yet activated is the one that asks: what it
// asks for while it comes up (a message on opening, a modal window opened
// from its first activation) belongs to it, not to the window it was
// opened from, which is still the active one.
QWidget* janelaQuePede(const QWidget* modal) {
  QWidget* w = QApplication::activeWindow();
  if (QWidget* nova = janelaPorAtivar(); nova && nova != modal && !QApplication::activeModalWidget()) w = nova;
  if (!w)
    if (QWidget* f = QApplication::focusWidget()) w = f->window();
  if (w && w != modal) return w;
  if (modal && modal->parentWidget()) return modal->parentWidget()->window();
  return g_devolvida && g_devolvida->isVisible() && g_devolvida != modal ? g_devolvida.data() : nullptr;
}

bool devolve(QWidget* quemPediu) {
  const bool ok = devolveFoco(quemPediu);
  if (ok) g_devolvida = quemPediu;
  return ok;
}

bool soInforma(const Dialogs::Event& e) {
  return e.kind == Dialogs::Kind::Mensagem || e.kind == Dialogs::Kind::AvisoPedido ||
         e.kind == Dialogs::Kind::MessageBox || (e.kind == Dialogs::Kind::Question && e.tipo == int(Buttons::Ok));
}

void mostraAdiadas() {
  static bool mostrando = false;
  if (mostrando) return;  // the one showing takes the next when it closes
  mostrando = true;
  while (!adiadas().empty()) {
    const Adiada a = std::move(adiadas().front());
    adiadas().pop_front();
    terminaEdicoes();
    ++modalDepth();
    {
      const NaTela naTela;
      a.mostra();
    }
    --modalDepth();
    g_focoDevolvido = devolve(a.quemPediu);
    runHooks();
  }
  mostrando = false;
}

// From the event loop, once the handler that asked has gone on (never
// from a loop it started meanwhile).
void mostraAdiadasDepois(int espera) {
  QTimer::singleShot(espera, qApp, [] {
    if (adiadas().empty()) return;
    if (Aplicacao::nivelDeEventos() > adiadas().front().nivel) return mostraAdiadasDepois(20);
    mostraAdiadas();
  });
}

QVariant mostraJanela(const Dialogs::Event& e, const std::function<QVariant()>& real) {
  QPointer<QWidget> quemPediu = janelaQuePede(e.dialog);
  if (soInforma(e) && !edicoesAbertas().empty()) {
    adiadas().push_back({real, quemPediu, std::max(1, Aplicacao::nivelDeEventos())});
    if (adiadas().size() == 1) mostraAdiadasDepois(0);
    // nothing showed: the window keeps the focus it has
    g_focoDevolvido = true;
    return QVariant();
  }
  terminaEdicoes();
  mostraAdiadas();
  QVariant r;
  {
    std::optional<NaTela> naTela;
    if (soInforma(e) || e.kind == Dialogs::Kind::Question) naTela.emplace();
    r = real();
  }
  g_focoDevolvido = devolve(quemPediu);
  return r;
}

}  // namespace

QWidget* Dialogs::janelaAtiva() { return janelaQuePede(nullptr); }

bool Dialogs::mensagemNaTela() { return g_mensagens > 0; }

QVariant Dialogs::showWindow() { return QVariant::fromValue(MostraJanela{}); }

QVariant Dialogs::dispatch(const Event& e, const std::function<QVariant()>& real) {
  ++modalDepth();
  g_focoDevolvido = false;
  QVariant result;
  try {
    result = handler() ? handler()(e) : mostraJanela(e, real);
    if (result.metaType() == QMetaType::fromType<MostraJanela>()) result = mostraJanela(e, real);
  } catch (...) {
    --modalDepth();
    throw;
  }
  --modalDepth();
  runHooks();
  return result;
}

void Dialogs::mensagem(const QString& text) { mensagem(0, text); }

void Dialogs::mensagem(int tipo, const QString& text) {
  // what shows later keeps its own copy of the text
  dispatch({Kind::Mensagem, text, QStringLiteral("MENSAGEM"), tipo, nullptr}, [text, tipo] {
    TRepMenFor w(text, tipo);
    w.centraSobre(activeParent());
    execMensagem(w, CliqueAbaixo::Fecha);
    return QVariant();
  });
}

void Dialogs::avisoPedido(const QString& text) {
  dispatch({Kind::AvisoPedido, text, QStringLiteral("MENSAGEM"), 0, nullptr}, [text] {
    TRepMenAvisoPedidoFor w(text);
    w.centraSobre(activeParent());
    execMensagem(w, CliqueAbaixo::Fecha);
    return QVariant();
  });
}

void Dialogs::messageBox(const QString& text, Icon icon, const QString& caption) {
  dispatch({Kind::MessageBox, text, caption, int(icon), nullptr}, [text, icon, caption] {
    QMessageBox box(toQt(icon), caption.isEmpty() ? QApplication::applicationName() : caption,
                    text, QMessageBox::Ok, activeParent());
    execMensagem(box, CliqueAbaixo::Fecha);
    return QVariant();
  });
}

Answer Dialogs::question(const QString& text, Buttons buttons, const QString& caption, Icon icon,
                         std::optional<Answer> padrao) {
  const QVariant v = dispatch({Kind::Question, text, caption, int(buttons), nullptr}, [=] {
    QMessageBox box(toQt(icon), caption.isEmpty() ? QStringLiteral("Confirmação") : caption, text,
                    QMessageBox::NoButton, activeParent());
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    switch (buttons) {
      case Buttons::Ok: ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole); break;
      case Buttons::OkCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        break;
      case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        break;
      case Buttons::YesNo:
        yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
        break;
    }
    if (padrao) {
      QPushButton* const porResposta[] = {ok, yes, no, cancel};  // in Answer's order
      if (QPushButton* b = porResposta[int(*padrao)]) box.setDefaultButton(b);
    }
    // a box with just "OK" only tells something; any other waits for its answer
    execMensagem(box, buttons == Buttons::Ok ? CliqueAbaixo::Fecha : CliqueAbaixo::Sinaliza);
    QAbstractButton* c = box.clickedButton();
    if (c && c == yes) return QVariant::fromValue(int(Answer::Yes));
    if (c && c == no) return QVariant::fromValue(int(Answer::No));
    if (c && c == ok) return QVariant::fromValue(int(Answer::Ok));
    // closing the box counts as its escape button
    if (buttons == Buttons::YesNo) return QVariant::fromValue(int(Answer::No));
    if (buttons == Buttons::Ok) return QVariant::fromValue(int(Answer::Ok));
    return QVariant::fromValue(int(Answer::Cancel));
  });
  if (!v.isValid()) return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
  if (v.canConvert<Answer>()) return v.value<Answer>();
  return static_cast<Answer>(v.toInt());
}

namespace {

// A file or folder chosen in the program's file window. It chooses and
// makes folders, and deletes and renames nothing: Qt's own window deletes
// a selection of folders whole with its Delete key or its menu after one
// question, and a user choosing where a copy goes must not lose the
// databases' folder to a key pressed in the wrong place.
QString escolheArquivo(const QString& caption, const QString& dir, const QString& filter, QFileDialog::FileMode modo,
                       QFileDialog::AcceptMode aceita) {
  QFileDialog d(activeParent(), caption, dir, filter);
  d.setFileMode(modo);
  d.setAcceptMode(aceita);
  if (modo == QFileDialog::Directory) d.setOption(QFileDialog::ShowDirsOnly);
  // once shown: Qt makes the window's controls as it shows it
  const auto semApagar = [&d] {
    for (QShortcut* s : d.findChildren<QShortcut*>())
      if (s->key().matches(QKeySequence(QKeySequence::Delete)) == QKeySequence::ExactMatch) s->setEnabled(false);
    // the views' menu holds the delete and the rename; the new folder stays a button
    for (QAbstractItemView* v : d.findChildren<QAbstractItemView*>()) v->setContextMenuPolicy(Qt::NoContextMenu);
  };
  QTimer::singleShot(0, &d, semApagar);
  if (d.exec() != QDialog::Accepted) return QString();
  return d.selectedFiles().value(0);
}

}  // namespace

QString Dialogs::openFileName(const QString& caption, const QString& dir, const QString& filter) {
  return dispatch({Kind::OpenFile, caption, dir, 0, nullptr}, [&] {
           return QVariant(escolheArquivo(caption, dir, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen));
         })
      .toString();
}

QString Dialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter) {
  return dispatch({Kind::SaveFile, caption, dir, 0, nullptr}, [&] {
           return QVariant(escolheArquivo(caption, dir, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave));
         })
      .toString();
}

QString Dialogs::directory(const QString& caption, const QString& dir) {
  return dispatch({Kind::Directory, caption, dir, 0, nullptr}, [&] {
           return QVariant(escolheArquivo(caption, dir, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen));
         })
      .toString();
}

int Dialogs::exec(QDialog& dialog) {
  // The window may free itself when it closes; keep what the caller needs.
  const QVariant v = dispatch({Kind::Modal, QString(), dialog.objectName(), 0, &dialog},
                              [&] { return QVariant(dialog.exec()); });
  return v.toInt();
}

void Dialogs::setHandler(Handler h) { handler() = std::move(h); }

bool Dialogs::hasHandler() { return bool(handler()); }

bool Dialogs::focusReturned() { return g_focoDevolvido; }

int Dialogs::addAfterModalHook(Hook hook) {
  static int next = 1;
  const int id = next++;
  hooks().insert(id, std::move(hook));
  return id;
}

void Dialogs::removeAfterModalHook(int id) { hooks().remove(id); }

}  // namespace ui
