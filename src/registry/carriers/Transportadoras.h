#pragma once
#include "platform/db/Db.h"

// The carriers (TRANSP, transfer database) as the carrier registry changes
// them.
namespace registry::transportadoras {

// Deletes every carrier in one statement: all of them or, when the
// database refuses one, none. Returns how many went. Throws db::Error.
int eliminaTodas(db::Connection& trans);

}  // namespace registry::transportadoras
