#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "platform/db/Db.h"
#include "platform/db/Limbo.h"
#include "platform/db/MultiTransaction.h"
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

  // the kept statements map such a text as the driver's road does: a
  // search or a save by itself is not refused for it
  EXPECT_EQ(c.write(QStringLiteral("update T set NOME = :N where ID = 2"), {{QStringLiteral("N"), QStringLiteral("Ž ☺")}}), 1);
  const auto achados = c.read(QStringLiteral("select ID from T where NOME = :N"), {{QStringLiteral("N"), QStringLiteral("Ž ☺")}});
  ASSERT_EQ(achados.size(), 1);
  EXPECT_EQ(achados[0].value(0).toInt(), 2);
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

// The user reads what happened in Portuguese; the engine's own text stays
// with the error for the log.
TEST_F(FirebirdDb, ErrorsSpeakPortugueseAndKeepTheDatabaseText) {
  try {
    db::execute(c, QStringLiteral("select * from NAO_EXISTE"));
    FAIL();
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.text().startsWith(QStringLiteral("O BANCO DE DADOS NÃO TEM UMA TABELA"))) << e.text().toStdString();
    EXPECT_FALSE(e.text().contains(QStringLiteral("NAO_EXISTE")));
    EXPECT_TRUE(e.detail().contains(QStringLiteral("NAO_EXISTE"))) << e.detail().toStdString();
  }
  db::execute(c, QStringLiteral("insert into T (ID) values (77)"));
  try {
    db::execute(c, QStringLiteral("insert into T (ID) values (77)"));
    FAIL();
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.isKeyViolation());
    EXPECT_TRUE(e.text().startsWith(QStringLiteral("JÁ EXISTE UM REGISTRO"))) << e.text().toStdString();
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

// Standing in for the driver's transaction, a MultiTransaction stores what
// the driver stores: a null text and an invalid date as NULL, where by
// default only a null value is.
TEST_F(FirebirdDb, MultiTransactionStoresNullsAsTheDriverWhenAsked) {
  db::Query(c, QStringLiteral("insert into T (ID, NOME, DATA) values (1, :N, :D)"))
      .bind(QStringLiteral("N"), QString())
      .bind(QStringLiteral("D"), QDate())
      .exec();
  for (const bool comoDriver : {true, false}) {
    SCOPED_TRACE(comoDriver);
    const int id = comoDriver ? 2 : 3;
    db::MultiTransaction t({&c}, {.wait = true, .nullsAsQtDriver = comoDriver});
    t.execute(c, QStringLiteral("insert into T (ID, NOME) values (:I, :N)"),
              {{QStringLiteral("I"), id}, {QStringLiteral("N"), QString()}});
    t.commit();
    EXPECT_EQ(db::scalar(c, QStringLiteral("select count(*) from T where ID = %1 and NOME is null").arg(id))->toInt(),
              comoDriver ? 1 : 0);
  }
  EXPECT_EQ(db::scalar(c, QStringLiteral("select count(*) from T where ID = 1 and NOME is null and DATA is null"))->toInt(), 1);
}

// A waiting one beside the connection's own open transaction would wait on
// that one's rows for ever: refused, as a nested transaction is; one that
// does not wait is left to fail on a held row as before.
TEST_F(FirebirdDb, AWaitingMultiTransactionIsRefusedInsideTheConnectionsOwn) {
  db::Transaction aberta(c);
  db::execute(c, QStringLiteral("insert into T (ID) values (40)"));
  EXPECT_THROW(db::MultiTransaction({&c}, {.wait = true}), db::Error);
  EXPECT_NO_THROW(db::MultiTransaction({&c}));
  aberta.commit();
  db::MultiTransaction t({&c}, {.wait = true});
  EXPECT_EQ(t.execute(c, QStringLiteral("update T set NOME = 'X' where ID = 40")), 1);
  t.commit();
}

// A file that does not open is told by its name and in words: the engine's
// English and the machine's path are left to the log.
TEST(FirebirdOpen, AFileThatDoesNotOpenIsAClearError) {
  QTemporaryDir pasta;
  const QString aleatorio = pasta.filePath(QStringLiteral("COPIA.FDB"));
  {
    QFile f(aleatorio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bytes(256 * 1024, Qt::Uninitialized);
    QRandomGenerator(111).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    f.write(bytes);
  }
  const struct {
    QString arquivo;
    QString porque;
  } casos[] = {{QStringLiteral("/nao/existe/X.FDB"), QStringLiteral("NÃO FOI POSSÍVEL LER OU GRAVAR O ARQUIVO")},
               {aleatorio, QStringLiteral("NÃO É UM BANCO DE DADOS")}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.arquivo.toStdString());
    db::Connection c(QStringLiteral("x"));
    try {
      c.open(caso.arquivo, QStringLiteral("masterkey"));
      ADD_FAILURE();
    } catch (const db::Error& e) {
      EXPECT_TRUE(e.text().startsWith(QStringLiteral("Não foi possível abrir o banco de dados %1: ")
                                          .arg(QFileInfo(caso.arquivo).fileName())))
          << e.text().toStdString();
      EXPECT_TRUE(e.text().contains(caso.porque)) << e.text().toStdString();
      EXPECT_FALSE(e.text().contains(QFileInfo(caso.arquivo).absolutePath())) << e.text().toStdString();
      EXPECT_FALSE(e.text().contains(QStringLiteral("database"))) << e.text().toStdString();
    }
    EXPECT_FALSE(c.isOpen());
  }
}

// A read by itself through the connection's kept statement gives what the
// driver's query gives, for every type the tables use, and sees every
// commit: this connection's, another connection's, a change of the
// table's shape, a reopened connection.
TEST_F(FirebirdDb, KeptReadsGiveTheDriversValuesAndSeeEveryCommit) {
  db::execute(c, QStringLiteral(
                     "create table V (ID INTEGER not null primary key, PEQ SMALLINT, GRANDE BIGINT, "
                     "DINHEIRO NUMERIC(15,4), DUPLO DOUBLE PRECISION, SIMPLES FLOAT, TEXTO VARCHAR(30), "
                     "FIXO CHAR(3), DIA DATE, MOMENTO TIMESTAMP, HORA TIME, MEMO BLOB SUB_TYPE TEXT, "
                     "BRUTO BLOB)"));
  db::Query ins(c, QStringLiteral("insert into V values (:ID, :PEQ, :GRANDE, :DINHEIRO, :DUPLO, :SIMPLES, :TEXTO, "
                                  ":FIXO, :DIA, :MOMENTO, :HORA, :MEMO, :BRUTO)"));
  ins.bind(QStringLiteral("ID"), 1).bind(QStringLiteral("PEQ"), 7).bind(QStringLiteral("GRANDE"), qint64(1) << 40)
      .bind(QStringLiteral("DINHEIRO"), 1234.5678).bind(QStringLiteral("DUPLO"), 0.1)
      .bind(QStringLiteral("SIMPLES"), 1234.56).bind(QStringLiteral("TEXTO"), QStringLiteral("AÇÚCAR €"))
      .bind(QStringLiteral("FIXO"), QStringLiteral("S")).bind(QStringLiteral("DIA"), QDate(2026, 12, 18))
      .bind(QStringLiteral("MOMENTO"), QDateTime(QDate(2026, 12, 18), QTime(14, 5, 6, 700)))
      .bind(QStringLiteral("HORA"), QTime(9, 30)).bind(QStringLiteral("MEMO"), QStringLiteral("ç\r\nã").toUtf8())
      .bindBlobText(QStringLiteral("BRUTO"), QStringLiteral("bytes ç"))
      .exec();
  ins.bind(QStringLiteral("ID"), 2);
  for (const char* n : {"PEQ", "GRANDE", "DINHEIRO", "DUPLO", "SIMPLES", "TEXTO", "FIXO", "DIA", "MOMENTO", "HORA",
                        "MEMO", "BRUTO"})
    ins.bind(QString::fromLatin1(n), QVariant());
  ins.exec();

  const QString sql = QStringLiteral("select * from V where ID = :ID");
  for (int id : {1, 2}) {
    QSharedPointer<const QStringList> names;
    const auto rows = c.read(sql, {{QStringLiteral("ID"), id}}, &names);
    ASSERT_EQ(rows.size(), 1);
    db::Query q(c, sql);
    q.bind(QStringLiteral("ID"), id).exec();
    ASSERT_TRUE(q.next());
    ASSERT_EQ(*names, *q.columnNames());
    for (int i = 0; i < names->size(); ++i) {
      const QVariant want = q.valueAt(i), got = rows[0][i];
      EXPECT_EQ(got.isNull(), want.isNull()) << id << ' ' << names->at(i).toStdString();
      EXPECT_EQ(got.typeId(), want.typeId()) << id << ' ' << names->at(i).toStdString();
      if (want.isNull()) continue;
      EXPECT_EQ(got, want) << names->at(i).toStdString() << ": " << got.toString().toStdString() << " / "
                           << want.toString().toStdString();
    }
  }

  const auto texto = [&] {
    return c.read(QStringLiteral("select TEXTO from V where ID = :ID"), {{QStringLiteral("ID"), 1}})
        .value(0).value(0).toString();
  };
  EXPECT_EQ(texto(), QStringLiteral("AÇÚCAR €"));
  {
    db::Transaction tx(c);
    db::execute(c, QStringLiteral("update V set TEXTO = 'MEU' where ID = 1"));
    // inside a transaction the read would not see it: it is refused
    EXPECT_THROW(texto(), db::Error);
    tx.commit();
  }
  EXPECT_EQ(texto(), QStringLiteral("MEU"));
  {
    db::Connection other(QStringLiteral("outra"));
    other.open(c.database(), QStringLiteral("masterkey"));
    db::Transaction tx(other);
    db::execute(other, QStringLiteral("update V set TEXTO = 'OUTRA' where ID = 1"));
    EXPECT_EQ(texto(), QStringLiteral("MEU"));  // not yet committed
    tx.commit();
  }
  EXPECT_EQ(texto(), QStringLiteral("OUTRA"));

  // a column added after the statement was kept
  QSharedPointer<const QStringList> names;
  c.read(sql, {{QStringLiteral("ID"), 1}}, &names);
  db::execute(c, QStringLiteral("alter table V add NOVA INTEGER"));
  c.read(sql, {{QStringLiteral("ID"), 1}}, &names);
  EXPECT_EQ(names->last(), QStringLiteral("NOVA"));

  // changes by themselves through kept statements: the rows changed, a
  // duplicate key told as one, and nothing while a transaction is open
  const QString muda = QStringLiteral("update V set TEXTO = :T where ID >= :ID");
  EXPECT_EQ(c.write(muda, {{QStringLiteral("T"), QStringLiteral("TODAS")}, {QStringLiteral("ID"), 1}}), 2);
  EXPECT_EQ(c.write(muda, {{QStringLiteral("T"), QStringLiteral("UMA")}, {QStringLiteral("ID"), 2}}), 1);
  EXPECT_EQ(texto(), QStringLiteral("TODAS"));
  // a null text is stored as NULL, as the driver stores it
  EXPECT_EQ(c.write(muda, {{QStringLiteral("T"), QVariant(QString())}, {QStringLiteral("ID"), 2}}), 1);
  EXPECT_EQ(c.read(QStringLiteral("select ID from V where TEXTO is null"), {}).value(0).value(0).toInt(), 2);
  try {
    c.write(QStringLiteral("insert into V (ID) values (:ID)"), {{QStringLiteral("ID"), 1}});
    ADD_FAILURE() << "a duplicate key was written";
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.isKeyViolation()) << e.text().toStdString();
  }
  {
    db::Transaction tx(c);
    EXPECT_THROW(c.write(muda, {{QStringLiteral("T"), QStringLiteral("X")}, {QStringLiteral("ID"), 1}}), db::Error);
  }
  EXPECT_EQ(texto(), QStringLiteral("TODAS"));

  // statements of a closed connection are not run again on the next one
  const QString file = c.database();
  c.close();
  EXPECT_THROW(texto(), db::Error);
  c.open(file, QStringLiteral("masterkey"));
  EXPECT_EQ(texto(), QStringLiteral("TODAS"));
  // an engine's refusal is told, and the statement is not kept half made
  EXPECT_THROW(c.read(QStringLiteral("select * from NAO_EXISTE"), {}), db::Error);
  EXPECT_THROW(c.read(QStringLiteral("select * from NAO_EXISTE"), {}), db::Error);
}

// Reads by themselves share a transaction the connection keeps, but the
// monitoring tables (a snapshot a transaction takes once) are read afresh.
TEST_F(FirebirdDb, ReadsByThemselvesSeeTheMonitoringTablesAsTheyAreNow) {
  const auto ligados = [&] {
    return db::scalar(c, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0"))->toInt();
  };
  const int antes = ligados();
  ASSERT_GE(antes, 1);
  EXPECT_EQ(c.read(QStringLiteral("select count(*) from T"), {}).value(0).value(0).toInt(), 0);
  db::Connection outra(QStringLiteral("outra"));
  outra.open(c.database(), QStringLiteral("masterkey"));
  EXPECT_EQ(ligados(), antes + 1);
  db::execute(outra, QStringLiteral("insert into T (ID) values (7)"));
  EXPECT_EQ(c.read(QStringLiteral("select count(*) from T"), {}).value(0).value(0).toInt(), 1);
  EXPECT_TRUE(c.hasTable(QStringLiteral("T")));
  outra.close();
  EXPECT_EQ(ligados(), antes);
}

// How a transaction left in limbo is ended, from the states each database
// it spanned keeps of it (listed in the order they prepared and committed).
TEST(Limbo, TheOutcomeIsHowTheCommitHadGone) {
  using T = db::LimboTransaction;
  using S = T::State;
  using O = db::LimboOutcome;
  struct Caso {
    const char* nome;
    QVector<S> partes;
    O esperado;
  };
  const QVector<Caso> casos = {
      {"prepared everywhere, committed nowhere", {S::Limbo, S::Limbo}, O::Rollback},
      {"prepared in this database alone", {}, O::Rollback},
      {"committed in the other", {S::Committed, S::Limbo}, O::Commit},
      {"the first committed, its record gone with the commit", {S::NoRecord, S::Limbo}, O::Commit},
      {"never prepared in the second", {S::Limbo, S::NoRecord}, O::Rollback},
      {"rolled back in the other", {S::Limbo, S::RolledBack}, O::Rollback},
      {"the other unreachable", {S::Limbo, S::Unknown}, O::Leave},
      {"unreachable, but committed in a third", {S::Unknown, S::Committed, S::Limbo}, O::Commit},
      {"unreachable, but never prepared in a third", {S::Limbo, S::Unknown, S::NoRecord}, O::Rollback},
      {"unreachable first, the second committed", {S::Unknown, S::NoRecord, S::Limbo}, O::Commit},
      {"the first caught inside its own commit", {S::LimboNoRecord, S::Limbo}, O::Commit},
      {"the first committed, the second caught inside its commit", {S::NoRecord, S::LimboNoRecord}, O::Commit},
      {"caught inside its commit, no other record of it", {S::LimboNoRecord}, O::Commit},
      {"caught inside its commit, the other unreachable", {S::LimboNoRecord, S::Unknown}, O::Commit},
  };
  for (const Caso& c : casos) {
    T t;
    t.id = 851;
    for (int i = 0; i < c.partes.size(); ++i)
      t.parts.push_back({QStringLiteral("/dados/b%1.fdb").arg(i), quint64(851 + i), c.partes.at(i)});
    EXPECT_EQ(db::limboOutcome(t), c.esperado) << c.nome;
  }
}
