#pragma once
#include "reports/consulta/ConsultaDocumentos.h"

// The warranty query (window 069): the document query on warranty claims,
// claims not met in red, one message per customer of the marked claims.
namespace warranty::consulta {

const reports::consulta::Descritor& descritor();

}  // namespace warranty::consulta
