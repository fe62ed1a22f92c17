/*
 * Recomputes one salesperson's quotas for a year and prints them by manufacturer and month, or
 * mails them as a PDF. antes checks the salesperson and the year and may turn the run into an
 * e-mail; coleta then recomputes, reads the rows back, sorts them and drops the months not ticked.
 * The option names "Ano", "PorEmail" and those built by mes() tie the boxes on screen to the
 * callbacks that read them. camposEmail() supplies the recipient for the mail.
 */
#include "reports/cotas/RepIteDet156.h"

#include <algorithm>

#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "quotas/Desempenho.h"
#include "quotas/Lancamento.h"
#include "reports/cotas/Relatorio.h"

using namespace reports;

namespace {

// Option name of a month, "M3" for March. The boxes are declared and looked up through it, so both
// sides agree.
QString mes(int m) { return QStringLiteral("M%1").arg(m); }

}  // namespace

// The count is of spaces replaced, not of positions: "A B C D E F G H" has seven spaces and gives
// "CotasVen_A_B_C_D_E_F_G H_", the last one left as it is.
QString TRepForDet156::prefixo(const QString& vendedor) {
  QString nome = vendedor;
  for (int i = 0, trocados = 0; i < nome.size() && trocados < 6; ++i)
    if (nome[i] == QLatin1Char(' ')) {
      nome[i] = QLatin1Char('_');
      ++trocados;
    }
  return QStringLiteral("CotasVen_") + nome + QLatin1Char('_');
}

Declaracao TRepForDet156::declara() {
  Declaracao d;
  d.numero = 156;
  d.titulo = QStringLiteral("Desepenho de acordo com as cotas por vendedor - 156");
  d.tituloRelatorio = QStringLiteral("DESENPENHO DE COTAS POR VENDEDOR");
  d.periodo.presente = false;
  d.filtros = {{Filtro::Representada}, {Filtro::Vendedor}};
  d.opcoes = cotas::opcoesDesempenho();
  for (int m = 1; m <= 12; ++m) d.opcoes << Opcao(mes(m), QStringLiteral("Mês %1").arg(m), {}, true);
  d.colunas = QVector<Coluna>{{QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), Tipo::Texto, 40},
                              {QStringLiteral("REPRESENTADA"), QStringLiteral("Representada"), Tipo::Texto, 40}} +
              cotas::colunasDesempenho();
  d.opcoes << Opcao(QStringLiteral("PorEmail"), QStringLiteral("Enviar por e-mail"), {}, false);
  // coleta calls anoValido() again for the year itself; a zero result is refused here, so the
  // recomputation is not started with it.
  d.antes = [](const Filtros& f, int& saidas) -> QString {
    if (f.codVen <= 0) return QStringLiteral("VENDEDOR DEVE SER SELECIONADO");
    if (!quotas::anoValido(f.opcoes.value(QStringLiteral("Ano")).toString())) return QStringLiteral("ANO INVÁLIDO!!!");
    // the PDF to the salesperson instead of the preview
    if (f.opcoes.value(QStringLiteral("PorEmail")).toBool()) saidas = Email;
    return QString();
  };
  d.coleta = [](const Filtros& f, Contexto& c) {
    quotas::Calculo k = cotas::calculoDe(f);
    k.ven = f.codVen;
    k.ano = quotas::anoValido(f.opcoes.value(QStringLiteral("Ano")).toString());
    // Must come before linhas(), so that the rows read below hold the new figures.
    quotas::recalcula(c.main, c.trans, k, [&c] { c.passo(); });
    // every month recomputed; the boxes only choose what prints
    QVector<data::Row> rows = quotas::linhas(c.main, {k.rep, k.ven, {}, k.ano});
    // Stable, so within a manufacturer the rows keep the order in which linhas() gave them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const data::Row& a, const data::Row& b) { return a.toInt("REPRES") < b.toInt("REPRES"); });
    const auto ven = quotas::vendedor(c.main, c.trans, k.ven);
    const QString nomeVen = ven ? ven->toText("NOME") : QString();
    QVector<Linha> out;
    for (const data::Row& r : rows) {
      // The month is that of the quota's initial date. An option that is absent counts as ticked.
      if (!f.opcoes.value(mes(r.toDate("DATAINICIAL").month()), true).toBool()) continue;
      // These two cells take indexes 0 and 1, so what linhaDesempenho() appends starts at 2. The
      // fixed indexes 4 to 9 blanked below count from there and would have to move with any column
      // added in front.
      Linha l{nomeVen, data::consulta::nomeRepresentada(c.trans, r.toInt("REPRES")).value_or(QString())};
      l += cotas::linhaDesempenho(r);
      // a month without a value or quantity quota prints none of its figures
      if (r.toDouble("COTAVALOR") == 0) l[4] = l[5] = l[6] = Valor{};
      // Tested apart from the value quota, so a month with only one of the two still prints the
      // figures of that one.
      if (r.toDouble("COTAQTD") == 0) l[7] = l[8] = l[9] = Valor{};
      out << l;
    }
    return out;
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) { return relatorioPadrao(t, c, {0, 1}); };
  d.saidaSemLinhas = true;
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("Gera relatório"), Imprimir}};
  d.prefixoPdf = QStringLiteral("CotasVen_");
  // Index 1 is the salesperson, second in d.filtros; the order there decides whose name goes into
  // the file name.
  d.prefixoEmail = [](const Cabecalho& c) { return prefixo(c.filtros.value(1)); };
  d.assuntoEmail = QStringLiteral("Cota de Vendas ");
  d.email = [](const Cabecalho&) { return QVariantMap{{QStringLiteral("Memo1"), QStringLiteral("RELAÇÃO DE COMISSÃO")}}; };
  d.nomeArquivo = QStringLiteral("CotasVendedor");
  return d;
}

TRepForDet156::TRepForDet156(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

// A salesperson not found and a database error both end in an empty recipient, so neither stops
// the mail.
std::optional<QVariantMap> TRepForDet156::camposEmail() {
  QString email;
  try {
    if (const auto v = quotas::vendedor(data::DMTab().main(), data::DMTab().trans(), CodVenFil))
      email = v->toText("EMAIL");
  } catch (const db::Error&) {
    // the address is typed in the e-mail window then
  }
  return QVariantMap{{QStringLiteral("edtTo"), email}};
}

REPPELM_REGISTER_WINDOW(156, TRepForDet156)
