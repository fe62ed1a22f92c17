#pragma once
#include "reports/JanelaRelatorio.h"

// Window 063: the commission each salesperson is still to earn on the
// orders placed in a period, printed or written to a workbook.
class TRepForDet063 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet063(QWidget* parent = nullptr);

  static reports::Declaracao declara();
};
