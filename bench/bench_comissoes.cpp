// The commission and debt reports to their first preview page: the
// statement 078 over a year of 60,000 commission movements, the debts 081
// over 100,000 customer titles and the forecast 063 over 20,000 orders of
// 10 items (a tenth of them priced by their products). Each path is the
// window's: the gathering on connections of its own, the printed report
// built and laid out and its first page drawn; beside it, in the same
// iteration, the bare statements of the same rows through the same driver.
// Target: within 2x.
//
// The fixture is made once into bench_cache/comissoes by the engine itself
// (execute blocks, no round trip per row).
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include "Coleta.h"
#include "Mede.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "reports/comissoes/RepIteDet063.h"
#include "reports/comissoes/RepIteDet078.h"
#include "reports/comissoes/RepIteDet081.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_comissoes {

namespace {

// The sizes feed both the fixture and the bare statements (between 1 and kPedidos), so one change
// here moves both sides of a comparison. With these numbers each order gets 60,000 / 20,000 = 3
// commission movements and 100,000 / 20,000 = 5 titles.
constexpr int kPedidos = 20000;
constexpr int kItens = 10;
constexpr int kMovimentos = 60000;
constexpr int kTitulos = 100000;
// Must stay at 10 or more: the orders with no rate of their own are those where mod(i,
// kRepresentadas) is 9, which gives manufacturer 10.
constexpr int kRepresentadas = 40;
constexpr int kVendedores = 15;
constexpr int kClientes = 500;

// Runs an execute block over i = de .. ate - 1 in steps of 20,000 rows.
void porBlocos(db::Connection& c, int de, int ate, const QString& corpo) {
  // ate is exclusive and the last block is cut to it: 1 .. 100,001 runs as five blocks starting at
  // 1, 20,001, 40,001, 60,001 and 80,001, while an empty range runs nothing. Each block has a
  // transaction of its own, committed before the next begins.
  for (int ini = de; ini < ate; ini += 20000) {
    db::Transaction t(c);
    // The two arg calls bind to the opening text alone, before corpo is joined on, so the caller
    // must have filled the markers of corpo already. corpo has to be whole statements ending in a
    // semicolon. It may use j freely but must leave i alone, since the text added after it
    // advances the loop. Inside SQL statements the variables are written :i and :j, in plain
    // assignments i and j.
    bench::bruto(c, QStringLiteral("execute block as declare i integer; declare j integer; begin i = %1; "
                            "while (i < %2) do begin ")
                     .arg(ini)
                     .arg(std::min(ini + 20000, ate)) +
                 corpo + QStringLiteral(" i = i + 1; end end"));
    t.commit();
  }
}

// Fills the main database first, then the transaction one. No statement spans the two, so their
// rows agree only because both sides derive the codes with the same arithmetic: order n belongs to
// customer mod(n * 7, 500) + 1, manufacturer mod(n, 40) + 1 and salesperson mod(n, 15) + 1. Order
// 49, for example, has customer 344, manufacturer 10 and salesperson 5. A formula changed in one
// table must be changed in the others that repeat it.
void gera(const QString& principal, const QString& transf) {
  {
    db::Connection c(QStringLiteral("bench-comissoes-main"));
    c.open(principal, QStringLiteral("masterkey"));
    porBlocos(c, 1, kClientes + 1,
              QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CIDADE, UF, CGC, SITUACAO, CODGRU, "
                             "CODIGOREGIAO) values (:i, 'CLIENTE ' || :i || ' CALCADOS LTDA', 'LOJA ' || :i, "
                             "'CAMPINAS', 'SP', '00.000.000/0000-00', 0, mod(:i, 5), mod(:i, 8));"));
    // Groups 1 to 4 only. Customers take mod(i, 5), so a fifth of them carry group 0, which has no
    // row here; a left join keeps them with an empty description.
    porBlocos(c, 1, 5, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (:i, 'GRUPO ' || :i);"));
    // a tenth of the orders without a rate of their own, at manufacturers
    // without one: priced by their products
    porBlocos(c, 1, kPedidos + 1,
              QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO, "
                             "VALORPEDIDO, TOTIPI, TOTSUBTRI, SALDOPEDIDO, LANCADO, PERCOMREP, PERCOMVEN, ORDCOM, "
                             "QTDTOTAL, CANCELADO, BORDERO) values (:i, mod(:i * 7, %1) + 1, mod(:i, %2) + 1, "
                             "mod(:i, %3) + 1, dateadd(mod(:i, 366) day to date '2024-01-01'), 1000 + mod(:i, 900), "
                             "50, 20, 400 + mod(:i, 500), mod(:i, 3), case when mod(:i, %2) = 9 then 0 else 5 end, 0, "
                             "'OC' || :i, 100, 0, 2); "
                             "j = 1; while (j <= %4) do begin insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, "
                             "SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, VALORDIGITADO, IPIPER, SUBTRI, PRECOTOTAL) "
                             "values (:i, mod(:i, %2) + 1, 1, 1, '.', :j, :j, 'P' || mod(:i + :j, 50), 10, 10.5, 10, "
                             "0, 105); j = j + 1; end")
                  .arg(kClientes)
                  .arg(kRepresentadas)
                  .arg(kVendedores)
                  .arg(kItens));
    // Starts at 0 so that i / kPedidos numbers the passes over the orders: movement 45,000 is
    // order 5,001 with SEQ 3, and no pair of order and SEQ repeats. Customer, salesperson and
    // manufacturer are worked out from j, the order, as in CAPPED. The markers are numbered
    // differently from the orders' statement: %2 is the customers here and the manufacturers
    // there. Every twentieth invoice number ends in two asterisks.
    porBlocos(c, 0, kMovimentos,
              QStringLiteral("j = mod(i, %1) + 1; insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, "
                             "CODIGOVENDEDOR, PERREP, PERVEN, CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, "
                             "COMISSAOARECEBER, COMISSAOPEDIDO, COMISSAOVENDEDOR, COMISSAODIGITADA, NF, PEDREP, ID) "
                             "values (:j, :i / %1 + 1, dateadd(mod(:i * 7, 366) day to date '2024-01-01'), "
                             "mod(:j * 7, %2) + 1, mod(:j, %3) + 1, 5, 2, mod(:j, %4) + 1, 0, 300 + mod(:i, 700), 0, "
                             "15 + mod(:i, 35), 6 + mod(:i, 14), 0, 'T' || :i || case when mod(:i, 20) = 0 then '**' "
                             "else '' end, '', :i + 1);")
                  .arg(kPedidos)
                  .arg(kClientes)
                  .arg(kVendedores)
                  .arg(kRepresentadas));
    // Every pair of manufacturer and salesperson once: 40 consecutive values of i run through all
    // the manufacturers while the division holds the salesperson still. Row 40 is manufacturer 1
    // with salesperson 1, row 41 manufacturer 2 with salesperson 2. The percentages cycle through
    // 2.5, 5, 7.5 and 0.
    porBlocos(c, 1, kRepresentadas * kVendedores + 1,
              QStringLiteral("insert into IMPREPVEN (ID, CODREP, CODVEN, PERCENTUAL, DES) values (:i, mod(:i, %1) + 1, "
                             "(:i - 1) / %1 + 1, mod(:i, 4) * 2.5, 'IR');")
                  .arg(kRepresentadas));
    // The same pairing stopped at 100 rows, so it is partial on purpose of the range: salespeople
    // 1 and 2 have a row for all 40 manufacturers, salesperson 3 for manufacturers 2 to 21, and
    // the others none.
    porBlocos(c, 1, 101,
              QStringLiteral("insert into VENREPCOM (CODREP, CODVEN, PERCOM, CONCOM) values (mod(:i, %1) + 1, "
                             "(:i - 1) / %1 + 1, 3, 0);")
                  .arg(kRepresentadas));
    c.close();
  }
  db::Connection c(QStringLiteral("bench-comissoes-trans"));
  c.open(transf, QStringLiteral("masterkey"));
  // Manufacturers 10, 20, 30 and 40 get a rate of 0. The orders with PERCOMREP 0 in the main
  // database (9, 49, 89 and so on) all belong to manufacturer 10, so neither the order nor its
  // manufacturer gives them a rate.
  porBlocos(c, 1, kRepresentadas + 1,
            QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, PERCENTUALCOMISSAO, COMIPI) values (:i, "
                           "'FABRICA ' || :i, 'FAB ' || :i, case when mod(:i, 10) = 0 then 0 else 10 end, mod(:i, 2));"));
  porBlocos(c, 1, kVendedores + 1,
            QStringLiteral("insert into VENDEDOR (CODIGO, NOME, EMAIL, COMISSAO) values (:i, 'VENDEDOR ' || :i, "
                           "'v' || :i || '@pelm.com.br', 2);"));
  // Fifty products, P0 to P49, for each manufacturer, which covers every code the order items can
  // name through mod(i + j, 50). Row 405 is product P10 of manufacturer 6.
  porBlocos(c, 0, 50 * kRepresentadas,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, PERCOM) values "
                           "(mod(:i, %1) + 1, 1, :i, 'P' || (:i / %1), 3);")
                .arg(kRepresentadas));
    // an invoice for every other order, its typed commission partly moved
  porBlocos(c, 1, kPedidos / 2 + 1,
            QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                           "DATAFATURAMENTO, CODCLI) values (mod(:i * 2, %1) + 1, 'T' || :i, :i * 2, 600, "
                           "date '2024-01-01', case when mod(:i, 4) = 0 then 30 else 0 end, date '2024-02-01', 1);")
                .arg(kRepresentadas));
  // 13 shares no factor with 20,000, so the titles reach every order, five times each. Titles 1
  // and 20,001 both fall on order 14 and both read 14/1, because their numbers differ by a
  // multiple of 4; SEQ, which is i itself, tells them apart. Only situation 1 has a payment date
  // and a document: the case without an else leaves null in the rest.
  porBlocos(c, 1, kTitulos + 1,
            QStringLiteral("j = mod(i * 13, %1) + 1; insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, "
                           "NRPEDIDO, SITUACAO, SALDOPEDIDO, TITULO, CODCLI, CODVEN, NF, DATAPAGAMENTO, TIPO, DOCUMENTO) "
                           "values (mod(:j, %2) + 1, :i, dateadd(mod(:i, 366) day to date '2024-01-01'), "
                           "100 + mod(:i, 400), :j, mod(:i, 3), 0, :j || '/' || mod(:i, 4), mod(:j * 7, %3) + 1, "
                           "mod(:j, %4) + 1, 'NF' || :j, case when mod(:i, 3) = 1 then date '2024-06-01' end, 0, "
                           "case when mod(:i, 3) = 1 then 'DOC' end);")
                .arg(kPedidos)
                .arg(kRepresentadas)
                .arg(kClientes)
                .arg(kVendedores));
  c.close();
}

// The one installation the three benchmarks share, reached through get().
struct Base {
  testsupport::TestInstallation inst;
  Base() {
    // Before the first dm() call, so that the data module is asked for only once the databases are
    // filled.
    bench::usaCache(inst, QStringLiteral("comissoes"), gera);
    inst.dm();
  }
  static Base& get() { return bench::unico<Base>(); }
};

// The whole of 2024. It is a leap year and the fixture spreads its order, movement and due dates
// over 0 to 365 days from January 1st, so this period leaves none of them out.
reports::Filtros ano(const QVariantMap& opcoes = {}) {
  reports::Filtros f;
  f.inicio = QDate(2024, 1, 1);
  f.fim = QDate(2024, 12, 31);
  f.opcoes = opcoes;
  return f;
}

// Untimed, after the measured runs: every page laid out, as printing and
// saving need them (counters todas_ms, paginas).
void todasAsPaginas(benchmark::State& state, data::DataModule& dm, const reports::Declaracao& d,
                    const reports::Filtros& f) {
  // A report built anew, not one left from the measured runs. Building it falls outside todas_ms,
  // as the timer starts afterwards; without a report the counters are not set.
  auto rel = benchcoleta::monta(state, dm, d, f);
  if (!rel) return;
  QElapsedTimer t;
  t.start();
  QString erro;
  if (!rel->prepare(&erro)) state.SkipWithError(erro.toStdString().c_str());
  state.counters["todas_ms"] = t.nsecsElapsed() / 1e6;
  state.counters["paginas"] = rel->document().pageCount();
}

void BM_Extrato078PrimeiraPagina(benchmark::State& state) {
  data::DataModule& dm = Base::get().inst.dm();
  const reports::Declaracao d = TRepForDet078::declara();
  const reports::Filtros f = ano({{QStringLiteral("ValPed"), true}, {QStringLiteral("ComRep"), true},
                                  {QStringLiteral("ComVen"), true}, {QStringLiteral("ValComRep"), true}});
  // mede receives the two sides as separate callables, the bare reading first and the report
  // second.
  bench::mede(
      state,
      [&](int) {
        // Bound to the same f as the report, so a changed period moves both sides together.
        benchcoleta::leTudo(dm.main(),
                            QStringLiteral("select V.PEDIDO, V.DATAMOVIMENTO, V.NF, V.VALORENTREGUE, V.PERVEN, "
                                           "V.COMISSAOVENDEDOR, V.COMISSAOPEDIDO, V.CODIGOREPRESENTADA, V.CODIGOVENDEDOR, "
                                           "P.VALORPEDIDO, P.PERCOMREP, P.PEDIDO, P.ORDCOM, P.CODIGOFORNECEDOR, "
                                           "P.CODIGOCLIENTE, C.CODIGO, C.NOME, C.NOMEFAN, C.CIDADE from COMVEN V "
                                           "left join CAPPED P on P.PEDIDO = V.PEDIDO left join CLIENTE C on C.CODIGO "
                                           "= P.CODIGOCLIENTE where V.DATAMOVIMENTO between :INI and :FIM"),
                            f.inicio, f.fim);
      },
      [&](int) { return benchcoleta::primeiraPagina(state, dm, d, f); });
  todasAsPaginas(state, dm, d, f);
}
// With manual time the library reports what is handed to SetIterationTime inside the loop, not its
// own clock, and the fixed count replaces its own choice of iterations.
BENCHMARK(BM_Extrato078PrimeiraPagina)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_Debitos081PrimeiraPagina(benchmark::State& state) {
  data::DataModule& dm = Base::get().inst.dm();
  const reports::Declaracao d = TRepForDet081::declara();
  const reports::Filtros f = ano({{QStringLiteral("SitCom"), 0}});
  bench::mede(
      state,
      [&](int) {
        // Titles and orders live in different databases, so the floor is two readings rather than
        // one join.
        benchcoleta::leTudo(dm.trans(),
                            QStringLiteral("select REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, TITULO, NF, "
                                           "DATAPAGAMENTO, DOCUMENTO from DEBCLI where DATAVENCIMENTO between :INI "
                                           "and :FIM"),
                            f.inicio, f.fim);
        // Every order is read, with no period: the titles of the year refer to all 20,000 of them.
        benchcoleta::leTudo(dm.main(),
                            QStringLiteral("select P.PEDIDO, P.CODIGOCLIENTE, P.CODIGOFORNECEDOR, P.CODIGOVENDEDOR, "
                                           "P.PERCOMREP, P.TOTIPI, P.TOTSUBTRI, P.VALORPEDIDO, P.QTDTOTAL, C.CODIGO, "
                                           "C.NOME, C.CGC, C.CIDADE, C.UF, C.CODIGOREGIAO, C.CODGRU, G.DESCRICAO "
                                           "from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE left join "
                                           "GRUCLI G on G.CODIGO = C.CODGRU where P.PEDIDO between 1 and %1")
                                .arg(kPedidos));
      },
      [&](int) { return benchcoleta::primeiraPagina(state, dm, d, f); });
  todasAsPaginas(state, dm, d, f);
}
BENCHMARK(BM_Debitos081PrimeiraPagina)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_Previsao063PrimeiraPagina(benchmark::State& state) {
  data::DataModule& dm = Base::get().inst.dm();
  const reports::Declaracao d = TRepForDet063::declara();
  const reports::Filtros f = ano();
  bench::mede(
      state,
      [&](int) {
        // The floor here is the sum of four statements over both databases, all run in this one
        // callable.
        benchcoleta::leTudo(dm.main(),
                            QStringLiteral("select P.PEDIDO, P.DATAPEDIDO, P.CODIGOFORNECEDOR, P.CODIGOVENDEDOR, "
                                           "P.VALORPEDIDO, P.TOTIPI, P.TOTSUBTRI, P.SALDOPEDIDO, P.LANCADO, P.PERCOMREP, "
                                           "P.PERCOMVEN, C.NOME from CAPPED P left join CLIENTE C on C.CODIGO = "
                                           "P.CODIGOCLIENTE where P.DATAPEDIDO between :INI and :FIM"),
                            f.inicio, f.fim);
        // Only even orders have an invoice in NFPED, so this returns 10,000 rows for the 20,000
        // orders.
        benchcoleta::leTudo(dm.trans(), QStringLiteral("select PEDIDO, NF, COMISSAODIGITADA from NFPED where PEDIDO "
                                                       "between 1 and %1").arg(kPedidos));
        // The fixture's invoice numbers contain the movement's own number, so distinct drops
        // nothing and all 60,000 pairs come back.
        benchcoleta::leTudo(dm.main(), QStringLiteral("select distinct PEDIDO, NF from COMVEN where PEDIDO between 1 "
                                                      "and %1").arg(kPedidos));
        // the items of the orders priced by their products
        benchcoleta::leTudo(dm.main(), QStringLiteral("select I.PEDIDO, I.ITEM, I.PRODUTO, I.FORNECEDOR, I.IPIPER, "
                                                      "I.SUBTRI, I.VALORDIGITADO, I.QTDTOTAL, I.PRECOTOTAL from IMPPED I "
                                                      "join CAPPED P on P.PEDIDO = I.PEDIDO where P.PERCOMREP = 0"));
      },
      [&](int) { return benchcoleta::primeiraPagina(state, dm, d, f); });
  todasAsPaginas(state, dm, d, f);
}
BENCHMARK(BM_Previsao063PrimeiraPagina)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

}  // namespace bench_comissoes
