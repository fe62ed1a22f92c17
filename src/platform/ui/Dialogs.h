#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Yes, No, Cancel };
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };

// Every modal interaction goes through here: the timed message window, the
// message boxes and questions, file dialogs and modal windows. A test puts a
// Handler in place and answers them without anything being shown. A click
// on a window beneath a message or question is not lost without a sign:
// see MessageModality.h.
class Dialogs {
 public:
  enum class Kind {
    Mensagem,      // timed message window (text, tipo in value)
    AvisoPedido,   // the waiting-orders message window
    MessageBox,    // message box with caption and icon
    Question,      // question; the handler answers with an Answer
    OpenFile,      // file to open; the handler answers with a path
    SaveFile,      // file to save; the handler answers with a path
    Directory,     // folder; the handler answers with a path
    Modal,         // a modal window; the handler answers with the exec result
  };
  struct Event {
    Kind kind;
    QString text;      // message text, question, or file-dialog caption
    QString caption;   // box caption, or the window's object name for Modal
    int tipo = 0;      // Mensagem's tipo; Icon for MessageBox; Buttons for Question
    QDialog* dialog = nullptr;  // the window, for Modal
  };
  using Handler = std::function<QVariant(const Event&)>;

  // The window the user is in: the active one, or right after a modal
  // window closed (before the window system has made any active again)
  // the one the focus was given back to. What a window shown for it (a
  // preview) takes as its parent.
  static QWidget* janelaAtiva();
  // Whether a message, message box or question is on the screen now: a
  // window that loses the focus to it has not been left for another.
  static bool mensagemNaTela();

  // Mensagem (texto): the message window TRepMenFor; returns when it closed.
  static void mensagem(const QString& text);
  // Mensagem (tipo, texto): tipo 1 shows the text larger and red.
  static void mensagem(int tipo, const QString& text);
  // AvisaPedidosReceber: the same window design, for waiting orders.
  static void avisoPedido(const QString& text);
  static void messageBox(const QString& text, Icon icon = Icon::Information,
                         const QString& caption = QString());
  // padrao: the button Enter presses (by default the first: "Sim" or "OK").
  static Answer question(const QString& text, Buttons buttons = Buttons::YesNo,
                         const QString& caption = QString(), Icon icon = Icon::Question,
                         std::optional<Answer> padrao = std::nullopt);
  static QString openFileName(const QString& caption, const QString& dir = QString(),
                              const QString& filter = QString());
  static QString saveFileName(const QString& caption, const QString& dir = QString(),
                              const QString& filter = QString());
  static QString directory(const QString& caption, const QString& dir = QString());
  // Shows a window modally and returns its result.
  static int exec(QDialog& dialog);

  // Test seam: with a handler set nothing is shown and the handler answers,
  // unless it answers showWindow(): then the real window is shown (a test
  // that walks the user's road through a message they see).
  static void setHandler(Handler handler);
  static QVariant showWindow();
  static bool hasHandler();

  // Called after every modal interaction closed (a message, a question, a
  // modal window), so that the window below can run its activation.
  using Hook = std::function<void()>;
  static int addAfterModalHook(Hook hook);
  static void removeAfterModalHook(int id);
  // Whether the window that asked for the interaction that just closed got
  // the focus back (see devolveFoco); when not, a hook may give it to
  // another.
  static bool focusReturned();

 private:
  static QVariant dispatch(const Event& e, const std::function<QVariant()>& real);
};

}  // namespace ui
