#pragma once
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace app {

// What every numbered window shares: its number and title band ("... - 037"),
// scaling and styling at creation, the copy of the settings string taken at
// its first activation, the keyboard rules of the fields (Enter to the next
// field, Esc to a named previous one, focus colours, the last key in Key2),
// exit checks of fields, and freeing itself when it closes.
// The dynamic property the window registry sets on a window it keeps.
inline constexpr char kKeptWindow[] = "janelaMantida";

class Form : public QDialog {
  Q_OBJECT
  Q_PROPERTY(int PodeMinimizar MEMBER PodeMinimizar)
 public:
  Form(int number, const QString& title, QWidget* parent = nullptr);

  int number() const { return m_number; }
  // The area under the title band where the window puts its controls.
  QWidget* body() const { return m_body; }
  QLabel* titleBand() const { return m_title; }

  // Call at the end of the constructor of the window: scaling and styling.
  void finishCreation();

  // The window's copy of the settings string, taken at first activation.
  QString Par;
  // The last key typed in the window's fields.
  int Key2 = 0;
  // 1: the window may be minimised (windows opened from the menu).
  int PodeMinimizar = 1;

  // Esc in field goes to previous (and skips the field's exit check); Esc
  // in a field without one closes the window.
  void setEscTarget(QWidget* field, QWidget* previous);
  // Enter in field runs action instead of moving to the next field.
  void setEnterAction(QWidget* field, std::function<void()> action);
  // Runs when the field loses the focus by a key other than Esc and not to a
  // modal window; false puts the focus back into the field.
  void setExitCheck(QWidget* field, std::function<bool()> check);
  // While an exit check runs: the focus leaves for a control the user
  // clicked (not by Enter or Tab), whose own action is under way.
  bool saidaPeloMouse() const { return m_saidaPeloMouse; }
  // The entry order: Enter moves along the fields (their tab order), Esc
  // goes back from each to the one before it.
  void encadeia(const QList<QWidget*>& fields);
  // Fields that keep Enter for themselves (memos, grids) are skipped.
  void setFocusColours(QWidget* field, bool on = true);
  // A key reaching a grid came from one of its cells' editors: the grid's
  // delegate stores the cell once the key is done, so what the key does to
  // the grid (moving its cursor, reading it again) waits for that (done at
  // once, the store then reaches a grid that no longer holds the editor).
  static bool doEditorDaGrade(const QWidget* grade);
  // Runs when the focus moves into field from elsewhere in the window (the
  // field's Enter handler); not when the window itself is reactivated.
  void setFocusInAction(QWidget* field, std::function<void()> action);

  // A field a record is not saved without (its name): true when it holds
  // more than blanks or "..", the blank stored; otherwise says
  // "Preencha o campo "<label>" antes de gravar" and focuses it, bringing
  // its page forward.
  static bool exigePreenchido(QWidget* campo, const QString& rotulo);

  // Mensagem: the timed message window.
  static void Mensagem(const QString& text);
  static void Mensagem(int tipo, const QString& text);

 Q_SIGNALS:
  void firstActivated();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  // Enter that no field took goes on to the next field: it never presses
  // the dialog's default button (QDialog makes the first button after the
  // focus the default one, so Enter in a field that leaves the key unused
  // saved a header or opened a window).
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // A window kept for the next opening (kKeptWindow set) is hidden by its
  // close, not taken off the screen: Qt's close destroys the platform
  // window, which each opening then made again and waited for.
  void closeEvent(QCloseEvent* e) override;
  // Runs once, when the window is first activated (after Par is copied).
  virtual void FormActivate() {}

 private:
  void watch(QWidget* w);
  // The field brought into sight in the scroll areas that hold it.
  void mostraFocado(QWidget* campo);
  void tituloDaJanela(const QString& band);
  // Fits the window to the screen, its body scrolling down when it is
  // still taller than the screen.
  void ajustaATela();
  // A shown window that outgrew the screen's width (a panel or a text
  // shown after it opened) is fitted again.
  void reajustaSeCresceu();

  int m_number;
  QLabel* m_title;
  QWidget* m_body;
  bool m_activated = false;
  bool m_reajustePedido = false;
  // the minimum width the last fit left: a window that cannot narrow more
  // is fitted again only when it grows past it
  int m_larguraAjustada = 0;
  bool m_refocusPending = false;
  // the window being fitted to the screen again: the focus moves it makes
  // are no entry into or exit from a field
  bool m_reajustando = false;
  bool m_saidaPeloMouse = false;
  // A key was pressed in this window (not only held on from another).
  bool m_teclaPropria = false;
  bool m_minimizeRefused = false;
  // The field that held the focus when the window last lost it to another
  // (a message, a question): a field the focus was moved to meanwhile gets
  // its focus-in action when the window is back.
  QPointer<QWidget> m_focoAoSair;
  bool m_saiu = false;
  QHash<QWidget*, QPointer<QWidget>> m_esc;
  QHash<QWidget*, std::function<void()>> m_enter;
  QHash<QWidget*, std::function<bool()>> m_exit;
  QHash<QWidget*, std::function<void()>> m_focusIn;
};

}  // namespace app
