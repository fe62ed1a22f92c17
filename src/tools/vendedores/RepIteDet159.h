#pragma once
#include "app/Form.h"
#include "tools/CampoCodigo.h"

class QComboBox;
class QPushButton;

// 159: one salesperson for every customer of a region, of a state, or both.
class TRepForDet159 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet159(QWidget* parent = nullptr);

  QLineEdit* CodigoRegiao;
  QLabel* LV;
  QComboBox* Uf;
  QLineEdit* CodigoVendedorPara;
  QLabel* LVPara;
  QPushButton* Executa2;

  void Executa2Click();

 private:
  tools::CampoCodigo m_regiao, m_vendedor;
};
