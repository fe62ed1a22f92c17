#pragma once
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

#include <ibase.h>

#include "platform/db/Db.h"

// Statements run through the Firebird client library on a connection's own
// attachment (the layers that need more than Qt's driver gives: one
// transaction over several databases, statements kept prepared across
// transactions). A statement handle belongs to the attachment, not to a
// transaction: it runs in whichever transaction it is given, one run at a
// time.
namespace db::fb {

// A prepared statement with buffers for its parameters and columns.
struct Statement {
  isc_stmt_handle handle = 0;
  XSQLDA* in = nullptr;
  XSQLDA* out = nullptr;
  ParsedSql parsed;
  QString sql;
  QSharedPointer<const QStringList> columns;  // upper case, as the select names them
  std::vector<QByteArray> inBuf, outBuf;
  std::vector<short> inNull, outNull;
  std::vector<bool> inNullable;  // as the engine described each parameter
  std::vector<short> inType;     // the same: the type, without the null flag
  std::vector<bool> inBytesBlob; // the same: a blob of bytes (sub_type 0)
  bool numbered = false;         // its parameters are P0, P1... in order, each once

  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();
};

Error statusError(const ISC_STATUS* status, const QString& suffix = QString());

// Prepares sql (named parameters as db::Query takes them) on the
// attachment; tr is any transaction of it (the engine reads the metadata
// in it). Throws Error.
std::unique_ptr<Statement> prepare(isc_db_handle db, isc_tr_handle& tr, const QString& sql);

// Which parameter values are bound as NULL: a null variant only (as the
// several-database transaction always bound them: a null text there is an
// empty one), or also what Qt's driver stores as NULL (a null text or
// byte array, an invalid date or time), for statements that stand in for
// the driver's.
enum class Nulls { Variant, AsQtDriver };

// Runs the statement in tr: the rows it changed.
int execute(isc_db_handle db, isc_tr_handle& tr, Statement& st, const Params& params, Nulls nulls);
// The same for a statement whose parameters are P0, P1... in order, with
// their values in that order (none looked up by name); throws Error for
// any other statement or count.
int execute(isc_db_handle db, isc_tr_handle& tr, Statement& st, const std::vector<QVariant>& values, Nulls nulls);
// Runs a statement that returns one row of values (insert ... returning)
// in tr: the row's values.
QVariantList executeReturning(isc_db_handle db, isc_tr_handle& tr, Statement& st, const Params& params);
// Runs a select in tr and reads every row (blobs read inside tr). FLOAT
// columns come back as the decimals they stored, text blobs as their
// bytes, as db::Query gives them.
QVector<QVariantList> select(isc_db_handle db, isc_tr_handle& tr, Statement& st, const Params& params, Nulls nulls);

}  // namespace db::fb
