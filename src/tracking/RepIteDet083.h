#pragma once
#include "app/Form.h"
#include "tracking/Ciclo.h"

class QLabel;
class QPushButton;
class QTableView;
namespace reports {
class ModeloGrade;
}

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
  // The window closed, made ready for another order's opening as it was
  // built: no order, no cycle and nothing of the last one on its labels and
  // grids; the opening reads the new order when it shows.
  void reinicia();

 protected:
  void FormActivate() override;
  void showEvent(QShowEvent* e) override;

 private:
  // A correction run and told: a refusal's reason shown (and the cycle read
  // again, as another desk may have changed it), the database's failure in
  // its box. True when it was done.
  bool corrigiu(const std::function<tracking::ciclo::Correcao()>& correcao);
  struct Coluna {
    const char* campo;
    QString titulo;
    QString formato;
    bool editavel = true;
  };
  // A grid over one list of the cycle: each column's position in the list
  // found once a reading, its cells read at it as the grid draws them.
  struct Grade {
    QTableView* vista = nullptr;
    reports::ModeloGrade* modelo = nullptr;
    QString tabela;
    QVector<Coluna> colunas;
    const tracking::Lista* lista = nullptr;
    QVector<int> posicoes;
    QStringList chave;  // the columns a changed row is found by
  };
  QTableView* grade(Grade& g, const char* nome, const QString& tabela, const tracking::Lista& lista,
                    const QVector<Coluna>& colunas, const QStringList& chave);
  void mostra(Grade& g);
  void editado(Grade& g, int linha, int coluna, const QString& texto);
  // The cycle read last on the labels and grids.
  void mostraCiclo();
  void mostraStatus();
  void mostraTransportadora();
  // A whole number of the list's row at that column (0 when none).
  static int inteiroDe(const tracking::Lista& l, int linha, const char* coluna);
  Grade m_capa, m_titulos, m_notas, m_comissoes;
  tracking::ciclo::Ciclo m_ciclo;
  QPalette m_paletaStatus, m_paletaRotulo;  // as built
  bool m_reaberta = false;                  // made clean: the next show reads the order
};
