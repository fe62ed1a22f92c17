#pragma once
#include "reports/JanelaRelatorio.h"

// Window 165: each order of a period against the value sent to its
// manufacturer, with the difference per order and in total.
class TRepForDet165 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet165(QWidget* parent = nullptr);

  static reports::Declaracao declara();
};
