#include <QDate>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

#include "data/Origem.h"
#include "data/StartupSchema.h"
#include "support/TestEnv.h"

namespace {
void run(db::Connection& c, const char* sql) { db::execute(c, QString::fromUtf8(sql)); }
}  // namespace

TEST(StartupSchema, ChangesNothingOnACompleteDatabase) {
  testsupport::TestInstallation inst;
  QStringList messages;
  data::StartupSchemaHooks h;
  h.messageBox = [&](const QString& m) { messages << m; };
  const auto report = data::verificaTabelas(inst.dm(), h);
  EXPECT_TRUE(report.createdTables.isEmpty()) << report.createdTables.join(QLatin1Char(',')).toStdString();
  EXPECT_TRUE(report.addedColumns.isEmpty());
  EXPECT_TRUE(messages.isEmpty());
}

TEST(StartupSchema, RecreatesMissingTablesAndColumnsOnceOnly) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  run(dm.main(), "drop table PEDCOM");
  run(dm.main(), "drop table CONCOP");
  run(dm.main(), "insert into USUSEN (CODUSU, NOME) values (1, 'ANA')");
  run(dm.main(), "alter table USUSEN drop NAOMUDVEN");
  run(dm.trans(), "alter table NFPED drop CODTRA");
  // an earlier version's document headers and customers, without where
  // each was made
  run(dm.main(), "insert into CAPPED (PEDIDO) values (7)");
  for (const auto& [k, t] : data::origem::tabelas())
    db::execute(dm.connection(k), QStringLiteral("alter table %1 drop ORIGEM, drop ORIGEMNUMERO").arg(t));
  run(dm.main(), "insert into CLIENTE (CODIGO, NOME) values (5, 'LOJA')");
  run(dm.main(), "alter table CLIENTE drop ORIGEM");

  const auto first = data::verificaTabelas(dm);
  EXPECT_TRUE(first.createdTables.contains(QStringLiteral("main.PEDCOM")));
  EXPECT_TRUE(first.createdTables.contains(QStringLiteral("main.CONCOP")));
  EXPECT_TRUE(first.addedColumns.contains(QStringLiteral("USUSEN.NAOMUDVEN")));
  EXPECT_TRUE(first.addedColumns.contains(QStringLiteral("NFPED.CODTRA")));

  const QStringList pedcom = dm.main().columns(QStringLiteral("PEDCOM"));
  ASSERT_EQ(pedcom.size(), 7);
  EXPECT_EQ(pedcom.at(6), QStringLiteral("SOCAPA"));
  EXPECT_EQ(db::scalar(dm.main(), QStringLiteral("select DataCopia from CONCOP where CODIGO = 1"))->toDate(),
            QDate::currentDate());
  EXPECT_FALSE(db::scalar(dm.main(), QStringLiteral("select NAOMUDVEN from USUSEN where CODUSU = 1")));
  for (const auto& [k, t] : data::origem::tabelas()) {
    const QStringList c = dm.connection(k).columns(t);
    EXPECT_EQ(c.mid(c.size() - 2), (QStringList{QStringLiteral("ORIGEM"), QStringLiteral("ORIGEMNUMERO")})) << t.toStdString();
  }
  EXPECT_TRUE(first.addedColumns.contains(QStringLiteral("GARCAP.ORIGEMNUMERO")));
  EXPECT_EQ(dm.main().columns(QStringLiteral("CLIENTE")).last(), QStringLiteral("ORIGEM"));
  EXPECT_TRUE(first.addedColumns.contains(QStringLiteral("CLIENTE.ORIGEM")));
  // stored before the origin was kept: none, never guessed
  EXPECT_FALSE(db::scalar(dm.main(), QStringLiteral("select ORIGEM from CAPPED where PEDIDO = 7")));
  EXPECT_FALSE(db::scalar(dm.main(), QStringLiteral("select ORIGEM from CLIENTE where CODIGO = 5")));

  const auto second = data::verificaTabelas(dm);
  EXPECT_TRUE(second.createdTables.isEmpty());
  EXPECT_TRUE(second.addedColumns.isEmpty());
}

namespace {
void pedido(db::Connection& c, int numero, int cliente) {
  db::Query q(c);
  q.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, DATAPEDIDO) values (:P, :C, '2026-03-01')"));
  q.bind(QStringLiteral("P"), numero).bind(QStringLiteral("C"), cliente).exec();
}
void item(db::Connection& c, int pedido, int item, const QString& produto, double qtd, double valor) {
  db::Query q(c);
  q.prepare(QStringLiteral(
      "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
      "VALORDIGITADO) values (:P, 1, 0, 0, 'AZUL', :I, :I, :R, :Q, :V)"));
  q.bind(QStringLiteral("P"), pedido).bind(QStringLiteral("I"), item).bind(QStringLiteral("R"), produto);
  q.bind(QStringLiteral("Q"), qtd).bind(QStringLiteral("V"), valor).exec();
}
// An installation of an earlier version: order 10 of customer 5 with its
// first item, and no history table yet.
void semHistorico(db::Connection& c) {
  run(c, "drop table HISCLI");
  pedido(c, 10, 5);
  item(c, 10, 1, QStringLiteral("REF1"), 12, 9.9);
}
// "PEDIDO/ITEM" of every history row, with the row's numbers.
QStringList historico(db::Connection& c, QList<int>* ids = nullptr) {
  db::Query q(c, QStringLiteral("select * from HISCLI order by PEDIDO, ITEM"));
  q.exec();
  QStringList out;
  while (q.next()) {
    out << QStringLiteral("%1/%2").arg(q.toInt(QStringLiteral("PEDIDO"))).arg(q.toInt(QStringLiteral("ITEM")));
    if (ids) *ids << q.toInt(QStringLiteral("ID"));
  }
  return out;
}
}  // namespace

// The start hands the build to a runner of its own (the program's busy bar)
// after the message: here a thread, where the shared connections cannot be
// used, so the build must have opened its own.
TEST(StartupSchema, BuildsThePurchaseHistoryWhenItCreatesIt) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  semHistorico(dm.main());
  // an item whose order does not exist takes a number and is skipped
  item(dm.main(), 99, 1, QStringLiteral("REF9"), 1, 1);
  item(dm.main(), 10, 2, QStringLiteral("REF2"), 3, 20);
  QStringList passos;
  data::StartupSchemaHooks h;
  h.messageBox = [&](const QString& m) { passos << m; };
  h.emEspera = [&](const std::function<void()>& monta) {
    passos << QStringLiteral("espera");
    std::exception_ptr falha;
    QThread* t = QThread::create([&] {
      try {
        monta();
      } catch (...) {
        falha = std::current_exception();
      }
    });
    t->start();
    t->wait();
    delete t;
    if (falha) std::rethrow_exception(falha);
  };
  h.progresso = [&](int feitos, int total) { passos << QStringLiteral("%1/%2").arg(feitos).arg(total); };
  const auto report = data::verificaTabelas(dm, h);
  EXPECT_TRUE(report.historyBuilt);
  EXPECT_EQ(passos, (QStringList{QStringLiteral("VOU CRIAR O HISTÓRICO"), QStringLiteral("espera"), QStringLiteral("0/1"),
                                 QStringLiteral("1/1")}));

  db::Query q(dm.main(), QStringLiteral("select * from HISCLI order by ITEM"));
  q.exec();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.toInt(QStringLiteral("CODCLI")), 5);
  EXPECT_EQ(q.toDate(QStringLiteral("DATAPEDIDO")), QDate(2026, 3, 1));
  EXPECT_EQ(q.toText(QStringLiteral("CODPRO")), QStringLiteral("REF1"));
  EXPECT_EQ(q.toDouble(QStringLiteral("QUANTIDADE")), 12);
  EXPECT_EQ(q.toDouble(QStringLiteral("VALORDIGITADO")), 9.9);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.toText(QStringLiteral("CODPRO")), QStringLiteral("REF2"));
  EXPECT_FALSE(q.next());
  EXPECT_EQ(db::scalar(dm.main(), QStringLiteral("select max(ID) from HISCLI"))->toInt(), 3);
  // built once: the next start finds the table
  EXPECT_FALSE(data::verificaTabelas(dm, h).historyBuilt);
}

// Blocks of two orders, with items of missing orders before the first
// order, between two blocks and after the last: every item is read once
// and numbered, and only the orders' items are kept.
TEST(StartupSchema, TheHistoryBuiltInBlocksReadsEveryItemOnce) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  run(dm.main(), "delete from HISCLI");
  for (int p : {10, 20, 30, 40, 50}) {
    pedido(dm.main(), p, p / 10);
    item(dm.main(), p, 1, QStringLiteral("A"), 1, p);
    item(dm.main(), p, 2, QStringLiteral("B"), 2, p);
  }
  for (int orfao : {5, 25, 35, 99}) item(dm.main(), orfao, 1, QStringLiteral("X"), 1, 1);
  QVector<QPair<int, int>> andamento;
  data::montaHistoricoClientes(dm.main(), [&](int feitos, int total) { andamento.push_back({feitos, total}); }, 2);
  EXPECT_EQ(andamento, (QVector<QPair<int, int>>{{0, 5}, {2, 5}, {4, 5}, {5, 5}}));
  QList<int> ids;
  EXPECT_EQ(historico(dm.main(), &ids),
            QStringLiteral("10/1 10/2 20/1 20/2 30/1 30/2 40/1 40/2 50/1 50/2").split(QLatin1Char(' ')));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
  EXPECT_GE(ids.first(), 1);
  EXPECT_LE(ids.last(), 14);  // ten items kept of fourteen read
  EXPECT_EQ(db::scalar(dm.main(), QStringLiteral("select sum(VALORDIGITADO) from HISCLI where CODCLI = 3"))->toDouble(), 60);
}

// A build that fails, or a start that stops at the message (killed before
// the build), leaves the history to be built: the next start says so again
// and builds it, once.
TEST(StartupSchema, AHistoryNotBuiltIsBuiltAtTheNextStart) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  semHistorico(dm.main());
  struct Parou {};
  QStringList ditas;
  data::StartupSchemaHooks falhaNoMeio, paraNaMensagem;
  falhaNoMeio.emEspera = [](const std::function<void()>&) { throw db::Error(QStringLiteral("conexão perdida")); };
  paraNaMensagem.messageBox = [](const QString&) { throw Parou{}; };
  for (const auto& falha : {falhaNoMeio, paraNaMensagem}) {
    try {
      data::verificaTabelas(dm, falha);
      ADD_FAILURE() << "a start that stopped went on";
    } catch (const db::Error&) {
    } catch (const Parou&) {
    }
    EXPECT_TRUE(historico(dm.main()).isEmpty());
  }
  data::StartupSchemaHooks h;
  h.messageBox = [&](const QString& m) { ditas << m; };
  EXPECT_TRUE(data::verificaTabelas(dm, h).historyBuilt);
  EXPECT_EQ(ditas, QStringList{QStringLiteral("VOU CRIAR O HISTÓRICO")});
  EXPECT_EQ(historico(dm.main()), QStringList{QStringLiteral("10/1")});
  EXPECT_FALSE(data::verificaTabelas(dm, h).historyBuilt);
  EXPECT_EQ(ditas.size(), 1);
}

// Without orders there is nothing to build: the table is made without a
// word, and orders typed later never make a start build it.
TEST(StartupSchema, AHistoryWithNothingToBuildIsNotAnnounced) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  run(dm.main(), "drop table HISCLI");
  item(dm.main(), 7, 1, QStringLiteral("X"), 1, 1);  // an item without its order
  QStringList ditas;
  data::StartupSchemaHooks h;
  h.messageBox = [&](const QString& m) { ditas << m; };
  const auto r = data::verificaTabelas(dm, h);
  EXPECT_FALSE(r.historyBuilt);
  EXPECT_TRUE(r.createdTables.contains(QStringLiteral("main.HISCLI")));
  EXPECT_TRUE(ditas.isEmpty());
  pedido(dm.main(), 7, 3);
  EXPECT_FALSE(data::verificaTabelas(dm, h).historyBuilt);
  EXPECT_TRUE(ditas.isEmpty());
}

TEST(StartupSchema, TheHistoryOfAnInstallationWithoutOrdersIsEmpty) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  run(dm.main(), "delete from HISCLI");
  item(dm.main(), 7, 1, QStringLiteral("X"), 1, 1);
  QVector<QPair<int, int>> andamento;
  data::montaHistoricoClientes(dm.main(), [&](int feitos, int total) { andamento.push_back({feitos, total}); });
  EXPECT_EQ(andamento, (QVector<QPair<int, int>>{{0, 0}}));
  EXPECT_TRUE(historico(dm.main()).isEmpty());
}

TEST(StartupSchema, AMissingGroupTableStopsTheStart) {
  testsupport::TestInstallation inst;
  run(inst.dm().main(), "drop table GRUCLI");
  EXPECT_THROW(data::verificaTabelas(inst.dm()), db::Error);
}
