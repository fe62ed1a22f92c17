#pragma once
#include <QThreadPool>
#include <memory>
#include <utility>

namespace core {

// Gives the memory freed by a large piece of work (a report's pages, a
// list's rows) back to the system. The allocator keeps what is freed for
// the process to reuse: without this a program that once showed a report
// of 200,000 rows stays that size until it ends.
void devolveMemoria();

// The process's resident memory now, in bytes (0 where it cannot be read).
qint64 residente();

// The same off the window's thread (a thread of the pool), so the window's
// thread does not wait for it: trimming the heaps after a report of
// 200,000 rows took 35-40 ms; and again a moment after the last request,
// once what was being freed with it is freed. A request made while one is
// waiting to run is that one.
void devolveMemoriaAParte();

// Frees what a large piece of work held (a list's rows) on a thread of the
// pool, then gives the memory back: 200,000 rows freed on the window's
// thread held it a quarter of a second. Only for plain data (texts,
// numbers, dates), nothing that belongs to the window's thread (fonts,
// images, widgets).
template <typename T>
void soltaAParte(T&& coisa) {
  auto guardada = std::make_shared<std::decay_t<T>>(std::forward<T>(coisa));
  QThreadPool::globalInstance()->start([guardada]() mutable {
    guardada.reset();
    devolveMemoria();
    devolveMemoriaAParte();
  });
}

// Keeps the allocator's thresholds fixed (blocks of 1 MB and more taken
// from the system apart, free space beyond 128 KB at a heap's top given
// back). Left alone, glibc
// raises them each time a large block is freed (up to 32 MB taken from the
// system apart, 64 MB of free space kept at the top of a heap): after one
// large report, every block below that comes from the heaps, and what the
// worker threads' heaps free at their top stays resident for good, where
// devolveMemoria() does not reach (30 MB more after each run of a report
// of 200,000 rows). Call at the start, before any thread.
void fixaLimitesDoAlocador();

}  // namespace core
