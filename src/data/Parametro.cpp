#include "data/Parametro.h"

namespace data::parametro {

std::optional<QString> load(db::Connection& local, int firm) {
  db::Query q(local, QStringLiteral("select * from  Parrametro where codigo = :C"));
  q.bind(QStringLiteral("C"), firm).exec();
  if (!q.next()) return std::nullopt;
  return q.toText(QStringLiteral("PARAMETRO"));
}

void store(db::Connection& local, int firm, const QString& par) {
  db::Query q(local,
              QStringLiteral("update  Parrametro set Parametro=:Parametro Where Codigo=:Codigo"));
  q.bind(QStringLiteral("Parametro"), par).bind(QStringLiteral("Codigo"), firm).exec();
}

QString ensureRow(db::Connection& local, int firm, int length) {
  if (auto existing = load(local, firm)) return *existing;
  const QString zeros(length, QLatin1Char('0'));
  db::Query q(local, QStringLiteral("insert into PARRAMETRO values (:CODIGO, :PARAMETRO)"));
  q.bind(QStringLiteral("CODIGO"), firm).bind(QStringLiteral("PARAMETRO"), zeros).exec();
  return zeros;
}

QChar at(const QString& par, int pos) {
  if (pos < 1 || pos > par.size()) return QLatin1Char('0');
  return par.at(pos - 1);
}

void set(QString& par, int pos, QChar c) {
  if (pos < 1) return;
  if (par.size() < pos) par += QString(pos - par.size(), QLatin1Char('0'));
  par[pos - 1] = c;
}

QString padForRegistry(const QString& par) {
  if (par.size() >= 80) return par;
  const QString padded = par + QString(49, QLatin1Char('0'));
  return padded.left(100);
}

}  // namespace data::parametro
