// The finance lists over 50,000 titles, 200,000 instalments and 40,000
// cheques spread over five years: the query of a year (134), the report to
// PDF (136, beside the same pages written by a plain PDF writer), the balance (137) and the due list, each beside its bare
// statement over the same rows in the same iteration (target: within 2x),
// and the report window's longest event-loop pass while it runs (target:
// no stall over 50 ms).
//
// The fixture is made once into bench-fixtures/ by the engine itself.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include "data/Records.h"
#include "data/StartupSchema.h"
#include "finance/Listas.h"
#include "finance/Relatorios.h"
#include "platform/db/Db.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/ui/Fields.h"
#include "reports/Execucao.h"
#include "reports/Saidas.h"
#include "support/TestEnv.h"

#include "Coleta.h"
#include "Mede.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_finance {

namespace {

constexpr int kTitulos = 50000;
constexpr int kParcelasPorTitulo = 4;
constexpr int kChequesCada = 5;  // one instalment in five has a cheque

void executa(db::Connection& c, const QString& sql) {
  QSqlQuery q(c.qt());
  if (!q.exec(sql)) throw db::Error(q.lastError().text());
}

QString fixture() {
  const QString dir = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-fixtures")).absolutePath();
  const QString file = dir + QStringLiteral("/financeiro_50k.fdb");
  if (QFile::exists(file)) return file;
  QDir().mkpath(dir);
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  {
    db::Transaction t(dm.trans());
    data::Records r(dm.trans());
    for (int i = 1; i <= 40; ++i) r.insert("REPRES", {{"CODIGO", i}, {"NOME", QStringLiteral("REPRESENTADA %1").arg(i)}});
    t.commit();
  }
  {
    db::Transaction t(dm.main());
    data::Records r(dm.main());
    r.insert("GRAUPLACON", {{"ID", 1}, {"GRAU1", 1}, {"GRAU2", 2}, {"GRAU3", 3}, {"GRAU4", 0}, {"GRAU5", 0}, {"GRAU6", 0}});
    int cod = 1;
    for (int tipo = 1; tipo <= 2; ++tipo) {
      r.insert("PLACONFIN", {{"CODRED", cod++}, {"CODIGOEXPANDIDO", QStringLiteral("%1.00.000").arg(tipo)},
                             {"DESCRICAO", QStringLiteral("GRUPO %1").arg(tipo)}, {"TIPO", tipo}, {"CODEMP", 0}});
      r.insert("PLACONFIN", {{"CODRED", cod++}, {"CODIGOEXPANDIDO", QStringLiteral("%1.01.000").arg(tipo)},
                             {"DESCRICAO", QStringLiteral("SUBGRUPO %1").arg(tipo)}, {"TIPO", tipo}, {"CODEMP", 0}});
      for (int k = 1; k <= 10; ++k)
        r.insert("PLACONFIN", {{"CODRED", cod++}, {"CODIGOEXPANDIDO", QStringLiteral("%1.01.%2").arg(tipo).arg(k, 3, 10, QLatin1Char('0'))},
                               {"DESCRICAO", QStringLiteral("CONTA %1-%2").arg(tipo).arg(k)}, {"TIPO", tipo}, {"CODEMP", 0},
                               {"CONTRAPARTIDA", tipo == 2 ? k + 2 : 0}});
    }
    t.commit();
  }
  for (int ini = 1; ini <= kTitulos; ini += 5000) {
    db::Transaction t(dm.main());
    executa(dm.main(), QStringLiteral(
        "execute block as declare i integer; declare j integer; declare d date; declare tp integer; begin i = %1; "
        "while (i < %2) do begin "
        "d = dateadd(mod(:i * 7, 1826) day to date '2021-01-01'); tp = mod(:i, 2); "
        "insert into LANFIN (ID, TITULO, SITUACAO, DATA_LANCAMENTO, CODIGO_EXPANDIDO, TIPOLANCAMENTO, VALORTOTAL, "
        "VALORPAGO, VALORENTRADA, CODIGOFORNECEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, CodigoForCP, CONDICAOPAGAMENTO, "
        "CODRED, HISTORICO, NumeroDeVezes) values (:i, 'TIT' || :i, mod(:i, 3 ) / 2, :d, "
        "(:tp + 1) || '.01.' || lpad(mod(:i, 10) + 1, 3, '0'), :tp, 400, 0, 0, mod(:i, 40) + 1, 0, 0, 0, "
        "'30/60/90/120', :tp * 12 + mod(:i, 10) + 3, 'HISTORICO DO TITULO ' || :i, 0); "
        "j = 1; while (j <= %3) do begin "
        "insert into ITEMLANFIN (ID, IDLANFIN, DATA_VENCIMENTO, VALOR, VALORPAGO, SITUACAO, DATA_PAGAMENTO, SEQDEBCLI) "
        "values ((:i - 1) * %3 + :j, :i, dateadd(30 * :j day to :d), 100.0001, "
        "iif(mod(:i + :j, 3) = 0, 100.0001, null), iif(mod(:i + :j, 3) = 0, 1, 0), "
        "iif(mod(:i + :j, 3) = 0, dateadd(30 * :j + 2 day to :d), null), 0); "
        "if (mod((:i - 1) * %3 + :j, %4) = 0) then "
        "insert into CHEITEMLANFIN (ID, IDITEM, VALOR, SITUACAO, OBS, DATA_VENCIMENTO, BANCO, AGENCIA, CONTA, CHEQUE) "
        "values (((:i - 1) * %3 + :j) / %4, (:i - 1) * %3 + :j, 100.0001, mod(:i, 2), 'REF.', "
        "dateadd(30 * :j + 5 day to :d), 341, '0001', '12345-6', 'CH' || :i); "
        "j = j + 1; end i = i + 1; end end")
        .arg(ini).arg(std::min(ini + 5000, kTitulos + 1)).arg(kParcelasPorTitulo).arg(kChequesCada));
    t.commit();
  }
  data::garanteIndicesRelatorios(dm);
  dm.main().close();
  QFile::copy(inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB")), file + QStringLiteral(".tmp"));
  QFile::rename(file + QStringLiteral(".tmp"), file);
  return file;
}

struct Instalacao {
  const QString arquivo = fixture();
  testsupport::TestInstallation inst;
  Instalacao() {
    const QString to = inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB"));
    QFile::remove(to);
    QFile::copy(arquivo, to);
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    inst.dm();
  }
};

reports::Filtros ano() {
  reports::Filtros f;
  f.inicio = QDate(2023, 1, 1);
  f.fim = QDate(2023, 12, 31);
  f.opcoes = {{QStringLiteral("TipLanConVcto"), 0}, {QStringLiteral("Op2"), 0}, {QStringLiteral("PorDatPag"), false},
              {QStringLiteral("TipFin"), 0}};
  return f;
}

void leTudo(db::Connection& c, const QString& sql, const reports::Filtros& f) {
  db::Query q(c);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  q.exec();
  while (q.next()) benchmark::DoNotOptimize(q.qt().value(0));
}

const QString kParcelasDoAno = QStringLiteral(
    "select i.*, l.TITULO, l.CODIGO_EXPANDIDO, l.HISTORICO, l.CODIGOFORNECEDOR, c.BANCO, c.CHEQUE "
    "from ITEMLANFIN i join LANFIN l on l.ID = i.IDLANFIN left join CHEITEMLANFIN c on c.IDITEM = i.ID "
    "where i.DATA_VENCIMENTO between :INI and :FIM");

// The routine (with building what the window shows) beside the bare rows.
template <typename Rotina>
void compara(benchmark::State& state, Rotina rotina) {
  Instalacao inst;
  data::DataModule& dm = inst.inst.dm();
  const reports::Filtros f = ano();
  double feito = 0, bare = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    leTudo(dm.main(), kParcelasDoAno, f);
    bare += t.nsecsElapsed() / 1e6;
    t.restart();
    state.counters["linhas"] = double(rotina(dm, f));
    feito += t.nsecsElapsed() / 1e6;
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
  }
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["rotina_ms"] = feito / n;
  state.counters["bare_ms"] = bare / n;
  state.counters["razao"] = bare > 0 ? feito / bare : 0;
}

qsizetype roda(data::DataModule& dm, const reports::Declaracao& d, const reports::Filtros& f, bool pdf,
               report::Document* paginas = nullptr) {
  reports::Execucao::Resultado r = reports::Execucao::roda(dm, d.coleta, f);
  if (pdf) {
    reports::Tabela t{d.colunas, r.linhas};
    reports::Cabecalho c;
    c.firma = QStringLiteral("FIRMA");
    c.titulo = d.tituloRelatorio;
    c.periodo = f.periodoTexto();
    c.opcoes = f.opcoes;
    auto rel = d.impresso ? d.impresso(t, c) : reports::relatorioPadrao(t, c);
    QString erro;
    reports::gravaPdf(*rel, QDir::temp().filePath(QStringLiteral("bench_financeiro.pdf")), &erro);
    if (paginas) *paginas = rel->document();
  }
  return r.linhas.size();
}

// The statement the report's gathering runs (the receivables of the year,
// every filter unset) and the parties' names it reads once, bare: the same
// rows and columns through the same driver.
const QString kContasAReceber = QStringLiteral(
    "select i.ID as IID, i.IDLANFIN, i.DATA_VENCIMENTO, i.VALOR, i.VALORPAGO as IPAGO, i.SITUACAO as ISIT, "
    "i.DATA_PAGAMENTO, l.TITULO, l.CODIGO_EXPANDIDO, l.HISTORICO, l.SITUACAO as LSIT, l.CODIGOFORNECEDOR, "
    "l.CODIGOCLIENTE, l.CODIGOVENDEDOR, l.CODIGOFORCP, c.BANCO, c.AGENCIA, c.CONTA, c.CHEQUE, c.ID as CID "
    "from ITEMLANFIN i join LANFIN l on l.ID = i.IDLANFIN left join CHEITEMLANFIN c on c.IDITEM = i.ID "
    "where i.DATA_VENCIMENTO between :INI and :FIM and l.TIPOLANCAMENTO = 0 order by i.DATA_VENCIMENTO, i.ID, c.ID");

// A page's texts and lines drawn straight with the painter onto the image
// the preview shows (96 dpi).
void desenhaPagina(const report::PreparedPage& pagina) {
  QImage img(int(pagina.size.width() / 25.4 * 96), int(pagina.size.height() / 25.4 * 96), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  bench::desenhaItens(p, pagina, 96 / 25.4);
  benchmark::DoNotOptimize(img.constBits());
}

}  // namespace

// The report's first preview page over the year's 20,000 receivables, as
// the user waits for it (gathered on connections of its own, the printed
// report built, laid out to its first page and that page drawn), beside
// its floor in the same iteration: the same statement and the names read
// bare, and the same first page (taken untimed from a first run) drawn
// straight.
static void BM_FinanceiroPrimeiraPagina(benchmark::State& state) {
  Instalacao inst;
  data::DataModule& dm = inst.inst.dm();
  const reports::Filtros f = ano();
  const reports::Declaracao d = finance::relatorios::relatorio();
  report::Document paginas;
  roda(dm, d, f, true, &paginas);
  const report::PreparedPage primeira = paginas.page(0);
  bench::mede(
      state,
      [&](int) {
        benchcoleta::leTudo(dm.main(), kContasAReceber, f.inicio, f.fim);
        benchcoleta::leTudo(dm.trans(), QStringLiteral("select CODIGO, NOME from REPRES"));
        desenhaPagina(primeira);
      },
      [&](int) { return benchcoleta::primeiraPagina(state, dm, d, f); });
  state.counters["load"] = bench::carga();
}
BENCHMARK(BM_FinanceiroPrimeiraPagina)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

static void BM_FinanceiroConsulta(benchmark::State& state) {
  compara(state, [](data::DataModule& dm, const reports::Filtros& f) {
    return roda(dm, finance::relatorios::consulta(), f, false);
  });
}
BENCHMARK(BM_FinanceiroConsulta)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The report to its PDF beside its floor: the bare rows and the same
// pages (taken untimed from a first run) written by a plain PDF writer.
static void BM_FinanceiroRelatorio(benchmark::State& state) {
  Instalacao inst;
  data::DataModule& dm = inst.inst.dm();
  const reports::Filtros f = ano();
  report::Document paginas;
  roda(dm, finance::relatorios::relatorio(), f, true, &paginas);
  if (paginas.pageCount() == 0) {
    state.SkipWithError("o relatório não teve página");
    return;
  }
  const QString nua = QDir::temp().filePath(QStringLiteral("bench_financeiro_nua.pdf"));
  double feito = 0, bare = 0;
  qsizetype linhas = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    leTudo(dm.main(), kParcelasDoAno, f);
    bench::escrevePaginas(paginas, nua);
    bare += t.nsecsElapsed() / 1e6;
    t.restart();
    linhas = roda(dm, finance::relatorios::relatorio(), f, true);
    feito += t.nsecsElapsed() / 1e6;
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
  }
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["linhas"] = double(linhas);
  state.counters["paginas"] = paginas.pageCount();
  state.counters["rotina_ms"] = feito / n;
  state.counters["bare_ms"] = bare / n;
  state.counters["razao"] = bare > 0 ? feito / bare : 0;
  QFile::remove(QDir::temp().filePath(QStringLiteral("bench_financeiro.pdf")));
  QFile::remove(nua);
}
BENCHMARK(BM_FinanceiroRelatorio)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

static void BM_FinanceiroBalancete(benchmark::State& state) {
  compara(state, [](data::DataModule& dm, const reports::Filtros& f) {
    return roda(dm, finance::relatorios::balancete(), f, false);
  });
}
BENCHMARK(BM_FinanceiroBalancete)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

static void BM_FinanceiroVencimentos(benchmark::State& state) {
  compara(state, [](data::DataModule& dm, const reports::Filtros& f) {
    finance::PesquisaLancamentos p;
    p.de = f.inicio;
    p.ate = f.fim;
    return finance::vencimentos(dm.main(), dm.trans(), p).size();
  });
}
BENCHMARK(BM_FinanceiroVencimentos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace bench_finance
