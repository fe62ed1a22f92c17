#pragma once
#include "reports/consulta/ConsultaDocumentos.h"

// The bonus query (window 087): the kind-neutral document query on bonus
// shipments. The marked bonuses go one message per manufacturer and
// customer, to the manufacturer with a copy to the customer.
namespace bonus::consulta {

const reports::consulta::Descritor& descritor();

}  // namespace bonus::consulta
