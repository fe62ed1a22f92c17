#pragma once
#include <QDate>
#include <QHash>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/core/Money.h"

// Firebird access through Qt SQL (QIBASE) and SQLite (QSQLITE): connections,
// statements with named parameters, explicit transactions, reads with
// defaults, database-file creation.
namespace db {

class Error : public std::runtime_error {
 public:
  enum class Kind {
    Other,
    KeyViolation,  // a primary or unique key refused a duplicate
    Conflict,      // another transaction holds the row (lock or update conflict, deadlock)
    // the database server or the network went away: nothing was kept,
    // unless the text says a write over several databases was kept in part
    ConnectionLost,
    // the row is held by a write over several databases between the two
    // phases of its commit: another workstation's, still committing or
    // cut off there (MultiTransaction, recoverLimbo)
    Limbo,
  };
  explicit Error(const QString& text, Kind kind = Kind::Other, const QString& detail = QString())
      : std::runtime_error(text.toStdString()), m_text(text), m_kind(kind), m_detail(detail) {}
  const QString& text() const { return m_text; }
  Kind kind() const { return m_kind; }
  bool isKeyViolation() const { return m_kind == Kind::KeyViolation; }
  // The engine's own text (and the statement), as the log has it; empty
  // for a failure of this side.
  const QString& detail() const { return m_detail; }

 private:
  QString m_text;
  Kind m_kind;
  QString m_detail;
};

// The kind of a failure from the engine's SQL code (Firebird's sqlcode or
// SQLite's extended code) and its text.
Error::Kind errorKind(const QString& nativeCode, const QString& text);

// Points the embedded engine's lock files at a folder the user can write
// (the default /tmp/firebird fails for ordinary users). Call before the
// first connection of the process; an already set FIREBIRD_LOCK is kept.
void prepareEmbedded(const QString& lockFolder);
// Attaches a database file and lets it go at once, ignoring any failure:
// the process's first attachment starts the embedded engine (a quarter of
// a start's connecting), so a caller makes it ahead, on a thread of its
// own, while other work goes on.
void startEngine(const QString& file, const QString& password);

// Whether the database opens as the administrator (a probe: nothing is
// logged, nothing kept open; a server waited for no longer than
// serverWait()).
bool databaseOpens(const QString& database, const QString& password);
// Creates an empty Firebird database file (page size 8192, WIN1252); path
// may be host[/port]:path of a server.
bool createDatabase(const QString& path, const QString& password, QString* error);
// Drops a database (a file or host[/port]:path); for undoing a creation.
bool dropDatabase(const QString& path, const QString& password, QString* error);

// What the user is told when the link to the database server broke in the
// middle of a write: nothing of it was kept. (The next action opens the
// connections again.)
QString connectionLostText();
// The same in the middle of a read: nothing was being written.
QString connectionLostReadText();
// The link broke in the second phase of a write over several databases
// once a part of it had committed: the rest is finished by the next start
// at any workstation (or by one that meets its rows), never to be typed
// again.
QString partlyCommittedText();
// The same where it could not be told whether any part had committed.
QString commitUnknownText();
// Whether a failure is one of those two: a write that may stand, never to
// be told as not saved (nor typed again).
bool mayHaveCommitted(const Error& e);

// The error of an engine's failure (Firebird's or SQLite's native code and
// text, and what the statement was), told in Portuguese: what happened and
// what to do (a lost server, a row another workstation is writing, a key
// already there, a value too large for its column, a damaged or locked
// file...). The engine's text and the statement go to the log and to
// detail(), never to the user.
Error engineError(const QString& nativeCode, const QString& text, const QString& suffix = QString());

// The longest a call may wait for a database server (milliseconds; 0: no
// bound; 60 s unless set). Firebird 3 has no bound of its own for a server
// that stops answering (frozen, or a network that holds packets without
// dropping them): the lock time-out covers only row locks, the connection
// time-out only the connection's start, keep-alives are answered by the
// server machine's kernel even while the server is stopped, and statement
// time-outs came in version 4. So this side watches each call and cuts a
// connection whose call outlives the bound: the call fails as a lost
// connection (connectionLostText()), and the server, when it answers
// again, rolls back whatever that connection had not committed.
void setServerWait(int ms);
int serverWait();

// Where the calls that wait for a database server run (a statement, a
// read, a commit, an opening, on a server's database; files are left
// alone): given once by the program's user-interface layer, which runs
// them off the window's thread while it shows that it waits. runner runs
// job exactly once and returns when it has ended; without one, and within
// a job, the calls run where they are made.
using ServerWaitRunner = std::function<void(const std::function<void()>& job)>;
void setServerWaitRunner(ServerWaitRunner runner);
// Runs f as the runner runs the calls that wait for a server, when onServer
// (its result, or its exception, handed back).
void runWaitingForServer(bool onServer, const std::function<void()>& f);
// How the last job the runner ran on this thread ended (read by the runner
// after the job): failing for a lost connection, and whether for a call
// that outlived serverWait() and was cut.
struct ServerCallEnd {
  bool lost = false;
  bool cut = false;
};
ServerCallEnd lastServerCallEnd();

// While one lives on a thread, what it runs there is a save the user asked
// for: a lost connection met by one of its reads (the checks before the
// write) is told as the save not done, not as data that could not be read.
class SaveScope {
 public:
  SaveScope();
  ~SaveScope();
  SaveScope(const SaveScope&) = delete;
  SaveScope& operator=(const SaveScope&) = delete;
};

class Connection;
struct KeptStatements;

// Parameter values by name (upper case, without the colon).
using Params = QHash<QString, QVariant>;

// A copy cut short (its process killed while BEGIN BACKUP, the copy or END
// BACKUP ran) leaves the database file locked, every later change going to
// the .delta file beside it, until the lock is ended: the file alone is then
// not the database, and moving or replacing it loses those changes; or it
// leaves the lock's two records apart, so that neither the lock's end nor
// the next copy's lock is taken. Ends such a lock whatever state the kill
// left it in, merging the delta into the file. Only for a file this machine's
// program opens alone, never a server's database (there the lock may be
// another workstation's copy in progress). Returns whether there was one;
// throws Error, in words the user can act on.
bool endLeftoverBackupLock(const QString& file, const QString& password);
// The same through a connection already open on the file.
bool endLeftoverBackupLock(Connection& c);

class Connection {
 public:
  enum class Driver { Firebird, Sqlite };
  // name: the connection's name as the system knows it (QuimbPelm, ...).
  explicit Connection(const QString& name, Driver driver = Driver::Firebird);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // database: a file path or host:path. Throws Error when it cannot open;
  // a server that does not answer within serverWait() fails it as a lost
  // connection, the server named.
  void open(const QString& database, const QString& password = QString());
  void close();
  bool isOpen() const;
  const QString& name() const { return m_name; }
  QString database() const { return m_database; }
  // The password it was opened with (for another attachment to the same
  // database: a recovery's, a reopening).
  const QString& password() const { return m_password; }
  // Open on a server (host:path) rather than on a file of its own.
  bool onServer() const { return m_onServer; }
  // On a server, the number it gave this attachment when it opened
  // (MON$ATTACHMENT_ID; 0 where it could not be told).
  quint64 attachmentId() const { return m_attachmentId; }
  Driver driver() const { return m_driver; }
  QSqlDatabase qt() const;

  void begin();
  void commit();
  void rollback();
  bool inTransaction() const { return m_inTransaction; }
  // Whether sql can go through read(): Firebird, open, no transaction of
  // this connection, a plain select (a generator's value is left to the
  // driver's transaction).
  bool canReadAlone(const QString& sql) const;
  // A connection to a server that fell (its server stopped or the network
  // failed: some statement, of this connection or another to a server, was
  // told so) is opened again by its next action: a statement, a read, a
  // write, a begin. Not in the middle of a transaction (that one is lost
  // anyway and fails by itself); throws Error (a lost connection) while
  // the server does not answer, and the next action tries again.
  void reopenIfLost();
  // Found fallen (or its server found gone by another connection), and not
  // opened again yet: its next action opens it again first.
  bool lost() const;
  // Moves at every opening.
  quint64 generation() const { return m_generation; }
  // Moves at every begin, commit, rollback, open and close. The driver ties
  // a prepared statement to the transaction it first ran in: one kept
  // across a change of this number must be prepared again.
  quint64 epoch() const { return m_epoch; }

  // Table and column probes (metadata reads, no errors on absence).
  bool hasTable(const QString& table);
  bool hasColumn(const QString& table, const QString& column);
  // Column names of a table in table order, upper case.
  QStringList columns(const QString& table);
  QStringList tables();

  // The rows of a select run while no transaction of this connection is
  // open (Firebird only), each value as Query::valueAt gives it, and in
  // columns the names (upper case). The statement stays prepared for as
  // long as the connection is open (Qt's driver ties one to the
  // transaction it first ran in, so each read by itself would prepare
  // again, about half its cost), and runs in a read-only read-committed
  // transaction of its own, ended before this returns: the read sees
  // what every workstation has committed. Throws Error.
  QVector<QVariantList> read(const QString& sql, const Params& params,
                             QSharedPointer<const QStringList>* columns = nullptr);
  // A statement that changes rows, run the same way in a transaction of
  // its own (as the driver runs one by itself: a snapshot that waits for
  // rows another workstation holds), committed before this returns: the
  // rows it changed. Throws Error, and then nothing of it is kept.
  int write(const QString& sql, const Params& params);

  // What ends the writes left in limbo whose rows a statement of this
  // connection meets (a workstation cut off between the two phases of its
  // commit, on a shared server): whether it ended any. A statement refused
  // for such a row runs once more after it did (a select whose rows were
  // already being read excepted); otherwise it fails as Error::Kind::Limbo.
  void setLimboResolver(std::function<bool()> resolver) { m_limboResolver = std::move(resolver); }
  // Runs the resolver (none, or one that ended nothing less than a second
  // ago, or one running on this thread already: false).
  bool resolveLimbo();

  // The mark of the connection's last write over several databases that
  // committed whole (0: none to drop), kept across a reopening.
  quint64 lastWholeMark() const { return m_lastWholeMark; }
  void setLastWholeMark(quint64 m) { m_lastWholeMark = m; }

 private:
  friend struct KeptStatements;
  friend class Query;
  friend class MultiTransaction;
  void fecha();
  // Runs f; when it failed on a connection found lost (its server went
  // away while it was idle: f did nothing yet that could be half done),
  // opens the connection again and runs it once more. Never inside a
  // transaction of its own, nor after a call cut for its wait.
  template <typename F>
  auto outraVez(F f) -> decltype(f());
  int escreve(const QString& sql, const Params& params);
  int escrevendo(const QString& sql, const Params& params);
  QVector<QVariantList> leia(const QString& sql, const Params& params, QSharedPointer<const QStringList>* columns);
  // the statements kept prepared, dropped when the connection closes
  std::unique_ptr<KeptStatements> m_kept;

  QString m_name;
  QString m_qtName;
  QString m_database;
  QString m_password;
  Driver m_driver;
  QSqlDatabase m_qt;
  bool m_inTransaction = false;
  bool m_onServer = false;
  bool m_lost = false;     // fell, and not yet opened again
  quint64 m_lossesSeen = 0;
  int m_inMulti = 0;       // transactions over several databases on it now
  quint64 m_generation = 0;
  quint64 m_attachmentId = 0;
  quint64 m_lastWholeMark = 0;
  quint64 m_epoch = 0;
  std::function<bool()> m_limboResolver;
  std::chrono::steady_clock::time_point m_limboInutil{};
};

// Lets another thread stop what the connections of one thread run: the
// statement running fails as cancelled (the engine's own cancel, seen
// inside a long statement, not only between rows), and so does the next
// call when nothing was running. The connections are handed over while
// they are open (liga) and taken back before they close (desliga, which
// also uses up a stop that found nothing running, so their closing is not
// the call refused).
class Interrupcao {
 public:
  Interrupcao();
  ~Interrupcao();
  Interrupcao(const Interrupcao&) = delete;
  Interrupcao& operator=(const Interrupcao&) = delete;
  // In the connections' thread. A stop asked for before stops them at once.
  void liga(const QVector<Connection*>& connections);
  void desliga();
  // From any thread; holds until rearma().
  void interrompe();
  void rearma();

 private:
  struct Estado;
  std::unique_ptr<Estado> m;
};

// Held around a call that waits for the server of any of the connections
// (those on a server; files are left alone; Query, Connection and
// MultiTransaction hold one around each of theirs, a reader through the
// driver's own query holds its own): when the call outlives
// serverWait(), the connections are cut on this side (fb_cancel_abort), so
// the call returns failing, as a lost connection does.
class ServerWait {
 public:
  explicit ServerWait(const QVector<Connection*>& connections);
  explicit ServerWait(Connection& c) : ServerWait(QVector<Connection*>{&c}) {}
  ~ServerWait();
  ServerWait(const ServerWait&) = delete;
  ServerWait& operator=(const ServerWait&) = delete;
  // The bound ran out and the connections were cut.
  bool cut() const;

 private:
  quint64 m_id = 0;
};

// Commits on commit(); rolls back on destruction otherwise.
class Transaction {
 public:
  explicit Transaction(Connection& c) : m_c(c) { m_c.begin(); }
  ~Transaction() {
    if (!m_done) {
      try { m_c.rollback(); } catch (...) {}
    }
  }
  void commit() { m_c.commit(); m_done = true; }
  void rollback() { m_c.rollback(); m_done = true; }

 private:
  Connection& m_c;
  bool m_done = false;
};

// SQL text with named parameters (:NAME, case-insensitive; a name used twice
// takes one value). Strings, quoted names and comments are skipped.
struct ParsedSql {
  QString text;            // with ? in place of every parameter
  QStringList order;       // upper-case parameter names, one per ?
};
ParsedSql parseNamedParameters(const QString& sql);

class Query {
 public:
  explicit Query(Connection& c);
  Query(Connection& c, const QString& sql);

  void prepare(const QString& sql);
  Query& bind(const QString& name, const QVariant& value);
  Query& bindNull(const QString& name, QMetaType::Type type);
  Query& bindMoney(const QString& name, core::Money value) { return bind(name, value.toDouble()); }
  // Text blob in Windows-1252.
  Query& bindBlobText(const QString& name, const QString& text);

  // Runs the statement; throws Error.
  Query& exec();
  // Runs a statement without parameters.
  Query& exec(const QString& sql) { prepare(sql); return exec(); }

  bool next();
  bool first();
  bool isActive() const { return m_q.isActive(); }
  int rowsAffected() const { return m_q.numRowsAffected(); }
  QSqlRecord record() const { return m_q.record(); }
  // The columns' names in upper case, made once per execution and shared
  // by every row read from it.
  QSharedPointer<const QStringList> columnNames() const;
  QSqlQuery& qt() { return m_q; }

  // Reads of the current row. A null or a missing field gives nullopt (raw)
  // or the default.
  std::optional<QVariant> raw(const QString& field) const;
  // The value of column i of the current row (FLOAT columns as the decimal
  // they stored); for readers that walk columns by position.
  QVariant valueAt(int i) const;
  int toInt(const QString& field, int def = 0) const;
  qint64 toInt64(const QString& field, qint64 def = 0) const;
  double toDouble(const QString& field, double def = 0) const;
  core::Money toMoney(const QString& field, core::Money def = {}) const;
  QString toText(const QString& field, const QString& def = QString()) const;
  QDate toDate(const QString& field) const;  // invalid when null or missing
  QByteArray toBlob(const QString& field) const;
  QString toBlobText(const QString& field) const;  // Windows-1252 bytes

 private:
  int indexOf(const QString& field) const;
  // a select outside a transaction: a lost connection there lost no write
  bool leitura() const;
  bool proxima();
  void prepara();
  void executa();

  Connection& m_c;
  QSqlQuery m_q;
  quint64 m_generation = 0;  // the connection's, when m_q was made
  QString m_sql;
  ParsedSql m_parsed;
  QHash<QString, QVariant> m_values;
  bool m_prepared = false;
  bool m_fetched = false;  // a row read since the statement ran
  // each column's index by its name as callers write it (and in upper
  // case), found once per execution: rows are read by name, column by column
  mutable QHash<QString, int> m_columns;
  mutable bool m_columnsKnown = false;
  mutable QSharedPointer<const QStringList> m_names;
  bool m_driverFloat = false;
  mutable QVector<bool> m_single;  // per column: single-precision FLOAT
  mutable bool m_singleKnown = false;
  bool isSingle(int i) const;
};

// A query a routine ran (or prepared) for a grid to read on demand.
using Rows = std::unique_ptr<Query>;

// The decimal value a single-precision FLOAT column stored (its shortest
// decimal form): 1234.5600585938 read back is 1234.56.
double singleAsDecimal(double value);

// The value of the first column of the first row, or nullopt.
std::optional<QVariant> scalar(Connection& c, const QString& sql);
// Executes a statement without parameters; throws Error.
void execute(Connection& c, const QString& sql);

}  // namespace db
