#pragma once
#include "reports/comissoes/Comum.h"

// Window 078: a salesperson's statement of the commission movements of a
// period, by manufacturer, with his open credits and debits, the tax taken
// from the commission and the net to pay; previewed, mailed to him as PDF
// or written to a workbook.
class TRepForDet078 : public reports::comissoes::JanelaVendedor {
  Q_OBJECT
 public:
  explicit TRepForDet078(QWidget* parent = nullptr);

  static reports::Declaracao declara();

 protected:
  void FormActivate() override;
};
