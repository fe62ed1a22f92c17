#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "platform/db/Db.h"
#include "platform/ui/QueryModel.h"

TEST(NamedParameters, SkipStringsNamesAndComments) {
  struct Case {
    const char* sql;
    const char* text;
    std::vector<const char*> order;
  } cases[] = {
      {"delete from PerMulFin where PEDIDO =:PEDIDO", "delete from PerMulFin where PEDIDO =?", {"PEDIDO"}},
      {"select ':x' from T where A = :a and B = :A", "select ':x' from T where A = ? and B = ?", {"A", "A"}},
      {"select \"a:b\" from T -- :c\n where X=:x_1", "select \"a:b\" from T -- :c\n where X=?", {"X_1"}},
      {"select 'it''s :n' /* :m */ from T where Y=:Y", "select 'it''s :n' /* :m */ from T where Y=?", {"Y"}},
      {"select cast(a as time) from T where t = '10:30'", "select cast(a as time) from T where t = '10:30'", {}},
  };
  for (const auto& c : cases) {
    const auto p = db::parseNamedParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.text, QString::fromUtf8(c.text)) << c.sql;
    QStringList want;
    for (const char* o : c.order) want << QString::fromLatin1(o);
    EXPECT_EQ(p.order, want) << c.sql;
  }
}

class FirebirdDb : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString path = dir.filePath(QStringLiteral("t.fdb"));
    QString error;
    ASSERT_TRUE(db::createDatabase(path, QStringLiteral("masterkey"), &error)) << error.toStdString();
    c.open(path, QStringLiteral("masterkey"));
    db::execute(c, QStringLiteral(
                       "create table T (ID INTEGER not null, NOME VARCHAR(20), VALOR FLOAT, DATA DATE, "
                       "OBS BLOB, primary key (ID))"));
  }
  QTemporaryDir dir;
  db::Connection c{QStringLiteral("teste")};
};

TEST_F(FirebirdDb, TextTravelsAsWindows1252BothWays) {
  db::Query ins(c, QStringLiteral("insert into T values (:ID, :NOME, :VALOR, :DATA, :OBS)"));
  ins.bind(QStringLiteral("id"), 1)
      .bind(QStringLiteral("NOME"), QStringLiteral("JOÃO D'ÁVILA €"))
      .bind(QStringLiteral("VALOR"), 10.5)
      .bind(QStringLiteral("DATA"), QDate(2026, 12, 17))
      .bindBlobText(QStringLiteral("OBS"), QStringLiteral("linha 1\r\nçã"))
      .exec();
  // a character the code page lacks must not make the insert fail
  ins.bind(QStringLiteral("ID"), 2)
      .bind(QStringLiteral("NOME"), QStringLiteral("Łukasz ő ☺"))
      .bindNull(QStringLiteral("VALOR"), QMetaType::Double)
      .bindNull(QStringLiteral("DATA"), QMetaType::QDate)
      .exec();

  db::Query q(c, QStringLiteral("select * from T where ID = :ID"));
  q.bind(QStringLiteral("ID"), 1).exec();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.toText(QStringLiteral("nome")), QStringLiteral("JOÃO D'ÁVILA €"));
  EXPECT_EQ(q.toMoney(QStringLiteral("VALOR")).raw(), 105000);
  EXPECT_EQ(q.toDate(QStringLiteral("DATA")), QDate(2026, 12, 17));
  EXPECT_EQ(q.toBlob(QStringLiteral("OBS")), core::toWin1252(QStringLiteral("linha 1\r\nçã")));
  EXPECT_EQ(q.toBlobText(QStringLiteral("OBS")), QStringLiteral("linha 1\r\nçã"));

  q.bind(QStringLiteral("ID"), 2).exec();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.toText(QStringLiteral("NOME")), QStringLiteral("?ukasz o ?"));
  // nulls and missing fields fall back to the caller's default
  EXPECT_EQ(q.toInt(QStringLiteral("VALOR"), -1), -1);
  EXPECT_EQ(q.toText(QStringLiteral("NAO_EXISTE"), QStringLiteral("x")), QStringLiteral("x"));
  EXPECT_FALSE(q.toDate(QStringLiteral("DATA")).isValid());
}

TEST_F(FirebirdDb, SinglePrecisionColumnsReadBackTheDecimalStored) {
  db::execute(c, QStringLiteral("create table F (A FLOAT, B DOUBLE PRECISION)"));
  db::Query ins(c, QStringLiteral("insert into F values (:A, :B)"));
  const double values[] = {1234.56, 0.1, 99999.99, 1234567.0, 12.3456};
  for (double v : values) ins.bind(QStringLiteral("A"), v).bind(QStringLiteral("B"), v).exec();
  db::Query q(c, QStringLiteral("select * from F"));
  q.exec();
  int i = 0;
  while (q.next()) {
    EXPECT_EQ(q.toDouble(QStringLiteral("A")), values[i]) << values[i];
    EXPECT_EQ(q.toMoney(QStringLiteral("A")), core::Money::fromDouble(values[i]));
    EXPECT_EQ(q.toDouble(QStringLiteral("B")), values[i]);
    ++i;
  }
  EXPECT_EQ(i, 5);

  // grids read the same values, also when their rows come on demand
  ui::QueryModel model;
  db::Query all(c, QStringLiteral("select A from F"));
  model.load(all);
  ASSERT_EQ(model.rowCount(), 5);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(model.value(r, QStringLiteral("A")).toDouble(), values[r]);
}

TEST_F(FirebirdDb, TransactionRollsBackWhenNotCommitted) {
  {
    db::Transaction tx(c);
    db::execute(c, QStringLiteral("insert into T (ID) values (1)"));
  }
  EXPECT_FALSE(db::scalar(c, QStringLiteral("select count(*) from T where ID = 1"))->toInt());
  {
    db::Transaction tx(c);
    db::execute(c, QStringLiteral("insert into T (ID) values (1)"));
    tx.commit();
  }
  EXPECT_EQ(db::scalar(c, QStringLiteral("select count(*) from T"))->toInt(), 1);
}

TEST_F(FirebirdDb, ErrorsCarryTheDatabaseText) {
  try {
    db::execute(c, QStringLiteral("select * from NAO_EXISTE"));
    FAIL();
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.text().contains(QStringLiteral("NAO_EXISTE"))) << e.text().toStdString();
  }
  db::Query q(c, QStringLiteral("insert into T (ID) values (:ID)"));
  EXPECT_THROW(q.exec(), db::Error);  // a parameter left without a value
}

// A row that fails while it is fetched is an error, not the end of the rows:
// read as an end, a failing statement looked like an empty answer.
TEST_F(FirebirdDb, AFetchThatFailsIsAnErrorNotTheEnd) {
  db::execute(c, QStringLiteral("insert into T (ID) values (0)"));
  db::Query q(c, QStringLiteral("select 10 / ID as X from T"));
  q.exec();
  EXPECT_THROW(while (q.next()) {}, db::Error);
}

TEST_F(FirebirdDb, CatalogueProbes) {
  EXPECT_TRUE(c.hasTable(QStringLiteral("t")));
  EXPECT_FALSE(c.hasTable(QStringLiteral("U")));
  EXPECT_EQ(c.columns(QStringLiteral("T")),
            (QStringList{QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("VALOR"),
                         QStringLiteral("DATA"), QStringLiteral("OBS")}));
  EXPECT_TRUE(c.hasColumn(QStringLiteral("T"), QStringLiteral("valor")));
}

TEST(FirebirdOpen, AMissingFileIsAClearError) {
  db::Connection c(QStringLiteral("x"));
  try {
    c.open(QStringLiteral("/nao/existe/X.FDB"), QStringLiteral("masterkey"));
    FAIL();
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.text().startsWith(QStringLiteral("Não foi possível abrir o banco de dados")));
  }
  EXPECT_FALSE(c.isOpen());
}
