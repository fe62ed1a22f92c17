#pragma once
#include "app/Form.h"
#include "reports/PainelFiltros.h"
#include "tracking/GradePedidos.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CalendarPanel;
class DateEdit;
class RadioGroup;
}  // namespace ui

// Window 003: the orders of a period (narrowed by manufacturer, customer,
// salesperson and status) or one order by number; the selected orders'
// documents mailed, or marked as sent to the customers or manufacturers,
// with the sent status of the order under the cursor.
class TRepForDet003 : public app::Form, public reports::PainelFiltros {
  Q_OBJECT
  Q_PROPERTY(int CodCli MEMBER CodCliFil)
  Q_PROPERTY(int CodRep MEMBER CodRep)
  Q_PROPERTY(int PedTra MEMBER PedTra)
  // 1: opened by order entry, which takes the order back ("Retorna Capa Pedido")
  Q_PROPERTY(int RetornaCapa MEMBER RetornaCapa)
 public:
  explicit TRepForDet003(QWidget* parent = nullptr);

  int PedTra = 0;
  int RetornaCapa = 0;
  ui::RadioGroup* StatusPed;
  QPushButton* Executa;
  QLineEdit* NumPed;
  tracking::GradePedidos* Lista;
  QLabel* SitPedCap;
  QPushButton *SelTodos, *TiraSel, *VerPed, *CadGruCli, *SitCancelado, *SElParPed, *RetCap, *CicloPed, *EnvParaCli,
      *EnvParaRep;
  tracking::PainelCancelamento* Cancelamento;

  void PesquisaPedidos();
  void AcessaPedido();
  void AlternaSelecao();
  void MarcaTodos(bool marca);
  void EnviaEmail();
  void MarcaEnviados(bool paraCliente);
  void MostraSituacaoEnvio();
  void Ordena(int coluna);

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool m_refazAoAtivar = false;
};
