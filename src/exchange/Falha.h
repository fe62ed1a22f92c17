#pragma once
#include "documents/DocumentTables.h"

namespace exchange {

// A failure of the order exchange, with its text for the user (text()).
using Falha = documents::Error;

}  // namespace exchange
