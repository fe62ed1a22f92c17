#pragma once
#include "tools/CampoCodigo.h"
#include "tools/ImportaPlanilhaForm.h"

namespace ui {
class DateEdit;
}

// 169: order headers from a sheet (orders invoiced outside the system) for
// one manufacturer, and the deletion of such headers in a period.
class TRepForDet169 : public tools::ImportaPlanilhaForm {
  Q_OBJECT
 public:
  explicit TRepForDet169(QWidget* parent = nullptr);

  int CodRep = 0;
  QLineEdit* CodigoFornecedor;
  QLabel* LR;
  ui::DateEdit* DatIni;
  ui::DateEdit* DatFin;
  QPushButton* SpeedButton3;  // "Elimina no período"
  QPushButton* LimpaDados;

  void SpeedButton3Click();
  void LimpaDadosClick();

 protected:
  void FormActivate() override;
  bool antesDoProcesso(const tools::importacao::LinhaPlanilha& primeira) override;
  std::unique_ptr<tools::importacao::Regra> criaRegra() override;
  void depoisDoProcesso(const tools::importacao::Resultado& r) override;

 private:
  bool representada();
  // The manufacturer of the firm this import is made for, shown.
  void representadaDaFirma();
  tools::CampoCodigo m_rep;
  tools::importacao::Regra* m_regra = nullptr;
};
