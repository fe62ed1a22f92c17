#pragma once
#include "app/LookupForm.h"

// The lookup of the payables and receivables suppliers by name.
class TRepForDet139 : public app::LookupForm {
  Q_OBJECT
 public:
  explicit TRepForDet139(QWidget* parent = nullptr);
};
