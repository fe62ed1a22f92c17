#pragma once
#include "registry/policies/PoliticaForm.h"

// Sales policy, payment condition by value band: the payment conditions a
// manufacturer allows for orders whose value falls in a band
// (POLVENCONPAG).
class TRepForDet176 : public registry::policies::PoliticaForm {
  Q_OBJECT
 public:
  explicit TRepForDet176(QWidget* parent = nullptr);

  QLineEdit* ConPag;

  void ListaPoliticas() override { ListaPoliticasCondicao(); }
  void ListaPoliticasCondicao();

 protected:
  void limpaCampos() override;
  QLineEdit* campoTexto() const override { return ConPag; }
  data::SaveOutcome gravaPolitica() override;
  data::Values valoresDaTela() const override;
  registry::policies::PoliticaCondicao politicaDaTela() const;
  // the band stays for the next condition of the same band
  QList<QLineEdit*> limpaAposGravar() const override { return {ConPag}; }
  QWidget* focoAposGravar() const override;
  void carregaCampos() override;
  QWidget* focoAposSelecionar() const override;
  QWidget* focoAposEliminar() const override;
};
