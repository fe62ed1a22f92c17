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
  // the longest turn of the event loop from the click to the preview's
  // last page; and from the rows' arrival on the window's thread (the
  // worker done) to the preview's first page drawn
  double maiorPassagem = 0, quandoMaior = 0, primeiraPagina = 0;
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
// aberta: the window the program's menu opened (shown already), or null
// for one made here.
Rodada roda098(data::DataModule& dm, TRepForDet098* aberta = nullptr) {
  Rodada r;
  TRepForDet098* w = aberta;
  if (!w) {
    w = new TRepForDet098;
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    bench::Pintura p(w);
    p.eAtiva();
    w->show();
    p.espera();
  }
  w->DatPedIni->setDate(QDate(2024, 1, 1));
  w->DatPedFin->setDate(QDate(2025, 12, 31));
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
    parada.desliga();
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
  r.quandoMaior = parada.quando();
  if (marcas.linhas >= 0 && marcas.pagina >= 0) r.primeiraPagina = marcas.pagina - marcas.linhas;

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
  if (const QScreen* tela = QGuiApplication::primaryScreen()) QCursor::setPos(tela->availableGeometry().bottomRight());
  auto w = std::make_unique<TRepFor001>();
  {
    bench::Pintura p(w.get());
    p.eAtiva();
    if (w->scaling.telExp == 1) w->showMaximized();
    else w->show();
    QElapsedTimer t;
    t.start();
    while (w->JaFez == 0 && t.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    p.espera();
    while (!w->listaEmMemoria() && t.elapsed() < 300000) bench::esperaEventos(5);
  }
  data::DataModule& dm = *data::DataModule::instance();
  bench::esperaEventos(500);
  double quieto = 0;
  bench::runUntilIdle(quieto);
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
