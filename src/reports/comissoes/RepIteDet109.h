#pragma once
#include "reports/comissoes/Comum.h"

// Window 109: the salespeople's debit and credit entries due in a period,
// all, open or settled, printed or mailed to the salesperson as PDF.
class TRepForDet109 : public reports::comissoes::JanelaVendedor {
  Q_OBJECT
 public:
  explicit TRepForDet109(QWidget* parent = nullptr);

  static reports::Declaracao declara();
};
