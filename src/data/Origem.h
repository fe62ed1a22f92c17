#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

#include "data/Records.h"
#include "data/Schema.h"

// Where a document was made. Every document header (orders, quotes,
// warranty claims, bonus shipments, and the tables of their layout) carries
// the installation that made it (ORIGEM) and its number there when it was
// made (ORIGEMNUMERO); every copy of the document keeps both: the XML
// copies, the packet a salesperson sends, the office's order made from it,
// the salesperson file, a document carried over an update. So a
// salesperson's installation knows its own documents by where they were
// made, never by a number, a date or a value that another installation's
// document may share. A customer carries the installation that registered
// it too (ORIGEM alone: a customer is known elsewhere by its company or
// personal number), so that a salesperson's installation keeps the
// customers it registered through the office's updates.
namespace data::origem {

inline const QString kColuna = QStringLiteral("ORIGEM");
inline const QString kNumero = QStringLiteral("ORIGEMNUMERO");
// What a salesperson's installation writes on a document that reached it
// from the office without an origin of its own (stored at the office
// before the origin was kept): the office's, not this installation's.
inline const QString kCentral = QStringLiteral("CENTRAL");
// The customers' table, which carries ORIGEM.
inline const QString kClientes = QStringLiteral("CLIENTE");

// This installation's identity, made at its first call and kept whole in
// the program folder (a file of its own, which no update of the
// databases touches). Throws db::Error, in Portuguese, when the file is
// there and cannot be read: a new identity would take this installation's
// documents for another's.
QString identidade();

// The header tables that carry the origin, with their databases: CAPPED
// and every table made with its layout.
QVector<std::pair<DbKind, QString>> tabelas();

// The origin columns added to the database's header tables and customers
// that lack them (a database of an earlier version); "TABLE.COLUMN" of each
// one added. Throws db::Error.
QStringList garanteColunas(db::Connection& c, DbKind k);

// Marks as made at origem the documents of the database's header tables
// and its customers stored without an origin (before it was kept), the
// documents' numbers as their numbers there; how many. Throws db::Error.
int marcaSemOrigem(db::Connection& c, DbKind k, const QString& origem);

// Whether a header row is this installation's own document: made here,
// and not the copy of another installation's document received under that
// one's number (PEDIDOVENDEDOR above 0).
bool proprio(const Row& capa, const QString& identidade);
// Whether a customer's row was registered at this installation.
bool clienteProprio(const Row& cliente, const QString& identidade);
// Whether a header or customer row was stored before the origin was kept.
bool semOrigem(const Row& linha);

}  // namespace data::origem
