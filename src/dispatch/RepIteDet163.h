#pragma once
#include <QVector>

#include "app/Form.h"
#include "dispatch/OrdemCarga.h"
#include "reports/PainelFiltros.h"

class QPushButton;
class QStandardItemModel;
class QTableView;

// Window 163: the load orders generated in a period, one row each; a load
// order previewed again or deleted (its rows only: the orders stay).
class TRepForDet163 : public app::Form, public reports::PainelFiltros {
  Q_OBJECT
 public:
  explicit TRepForDet163(QWidget* parent = nullptr);

  QPushButton *Executa, *VerOrd, *DelOrd;
  QTableView* DBGrid1;

  void MontaListaOrdensCarga();
  void VerOrdClick();
  void DelOrdClick();
  const QVector<dispatch::LinhaOrdemCarga>& linhas() const { return m_linhas; }

 protected:
  void FormActivate() override;

 private:
  const dispatch::LinhaOrdemCarga* atual() const;
  QStandardItemModel* m_modelo;
  QVector<dispatch::LinhaOrdemCarga> m_linhas;
  bool m_ativado = false;
};
