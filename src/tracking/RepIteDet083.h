#pragma once
#include "app/Form.h"
#include "tracking/Ciclo.h"

class QLabel;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;

// Window 083: the cycle of one order after it was placed: its figures and
// status, customer titles, posted invoices and commission movements, each
// corrected in place, with the invoice reversal and the preview of an
// invoice read from its XML file.
class TRepForDet083 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int Pedido MEMBER Pedido)
 public:
  explicit TRepForDet083(QWidget* parent = nullptr);

  int Pedido = 0;
  QLabel *PedNom, *NomRep, *NomCli, *NomVen, *NomTra, *TotQtd, *SaldoQtd, *Label5;
  QPushButton* BitBtnStatus;
  QTableView *DBGrid1, *DBGridDebCli, *DBGrid3, *DBGrid2;
  QPushButton *AbreTitulo, *Ordena, *DelDebito, *Estorna, *DelComissao, *VisualizaNota;

  const tracking::ciclo::Ciclo& ciclo() const { return m_ciclo; }
  void AtualizaCiclo();
  void AlternaStatus();
  void IncluiTitulo();
  void ApagaTitulo();
  void ApagaComissao();
  void EstornaNota();
  void VisualizaNotaXml();

 protected:
  void FormActivate() override;

 private:
  struct Coluna {
    const char* campo;
    QString titulo;
    QString formato;
    bool editavel = true;
  };
  void preenche(QStandardItemModel* m, const QVector<data::Row>& linhas, const QVector<Coluna>& colunas);
  void editado(QStandardItemModel* m, const QString& tabela, QStandardItem* item);
  void mostraStatus();
  void mostraTransportadora();
  QStandardItemModel *m_capa, *m_titulos, *m_notas, *m_comissoes;
  QVector<Coluna> m_colCapa, m_colTitulos, m_colNotas, m_colComissoes;
  tracking::ciclo::Ciclo m_ciclo;
  bool m_preenchendo = false;
};
