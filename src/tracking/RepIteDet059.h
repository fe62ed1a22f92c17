#pragma once
#include "app/Form.h"
#include "reports/PainelFiltros.h"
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
class TRepForDet059 : public app::Form, public reports::PainelFiltros {
  Q_OBJECT
 public:
  explicit TRepForDet059(QWidget* parent = nullptr);

  int CanPes = 0;  // 9 while a walk runs, 1 when asked to stop
  QPushButton *Executa, *CancelaPesquisa;
  QLineEdit* NumPed;
  ui::RadioGroup* TipFil;
  tracking::GradePedidos* Lista;
  QPushButton *RefazSaldo, *SitCancelado, *VerPed, *CapaPedido, *CicloPed;
  tracking::PainelCancelamento* Cancelamento;

  void PesquisaPeriodo();
  void PesquisaDireta();
  void RefazSaldos();

 protected:
  void FormActivate() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool continua();
};
