#pragma once
#include "printing/Impressao.h"
#include "reports/JanelaRelatorio.h"

// Window 095: the orders of a period, marked with a double click; the
// products sold in the marked ones printed, and the order under the cursor
// previewed in its manufacturer's layout, its cycle shown or opened in
// order entry.
class TRepForDet095 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet095(QWidget* parent = nullptr);

  static reports::Declaracao declara();
  // The order print as this window asks it: items by number, the own code
  // after the manufacturer's number only when they differ, layout 9 with
  // separate addresses as the plain list.
  static printing::Opcoes opcoesVerPedido(QWidget* janela = nullptr);

  // The order (PEDIDO) of the grid's current row; 0 without one.
  int pedidoAtual() const;
  void VerPedClick();
  void CicloPedClick();
  void SElParPedClick();

 protected:
  void FormActivate() override;
};
