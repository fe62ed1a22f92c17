// What a large report holds: 098 over the two years of the 200,000-order
// fixture by order date (196,000 orders not cancelled), run through its
// window to the preview, the preview left until its last page is laid
// out, then closed with the window. The process's resident memory at the
// start, its peak (the kernel's high-water mark, reset before the run),
// with the preview complete, and after everything was closed, and at each
// of those where it is (anonymous pages, malloc's heaps, the engine's
// pools). Goal: under 300 MB at any time, and back near the start after
// closing.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QTest>

#include "Coleta.h"
#include "Mede.h"
#include "app/WindowRegistry.h"
#include "data/StartupSchema.h"
#include "docwindow/Estado.h"
#include "orders/RepIteDet037.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ReportPreview.h"
#include "reports/pedidos/RepIteDet098.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_memoria {

namespace {

// A line of a /proc/self file in MB ("VmRSS" of status, "Anonymous" of
// smaps_rollup).
double procMb(const char* arquivo, const char* campo) {
  QFile f(QStringLiteral("/proc/self/") + QLatin1String(arquivo));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray nome = QByteArray(campo) + ':';
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith(nome)) return l.mid(nome.size()).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}
double statusMb(const char* campo) { return procMb("status", campo); }

// The high-water mark starts again from what is resident now.
void zeraPico() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Where the memory is at one moment: the process's anonymous pages; what
// malloc has handed out and not had back, and the free space its heaps
// keep (resident or not); and what the engine has taken for each database
// by its own account (its pools: the page cache, taken whole at the
// attachment and resident as pages are read, the shared metadata, the
// attachments with their statements and sorts).
struct Retrato {
  double anonimo = 0, heapUso = 0, heapLivre = 0, motorMain = 0, motorTrans = 0;
};

double motorMb(db::Connection& c) {
  // read in a transaction of its own: a fresh snapshot of the figures
  const QVector<QVariantList> r = c.read(
      QStringLiteral("select MON$MEMORY_ALLOCATED from MON$MEMORY_USAGE where MON$STAT_GROUP = 0"), {});
  return r.isEmpty() ? 0 : r[0].value(0).toDouble() / (1024 * 1024);
}

Retrato retrato(data::DataModule& dm) {
  const struct mallinfo2 m = mallinfo2();
  return {procMb("smaps_rollup", "Anonymous"), double(m.uordblks + m.hblkhd) / (1024 * 1024),
          double(m.fordblks) / (1024 * 1024), motorMb(dm.main()), motorMb(dm.trans())};
}

ui::ReportPreview* previa() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<ui::ReportPreview*>(w); p && p->isVisible()) return p;
  return nullptr;
}

// One run of 098 as the user makes it: the window shown, two years of
// orders asked for, the preview left until its last page is laid out, then
// closed with the window. What it measured, with the preview complete.
struct Rodada {
  bool viu = false;
  double primeira = 0, todas = 0, completa = 0;
  int paginas = 0;
  Retrato rCompleta;
};
Rodada roda098(data::DataModule& dm) {
  Rodada r;
  auto* w = new TRepForDet098;
  w->setAttribute(Qt::WA_DeleteOnClose, true);
  {
    bench::Pintura p(w);
    p.eAtiva();
    w->show();
    p.espera();
  }
  w->DatPedIni->setDate(QDate(2024, 1, 1));
  w->DatPedFin->setDate(QDate(2025, 12, 31));
  QElapsedTimer t;
  t.start();
  bool acabou = false;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    ui::ReportPreview* p = previa();
    if (!p) return;
    if (!r.viu) {
      r.viu = true;
      r.primeira = t.nsecsElapsed() / 1e6;
    }
    if (p->building()) return;
    r.todas = t.nsecsElapsed() / 1e6;
    r.completa = statusMb("VmRSS");
    r.rCompleta = retrato(dm);
    r.paginas = p->document().pageCount();
    p->reject();
  });
  QObject::connect(w, &reports::JanelaRelatorio::terminou, [&] { acabou = true; });
  vigia.start(20);
  w->Botoes.value(QStringLiteral("Executa2"))->click();
  while (!acabou) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  vigia.stop();

  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  double quieto = 0;
  bench::runUntilIdle(quieto);
  return r;
}

// The report fixture's installation with the reports' indexes.
struct Instalacao098 {
  benchcoleta::Instalacao inst{benchcoleta::fixturePedidos(), benchcoleta::kPedidosMain, benchcoleta::kPedidosTrans};
  data::DataModule& dm = inst.inst.dm();
  Instalacao098() { data::garanteIndicesRelatorios(dm); }
};

// What the process holds as a measured run starts (the event loop at
// rest), its peak counted again from there.
void comecaRodada(data::DataModule& dm, double& residente, Retrato& r) {
  double quieto = 0;
  bench::runUntilIdle(quieto);
  residente = statusMb("VmRSS");
  r = retrato(dm);
  zeraPico();
}

// Where the memory was at each moment named: "<figure>_<moment>".
void poeRetratos(benchmark::State& state, std::initializer_list<std::pair<const char*, const Retrato*>> momentos) {
  const std::pair<const char*, double Retrato::*> figuras[] = {
      {"anonimo_mb", &Retrato::anonimo}, {"heap_uso_mb", &Retrato::heapUso}, {"heap_livre_mb", &Retrato::heapLivre},
      {"motor_main_mb", &Retrato::motorMain}, {"motor_trans_mb", &Retrato::motorTrans}};
  for (const auto& [figura, campo] : figuras)
    for (const auto& [momento, r] : momentos) state.counters[std::string(figura) + "_" + momento] = r->*campo;
}

}  // namespace

// state.range(0): how many runs of the report in the one process, each
// after the last closed; the figures after closing are the last run's and,
// with more than one, the first's beside them (whether what stays grows).
static void BM_Previsao098Memoria(benchmark::State& state) {
  Instalacao098 inst;
  data::DataModule& dm = inst.dm;
  double inicio = 0, pico = 0, completa = 0, depois = 0, depoisPrimeira = 0, primeira = 0, todas = 0;
  Retrato rInicio, rCompleta, rDepois, rDepoisPrimeira;
  int paginas = 0;
  for (auto _ : state) {
    comecaRodada(dm, inicio, rInicio);
    bool viu = false;
    QElapsedTimer total;
    total.start();
    for (int vez = 0; vez < state.range(0); ++vez) {
      const Rodada r = roda098(dm);
      viu = r.viu;
      primeira = r.primeira;
      todas = r.todas;
      completa = r.completa;
      paginas = r.paginas;
      rCompleta = r.rCompleta;
      depois = statusMb("VmRSS");
      rDepois = retrato(dm);
      if (vez == 0) {
        depoisPrimeira = depois;
        rDepoisPrimeira = rDepois;
      }
      if (!viu) break;
    }
    state.SetIterationTime(total.nsecsElapsed() / 1e9);
    pico = statusMb("VmHWM");
    if (!viu) {
      state.SkipWithError("the preview was not shown");
      break;
    }
  }
  state.counters["inicio_mb"] = inicio;
  state.counters["pico_mb"] = pico;
  state.counters["previa_completa_mb"] = completa;
  state.counters["depois_mb"] = depois;
  if (state.range(0) > 1) state.counters["depois_1a_mb"] = depoisPrimeira;
  state.counters["primeira_ms"] = primeira;
  state.counters["todas_ms"] = todas;
  state.counters["paginas"] = paginas;
  // where it stays: anonymous pages, malloc's heap, the engine's pools
  poeRetratos(state, {{"inicio", &rInicio}, {"completa", &rCompleta}, {"depois", &rDepois}});
  if (state.range(0) > 1) poeRetratos(state, {{"depois_1a", &rDepoisPrimeira}});
}
BENCHMARK(BM_Previsao098Memoria)
    ->ArgName("vezes")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace bench_memoria

namespace bench_memoria {

// The same report after an order was opened in 037 and closed, in the same
// session, as an office works: 037 over one of the fixture's orders (its
// window kept for the next order), then 098 as above. The resident memory
// at the start, with 037 shown, after it closed, with the preview complete
// and after 098 closed, and the peak over all of it. Goal: under 300 MB at
// any time, and back near the start after closing.
static void BM_Previsao098Depois037(benchmark::State& state) {
  Instalacao098 inst;
  data::DataModule& dm = inst.dm;
  // no scripted answers: the preview is shown only to a user
  double inicio = 0, com037 = 0, depois037 = 0, pico = 0, completa = 0, depois = 0;
  Retrato rInicio, rDepois037, rCompleta, rDepois;
  int paginas = 0;
  for (auto _ : state) {
    comecaRodada(dm, inicio, rInicio);
    double quieto = 0;
    QElapsedTimer total;
    total.start();
    // order 1: customer 2, its ten items
    TRepForDet037* w = nullptr;
    {
      bench::Pintura p;
      p.eAtiva();
      w = qobject_cast<TRepForDet037*>(app::WindowRegistry::instance().showModeless(
          37, {{QStringLiteral("CodCli"), 2}, {QStringLiteral("PedTra"), 1}}));
      p.janela(w);
      p.espera();
    }
    {
      bench::Pintura p(w);
      QTest::keyClick(w->Pedido, Qt::Key_Return);
      w->Tela1->setCurrentIndex(1);
      p.espera();
    }
    com037 = statusMb("VmRSS");
    const int itens = w->DBGridItem->model()->rowCount();
    if (w->SitPed != docwindow::sitped::EmDia) {
      w->CalPedido->click();
      bench::runUntilIdle(quieto);
    }
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bench::runUntilIdle(quieto);
    depois037 = statusMb("VmRSS");
    rDepois037 = retrato(dm);
    if (itens == 0) {
      state.SkipWithError("the order's items were not shown");
      break;
    }
    const Rodada r = roda098(dm);
    state.SetIterationTime(total.nsecsElapsed() / 1e9);
    pico = statusMb("VmHWM");
    completa = r.completa;
    rCompleta = r.rCompleta;
    paginas = r.paginas;
    depois = statusMb("VmRSS");
    rDepois = retrato(dm);
    if (!r.viu) {
      state.SkipWithError("the preview was not shown");
      break;
    }
  }
  state.counters["inicio_mb"] = inicio;
  state.counters["com037_mb"] = com037;
  state.counters["depois037_mb"] = depois037;
  state.counters["pico_mb"] = pico;
  state.counters["previa_completa_mb"] = completa;
  state.counters["depois_mb"] = depois;
  state.counters["paginas"] = paginas;
  poeRetratos(state, {{"inicio", &rInicio}, {"depois037", &rDepois037}, {"completa", &rCompleta}, {"depois", &rDepois}});
}
BENCHMARK(BM_Previsao098Depois037)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace bench_memoria
