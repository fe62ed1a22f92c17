#pragma once
#include "app/LookupForm.h"

// Salesperson lookup: salespeople by name; only the active ones unless the
// opener sets Ativado to a value other than 0.
class TRepForDet009 : public app::LookupForm {
  Q_OBJECT
  Q_PROPERTY(int Ativado MEMBER Ativado)
 public:
  explicit TRepForDet009(QWidget* parent = nullptr);

  // not 0: deactivated salespeople too (the salesperson registry).
  int Ativado = 0;

 protected:
  data::Where filtroFixo() const override;
};
