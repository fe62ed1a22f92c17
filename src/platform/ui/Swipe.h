#pragma once
#include <QString>
#include <functional>

class QAbstractItemView;

namespace ui {

// Vertical swipes on a grid, for touch screens: a one-finger drag mostly up
// or down of at least 40 pixels (or the platform's swipe gesture) calls
// aoGesto with "sgiUp" (the finger went up) or "sgiDown"; other movements
// are not swipes and never reach it. A touch that does not move is a tap:
// the mouse's click there, two in a row its double click.
void ligaSwipe(QAbstractItemView* grade, std::function<void(const QString& gesto)> aoGesto);

// The swipe's scroll: the grid's current row moves one row at a time,
// forward or back, passos times, skipping hidden rows and staying put at
// either end while the steps are still counted. Before each step it waits
// pausa(step) milliseconds (step from 1), letting the window repaint when
// repinta is set.
void andaLinhas(QAbstractItemView* grade, bool frente, int passos, const std::function<int(int)>& pausa = {},
                bool repinta = false);

}  // namespace ui
