#pragma once
#include "app/Form.h"

class QLabel;
class QPushButton;
namespace ui {
class DateEdit;
}

// 173: the items of a manufacturer's orders (of a collection, or from a
// date) given the class their products have now; "VERIFICAR ERRO" lists the
// items whose product is not in the catalogue.
class TRepForDet173 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet173(QWidget* parent = nullptr);

  int CodRepFil = 0;
  QString CodColFil11;
  QPushButton* SpeedButton22;  // "FILTRAR POR REPRESENTADA"
  QPushButton* SpeedButton1;   // its "Desfazer"
  QLabel* FRep;
  QPushButton* SpeedButton9;   // "FILTRAR COLEÇÃO "
  QPushButton* SpeedButton12;  // its "Desfazer"
  QLabel* FCol1;
  QLabel* Label1;
  ui::DateEdit* DatIni;
  QPushButton* SpeedButton2;  // "VERIFICAR ERRO"
  QPushButton* Executa;       // "PROCESSA"
  QLabel* LPed;
  QLabel* LCor;

  void SpeedButton22Click();
  void SpeedButton1Click();
  void SpeedButton9Click();
  void SpeedButton12Click();
  void SpeedButton2Click();
  void ExecutaClick();
};
