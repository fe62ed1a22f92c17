#pragma once
// What the benchmarks comparing a path with its bare statements share.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace bench {

// The fixture of a benchmark file, made at its first use and freed when
// the application ends.
template <typename T>
T& fixtura() {
  static T* f = nullptr;
  if (!f) {
    f = new T;
    qAddPostRoutine([] {
      delete f;
      f = nullptr;
    });
  }
  return *f;
}

// Runs the bare statement and the measured path in each iteration, and
// reports the path's time with the bare one beside it.
template <typename Nua, typename Medida>
void mede(benchmark::State& state, Nua nua, Medida medida) {
  double somaNua = 0, somaMedida = 0;
  qint64 linhas = 0;
  int i = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    nua(i);
    const double n = t.nsecsElapsed() / 1e9;
    t.restart();
    linhas += medida(i);
    const double m = t.nsecsElapsed() / 1e9;
    somaNua += n;
    somaMedida += m;
    state.SetIterationTime(m);
    ++i;
  }
  state.counters["bare_ms"] = somaNua * 1000 / std::max(1, i);
  state.counters["ratio"] = somaNua > 0 ? somaMedida / somaNua : 0;
  state.counters["rows"] = double(linhas) / std::max(1, i);
}

}  // namespace bench
