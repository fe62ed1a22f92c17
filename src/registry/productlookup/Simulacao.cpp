/*
 * Prices one unit of a product through the order calculation, and reads, extends and trims the
 * PERMULTEM list on the local connection. The simulation takes its percentages as an argument and
 * does not read that list itself, so the caller has to join the two.
 */
#include "registry/productlookup/Simulacao.h"

#include "data/Records.h"
#include "documents/Calculation.h"

namespace registry::productlookup {

Simulacao simulaDesconto(core::Money base, const std::vector<core::Money>& percentuais, core::Money percIpi,
                         core::Money subTri) {
  documents::DocumentInput in;
  documents::ItemInput item;
  item.item = 1;
  item.valorDigitado = base;
  item.qtdTotal = core::Money::fromInt(1);
  item.ipiPer = percIpi;
  item.subTri = subTri;
  item.discounts = percentuais;
  in.items.push_back(item);
  documents::CalcOptions options;
  options.writeItems = options.writeHeader = false;
  options.consultManufacturerIpi = false;
  const documents::CalcResult r = documents::computeDocument(documents::orderKind().calc, options, in);
  Simulacao s;
  s.ipi = r.totalIpi;
  s.st = r.totalSt;
  s.comImpostos = r.valor;
  // The net is worked back from the total, so net, IPI and ST add up exactly to comImpostos: a
  // total of 115 with 10 of IPI and 5 of ST gives 100.
  s.comDesconto = r.valor - r.totalIpi - r.totalSt;
  return s;
}

std::vector<DescontoTemporario> leDescontosTemporarios(db::Connection& local) {
  std::vector<DescontoTemporario> out;
  for (const data::Row& r : data::Records(local).list("PERMULTEM", {}, {QStringLiteral("SEQ")}))
    out.push_back({r.toInt("SEQ"), r.toMoney("PERCENTUAL")});
  return out;
}

db::Rows abreDescontosTemporarios(db::Connection& local) {
  return data::Records(local).open("PERMULTEM", {}, {QStringLiteral("SEQ")});
}

int gravaDescontoTemporario(db::Connection& local, core::Money percentual) {
  return data::Records(local).insertNextKey("PERMULTEM", "SEQ", {{"PERCENTUAL", percentual}});
}

void eliminaDescontoTemporario(db::Connection& local, int seq) {
  // The remaining rows keep their SEQ, so the numbering can have gaps.
  data::Records(local).remove("PERMULTEM", data::Where::eq("SEQ", seq));
}

}  // namespace registry::productlookup
