#pragma once
#include <QString>
#include <functional>

#include "platform/db/Db.h"

namespace data {
class DataModule;
}

// Bulk work on the city table (transfer database).
namespace registry::cidades {

// The states offered by the cities-from-postal-codes window, in its order.
const QStringList& ufs();

// Adds to CIDADE every city of the state found in the postal-code table
// CEPPELM that is not in CIDADE yet under that name and state, with codes
// following the highest existing code and no region. All or nothing: a
// failure (db::Error) keeps none of them. tick runs after each
// postal-code row. Returns the number added.
int montaPelaUf(db::Connection& trans, const QString& uf, const std::function<void()>& tick = {});

// Deletes every city in one transaction, one at a time; a city other
// records hold (data::Usos), or that cannot be deleted, is skipped.
// Returns how many were left.
int eliminaTodas(data::DataModule& dm, const std::function<void()>& tick = {});

}  // namespace registry::cidades
