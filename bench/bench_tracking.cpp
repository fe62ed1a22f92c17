// Order search over 200,000 orders with 2 million items: by period (the
// order search's list with names and first invoices) and by customer name
// (the orders of the customers a name finds), each against the bare
// statement over CAPPED run in the same iteration. Target: under 100 ms a
// search and within 2x of the bare statement.
//
// BM_OrderSearch059Window is the order search as the user has it: the
// window's "Executar Pesquisa" over a 20-day period (about 2,100 orders)
// until the grid is painted and the event loop idle, beside the floor of
// the same rows: the list's statement and its invoice lookups, every value
// fetched, in the same iteration. Target: within 2x.
//
// The databases are made once and kept under the build folder
// (bench_cache/tracking_<orders>); the size is --tracking_pedidos=N (or
// REPPELM_BENCH_PEDIDOS), ten items an order.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <benchmark/benchmark.h>

#include "data/DataModule.h"
#include "platform/db/Db.h"
#include "support/TestEnv.h"
#include "platform/ui/Fields.h"
#include "tracking/GradePedidos.h"
#include "tracking/Pesquisa.h"
#include "tracking/RepIteDet059.h"
#include "Mede.h"

namespace {

int tamanho() {
  for (const QString& a : QCoreApplication::arguments())
    if (a.startsWith(QLatin1String("--tracking_pedidos="))) return std::max(1000, a.mid(19).toInt());
  const int env = qEnvironmentVariableIntValue("REPPELM_BENCH_PEDIDOS");
  return env > 0 ? std::max(1000, env) : 200000;
}

constexpr int kClientes = 2000;
constexpr int kItens = 10;
constexpr int kDias = 2000;  // orders spread over about five and a half years
const QDate kInicio(2020, 1, 1);

const char* const kNomes[] = {"MARIA", "JOSE", "ANTONIO", "JOAO", "FRANCISCO", "ANA", "LUIZ", "PAULO",
                              "CARLOS", "MANOEL", "PEDRO", "FRANCISCA", "MARCOS", "RAIMUNDO", "SEBASTIAO"};

QString nomeCliente(int i) {
  return QStringLiteral("%1 CALCADOS %2 LTDA").arg(QString::fromLatin1(kNomes[i % 15])).arg(i, 5, 10, QLatin1Char('0'));
}

// A block of procedural SQL, run as it stands (its variables are not
// parameters to bind).
void bloco(db::Connection& c, const QString& sql) {
  QSqlQuery q(c.qt());
  if (!q.exec(sql)) throw db::Error(q.lastError().text() + QLatin1Char('\n') + sql.left(200));
}

// Fills the copied databases (closed afterwards) with the orders.
void gera(const QString& principal, const QString& transf, int pedidos) {
  {
    db::Connection c(QStringLiteral("bench-rastreio-main"));
    c.open(principal, QStringLiteral("masterkey"));
    db::Transaction t(c);
    db::Query q(c, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, SITUACAO, EMAIL) "
                                  "values (:C, :N, 'CAMPINAS', 'SP', 0, 'loja@exemplo.com.br')"));
    for (int i = 1; i <= kClientes; ++i) q.bind(QStringLiteral("C"), i).bind(QStringLiteral("N"), nomeCliente(i)).exec();
    t.commit();
    // the orders and their items made by the engine itself, in batches
    constexpr int kLote = 20000;
    for (int de = 1; de <= pedidos; de += kLote) {
      const int ate = std::min(pedidos, de + kLote - 1);
      db::Transaction lote(c);
      bloco(c, QStringLiteral(
                         "execute block as declare variable i integer = %1; declare variable j integer; begin "
                         "while (i <= %2) do begin "
                         "insert into CAPPED (PEDIDO, PEDIDOVENDEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, "
                         "CODIGOFORNECEDOR, CODIGOTRANSPORTADORA, DATAPEDIDO, DATAENTREGA, CONDICAOPAGAMENTO, "
                         "VALORPEDIDO, CANCELADO, BORDERO, ORDCOM, PEDSEQREP, DESMUL, QTDTOTAL, LANCADO) values "
                         "(:i, :i, mod(:i, 40) + 1, mod(:i * 7919, %3) + 1, mod(:i, 20) + 1, 0, "
                         "dateadd(mod(:i * 13, %4) day to date '2020-01-01'), 'IMEDIATA', '30/60/90', "
                         "100 + mod(:i, 900), iif(mod(:i, 50) = 0, 5, 0), mod(:i, 4), 'OC' || :i, :i, '10+5', "
                         "%5, 1); "
                         "j = 1; while (j <= %5) do begin "
                         "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                         "QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DESCRICAO, TIPO) values (:i, mod(:i, 20) + 1, 1, :j, "
                         "'AZUL', 1, :j, 'P' || :j, 1, 10, 10, 'SANDALIA DE COURO', 'A'); "
                         "j = j + 1; end "
                         "i = i + 1; end end")
                         .arg(de)
                         .arg(ate)
                         .arg(kClientes)
                         .arg(kDias)
                         .arg(kItens));
      lote.commit();
    }
    c.close();
  }
  {
    db::Connection c(QStringLiteral("bench-rastreio-trans"));
    c.open(transf, QStringLiteral("masterkey"));
    db::Transaction t(c);
    for (int r = 1; r <= 20; ++r)
      db::execute(c, QStringLiteral("insert into REPRES (CODIGO, NOME) values (%1, 'FABRICA %1')").arg(r));
    for (int v = 1; v <= 40; ++v)
      db::execute(c, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (%1, 'VENDEDOR %1')").arg(v));
    // every other order invoiced
    bloco(c, QStringLiteral("execute block as declare variable i integer = 2; begin while (i <= %1) do begin "
                                  "insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                  "DATAFATURAMENTO, CODCLI, QTDFAT, CODTRA) values (mod(:i, 20) + 1, 'NF' || :i, :i, "
                                  "100, date '2020-01-01', 0, date '2020-02-01', 1, 10, 0); i = i + 2; end end")
                       .arg(pedidos));
    t.commit();
    c.close();
  }
}

struct Base {
  testsupport::TestInstallation inst;
  int pedidos = tamanho();

  Base() {
    bench::usaCache(inst, QStringLiteral("tracking_%1").arg(pedidos),
                    [this](const QString& principal, const QString& transf) { gera(principal, transf, pedidos); });
    tracking::garanteIndices(inst.dm());
  }

  static Base& get() { return bench::unico<Base>(); }
};


int le(db::Query& q) {
  int n = 0;
  while (q.next()) {
    for (int c = 0; c < q.record().count(); ++c) benchmark::DoNotOptimize(q.valueAt(c));
    ++n;
  }
  return n;
}

void BM_OrderSearchByPeriod(benchmark::State& state) {
  Base& b = Base::get();
  auto& dm = b.inst.dm();
  auto periodo = [](int i) {
    const QDate fim = kInicio.addDays(100 + (i * 37) % (kDias - 200));
    return std::pair(fim.addDays(-20), fim);
  };
  db::Query nua(dm.main());
  nua.prepare(QStringLiteral(
      "select CANCELADO, SEL, PEDIDO, PEDIDOVENDEDOR, DATAPEDIDO, VALORPEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, "
      "CODIGOVENDEDOR, CONDICAOPAGAMENTO, DATAENTREGA, DATAPROGRAMACAO, DESMUL, ORDCOM, PEDSEQREP from CAPPED "
      "where DATAPEDIDO between :I and :F"));
  bench::mede(
      state,
      [&](int i) {
        const auto [ini, fim] = periodo(i);
        nua.bind(QStringLiteral("I"), ini).bind(QStringLiteral("F"), fim).exec();
        le(nua);
      },
      [&](int i) {
        const auto [ini, fim] = periodo(i);
        return int(tracking::pesquisaPeriodo(dm, {ini, fim}).size());
      });
}

void BM_OrderSearchByCustomerName(benchmark::State& state) {
  Base& b = Base::get();
  auto& dm = b.inst.dm();
  auto nome = [](int i) { return nomeCliente(1 + (i * 97) % kClientes); };
  db::Query nua(dm.main());
  nua.prepare(QStringLiteral(
      "select c.BORDERO, c.SEL, c.PEDIDO, c.PEDIDOVENDEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.QTDTOTAL, "
      "c.CODIGOFORNECEDOR, c.CODIGOCLIENTE, c.CODIGOVENDEDOR, c.CONDICAOPAGAMENTO, c.DATAENTREGA, "
      "c.DATAPROGRAMACAO, c.DESMUL from CAPPED c join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE "
      "where cl.NOME starting with :N"));
  bench::mede(
      state,
      [&](int i) {
        nua.bind(QStringLiteral("N"), nome(i)).exec();
        le(nua);
      },
      [&](int i) {
        tracking::Filtro f;
        f.inicioNomeCliente = nome(i);
        return int(tracking::pedidosDoCliente(dm, f).size());
      });
}

// The 20-day period of an iteration, over the fixture's five and a half years.
std::pair<QDate, QDate> vinteDias(int i) {
  const QDate fim = kInicio.addDays(100 + (i * 37) % (kDias - 200));
  return {fim.addDays(-19), fim};
}

void BM_OrderSearch059Window(benchmark::State& state) {
  Base& b = Base::get();
  auto& dm = b.inst.dm();
  // the floor: the list's statement and the invoices of its orders (bound
  // lists of 256, as the search sends them), every value fetched
  db::Query capa(dm.main());
  capa.prepare(QStringLiteral(
      "select c.CANCELADO, c.BORDERO, c.PEDIDO, c.PEDIDOVENDEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.QTDTOTAL, "
      "c.CODIGOFORNECEDOR, c.CODIGOCLIENTE, c.CODIGOVENDEDOR, c.CONDICAOPAGAMENTO, c.DATAENTREGA, "
      "c.DATAPROGRAMACAO, c.DESMUL, c.ORDCOM, c.PEDSEQREP, cl.NOME as NOMECLIENTE "
      "from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE "
      "where c.DATAPEDIDO between :I and :F order by c.PEDIDO"));
  constexpr int kLote = 256;
  QString sql = QStringLiteral("select PEDIDO, NF, DATAFATURAMENTO from NFPED where PEDIDO in (");
  for (int i = 0; i < kLote; ++i) sql += (i ? QStringLiteral(",:P%1") : QStringLiteral(":P%1")).arg(i);
  db::Query notas(dm.trans());
  notas.prepare(sql + QStringLiteral(") order by PEDIDO, DATAFATURAMENTO, NF"));
  auto nua = [&](int i) {
    const auto [ini, fim] = vinteDias(i);
    capa.bind(QStringLiteral("I"), ini).bind(QStringLiteral("F"), fim).exec();
    QVector<int> pedidos;
    while (capa.next()) {
      for (int c = 0; c < 17; ++c) benchmark::DoNotOptimize(capa.valueAt(c));
      pedidos << capa.valueAt(2).toInt();
    }
    for (qsizetype de = 0; de < pedidos.size(); de += kLote) {
      for (int k = 0; k < kLote; ++k)
        notas.bind(QStringLiteral("P%1").arg(k), pedidos[de + k < pedidos.size() ? de + k : de]);
      notas.exec();
      le(notas);
    }
  };

  TRepForDet059 w;
  w.resize(1200, 700);
  w.show();
  double ocioso = 0;
  bench::runUntilIdle(ocioso);  // the window's own first search, untimed
  double parada = 0;
  auto janela = [&](int i) {
    const auto [ini, fim] = vinteDias(i);
    w.DatPedIni->setDate(ini);
    w.DatPedFin->setDate(fim);
    w.Executa->click();
    w.Lista->grade()->viewport()->repaint();
    bench::runUntilIdle(parada);
    return int(w.Lista->linhas().size());
  };
  // both warmed as the program's query is after its first run
  nua(0);
  janela(0);
  parada = 0;
  std::vector<double> nossa, base, cpu;
  int linhas = 0, i = 1;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    nua(i);
    base.push_back(t.nsecsElapsed() / 1e6);
    t.restart();
    const double cpu0 = bench::uiCpuMs();
    linhas = janela(i);
    const double ms = t.nsecsElapsed() / 1e6;
    nossa.push_back(ms);
    cpu.push_back(bench::uiCpuMs() - cpu0);
    state.SetIterationTime(ms / 1000);
    ++i;
  }
  state.counters["ours_ms"] = bench::median(nossa);
  state.counters["ui_cpu_ms"] = bench::median(cpu);
  state.counters["bare_ms"] = bench::median(base);
  state.counters["ratio"] = bench::median(nossa) / std::max(1e-9, bench::median(base));
  state.counters["rows"] = linhas;
  state.counters["stall_ms"] = parada;
  w.close();
}

}  // namespace

BENCHMARK(BM_OrderSearch059Window)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_OrderSearchByPeriod)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_OrderSearchByCustomerName)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
