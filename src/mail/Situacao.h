#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}
namespace data {
class Records;
}

// Whether an order's document was sent to the customer and to the
// manufacturer (SITPED, transfer database): a row per order, its flags only
// ever set to 1.
namespace mail::situacao {

// The orders of the attached documents, from their file names: an order
// document is "P" + order number + "_" + stamp + ".pdf". Only names that
// start with "P" count (the warranty and bonus documents, "G" and "B", are
// numbered apart and would mark an unrelated order); each order once.
QList<int> pedidosDosAnexos(const QStringList& nomes);

// Makes sure the order has its row (both flags 0 when created).
void garante(data::Records& trans, int pedido);

// Marks the orders sent to the customer (paraCliente) or to the
// manufacturer, all or none. Throws db::Error.
void marca(db::Connection& trans, const QList<int>& pedidos, bool paraCliente);

// The two flags of an order (0 and 0 without a row).
struct Flags {
  int sitCli = 0;
  int sitRep = 0;
};
Flags le(db::Connection& trans, int pedido);

// Whether the recipient field names a customer: one address equal to a
// customer's stored e-mail (case ignored). A failing read counts as not.
bool ehCliente(db::Connection& main, const QString& para);

}  // namespace mail::situacao
