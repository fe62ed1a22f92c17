#pragma once
#include "reports/JanelaRelatorio.h"
#include "reports/pedidos/Programados.h"

// Window 070: the scheduled orders of a period of scheduling dates, printed
// or written as a workbook.
class TRepForDet070 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet070(QWidget* parent = nullptr);

  static reports::Declaracao declara();
};
