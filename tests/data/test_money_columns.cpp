// Money columns keep four decimals exactly, in a new installation and in
// one made with single-precision columns and widened at start.
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

#include "data/Records.h"
#include "data/Schema.h"
#include "data/StartupSchema.h"
#include "support/TestEnv.h"

using core::Money;

namespace {

void run(db::Connection& c, const QString& sql) { db::execute(c, sql); }

// Every FLOAT column of the database's own tables, read from the engine's
// catalogue.
QStringList floatColumns(db::Connection& c) {
  db::Query q(c, QStringLiteral("select trim(rf.RDB$RELATION_NAME) || '.' || trim(rf.RDB$FIELD_NAME) as C "
                                "from RDB$RELATION_FIELDS rf join RDB$FIELDS f "
                                "on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                "where f.RDB$FIELD_TYPE = 10 and rf.RDB$RELATION_NAME not starting 'RDB$' "
                                "and rf.RDB$RELATION_NAME not starting 'MON$' "
                                "and rf.RDB$RELATION_NAME not starting 'SEC$'"));
  q.exec();
  QStringList out;
  while (q.next()) out << q.toText(QStringLiteral("C"));
  return out;
}

QStringList floatColumns(data::DataModule& dm) {
  QStringList out;
  for (const auto k : {data::DbKind::Main, data::DbKind::Trans, data::DbKind::Local})
    for (const QString& c : floatColumns(dm.connection(k))) out << data::dbKindName(k) + QLatin1Char('.') + c;
  return out;
}

const char* const kValues[] = {"200000,01", "999999999,99", "1234,5678", "0,0001", "-0,0001",
                               "-200000,01", "300000,01",   "99999999999,9999", "-1234,5678"};

Money money(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// Where the round trips go: a header value, an item price, a percentage,
// a quantity, a finance value and a start-up table of the transfer database.
struct Target {
  const char* table;
  const char* column;
};
const Target kTargets[] = {{"CAPPED", "VALORPEDIDO"}, {"IMPPED", "PRECOUNITARIO"}, {"PERMULFIN", "PERCENTUAL"},
                           {"IMPPED", "QTDTOTAL"},    {"LANFIN", "VALORTOTAL"},     {"NFPED", "VALOR"},
                           {"PERMULTEM", "PERCENTUAL"}};

// Writes every value into the column and reads it back.
void expectRoundTrips(data::DataModule& dm) {
  for (const Target& t : kTargets) {
    const QString table = QString::fromLatin1(t.table), column = QString::fromLatin1(t.column);
    const data::TableDef& def = data::tableDef(table);
    data::Records r(dm.connection(def.db));
    for (const char* text : kValues) {
      SCOPED_TRACE(QStringLiteral("%1.%2 = %3").arg(table, column, QString::fromLatin1(text)).toStdString());
      r.remove(table, {});
      data::Values v;
      // every NOT NULL column of the table gets something
      int n = 0;
      for (const data::ColumnDef& c : def.columns) {
        if (c.name == column) continue;
        if (c.isText()) v.set(c.name, QStringLiteral("X"));
        else if (c.type == data::ColumnType::Date) v.set(c.name, QDate(2026, 1, 2));
        else if (!c.isBlob()) v.set(c.name, ++n);
      }
      v.set(column, money(text));
      r.insert(table, v);
      const auto row = r.read(table, {});
      ASSERT_TRUE(row);
      EXPECT_EQ(row->toMoney(column), money(text));
    }
  }
}

}  // namespace

TEST(MoneyColumns, ANewInstallationKeepsEveryFigureExactly) {
  testsupport::TestInstallation inst;
  EXPECT_EQ(floatColumns(inst.dm()), QStringList());
  expectRoundTrips(inst.dm());
}

// Whether a database holds the marker of a widening whose values are still
// to be rewritten.
bool wideningPending(db::Connection& c) {
  db::Query q(c, QStringLiteral("select 1 as P from RDB$GENERATORS where RDB$GENERATOR_NAME = 'ALARGAMENTO_PENDENTE'"));
  q.exec();
  return q.next();
}

TEST(MoneyColumns, AnOlderInstallationIsWidenedAtStartWithItsValuesKept) {
  // stopped: the program was killed after the widening committed and
  // before the values were rewritten, and is started again
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped between the two steps" : "in one start");
    testsupport::TestInstallation inst;
    auto& dm = inst.dm();
    // the tables as older versions made them: every floating column FLOAT
    struct Old {
      data::DbKind db;
      const char* table;
    };
    const Old old[] = {{data::DbKind::Main, "CAPPED"},    {data::DbKind::Main, "IMPPED"},
                       {data::DbKind::Main, "PERMULFIN"}, {data::DbKind::Main, "LANFIN"},
                       {data::DbKind::Trans, "NFPED"},    {data::DbKind::Local, "PERMULTEM"}};
    for (const Old& o : old) {
      const QString table = QString::fromLatin1(o.table);
      const data::SchemaStatement* s = data::findTable(table);
      QString create = s ? s->sql : data::startupCreateStatement(table);
      ASSERT_FALSE(create.isEmpty()) << o.table;
      create.replace(QStringLiteral("DOUBLE PRECISION"), QStringLiteral("FLOAT"), Qt::CaseInsensitive);
      run(dm.connection(o.db), QStringLiteral("drop table ") + table);
      run(dm.connection(o.db), create);
    }
    ASSERT_TRUE(floatColumns(dm).contains(QStringLiteral("main.CAPPED.VALORPEDIDO")));
    ASSERT_TRUE(floatColumns(dm).contains(QStringLiteral("trans.NFPED.VALOR")));
    ASSERT_TRUE(floatColumns(dm).contains(QStringLiteral("local.PERMULTEM.PERCENTUAL")));

    // values written while the columns were single precision
    run(dm.main(), QStringLiteral("insert into CAPPED (PEDIDO, VALORPEDIDO, TOTIPI) values (1, 200000.01, 1234.5678)"));
    run(dm.trans(), QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                   "DATAFATURAMENTO, CODCLI) values (1, '1', 1, 300000.01, '2026-01-02', 5.5, "
                                   "'2026-01-02', 1)"));
    // as the program reads them
    auto read = [](db::Connection& c, const char* sql) {
      db::Query q(c, QString::fromLatin1(sql));
      q.exec();
      EXPECT_TRUE(q.next());
      return q.toDouble(QStringLiteral("V"));
    };
    auto stored = [&] {
      return std::array<double, 3>{read(dm.main(), "select VALORPEDIDO as V from CAPPED"),
                                   read(dm.main(), "select TOTIPI as V from CAPPED"),
                                   read(dm.trans(), "select VALOR as V from NFPED")};
    };
    const auto before = stored();
    // single precision had changed them already
    EXPECT_EQ(before[0], 200000.02);
    EXPECT_EQ(before[1], 1234.5677);
    EXPECT_EQ(before[2], 300000.0);

    QStringList widened;
    if (stopped) {
      widened = data::alargaColunasFloat(dm);
      // the wide columns hold the binary fractions, the marker says so
      EXPECT_EQ(stored()[0], 200000.015625);
      for (const auto k : {data::DbKind::Main, data::DbKind::Trans, data::DbKind::Local})
        EXPECT_TRUE(wideningPending(dm.connection(k))) << data::dbKindName(k).toStdString();
      EXPECT_EQ(data::verificaTabelas(dm).widenedColumns, QStringList());
    } else {
      widened = data::verificaTabelas(dm).widenedColumns;
    }
    EXPECT_TRUE(widened.contains(QStringLiteral("main.CAPPED.VALORPEDIDO")));
    EXPECT_TRUE(widened.contains(QStringLiteral("local.PERMULTEM.PERCENTUAL")));
    EXPECT_EQ(floatColumns(dm), QStringList());
    for (const auto k : {data::DbKind::Main, data::DbKind::Trans, data::DbKind::Local})
      EXPECT_FALSE(wideningPending(dm.connection(k))) << data::dbKindName(k).toStdString();
    // each value reads back as it did from the narrow column
    const auto after = stored();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(after[size_t(k)], before[size_t(k)]);
    EXPECT_EQ(after[1], 1234.5677);

    // a later start rewrites nothing: a figure written wide keeps its digits
    run(dm.main(), QStringLiteral("update CAPPED set TOTIPI = 1234.5678"));
    EXPECT_EQ(data::verificaTabelas(dm).widenedColumns, QStringList());
    EXPECT_EQ(stored()[1], 1234.5678);
    expectRoundTrips(dm);
  }
}

// The rewrite after widening finds, in the engine, the same decimal the
// program reads from a narrow column, value by value: a spread of
// magnitudes and signs, ties between two shortest decimals (to the even
// digit), whole numbers past single precision's digits, tiny fractions,
// nulls and zeros.
TEST(MoneyColumns, TheWideningRewritesEachValueAsTheProgramReadIt) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  run(dm.local(), QStringLiteral("create table VALORES (ID integer not null primary key, V float, W float)"));
  QVector<float> valores = {401242.625f,  -1563224.25f, 3106060.25f, 123456792.f, 16777218.f, 16777216.f,
                            1234.56f,     0.1f,         0.3f,        99999.99f,   1e-7f,      0.001f,
                            -0.0001f,     1e9f + 7,     2.5f,        -7.f,        0.f,        200000.01f,
                            4.5e-5f,      33.333f,      9.75f,       1e12f,       -8388607.5f, 2.125f,
                            1.005f,       0.015f,       65535.99f,   65536.01f,   -0.125f};
  quint32 semente = 7;
  auto proximo = [&] { return semente = semente * 1664525u + 1013904223u; };
  const double escalas[] = {1e-4, 1e-2, 1, 1e2, 1e4, 1e6, 1e8};
  for (int i = 0; i < 3000; ++i) {
    const double base = (proximo() % 1000000) / 100000.0 * escalas[proximo() % 7];
    const int casas = int(proximo() % 5);
    double x = std::round(base * std::pow(10.0, casas)) / std::pow(10.0, casas);
    valores << float(proximo() % 3 == 0 ? -x : x);
  }
  {
    db::Transaction t(dm.local());
    db::Query q(dm.local());
    q.prepare(QStringLiteral("insert into VALORES (ID, V, W) values (:I, :V, :W)"));
    for (int i = 0; i < valores.size(); ++i) {
      q.bind(QStringLiteral("I"), i).bind(QStringLiteral("V"), double(valores.at(i)));
      if (i % 2) q.bind(QStringLiteral("W"), double(valores.at(valores.size() - 1 - i)));
      else q.bindNull(QStringLiteral("W"), QMetaType::Double);
      q.exec();
    }
    t.commit();
  }
  ASSERT_TRUE(data::alargaColunasFloat(dm).contains(QStringLiteral("local.VALORES.V")));
  data::concluiAlargamento(dm);
  db::Query q(dm.local(), QStringLiteral("select ID, V, W from VALORES order by ID"));
  q.exec();
  int n = 0;
  while (q.next()) {
    const int i = q.qt().value(0).toInt();
    const float v = valores.at(i);
    EXPECT_EQ(q.qt().value(1).toDouble(), db::singleAsDecimal(v)) << "value " << v;
    if (i % 2) EXPECT_EQ(q.qt().value(2).toDouble(), db::singleAsDecimal(valores.at(valores.size() - 1 - i)));
    else EXPECT_TRUE(q.qt().value(2).isNull());
    ++n;
  }
  EXPECT_EQ(n, valores.size());
}
