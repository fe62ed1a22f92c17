// The quota performance runs over 200,000 orders, a year of quotas for
// every manufacturer and salesperson, each beside the bare reading of the
// same orders.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include "Coleta.h"
#include "data/Records.h"
#include "platform/db/Db.h"
#include "quotas/Desempenho.h"
#include "quotas/Lancamento.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_cotas {

namespace {

constexpr int kPedidos = 200000;
constexpr int kRepresentadas = 40;
constexpr int kVendedores = 15;

void executa(db::Connection& c, const QString& sql) {
  QSqlQuery q(c.qt());
  if (!q.exec(sql)) throw db::Error(q.lastError().text());
}

// The main database (orders and quotas; no items: the quotas are the whole
// manufacturer's), made once and kept.
QString fixture() {
  const QString dir = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-fixtures")).absolutePath();
  const QString main = dir + QStringLiteral("/cotas_200k.fdb");
  if (QFile::exists(main)) return dir;
  QDir().mkpath(dir);
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  for (int ini = 1; ini <= kPedidos; ini += 20000) {
    db::Transaction t(dm.main());
    executa(dm.main(), QStringLiteral(
        "execute block as declare i integer; begin i = %1; while (i < %2) do begin "
        "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO, VALORPEDIDO, TOTIPI, "
        "TOTSUBTRI, QTDTOTAL, BORDERO) values (:i, mod(:i * 7, 5000) + 1, mod(:i, %3) + 1, mod(:i, %4) + 1, "
        "dateadd(mod(:i, 730) day to date '2024-01-01'), mod(:i * 13, 99999) / 10.0 + 100, 5, 1, mod(:i, 30) + 1, "
        "mod(:i, 4)); i = i + 1; end end")
                             .arg(ini)
                             .arg(ini + 20000)
                             .arg(kRepresentadas)
                             .arg(kVendedores));
    t.commit();
  }
  for (int rep = 1; rep <= kRepresentadas; ++rep) {
    for (int ano : {2024, 2025}) quotas::lancaAno(dm.main(), {rep, -1, {}, ano});
    executa(dm.main(), QStringLiteral("update COTREA set COTAQTD = 500, COTAVALOR = 90000 where REPRES = %1").arg(rep));
    for (int ven = 1; ven <= kVendedores; ++ven) quotas::lancaVendedor(dm.main(), {rep, ven, {}, 2024}, 0.1);
  }
  dm.main().close();
  QFile::copy(inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB")), main + QStringLiteral(".tmp"));
  QFile::rename(main + QStringLiteral(".tmp"), main);
  return dir;
}

// An installation whose main database is a copy of the fixture's.
struct Instalacao {
  QString dir = fixture();  // made before the installation that uses it
  testsupport::TestInstallation inst;
  Instalacao() {
    const QString de = dir + QStringLiteral("/cotas_200k.fdb");
    const QString para = inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB"));
    QFile::remove(para);
    QFile::copy(de, para);
    QFile::setPermissions(para, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
};

// The routine against the bare reading of the orders it counts, both in
// each iteration.
template <typename Nua>
void compara(benchmark::State& state, const quotas::Calculo& c, Nua nua) {
  Instalacao inst;
  data::DataModule& dm = inst.inst.dm();
  double rotina = 0, bare = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    nua(dm.main());
    bare += t.nsecsElapsed() / 1e6;
    t.restart();
    quotas::recalcula(dm.main(), dm.trans(), c);
    rotina += t.nsecsElapsed() / 1e6;
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
  }
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["rotina_ms"] = rotina / n;
  state.counters["bare_ms"] = bare / n;
  state.counters["razao"] = bare > 0 ? rotina / bare : 0;
}

}  // namespace

// 129: a manufacturer's rows of every year.
static void BM_Cotas129(benchmark::State& state) {
  compara(state, {7}, [](db::Connection& c) {
    benchcoleta::leTudo(c, QStringLiteral("select PEDIDO, DATAPEDIDO, BORDERO, QTDTOTAL, VALORPEDIDO, TOTIPI, TOTSUBTRI "
                                          "from CAPPED where CODIGOFORNECEDOR = 7 and DATAPEDIDO between :INI and :FIM"),
                        QDate(2024, 1, 1), QDate(2025, 12, 31));
  });
}
BENCHMARK(BM_Cotas129)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 156: a salesperson's year for every manufacturer.
static void BM_Cotas156(benchmark::State& state) {
  compara(state, {0, 3, {}, 2024}, [](db::Connection& c) {
    benchcoleta::leTudo(c, QStringLiteral("select PEDIDO, CODIGOFORNECEDOR, DATAPEDIDO, BORDERO, QTDTOTAL, VALORPEDIDO, "
                                          "TOTIPI, TOTSUBTRI from CAPPED where CODIGOVENDEDOR = 3 and DATAPEDIDO "
                                          "between :INI and :FIM"),
                        QDate(2024, 1, 1), QDate(2024, 12, 31));
  });
}
BENCHMARK(BM_Cotas156)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace bench_cotas
