#pragma once
#include "reports/JanelaRelatorio.h"

class QPushButton;

// Window 120: the customers who ordered one product of a manufacturer in a
// period, each with its latest order of it, which "Ver pedidos" previews.
class TRepForDet120 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet120(QWidget* parent = nullptr);
  static reports::Declaracao declara();

  QPushButton* VerPed = nullptr;
  // The order of the grid's current row, 0 when there is none.
  int pedidoEscolhido() const;

 private:
  void VerPedClick();
};
