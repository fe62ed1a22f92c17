/*
 * Exercises the in-memory dataset and its filter expressions through their public calls. Except
 * for the type test and the SQL record test, the cases start from the same four-row table and
 * mostly compare the IDs met on a walk from first to eof, so a wrong order, a lost row or a
 * leftover filter shows as a different list. Records are written by append or edit, then setValue,
 * then post, while cancel drops the pending change. The walk moves the cursor, so a check on the
 * row a call left current has to come before it.
 */
#include <gtest/gtest.h>

#include <QSqlField>
#include <QSqlRecord>

#include "platform/dataset/Dataset.h"
#include "platform/dataset/Filter.h"

using namespace dataset;
using core::Money;

namespace {

// The rows are picked for their overlaps: 1 and 4 share a birth date, 1 and 3 a city, "bruno"
// starts in lower case, two names hold accents, and the balances cover negative, zero and
// positive. Changing a value here shifts the ID lists expected in several tests.
Dataset people() {
  Dataset ds(QStringLiteral("people"));
  // The last argument makes ID required, which is why a post without it throws in the editing
  // test.
  ds.addField(QStringLiteral("ID"), FieldType::Integer, 0, true);
  ds.addField(QStringLiteral("NOME"), FieldType::String, 10);
  ds.addField(QStringLiteral("CIDADE"), FieldType::String, 20);
  ds.addField(QStringLiteral("NASC"), FieldType::Date);
  ds.addField(QStringLiteral("SALDO"), FieldType::Currency);
  ds.createDataSet();
  struct R {
    int id;
    const char* nome;
    const char* cidade;
    QDate nasc;
    const char* saldo;
  } rows[] = {
      {1, "Ana", "Recife", QDate(1980, 5, 1), "10.5"},
      {2, "bruno", "Natal", QDate(1975, 1, 20), "-3"},
      {3, "Érica", "Recife", QDate(1990, 12, 31), "0"},
      {4, "Zé O'Neil", "Olinda", QDate(1980, 5, 1), "1000.25"},
  };
  for (const R& r : rows) {
    ds.append();
    ds.setValue(QStringLiteral("ID"), r.id);
    // The names are UTF-8 literals; read as Latin-1, each accented letter would turn into two
    // characters and upset widths and ordering.
    ds.setValue(QStringLiteral("NOME"), QString::fromUtf8(r.nome));
    ds.setValue(QStringLiteral("CIDADE"), QString::fromUtf8(r.cidade));
    ds.setValue(QStringLiteral("NASC"), r.nasc);
    ds.setValue(QStringLiteral("SALDO"), QString::fromLatin1(r.saldo));
    ds.post();
  }
  return ds;
}

// Leaves the dataset at eof, so callers must position it again before reading or editing a row.
QList<int> visibleIds(Dataset& ds) {
  QList<int> out;
  for (ds.first(); !ds.eof(); ds.next()) out << ds.asInt(QStringLiteral("ID"));
  return out;
}

}  // namespace

TEST(Dataset, ValuesKeepTheirFieldsTypes) {
  Dataset ds;
  ds.addField(QStringLiteral("S"), FieldType::String, 5);
  ds.addField(QStringLiteral("F"), FieldType::Single);
  ds.addField(QStringLiteral("C"), FieldType::Currency);
  ds.addField(QStringLiteral("M"), FieldType::Memo);
  ds.addField(QStringLiteral("I"), FieldType::Integer);
  ds.createDataSet();
  ds.append();
  ds.setValue(QStringLiteral("s"), QStringLiteral("Açúcar demais"));  // names regardless of case
  ds.setValue(QStringLiteral("F"), 93.8741);
  // As doubles the sum is 0.30000000000000004; currency keeps four decimals as an integer, so the
  // raw value is exactly 3000.
  ds.setValue(QStringLiteral("C"), 0.1 + 0.2);
  ds.setValue(QStringLiteral("M"), QStringLiteral("Łódź"));
  ds.post();
  EXPECT_EQ(ds.asString(QStringLiteral("S")), QStringLiteral("Açúca"));       // cut to its width
  EXPECT_EQ(ds.asDouble(QStringLiteral("F")), double(93.8741f));             // single precision
  EXPECT_EQ(ds.asMoney(QStringLiteral("F")), Money::fromRaw(938741));         // money rounds back
  EXPECT_EQ(ds.asMoney(QStringLiteral("C")).raw(), 3000);                     // fixed point
  // Ł has no counterpart and becomes a question mark, ź falls back to z, and ó is kept.
  EXPECT_EQ(ds.asString(QStringLiteral("M")), QStringLiteral("?ódz"));       // what Windows-1252 holds
  EXPECT_TRUE(ds.isNull(QStringLiteral("I")));
  ds.edit();
  ds.setValue(QStringLiteral("S"), QString(QLatin1String("")));
  ds.post();
  EXPECT_FALSE(ds.isNull(QStringLiteral("S")));  // empty is not null
  // Both refusals happen inside an open edit, and cancel then closes it without touching the
  // posted row.
  ds.edit();
  EXPECT_THROW(ds.setValue(QStringLiteral("I"), QStringLiteral("doze")), DatasetError);
  EXPECT_THROW(ds.setValue(QStringLiteral("NADA"), 1), DatasetError);
  ds.cancel();
}

TEST(Dataset, EditingRequiredAndReadOnlyFields) {
  Dataset ds = people();
  EXPECT_EQ(ds.recordCount(), 4);
  ds.append();
  ds.setValue(QStringLiteral("NOME"), QStringLiteral("Sem id"));
  // The refused post leaves the new record pending; only the cancel brings the count back to 4.
  EXPECT_THROW(ds.post(), DatasetError);
  ds.cancel();
  EXPECT_EQ(ds.recordCount(), 4);

  ds.setReadOnly(QStringLiteral("NOME"), true);
  ds.first();
  ds.edit();
  // The read-only flag is enforced when the value is set, before any post.
  EXPECT_THROW(ds.setValue(QStringLiteral("NOME"), QStringLiteral("x")), DatasetError);
  ds.cancel();
  ds.setReadOnly(QStringLiteral("NOME"), false);  // switchable
  ds.edit();
  ds.setValue(QStringLiteral("NOME"), QStringLiteral("Ana Maria"));
  ds.post();
  EXPECT_EQ(ds.asString(QStringLiteral("NOME")), QStringLiteral("Ana Maria"));

  // The cursor is still on row 1 after the post, so two steps lead to ID 3.
  ds.moveBy(2);
  EXPECT_EQ(ds.asInt(QStringLiteral("ID")), 3);
  ds.remove();
  // After a removal the following row becomes current: 3 goes, 4 takes its place.
  EXPECT_EQ(ds.asInt(QStringLiteral("ID")), 4);
  EXPECT_EQ(visibleIds(ds), (QList<int>{1, 2, 4}));
  ds.last();
  ds.next();
  EXPECT_TRUE(ds.eof());
  // Stepping past the end raises eof but the record number stays on the last of the three rows.
  EXPECT_EQ(ds.recNo(), 3);
  // A move beyond the start stops at the first row and raises bof instead of failing.
  ds.moveBy(-10);
  EXPECT_TRUE(ds.bof());
  EXPECT_EQ(ds.recNo(), 1);
}

TEST(Dataset, IndexSetsTheVisibleOrderAndFindsKeys) {
  Dataset ds = people();
  ds.setIndexFieldNames(QStringLiteral("NASC;NOME"));
  // 1 and 4 were born on the same day, so NOME decides between them: "Ana" before "Zé O'Neil".
  EXPECT_EQ(visibleIds(ds), (QList<int>{2, 1, 4, 3}));
  // byte-wise text: upper case before lower case, accented letters last
  ds.setIndexFieldNames(QStringLiteral("NOME"));
  EXPECT_EQ(visibleIds(ds), (QList<int>{1, 4, 2, 3}));
  // The key values follow the index fields, here NOME alone, and compare with the same
  // case-sensitive rule as the order.
  EXPECT_TRUE(ds.findKey({QStringLiteral("bruno")}));
  EXPECT_EQ(ds.asInt(QStringLiteral("ID")), 2);
  EXPECT_FALSE(ds.findKey({QStringLiteral("Bruno")}));
  ds.setIndexFieldNames(QString());
  EXPECT_EQ(visibleIds(ds), (QList<int>{1, 2, 3, 4}));
}

TEST(Dataset, LocateOnSeveralFields) {
  Dataset ds = people();
  // Recife alone would stop at ID 1; the date has to match as well, which leaves 3.
  EXPECT_TRUE(ds.locate(QStringLiteral("CIDADE;NASC"), {QStringLiteral("Recife"), QDate(1990, 12, 31)}));
  EXPECT_EQ(ds.asInt(QStringLiteral("ID")), 3);
  // Field names ignore case but values do not, unless the option below is given.
  EXPECT_FALSE(ds.locate(QStringLiteral("cidade"), {QStringLiteral("recife")}));
  LocateOptions ci;
  ci.caseInsensitive = true;
  EXPECT_TRUE(ds.locate(QStringLiteral("cidade"), {QStringLiteral("recife")}, ci));
  EXPECT_EQ(ds.asInt(QStringLiteral("ID")), 1);
  LocateOptions partial;
  partial.partialKey = true;
  EXPECT_TRUE(ds.locate(QStringLiteral("NOME"), {QStringLiteral("Zé")}, partial));
  EXPECT_EQ(ds.asInt(QStringLiteral("ID")), 4);
  // Text that is no number simply finds nothing in an integer field, whereas setValue throws for
  // it.
  EXPECT_FALSE(ds.locate(QStringLiteral("ID"), {QStringLiteral("não é número")}));
}

TEST(Dataset, FiltersSwitchOnAndOff) {
  Dataset ds = people();
  // The last case pins precedence: "and" binds tighter than "or", giving 1, 2, 3. Taking the "or"
  // first would give only 2 and 3.
  struct Case {
    const char* filter;
    QList<int> ids;
  } cases[] = {
      {"CIDADE = 'Recife'", {1, 3}},
      {"CIDADE <> 'Recife' and SALDO > 0", {4}},
      {"(CIDADE = 'Natal' or CIDADE = 'Olinda') and not SALDO < 0", {4}},
      {"SALDO >= -3 and SALDO <= 10.5", {1, 2, 3}},
      {"NOME like 'Z%'", {4}},
      {"NOME like '%a'", {1, 3}},
      {"NOME like 'b_uno'", {2}},
      {"NOME like 'B%'", {}},  // like is case-sensitive
      {"NOME = 'Zé O''Neil'", {4}},
      {"NASC = '01/05/1980'", {1, 4}},
      {"NASC > '31/12/1979' and NASC < '01/01/1990'", {1, 4}},
      {"[CIDADE] = \"Natal\"", {2}},
      {"ID > 1 and ID < 4 or ID = 1", {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    // From the second case on the filter is already active, so a new expression must take effect
    // at once.
    ds.setFilter(QString::fromUtf8(c.filter));
    ds.setFiltered(true);
    EXPECT_EQ(visibleIds(ds), c.ids);
    EXPECT_EQ(ds.recordCount(), c.ids.size());
  }
  ds.setFiltered(false);
  EXPECT_EQ(ds.recordCount(), 4);
  ds.setFilter(QStringLiteral("cidade = 'recife'"));
  // The option is set after the expression, so it must also apply to a filter that was already
  // given.
  ds.setFilterCaseInsensitive(true);
  ds.setFiltered(true);
  EXPECT_EQ(visibleIds(ds), (QList<int>{1, 3}));
  // Malformed expressions are refused when set, not later when rows are read.
  EXPECT_THROW(ds.setFilter(QStringLiteral("CIDADE = ")), DatasetError);
  EXPECT_THROW(ds.setFilter(QStringLiteral("(ID = 1")), DatasetError);
}

TEST(Dataset, FilterOverQueryRows) {
  QSqlRecord rec;
  QSqlField pedido(QStringLiteral("PEDIDO"), QMetaType(QMetaType::Int));
  pedido.setValue(12);
  QSqlField data(QStringLiteral("DATAPEDIDO"), QMetaType(QMetaType::QDate));
  data.setValue(QDate(2024, 3, 15));
  QSqlField obs(QStringLiteral("OBS"), QMetaType(QMetaType::QString));  // null
  rec.append(pedido);
  rec.append(data);
  rec.append(obs);
  EXPECT_TRUE(Filter::parse(QStringLiteral("pedido = 12 and DataPedido >= '01/03/2024'"))->matches(rec));
  // The record's date is exactly 15/03/2024, so the strict comparison fails.
  EXPECT_FALSE(Filter::parse(QStringLiteral("DATAPEDIDO > '15/03/2024'"))->matches(rec));
  EXPECT_TRUE(Filter::parse(QStringLiteral("OBS is null"))->matches(rec));
  EXPECT_FALSE(Filter::parse(QStringLiteral("OBS = ''"))->matches(rec));  // null is not empty
  // Parsing sees no record, so an unknown field can only be noticed while matching.
  EXPECT_THROW(Filter::parse(QStringLiteral("NADA = 1"))->matches(rec), DatasetError);
}

// Posting keeps the view in order without rebuilding it: the posted row is
// current where the index puts it (after rows of the same key), a row the
// filter hides is left out, and an edit moves its row.
TEST(Dataset, PostPlacesTheRowWhereTheIndexAndFilterPutIt) {
  Dataset ds = people();
  ds.setIndexFieldNames(QStringLiteral("CIDADE"));
  ds.setFilter(QStringLiteral("SALDO >= 0"));
  ds.setFiltered(true);
  // Natal would sort first, but its only row has balance -3 and is hidden; a balance of 0 passes.
  EXPECT_EQ(visibleIds(ds), (QList<int>{4, 1, 3}));
  struct Step {
    int id;
    const char* cidade;
    const char* saldo;
    QList<int> ids;  // visible afterwards
    int current;     // the current row's ID, 0 for "not the posted one"
  } steps[] = {
      {5, "Recife", "1", {4, 1, 3, 5}, 5},     // after the other Recife rows
      {6, "Natal", "2", {6, 4, 1, 3, 5}, 6},   // first
      {7, "Olinda", "-1", {6, 4, 1, 3, 5}, 0}, // hidden by the filter
      {8, "Zurique", "0", {6, 4, 1, 3, 5, 8}, 8},
  };
  // The steps build on one another: each expected list includes the rows posted before it.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.id);
    ds.append();
    ds.setValue(QStringLiteral("ID"), s.id);
    ds.setValue(QStringLiteral("CIDADE"), QString::fromLatin1(s.cidade));
    ds.setValue(QStringLiteral("SALDO"), QString::fromLatin1(s.saldo));
    ds.post();
    if (s.current) {
      EXPECT_EQ(ds.asInt(QStringLiteral("ID")), s.current);
    }
    EXPECT_EQ(visibleIds(ds), s.ids);
  }
  // an edit that moves the row, then one that hides it
  ASSERT_TRUE(ds.locate(QStringLiteral("ID"), {6}));
  ds.edit();
  ds.setValue(QStringLiteral("CIDADE"), QStringLiteral("Recife"));
  ds.post();
  EXPECT_EQ(ds.asInt(QStringLiteral("ID")), 6);
  EXPECT_EQ(visibleIds(ds), (QList<int>{4, 1, 3, 5, 6, 8}));  // equal keys in row order
  // The walk just above ended at eof, so the row has to be located again before the edit.
  ASSERT_TRUE(ds.locate(QStringLiteral("ID"), {6}));
  ds.edit();
  ds.setValue(QStringLiteral("SALDO"), QStringLiteral("-5"));
  ds.post();
  EXPECT_EQ(visibleIds(ds), (QList<int>{4, 1, 3, 5, 8}));
  // the same view as a full rebuild gives
  ds.setIndexFieldNames(QString());
  ds.setIndexFieldNames(QStringLiteral("CIDADE"));
  EXPECT_EQ(visibleIds(ds), (QList<int>{4, 1, 3, 5, 8}));
}
