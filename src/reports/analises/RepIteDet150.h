#pragma once
#include "reports/JanelaRelatorio.h"

// Window 150: the contact persons whose birthday falls in a period, with
// the customer or manufacturer they belong to; printed by date.
class TRepForDet150 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet150(QWidget* parent = nullptr);
  static reports::Declaracao declara();
};
