#pragma once
#include "app/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class BusyBar;
}

// Window 181: moves a manufacturer's products and orders from one
// collection name to another, the registry of collections untouched.
class TRepForDet181 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet181(QWidget* parent = nullptr);

  int Rep = 0;

  QLineEdit* Representada = nullptr;
  QPushButton* SpeedButton3 = nullptr;  // F2
  QLabel* LR = nullptr;
  QComboBox* Colecao = nullptr;         // the "from" name
  QComboBox* ColecaoDestino = nullptr;  // the "to" name
  QPushButton* Executa2 = nullptr;      // Processa
  ui::BusyBar* ActivityIndicator1 = nullptr;

  void Executa2Click();
  void SpeedButton3Click();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void RepresentadaEnter();
  bool RepresentadaExit();
  void preencheLista(QComboBox* combo);
};
