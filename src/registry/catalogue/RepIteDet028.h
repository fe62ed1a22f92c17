#pragma once
#include <QVariantMap>

#include "app/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
}

// Window 028: the collection registry (LINHA). Saving a selected collection
// moves the manufacturer's products and orders from its old name to the new
// one (MudaColecao).
class TRepForDet028 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet028(QWidget* parent = nullptr);

  int Cod = 0;      // the collection selected; 0 a new one
  QString ColAnt;   // its name when it was selected
  int Rep = 0;      // the manufacturer as last read
  int JaFez = 0;

  QLineEdit* Representada = nullptr;
  QPushButton* SpeedButton3 = nullptr;   // F2
  QLabel* LR = nullptr;
  QLineEdit* Descricao = nullptr;
  QCheckBox* Ativado = nullptr;          // "Desativado"
  QPushButton* Grava = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* SpeedButton5 = nullptr;   // SELECIONA
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO
  QPushButton* SpeedButton2 = nullptr;   // Consulta

  void GravaClick();
  void SpeedButton5Click();
  void SpeedButton12Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  bool ListaColecoesRepresentada();
  void SelecionaColecao(const QVariantMap& row);

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void RepresentadaEnter();
  bool RepresentadaExit();
  bool DescricaoExit();
  void lista(int rep);
  void focaRepresentada();
  bool m_gravando = false;  // the save itself leaves the name field
};
