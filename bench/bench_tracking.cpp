// Order search over 200,000 orders with 2 million items: by period (the
// order search's list with names and first invoices), against the bare
// statement over CAPPED run in the same iteration; and by customer name
// (the orders of the customers a name's start finds) over an office's
// 100,000 customers, against the plan such a search should have (the
// customers by the name's index, their orders by the customer's). Target:
// under 100 ms a search and within 2x of the bare statements.
//
// BM_OrderSearch059Window is the order search as the user has it: the
// window's "Executar Pesquisa" over a 20-day period (about 2,100 orders)
// until the grid is painted and the event loop idle, beside the floor of
// the same rows: the list's statement and its invoice lookups, every value
// fetched, in the same iteration. Target: within 2x.
//
// BM_OrderCycle083Window is the order cycle as the user opens it from a
// list: window 083 opened through the window registry (built at the first
// opening, then kept and made clean for each next one), shown on an order
// with three invoices, nine titles and three commission movements, painted
// until the event loop is idle, and closed; BM_OrderCycle083Refresh is "Ordena" on the open window (the
// cycle read and drawn again, as after every correction). Beside each, the
// floor in the same iteration: the same rows through the same driver (the
// order's row, the four names, the titles, invoices and movements), every
// value fetched.
//
// The databases are made once and kept under the build folder
// (bench_cache/tracking2_<orders>); the size is --tracking_pedidos=N (or
// REPPELM_BENCH_PEDIDOS), ten items an order, every other order invoiced
// with three titles and a commission movement.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QHeaderView>
#include <QTableView>
#include <benchmark/benchmark.h>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/db/Db.h"
#include "support/TestEnv.h"
#include "platform/ui/Fields.h"
#include "tracking/GradePedidos.h"
#include "tracking/Pesquisa.h"
#include "tracking/RepIteDet059.h"
#include "tracking/RepIteDet083.h"
#include "platform/core/Format.h"
#include "reports/Tabela.h"
#include "Mede.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_tracking {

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
    // the salesperson's commission movement of each invoice
    db::Transaction comissoes(c);
    bloco(c, QStringLiteral("execute block as declare variable i integer = 2; begin while (i <= %1) do begin "
                            "insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, "
                            "PERVEN, CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, COMISSAOARECEBER, "
                            "COMISSAOPEDIDO, COMISSAOVENDEDOR, COMISSAODIGITADA, NF, PEDREP) values (:i, 1, "
                            "date '2020-02-01', mod(:i * 7919, %2) + 1, mod(:i, 40) + 1, 5, 2, mod(:i, 20) + 1, 0, "
                            "100, 5, 5, 2, 0, 'NF' || :i, '0'); i = i + 2; end end")
                       .arg(pedidos)
                       .arg(kClientes));
    comissoes.commit();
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
    // and its customer's three titles (numbered per manufacturer)
    bloco(c, QStringLiteral("execute block as declare variable i integer = 2; declare variable j integer; begin "
                            "while (i <= %1) do begin j = 1; while (j <= 3) do begin "
                            "insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, "
                            "SALDOPEDIDO, TITULO, CODCLI, CODVEN, NF, DATAPAGAMENTO, NRDIASATRASO, TIPO, DOCUMENTO) "
                            "values (mod(:i, 20) + 1, :i * 3 + :j, dateadd(30 * :j day to date '2020-02-01'), "
                            "33.33, :i, iif(:j = 1, 1, 0), 0, 'NF' || :i || '/' || :j, mod(:i * 7919, %2) + 1, "
                            "mod(:i, 40) + 1, 'NF' || :i, iif(:j = 1, date '2020-03-02', null), 0, 0, 'BOLETO'); "
                            "j = j + 1; end i = i + 2; end end")
                       .arg(pedidos)
                       .arg(kClientes));
    t.commit();
    c.close();
  }
}

QVector<int> ciclosRealistas(data::DataModule& dm, int pedidos);

struct Base {
  testsupport::TestInstallation inst;
  int pedidos = tamanho();
  QVector<int> m_ciclos;
  // The orders whose cycles window 083 opens, made at the first use.
  const QVector<int>& ciclos() {
    if (m_ciclos.isEmpty()) m_ciclos = ciclosRealistas(inst.dm(), pedidos);
    return m_ciclos;
  }

  Base() {
    bench::usaCache(inst, QStringLiteral("tracking2_%1").arg(pedidos),
                    [this](const QString& principal, const QString& transf) { gera(principal, transf, pedidos); });
    tracking::garanteIndices(inst.dm());
  }

  static Base& get() { return bench::unico<Base>(); }
};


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
  bench::mede(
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

// An office's installation (100,000 customers with names as they come,
// 200,000 orders): the name's start a user types finds a handful of
// customers among thousands that share its first words.
struct Escritorio : bench::ClientesDoEscritorio {
  testsupport::TestInstallation inst;
  QStringList nomes;
  Escritorio() {
    bench::abreEscritorio(inst);
    tracking::garanteIndices(inst.dm());
    db::Query q(inst.dm().main(), QStringLiteral("select NOME from CLIENTE where CODIGO = :C"));
    for (int i = 0; i < 50; ++i) {
      q.bind(QStringLiteral("C"), 1 + (i * 4999) % bench::kEscritorioClientes).exec();
      // the name less its last two words (a surname and the firm's kind)
      if (q.next()) nomes << q.valueAt(0).toString().section(QLatin1Char(' '), 0, -3);
    }
  }
};

void BM_OrderSearchByCustomerName(benchmark::State& state) {
  Escritorio& b = bench::unico<Escritorio>();
  auto& dm = b.inst.dm();
  auto nome = [&b](int i) { return b.nomes[i % b.nomes.size()]; };
  // the floor: the plan a search like this should have, whatever the
  // engine's estimates: the customers by the name's index, then each
  // one's orders by the customer's index, every value fetched, through the
  // same kept statements the search reads with
  const QString clientes = QStringLiteral("select CODIGO from CLIENTE where NOME starting with :N");
  const QString pedidos = QStringLiteral(
      "select c.BORDERO, c.SEL, c.PEDIDO, c.PEDIDOVENDEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.QTDTOTAL, "
      "c.CODIGOFORNECEDOR, c.CODIGOCLIENTE, c.CODIGOVENDEDOR, c.CONDICAOPAGAMENTO, c.DATAENTREGA, "
      "c.DATAPROGRAMACAO, c.DESMUL from CAPPED c where c.CODIGOCLIENTE = :C");
  int linhas = 0;
  bench::mede(
      state,
      [&](int i) {
        const auto codigos = dm.main().read(clientes, {{QStringLiteral("N"), nome(i)}});
        for (const QVariantList& c : codigos) {
          const auto rows = dm.main().read(pedidos, {{QStringLiteral("C"), c.value(0)}});
          for (const QVariantList& r : rows) benchmark::DoNotOptimize(r);
        }
      },
      [&](int i) {
        tracking::Filtro f;
        f.inicioNomeCliente = nome(i);
        const int n = int(tracking::pedidosDoCliente(dm, f).size());
        linhas += n;
        return n;
      });
  if (linhas == 0) state.SkipWithError("a pesquisa não achou pedido algum");
  state.counters["load"] = bench::carga();
}

// Runs the floor and the window's path in each iteration (both warmed by
// the caller) and reports their medians, the window's UI-thread CPU and the
// longest event-loop stall it left in parada.
template <typename Nua, typename Janela>
void medeJanela(benchmark::State& state, Nua nua, Janela janela, double& parada) {
  parada = 0;
  std::vector<double> nossa, base, cpu;
  int linhas = 0, i = 1;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    nua(i);
    base.push_back(t.nsecsElapsed() / 1e6);
    t.restart();
    const double cpu0 = bench::uiCpuMs();
    linhas = janela(i);
    const double ms = t.nsecsElapsed() / 1e6;
    nossa.push_back(ms);
    cpu.push_back(bench::uiCpuMs() - cpu0);
    state.SetIterationTime(ms / 1000);
    ++i;
  }
  state.counters["ours_ms"] = bench::median(nossa);
  state.counters["ui_cpu_ms"] = bench::median(cpu);
  state.counters["bare_ms"] = bench::median(base);
  state.counters["ratio"] = bench::median(nossa) / std::max(1e-9, bench::median(base));
  state.counters["rows"] = linhas;
  state.counters["stall_ms"] = parada;
}

// The search window on the screen, its own first search done, untimed.
void mostra(TRepForDet059& w) {
  w.resize(1200, 700);
  bench::Pintura p(&w);
  w.show();
  p.espera();
}

// The 20-day period of an iteration, over the fixture's five and a half years.
std::pair<QDate, QDate> vinteDias(int i) {
  const QDate fim = kInicio.addDays(100 + (i * 37) % (kDias - 200));
  return {fim.addDays(-19), fim};
}

void BM_OrderSearch059Window(benchmark::State& state) {
  Base& b = Base::get();
  auto& dm = b.inst.dm();
  // the floor: the list's statement and the invoices of its orders (bound
  // lists of 256, as the search sends them), every value fetched
  db::Query capa(dm.main());
  capa.prepare(QStringLiteral(
      "select c.CANCELADO, c.BORDERO, c.PEDIDO, c.PEDIDOVENDEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.QTDTOTAL, "
      "c.CODIGOFORNECEDOR, c.CODIGOCLIENTE, c.CODIGOVENDEDOR, c.CONDICAOPAGAMENTO, c.DATAENTREGA, "
      "c.DATAPROGRAMACAO, c.DESMUL, c.ORDCOM, c.PEDSEQREP, cl.NOME as NOMECLIENTE "
      "from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE "
      "where c.DATAPEDIDO between :I and :F order by c.PEDIDO"));
  constexpr int kLote = 256;
  QString sql = QStringLiteral("select PEDIDO, NF, DATAFATURAMENTO from NFPED where PEDIDO in (");
  for (int i = 0; i < kLote; ++i) sql += (i ? QStringLiteral(",:P%1") : QStringLiteral(":P%1")).arg(i);
  db::Query notas(dm.trans());
  notas.prepare(sql + QStringLiteral(") order by PEDIDO, DATAFATURAMENTO, NF"));
  auto nua = [&](int i) {
    const auto [ini, fim] = vinteDias(i);
    capa.bind(QStringLiteral("I"), ini).bind(QStringLiteral("F"), fim).exec();
    QVector<int> pedidos;
    while (capa.next()) {
      for (int c = 0; c < 17; ++c) benchmark::DoNotOptimize(capa.valueAt(c));
      pedidos << capa.valueAt(2).toInt();
    }
    for (qsizetype de = 0; de < pedidos.size(); de += kLote) {
      for (int k = 0; k < kLote; ++k)
        notas.bind(QStringLiteral("P%1").arg(k), pedidos[de + k < pedidos.size() ? de + k : de]);
      notas.exec();
      le(notas);
    }
  };

  TRepForDet059 w;
  mostra(w);
  double parada = 0;
  auto janela = [&](int i) {
    const auto [ini, fim] = vinteDias(i);
    w.DatPedIni->setDate(ini);
    w.DatPedFin->setDate(fim);
    w.Executa->click();
    w.Lista->grade()->viewport()->repaint();
    bench::runUntilIdle(parada);
    return int(w.Lista->linhas().size());
  };
  // both warmed as the program's query is after its first run
  nua(0);
  janela(0);
  medeJanela(state, nua, janela, parada);
  w.close();
}

// One customer's orders through the window, as the user asks for them:
// over an office's installation (100,000 customers, 200,000 orders), the
// customer chosen in 059's filter and every year of the fixture, "Executar
// Pesquisa" until the grid is painted and the event loop idle (the
// customer's two orders). Beside it in the same iteration the floor of the
// same rows: the list's statement for the customer, its orders' invoices
// (a bound list of 256, as the search sends it) and the names of their
// manufacturers, each through a statement the driver keeps prepared
// (prepared by the warm-up, as the window's are after its first search),
// every value fetched. The statements each search prepared are counted
// (prepares_per_search; the floor prepares none). Beside both, a fuller
// floor (full_ms): the same reads and their rows' texts drawn by a plain
// grid of the window's grid's size, columns and font over the same kind
// of model, shown apart (the order lists draw with Qt's own delegate, as
// it does).
void BM_OrderSearch059OneCustomer(benchmark::State& state) {
  Escritorio& b = bench::unico<Escritorio>();
  auto& dm = b.inst.dm();
  const QDate ini = kInicio, fim = kInicio.addDays(kDias);
  auto cliente = [](int i) { return 1 + (i * 4999) % bench::kEscritorioClientes; };
  const QString capa = QStringLiteral(
      "select c.CANCELADO, c.BORDERO, c.PEDIDO, c.PEDIDOVENDEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.QTDTOTAL, "
      "c.CODIGOFORNECEDOR, c.CODIGOCLIENTE, c.CODIGOVENDEDOR, c.CONDICAOPAGAMENTO, c.DATAENTREGA, "
      "c.DATAPROGRAMACAO, c.DESMUL, c.ORDCOM, c.PEDSEQREP, cl.NOME as NOMECLIENTE "
      "from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE "
      "where c.DATAPEDIDO between :I and :F and c.CODIGOCLIENTE = :C order by ") +
      data::sortedBy(QStringLiteral("c.PEDIDO"));
  constexpr int kLote = 256;
  QString notas = QStringLiteral("select PEDIDO, NF, DATAFATURAMENTO from NFPED where PEDIDO in (");
  for (int i = 0; i < kLote; ++i) notas += (i ? QStringLiteral(",:P%1") : QStringLiteral(":P%1")).arg(i);
  notas += QStringLiteral(") order by PEDIDO, DATAFATURAMENTO, NF");
  const QString nome = QStringLiteral("select NOME from REPRES where CODIGO = :C");
  // the floor's rows as texts, in the window's columns
  QVector<QStringList> textos;
  auto nua = [&](int i) {
    int campos = 0;
    QVector<int> pedidos;
    QSet<int> representadas;
    const QVector<QVariantList> capas = dm.main().read(capa, {{QStringLiteral("I"), ini}, {QStringLiteral("F"), fim},
                                                             {QStringLiteral("C"), cliente(i)}});
    for (const QVariantList& r : capas) {
      for (const QVariant& v : r) campos += v.isNull() ? 0 : 1;
      pedidos << r.value(2).toInt();
      representadas << r.value(7).toInt();
    }
    QHash<int, QString> nfs;
    for (qsizetype de = 0; de < pedidos.size(); de += kLote) {
      db::Params p;
      for (int k = 0; k < kLote; ++k) p.insert(QStringLiteral("P%1").arg(k), pedidos[de + k < pedidos.size() ? de + k : de]);
      for (const QVariantList& r : dm.trans().read(notas, p)) {
        for (const QVariant& v : r) campos += v.isNull() ? 0 : 1;
        if (!nfs.contains(r.value(0).toInt())) nfs.insert(r.value(0).toInt(), r.value(1).toString());
      }
    }
    QHash<int, QString> nomes;
    for (const int r : representadas)
      for (const QVariantList& n : dm.trans().read(nome, {{QStringLiteral("C"), r}})) nomes.insert(r, n.value(0).toString());
    benchmark::DoNotOptimize(campos);
    textos.clear();
    for (const QVariantList& r : capas) {
      const QString data = r.value(4).toDate().toString(QStringLiteral("dd/MM/yyyy"));
      textos.push_back({r.value(0).toInt() > 3 ? QStringLiteral("C") : QStringLiteral(" "), r.value(2).toString(),
                        nfs.value(r.value(2).toInt(), QStringLiteral("NAO FATURADO")), data,
                        core::formatFloat(QStringLiteral("##,###,##0.00"), r.value(5).toDouble()),
                        r.value(14).toString(), r.value(15).toString(), r.value(11).toString(),
                        nomes.value(r.value(7).toInt()), r.value(16).toString(), r.value(10).toString(),
                        r.value(11).toString(), r.value(13).toString()});
    }
  };

  TRepForDet059 w;
  mostra(w);
  double parada = 0;
  long preparos = 0;
  int buscas = 0;
  auto janela = [&](int i) {
    // the customer as its lookup leaves it chosen
    w.CodCliFil = cliente(i);
    w.DatPedIni->setDate(ini);
    w.DatPedFin->setDate(fim);
    const long antes = bench::preparos();
    w.Executa->click();
    w.Lista->grade()->viewport()->repaint();
    bench::runUntilIdle(parada);
    preparos += bench::preparos() - antes;
    ++buscas;
    return int(w.Lista->linhas().size());
  };
  // the fuller floor's grid: as the window's, in a window of its own that
  // leaves the search window the active one
  QTableView piso;
  reports::ModeloGrade modelo(
      &piso, [&] { return int(textos.size()); }, [&](int l, int c) { return textos.at(l).value(c); });
  QStringList titulos;
  for (int c = 0; c < w.Lista->grade()->model()->columnCount(); ++c)
    titulos << w.Lista->grade()->model()->headerData(c, Qt::Horizontal).toString();
  modelo.setTitulos(titulos);
  piso.setModel(&modelo);
  piso.setFont(w.Lista->grade()->font());
  piso.verticalHeader()->setDefaultSectionSize(w.Lista->grade()->verticalHeader()->defaultSectionSize());
  for (int c = 0; c < titulos.size(); ++c) piso.setColumnWidth(c, w.Lista->grade()->columnWidth(c));
  piso.resize(w.Lista->grade()->size());
  piso.setAttribute(Qt::WA_ShowWithoutActivating);
  {
    bench::Pintura p(&piso);
    piso.show();
    p.espera();
  }
  std::vector<double> nuas, cheio;
  auto nuaComGrade = [&](int i) {
    QElapsedTimer t;
    t.start();
    nua(i);
    nuas.push_back(t.nsecsElapsed() / 1e6);
    modelo.recarrega();
    piso.viewport()->repaint();
    double quieto = 0;
    bench::runUntilIdle(quieto);
    cheio.push_back(t.nsecsElapsed() / 1e6);
  };
  nuaComGrade(0);
  janela(0);
  preparos = buscas = 0;
  nuas.clear();
  cheio.clear();
  medeJanela(state, nuaComGrade, janela, parada);
  // the bare reads timed apart from the drawing, in the same iterations
  const double ours = state.counters["ours_ms"];
  state.counters["bare_ms"] = bench::median(nuas);
  state.counters["ratio"] = ours / std::max(1e-9, bench::median(nuas));
  state.counters["full_ms"] = bench::median(cheio);
  state.counters["full_ratio"] = ours / std::max(1e-9, bench::median(cheio));
  state.counters["prepares_per_search"] = double(preparos) / std::max(1, buscas);
  w.close();
}

// The orders whose cycles the window opens: invoiced ones spread over the
// fixture, each given two more invoices with their titles and movements
// (in this run's copy of the databases).
QVector<int> ciclosRealistas(data::DataModule& dm, int pedidos) {
  QVector<int> out;
  for (int k = 1; k <= 15; ++k) out << 2 * (k * (pedidos / 2) / 16);
  db::Transaction tm(dm.main()), tt(dm.trans());
  db::Query nf(dm.trans(), QStringLiteral(
      "insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI, QTDFAT, "
      "CODTRA) values (:R, :NF, :P, 250.5, date '2020-01-01', 0, :D, 1, 4, 1)"));
  db::Query tit(dm.trans(), QStringLiteral(
      "insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO, TITULO, "
      "CODCLI, CODVEN, NF, NRDIASATRASO, TIPO, DOCUMENTO) values (:R, :S, :D, 83.5, :P, 0, 0, :T, 1, 1, :NF, 0, 0, "
      "'BOLETO')"));
  db::Query com(dm.main(), QStringLiteral(
      "insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN, "
      "CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, COMISSAOARECEBER, COMISSAOPEDIDO, COMISSAOVENDEDOR, "
      "COMISSAODIGITADA, NF, PEDREP) values (:P, :S, :D, 1, 1, 5, 2, :R, 0, 250.5, 12.5, 12.5, 5.01, 0, :NF, '0')"));
  int seq = 10000000;
  for (const int p : out) {
    const int rep = p % 20 + 1;
    for (int n = 2; n <= 3; ++n) {
      const QString numero = QStringLiteral("NF%1-%2").arg(p).arg(n);
      const QDate fat = QDate(2020, 2, 1).addDays(15 * n);
      nf.bind(QStringLiteral("R"), rep).bind(QStringLiteral("NF"), numero).bind(QStringLiteral("P"), p)
          .bind(QStringLiteral("D"), fat).exec();
      for (int j = 1; j <= 3; ++j)
        tit.bind(QStringLiteral("R"), rep).bind(QStringLiteral("S"), ++seq).bind(QStringLiteral("D"), fat.addDays(30 * j))
            .bind(QStringLiteral("P"), p).bind(QStringLiteral("T"), QString(numero + QStringLiteral("/%1").arg(j)))
            .bind(QStringLiteral("NF"), numero).exec();
      com.bind(QStringLiteral("P"), p).bind(QStringLiteral("S"), n).bind(QStringLiteral("D"), fat)
          .bind(QStringLiteral("R"), rep).bind(QStringLiteral("NF"), numero).exec();
    }
  }
  tt.commit();
  tm.commit();
  return out;
}

// The floor of an order's cycle: the same rows through the same driver,
// every value fetched, in one transaction a database started and committed
// in the iteration (a snapshot kept open across a look at the window would
// not see other workstations' changes), the statements prepared in it (the
// driver ties a statement to the transaction it was prepared in).
struct CicloNu {
  data::DataModule& dm;
  int le(int pedido) {
    db::Transaction tm(dm.main()), tt(dm.trans());
    db::Query capa(dm.main(), QStringLiteral("select * from CAPPED where PEDIDO = :P"));
    capa.bind(QStringLiteral("P"), pedido).exec();
    if (!capa.next()) return 0;
    const QSqlRecord r = capa.record();
    for (int c = 0; c < r.count(); ++c) benchmark::DoNotOptimize(capa.valueAt(c));
    auto codigo = [&](const char* coluna) { return capa.toInt(QString::fromLatin1(coluna)); };
    auto leia = [](db::Connection& c, const QString& sql, const QVariant& valor) {
      db::Query q(c, sql);
      return bench_tracking::le(q.bind(QStringLiteral("V"), valor).exec());
    };
    int n = 1;
    n += leia(dm.trans(), QStringLiteral("select NOME from VENDEDOR where CODIGO = :V"), codigo("CODIGOVENDEDOR"));
    n += leia(dm.trans(), QStringLiteral("select NOME, CASADECIMAL from REPRES where CODIGO = :V"),
              codigo("CODIGOFORNECEDOR"));
    n += leia(dm.main(), QStringLiteral("select NOME from CLIENTE where CODIGO = :V"), codigo("CODIGOCLIENTE"));
    n += leia(dm.trans(), QStringLiteral("select DESCRICAO from TRANSP where CODIGO = :V"),
              codigo("CODIGOTRANSPORTADORA"));
    n += leia(dm.trans(), QStringLiteral(
        "select TITULO, DATAVENCIMENTO, VALOR, NF, DATAPAGAMENTO, DOCUMENTO, SITUACAO, REPRESENTADA, SEQ "
        "from DEBCLI where NRPEDIDO = :V order by NF, DATAVENCIMENTO, TITULO"), pedido);
    n += leia(dm.trans(), QStringLiteral("select NF, PEDIDO, DATAPEDIDO, DATAFATURAMENTO, VALOR, QTDFAT, CODTRA, "
                                         "REP from NFPED where PEDIDO = :V order by DATAFATURAMENTO, NF"), pedido);
    n += leia(dm.main(), QStringLiteral("select PEDIDO, NF, DATAMOVIMENTO, COMISSAOVENDEDOR, CODIGOVENDEDOR, SEQ "
                                        "from COMVEN where PEDIDO = :V order by SEQ"), pedido);
    tt.commit();
    tm.commit();
    return n;
  }
};

void pinta(TRepForDet083& w) {
  for (QTableView* g : {w.DBGrid1, w.DBGridDebCli, w.DBGrid3, w.DBGrid2}) g->viewport()->repaint();
}

int linhasDoCiclo(const TRepForDet083& w) {
  int n = 0;
  for (QTableView* g : {w.DBGrid1, w.DBGridDebCli, w.DBGrid3, w.DBGrid2}) n += g->model()->rowCount();
  return n;
}

void BM_OrderCycle083Window(benchmark::State& state) {
  Base& b = Base::get();
  const QVector<int>& pedidos = b.ciclos();
  CicloNu nua{b.inst.dm()};
  auto pedido = [&](int i) { return pedidos[i % pedidos.size()]; };
  // the window opened on the order as the lists open it, painted until
  // idle, then closed: what a look at one order's cycle from a list costs
  // (the first opening, which builds the window, is the warm-up)
  double parada = 0;
  auto janela = [&](int i) {
    // until the window manager has mapped it and it is drawn
    bench::Pintura p;
    auto* w = static_cast<TRepForDet083*>(
        app::WindowRegistry::instance().showModeless(83, {{QStringLiteral("Pedido"), pedido(i)}}));
    p.janela(w);
    w->resize(1100, 700);
    pinta(*w);
    p.espera(parada);
    w->close();
    return linhasDoCiclo(*w);
  };
  nua.le(pedido(0));
  janela(0);
  medeJanela(state, [&](int i) { nua.le(pedido(i)); }, janela, parada);
}

void BM_OrderCycle083Refresh(benchmark::State& state) {
  Base& b = Base::get();
  const QVector<int>& pedidos = b.ciclos();
  CicloNu nua{b.inst.dm()};
  auto pedido = [&](int i) { return pedidos[i % pedidos.size()]; };
  TRepForDet083 w;
  w.Pedido = pedido(0);
  w.resize(1100, 700);
  double parada = 0;
  {
    bench::Pintura p(&w);
    w.show();
    p.espera(parada);
  }
  auto janela = [&](int i) {
    w.Pedido = pedido(i);
    w.Ordena->click();
    pinta(w);
    bench::runUntilIdle(parada);
    return linhasDoCiclo(w);
  };
  nua.le(pedido(0));
  medeJanela(state, [&](int i) { nua.le(pedido(i)); }, janela, parada);
  w.close();
}

}  // namespace

BENCHMARK(BM_OrderCycle083Window)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_OrderCycle083Refresh)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_OrderSearch059Window)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_OrderSearch059OneCustomer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_OrderSearchByPeriod)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_OrderSearchByCustomerName)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace bench_tracking
