#pragma once
#include <QVector>

#include "platform/db/Db.h"

namespace data {
class DataModule;
}

// Deleting customers and their orders. An order's rows live in two
// databases (header, items, discounts and commissions in the main one, the
// customer titles its invoices raised in the transfer one), so each
// deletion runs in one transaction over both: either every row goes or
// none does, and a failure is reported as such.
namespace registry::cliente {

// How many customers there are.
int quantosClientes(db::Connection& main);

// The orders (CAPPED.PEDIDO) of a customer.
QVector<int> pedidosDoCliente(db::Connection& main, int codCli);

// Deletes every order of a customer with its items (IMPPED), item and
// order discounts (PERMUL, PERMULFIN), commission movements (COMVEN) and
// titles (DEBCLI), all or nothing. Returns the number of orders deleted;
// throws db::Error when nothing was deleted.
int eliminaPedidosCliente(data::DataModule& dm, int codCli);

// Deletes a customer with its orders as above and everything else that
// carries its code: banks, references, partners, financial sheet,
// electronic-invoice settings, telemarketing sheets, notes per
// manufacturer, segments, contacts, numbers at the manufacturers and
// financial titles with their instalments, cheques and payments (the
// code is given again to the next new customer, who must not inherit
// them). All or nothing; throws db::Error when nothing was deleted.
void eliminaCliente(data::DataModule& dm, int codCli);

}  // namespace registry::cliente
