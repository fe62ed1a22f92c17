#pragma once
#include "documents/DocumentTables.h"

namespace exchange {

// A failure of the order exchange, with its text for the user (text()).
using Falha = documents::Error;

// A file that came in refused for what it holds (unreadable, past the
// limits, hostile names): taking it up again would only refuse it again, so
// the receive sets it aside.
class Recusa : public Falha {
 public:
  using Falha::Falha;
};

}  // namespace exchange
