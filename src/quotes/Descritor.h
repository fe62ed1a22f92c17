#pragma once
#include "orders/Descritor.h"

namespace quotes {

// The quote entry window (004): the document window given the quote's
// kind, its captions and the parts a quote has not.
const orders::Descritor& descritorOrcamento();

}  // namespace quotes
