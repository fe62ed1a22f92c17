#pragma once
#include "app/Form.h"

class QToolButton;

// The finance menu: the entry window (modeless), the query, the report and
// the balance (modal over it), and the printed chart of accounts.
class TRepForDet135 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet135(QWidget* parent = nullptr);

  QToolButton* SpeedButton2;  // "Lançamentos"
  QToolButton* SpeedButton3;  // "Por data  devencimento/lançamento"
  QToolButton* SpeedButton6;  // "Contas a pagar / receber"
  QToolButton* SpeedButton5;  // "Plano de conta"
  QToolButton* SpeedButton7;  // "Balancete"

  // "Plano de conta": the chart in the report preview.
  void SpeedButton5Click();
};
