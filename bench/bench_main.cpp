#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "support/app_init.h"

int main(int argc, char** argv) {
  // a screen of an office's size (REPPELM_BENCH_TELA, 1366x768 unless
  // given): the platform's own is smaller than any window of the program,
  // which would shrink its type and time what no user waits for
  QTemporaryDir telas;
  const QByteArray tela = qgetenv("REPPELM_BENCH_TELA");
  testsupport::plataformaOffscreen(tela.isEmpty() ? QByteArrayLiteral("1366x768") : tela, telas);
  QTemporaryDir locks;
  qputenv("FIREBIRD_LOCK", locks.path().toLocal8Bit());
  QApplication app(argc, argv);
  testsupport::initialiseTestApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
