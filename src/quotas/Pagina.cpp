/*
 * Recomputes stored quotas through the shared calculation and turns COTREA rows into chart bars,
 * one per month for a single manufacturer or one per manufacturer for the current month. Both
 * paths build a date range and an optional collection filter, recompute first (a single
 * manufacturer's code of 0 skips this) and only then read the rows for the bars. Bars are gathered
 * in ID order and sorted by position at the end. The month's order total stands apart: it reads
 * CAPPED directly and recomputes nothing.
 */
#include "quotas/Pagina.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "data/Consultas.h"
#include "quotas/Desempenho.h"

namespace quotas {

namespace {

using data::Where;

const char* const kMeses[12] = {"JAN.", "FEV.", "MAR.", "ABR.", "MAIO", "JUN.",
                                "JUL.", "AGO.", "SET.", "OUT.", "NOV.", "DEZ."};

// Both ends are included, so callers pass the last day itself, not the day after it.
Where noPeriodo(const char* coluna, const QDate& de, const QDate& ate) {
  return Where().add(coluna, Where::Op::Ge, de).add(coluna, Where::Op::Le, ate);
}

// The quota rows of a selection: a collection typed narrows them to it.
Where daColecao(Where w, const Opcoes& o) {
  if (!o.colecao.isEmpty()) w.andEq("COLECAO", o.colecao);
  return w;
}

// The page's way of counting, over the rows starting within these days.
Calculo calculo(int rep, const QDate& de, const QDate& ate, const Opcoes& o, bool colecaoDoPedido) {
  Calculo c;
  c.rep = rep;
  c.colecao = o.colecao;
  c.de = de;
  c.ate = ate;
  c.semIpi = o.semIpi;
  c.semSt = o.semSt;
  c.qtdSoComCota = false;
  c.somaItens = true;
  c.colecaoDoPedido = colecaoDoPedido;
  return c;
}

// A bar from a quota row (the missing amounts only in the current month).
Barra barra(const data::Row& c, int posicao, const QString& nome, bool mesAtual) {
  Barra b;
  b.posicao = posicao;
  b.nome = nome;
  b.cotaValor = c.toMoney("COTAVALOR");
  b.percValor = c.toDouble("PERVALOR");
  b.percQtd = c.toDouble("PERQTD");
  if (mesAtual) {
    // Stops at zero: a quota of 1000 with 1200 achieved gives 0 missing, not -200. For other
    // months the amounts keep their zero defaults.
    b.valFal = std::max(core::Money(), c.toMoney("COTAVALOR") - c.toMoney("COTAVALORREALIZADO"));
    b.qtdFal = std::max(0.0, c.toDouble("COTAQTD") - c.toDouble("COTAQTDREALIZADO"));
  }
  return b;
}

// Rows arrive in ID order, so a March quota with a lower ID than January's would otherwise be
// charted first.
void ordenaBarras(Resultado& r) {
  std::stable_sort(r.barras.begin(), r.barras.end(), [](const Barra& a, const Barra& b) { return a.posicao < b.posicao; });
}

}  // namespace

Resultado recalculaRepresentada(db::Connection& main, db::Connection& trans, int codRep, const QDate& hoje,
                                const Opcoes& opcoes, const EntreLinhas& entreLinhas) {
  const Where selecao =
      daColecao(Where::eq("REPRES", codRep), opcoes)
          .andAlso(noPeriodo("DATAINICIAL", QDate(hoje.year(), 1, 1), QDate(hoje.year(), 12, 31)));
  // code 0 is a manufacturer of its own here, not every one
  if (codRep > 0)
    recalcula(main, trans, calculo(codRep, QDate(hoje.year(), 1, 1), QDate(hoje.year(), 12, 31), opcoes, true),
              entreLinhas);

  Resultado out;
  QSet<int> meses;
  for (const data::Row& c : data::Records(main).list("COTREA", selecao, {QStringLiteral("ID")})) {
    // The date filter admits only days of this year, so the month is 1 to 12 and the index m - 1
    // stays inside kMeses.
    const int m = c.toDate("DATAINICIAL").month();
    if (meses.contains(m)) continue;  // the first quota of a month makes its bar
    meses.insert(m);
    out.barras << barra(c, m, QString::fromLatin1(kMeses[m - 1]), m == hoje.month());
    if (m == hoje.month()) {
      out.valFalMesAtual = out.barras.last().valFal;
      out.qtdFalMesAtual = out.barras.last().qtdFal;
    }
  }
  ordenaBarras(out);
  return out;
}

Resultado recalculaMes(db::Connection& main, db::Connection& trans, const QDate& hoje, const Opcoes& opcoes,
                       const EntreLinhas& entreLinhas) {
  const QDate inicio(hoje.year(), hoje.month(), 1);
  // Stepping back from the next month's first day gives the right length: February 2024 ends on
  // the 29th.
  const QDate fim = inicio.addMonths(1).addDays(-1);
  const Where doMes = Where().add("REPRES", Where::Op::Gt, 0).andAlso(noPeriodo("DATAINICIAL", inicio, fim));
  const Where selecao = daColecao(doMes, opcoes);

  // each manufacturer's place: that of its first quota row in code order
  data::Records rm(main);
  QHash<int, std::pair<int, QString>> lugar;
  int seq = 0;
  for (const data::Row& c : rm.list("COTREA", selecao, {QStringLiteral("REPRES"), QStringLiteral("ID")})) {
    // Counted before the duplicate check, so places follow rows and can leave gaps: rows of
    // manufacturers 3, 3 and 7 put 3 at place 1 and 7 at place 3.
    ++seq;
    const int rep = c.toInt("REPRES");
    if (lugar.contains(rep)) continue;
    const auto nome = data::consulta::nomeRepresentada(trans, rep);
    lugar.insert(rep, {seq, nome.value_or(QStringLiteral("B.O."))});
  }
  // Here a code of 0 means every manufacturer.
  recalcula(main, trans, calculo(0, inicio, fim, opcoes, false), entreLinhas);

  Resultado out;
  QSet<int> feitas;
  for (const data::Row& c : rm.list("COTREA", doMes, {QStringLiteral("ID")})) {
    const auto it = lugar.constFind(c.toInt("REPRES"));
    // A manufacturer with no row in the chosen collection has no place and gets no bar. Places
    // differ between manufacturers, so feitas can hold them instead of codes.
    if (it == lugar.constEnd() || feitas.contains(it->first)) continue;
    feitas.insert(it->first);
    out.barras << barra(c, it->first, it->second.left(3), true);
  }
  ordenaBarras(out);
  return out;
}

TotalMes totalMes(db::Connection& main, const QDate& hoje, bool semIpi, bool semSt) {
  const QDate inicio(hoje.year(), hoje.month(), 1);
  TotalMes t;
  // The sort affects the result, because the pieces are rounded after each order: two orders of
  // 2.5 give 2, then 4.5 rounded to 4, not 5.
  for (const data::Row& p : data::Records(main).list("CAPPED", noPeriodo("DATAPEDIDO", inicio, inicio.addMonths(1).addDays(-1)),
                                                     {QStringLiteral("DATAPEDIDO"), QStringLiteral("PEDIDO")})) {
    // the running total of pieces is kept whole, halves to the even one
    t.qtd = std::nearbyint(t.qtd + p.toDouble("QTDTOTAL"));
    core::Money v = p.toMoney("VALORPEDIDO");
    if (semIpi) v -= p.toMoney("TOTIPI");
    if (semSt) v -= p.toMoney("TOTSUBTRI");
    t.valor += v;
  }
  return t;
}

}  // namespace quotas
