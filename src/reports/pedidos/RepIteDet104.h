#pragma once
#include "reports/JanelaRelatorio.h"
#include "reports/pedidos/ValorFaturado.h"

// Window 104: the billed orders of a period, each order's net value with
// its invoices under it and the commissions they earned.
class TRepForDet104 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet104(QWidget* parent = nullptr);

  static reports::Declaracao declara();
};
