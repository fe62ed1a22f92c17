#pragma once
#include "registry/policies/PoliticaForm.h"

class QRadioButton;
class QGroupBox;

// Sales policy, discount by value band: for orders whose value falls in a
// band, the items of a product class get a discount (POLVEN).
class TRepForDet174 : public registry::policies::PoliticaForm {
  Q_OBJECT
 public:
  explicit TRepForDet174(QWidget* parent = nullptr);

  QLineEdit* COD_DA_FABRICA;
  QLabel* LP;
  QToolButton* SpeedButton2;  // "F2" of the product
  QLineEdit* CodCla;
  QLabel* LC;
  QLineEdit* PerApl;
  QGroupBox* Apresenta;
  QRadioButton *Todos, *ComProdutos, *SemProdutos;

  void ListaPoliticas() override { ListaPoliticasDesconto(); }

  void ListaPoliticasDesconto();
  void ConsultaProdutoPolitica();

 protected:
  void limpaCampos() override;
  QList<QLineEdit*> camposZerados() const override { return {PerApl, CodCla}; }
  QLineEdit* campoTexto() const override { return COD_DA_FABRICA; }
  data::SaveOutcome gravaPolitica() override;
  data::Values valoresDaTela() const override;
  registry::policies::PoliticaDesconto politicaDaTela() const;
  QList<QLineEdit*> limpaAposGravar() const override;
  QWidget* focoAposGravar() const override;
  void carregaCampos() override;
  QWidget* focoAposSelecionar() const override;
  QWidget* focoAposEliminar() const override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool produtoExit();
  void listaDoProduto();
  void consultaClasse();

  app::CodeField* m_cla = nullptr;
};
