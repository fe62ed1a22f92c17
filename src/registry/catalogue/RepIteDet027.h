#pragma once
#include "app/LookupForm.h"

// Colour lookup: every colour, by name or by the column whose title was
// clicked.
class TRepForDet027 : public app::LookupForm {
  Q_OBJECT
 public:
  explicit TRepForDet027(QWidget* parent = nullptr);

 protected:
  void aposAbrir() override;
};
