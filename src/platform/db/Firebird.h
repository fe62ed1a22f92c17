#pragma once
#include <QString>
#include <QVector>

#include <ibase.h>

#include "platform/db/Db.h"

// What the layers over the Firebird client library share.
namespace db {

// Whether a database is named on a server (host:path, host/port:path)
// rather than as a file.
bool onServer(const QString& database);

// An attachment's parameters as the administrator, the password given.
QByteArray parametrosSysdba(const QString& password);

// The text of a status vector, its messages joined by blanks.
QString firebirdErrorText(const ISC_STATUS* status);

class Connection;

// Whether any of the connections is open on a server.
bool anyOnServer(const QVector<Connection*>& connections);

// ServerWait for an attachment of the client library's own (not a
// Connection's): cut in the same way when a call on it outlives the wait.
class AttachmentWait {
 public:
  explicit AttachmentWait(isc_db_handle h);
  ~AttachmentWait();
  AttachmentWait(const AttachmentWait&) = delete;
  AttachmentWait& operator=(const AttachmentWait&) = delete;

 private:
  quint64 m_id = 0;
};

// The client library's handle of an open Firebird connection; throws Error.
isc_db_handle attachmentOf(Connection& c);

namespace fb {
struct Statement;
}
// The statement for sql that the connection keeps prepared while it stays
// open, prepared in tr (a transaction of the connection) the first time;
// it runs in any transaction of the connection, one run at a time. Throws
// Error.
fb::Statement& keptStatement(Connection& c, const QString& sql, isc_tr_handle& tr);

// Runs f, and once more when the engine refused it for a row of a write
// left in limbo and the connection's resolver ended such a write.
template <typename F>
auto retryAfterLimbo(Connection& c, F f) -> decltype(f()) {
  try {
    return f();
  } catch (const Error& e) {
    if (e.kind() != Error::Kind::Limbo || !c.resolveLimbo()) throw;
  }
  return f();
}

// While one lives, this thread's statements resolve no write in limbo (a
// recovery under way meets such rows on purpose).
class NoLimboResolution {
 public:
  NoLimboResolution();
  ~NoLimboResolution();
  NoLimboResolution(const NoLimboResolution&) = delete;
  NoLimboResolution& operator=(const NoLimboResolution&) = delete;

 private:
  bool m_before;
};

// The rows that name the parts of a write over several databases (see
// recoverLimbo): whether the connection's database has their table (asked
// once while the connection's statements stand).
bool hasWriteMarks(Connection& c);
// Stores in tr, the part's transaction in the connection's database, the
// row that names it, and drops there the row of the connection's last
// write that committed whole (no part of it can be in limbo any more):
// the part's transaction number. Throws Error.
quint64 storeWriteMark(Connection& c, isc_tr_handle& tr);
// The write that stored mark through the connection committed whole (its
// row is dropped by the next one), or was not seen to (its row stays).
void writeMarkEnded(Connection& c, quint64 mark, bool whole);

}  // namespace db
