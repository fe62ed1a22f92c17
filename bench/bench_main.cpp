#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "support/app_init.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir locks;
  qputenv("FIREBIRD_LOCK", locks.path().toLocal8Bit());
  QApplication app(argc, argv);
  testsupport::initialiseTestApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
