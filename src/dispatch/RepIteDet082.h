#pragma once
#include "app/Form.h"
#include "dispatch/Ciclos.h"
#include "reports/PainelFiltros.h"

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// Window 082: orders of a period with their delivered value, balance and
// billing state, the way into the order cycle (083) of the one chosen.
class TRepForDet082 : public app::Form, public reports::PainelFiltros {
  Q_OBJECT
 public:
  explicit TRepForDet082(QWidget* parent = nullptr);

  QPushButton *Executa, *CicloPed, *VerPed;
  QLineEdit *NumPed, *NomRep, *NomCli;
  QTableView* DBGrid1;

  void MontaListaCiclo();
  void AcessaPedidoDireto();
  void MostraNomesPedido();
  void AbreCicloPedido();
  const QVector<dispatch::LinhaCiclo>& linhas() const { return m_linhas; }
  int atual() const;

 protected:
  void FormActivate() override;

 private:
  void mostra(const QVector<dispatch::LinhaCiclo>& linhas);
  QStandardItemModel* m_modelo;
  QVector<dispatch::LinhaCiclo> m_linhas;
  bool m_ativado = false;
};
