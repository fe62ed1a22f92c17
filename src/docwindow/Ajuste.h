#pragma once
#include "data/Records.h"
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
// Stores the boxes the user changed since the window read them (lidas,
// as leCaixasAjuste gave them): another workstation's save of another box
// since stays; one of the same box to another value is ChangedMeanwhile
// (nothing written). The first save makes the row, with the boxes as
// shown. Throws db::Error.
data::SaveOutcome gravaCaixasAjuste(db::Connection& trans, int representada, const Caixas& lidas, const Caixas& c);
inline const QString kAjusteAlterado = QStringLiteral("OUTRO USUÁRIO ALTEROU ESTES AJUSTES - ELES FORAM RECARREGADOS");

}  // namespace docwindow
