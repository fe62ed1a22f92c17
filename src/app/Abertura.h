#pragma once
#include <optional>

#include "data/Records.h"

// What the main window's openers ask of the databases before a window
// opens for the current customer or an order.
namespace app::abertura {

// The customer's situation now (0 active, 1 deactivated, 2 blocked, 3
// prospect); nullopt when the customer is gone (deleted by another
// workstation since the list was read).
std::optional<int> situacaoCliente(db::Connection& main, int codigo);

// The customer of an order (CAPPED.CODIGOCLIENTE); nullopt when there is
// no such order.
std::optional<int> clienteDoPedido(db::Connection& main, int pedido);

}  // namespace app::abertura
