#pragma once
#include <QHash>
#include <optional>

#include "registry/catalogue/JanelaProduto.h"

class QPushButton;
class QTableWidget;

// Window 036: binds a product to one of its manufacturer's size grids and
// edits the product's sizes (TAMPRO) with their closed-grid quantities.
class TRepForDet036 : public registry::catalogo::JanelaProduto {
  Q_OBJECT
 public:
  explicit TRepForDet036(QWidget* parent = nullptr);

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

 protected:
  void FormActivate() override;

 private:
  void tamanhoEditado(int row);
  // What a row of the size list gives to store; nullopt for a quantity that
  // is no number.
  std::optional<data::Values> valoresDaLinha(int row) const;
  bool m_carregando = false;
  // the sizes as listed, by their number: a change writes what its user
  // changed since
  QHash<int, data::AsLoaded> m_lidos;
};
