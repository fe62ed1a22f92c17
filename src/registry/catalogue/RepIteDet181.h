#pragma once
#include "app/RegistroPorRepresentadaForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class BusyBar;
}

// Window 181: moves a manufacturer's products and orders from one
// collection name to another, the registry of collections untouched.
class TRepForDet181 : public app::RegistroPorRepresentadaForm {
  Q_OBJECT
 public:
  explicit TRepForDet181(QWidget* parent = nullptr);

  int Rep = 0;

  QLineEdit* Representada = nullptr;
  QComboBox* Colecao = nullptr;         // the "from" name
  QComboBox* ColecaoDestino = nullptr;  // the "to" name
  QPushButton* Executa2 = nullptr;      // Processa
  ui::BusyBar* ActivityIndicator1 = nullptr;

  void Executa2Click();

 protected:
  void FormActivate() override;
  void representadaEntra() override;
  void representadaLida(int rep) override { Rep = rep; }

 private:
  void preencheLista(QComboBox* combo);
};
