#pragma once
#include "app/Form.h"

class QLineEdit;
class QPushButton;

// Window 180: the name of the installation's folder on the mobile-order
// server, one row whose key is always 1.
class TRepForDet180 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet180(QWidget* parent = nullptr);

  QLineEdit *Codigo, *NomePasta;
  QPushButton* Grava;

  void CodigoExit();
  void GravaClick();

 protected:
  void FormActivate() override;
};
