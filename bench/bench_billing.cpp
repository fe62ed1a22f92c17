// Billing over 200,000 open orders: a sheet batch of 1,000 rows posted as
// window 045 posts them (checks, commission rules, one transaction over
// both databases per row) against the same writes by bare prepared
// statements, one transaction a row (target: within 3x); and a customer's
// twelve-month list ("Busca") against its bare query (within 2x).
//
// The databases are made once under the build folder
// (bench_cache/billing_<orders>); the size is REPPELM_BENCH_PEDIDOS.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include "billing/Painel.h"
#include "billing/PlanilhaBaixa.h"
#include "data/DataModule.h"
#include "platform/db/Db.h"
#include "support/TestEnv.h"
#include "Mede.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_billing {

namespace {

int tamanho() {
  const int env = qEnvironmentVariableIntValue("REPPELM_BENCH_PEDIDOS");
  return env > 0 ? std::max(5000, env) : 200000;
}

constexpr int kClientes = 2000;
constexpr int kLinhas = 1000;
const QDate kHoje = QDate::currentDate();

void bloco(db::Connection& c, const QString& sql) {
  QSqlQuery q(c.qt());
  if (!q.exec(sql)) throw db::Error(q.lastError().text());
}

// Orders of the last five years, every column the billing reads filled.
void gera(const QString& principal, const QString& transf, int pedidos) {
  {
    db::Connection c(QStringLiteral("bench-baixa-main"));
    c.open(principal, QStringLiteral("masterkey"));
    db::Transaction t(c);
    bloco(c, QStringLiteral("execute block as declare variable i integer = 1; begin while (i <= %1) do begin "
                            "insert into CLIENTE (CODIGO, NOME, CIDADE, UF, SITUACAO, CGC) values (:i, "
                            "'CLIENTE ' || :i || ' CALCADOS LTDA', 'CAMPINAS', 'SP', 0, '00.000.000/0000-00'); "
                            "i = i + 1; end end")
                 .arg(kClientes));
    bloco(c, QStringLiteral("execute block as declare variable i integer = 1; begin while (i <= %1) do begin "
                            "insert into CAPPED (PEDIDO, PEDIDOVENDEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, "
                            "CODIGOFORNECEDOR, CODIGOTRANSPORTADORA, DATAPEDIDO, DATAENTREGA, CONDICAOPAGAMENTO, "
                            "VALORPEDIDO, VALORENTREGUE, SALDOPEDIDO, TOTIPI, TOTSUBTRI, CANCELADO, BORDERO, ORDCOM, "
                            "PEDSEQREP, DESMUL, QTDTOTAL, PERCOMREP, PERCOMVEN, LANCADO, COLECAO) values "
                            "(:i, :i, mod(:i, 40) + 1, mod(:i * 7919, %2) + 1, mod(:i, 20) + 1, 0, "
                            "dateadd(-mod(:i * 13, 1800) day to date '%3'), 'IMEDIATA', '30/60/90', "
                            "1000 + mod(:i, 900), 0, 1000 + mod(:i, 900), 50, 20, 0, 2, 'OC' || :i, :i, '10+5', "
                            "100, 0, 0, 0, 'VERAO'); i = i + 1; end end")
                 .arg(pedidos)
                 .arg(kClientes)
                 .arg(kHoje.toString(Qt::ISODate)));
    t.commit();
    c.close();
  }
  db::Connection c(QStringLiteral("bench-baixa-trans"));
  c.open(transf, QStringLiteral("masterkey"));
  db::Transaction t(c);
  for (int r = 1; r <= 20; ++r)
    db::execute(c, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, PERCENTUALCOMISSAO, COMIPI, PAGCOM, "
                                  "PERCOMFAT) values (%1, 'FABRICA %1', 'FAB %1', 5, %2, 0, 30)")
                       .arg(r)
                       .arg(r % 2));
  for (int v = 1; v <= 40; ++v)
    db::execute(c, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, COMISSAO, CONCOM) values (%1, 'VENDEDOR %1', 2, 0)")
                       .arg(v));
  t.commit();
  c.close();
}

struct Base {
  testsupport::TestInstallation inst;
  int pedidos = tamanho();
  int proximo = 1;  // the next order not billed yet

  Base() {
    bench::usaCache(inst, QStringLiteral("billing_%1").arg(pedidos),
                    [this](const QString& principal, const QString& transf) { gera(principal, transf, pedidos); });
    inst.dm();
  }
  static Base& get() { return bench::unico<Base>(); }
};

// A sheet row of an order, as a manufacturer's sheet brings it.
billing::planilha::Linha linha(int pedido) {
  billing::planilha::Linha l;
  l.valores = {QString::number(pedido % 20 + 1), QStringLiteral("CLIENTE"), QStringLiteral("0"), QString::number(pedido),
               QStringLiteral("OC%1").arg(pedido), QStringLiteral("400,00"), QStringLiteral("0"), QStringLiteral("0"),
               QStringLiteral("10/04/2026"), QStringLiteral("30/04/2026"), QStringLiteral("0")};
  return l;
}

void BM_SheetBatchOf1000Rows(benchmark::State& state) {
  Base& b = Base::get();
  auto& dm = b.inst.dm();
  billing::planilha::Erros erros;
  billing::planilha::Lote lote(dm);
  auto pergunta = [](const QString&) { return ui::Answer::No; };
  // the bare writes: the order read, the invoice, the order's values, the
  // salesperson's movement, one transaction a row
  // (a statement of this driver lives in the transaction it was prepared in:
  // prepared again in every row's, as the record layer does)
  auto prepara = [&](db::Query& leCapa, db::Query& poeCapa, db::Query& poeMov, db::Query& poeNota) {
  leCapa.prepare(QStringLiteral("select VALORPEDIDO, VALORENTREGUE, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR "
                                "from CAPPED where PEDIDO = :P"));
  poeCapa.prepare(QStringLiteral("update CAPPED set VALORENTREGUE = :E, SALDOPEDIDO = :S, LANCADO = 1 where PEDIDO = :P"));
  poeMov.prepare(QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, "
                                "PERVEN, CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, COMISSAOARECEBER, "
                                "COMISSAOPEDIDO, COMISSAOVENDEDOR, COMISSAODIGITADA, NF, PEDREP, ID) values (:P, 1, "
                                "'2026-04-30', :C, :V, 5, 2, :R, 600, 400, 6, 20, 0.28, 20, :N, '0', :I)"));
  poeNota.prepare(QStringLiteral("insert into NFPED values (:R, :N, :P, 400, '2026-03-10', 20, '2026-04-10', :C, 100, 0)"));
  };
  bench::mede(
      state,
      [&](int) {
        for (int k = 0; k < kLinhas; ++k) {
          const int p = b.proximo++;
          const QString nf = QStringLiteral("%1-1").arg(p);
          db::Transaction tm(dm.main());
          db::Transaction tt(dm.trans());
          db::Query leCapa(dm.main()), poeCapa(dm.main()), poeMov(dm.main()), poeNota(dm.trans());
          prepara(leCapa, poeCapa, poeMov, poeNota);
          leCapa.bind(QStringLiteral("P"), p).exec();
          leCapa.next();
          const int cli = leCapa.valueAt(2).toInt(), rep = leCapa.valueAt(3).toInt(), ven = leCapa.valueAt(4).toInt();
          const double valor = leCapa.valueAt(0).toDouble();
          poeNota.bind(QStringLiteral("R"), rep).bind(QStringLiteral("N"), nf).bind(QStringLiteral("P"), p)
              .bind(QStringLiteral("C"), cli).exec();
          poeCapa.bind(QStringLiteral("E"), 400.0).bind(QStringLiteral("S"), valor - 400).bind(QStringLiteral("P"), p).exec();
          poeMov.bind(QStringLiteral("P"), p).bind(QStringLiteral("C"), cli).bind(QStringLiteral("V"), ven)
              .bind(QStringLiteral("R"), rep).bind(QStringLiteral("N"), nf).bind(QStringLiteral("I"), 10'000'000 + p).exec();
          tt.commit();
          tm.commit();
        }
      },
      [&](int) {
        int feitos = 0;
        for (int k = 0; k < kLinhas; ++k) feitos += lote.processa(linha(b.proximo++), false, erros, pergunta).feito;
        return feitos;
      });
}

void BM_CustomerTwelveMonthList(benchmark::State& state) {
  Base& b = Base::get();
  auto& dm = b.inst.dm();
  db::Query nua(dm.main());
  // the list's own statement, its rows only read
  nua.prepare(QStringLiteral(
      "select c.*, cl.NOME as CLIENTE from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE "
      "where c.DATAPEDIDO between :I and :F and coalesce(c.BORDERO, 0) < 3 and coalesce(c.CANCELADO, 0) < 3 "
      "and c.CODIGOCLIENTE = :C order by c.DATAPEDIDO, c.PEDIDO"));
  const QDate inicio = kHoje.addMonths(-12);
  billing::painel::ListaCliente busca(dm);
  auto cliente = [](int i) { return 1 + (i * 97) % kClientes; };
  bench::mede(
      state,
      [&](int i) {
        nua.bind(QStringLiteral("C"), cliente(i)).bind(QStringLiteral("I"), inicio).bind(QStringLiteral("F"), kHoje).exec();
        const int colunas = nua.record().count();
        while (nua.next())
          for (int c = 0; c < colunas; ++c) benchmark::DoNotOptimize(nua.valueAt(c));
      },
      [&](int i) { return int(busca.pedidos(cliente(i), 0, inicio, kHoje).size()); });
}

}  // namespace

BENCHMARK(BM_SheetBatchOf1000Rows)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerTwelveMonthList)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace bench_billing
