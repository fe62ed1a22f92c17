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

  void GravaClick() override;
  void SelecionaClick() override;
  void SelecionaBotaoClick() override;
  void EliminaClick() override;
  void ListaPoliticas() override { ListaPoliticasCondicao(); }

  void ListaPoliticasCondicao();
  void CarregaPoliticaCondicao();
  bool ValidaPoliticaCondicao();
  void LimpaValoresCondicao();

 protected:
  void limpaCampos() override;
};
