// What a large report holds: 098 over the two years of the 200,000-order
// fixture by order date (196,000 orders not cancelled), run through its
// window to the preview, the preview left until its last page is laid
// out, then closed with the window. The process's resident memory at the
// start, its peak (the kernel's high-water mark, reset before the run),
// with the preview complete, and after everything was closed. Goal: under
// 300 MB at any time, and back near the start after closing.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "Coleta.h"
#include "Mede.h"
#include "data/StartupSchema.h"
#include "platform/ui/ReportPreview.h"
#include "reports/pedidos/RepIteDet098.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_memoria {

namespace {

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMb(const char* campo) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray nome = QByteArray(campo) + ':';
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith(nome)) return l.mid(nome.size()).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

// The high-water mark starts again from what is resident now.
void zeraPico() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

ui::ReportPreview* previa() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<ui::ReportPreview*>(w); p && p->isVisible()) return p;
  return nullptr;
}

}  // namespace

static void BM_Previsao098Memoria(benchmark::State& state) {
  benchcoleta::Instalacao inst(benchcoleta::fixturePedidos(), benchcoleta::kPedidosMain, benchcoleta::kPedidosTrans);
  data::garanteIndicesRelatorios(inst.inst.dm());
  double inicio = 0, pico = 0, completa = 0, depois = 0, primeira = 0, todas = 0;
  int paginas = 0;
  for (auto _ : state) {
    double quieto = 0;
    bench::runUntilIdle(quieto);
    inicio = statusMb("VmRSS");
    zeraPico();
    auto* w = new TRepForDet098;
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    w->show();
    bench::runUntilIdle(quieto);
    w->DatPedIni->setDate(QDate(2024, 1, 1));
    w->DatPedFin->setDate(QDate(2025, 12, 31));
    QElapsedTimer t;
    t.start();
    bool viu = false, acabou = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      ui::ReportPreview* p = previa();
      if (!p) return;
      if (!viu) {
        viu = true;
        primeira = t.nsecsElapsed() / 1e6;
      }
      if (p->building()) return;
      todas = t.nsecsElapsed() / 1e6;
      completa = statusMb("VmRSS");
      paginas = p->document().pageCount();
      p->reject();
    });
    QObject::connect(w, &reports::JanelaRelatorio::terminou, [&] { acabou = true; });
    vigia.start(20);
    w->Botoes.value(QStringLiteral("Executa2"))->click();
    while (!acabou) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    vigia.stop();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bench::runUntilIdle(quieto);
    pico = statusMb("VmHWM");
    depois = statusMb("VmRSS");
    if (!viu) {
      state.SkipWithError("the preview was not shown");
      break;
    }
  }
  state.counters["inicio_mb"] = inicio;
  state.counters["pico_mb"] = pico;
  state.counters["previa_completa_mb"] = completa;
  state.counters["depois_mb"] = depois;
  state.counters["primeira_ms"] = primeira;
  state.counters["todas_ms"] = todas;
  state.counters["paginas"] = paginas;
}
BENCHMARK(BM_Previsao098Memoria)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace bench_memoria
