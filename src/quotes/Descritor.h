#pragma once
#include "docwindow/Descritor.h"

namespace quotes {

// The quote entry window (004): the document window given the quote's
// kind, its captions and the parts a quote has not.
const docwindow::Descritor& descritorOrcamento();

}  // namespace quotes
