#pragma once
#include <QVector>
#include <optional>

#include "app/Form.h"
#include "data/Records.h"
#include "reports/Tabela.h"
#include "reports/cotas/Metas.h"

class QLabel;
class QLineEdit;
class QToolButton;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace app {
class CodeField;
}
namespace ui {
class DateEdit;
class MoneyEdit;
}  // namespace ui

// Window 152: a manufacturer's class goals for a customer, a customer group
// or all its customers, recorded, changed, deleted and measured against the
// orders of their period.
class TRepForDet152 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet152(QWidget* parent = nullptr);

  QLineEdit *CodigoRep, *CodCla, *CodCli, *CodGru;
  ui::DateEdit *DatIni, *DatFin;
  ui::MoneyEdit *CotaVal, *CotaQtd;
  QLabel *LR, *LC, *LCl, *LG, *Status;
  QToolButton *SpeedButton7, *SpeedButton8, *SpeedButton4, *SpeedButton3;  // "F2"
  app::CodeField *Rep, *Cla, *Cli, *Gru;
  QPlainTextEdit* Obs;
  QPushButton *GraCapItem, *Filtrar, *Busca, *SpeedButton2, *SpeedButton1;
  QTableView* DBGrid1;

  int Altera = 0;  // 0 while inserting, else the goal being changed

  // The manufacturer typed: its name in LR and its goals listed; false
  // (said, unless it is 0) when there is none.
  bool VerificaRepresentada();
  // The class typed among the manufacturer's: its description in LC and the
  // goals of both listed.
  bool VerificaClasse();
  void GraCapItemClick();
  void FiltrarClick();
  void BuscaClick();
  void SpeedButton1Click();
  void DBGrid1DblClick();
  void incluindo();
  // A new goal: insert mode, the codes 0, the rest emptied.
  void novaMeta();
  // the manufacturer of the target on screen, as last confirmed
  QString m_repNaEntrada;
  // The goals of the manufacturer (and of the class when one is typed).
  void carrega();
  int linhaAtual() const;
  const QVector<data::Row>& lista() const { return m_lista; }

 protected:
  void FormActivate() override;

 private:
  // The name found in its label and the goals listed; false (said) when
  // there is none.
  bool mostraNome(const std::optional<QString>& nome, QLabel* rotulo);
  void mostra(const QVector<data::Row>& rows, bool noUltimo);
  // A goal on screen to be changed: what a save writes is what the user
  // changed since (m_lida).
  void mostraMeta(const data::Row& r);
  reports::cotas::DadosMeta daTela() const;
  data::AsLoaded m_lida;
  QVector<data::Row> m_lista;
  // The goals as the grid draws them: each value taken from its row once,
  // when listed, and drawn by position.
  reports::Tabela m_grade;
  reports::ModeloTabela* m_modelo;
};
