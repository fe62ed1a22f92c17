#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <ibase.h>

#include "Mede.h"
#include "platform/core/Memoria.h"
#include "support/TestEnv.h"
#include "support/app_init.h"

namespace {
std::atomic<long> g_preparos{0};
std::atomic<long> g_execucoes{0};
}

long bench::preparos() { return g_preparos.load(); }
long bench::execucoes() { return g_execucoes.load(); }

// Every statement prepared by the program's layer and by Qt's driver goes
// through the client library's prepare, which this one stands before: the
// count, then the library's own.
extern "C" ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* status, isc_tr_handle* tr, isc_stmt_handle* st,
                                                  unsigned short length, const ISC_SCHAR* sql, unsigned short dialect,
                                                  XSQLDA* out) {
  using Prepare = ISC_STATUS(ISC_EXPORT*)(ISC_STATUS*, isc_tr_handle*, isc_stmt_handle*, unsigned short,
                                          const ISC_SCHAR*, unsigned short, XSQLDA*);
  static const auto proprio = reinterpret_cast<Prepare>(dlsym(RTLD_NEXT, "isc_dsql_prepare"));
  ++g_preparos;
  return proprio(status, tr, st, length, sql, dialect, out);
}

// Every statement run, by Qt's driver or the program's own layer, passes
// the client library's execute: counted, then the library's own (a round
// trip to the engine each).
extern "C" ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS* status, isc_tr_handle* tr, isc_stmt_handle* st,
                                                  unsigned short dialect, const XSQLDA* in) {
  using Execute = ISC_STATUS(ISC_EXPORT*)(ISC_STATUS*, isc_tr_handle*, isc_stmt_handle*, unsigned short, const XSQLDA*);
  static const auto proprio = reinterpret_cast<Execute>(dlsym(RTLD_NEXT, "isc_dsql_execute"));
  ++g_execucoes;
  return proprio(status, tr, st, dialect, in);
}
extern "C" ISC_STATUS ISC_EXPORT isc_dsql_execute2(ISC_STATUS* status, isc_tr_handle* tr, isc_stmt_handle* st,
                                                   unsigned short dialect, const XSQLDA* in, const XSQLDA* out) {
  using Execute2 = ISC_STATUS(ISC_EXPORT*)(ISC_STATUS*, isc_tr_handle*, isc_stmt_handle*, unsigned short,
                                           const XSQLDA*, const XSQLDA*);
  static const auto proprio = reinterpret_cast<Execute2>(dlsym(RTLD_NEXT, "isc_dsql_execute2"));
  ++g_execucoes;
  return proprio(status, tr, st, dialect, in, out);
}

int main(int argc, char** argv) {
  core::fixaLimitesDoAlocador();  // as the program's start does
  // The windows on the X server DISPLAY names (an Xvfb of an office's
  // screen, 1366x768 at 96 dpi), drawn as users see them; the offscreen
  // platform only without one or when REPPELM_BENCH_OFFSCREEN asks (its
  // screen REPPELM_BENCH_TELA, 1366x768 unless given: the platform's own is
  // smaller than any window of the program, which would shrink its type).
  QTemporaryDir telas;
  if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsSet("REPPELM_BENCH_OFFSCREEN")) {
    const QByteArray tela = qgetenv("REPPELM_BENCH_TELA");
    testsupport::plataformaOffscreen(tela.isEmpty() ? QByteArrayLiteral("1366x768") : tela, telas);
    std::fprintf(stderr, "windows offscreen (no DISPLAY): their figures are not what users wait for\n");
  } else {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  // a part of a benchmark run in a fresh process of its own (a start)
  if (const QByteArray filho = qgetenv("REPPELM_BENCH_FILHO"); !filho.isEmpty()) return bench::rodaComoFilho(filho, argc, argv);
  QTemporaryDir locks;
  qputenv("FIREBIRD_LOCK", locks.path().toLocal8Bit());
  // written as an installation's databases are
  testsupport::TestInstallation::setForcedWrites(true);
  QApplication app(argc, argv);
  testsupport::initialiseTestApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
