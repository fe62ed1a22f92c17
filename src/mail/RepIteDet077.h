#pragma once
#include "app/Form.h"

class QLabel;
class QPushButton;
namespace ui {
class DataGrid;
}

// Window 077: a mail to every active customer of a segment, one message
// each. The user clicks a segment and presses "Envia"; the customers
// without an address are named before the e-mail window opens.
class TRepForDet077 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet077(QWidget* parent = nullptr);

  int CodSeg = 0;
  ui::DataGrid* DBGrid1;
  QLabel* Segmento;
  QPushButton* Envia;

  // The segment of the grid's current row becomes the choice.
  void escolheSegmento();
  void EnviaClick();

 protected:
  void FormActivate() override;
};
