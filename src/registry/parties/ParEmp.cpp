#include "registry/parties/ParEmp.h"

#include <optional>

namespace registry::paremp {

namespace {

std::optional<QString> le(db::Connection& trans, int codigo) {
  db::Query q(trans, QStringLiteral("SELECT *  FROM PAREMP where CODIGO = :C"));
  q.bind(QStringLiteral("C"), codigo).exec();
  if (!q.next()) return std::nullopt;
  return q.toText(QStringLiteral("PARAMETRO"));
}

}  // namespace

QString carrega(db::Connection& trans, int codigo) {
  if (auto par = le(trans, codigo)) return *par;
  try {
    db::Query q(trans, QStringLiteral("insert into PAREMP values (:CODIGO, :PARAMETRO)"));
    q.bind(QStringLiteral("CODIGO"), codigo).bind(QStringLiteral("PARAMETRO"), kNovo).exec();
  } catch (const db::Error&) {
    // another workstation created it meanwhile: its row counts
    if (auto par = le(trans, codigo)) return *par;
    throw;
  }
  return kNovo;
}

void grava(db::Connection& trans, int codigo, const QString& par) {
  db::Query q(trans, QStringLiteral("update  PAREMP set  PARAMETRO=:PARAMETRO Where CODIGO=:CODIGO"));
  q.bind(QStringLiteral("PARAMETRO"), par.left(kTamanho)).bind(QStringLiteral("CODIGO"), codigo).exec();
}

QChar em(const QString& par, int posicao) {
  if (posicao < 1 || posicao > par.size()) return QLatin1Char('0');
  return par.at(posicao - 1);
}

void define(QString& par, int posicao, QChar c) {
  if (posicao < 1) return;
  if (par.size() < posicao) par += QString(posicao - par.size(), QLatin1Char('0'));
  par[posicao - 1] = c;
}

const QList<int>& posicoesDaJanela022() {
  static const QList<int> p{3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                            34, 35, 36, 37, 38, 39, 41};
  return p;
}

QString gravaCaixas(db::Connection& trans, int codigo, bool dataFaturamento, const QList<int>& ticados) {
  QString par = carrega(trans, codigo);
  if (par.size() < kTamanho) par += QString(kTamanho - par.size(), QLatin1Char('0'));
  defineCaixa(par, DataFaturamento, dataFaturamento);
  for (int p : posicoesDaJanela022()) defineCaixa(par, p, ticados.contains(p));
  grava(trans, codigo, par);
  return par;
}

}  // namespace registry::paremp
