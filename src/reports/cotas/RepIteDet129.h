#pragma once
#include "reports/JanelaRelatorio.h"

// Window 129: a manufacturer's quotas recomputed from the orders (every
// year, or one collection's) and one year of them printed against what was
// sold.
class TRepForDet129 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet129(QWidget* parent = nullptr);

  static reports::Declaracao declara();
};
