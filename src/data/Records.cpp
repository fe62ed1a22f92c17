/*
 * Builds parameterised SQL for Firebird and SQLite from table names, column values and conditions,
 * checks the columns against the schema's table definitions, and returns rows whose getters
 * convert and fall back to a default. Reads end in select and changes in run; both bind values
 * that storedValue has brought to the column's type, under the names P0, P1 and so on, numbered
 * values first and conditions after. run keeps one statement per shape, so the numbering in
 * whereClause and the binding order in run have to stay in step. Work opens a transaction over one
 * or several databases and hands out a Records for each, which lives until the commit or rollback.
 */
#include "data/Records.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/DataModule.h"
#include "data/Schema.h"
#include "data/Codigos.h"
#include "data/StartupSchema.h"
#include "platform/core/Text.h"

namespace data {

// ---------------------------------------------------------------- Values

namespace {

// A column name in upper case: most are given so, and are kept as they are
// without the case tables' walk.
QString upperName(const QString& name) {
  // A character from 0x80 up may have an upper case this test cannot tell, so it goes to toUpper
  // too. A name of capitals, digits and underscores comes back as the same shared string.
  for (const QChar ch : name)
    if ((ch.unicode() >= 'a' && ch.unicode() <= 'z') || ch.unicode() >= 0x80) return name.toUpper();
  return name;
}

}  // namespace

// Goes through set, so a column given twice keeps its first place and its last value.
Values::Values(std::initializer_list<Item> values) {
  for (const Item& i : values) set(i.column, i.value);
}

Values& Values::set(Name column, const QVariant& value) {
  // The size test runs first: when c has a character the stored name has one too, and at(0) is in
  // range for both. Two empty names match without looking at a character.
  QString c = upperName(column.text);
  // a row of many columns looks through all of them for each new one: the
  // first character tells most apart
  for (auto& item : m_items)
    if (item.first.size() == c.size() && (c.isEmpty() || item.first.at(0) == c.at(0)) && item.first == c) {
      item.second = value;
      return *this;
    }
  // New columns go to the end and replaced ones keep their place. That order is the order of the
  // columns in the statement, of the parameters run binds and of the shape it files the statement
  // under, so the same columns set in another order make a second statement.
  m_items.push_back({std::move(c), value});
  return *this;
}

bool Values::has(Name column) const {
  const QString c = upperName(column.text);
  for (const auto& item : m_items)
    if (item.first == c) return true;
  return false;
}

// A column that was not set and one set to an invalid value look the same here; has tells them
// apart.
QVariant Values::value(Name column) const {
  const QString c = upperName(column.text);
  for (const auto& item : m_items)
    if (item.first == c) return item.second;
  return {};
}

void Values::remove(Name column) {
  const QString c = upperName(column.text);
  m_items.removeIf([&](const auto& item) { return item.first == c; });
}

// ---------------------------------------------------------------- Where

Where Where::all(const Values& equalities) {
  // Empty equalities give a Where without conditions, for which whereClause writes no where
  // clause: the statement then covers the whole table.
  Where w;
  for (const auto& [c, v] : equalities.items()) w.andEq(c, v);
  return w;
}

Where& Where::add(Name column, Op op, const QVariant& value) {
  m_conditions.push_back({column.text.toUpper(), op, value, {}});
  return *this;
}

Where& Where::in(Name column, const QVariantList& values) {
  // The values go in the list and the single value stays empty. An empty list is kept as a
  // condition that matches no row, not dropped as if there were no condition.
  m_conditions.push_back({column.text.toUpper(), Op::In, {}, values});
  return *this;
}

// ---------------------------------------------------------------- Row

Row::Row(QSharedPointer<const QStringList> names, QVariantList values)
    : m_names(std::move(names)), m_values(std::move(values)) {}

Row Row::of(const db::Query& q) {
  // the names are the statement's, made once for all its rows
  QSharedPointer<const QStringList> names = q.columnNames();
  QVariantList values;
  values.reserve(names->size());
  for (int i = 0; i < names->size(); ++i) values << q.valueAt(i);
  return Row(std::move(names), std::move(values));
}

// The columns come in the map's key order, not the table's. Two keys that differ in case alone
// become two equal names, of which indexOf finds the first.
Row Row::fromMap(const QVariantMap& values) {
  QStringList names;
  QVariantList v;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    names << it.key().toUpper();
    v << it.value();
  }
  return Row(QSharedPointer<const QStringList>::create(std::move(names)), std::move(v));
}

const QStringList& Row::names() const {
  static const QStringList none;
  return m_names ? *m_names : none;
}

// A name without a value at its position counts as absent, so callers may use any result from 0 up
// as an index into m_values. The -1 of a name not found passes the size test unchanged.
int Row::indexOf(Name column) const {
  if (!m_names) return -1;
  const int i = int(m_names->indexOf(column.text.toUpper()));
  return i < m_values.size() ? i : -1;
}

bool Row::isNull(Name column) const { return !raw(column); }

// A column the row lacks and a column that is null both give nullopt. The typed getters build on
// this, which is why they return their default in both cases; indexOf tells the two apart.
std::optional<QVariant> Row::raw(Name column) const {
  const int i = indexOf(column);
  if (i < 0 || m_values.at(i).isNull() || !m_values.at(i).isValid()) return std::nullopt;
  return m_values.at(i);
}

QVariant Row::value(Name column) const { return raw(column).value_or(QVariant()); }

// Replaces the value of a column the row already has and never adds one: a column that was not
// read gives false and leaves the row as it was.
bool Row::set(Name column, const QVariant& value) {
  const int i = indexOf(column);
  if (i < 0) return false;
  m_values[i] = value;
  return true;
}

// Brings the loaded picture up to what was just written, so that a second saveChanges compares
// with the new values and does not take the first save for somebody else's. A column missing from
// shown is not added there, and saveChanges goes on comparing it with row.
void AsLoaded::saved(const Values& written) {
  for (const auto& [column, value] : written.items()) {
    row.set(column, value);
    if (shown.has(column)) shown.set(column, value);
  }
}

int intOf(const QVariant& v, int def) {
  if (v.isNull() || !v.isValid()) return def;
  bool ok = false;
  const int r = v.toInt(&ok);
  if (ok) return r;
  // Text with a fraction fails toInt and is read as a double, cut toward zero: "12.50" gives 12.
  // Text that is no number at all gives def.
  const double d = v.toDouble(&ok);
  return ok ? static_cast<int>(d) : def;
}

QString textOf(const QVariant& v, const QString& def) {
  if (v.isNull() || !v.isValid()) return def;
  // Bytes, as a blob column gives them, are decoded as Windows-1252; QVariant's own toString would
  // read them as UTF-8 and lose accented letters stored in one byte.
  if (v.typeId() == QMetaType::QByteArray) return core::fromWin1252(v.toByteArray());
  return v.toString();
}

QDate dateOf(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return v.toDate();
}

int Row::toInt(Name column, int def) const {
  const auto v = raw(column);
  return v ? intOf(*v, def) : def;
}

// Has no second try through a double as intOf has: the text "12.5" gives def here and 12 from
// toInt.
qint64 Row::toInt64(Name column, qint64 def) const {
  const auto v = raw(column);
  if (!v) return def;
  bool ok = false;
  const qint64 r = v->toLongLong(&ok);
  return ok ? r : def;
}

double Row::toDouble(Name column, double def) const {
  const auto v = raw(column);
  if (!v) return def;
  bool ok = false;
  const double r = v->toDouble(&ok);
  return ok ? r : def;
}

// A value that is no number gives def, the same as a null one, instead of an amount of zero.
core::Money Row::toMoney(Name column, core::Money def) const {
  const auto v = raw(column);
  if (!v) return def;
  bool ok = false;
  const double r = v->toDouble(&ok);
  return ok ? core::Money::fromDouble(r) : def;
}

QString Row::toText(Name column, const QString& def) const {
  const auto v = raw(column);
  return v ? textOf(*v, def) : def;
}

QDate Row::toDate(Name column) const {
  const auto v = raw(column);
  return v ? dateOf(*v) : QDate();
}

QByteArray Row::toBlob(Name column) const {
  const auto v = raw(column);
  return v ? v->toByteArray() : QByteArray();
}

// Null columns stay in the map as null entries. Where a joined or repeated name occurs twice the
// later value wins, while the getters, going through indexOf, return the first.
QVariantMap Row::toMap() const {
  QVariantMap out;
  for (int i = 0; i < m_values.size() && m_names && i < m_names->size(); ++i) out.insert(m_names->at(i), m_values.at(i));
  return out;
}

// ---------------------------------------------------------------- conversions

namespace {

// The type storedValue gives to a null, so that a null bound for an integer column is still an
// integer to the driver. The return after the switch serves a value outside the enumeration.
QMetaType::Type metaTypeOf(const ColumnDef& c) {
  switch (c.type) {
    case ColumnType::SmallInt:
    case ColumnType::Integer: return QMetaType::Int;
    case ColumnType::BigInt: return QMetaType::LongLong;
    case ColumnType::Float:
    case ColumnType::Double:
    case ColumnType::Numeric: return QMetaType::Double;
    case ColumnType::Varchar:
    case ColumnType::Char: return QMetaType::QString;
    case ColumnType::Date: return QMetaType::QDate;
    case ColumnType::Time: return QMetaType::QTime;
    case ColumnType::Timestamp: return QMetaType::QDateTime;
    case ColumnType::Boolean: return QMetaType::Bool;
    case ColumnType::Blob:
    case ColumnType::BlobText: return QMetaType::QByteArray;
  }
  return QMetaType::QString;
}

// Column names go into the SQL text as they are and cannot be bound, so each one passes here
// first. A name the table does not define stops the call with a logic_error before any statement
// runs, and the result is spelled as in the schema.
QString qualified(const TableDef& t, const QString& column) {
  const ColumnDef* c = t.column(column);
  // the engine's number of the transaction that wrote the row as it stands
  // (Firebird's): a row changed since it was read is told by it
  if (!c && column == QLatin1String(kRecordVersion)) return column;
  if (!c)
    throw std::logic_error(QStringLiteral("Coluna %1 inexistente na tabela %2").arg(column, t.name).toStdString());
  return c->name;
}

bool isSqlite(const db::Connection& c) { return c.driver() == db::Connection::Driver::Sqlite; }

// "select COLUMNS from TABLE": the columns named, every one when none is;
// head goes before them ("first 1 ").
QString selectFrom(const TableDef& t, const QStringList& columns, const QString& head = QString()) {
  QStringList cols;
  for (const QString& c : columns) cols << qualified(t, c);
  return QStringLiteral("select ") + head + (cols.isEmpty() ? QStringLiteral("*") : cols.join(QStringLiteral(", "))) +
         QStringLiteral(" from ") + t.name;
}

}  // namespace

// The one conversion between what callers hold and what is bound: whereClause, run and updateEach
// use it for writing and searching, sameStored for comparing. Since both sides of a comparison
// pass through it, a value is judged as the column would keep it. Null or invalid input becomes a
// null of the column's type.
QVariant storedValue(const ColumnDef& c, const QVariant& value) {
  const QMetaType::Type type = metaTypeOf(c);
  if (!value.isValid() || value.isNull()) return QVariant(QMetaType(type));
  switch (c.type) {
    case ColumnType::SmallInt:
    case ColumnType::Integer:
      // The cast cuts the fraction, 12.7 to 12, where QVariant's toInt would round it to 13.
      if (value.typeId() == QMetaType::Double) return QVariant(int(value.toDouble()));
      return QVariant(value.toInt());
    case ColumnType::BigInt: return QVariant(value.toLongLong());
    case ColumnType::Float:
    case ColumnType::Double:
    case ColumnType::Numeric: return QVariant(value.toDouble());
    case ColumnType::Varchar:
    case ColumnType::Char: return QVariant(core::win1252Safe(value.toString()));
    case ColumnType::Date: {
      // A timestamp keeps only its day. Text that does not parse as a date becomes null and raises
      // no error, so a caller who must tell bad input from empty has to check it beforehand.
      const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
      return d.isValid() ? QVariant(d) : QVariant(QMetaType(type));
    }
    case ColumnType::Time: return QVariant(value.toTime());
    case ColumnType::Timestamp: {
      // A date alone is taken as the first moment of that day, which matters in a condition: "up
      // to" a plain date leaves out what happened later that day.
      const QDateTime dt = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
      return dt.isValid() ? QVariant(dt) : QVariant(QMetaType(type));
    }
    case ColumnType::Boolean: return QVariant(value.toBool());
    case ColumnType::Blob:
      // Bytes are stored untouched; text is encoded as Windows-1252, the encoding textOf reads
      // back.
      if (value.typeId() == QMetaType::QByteArray) return value;
      return QVariant(core::toWin1252(value.toString()));
    case ColumnType::BlobText:
      // Bytes pass as they are here too, but text is encoded as UTF-8, unlike in the plain blob
      // case above.
      if (value.typeId() == QMetaType::QByteArray) return value;
      return QVariant(value.toString().toUtf8());
  }
  return value;
}

// Equal means that the column would hold the same thing after either value was written: the text
// "5" and the number 5 are the same for an integer column. A null equals another null and nothing
// else; sameShown is the looser test.
bool sameStored(const ColumnDef& c, const QVariant& a, const QVariant& b) {
  const QVariant x = storedValue(c, a), y = storedValue(c, b);
  const bool noX = x.isNull() || !x.isValid(), noY = y.isNull() || !y.isValid();
  if (noX || noY) return noX == noY;
  switch (c.type) {
    case ColumnType::Float:
    case ColumnType::Double:
    case ColumnType::Numeric: {
      const double p = x.toDouble(), q = y.toDouble();
      // a single-precision column keeps about seven digits of what was typed
      const double digits = c.type == ColumnType::Float ? 1e-6 : 1e-12;
      // The tolerance grows with the larger value and does not fall below digits itself, so values
      // near zero still compare. For 1000.0001 and 1000.0002 a Float column allows 0.001 and calls
      // them equal; a Double column allows 0.000000001 and does not.
      return std::fabs(p - q) <= digits * std::max({1.0, std::fabs(p), std::fabs(q)});
    }
    // A fixed-width column pads its text with spaces, so "AB" written comes back as "AB   ";
    // without the trimming an untouched field would look changed. In a Varchar trailing spaces do
    // count.
    case ColumnType::Char: {
      QString p = x.toString(), q = y.toString();
      while (p.endsWith(QLatin1Char(' '))) p.chop(1);
      while (q.endsWith(QLatin1Char(' '))) q.chop(1);
      return p == q;
    }
    case ColumnType::Blob:
    case ColumnType::BlobText: return x.toByteArray() == y.toByteArray();
    default: return x == y;
  }
}

// Asks whether a user would see a difference: null, blanks, "." and ".." are one for a text, null
// and zero are one for a number. saveChanges uses it to keep an empty field on the screen from
// overwriting a null. Dates, times and booleans have no such leniency, so null and false stay
// different.
bool sameShown(const ColumnDef& c, const QVariant& a, const QVariant& b) {
  if (sameStored(c, a, b)) return true;
  const auto nada = [](const QVariant& v) { return v.isNull() || !v.isValid(); };
  // a blob holds a text's bytes, and an empty text is one whatever its type
  if (c.isText() || c.type == ColumnType::BlobText || c.type == ColumnType::Blob) {
    const auto vazio = [&](const QVariant& v) {
      if (nada(v)) return true;
      // Latin-1 gives one character per byte and accepts any byte; the text is only tested for
      // blanks and dots and is not kept.
      const QString t = v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray()) : v.toString();
      const QString s = t.trimmed();
      return s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("..");
    };
    return vazio(a) && vazio(b);
  }
  switch (c.type) {
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
    case ColumnType::Float:
    case ColumnType::Double:
    case ColumnType::Numeric: {
      // Zero is judged as the column stores it: 0.4 counts as zero in an integer column, because
      // storedValue cuts it first, and not in a Double one.
      const auto zero = [&](const QVariant& v) { return nada(v) || sameStored(c, v, QVariant(0)); };
      return zero(a) && zero(b);
    }
    default: return false;
  }
}

// ---------------------------------------------------------------- Records

Records::Records(db::Connection& c) : m_c(c) {}

// Sends each statement of this object through t, so that its reads and changes belong to the
// common transaction. Only the address is kept: t has to outlive the object.
Records::Records(db::MultiTransaction& t, db::Connection& c) : m_c(c), m_t(&t) {}

Records::~Records() = default;

const TableDef& Records::table(Name name) const { return tableDef(name); }

// Parameters are numbered by the size of params, so a caller that has already put values in gets
// the conditions numbered after them: with P0 and P1 taken by an update's columns, the first
// condition becomes P2. run relies on this when it binds by number.
QString Records::whereClause(const TableDef& t, const Where& where, db::Params& params) const {
  QStringList parts;
  for (const Where::Condition& w : where.conditions()) {
    const QString col = qualified(t, w.column);
    const ColumnDef& def = *t.column(col);
    // The number is taken only by the insert further down. The null tests and the list leave p
    // unused, and the next condition gets the first number still free.
    const QString p = QStringLiteral("P%1").arg(params.size());
    switch (w.op) {
      case Where::Op::IsNull: parts << col + QStringLiteral(" is null"); continue;
      case Where::Op::NotNull: parts << col + QStringLiteral(" is not null"); continue;
      case Where::Op::In: {
        // An empty "in ()" is not valid SQL. A condition that is always false keeps the meaning,
        // no row matches, and takes no parameter.
        if (w.list.isEmpty()) {
          parts << QStringLiteral("1 = 0");
          continue;
        }
        QStringList ps;
        for (const QVariant& v : w.list) {
          const QString pi = QStringLiteral("P%1").arg(params.size());
          params.insert(pi, storedValue(def, v));
          ps << QLatin1Char(':') + pi;
        }
        parts << col + QStringLiteral(" in (") + ps.join(QStringLiteral(", ")) + QLatin1Char(')');
        continue;
      }
      // A pattern stays text whatever the column's type: converted by storedValue, "12%" on an
      // integer column would no longer be a pattern.
      case Where::Op::Like:
      case Where::Op::StartsWith:
      case Where::Op::Containing:
        params.insert(p, core::win1252Safe(w.value.toString()));
        break;
      default:
        params.insert(p, storedValue(def, w.value));
        break;
    }
    QString ref = QLatin1Char(':') + p;
    // Firebird types a parameter after the column it meets: a pattern or a
    // value longer than a short text column would not fit it
    if (!isSqlite(m_c) && (def.isText() || w.op == Where::Op::Like || w.op == Where::Op::StartsWith ||
                           w.op == Where::Op::Containing)) {
      // The cast is as wide as the column or the text, whichever is longer. For a column of 10
      // characters a value of 4 gives varchar(10) and one of 14 gives varchar(14), which then
      // simply matches nothing. The 1 keeps the cast valid for a column with no text length.
      const int length = int(qMax<qsizetype>(qMax(def.length, 1), params.value(p).toString().size()));
      ref = QStringLiteral("cast(%1 as varchar(%2))").arg(ref).arg(length);
    }
    switch (w.op) {
      case Where::Op::Eq: parts << col + QStringLiteral(" = ") + ref; break;
      case Where::Op::Ne: parts << col + QStringLiteral(" <> ") + ref; break;
      case Where::Op::Lt: parts << col + QStringLiteral(" < ") + ref; break;
      case Where::Op::Le: parts << col + QStringLiteral(" <= ") + ref; break;
      case Where::Op::Gt: parts << col + QStringLiteral(" > ") + ref; break;
      case Where::Op::Ge: parts << col + QStringLiteral(" >= ") + ref; break;
      case Where::Op::Like: parts << col + QStringLiteral(" like ") + ref; break;
      // In SQL a comparison with null is neither true nor false and drops the row; the added test
      // keeps rows whose column is null. The brackets hold the "or" together when the conditions
      // are joined with "and".
      case Where::Op::EqOrNull: parts << QStringLiteral("(%1 = %2 or %1 is null)").arg(col, ref); break;
      case Where::Op::NeOrNull: parts << QStringLiteral("(%1 <> %2 or %1 is null)").arg(col, ref); break;
      // SQLite has no "starting with". Comparing the first characters keeps % and _ in the value
      // as plain characters and minds upper and lower case, neither of which its "like" would do.
      case Where::Op::StartsWith:
        parts << (isSqlite(m_c) ? QStringLiteral("substr(%1, 1, length(%2)) = %2").arg(col, ref)
                                : col + QStringLiteral(" starting with ") + ref);
        break;
      // Firebird's "containing" ignores case, so the SQLite form raises both sides. SQLite's upper
      // covers plain ASCII letters alone: an accented letter matches there only in the same case.
      case Where::Op::Containing:
        parts << (isSqlite(m_c) ? QStringLiteral("instr(upper(%1), upper(%2)) > 0").arg(col, ref)
                                : col + QStringLiteral(" containing ") + ref);
        break;
      default: break;
    }
  }
  return parts.isEmpty() ? QString() : QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
}

// A marker to pass as orderBy for no sorting at all, needed because an empty list already means
// the order of the key. orderClause compares the content, and no column can have this name.
const QStringList& Records::asStored() {
  static const QStringList asStored{QStringLiteral("<as stored>")};
  return asStored;
}

// Has the value of the column itself but is an expression, which an index on the column cannot
// deliver in order, so the engine has to sort the rows it found.
QString sortedBy(const QString& column) { return QStringLiteral("coalesce(%1, %1)").arg(column); }

namespace {

// The first column of every index the schema and the start make, by table.
const QHash<QString, QSet<QString>>& indexLeaders() {
  // Built at the first call and shared afterwards. From "create unique index I1 on T1 (A, B)" it
  // takes T1 and A, groups 4 and 5 of the pattern; an index on an expression has no bracket right
  // after the table's name and is left out.
  static const QHash<QString, QSet<QString>> leaders = [] {
    QHash<QString, QSet<QString>> out;
    static const QRegularExpression create(
        QStringLiteral("^\\s*create\\s+(unique\\s+)?((asc|ascending|desc|descending)\\s+)?index\\s+\\w+\\s+on\\s+"
                       "(\\w+)\\s*\\(\\s*(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto add = [&](const QString& sql) {
      const QRegularExpressionMatch m = create.match(sql);
      if (m.hasMatch()) out[m.captured(4).toUpper()].insert(m.captured(5).toUpper());
    };
    for (const SchemaStatement& s : installedSchema()) add(s.sql);
    for (const IndiceDoInicio& i : indicesDoInicio()) add(QString::fromLatin1(i.criacao));
    return out;
  }();
  return leaders;
}

// Whether the engine, asked for the rows in key order, would walk the whole
// key: it gives an order by walking the index that holds it, bounded only
// by an equality on its first column, and checks every key of the walk
// against the rows the conditions' own index found. Sorting those few rows
// is cheaper when the conditions hold the key's first column to a list, or
// fix (=, IN) a column another index of the table begins with (a customer
// by CNPJ read 589 pages of 100,000 customers' key, sorted 12).
bool walksTheWholeKey(const TableDef& t, const QStringList& order, const Where& where) {
  // Applies only when the order asked for is the whole key, column for column; any other order, a
  // descending one included, is written plainly. Without conditions all rows are wanted and
  // walking the key is no waste.
  if (where.isEmpty() || t.key.isEmpty() || order != t.key) return false;
  const QSet<QString>& indexed = indexLeaders().value(t.name);
  bool lookup = false;
  for (const Where::Condition& w : where.conditions()) {
    const QString col = qualified(t, w.column);
    // an empty list finds nothing: nothing to sort or walk
    const bool finds = w.op == Where::Op::Eq || (w.op == Where::Op::In && !w.list.isEmpty());
    if (col == t.key.first()) {
      // This outweighs a lookup found in an earlier condition, hence the return and not just
      // lookup staying false.
      if (w.op == Where::Op::Eq) return false;  // the walk covers that value only
      if (finds) lookup = true;
    } else if (finds && indexed.contains(col)) {
      lookup = true;
    }
  }
  return lookup;
}

}  // namespace

QString Records::orderClause(const TableDef& t, const QStringList& orderBy, const Where& where) const {
  if (orderBy == asStored()) return QString();
  // An empty orderBy means the key's order, so lists come out the same way each time. A table
  // without a key gets no order by at all.
  const QStringList& order = orderBy.isEmpty() ? t.key : orderBy;
  // the key's columns as values the engine sorts (the same order: the same
  // type and collation, NULL as NULL), where walking the key would cost
  const bool sorts = !isSqlite(m_c) && walksTheWholeKey(t, order, where);
  QStringList parts;
  for (const QString& o : order) {
    QString col = o.trimmed();
    QString dir;
    // Only a trailing DESC is understood: "DATA desc" becomes the column DATA and the direction.
    // Whatever else stands behind the name, ASC included, stays part of it, and qualified refuses
    // it.
    if (col.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
      col.chop(5);
      dir = QStringLiteral(" desc");
    }
    const QString name = qualified(t, col.trimmed());
    parts << (sorts ? sortedBy(name) : name) + dir;
  }
  return parts.isEmpty() ? QString() : QStringLiteral(" order by ") + parts.join(QStringLiteral(", "));
}

// Runs a read by one of three routes, tried in this order: through the transaction over several
// databases, through the connection's kept statement when no transaction is open, or with a query
// of its own. The last serves SQLite and reads inside the connection's transaction.
QVector<Row> Records::select(const QString& sql, const db::Params& params) const {
  QVector<Row> out;
  if (m_t) {
    QStringList names;
    const auto rows = m_t->select(m_c, sql, params, &names);
    const auto shared = QSharedPointer<const QStringList>::create(std::move(names));
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(Row(shared, r));
    return out;
  }
  if (!isSqlite(m_c) && !m_c.inTransaction()) {
    // a read by itself: through the connection's kept statement
    QSharedPointer<const QStringList> names;
    const auto rows = m_c.read(sql, params, &names);
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(Row(names, r));
    return out;
  }
  db::Query q(m_c, sql);
  for (auto it = params.constBegin(); it != params.constEnd(); ++it) q.bind(it.key(), it.value());
  q.exec();
  // The names are built at the first row and shared by all that follow; an empty result never
  // builds them. They are raised to upper case because indexOf looks for them so.
  QSharedPointer<const QStringList> shared;
  while (q.next()) {
    if (!shared) {
      QStringList names;
      const QSqlRecord rec = q.record();
      for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i).toUpper();
      shared = QSharedPointer<const QStringList>::create(std::move(names));
    }
    QVariantList values;
    values.reserve(shared->size());
    for (int i = 0; i < shared->size(); ++i) values << q.valueAt(i);
    out.push_back(Row(shared, std::move(values)));
  }
  return out;
}

// ---------------------------------------------------------------- shaped statements

struct Records::Statement {
  // Pointers into the table definitions, kept between calls, so run can convert values without
  // looking each column up again.
  std::vector<const ColumnDef*> columns;  // of the values, then of the conditions
  // Zero stands for a condition without a cast. A change in any entry makes run build the text
  // again.
  std::vector<int> lengths;               // per condition: the text cast it was prepared with
  QString sql;                            // of a change, for those lengths
  std::unique_ptr<db::Query> query;
  std::vector<QString> names;  // the parameters of a block, in binding order
  // The query is used again only while the connection still reports this number; otherwise it is
  // prepared anew.
  quint64 epoch = 0;           // of the connection when prepared
};

namespace {

// P0, P1...: the names every statement of the record layer binds.
const QString& paramName(int n) {
  // The usual names are made once, to spare building them for each statement. From 256 on, one
  // string per thread is written over, so the reference returned is good only until the next such
  // call: copy it before asking for another.
  static const std::vector<QString> names = [] {
    std::vector<QString> v;
    for (int i = 0; i < 256; ++i) v.push_back(QStringLiteral("P%1").arg(i));
    return v;
  }();
  if (n < int(names.size())) return names[size_t(n)];
  thread_local QString other;
  other = QStringLiteral("P%1").arg(n);
  return other;
}

bool isPattern(Where::Op op) {
  return op == Where::Op::Like || op == Where::Op::StartsWith || op == Where::Op::Containing;
}

// Writes the key under which the statement is kept, so all that changes its text or the number of
// its parameters has to be in it. The bar parts the columns written from the conditions, and a
// list adds its size, since three values need three parameters. The text cast lengths are left
// out; run compares those by itself.
void appendShape(QString& shape, const Values* values, const Where* where) {
  if (values)
    for (const auto& item : values->items()) {
      shape += item.first;
      shape += QLatin1Char(',');
    }
  shape += QLatin1Char('|');
  if (where)
    for (const Where::Condition& c : where->conditions()) {
      shape += c.column;
      shape += QLatin1Char(':');
      shape += QString::number(int(c.op));
      if (c.op == Where::Op::In) {
        shape += QLatin1Char('#');
        shape += QString::number(c.list.size());
      }
      shape += QLatin1Char(',');
    }
}

}  // namespace

// Gives the same object for the same shape, empty the first time, and the caller fills it. The map
// holds pointers, so the address stays good when further shapes are added.
Records::Statement* Records::shaped(const QString& shape) {
  auto& s = m_statements[shape];
  if (!s) s = std::make_shared<Statement>();
  return s.get();
}

// The values of a change bound in the order the statement text names them
// (as whereClause and the text builders below number them), the statement
// text built once per shape and per text cast; inside the connection's own
// transaction it is prepared once per transaction, otherwise (by itself, or
// in a Work over several databases) the connection keeps it.
int Records::run(Change kind, const TableDef& t, const Values* values, const Where* where) {
  QString shape;
  shape.reserve(256);
  // The kind comes first as a digit, so an insert and an update of the same columns do not share a
  // statement, nor does either meet the block shapes of updateEach, which begin with B.
  shape += QLatin1Char(char('0' + int(kind)));
  shape += t.name;
  shape += QLatin1Char(':');
  appendShape(shape, values, where);
  Statement& st = *shaped(shape);
  const qsizetype nValues = values ? values->items().size() : 0;
  const qsizetype nConds = where ? where->conditions().size() : 0;
  // Done once per shape. The list is collected apart and moved in only when complete: an unknown
  // column throws before that, st.columns stays empty, and the next call checks the names again.
  if (st.columns.empty() && nValues + nConds > 0) {
    // unknown columns are refused here, as the text builders would
    std::vector<const ColumnDef*> cols;
    if (values)
      for (const auto& item : values->items()) cols.push_back(t.column(qualified(t, item.first)));
    if (where)
      for (const Where::Condition& c : where->conditions()) cols.push_back(t.column(qualified(t, c.column)));
    st.columns = std::move(cols);
  }

  // Filled in the order of the numbering: the values, then the conditions, each list value by
  // value, nothing for the null tests. Two columns updated where CODIGO is in (7, 8) bind P0 and
  // P1 for the columns, P2 and P3 for 7 and 8. A condition kind that takes a parameter has to be
  // handled both here and in whereClause.
  std::vector<QVariant> bound;
  bound.reserve(size_t(nValues + nConds));
  for (qsizetype i = 0; i < nValues; ++i)
    bound.push_back(storedValue(*st.columns[size_t(i)], values->items()[i].second));
  // The widths whereClause will write into the casts, worked out by the same formula. Texts that
  // fit their column all give the column's length and share one statement; a longer one changes
  // the width and with it the text.
  std::vector<int> lengths(size_t(nConds), 0);
  const bool sqlite = isSqlite(m_c);
  for (qsizetype i = 0; i < nConds; ++i) {
    const Where::Condition& c = where->conditions()[i];
    const ColumnDef& def = *st.columns[size_t(nValues + i)];
    switch (c.op) {
      case Where::Op::IsNull:
      case Where::Op::NotNull: continue;
      case Where::Op::In:
        for (const QVariant& v : c.list) bound.push_back(storedValue(def, v));
        continue;
      default: break;
    }
    // The same conversion as in whereClause. If the two differed, the text bound could be longer
    // than the cast written for it.
    bound.push_back(isPattern(c.op) ? QVariant(core::win1252Safe(c.value.toString())) : storedValue(def, c.value));
    if (!sqlite && (def.isText() || isPattern(c.op)))
      lengths[size_t(i)] = int(qMax<qsizetype>(qMax(def.length, 1), bound.back().toString().size()));
  }

  if (st.sql.isEmpty() || st.lengths != lengths) {
    // Only its size counts: whereClause numbers by it, and the values put in are dropped because
    // bound already holds them.
    db::Params ignored;
    QString sql;
    switch (kind) {
      case Change::Insert: {
        QStringList cols, refs;
        for (qsizetype i = 0; i < nValues; ++i) {
          cols << st.columns[size_t(i)]->name;
          refs << QLatin1Char(':') + paramName(int(i));
        }
        sql = QStringLiteral("insert into ") + t.name + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
              QStringLiteral(") values (") + refs.join(QStringLiteral(", ")) + QLatin1Char(')');
        break;
      }
      case Change::Update: {
        QStringList sets;
        for (qsizetype i = 0; i < nValues; ++i) {
          sets << st.columns[size_t(i)]->name + QStringLiteral(" = :") + paramName(int(i));
          // Takes P0 up to the last column written, so that the conditions are numbered after
          // them.
          ignored.insert(paramName(int(i)), QVariant());
        }
        sql = QStringLiteral("update ") + t.name + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) +
              whereClause(t, *where, ignored);
        break;
      }
      case Change::Remove:
        sql = QStringLiteral("delete from ") + t.name + (where ? whereClause(t, *where, ignored) : QString());
        break;
    }
    st.sql = sql;
    st.lengths = std::move(lengths);
    // A query prepared with the former text must not be used with the new one.
    st.query.reset();
  }
  // in a Work over several databases, or a change by itself: through the
  // connection's kept statement
  if (m_t) return m_t->execute(m_c, st.sql, bound);
  if (!sqlite && !m_c.inTransaction()) {
    db::Params params;
    for (size_t i = 0; i < bound.size(); ++i) params.insert(paramName(int(i)), bound[i]);
    return m_c.write(st.sql, params);
  }
  // Reached by SQLite and by changes inside the connection's own transaction. For a repeated shape
  // only the binding and the run remain, which is what makes many like changes in one transaction
  // cheap.
  if (!st.query || st.epoch != m_c.epoch()) {
    st.query = std::make_unique<db::Query>(m_c, st.sql);
    st.epoch = m_c.epoch();
  }
  db::Query& q = *st.query;
  for (size_t i = 0; i < bound.size(); ++i) q.bind(paramName(int(i)), bound[i]);
  q.exec();
  // saveChanges takes a 0 from here as the row being gone.
  return q.rowsAffected();
}

// Updates many rows by key, four to a statement where that pays. Each row holds the new values in
// the order of columns, then the key values in the order of keys: with columns PRECO and keys
// CODIGO, {9.5, 12} sets PRECO to 9.5 where CODIGO is 12. Keys that match no row are passed over
// without notice.
void Records::updateEach(Name tableName, const QStringList& keys, const QStringList& columns,
                         const std::vector<QVector<QVariant>>& rows) {
  const TableDef& t = table(tableName);
  if (m_t) throw std::logic_error("updateEach inside a Work");
  std::vector<const ColumnDef*> defs;  // columns, then keys
  for (const QString& c : columns) defs.push_back(t.column(qualified(t, c)));
  for (const QString& k : keys) defs.push_back(t.column(qualified(t, k)));
  const int width = int(defs.size());
  for (const QVector<QVariant>& row : rows)
    if (row.size() != width) throw std::logic_error("updateEach: a row of another width");
  // a key text longer than its column matches no row (as update() finds
  // none); it could not be bound to the column's type
  std::vector<const QVector<QVariant>*> todo;
  todo.reserve(rows.size());
  for (const QVector<QVariant>& row : rows) {
    bool fits = true;
    for (int i = int(columns.size()); i < width && fits; ++i)
      fits = !defs[size_t(i)]->isText() || row[i].toString().size() <= defs[size_t(i)]->length;
    if (fits) todo.push_back(&row);
  }

  // all or none (and the driver would leave a block outside a transaction
  // uncommitted)
  std::optional<db::Transaction> own;
  if (!m_c.inTransaction()) own.emplace(m_c);
  // Blocks pay off from a few dozen rows: each costs a longer prepare.
  constexpr int kPerBlock = 4;
  constexpr size_t kFewest = 32;
  // the engine takes a block's parameters in one message of at most 64 KB
  int rowBytes = 0;
  // An estimate of a row's size: a text at its full length plus 2, anything else as 8. A text of
  // 100 and an integer make 110 bytes, 440 for a block of four. The limit of 48 KB used below
  // leaves room under the engine's 64 KB and admits rows of up to 12,287 bytes.
  for (const ColumnDef* d : defs) rowBytes += d->isText() ? d->length + 2 : 8;
  size_t done = 0;
  if (!isSqlite(m_c) && todo.size() >= kFewest && rowBytes * kPerBlock < 48 * 1024) {
    QString shape = QStringLiteral("B") + t.name + QLatin1Char(':') + columns.join(QLatin1Char(',')) +
                    QLatin1Char('|') + keys.join(QLatin1Char(','));
    Statement& st = *shaped(shape);
    if (!st.query || st.epoch != m_c.epoch()) {
      // Firebird reads ":NAME" inside the block as its variable; written
      // ": NAME" the client libraries do not take it for a parameter.
      QStringList decl;
      QString body;
      for (int r = 0; r < kPerBlock; ++r) {
        QStringList sets, conds;
        for (int i = 0; i < width; ++i) {
          // V2_1 is value 1 of the block's third row. It is declared with the type of its column,
          // and goes into the set part while i is below the number of columns, into the where part
          // after that.
          const QString var = QStringLiteral("V%1_%2").arg(r).arg(i);
          decl << var + QStringLiteral(" type of column ") + t.name + QLatin1Char('.') + defs[size_t(i)]->name +
                      QStringLiteral(" = :") + var;
          (i < columns.size() ? sets : conds) << defs[size_t(i)]->name + QStringLiteral(" = : ") + var;
        }
        body += QStringLiteral("update ") + t.name + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" where ") + conds.join(QStringLiteral(" and ")) + QStringLiteral(";\n");
      }
      st.query = std::make_unique<db::Query>(m_c, QStringLiteral("execute block (") + decl.join(QStringLiteral(", ")) +
                                                      QStringLiteral(")\nas begin\n") + body + QStringLiteral("end"));
      st.epoch = m_c.epoch();
      // The names are listed row by row, so value i of row r stands at r * width + i, which is how
      // the binding below finds it.
      st.names.clear();
      for (int r = 0; r < kPerBlock; ++r)
        for (int i = 0; i < width; ++i) st.names.push_back(QStringLiteral("V%1_%2").arg(r).arg(i));
    }
    db::Query& q = *st.query;
    // Only full blocks run here: of 35 rows eight blocks take 32, and done stays at 32 for the
    // loop below to finish the last three.
    for (; done + kPerBlock <= todo.size(); done += kPerBlock) {
      for (int r = 0; r < kPerBlock; ++r) {
        const QVector<QVariant>& row = *todo[done + size_t(r)];
        for (int i = 0; i < width; ++i)
          q.bind(st.names[size_t(r * width + i)], storedValue(*defs[size_t(i)], row[i]));
      }
      q.exec();
    }
  }
  // Takes the rest after the blocks, or all rows when none ran: on SQLite, below 32 rows, or with
  // rows too wide. update gives these the same shape, so they share one statement too.
  for (; done < todo.size(); ++done) {
    const QVector<QVariant>& row = *todo[done];
    Values v;
    for (int i = 0; i < columns.size(); ++i) v.set(columns[i], row[i]);
    Where w;
    for (int i = 0; i < keys.size(); ++i) w.andEq(keys[i], row[columns.size() + i]);
    update(tableName, w, v);
  }
  // Only a transaction opened here is committed; one the caller had open stays the caller's to
  // end.
  if (own) own->commit();
}

std::optional<Row> Records::read(Name tableName, const Where& where, const QStringList& columns) const {
  const TableDef& t = table(tableName);
  db::Params params;
  // Where several rows match, the order by the key makes the result the first of them in key
  // order. Firebird wants the row limit before the columns and SQLite at the end, hence the two
  // places.
  QString sql = selectFrom(t, columns, isSqlite(m_c) ? QString() : QStringLiteral("first 1 ")) +
                whereClause(t, where, params) + orderClause(t, {}, where);
  if (isSqlite(m_c)) sql += QStringLiteral(" limit 1");
  const auto rows = select(sql, params);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

// Without columns the rows hold all of the table's; without orderBy they come in key order, and
// asStored() as orderBy leaves the sorting out.
QVector<Row> Records::list(Name tableName, const Where& where, const QStringList& orderBy,
                           const QStringList& columns) const {
  const TableDef& t = table(tableName);
  db::Params params;
  const QString sql = selectFrom(t, columns) + whereClause(t, where, params) + orderClause(t, orderBy, where);
  return select(sql, params);
}

// Asks for a constant from at most one row and without an order, so the engine can stop at the
// first match.
bool Records::exists(Name tableName, const Where& where) const {
  const TableDef& t = table(tableName);
  db::Params params;
  QString sql = QStringLiteral("select ");
  if (!isSqlite(m_c)) sql += QStringLiteral("first 1 ");
  sql += QStringLiteral("1 as X from ") + t.name + whereClause(t, where, params);
  if (isSqlite(m_c)) sql += QStringLiteral(" limit 1");
  return !select(sql, params).isEmpty();
}

int Records::count(Name tableName, const Where& where) const {
  const TableDef& t = table(tableName);
  db::Params params;
  const auto rows = select(QStringLiteral("select count(*) as N from ") + t.name + whereClause(t, where, params), params);
  return rows.isEmpty() ? 0 : rows.first().toInt(QStringLiteral("N"));
}

// Over no rows, or only nulls, SQL still returns one row with a null in it; raw turns that into
// nullopt, from which nextKey knows to begin at 1.
std::optional<QVariant> Records::max(Name tableName, Name column, const Where& where) const {
  const TableDef& t = table(tableName);
  db::Params params;
  const auto rows = select(QStringLiteral("select max(") + qualified(t, column) + QStringLiteral(") as M from ") +
                               t.name + whereClause(t, where, params),
                           params);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first().raw(QStringLiteral("M"));
}

// Gets several totals in one pass over the table. The terms are named by list and position, S0 and
// S1 for the sums, M, L and C for the others, so a column may stand in more than one list; the
// results are filed under the column's schema name. A sum, highest or lowest over no values stays
// null and is not turned into zero.
Records::Summary Records::summary(Name tableName, const Where& where, const QStringList& summed,
                                  const QStringList& highest, const QStringList& lowest,
                                  const QStringList& counted) const {
  const TableDef& t = table(tableName);
  QStringList terms{QStringLiteral("count(*) as N")};
  for (int i = 0; i < summed.size(); ++i) terms << QStringLiteral("sum(%1) as S%2").arg(qualified(t, summed[i])).arg(i);
  for (int i = 0; i < highest.size(); ++i) terms << QStringLiteral("max(%1) as M%2").arg(qualified(t, highest[i])).arg(i);
  for (int i = 0; i < lowest.size(); ++i) terms << QStringLiteral("min(%1) as L%2").arg(qualified(t, lowest[i])).arg(i);
  for (int i = 0; i < counted.size(); ++i) terms << QStringLiteral("count(%1) as C%2").arg(qualified(t, counted[i])).arg(i);
  db::Params params;
  const auto rows = select(QStringLiteral("select ") + terms.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                               t.name + whereClause(t, where, params),
                           params);
  Summary out;
  if (rows.isEmpty()) return out;
  const Row& r = rows.first();
  out.count = r.toInt(QStringLiteral("N"));
  for (int i = 0; i < summed.size(); ++i) out.sum.insert(qualified(t, summed[i]), r.value(QStringLiteral("S%1").arg(i)));
  for (int i = 0; i < highest.size(); ++i) out.max.insert(qualified(t, highest[i]), r.value(QStringLiteral("M%1").arg(i)));
  for (int i = 0; i < lowest.size(); ++i) out.min.insert(qualified(t, lowest[i]), r.value(QStringLiteral("L%1").arg(i)));
  for (int i = 0; i < counted.size(); ++i)
    out.present.insert(qualified(t, counted[i]), r.toInt(QStringLiteral("C%1").arg(i)));
  return out;
}

void Records::insert(Name tableName, const Values& values) { run(Change::Insert, table(tableName), &values, nullptr); }

// Returns how many rows matched. With nothing to set it returns 0 without running, as an update
// with no columns is not a statement; a 0 therefore does not always mean that the row is missing.
int Records::update(Name tableName, const Where& where, const Values& values) {
  const TableDef& t = table(tableName);
  if (values.isEmpty()) return 0;
  return run(Change::Update, t, &values, &where);
}

// Writes only the columns changed on this side, and stops when one of them was changed elsewhere
// since loading. Loaded as 10 and now 12: if the table still has 10 it is written, if it has 12
// there is nothing to do, and if it has 11 the outcome is ChangedMeanwhile and no column is
// written. A row that no longer matches key gives Gone.
SaveOutcome Records::saveChanges(Name tableName, const Where& key, const AsLoaded& loaded, const Values& now,
                                 Values* written) {
  const TableDef& t = table(tableName);
  const Where::Condition* claim = nullptr;
  // The claim needs a column whose value is known beforehand. An equality gives one: set to the
  // value the key asks for, the column keeps what it has.
  for (const Where::Condition& c : key.conditions())
    if (c.op == Where::Op::Eq) {
      claim = &c;
      break;
    }
  if (!claim) throw std::logic_error("saveChanges without an equality on the key");
  const auto once = [&]() -> SaveOutcome {
    // the row claimed (its key set to itself): what is read next stays so
    // until this transaction ends
    if (update(tableName, key, Values().set(claim->column, claim->value)) == 0) return SaveOutcome::Gone;
    const auto stored = read(tableName, key);
    if (!stored) return SaveOutcome::Gone;
    Values write;
    for (const auto& [column, value] : now.items()) {
      // a key column too: written only when the user changed it (a price's
      // reference), never because the screen holds it
      const ColumnDef& def = *t.column(qualified(t, column));
      const QVariant current = stored->value(def.name);
      if (sameShown(def, value, current)) continue;  // stored so already
      // what the screen holds untouched is no change, however it differs
      // from what is stored (shown as a blank, a colleague's save since)
      const bool changedHere = loaded.shown.has(def.name) ? !sameShown(def, value, loaded.shown.value(def.name))
                               : loaded.row.has(def.name) ? !sameShown(def, value, loaded.row.value(def.name))
                                                          : true;
      // This comes before the test for a change elsewhere, so a colleague's new value in a column
      // left alone here neither stops the save nor is overwritten.
      if (!changedHere) continue;
      // a column the screen did not read cannot be told changed elsewhere
      if (loaded.row.has(def.name) && !sameShown(def, current, loaded.row.value(def.name)))
        return SaveOutcome::ChangedMeanwhile;
      write.set(def.name, value);
    }
    // With nothing to write the outcome is still Saved: the row exists and holds what the user
    // sees.
    if (!write.isEmpty()) update(tableName, key, write);
    // Filled only on Saved, with just the columns that were written, in the form AsLoaded::saved
    // takes.
    if (written) *written = write;
    return SaveOutcome::Saved;
  };
  // Inside a transaction of the caller the outcome is only reported. The claim on the row lasts
  // until the caller commits or rolls back, after Gone and ChangedMeanwhile as well.
  if (m_t || m_c.inTransaction()) return once();
  return againOnConflict([&] {
    // Each run of this block opens its own transaction and claims and reads the row again, so a
    // repeated run judges by what is stored then.
    db::Transaction tr(m_c);
    const SaveOutcome out = once();
    if (out == SaveOutcome::Saved) tr.commit();
    else tr.rollback();
    return out;
  });
}

// Returns the number of rows removed. An empty where has no clause to narrow it and empties the
// table.
int Records::remove(Name tableName, const Where& where) { return run(Change::Remove, table(tableName), nullptr, &where); }

// Proposes a key but reserves nothing, so two workstations can get the same one; insertNextKey
// deals with that. With a highest key of 40 and the sequence at 45 it gives 46, with 50 and 45 it
// gives 51. Within a scope, or on SQLite, only the highest key counts, and an empty scope begins
// at 1.
int Records::nextKey(Name tableName, Name column, const Where& scope) const {
  const auto m = max(tableName, column, scope);
  const int next = m ? m->toInt() + 1 : 1;
  if (!scope.isEmpty() || isSqlite(m_c)) return next;
  const QString seq = codigos::sequencia(tableName, column);
  if (seq.isEmpty()) return next;
  const auto given = sequenceStep(seq, 0);
  return given ? int(qMax<qint64>(next, *given + 1)) : next;
}

// Moves the sequence by step and returns where it then stands; a step of 0 only reads it, a
// negative one moves it back. Firebird does not undo such a move on rollback, so numbers drawn by
// a failed change stay used. A sequence the database lacks gives nullopt.
std::optional<qint64> Records::sequenceStep(const QString& sequence, qint64 step) const {
  // the name comes from the program's own list, the step is a number
  const QString sql =
      QStringLiteral("select gen_id(%1, %2) as V from RDB$DATABASE").arg(sequence).arg(step);
  try {
    if (m_t) {
      const auto rows = m_t->select(m_c, sql, {});
      if (rows.isEmpty() || rows.first().isEmpty()) return std::nullopt;
      return rows.first().first().toLongLong();
    }
    // a generator's value is left to the driver's transaction
    db::Query q(m_c, sql);
    q.exec();
    if (!q.next()) return std::nullopt;
    return q.valueAt(0).toLongLong();
  } catch (const db::Error&) {
    // Finds out whether the failure came from a sequence that does not exist, for which callers
    // have another way. If it does exist the error was a different one and goes on to the caller.
    const auto held = select(QStringLiteral("select 1 as X from RDB$GENERATORS where RDB$GENERATOR_NAME = :N"),
                             {{QStringLiteral("N"), sequence}});
    if (!held.isEmpty()) throw;
    return std::nullopt;
  }
}

std::optional<int> Records::drawKey(Name tableName, Name column, int above) const {
  return drawKeys(tableName, column, 1, above);
}

// Reserves count consecutive keys and returns the first; the caller owns that one up to first +
// count - 1. nullopt means that there is no sequence to draw from, and insertNextKey then falls
// back on nextKey.
std::optional<int> Records::drawKeys(Name tableName, Name column, int count, int above) const {
  if (isSqlite(m_c) || count < 1) return std::nullopt;
  const QString seq = codigos::sequencia(tableName, column);
  if (seq.isEmpty()) return std::nullopt;
  const auto m = max(tableName, column);
  const qint64 held = qMax<qint64>(above, m ? m->toLongLong() : 0);
  // Three keys with 50 in use and the sequence at 40: the step gives 43, the first key would be
  // 41, so a second step of 50 + 3 - 43 = 10 leads to 53 and the keys 51 to 53. If others drew two
  // in between, it leads to 55 and 53 to 55, still past 50.
  auto v = sequenceStep(seq, count);
  if (!v) return std::nullopt;
  // codes typed by hand or kept from before the sequence: past them in one
  // step, whatever another workstation draws meanwhile
  if (*v - count + 1 <= held) v = sequenceStep(seq, held + count - *v);
  if (!v) return std::nullopt;
  return int(*v - count + 1);
}

// Gives back keys from drawKeys that were not used, if they are still the last ones drawn. For 51
// to 53 the step back from 53 gives 50, one below the first, and they are free again. Had someone
// drawn 54, it would give 51: the sequence goes forward again and the three numbers remain a gap.
bool Records::returnKeys(Name tableName, Name column, int first, int last) const {
  if (isSqlite(m_c) || last < first) return false;
  const QString seq = codigos::sequencia(tableName, column);
  if (seq.isEmpty()) return false;
  const qint64 n = qint64(last) - first + 1;
  // the sequence moved back and read in one step: it stood at last only
  // when nobody drew meanwhile, and is moved on again at once otherwise
  const auto v = sequenceStep(seq, -n);
  if (!v) return false;
  if (*v == first - 1) return true;
  sequenceStep(seq, n);
  return false;
}

int Records::insertNextKey(Name tableName, Name column, const Values& values, const Where& scope,
                           int attempts) {
  // A sequence counts for the whole table, so it serves only keys without a scope. If there is
  // none, drawKey gives nothing and the route through nextKey below is taken.
  if (scope.isEmpty())
    if (auto drawn = drawKey(tableName, column)) {
      for (int attempt = 1;; ++attempt) {
        Values v = values;
        // Replaces whatever key the caller's values held; they are copied so that each attempt
        // starts from the same ones.
        v.set(column, *drawn);
        try {
          insert(tableName, v);
          return *drawn;
        } catch (const db::Error& e) {
          // a code typed by hand at another workstation, unseen here
          if (!e.isKeyViolation() || attempt >= attempts) throw;
          // The refused key is passed as the lower bound: the row that holds it may be invisible
          // to max in this transaction, and the next draw has to go past it all the same.
          drawn = drawKey(tableName, column, *drawn);
          // Inside the handler this passes on the key violation that was caught.
          if (!drawn) throw;
        }
      }
    }
  // The way without a sequence: the highest key plus one, tried again on a collision. attempts
  // counts the first try as well, so with 3 the third refusal goes to the caller, as does at once
  // any error that is not a key violation.
  int key = nextKey(tableName, column, scope);
  for (int attempt = 1;; ++attempt) {
    Values v = values;
    v.set(column, key);
    try {
      insert(tableName, v);
      return key;
    } catch (const db::Error& e) {
      if (!e.isKeyViolation() || attempt >= attempts) throw;
      // inside a snapshot the other workstation's row stays unseen: never
      // try the same key twice
      key = qMax(key + 1, nextKey(tableName, column, scope));
    }
  }
}

// For results too large to hold as list does. The query comes back with its parameters bound but
// not yet run: the caller runs it and steps through the rows.
db::Rows Records::open(Name tableName, const Where& where, const QStringList& orderBy,
                                         const QStringList& columns) const {
  if (m_t) throw std::logic_error("Records::open inside a Work");
  const TableDef& t = table(tableName);
  db::Params params;
  const QString sql = selectFrom(t, columns) + whereClause(t, where, params) + orderClause(t, orderBy, where);
  auto q = std::make_unique<db::Query>(m_c, sql);
  for (auto it = params.constBegin(); it != params.constEnd(); ++it) q->bind(it.key(), it.value());
  return q;
}

// ---------------------------------------------------------------- Work

Work::Work(DataModule& dm, std::initializer_list<DbKind> databases) : m_dm(dm) {
  // A database named twice counts once; otherwise it would lead to the transaction over several
  // databases with the same connection in it twice.
  for (DbKind k : databases)
    if (!m_dbs.contains(k)) m_dbs << k;
  if (m_dbs.isEmpty()) throw std::logic_error("Work without a database");
  if (m_dbs.size() == 1) {
    // With one database a plain transaction is enough. The Records made for it carries no common
    // transaction, so updateEach and open work there, while over several databases both refuse.
    m_single = std::make_unique<db::Transaction>(dm.connection(m_dbs.first()));
    return;
  }
  QVector<db::Connection*> cs;
  for (DbKind k : m_dbs) cs << &dm.connection(k);
  m_multi = std::make_unique<db::MultiTransaction>(cs);
}

Work::~Work() {
  // The Records go first: they may hold prepared queries and, over several databases, the address
  // of the transaction that is about to be destroyed.
  for (auto& r : m_records) r.reset();
}

// Makes the Records at the first request and returns the same one afterwards, so the statements it
// keeps serve the whole transaction. A database not named to the constructor is refused, since its
// changes would not be covered. The reference ends with commit or rollback.
Records& Work::on(DbKind db) {
  if (!m_dbs.contains(db))
    throw std::logic_error(
        QStringLiteral("Transação sem o banco %1").arg(dbKindName(db)).toStdString());
  auto& r = m_records[int(db)];
  if (!r) {
    if (m_multi) r = std::make_unique<Records>(*m_multi, m_dm.connection(db));
    else r = std::make_unique<Records>(m_dm.connection(db));
  }
  return *r;
}

void Work::commit() {
  // Drops the Records and their prepared queries before the transaction ends, so none outlives it.
  // References got from on are dead from here; ask on again.
  for (auto& r : m_records) r.reset();
  if (m_multi) m_multi->commit();
  else m_single->commit();
}

void Work::rollback() {
  // The same order as in commit: queries first, then the transaction.
  for (auto& r : m_records) r.reset();
  if (m_multi) m_multi->rollback();
  else m_single->rollback();
}

}  // namespace data
