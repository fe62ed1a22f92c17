#pragma once
#include <QVariantMap>

#include "app/RegistroPorRepresentadaForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// Window 028: the collection registry (LINHA). Saving a selected collection
// moves the manufacturer's products and orders from its old name to the new
// one (MudaColecao).
class TRepForDet028 : public app::RegistroPorRepresentadaForm {
  Q_OBJECT
 public:
  explicit TRepForDet028(QWidget* parent = nullptr);

  QString ColAnt;   // the collection's name when it was selected
  int Rep = 0;      // the manufacturer as last read
  int JaFez = 0;

  QLineEdit* Representada = nullptr;
  QLineEdit* Descricao = nullptr;
  QCheckBox* Ativado = nullptr;          // "Desativado"
  QPushButton* Grava = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* SpeedButton5 = nullptr;   // SELECIONA
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO
  QPushButton* SpeedButton2 = nullptr;   // Consulta

  void GravaClick();
  void SpeedButton5Click() { SelecionaClick(); }
  void SpeedButton12Click() { EliminaClick(); }
  void SpeedButton2Click() { ConsultaClick(); }
  void ConsultaClick() override;
  bool ListaColecoesRepresentada() { return representadaSai(); }
  void SelecionaColecao(const QVariantMap& row) { carregaRegistro(row); }

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void representadaEntra() override;
  void representadaLida(int rep) override;
  void carregaRegistro(const QVariantMap& row) override;
  void eliminaRegistro(const QVariantMap& row) override;
  void aposEliminar() override;

 private:
  bool DescricaoExit();
};
