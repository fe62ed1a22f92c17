/*
 * Reads and saves the three adjustment boxes of a manufacturer. A row in AJUSTEDOC decides them;
 * without one they come from the PAREMP text. Saving needs the boxes as they were read as well as
 * the new ones, so that it can tell the user's changes from the rest.
 */
#include "docwindow/Ajuste.h"

#include "data/Records.h"
#include "documents/DocumentTables.h"
#include "registry/parties/ParEmp.h"

namespace docwindow {

namespace {

const QString kTabela = QStringLiteral("AJUSTEDOC");

// Anything but S, spaces aside, counts as unticked.
bool marcado(const data::Row& r, const char* coluna) { return r.toText(coluna).trimmed() == QLatin1String("S"); }
QString marca(bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); }

}  // namespace

Caixas leCaixasAjuste(db::Connection& trans, int representada) {
  if (const auto r = data::Records(trans).read(kTabela, data::Where::eq("CODREP", representada)))
    return {marcado(*r, "INCITENS"), marcado(*r, "SEMIPI"), marcado(*r, "SEMST")};
  const QString par = documents::loadParEmp(trans, representada);
  using registry::paremp::ligadoS;
  // The positions follow the field order of Caixas: items, IPI, ST.
  return {ligadoS(par, 15), ligadoS(par, 11), ligadoS(par, 34)};
}

// Updates the row, or inserts it when the manufacturer has none. An insert writes all three boxes,
// changed or not, and from then on PAREMP is no longer consulted for that manufacturer.
data::SaveOutcome gravaCaixasAjuste(db::Connection& trans, int representada, const Caixas& lidas, const Caixas& c) {
  const auto valores = [](const Caixas& k) {
    return data::Values{{"INCITENS", marca(k.incItens)}, {"SEMIPI", marca(k.semIpi)}, {"SEMST", marca(k.semSt)}};
  };
  const data::Where chave = data::Where::eq("CODREP", representada);
  // the boxes as read stand for the row (a manufacturer without one showed
  // the ticks of PAREMP): what changed since is the user's
  QVariantMap lida{{QStringLiteral("CODREP"), representada}};
  const data::Values comoLidas = valores(lidas);
  for (const auto& [coluna, valor] : comoLidas.items()) lida.insert(coluna, valor);
  const data::AsLoaded carregada{data::Row::fromMap(lida), {}};
  for (int tentativa = 1;; ++tentativa) {
    try {
      return data::againOnConflict([&] {
        data::Records r(trans);
        const data::SaveOutcome o = r.saveChanges(kTabela, chave, carregada, valores(c));
        // Gone means no row has this key, so only that outcome goes on to the insert.
        if (o != data::SaveOutcome::Gone) return o;
        data::Values novo = valores(c);
        r.insert(kTabela, novo.set("CODREP", representada));
        return data::SaveOutcome::Saved;
      });
    } catch (const db::Error& e) {
      // another workstation made the row in between: the next pass finds it
      if (!e.isKeyViolation() || tentativa >= 3) throw;
    }
  }
}

}  // namespace docwindow
