#pragma once
#include <QAbstractTableModel>
#include <QVector>

#include "app/Form.h"
#include "app/FormBuilder.h"
#include "exchange/Envio.h"
#include "exchange/JanelaFtp.h"
#include "exchange/TecladoToque.h"
#include "printing/VerPedido042.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace exchange {

// The order list of the send windows (TCapPed): marks in SEL, orders sent
// already drawn green, and the view restricted to the marked rows while
// they are being sent.
class ListaEnvio : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void carrega(QVector<envio::Linha> linhas);
  // The rows as stored now (envio::relidos), each keeping its mark; a row
  // whose order is no longer stored leaves the list.
  void atualiza(const QVector<envio::Linha>& relidas);
  const QVector<envio::Linha>& linhas() const { return m_linhas; }
  void alternaMarca(int linha);
  void marcaTodos(bool marca);
  QList<int> marcados() const;

  int rowCount(const QModelIndex& = {}) const override { return int(m_linhas.size()); }
  int columnCount(const QModelIndex& = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  QVector<envio::Linha> m_linhas;
};

// Windows 042 and 047: the salesperson's orders of a period listed, marked
// and sent to the central office as one packet, by FTP (042, with its
// server panel) or through the cloud folder (047, with an e-mail notice).
class JanelaEnvio : public app::Form {
  Q_OBJECT
 public:
  enum class Via { Ftp, Nuvem };
  JanelaEnvio(int numero, const QString& titulo, Via via, QWidget* parent = nullptr);

  app::FilterRow filtroRep, filtroCli;
  app::PeriodRow periodo;
  QPushButton *SpeedButton22, *SpeedButton5, *SpeedButton6, *SpeedButton7;
  QLabel *FRep, *FCli;
  QWidget *DatPedIni, *DatPedFin;
  QPushButton* Executa;
  QTableView* DBGrid1;
  ListaEnvio* TCapPed;
  QPushButton *SpeedButton12, *SpeedButton13, *SpeedButton4, *SpeedButton9, *VerPed, *CadGruCli;
  // the FTP panel (042)
  QWidget* TelaFtp = nullptr;
  CamposFtp campos;
  QPushButton *SpeedButton1 = nullptr, *SpeedButton15 = nullptr;
  QWidget* PainelEspera = nullptr;  // the busy bar's strip, above the status
  QLabel* StatusBar1 = nullptr;
  // the touch keyboard (042): a double click on a filter, a date or an FTP field
  TecladoToque* Teclado = nullptr;
  TecladoDaJanela* teclado = nullptr;

  int CodRep = 0, CodCliFil = 0;
  printing::Campos042 verPedido;  // what the last "Ver pedidos" left (ParEmp, Par, CodCli, CodCliS)
  bool conectado() const { return m_conectado; }

  void ExecutaClick();
  void DBGrid1DblClick();
  void SelecionaTodos(bool marca);
  void VerPedClick();
  void CadGruCliClick();
  void BitBtn2Click();
  void ConnectButtonClick();
  void SpeedButton1Click();
  void SpeedButton15Click();

 protected:
  void FormActivate() override;
  // Esc in the server panel's first field leaves the panel (its "CANCELA")
  // for the button that opened it, never the window.
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void soMarcados(bool so);
  // After a send: the rows drawn as the orders now are (sent ones green).
  void releLista();
  void enviaPelaNuvem();
  Via m_via;
  bool m_conectado = false;
  bool m_soMarcados = false;
  RegistroAberta m_aberta;
};

}  // namespace exchange
