#pragma once
#include <QString>
#include <optional>

#include "registry/catalogue/JanelaProduto.h"

class QLineEdit;
class QPushButton;

namespace registry::catalogo {
class CampoNumerico;
}

// Window 034: the prices of one product per price-table reference (PREPRO).
class TRepForDet034 : public registry::catalogo::JanelaProduto {
  Q_OBJECT
 public:
  explicit TRepForDet034(QWidget* parent = nullptr);

  QLineEdit* Referencia = nullptr;
  registry::catalogo::CampoNumerico* Preco = nullptr;
  QPushButton* Grava = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;   // SELECIONA
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO

  void GravaClick();
  void SpeedButton1Click() { SelecionaClick(); }
  void SpeedButton12Click() { EliminaClick(); }
  // Leaving the reference: shows the product's price of it.
  void MostraPrecoReferencia();

 protected:
  void FormActivate() override;
  void carregaRegistro(const QVariantMap& row) override;
  void eliminaRegistro(const QVariantMap& row) override;
  void aposEliminar() override;

 private:
  void listaPrecos();
  bool PrecoExit();
  // the reference whose price (or none) was last read for the fields
  std::optional<QString> m_referenciaLida;
};
