#pragma once
#include "tools/CampoCodigo.h"
#include "tools/ImportaPlanilhaForm.h"

class QComboBox;

// 178: order lines from a sheet into one manufacturer's orders, by the rule
// of each customer's group (the order is released once it reaches the
// group's minimum).
class TRepForDet178 : public tools::ImportaPlanilhaForm {
  Q_OBJECT
 public:
  explicit TRepForDet178(QWidget* parent = nullptr);

  int CodRep = 0;
  QLineEdit* CodigoFornecedor;
  QLabel* LR;
  QComboBox* Colecao;
  QPushButton* LimpaDados;

  void LimpaDadosClick();

 protected:
  bool antesDoProcesso(const tools::importacao::LinhaPlanilha& primeira) override;
  std::unique_ptr<tools::importacao::Regra> criaRegra() override;

 private:
  void listaColecoes();
  tools::CampoCodigo m_rep;
};
