#pragma once
#include <QString>

#include <ibase.h>

// What the layers over the Firebird client library share.
namespace db {

// The text of a status vector, its messages joined by blanks.
QString firebirdErrorText(const ISC_STATUS* status);

class Connection;

// The client library's handle of an open Firebird connection; throws Error.
isc_db_handle attachmentOf(Connection& c);

}  // namespace db
