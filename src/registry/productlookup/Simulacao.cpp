#include "registry/productlookup/Simulacao.h"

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
  s.comDesconto = r.valor - r.totalIpi - r.totalSt;
  return s;
}

std::vector<DescontoTemporario> leDescontosTemporarios(db::Connection& local) {
  std::vector<DescontoTemporario> out;
  db::Query q(local, QStringLiteral("select SEQ, PERCENTUAL from PERMULTEM ORDER BY  SEQ"));
  q.exec();
  while (q.next()) out.push_back({q.toInt(QStringLiteral("SEQ")), q.toMoney(QStringLiteral("PERCENTUAL"))});
  return out;
}

int gravaDescontoTemporario(db::Connection& local, core::Money percentual) {
  const int seq = db::nextId(local, QStringLiteral("PERMULTEM"), QStringLiteral("SEQ"));
  db::Query q(local, QStringLiteral("insert into PerMulTem values (:SEQ, :PERCENTUAL)"));
  q.bind(QStringLiteral("SEQ"), seq).bindMoney(QStringLiteral("PERCENTUAL"), percentual).exec();
  return seq;
}

void eliminaDescontoTemporario(db::Connection& local, int seq) {
  db::Query q(local, QStringLiteral("delete from PERMULTEM where SEQ =:SEQ"));
  q.bind(QStringLiteral("SEQ"), seq).exec();
}

}  // namespace registry::productlookup
