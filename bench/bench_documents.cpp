// Calculating an order of 1,000 and of 10,000 items with cascades and
// taxes, and the four XML copies the order window's calculation writes,
// against the bare cost of reading and writing the same rows, both timed
// in every iteration. Targets: 1,000 items under 100 ms and within 2x of
// the bare I/O; 10,000 items within 12x of 1,000.
//
// Every timed run starts from the same freshly copied databases, so that
// each one rewrites all 1,000 items (the engine then has no back versions
// of earlier runs to collect); a third benchmark recalculates an order
// whose items do not change, as "Cálculo" pressed again does.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <QFile>
#include <QTemporaryDir>

#include "data/Tables.h"
#include "documents/Calculation.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_documents {

namespace {

constexpr int kOrder = 500;

void buildOrder(data::DataModule& dm, int kItems) {
  using namespace documents;
  const DocumentKind& k = orderKind();
  db::execute(dm.main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (1, 'Cliente', 0)"));
  db::execute(dm.trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (10, 'Fábrica', 'N')"));
  dm.trans().begin();
  db::Query p(dm.trans(), QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                         "ATIVADO) values (10, 1, :S, :F, :A)"));
  for (int i = 1; i <= kItems; ++i)
    p.bind(QStringLiteral("S"), i)
        .bind(QStringLiteral("F"), QStringLiteral("REF%1").arg(i))
        .bind(QStringLiteral("A"), i % 50 == 0 ? 3 : 0)  // some outlet products
        .exec();
  dm.trans().commit();

  dm.main().begin();
  Row h;
  h.insert(QStringLiteral("PEDIDO"), kOrder);
  h.insert(QStringLiteral("CODIGOCLIENTE"), 1);
  h.insert(QStringLiteral("CODIGOFORNECEDOR"), 10);
  insertHeader(dm.main(), k, h);
  for (int i = 1; i <= kItems; ++i) {
    Row r;
    r.insert(QStringLiteral("PEDIDO"), kOrder);
    r.insert(QStringLiteral("FORNECEDOR"), 10);
    r.insert(QStringLiteral("CLASSE"), 1);
    r.insert(QStringLiteral("SEQUSUARIO"), i);
    r.insert(QStringLiteral("COR"), QStringLiteral("."));
    r.insert(QStringLiteral("SEQ"), 1);
    r.insert(QStringLiteral("ITEM"), i);
    r.insert(QStringLiteral("PRODUTO"), QStringLiteral("REF%1").arg(i));
    r.insert(QStringLiteral("QTDTOTAL"), 6.0);
    for (int t = 1; t <= 6; ++t) r.insert(QStringLiteral("T%1").arg(t), 1.0);
    r.insert(QStringLiteral("VALORDIGITADO"), 10.0 + i / 7.0);
    r.insert(QStringLiteral("PERCDES"), 5.0);
    r.insert(QStringLiteral("IPIPER"), 10.0);
    r.insert(QStringLiteral("SUBTRI"), 3.5);
    insertItem(dm.main(), k, r);
    insertItemDiscount(dm.main(), k, kOrder, i, QStringLiteral("REF%1").arg(i), QStringLiteral("*"), 1, 3);
    insertItemDiscount(dm.main(), k, kOrder, i, QStringLiteral("REF%1").arg(i), QStringLiteral("*"), 2, 2.5);
  }
  insertFinalDiscount(dm.main(), k, kOrder, 1, 2);
  insertFinalDiscount(dm.main(), k, kOrder, 2, 1.5);
  dm.main().commit();
}

// An installation holding the order, and a pristine copy of its databases
// to start every timed run from.
class OrderInstallation {
 public:
  explicit OrderInstallation(int items = 1000) : m_arq(*data::readArqDir(m_inst.folder())) {
    {
      data::DataModule dm;
      dm.connect(m_arq, QStringLiteral("masterkey"));
      buildOrder(dm, items);
    }
    copyFiles(dataFolder(), m_pristine.path());
    reconnect();
  }

  data::DataModule& dm() { return *m_dm; }

  void restore() {
    m_dm.reset();
    copyFiles(m_pristine.path(), dataFolder());
    reconnect();
  }

  // The connection as it is once the program has been in use: the engine
  // has loaded every table's metadata (a prepared read of each), which a
  // new connection loads on the first statement that names the table.
  void warm() {
    for (const data::TableDef& t : data::allTables()) {
      try {
        db::Query q(m_dm->connection(t.db), QStringLiteral("select * from ") + t.name + QStringLiteral(" where 1 = 0"));
        q.exec();
      } catch (const db::Error&) {
        // a table this installation does not hold
      }
    }
  }

 private:
  QString dataFolder() const { return m_inst.file(QStringLiteral("DadosFB")); }

  static void copyFiles(const QString& from, const QString& to) {
    const QDir src(from);
    for (const QString& f : src.entryList({QStringLiteral("*.FDB")}, QDir::Files)) {
      const QString target = QDir(to).filePath(f);
      QFile::remove(target);
      QFile::copy(src.filePath(f), target);
      QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
  }

  void reconnect() {
    m_dm = std::make_unique<data::DataModule>();
    m_dm->connect(m_arq, QStringLiteral("masterkey"));
  }

  testsupport::TestInstallation m_inst;
  data::ArqDir m_arq;
  QTemporaryDir m_pristine;
  std::unique_ptr<data::DataModule> m_dm;
};

}  // namespace

static void BM_CalculateOrder1000Items(benchmark::State& state) {
  OrderInstallation inst;
  for (auto _ : state) {
    state.PauseTiming();
    inst.restore();
    state.ResumeTiming();
    const auto r = documents::calculaTotaisPedido(inst.dm(), documents::orderKind(), kOrder, documents::CalcOptions());
    benchmark::DoNotOptimize(r.valor);
  }
}
BENCHMARK(BM_CalculateOrder1000Items)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same rows read and written with no arithmetic: the floor of the
// calculation (items, item discounts, final discounts and products read;
// every item updated; one transaction). inBlocks: the updates sent a few
// rows per statement, as the calculation sends them.
static void bareIo(data::DataModule& dm, bool inBlocks = false) {
  {
    dm.main().begin();
    QString cols = QStringLiteral(
        "PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, VALORDIGITADO, QTDTOTAL, PERCDES, IPIPER, "
        "SUBTRI, PRECOUNITARIO, PRECOTOTAL, DES");
    for (int t = 1; t <= 15; ++t) cols += QStringLiteral(", T%1").arg(t);
    db::Query items(dm.main(), QStringLiteral("select ") + cols +
                                   QStringLiteral(" from IMPPED where PEDIDO = :P order by ITEM, SEQ"));
    items.bind(QStringLiteral("P"), kOrder).exec();
    struct Key {
      int classe, seqUsuario, seq;
      QString cor;
      double values[15];
    };
    std::vector<Key> keys;
    QSqlQuery& q = items.qt();
    while (q.next()) {
      Key k{q.value(2).toInt(), q.value(3).toInt(), q.value(5).toInt(), q.value(4).toString(), {}};
      for (int t = 0; t < 15; ++t) k.values[t] = q.value(16 + t).toDouble();
      keys.push_back(k);
    }
    double sum = 0;
    db::Query mul(dm.main(), QStringLiteral("select ITEM, PERCENTUAL from PERMUL where PEDIDO = :P order by SEQ"));
    mul.bind(QStringLiteral("P"), kOrder).exec();
    while (mul.qt().next()) sum += mul.qt().value(1).toDouble();
    db::Query fin(dm.main(), QStringLiteral("select PERCENTUAL from PERMULFIN where PEDIDO = :P order by SEQ"));
    fin.bind(QStringLiteral("P"), kOrder).exec();
    while (fin.qt().next()) sum += fin.qt().value(0).toDouble();
    db::Query pro(dm.trans(), QStringLiteral("select COD_DA_FABRICA, ATIVADO from PRODUTO where COD_LINHA = 10"));
    pro.exec();
    while (pro.qt().next()) sum += pro.qt().value(1).toInt();
    if (inBlocks) {
      QStringList cols{QStringLiteral("QTDTOTAL"), QStringLiteral("PRECOUNITARIO"), QStringLiteral("PRECOTOTAL"),
                       QStringLiteral("DES")};
      for (int t = 1; t <= 15; ++t) cols << QStringLiteral("T%1").arg(t);
      std::vector<QVector<QVariant>> rows;
      for (const Key& k : keys) {
        QVector<QVariant> v{6.0, 11.0, 66.0, QStringLiteral("3% 2,5% ")};
        for (int t = 0; t < 15; ++t) v << k.values[t];
        v << kOrder << 10 << k.classe << k.seqUsuario << k.cor << k.seq;
        rows.push_back(std::move(v));
      }
      data::Records(dm.main()).updateEach(
          QStringLiteral("IMPPED"),
          {QStringLiteral("PEDIDO"), QStringLiteral("FORNECEDOR"), QStringLiteral("CLASSE"), QStringLiteral("SEQUSUARIO"),
           QStringLiteral("COR"), QStringLiteral("SEQ")},
          cols, rows);
    } else {
      QString sql = QStringLiteral(
          "update IMPPED set QTDTOTAL=:QTDTOTAL, PRECOUNITARIO=:PRECOUNITARIO, PRECOTOTAL=:PRECOTOTAL, DES=:DES");
      for (int t = 1; t <= 15; ++t) sql += QStringLiteral(", T%1=:T%1").arg(t);
      sql += QStringLiteral(
          " where PEDIDO=:PEDIDO and FORNECEDOR=10 and CLASSE=:CLASSE and SEQUSUARIO=:SEQUSUARIO and COR=:COR and "
          "SEQ=:SEQ");
      db::Query u(dm.main(), sql);
      for (const Key& k : keys) {
        u.bind(QStringLiteral("QTDTOTAL"), 6.0)
            .bind(QStringLiteral("PRECOUNITARIO"), 11.0)
            .bind(QStringLiteral("PRECOTOTAL"), 66.0)
            .bind(QStringLiteral("DES"), QStringLiteral("3% 2,5% "));
        for (int t = 0; t < 15; ++t) u.bind(QStringLiteral("T%1").arg(t + 1), k.values[t]);
        u.bind(QStringLiteral("PEDIDO"), kOrder)
            .bind(QStringLiteral("CLASSE"), k.classe)
            .bind(QStringLiteral("SEQUSUARIO"), k.seqUsuario)
            .bind(QStringLiteral("COR"), k.cor)
            .bind(QStringLiteral("SEQ"), k.seq)
            .exec();
      }
    }
    db::execute(dm.main(), QStringLiteral("update CAPPED set VALORPEDIDO = 1 where PEDIDO = 500"));
    dm.main().commit();
    benchmark::DoNotOptimize(sum);
  }
}

static void BM_BareIoOf1000Items(benchmark::State& state) {
  OrderInstallation inst;
  for (auto _ : state) {
    state.PauseTiming();
    inst.restore();
    state.ResumeTiming();
    bareIo(inst.dm());
  }
}
BENCHMARK(BM_BareIoOf1000Items)->Unit(benchmark::kMillisecond)->Iterations(10);

// The order window's full calculation: items and header written, then the
// four XML copies; the bare I/O of the same order timed in the same
// iteration, each from freshly copied databases.
static double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// warmConnection: both paths run on a connection that has already loaded
// the tables' metadata (a user's second and later calculations); without
// it, on a new connection (the first calculation after opening).
static void calculateWithXmlCopies(benchmark::State& state, bool warmConnection) {
  const int items = int(state.range(0));
  OrderInstallation inst(items);
  documents::CalcOptions o;
  o.writeCopy = true;
  std::vector<double> calc, bare, calcCpu, bareCpu, blocks;
  auto prepare = [&] {
    inst.restore();
    if (warmConnection) inst.warm();
  };
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    QElapsedTimer t;
    t.start();
    double cpu0 = processCpuMs();
    bareIo(inst.dm());
    bare.push_back(t.nsecsElapsed() / 1e6);
    bareCpu.push_back(processCpuMs() - cpu0);
    prepare();
    t.restart();
    bareIo(inst.dm(), true);
    blocks.push_back(t.nsecsElapsed() / 1e6);
    prepare();
    state.ResumeTiming();
    t.restart();
    cpu0 = processCpuMs();
    const auto r = documents::calculaTotaisPedido(inst.dm(), documents::orderKind(), kOrder, o);
    calc.push_back(t.nsecsElapsed() / 1e6);
    calcCpu.push_back(processCpuMs() - cpu0);
    if (r.copyFiles.size() != 4) state.SkipWithError("copies not written");
    benchmark::DoNotOptimize(r.valor);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["calc_ms"] = median(calc);
  state.counters["bare_ms"] = median(bare);
  state.counters["ratio"] = median(calc) / median(bare);
  state.counters["calc_cpu_ms"] = median(calcCpu);
  state.counters["bare_cpu_ms"] = median(bareCpu);
  state.counters["cpu_ratio"] = median(calcCpu) / median(bareCpu);
  state.counters["bare_blocks_ms"] = median(blocks);
  state.counters["ratio_blocks"] = median(calc) / median(blocks);
}

static void BM_CalculateWithXmlCopies(benchmark::State& state) { calculateWithXmlCopies(state, false); }
static void BM_CalculateWithXmlCopiesWarm(benchmark::State& state) { calculateWithXmlCopies(state, true); }
BENCHMARK(BM_CalculateWithXmlCopiesWarm)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CalculateWithXmlCopies)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Cálculo" pressed again on an order that did not change: only reads.
static void BM_RecalculateUnchangedOrder1000Items(benchmark::State& state) {
  OrderInstallation inst;
  documents::calculaTotaisPedido(inst.dm(), documents::orderKind(), kOrder, documents::CalcOptions());
  for (auto _ : state) {
    const auto r = documents::calculaTotaisPedido(inst.dm(), documents::orderKind(), kOrder, documents::CalcOptions());
    benchmark::DoNotOptimize(r.valor);
  }
}
BENCHMARK(BM_RecalculateUnchangedOrder1000Items)->Unit(benchmark::kMillisecond);

}  // namespace bench_documents
