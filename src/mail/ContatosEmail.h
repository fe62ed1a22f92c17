#pragma once
#include "data/Records.h"

namespace mail {

// The e-mail contacts (EMACON) by name, for the e-mail window's picker.
db::Rows contatosEmail(db::Connection& main);

}  // namespace mail
