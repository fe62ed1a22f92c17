#pragma once
// What the benchmarks over large fixtures that compare a path with its
// bare statements share.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <dlfcn.h>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <functional>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define REPPELM_CALLGRIND 1
#endif
#include <map>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>

#include "platform/db/Db.h"
#include "platform/report/Document.h"
#include "support/EscritaForcada.h"
#include "support/TestEnv.h"

namespace bench {

// Runs a statement as its text stands, with no parameters bound: an
// execute block's :i and :j are its own variables, which the driver's
// named parameters would take.
inline void bruto(db::Connection& c, const QString& sql) {
  QSqlQuery q(c.qt());
  if (!q.exec(sql)) throw db::Error(q.lastError().text());
}

// CPU time of the calling thread (the UI thread) and of the whole process:
// on a loaded machine these tell the work apart from the waiting.
inline double cpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
inline double uiCpuMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }
inline double processCpuMs() { return cpuMs(CLOCK_PROCESS_CPUTIME_ID); }

// How many statements the process has prepared so far, through any
// driver (the client library's prepare is counted on its way: bench_main).
long preparos();
// How many statements the process has run so far (each a round trip to the
// engine), through any driver (counted in bench_main).
long execucoes();

// Runs the event loop until it has nothing left to do (three passes in a
// row that found no work while waiting a little). The longest pass is the
// longest stall a user would feel; its UI-thread CPU (longestCpuMs) tells
// the program's work from the machine's load.
// lastWorkMs, when given, is when the last pass that found work ended:
// the time a user waits, without the quiet passes that tell it is over.
inline double runUntilIdle(double& longestMs, double* longestCpuMs = nullptr, double* lastWorkMs = nullptr) {
  QElapsedTimer all;
  all.start();
  if (lastWorkMs) *lastWorkMs = 0;
  int quiet = 0;
  while (quiet < 3 && all.elapsed() < 120000) {
    QElapsedTimer pass;
    pass.start();
    const double cpu0 = uiCpuMs();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const double ms = pass.nsecsElapsed() / 1e6;
    longestMs = std::max(longestMs, ms);
    if (longestCpuMs) *longestCpuMs = std::max(*longestCpuMs, uiCpuMs() - cpu0);
    if (ms < 0.5) {
      ++quiet;
      // events that came while waiting are work too
      const double w0 = uiCpuMs();
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
      if (uiCpuMs() - w0 > 0.3) {
        quiet = 0;
        if (lastWorkMs) *lastWorkMs = all.nsecsElapsed() / 1e6;
      }
    } else {
      quiet = 0;
      if (lastWorkMs) *lastWorkMs = all.nsecsElapsed() / 1e6;
    }
  }
  return all.nsecsElapsed() / 1e6;
}

// Handles events for ms milliseconds, sleeping while there are none (a
// wait that costs no CPU of its own).
inline void esperaEventos(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The X input focus given to the window now, as the user's click on it
// gives it (the window manager follows it): a window shown again is not
// focused by every manager on its own without the user's own input, and the
// benchmarks' keys go straight to the widgets. Off X, Qt's own activation.
inline void focoDoUsuario(QWidget* w) {
  QWidget* janela = w->window();
#if QT_CONFIG(xcb)
  if (auto* x = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
    // the client library Qt's platform has loaded, by name: no headers of it
    struct Cookie {
      unsigned int sequence;
    };
    using Foco = Cookie (*)(xcb_connection_t*, uint8_t, uint32_t, uint32_t);
    using Esvazia = int (*)(xcb_connection_t*);
    static void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
    static auto foco = xcb ? reinterpret_cast<Foco>(dlsym(xcb, "xcb_set_input_focus")) : nullptr;
    static auto esvazia = xcb ? reinterpret_cast<Esvazia>(dlsym(xcb, "xcb_flush")) : nullptr;
    if (foco && esvazia) {
      constexpr uint8_t kVoltaAoPai = 2;
      constexpr uint32_t kAgora = 0;
      foco(x->connection(), kVoltaAoPai, uint32_t(janela->winId()), kAgora);
      esvazia(x->connection());
      return;
    }
  }
#endif
  QApplication::setActiveWindow(janela);
}

// The longest the window's thread went without turning its event loop,
// whichever loop turned it (a modal window's own, the passes a long job
// gives between its slices): a precise timer of 1 ms fires at every turn
// that finds it due, so the longest gap between two firings, less that
// millisecond, is the longest a key or a click would have waited. What
// runs between liga() and desliga() is watched.
class MaiorParada : public QObject {
 public:
  MaiorParada() {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
      const double agora = m_t.nsecsElapsed() / 1e6;
      const double cpu = uiCpuMs();
      if (agora - m_ultima - 1 > m_maior) {
        m_maior = agora - m_ultima - 1;
        m_quando = agora;
      }
      // the window's thread's own work in a pass, apart from the time the
      // machine gave to others
      const double cpuDaPassagem = cpu - m_ultimaCpu;
      m_maiorCpu = std::max(m_maiorCpu, cpuDaPassagem);
      m_ultimaCpu = cpu;
      // REPPELM_BENCH_PASSAGENS set: every pass over 20 ms told on stderr,
      // with when it ended (the process's monotonic clock, as perf's)
      static const bool conta = qEnvironmentVariableIsSet("REPPELM_BENCH_PASSAGENS");
      if (conta && agora - m_ultima - 1 > 20) {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::fprintf(stderr, "passagem %.1f ms (CPU %.1f ms), terminada em %.3f s\n", agora - m_ultima - 1,
                     cpuDaPassagem, ts.tv_sec + ts.tv_nsec / 1e9);
      }
      m_ultima = agora;
    });
  }
  void liga() {
    m_t.start();
    m_ultima = 0;
    m_maior = 0;
    m_maiorCpu = 0;
    m_ultimaCpu = uiCpuMs();
    m_timer.start();
  }
  void desliga() { m_timer.stop(); }
  double maior() const { return std::max(0.0, m_maior); }
  // the most CPU the window's thread spent between two turns
  double maiorCpu() const { return m_maiorCpu; }
  // when the longest ended, ms after liga()
  double quando() const { return m_quando; }

 private:
  QTimer m_timer;
  QElapsedTimer m_t;
  double m_ultima = 0, m_maior = 0, m_quando = 0, m_ultimaCpu = 0, m_maiorCpu = 0;
};

// What the user waits for on a desktop: a window shown is mapped by the
// window manager and exposed some time after the show, and drawn when
// exposed; the event loop may be idle in between. Made before the step it
// times (a window shown, a key): espera() handles events until the window
// (the one a widget belongs to) is exposed and one of its widgets has been
// painted since, then until the event loop is idle.
class Pintura : public QObject {
 public:
  explicit Pintura(const QWidget* janela = nullptr) : m_janela(janela) {
    m_t.start();
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~Pintura() override { QCoreApplication::instance()->removeEventFilter(this); }
  // The window, when the step itself makes it.
  void janela(const QWidget* w) { m_janela = w; }
  // The wait ends only once the window is the active one too (a window
  // shown that the manager activates, and whose activation has work).
  void eAtiva() { m_ativa = true; }
  int pinturas() const { return m_pinturas; }
  // ms from the making to the end of the last work after the window was
  // painted; maior, the longest pass of the event loop; false in espera's
  // ok when the window was not exposed and painted within 10 s.
  double espera(double& maior, double* maiorCpu = nullptr, bool* ok = nullptr) {
    QElapsedTimer limite;
    limite.start();
    while (!pronta() && limite.elapsed() < 10000) {
      // the manager focuses a window the user opened as it maps it
      if (m_ativa && !m_focou && exposta() && QApplication::activeWindow() != m_janela->window()) {
        m_focou = true;
        focoDoUsuario(const_cast<QWidget*>(m_janela));
      }
      QElapsedTimer passo;
      passo.start();
      // sleeps until an event or a millisecond: the map and the expose come
      // from the window manager
      QEventLoop loop;
      QTimer::singleShot(1, &loop, &QEventLoop::quit);
      loop.exec();
      maior = std::max(maior, passo.nsecsElapsed() / 1e6);
    }
    if (ok) *ok = pronta();
    if (!pronta())
      std::fprintf(stderr, "the window %s was not exposed, painted%s within 10 s\n",
                   qPrintable(m_janela ? m_janela->window()->objectName() : QStringLiteral("?")),
                   m_ativa ? " and active" : "");
    const double antes = m_t.nsecsElapsed() / 1e6;
    double fim = 0;
    runUntilIdle(maior, maiorCpu, &fim);
    return antes + fim;
  }
  double espera() {
    double maior = 0;
    return espera(maior);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || !m_janela || !o->isWidgetType()) return false;
    const QWidget* w = static_cast<QWidget*>(o);
    if (w->window() == m_janela->window() && exposta()) ++m_pinturas;
    return false;
  }

 private:
  bool exposta() const {
    const QWindow* h = m_janela ? m_janela->window()->windowHandle() : nullptr;
    return h && h->isExposed();
  }
  bool pintada() const { return m_pinturas > 0 && exposta(); }
  bool pronta() const {
    return pintada() && (!m_ativa || QApplication::activeWindow() == m_janela->window());
  }
  const QWidget* m_janela;
  bool m_ativa = false, m_focou = false;
  QElapsedTimer m_t;
  int m_pinturas = 0;
};

// The window made the active one as the window manager makes it (the
// user's click): its keys and focus are its own once it is. Untimed.
inline bool ativa(QWidget* w) {
  QWidget* janela = w->window();
  QElapsedTimer t;
  t.start();
  janela->raise();
  focoDoUsuario(janela);
  while (QApplication::activeWindow() != janela && t.elapsed() < 5000) esperaEventos(2);
  return QApplication::activeWindow() == janela;
}

// Only the timed parts profiled: with REPPELM_BENCH_PERF naming the
// control and acknowledgement fifos of `perf record
// --control=fifo:CTL,ACK -D -1` as "CTL,ACK", perfil(true) and
// perfil(false) turn the sampling on and off around them (each waiting
// for perf to have done it); under `valgrind --tool=callgrind
// --collect-atstart=no` they turn the counting of instructions on and off.
inline void perfil(bool liga) {
#ifdef REPPELM_CALLGRIND
  if (RUNNING_ON_VALGRIND) {
    if (liga) CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    if (!liga) CALLGRIND_STOP_INSTRUMENTATION;
    return;
  }
#endif
  struct Fifos {
    QFile ctl, ack;
  };
  static Fifos* f = [] {
    const QStringList nomes = qEnvironmentVariable("REPPELM_BENCH_PERF").split(QLatin1Char(','));
    if (nomes.size() != 2) return static_cast<Fifos*>(nullptr);
    auto* p = new Fifos;
    p->ctl.setFileName(nomes[0]);
    p->ack.setFileName(nomes[1]);
    if (!p->ctl.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !p->ack.open(QIODevice::ReadOnly)) {
      delete p;
      return static_cast<Fifos*>(nullptr);
    }
    return p;
  }();
  if (!f) return;
  f->ctl.write(liga ? "enable\n" : "disable\n");
  f->ack.readLine();
}

// REPPELM_BENCH_PERFIL_PISO set: the floors' parts profiled (counted)
// instead of the paths', for the ratio of their instructions.
inline bool perfilDoPiso() {
  static const bool piso = qEnvironmentVariableIsSet("REPPELM_BENCH_PERFIL_PISO");
  return piso;
}
inline void perfilPiso(bool liga) {
  if (perfilDoPiso()) perfil(liga);
}
inline void perfilCaminho(bool liga) {
  if (!perfilDoPiso()) perfil(liga);
}

// The machine's load (the one-minute average), for the figures beside it.
inline double carga() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return f.readAll().split(' ').value(0).toDouble();
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs the bare statement and the measured path in each iteration, and
// reports the path's time with the bare one beside it; antes, untimed,
// before each of the two (a fixture put back as it was).
template <typename Antes, typename Nua, typename Medida>
void mede(benchmark::State& state, Antes antes, Nua nua, Medida medida) {
  double somaNua = 0, somaMedida = 0;
  qint64 linhas = 0;
  int i = 0;
  for (auto _ : state) {
    antes();
    QElapsedTimer t;
    t.start();
    nua(i);
    const double n = t.nsecsElapsed() / 1e9;
    antes();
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

template <typename Nua, typename Medida>
void mede(benchmark::State& state, Nua nua, Medida medida) {
  mede(state, [] {}, nua, medida);
}

// The installation's databases taken from the build's bench_cache/<nome>,
// which gera(main database, transfer database) fills the first time from
// copies of the fixture: a large fixture is made once.
inline void usaCache(testsupport::TestInstallation& inst, const QString& nome,
                     const std::function<void(const QString&, const QString&)>& gera) {
  const QString cache =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../bench_cache/") + nome);
  const QString dados = inst.file(QStringLiteral("DadosFB"));
  const QStringList arquivos = QDir(dados).entryList({QStringLiteral("*.FDB")}, QDir::Files);
  if (!QFile::exists(QDir(cache).filePath(QStringLiteral("pronto")))) {
    QDir(cache).removeRecursively();
    QDir().mkpath(cache);
    for (const QString& f : arquivos) {
      QFile::copy(QDir(dados).filePath(f), QDir(cache).filePath(f));
      QFile::setPermissions(QDir(cache).filePath(f), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    gera(QDir(cache).filePath(QStringLiteral("QUIMBPELM_FB.FDB")),
         QDir(cache).filePath(QStringLiteral("QUIMBPELMTRANS_FB.FDB")));
    QFile pronto(QDir(cache).filePath(QStringLiteral("pronto")));
    pronto.open(QIODevice::WriteOnly);
  }
  for (const QString& f : arquivos) {
    QFile::remove(QDir(dados).filePath(f));
    QFile::copy(QDir(cache).filePath(f), QDir(dados).filePath(f));
    QFile(QDir(dados).filePath(f)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

// A database file made to wait for the disk at each commit, as an
// installation's are (the test fixture's are not): a path whose floor is a
// commit is timed as a user meets it. Before the file is opened.
inline void escritaForcada(const QString& arquivo) {
  QString erro;
  if (!testsupport::escritaForcada(arquivo, true, &erro)) throw db::Error(erro);
}

// The installation's main and transfer databases made to wait for the disk
// at every commit, as an office's are (the test fixture's are not): where
// a path's commits are part of its cost. Before the data module opens them.
inline void escritaForcada(testsupport::TestInstallation& inst) {
  for (const char* banco : {"DadosFB/QUIMBPELM_FB.FDB", "DadosFB/QUIMBPELMTRANS_FB.FDB"})
    escritaForcada(inst.file(QString::fromLatin1(banco)));
}

// A floor's drawing of a page: its texts and lines by a plain painter.
inline void desenhaItens(QPainter& p, const report::PreparedPage& pagina, double porMm) {
  for (const report::Item& it : pagina.items) {
    const QRectF r(it.rect.x() * porMm, it.rect.y() * porMm, it.rect.width() * porMm, it.rect.height() * porMm);
    if (it.type == report::Item::Type::Text) {
      p.setFont(it.font);
      p.setPen(it.color);
      const int alinha = it.halign == 2 ? Qt::AlignRight : it.halign == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
      p.drawText(r, alinha | Qt::AlignTop, it.lines.join(QLatin1Char('\n')));
    } else if (it.type == report::Item::Type::Line) {
      p.drawLine(QLineF(it.line.p1() * porMm, it.line.p2() * porMm));
    }
  }
}

// A plain PDF writer of a report's pages, the floor of writing them: every
// text and line of each page drawn straight with the painter, page after
// page, into a file.
inline void escrevePaginas(const report::Document& d, const QString& arquivo) {
  QPdfWriter w(arquivo);
  w.setResolution(300);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p(&w);
  for (int i = 0; i < d.pageCount(); ++i) {
    if (i > 0) w.newPage();
    desenhaItens(p, d.page(i), 300 / 25.4);
  }
}

// ---- parts of a benchmark run in a fresh process: a start as the user
// meets it, with nothing warm from the benchmarks before it.

// A part by name: the benchmark binary started again with
// REPPELM_BENCH_FILHO naming it runs it (it makes its own application) and
// prints what it measured on a line of its own, "MEDIDAS name=value ...".
using Filho = std::function<std::map<std::string, double>(int argc, char** argv)>;
inline std::map<QByteArray, Filho>& filhos() {
  static std::map<QByteArray, Filho> f;
  return f;
}
struct RegistraFilho {
  RegistraFilho(const char* nome, Filho f) { filhos()[QByteArray(nome)] = std::move(f); }
};

// How long ago this process was started (its exec), in ms, to the kernel's
// tick (10 ms): what loading its libraries took before main.
inline double msDesdeOExec() {
  QFile f(QStringLiteral("/proc/self/stat"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray s = f.readAll();
  // the fields after the command's name, which is in parentheses
  const QList<QByteArray> campos = s.mid(s.lastIndexOf(')') + 2).split(' ');
  const double inicio = campos.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
  timespec agora{};
  clock_gettime(CLOCK_BOOTTIME, &agora);
  return (agora.tv_sec + agora.tv_nsec / 1e9 - inicio) * 1e3;
}

inline int rodaComoFilho(const QByteArray& nome, int argc, char** argv) {
  const auto f = filhos().find(nome);
  if (f == filhos().end()) {
    std::fprintf(stderr, "no part named %s\n", nome.constData());
    return 2;
  }
  const std::map<std::string, double> m = f->second(argc, argv);
  std::string linha = "MEDIDAS";
  for (const auto& [k, v] : m) linha += " " + k + "=" + std::to_string(v);
  std::printf("%s\n", linha.c_str());
  std::fflush(stdout);
  return 0;
}

// Runs the part in a fresh process (the environment as it stands: the
// installation's REPPELM_HOME and HOME, the locks' folder) and returns what
// it measured, with "parede_ms": from the process's start to its line.
inline std::map<std::string, double> emProcessoNovo(const QByteArray& nome) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("REPPELM_BENCH_FILHO"), QString::fromLatin1(nome));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer t;
  t.start();
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=^$")});
  std::map<std::string, double> out;
  QByteArray lido;
  while (!lido.contains("MEDIDAS") || !lido.endsWith('\n')) {
    if (!p.waitForReadyRead(300000)) break;
    lido += p.readAllStandardOutput();
  }
  out["parede_ms"] = t.nsecsElapsed() / 1e6;
  p.waitForFinished(300000);
  const qsizetype at = lido.indexOf("MEDIDAS");
  if (at < 0) return {};
  for (const QByteArray& par : lido.mid(at + 7).trimmed().split(' ')) {
    const qsizetype igual = par.indexOf('=');
    if (igual > 0) out[par.left(igual).toStdString()] = par.mid(igual + 1).toDouble();
  }
  return out;
}

// An order of many items of one manufacturer, with the manufacturer's
// parameters and sizes, its salesperson and products (REF1..., and
// outrosProdutos more not in the order, for new items), calculated as an
// order usually is when opened again; its customer must exist (in
// bench_order_window.cpp).
struct PedidoDeItens {
  int pedido, cliente, representada, vendedor, itens, outrosProdutos = 0;
};
void pedidoDeItens(data::DataModule& dm, const PedidoDeItens& p);

// One fixture object for every benchmark of a file, made at its first use
// and dropped when the program ends.
template <typename T>
T& unico() {
  static T* b = nullptr;
  if (!b) {
    b = new T;
    qAddPostRoutine([] {
      delete b;
      b = nullptr;
    });
  }
  return *b;
}

// The main database of the customer list's benchmarks: count realistic
// customers (every address, phone, CNPJ and e-mail column filled), made
// once into bench-fixtures/.
QString clientesFixture(int count);

// An office's installation after some years (in bench_celular.cpp):
// kEscritorioClientes customers of clientesFixture, kEscritorioPedidos
// orders of ten items, every number reserved; made once into
// bench_cache/, copied into inst (written as an office's are: forced
// writes), with the indexes the start makes and
// their selectivity measured as the start does. REPPELM_BENCH_ANTES=1
// leaves it as the earlier versions did (the receive's lookups unindexed,
// nothing measured), for the figures before.
inline constexpr int kEscritorioClientes = 100000;
inline constexpr int kEscritorioPedidos = 200000;
void abreEscritorio(testsupport::TestInstallation& inst);
// Made before the installation that abreEscritorio fills (a base class of
// the fixture): making the customers opens an installation of its own.
struct ClientesDoEscritorio {
  ClientesDoEscritorio() { clientesFixture(kEscritorioClientes); }
  explicit ClientesDoEscritorio(bool precisa) {
    if (precisa) clientesFixture(kEscritorioClientes);
  }
};

}  // namespace bench
