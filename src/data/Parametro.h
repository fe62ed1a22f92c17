#pragma once
#include <QString>
#include <optional>

#include "platform/db/Db.h"

namespace data {

// The firm's settings string (PARRAMETRO in the local database): one
// character per option at fixed 1-based positions, 'S' on, 'N' or '0' off.
namespace parametro {

// The string of a firm, or nullopt when the firm has no row.
std::optional<QString> load(db::Connection& local, int firm);
// Stores the whole string of a firm; a firm without a row is left alone.
void store(db::Connection& local, int firm, const QString& par);
// Appends a row of length '0' characters when the firm has none; returns
// the row's string.
QString ensureRow(db::Connection& local, int firm, int length);

// Character at a 1-based position; '0' beyond the stored length.
QChar at(const QString& par, int pos);
inline bool isS(const QString& par, int pos) { return at(par, pos) == QLatin1Char('S'); }
// Sets a position, extending a short string with '0'.
void set(QString& par, int pos, QChar c);
// The firm registry's padding: a string shorter than 80 characters gets 49
// '0' appended and keeps its first 100.
QString padForRegistry(const QString& par);

}  // namespace parametro
}  // namespace data
