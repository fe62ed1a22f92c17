#pragma once
#include <QColor>
#include <QString>

#include "platform/core/Scaling.h"

class QWidget;

namespace ui {

// Colours in the system's texts are Delphi TColor values ($BBGGRR).
inline QColor tcolor(unsigned value) {
  return QColor::fromRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Focus colours of entry fields.
inline QColor focusColor() { return tcolor(0x8CFFFF); }
inline QColor blurColor() { return tcolor(0xF3F3F3); }

using Scaling = core::Scaling;

// Scales a window by the current rule and centres it; returns true when the
// window is to be shown maximised.
bool applyScaling(QWidget* window);

// The screen area windows open in (the primary screen's, without panels).
QRect availableScreen();
// What of it a window's inside may take: the window manager's title bar and
// borders come off it.
QSize roomOnScreen();

// FormataTela: one font and rounded corners for the controls of a window.
// A control whose dynamic property "tag" is 11 keeps square corners (edits
// and memos are always rounded). scale multiplies the design's sizes
// ("Segoe UI" 13, 12 on speed buttons, edits 42 high).
void FormataTela(QWidget* form, double scale = 1.0);
// The same for a panel made over a window after the window was styled:
// the panel and what it holds, at the scale the window's controls got.
void FormataPainel(QWidget* panel);

// Styles and sizes a window for the screen: FormataTela, shrunk step by
// step (to 80 %) and then with its fields in fewer columns (addNarrowing)
// until the window's content fits the available screen; then the window
// maximised when the screen file asks for scaling, else as large as its
// content asks but never beyond the screen, centred. False when the
// content is still taller than the screen: the caller then gives it a
// scroll area and fits it again, naming what scrolls (scrolled), which
// scrolls down only and so must fit the screen's width.
// A window with the dynamic property kOwnSize (a small prompt) keeps the
// size of its content, centred, whatever the screen file asks.
inline constexpr char kOwnSize[] = "tamanhoProprio";
bool fitWindow(QWidget* window, QWidget* scrolled = nullptr);

// Gives a top-level window the size it asks for, no larger than the
// screen's room (title bar and borders counted), and centres it there,
// its title bar on the screen (keepOnScreen).
void placeOnScreen(QWidget* window, const QSize& wanted);
// Whenever the window is shown or moved, puts it back inside the screen
// once the window manager has framed it (its title bar below the top edge),
// and centred on the screen when centred is true.
void keepOnScreen(QWidget* window, bool centred);
// The same, centred over another window (the one it belongs to) while that
// one shows, within the screen.
void keepOver(QWidget* window, QWidget* over);
// ArredondaComponente: rounded 8 x 8 corners for one control.
void ArredondaComponente(QWidget* control);
// CentraPainel: places a panel in the middle of the form's client area.
void CentraPainel(QWidget* form, QWidget* panel);

// The free font that stands in for the system's "Segoe UI".
QString uiFontFamily();
// Registers font substitutions; called once by the program and the tests.
void installFontSubstitutions();

}  // namespace ui
