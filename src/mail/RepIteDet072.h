#pragma once
#include "app/RegistryForm.h"

// Window 072: the e-mail contacts, a small address book of names and
// addresses apart from the customers, from which the e-mail window fills
// its recipients.
class TRepForDet072 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet072(QWidget* parent = nullptr);

  QLineEdit* Nome;
  QLineEdit* EmailCon;

 protected:
  void valoresExtra(data::Values& v, bool novo) override;
};
