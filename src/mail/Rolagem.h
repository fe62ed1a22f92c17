#pragma once
#include <QString>

namespace ui {
class DataGrid;
}

namespace mail {

// The swipe scroll of the grids: "sgiUp" moves the current row 16 rows
// forward, "sgiDown" 31 rows back, a row every 10 ms with the window
// repainting (and taking other events) meanwhile; at either end it stays.
void LerDbGrid002(const QString& gesto, ui::DataGrid* grade);

// Swipes up and down on the grid scroll it so.
void ligaRolagem(ui::DataGrid* grade);

}  // namespace mail
