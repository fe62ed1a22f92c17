#pragma once
#include "tools/ImportaPlanilhaForm.h"

class QCheckBox;
class QComboBox;
class QToolButton;

// 051: one manufacturer's products from a sheet, the map kept per
// manufacturer; a block of rows ends at the code "FIM", after which the
// class or collection may change for the next block.
class TRepForDet051 : public tools::ImportaPlanilhaForm {
  Q_OBJECT
 public:
  explicit TRepForDet051(QWidget* parent = nullptr);

  int CodRep = 0;
  QLineEdit* CodigoRep;
  QToolButton* SpeedButton3;  // F2 of the manufacturer
  QLabel* LR;
  QLineEdit* CodCla;
  QToolButton* SpeedButton4;  // F2 of the class
  QLabel* LC;
  QComboBox* Colecao;
  QCheckBox* Ig;
  QPushButton* LimpaDados;
  QPushButton* Processa;  // the frame's "PROCESSA"

  void VerificaRepresentada();
  void VerificaClasse();
  void LimpaDadosClick();

 protected:
  bool antesDoProcesso(const tools::importacao::LinhaPlanilha& primeira) override;
  std::unique_ptr<tools::importacao::Regra> criaRegra() override;
  void depoisDoProcesso(const tools::importacao::Resultado& r) override;
  QString mensagemFinal(const tools::importacao::Resultado& r) const override;

 private:
  void representadaSai();
  void listaColecoes();
};
