#pragma once
#include "data/DataModule.h"
#include "documents/Calculation.h"

// RecalculaPedidoCelular: an order received from the mobile application is
// recalculated by the one document calculator under rules of its own: the
// item's discount, its cascade and the order's cascade applied to each
// item's price in that order (every step counted in the discount total at
// the size quantities), then IPI and ST (ST on the price with IPI; neither
// for a customer with SITIPI 1); PAREMP positions 15 and 37 choose the
// price columns; no split invoice, no outlet rule, no tax boxes.
namespace exchange::celular {

const documents::CalcRules& regrasCelular();
const documents::DocumentKind& tipoCelular();  // the order's tables under those rules

// Reads, computes and writes the order (items and header) in the caller's
// transaction when one is open; the settings of manufacturer (the order's
// own when 0).
documents::CalcResult recalculaPedidoCelular(data::DataModule& dm, int pedido, int representada = 0);

}  // namespace exchange::celular
