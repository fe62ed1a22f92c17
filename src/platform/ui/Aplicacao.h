#pragma once
#include <QApplication>

namespace ui {

// The program's application object. Every event passes through notify, so
// an exception that escapes a window's handler (a key, a click, a timer, a
// queued call) stops there: the user is told in Portuguese that the
// operation was interrupted (a database failure already told in the
// user's words, a lost server among them, as itself), the error's own text
// goes to the log, and the program keeps running instead of ending. Where a handler can say better
// what failed, it catches and says so itself; this is the last guard.
// A paste into a text box from a clipboard that holds nothing stops here
// too (Qt's own ended the program).
class Aplicacao : public QApplication {
 public:
  Aplicacao(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
  // How many events are being handled one inside the other now: 1 in a
  // handler run from the outermost event loop, more in one run from a loop
  // that a handler started (a modal window, a busy bar).
  static int nivelDeEventos();
  // An event that may end a grid's cell edit is being handled: what runs
  // now may be the grid storing a cell, whose editor Qt closes after it.
  static bool celulaEmCurso();
  // Whether what runs now on the windows' thread was started by the user:
  // the innermost event being handled that starts anything is a click, a
  // key, a wheel turn or a close from the title bar (true), or a timer, a
  // queued call, a paint or the loop's own (false, the program's own
  // work). Outside any event (a test's own call, the start before the
  // loop): true.
  static bool doUsuario();
  // What runs while one lives is the program's own work, whatever started
  // it (a window's opening search the user did not ask for): a wait in it
  // holds what the user does instead of dropping it.
  class DoPrograma {
   public:
    DoPrograma();
    ~DoPrograma();
    DoPrograma(const DoPrograma&) = delete;
    DoPrograma& operator=(const DoPrograma&) = delete;
  };
};

// What the guard shows for an exception of that text (what()); bad_alloc
// has its own words.
QString textoErroInesperado(bool semMemoria);

}  // namespace ui
