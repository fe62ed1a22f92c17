#pragma once
#include "app/Form.h"
#include "registry/catalogue/Catalogo.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
}

namespace registry::catalogo {
class CampoNumerico;
}

// Window 034: the prices of one product per price-table reference (PREPRO).
// The opener names the product (CodLinPro, CodClaPro, SeqPro) and sets Lp.
class TRepForDet034 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int CodLinPro MEMBER CodLinPro)
  Q_PROPERTY(int CodClaPro MEMBER CodClaPro)
  Q_PROPERTY(int SeqPro MEMBER SeqPro)
  Q_PROPERTY(QString Lp READ textoLp WRITE setTextoLp)
 public:
  explicit TRepForDet034(QWidget* parent = nullptr);

  int CodLinPro = 0;
  int CodClaPro = 0;
  int SeqPro = 0;
  int JaFez = 0;

  QLabel* Lp = nullptr;
  QLineEdit* Referencia = nullptr;
  registry::catalogo::CampoNumerico* Preco = nullptr;
  QPushButton* Grava = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;   // SELECIONA
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO

  void GravaClick();
  void SpeedButton1Click();
  void SpeedButton12Click();
  // Leaving the reference: shows the product's price of it.
  void MostraPrecoReferencia();

  QString textoLp() const;
  void setTextoLp(const QString& t);

 protected:
  void FormActivate() override;

 private:
  registry::catalogo::ChaveProduto chave() const { return {CodLinPro, CodClaPro, SeqPro}; }
  void listaPrecos();
  bool PrecoExit();
};
