// Order dispatch: the search of the orders to send (a month over 200,000
// orders) against its bare statement, and the deletion of 500 marked orders
// of ten items, each with its invoice and customer title, against the bare
// deletes of the same rows in one transaction. Target: within 2x of the
// bare floor, both.
//
// Sending 50 orders (PDF and Excel copy each, the manufacturer's mail and
// one copy per customer, through the e-mail window, to a mail server on
// 127.0.0.1 with STARTTLS) against the bare printing of the same 50 PDFs
// in the same iteration. Target: within 1.5x.
//
// The search's databases are made once and kept under the build folder
// (bench_cache/envio_200000); the deletion's orders are made afresh, outside
// the timing, in every iteration.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QTemporaryDir>

#include "data/DataModule.h"
#include "dispatch/Envio.h"
#include "mail/ConfiguraEmail.h"
#include "mail/RepIteDet002.h"
#include "printing/PrintFixture.h"
#include "tracking/GradePedidos.h"
#include "dispatch/Exclusao.h"
#include "platform/db/Db.h"
#include "platform/db/MultiTransaction.h"
#include "support/TestEnv.h"
#include "tracking/Pesquisa.h"
#include "Mede.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_dispatch {

namespace {

constexpr int kPedidos = 200000;
constexpr int kDias = 2000;

// Procedural SQL run as it stands, committed.
void blocoSql(db::Connection& c, const QString& sql) {
  db::Transaction t(c);
  QSqlQuery q(c.qt());
  if (!q.exec(sql)) throw db::Error(q.lastError().text() + QLatin1Char('\n') + sql.left(200));
  t.commit();
}

// Headers only: the search reads no item. One order in six is scheduled a
// month after it was placed, one in four already sent, one in fifty
// cancelled.
void geraCabecalhos(const QString& principal, const QString& transf) {
  {
    db::Connection c(QStringLiteral("bench-envio-main"));
    c.open(principal, QStringLiteral("masterkey"));
    for (int de = 1; de <= kPedidos; de += 25000)
      blocoSql(c, QStringLiteral("execute block as declare variable p integer = %1; begin while (p <= %2) do begin "
                                 "insert into CAPPED (PEDIDO, PEDIDOVENDEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, "
                                 "CODIGOFORNECEDOR, DATAPEDIDO, DATAPROGRAMACAO, VALORPEDIDO, CANCELADO, BORDERO, "
                                 "CONDICAOPAGAMENTO) values (:p, :p, mod(:p, 30) + 1, mod(:p * 31, 3000) + 1, "
                                 "mod(:p, 12) + 1, dateadd(mod(:p * 7, %3) day to date '2021-01-01'), "
                                 "iif(mod(:p, 6) = 0, dateadd(mod(:p * 7, %3) + 30 day to date '2021-01-01'), null), "
                                 "50 + mod(:p, 500), iif(mod(:p, 50) = 0, 4, 0), iif(mod(:p, 4) = 0, 2, 0), '28 DD'); "
                                 "p = p + 1; end end")
                      .arg(de)
                      .arg(std::min(kPedidos, de + 24999))
                      .arg(kDias));
    c.close();
  }
  db::Connection c(QStringLiteral("bench-envio-trans"));
  c.open(transf, QStringLiteral("masterkey"));
  blocoSql(c, QStringLiteral("execute block as declare variable r integer = 1; begin while (r <= 30) do begin "
                             "if (r <= 12) then insert into REPRES (CODIGO, NOME) values (:r, 'FABRICA ' || :r); "
                             "insert into VENDEDOR (CODIGO, NOME) values (:r, 'VENDEDOR ' || :r); r = r + 1; end end"));
  c.close();
}

void BM_PesquisaEnvio(benchmark::State& state) {
  struct Base {
    testsupport::TestInstallation inst;
    Base() {
      bench::usaCache(inst, QStringLiteral("envio_%1").arg(kPedidos), geraCabecalhos);
      tracking::garanteIndices(inst.dm());
    }
  };
  auto& b = bench::unico<Base>();
  auto& dm = b.inst.dm();
  // a month in the middle of the orders' years
  tracking::Filtro f;
  f.inicio = QDate(2023, 3, 1);
  f.fim = QDate(2023, 3, 31);
  bench::mede(
      state,
      [&](int) {
        db::Query q(dm.main());
        q.prepare(QStringLiteral(
            "select c.* from CAPPED c where coalesce(c.CANCELADO, 0) <= 3 and coalesce(c.BORDERO, 0) <> 2 and "
            "((c.DATAPROGRAMACAO is null and c.DATAPEDIDO between :INI and :FIM) or "
            "c.DATAPROGRAMACAO between :INI and :FIM) order by c.PEDIDO"));
        q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim).exec();
        const int colunas = q.qt().record().count();
        while (q.next())
          for (int i = 0; i < colunas; ++i) benchmark::DoNotOptimize(q.qt().value(i));
      },
      [&](int) { return qint64(tracking::pedidosParaEnvio(dm, f, true, false).size()); });
}
BENCHMARK(BM_PesquisaEnvio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr int kExcluir = 500;

// kExcluir orders from the number given, ten items each, invoiced with one
// customer title.
void geraParaExcluir(data::DataModule& dm, int de) {
  const int ate = de + kExcluir - 1;
  blocoSql(dm.main(), QStringLiteral("execute block as declare variable p integer = %1; declare variable j integer; "
                                     "begin while (p <= %2) do begin "
                                     "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, "
                                     "VALORPEDIDO) values (:p, 1, 1, date '2026-12-01', 100); j = 1; "
                                     "while (j <= 10) do begin insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, "
                                     "SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, PRECOUNITARIO, PRECOTOTAL) "
                                     "values (:p, 1, 1, :j, 'AZUL', 1, :j, 'P' || :j, 1, 10, 10); j = j + 1; end "
                                     "p = p + 1; end end")
                          .arg(de)
                          .arg(ate));
  blocoSql(dm.trans(), QStringLiteral("execute block as declare variable p integer = %1; begin while (p <= %2) do "
                                      "begin insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, "
                                      "COMISSAODIGITADA, DATAFATURAMENTO, CODCLI) values (1, 'NF' || :p, :p, 100, "
                                      "date '2026-12-01', 0, date '2026-12-02', 1); insert into DEBCLI "
                                      "(REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO, "
                                      "CODCLI, CODVEN, TIPO) values (1, :p, date '2027-01-01', 100, :p, 0, 100, 1, "
                                      "1, 0); p = p + 1; end end")
                           .arg(de)
                           .arg(ate));
}

// The deletes of the order's rows that 166 deletes, one statement a table.
void apagaNu(data::DataModule& dm, int de) {
  db::Transaction tm(dm.main());
  db::Transaction tt(dm.trans());
  std::vector<std::unique_ptr<db::Query>> qs;
  for (const char* s : {"delete from CAPPED where PEDIDO = :P", "delete from IMPPED where PEDIDO = :P",
                        "delete from PERMUL where PEDIDO = :P", "delete from PERMULFIN where PEDIDO = :P",
                        "delete from COMVEN where PEDIDO = :P"})
    qs.push_back(std::make_unique<db::Query>(dm.main(), QString::fromLatin1(s)));
  for (const char* s : {"delete from NFBAICAB where PEDIDO = :P", "delete from DEBCLI where NRPEDIDO = :P",
                        "delete from NFPED where PEDIDO = :P"})
    qs.push_back(std::make_unique<db::Query>(dm.trans(), QString::fromLatin1(s)));
  for (int p = de; p < de + kExcluir; ++p)
    for (auto& q : qs) q->bind(QStringLiteral("P"), p).exec();
  tm.commit();
  tt.commit();
}

// The same deletes with the routine's own transactions: one over both
// databases per order, committed in two phases. For information: the goal
// stays the one-transaction floor above.
void apagaNuPorPedido(data::DataModule& dm, int de) {
  for (int p = de; p < de + kExcluir; ++p) {
    db::MultiTransaction t({&dm.main(), &dm.trans()});
    const db::Params par{{QStringLiteral("P"), p}};
    for (const char* s : {"delete from NFBAICAB where PEDIDO = :P", "delete from DEBCLI where NRPEDIDO = :P",
                          "delete from NFPED where PEDIDO = :P"})
      t.execute(dm.trans(), QString::fromLatin1(s), par);
    for (const char* s : {"delete from CAPPED where PEDIDO = :P", "delete from IMPPED where PEDIDO = :P",
                          "delete from PERMUL where PEDIDO = :P", "delete from PERMULFIN where PEDIDO = :P",
                          "delete from COMVEN where PEDIDO = :P"})
      t.execute(dm.main(), QString::fromLatin1(s), par);
    t.commit();
  }
}

void BM_ExclusaoPedidos(benchmark::State& state) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  double somaNua = 0, somaMedida = 0, somaPorPedido = 0;
  int i = 0, de = 1;
  for (auto _ : state) {
    geraParaExcluir(dm, de);
    geraParaExcluir(dm, de + kExcluir);
    QElapsedTimer t;
    t.start();
    apagaNu(dm, de);
    somaNua += t.nsecsElapsed() / 1e9;
    geraParaExcluir(dm, de + 2 * kExcluir);
    t.restart();
    apagaNuPorPedido(dm, de + 2 * kExcluir);
    somaPorPedido += t.nsecsElapsed() / 1e9;
    QVector<int> pedidos;
    for (int p = de + kExcluir; p < de + 2 * kExcluir; ++p) pedidos << p;
    t.restart();
    const auto r = dispatch::eliminaPedidos(dm, pedidos);
    const double m = t.nsecsElapsed() / 1e9;
    if (!r.erro.isEmpty()) state.SkipWithError(r.erro.toStdString().c_str());
    somaMedida += m;
    state.SetIterationTime(m);
    de += 3 * kExcluir;
    ++i;
  }
  state.counters["bare_ms"] = somaNua * 1000 / std::max(1, i);
  state.counters["ratio"] = somaNua > 0 ? somaMedida / somaNua : 0;
  state.counters["bare_per_order_tx_ms"] = somaPorPedido * 1000 / std::max(1, i);
  state.counters["ratio_per_order_tx"] = somaPorPedido > 0 ? somaMedida / somaPorPedido : 0;
}
BENCHMARK(BM_ExclusaoPedidos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kEnviar = 50;

void BM_EnvioPedidos(benchmark::State& state) {
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  auto& dm = inst.dm();
  printfixture::Cenario cen(inst);
  cen.cadastros();
  cen.parEmp({{38, '1'}});
  data::Records(dm.trans()).update("REPRES", data::Where::eq("CODIGO", printfixture::kRep),
                                   {{"EMAIL", "pedidos@fabrica.com.br"}});
  data::Records(dm.main()).update("CLIENTE", data::Where::eq("CODIGO", printfixture::kCliente),
                                  {{"EMAIL", "loja@esquina.com.br"}});
  for (int p = 1; p <= kEnviar; ++p) cen.pedido(p);
  testmail::ServidorSmtp smtp(
      testmail::Config(QStringLiteral("starttls"), QStringLiteral("vendas@pelm.com.br"), QStringLiteral("s3nh@")));
  testmail::configuraEmail(dm.main(), smtp);
  // the e-mail window sends as soon as it is shown
  dlg.onModal = [](QDialog* d) {
    if (auto* w = qobject_cast<TRepForDet002*>(d)) {
      w->show();
      QCoreApplication::processEvents();
      w->Envia->click();
      if (w->isVisible()) w->close();
    }
    return 0;
  };
  tracking::Filtro f;
  f.inicio = f.fim = QDate(2026, 12, 16);
  const auto marcados = tracking::pedidosParaEnvio(dm, f, true, false);
  if (marcados.size() != kEnviar) state.SkipWithError("pedidos a enviar não encontrados");
  QTemporaryDir nus;
  double somaCorreio = 0;  // in the mail window, from its opening to its closing
  int envios = 0;
  bench::mede(
      state,
      [&](int) {
        printing::Opcoes o;
        for (int p = 1; p <= kEnviar; ++p) {
          o.arquivoPdf = nus.filePath(QStringLiteral("%1.pdf").arg(p));
          if (!printing::imprimeDocumento(dm, documents::Kind::Order, p, printing::Destino::Pdf, o).ok)
            throw std::runtime_error("PDF não gerado");
        }
      },
      [&](int) {
        dispatch::OpcoesEnvio o;
        o.avisa = [](const QString& t) { qWarning().noquote() << t; };
        QElapsedTimer t;
        const auto r = dispatch::enviaPedidos(dm, marcados, o, [&](const dispatch::Mensagem& m) {
          t.start();
          const bool foi = tracking::enviaAnexosPorEmail(m.para, m.assunto, m.corpo, m.anexos);
          somaCorreio += t.nsecsElapsed() / 1e6;
          return foi;
        });
        ++envios;
        if (r.enviados.size() != kEnviar) throw std::runtime_error("pedidos não enviados");
        return qint64(r.enviados.size());
      });
  state.counters["mail_ms"] = somaCorreio / std::max(1, envios);
}
BENCHMARK(BM_EnvioPedidos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace bench_dispatch
