#pragma once
#include <QFutureWatcher>
#include <QHash>
#include <QStringList>
#include <atomic>
#include <memory>

#include "app/Form.h"
#include "app/FormBuilder.h"
#include "app/MapaPlanilha.h"
#include "platform/excel/Planilha.h"
#include "tools/ImportaPlanilha.h"

class QHBoxLayout;
class QLabel;
class QTimer;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace excel {
class ModeloFolha;
}

// The frame of the sheet-import windows (customers, contacts, postal codes,
// products, orders): the user picks a workbook, whose first sheet is loaded
// into a grid of texts; maps each field of the import to a sheet column in
// the map grid (kept in the import's own table); types the first data row;
// and "PROCESSA" hands every row from there to the last to the window's row
// rule, which converts, checks and writes it. A window declares its map and
// fields and gives its widget-free rule, which the frame runs on a worker
// in one transaction (progress in the caption, "CANCELA" beside it, the
// refused rows in a workbook shown at the end):
//
//   class TRepForDet151 : public tools::ImportaPlanilhaForm {
//     TRepForDet151() : ImportaPlanilhaForm(151, "Importação de contatos usando o excel - 151",
//                                           {{"IMPCON"}, campos, "Campos do Contatos", "CONTATOS"}) {}
//     std::unique_ptr<tools::importacao::Regra> criaRegra() override { return std::make_unique<...>(); }
//   };
//
// A window without a rule of its own gets the older walk on the window's
// thread, row by row through regraDaLinha.
namespace tools {

class ImportaPlanilhaForm : public app::Form {
  Q_OBJECT
 public:
  struct Importacao {
    app::planilha::Mapa mapa;
    QStringList campos;                                  // labels of fields 1 to N
    QString tituloCampos = QStringLiteral("Campos do cliente");  // the map grid's first title
    QString item = QStringLiteral("CLIENTE");                    // what the messages call a row
    bool descricaoEditavel = true;
    // The map is made and shown at every activation; off for a map kept
    // per manufacturer, made when the manufacturer is known (trocaMapa).
    bool montaAoAtivar = true;
  };
  ImportaPlanilhaForm(int number, const QString& title, Importacao importacao, QWidget* parent = nullptr);
  // A run still going is cancelled (nothing kept) and waited for.
  ~ImportaPlanilhaForm() override;

  // AbrExe: 1 once "MOSTRA PLANILHA" was used (also when its dialog was
  // cancelled); later runs reuse the loaded sheet.
  int AbrExe = 0;
  // What LeCelulaExcel read last: the text and its grid column.
  QString RDes;
  int RColuna = -1;

  QLabel* Titulo;
  QTableView* DBGrid1;
  QLabel* Label2;
  QLineEdit* Inicio;
  QPushButton* SpeedButtonCancela;  // "PROCESSA"
  QPushButton* SpeedButton2;        // "MOSTRA PLANILHA"
  QWidget* MostraPlanilha;
  QTableView* StringGrid1;
  QPushButton* SpeedButton1;  // "FECHA"
  QLabel* Label5;
  QPushButton* Cancela;  // "CANCELA", while a run goes on

  // Loads the first sheet of a workbook into the grid; false (said to the
  // user) when it cannot be read: the grid then keeps what it had.
  bool CarregaPlanilha(const QString& arquivo);
  // RDes := the text of field campo in grid row linha ("." without a
  // column, "" outside the sheet).
  void LeCelulaExcel(int campo, int linha);
  // One map row per field, then the map grid read again.
  void MontaParametros();
  // Another map (a manufacturer's), made and shown at once.
  void trocaMapa(const app::planilha::Mapa& mapa);
  // "Limpa dados": the map's rows deleted; remonta makes them again
  // without columns, else the grid stays empty.
  void limpaMapa(bool remonta);
  const excel::Folha& planilha() const { return m_painel->folha(); }
  const Importacao& importacao() const { return m_importacao; }

  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButtonCancelaClick();
  void CancelaClick();

  bool rodando() const { return m_rodando; }
  // Waits for the run on the worker to end and finishes it as the window
  // would (refusals shown, message).
  void esperaProcesso();
  // What the last run gave.
  const importacao::Resultado& ultimoResultado() const { return m_resultado; }

 protected:
  // The import's rule for this run, made on the window's thread from the
  // window's fields; nullptr walks the rows through regraDaLinha instead.
  virtual std::unique_ptr<importacao::Regra> criaRegra() { return nullptr; }
  // Fields the run maps besides the ones the user mapped (field -> sheet
  // column), given the user's map: written into the map before the run, so
  // the grid and the next run show them too.
  virtual QHash<int, int> completaMapa(const QHash<int, int>& colunas) const {
    Q_UNUSED(colunas);
    return {};
  }
  // Questions before a run, given its first row; false ends it unrun.
  virtual bool antesDoProcesso(const importacao::LinhaPlanilha& primeira) {
    Q_UNUSED(primeira);
    return true;
  }
  // After a run with a rule, before its message.
  virtual void depoisDoProcesso(const importacao::Resultado& r) { Q_UNUSED(r); }
  // The older rule, given the row's fields on the window's thread. A
  // db::Error stops the run at that row; the rows written before stay.
  virtual void regraDaLinha(const importacao::LinhaPlanilha& linha) { Q_UNUSED(linha); }
  // The message at the end of a run with a rule.
  virtual QString mensagemFinal(const importacao::Resultado& r) const;
  // What "PROCESSA" shows while the row is processed (its field 1 here).
  virtual QString chaveDaLinha(const importacao::LinhaPlanilha& linha) const { return linha.campo(1); }
  // Where a window puts its own controls, below the first row field.
  QVBoxLayout* areaPropria() const { return m_areaPropria; }
  // The same place, laid out by the form builder (campos().finish() when
  // done).
  app::FormBuilder& campos() { return *m_campos; }
  app::planilha::PainelPlanilha* painel() const { return m_painel; }
  // The columns of the map as "PROCESSA" read them (field -> sheet column).
  const QHash<int, int>& colunas() const { return m_colunas; }

  // The window opens in its first field, where Esc closes it (Inicio
  // unless the window's own fields come first).
  void setPrimeiroCampo(QWidget* campo) { m_primeiro = campo; }

  void FormActivate() override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QWidget* m_primeiro = nullptr;
  Importacao m_importacao;
  app::planilha::PainelPlanilha* m_painel;
  std::unique_ptr<app::FormBuilder> m_campos;
  QHash<int, int> m_colunas;
  QVBoxLayout* m_areaPropria;
  bool m_rodando = false;

  void processaNaLinha(int primeira);
  void terminaProcesso(importacao::Resultado r);
  std::unique_ptr<importacao::Regra> m_regra;
  QFutureWatcher<importacao::Resultado> m_watcher;
  std::atomic<bool> m_cancelado{false};
  importacao::Andamento m_andamento;
  importacao::Resultado m_resultado;
  QTimer* m_relogio;
};

}  // namespace tools
