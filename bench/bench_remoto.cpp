// The salesperson data file of a salesperson with 5,000 customers and
// 20,000 orders of ten items: writing it against the bare read of the same
// rows (goal: within 2x), and importing it against the bare insert of the
// same rows in one transaction (goal: within 3x). Sizes:
// REPPELM_BENCH_REMOTO_PEDIDOS (orders; customers a quarter of them).
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include "data/Records.h"
#include "exchange/Registro.h"
#include "exchange/Remoto.h"
#include "Mede.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_remoto {

namespace {

namespace remoto = exchange::remoto;

// The size falls back to 20,000 when the variable is unset, zero, negative or not a number, and is
// raised to 100 when smaller: 40 gives 100. The floor also keeps n / 4 above zero, which gera uses
// as a divisor.
int pedidos() {
  const int env = qEnvironmentVariableIntValue("REPPELM_BENCH_REMOTO_PEDIDOS");
  return env > 0 ? std::max(100, env) : 20000;
}
constexpr int kItens = 10;
constexpr int kVendedor = 3;
const QDate kInicio(2026, 1, 1);

// The window spans the whole of 2026 because gera dates its orders from 1 January plus 0 to 359
// days, so the latest falls on 26 December. Moving kInicio or the day range means moving this
// window too.
const remoto::Envio kEnvio{.vendedor = kVendedor, .inicio = QDate(2026, 1, 1), .fim = QDate(2026, 12, 31)};

// Fills the source database inside a single transaction. Each order brings 22 rows (header, one
// PERMULFIN, ten items and ten PERMUL), so 20,000 orders and 5,000 customers make 445,000 rows.
void gera(data::DataModule& dm, int n) {
  db::Transaction t(dm.main());
  data::Records r(dm.main());
  for (int c = 1; c <= n / 4; ++c)
    r.insert("CLIENTE", {{"CODIGO", c}, {"NOME", QStringLiteral("LOJA %1 CALÇADOS").arg(c)}, {"CODVEN", kVendedor},
                         {"DATACADASTRO", kInicio}, {"CGC", QString::number(c)}, {"CIDADE", "CAMPINAS"},
                         {"OBSERVACAO", "cliente antigo\r\npagador pontual"}});
  for (int p = 1; p <= n; ++p) {
    // With n = 20,000 the customer is 1 + p % 5000, always one of the codes 1 to 5000 inserted
    // above: order 4999 goes to customer 5000 and order 5000 to customer 1.
    r.insert("CAPPED", {{"PEDIDO", p}, {"CODIGOVENDEDOR", kVendedor}, {"CODIGOCLIENTE", 1 + p % (n / 4)},
                        {"CODIGOFORNECEDOR", 10}, {"DATAPEDIDO", kInicio.addDays(p % 360)}, {"VALORPEDIDO", 1234.56},
                        {"OBSERVACAO", "entregar de manhã"}, {"COLECAO", "VERAO"}});
    r.insert("PERMULFIN", {{"PEDIDO", p}, {"SEQ", 1}, {"PERCENTUAL", 2.5}});
    for (int i = 1; i <= kItens; ++i) {
      const QString produto = QStringLiteral("P%1").arg(i);
      // The figures of an item agree with each other: sizes 6 + 6 make the 12 pieces, and 12 x 9.9
      // makes 118.8.
      r.insert("IMPPED", {{"PEDIDO", p}, {"FORNECEDOR", 10}, {"CLASSE", 1}, {"SEQUSUARIO", i}, {"COR", "AZUL"},
                          {"SEQ", i}, {"ITEM", i}, {"PRODUTO", produto}, {"QTDTOTAL", 12.0}, {"PRECOUNITARIO", 9.9},
                          {"PRECOTOTAL", 118.8}, {"DESCRICAO", "SAPATO"}, {"T1", 6.0}, {"T2", 6.0}});
      r.insert("PERMUL", {{"PEDIDO", p}, {"ITEM", i}, {"PRODUTO", produto}, {"COR", "AZUL"}, {"SEQ", 1},
                          {"PERCENTUAL", 5.0}});
    }
  }
  t.commit();
}

// The tables gera fills. The bare read goes through this list and the import run empties it, so a
// table added to gera belongs here as well.
const QStringList kTabelas{QStringLiteral("CLIENTE"), QStringLiteral("CAPPED"), QStringLiteral("PERMULFIN"),
                           QStringLiteral("IMPPED"), QStringLiteral("PERMUL")};

// Two installations, so that importing and clearing in destino never alters the rows the export
// reads from origem. The file is produced once, in memory, and both benchmarks start from this
// same instance.
struct Base {
  testsupport::TestInstallation origem;
  testsupport::TestInstallation destino;
  QByteArray arquivo;
  Base() {
    origem.dm();
    destino.dm();
    gera(origem.dm(), pedidos());
    QBuffer b(&arquivo);
    b.open(QIODevice::WriteOnly);
    remoto::escreveDadosVendedor(origem.dm().main(), kEnvio, b);
  }
  static Base& get() { return bench::unico<Base>(); }
};

using bench::mede;

void BM_EscreveArquivoDoVendedor(benchmark::State& state) {
  Base& b = Base::get();
  data::Records r(b.origem.dm().main());
  mede(
      state,
      [&](int) {
        for (const QString& t : kTabelas) benchmark::DoNotOptimize(r.list(t));
      },
      [&](int) {
        // A fresh buffer for each run, so nothing accumulates from the run before; the result is
        // the number of lines written.
        QByteArray saida;
        QBuffer buf(&saida);
        buf.open(QIODevice::WriteOnly);
        remoto::escreveDadosVendedor(b.origem.dm().main(), kEnvio, buf);
        return qint64(saida.count('\n'));
      });
}
BENCHMARK(BM_EscreveArquivoDoVendedor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportaArquivoDoVendedor(benchmark::State& state) {
  Base& b = Base::get();
  data::DataModule& dm = b.destino.dm();
  // the file's rows as values, for the bare insert
  QVector<std::pair<QString, data::Values>> linhas;
  // Trimming drops a carriage return left by the split. Only the record codes listed here become
  // rows; the 006DATA line shares the code of a kept record and is therefore excluded by its own
  // test. A line that le cannot turn into values is left out.
  for (const QByteArray& l : b.arquivo.split('\n')) {
    const QByteArray cod = exchange::registro::codigo(l.trimmed());
    if (cod != "001" && cod != "006" && cod != "007" && cod != "008" && cod != "088") continue;
    if (l.startsWith("006DATA")) continue;
    const auto& leiaute = exchange::registro::leiaute(QString::fromLatin1(cod));
    if (auto v = exchange::registro::le(leiaute, l.trimmed(), QDate::currentDate())) linhas.push_back({leiaute.tabela, *v});
  }
  const QString caminho = b.destino.file(QStringLiteral("VEN003.Txt"));
  auto limpa = [&] {
    data::Records r(dm.main());
    for (const QString& t : kTabelas) r.remove(t, {});
  };
  mede(
      state,
      [&](int) {
        // The import leaves its rows in these same tables, so they are emptied before the bare
        // insert, and again after it so that the import does not meet the rows inserted here.
        limpa();
        db::Transaction t(dm.main());
        data::Records r(dm.main());
        for (const auto& [tabela, v] : linhas) r.insert(tabela, v);
        t.commit();
        limpa();
      },
      [&](int) {
        // The file is closed before the import so that its buffered bytes are on disk when it is
        // opened by path.
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(b.arquivo);
        f.close();
        return qint64(remoto::importaArquivo(dm, caminho, kVendedor).pedidos);
      });
}
BENCHMARK(BM_ImportaArquivoDoVendedor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

}  // namespace bench_remoto
