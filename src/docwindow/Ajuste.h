#pragma once
#include "docwindow/Itens.h"
#include "platform/db/Db.h"

// The adjust panel's boxes of a manufacturer's documents, kept in a row of
// their own (AJUSTEDOC): PAREMP 11, 15 and 34 hold the manufacturer's own
// options ('1': four-decimal prices, net values without taxes, exact code
// search), which the boxes once overwrote.
namespace docwindow {

// The boxes as last stored; a manufacturer without a row takes the ticks
// earlier versions left in PAREMP ('S' at 15, 11, 34). Throws db::Error.
Caixas leCaixasAjuste(db::Connection& trans, int representada);
// Stores the three boxes. Throws db::Error.
void gravaCaixasAjuste(db::Connection& trans, int representada, const Caixas& c);

}  // namespace docwindow
