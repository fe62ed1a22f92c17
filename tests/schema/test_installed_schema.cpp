#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <vector>

#include "data/Schema.h"
#include "data/StartupSchema.h"
#include "support/TestEnv.h"

using data::DbKind;

namespace {

const DbKind kDbs[] = {DbKind::Main, DbKind::Trans, DbKind::Local};

bool createdAtStartup(const QString& table) { return !data::startupCreateStatement(table).isEmpty(); }

// Name, type, length, sub-type and not-null of each column in table order:
// what a positional copy between two tables depends on.
QStringList layout(db::Connection& c, const QString& table) {
  db::Query q(c,
              QStringLiteral(
                  "select rf.RDB$FIELD_NAME as NAME, f.RDB$FIELD_TYPE as T, f.RDB$FIELD_LENGTH as L, "
                  "coalesce(f.RDB$FIELD_SUB_TYPE, 0) as ST, coalesce(rf.RDB$NULL_FLAG, 0) as NN "
                  "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                  "where rf.RDB$RELATION_NAME = :N order by rf.RDB$FIELD_POSITION"));
  q.bind(QStringLiteral("N"), table).exec();
  QStringList out;
  while (q.next())
    out << QStringLiteral("%1 %2(%3) st%4 nn%5")
               .arg(q.toText(QStringLiteral("NAME")).trimmed())
               .arg(q.toInt(QStringLiteral("T")))
               .arg(q.toInt(QStringLiteral("L")))
               .arg(q.toInt(QStringLiteral("ST")))
               .arg(q.toInt(QStringLiteral("NN")));
  return out;
}

}  // namespace

TEST(InstalledSchema, EveryTableIsInItsDatabaseWithTheSourcesColumnOrder) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  QMap<int, QStringList> expected;
  for (const auto& s : data::installedSchema()) {
    if (s.table.isEmpty()) continue;
    expected[int(s.db)] << s.table;
    EXPECT_EQ(dm.connection(s.db).columns(s.table), s.columns)
        << dbKindName(s.db).toStdString() << "." << s.table.toStdString() << " from "
        << s.source.toStdString();
  }
  // Besides the start-up's own tables, a database holds exactly the tables
  // the schema source puts into it: none lands in the wrong database.
  for (DbKind k : kDbs) {
    QStringList actual;
    for (const QString& t : dm.connection(k).tables())
      if (!createdAtStartup(t)) actual << t;
    QStringList want = expected.value(int(k));
    actual.sort();
    want.sort();
    EXPECT_EQ(actual, want) << data::dbKindName(k).toStdString();
  }
}

TEST(InstalledSchema, LeavesTheStartupTablesToTheStartup) {
  QSet<QString> declared;
  for (const auto& s : data::installedSchema())
    if (!s.table.isEmpty()) declared.insert(s.table);
  for (const QString& t : data::startupTables()) {
    // A table the start-up only opens (it has no statement for it) must be
    // shipped; one it creates must not be, or the two layouts could drift.
    EXPECT_EQ(declared.contains(t), !createdAtStartup(t)) << t.toStdString();
  }
}

TEST(InstalledSchema, KeyLayoutsMatchTheirRecords) {
  struct Case {
    DbKind db;
    const char* table;
    int count;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      // the exchange's 59, then where the document was made
      {DbKind::Main, "CAPPED", 61, "PEDIDO", "ORIGEMNUMERO"},
      {DbKind::Main, "IMPPED", 39, "PEDIDO", "COMDES"},
      // the exchange's 59, then where the customer was registered
      {DbKind::Main, "CLIENTE", 60, "CODIGO", "ORIGEM"},
      {DbKind::Trans, "REPRES", 49, "CODIGO", "OBSORC"},
      {DbKind::Trans, "USUARIO", 30, "CODIGO", "PASTAAMAZON"},
      {DbKind::Trans, "VENDEDOR", 21, "CODIGO", "ATIVADO"},
      {DbKind::Trans, "PRODUTO", 21, "COD_LINHA", "SEQTAM"},
      {DbKind::Trans, "REPTAM", 22, "CODIGOREP", "T20"},
      // the late columns the start-up probes for sit where their records put them
      {DbKind::Main, "GRUCLI", 3, "CODIGO", "VALMINPED"},
      {DbKind::Trans, "TAMPRO", 6, "CODIGOFORNECEDOR", "QTDVEN"},
      {DbKind::Main, "USUSEN", 13, "CODUSU", "NAOMUDVEN"},
  };
  testsupport::TestInstallation inst;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const QStringList cols = inst.dm().connection(c.db).columns(QString::fromLatin1(c.table));
    ASSERT_EQ(cols.size(), c.count);
    EXPECT_EQ(cols.first(), QLatin1String(c.first));
    EXPECT_EQ(cols.last(), QLatin1String(c.last));
  }
  const QStringList cli = inst.dm().main().columns(QStringLiteral("CLIENTE"));
  EXPECT_EQ(cli.at(25), QStringLiteral("CIDADEENT"));  // city before district in the delivery block
  EXPECT_EQ(cli.at(26), QStringLiteral("BAIRROENT"));
}

TEST(InstalledSchema, DocumentKindsShareTheOrderLayouts) {
  // Quotes become orders, and orders are copied to local tables, by
  // positional inserts: every family member needs the same types and widths.
  struct Family {
    DbKind baseDb;
    const char* base;
    std::vector<std::pair<DbKind, const char*>> members;
  };
  const Family families[] = {
      {DbKind::Main,
       "CAPPED",
       {{DbKind::Main, "ORCCAP"},
        {DbKind::Trans, "GARCAP"},
        {DbKind::Main, "BONIFCAP"},
        {DbKind::Main, "CONSIGCAP"},
        {DbKind::Local, "CAPPED"},
        {DbKind::Main, "CAPPEDFAT"}}},
      {DbKind::Main,
       "IMPPED",
       {{DbKind::Main, "ORCCOR"},
        {DbKind::Trans, "GARCOR"},
        {DbKind::Main, "BONIFCOR"},
        {DbKind::Main, "CONSIGCOR"},
        {DbKind::Local, "IMPPED"}}},
      {DbKind::Main,
       "PERMUL",
       {{DbKind::Main, "ORCPERMUL"},
        {DbKind::Trans, "GARPERMUL"},
        {DbKind::Main, "BONIFPERMUL"},
        {DbKind::Main, "CONSIGPERMUL"}}},
      {DbKind::Main,
       "PERMULFIN",
       {{DbKind::Main, "ORCPERMULFIN"},
        {DbKind::Trans, "GARPERMULFIN"},
        {DbKind::Main, "BONIFPERMULFIN"},
        {DbKind::Main, "CONSIGPERMULFIN"}}},
      {DbKind::Trans,
       "CONTPED",
       {{DbKind::Main, "ORCCONT"}, {DbKind::Trans, "GARCONT"}, {DbKind::Main, "BONIFCONT"}}},
  };
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  for (const Family& f : families) {
    const QStringList base = layout(dm.connection(f.baseDb), QString::fromLatin1(f.base));
    ASSERT_FALSE(base.isEmpty()) << f.base;
    for (const auto& [db, table] : f.members)
      EXPECT_EQ(layout(dm.connection(db), QString::fromLatin1(table)), base)
          << data::dbKindName(db).toStdString() << "." << table << " against " << f.base;
  }
}

TEST(InstalledSchema, TextBlobsAreBinaryBlobs) {
  // Text blobs hold Windows-1252 bytes; a SUB_TYPE TEXT column would make the
  // driver hand them back as UTF-8.
  testsupport::TestInstallation inst;
  for (DbKind k : kDbs) {
    db::Query q(
        inst.dm().connection(k),
        QStringLiteral("select rf.RDB$RELATION_NAME as R, rf.RDB$FIELD_NAME as F from RDB$RELATION_FIELDS rf "
                       "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                       "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and f.RDB$FIELD_TYPE = 261 "
                       "and coalesce(f.RDB$FIELD_SUB_TYPE, 0) <> 0"));
    q.exec();
    while (q.next())
      ADD_FAILURE() << data::dbKindName(k).toStdString() << "."
                    << q.toText(QStringLiteral("R")).trimmed().toStdString() << "."
                    << q.toText(QStringLiteral("F")).trimmed().toStdString();
  }
}
