#include <QDate>
#include <gtest/gtest.h>

#include "data/StartupSchema.h"
#include "support/TestEnv.h"

namespace {
void run(db::Connection& c, const char* sql) { db::execute(c, QString::fromUtf8(sql)); }
}  // namespace

TEST(StartupSchema, ChangesNothingOnACompleteDatabase) {
  testsupport::TestInstallation inst;
  QStringList messages;
  const auto report = data::verificaTabelas(inst.dm(), {[&](const QString& m) { messages << m; }});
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

  const auto second = data::verificaTabelas(dm);
  EXPECT_TRUE(second.createdTables.isEmpty());
  EXPECT_TRUE(second.addedColumns.isEmpty());
}

TEST(StartupSchema, BuildsThePurchaseHistoryWhenItCreatesIt) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  run(dm.main(), "drop table HISCLI");
  run(dm.main(), "insert into CAPPED (PEDIDO, CODIGOCLIENTE, DATAPEDIDO) values (10, 5, '2026-03-01')");
  run(dm.main(),
      "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
      "VALORDIGITADO) values (10, 1, 0, 0, 'AZUL', 1, 1, 'REF1', 12, 9.9)");
  // an item whose order does not exist takes a number and is skipped
  run(dm.main(),
      "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
      "VALORDIGITADO) values (99, 1, 0, 0, 'AZUL', 1, 1, 'REF9', 1, 1)");
  run(dm.main(),
      "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
      "VALORDIGITADO) values (10, 1, 0, 0, 'VERDE', 2, 2, 'REF2', 3, 20)");
  QStringList messages;
  const auto report = data::verificaTabelas(dm, {[&](const QString& m) { messages << m; }});
  EXPECT_TRUE(report.historyBuilt);
  EXPECT_EQ(messages, QStringList{QStringLiteral("VOU CRIAR O HISTÓRICO")});

  db::Query q(dm.main(), QStringLiteral("select * from HISCLI order by ID"));
  q.exec();
  int rows = 0;
  while (q.next()) {
    ++rows;
    EXPECT_EQ(q.toInt(QStringLiteral("CODCLI")), 5);
    EXPECT_EQ(q.toDate(QStringLiteral("DATAPEDIDO")), QDate(2026, 3, 1));
    EXPECT_NE(q.toText(QStringLiteral("CODPRO")), QStringLiteral("REF9"));
  }
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(db::scalar(dm.main(), QStringLiteral("select max(ID) from HISCLI"))->toInt(), 3);
}

TEST(StartupSchema, AMissingGroupTableStopsTheStart) {
  testsupport::TestInstallation inst;
  run(inst.dm().main(), "drop table GRUCLI");
  EXPECT_THROW(data::verificaTabelas(inst.dm()), db::Error);
}
