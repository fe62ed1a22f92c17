#pragma once
#include <QMap>
#include <functional>
#include <memory>
#include <optional>

#include "app/Form.h"
#include "reports/Execucao.h"
#include "reports/PainelFiltros.h"
#include "reports/VistaGrafico.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;
class QGridLayout;
namespace report {
class Report;
}
namespace ui {
class BusyBar;
class RadioGroup;
}  // namespace ui

namespace reports {

// The list and report window: a declaration laid out (filters and period,
// options, run and output buttons, the busy bar, the grid of the rows and
// their totals), its gathering run on a worker, its outputs. A window of
// the system is a Declaracao and this class (or a subclass that adds its
// own buttons).
class JanelaRelatorio : public app::Form, public PainelFiltros {
  Q_OBJECT
 public:
  explicit JanelaRelatorio(Declaracao d, QWidget* parent = nullptr);
  ~JanelaRelatorio() override;

  const Declaracao& declaracao() const { return m_decl; }
  // The question as the controls ask it (options included).
  Filtros pergunta() const;
  // Runs the gathering and then the outputs (a Saida, or several in the
  // order of their values; Grade only fills the grid). False when refused
  // before it starts (bad period, a run going on).
  bool executa(int saidas);
  // A run going on: its gathering, or the workbook of its rows being
  // written (escrevendo).
  bool rodando() const { return m_exec->rodando() || escrevendo() || montando(); }
  bool escrevendo() const;
  // The printed report of a long list being made on a worker.
  bool montando() const;
  // Cancels the run and waits for it to end.
  void cancela();
  // The rows of the last finished run.
  const Tabela& tabela() const { return m_tabela; }
  Cabecalho cabecalho(const Filtros& f) const;
  // The grid's current row of the last run, nullptr without one.
  const Linha* linhaAtual() const;
  // Marks (Declaracao::marcas): the row's mark toggled (a blocked row says
  // so and stays), or every row but the blocked ones marked or cleared,
  // the cursor on the last row.
  void alternaMarca(int linha);
  void marcaTodas(bool marca);
  // The file the last PDF, CSV or workbook went to.
  const QString& ultimoArquivo() const { return m_ultimoArquivo; }

  QPushButton* ExecutaPesquisa = nullptr;  // "Executa pesquisa" (the grid)
  QPushButton* Executa = nullptr;          // "IMPRIMIR"
  QPushButton* Executa2 = nullptr;         // "PARA O EXCEL"
  QPushButton* GeraPdf = nullptr;
  QPushButton* GeraCsv = nullptr;
  QCheckBox* PorEmail = nullptr;           // "Enviar por e-mail": IMPRIMIR mails the PDF
  QPushButton* Cancela = nullptr;
  QTableView* DBGrid1 = nullptr;
  QLabel* Totais = nullptr;
  QWidget* PainelEspera = nullptr;
  QMap<QString, QWidget*> Opcoes;
  QMap<QString, QPushButton*> Botoes;  // the declared run buttons, by name
  // The charts of a declaration that draws them, in the area above the grid
  // (the grid hidden), two to a row; made by the first run.
  QWidget* AreaGraficos = nullptr;
  QVector<VistaGrafico*> Vistas;
  // One more chart in the area (DBChart<n>, two to a row), kept in Vistas.
  VistaGrafico* novaVista();

 Q_SIGNALS:
  // A run ended (after its output), however it ended.
  void terminou();

 protected:
  // What a window adds to the question from controls of its own.
  virtual void completa(Filtros&) const {}
  // A window's own step after the outputs of a run that found rows.
  virtual void concluido() {}
  // The e-mail window's fields a window sets besides the subject (its
  // recipient), asked once the PDF is written; nullopt drops the sending.
  virtual std::optional<QVariantMap> camposEmail() { return QVariantMap{}; }
  void FormActivate() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void fim(Execucao::Resultado r, int saidas, const Filtros& f, std::shared_ptr<const Declaracao> proprio);
  // The outputs of a run in their order, then depois; the workbook is
  // written off the window's thread, the run going on (and cancellable)
  // until it is. d and t live until depois has run.
  void produz(int saidas, const Filtros& f, const Declaracao& d, const Tabela& t, std::function<void()> depois);
  void escreveExcel(const Filtros& f, const Declaracao& d, const Tabela& t, std::function<void()> depois);
  void fimDaEscrita();
  // A run or a writing the user cancelled: its rows go, and it is said.
  void cancelado(bool daJanela);
  // The printed report made on a worker (a long list's group sums and
  // measures), the run going on (and cancellable) until it is; pronto gets
  // it (null when it could not be made, the user told why).
  void montaAParte(const Filtros& f, const Declaracao& d, const Tabela& t,
                   std::function<void(std::shared_ptr<report::Report>)> pronto);
  void fimDaMontagem();
  void saida(Saida s, const Filtros& f, const Declaracao& d, const Tabela& t);
  // The printed report of a run's rows (the declaration's layout or the
  // frame's).
  std::unique_ptr<report::Report> relatorioImpresso(const Filtros& f, const Declaracao& d, const Tabela& t) const;
  void mostraGrade();
  // The last run's rows let go (a long list's freed off the window's thread).
  void soltaLinhas();
  void habilita(bool ocioso);
  QString destino(const QString& legenda, const QString& extensao);

  Declaracao m_decl;
  std::unique_ptr<Execucao> m_exec;
  ui::BusyBar* m_barra = nullptr;
  ModeloTabela* m_modelo = nullptr;
  Tabela m_tabela;
  QMap<QString, Valor> m_resumo;  // the last finished run's figures
  QGridLayout* m_grade = nullptr;
  QString m_ultimoArquivo;
  QVariantMap m_opcoesBotao;  // the options of the declared button being run
  const Botao* m_botao = nullptr;  // the declared button being run
  bool m_fechando = false;
  struct Escrita;
  std::unique_ptr<Escrita> m_escrita;
  struct Montagem;
  std::unique_ptr<Montagem> m_montagem;
};

}  // namespace reports
