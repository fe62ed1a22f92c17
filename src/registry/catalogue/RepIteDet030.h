#pragma once
#include <QVector>

#include "app/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
}

// Window 030: the size grids of the manufacturers (REPTAM), up to fifteen
// labels per grid.
class TRepForDet030 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet030(QWidget* parent = nullptr);

  int Cond = 0;  // 0 a new grid, 1 the selected one
  int Seq = 0;   // the grid number GRAVA writes
  int JaFez = 0;

  QLineEdit* CodigoRep = nullptr;
  QPushButton* SpeedButton3 = nullptr;  // F2
  QLabel* LR = nullptr;
  QLabel* Lp = nullptr;
  QVector<QLineEdit*> T;                // T1 ... T20 (T16 to T20 hidden)
  QPushButton* Grava = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;   // SELECIONA
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO

  void GravaClick();
  void SpeedButton1Click();
  void SpeedButton12Click();
  void SpeedButton3Click();
  // Leaving the code: the manufacturer's grids and the next number.
  bool ListaGradesRepresentada();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void CodigoRepEnter();
  void listaGrades(int rep);
  void focaCodigoRep();
};
