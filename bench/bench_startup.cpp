// The start-up schema check on a complete database. Target: under 300 ms.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "Coleta.h"
#include "data/StartupSchema.h"
#include "support/TestEnv.h"

static void BM_StartupSchemaCheck(benchmark::State& state) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  for (auto _ : state) {
    const auto report = data::verificaTabelas(dm);
    benchmark::DoNotOptimize(report.createdTables.size());
  }
}
BENCHMARK(BM_StartupSchemaCheck)->Unit(benchmark::kMillisecond);

// Connecting the three databases, which the start does just before.
static void BM_ConnectThreeDatabases(benchmark::State& state) {
  testsupport::TestInstallation inst;
  const auto arq = data::readArqDir(inst.folder());
  for (auto _ : state) {
    data::DataModule dm;
    dm.connect(*arq, QStringLiteral("masterkey"));
  }
}
BENCHMARK(BM_ConnectThreeDatabases)->Unit(benchmark::kMillisecond);

namespace {

void ddl(db::Connection& c, const QString& sql) {
  db::Transaction t(c);
  db::execute(c, sql);
  t.commit();
}

// A copy of the 200,000 orders made to look like an installation the
// program never started on: the indexes the start makes dropped, and the
// tables it creates that the copy holds empty (the history among them;
// those holding rows stay, as an older version made them).
struct Antiga {
  benchcoleta::Instalacao inst;
  QVector<data::StartupTableSource> criadas;
  Antiga() : inst(benchcoleta::fixturePedidos(), benchcoleta::kPedidosMain, benchcoleta::kPedidosTrans) {
    data::DataModule& dm = inst.inst.dm();
    for (const data::IndiceDoInicio& i : data::indicesDoInicio()) {
      db::Connection& c = dm.connection(i.banco);
      if (db::scalar(c, QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = '%1'").arg(QLatin1String(i.nome))))
        ddl(c, QStringLiteral("drop index ") + QLatin1String(i.nome));
    }
    for (const data::StartupTableSource& t : data::startupTableSources()) {
      db::Connection& c = dm.connection(t.db);
      if (t.create.isEmpty() || !c.hasTable(t.name)) continue;
      if (db::scalar(c, QStringLiteral("select first 1 1 from ") + t.name)) continue;
      try {
        ddl(c, QStringLiteral("drop table ") + t.name);
        criadas << t;
      } catch (const db::Error&) {
        // another object depends on it: it stays, as it would at a client's
      }
    }
  }
  qint64 tamanho() const { return QFileInfo(inst.inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB"))).size(); }
};

// The same work bare: the missing tables' creations, the history as one
// statement over every item, the indexes' creations, through the same
// driver.
void piso(data::DataModule& dm, const QVector<data::StartupTableSource>& criadas) {
  for (const data::StartupTableSource& t : criadas) ddl(dm.connection(t.db), t.create);
  {
    db::Transaction tx(dm.main());
    db::execute(dm.main(), QStringLiteral(
                               "insert into HISCLI (ID, CODCLI, CODPRO, PEDIDO, ITEM, DATAPEDIDO, VALORDIGITADO, "
                               "QUANTIDADE) select x.N, x.CODIGOCLIENTE, x.PRODUTO, x.PEDIDO, x.ITEM, x.DATAPEDIDO, "
                               "x.VALORDIGITADO, x.QTDTOTAL from (select row_number() over () as N, i.PRODUTO, "
                               "i.PEDIDO, i.ITEM, i.VALORDIGITADO, i.QTDTOTAL, c.CODIGOCLIENTE, c.DATAPEDIDO, "
                               "c.PEDIDO as CAPA from IMPPED i left join CAPPED c on c.PEDIDO = i.PEDIDO) x "
                               "where x.CAPA is not null"));
    tx.commit();
  }
  for (const data::IndiceDoInicio& i : data::indicesDoInicio()) ddl(dm.connection(i.banco), QLatin1String(i.criacao));
}

}  // namespace

// The first start of an installation that holds 200,000 orders with 2
// million items: the start's schema work as the program runs it (the
// history's build handed to the runner, on a connection of its own) against
// its bare floor, each on a fresh copy made in the same iteration (copies
// untimed, the order of the two alternating). Goal: under 30 s.
static void BM_FirstStartExistingInstallation(benchmark::State& state) {
  double inicio = 0, bare = 0, cresceu = 0;
  int historico = 0, blocos = 0, n = 0;
  for (auto _ : state) {
    double si = 0, sp = 0;
    auto mede = [&](bool doPrograma) {
      Antiga a;
      data::DataModule& dm = a.inst.inst.dm();
      const qint64 antes = a.tamanho();
      QElapsedTimer t;
      t.start();
      if (doPrograma) {
        data::StartupSchemaHooks h;
        h.emEspera = [](const std::function<void()>& monta) { monta(); };
        h.progresso = [&](int, int) { ++blocos; };
        const auto r = data::verificaTabelas(dm, h);
        si = t.nsecsElapsed() / 1e9;
        if (!r.historyBuilt) state.SkipWithError("the history was not built");
        historico = db::scalar(dm.main(), QStringLiteral("select count(*) from HISCLI"))->toInt();
        dm.main().close();
        cresceu += (a.tamanho() - antes) / 1e6;
      } else {
        piso(dm, a.criadas);
        sp = t.nsecsElapsed() / 1e9;
      }
    };
    mede(n % 2 == 0);
    mede(n % 2 != 0);
    std::fprintf(stderr, "round %d: start %.2f s, floor %.2f s, %.2fx\n", n + 1, si, sp, sp > 0 ? si / sp : 0);
    state.SetIterationTime(si);
    inicio += si;
    bare += sp;
    ++n;
  }
  state.counters["inicio_s"] = inicio / n;
  state.counters["piso_s"] = bare / n;
  state.counters["razao"] = bare > 0 ? inicio / bare : 0;
  state.counters["historico"] = historico;
  state.counters["blocos"] = double(blocos) / n;
  state.counters["banco_mais_mb"] = cresceu / n;
}
BENCHMARK(BM_FirstStartExistingInstallation)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);
