#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "support/app_init.h"

int main(int argc, char** argv) {
  // REPPELM_BENCH_TELA (e.g. 1366x768): a screen of an office's size; the
  // platform's own is smaller than any window of the program
  QTemporaryDir telas;
  testsupport::plataformaOffscreen(qgetenv("REPPELM_BENCH_TELA"), telas);
  QTemporaryDir locks;
  qputenv("FIREBIRD_LOCK", locks.path().toLocal8Bit());
  QApplication app(argc, argv);
  testsupport::initialiseTestApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
