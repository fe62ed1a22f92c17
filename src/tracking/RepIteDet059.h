#pragma once
#include "app/Form.h"
#include "tracking/GradePedidos.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
namespace ui {
class CalendarPanel;
class DateEdit;
class RadioGroup;
}  // namespace ui

// Window 059: orders of a period (narrowed by manufacturer, customer and
// salesperson) or of one key (order, purchase order, invoice, block
// number), with their preview, cancellation data, order entry, order cycle
// and the recompute of their balances from the posted invoices.
class TRepForDet059 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet059(QWidget* parent = nullptr);

  int CodRep = 0, CodCliFil = 0, CodVenFil = 0;
  int CanPes = 0;  // 9 while a walk runs, 1 when asked to stop
  QPushButton *FilRep, *DesRep, *FilCli, *DesCli, *FilVen, *DesVen;
  QLabel *FRep, *FCli, *FVen;
  ui::DateEdit *DatPedIni, *DatPedFin;
  QPushButton *Executa, *CancelaPesquisa;
  QLineEdit* NumPed;
  ui::RadioGroup* TipFil;
  tracking::GradePedidos* Lista;
  QPushButton *RefazSaldo, *SitCancelado, *VerPed, *CapaPedido, *CicloPed;
  tracking::PainelCancelamento* Cancelamento;
  ui::CalendarPanel* Cal;

  void PesquisaPeriodo();
  void PesquisaDireta();
  void RefazSaldos();

 protected:
  void FormActivate() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool continua();
};
