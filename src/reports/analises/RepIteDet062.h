#pragma once
#include "reports/JanelaRelatorio.h"

// Window 062: the customer register by city and district, narrowed to a
// region, a salesperson and the cities marked in the list.
class TRepForDet062 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet062(QWidget* parent = nullptr);
  static reports::Declaracao declara();
};
