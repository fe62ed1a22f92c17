#pragma once
#include "data/Records.h"

// Customer groups (GRUCLI) and the customers in them (CLIENTE.CODGRU), as
// the group windows list and assign them. A customer is marked for the
// assignment in CLIENTE.SELECIONADO.
namespace registry::grupos {

// The customers of a group, in every situation, by code.
db::Rows clientesDoGrupo(db::Connection& main, int codGru);

// Marks or unmarks a customer.
void marca(db::Connection& main, int codCli, bool marcado);
// The marked customers move into the group; the customers moved.
int associaMarcados(db::Connection& main, int codGru);
// Every mark is cleared.
void limpaMarcas(db::Connection& main);

}  // namespace registry::grupos
