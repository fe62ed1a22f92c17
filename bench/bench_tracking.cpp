// Order search over 200,000 orders with 2 million items: by period (the
// order search's list with names and first invoices) and by customer name
// (the orders of the customers a name finds), each against the bare
// statement over CAPPED run in the same iteration. Target: under 100 ms a
// search and within 2x of the bare statement.
//
// The databases are made once and kept under the build folder
// (bench_cache/tracking_<orders>); the size is --tracking_pedidos=N (or
// REPPELM_BENCH_PEDIDOS), ten items an order.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include "data/DataModule.h"
#include "platform/db/Db.h"
#include "Comparacao.h"
#include "support/TestEnv.h"
#include "tracking/Pesquisa.h"

namespace {

int tamanho() {
  for (const QString& a : QCoreApplication::arguments())
    if (a.startsWith(QLatin1String("--tracking_pedidos="))) return std::max(1000, a.mid(19).toInt());
  const int env = qEnvironmentVariableIntValue("REPPELM_BENCH_PEDIDOS");
  return env > 0 ? std::max(1000, env) : 200000;
}

constexpr int kClientes = 2000;
constexpr int kItens = 10;
constexpr int kDias = 2000;  // orders spread over about five and a half years
const QDate kInicio(2020, 1, 1);

const char* const kNomes[] = {"MARIA", "JOSE", "ANTONIO", "JOAO", "FRANCISCO", "ANA", "LUIZ", "PAULO",
                              "CARLOS", "MANOEL", "PEDRO", "FRANCISCA", "MARCOS", "RAIMUNDO", "SEBASTIAO"};

QString nomeCliente(int i) {
  return QStringLiteral("%1 CALCADOS %2 LTDA").arg(QString::fromLatin1(kNomes[i % 15])).arg(i, 5, 10, QLatin1Char('0'));
}

// A block of procedural SQL, run as it stands (its variables are not
// parameters to bind).
void bloco(db::Connection& c, const QString& sql) {
  QSqlQuery q(c.qt());
  if (!q.exec(sql)) throw db::Error(q.lastError().text() + QLatin1Char('\n') + sql.left(200));
}

// Fills the copied databases (closed afterwards) with the orders.
void gera(const QString& principal, const QString& transf, int pedidos) {
  {
    db::Connection c(QStringLiteral("bench-rastreio-main"));
    c.open(principal, QStringLiteral("masterkey"));
    db::Transaction t(c);
    db::Query q(c, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, SITUACAO, EMAIL) "
                                  "values (:C, :N, 'CAMPINAS', 'SP', 0, 'loja@exemplo.com.br')"));
    for (int i = 1; i <= kClientes; ++i) q.bind(QStringLiteral("C"), i).bind(QStringLiteral("N"), nomeCliente(i)).exec();
    t.commit();
    // the orders and their items made by the engine itself, in batches
    constexpr int kLote = 20000;
    for (int de = 1; de <= pedidos; de += kLote) {
      const int ate = std::min(pedidos, de + kLote - 1);
      db::Transaction lote(c);
      bloco(c, QStringLiteral(
                         "execute block as declare variable i integer = %1; declare variable j integer; begin "
                         "while (i <= %2) do begin "
                         "insert into CAPPED (PEDIDO, PEDIDOVENDEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, "
                         "CODIGOFORNECEDOR, CODIGOTRANSPORTADORA, DATAPEDIDO, DATAENTREGA, CONDICAOPAGAMENTO, "
                         "VALORPEDIDO, CANCELADO, BORDERO, ORDCOM, PEDSEQREP, DESMUL, QTDTOTAL, LANCADO) values "
                         "(:i, :i, mod(:i, 40) + 1, mod(:i * 7919, %3) + 1, mod(:i, 20) + 1, 0, "
                         "dateadd(mod(:i * 13, %4) day to date '2020-01-01'), 'IMEDIATA', '30/60/90', "
                         "100 + mod(:i, 900), iif(mod(:i, 50) = 0, 5, 0), mod(:i, 4), 'OC' || :i, :i, '10+5', "
                         "%5, 1); "
                         "j = 1; while (j <= %5) do begin "
                         "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                         "QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DESCRICAO, TIPO) values (:i, mod(:i, 20) + 1, 1, :j, "
                         "'AZUL', 1, :j, 'P' || :j, 1, 10, 10, 'SANDALIA DE COURO', 'A'); "
                         "j = j + 1; end "
                         "i = i + 1; end end")
                         .arg(de)
                         .arg(ate)
                         .arg(kClientes)
                         .arg(kDias)
                         .arg(kItens));
      lote.commit();
    }
    c.close();
  }
  {
    db::Connection c(QStringLiteral("bench-rastreio-trans"));
    c.open(transf, QStringLiteral("masterkey"));
    db::Transaction t(c);
    for (int r = 1; r <= 20; ++r)
      db::execute(c, QStringLiteral("insert into REPRES (CODIGO, NOME) values (%1, 'FABRICA %1')").arg(r));
    for (int v = 1; v <= 40; ++v)
      db::execute(c, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (%1, 'VENDEDOR %1')").arg(v));
    // every other order invoiced
    bloco(c, QStringLiteral("execute block as declare variable i integer = 2; begin while (i <= %1) do begin "
                                  "insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                  "DATAFATURAMENTO, CODCLI, QTDFAT, CODTRA) values (mod(:i, 20) + 1, 'NF' || :i, :i, "
                                  "100, date '2020-01-01', 0, date '2020-02-01', 1, 10, 0); i = i + 2; end end")
                       .arg(pedidos));
    t.commit();
    c.close();
  }
}

struct Base {
  testsupport::TestInstallation inst;
  int pedidos = tamanho();

  Base() {
    const QString cache = QDir(QCoreApplication::applicationDirPath())
                              .absoluteFilePath(QStringLiteral("../bench_cache/tracking_%1").arg(pedidos));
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
           QDir(cache).filePath(QStringLiteral("QUIMBPELMTRANS_FB.FDB")), pedidos);
      QFile pronto(QDir(cache).filePath(QStringLiteral("pronto")));
      pronto.open(QIODevice::WriteOnly);
    }
    for (const QString& f : arquivos) {
      QFile::remove(QDir(dados).filePath(f));
      QFile::copy(QDir(cache).filePath(f), QDir(dados).filePath(f));
      QFile(QDir(dados).filePath(f)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    tracking::garanteIndices(inst.dm());
  }

  static Base& get() { return bench::fixtura<Base>(); }
};

using bench::mede;

int le(db::Query& q) {
  int n = 0;
  while (q.next()) {
    for (int c = 0; c < q.record().count(); ++c) benchmark::DoNotOptimize(q.valueAt(c));
    ++n;
  }
  return n;
}

void BM_OrderSearchByPeriod(benchmark::State& state) {
  Base& b = Base::get();
  auto& dm = b.inst.dm();
  auto periodo = [](int i) {
    const QDate fim = kInicio.addDays(100 + (i * 37) % (kDias - 200));
    return std::pair(fim.addDays(-20), fim);
  };
  db::Query nua(dm.main());
  nua.prepare(QStringLiteral(
      "select CANCELADO, SEL, PEDIDO, PEDIDOVENDEDOR, DATAPEDIDO, VALORPEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, "
      "CODIGOVENDEDOR, CONDICAOPAGAMENTO, DATAENTREGA, DATAPROGRAMACAO, DESMUL, ORDCOM, PEDSEQREP from CAPPED "
      "where DATAPEDIDO between :I and :F"));
  mede(
      state,
      [&](int i) {
        const auto [ini, fim] = periodo(i);
        nua.bind(QStringLiteral("I"), ini).bind(QStringLiteral("F"), fim).exec();
        le(nua);
      },
      [&](int i) {
        const auto [ini, fim] = periodo(i);
        return int(tracking::pesquisaPeriodo(dm, {ini, fim}).size());
      });
}

void BM_OrderSearchByCustomerName(benchmark::State& state) {
  Base& b = Base::get();
  auto& dm = b.inst.dm();
  auto nome = [](int i) { return nomeCliente(1 + (i * 97) % kClientes); };
  db::Query nua(dm.main());
  nua.prepare(QStringLiteral(
      "select c.BORDERO, c.SEL, c.PEDIDO, c.PEDIDOVENDEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.QTDTOTAL, "
      "c.CODIGOFORNECEDOR, c.CODIGOCLIENTE, c.CODIGOVENDEDOR, c.CONDICAOPAGAMENTO, c.DATAENTREGA, "
      "c.DATAPROGRAMACAO, c.DESMUL from CAPPED c join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE "
      "where cl.NOME starting with :N"));
  mede(
      state,
      [&](int i) {
        nua.bind(QStringLiteral("N"), nome(i)).exec();
        le(nua);
      },
      [&](int i) {
        int n = 0;
        for (int codigo : tracking::clientesPorNome(dm, nome(i))) {
          tracking::Filtro f;
          f.codCli = codigo;
          n += int(tracking::pedidosDoCliente(dm, f).size());
        }
        return n;
      });
}

}  // namespace

BENCHMARK(BM_OrderSearchByPeriod)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_OrderSearchByCustomerName)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
