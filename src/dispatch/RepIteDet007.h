#pragma once
#include "app/Form.h"
#include "reports/PainelFiltros.h"
#include "tracking/GradePedidos.h"

class QCheckBox;
class QLabel;
class QPushButton;

// Window 007: the orders of a period (of one manufacturer and one customer
// when filtered), marked for sending by a double click; "Enviar por email"
// sends the marked ones, one mail per manufacturer, and the borderô lists
// them for the filtered manufacturer.
class TRepForDet007 : public app::Form, public reports::PainelFiltros {
  Q_OBJECT
  Q_PROPERTY(int CodRep MEMBER CodRep)
  Q_PROPERTY(int CodCliFil MEMBER CodCliFil)
  Q_PROPERTY(QString FRep READ fRep WRITE setFRep)
  Q_PROPERTY(QString FCli READ fCli WRITE setFCli)
  Q_PROPERTY(QString DatPedIni READ datPedIni WRITE setDatPedIni)
  Q_PROPERTY(QString DatPedFin READ datPedFin WRITE setDatPedFin)

 public:
  explicit TRepForDet007(QWidget* parent = nullptr);

  QCheckBox *NaoCopCli, *Enviados, *EnvExc;
  QPushButton *Executa, *SpeedButton4, *SpeedButton9, *VerPed, *EniaPorPed, *SpeedButton1, *SpeedButton2;
  tracking::GradePedidos* Lista;

  void PesquisaPedidos();
  void EniaPorPedClick();
  void VisualizaBordero();
  void EnviaBordero();

 protected:
  void FormActivate() override;

 private:
  QString fRep() const;
  void setFRep(const QString& t);
  QString fCli() const;
  void setFCli(const QString& t);
  QString datPedIni() const;
  void setDatPedIni(const QString& t);
  QString datPedFin() const;
  void setDatPedFin(const QString& t);
  // The marked rows; said and empty when none is.
  QVector<tracking::LinhaPedido> marcados();
  // The marked rows when a manufacturer is filtered; said and empty otherwise.
  QVector<tracking::LinhaPedido> marcadosDoBordero();
  bool m_ativado = false;
  bool m_presetDatas = false;
};
