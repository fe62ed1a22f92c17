#pragma once
#include "app/LookupForm.h"

class QLabel;
class QToolButton;

// Assigns customers to a group: customers are marked in the list (click),
// a group is chosen, and the marked customers move into it. The marks
// (CLIENTE.SELECIONADO) are cleared when the window closes.
class TRepForDet111 : public app::LookupForm {
  Q_OBJECT
 public:
  explicit TRepForDet111(QWidget* parent = nullptr);

  int CodGru = 0;
  QLabel* NomGru;
  QToolButton* SelGru;      // "Selecionar o grupo"
  QToolButton* AssGru;      // "Associa ao grupo "
  QToolButton* MosSel;      // "Mostra os selecionados"
  QToolButton* MosGru;      // "Mostrar clientes do grupo"
  QToolButton* LimSel;      // "Limpa seleção"
  QToolButton* SpeedButton2;  // up
  QToolButton* SpeedButton3;  // down

  // Toggles the mark of the current customer.
  void DBGridCliCellClick();
  void SelecionaGrupo();
  void AssociaGrupo();
  void MostraSelecionados();
  void MostraClientesGrupo();
  void LimpaSelecao();

 protected:
  data::Where filtroFixo() const override;
  QStringList ordem() const override;
  void aposEscolherColuna() override;
  void done(int r) override;

 private:
  void mostra(const data::Where& filtro);
  int m_ordem = -1;
};
