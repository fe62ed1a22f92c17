#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Db.h"

namespace db {

// One transaction over several Firebird connections: statements on any of
// them run in it, and commit() commits them all in two phases, so that
// either every database keeps the work or none does. Runs through the
// client library on the connections' own attachments (Qt's driver gives
// each connection a transaction of its own), with named parameters as
// db::Query takes them. Read committed, without waiting on rows another
// workstation holds: a conflict fails at once (Error::Kind::Conflict).
// A single connection's work needs none of this: use Transaction.
// How a MultiTransaction behaves where it may stand in for a connection's
// own transaction: waiting on a row another workstation holds (until it
// commits or rolls back, as the driver's transaction does) instead of
// failing at once, and storing NULL where Qt's driver would (a null text
// or byte array, an invalid date), not only for a null value. A waiting
// one is refused on a connection whose own transaction is open (it would
// wait on that transaction's rows), as a nested transaction is.
struct MultiTransactionOptions {
  bool wait = false;
  bool nullsAsQtDriver = false;
};

class MultiTransaction {
 public:
  // Starts the transaction; throws Error.
  explicit MultiTransaction(const QVector<Connection*>& connections, MultiTransactionOptions options = {});
  ~MultiTransaction();  // rolls back unless committed
  MultiTransaction(const MultiTransaction&) = delete;
  MultiTransaction& operator=(const MultiTransaction&) = delete;

  bool covers(const Connection& c) const;
  bool active() const;

  // Runs a statement; returns the rows it inserted, changed or deleted.
  int execute(Connection& c, const QString& sql, const Params& params = {});
  // The same for a statement whose parameters are P0, P1... in order, each
  // once, with their values in that order (a row's many values bound
  // without a look-up each).
  int execute(Connection& c, const QString& sql, const std::vector<QVariant>& values);
  // Runs a select: its rows, and the column names (upper case) in columns.
  // FLOAT columns come back as the decimals they stored, text blobs as
  // their bytes, as db::Query gives them.
  QVector<QVariantList> select(Connection& c, const QString& sql, const Params& params = {},
                               QStringList* columns = nullptr);

  void commit();
  void rollback();

  // Called in every commit over several databases once all of them have
  // prepared it and before any commits it: where the tests that kill a
  // process between the two phases stop it. Nothing in the program sets it.
  static void setBetweenPhases(std::function<void()> f);
  // The same before the first phase, where it failed (a database that
  // refused to prepare, the others prepared or not), and where the second
  // failed (before the write is finished where a part committed), for the
  // tests that stop a process at those steps.
  enum class Step { BeforePrepare, PrepareFailed, CommitFailed };
  static void setAtStep(std::function<void(Step, MultiTransaction&)> f);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
  void inicia(const QVector<Connection*>& connections, MultiTransactionOptions options);
  int executa(Connection& c, const QString& sql, const Params& params);
  int executa(Connection& c, const QString& sql, const std::vector<QVariant>& values);
  QVector<QVariantList> seleciona(Connection& c, const QString& sql, const Params& params, QStringList* columns);
  void confirma();
  void desfaz();
};

}  // namespace db
