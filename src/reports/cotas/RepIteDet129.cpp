/*
 * Describes the quota window as data and lambdas handed to JanelaRelatorio: a check of the
 * question, the gathering of rows and the printed form. Gathering writes before it reads,
 * recalculating the quotas and then fetching the year's rows with their new figures. The year is
 * typed as text, and anoValido serves both as its test and as the value passed to the reading.
 */
#include "reports/cotas/RepIteDet129.h"

#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "quotas/Desempenho.h"
#include "quotas/Lancamento.h"
#include "reports/cotas/Relatorio.h"

using namespace reports;

Declaracao TRepForDet129::declara() {
  Declaracao d;
  d.numero = 129;
  d.titulo = QStringLiteral("Desepenho de acordo com as cotas por representadas - 129");
  d.tituloRelatorio = QStringLiteral("DESENPENHO DE COTAS POR REPRESENTADA");
  d.periodo.presente = false;
  d.filtros = {{Filtro::Representada}, {Filtro::Colecao}};
  d.opcoes = cotas::opcoesDesempenho();
  // two quotas of one month tell their collections apart
  d.colunas = QVector<Coluna>{{QStringLiteral("COLECAO"), QStringLiteral("Coleção"), Tipo::Texto, 30}} +
              cotas::colunasDesempenho();
  d.antes = [](const Filtros& f, int&) -> QString {
    if (f.codRep <= 0) return QStringLiteral("REPRESENTADA INVÁLIDA!!");
    return quotas::anoValido(f.opcoes.value(QStringLiteral("Ano")).toString()) ? QString() : QStringLiteral("ANO INVÁLIDO!!!");
  };
  d.coleta = [](const Filtros& f, Contexto& c) {
    quotas::Calculo k = cotas::calculoDe(f);
    // Without a collection code the description stays empty. recalcula and linhas get the same
    // text, so both work on the same choice of collection.
    k.colecao = f.codCol > 0 ? quotas::descricaoColecao(c.main, c.trans, f.codCol) : QString();
    quotas::recalcula(c.main, c.trans, k, [&c] { c.passo(); });
    QVector<Linha> out;
    for (const data::Row& r : quotas::linhas(c.main, {k.rep, -1, k.colecao, quotas::anoValido(f.opcoes.value(QStringLiteral("Ano")).toString())}))
      out << (Linha{r.toText("COLECAO").trimmed().isEmpty() ? QStringLiteral("TODAS") : r.toText("COLECAO").trimmed()} +
              cotas::linhaDesempenho(r));
    return out;
  };
  // Works on a copy of the heading. The frame's period is switched off above, so the typed year
  // takes its place, as in "Período: 2024".
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    Cabecalho cab = c;
    cab.periodo = QStringLiteral("Período: ") + c.opcoes.value(QStringLiteral("Ano")).toString();
    return relatorioPadrao(t, cab);
  };
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("Gera relatório"), Imprimir}};
  d.prefixoPdf = QStringLiteral("CotasRep_");
  d.nomeArquivo = QStringLiteral("CotasRepresentada");
  return d;
}

TRepForDet129::TRepForDet129(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(129, TRepForDet129)
