#pragma once
#include <QVector>

#include "app/RegistroPorRepresentadaForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Window 030: the size grids of the manufacturers (REPTAM), up to fifteen
// labels per grid.
class TRepForDet030 : public app::RegistroPorRepresentadaForm {
  Q_OBJECT
 public:
  explicit TRepForDet030(QWidget* parent = nullptr);

  int Cond = 0;  // 0 a new grid, 1 the selected one
  int Seq = 0;   // the grid number shown (a new grid takes the next free one)
  int JaFez = 0;

  QLineEdit* CodigoRep = nullptr;
  QLabel* Lp = nullptr;
  QVector<QLineEdit*> T;                // T1 ... T20 (T16 to T20 hidden)
  QPushButton* Grava = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;   // SELECIONA
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO

  void GravaClick();
  void SpeedButton1Click() { SelecionaClick(); }
  void SpeedButton12Click() { EliminaClick(); }
  // Leaving the code: the manufacturer's grids and the next number.
  bool ListaGradesRepresentada() { return representadaSai(); }

 protected:
  void FormActivate() override;
  void representadaEntra() override;
  bool representadaSai() override;
  void carregaRegistro(const QVariantMap& row) override;
  bool confirmaEliminacao(const QVariantMap& row) override;
  void eliminaRegistro(const QVariantMap& row) override;
  void aposEliminar() override;

 private:
  void listaGrades(int rep);
};
