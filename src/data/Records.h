#pragma once
#include <QDate>
#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "data/Tables.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"
#include "platform/db/MultiTransaction.h"

// The record layer: rows of the catalogue's tables read, inserted, changed
// and deleted by column name, so that the order of a table's columns never
// matters; new keys as the highest plus one, retried when another
// workstation took the same key first; and one transaction over several of
// the three databases (Work). Subsystem routines use it; windows call the
// routines.
//
//   data::Records r(dm.trans());
//   const int codigo = r.insertNextKey("REGIAO", "CODIGO", {{"DESCRICAO", "SUL"}, {"OBSERVACAO", ".."}});
//   if (auto row = r.read("REGIAO", data::Where::eq("CODIGO", codigo))) nome = row->toText("DESCRICAO");
//   r.update("REGIAO", data::Where::eq("CODIGO", codigo), {{"DESCRICAO", "NORTE"}});
//
//   data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});  // both or neither
//   w.remove("CAPPED", data::Where::eq("PEDIDO", 7));
//   w.remove("DEBCLI", data::Where::eq("NRPEDIDO", 7));
//   w.commit();
namespace data {

class DataModule;

// A table or column name, from a literal or a text (the program builds
// with no implicit conversion from char*).
struct Name {
  QString text;
  Name(const char* name) : text(QString::fromLatin1(name)) {}
  Name(const QString& name) : text(name) {}
  Name(QLatin1StringView name) : text(name) {}
  operator const QString&() const { return text; }
};

// Column values by name, in the order given. A value that is not valid or
// is null stores NULL; an invalid date stores NULL; money is stored as its
// decimal value; a text given for a blob column is stored as its
// Windows-1252 bytes.
class Values {
 public:
  // One column's value: {"CODIGO", 3}, {"NOME", "SUL"}, {"VALOR", money}.
  struct Item {
    QString column;
    QVariant value;
    Item(Name c, const QVariant& v) : column(c.text), value(v) {}
    Item(Name c, const char* text) : column(c.text), value(QString::fromUtf8(text)) {}
    Item(Name c, const QString& text) : column(c.text), value(text) {}
    Item(Name c, core::Money v) : column(c.text), value(v.toDouble()) {}
  };
  Values() = default;
  Values(std::initializer_list<Item> values);

  Values& set(Name column, const QVariant& value);
  Values& set(Name column, core::Money value) { return set(column, QVariant(value.toDouble())); }
  Values& set(Name column, const char* text) { return set(column, QVariant(QString::fromUtf8(text))); }
  Values& set(Name column, const QString& text) { return set(column, QVariant(text)); }
  Values& set(Name column, const QByteArray& bytes) { return set(column, QVariant(bytes)); }
  Values& setNull(Name column) { return set(column, QVariant()); }
  bool has(Name column) const;
  QVariant value(Name column) const;
  void remove(Name column);
  bool isEmpty() const { return m_items.isEmpty(); }
  const QVector<std::pair<QString, QVariant>>& items() const { return m_items; }

 private:
  QVector<std::pair<QString, QVariant>> m_items;  // names upper case
};

// Conditions of a read, update or delete, joined by "and". Values are
// always bound, never written into the statement.
class Where {
 public:
  // EqOrNull and NeOrNull count a NULL as the value 0 or "" would (a flag
  // never set).
  enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Like, StartsWith, Containing, IsNull, NotNull, In, EqOrNull, NeOrNull };
  struct Condition {
    QString column;
    Op op;
    QVariant value;      // Like: the pattern with % and _; StartsWith/Containing: the text
    QVariantList list;   // In
  };

  Where() = default;
  static Where eq(Name column, const QVariant& value) { return Where().andEq(column, value); }
  static Where eq(Name column, const char* text) { return Where().andEq(column, QString::fromUtf8(text)); }
  // Every pair as an equality.
  static Where all(const Values& equalities);

  Where& andEq(Name column, const QVariant& value) { return add(column, Op::Eq, value); }
  Where& andEq(Name column, const char* text) { return add(column, Op::Eq, QString::fromUtf8(text)); }
  Where& add(Name column, Op op, const QVariant& value = {});
  Where& add(Name column, Op op, const char* text) { return add(column, op, QVariant(QString::fromUtf8(text))); }
  Where& in(Name column, const QVariantList& values);
  // Adds every condition of another.
  Where& andAlso(const Where& other) {
    m_conditions += other.m_conditions;
    return *this;
  }
  bool isEmpty() const { return m_conditions.isEmpty(); }
  const QVector<Condition>& conditions() const { return m_conditions; }

 private:
  QVector<Condition> m_conditions;
};

// An ORDER BY term that has the engine sort the rows it found by a key
// column instead of walking the key's index: the column as a value of its
// own type (the same order, NULL as NULL). For statements written by hand
// whose conditions find a few rows by another index (a customer's orders),
// as Records orders its own such lookups.
QString sortedBy(const QString& column);

// A stored value as the typed reads give it, for values held by position:
// the default for a null; a number that is not whole taken by its whole
// part; a blob's Windows-1252 bytes as text; a timestamp's date.
int intOf(const QVariant& v, int def = 0);
QString textOf(const QVariant& v, const QString& def = QString());
QDate dateOf(const QVariant& v);

// A row read through the record layer (or taken from a query): values by
// column name, with typed reads that give the default for a null or a
// missing column.
class Row {
 public:
  Row() = default;
  Row(QSharedPointer<const QStringList> names, QVariantList values);
  // The current row of a query.
  static Row of(const db::Query& q);
  // Field names to values (a grid's current record).
  static Row fromMap(const QVariantMap& values);

  bool has(Name column) const { return indexOf(column) >= 0; }
  bool isNull(Name column) const;
  // nullopt when null or missing.
  std::optional<QVariant> raw(Name column) const;
  QVariant value(Name column) const;
  int toInt(Name column, int def = 0) const;
  qint64 toInt64(Name column, qint64 def = 0) const;
  double toDouble(Name column, double def = 0) const;
  core::Money toMoney(Name column, core::Money def = {}) const;
  // Texts; a blob's Windows-1252 bytes as text.
  QString toText(Name column, const QString& def = QString()) const;
  QDate toDate(Name column) const;  // invalid when null or missing
  QByteArray toBlob(Name column) const;
  // Field names (upper case) to values, as the windows hand rows on.
  QVariantMap toMap() const;
  // The values in the order of names().
  const QVariantList& values() const { return m_values; }
  // A column's value replaced (false when the row has no such column).
  bool set(Name column, const QVariant& value);
  const QStringList& names() const;

 private:
  int indexOf(Name column) const;
  QSharedPointer<const QStringList> m_names;
  QVariantList m_values;
};

// A row as a screen loaded it, for a save that writes only what its user
// changed (Records::saveChanges): the row as read, and the values the
// screen's own save would have written right after loading it (its fields
// gathered as a save gathers them); a column shown as stored may be left
// out of shown. Empty: nothing loaded.
struct AsLoaded {
  Row row;
  Values shown;
  bool isEmpty() const { return row.names().isEmpty(); }
  // After a save of these values: they are what the screen loaded now.
  void saved(const Values& written);
};

// What a save of a row loaded earlier did.
enum class SaveOutcome {
  Saved,             // what the screen changed is stored (perhaps nothing)
  ChangedMeanwhile,  // another workstation stored another value in a column the user changed: nothing written
  Gone,              // no row meets the key any more: nothing written
};

// Runs attempt (a write in a transaction of its own, committed inside it)
// again when another workstation holds a row it claims
// (db::Error::Kind::Conflict): the transactions do not wait, so the other
// desk's write is most often still open; after short pauses, for about a
// second and a half at most, the new transaction sees what that desk
// committed and the write decides from it. Any other failure, or a row
// still held after the pauses, is thrown.
template <typename Attempt>
auto againOnConflict(Attempt&& attempt) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  for (int n = 1;; ++n) {
    try {
      return attempt();
    } catch (const db::Error& e) {
      if (e.kind() != db::Error::Kind::Conflict || (n >= 3 && std::chrono::steady_clock::now() > limit)) throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10 << std::min(n - 1, 4), 100)));
  }
}

// Beside a table's columns, in a list's or a summary's columns of a
// Firebird connection: the number of the transaction that wrote each row
// as it stands (a row written again gets another).
inline constexpr const char* kRecordVersion = "RDB$RECORD_VERSION";

// The record layer over one connection (each statement committed by
// itself, or inside the connection's open db::Transaction), or over one
// database of a Work. A statement committed by itself, or in a Work over
// several databases, runs through the statement the connection keeps
// prepared (db::Connection::read and write); inside the connection's own
// transaction statements are prepared once per Records object and
// transaction and re-run, so loops over many rows should keep one object.
class Records {
 public:
  explicit Records(db::Connection& c);
  Records(db::MultiTransaction& t, db::Connection& c);
  ~Records();
  Records(const Records&) = delete;
  Records& operator=(const Records&) = delete;

  db::Connection& connection() const { return m_c; }

  // An order for list and open: the rows as the table keeps them, no
  // order asked of the engine. Ordered by key, a read of many scattered
  // keys walks the key from the lowest asked for to the highest (a
  // screenful of a list of 1,000,000 took 20-30 ms, unordered 1-2 ms).
  static const QStringList& asStored();

  // The first row in key order that meets the conditions: the columns
  // named (every one when none is).
  std::optional<Row> read(Name table, const Where& where, const QStringList& columns = {}) const;
  // Every row that meets them, in the order given ("CODIGO", "NOME DESC";
  // the key when none is given): the columns named, in that order (every
  // one when none is).
  QVector<Row> list(Name table, const Where& where = {}, const QStringList& orderBy = {},
                    const QStringList& columns = {}) const;
  bool exists(Name table, const Where& where) const;
  int count(Name table, const Where& where = {}) const;
  // The highest value of a column among the rows that meet the
  // conditions; nullopt without any.
  std::optional<QVariant> max(Name table, Name column, const Where& where = {}) const;

  // Over the rows that meet the conditions, in one statement: how many
  // there are, the sum of each column of summed, the highest value of each
  // of highest, the lowest of each of lowest (by column name; NULL over no
  // rows) and how many rows hold a value in each of counted.
  struct Summary {
    int count = 0;
    QHash<QString, QVariant> sum, max, min;
    QHash<QString, int> present;
  };
  Summary summary(Name table, const Where& where, const QStringList& summed, const QStringList& highest = {},
                  const QStringList& lowest = {}, const QStringList& counted = {}) const;

  void insert(Name table, const Values& values);
  // Returns the rows changed.
  int update(Name table, const Where& where, const Values& values);
  // Returns the rows deleted. An empty condition deletes every row.
  int remove(Name table, const Where& where);

  // Saves into the row that meets key (equalities) what the screen changed
  // since it loaded it, never its whole copy over what another workstation
  // stored meanwhile: the row is claimed first (a second workstation's save
  // waits for this one), then read as stored; a column whose value in now
  // differs from loaded.shown (or, not shown, from the row read) is the
  // user's change and is written, unless the stored value differs from the
  // one read and from the new one (another workstation changed it too:
  // ChangedMeanwhile, nothing written). Every other column is left as
  // stored, whatever the screen holds for it. Values compare as the screen
  // shows them: an empty text (NULL, blanks, the "." or ".." that stand for
  // a blank) is one value, and a number NULL is 0, so an empty column
  // shown empty and left so is no change. written, when given, gets the
  // columns written. Inside the connection's open transaction, or in one
  // of its own, begun again when another workstation's commit came between
  // its start and the claim. Throws db::Error.
  SaveOutcome saveChanges(Name table, const Where& key, const AsLoaded& loaded, const Values& now,
                          Values* written = nullptr);

  // Many rows of one table changed in the same columns, each found by the
  // equality of its key columns: rows[i] holds the values of columns, then
  // the values of keys. Many rows go a few per statement on Firebird (the
  // engine's cost per statement is half of a small update's); the same as
  // update() row by row otherwise. All rows or none: outside a
  // transaction it opens one. Not inside a Work.
  void updateEach(Name table, const QStringList& keys, const QStringList& columns,
                  const std::vector<QVector<QVariant>>& rows);

  // The highest value of a whole-number key column plus one (1 on none),
  // among the rows that meet the conditions (a key numbered per
  // manufacturer, per order...). A registry's code given once
  // (data::codigos) is also past every code its sequence gave: what the
  // next new record will get, were nobody else to take one first.
  int nextKey(Name table, Name column, const Where& scope = {}) const;
  // Inserts the values with the next key in column and returns the key.
  // When another workstation took that key first the insert is refused by
  // the table's key and the next one is tried, a few times; any other
  // failure is thrown at once. A registry's code given once is drawn from
  // its sequence (drawKey).
  int insertNextKey(Name table, Name column, const Values& values, const Where& scope = {},
                    int attempts = 8);
  // A new code of a registry whose codes are given once (data::codigos):
  // drawn from the column's sequence, past above and past the highest code
  // the table holds. A code drawn is never drawn again, saved or not.
  // nullopt for a column numbered as the highest plus one, or a database
  // that has not got the sequence yet.
  std::optional<int> drawKey(Name table, Name column, int above = 0) const;
  // count such codes drawn in one step, one after the other (a sheet's
  // rows): the first of them; nullopt as drawKey.
  std::optional<int> drawKeys(Name table, Name column, int count, int above = 0) const;
  // Codes first .. last, the last drawKeys gave and no record took (a run
  // cancelled, rows refused), given back to the sequence when nobody drew
  // one since (the sequence still at last), so the next new record takes
  // first; false, and they stay drawn, when someone did.
  bool returnKeys(Name table, Name column, int first, int last) const;

  // The rows for a grid, read on demand (not inside a Work): the columns
  // named (every one when none is).
  db::Rows open(Name table, const Where& where = {}, const QStringList& orderBy = {},
                                  const QStringList& columns = {}) const;

 private:
  struct Statement;
  QString whereClause(const TableDef& t, const Where& where, db::Params& params) const;
  QString orderClause(const TableDef& t, const QStringList& orderBy, const Where& where) const;
  QVector<Row> select(const QString& sql, const db::Params& params) const;
  // The sequence's value after step is added (0: as it stands), outside
  // any transaction's control; nullopt when the database has no such
  // sequence.
  std::optional<qint64> sequenceStep(const QString& sequence, qint64 step) const;
  const TableDef& table(Name name) const;

  db::Connection& m_c;
  db::MultiTransaction* m_t = nullptr;
  // update/insert/delete by the shape of the call (table, column names,
  // operators): a loop over many rows builds no statement text
  QHash<QString, std::shared_ptr<Statement>> m_statements;
  Statement* shaped(const QString& shape);
  enum class Change { Insert, Update, Remove };
  int run(Change kind, const TableDef& t, const Values* values, const Where* where);
};

// A value as the column stores it (the conversions of Values).
QVariant storedValue(const ColumnDef& column, const QVariant& value);
// Whether two values are the same once the column stores them: the
// conversions of Values on both sides, a CHAR's padding and a float's last
// digits left aside, NULL the same as NULL only.
bool sameStored(const ColumnDef& column, const QVariant& a, const QVariant& b);
// Whether two values are the same as a screen shows them: sameStored, and
// also two empty texts (NULL, blanks, "." or "..") or two empty numbers
// (NULL or 0).
bool sameShown(const ColumnDef& column, const QVariant& a, const QVariant& b);

// One transaction over one or more of the data module's databases. A
// table's rows are written in the database the catalogue puts the table
// in; everything done through the Work is kept by commit() and dropped by
// the destructor or rollback(): never half. With one database this is the
// connection's own transaction (and its other statements, from routines
// that take the connection, run inside it); with more, a two-phase one.
// Keep a Work short: it holds rows other workstations may want.
class Work {
 public:
  Work(DataModule& dm, std::initializer_list<DbKind> databases);
  ~Work();
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;

  Records& on(DbKind db);
  // The records of the table's database.
  Records& of(Name table) { return on(tableDef(table).db); }

  std::optional<Row> read(Name table, const Where& where) { return of(table).read(table, where); }
  void insert(Name table, const Values& values) { of(table).insert(table, values); }
  int update(Name table, const Where& where, const Values& values) {
    return of(table).update(table, where, values);
  }
  int remove(Name table, const Where& where) { return of(table).remove(table, where); }
  int insertNextKey(Name table, Name column, const Values& values, const Where& scope = {}) {
    return of(table).insertNextKey(table, column, values, scope);
  }

  void commit();
  void rollback();

 private:
  DataModule& m_dm;
  QVector<DbKind> m_dbs;
  std::unique_ptr<db::MultiTransaction> m_multi;
  std::unique_ptr<db::Transaction> m_single;
  std::unique_ptr<Records> m_records[3];
};

}  // namespace data
