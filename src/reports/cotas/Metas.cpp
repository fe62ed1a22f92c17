/*
 * Works out what the orders reached against the goals in COTACLASSE, and lists, marks, saves and
 * deletes those goals. realizadoMeta computes one goal without writing; recalculaMetas runs it
 * over a list of ids and stores the results in one transaction. Orders, items and customers come
 * from main, goals, catalogue and classes from trans. The SEL column carries the selection between
 * calls: "X" is marked, a blank is not.
 */
#include "reports/cotas/Metas.h"

#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "platform/core/Money.h"
#include "platform/db/Db.h"

namespace reports::cotas {

namespace {

using core::Money;
using data::Where;

// part * 100 / target in money arithmetic; a target of 0 gives 0 for both
void fecha(Money& parte, Money meta, double& percentual) {
  // Without a target the reached amount is cleared too, not just its percentage: 30 pieces against
  // 0 come back as 0 and 0%, while 30 against 120 stay 30 and give 25%.
  if (meta == Money()) {
    parte = Money();
    percentual = 0;
    return;
  }
  percentual = (parte * Money::fromInt(100) / meta).toDouble();
}

}  // namespace

RealizadoMeta realizadoMeta(db::Connection& main, db::Connection& trans, const data::Row& meta) {
  RealizadoMeta out;
  const QDate de = meta.toDate("DATAINICIAL"), ate = meta.toDate("DATAFINAL");
  const int rep = meta.toInt("CODREP"), cla = meta.toInt("CODCLA");
  const int cli = meta.toInt("CODCLI"), gru = meta.toInt("CODGRU");
  Money qtd, valor;
  // A goal lacking either date reads no orders and ends with zeros.
  if (de.isValid() && ate.isValid()) {
    data::Records rm(main);
    Where w = Where().andEq("CODIGOFORNECEDOR", rep);
    w.add("DATAPEDIDO", Where::Op::Ge, de).add("DATAPEDIDO", Where::Op::Le, ate);
    if (cli != 0) w.andEq("CODIGOCLIENTE", cli);
    QVariantList pedidos;
    QSet<int> doGrupo;
    if (gru != 0)
      for (const data::Row& c : rm.list("CLIENTE", Where::eq("CODGRU", gru))) doGrupo.insert(c.toInt("CODIGO"));
    for (const data::Row& p : rm.list("CAPPED", w)) {
      if (p.toInt("BORDERO") > 2) continue;
      // A group without customers leaves the set empty, so no order passes.
      if (gru != 0 && !doGrupo.contains(p.toInt("CODIGOCLIENTE"))) continue;
      pedidos << p.toInt("PEDIDO");
    }
    // class 0 is every class, as the goal's field says: every item counts
    // (a product without a class or out of the catalogue too)
    const bool todas = cla == 0;
    // The factory code alone is enough as key, because orders and products are both limited to the
    // goal's manufacturer.
    QSet<QString> daClasse;
    if (!todas)
      for (const data::Row& p : data::Records(trans).list(
               "PRODUTO", Where().andEq("COD_LINHA", rep).andEq("COD_CLASSE", cla)))
        daClasse.insert(p.toText("COD_DA_FABRICA"));
    constexpr int kLote = 1000;
    // Items are read 1000 orders at a time: 2300 orders take 1000, 1000 and 300. A class without
    // products skips the reading altogether.
    for (int i = 0; i < pedidos.size() && (todas || !daClasse.isEmpty()); i += kLote) {
      for (const data::Row& it : rm.list("IMPPED", Where().in("PEDIDO", pedidos.mid(i, kLote)))) {
        if (!todas && !daClasse.contains(it.toText("PRODUTO"))) continue;
        qtd += Money::fromDouble(it.toDouble("QTDTOTAL"));
        valor += it.toMoney("PRECOTOTAL");
        // Tells that at least one item counted, even when the figures are cleared below for lack
        // of a target.
        out.tocada = true;
      }
    }
  }
  // Quantity and value are closed apart, so a goal may have just one of the targets.
  fecha(qtd, meta.toMoney("QTDMET"), out.perQtd);
  fecha(valor, meta.toMoney("VALMET"), out.perValor);
  out.qtd = qtd.toDouble();
  out.valor = valor.toDouble();
  return out;
}

QList<RealizadoMeta> recalculaMetas(db::Connection& main, db::Connection& trans, const QList<int>& ids,
                                    const std::function<void()>& entreMetas) {
  QList<RealizadoMeta> out;
  data::Records rt(trans);
  db::Transaction t(trans);
  for (int id : ids) {
    const auto meta = rt.read("COTACLASSE", Where::eq("ID", id));
    if (!meta) {
      // A missing goal still takes its place, so result i belongs to ids[i].
      out << RealizadoMeta{};
      continue;
    }
    const RealizadoMeta r = realizadoMeta(main, trans, *meta);
    rt.update("COTACLASSE", Where::eq("ID", id),
              {{"QTDMETREAL", r.qtd}, {"VALMETREAL", r.valor}, {"PERQTDMET", r.perQtd}, {"PERVALMET", r.perValor}});
    out << r;
    // A throw here skips the commit for the whole list.
    if (entreMetas) entreMetas();
  }
  t.commit();
  return out;
}

QVector<data::Row> metas(db::Connection& trans, const FiltroMetas& f) {
  // The manufacturer is always filtered; in the other codes 0 means no filter.
  Where w = Where::eq("CODREP", f.rep);
  if (f.cla != 0) w.andEq("CODCLA", f.cla);
  if (f.gru != 0) w.andEq("CODGRU", f.gru);
  if (f.cli != 0) w.andEq("CODCLI", f.cli);
  // For January, a goal from 15 January to 15 February is listed with porInicio, which looks only
  // at the start, and left out without it, as it ends too late.
  if (f.de.isValid() && f.ate.isValid() && f.porInicio)
    w.add("DATAINICIAL", Where::Op::Ge, f.de).add("DATAINICIAL", Where::Op::Le, f.ate);
  else if (f.de.isValid() && f.ate.isValid())
    w.add("DATAINICIAL", Where::Op::Ge, f.de).add("DATAFINAL", Where::Op::Le, f.ate);
  if (f.soSelecionadas) w.andEq("SEL", "X");
  return data::Records(trans).list("COTACLASSE", w, {QStringLiteral("DATAINICIAL"), QStringLiteral("ID")});
}

int selecionaMetas(db::Connection& trans, const FiltroMetas& f) {
  db::Transaction t(trans);
  // Clears the manufacturer's marks even outside the filter, so the new selection replaces the old
  // one.
  limpaSelecao(trans, f.rep);
  FiltroMetas todas = f;
  // The marks have just been cleared, so filtering on them would find nothing.
  todas.soSelecionadas = false;
  QVariantList ids;
  for (const data::Row& r : metas(trans, todas)) ids << r.toInt("ID");
  if (!ids.isEmpty()) data::Records(trans).update("COTACLASSE", Where().in("ID", ids), {{"SEL", "X"}});
  t.commit();
  return ids.size();
}

QString periodoInvertido() { return QStringLiteral("A data final é anterior à data inicial: a meta não foi gravada."); }

int gravaMeta(db::Connection& trans, int id, const DadosMeta& d) {
  // Equal dates pass as a one-day goal; with a date missing there is nothing to compare.
  if (d.de.isValid() && d.ate.isValid() && d.ate < d.de) throw std::invalid_argument(periodoInvertido().toStdString());
  // Saving also resets the realised figures and the mark, so an edited goal shows zeros until it
  // is recalculated.
  data::Values v{{"CODREP", d.rep},        {"CODCLA", d.cla},        {"CODCLI", d.cli},      {"CODGRU", d.gru},
                 {"DATAINICIAL", d.de},    {"DATAFINAL", d.ate},     {"QTDMET", d.qtd},      {"VALMET", d.valor},
                 {"QTDMETREAL", 0.0},      {"VALMETREAL", 0.0},      {"PERQTDMET", 0.0},     {"PERVALMET", 0.0},
                 {"SEL", " "},             {"OBS", d.obs}};
  data::Records rt(trans);
  // Id 0 means a new goal, and the key it receives is returned.
  if (id == 0) return rt.insertNextKey("COTACLASSE", "ID", v);
  rt.update("COTACLASSE", Where::eq("ID", id), v);
  return id;
}

void eliminaMeta(db::Connection& trans, int id) { data::Records(trans).remove("COTACLASSE", Where::eq("ID", id)); }

void limpaSelecao(db::Connection& trans, int rep) {
  data::Records(trans).update("COTACLASSE", Where::eq("CODREP", rep), {{"SEL", " "}});
}

void alternaSelecao(db::Connection& trans, int id) {
  data::Records rt(trans);
  const auto r = rt.read("COTACLASSE", Where::eq("ID", id));
  if (!r) return;
  // Anything other than "X" counts as unmarked and becomes "X".
  rt.update("COTACLASSE", Where::eq("ID", id), {{"SEL", r->toText("SEL") == QLatin1String("X") ? " " : "X"}});
}

std::optional<QString> classeDaRepresentada(db::Connection& trans, int rep, int cla) {
  // A class is accepted when it belongs to the manufacturer or is stored under manufacturer 0.
  const auto r = data::Records(trans).read("CLASSE", Where::eq("CODIGO", cla).in("REPRESENTADA", {rep, 0}));
  if (!r) return std::nullopt;
  return r->toText("DESCRICAO");
}

}  // namespace reports::cotas
