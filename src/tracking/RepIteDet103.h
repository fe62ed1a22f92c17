#pragma once
#include "app/Form.h"
#include "tracking/GradePedidos.h"

class QLineEdit;
class QPushButton;
namespace ui {
class RadioGroup;
}

// Window 103: the invoices of one order, found while the user types its
// number, purchase order or block number.
class TRepForDet103 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet103(QWidget* parent = nullptr);

  QLineEdit* NumPed;
  ui::RadioGroup* TipFil;
  tracking::GradePedidos* Lista;
  QPushButton *VerPed, *SitCancelado, *CicloPed;
  tracking::PainelCancelamento* Cancelamento;

  void Pesquisa();

 protected:
  void FormActivate() override;
};
