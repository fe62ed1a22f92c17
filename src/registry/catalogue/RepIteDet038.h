#pragma once
#include "app/RegistroPorRepresentadaForm.h"
#include "registry/catalogue/JanelaReferencias.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class Panel;
class QueryModel;
}  // namespace ui

namespace registry::catalogo {
class CampoNumerico;
}

// Window 038: the payment conditions of each manufacturer (CONPGT), with
// the price table that goes with a condition.
class TRepForDet038 : public app::RegistroPorRepresentadaForm {
  Q_OBJECT
 public:
  explicit TRepForDet038(QWidget* parent = nullptr);

  int CodRep = 0;   // the manufacturer as last read
  QString TabRef;   // the reference last chosen in the list
  int ErroGra = 0;
  int JaFez = 0;

  QLineEdit* Rep = nullptr;
  QLineEdit* Descricao = nullptr;
  QLineEdit* PrazoMedio = nullptr;
  QLineEdit* ReferenciaItem = nullptr;
  QPushButton* SpeedButton2 = nullptr;  // F2 of the reference
  registry::catalogo::CampoNumerico* PerApl = nullptr;
  QComboBox* Tipo = nullptr;
  QPushButton* Grava = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;   // SELECIONA
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO
  registry::catalogo::PainelReferencias* TelaCon = nullptr;
  QTableView* GridCon = nullptr;
  QPushButton* SpeedButton16 = nullptr;  // SELECIONAR
  QPushButton* SpeedButton17 = nullptr;  // CANCELAR

  void GravaClick();
  void SpeedButton1Click() { SelecionaClick(); }
  void SpeedButton12Click();
  void SpeedButton3Click() override;
  void SpeedButton16Click();
  void SpeedButton17Click();
  // The manufacturer's price-table references, offered in the panel.
  void MontaListaTabelas();
  // The grid's current condition on screen.
  void CarregaCondicao();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void representadaEntra() override;
  bool representadaSai() override;
  void teclaF2() override;
  void carregaRegistro(const QVariantMap& row) override;
  void eliminaRegistro(const QVariantMap& row) override;
  void aposEliminar() override;

 private:
  void DescricaoEnter();
  bool DescricaoExit();
  void LimpaCamposCondicao();
  void poeCondicao(const QVariantMap& row);
  void lista(std::optional<int> rep);
  void focaDescricao();
  // The condition as the fields give it, as a save stores them.
  registry::catalogo::Condicao condicaoNaTela() const;
  // The condition on screen as loaded: a save writes what the user changed since.
  data::AsLoaded m_comoLida;
};
