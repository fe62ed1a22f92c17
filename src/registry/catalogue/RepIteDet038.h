#pragma once
#include "app/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class DataGrid;
class Panel;
class QueryModel;
}  // namespace ui

namespace registry::catalogo {
class CampoNumerico;
}

// Window 038: the payment conditions of each manufacturer (CONPGT), with
// the price table that goes with a condition.
class TRepForDet038 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet038(QWidget* parent = nullptr);

  int Cod = 0;      // the condition being edited; 0 a new one
  int CodRep = 0;   // the manufacturer as last read
  QString TabRef;   // the reference last chosen in the list
  int ErroGra = 0;
  int JaFez = 0;

  QLineEdit* Rep = nullptr;
  QPushButton* SpeedButton3 = nullptr;  // F2
  QLabel* LR = nullptr;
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
  ui::Panel* TelaCon = nullptr;
  QTableView* GridCon = nullptr;
  QPushButton* SpeedButton16 = nullptr;  // SELECIONAR
  QPushButton* SpeedButton17 = nullptr;  // CANCELAR

  void GravaClick();
  void SpeedButton1Click();
  void SpeedButton12Click();
  void SpeedButton3Click();
  void SpeedButton16Click();
  void SpeedButton17Click();
  // The manufacturer's price-table references, offered in the panel.
  void MontaListaTabelas();
  void CarregaCondicao();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void RepEnter();
  bool RepExit();
  void DescricaoEnter();
  bool DescricaoExit();
  void LimpaCamposCondicao();
  void lista(std::optional<int> rep);
  void focaDescricao();
  ui::QueryModel* m_conRef = nullptr;
};
