#pragma once
#include "app/Form.h"
#include "tools/CampoCodigo.h"

class QPushButton;
namespace ui {
class RadioGroup;
}

// 148: the salesperson of customers and orders passed from one to another,
// or every customer given the salesperson of his last order and activated
// or deactivated by its age.
class TRepForDet148 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet148(QWidget* parent = nullptr);

  QLineEdit* CodigoVendedor;
  QLineEdit* CodigoVendedorPara;
  QLabel* LV;
  QLabel* LVPara;
  ui::RadioGroup* Op;
  QPushButton* Executa2;
  QLineEdit* ParaQualVai;
  QLabel* L2;
  QLineEdit* NumAnosDesativa;
  QPushButton* PelosPedidos;

  void Executa2Click();
  void PelosPedidosClick();

 private:
  tools::CampoCodigo m_de, m_para, m_qualVai;
};
