#pragma once
#include "reports/JanelaRelatorio.h"

// Window 121: the customers by the pieces they ordered in a period, in the
// bands of up to seven ceilings; printed.
class TRepForDet121 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet121(QWidget* parent = nullptr);
  static reports::Declaracao declara();
};
