#pragma once
#include "app/Form.h"

class QLabel;
class QPushButton;

// 170: a manufacturer's price list written into a workbook and shown.
class TRepForDet170 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet170(QWidget* parent = nullptr);

  int CodRepFil = 0;
  QPushButton* SpeedButton22;  // "FILTRAR POR REPRESENTADA"
  QPushButton* SpeedButton1;   // "Desfazer"
  QLabel* FRep;
  QPushButton* ParaExcel;

  void SpeedButton22Click();
  void SpeedButton1Click();
  void ParaExcelClick();
};
