#pragma once
#include <QString>

#include <ibase.h>

// What the layers over the Firebird client library share.
namespace db {

// Whether a database is named on a server (host:path, host/port:path)
// rather than as a file.
bool onServer(const QString& database);

// The text of a status vector, its messages joined by blanks.
QString firebirdErrorText(const ISC_STATUS* status);

class Connection;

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
