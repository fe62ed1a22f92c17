#pragma once
#include "app/Form.h"
#include "reports/PainelFiltros.h"
#include "tracking/GradePedidos.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DateEdit;
}

// Window 162: the orders of a period (by manufacturer and customer) or of
// one number, marked by a double click for one truck; "Gera Ordem de carga"
// writes their items under a new load-order number and previews it. An
// order handed over (PedTra) is opened in order entry by the opener.
class TRepForDet162 : public app::Form, public reports::PainelFiltros {
  Q_OBJECT
  Q_PROPERTY(int Pelo001 MEMBER Pelo001)
  Q_PROPERTY(int PedTra MEMBER PedTra)
 public:
  explicit TRepForDet162(QWidget* parent = nullptr);

  int Pelo001 = 0;
  int PedTra = 0;
  QPushButton *Executa, *SpeedButton4, *SpeedButton9, *VerPed, *SitCancelado, *ConOrdCar, *SelCap, *CadGruCli;
  QLineEdit* NumPed;
  tracking::GradePedidos* Lista;
  tracking::PainelCancelamento* Cancelamento;
  ui::DateEdit *DataEntrega, *DataCarregamento;
  QPlainTextEdit* ObsPed;

  void MontaListaCarga();
  void NumPedChange();
  void CadGruCliClick();
  void SelecionaCapaPedido();

 protected:
  void FormActivate() override;

 private:
  // the list before "Gera Ordem de carga" showed only the marked orders
  QVector<tracking::LinhaPedido> m_semFiltro;
  void tiraFiltro();
  bool m_ativado = false;
};
