/*
 * Keeps a manufacturer's options as characters in one row and edits them by 1-based position.
 * Reading through carrega creates a missing row, while em and define treat what lies beyond the
 * end as '0'. gravaCaixas merges the boxes into a freshly read string and writes it back whole.
 */
#include "registry/parties/ParEmp.h"

#include <optional>

#include "data/Records.h"

namespace registry::paremp {

namespace {

const char kTabela[] = "PAREMP";

std::optional<QString> le(db::Connection& trans, int codigo) {
  const auto row = data::Records(trans).read(kTabela, data::Where::eq("CODIGO", codigo));
  if (!row) return std::nullopt;
  return row->toText("PARAMETRO");
}

}  // namespace

QString carrega(db::Connection& trans, int codigo) {
  if (auto par = le(trans, codigo)) return *par;
  try {
    data::Records(trans).insert(kTabela, {{"CODIGO", codigo}, {"PARAMETRO", kNovo}});
  } catch (const db::Error&) {
    // another workstation created it meanwhile: its row counts
    if (auto par = le(trans, codigo)) return *par;
    // Still no row after the failed insert, so no other workstation caused the failure and the
    // caller gets the error.
    throw;
  }
  return kNovo;
}

void grava(db::Connection& trans, int codigo, const QString& par) {
  data::Records(trans).update(kTabela, data::Where::eq("CODIGO", codigo), {{"PARAMETRO", par.left(kTamanho)}});
}

QChar em(const QString& par, int posicao) {
  if (posicao < 1 || posicao > par.size()) return QLatin1Char('0');
  return par.at(posicao - 1);
}

void define(QString& par, int posicao, QChar c) {
  if (posicao < 1) return;
  // Position 5 in a string of 3 characters adds two '0', and the second is then replaced.
  if (par.size() < posicao) par += QString(posicao - par.size(), QLatin1Char('0'));
  par[posicao - 1] = c;
}

const QList<int>& posicoesDaJanela022() {
  static const QList<int> p{3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                            34, 35, 36, 37, 38, 39, 41};
  return p;
}

QString gravaCaixas(db::Connection& trans, int codigo, bool dataFaturamento, const QList<int>& ticados,
                    const QString* lida) {
  // held until the save ends: what is read next is what is written over
  data::Records(trans).update(kTabela, data::Where::eq("CODIGO", codigo), {{"CODIGO", codigo}});
  // Without a row the update above matches nothing; carrega inserts one here, so grava has a row
  // to write to.
  QString par = carrega(trans, codigo);
  if (par.size() < kTamanho) par += QString(kTamanho - par.size(), QLatin1Char('0'));
  // a box the user left as loaded gives way to what another workstation
  // stored there meanwhile
  const auto caixa = [&](int p, bool ticada) {
    const bool mudouAqui = lida && ligado(*lida, p) != ticada;
    const bool mudouLa = lida && em(par, p) != em(*lida, p);
    // Loaded '0', now stored '1', box still unticked: mudouAqui is false and mudouLa true, so the
    // '1' stays. Had the user changed the box, the user's choice would win.
    if (!lida || mudouAqui || !mudouLa) defineCaixa(par, p, ticada);
  };
  caixa(DataFaturamento, dataFaturamento);
  for (int p : posicoesDaJanela022()) caixa(p, ticados.contains(p));
  grava(trans, codigo, par);
  return par;
}

}  // namespace registry::paremp
