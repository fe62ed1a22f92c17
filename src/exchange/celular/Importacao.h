#pragma once
#include <QList>

#include "data/DataModule.h"
#include "platform/db/Db.h"

// The staged mobile orders into the order tables: each under a number of
// its own in one transaction (customer created when its number finds none,
// header, items, discounts, recalculation), then marked imported in the
// staging database. Messages and questions go through ui::Dialogs.
namespace exchange::celular {

struct Importados {
  QList<int> numeros;   // the new order numbers, in staged order
  int ignorados = 0;    // left staged or discarded with a message
  int recusados = 0;    // of those, the ones not imported for a fault (not the user's "No")
};

// Every staged order not marked imported, by mobile number. A manufacturer
// missing ("Registro Inexiste"), a customer that cannot be found nor made,
// or an order that fails to be written skips that order (its number given
// back); the others go on. An order received before (same mobile number,
// salesperson, value and customer) asks first; "No" discards it.
Importados importaPedidosCelular(data::DataModule& dm, db::Connection& lite);

// "Importa  pedidos do celula", the main window's own import of what is
// staged: the staged customers the registry lacks are made first; each
// pending order then goes in under a new number with the items whose
// product this installation has ("PRODUTO: <code> NÃO ENCONTRADO" for the
// others) and is recalculated as a stored order (CalculaTotal), one
// transaction an order. An order whose customer cannot be found is left
// staged with a message. Ends with "Importação efetivada!!!" or "Não há
// pedido(s) para receber do(s) celular(es)"; a failure says "Entre em
// contato com o suporte para configurar este processo" (the orders before
// it stay imported).
Importados importaPendentesCelular(data::DataModule& dm, db::Connection& lite);

}  // namespace exchange::celular
