#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "reports/Filtros.h"
#include "reports/Grafico.h"
#include "reports/Tabela.h"

namespace app {
class FormBuilder;
}
namespace db {
class Connection;
}
namespace excel {
class NovaPlanilha;
}
namespace report {
class Report;
class DataSet;
}
class QWidget;

// A list, report or analysis window is one declaration on the frame
// (reports::JanelaRelatorio): its period and filters, its options, its
// gathering routine, its columns and its printed and workbook layouts.
//
//   reports::Declaracao d;
//   d.numero = 63;
//   d.titulo = QStringLiteral("Relatório de previsão de comissão - 063");
//   d.tituloRelatorio = QStringLiteral("PREVISÃO DE COMISSÃO");
//   d.filtros = {{reports::Filtro::Representada}, {reports::Filtro::Cliente}, {reports::Filtro::Vendedor}};
//   d.colunas = {{"REP", "Representada"}, {"VALOR", "Valor", reports::Tipo::Dinheiro, 30, true}};
//   d.coleta = [](const reports::Filtros& f, reports::Contexto& c) { return previsao(c.main, f, c); };
//   d.saidas = reports::Imprimir | reports::Excel;
namespace reports {

// Thrown by Contexto::passo when the user cancelled the run.
struct Cancelado {};

// A line of Contexto::avisos naming rows by their numbers (in order), the
// first kNumerosNoAviso of them and how many more: a list of 25,000 orders
// without a region read as one message held the window a second and
// filled the screen.
inline constexpr int kNumerosNoAviso = 100;
QString avisoDeNumeros(const QString& prefixo, QList<int> numeros, const QString& sufixo = QString());

// What a gathering routine gets on its worker thread: connections of its
// own on the three databases, and the cancel it answers between batches.
struct Contexto {
  db::Connection& main;
  db::Connection& trans;
  db::Connection& local;
  const std::atomic<bool>* cancelado = nullptr;
  // What the run left out and the user must hear of, one line each (rows
  // whose order or customer is gone): said once, after the outputs.
  QStringList avisos;
  // The columns of this run's rows when the routine decides them (one per
  // manufacturer found); the declaration's when left empty.
  QVector<Coluna> colunas{};
  // Figures of the run beyond its rows, by name, for the printed and
  // workbook layouts (a statement's credits, debits, tax and net): what the
  // routine computed once, so no layout computes it again.
  QMap<QString, Valor> resumo{};
  // Throws Cancelado once the user asked to stop; call it between batches.
  void passo() const {
    if (cancelado && cancelado->load(std::memory_order_relaxed)) throw Cancelado{};
  }
};

// One filter of a window. The names of its controls follow the filter
// ("FilRep", "FRep", "DesRep" for the manufacturer) unless given.
struct FiltroDecl {
  FiltroDecl(Filtro t = Filtro::Representada, QString caption = QString()) : tipo(t), legenda(std::move(caption)) {}
  Filtro tipo = Filtro::Representada;
  QString legenda;  // the button's caption; the usual one when empty
  bool desfazer = true;
  // The salesperson lookup lists inactive salespeople too (its Ativado).
  bool inativos = false;
  // Classes and collections: the lookup lists the chosen manufacturer's
  // when one is chosen (exigeRepresentada also asks for one).
  bool daRepresentada = false;
  // Said when the lookup's row cannot be read ("REGIÃO NÃO SELECIONADA...").
  QString mensagemFalha;
  QString nomeBotao, nomeRotulo, nomeDesfazer;
  // Said instead of opening the lookup while no manufacturer is chosen
  // (classes and collections are the manufacturer's); the lookup then
  // opens on that manufacturer's rows.
  QString exigeRepresentada;
};

// A check box (itens empty), a radio group or, given a width, a text field
// of the window's own; its value goes to Filtros::opcoes under nome (bool,
// the index chosen, or the text).
struct Opcao {
  Opcao(QString n = QString(), QString l = QString(), QStringList i = QStringList(), QVariant p = QVariant())
      : nome(std::move(n)), legenda(std::move(l)), itens(std::move(i)), padrao(std::move(p)) {}
  QString nome;
  QString legenda;
  QStringList itens;
  QVariant padrao;
  int largura = 0;  // > 0: a text field of that many characters
  QString nota;     // said beside a text field
  // A text field's lookup: an "F2" button of this name beside it, and the
  // note's label named nomeNota (where the lookup shows what was chosen).
  QString botao;
  QString nomeNota;
  bool vertical = false;  // a radio group's items one under the other
};

enum Saida {
  Grade = 1,       // the rows in the window's grid
  Imprimir = 2,    // the printed report in its preview
  Excel = 4,       // the workbook, opened with the desktop's program
  Pdf = 8,         // the printed report as a PDF file
  Csv = 16,        // the rows as CSV
  Email = 32,      // the printed report as PDF, mailed through window 002
  Graficos = 64,   // the window's charts (Declaracao::graficos)
};

// What heads every output: the firm, the title, the period and the filters
// chosen (their captions; "SEM FILTRO" is left out of the printed title).
struct Cabecalho {
  QString firma;
  QString emailFirma;
  QString titulo;
  QString periodo;       // "dd/mm/yyyy A dd/mm/yyyy", empty without a period
  QStringList filtros;   // the captions of every declared filter, in order
  QVector<Filtro> tipos; // the filter of each caption
  // The filters whose "SEM FILTRO" the printed title shows as it stands
  // (the others left at it take no line there).
  QVector<Filtro> semFiltroImpresso{};
  QVariantMap opcoes{};  // the window's options as chosen for the run
  QMap<QString, Valor> resumo{};  // the run's Contexto::resumo
};

// The caption a filter showed for the run ("SEM FILTRO" when it was not
// declared or not chosen).
QString legenda(const Cabecalho& c, Filtro f);

struct Declaracao;
class JanelaRelatorio;

// A run button of the window's own: one run, then its outputs in order.
struct Botao {
  QString nome;
  QString legenda;
  int saidas = 0;
  // Added to the run's options (Filtros::opcoes, Cabecalho::opcoes): a
  // button whose run gathers or lays out differently says so here.
  QVariantMap opcoes = {};
  // A report of the button's own over the window's list (the rows marked in
  // it): its gathering, columns, title and layouts; its rows go to its
  // outputs and the grid keeps the list.
  std::shared_ptr<const Declaracao> relatorio = {};
  // Refused with Marcas::mensagemNenhuma while no row is marked.
  bool exigeMarcas = false;
  // A button that acts on the window (the grid's current row) instead of
  // running.
  std::function<void(JanelaRelatorio&)> acao = {};
};

// Rows the user marks in the grid with a double click, kept in the rows
// themselves: the next run of the list starts unmarked. A run gets the key
// values of the marked rows (Filtros::marcados).
struct Marcas {
  QString coluna = QStringLiteral("SEL");  // the mark's column
  QString marca = QStringLiteral("X");
  QString chave;                           // the column whose values a run gets
  QString bloqueada;                       // rows with this mark cannot be marked (red)
  QString mensagemBloqueada;               // said on a double click on such a row
  QString mensagemNenhuma;                 // Botao::exigeMarcas without a marked row
  // "Seleciona todos" and "Tira Seleção": every row but the blocked ones.
  QString nomeTodos, legendaTodos, nomeNenhuma, legendaNenhuma;
};

struct Declaracao {
  int numero = 0;
  QString titulo;           // the window's title, ending in " - nnn"
  QString tituloRelatorio;  // the report's and the workbook's title
  Periodo periodo;
  QVector<FiltroDecl> filtros;
  QVector<Opcao> opcoes;
  QVector<Coluna> colunas;
  // Widget-free; runs on a worker. Throws db::Error; Cancelado from passo().
  std::function<QVector<Linha>(const Filtros&, Contexto&)> coleta;
  // The printed layout; the frame's columnar one when empty.
  std::function<std::unique_ptr<report::Report>(const Tabela&, const Cabecalho&)> impresso;
  // A long list's printed layout is made on a worker, as the frame's own
  // is: for a layout that reads only its table, its heading and what its
  // own gathering left (no window, no database).
  bool impressoAParte = false;
  // The workbook; the frame's (title rows, headings, rows, totals) when empty.
  std::function<void(excel::NovaPlanilha&, const Tabela&, const Cabecalho&)> planilha;
  // The charts the rows draw, shown in the window's chart area.
  std::function<QVector<Grafico>(const Tabela&, const Cabecalho&)> graficos;
  // The outputs come also when the run found no rows (a report of zeros).
  bool saidaSemLinhas = false;
  // The outputs with the frame's buttons; botoes adds run buttons of the
  // window's own.
  int saidas = Grade | Imprimir | Excel;
  QVector<Botao> botoes;
  // Marks in the grid, and their buttons after the declared ones.
  std::optional<Marcas> marcas;
  // Before a run: a refusal to say (the options do not go together), or
  // empty; it may change the outputs the run gives.
  std::function<QString(const Filtros&, int& saidas)> antes;
  // What window 002 is given besides the attachment (Memo1, edtTo,
  // edtSubject); the subject alone when empty.
  std::function<QVariantMap(const Cabecalho&)> email;
  // A panel of the window's own, across the window below the options (a
  // list it keeps, a text it shows after a run); its controls are named.
  std::function<QWidget*()> painel;
  // Controls of the window's own laid out by the frame's form builder below
  // the options and the panel (a button row, a list with its buttons, more
  // dates, more filter rows); the window finds them by their names.
  std::function<void(app::FormBuilder&)> campos;
  // The PDF's file name prefix ("ComVen_") and the workbook's and CSV's name.
  QString prefixoPdf = QStringLiteral("Relatorio_");
  // The prefix of the mailed PDF when the run names it (a salesperson's
  // name in it); prefixoPdf when empty.
  std::function<QString(const Cabecalho&)> prefixoEmail;
  QString nomeArquivo = QStringLiteral("Relatorio");
  QString assuntoEmail;  // the report's title when empty
  bool csvWindows1252 = false;  // the CSV in Windows-1252 instead of UTF-8
  QString textoCancela = QStringLiteral("Cancela");
  QString mensagemCancelado = QStringLiteral("Processo cancelado!!!");
  QString mensagemVazio = QStringLiteral("Nenhum registro encontrado para os filtros escolhidos");
  // said before where the workbook lies, once a program opened it
  QString mensagemExcel = QStringLiteral("PROCESSO EFETIVADO..");
  // Esc in the start date closes the window.
  bool escFecha = true;
};

// The usual caption and control names of a filter.
FiltroDecl completa(FiltroDecl f);

}  // namespace reports
