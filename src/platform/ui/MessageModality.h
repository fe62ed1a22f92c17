#pragma once

class QDialog;
class QWidget;

namespace ui {

// What a click aimed at a window beneath an open message does.
enum class CliqueAbaixo {
  // The message only tells something: it closes, and the click (with what
  // follows it, a double click, a key) goes on to where it was aimed once
  // the code that showed the message has gone on.
  Fecha,
  // The message waits for an answer: the click is dropped and the message
  // comes forward, beeps and flashes, so the user sees why nothing happened.
  Sinaliza,
};

// Shows a message window modally and returns its result, as exec() does:
// the windows beneath take no input meanwhile. Under Qt's own modality a
// click on them would be dropped before anything sees it; here the message
// blocks them itself, so the click is handled as CliqueAbaixo says.
int execMensagem(QDialog& janela, CliqueAbaixo clique);

// The messages follow the clicks from the program's start: the second
// click of a double click whose first one brought a message is told apart
// (it leaves the message showing).
void acompanhaCliques();

// The window shown last and not yet activated, nor passed by an activation
// of another (nullptr when none): the window the user is about to work in,
// while the one it was opened from is still the active one.
QWidget* janelaPorAtivar();

// Whether the message takes what would close it: a message that came right
// after another one closed drops, for a moment, the press or key that was
// meant for that one.
bool aceitaResposta(const QDialog& janela);

// How many times the window has flashed for a click beneath it.
int sinaisDeClique(const QDialog& janela);

// Once a modal window closed, the window that was active when it was asked
// for comes back in front with the focus (the desktop gives it to another
// window, the one it was opened from, or to none), unless it is gone or a
// modal window open now keeps input from it. True when it did.
bool devolveFoco(QWidget* quemPediu);

}  // namespace ui
