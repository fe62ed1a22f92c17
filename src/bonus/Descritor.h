#pragma once
#include "docwindow/Descritor.h"

namespace bonus {

// The bonus shipment entry window (085) and its items window (086): the
// document window given the bonus kind, its captions and the parts a bonus
// has not (payment, final discounts, history, notes, cancellation).
const docwindow::Descritor& descritorBonificacao();

}  // namespace bonus
