#pragma once
#include "app/Form.h"
#include "tracking/GradePedidos.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DateEdit;
}

// Window 108: the orders of one customer (of one manufacturer, of a
// period), with their preview, e-mail, cancellation data, order entry and
// order cycle.
class TRepForDet108 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int Pelo001 MEMBER Pelo001)
  Q_PROPERTY(int CodCliFil MEMBER CodCliFil)
  Q_PROPERTY(QString CodigoRep READ codigoRep WRITE setCodigoRep)
 public:
  explicit TRepForDet108(QWidget* parent = nullptr);

  int Pelo001 = 1;
  int CodCliFil = 0;
  int CodRepF = 0;
  int D1_Ok = 0, D2_Ok = 0;
  QLabel* NomCli;
  QLineEdit* CodigoRepEdit;
  QLabel* LR;
  ui::DateEdit *DatIni, *DatFin;
  QPushButton* Pesquisa;
  tracking::GradePedidos* Lista;
  QPushButton *SelTodos, *TiraSel, *VerPed, *EnviaEmail, *SElParPed, *SitCancelado, *CicloPed;
  tracking::PainelCancelamento* Cancelamento;

  QString codigoRep() const;
  void setCodigoRep(const QString& s);
  bool ValidaRepresentada();
  void PesquisaPedidosCliente();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;
};
