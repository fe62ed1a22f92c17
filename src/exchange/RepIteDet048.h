#pragma once
#include "app/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Window 048: the central office takes in the order packets of the cloud
// folder, or a kept one again, with the report of what came.
class TRepForDet048 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet048(QWidget* parent = nullptr);

  QPushButton *SpeedButton1, *SpeedButton3, *SpeedButton2;
  QLineEdit* NomUsu;
  QWidget* TelPed;
  QPlainTextEdit* MemRelPed;
  QPushButton* Retorna;

  void SpeedButton1Click();
  void SpeedButton3Click();
  // the mobile application's orders
  void SpeedButton2Click();

 protected:
  void FormActivate() override;
};
