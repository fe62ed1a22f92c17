#pragma once
#include "reports/JanelaRelatorio.h"

// Window 116: each order of a period with the quantity and value ordered
// and, under it, its invoices with what they billed.
class TRepForDet116 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet116(QWidget* parent = nullptr);

  static reports::Declaracao declara();
};
