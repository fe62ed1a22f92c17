/*
 * Turns orders into quota achievement and then into chart bars. recalculaCota does the work for
 * one quota row: it sums the matching orders and writes amounts and percentages back to COTREA.
 * The two entry points for a manufacturer's year and for the current month run it over a
 * selection, then read the rows again to build their bars, so the recalculation has to come before
 * that second reading. totalMes stands apart: it sums order headers and writes nothing.
 */
#include "app/Cotas.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "data/Consultas.h"
#include "platform/core/Text.h"

namespace app::cotas {

namespace {

using data::Where;

const char* const kMeses[12] = {"JAN.", "FEV.", "MAR.", "ABR.", "MAIO", "JUN.",
                                "JUL.", "AGO.", "SET.", "OUT.", "NOV.", "DEZ."};

// Both ends are included, so a quota's first and last days count.
Where noPeriodo(const char* coluna, const QDate& de, const QDate& ate) {
  return Where().add(coluna, Where::Op::Ge, de).add(coluna, Where::Op::Le, ate);
}

// The quota rows of a selection: a collection typed narrows them to it.
Where daColecao(Where w, const Opcoes& o) {
  // The condition is taken by value: narrowing it here leaves the caller's own copy wide, which
  // recalculaMes relies on.
  if (!o.colecao.isEmpty()) w.andEq("COLECAO", o.colecao);
  return w;
}

// part * 100 / todo, 0 when there is no target.
double percentual(core::Money parte, core::Money todo) {
  // Guards the division below. With a target, 50 of 200 gives 50 * 100 / 200 = 25.
  if (todo == core::Money()) return 0;
  return (parte * core::Money::fromInt(100) / todo).toDouble();
}

// Lets piece counts go through the same percentual as amounts.
core::Money comoMoney(double v) { return core::Money::fromDouble(v); }

bool produtoConta(const data::Records& trans, const data::Row& item, const QString& colecao) {
  const auto p = trans.read("PRODUTO", Where::eq("COD_LINHA", item.toInt("FORNECEDOR"))
                                           .andEq("COD_DA_FABRICA", item.toText("PRODUTO")));
  // An item whose product is not found does not count, while a product found with an empty LINHA
  // counts for whatever collection was typed.
  if (!p) return false;
  const QString linha = core::fromStored(p->toText("LINHA"));
  return linha.isEmpty() || linha == colecao;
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
    // A quota of 1000 with 1200 reached would give -200; the clamp makes it 0.
    b.valFal = std::max(core::Money(), c.toMoney("COTAVALOR") - c.toMoney("COTAVALORREALIZADO"));
    b.qtdFal = std::max(0.0, c.toDouble("COTAQTD") - c.toDouble("COTAQTDREALIZADO"));
  }
  return b;
}

// Recalculates every row of the selection, in ID order.
void recalculaTodas(db::Connection& main, db::Connection& trans, const Where& selecao, Contagem contagem,
                    const Opcoes& opcoes, const EntreLinhas& entreLinhas) {
  for (const data::Row& c : data::Records(main).list("COTREA", selecao, {QStringLiteral("ID")})) {
    recalculaCota(main, trans, c, contagem, opcoes);
    if (entreLinhas) entreLinhas();
  }
}

void ordenaBarras(Resultado& r) {
  std::stable_sort(r.barras.begin(), r.barras.end(), [](const Barra& a, const Barra& b) { return a.posicao < b.posicao; });
}

}  // namespace

Realizado recalculaCota(db::Connection& main, db::Connection& trans, const data::Row& cota, Contagem contagem,
                        const Opcoes& opcoes) {
  data::Records rm(main);
  data::Records rt(trans);
  const Where daCota = Where::eq("ID", cota.toInt("ID"));
  auto grava = [&](const Realizado& r) {
    rm.update("COTREA", daCota,
              {{"COTAQTDREALIZADO", r.qtd}, {"COTAVALORREALIZADO", r.valor}, {"PERQTD", r.perQtd}, {"PERVALOR", r.perValor}});
  };
  // Clears the old figures first: if listing the orders fails, the error leaves this function with
  // zeros written, not a stale result.
  grava({});

  Realizado r;
  // NeOrNull keeps the orders that have no BORDERO at all, which a plain SQL inequality would
  // drop.
  const Where pedidos = noPeriodo("DATAPEDIDO", cota.toDate("DATAINICIAL"), cota.toDate("DATAFINAL"))
                            .andEq("CODIGOFORNECEDOR", cota.toInt("REPRES"))
                            .add("BORDERO", Where::Op::NeOrNull, 3);
  for (const data::Row& p : rm.list("CAPPED", pedidos, {QStringLiteral("DATAPEDIDO"), QStringLiteral("PEDIDO")})) {
    if (contagem == Contagem::ColecaoDoPedido && !opcoes.colecao.isEmpty() && p.toText("COLECAO") != opcoes.colecao)
      continue;
    try {
      // Subtotals of this order alone, added to r only once its items have all been read. If the
      // third item fails, the first two are dropped with it, so no order counts in part.
      double q = 0;
      core::Money v;
      for (const data::Row& i : rm.list("IMPPED", Where::eq("PEDIDO", p.toInt("PEDIDO")), {QStringLiteral("ITEM")})) {
        if (contagem == Contagem::LinhaDoProduto && !opcoes.colecao.isEmpty() && !produtoConta(rt, i, opcoes.colecao))
          continue;
        q += i.toDouble("QTDTOTAL");
        v += i.toMoney("PRECOTOTAL");
        // With PRECOTOTAL 110, IPI 10 and SUBTRI 5, both options on leave 95.
        if (opcoes.semIpi) v -= i.toMoney("IPI");
        if (opcoes.semSt) v -= i.toMoney("SUBTRI");
      }
      r.qtd += q;
      r.valor += v;
    } catch (const db::Error&) {
      // an order that cannot be read does not count
    }
  }
  r.perQtd = percentual(comoMoney(r.qtd), cota.toMoney("COTAQTD"));
  r.perValor = percentual(r.valor, cota.toMoney("COTAVALOR"));
  grava(r);
  return r;
}

Resultado recalculaRepresentada(db::Connection& main, db::Connection& trans, int codRep, const QDate& hoje,
                                const Opcoes& opcoes, const EntreLinhas& entreLinhas) {
  // A quota belongs to the year it starts in, even if it ends in the next.
  const Where selecao =
      daColecao(Where::eq("REPRES", codRep), opcoes)
          .andAlso(noPeriodo("DATAINICIAL", QDate(hoje.year(), 1, 1), QDate(hoje.year(), 12, 31)));
  recalculaTodas(main, trans, selecao, Contagem::ColecaoDoPedido, opcoes, entreLinhas);

  Resultado out;
  QSet<int> meses;
  for (const data::Row& c : data::Records(main).list("COTREA", selecao, {QStringLiteral("ID")})) {
    const int m = c.toDate("DATAINICIAL").month();
    // Rows come in ID order, so of two March quotas with IDs 7 and 12, the bar shows 7; both were
    // recalculated. A month without a quota gets no bar.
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
  // Finds the month's length, leap years included: 1 February 2024 becomes 1 March, less a day, 29
  // February.
  const QDate fim = inicio.addMonths(1).addDays(-1);
  const Where doMes = Where().add("REPRES", Where::Op::Gt, 0).andAlso(noPeriodo("DATAINICIAL", inicio, fim));
  const Where selecao = daColecao(doMes, opcoes);

  // each manufacturer's place: that of its first quota row in code order
  data::Records rm(main);
  QHash<int, std::pair<int, QString>> lugar;
  int seq = 0;
  for (const data::Row& c : rm.list("COTREA", selecao, {QStringLiteral("REPRES"), QStringLiteral("ID")})) {
    // Counts rows, not manufacturers: codes 5, 5, 9 get places 1 and 3. Gaps do no harm, as places
    // serve for sorting and as unique keys.
    ++seq;
    const int rep = c.toInt("REPRES");
    if (lugar.contains(rep)) continue;
    const auto nome = data::consulta::nomeRepresentada(trans, rep);
    lugar.insert(rep, {seq, nome.value_or(QStringLiteral("B.O."))});
  }
  recalculaTodas(main, trans, selecao, Contagem::LinhaDoProduto, opcoes, entreLinhas);

  Resultado out;
  QSet<int> feitas;
  for (const data::Row& c : rm.list("COTREA", doMes, {QStringLiteral("ID")})) {
    const auto it = lugar.constFind(c.toInt("REPRES"));
    // This list is not narrowed to the typed collection; manufacturers without a row in it have no
    // place and are passed over here.
    if (it == lugar.constEnd() || feitas.contains(it->first)) continue;
    feitas.insert(it->first);
    // The selected quotas start in the current month, so the missing amounts are filled for each
    // bar.
    out.barras << barra(c, it->first, it->second.left(3), true);
  }
  ordenaBarras(out);
  return out;
}

// Since pieces are rounded after each order, the sum depends on the steps: two orders of 0.5 give
// 0, not 1.
TotalMes totalMes(db::Connection& main, const QDate& hoje, bool semIpi, bool semSt) {
  const QDate inicio(hoje.year(), hoje.month(), 1);
  TotalMes t;
  for (const data::Row& p : data::Records(main).list("CAPPED", noPeriodo("DATAPEDIDO", inicio, inicio.addMonths(1).addDays(-1)),
                                                     {QStringLiteral("DATAPEDIDO"), QStringLiteral("PEDIDO")})) {
    // the running total of pieces is kept whole, halves to the even one
    t.qtd = std::nearbyint(t.qtd + p.toDouble("QTDTOTAL"));
    // Uses the order header's own totals, without reading its items as recalculaCota does.
    core::Money v = p.toMoney("VALORPEDIDO");
    if (semIpi) v -= p.toMoney("TOTIPI");
    if (semSt) v -= p.toMoney("TOTSUBTRI");
    t.valor += v;
  }
  return t;
}

}  // namespace app::cotas
