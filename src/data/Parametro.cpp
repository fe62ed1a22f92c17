/*
 * Keeps a firm's option string in its PARRAMETRO row and reads or changes single characters of it
 * in memory; a change made with set reaches the database only when store writes the whole string
 * back.
 */
#include "data/Parametro.h"

#include "data/Records.h"

namespace data::parametro {

std::optional<QString> load(db::Connection& local, int firm) {
  const auto row = Records(local).read("PARRAMETRO", Where::eq("CODIGO", firm));
  if (!row) return std::nullopt;
  return row->toText("PARAMETRO");
}

void store(db::Connection& local, int firm, const QString& par) {
  Records(local).update("PARRAMETRO", Where::eq("CODIGO", firm), {{"PARAMETRO", par}});
}

QString ensureRow(db::Connection& local, int firm, int length) {
  if (auto existing = load(local, firm)) return *existing;
  const QString zeros(length, QLatin1Char('0'));
  Records(local).insert("PARRAMETRO", {{"CODIGO", firm}, {"PARAMETRO", zeros}});
  return zeros;
}

QChar at(const QString& par, int pos) {
  if (pos < 1 || pos > par.size()) return QLatin1Char('0');
  return par.at(pos - 1);
}

void set(QString& par, int pos, QChar c) {
  if (pos < 1) return;
  // Position 5 on a 2-character string adds three zeros, then index 4 is written.
  if (par.size() < pos) par += QString(pos - par.size(), QLatin1Char('0'));
  par[pos - 1] = c;
}

QString padForRegistry(const QString& par) {
  if (par.size() >= 80) return par;
  // 60 characters become 109 and are cut to 100.
  const QString padded = par + QString(49, QLatin1Char('0'));
  return padded.left(100);
}

}  // namespace data::parametro
