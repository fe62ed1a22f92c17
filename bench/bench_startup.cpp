// The start-up schema check on a complete database. Target: under 300 ms.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

#include "Coleta.h"
#include "Mede.h"
#include "app/Program.h"
#include "app/RepFor001.h"
#include "platform/ui/Aplicacao.h"
#include "data/StartupSchema.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_startup {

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
    // its writes wait for the disk, as an installation's do
    for (const char* f : {"QUIMBPELM_FB.FDB", "QUIMBPELMTRANS_FB.FDB", "QUIMBPELMLOCAL_FB.FDB"})
      bench::escritaForcada(inst.inst.file(QStringLiteral("DadosFB/") + QLatin1String(f)));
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

// The history as one statement over every item, bare.
const QString kHistoricoNumaInstrucao = QStringLiteral(
    "insert into HISCLI (ID, CODCLI, CODPRO, PEDIDO, ITEM, DATAPEDIDO, VALORDIGITADO, QUANTIDADE) select x.N, "
    "x.CODIGOCLIENTE, x.PRODUTO, x.PEDIDO, x.ITEM, x.DATAPEDIDO, x.VALORDIGITADO, x.QTDTOTAL from (select "
    "row_number() over () as N, i.PRODUTO, i.PEDIDO, i.ITEM, i.VALORDIGITADO, i.QTDTOTAL, c.CODIGOCLIENTE, "
    "c.DATAPEDIDO, c.PEDIDO as CAPA from IMPPED i left join CAPPED c on c.PEDIDO = i.PEDIDO) x where x.CAPA is not null");

void historicoNumaInstrucao(data::DataModule& dm) {
  db::Transaction tx(dm.main());
  db::execute(dm.main(), kHistoricoNumaInstrucao);
  tx.commit();
}

// The same work as the floor of a first start, as isql runs it in a
// process of its own: the missing tables' creations, the history's one
// statement, the start's indexes, each database's in turn.
QString scriptDoPiso(data::DataModule& dm, const QVector<data::StartupTableSource>& criadas) {
  QString out = QStringLiteral("set autoddl on;\n");
  for (const data::DbKind banco : {data::DbKind::Main, data::DbKind::Trans, data::DbKind::Local}) {
    QStringList linhas;
    for (const data::StartupTableSource& t : criadas)
      if (t.db == banco) linhas << t.create;
    if (banco == data::DbKind::Main) linhas << kHistoricoNumaInstrucao << QStringLiteral("commit");
    for (const data::IndiceDoInicio& i : data::indicesDoInicio())
      if (i.banco == banco) linhas << QString::fromLatin1(i.criacao);
    if (linhas.isEmpty()) continue;
    out += QStringLiteral("connect '%1' user 'SYSDBA' password 'masterkey';\n").arg(dm.connection(banco).database());
    for (const QString& l : linhas) out += l + QStringLiteral(";\n");
    out += QStringLiteral("commit;\n");
  }
  return out;
}

// The installation's databases let go of, for a process of their own.
void fechaBancos(data::DataModule& dm) {
  for (const data::DbKind banco : {data::DbKind::Main, data::DbKind::Trans, data::DbKind::Local})
    dm.connection(banco).close();
}

// The floor in its own process: isql-fb running the script. Its wall time
// in seconds (0 when it failed).
double pisoIsql(const QString& script) {
  QTemporaryFile arquivo;
  if (!arquivo.open()) return 0;
  arquivo.write(script.toUtf8());
  arquivo.flush();
  QProcess isql;
  isql.setProcessChannelMode(QProcess::MergedChannels);
  QElapsedTimer t;
  t.start();
  isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), arquivo.fileName()});
  if (!isql.waitForFinished(600000) || isql.exitCode() != 0) {
    std::fprintf(stderr, "isql: %s\n", isql.readAll().constData());
    return 0;
  }
  return t.nsecsElapsed() / 1e9;
}

// The first start as the program makes it, in a fresh process on the
// installation REPPELM_HOME names: its application, the main window shown,
// "VOU CRIAR O HISTÓRICO" answered, until its first activation ended and
// its event loop is idle. The history's rows counted after it, untimed.
const bench::RegistraFilho kPrimeiroInicio("primeiro_inicio", [](int argc, char** argv) {
  QElapsedTimer t;
  t.start();
  ui::Aplicacao app(argc, argv);
  app::initialiseApplication();
  testsupport::ScriptedDialogs respostas;
  auto w = std::make_unique<TRepFor001>();
  const double antes = t.nsecsElapsed() / 1e6;
  bench::Pintura pintura(w.get());
  pintura.eAtiva();
  w->show();
  while (w->JaFez == 0 && !w->startFailed() && t.elapsed() < 900000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const double pronto = antes + pintura.espera();
  std::map<std::string, double> m{{"pronto_s", pronto / 1e3}, {"falhou", w->startFailed() ? 1.0 : 0.0}};
  if (auto* dm = data::DataModule::instance())
    m["historico"] = db::scalar(dm->main(), QStringLiteral("select count(*) from HISCLI")).value_or(0).toDouble();
  w->UsuCan = 1;
  w->close();
  w.reset();
  return m;
});

// Each round's start and floor, told as they come and averaged into the
// counters.
struct Rodadas {
  double inicio = 0, bare = 0;
  int n = 0;
  void conta(benchmark::State& state, double si, double sp) {
    std::fprintf(stderr, "round %d: start %.2f s, floor %.2f s, %.2fx\n", ++n, si, sp, sp > 0 ? si / sp : 0);
    state.SetIterationTime(si);
    inicio += si;
    bare += sp;
  }
  void poe(benchmark::State& state) const {
    state.counters["inicio_s"] = inicio / std::max(1, n);
    state.counters["piso_s"] = bare / std::max(1, n);
    state.counters["razao"] = bare > 0 ? inicio / bare : 0;
  }
};

}  // namespace

// The first start of an installation that holds 200,000 orders with 2
// million items, as a user meets it: the program started in a fresh process
// on a fresh copy (its first activation: the start's schema work, the
// history built, the list shown), against the floor on another copy in the
// same round: isql in a process of its own running the same tables'
// creations, the history as one insert ... select and the start's indexes.
// The two in turn, the first of them alternating; copies untimed. Goal:
// within 1.5x of the floor.
static void BM_FirstStartExistingInstallation(benchmark::State& state) {
  Rodadas rodadas;
  double historico = 0;
  for (auto _ : state) {
    double si = 0, sp = 0;
    auto mede = [&](bool doPrograma) {
      Antiga a;
      data::DataModule& dm = a.inst.inst.dm();
      const QString script = scriptDoPiso(dm, a.criadas);
      fechaBancos(dm);
      if (doPrograma) {
        const auto m = bench::emProcessoNovo("primeiro_inicio");
        if (m.empty() || m.at("falhou") != 0) state.SkipWithError("the first start did not end");
        else si = m.at("pronto_s");
        historico = m.count("historico") ? m.at("historico") : 0;
      } else {
        sp = pisoIsql(script);
        if (sp == 0) state.SkipWithError("isql failed");
      }
    };
    mede(rodadas.n % 2 == 0);
    mede(rodadas.n % 2 != 0);
    rodadas.conta(state, si, sp);
  }
  rodadas.poe(state);
  state.counters["historico"] = historico;
  state.counters["load"] = bench::carga();
}
BENCHMARK(BM_FirstStartExistingInstallation)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);

namespace {

// The money columns of orders and items made single precision, as older
// versions made them (the fixture's tables are made wide): each column
// added anew as FLOAT, filled, the wide one dropped and the new one put in
// its name and place.
void comoVersaoAntiga(db::Connection& c, const QString& tabela) {
  QStringList largas;
  QVector<int> posicoes;
  {
    db::Query q(c, QStringLiteral(
                       "select trim(rf.RDB$FIELD_NAME), rf.RDB$FIELD_POSITION from RDB$RELATION_FIELDS rf "
                       "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = '%1' "
                       "and f.RDB$FIELD_TYPE = 27 order by rf.RDB$FIELD_POSITION")
                       .arg(tabela));
    q.exec();
    while (q.next()) {
      largas << q.qt().value(0).toString();
      posicoes << q.qt().value(1).toInt();
    }
  }
  QStringList sets;
  for (const QString& col : largas) {
    ddl(c, QStringLiteral("alter table %1 add X_%2 float").arg(tabela, col));
    sets << QStringLiteral("X_%1 = %1").arg(col);
  }
  ddl(c, QStringLiteral("update %1 set %2").arg(tabela, sets.join(QStringLiteral(", "))));
  for (int k = 0; k < largas.size(); ++k) {
    ddl(c, QStringLiteral("alter table %1 drop %2").arg(tabela, largas.at(k)));
    ddl(c, QStringLiteral("alter table %1 alter X_%2 to %2").arg(tabela, largas.at(k)));
    ddl(c, QStringLiteral("alter table %1 alter %2 position %3").arg(tabela, largas.at(k)).arg(posicoes.at(k) + 1));
  }
}

// An older installation with pedidos orders of ten items each, its money
// single precision and no history yet.
struct AntigaSimples {
  testsupport::TestInstallation inst;
  explicit AntigaSimples(int pedidos) {
    db::Connection& c = inst.dm().main();
    // the block's :i and :j are its own variables: the text goes as it stands
    db::Transaction t(c);
    QSqlQuery q(c.qt());
    if (!q.exec(QStringLiteral(
               "execute block as declare i integer = 1; declare j integer; begin while (i <= %1) do begin "
               "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, VALORPEDIDO, TOTIPI, "
               "QTDTOTAL, PERCOMREP, SALDOPEDIDO) values (:i, mod(:i, 500) + 1, mod(:i, 40) + 1, "
               "dateadd(mod(:i, 730) day to date '2024-01-01'), (mod(:i * 7, 99999) + 1) / 100.0, mod(:i, 90) / 10.0, "
               "60, 4.5, (mod(:i * 3, 99999) + 1) / 100.0); j = 1; while (j <= 10) do begin "
               "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
               "VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPIPER, T1, T2) values (:i, mod(:i, 40) + 1, 1, 1, "
               "'.', :j, :j, 'P' || mod(:i * 7 + :j, 500), mod(:i + :j, 12) + 1, (mod(:i * 7 + :j, 9999) + 1) / 100.0, "
               "(mod(:i * 7 + :j, 9999) + 1) / 110.0, (mod(:i + :j, 12) + 1) * (mod(:i * 7 + :j, 9999) + 1) / 100.0, "
               "mod(:j, 4) * 2.5, 9.75, mod(:i, 6), mod(:j, 6)); j = j + 1; end i = i + 1; end end")
               .arg(pedidos)))
      throw db::Error(q.lastError().text());
    t.commit();
    comoVersaoAntiga(c, QStringLiteral("CAPPED"));
    comoVersaoAntiga(c, QStringLiteral("IMPPED"));
    ddl(c, QStringLiteral("drop table HISCLI"));
  }
};

}  // namespace

// The first start of an older installation whose orders' and items' money
// is single precision (as every installation of the earlier versions): the
// start widens it and rewrites the values as the decimals they were, then
// builds the history. Beside it the floor: the same widening statements and
// the history's one statement, bare. Arg: orders (ten items each).
static void BM_FirstStartSinglePrecisionMoney(benchmark::State& state) {
  Rodadas rodadas;
  for (auto _ : state) {
    double si = 0, sp = 0;
    {
      AntigaSimples a(int(state.range(0)));
      QElapsedTimer t;
      t.start();
      data::StartupSchemaHooks h;
      h.emEspera = [](const std::function<void()>& monta) { monta(); };
      const auto r = data::verificaTabelas(a.inst.dm(), h);
      si = t.nsecsElapsed() / 1e9;
      if (r.widenedColumns.isEmpty() || !r.historyBuilt) state.SkipWithError("nothing widened or no history");
    }
    {
      AntigaSimples a(int(state.range(0)));
      data::DataModule& dm = a.inst.dm();
      QElapsedTimer t;
      t.start();
      for (const QString& tabela : {QStringLiteral("CAPPED"), QStringLiteral("IMPPED")})
        for (const QString& tc : data::colunasFloat(dm.main()))
          if (tc.startsWith(tabela + QLatin1Char('.')))
            ddl(dm.main(), QStringLiteral("alter table %1 alter %2 type double precision").arg(tabela, tc.mid(tabela.size() + 1)));
      ddl(dm.main(), data::startupCreateStatement(QStringLiteral("HISCLI")));
      historicoNumaInstrucao(dm);
      sp = t.nsecsElapsed() / 1e9;
    }
    rodadas.conta(state, si, sp);
  }
  rodadas.poe(state);
}
BENCHMARK(BM_FirstStartSinglePrecisionMoney)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1)->Arg(2000)->Arg(20000);

}  // namespace bench_startup
