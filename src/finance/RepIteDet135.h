#pragma once
#include "app/Form.h"

class QToolButton;

// The finance menu: the entry window (modeless), the query, the report and
// the balance (modal over it), and the printed chart of accounts. A small
// borderless panel at its own size, centred; the entry windows it opens are
// its children while it is open (in front of it, and reachable although it
// is modal) and stay open, in front, when it closes.
class TRepForDet135 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet135(QWidget* parent = nullptr);
  ~TRepForDet135() override;

  QToolButton* Image1;  // closes the menu
  QToolButton* SpeedButton2;  // "Lançamentos"
  QToolButton* SpeedButton3;  // "Por data  devencimento/lançamento"
  QToolButton* SpeedButton6;  // "Contas a pagar / receber"
  QToolButton* SpeedButton5;  // "Plano de conta"
  QToolButton* SpeedButton7;  // "Balancete"

  // "Plano de conta": the chart in the report preview.
  void SpeedButton5Click();

  void done(int r) override;

 private:
  // The windows it opened, handed over to the desktop before it goes.
  void soltaJanelas();
};
