// The main customer list as a user feels it, on realistic customers (every
// address, phone, CNPJ and e-mail column filled, varied names, one in ten
// deactivated): 100,000 of them, and 1,000,000 when REPPELM_BENCH_MILHAO=1.
//
// - a keystroke: a real key event on the grid, the grid repainted, and the
//   event loop run until it is idle, so that any reading the key starts is
//   counted; the longest single stall of the event loop is a counter;
// - the relocation of a customer after another window was used;
// - the start of the main window until its event loop is idle, with the
//   resident memory then, and until the machine is quiet (the list's
//   reading and sorting in the background over).
// Each measured path is timed beside its baseline (the bare statement the
// list stood for) in the same iteration.
// Targets at 100,000: keystroke under 30 ms with no stall over 50 ms,
// relocation under 20 ms, start to idle under 1 s, resident memory under
// 120 MB; at 1,000,000: keystroke under 100 ms, memory under 400 MB.
//
// The generated databases are kept under the build folder
// (bench-fixtures/), so later runs start at once.
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>

#include "app/ListaClientes.h"
#include "data/Estatisticas.h"
#include "data/StartupSchema.h"
#include "app/RepFor001.h"
#include "data/Records.h"
#include "app/Program.h"
#include "platform/ui/Aplicacao.h"
#include "platform/ui/DataGrid.h"
#include "registry/customers/Gravacao.h"
#include "support/TestEnv.h"
#include "support/app_init.h"
#include "Mede.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_customer_list {

namespace {

using bench::median;
using bench::processCpuMs;
using bench::runUntilIdle;
using bench::uiCpuMs;

const char* const kFirst[] = {"MARIA", "JOSE", "ANTONIO", "JOAO", "FRANCISCO", "ANA", "LUIZ", "PAULO", "CARLOS",
                              "MANOEL", "PEDRO", "FRANCISCA", "MARCOS", "RAIMUNDO", "SEBASTIAO", "ANTONIA",
                              "MARCELO", "JORGE", "MARCIA", "GERALDO", "ADRIANA", "SANDRA", "LUIS", "FERNANDO",
                              "FABIO", "ROBERTO", "MARCIO", "EDSON", "ANDRE", "SERGIO", "JOSEFA", "PATRICIA",
                              "DANIEL", "RODRIGO", "RAFAEL", "JULIANA", "LUCAS", "BRUNO", "CAMILA", "TATIANE"};
const char* const kLast[] = {"SILVA",   "SANTOS",  "OLIVEIRA", "SOUZA",    "RODRIGUES", "FERREIRA", "ALVES",
                             "PEREIRA", "LIMA",    "GOMES",    "COSTA",    "RIBEIRO",   "MARTINS",  "CARVALHO",
                             "ALMEIDA", "LOPES",   "SOARES",   "FERNANDES", "VIEIRA",   "BARBOSA",  "ROCHA",
                             "DIAS",    "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES",    "MARQUES",  "MACHADO",
                             "MENDES",  "FREITAS", "CARDOSO",  "RAMOS",    "GONCALVES", "SANTANA", "TEIXEIRA"};
const char* const kKind[] = {"COMERCIO DE CALCADOS", "MODAS", "BOUTIQUE", "MAGAZINE", "CONFECCOES", "ARMARINHO",
                             "LOJA", "DISTRIBUIDORA", "SAPATARIA", "ESPORTES", "VARIEDADES", "ATACADO"};
const char* const kSuffix[] = {"LTDA", "ME", "EIRELI", "EPP", "S/A", "LTDA ME"};
const char* const kCity[] = {"SAO PAULO", "CAMPINAS", "FRANCA", "RIBEIRAO PRETO", "BELO HORIZONTE", "CURITIBA",
                             "PORTO ALEGRE", "GOIANIA", "SALVADOR", "RECIFE", "FORTALEZA", "BIRIGUI", "JAU",
                             "NOVA SERRANA", "SAO JOAO BATISTA", "LONDRINA", "MARINGA", "UBERLANDIA"};
const char* const kStreet[] = {"RUA DAS FLORES", "AVENIDA BRASIL", "RUA SETE DE SETEMBRO", "RUA XV DE NOVEMBRO",
                               "AVENIDA PAULISTA", "RUA DOM PEDRO II", "RUA BARAO DO RIO BRANCO",
                               "AVENIDA GETULIO VARGAS", "RUA TIRADENTES", "RUA SANTOS DUMONT"};
const char* const kUf[] = {"SP", "MG", "PR", "RS", "GO", "BA", "PE", "CE", "SC", "RJ"};

// The customers that a rare name finds.
const QString kRare = QStringLiteral("XAVANTINA");
constexpr int kRareCount = 12;

QString pick(QRandomGenerator& g, const char* const* list, int n) { return QString::fromLatin1(list[g.bounded(n)]); }

QString digits(QRandomGenerator& g, int n) {
  QString s;
  for (int i = 0; i < n; ++i) s += QChar('0' + g.bounded(10));
  return s;
}

void fillCustomers(db::Connection& main, int count) {
  QRandomGenerator g(27);
  auto lista = [](std::initializer_list<const char*> l) {
    QStringList out;
    for (const char* c : l) out << QString::fromLatin1(c);
    return out;
  };
  const QStringList text = lista({
      "NOME",       "NOMEFAN",   "IE",        "CGC",       "CONTATO",    "RUA",         "BAIRRO",
      "CIDADE",     "UF",        "CEP",       "TELEFONE",  "FAX",        "EMAIL",       "RUACOB",
      "BAIRROCOB",  "CIDADECOB", "UFCOB",     "CEPCOB",    "TELEFONECOB", "FAXCOB",     "CGCCOB",
      "IECOB",      "RUAENT",    "CIDADEENT", "BAIRROENT", "UFENT",      "CEPENT",      "CGCENT",
      "IEENT",      "CONTATOCOMPRA", "TELEFONECONCOMPRA", "FAXCONCOMPRA", "CONTATOFINANCEIRO",
      "TELEFONECONFINANCEIRO", "FAXCONFINANCEIRO", "EMAILCONFINANCEIRO", "EMAILCONCOMPRA", "SUFRAMA", "SITE",
      "NUMERO",     "NUMEROCOB", "NUMEROENT", "COMPLEMENTO", "COMPLEMENTOCOB", "COMPLEMENTOENT"});
  const QStringList ints = lista({"CODIGOTRANSPORTADORA", "CODIGOREGIAO", "SITUACAO", "SELECIONADO", "CODVEN",
                                  "CODGRU", "SITIPI", "SITEMAIL", "TIPPED"});
  QStringList cols{QStringLiteral("CODIGO"), QStringLiteral("DATACADASTRO"), QStringLiteral("OBSERVACAO")};
  cols += text;
  cols += ints;
  QStringList marks;
  for (const QString& c : cols) marks << QLatin1Char(':') + c;
  db::Transaction t(main);
  db::Query q(main, QStringLiteral("insert into CLIENTE (%1) values (%2)")
                        .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
  for (int i = 1; i <= count; ++i) {
    const QString first = pick(g, kFirst, 40);
    const QString last = pick(g, kLast, 35);
    const QString last2 = pick(g, kLast, 35);
    const bool rare = i % (count / kRareCount) == 7;
    const QString nome = QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(pick(g, kKind, 12), first, rare ? kRare : last, last2, pick(g, kSuffix, 6))
                             .left(80);
    const QString city = pick(g, kCity, 18);
    const QString phone = QStringLiteral("(%1) %2-%3").arg(digits(g, 2), digits(g, 5), digits(g, 4));
    const QString cnpj = QStringLiteral("%1.%2.%3/0001-%4").arg(digits(g, 2), digits(g, 3), digits(g, 3), digits(g, 2));
    const QString mail = QStringLiteral("%1.%2%3@%4.com.br").arg(first.toLower(), last.toLower()).arg(i).arg(
        pick(g, kKind, 12).section(QLatin1Char(' '), 0, 0).toLower());
    auto v = [&](const QString& c) -> QVariant {
      if (c == QLatin1String("NOME")) return nome;
      if (c == QLatin1String("NOMEFAN")) return QStringLiteral("%1 %2 %3").arg(pick(g, kKind, 12), first, last).left(50);
      if (c.startsWith(QLatin1String("CGC"))) return cnpj;
      if (c.startsWith(QLatin1String("IE"))) return digits(g, 12);
      if (c.startsWith(QLatin1String("CONTATO"))) return QStringLiteral("%1 %2").arg(pick(g, kFirst, 40), last).left(30);
      if (c.startsWith(QLatin1String("RUA"))) return pick(g, kStreet, 10);
      if (c.startsWith(QLatin1String("BAIRRO"))) return QStringLiteral("JARDIM %1").arg(pick(g, kLast, 35));
      if (c.startsWith(QLatin1String("CIDADE"))) return city;
      if (c.startsWith(QLatin1String("UF"))) return pick(g, kUf, 10);
      if (c.startsWith(QLatin1String("CEP"))) return QString(digits(g, 5) + QLatin1Char('-') + digits(g, 3));
      if (c.startsWith(QLatin1String("TELEFONE")) || c.startsWith(QLatin1String("FAX"))) return phone;
      if (c.startsWith(QLatin1String("EMAIL"))) return mail;
      if (c == QLatin1String("SUFRAMA")) return digits(g, 9);
      if (c == QLatin1String("SITE")) return QStringLiteral("www.loja%1.com.br").arg(i);
      if (c.startsWith(QLatin1String("NUMERO"))) return QString::number(g.bounded(1, 3000));
      return QStringLiteral("SALA %1").arg(g.bounded(1, 40));
    };
    q.bind(QStringLiteral("CODIGO"), i)
        .bind(QStringLiteral("DATACADASTRO"), QDate(2010, 1, 1).addDays(i % 5000))
        .bind(QStringLiteral("OBSERVACAO"), QByteArray("CLIENTE DESDE A FEIRA DE FRANCA"));
    for (const QString& c : text) q.bind(c, v(c));
    for (const QString& c : ints) {
      int n = g.bounded(1, 40);
      if (c == QLatin1String("SITUACAO")) n = i % 10 == 3 ? 1 : (i % 50 == 0 ? 2 : 0);
      if (c.startsWith(QLatin1String("SIT")) && c != QLatin1String("SITUACAO")) n = 0;
      q.bind(c, n);
    }
    q.exec();
  }
  t.commit();
}

QString fixtureSemContador(int count);

// The main database with the customers, made once and kept, as the
// program leaves it after its first start: with the list's change counter
// (its sequence, log and triggers), the start's indexes made and every
// index measured, which the first start does (the measuring again when a
// week old).
QString fixture(int count) {
  const QString dir = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-fixtures")).absolutePath();
  // named after the start's indexes: a list grown since makes it again
  QByteArray indices;
  for (const data::IndiceDoInicio& i : data::indicesDoInicio()) indices += QByteArray(i.criacao) + '\n';
  const QString marca = QString::fromLatin1(QCryptographicHash::hash(indices, QCryptographicHash::Sha1).toHex().left(10));
  const QString file = QStringLiteral("%1/clientes_%2_iniciado_%3.fdb").arg(dir).arg(count).arg(marca);
  if (QFile::exists(file)) return file;
  const QString tmp = file + QStringLiteral(".tmp");
  QFile::remove(tmp);
  QFile::copy(fixtureSemContador(count), tmp);
  QFile::setPermissions(tmp, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  {
    db::Connection c(QStringLiteral("FixtureContador"));
    c.open(tmp, QStringLiteral("masterkey"));
    app::lista::preparaContador(c);
    for (const data::IndiceDoInicio& i : data::indicesDoInicio())
      if (i.banco == data::DbKind::Main &&
          c.read(QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = :N"),
                 {{QStringLiteral("N"), QString::fromLatin1(i.nome)}})
              .isEmpty()) {
        db::Transaction t(c);
        db::execute(c, QString::fromLatin1(i.criacao));
        t.commit();
      }
    data::estatisticas::mede(c);
    c.close();
  }
  QFile::rename(tmp, file);
  return file;
}

// The same with the customers only.
QString fixtureSemContador(int count) {
  const QString dir = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-fixtures")).absolutePath();
  const QString file = QStringLiteral("%1/clientes_%2.fdb").arg(dir).arg(count);
  if (QFile::exists(file)) return file;
  QDir().mkpath(dir);
  testsupport::TestInstallation inst;
  fillCustomers(inst.dm().main(), count);
  const QString made = inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB"));
  inst.dm().main().close();
  QFile::copy(made, file + QStringLiteral(".tmp"));
  QFile::rename(file + QStringLiteral(".tmp"), file);
  return file;
}

// The fixture made before the installation that uses it: making it opens
// an installation of its own, whose end left the other's data module
// closed ("database not open" at every key of a first run).
struct FixtureMade {
  explicit FixtureMade(int count) { fixture(count); }
};

// An installation whose main database is the fixture.
// forcada: its databases wait for the disk at each write, as an
// installation's do (the test fixture's do not).
struct Installation : FixtureMade {
  testsupport::TestInstallation inst;
  explicit Installation(int count, bool forcada = false) : FixtureMade(count) {
    const QString to = inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB"));
    QFile::remove(to);
    QFile::copy(fixture(count), to);
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (forcada)
      for (const char* f : {"QUIMBPELM_FB.FDB", "QUIMBPELMTRANS_FB.FDB", "QUIMBPELMLOCAL_FB.FDB"})
        bench::escritaForcada(inst.file(QStringLiteral("DadosFB/") + QLatin1String(f)));
  }
};

// The resident memory now (VmRSS) or the most the process has held so
// far (VmHWM: the list read again, two copies alive for a moment).
double residentMb(const char* which = "VmRSS:") {
  std::ifstream f("/proc/self/status");
  std::string key;
  while (f >> key) {
    if (key == which) {
      double kb = 0;
      f >> kb;
      return kb / 1024.0;
    }
    std::getline(f, key);
  }
  return 0;
}

// A started main window over the fixture; one at a time.
struct Lista {
  Installation inst;
  std::unique_ptr<TRepFor001> w;
  double startMs = 0, startStallMs = 0, rssMb = 0, indexMs = 0, indexRssMb = 0;
  double startUiCpuMs = 0, startCpuMs = 0, indexCpuMs = 0, busyMs = 0, busyCpuMs = 0;

  explicit Lista(int count, bool forcada = false) : inst(count, forcada) {
    // the pointer away from the window, as a start from the desktop leaves
    // it: one resting on the menu bar opens a menu as the window appears
    if (const QScreen* tela = QGuiApplication::primaryScreen())
      QCursor::setPos(tela->availableGeometry().bottomRight());
    QCoreApplication::processEvents();
    // a start profiled alone (REPPELM_BENCH_PERF): its timed part only
    if (forcada) bench::perfil(true);
    const double ui0 = uiCpuMs(), cpu0 = processCpuMs();
    QElapsedTimer t;
    t.start();
    w = std::make_unique<TRepFor001>();
    w->resize(1200, 700);
    bench::Pintura pintura(w.get());
    pintura.eAtiva();
    w->show();
    while (w->JaFez == 0 && t.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    pintura.espera(startStallMs);
    startMs = t.nsecsElapsed() / 1e6;
    startUiCpuMs = uiCpuMs() - ui0;
    startCpuMs = processCpuMs() - cpu0;
    if (forcada) bench::perfil(false);
    rssMb = residentMb();
    // the list's index read in the background, for the measures after
    while (!w->listaEmMemoria() && t.elapsed() < 300000) bench::esperaEventos(5);
    indexMs = t.nsecsElapsed() / 1e6;
    indexCpuMs = processCpuMs() - cpu0;
    indexRssMb = residentMb();
    // until the machine is quiet: the end of the last 100 ms in which the
    // process used more than a tenth of a core, watched for 3 s after it
    // (work started later by a timer is caught too)
    busyMs = indexMs;
    while (t.elapsed() - busyMs < 3000 && t.elapsed() < 300000) {
      const double c0 = processCpuMs();
      bench::esperaEventos(100);
      if (processCpuMs() - c0 > 10) busyMs = t.nsecsElapsed() / 1e6;
    }
    busyCpuMs = processCpuMs() - cpu0;
  }
  ~Lista() {
    w->UsuCan = 1;
    w->close();
    w.reset();
  }
  static Lista*& shared() {
    static Lista* l = nullptr;
    return l;
  }
  // The shared window closed (a start is timed alone).
  static void drop() {
    delete shared();
    shared() = nullptr;
  }
  static Lista& get(int count) {
    Lista*& l = shared();
    static int made = 0;
    static bool registered = false;
    if (l && made != count) {
      delete l;
      l = nullptr;
    }
    if (!l) {
      l = new Lista(count);
      made = count;
    }
    if (!registered) {
      registered = true;
      qAddPostRoutine([] { drop(); });
    }
    return *l;
  }
};

const QString kSelect = QStringLiteral(
    "select Codigo, NOME, CIDADE, BAIRRO, RUA, NUMERO, CEP, UF, TELEFONE, FAX, CGC, EMAIL, NOMEFAN, SITUACAO, "
    "CODVEN, CONTATO, CODIGOTRANSPORTADORA, CODGRU, SitEmail from CLIENTE where (Situacao <> 1)");

// The bare statement: its first screenfuls read, as a grid shows them.
double bareMs(db::Connection& c, const QString& condition, int rows = 60) {
  QElapsedTimer t;
  t.start();
  QSqlQuery q(c.qt());
  q.setForwardOnly(true);
  q.exec(kSelect + condition);
  for (int n = 0; n < rows && q.next(); ++n)
    for (int i = 0; i < 19; ++i) benchmark::DoNotOptimize(q.value(i));
  return t.nsecsElapsed() / 1e6;
}

// The rows the grid shows read again by their codes in one bare
// statement: the floor of reading a screenful (warm, as the grid has just
// read them).
double screenMs(db::Connection& c, ui::DataGrid* g) {
  const int first = std::max(0, g->rowAt(0));
  int last = g->rowAt(g->viewport()->height() - 1);
  if (last < 0) last = g->rows()->rowCount() - 1;
  QStringList codes;
  for (int r = first; r <= last; ++r) codes << g->rows()->value(r, QStringLiteral("CODIGO")).toString();
  return bareMs(c, QStringLiteral(" and Codigo in (%1)").arg(codes.join(QLatin1Char(','))), int(codes.size()));
}

void press(QWidget* to, int key, const QString& text) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &up);
}

// The floor of a search: the active customers' codes and names held in a
// plain list in memory (read once, untimed), the names holding the text
// found by a plain scan, and the first screenful of them read by code in
// one bare statement, as the grid reads the rows it shows.
struct NomesEmMemoria {
  std::vector<int> codigos;
  QStringList nomes;
  explicit NomesEmMemoria(db::Connection& main) {
    QSqlQuery q(main.qt());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("select CODIGO, NOME from CLIENTE where (Situacao <> 1) order by CODIGO"));
    while (q.next()) {
      codigos.push_back(q.value(0).toInt());
      nomes << q.value(1).toString();
    }
  }
  // ms; found, how many names hold the text
  double busca(db::Connection& main, const QString& texto, int& found) const {
    QElapsedTimer t;
    t.start();
    QStringList tela;
    found = 0;
    for (qsizetype i = 0; i < nomes.size(); ++i)
      if (nomes.at(i).contains(texto)) {
        if (++found <= 60) tela << QString::number(codigos[size_t(i)]);
      }
    const double busca = t.nsecsElapsed() / 1e6;
    if (tela.isEmpty()) return busca;
    return busca + bareMs(main, QStringLiteral(" and Codigo in (%1)").arg(tela.join(QLatin1Char(','))), int(tela.size()));
  }
};

// Typing the last letter of text in the grid, the grid repainted and the
// event loop run until idle; Backspace between iterations, untimed. The
// floor, the same search over a plain list in memory (NomesEmMemoria), is
// timed in the same iteration.
void keystroke(benchmark::State& state, const QString& text) {
  const int count = int(state.range(0));
  auto& l = Lista::get(count);
  auto& w = *l.w;
  auto& main = data::DataModule::instance()->main();
  static std::unique_ptr<NomesEmMemoria> lista;
  static int listaDe = 0;
  if (!lista || listaDe != count) {
    lista = std::make_unique<NomesEmMemoria>(main);
    listaDe = count;
  }
  int achados = 0;
  w.DBGridCli->setFocus();
  w.RelocalizaCliente(0);
  for (QChar c : text.chopped(1)) press(w.DBGridCli, Qt::Key_A + (c.unicode() - 'A'), QString(c));
  double settle = 0;
  runUntilIdle(settle);
  const QChar last = text.back();
  std::vector<double> ours, bare, cpu, keyCpu, paintCpu;
  double stall = 0, stallCpu = 0;
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bare.push_back(lista->busca(main, text, achados));
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    const double cpu0 = uiCpuMs();
    QElapsedTimer key;
    key.start();
    press(w.DBGridCli, Qt::Key_A + (last.unicode() - 'A'), QString(last));
    const double cpu1 = uiCpuMs();
    w.DBGridCli->viewport()->repaint();
    keyCpu.push_back(cpu1 - cpu0);
    paintCpu.push_back(uiCpuMs() - cpu1);
    stall = std::max(stall, key.nsecsElapsed() / 1e6);
    stallCpu = std::max(stallCpu, uiCpuMs() - cpu0);
    double passCpu = 0;
    runUntilIdle(stall, &passCpu);
    stallCpu = std::max(stallCpu, passCpu);
    ours.push_back(t.nsecsElapsed() / 1e6);
    cpu.push_back(uiCpuMs() - cpu0);
    state.PauseTiming();
    rows = w.QCliLoc()->rowCount();
    press(w.DBGridCli, Qt::Key_Backspace, QString());
    double ignored = 0;
    runUntilIdle(ignored);
    state.ResumeTiming();
  }
  press(w.DBGridCli, Qt::Key_Escape, QString());
  w.CamPes->clear();
  runUntilIdle(settle);
  // a list that found nobody measured nothing
  if (rows == 0) state.SkipWithError("the key found no customer: nothing was measured");
  state.counters["rows"] = rows;
  state.counters["ours_ms"] = median(ours);
  state.counters["ui_cpu_ms"] = median(cpu);
  state.counters["key_cpu_ms"] = median(keyCpu);
  state.counters["paint_cpu_ms"] = median(paintCpu);
  state.counters["bare_ms"] = median(bare);
  state.counters["ratio"] = median(ours) / std::max(1e-9, median(bare));
  state.counters["bare_rows"] = achados;
  state.counters["stall_ms"] = stall;
  state.counters["stall_cpu_ms"] = stallCpu;
}

// A rare name: a dozen customers match.
void BM_KeystrokeRareName(benchmark::State& state) { keystroke(state, kRare); }
// The first key, "A": nearly every customer matches.
void BM_KeystrokeFirstKey(benchmark::State& state) { keystroke(state, QStringLiteral("A")); }

// The whole list relocated on a customer far down the name order, as after
// another window was used; the indexed read of that customer alone timed
// beside it, and the screenful shown read again by code in one statement.
void BM_RelocateWholeList(benchmark::State& state) {
  const int count = int(state.range(0));
  auto& w = *Lista::get(count).w;
  auto& main = data::DataModule::instance()->main();
  QRandomGenerator g(5);
  std::vector<double> ours, bare, screen, cpu, locateCpu, paintCpu;
  double stall = 0;
  for (auto _ : state) {
    int codigo = g.bounded(1, count);
    while (codigo % 10 == 3) codigo = g.bounded(1, count);  // an active one
    state.PauseTiming();
    bare.push_back(bareMs(main, QStringLiteral(" and Codigo = %1").arg(codigo), 1));
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    const double cpu0 = uiCpuMs();
    w.RelocalizaCliente(codigo);
    const double cpu1 = uiCpuMs();
    w.DBGridCli->viewport()->repaint();
    const double cpu2 = uiCpuMs();
    runUntilIdle(stall);
    ours.push_back(t.nsecsElapsed() / 1e6);
    cpu.push_back(uiCpuMs() - cpu0);
    locateCpu.push_back(cpu1 - cpu0);
    paintCpu.push_back(cpu2 - cpu1);
    if (w.currentCustomerCode() != codigo) state.SkipWithError("customer not relocated");
    state.PauseTiming();
    screen.push_back(screenMs(main, w.DBGridCli));
    state.ResumeTiming();
  }
  state.counters["ours_ms"] = median(ours);
  state.counters["ui_cpu_ms"] = median(cpu);
  state.counters["locate_cpu_ms"] = median(locateCpu);
  state.counters["peak_rss_mb"] = residentMb("VmHWM:");
  state.counters["paint_cpu_ms"] = median(paintCpu);
  state.counters["bare_ms"] = median(bare);
  state.counters["bare_screen_ms"] = median(screen);
  state.counters["stall_ms"] = stall;
}

// A customer saved (its name changed, through the customer window's save),
// then the time until the list shows it as the user waits for it:
// no key, the window's own watch finding the change on its timer, the list
// changed in place and shown again, repainted, the event loop idle. Goal:
// under 100 ms (goal_ms; met, 1 when the median is under it). The changed
// row read by its code is timed beside it for information (row_read_ms),
// not as a floor: the path is the save's commit and the list's change. The
// index must be changed in place: a new one read would fail the run.
void BM_ListAfterSave(benchmark::State& state) {
  const int count = int(state.range(0));
  auto& w = *Lista::get(count).w;
  auto& main = data::DataModule::instance()->main();
  w.DBGridCli->setFocus();
  w.RelocalizaCliente(0);
  double settle = 0;
  runUntilIdle(settle);
  const auto* ix = w.indiceEmUso();
  if (!ix) {
    state.SkipWithError("the list has no index in memory");
    return;
  }
  QRandomGenerator g(9);
  std::vector<double> ours, bare, cpu;
  double stall = 0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    int codigo = g.bounded(1, count);
    while (codigo % 10 == 3) codigo = g.bounded(1, count);
    bare.push_back(bareMs(main, QStringLiteral(" and Codigo = %1").arg(codigo), 1));
    QVariantMap valores = data::Records(main).read("CLIENTE", data::Where::eq("CODIGO", codigo))->toMap();
    valores.insert(QStringLiteral("NOME"), QStringLiteral("%1 BENCH %2").arg(QChar('A' + (n % 26))).arg(n));
    ++n;
    // a moment after the watch's last look, as a save comes at any time
    bench::esperaEventos(int(g.bounded(0, 40)));
    const int versao = ix->versao();
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    const double cpu0 = uiCpuMs();
    registry::cliente::gravaCliente(main, codigo, false, valores, std::nullopt);
    while (ix->versao() == versao && t.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    w.DBGridCli->viewport()->repaint();
    runUntilIdle(stall);
    ours.push_back(t.nsecsElapsed() / 1e6);
    cpu.push_back(uiCpuMs() - cpu0);
    if (ix->versao() == versao) state.SkipWithError("the list did not show the change within 5 s");
    if (w.indiceEmUso() != ix) state.SkipWithError("the list was read again");
  }
  state.counters["ours_ms"] = median(ours);
  state.counters["ui_cpu_ms"] = median(cpu);
  state.counters["row_read_ms"] = median(bare);
  state.counters["goal_ms"] = 100;
  state.counters["met"] = median(ours) < 100 ? 1 : 0;
  state.counters["stall_ms"] = stall;
  state.counters["load"] = bench::carga();
}

// The floor of a start on the installation's files: the three databases
// attached, the list's first screenful read by the bare statement in name
// order, and a plain window with a grid of those rows shown until its event
// loop is idle. Returns when the last work ended.
double pisoInicio(const QString& pasta) {
  QElapsedTimer t;
  t.start();
  double fim = 0;
  {
    const auto arq = data::readArqDir(pasta);
    data::DataModule dm;
    dm.connect(*arq, QStringLiteral("masterkey"));
    QStandardItemModel rows;
    QSqlQuery q(dm.main().qt());
    q.setForwardOnly(true);
    q.exec(kSelect + QStringLiteral(" order by NOME"));
    for (int n = 0; n < 60 && q.next(); ++n) {
      QList<QStandardItem*> linha;
      for (int i = 0; i < 19; ++i) linha << new QStandardItem(q.value(i).toString());
      rows.appendRow(linha);
    }
    QWidget w;
    w.resize(1200, 700);
    auto* v = new QVBoxLayout(&w);
    auto* grid = new QTableView(&w);
    grid->setModel(&rows);
    v->addWidget(grid);
    const double antes = t.nsecsElapsed() / 1e6;
    bench::Pintura pintura(&w);
    pintura.eAtiva();
    w.show();
    fim = antes + pintura.espera();
    q.finish();
  }
  return fim;
}

// The two parts of a start, each in a fresh process on the installation
// REPPELM_HOME names: the floor (a plain application, pisoInicio) and the
// program's start as runProgram makes it (its application, the main window
// shown, its first activation and the list until the event loop is idle),
// with the list's index read in the background after it. Each timed from
// its part's own start (its application made), to the end of the last
// event-loop pass that found work.
const bench::RegistraFilho kPisoInicio("piso_inicio", [](int argc, char** argv) {
  const double exec = bench::msDesdeOExec();
  QElapsedTimer t;
  t.start();
  QApplication app(argc, argv);
  testsupport::initialiseTestApplication();
  const double ui0 = uiCpuMs();
  const double antes = t.nsecsElapsed() / 1e6;
  const double pronto = antes + pisoInicio(QString::fromLocal8Bit(qgetenv("REPPELM_HOME")));
  return std::map<std::string, double>{{"pronto_ms", pronto}, {"ui_cpu_ms", uiCpuMs() - ui0}, {"exec_ms", exec}};
});

const bench::RegistraFilho kInicio("inicio", [](int argc, char** argv) {
  const double exec = bench::msDesdeOExec();
  QElapsedTimer t;
  t.start();
  const double ui0 = uiCpuMs(), cpu0 = processCpuMs();
  ui::Aplicacao app(argc, argv);
  app::initialiseApplication();
  // the pointer away from the window, as a start from the desktop leaves
  // it: one resting on the menu bar opens a menu as the window appears
  if (const QScreen* tela = QGuiApplication::primaryScreen()) QCursor::setPos(tela->availableGeometry().bottomRight());
  auto w = std::make_unique<TRepFor001>();
  const double antes = t.nsecsElapsed() / 1e6;
  bench::Pintura pintura(w.get());
  pintura.eAtiva();
  if (w->scaling.telExp == 1) w->showMaximized();
  else w->show();
  while (w->JaFez == 0 && t.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  double maior = 0;
  const double pronto = antes + pintura.espera(maior);
  std::map<std::string, double> m{{"pronto_ms", pronto}, {"ui_cpu_ms", uiCpuMs() - ui0},
                                  {"cpu_ms", processCpuMs() - cpu0}, {"maior_ms", maior},
                                  {"rss_mb", residentMb()}, {"falhou", w->startFailed() ? 1.0 : 0.0},
                                  {"exec_ms", exec}};
  while (!w->listaEmMemoria() && t.elapsed() < 300000) bench::esperaEventos(5);
  m["index_ms"] = t.nsecsElapsed() / 1e6;
  m["index_rss_mb"] = residentMb();
  w->UsuCan = 1;
  w->close();
  w.reset();
  return m;
});

// A start as the user meets it, in a fresh process, beside its floor in
// another, each on a fresh copy of a fixture the program has started on
// once, whose databases wait for the disk as an installation's do; the two
// in turn, the first of them alternating. Times from each part's start
// (pronto_ms), so that loading the libraries, alike for both, is left out;
// the times from each process's exec are given too (wall_*).
void BM_StartToIdle(benchmark::State& state) {
  const int count = int(state.range(0));
  fixture(count);
  std::vector<double> inicio, piso, paredeInicio, paredePiso, ui, cpu, rss, indice;
  int rodada = 0;
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      const bool doPrograma = (rodada + k) % 2 == 0;
      Installation inst(count, true);
      const auto m = bench::emProcessoNovo(doPrograma ? "inicio" : "piso_inicio");
      if (m.empty() || (doPrograma && m.at("falhou") != 0)) {
        state.SkipWithError("the start did not end");
        return;
      }
      if (doPrograma) {
        inicio.push_back(m.at("pronto_ms"));
        paredeInicio.push_back(m.at("exec_ms") + m.at("pronto_ms"));
        ui.push_back(m.at("ui_cpu_ms"));
        cpu.push_back(m.at("cpu_ms"));
        rss.push_back(m.at("rss_mb"));
        indice.push_back(m.at("index_ms"));
      } else {
        piso.push_back(m.at("pronto_ms"));
        paredePiso.push_back(m.at("exec_ms") + m.at("pronto_ms"));
      }
    }
    ++rodada;
    state.SetIterationTime(inicio.back() / 1000.0);
  }
  state.counters["start_ms"] = median(inicio);
  state.counters["bare_ms"] = median(piso);
  state.counters["ratio"] = median(inicio) / std::max(1e-9, median(piso));
  state.counters["wall_start_ms"] = median(paredeInicio);
  state.counters["wall_bare_ms"] = median(paredePiso);
  state.counters["start_ui_cpu_ms"] = median(ui);
  state.counters["start_cpu_ms"] = median(cpu);
  state.counters["rss_mb"] = median(rss);
  state.counters["index_ms"] = median(indice);
  state.counters["load"] = bench::carga();
}

const int kRegistered = [] {
  std::vector<int> sizes{100000};
  if (qEnvironmentVariableIntValue("REPPELM_BENCH_MILHAO") == 1) sizes.push_back(1000000);
  for (int n : sizes) {
    benchmark::RegisterBenchmark("BM_StartToIdle", BM_StartToIdle)->Arg(n)->UseManualTime()->Iterations(n >= 1000000 ? 3 : 5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_KeystrokeRareName", BM_KeystrokeRareName)->Arg(n)->Iterations(15)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_KeystrokeFirstKey", BM_KeystrokeFirstKey)->Arg(n)->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RelocateWholeList", BM_RelocateWholeList)->Arg(n)->Iterations(15)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ListAfterSave", BM_ListAfterSave)->Arg(n)->Iterations(15)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace

}  // namespace bench_customer_list

QString bench::clientesFixture(int count) { return bench_customer_list::fixture(count); }
