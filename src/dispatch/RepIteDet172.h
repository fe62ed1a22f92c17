#pragma once
#include "app/Form.h"
#include "tracking/GradePedidos.h"

class QLabel;
class QPushButton;

// Window 172: the customer's earlier orders with the document's
// manufacturer; the chosen one compared with the document, product by
// product, in a printed preview.
class TRepForDet172 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int CodCli MEMBER CodCli)
  Q_PROPERTY(int CodRep MEMBER CodRep)
  Q_PROPERTY(int Pedido MEMBER Pedido)
  Q_PROPERTY(int PorOrc MEMBER PorOrc)

 public:
  explicit TRepForDet172(QWidget* parent = nullptr);

  int CodCli = 0, CodRep = 0, Pedido = 0;
  int PorOrc = 0;  // 9: the document is a quote
  QLabel *LbNomCli, *LBNomRep, *LBPedCom;
  tracking::GradePedidos* Lista;
  QPushButton *Compara, *VerPed, *CicloPed;

  void MontaListaComparativo();
  void ComparaClick();

 protected:
  void FormActivate() override;
};
