// The main customer list with 100,000 customers: one keystroke of the
// incremental search (the list reloaded with the new condition, then the
// current customer relocated) against the same statement run bare through
// the driver, reading the rows the grid reads (its first screenfuls).
// Target: within 2x of the bare statement and under 50 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include "app/RepFor001.h"
#include "platform/ui/DataGrid.h"
#include "support/TestEnv.h"

namespace {

constexpr int kCustomers = 100000;
constexpr int kGridRows = 200;  // rows a reload reads at once

const char* const kFirst[] = {"MARIA", "JOSE", "ANTONIO", "JOAO", "FRANCISCO", "ANA", "LUIZ", "PAULO",
                              "CARLOS", "MANOEL", "PEDRO", "FRANCISCA", "MARCOS", "RAIMUNDO", "SEBASTIAO"};
const char* const kLast[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                             "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO",
                             "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA", "BARBOSA"};

// One installation with the customers and a started main window, shared by
// the benchmarks of this file.
struct Lista {
  testsupport::TestInstallation inst;
  std::unique_ptr<TRepFor001> w;

  Lista() {
    {
      auto& main = inst.dm().main();
      db::Transaction t(main);
      db::Query q(main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CIDADE, SITUACAO, CGC, EMAIL, "
                                       "CODGRU, CODVEN) values (:C, :N, :F, :CI, :S, :G, :E, 0, :V)"));
      for (int i = 1; i <= kCustomers; ++i) {
        q.bind(QStringLiteral("C"), i)
            .bind(QStringLiteral("N"), QStringLiteral("%1 %2 %3 LTDA")
                                           .arg(QString::fromLatin1(kFirst[i % 15]),
                                                QString::fromLatin1(kLast[(i / 15) % 20]))
                                           .arg(i))
            .bind(QStringLiteral("F"), QStringLiteral("LOJA %1").arg(i))
            .bind(QStringLiteral("CI"), QStringLiteral("CIDADE %1").arg(i % 500))
            .bind(QStringLiteral("S"), i % 10 == 0 ? 1 : 0)
            .bind(QStringLiteral("G"), QStringLiteral("12.345.678/0001-%1").arg(i % 100, 2, 10, QLatin1Char('0')))
            .bind(QStringLiteral("E"), QStringLiteral("cliente%1@exemplo.com.br").arg(i))
            .bind(QStringLiteral("V"), i % 40)
            .exec();
      }
      t.commit();
    }
    w = std::make_unique<TRepFor001>();
    w->show();
    for (int i = 0; i < 500 && w->JaFez == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ~Lista() {
    w->UsuCan = 1;
    w->close();
    w.reset();
  }
  // Made on first use and freed with the application, while Qt still runs.
  static Lista& get() {
    static Lista* l = nullptr;
    if (!l) {
      l = new Lista;
      qAddPostRoutine([] {
        delete l;
        l = nullptr;
      });
    }
    return *l;
  }
};

const QString kSelect = QStringLiteral(
    "select Codigo, NOME, CIDADE, BAIRRO, RUA, NUMERO, CEP, UF, TELEFONE, FAX, CGC, EMAIL, NOMEFAN, SITUACAO, "
    "CODVEN, CONTATO, CODIGOTRANSPORTADORA, CODGRU, SitEmail from CLIENTE where (Situacao <> 1) and (Nome like ");

// The statement run bare: prepared, executed and its first rows read, as
// the grid needs them; then read on until the customer is found.
double bareMs(db::Connection& c, const QString& text, int codigo) {
  QElapsedTimer t;
  t.start();
  QSqlQuery q(c.qt());
  q.setForwardOnly(true);
  q.exec(kSelect + QStringLiteral("'%") + text + QStringLiteral("%')"));
  int n = 0;
  bool found = false;
  while ((n < kGridRows || !found) && q.next()) {
    for (int i = 0; i < 19; ++i) benchmark::DoNotOptimize(q.value(i));
    if (q.value(0).toInt() == codigo) found = true;
    ++n;
  }
  return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The code of the n-th customer (from 0) that the text finds, or of the last.
int nthFound(db::Connection& c, const QString& text, int n) {
  QSqlQuery q(c.qt());
  q.setForwardOnly(true);
  q.exec(kSelect + QStringLiteral("'%") + text + QStringLiteral("%')"));
  int codigo = 0;
  for (int i = 0; i <= n && q.next(); ++i) codigo = q.value(0).toInt();
  return codigo;
}

// Typing the last character of text in the grid (the list reloads) and the
// current customer (the position-th found) relocated; Backspace between
// iterations, untimed.
void keystroke(benchmark::State& state, const QString& text, int position) {
  auto& l = Lista::get();
  auto& w = *l.w;
  auto& main = data::DataModule::instance()->main();
  const int codigo = nthFound(main, text, position);
  std::vector<double> bare;
  for (int i = 0; i < 7; ++i) bare.push_back(bareMs(main, text, codigo));
  w.DBGridCli->setFocus();
  w.RelocalizaCliente(0);
  w.PorDBG = 1;
  for (QChar c : text.chopped(1)) w.ProcessaTeclaPesquisa(0, QString(c));
  std::vector<double> ours;
  bool relocated = true;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    w.ProcessaTeclaPesquisa(0, text.right(1));
    w.DBGridCli->locate(QStringLiteral("CODIGO"), codigo);
    ours.push_back(t.nsecsElapsed() / 1e6);
    state.PauseTiming();
    relocated = relocated && w.currentCustomerCode() == codigo;
    w.ProcessaTeclaPesquisa(Qt::Key_Backspace, QString());
    state.ResumeTiming();
  }
  w.Edit1->clear();
  if (!relocated) state.SkipWithError("customer not relocated");
  const double b = median(bare);
  const double o = median(ours);
  state.counters["rows"] = w.QCliLoc()->rowCount();
  state.counters["ours_ms"] = o;
  state.counters["bare_ms"] = b;
  state.counters["ratio"] = o / b;
}

// A selective text, as after a few keys: a handful of customers match.
void BM_KeystrokeSelective(benchmark::State& state) { keystroke(state, QStringLiteral("SILVA 12"), 1000); }
BENCHMARK(BM_KeystrokeSelective)->Unit(benchmark::kMillisecond)->Iterations(20);

// A broad text: nine customers in ten match; the grid reads its first
// rows and on to the customer, the thousandth found.
void BM_KeystrokeBroad(benchmark::State& state) { keystroke(state, QStringLiteral("LTD"), 999); }
BENCHMARK(BM_KeystrokeBroad)->Unit(benchmark::kMillisecond)->Iterations(20);

// The whole list in name order, relocated on a customer far down: what the
// main window does each time it is activated again with an empty search.
void BM_RelocateWholeList(benchmark::State& state) {
  auto& w = *Lista::get().w;
  for (auto _ : state) {
    w.RelocalizaCliente(99999);
    if (w.currentCustomerCode() != 99999) state.SkipWithError("customer not relocated");
  }
}
BENCHMARK(BM_RelocateWholeList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
