#pragma once
#include <QVector>

#include "app/Form.h"
#include "reports/consulta/ConsultaDocumentos.h"
#include "reports/PainelFiltros.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
namespace reports {
class ModeloGrade;
}
namespace ui {
class CalendarPanel;
class DateEdit;
}  // namespace ui

namespace reports::consulta {

// The query window of a document kind: documents listed by date range,
// manufacturer and customer, or the one typed by number; the one under the
// cursor previewed or chosen; the marked ones mailed as PDFs (one message,
// or one per customer, as the kind's descriptor says). The list is the
// window's own: marks are never stored. A kind's window is this with its
// descriptor and what its choice ("Capa") does.
class JanelaConsulta : public app::Form, public reports::PainelFiltros {
  Q_OBJECT
  Q_PROPERTY(int CodCliFil MEMBER CodCliFil)
  Q_PROPERTY(int CodRep MEMBER CodRep)
  Q_PROPERTY(int PedTra MEMBER PedTra)
  Q_PROPERTY(QString FCli READ fCli WRITE setFCli)
  Q_PROPERTY(QString FRep READ fRep WRITE setFRep)

 public:
  explicit JanelaConsulta(const Descritor& d, QWidget* parent = nullptr);
  const Descritor& descritor() const { return m_descritor; }

  // CodCliFil, CodRep: the customer and manufacturer filters, 0: none
  int PedTra = 0;      // read back by a modal opener: the document chosen

  QPushButton *SpeedButton22, *SpeedButton5, *SpeedButton6, *SpeedButton7;
  QToolButton *SpeedButton23, *SpeedButton8;   // "F2": the calendar
  QPushButton* Executa;
  QLineEdit* NumPed;
  // The list as the grid draws it: each cell read from the kept rows.
  reports::ModeloGrade* TOrcCap;
  QTableView* DBGrid1;
  QPushButton *SpeedButton4, *SpeedButton9, *VerPed, *CadGruCli, *SElParPed;

  const QVector<Linha>& lista() const { return m_lista; }
  int linhaAtual() const;
  void setLinhaAtual(int row);
  // A row's situation changed (red when not met).
  void defineSituacao(int row, int situacao);

  void PesquisaDocumentos();
  void ExecutaClick();
  void NumPedChange();
  void DBGrid1DblClick();
  void SpeedButton4Click();   // "Seleciona todos"
  void SpeedButton9Click();   // "Tira Seleção"
  void VerPedClick();
  void CadGruCliClick();      // "Enviar por email"
  // "Capa": the document under the cursor chosen (PedTra, the customer
  // left in QCli) and the window closed; none without its customer.
  virtual void SElParPedClick();
  // The swipe of the list: "sgiUp" some rows on, "sgiDown" some back (the descriptor says how many).
  void LerDbGrid(const QString& gesto);

  QString fCli() const;
  void setFCli(const QString& s);
  QString fRep() const;
  void setFRep(const QString& s);

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 protected:
  void SelecionaDocumento();
  // The row of the list's buttons, for a kind's own.
  QHBoxLayout* linhaBotoes = nullptr;
  // The choice made, before the window closes (the kind tells its opener).
  virtual void escolhido() {}

 private:
  void mostra(const QVector<Linha>& linhas);
  QString celula(int row, int coluna) const;
  // The grid's column of a field; -1 when the kind's list has none.
  int colunaDe(Campo campo) const;
  void marca(int row, const QString& sel);

 private:
  Descritor m_descritor;
  QVector<Linha> m_lista;
};

}  // namespace reports::consulta
