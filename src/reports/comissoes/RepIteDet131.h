#pragma once
#include "reports/JanelaRelatorio.h"

// Window 131: movement by movement, the commission the office received
// from the manufacturer against what it owes the salesperson, grouped by
// customer or by salesperson, with the difference the office keeps.
class TRepForDet131 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet131(QWidget* parent = nullptr);

  static reports::Declaracao declara();
};
