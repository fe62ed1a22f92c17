#pragma once
#include "reports/JanelaRelatorio.h"

// Window 057: every manufacturer, active or not, one block each.
class TRepForDet057 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet057(QWidget* parent = nullptr);
};
