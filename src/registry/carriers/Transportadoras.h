#pragma once
#include <QStringList>

namespace data {
class DataModule;
}

// The carriers (TRANSP, transfer database) as the carrier registry changes
// them.
namespace registry::transportadoras {

// Deletes every carrier in one statement: all of them or none. None while
// other records hold some (data::Usos): those are returned, in code order,
// each as "2 - RAPIDAO: 3 clientes e 1 pedido", and nothing is deleted; an
// empty list when all went. Throws db::Error (nothing deleted).
QStringList eliminaTodas(data::DataModule& dm);

}  // namespace registry::transportadoras
