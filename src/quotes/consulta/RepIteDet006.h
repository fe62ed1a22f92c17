#pragma once
#include <QVector>

#include "app/Form.h"
#include "quotes/consulta/Consulta.h"
#include "reports/PainelFiltros.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
namespace ui {
class CalendarPanel;
class DateEdit;
}  // namespace ui

// Window 006: the quote query. Quotes listed by date range, manufacturer
// and customer, or the one typed by number; the quote under the cursor
// previewed or chosen (for the quote window, or for the main window to
// open it); the marked quotes mailed as PDFs. The list is the window's
// own: marks are never stored.
class TRepForDet006 : public app::Form, public reports::PainelFiltros {
  Q_OBJECT
  Q_PROPERTY(int CodCliFil MEMBER CodCliFil)
  Q_PROPERTY(int CodRep MEMBER CodRep)
  Q_PROPERTY(int CodCli MEMBER CodCli)
  Q_PROPERTY(int PedTra MEMBER PedTra)
  Q_PROPERTY(QString FCli READ fCli WRITE setFCli)
  Q_PROPERTY(QString FRep READ fRep WRITE setFRep)

 public:
  explicit TRepForDet006(QWidget* parent = nullptr);

  // CodCliFil, CodRep: the customer and manufacturer filters, 0: none
  int CodCli = 0;      // set by the quote window; not read
  int PedTra = 0;      // read back by a modal opener: the quote chosen

  QPushButton *SpeedButton22, *SpeedButton5, *SpeedButton6, *SpeedButton7;
  QToolButton *SpeedButton23, *SpeedButton8;   // "F2": the calendar
  QPushButton* Executa;
  QLineEdit* NumPed;
  QStandardItemModel* TOrcCap;
  QTableView* DBGrid1;
  QPushButton *SpeedButton4, *SpeedButton9, *VerPed, *CadGruCli, *SElParPed;

  const QVector<quotes::consulta::Linha>& lista() const { return m_lista; }
  int linhaAtual() const;
  void setLinhaAtual(int row);

  void PesquisaOrcamentos();
  void ExecutaClick();
  void NumPedChange();
  void DBGrid1DblClick();
  void SpeedButton4Click();   // "Seleciona todos"
  void SpeedButton9Click();   // "Tira Seleção"
  void VerPedClick();
  void CadGruCliClick();      // "Enviar por email"
  void SElParPedClick();      // "Capa do orçamento - TAB"
  // The swipe of the list: "sgiUp" 12 rows on, "sgiDown" 23 back.
  void LerDbGrid006(const QString& gesto);

  QString fCli() const;
  void setFCli(const QString& s);
  QString fRep() const;
  void setFRep(const QString& s);

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void mostra(const QVector<quotes::consulta::Linha>& linhas);
  void marca(int row, const QString& sel);
  void SelecionaOrcamento();
  QVector<quotes::consulta::Linha> m_lista;
};
