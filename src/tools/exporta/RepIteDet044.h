#pragma once
#include "app/Form.h"

class QLabel;
class QPushButton;
namespace ui {
class RadioGroup;
}

// 044: the customer registry written into a workbook and shown, all
// customers or one status, optionally of one region.
class TRepForDet044 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet044(QWidget* parent = nullptr);

  int CodRegFil = 0;
  ui::RadioGroup* Sit;
  QPushButton* SpeedButton1;  // "FILTRAR POR REGIÃO"
  QLabel* FReg;
  QPushButton* SpeedButton7;  // "Desfazer"
  QPushButton* Executa;
  QPushButton* Cancela;  // stops an export running

  void SpeedButton1Click();
  void SpeedButton7Click();
  void ExecutaClick();
};
