#include "registry/carriers/Transportadoras.h"

#include "data/Records.h"

namespace registry::transportadoras {

int eliminaTodas(db::Connection& trans) { return data::Records(trans).remove("TRANSP", data::Where()); }

}  // namespace registry::transportadoras
