#pragma once
#include <QVariantMap>

#include "app/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
}

// Window 026: the colour registry (COR), colours of one manufacturer or,
// with manufacturer 0, of all.
class TRepForDet026 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet026(QWidget* parent = nullptr);

  int Cod = 0;   // the colour selected; 0 a new one
  int RepT = 0;  // the manufacturer as last read
  int JaFez = 0;

  QLineEdit* Rep = nullptr;
  QPushButton* SpeedButton3 = nullptr;  // F2
  QLabel* LR = nullptr;
  QLineEdit* Descricao = nullptr;
  QPushButton* BitBtn2 = nullptr;        // GRAVA
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* SpeedButton5 = nullptr;   // SELECIONA
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO
  QPushButton* SpeedButton2 = nullptr;   // Consulta

  void BitBtn2Click();
  void SpeedButton5Click();
  void SpeedButton12Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  // Leaving the manufacturer: its name and its colours.
  bool ListaCoresRepresentada();
  void SelecionaCor(const QVariantMap& row);

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void RepEnter();
  bool DescricaoExit();
  void lista(int rep);
  void focaRep();
  bool m_gravando = false;  // the save itself leaves the name field
};
