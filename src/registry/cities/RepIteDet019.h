#pragma once
#include "app/LookupForm.h"

// City lookup: cities by name, or by the column whose title was clicked.
class TRepForDet019 : public app::LookupForm {
  Q_OBJECT
 public:
  explicit TRepForDet019(QWidget* parent = nullptr);
};
