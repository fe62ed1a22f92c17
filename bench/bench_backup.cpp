// The backup of a 200 MB main database in use, against a plain copy of the
// same file. Target: within 3x of the plain copy.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/TestEnv.h"
#include "data/Copia.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_backup {

namespace {

// One installation whose main database is grown to about 200 MB, made once.
struct Grande {
  testsupport::TestInstallation inst;
  QTemporaryDir destino;
  data::copia::Bancos bancos;
  QString principal;

  Grande() {
    auto& dm = inst.dm();
    db::execute(dm.main(), QStringLiteral("create table ENCHIMENTO (ID integer not null primary key, TEXTO varchar(1000))"));
    // about 1 KB of random text a row (the engine compresses repeats), in
    // batches so that no transaction grows too large
    QStringList partes;
    for (int i = 0; i < 25; ++i) partes << QStringLiteral("uuid_to_char(gen_uuid())");
    const QString texto = partes.join(QStringLiteral(" || "));
    for (int lote = 0; lote < 20; ++lote)
      db::execute(dm.main(), QStringLiteral("insert into ENCHIMENTO with recursive N as (select 0 as I from RDB$DATABASE "
                                            "union all select I + 1 from N where I < 999) select A.I * 1000 + B.I, "
                                            "%3 from N A cross join N B where A.I >= %1 and A.I < %2")
                                 .arg(lote * 10)
                                 .arg(lote * 10 + 10)
                                 .arg(texto));
    bancos = data::copia::bancosDe(*data::readArqDir(inst.folder()));
    principal = data::copia::arquivoLocal(bancos.principal);
  }
};

Grande& grande() {
  static Grande g;
  return g;
}

}  // namespace

static void BM_PlainCopyOfTheMainDatabase(benchmark::State& state) {
  Grande& g = grande();
  const QString para = QDir(g.destino.path()).filePath(QStringLiteral("plana.FDB"));
  for (auto _ : state) {
    QFile::remove(para);
    if (!QFile::copy(g.principal, para)) state.SkipWithError("copy failed");
  }
  state.counters["MB"] = double(QFileInfo(g.principal).size()) / (1024 * 1024);
}
BENCHMARK(BM_PlainCopyOfTheMainDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_BackupOfTheMainDatabaseInUse(benchmark::State& state) {
  Grande& g = grande();
  const QString para = QDir(g.destino.path()).filePath(data::copia::nomeNaCopia(data::DbKind::Main));
  for (auto _ : state) {
    const auto r = data::copia::copiaBancos(g.bancos, {{data::DbKind::Main, para}}, QStringLiteral("masterkey"));
    if (!r.first().ok()) state.SkipWithError(r.first().erro.toStdString().c_str());
  }
}
BENCHMARK(BM_BackupOfTheMainDatabaseInUse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace bench_backup
