// The start-up schema check on a complete database. Target: under 300 ms.
#include <benchmark/benchmark.h>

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
