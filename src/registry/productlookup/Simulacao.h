#pragma once
#include <vector>

#include "platform/core/Money.h"
#include "platform/db/Db.h"

// The discount simulation of the product lookup, and the temporary list of
// discounts for all items (PERMULTEM, local database) that it edits: the
// entry windows apply the same list to the items they save.
namespace registry::productlookup {

struct Simulacao {
  core::Money comDesconto;  // the net price: "Com desconto:"
  core::Money ipi;
  core::Money st;
  core::Money comImpostos;  // net + IPI + ST: "Com imp.e desc.:"
};

// CalculaSimulacaoDesconto: one unit of the product at the base price
// through the document calculation: the percentages in cascade (0 skips),
// IPI on the net, ST on net plus IPI.
Simulacao simulaDesconto(core::Money base, const std::vector<core::Money>& percentuais, core::Money percIpi,
                         core::Money subTri);

struct DescontoTemporario {
  int seq = 0;
  core::Money percentual;  // 0 when the row holds none
};

// The list in SEQ order. Throws db::Error.
std::vector<DescontoTemporario> leDescontosTemporarios(db::Connection& local);
// The same for a grid (SEQ, PERCENTUAL).
db::Rows abreDescontosTemporarios(db::Connection& local);
// Appends a percentage after the last SEQ (1 on an empty list; the next one
// when another window took it first) and returns its SEQ. Throws db::Error.
int gravaDescontoTemporario(db::Connection& local, core::Money percentual);
// Throws db::Error.
void eliminaDescontoTemporario(db::Connection& local, int seq);

}  // namespace registry::productlookup
