#pragma once
#include "app/Form.h"
#include "reports/PainelFiltros.h"
#include "tracking/GradePedidos.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Window 166: orders of a period (by manufacturer, customer and
// salesperson) or of one number, marked by a double click and deleted for
// good with everything tied to them.
class TRepForDet166 : public app::Form, public reports::PainelFiltros {
  Q_OBJECT
 public:
  explicit TRepForDet166(QWidget* parent = nullptr);

  QPushButton *Executa, *SpeedButton4, *SpeedButton9, *VerPed, *CicloPed;
  QLineEdit* NumPed;
  QLabel* SitPedCap;
  tracking::GradePedidos* Lista;

  void MontaListaExclusao();
  void NumPedChange();
  void CicloPedClick();

 protected:
  void FormActivate() override;

 private:
  bool m_ativado = false;
};
