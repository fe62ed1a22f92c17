#pragma once
#include <QVariantMap>

#include "app/RegistroPorRepresentadaForm.h"

class QLineEdit;
class QPushButton;

// Window 026: the colour registry (COR), colours of one manufacturer or,
// with manufacturer 0, of all.
class TRepForDet026 : public app::RegistroPorRepresentadaForm {
  Q_OBJECT
 public:
  explicit TRepForDet026(QWidget* parent = nullptr);

  int RepT = 0;  // the manufacturer as last read
  int JaFez = 0;

  QLineEdit* Rep = nullptr;
  QLineEdit* Descricao = nullptr;
  QPushButton* BitBtn2 = nullptr;        // GRAVA
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* SpeedButton5 = nullptr;   // SELECIONA
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO
  QPushButton* SpeedButton2 = nullptr;   // Consulta

  void BitBtn2Click();
  void SpeedButton5Click() { SelecionaClick(); }
  void SpeedButton12Click() { EliminaClick(); }
  void SpeedButton2Click() { ConsultaClick(); }
  void SpeedButton3Click() override;
  void ConsultaClick() override;
  // Leaving the manufacturer: its name and its colours.
  bool ListaCoresRepresentada() { return representadaSai(); }
  void SelecionaCor(const QVariantMap& row) { carregaRegistro(row); }

 protected:
  void FormActivate() override;
  void representadaEntra() override;
  void representadaLida(int rep) override;
  void carregaRegistro(const QVariantMap& row) override;
  void eliminaRegistro(const QVariantMap& row) override;
  void aposEliminar() override { ListaCoresRepresentada(); }

 private:
  bool DescricaoExit();
};
