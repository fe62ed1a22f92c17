#pragma once
#include <QString>

#include <ibase.h>

// What the layers over the Firebird client library share.
namespace db {

// The text of a status vector, its messages joined by blanks.
QString firebirdErrorText(const ISC_STATUS* status);

}  // namespace db
