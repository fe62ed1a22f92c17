#pragma once
#include <QVector>

#include "app/Form.h"
#include "registry/catalogue/Catalogo.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class DataGrid;
class Panel;
}  // namespace ui

// Window 035: the colours of one product (CORPRO), typed or picked from the
// colour registry. The opener names the product (CodLinPro, CodClaPro,
// SeqPro) and sets Lp.
class TRepForDet035 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int CodLinPro MEMBER CodLinPro)
  Q_PROPERTY(int CodClaPro MEMBER CodClaPro)
  Q_PROPERTY(int SeqPro MEMBER SeqPro)
  Q_PROPERTY(QString Lp READ textoLp WRITE setTextoLp)
 public:
  explicit TRepForDet035(QWidget* parent = nullptr);

  int CodLinPro = 0;
  int CodClaPro = 0;
  int SeqPro = 0;
  int Cod = 0;          // the colour being altered; 0 a new one
  QVector<int> VCon;    // COR codes of the pick list
  int JaFez = 0;

  QLabel* Lp = nullptr;
  QLineEdit* Codigo = nullptr;
  QLineEdit* Descricao = nullptr;
  QPushButton* SpeedButton3 = nullptr;   // F2
  QPushButton* Grava = nullptr;
  ui::Panel* TelaCon = nullptr;
  QListWidget* LBCON = nullptr;
  QPushButton* SpeedButton16 = nullptr;  // SELECIONA (pick list)
  QPushButton* SpeedButton17 = nullptr;  // CANCELA
  ui::DataGrid* DBGrid100 = nullptr;
  QPushButton* SpeedButton1 = nullptr;   // SELECIONA
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO

  void GravaClick();
  void SpeedButton1Click();
  void SpeedButton12Click();
  void SpeedButton3Click();   // the colour pick list
  void SpeedButton16Click();  // takes the colour chosen
  void SpeedButton17Click();

  QString textoLp() const;
  void setTextoLp(const QString& t);

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  registry::catalogo::ChaveProduto chave() const { return {CodLinPro, CodClaPro, SeqPro}; }
  void CodigoEnter();
  bool CodigoExit();
  void listaCores();
  void focaCodigo();
};
