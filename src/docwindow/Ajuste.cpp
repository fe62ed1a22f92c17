#include "docwindow/Ajuste.h"

#include "data/Records.h"
#include "documents/DocumentTables.h"
#include "registry/parties/ParEmp.h"

namespace docwindow {

namespace {

const QString kTabela = QStringLiteral("AJUSTEDOC");

bool marcado(const data::Row& r, const char* coluna) { return r.toText(coluna).trimmed() == QLatin1String("S"); }
QString marca(bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); }

}  // namespace

Caixas leCaixasAjuste(db::Connection& trans, int representada) {
  if (const auto r = data::Records(trans).read(kTabela, data::Where::eq("CODREP", representada)))
    return {marcado(*r, "INCITENS"), marcado(*r, "SEMIPI"), marcado(*r, "SEMST")};
  const QString par = documents::loadParEmp(trans, representada);
  using registry::paremp::ligadoS;
  return {ligadoS(par, 15), ligadoS(par, 11), ligadoS(par, 34)};
}

void gravaCaixasAjuste(db::Connection& trans, int representada, const Caixas& c) {
  data::Records r(trans);
  const data::Values v{{"INCITENS", marca(c.incItens)}, {"SEMIPI", marca(c.semIpi)}, {"SEMST", marca(c.semSt)}};
  if (r.update(kTabela, data::Where::eq("CODREP", representada), v) > 0) return;
  data::Values novo = v;
  r.insert(kTabela, novo.set("CODREP", representada));
}

}  // namespace docwindow
