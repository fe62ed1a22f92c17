#pragma once
#include "reports/JanelaRelatorio.h"

// Window 144: the active customers by name, each with its contact persons.
class TRepForDet144 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet144(QWidget* parent = nullptr);
};
