#pragma once
#include "reports/Relatorio.h"

// The registry list prints: the whole registry, one block per row, from a
// single "IMPRIMIR" (named as each window names it).
namespace reports::analises {

Declaracao registroRepresentadas();  // 057
Declaracao registroVendedores();     // 056
Declaracao registroTransportadoras();  // 058
Declaracao clientesComContatos();    // 144

}  // namespace reports::analises
