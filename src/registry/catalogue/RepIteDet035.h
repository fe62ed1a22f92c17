#pragma once
#include <QVector>

#include "registry/catalogue/JanelaProduto.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class Panel;
}  // namespace ui

// Window 035: the colours of one product (CORPRO), typed or picked from the
// colour registry.
class TRepForDet035 : public registry::catalogo::JanelaProduto {
  Q_OBJECT
 public:
  explicit TRepForDet035(QWidget* parent = nullptr);

  QVector<int> VCon;    // COR codes of the pick list

  QLineEdit* Codigo = nullptr;
  QLineEdit* Descricao = nullptr;
  QPushButton* Grava = nullptr;
  ui::Panel* TelaCon = nullptr;
  QListWidget* LBCON = nullptr;
  QPushButton* SpeedButton16 = nullptr;  // SELECIONA (pick list)
  QPushButton* SpeedButton17 = nullptr;  // CANCELA
  ui::DataGrid* DBGrid100 = nullptr;
  QPushButton* SpeedButton1 = nullptr;   // SELECIONA
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO

  void GravaClick();
  void SpeedButton1Click() { SelecionaClick(); }
  void SpeedButton12Click() { EliminaClick(); }
  void SpeedButton3Click() override;  // the colour pick list
  void SpeedButton16Click();          // takes the colour chosen
  void SpeedButton17Click();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void carregaRegistro(const QVariantMap& row) override;
  void eliminaRegistro(const QVariantMap& row) override;
  void aposEliminar() override;

 private:
  // Another colour asked for: the code and description emptied.
  void novaCor();
  QString m_naTela;  // the code field's text for the colour on screen ("INC" for a new one)
  void CodigoEnter();
  bool CodigoExit();
  void listaCores();
  void focaCodigo();
};
