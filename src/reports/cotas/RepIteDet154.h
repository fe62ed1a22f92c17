#pragma once
#include "reports/JanelaRelatorio.h"

// Window 154: a manufacturer's class goals marked for follow-up, the marked
// ones recomputed from the orders and printed goal against realised.
class TRepForDet154 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet154(QWidget* parent = nullptr);

  static reports::Declaracao declara();
  // The goal on the grid's row marked or unmarked, then every goal listed.
  void alterna(int linha);
};
