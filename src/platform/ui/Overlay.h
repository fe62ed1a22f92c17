#pragma once
#include <QColor>

class QWidget;

namespace ui {

// Where an overlay lies over its window: centred on it, or where the
// caller moved it (kept inside).
enum class OverlayPlace { Centre, Kept };

// Makes panel (a child of a window, lying over the window's other controls)
// an overlay: it paints its own background (the colour given, else its
// palette's window colour) with a light edge, so nothing behind shows
// through; whenever it is shown, or what it holds changes while it shows, it
// takes the size of its contents (never smaller than the caller made it)
// within the part of its window that is on the screen, lies inside that
// part at its place, and comes in front of the window's other children.
// The caller shows and hides it as any widget. Once per panel.
void makeOverlay(QWidget* panel, OverlayPlace place = OverlayPlace::Kept, const QColor& background = QColor());

// Lays an overlay out again now (after the caller moved it or changed what
// it holds while it shows).
void fitOverlay(QWidget* panel);

}  // namespace ui
