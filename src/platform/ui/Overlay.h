#pragma once
#include <QColor>

class QWidget;

namespace ui {

// Where an overlay lies over its window (its parent widget):
enum class OverlayPlace {
  Centre,  // centred on it
  Kept,    // where the caller moved it, kept inside
  Left,    // docked to its left side, as tall as it
  Given,   // at the geometry its caller or its parent's layout gives it
};

// The one behaviour of a panel drawn over a window (a child lying over the
// window's other controls): it paints its own background (the colour
// given, else its palette's window colour) with a light edge, so nothing
// behind shows through; whenever it is shown, or what it holds changes
// while it shows, it takes the size of its contents (never smaller than
// the caller made it while hidden) within the part of its parent that is
// on the screen, lies there at its place, and comes in front of its
// siblings. The caller then only moves (Kept), shows and hides it. Once
// per panel, after it has its parent.
//
//   auto* p = new ui::Panel(janela, QStringLiteral("TelaGrau"));
//   ... its layout and fields ...
//   ui::makeOverlay(p, ui::OverlayPlace::Centre);
//   p->show();  // sized, placed and in front
void makeOverlay(QWidget* panel, OverlayPlace place = OverlayPlace::Kept, const QColor& background = QColor());

// Lays an overlay out again now (after the caller moved it while it shows).
void fitOverlay(QWidget* panel);

}  // namespace ui
