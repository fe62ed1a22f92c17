// The mobile application's side of the exchange at full size.
//
// Receive: 200 order files of 20 items (each item with a discount, each
// order with one over the total, a customer per ten files) loaded into the
// staging file, imported and recalculated, into an empty installation and
// into an office's (100,000 customers, 200,000 orders), against the bare
// SQLite insert of the staged rows plus the bare insert of the imported
// orders' rows, each order in a transaction of its own as the receive
// must keep them. Targets: within 2x empty, within 3x full.
//
// Common package: 50,000 products with 200,000 prices and 200,000 colours
// into the SQLite package, against the bare read of those three tables and
// the bare SQLite insert of their rows. Target: within 2x.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include "Mede.h"
#include "data/Estatisticas.h"
#include "data/Records.h"
#include "data/StartupSchema.h"
#include "exchange/celular/BancoMobile.h"
#include "exchange/celular/Carga.h"
#include "exchange/celular/Importacao.h"
#include "exchange_celular/Xml.h"
#include "platform/db/Db.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_celular {

namespace {

namespace celular = exchange::celular;

// Rows of one table as they were written, for the bare inserts.
struct Linhas {
  QString tabela;
  QStringList colunas;
  QVector<QVariantList> valores;
};

QVector<Linhas> le(db::Connection& c, const QStringList& tabelas, const QString& onde = QString()) {
  QVector<Linhas> r;
  for (const QString& t : tabelas) {
    Linhas l{t, {}, {}};
    db::Query q(c, QStringLiteral("select * from ") + t + onde);
    q.exec();
    while (q.next()) {
      if (l.colunas.isEmpty()) l.colunas = *q.columnNames();
      QVariantList v;
      for (int i = 0; i < l.colunas.size(); ++i) v << q.valueAt(i);
      l.valores << v;
    }
    r << l;
  }
  return r;
}

// The bare insert: one prepared statement a table, values bound by
// position, inside the connection's open transaction.
void insere(db::Connection& c, const QVector<Linhas>& linhas) {
  for (const Linhas& l : linhas) {
    if (l.valores.isEmpty()) continue;
    QSqlQuery q(c.qt());
    q.prepare(QStringLiteral("insert into ") + l.tabela + QStringLiteral(" (") + l.colunas.join(QStringLiteral(", ")) +
              QStringLiteral(") values (") + QStringList(l.colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
              QLatin1Char(')'));
    for (const QVariantList& v : l.valores) {
      for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
      if (!q.exec()) throw db::Error(q.lastError().text());
    }
  }
}

// ------------------------------------------------------------ receive

constexpr int kArquivos = 200;
constexpr int kItens = 20;
const QStringList kPedido = {QStringLiteral("CAPPED"), QStringLiteral("IMPPED"), QStringLiteral("PERMUL"),
                             QStringLiteral("PERMULFIN")};
const QStringList kStaging = {QStringLiteral("CapPed"), QStringLiteral("CORPED"), QStringLiteral("PERMUL"),
                              QStringLiteral("PERMULFIN"), QStringLiteral("Clientes")};

constexpr int kClientesCheia = bench::kEscritorioClientes;
constexpr int kPedidosCheia = bench::kEscritorioPedidos;

// The rows one imported order wrote, the customer it made with it.
using Pedido = QVector<Linhas>;

struct Recebe : bench::ClientesDoEscritorio {
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  const int clientesAntes, pedidosAntes;
  QVector<QString> arquivos;
  QVector<Linhas> staged;
  QVector<Pedido> pedidos;

  // One at a time: the program folder (where the files wait) is the
  // installation's.
  static Recebe& get(bool cheia) {
    static std::unique_ptr<Recebe> r;
    static bool registrado = false;
    if (r && r->cheia != cheia) r.reset();
    if (!r) r = std::make_unique<Recebe>(cheia);
    if (!registrado) {
      registrado = true;
      qAddPostRoutine([] { r.reset(); });
    }
    return *r;
  }

  const bool cheia;
  explicit Recebe(bool cheia_)
      : bench::ClientesDoEscritorio(cheia_), clientesAntes(cheia_ ? kClientesCheia : 0), pedidosAntes(cheia_ ? kPedidosCheia : 0), cheia(cheia_) {
    if (cheia) bench::abreEscritorio(inst);
    else bench::escritaForcada(inst);
    data::Records t(inst.dm().trans());
    t.insert("REPRES", {{"CODIGO", 10}, {"NOME", "CALCADOS SUL"}, {"CNPJ", "22.333.444/0001-05"}, {"PEDSEQ", 41}});
    t.insert("VENDEDOR", {{"CODIGO", 3}, {"NOME", "CARLOS"}});
    t.insert("TRANSP", {{"CODIGO", 4}, {"DESCRICAO", "RAPIDAO"}});
    for (int f = 0; f < kArquivos; ++f) {
      celular_teste::Pedido p;
      p.pedido = 1000 + f;
      p.cnpj = QStringLiteral("11.222.%1/0001-81").arg(f % (kArquivos / 10), 3, 10, QLatin1Char('0'));
      p.final = {QStringLiteral("2")};
      p.itens.clear();
      for (int i = 1; i <= kItens; ++i) {
        celular_teste::Item it;
        it.seq = f * kItens + i;
        it.item = i;
        it.produto = QStringLiteral("S%1").arg(i);
        it.valor = QStringLiteral("%1,90").arg(40 + i);
        it.percDes = QStringLiteral("5");
        it.ipi = QStringLiteral("10");
        it.cascata = {QStringLiteral("3")};
        p.itens.push_back(it);
      }
      arquivos << celular_teste::xml({p});
    }
    // one run gives the rows the bare inserts write
    prepara();
    if (recebe() != kArquivos) throw std::runtime_error("o recebimento não importou todos os pedidos");
    db::Connection lite(QStringLiteral("bench-staging"), db::Connection::Driver::Sqlite);
    lite.open(staging());
    staged = le(lite, kStaging);
    porPedido();
  }
  QString staging() const { return inst.file(QStringLiteral("staging.db")); }
  QString novos(const char* chave, int antes) const { return QStringLiteral(" where %1 > %2").arg(QLatin1String(chave)).arg(antes); }

  // Each imported order's rows, in number order; a new customer goes with
  // the first order that names it.
  void porPedido() {
    auto& main = inst.dm().main();
    QMap<int, Pedido> por;
    for (const Linhas& l : le(main, kPedido, novos("PEDIDO", pedidosAntes))) {
      const int col = int(l.colunas.indexOf(QStringLiteral("PEDIDO")));
      for (const QVariantList& v : l.valores) {
        Pedido& p = por[v[col].toInt()];
        if (p.isEmpty())
          for (const QString& t : QStringList{QStringLiteral("CLIENTE")} + kPedido) p << Linhas{t, {}, {}};
        Linhas& destino = p[int(kPedido.indexOf(l.tabela)) + 1];
        destino.colunas = l.colunas;
        destino.valores << v;
      }
    }
    const Linhas clientes = le(main, {QStringLiteral("CLIENTE")}, novos("CODIGO", clientesAntes)).first();
    QSet<int> vistos;
    for (Pedido& p : por) {
      const Linhas& capa = p[1];
      const int cliente = capa.valores.first()[capa.colunas.indexOf(QStringLiteral("CODIGOCLIENTE"))].toInt();
      if (cliente <= clientesAntes || vistos.contains(cliente)) continue;
      vistos.insert(cliente);
      p[0].colunas = clientes.colunas;
      for (const QVariantList& v : clientes.valores)
        if (v[0].toInt() == cliente) p[0].valores << v;
    }
    pedidos = por.values().toVector();
  }

  // The files waiting, nothing staged nor imported.
  void prepara() {
    QFile::remove(staging());
    QDir(celular::carga::pastaCopias()).removeRecursively();
    for (int f = 0; f < kArquivos; ++f)
      celular_teste::grava(celular::carga::pastaArquivos(), QStringLiteral("pedido%1.xml").arg(f), arquivos[f]);
    auto& main = inst.dm().main();
    {
      db::Transaction t(main);
      for (const QString& tabela : kPedido) db::execute(main, QStringLiteral("delete from ") + tabela + novos("PEDIDO", pedidosAntes));
      db::execute(main, QStringLiteral("delete from CLIENTE") + novos("CODIGO", clientesAntes));
      t.commit();
      db::Transaction u(inst.dm().trans());
      db::execute(inst.dm().trans(), QStringLiteral("delete from CONTPED") + novos("PEDIDO", pedidosAntes));
      u.commit();
    }
    // the deleted rows' versions collected here, not in the timed run
    for (const QString& tabela : kPedido) db::scalar(main, QStringLiteral("select count(*) from ") + tabela + novos("PEDIDO", pedidosAntes));
    db::scalar(main, QStringLiteral("select count(*) from CLIENTE") + novos("CODIGO", clientesAntes));
    db::scalar(inst.dm().trans(), QStringLiteral("select count(*) from CONTPED") + novos("PEDIDO", pedidosAntes));
  }
  // The transactions a database has started so far (each start and commit
  // of one writes to the disk).
  qint64 transacoes(db::Connection& c) {
    return db::scalar(c, QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE"))->toLongLong();
  }
  double txMain = 0, txTrans = 0;  // a receive's, per order
  int recebe() {
    const qint64 main0 = transacoes(inst.dm().main()), trans0 = transacoes(inst.dm().trans());
    db::Connection lite(QStringLiteral("FDConnLite"), db::Connection::Driver::Sqlite);
    celular::carga::abre(lite, staging());
    celular::carga::carregaPedidoGeral(lite);
    const int n = int(celular::importaPedidosCelular(inst.dm(), lite).numeros.size());
    // less the two reads of the counters themselves
    txMain = double(transacoes(inst.dm().main()) - main0 - 1) / std::max(1, n);
    txTrans = double(transacoes(inst.dm().trans()) - trans0 - 1) / std::max(1, n);
    return n;
  }
  // The floor: the staged rows inserted in one transaction, then each
  // order's rows in a transaction of its own, as the receive must keep
  // every order whole.
  void nua() {
    {
      db::Connection lite(QStringLiteral("bench-nua"), db::Connection::Driver::Sqlite);
      celular::carga::abre(lite, staging());
      db::Transaction t(lite);
      insere(lite, staged);
      t.commit();
    }
    auto& main = inst.dm().main();
    for (const Pedido& p : pedidos) {
      db::Transaction t(main);
      insere(main, p);
      t.commit();
    }
  }
};

// 200 files received into an empty installation (/0) and into one holding
// 100,000 customers and 200,000 orders (/1), the databases forced to the
// disk at each commit as an office's are.
void BM_RecebeCelular200x20(benchmark::State& state) {
  Recebe& r = Recebe::get(state.range(0) != 0);
  // the process's CPU beside the wall time: the disk's waits under
  // another tenant's load swing the wall time of both
  std::vector<double> cpu, cpuNua;
  bench::mede(
      state, [&] { r.prepara(); },
      [&](int) {
        const double c0 = bench::processCpuMs();
        r.nua();
        cpuNua.push_back(bench::processCpuMs() - c0);
      },
      [&](int) {
        const double c0 = bench::processCpuMs();
        bench::perfil(true);
        const int n = r.recebe();
        bench::perfil(false);
        cpu.push_back(bench::processCpuMs() - c0);
        if (n != kArquivos) state.SkipWithError("o recebimento não importou todos os pedidos");
        return n;
      });
  state.counters["load"] = bench::carga();
  state.counters["cpu_ms"] = bench::median(cpu);
  state.counters["bare_cpu_ms"] = bench::median(cpuNua);
  state.counters["tx_main"] = r.txMain;
  state.counters["tx_trans"] = r.txTrans;
}
BENCHMARK(BM_RecebeCelular200x20)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// ------------------------------------------------------------ common package

constexpr int kRepresentadas = 5;
constexpr int kProdutosPorRep = 10000;  // 10 classes of 1,000
constexpr int kPorProduto = 4;          // prices and colours of each product

void geraCatalogo(const QString&, const QString& transf) {
  db::Connection c(QStringLiteral("bench-catalogo"));
  c.open(transf, QStringLiteral("masterkey"));
  db::Transaction t(c);
  db::Query rep(c, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (:R, :N, :F, 0)"));
  db::Query cla(c, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (:C, :R, :D)"));
  db::Query pro(c, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, COD_BARRA, "
                                  "LINHA, DESCRICAO, SUBTRI, PERCIPI, UNIDADE, PRECO_VENDA, SEQTAM, ATIVADO) values "
                                  "(:R, :C, :S, :F, :B, 'VERAO 2027', :D, 3.5, 10, 'PR', :P, 1, 1)"));
  db::Query pre(c, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:R, :C, :S, :T, :P)"));
  db::Query cor(c, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                                  "values (:R, :C, :S, :K, :D)"));
  const QString cores[] = {QStringLiteral("PRETO"), QStringLiteral("AZUL MARINHO"), QStringLiteral("CARAMELO"),
                           QStringLiteral("BRANCO GELO")};
  for (int r = 1; r <= kRepresentadas; ++r) {
    rep.bind(QStringLiteral("R"), r).bind(QStringLiteral("N"), QStringLiteral("FABRICA %1 LTDA").arg(r))
        .bind(QStringLiteral("F"), QStringLiteral("FABRICA %1").arg(r)).exec();
    for (int k = 1; k <= 10; ++k) {
      const int classe = r * 100 + k;
      cla.bind(QStringLiteral("C"), classe).bind(QStringLiteral("R"), r).bind(QStringLiteral("D"), QStringLiteral("LINHA %1").arg(k)).exec();
      for (int s = 1; s <= kProdutosPorRep / 10; ++s) {
        const double preco = 20 + (s % 97) + k * 0.37;
        pro.bind(QStringLiteral("R"), r).bind(QStringLiteral("C"), classe).bind(QStringLiteral("S"), s)
            .bind(QStringLiteral("F"), QStringLiteral("%1.%2.%3").arg(r).arg(k).arg(s, 4, 10, QLatin1Char('0')))
            .bind(QStringLiteral("B"), QStringLiteral("789%1").arg(r * 10000000 + classe * 1000 + s))
            .bind(QStringLiteral("D"), QStringLiteral("SANDALIA DE COURO MODELO %1 SOLADO %2").arg(s).arg(k))
            .bind(QStringLiteral("P"), preco).exec();
        for (int i = 1; i <= kPorProduto; ++i) {
          pre.bind(QStringLiteral("R"), r).bind(QStringLiteral("C"), classe).bind(QStringLiteral("S"), s)
              .bind(QStringLiteral("T"), QStringLiteral("TABELA %1").arg(i)).bind(QStringLiteral("P"), preco * (1 + i / 20.0)).exec();
          cor.bind(QStringLiteral("R"), r).bind(QStringLiteral("C"), classe).bind(QStringLiteral("S"), s)
              .bind(QStringLiteral("K"), i).bind(QStringLiteral("D"), cores[i - 1]).exec();
        }
      }
    }
  }
  t.commit();
  c.close();
}

struct Catalogo {
  testsupport::TestInstallation inst;
  Catalogo() {
    bench::usaCache(inst, QStringLiteral("celular_pacote_%1").arg(kRepresentadas * kProdutosPorRep), geraCatalogo);
    inst.dm();
  }
};

void BM_PacoteComum50000(benchmark::State& state) {
  Catalogo& c = bench::unico<Catalogo>();
  const QString nua = c.inst.file(QStringLiteral("nua.db")), pacote = c.inst.file(QStringLiteral("pacote.db"));
  bench::mede(
      state,
      [&](int) {
        QFile::remove(nua);
        db::Connection lite(QStringLiteral("bench-nua"), db::Connection::Driver::Sqlite);
        lite.open(nua);
        db::execute(lite, QStringLiteral("create table PRODUTO (A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U)"));
        db::execute(lite, QStringLiteral("create table PREPRO (A, B, C, D, E)"));
        db::execute(lite, QStringLiteral("create table CORPRO (A, B, C, D, E)"));
        const QVector<Linhas> linhas =
            le(c.inst.dm().trans(), {QStringLiteral("PRODUTO"), QStringLiteral("PREPRO"), QStringLiteral("CORPRO")});
        QVector<Linhas> nuas = linhas;
        const char* letras = "ABCDEFGHIJKLMNOPQRSTU";
        for (Linhas& l : nuas) {
          l.colunas.clear();
          for (int i = 0; i < l.valores.value(0).size(); ++i) l.colunas << QString(QLatin1Char(letras[i]));
        }
        db::Transaction t(lite);
        insere(lite, nuas);
        t.commit();
      },
      [&](int) {
        QFile::remove(pacote);
        celular::pacote::montaDadosComuns(c.inst.dm(), true, pacote);
        db::Connection lite(QStringLiteral("bench-conta"), db::Connection::Driver::Sqlite);
        lite.open(pacote);
        return db::scalar(lite, QStringLiteral("select (select count(*) from Produtos) + (select count(*) from PREPRO) + "
                                               "(select count(*) from CorPro)"))
            ->toLongLong();
      });
}
BENCHMARK(BM_PacoteComum50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

}  // namespace bench_celular

// The installation an office has after some years: 100,000 customers (every
// column filled) and 200,000 orders of ten items, numbered 1 to 200,000 and
// each number reserved; a few of them received before from salesperson 3
// under the numbers the mobile files carry, for other customers.
namespace {

void geraEscritorio(const QString& principal, const QString& transf) {
  QFile::remove(principal);
  QFile::copy(bench::clientesFixture(bench::kEscritorioClientes), principal);
  QFile::setPermissions(principal, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  {
    db::Connection c(QStringLiteral("bench-escritorio-main"));
    c.open(principal, QStringLiteral("masterkey"));
    constexpr int kLote = 20000;
    for (int de = 1; de <= bench::kEscritorioPedidos; de += kLote) {
      db::Transaction t(c);
      bench::bruto(c, QStringLiteral(
                          "execute block as declare variable i integer = %1; declare variable j integer; begin "
                          "while (i <= %2) do begin "
                          "insert into CAPPED (PEDIDO, PEDIDOVENDEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, "
                          "CODIGOFORNECEDOR, CODIGOTRANSPORTADORA, DATAPEDIDO, DATAENTREGA, CONDICAOPAGAMENTO, "
                          "VALORPEDIDO, CANCELADO, BORDERO, ORDCOM, PEDSEQREP, DESMUL, QTDTOTAL, LANCADO) values "
                          "(:i, mod(:i, 3000) + 1, mod(:i, 40) + 1, mod(:i * 7919, %3) + 1, mod(:i, 20) + 1, 0, "
                          "dateadd(mod(:i * 13, 2000) day to date '2020-01-01'), 'IMEDIATA', '30/60/90', "
                          "100 + mod(:i, 900), 0, mod(:i, 4), 'OC' || :i, :i, '10+5', 10, 1); "
                          "j = 1; while (j <= 10) do begin "
                          "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                          "QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DESCRICAO, TIPO) values (:i, mod(:i, 20) + 1, 1, :j, "
                          "'AZUL', 1, :j, 'P' || :j, 1, 10, 10, 'SANDALIA DE COURO', 'A'); "
                          "j = j + 1; end i = i + 1; end end")
                          .arg(de)
                          .arg(std::min(bench::kEscritorioPedidos, de + kLote - 1))
                          .arg(bench::kEscritorioClientes));
      t.commit();
    }
    c.close();
  }
  db::Connection c(QStringLiteral("bench-escritorio-trans"));
  c.open(transf, QStringLiteral("masterkey"));
  db::Transaction t(c);
  bench::bruto(c, QStringLiteral("execute block as declare variable i integer = 1; begin while (i <= %1) do begin "
                                 "insert into CONTPED (PEDIDO) values (:i); i = i + 1; end end")
                      .arg(bench::kEscritorioPedidos));
  // manufacturer 10 and salesperson 3 are the receive's own
  for (int r = 1; r <= 20; ++r)
    if (r != 10) db::execute(c, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (%1, 'FABRICA %1', 0)").arg(r));
  for (int v = 1; v <= 40; ++v)
    if (v != 3) db::execute(c, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (%1, 'VENDEDOR %1')").arg(v));
  t.commit();
  c.close();
}

}  // namespace

void bench::abreEscritorio(testsupport::TestInstallation& inst) {
  bench::usaCache(inst, QStringLiteral("escritorio_%1").arg(kEscritorioPedidos), geraEscritorio);
  bench::escritaForcada(inst);
  data::DataModule& dm = inst.dm();
  for (const data::IndiceDoInicio& i : data::indicesDoInicio()) data::garanteIndice(dm, i.banco, i.nome, i.criacao);
  if (qEnvironmentVariableIntValue("REPPELM_BENCH_ANTES") == 1) {
    // as the earlier versions left it: the lookups unindexed, no index
    // measured since it was made on an empty table
    for (const char* i : {"CLIENTE_CGC", "CAPPED_PEDIDOVENDEDOR"})
      db::execute(dm.main(), QStringLiteral("drop index ") + QString::fromLatin1(i));
    db::execute(dm.main(), QStringLiteral("drop index CLIENTE_CODIGO_DESC"));
    db::execute(dm.trans(), QStringLiteral("drop index CONTPED_DESC"));
  } else {
    // what the program's start does once on such an installation
    data::estatisticas::mede(dm.main());
    data::estatisticas::mede(dm.trans());
  }
}

