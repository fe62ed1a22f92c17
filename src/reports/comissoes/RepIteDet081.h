#pragma once
#include "reports/JanelaRelatorio.h"

// Window 081: the customers' titles due in a period (all, open, paid or
// lost) with their order, invoice, salesperson and the representative's
// commission on each, by manufacturer and customer; printed or written to
// a workbook.
class TRepForDet081 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet081(QWidget* parent = nullptr);

  static reports::Declaracao declara();
};
