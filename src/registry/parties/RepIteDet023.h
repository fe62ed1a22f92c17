#pragma once
#include "app/LookupForm.h"

// Manufacturer lookup: manufacturers by name, trade name or code; only the
// active ones unless the opener sets Todas to 1.
class TRepForDet023 : public app::LookupForm {
  Q_OBJECT
  Q_PROPERTY(int Todas MEMBER Todas)
 public:
  explicit TRepForDet023(QWidget* parent = nullptr);

  // 1: deactivated manufacturers too (the manufacturer registry).
  int Todas = 0;

 protected:
  data::Where filtroFixo() const override;
};
