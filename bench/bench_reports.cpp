// The report frame over 200,000 orders with 2 million items, grouped by
// manufacturer and month: the gathering (its own connections, one
// statement, the names read once) plus building the printed report, beside
// the bare statement through the same driver in the same iteration. Target:
// within 1.5x of the bare statement. The window's run: the longest pass of
// its event loop while the worker gathers and the grid and report are
// built (target: no stall over 50 ms).
//
// The fixture is made once into bench-fixtures/ by the engine itself
// (blocks of 10,000 orders with their items, one statement each).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <map>

#include "data/Records.h"
#include "data/StartupSchema.h"
#include "data/Tables.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "platform/ui/Fields.h"
#include "reports/JanelaRelatorio.h"
#include "reports/Saidas.h"
#include "reports/vendas/Anuais.h"
#include "reports/vendas/Graficos.h"
#include "reports/vendas/Mapa.h"
#include "reports/pedidos/RepIteDet099.h"
#include "reports/pedidos/RepIteDet105.h"
#include "reports/pedidos/RepIteDet053.h"
#include "reports/pedidos/RepIteDet095.h"
#include "reports/pedidos/RepIteDet098.h"
#include "reports/pedidos/RepIteDet116.h"
#include <QTemporaryDir>
#include "support/TestEnv.h"

#include "Coleta.h"
#include "Mede.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_reports {

namespace {

constexpr int kPedidos = 200000;
constexpr int kItensPorPedido = 10;
constexpr int kRepresentadas = 40;
constexpr int kClientes = 500;
constexpr int kRegioes = 8;
constexpr int kNotas = 150000;
constexpr int kProdutos = 500;      // codes per manufacturer
constexpr int kOrcamentos = 20000;

const QString kSql = QStringLiteral(
    "select P.CODIGOFORNECEDOR, extract(year from P.DATAPEDIDO) as ANO, extract(month from P.DATAPEDIDO) as MES, "
    "count(distinct P.PEDIDO) as PEDIDOS, sum(cast(I.QTDTOTAL * I.VALORDIGITADO as numeric(18,4))) as VALOR "
    "from CAPPED P join IMPPED I on I.PEDIDO = P.PEDIDO "
    "where P.DATAPEDIDO between :INI and :FIM "
    "group by 1, 2, 3 order by 1, 2, 3");

// Sales by manufacturer and month: the aggregate on the main database, the
// manufacturers' names read once from the transfer database.
QVector<reports::Linha> vendasPorMes(const reports::Filtros& f, reports::Contexto& c) {
  std::map<int, QString> nomes;
  for (const data::Row& r : data::Records(c.trans).list("REPRES")) nomes[r.toInt("CODIGO")] = r.toText("NOME");
  c.passo();
  db::Query q(c.main);
  q.prepare(kSql);
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim).exec();
  QVector<reports::Linha> out;
  while (q.next()) {
    const data::Row r = data::Row::of(q);
    const int rep = r.toInt("CODIGOFORNECEDOR");
    out.push_back({QStringLiteral("%1 - %2").arg(rep).arg(nomes[rep]),
                   QStringLiteral("%1/%2").arg(r.toInt("MES"), 2, 10, QLatin1Char('0')).arg(r.toInt("ANO")),
                   qint64(r.toInt("PEDIDOS")), r.toMoney("VALOR")});
  }
  return out;
}

reports::Declaracao declaracao() {
  reports::Declaracao d;
  d.numero = 991;
  d.titulo = QStringLiteral("Vendas por representada e mês - 991");
  d.tituloRelatorio = QStringLiteral("VENDAS POR REPRESENTADA E MÊS");
  d.filtros = {{reports::Filtro::Representada}};
  d.colunas = {{QStringLiteral("REP"), QStringLiteral("Representada"), reports::Tipo::Texto, 80},
               {QStringLiteral("MES"), QStringLiteral("Mês"), reports::Tipo::Texto, 25},
               {QStringLiteral("PEDIDOS"), QStringLiteral("Pedidos"), reports::Tipo::Inteiro, 25, true},
               {QStringLiteral("VALOR"), QStringLiteral("Valor"), reports::Tipo::Dinheiro, 40, true}};
  d.coleta = vendasPorMes;
  return d;
}

void executa(db::Connection& c, const QString& sql) {
  QSqlQuery q(c.qt());
  if (!q.exec(sql)) throw db::Error(q.lastError().text());
}

// The main and transfer databases with the orders, made once and kept.
QString fixture() {
  const QString dir = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-fixtures")).absolutePath();
  const QString file = dir + QStringLiteral("/relatorio_200k_v2.fdb");
  const QString trans = dir + QStringLiteral("/relatorio_200k_v2_trans.fdb");
  if (QFile::exists(file) && QFile::exists(trans)) return dir;
  QDir().mkpath(dir);
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  {
    db::Transaction t(dm.trans());
    data::Records r(dm.trans());
    for (int i = 1; i <= kRepresentadas; ++i)
      r.insert("REPRES", {{"CODIGO", i}, {"NOME", QStringLiteral("REPRESENTADA %1").arg(i)},
                          {"PERCENTUALCOMISSAO", 5}, {"COMIPI", i % 2}});
    // each manufacturer's catalogue: half of it in the summer collection
    r.insert("LINHA", {{"CODIGO", 1}, {"REPRESENTADA", 1}, {"DESCRICAO", QStringLiteral("VERAO")}});
    executa(dm.trans(), QStringLiteral("execute block as declare r integer = 1; declare k integer; begin "
                                       "while (r <= %1) do begin k = 0; while (k < %2) do begin "
                                       "insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                       "DESCRICAO, LINHA) values (:r, 1, :k, 'P' || :k, 'PRODUTO ' || :k, "
                                       "iif(mod(:k, 2) = 0, 'VERAO', 'INVERNO')); k = k + 1; end r = r + 1; end end")
                                       .arg(kRepresentadas)
                                       .arg(kProdutos));
    t.commit();
  }
  {
    // the customers (one in eight without a region) and their regions
    db::Connection& reg = dm.connection(data::tableDef(QStringLiteral("REGIAO")).db);
    db::Transaction tr(reg);
    for (int i = 1; i < kRegioes; ++i)
      data::Records(reg).insert("REGIAO", {{"CODIGO", i}, {"DESCRICAO", QStringLiteral("REGIÃO %1").arg(i)}});
    tr.commit();
    db::Transaction t(dm.main());
    executa(dm.main(), QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                      "insert into CLIENTE (CODIGO, NOME, NOMEFAN, UF, CODIGOREGIAO) values "
                                      "(:i, 'CLIENTE ' || :i, 'LOJA ' || :i, 'SP', mod(:i, %2)); i = i + 1; end end")
                                      .arg(kClientes)
                                      .arg(kRegioes));
    t.commit();
  }
  // a year of invoices: the first orders', spread over 2024
  for (int ini = 1; ini <= kNotas; ini += 10000) {
    db::Transaction t(dm.trans());
    executa(dm.trans(), QStringLiteral(
        "execute block as declare i integer; begin i = %1; while (i < %2) do begin "
        "insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI) "
        "values (mod(:i, %3) + 1, 'NF' || :i, :i, (mod(:i * 7, 99999) + 1) / 100.0, date '2024-01-01', 0, "
        "dateadd(mod(:i * 13, 366) day to date '2024-01-01'), mod(:i, %4) + 1); i = i + 1; end end")
        .arg(ini).arg(std::min(ini + 10000, kNotas + 1)).arg(kRepresentadas).arg(kClientes));
    t.commit();
  }
  // the engine makes the rows itself: no round trip per row (the text goes
  // to the engine as it stands, its :i and :j are the block's variables)
  for (int ini = 1; ini <= kPedidos; ini += 10000) {
    db::Transaction t(dm.main());
    executa(dm.main(), QStringLiteral(
        "execute block as declare i integer; declare j integer; begin i = %1; "
        "while (i < %2) do begin "
        "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO, VALORPEDIDO, "
        "CANCELADO, BORDERO, PEDIDOVENDEDOR, CONDICAOPAGAMENTO, DATAENTREGA, DESMUL, ORDCOM, VALORENTREGUE, "
        "SALDOPEDIDO, PERCOMREP, TOTIPI, TOTSUBTRI, QTDTOTAL, LANCADO) values (:i, mod(:i, 500) + 1, "
        "mod(:i, %3) + 1, mod(:i, 15) + 1, dateadd(mod(:i, 730) day to date '2024-01-01'), mod(:i, 9000) + 100, "
        "iif(mod(:i, 50) = 0, 4, 0), 0, :i, '30/60/90', '30/06/2025', '5+3', 'OC' || :i, mod(:i, 5000), "
        "mod(:i, 4000), 4.5, mod(:i, 90), 0, 60, mod(:i, 3)); "
        "insert into PEDCOM (PEDIDO, ESCRITORIO, VALTOTPED) values (:i, 'ESCRITORIO', mod(:i, 9000) + 100); "
        "j = 1; while (j <= %4) do begin "
        "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
        "COMPLEMENTO, QTDTOTAL, VALORDIGITADO, PRECOTOTAL) values (:i, mod(:i, %3) + 1, 1, 1, '.', :j, :j, "
        "'P' || mod(:i * 7 + :j, %5), 'PRODUTO ' || mod(:i * 7 + :j, %5), 'PRETO', mod(:i + :j, 12) + 1, "
        "(mod(:i * 7 + :j, 9999) + 1) / 100.0, (mod(:i + :j, 12) + 1) * (mod(:i * 7 + :j, 9999) + 1) / 100.0); "
        "j = j + 1; end i = i + 1; end end")
        .arg(ini).arg(ini + 10000).arg(kRepresentadas).arg(kItensPorPedido).arg(kProdutos));
    t.commit();
  }
  // the commission paid on each invoice, and the quotes (some turned into orders)
  for (int ini = 1; ini <= kNotas; ini += 10000) {
    db::Transaction t(dm.main());
    executa(dm.main(), QStringLiteral(
        "execute block as declare i integer; begin i = %1; while (i < %2) do begin "
        "insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN, "
        "CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, COMISSAOARECEBER, COMISSAOPEDIDO, COMISSAOVENDEDOR, "
        "COMISSAODIGITADA, NF, PEDREP, ID) values (:i, 1, date '2024-06-01', mod(:i, 500) + 1, mod(:i, 15) + 1, "
        "5, 1.5, mod(:i, %3) + 1, 0, mod(:i, 5000), 10, 10, mod(:i, 70), 0, 'NF' || :i, '', :i); "
        "i = i + 1; end end")
        .arg(ini).arg(std::min(ini + 10000, kNotas + 1)).arg(kRepresentadas));
    t.commit();
  }
  {
    db::Transaction t(dm.main());
    executa(dm.main(), QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= %1) do begin "
        "insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO, BORDERO, "
        "VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, ORDCOM, PERCOMREP, PERCOMVEN) values (:i, mod(:i, 500) + 1, "
        "mod(:i, %2) + 1, 1, dateadd(mod(:i, 365) day to date '2024-01-01'), iif(mod(:i, 3) = 0, :i * 5, 0), "
        "mod(:i, 9000) + 100, 0, 0, 10, 'OC', 4.5, 1.5); i = i + 1; end end")
        .arg(kOrcamentos).arg(kRepresentadas));
    t.commit();
  }
  dm.main().close();
  dm.trans().close();
  QFile::copy(inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB")), file + QStringLiteral(".tmp"));
  QFile::copy(inst.file(QStringLiteral("DadosFB/QUIMBPELMTRANS_FB.FDB")), trans + QStringLiteral(".tmp"));
  QFile::rename(trans + QStringLiteral(".tmp"), trans);
  QFile::rename(file + QStringLiteral(".tmp"), file);
  return dir;
}

struct Instalacao : benchcoleta::Instalacao {
  Instalacao()
      : benchcoleta::Instalacao(fixture(), QStringLiteral("relatorio_200k_v2.fdb"), QStringLiteral("relatorio_200k_v2_trans.fdb")) {}
};

reports::Filtros periodo() {
  reports::Filtros f;
  f.inicio = QDate(2024, 1, 1);
  f.fim = QDate(2025, 12, 31);
  return f;
}

}  // namespace


// Gathering plus building the report against the bare statement, both
// timed in each iteration; the ratio is the counter to read.
static void BM_RelatorioPorRepresentadaEMes(benchmark::State& state) {
  Instalacao inst;
  data::DataModule& dm = inst.inst.dm();
  const reports::Filtros f = periodo();
  const reports::Declaracao d = declaracao();
  double moldura = 0, bare = 0, bareNova = 0;
  int linhas = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    {
      db::Query q(dm.main());
      q.prepare(kSql);
      q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim).exec();
      while (q.next()) benchmark::DoNotOptimize(q.qt().value(4));
    }
    bare += t.nsecsElapsed() / 1e6;
    t.restart();
    {
      // the same on a connection opened for it, as the worker's are
      db::Connection nova(dm.main().name());
      nova.open(dm.main().database(), dm.password());
      db::Query q(nova);
      q.prepare(kSql);
      q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim).exec();
      while (q.next()) benchmark::DoNotOptimize(q.qt().value(4));
    }
    bareNova += t.nsecsElapsed() / 1e6;
    t.restart();
    reports::Execucao::Resultado r = reports::Execucao::roda(dm, d.coleta, f);
    if (r.estado != reports::Execucao::Estado::Pronto) {
      state.SkipWithError(r.erro.toStdString().c_str());
      break;
    }
    reports::Tabela tab{d.colunas, std::move(r.linhas)};
    reports::Cabecalho cab{QStringLiteral("FIRMA"), d.tituloRelatorio, f.periodoTexto(), {}, {}, {}};
    auto rel = reports::relatorioPadrao(tab, cab);
    QString erro;
    if (!rel->prepare(&erro)) state.SkipWithError(erro.toStdString().c_str());
    moldura += t.nsecsElapsed() / 1e6;
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    linhas = int(tab.linhas.size());
  }
  const double n = double(state.iterations());
  state.counters["moldura_ms"] = moldura / n;
  state.counters["bare_ms"] = bare / n;
  state.counters["bare_conexao_nova_ms"] = bareNova / n;
  state.counters["razao"] = bare > 0 ? moldura / bare : 0;
  state.counters["linhas"] = linhas;
}
BENCHMARK(BM_RelatorioPorRepresentadaEMes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The window running it: the longest pass of the event loop from the
// click to the grid and the printed report built.
static void BM_RelatorioJanelaSemTravar(benchmark::State& state) {
  Instalacao inst;
  testsupport::ScriptedDialogs dialogs;
  double maiorPassagem = 0;
  for (auto _ : state) {
    reports::JanelaRelatorio w(declaracao());
    maiorPassagem = std::max(maiorPassagem, benchcoleta::maiorPassagem(w, QDate(2024, 1, 1), QDate(2025, 12, 31)));
    QElapsedTimer passo;
    passo.start();
    auto rel = reports::relatorioPadrao(w.tabela(), w.cabecalho(w.pergunta()));
    rel->prepare();
    maiorPassagem = std::max(maiorPassagem, passo.nsecsElapsed() / 1e6);
  }
  state.counters["maior_travamento_ms"] = maiorPassagem;
}
BENCHMARK(BM_RelatorioJanelaSemTravar)->Unit(benchmark::kMillisecond)->Iterations(2);

// An order report's gathering (its own connections, its statements, the
// names read once, the sort) beside the bare statements of the same rows
// on the shared connections, both in each iteration. Target: within 2x.
template <typename Nua>
static void comparaColeta(benchmark::State& state, const reports::Declaracao& d, const reports::Filtros& f, Nua nua) {
  Instalacao inst;
  data::DataModule& dm = inst.inst.dm();
  data::garanteIndicesRelatorios(dm);
  benchcoleta::compara(state, dm, d, f, nua);
}

static void leTudo(db::Connection& c, const QString& sql, const reports::Filtros& f) {
  benchcoleta::leTudo(c, sql, f.inicio, f.fim);
}

static reports::Filtros anoDe2024() {
  reports::Filtros f;
  f.inicio = QDate(2024, 1, 1);
  f.fim = QDate(2024, 12, 31);
  return f;
}

// The sales follow-ups on the same orders: the year grid of 124 and of 097
// (items), the three years of 061 and the sales map of one manufacturer,
// each beside the bare statements of the same rows. Target: within 2x.
static void BM_Acompanhamento124(benchmark::State& state) {
  reports::Filtros f;
  f.opcoes.insert(reports::vendas::kAno, QStringLiteral("2024"));
  comparaColeta(state, reports::vendas::declaraAnual(reports::vendas::descritor(124)), f, [&](data::DataModule& dm) {
    leTudo(dm.main(), QStringLiteral("select P.PEDIDO, P.DATAPEDIDO, P.CODIGOFORNECEDOR, P.VALORPEDIDO, P.QTDTOTAL, "
                                     "C.UF, C.CODIGOREGIAO from CAPPED P left join CLIENTE C on C.CODIGO = "
                                     "P.CODIGOCLIENTE where P.DATAPEDIDO between :INI and :FIM"), anoDe2024());
  });
}
BENCHMARK(BM_Acompanhamento124)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

static void BM_Acompanhamento097(benchmark::State& state) {
  reports::Filtros f;
  f.opcoes.insert(reports::vendas::kAno, QStringLiteral("2024"));
  comparaColeta(state, reports::vendas::declaraAnual(reports::vendas::descritor(97)), f, [&](data::DataModule& dm) {
    leTudo(dm.main(), QStringLiteral("select P.DATAPEDIDO, I.PRODUTO, I.PRECOTOTAL, I.QTDTOTAL from CAPPED P "
                                     "join IMPPED I on I.PEDIDO = P.PEDIDO where P.DATAPEDIDO between :INI and :FIM"),
           anoDe2024());
  });
}
BENCHMARK(BM_Acompanhamento097)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

static void BM_Grafico061(benchmark::State& state) {
  reports::Filtros f;
  for (const char* a : {"A1", "A2", "A3"}) f.opcoes.insert(QString::fromLatin1(a), QStringLiteral("2024"));
  f.opcoes.insert(QStringLiteral("A3"), QStringLiteral("2025"));
  reports::Filtros dois = anoDe2024();
  dois.fim = QDate(2025, 12, 31);
  comparaColeta(state, reports::vendas::declara061(), f, [&](data::DataModule& dm) {
    leTudo(dm.main(), QStringLiteral("select P.DATAPEDIDO, P.VALORPEDIDO from CAPPED P "
                                     "where P.DATAPEDIDO between :INI and :FIM"), dois);
  });
}
BENCHMARK(BM_Grafico061)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

static void BM_MapaVendas147(benchmark::State& state) {
  reports::Filtros f;
  f.codRep = 1;
  comparaColeta(state, reports::vendas::declara147(nullptr), f, [&](data::DataModule& dm) {
    leTudo(dm.main(), QStringLiteral("select P.PEDIDO, P.CODIGOCLIENTE, I.CLASSE, I.QTDTOTAL, I.PRECOTOTAL from "
                                     "CAPPED P left join IMPPED I on I.PEDIDO = P.PEDIDO where P.CODIGOFORNECEDOR = 1"),
           f);
    leTudo(dm.trans(), QStringLiteral("select PEDIDO, QTDFAT, VALOR from NFPED"), f);
  });
}
BENCHMARK(BM_MapaVendas147)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 099 over a year: 150,000 invoices and their orders.
static void BM_RelatorioPedidosFaturados(benchmark::State& state) {
  const reports::Filtros f = anoDe2024();
  comparaColeta(state, TRepForDet099::declara(), f, [&](data::DataModule& dm) {
    leTudo(dm.trans(), QStringLiteral("select NF, PEDIDO, DATAFATURAMENTO, VALOR from NFPED "
                                      "where DATAFATURAMENTO between :INI and :FIM"), f);
    leTudo(dm.main(), QStringLiteral("select P.PEDIDO, P.ORDCOM, P.CODIGOFORNECEDOR, P.CODIGOCLIENTE, C.NOME, C.UF, "
                                     "C.CODIGOREGIAO from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                                     "where P.PEDIDO between 1 and 150000"), f);
  });
}
BENCHMARK(BM_RelatorioPedidosFaturados)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 105 over a year of orders.
static void BM_RelatorioPedidosPorRegiao(benchmark::State& state) {
  const reports::Filtros f = anoDe2024();
  comparaColeta(state, TRepForDet105::declara(), f, [&](data::DataModule& dm) {
    leTudo(dm.main(), QStringLiteral("select P.PEDIDO, P.DATAPEDIDO, P.VALORPEDIDO, P.QTDTOTAL, P.CODIGOFORNECEDOR, "
                                     "C.NOME, C.CODIGOREGIAO from CAPPED P left join CLIENTE C on C.CODIGO = "
                                     "P.CODIGOCLIENTE where P.DATAPEDIDO between :INI and :FIM"), f);
  });
}
BENCHMARK(BM_RelatorioPedidosPorRegiao)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 053 over a year of orders, by order date.
static void BM_RelatorioPedidosEfetivados(benchmark::State& state) {
  const reports::Filtros f = anoDe2024();
  comparaColeta(state, TRepForDet053::declara(), f, [&](data::DataModule& dm) {
    leTudo(dm.main(), QStringLiteral("select P.PEDIDO, P.PEDIDOVENDEDOR, P.DATAPEDIDO, P.CONDICAOPAGAMENTO, "
                                     "P.DATAENTREGA, P.DESMUL, P.COLECAO, P.REFERENCIA, P.ORDCOM, P.VALORPEDIDO, "
                                     "P.TOTIPI, P.TOTSUBTRI, P.QTDTOTAL, P.LANCADO, P.CODIGOFORNECEDOR, "
                                     "P.CODIGOVENDEDOR, P.CODIGOCLIENTE, C.CODIGO, C.NOME, C.NOMEFAN, C.CGC, C.CIDADE, "
                                     "C.UF from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                                     "where P.DATAPEDIDO between :INI and :FIM"), f);
  });
}
BENCHMARK(BM_RelatorioPedidosEfetivados)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The year of 053 to PDF, by manufacturer: should grow with its rows as
// BM_Report2000RowsToPdf does (pages and rows are counted to compare).
static void BM_RelatorioPedidosEfetivadosPdf(benchmark::State& state) {
  Instalacao inst;
  data::DataModule& dm = inst.inst.dm();
  data::garanteIndicesRelatorios(dm);
  const reports::Declaracao d = TRepForDet053::declara();
  const reports::Filtros f = anoDe2024();
  reports::Execucao::Resultado r = reports::Execucao::roda(dm, d.coleta, f);
  if (r.estado != reports::Execucao::Estado::Pronto) {
    state.SkipWithError(r.erro.toStdString().c_str());
    return;
  }
  const reports::Tabela t{d.colunas, r.linhas};
  reports::Cabecalho c;
  c.titulo = d.tituloRelatorio;
  c.periodo = f.periodoTexto();
  QTemporaryDir dir;
  int paginas = 0;
  for (auto _ : state) {
    auto rel = d.impresso(t, c);
    QString erro;
    if (!reports::gravaPdf(*rel, dir.filePath(QStringLiteral("ano.pdf")), &erro)) {
      state.SkipWithError(erro.toStdString().c_str());
      break;
    }
    paginas = rel->document().pageCount();
  }
  state.counters["linhas"] = double(t.linhas.size());
  state.counters["paginas"] = paginas;
}
BENCHMARK(BM_RelatorioPedidosEfetivadosPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// 098 over a year by billing date: the year's 150,000 invoices and their
// orders with the commission paid on each, to its first preview page as
// the user waits for it (gathered, the printed report built, laid out
// until its first page and that page drawn), beside the bare statements.
static void BM_RelatorioSituacaoPedidos(benchmark::State& state) {
  reports::Filtros f = anoDe2024();
  f.opcoes.insert(QStringLiteral("DatPedFat"), 2);
  Instalacao inst;
  data::DataModule& dm = inst.inst.dm();
  data::garanteIndicesRelatorios(dm);
  const reports::Declaracao d = TRepForDet098::declara();
  bench::mede(
      state,
      [&](int) {
        leTudo(dm.trans(), QStringLiteral("select PEDIDO, DATAFATURAMENTO from NFPED where DATAFATURAMENTO between "
                                          ":INI and :FIM"), f);
        leTudo(dm.main(), QStringLiteral(
            "select P.PEDIDO, P.DATAPEDIDO, P.DATAENTREGA, P.VALORPEDIDO, P.QTDTOTAL, P.ORDCOM, P.CODIGOFORNECEDOR, P.VALORENTREGUE, P.SALDOPEDIDO, "
            "P.SALDOCOMISSAO, P.LANCADO, P.PERCOMREP, P.TOTIPI, P.TOTSUBTRI, C.NOME, C.NOMEFAN, "
            "(select sum(V.COMISSAOVENDEDOR) from COMVEN V where V.PEDIDO = P.PEDIDO) as PAGA "
            "from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
            "where P.PEDIDO between 1 and 150000 and coalesce(P.CANCELADO, 0) <= 3"), f);
      },
      [&](int) { return benchcoleta::primeiraPagina(state, dm, d, f); });
  state.counters["load"] = bench::carga();
}
BENCHMARK(BM_RelatorioSituacaoPedidos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 116 over the two years, the summer collection: 2 million items against
// the collection's products, then the listed orders' invoices.
static void BM_RelatorioSituacaoDetalhada(benchmark::State& state) {
  reports::Filtros f = periodo();
  f.codCol = 1;
  comparaColeta(state, TRepForDet116::declara(), f, [&](data::DataModule& dm) {
    leTudo(dm.trans(), QStringLiteral("select COD_LINHA, COD_DA_FABRICA from PRODUTO where LINHA = 'VERAO'"), f);
    leTudo(dm.main(), QStringLiteral(
        "select P.PEDIDO, P.DATAPEDIDO, P.CODIGOFORNECEDOR, C.NOME, C.NOMEFAN, I.PRODUTO, I.QTDTOTAL, I.PRECOTOTAL "
        "from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE left join IMPPED I on I.PEDIDO = P.PEDIDO "
        "where P.DATAPEDIDO between :INI and :FIM and P.CANCELADO <= 3 and coalesce(P.BORDERO, 0) <> 3 "
        "order by P.PEDIDO, I.ITEM"), f);
    leTudo(dm.trans(), QStringLiteral("select PEDIDO, NF, VALOR, DATAFATURAMENTO, QTDFAT from NFPED"), f);
  });
}
BENCHMARK(BM_RelatorioSituacaoDetalhada)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 095's products sold over 20,000 marked orders (73 days of orders, their
// numbers spread over the whole table) with their 200,000 items, beside
// the one statement that reads the same items by those days.
static void BM_RelatorioProdutosVendidos(benchmark::State& state) {
  const reports::Declaracao janela = TRepForDet095::declara();
  const reports::Declaracao& d = *janela.botoes[1].relatorio;
  reports::Filtros f;
  f.inicio = QDate(2024, 1, 1);
  f.fim = f.inicio.addDays(72);
  for (int i = 1; i <= kPedidos; ++i)
    if (i % 730 < 73) f.marcados << i;
  comparaColeta(state, d, f, [&](data::DataModule& dm) {
    leTudo(dm.main(), QStringLiteral("select P.PEDIDO, P.CODIGOFORNECEDOR, I.ITEM, I.PRODUTO, I.DESCRICAO, "
                                     "I.COMPLEMENTO, I.QTDTOTAL, I.PRECOTOTAL from CAPPED P join IMPPED I on "
                                     "I.PEDIDO = P.PEDIDO where P.DATAPEDIDO between :INI and :FIM"), f);
  });
  state.counters["marcados"] = double(f.marcados.size());
}
BENCHMARK(BM_RelatorioProdutosVendidos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace bench_reports

QString benchcoleta::fixturePedidos() { return bench_reports::fixture(); }
