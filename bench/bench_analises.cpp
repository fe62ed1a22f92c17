// The customer and product analyses over 200,000 orders with 2 million
// items (every column the routines read filled): each gathering as the
// window's worker runs it (connections of its own, its statements, the
// names read once, the sums and the sort) beside the bare statement that
// reads the same orders and items through the same driver, in the same
// iteration. Target: within 2x of bare. And the window's run: the longest
// pass of its event loop from the click to the grid (target: under 50 ms).
//
// The fixture is made once into bench-fixtures/ by the engine itself.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include "data/Records.h"
#include "data/Tables.h"
#include "platform/db/Db.h"
#include "platform/ui/Fields.h"
#include "reports/Execucao.h"
#include "reports/analises/RepIteDet074.h"
#include "reports/analises/RepIteDet096.h"
#include "reports/analises/RepIteDet119.h"
#include "reports/analises/RepIteDet127.h"
#include "support/TestEnv.h"

#include "Coleta.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_analises {

namespace {

// The fixture is built only when one of its files is missing, so a new value for any of these five
// counts takes effect only once both files are deleted. This one must stay a multiple of 10000,
// because the order loop in fixture() always writes whole batches of that size.
constexpr int kPedidos = 200000;
constexpr int kItens = 10;
constexpr int kRepresentadas = 40;
// Orders pick their customer by mod(i * 7, 5000) + 1. As 7 shares no factor with 5000, the orders
// reach every customer, 40 each.
constexpr int kClientes = 5000;
// An order's ten items are ten neighbouring products of its manufacturer. Since the manufacturer
// also follows from the order number, the orders reach 100 of each manufacturer's 400 products, so
// 4,000 products have sales and 12,000 have none.
constexpr int kProdutos = 400;  // per manufacturer

// Executes the text directly instead of preparing it, so the :i and :j of an execute block stay
// the block's own variables and are not taken for named parameters. A failure throws, which stops
// fixture() before it copies a half-filled database.
void executa(db::Connection& c, const QString& sql) {
  QSqlQuery q(c.qt());
  if (!q.exec(sql)) throw db::Error(q.lastError().text());
}

// The main and transfer databases, made once and kept.
QString fixture() {
  const QString dir = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-fixtures")).absolutePath();
  const QString main = dir + QStringLiteral("/analises_200k.fdb"), trans = dir + QStringLiteral("/analises_200k_trans.fdb");
  // Each benchmark comes through here when it makes its installation; only the first run pays for
  // the building.
  if (QFile::exists(main) && QFile::exists(trans)) return dir;
  QDir().mkpath(dir);
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  {
    db::Transaction t(dm.trans());
    // Each manufacturer gets a single class with its own number as code, which lets the items
    // further down use the manufacturer's number for both. The product code is built as 'P2-3' for
    // product 3 of manufacturer 2, and the items must spell it the same way.
    executa(dm.trans(), QStringLiteral(
        "execute block as declare i integer = 1; declare j integer; begin while (i <= %1) do begin "
        "insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO, TIPORELATORIO) values (:i, 'REPRESENTADA ' || :i, "
        "'REP ' || :i, iif(mod(:i, 10) = 0, 1, 0), 1); "
        "insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (:i, :i, 'CLASSE ' || :i); "
        "j = 1; while (j <= %2) do begin "
        "insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, LINHA, PRECO_VENDA, "
        "ATIVADO, COD_BARRA, UNIDADE, EMBALAGEM1, PERCIPI, SUBTRI) values (:i, :i, :j, 'P' || :i || '-' || :j, "
        "'PRODUTO ' || :j || ' DA ' || :i, 'COLECAO ' || mod(:j, 4), mod(:j, 97) + 10.5, 0, '789' || :j, 'PR', "
        "'CX 12', 5, 0); j = j + 1; end i = i + 1; end end")
                              .arg(kRepresentadas)
                              .arg(kProdutos));
    // The 15 salespeople and the 8 regions below match the mod(:i, 15) + 1 and mod(:i, 8) + 1 of
    // the customers; change them together.
    for (int i = 1; i <= 15; ++i)
      data::Records(dm.trans()).insert("VENDEDOR", {{"CODIGO", i}, {"NOME", QStringLiteral("VENDEDOR %1").arg(i)}, {"ATIVADO", 0}});
    for (int i = 1; i <= 8; ++i)
      data::Records(dm.connection(data::tableDef(QStringLiteral("REGIAO")).db))
          .insert("REGIAO", {{"CODIGO", i}, {"DESCRICAO", QStringLiteral("REGIÃO %1").arg(i)}});
    t.commit();
  }
  {
    db::Transaction t(dm.main());
    for (int i = 1; i <= 30; ++i) data::Records(dm.main()).insert("GRUCLI", {{"CODIGO", i}, {"DESCRICAO", QStringLiteral("GRUPO %1").arg(i)}});
    // CODGRU runs from 0 to 30 while the groups are numbered from 1, so the 161 customers whose
    // code is a multiple of 31 point to no group row.
    executa(dm.main(), QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= %1) do begin "
        "insert into CLIENTE (CODIGO, NOME, NOMEFAN, CIDADE, BAIRRO, UF, TELEFONE, FAX, EMAIL, CONTATO, CGC, IE, "
        "SITUACAO, CODIGOREGIAO, CODVEN, CODGRU, SELECIONADO, DATACADASTRO) values (:i, 'CLIENTE ' || :i, 'LOJA ' || :i, "
        "'CIDADE ' || mod(:i, 90), 'BAIRRO ' || mod(:i, 13), 'SP', '(11) 3' || :i, '(11) 9' || :i, 'c' || :i || '@x.com', "
        "'CONTATO ' || :i, '11.' || lpad(:i, 6, '0') || '/0001', '123', mod(:i, 4), mod(:i, 8) + 1, mod(:i, 15) + 1, mod(:i, 31), 0, "
        "date '2020-01-01'); i = i + 1; end end")
                             .arg(kClientes));
    t.commit();
  }
  // One transaction per 10,000 orders and their 100,000 items, 20 in all, so that no single
  // transaction holds the two million items.
  for (int ini = 1; ini <= kPedidos; ini += 10000) {
    db::Transaction t(dm.main());
    // Order 1, for example, goes to customer 8, manufacturer 2 and salesperson 2, dated
    // 2024-01-02, with value 101.3; its items are products 3 to 12, the first with quantity 3 and
    // total 31.5. The order's value is not the sum of its items. Dates cycle through 730 days from
    // 2024-01-01, which puts 100,283 orders in 2024.
    executa(dm.main(), QStringLiteral(
        "execute block as declare i integer; declare j integer; declare r integer; begin i = %1; "
        "while (i < %2) do begin r = mod(:i, %3) + 1; "
        "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO, VALORPEDIDO, TOTIPI, "
        "TOTSUBTRI, QTDTOTAL, CANCELADO, BORDERO, COLECAO, CONDICAOPAGAMENTO, DESMUL) values (:i, mod(:i * 7, %4) + 1, "
        ":r, mod(:i, 15) + 1, dateadd(mod(:i, 730) day to date '2024-01-01'), mod(:i * 13, 99999) / 10.0 + 100, 5, 0, "
        "%5, iif(mod(:i, 50) = 0, 4, 0), mod(:i, 4), 'COLECAO ' || mod(:i, 4), '30/60/90', '10+5'); "
        "j = 1; while (j <= %5) do begin "
        "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, COMPLEMENTO, "
        "QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPI, SUBTRI, DES, VALORDIGITADO) values (:i, :r, :r, "
        "mod(:i + :j, %6) + 1, 'COR', :j, :j, 'P' || :r || '-' || (mod(:i + :j, %6) + 1), 'PRODUTO', 'COMPLEMENTO', "
        "mod(:i + :j, 12) + 1, 10.5, (mod(:i + :j, 12) + 1) * 10.5, 10, 1, 0, '10', 10.5); j = j + 1; end i = i + 1; end end")
                             .arg(ini)
                             .arg(ini + 10000)
                             .arg(kRepresentadas)
                             .arg(kClientes)
                             .arg(kItens)
                             .arg(kProdutos));
    t.commit();
  }
  // Both connections are closed before the files are copied, so the copies are not taken from
  // databases still in use.
  dm.main().close();
  dm.trans().close();
  // Copied under a temporary name and renamed when whole: an interrupted copy never bears the name
  // that the test at the top looks for.
  QFile::copy(inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB")), main + QStringLiteral(".tmp"));
  QFile::copy(inst.file(QStringLiteral("DadosFB/QUIMBPELMTRANS_FB.FDB")), trans + QStringLiteral(".tmp"));
  QFile::rename(trans + QStringLiteral(".tmp"), trans);
  QFile::rename(main + QStringLiteral(".tmp"), main);
  return dir;
}

// fixture() runs as an argument, before the base builds its own installation, so the one used to
// fill the databases is already gone by then. The benchmarks work on copies, and the kept files
// stay as they were made.
struct Instalacao : benchcoleta::Instalacao {
  Instalacao()
      : benchcoleta::Instalacao(fixture(), QStringLiteral("analises_200k.fdb"), QStringLiteral("analises_200k_trans.fdb")) {}
};

template <typename Nua>
void compara(benchmark::State& state, const reports::Declaracao& d, const reports::Filtros& f, Nua nua) {
  // Made before the timing loop, so neither building the fixture nor copying it counts in the
  // figures.
  Instalacao inst;
  benchcoleta::compara(state, inst.inst.dm(), d, f, nua);
}

using benchcoleta::leTudo;

// Both ends are included by the statements' between: 366 days, as 2024 is a leap year.
reports::Filtros ano() {
  reports::Filtros f;
  f.inicio = QDate(2024, 1, 1);
  f.fim = QDate(2024, 12, 31);
  return f;
}

// Holds :INI and :FIM, which leTudo looks for to bind the period. It reads about a million rows
// with no sum or sort, the least work that fetches the same data.
const QString kItensDoAno = QStringLiteral(
    "select P.CODIGOCLIENTE, P.CODIGOFORNECEDOR, P.CODIGOVENDEDOR, I.FORNECEDOR, I.PRODUTO, I.DESCRICAO, I.QTDTOTAL, "
    "I.PRECOTOTAL from CAPPED P join IMPPED I on I.PEDIDO = P.PEDIDO where P.DATAPEDIDO between :INI and :FIM");

}  // namespace

// 074: a year of items summed per product.
static void BM_Analise074(benchmark::State& state) {
  const reports::Filtros f = ano();
  compara(state, TRepForDet074::declara(), f, [&](data::DataModule& dm) { leTudo(dm.main(), kItensDoAno, f.inicio, f.fim); });
}
// With manual time the reported figure is the gathering alone; the bare reading appears only in
// the counters. The fixed count keeps the library from choosing its own number of these long
// iterations.
BENCHMARK(BM_Analise074)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 119: a year of orders, the last purchase of each customer.
static void BM_Analise119(benchmark::State& state) {
  const reports::Filtros f = ano();
  compara(state, TRepForDet119::declara(), f, [&](data::DataModule& dm) {
    // One row per order, with the customer's columns repeated in each; the items are not touched.
    leTudo(dm.main(), QStringLiteral("select P.CODIGOCLIENTE, P.CODIGOFORNECEDOR, P.DATAPEDIDO, P.PEDIDO, C.NOME, C.TELEFONE, "
                                     "C.EMAIL, C.CIDADE, C.UF from CAPPED P join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                                     "where P.DATAPEDIDO between :INI and :FIM"),
           f.inicio, f.fim);
  });
}
BENCHMARK(BM_Analise119)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 127: the customers' shares of a year.
static void BM_Analise127(benchmark::State& state) {
  const reports::Filtros f = ano();
  compara(state, TRepForDet127::declara(), f, [&](data::DataModule& dm) {
    // The order header alone is enough here, so this floor is far lower than that of the analyses
    // that read items.
    leTudo(dm.main(), QStringLiteral("select P.CODIGOCLIENTE, P.VALORPEDIDO, P.TOTIPI, P.QTDTOTAL from CAPPED P "
                                     "where P.DATAPEDIDO between :INI and :FIM"),
           f.inicio, f.fim);
  });
}
BENCHMARK(BM_Analise127)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 096: three quarters side by side.
static void BM_Analise096(benchmark::State& state) {
  reports::Filtros f;
  const QDate ini[] = {QDate(2024, 1, 1), QDate(2024, 4, 1), QDate(2024, 7, 1)};
  for (int i = 0; i < 3; ++i) {
    f.opcoes.insert(QStringLiteral("Ini%1").arg(i), ini[i]);
    // Three months on and one day back gives the quarter's last day: 2024-04-01 becomes
    // 2024-06-30.
    f.opcoes.insert(QStringLiteral("Fin%1").arg(i), ini[i].addMonths(3).addDays(-1));
  }
  compara(state, TRepForDet096::declara(), f, [&](data::DataModule& dm) {
    // The three quarters touch, so one span from January to September reads the same orders in a
    // single pass.
    leTudo(dm.main(), QStringLiteral("select P.DATAPEDIDO, I.PRODUTO, I.QTDTOTAL, I.PRECOTOTAL from CAPPED P "
                                     "join IMPPED I on I.PEDIDO = P.PEDIDO where P.DATAPEDIDO between :INI and :FIM"),
           QDate(2024, 1, 1), QDate(2024, 9, 30));
  });
}
BENCHMARK(BM_Analise096)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 074 from its window: the longest pass of the event loop while the
// worker sums a year of items and the grid fills.
static void BM_Analise074SemTravar(benchmark::State& state) {
  Instalacao inst;
  testsupport::ScriptedDialogs dialogs;
  double maior = 0;
  for (auto _ : state) {
    // A new window each time, so no run finds a grid already filled. It lives on the stack, which
    // is why maiorPassagem turns off deletion on close.
    TRepForDet074 w;
    maior = std::max(maior, benchcoleta::maiorPassagem(w, QDate(2024, 1, 1), QDate(2024, 12, 31)));
  }
  // The worst pass over all iterations, not a mean. The time the library reports beside it also
  // includes making and destroying the window.
  state.counters["maior_travamento_ms"] = maior;
}
BENCHMARK(BM_Analise074SemTravar)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace bench_analises
