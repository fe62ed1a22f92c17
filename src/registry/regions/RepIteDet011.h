#pragma once
#include "app/LookupForm.h"

// Region lookup: regions by name.
class TRepForDet011 : public app::LookupForm {
  Q_OBJECT
  Q_PROPERTY(int QuemChamou MEMBER QuemChamou)
 public:
  explicit TRepForDet011(QWidget* parent = nullptr);
  // Set by some openers (8, 14); the window does not use it.
  int QuemChamou = 0;
};
