// What a large report holds: 098 over the two years of the 200,000-order
// fixture by order date (196,000 orders not cancelled), run through its
// window to the preview, the preview left until its last page is laid
// out, then closed with the window. The process's resident memory at the
// start, its peak (the kernel's high-water mark, reset before the run),
// with the preview complete, and after everything was closed, and at each
// of those where it is (anonymous pages, malloc's heaps, the engine's
// pools); the longest turn of the window's event loop from the click to the
// last page (maior_passagem_ms) and the time from the rows' arrival to the
// preview's first page drawn (primeira_pagina_ms). The same in the
// program's own shape (BM_Programa098Depois037): its main window and list
// of 100,000 customers, an order of 500 items opened in 037 and closed,
// then 098, in a fresh process of the program. Goals: under 280 MB at any
// time in the program, back near the start after closing; no turn of the
// loop over 50 ms, the first page within 80 ms of the rows.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QTest>

#include "Coleta.h"
#include "Mede.h"
#include "app/ListaClientes.h"
#include "app/Program.h"
#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include "data/Estatisticas.h"
#include "data/StartupSchema.h"
#include "docwindow/Estado.h"
#include "orders/RepIteDet037.h"
#include "platform/ui/Aplicacao.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ReportPreview.h"
#include "reports/pedidos/RepIteDet053.h"
#include "reports/pedidos/RepIteDet098.h"
#include "tracking/RepIteDet059.h"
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
  // the longest turn of the event loop from the click to the preview's
  // last page; and from the rows' arrival on the window's thread (the
  // worker done) to the preview's first page drawn
  double maiorPassagem = 0, maiorPassagemCpu = 0, quandoMaior = 0, primeiraPagina = 0;
  int paginas = 0;
  Retrato rCompleta;
};

// When the rows reached the window (its grid's rows set anew after the
// click) and when the preview's first page was first drawn.
class Marcas : public QObject {
 public:
  Marcas(QAbstractItemModel* grade, const QElapsedTimer& t) : m_t(t) {
    connect(grade, &QAbstractItemModel::modelReset, this, [this] {
      if (linhas < 0) linhas = m_t.nsecsElapsed() / 1e6;
    });
    qApp->installEventFilter(this);
  }
  double linhas = -1, pagina = -1;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // drawn with its first page in it (a report that counts its pages
    // first shows the preview empty while it counts)
    if (pagina < 0 && e->type() == QEvent::Paint && o->isWidgetType())
      if (auto* p = qobject_cast<ui::ReportPreview*>(static_cast<QWidget*>(o)->window());
          p && p->document().pageCount() > 0)
        pagina = m_t.nsecsElapsed() / 1e6;
    return false;
  }

 private:
  const QElapsedTimer& m_t;
};
// A report window run over a period to its preview's last page, the
// preview then closed (by its own close button, as the user closes it);
// the window left open. w: shown already.
Rodada rodaAteAUltima(data::DataModule& dm, reports::JanelaRelatorio* w, const QDate& ini, const QDate& fim) {
  Rodada r;
  w->DatPedIni->setDate(ini);
  w->DatPedFin->setDate(fim);
  QElapsedTimer t;
  t.start();
  Marcas marcas(w->DBGrid1->model(), t);
  bench::MaiorParada parada;
  parada.liga();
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
    // the preview's close and what follows it are passes of the run too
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
  parada.desliga();
  r.maiorPassagem = parada.maior();
  r.maiorPassagemCpu = parada.maiorCpu();
  r.quandoMaior = parada.quando();
  if (marcas.linhas >= 0 && marcas.pagina >= 0) r.primeiraPagina = marcas.pagina - marcas.linhas;
  return r;
}

// aberta: the window the program's menu opened (shown already), or null
// for one made here. Closed at the end.
Rodada roda098(data::DataModule& dm, TRepForDet098* aberta = nullptr) {
  TRepForDet098* w = aberta;
  if (!w) {
    w = new TRepForDet098;
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    bench::Pintura p(w);
    p.eAtiva();
    w->show();
    p.espera();
  }
  const Rodada r = rodaAteAUltima(dm, w, QDate(2024, 1, 1), QDate(2025, 12, 31));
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
  double maiorPassagem = 0, primeiraPagina = 0;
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
      maiorPassagem = std::max(maiorPassagem, r.maiorPassagem);
      primeiraPagina = r.primeiraPagina;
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
  state.counters["maior_passagem_ms"] = maiorPassagem;
  state.counters["primeira_pagina_ms"] = primeiraPagina;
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
  double maiorPassagem = 0, primeiraPagina = 0;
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
    maiorPassagem = r.maiorPassagem;
    primeiraPagina = r.primeiraPagina;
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
  state.counters["maior_passagem_ms"] = maiorPassagem;
  state.counters["primeira_pagina_ms"] = primeiraPagina;
  poeRetratos(state, {{"inicio", &rInicio}, {"depois037", &rDepois037}, {"completa", &rCompleta}, {"depois", &rDepois}});
}
BENCHMARK(BM_Previsao098Depois037)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace bench_memoria

namespace bench_memoria {

namespace {

constexpr int kPedido500 = 200001;
constexpr int kItens500 = 500;

// The customer list's 100,000 customers (every column filled) in place of
// the report fixture's 500, whose codes they take over.
void poeClientes(db::Connection& main, const QString& arquivo) {
  db::Connection origem(QStringLiteral("bench-clientes-origem"));
  origem.open(arquivo, QStringLiteral("masterkey"));
  QSqlQuery q(origem.qt());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("select * from CLIENTE order by CODIGO"))) throw db::Error(q.lastError().text());
  const QSqlRecord campos = q.record();
  QStringList nomes, marcas;
  for (int i = 0; i < campos.count(); ++i) {
    nomes << campos.fieldName(i);
    marcas << QLatin1Char(':') + campos.fieldName(i);
  }
  db::Transaction t(main);
  db::execute(main, QStringLiteral("delete from CLIENTE"));
  db::Query ins(main, QStringLiteral("insert into CLIENTE (%1) values (%2)")
                          .arg(nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
  while (q.next()) {
    for (int i = 0; i < nomes.size(); ++i) ins.bind(nomes[i], q.value(i));
    ins.exec();
  }
  t.commit();
  q.finish();
  origem.close();
}

// An office's installation in the shape the program meets it: the report
// fixture's 200,000 orders of the last two years with their 2 million
// items, the customer list's 100,000 customers, the 500-item order, and
// what the program's first start leaves (the list's change counter, the
// start's and the reports' indexes measured, the customers' history);
// made once into bench-fixtures/.
QString fixturePrograma() {
  const QString dir =
      QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-fixtures/programa_098_v1")).absolutePath();
  if (QFile::exists(dir + QStringLiteral("/pronto"))) return dir;
  // each made before the installation below: making one opens an
  // installation of its own
  const QString clientes = bench::clientesFixture(bench::kEscritorioClientes);
  const QString pedidos = benchcoleta::fixturePedidos();
  QDir(dir).removeRecursively();
  QDir().mkpath(dir);
  {
    benchcoleta::Instalacao inst(pedidos, benchcoleta::kPedidosMain, benchcoleta::kPedidosTrans);
    data::DataModule& dm = inst.inst.dm();
    poeClientes(dm.main(), clientes);
    app::lista::preparaContador(dm.main());
    // customer 1's, of a manufacturer of its own (the fixture has 40)
    bench::pedidoDeItens(dm, {kPedido500, 1, 41, 99, kItens500});
    data::garanteIndicesRelatorios(dm);
    for (const data::IndiceDoInicio& i : data::indicesDoInicio()) data::garanteIndice(dm, i.banco, i.nome, i.criacao);
    data::verificaTabelas(dm);
    data::estatisticas::mede(dm.main());
    data::estatisticas::mede(dm.trans());
    for (const data::DbKind banco : {data::DbKind::Main, data::DbKind::Trans, data::DbKind::Local})
      dm.connection(banco).close();
    for (const char* f : {"QUIMBPELM_FB.FDB", "QUIMBPELMTRANS_FB.FDB", "QUIMBPELMLOCAL_FB.FDB"})
      QFile::copy(inst.inst.file(QStringLiteral("DadosFB/") + QLatin1String(f)), dir + QLatin1Char('/') + QLatin1String(f));
  }
  QFile pronto(dir + QStringLiteral("/pronto"));
  pronto.open(QIODevice::WriteOnly);
  return dir;
}

// The window of number n opened as the user opens it, by a control of the
// main window (its menu entry), until it is exposed, painted and active;
// null when none opened.
template <typename T>
T* abrePeloMenu(TRepFor001& w, const char* controle, int n) {
  bench::Pintura p;
  p.eAtiva();
  w.controle(QString::fromLatin1(controle))->click();
  auto* j = qobject_cast<T*>(app::WindowRegistry::instance().openInstance(n));
  if (!j) {
    std::fprintf(stderr, "%s opened no window %d\n", controle, n);
    return nullptr;
  }
  p.janela(j);
  p.espera();
  return j;
}

// The program started as a user starts it, on the installation
// REPPELM_HOME names: its main window shown (maximized when the screen file
// says so), the list of 100,000 customers read into memory, the event loop
// at rest. Null when the start did not end within five minutes.
std::unique_ptr<TRepFor001> iniciaPrograma() {
  if (const QScreen* tela = QGuiApplication::primaryScreen()) QCursor::setPos(tela->availableGeometry().bottomRight());
  auto w = std::make_unique<TRepFor001>();
  bench::Pintura p(w.get());
  p.eAtiva();
  if (w->scaling.telExp == 1) w->showMaximized();
  else w->show();
  QElapsedTimer t;
  t.start();
  while (w->JaFez == 0 && t.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  p.espera();
  while (!w->listaEmMemoria() && t.elapsed() < 300000) bench::esperaEventos(5);
  if (!w->listaEmMemoria()) return nullptr;
  bench::esperaEventos(500);
  double quieto = 0;
  bench::runUntilIdle(quieto);
  return w;
}

// The office's day in a fresh process of the program, on the installation
// REPPELM_HOME names: the program started (its main window, the list of
// 100,000 customers read into memory); the list on customer 1, Funções ›
// Pedidos › Faz pedido, the 500-item order's number typed and Enter, its
// items page; the window closed (kept for the next order); Relatórios ›
// Pedidos › Situação dos pedidos over the two years (196,000 orders) to the
// preview's last page, the preview and the window closed. The resident
// memory at each step and the process's peak.
const bench::RegistraFilho kPrograma("programa_098_depois_037", [](int argc, char** argv) {
  std::map<std::string, double> m{{"falhou", 1}};
  ui::Aplicacao app(argc, argv);
  app::initialiseApplication();
  // a modal message nobody answers would hold the run for ever
  QTimer::singleShot(600000, [] {
    std::fprintf(stderr, "the office's day did not end within 10 minutes\n");
    std::_Exit(3);
  });
  auto w = iniciaPrograma();
  if (!w) return m;
  data::DataModule& dm = *data::DataModule::instance();
  double quieto = 0;
  m["inicio_mb"] = statusMb("VmRSS");
  m["inicio_pico_mb"] = statusMb("VmHWM");

  // 037 from the list's customer, the order's number typed
  w->sessao().CodCliGuarda = 1;
  w->RelocalizaCliente(1);
  bench::runUntilIdle(quieto);
  TRepForDet037* p037 = abrePeloMenu<TRepForDet037>(*w, "LbFazPed", 37);
  if (!p037) return m;
  {
    bench::Pintura p(p037);
    p037->Pedido->selectAll();
    QTest::keyClicks(p037->Pedido, QString::number(kPedido500));
    QTest::keyClick(p037->Pedido, Qt::Key_Return);
    p037->Tela1->setCurrentIndex(1);
    p.espera();
  }
  m["itens"] = p037->DBGridItem->model()->rowCount();
  m["com037_mb"] = statusMb("VmRSS");
  if (p037->SitPed != docwindow::sitped::EmDia) {
    p037->CalPedido->click();
    bench::runUntilIdle(quieto);
  }
  p037->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  bench::ativa(w.get());
  bench::runUntilIdle(quieto);
  m["depois037_mb"] = statusMb("VmRSS");

  // 098 from the reports' menu
  TRepForDet098* p098 = abrePeloMenu<TRepForDet098>(*w, "SPBSitPed", 98);
  if (!p098) return m;
  m["com098_mb"] = statusMb("VmRSS");
  const Rodada r = roda098(dm, p098);
  bench::ativa(w.get());
  bench::runUntilIdle(quieto);
  m["pico_mb"] = statusMb("VmHWM");
  m["previa_completa_mb"] = r.completa;
  m["depois_mb"] = statusMb("VmRSS");
  m["paginas"] = r.paginas;
  m["todas_ms"] = r.todas;
  m["maior_passagem_ms"] = r.maiorPassagem;
  m["primeira_pagina_ms"] = r.primeiraPagina;
  m["falhou"] = r.viu && m["itens"] == kItens500 ? 0 : 1;
  w->UsuCan = 1;
  w->close();
  w.reset();
  return m;
});

}  // namespace

// The office's day measured in the program itself (kPrograma above), each
// iteration a fresh process on a fresh copy of the installation, its
// databases written as an installation's are. Goal: the peak under 280 MB.
static void BM_Programa098Depois037(benchmark::State& state) {
  const QString dir = fixturePrograma();
  std::map<std::string, std::vector<double>> medidas;
  for (auto _ : state) {
    testsupport::TestInstallation inst;
    for (const char* f : {"QUIMBPELM_FB.FDB", "QUIMBPELMTRANS_FB.FDB", "QUIMBPELMLOCAL_FB.FDB"}) {
      const QString para = inst.file(QStringLiteral("DadosFB/") + QLatin1String(f));
      QFile::remove(para);
      QFile::copy(dir + QLatin1Char('/') + QLatin1String(f), para);
      QFile::setPermissions(para, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      bench::escritaForcada(para);
    }
    const auto m = bench::emProcessoNovo("programa_098_depois_037");
    if (m.empty() || m.at("falhou") != 0) {
      state.SkipWithError("the office's day did not end as the user's would");
      return;
    }
    for (const auto& [k, v] : m) medidas[k].push_back(v);
    state.SetIterationTime(m.at("todas_ms") / 1e3);
  }
  for (const auto& [k, v] : medidas) {
    if (k == "falhou" || k == "parede_ms") continue;
    state.counters[k] = bench::median(v);
  }
  // the highest of the processes' peaks, beside their median
  state.counters["pico_max_mb"] = *std::max_element(medidas["pico_mb"].begin(), medidas["pico_mb"].end());
  state.counters["goal_mb"] = 280;
}
BENCHMARK(BM_Programa098Depois037)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace bench_memoria

namespace bench_memoria {

namespace {


// The most CPU the window's thread spent in a pass of the last step
// measured by maiorPassagemDe or abreMedindo.
double g_cpuDaMaior = 0;

// The longest the window's thread went without turning its event loop
// while a step ran and until the loop was at rest after it, the step run in
// a turn of the loop of its own, as a click's or a key's handler runs.
double maiorPassagemDe(const std::function<void()>& passo, const std::function<bool()>& feito = {}) {
  bench::MaiorParada parada;
  parada.liga();
  bool rodou = false;
  QTimer::singleShot(0, [&] {
    passo();
    rodou = true;
  });
  QElapsedTimer t;
  t.start();
  while ((!rodou || (feito && !feito())) && t.elapsed() < 120000)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  double quieto = 0;
  bench::runUntilIdle(quieto);
  parada.desliga();
  g_cpuDaMaior = parada.maiorCpu();
  return parada.maior();
}

// Window n opened by a control of the main window (its menu entry) as a
// click opens it, until it is exposed, painted and active; the longest pass
// of the event loop meanwhile in maior. Null when none opened.
template <typename T>
T* abreMedindo(TRepFor001& w, const char* controle, int n, double& maior) {
  // the menus made as their first opening makes them, apart: the user
  // opens the menu before clicking its entry
  QAbstractButton* entrada = w.controle(QString::fromLatin1(controle));
  double quieto = 0;
  bench::runUntilIdle(quieto);
  bench::MaiorParada parada;
  parada.liga();
  bench::Pintura p;
  p.eAtiva();
  QTimer::singleShot(0, [entrada] { entrada->click(); });
  QElapsedTimer t;
  t.start();
  T* j = nullptr;
  while (!(j = qobject_cast<T*>(app::WindowRegistry::instance().openInstance(n))) && t.elapsed() < 30000)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  if (!j) {
    std::fprintf(stderr, "%s opened no window %d\n", controle, n);
    return nullptr;
  }
  p.janela(j);
  double ignorada = 0;
  p.espera(ignorada);
  parada.desliga();
  maior = parada.maior();
  g_cpuDaMaior = parada.maiorCpu();
  return j;
}

// Esc pressed in the window (on the widget that has the focus, as the
// user's key goes there) until the window is gone and the loop at rest:
// the longest pass meanwhile.
double fechaComEsc(QWidget* janela) {
  QPointer<QWidget> j(janela);
  return maiorPassagemDe(
      [j] {
        if (!j) return;
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == j ? foco : j.data(), Qt::Key_Escape);
      },
      [j] { return !j || !j->isVisible(); });
}

// Resident memory once the loop has been at rest a moment (what a close
// gave back is given back by then).
double residenteEmRepouso() {
  bench::esperaEventos(200);
  double quieto = 0;
  bench::runUntilIdle(quieto);
  return statusMb("VmRSS");
}

// A report of the reports' menu opened, run over a period to its preview's
// last page, the preview closed and the window closed with Esc, each step's
// longest pass and the memory, under prefixo_ in m: abre_ms, corre_ms (the
// click to the last page; the preview's own close in it), esc_ms, pico_mb
// (from the opening to the close), completa_mb (the preview complete),
// fecha_mb (after the close), paginas.
template <typename T>
bool relatorioDoMenu(TRepFor001& w, const char* controle, int n, const QDate& ini, const QDate& fim,
                     const std::string& prefixo, std::map<std::string, double>& m) {
  data::DataModule& dm = *data::DataModule::instance();
  zeraPico();
  double abre = 0;
  T* j = abreMedindo<T>(w, controle, n, abre);
  if (!j) return false;
  m[prefixo + "_abre_cpu_ms"] = g_cpuDaMaior;
  const Rodada r = rodaAteAUltima(dm, j, ini, fim);
  m[prefixo + "_abre_ms"] = abre;
  m[prefixo + "_corre_ms"] = r.maiorPassagem;
  m[prefixo + "_corre_cpu_ms"] = r.maiorPassagemCpu;
  m[prefixo + "_completa_mb"] = r.completa;
  m[prefixo + "_paginas"] = r.paginas;
  m[prefixo + "_todas_ms"] = r.todas;
  m[prefixo + "_esc_ms"] = fechaComEsc(j);
  m[prefixo + "_esc_cpu_ms"] = g_cpuDaMaior;
  bench::ativa(&w);
  m[prefixo + "_fecha_mb"] = residenteEmRepouso();
  m[prefixo + "_pico_mb"] = statusMb("VmHWM");
  return r.viu;
}

// 037 from the list's customer 1 by its menu entry, the 500-item order's
// number typed and Enter, its items page; closed (kept for the next order).
bool pedido037(TRepFor001& w, const std::string& prefixo, std::map<std::string, double>& m) {
  zeraPico();
  w.sessao().CodCliGuarda = 1;
  w.RelocalizaCliente(1);
  double quieto = 0;
  bench::runUntilIdle(quieto);
  double abre = 0;
  TRepForDet037* p037 = abreMedindo<TRepForDet037>(w, "LbFazPed", 37, abre);
  if (!p037) return false;
  m[prefixo + "_abre_ms"] = abre;
  {
    bench::Pintura p(p037);
    p037->Pedido->selectAll();
    QTest::keyClicks(p037->Pedido, QString::number(kPedido500));
    QTest::keyClick(p037->Pedido, Qt::Key_Return);
    p037->Tela1->setCurrentIndex(1);
    p.espera();
  }
  const int itens = p037->DBGridItem->model()->rowCount();
  if (p037->SitPed != docwindow::sitped::EmDia) {
    p037->CalPedido->click();
    bench::runUntilIdle(quieto);
  }
  p037->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  bench::ativa(&w);
  m[prefixo + "_fecha_mb"] = residenteEmRepouso();
  m[prefixo + "_pico_mb"] = statusMb("VmHWM");
  return itens == kItens500;
}

// 133 opened as 135's "Lançamentos" opens it, then closed.
bool lancamentos133(TRepFor001& w, const std::string& prefixo, std::map<std::string, double>& m) {
  zeraPico();
  QWidget* j = nullptr;
  {
    bench::MaiorParada parada;
    parada.liga();
    bench::Pintura p;
    p.eAtiva();
    QTimer::singleShot(0, [] { app::WindowRegistry::instance().showModeless(133, {}); });
    QElapsedTimer t;
    t.start();
    while (!(j = app::WindowRegistry::instance().openInstance(133)) && t.elapsed() < 30000)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    if (!j) return false;
    p.janela(j);
    double ignorada = 0;
    p.espera(ignorada);
    parada.desliga();
    m[prefixo + "_abre_ms"] = parada.maior();
  }
  QPointer<QWidget> vivo(j);
  m[prefixo + "_fecha_ms"] = maiorPassagemDe([vivo] { if (vivo) vivo->close(); }, [vivo] { return !vivo || !vivo->isVisible(); });
  bench::ativa(&w);
  m[prefixo + "_fecha_mb"] = residenteEmRepouso();
  m[prefixo + "_pico_mb"] = statusMb("VmHWM");
  return true;
}

// 059 by its menu entry, twenty days of orders asked for, then closed.
bool pesquisa059(TRepFor001& w, const std::string& prefixo, std::map<std::string, double>& m) {
  zeraPico();
  double abre = 0;
  TRepForDet059* j = abreMedindo<TRepForDet059>(w, "SpeedButton112", 59, abre);
  if (!j) return false;
  m[prefixo + "_abre_ms"] = abre;
  j->DatPedIni->setDate(QDate(2025, 6, 1));
  j->DatPedFin->setDate(QDate(2025, 6, 20));
  m[prefixo + "_pesquisa_ms"] = maiorPassagemDe([j] { j->Executa->click(); });
  const int linhas = int(j->Lista->linhas().size());
  QPointer<QWidget> vivo(j);
  m[prefixo + "_fecha_ms"] = maiorPassagemDe([vivo] { if (vivo) vivo->close(); }, [vivo] { return !vivo || !vivo->isVisible(); });
  bench::ativa(&w);
  m[prefixo + "_fecha_mb"] = residenteEmRepouso();
  m[prefixo + "_pico_mb"] = statusMb("VmHWM");
  return linhas > 0;
}

// 053 over six years (every order of the fixture, by manufacturer, "Todos")
// from a fresh start of the program: Relatórios › Pedidos › Pedidos
// efetivados no período, IMPRIMIR RELATÓRIO to the preview's last page, the
// preview closed, Esc.
// One report from a fresh start of the program, by its menu entry over
// [de, ate], in the steps of relatorioDoMenu (its figures prefixed).
template <class Janela>
std::map<std::string, double> umRelatorioNoPrograma(int argc, char** argv, const char* botao, int numero, QDate de,
                                                    QDate ate, const char* prefixo) {
  std::map<std::string, double> m{{"falhou", 1}};
  ui::Aplicacao app(argc, argv);
  app::initialiseApplication();
  QTimer::singleShot(600000, [numero] {
    std::fprintf(stderr, "%03d did not end within 10 minutes\n", numero);
    std::_Exit(3);
  });
  auto w = iniciaPrograma();
  if (!w) return m;
  m["inicio_mb"] = statusMb("VmRSS");
  const bool viu = relatorioDoMenu<Janela>(*w, botao, numero, de, ate, prefixo, m);
  m["falhou"] = viu ? 0 : 1;
  w->UsuCan = 1;
  w->close();
  w.reset();
  return m;
}

const bench::RegistraFilho kPrograma053("programa_053", [](int argc, char** argv) {
  return umRelatorioNoPrograma<TRepForDet053>(argc, argv, "SPBPedEfePer", 53, QDate(2020, 1, 1), QDate(2025, 12, 31),
                                              "r053");
});

// 098 alone from a fresh start, over its two years, in the same steps.
const bench::RegistraFilho kPrograma098("programa_098", [](int argc, char** argv) {
  return umRelatorioNoPrograma<TRepForDet098>(argc, argv, "SPBSitPed", 98, QDate(2024, 1, 1), QDate(2025, 12, 31),
                                              "r098");
});

// A day's use in one run of the program: 037 → 098 → 053 → 133 → 059,
// REPPELM_BENCH_CICLOS times (2 unless given), each window's steps and
// the memory after each close (c<n>_<window>_...), the end of each cycle
// (c<n>_fim_mb) and the highest peak of all (pico_mb).
const bench::RegistraFilho kProgramaDia("programa_dia", [](int argc, char** argv) {
  std::map<std::string, double> m{{"falhou", 1}};
  ui::Aplicacao app(argc, argv);
  app::initialiseApplication();
  const int ciclos = qEnvironmentVariableIsSet("REPPELM_BENCH_CICLOS") ? qEnvironmentVariableIntValue("REPPELM_BENCH_CICLOS") : 2;
  QTimer::singleShot(300000 * ciclos, [] {
    std::fprintf(stderr, "the day did not end in time\n");
    std::_Exit(3);
  });
  auto w = iniciaPrograma();
  if (!w) return m;
  m["inicio_mb"] = statusMb("VmRSS");
  {
    const Retrato onde = retrato(*data::DataModule::instance());
    m["inicio_heap_uso_mb"] = onde.heapUso;
    m["inicio_heap_livre_mb"] = onde.heapLivre;
    m["inicio_motor_main_mb"] = onde.motorMain;
    m["inicio_anonimo_mb"] = onde.anonimo;
  }
  double pico = 0;
  bool ok = true;
  for (int c = 1; c <= ciclos && ok; ++c) {
    const std::string p = "c" + std::to_string(c) + "_";
    ok = ok && pedido037(*w, p + "037", m);
    pico = std::max(pico, m[p + "037_pico_mb"]);
    ok = ok && relatorioDoMenu<TRepForDet098>(*w, "SPBSitPed", 98, QDate(2024, 1, 1), QDate(2025, 12, 31), p + "098", m);
    pico = std::max(pico, m[p + "098_pico_mb"]);
    ok = ok && relatorioDoMenu<TRepForDet053>(*w, "SPBPedEfePer", 53, QDate(2020, 1, 1), QDate(2025, 12, 31), p + "053", m);
    pico = std::max(pico, m[p + "053_pico_mb"]);
    ok = ok && lancamentos133(*w, p + "133", m);
    pico = std::max(pico, m[p + "133_pico_mb"]);
    ok = ok && pesquisa059(*w, p + "059", m);
    pico = std::max(pico, m[p + "059_pico_mb"]);
    m[p + "fim_mb"] = residenteEmRepouso();
    // what the allocator still keeps that a trim now would give back
    malloc_trim(0);
    m[p + "fim_aparado_mb"] = statusMb("VmRSS");
    // where it is: malloc's heaps (in use, free kept), the engine's pools
    const Retrato onde = retrato(*data::DataModule::instance());
    m[p + "fim_heap_uso_mb"] = onde.heapUso;
    m[p + "fim_heap_livre_mb"] = onde.heapLivre;
    m[p + "fim_motor_main_mb"] = onde.motorMain;
    m[p + "fim_motor_trans_mb"] = onde.motorTrans;
    m[p + "fim_anonimo_mb"] = onde.anonimo;
    // a line now and then: the parent waits for output no longer than minutes
    std::printf("cycle %d done\n", c);
    std::fflush(stdout);
    if (!ok) std::fprintf(stderr, "cycle %d did not end as the user's would\n", c);
  }
  m["pico_mb"] = pico;
  m["ciclos"] = ciclos;
  m["falhou"] = ok ? 0 : 1;
  w->UsuCan = 1;
  w->close();
  w.reset();
  return m;
});

// Each iteration a fresh process of the program on a fresh copy of the
// office's installation (its databases written as an installation's are),
// running the part named; the counters the medians over the processes,
// with the highest of each peak beside them (<peak>_max).
void emProcessos(benchmark::State& state, std::initializer_list<const char*> partes) {
  const QString dir = fixturePrograma();
  std::map<std::string, std::vector<double>> medidas;
  for (auto _ : state) {
    double tempo = 0;
    for (const char* parte : partes) {
      testsupport::TestInstallation inst;
      for (const char* f : {"QUIMBPELM_FB.FDB", "QUIMBPELMTRANS_FB.FDB", "QUIMBPELMLOCAL_FB.FDB"}) {
        const QString para = inst.file(QStringLiteral("DadosFB/") + QLatin1String(f));
        QFile::remove(para);
        QFile::copy(dir + QLatin1Char('/') + QLatin1String(f), para);
        QFile::setPermissions(para, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        bench::escritaForcada(para);
      }
      const auto m = bench::emProcessoNovo(parte);
      if (m.empty() || m.at("falhou") != 0) {
        state.SkipWithError((std::string(parte) + " did not end as the user's would").c_str());
        return;
      }
      for (const auto& [k, v] : m) medidas[k].push_back(v);
      tempo += m.at("parede_ms");
    }
    state.SetIterationTime(tempo / 1e3);
  }
  for (const auto& [k, v] : medidas) {
    if (k == "falhou" || k == "parede_ms") continue;
    state.counters[k] = bench::median(v);
    if (k.ends_with("pico_mb") || k.ends_with("_ms"))
      state.counters[k + "_max"] = *std::max_element(v.begin(), v.end());
  }
  state.counters["goal_mb"] = 280;
  state.counters["goal_pass_ms"] = 50;
}

}  // namespace

// 053 over six years (its 200,000 orders) in the program, beside 098 over
// its two years in a process of its own, in each iteration. Goals: the peak
// under 280 MB, no pass of the event loop over 50 ms (its opening, the run
// to the last page, the Esc that closes it).
static void BM_Programa053SeisAnos(benchmark::State& state) { emProcessos(state, {"programa_053", "programa_098"}); }
BENCHMARK(BM_Programa053SeisAnos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// A day's use in one run of the program, twice over (REPPELM_BENCH_CICLOS
// for more): the resident memory after each window closes and the peak.
// Goals: no moment over 280 MB, each cycle ending within 10 MB of the
// first's end.
static void BM_ProgramaDia(benchmark::State& state) { emProcessos(state, {"programa_dia"}); }
BENCHMARK(BM_ProgramaDia)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace bench_memoria

namespace bench_memoria {

namespace {

// The report windows of the frame, by number.
const int kRelatorios[] = {53,  55,  56,  57,  58,  60,  61,  62,  63,  65,  70,  74,  78,  81,  91,  95,  96,
                           97,  98,  99,  100, 104, 105, 106, 109, 116, 117, 119, 120, 121, 123, 124, 126, 127,
                           128, 129, 130, 131, 134, 136, 137, 143, 144, 146, 147, 149, 150, 152, 154, 155, 156,
                           157, 158, 160, 165, 167};

// The button a user prints a report with: IMPRIMIR, else the first of the
// window's own whose run prints (or mails), else the grid's.
QPushButton* botaoDeImprimir(reports::JanelaRelatorio& w) {
  if (w.Executa) return w.Executa;
  for (const reports::Botao& b : w.declaracao().botoes)
    if (!b.acao && !b.relatorio && (b.saidas & (reports::Imprimir | reports::Email))) return w.Botoes.value(b.nome);
  return w.ExecutaPesquisa;
}

// A report of the frame over six years as a user prints it: opened,
// the period typed, printed to its preview's last page (a message it shows
// answered by closing it; refused without a manufacturer, printed again for
// the first one), the preview closed, Esc. Under r<n>_: its longest pass
// of the event loop (and that pass's CPU), its peak and the memory after
// it closed, its rows and pages, and whether it ran (0: nothing to print
// with).
void relatorioSeisAnos(int n, std::map<std::string, double>& m) {
  const std::string p = "r" + std::to_string(n) + "_";
  zeraPico();
  const double antes = residenteEmRepouso();
  bench::MaiorParada parada;
  parada.liga();
  QPointer<QDialog> d = app::WindowRegistry::instance().showModeless(n, {});
  auto* w = qobject_cast<reports::JanelaRelatorio*>(d.data());
  if (!w) {
    if (d) d->close();
    double quieto = 0;
    bench::runUntilIdle(quieto);
    return;
  }
  double quieto = 0;
  bench::runUntilIdle(quieto);
  QPushButton* imprime = botaoDeImprimir(*w);
  if (!imprime) {
    w->close();
    bench::runUntilIdle(quieto);
    return;
  }
  int paginas = 0, mensagens = 0;
  bool terminou = false;
  // what shows over the window: the preview, closed at its last page; any
  // other modal window (a message, a question) closed as it comes
  QTimer atende;
  QObject::connect(&atende, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == w) return;
    if (auto* prev = qobject_cast<ui::ReportPreview*>(modal)) {
      if (prev->building()) return;
      paginas = prev->document().pageCount();
      // REPPELM_BENCH_TEXTOS=<folder>: the pages' texts kept as r<n>.txt, to
      // compare a build's printed pages with another's
      if (const QString pasta = qEnvironmentVariable("REPPELM_BENCH_TEXTOS"); !pasta.isEmpty()) {
        QFile f(QDir(pasta).filePath(QStringLiteral("r%1.txt").arg(n)));
        if (f.open(QIODevice::WriteOnly))
          for (int i = 0; i < paginas; ++i) f.write(prev->document().pageText(i).toUtf8() + "\n\f\n");
      }
      prev->reject();
      return;
    }
    ++mensagens;
    if (auto* dl = qobject_cast<QDialog*>(modal)) dl->reject();
    else modal->close();
  });
  atende.start(50);
  for (int vez = 0; vez < 2; ++vez) {
    if (w->DatPedIni && w->DatPedFin) {
      w->DatPedIni->setDate(QDate(2020, 1, 1));
      w->DatPedFin->setDate(QDate(2025, 12, 31));
    }
    bool acabou = false;
    const auto c = QObject::connect(w, &reports::JanelaRelatorio::terminou, [&] { acabou = true; });
    const int antesDela = mensagens;
    imprime->click();
    // a click that started a run is waited for to its end (its outputs
    // made): a long list's print comes a turn after its grid, and a walk
    // that went on once the grid was there closed the window before it
    const bool comecou = w->rodando();
    QElapsedTimer t;
    t.start();
    while (!acabou && t.elapsed() < 300000 && (comecou || w->rodando() || QApplication::activeModalWidget()))
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    terminou = terminou || acabou;
    bench::runUntilIdle(quieto);
    QObject::disconnect(c);
    // refused or empty without a manufacturer: again for the first one
    if (vez == 0 && w->tabela().vazia() && paginas == 0 && mensagens > antesDela) {
      w->CodRep = 1;
      continue;
    }
    break;
  }
  m[p + "linhas"] = double(w->tabela().linhas.size());
  m[p + "paginas"] = paginas;
  m[p + "mensagens"] = mensagens;
  m[p + "terminou"] = terminou ? 1 : 0;
  m[p + "pico_mb"] = statusMb("VmHWM");
  m[p + "antes_mb"] = antes;
  m[p + "maior_ms"] = parada.maior();
  m[p + "maior_cpu_ms"] = parada.maiorCpu();
  atende.stop();
  QPointer<QWidget> vivo(w);
  m[p + "esc_ms"] = fechaComEsc(w);
  if (vivo) {
    vivo->close();
    bench::runUntilIdle(quieto);
  }
  m[p + "fecha_mb"] = residenteEmRepouso();
  // and a moment later: what goes back off the window's thread (the rows
  // freed, the heaps trimmed) has gone back by then, what is held has not
  bench::esperaEventos(2000);
  m[p + "fecha_2s_mb"] = statusMb("VmRSS");
  // what malloc still hands out then (held by someone), and what a trim
  // would give back (freed, kept by the heaps)
  const Retrato onde = retrato(*data::DataModule::instance());
  m[p + "fecha_heap_uso_mb"] = onde.heapUso;
  m[p + "fecha_heap_livre_mb"] = onde.heapLivre;
  std::printf("report %d done\n", n);
  std::fflush(stdout);
}

// Every report of the frame over six years (every order of the fixture)
// in one run of the program, one after the other.
const bench::RegistraFilho kProgramaRelatorios("programa_relatorios", [](int argc, char** argv) {
  std::map<std::string, double> m{{"falhou", 1}};
  ui::Aplicacao app(argc, argv);
  app::initialiseApplication();
  QTimer::singleShot(3600000, [] {
    std::fprintf(stderr, "the reports did not end within an hour\n");
    std::_Exit(3);
  });
  auto w = iniciaPrograma();
  if (!w) return m;
  m["inicio_mb"] = statusMb("VmRSS");
  const QByteArray so = qgetenv("REPPELM_BENCH_RELATORIOS");
  for (const int n : kRelatorios) {
    if (!so.isEmpty() && !so.split(',').contains(QByteArray::number(n))) continue;
    relatorioSeisAnos(n, m);
    bench::ativa(w.get());
  }
  m["falhou"] = 0;
  w->UsuCan = 1;
  w->close();
  w.reset();
  return m;
});

}  // namespace

// Every report of the frame over the six years in the program (fresh
// process, the office's fixture): each one's longest pass, peak and memory
// after it closed (REPPELM_BENCH_RELATORIOS=53,98 for some of them).
static void BM_ProgramaRelatoriosSeisAnos(benchmark::State& state) { emProcessos(state, {"programa_relatorios"}); }
BENCHMARK(BM_ProgramaRelatoriosSeisAnos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace bench_memoria
