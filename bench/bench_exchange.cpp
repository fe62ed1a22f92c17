// Order exchange at the scale of a busy salesperson's week: a packet of 500
// orders of 20 items (each item with a discount, each order with two over
// the total, a customer per ten orders). Import: the archive unpacked, read
// and every order written in its own transaction at the central office,
// against the bare insert of the same rows through the record layer in one
// transaction. Build: the packet of the 500 orders made and archived,
// against the bare read of its rows. Target: within 2x of each baseline.
#include <QElapsedTimer>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <memory>

#include "data/DataModule.h"
#include "data/Records.h"
#include "exchange/Importa.h"
#include "exchange/Pacote.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_exchange {

namespace {

constexpr int kPedidos = 500;
constexpr int kItens = 20;
const char* const kTabelas[] = {"PERMUL", "PERMULFIN", "IMPPED", "CAPPED"};

struct Cenario {
  std::unique_ptr<testsupport::TestInstallation> vendedor, central;
  QList<int> pedidos;
  // the packet's rows as the bare insert writes them
  std::vector<std::pair<QString, data::Values>> linhas;

  Cenario() {
    vendedor = std::make_unique<testsupport::TestInstallation>();
    vendedor->dm();
    central = std::make_unique<testsupport::TestInstallation>();
    central->dm();
    for (data::DataModule* dm : {&vendedor->dm(), &central->dm()}) {
      data::Records t(dm->trans());
      t.insert("REPRES", {{"CODIGO", 10}, {"NOME", "CALCADOS SUL"}, {"CNPJ", "22.333.444/0001-05"}, {"PEDSEQ", 41}});
    }
    data::Work w(vendedor->dm(), {data::DbKind::Main});
    const QString cnpjs[] = {QStringLiteral("11.222.333/0001-81"), QStringLiteral("11.444.777/0001-61")};
    for (int c = 1; c <= kPedidos / 10; ++c)
      w.insert("CLIENTE", {{"CODIGO", c}, {"NOME", QStringLiteral("LOJA %1 CALCADOS LTDA").arg(c)},
                           {"CGC", cnpjs[c % 2]}, {"DATACADASTRO", QDate(2025, 1, 2)}, {"CODIGOTRANSPORTADORA", 1},
                           {"CODIGOREGIAO", 1}, {"CODVEN", 3}, {"RUA", "RUA DAS FLORES, 100"}, {"CIDADE", "CAMPINAS"},
                           {"UF", "SP"}, {"OBSERVACAO", "cliente desde 2010, paga em dia"}});
    for (int p = 1; p <= kPedidos; ++p) {
      w.insert("CAPPED", {{"PEDIDO", p}, {"PEDIDOVENDEDOR", 0}, {"CODIGOVENDEDOR", 3}, {"CODIGOCLIENTE", 1 + p % (kPedidos / 10)},
                          {"CODIGOFORNECEDOR", 10}, {"CODIGOTRANSPORTADORA", 1}, {"DATAPEDIDO", QDate(2026, 12, 10)},
                          {"DATAENTREGA", "15/01/2027"}, {"COMPRADOR", "JOÃO"}, {"CONDICAOPAGAMENTO", "30/60/90"},
                          {"OBSERVACAO", "Entregar após as 14h; conferir a grade"}, {"VALORPEDIDO", 1000.0 + p},
                          {"QTDTOTAL", 240.0}, {"DESMUL", "5+3"}, {"BORDERO", 0}, {"PERCOMVEN", 2.5}, {"SEL", " "}});
      for (int i = 1; i <= kItens; ++i) {
        w.insert("IMPPED", {{"PEDIDO", p}, {"FORNECEDOR", 10}, {"CLASSE", 2}, {"SEQUSUARIO", i}, {"COR", "AZUL MARINHO"},
                            {"SEQ", i}, {"ITEM", i}, {"PRODUTO", QStringLiteral("S%1").arg(i)}, {"QTDTOTAL", 12.0},
                            {"PRECOUNITARIO", 49.9}, {"PRECOTOTAL", 598.8}, {"DESCRICAO", "SANDALIA DE COURO"},
                            {"TIPO", "A"}, {"T1", 2.0}, {"T2", 4.0}, {"T3", 6.0}, {"PERCDES", 5.0}, {"IPI", 0.0},
                            {"IPIPER", 0.0}, {"VALORDIGITADO", 49.9}, {"SUBTRI", 0.0}, {"VALLIQCOMIMP", 568.86},
                            {"CODESC", 0}, {"COMDES", "5"}});
        w.insert("PERMUL", {{"PEDIDO", p}, {"ITEM", i}, {"PRODUTO", QStringLiteral("S%1").arg(i)}, {"COR", "AZUL MARINHO"},
                            {"SEQ", 1}, {"PERCENTUAL", 5.0}});
      }
      w.insert("PERMULFIN", {{"PEDIDO", p}, {"SEQ", 1}, {"PERCENTUAL", 2.0}});
      w.insert("PERMULFIN", {{"PEDIDO", p}, {"SEQ", 2}, {"PERCENTUAL", 1.0}});
      pedidos << p;
    }
    w.commit();
    data::Records r(vendedor->dm().main());
    for (const char* t : kTabelas)
      for (const data::Row& row : r.list(QString::fromLatin1(t))) {
        data::Values v;
        for (const QString& c : row.names()) v.set(c, row.value(c));
        linhas.emplace_back(QString::fromLatin1(t), v);
      }
  }

  void limpaCentral() {
    data::Work w(central->dm(), {data::DbKind::Main});
    for (const char* t : kTabelas) w.remove(QString::fromLatin1(t), {});
    w.remove("CLIENTE", {});
    w.commit();
    data::Records(central->dm().trans()).remove("CONTPED", {});
  }
};

Cenario& cenario() {
  static Cenario c;
  return c;
}

// The bare baseline and the measured path in each iteration; the path's
// time reported with the baseline's beside it. antes runs untimed first.
template <typename Antes, typename Nua, typename Medida>
void mede(benchmark::State& state, Antes antes, Nua nua, Medida medida) {
  double somaNua = 0, somaMedida = 0;
  int n = 0;
  for (auto _ : state) {
    antes();
    QElapsedTimer t;
    t.start();
    nua();
    const double tn = t.nsecsElapsed() / 1e9;
    antes();
    t.restart();
    if (!medida()) state.SkipWithError("o pacote não levou todos os pedidos");
    const double tm = t.nsecsElapsed() / 1e9;
    state.SetIterationTime(tm);
    somaNua += tn;
    somaMedida += tm;
    ++n;
  }
  state.counters["bare_ms"] = somaNua * 1000 / std::max(1, n);
  state.counters["ratio"] = somaNua > 0 ? somaMedida / somaNua : 0;
}

void BM_ImportaPacote500x20(benchmark::State& state) {
  Cenario& c = cenario();
  const exchange::pacote::Pacote p = exchange::pacote::geraPacotePedidos(c.vendedor->dm(), c.pedidos);
  mede(
      state, [&] { c.limpaCentral(); },
      [&] {
        data::Work w(c.central->dm(), {data::DbKind::Main});
        for (const auto& [tabela, v] : c.linhas) w.insert(tabela, v);
        w.commit();
      },
      [&] {
        const QString sufixo = exchange::pacote::extraiPacotePedidos(p.arquivo);
        const auto r = exchange::importa::importaPacote(c.central->dm(), QFileInfo(p.arquivo).absolutePath(), sufixo,
                                                        exchange::importa::Variante::Nuvem);
        return r.importados.size() == kPedidos;
      });
}
BENCHMARK(BM_ImportaPacote500x20)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_GeraPacote500x20(benchmark::State& state) {
  Cenario& c = cenario();
  mede(
      state, [] {},
      [&] {
        data::Records r(c.vendedor->dm().main());
        qint64 lidas = r.list("CLIENTE").size();
        for (const char* tabela : kTabelas) lidas += r.list(QString::fromLatin1(tabela)).size();
        benchmark::DoNotOptimize(lidas);
      },
      [&] { return exchange::pacote::geraPacotePedidos(c.vendedor->dm(), c.pedidos).pedidos.size() == kPedidos; });
}
BENCHMARK(BM_GeraPacote500x20)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

}  // namespace bench_exchange
