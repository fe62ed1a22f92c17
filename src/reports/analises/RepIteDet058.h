#pragma once
#include "reports/JanelaRelatorio.h"

// Window 058: every carrier, one block each.
class TRepForDet058 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet058(QWidget* parent = nullptr);
};
