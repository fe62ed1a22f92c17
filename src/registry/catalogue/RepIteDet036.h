#pragma once
#include "app/Form.h"
#include "registry/catalogue/Catalogo.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {
class DataGrid;
}

// Window 036: binds a product to one of its manufacturer's size grids and
// edits the product's sizes (TAMPRO) with their closed-grid quantities.
// The opener names the product (CodLinPro, CodClaPro, SeqPro) and sets Lp.
class TRepForDet036 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int CodLinPro MEMBER CodLinPro)
  Q_PROPERTY(int CodClaPro MEMBER CodClaPro)
  Q_PROPERTY(int SeqPro MEMBER SeqPro)
  Q_PROPERTY(QString Lp READ textoLp WRITE setTextoLp)
 public:
  explicit TRepForDet036(QWidget* parent = nullptr);

  int CodLinPro = 0;
  int CodClaPro = 0;
  int SeqPro = 0;

  QLabel* Lp = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;       // the manufacturer's grids
  QPushButton* Transf = nullptr;         // Transfere grade para o produto
  QTableWidget* DBGrid2 = nullptr;       // the product's sizes, editable
  QPushButton* SpeedButton12 = nullptr;  // Elimina o tamanho posicionado
  QPushButton* SpeedButton2 = nullptr;   // Elimina todos os tamanhos

  void TransfClick();
  void SpeedButton12Click();
  void SpeedButton2Click();
  // Reloads the product's sizes, on the last one.
  void listaTamanhos();

  QString textoLp() const;
  void setTextoLp(const QString& t);

 protected:
  void FormActivate() override;

 private:
  registry::catalogo::ChaveProduto chave() const { return {CodLinPro, CodClaPro, SeqPro}; }
  void tamanhoEditado(int row);
  bool m_carregando = false;
};
