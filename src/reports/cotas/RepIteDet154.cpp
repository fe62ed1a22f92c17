/*
 * Sets up a report window over a manufacturer's class goals, where a double click on the grid
 * marks or unmarks one goal. declara() hands the base window its filters, columns, buttons and
 * callbacks: antes checks the filters, coleta fetches the rows and impresso lays them out. The
 * marks are kept through the trans connection and not in the window, so alterna() changes the mark
 * there and then runs the grid again to show it.
 */
#include "reports/cotas/RepIteDet154.h"

#include <QTableView>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/cotas/Metas.h"
#include "reports/cotas/Programacao.h"

using namespace reports;
using cotas::AcaoMetas;

namespace {

// The action travels as an int under cotas::kAcao; this is how the two grid buttons differ, as
// both ask for Grade.
QVariantMap acao(AcaoMetas a) { return {{cotas::kAcao, int(a)}}; }

}  // namespace

Declaracao TRepForDet154::declara() {
  Declaracao d;
  d.numero = 154;
  d.titulo = QStringLiteral("Programação por classe - 154");
  d.tituloRelatorio = QStringLiteral("Programação por classe");
  d.periodo.nomeInicio = QStringLiteral("DatIni");
  d.periodo.nomeFim = QStringLiteral("DatFin");
  d.periodo.rotuloInicio = QStringLiteral("Dt, inicial da programação");
  d.periodo.rotuloFim = QStringLiteral("Dt. final programação");
  d.periodo.aoEntrar = Periodo::AoEntrar::Hoje;
  d.filtros = {{Filtro::Representada, QStringLiteral("FILTRAR POR REPRESENTADA")},
               {Filtro::Classe, QStringLiteral("FILTRAR CLASSE")},
               {Filtro::Grupo, QStringLiteral("FILTRAR POR GRUPO")},
               {Filtro::Cliente, QStringLiteral("FILTRAR POR CLIENTE")}};
  // Index 1 is the class filter of the list just above; reordering that list would put this flag
  // on another filter.
  d.filtros[1].daRepresentada = true;
  d.colunas = cotas::colunasMetas();
  // A text returned is the reason not to run, an empty one lets the run go on. The manufacturer is
  // checked first, so marks are counted only for a real code. A run for the grid alone skips the
  // count, since goals must be listable before one is marked.
  d.antes = [](const Filtros& f, int& saidas) -> QString {
    if (f.codRep <= 0) return QStringLiteral("Deve ser selecionado uma representada ");
    // a print follows the marked goals only: none marked is not "nothing found"
    if ((saidas & (Imprimir | Pdf | Email)) && cotas::metasMarcadas(data::DMTab().trans(), f) == 0)
      return QStringLiteral("Nenhuma meta marcada para imprimir: marque as metas com um duplo clique na grade ou com "
                            "\"Aplica Filtro\"");
    return QString();
  };
  d.coleta = [](const Filtros& f, Contexto& c) { return cotas::programacao(f, c); };
  d.impresso = [](const Tabela& t, const Cabecalho& c) { return relatorioPadrao(t, c, {0, 1}); };
  d.saidas = Grade | Pdf;
  d.botoes = {{QStringLiteral("Aplica"), QStringLiteral("Aplica Filtro"), Grade, acao(AcaoMetas::Seleciona)},
              {QStringLiteral("Tira"), QStringLiteral("Tira todos da seleção"), Grade, acao(AcaoMetas::Limpa)},
              {QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir}};
  d.prefixoPdf = QStringLiteral("ProgClasse_");
  d.nomeArquivo = QStringLiteral("ProgramacaoClasse");
  return d;
}

TRepForDet154::TRepForDet154(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  DBGrid1->setToolTip(QStringLiteral("Clique duas vezes para imprimir sómete o selecionado"));
  connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { alterna(i.row()); });
}

void TRepForDet154::alterna(int linha) {
  const Tabela& t = tabela();
  // The column is found by name, so the goal's code is still read correctly if the columns change
  // order; a negative index means there is no such column.
  const int col = t.indice(QStringLiteral("ID"));
  if (rodando() || col < 0 || linha < 0 || linha >= t.linhas.size()) return;
  cotas::alternaSelecao(data::DMTab().trans(), int(std::get<qint64>(t.linhas[linha][col])));
  // Run only after the mark is changed, so that the rows listed carry its new state.
  executa(Grade);
}

REPPELM_REGISTER_WINDOW(154, TRepForDet154)
