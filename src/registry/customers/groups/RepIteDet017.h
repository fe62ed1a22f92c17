#pragma once
#include "app/LookupForm.h"

// Customer-group lookup: groups by description.
class TRepForDet017 : public app::LookupForm {
  Q_OBJECT
 public:
  explicit TRepForDet017(QWidget* parent = nullptr);
};
