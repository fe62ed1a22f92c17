/*
 * Empties the carrier table, but only after asking for each carrier which records use it: one
 * carrier in use keeps them all.
 */
#include "registry/carriers/Transportadoras.h"

#include "data/DataModule.h"
#include "data/Records.h"
#include "data/Usos.h"

namespace registry::transportadoras {

QStringList eliminaTodas(data::DataModule& dm) {
  data::Records r(dm.trans());
  data::Usos usos(dm);
  QStringList emUso;
  for (const data::Row& t : r.list("TRANSP")) {
    const QVector<data::Uso> u = usos.de("TRANSP", t);
    if (!u.isEmpty())
      emUso << QStringLiteral("%1 - %2: %3").arg(t.toText("CODIGO"), t.toText("DESCRICAO"), data::Usos::lista(u));
  }
  // An empty Where selects every row.
  if (emUso.isEmpty()) r.remove("TRANSP", data::Where());
  return emUso;
}

}  // namespace registry::transportadoras
