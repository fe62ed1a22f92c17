#pragma once
#include "docwindow/Descritor.h"

namespace orders {

// The order entry window (037) and its items window (040): the document
// window given the order's kind and captions; every policy is the default.
const docwindow::Descritor& descritorPedido();

}  // namespace orders
