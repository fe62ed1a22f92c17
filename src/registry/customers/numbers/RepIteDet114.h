#pragma once
#include <optional>

#include "app/LookupForm.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class DataGrid;
}

// The customer's number at each manufacturer (NUMCLI): customers on the
// left, manufacturers and the chosen customer's numbers on the right.
class TRepForDet114 : public app::LookupForm {
  Q_OBJECT
  Q_PROPERTY(int CliTra MEMBER CliTra)
 public:
  void Pesquisa(const QString& text) override;
  explicit TRepForDet114(QWidget* parent = nullptr);

  int CliTra = 0;  // the customer to start on (0: all)

  ui::DataGrid* DBGridRep;
  ui::DataGrid* DBGridNumCli;
  QLabel* NomCli;
  QLabel* NomRep;
  QLineEdit* NumCliRep;
  QToolButton* GraCapItem;    // "Grava num."
  QToolButton* SpeedButton10; // "Deleta"

  // The numbers of the current customer.
  void MostraNumeros();
  void DBGridRepDblClick();
  void GraCapItemClick();
  void SpeedButton10Click();

 protected:
  data::Where filtroFixo() const override;
  data::Where filtroLista() const override;
  QStringList ordem() const override;
  void aposAbrir() override;
  void linhaAtualMudou() override;
  void aposEscolherColuna() override;

 private:
  int clienteAtual() const;
  // The customer's numbers (all, or the one at a manufacturer) in DBGridNumCli.
  void mostraNumeros(int codCli, std::optional<int> codRep = std::nullopt);
  bool m_pesquisou = false;  // the list is no longer the opener's customer alone
  int m_ordem = -1;
};
