#include "platform/core/Memoria.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <cstdio>

#if defined(__linux__)
#include <unistd.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace core {

void devolveMemoria() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

qint64 residente() {
#if defined(__linux__)
  // statm's second field: resident pages
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    long tamanho = 0, paginas = 0;
    const bool lido = std::fscanf(f, "%ld %ld", &tamanho, &paginas) == 2;
    std::fclose(f);
    if (lido) return qint64(paginas) * sysconf(_SC_PAGESIZE);
  }
#endif
  return 0;
}

namespace {

void aparaNoPool() {
  static std::atomic<bool> esperando{false};
  if (esperando.exchange(true)) return;
  QThreadPool::globalInstance()->start([] {
    esperando = false;
    devolveMemoria();
  });
}

}  // namespace

void devolveMemoriaAParte() {
  aparaNoPool();
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // and again once what the window's thread was freeing with it is freed (a
  // report's window goes in pieces after its rows: a trim at once left
  // them out): a moment after the last request, on the application's
  // thread's timer
  QMetaObject::invokeMethod(
      app,
      [] {
        static QTimer* espera = [] {
          auto* t = new QTimer(QCoreApplication::instance());
          t->setSingleShot(true);
          t->setInterval(250);
          QObject::connect(t, &QTimer::timeout, t, &aparaNoPool);
          return t;
        }();
        espera->start();
      },
      Qt::QueuedConnection);
}

void fixaLimitesDoAlocador() {
#if defined(__GLIBC__)
  // setting them turns glibc's raising off: the trim threshold at glibc's
  // own start; blocks taken from the system apart from 1 MB up (at 128 KB a
  // report's page of items, some 160 KB made and dropped for each of its
  // thousands of pages, was mapped and unmapped each time, and every unmap
  // flushed the other processors' address caches)
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  // one heap for every thread: what a report's worker freed in a heap of
  // its own was left resident by the trim now and then (17-20 MB more after
  // a day's cycle in half the runs, and the next report past 280 MB); the
  // workers run while the window's thread mostly waits, so they rarely
  // contend for it
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace core
