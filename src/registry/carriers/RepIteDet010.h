#pragma once
#include "app/LookupForm.h"

// Carrier lookup: carriers by name.
class TRepForDet010 : public app::LookupForm {
  Q_OBJECT
 public:
  explicit TRepForDet010(QWidget* parent = nullptr);
};
