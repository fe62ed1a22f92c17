/*
 * Adds up the orders that fall in each quota row's period and writes quantity, value and both
 * percentages back into the row. The selected rows fix one date span, and the orders of that span
 * are read once; items and catalogue follow only when some row names a collection. The orders are
 * then split by manufacturer in date order, so each row finds its period by binary search. Quotas,
 * orders and items come from main, the catalogue from trans. The reading is finished before the
 * transaction opens.
 */
#include "reports/cotas/Desempenho.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "data/Records.h"
#include "platform/core/Money.h"
#include "platform/core/Text.h"
#include "platform/db/Db.h"

namespace reports::cotas {

namespace {

using data::Where;
using core::Money;

// Filled by position in recalcula, so the order of the fields matters.
struct Pedido {
  int numero = 0;
  int rep = 0;
  QDate data;
  int bordero = 0;
  double qtd = 0;
  Money valor;  // taxes taken off when asked
};

// Also filled by position; rep and produto together make the catalogue key.
struct Item {
  int rep = 0;
  QString produto;
  double qtd = 0;
  Money valor;
};

// part * 100 / todo in money arithmetic, 0 without a target.
double percentual(Money parte, Money todo) {
  // A zero target would otherwise be a division by zero. 50 against 200 gives 5000 / 200 = 25.
  if (todo == Money()) return 0;
  return (parte * Money::fromInt(100) / todo).toDouble();
}

}  // namespace

int recalcula(db::Connection& main, db::Connection& trans, const Calculo& c, const std::function<void()>& entreLinhas) {
  const bool vendedor = c.ven >= 0;
  const char* tabela = vendedor ? "COTREAVEN" : "COTREA";
  Where sel;
  // In COTREA the manufacturer is filtered even when it is 0; for a salesperson 0 drops the
  // filter.
  if (c.rep > 0 || !vendedor) sel.andEq("REPRES", c.rep);
  if (vendedor) sel.andEq("VEN", c.ven);
  if (!c.colecao.isEmpty()) sel.andEq("COLECAO", c.colecao);
  if (c.ano > 0)
    sel.add("DATAINICIAL", Where::Op::Ge, QDate(c.ano, 1, 1)).add("DATAINICIAL", Where::Op::Le, QDate(c.ano, 12, 31));
  data::Records rm(main);
  const QVector<data::Row> cotas = rm.list(tabela, sel, {QStringLiteral("ID")});
  if (cotas.isEmpty()) return 0;

  // the orders of the whole span, once
  QDate de, ate;
  QSet<int> reps;
  bool porItem = false;
  // The span is the union of the periods: rows for January and June read everything from January
  // to June, and the months between simply match no row.
  for (const data::Row& r : cotas) {
    const QDate i = r.toDate("DATAINICIAL"), f = r.toDate("DATAFINAL");
    if (i.isValid() && (!de.isValid() || i < de)) de = i;
    if (f.isValid() && (!ate.isValid() || f > ate)) ate = f;
    reps.insert(r.toInt("REPRES"));
    porItem = porItem || !core::fromStored(r.toText("COLECAO")).isEmpty();
  }
  QVector<Pedido> pedidos;  // in date order
  if (de.isValid() && ate.isValid()) {
    Where w = Where().add("DATAPEDIDO", Where::Op::Ge, de).add("DATAPEDIDO", Where::Op::Le, ate);
    // one manufacturer narrows the reading; several are sorted out below
    if (reps.size() == 1) w.andEq("CODIGOFORNECEDOR", *reps.begin());
    if (vendedor) w.andEq("CODIGOVENDEDOR", c.ven);
    // NeOrNull keeps the orders whose BORDERO is null, which a plain SQL inequality would drop.
    w.add("BORDERO", Where::Op::NeOrNull, 3);
    for (const data::Row& p : rm.list("CAPPED", w, {QStringLiteral("DATAPEDIDO"), QStringLiteral("PEDIDO")})) {
      Pedido x{p.toInt("PEDIDO"), p.toInt("CODIGOFORNECEDOR"), p.toDate("DATAPEDIDO"), p.toInt("BORDERO"),
               p.toDouble("QTDTOTAL"), p.toMoney("VALORPEDIDO")};
      if (c.semImpostos) x.valor = x.valor - p.toMoney("TOTIPI") - p.toMoney("TOTSUBTRI");
      pedidos << x;
    }
  }

  // a collection's rows count items: those of the orders above, and the
  // collection of each product they name
  QHash<int, QVector<Item>> itens;
  QHash<QString, QString> linhaDoProduto;  // "rep|code" -> collection
  if (porItem && !pedidos.isEmpty()) {
    // Bounds the IN list: 2500 orders take three readings, of 1000, 1000 and 500.
    constexpr int kLote = 1000;
    for (int i = 0; i < pedidos.size(); i += kLote) {
      QVariantList lote;
      for (int j = i; j < std::min<int>(i + kLote, pedidos.size()); ++j) lote << pedidos[j].numero;
      for (const data::Row& it : rm.list("IMPPED", Where().in("PEDIDO", lote), {QStringLiteral("PEDIDO"), QStringLiteral("ITEM")})) {
        Item x{it.toInt("FORNECEDOR"), it.toText("PRODUTO"), it.toDouble("QTDTOTAL"), it.toMoney("PRECOTOTAL")};
        if (c.semImpostos) x.valor = x.valor - it.toMoney("IPI") - it.toMoney("SUBTRI");
        itens[it.toInt("PEDIDO")] << x;
      }
      // A throw here comes before the transaction, so nothing has been written yet.
      if (entreLinhas) entreLinhas();
    }
    QVariantList lista;
    for (int r : reps) lista << r;
    for (const data::Row& p : data::Records(trans).list("PRODUTO", Where().in("COD_LINHA", lista)))
      linhaDoProduto.insert(QString::number(p.toInt("COD_LINHA")) + QLatin1Char('|') + p.toText("COD_DA_FABRICA"),
                            core::fromStored(p.toText("LINHA")));
  }

  // each manufacturer's orders, in date order, for a row's period to be found
  QHash<int, QVector<Pedido>> porRep;
  // Appending keeps the date order of the query, on which the binary search below relies.
  for (const Pedido& p : pedidos)
    if (reps.contains(p.rep)) porRep[p.rep] << p;

  db::Transaction t(main);
  for (const data::Row& r : cotas) {
    // A manufacturer without orders gets an empty list here, and its rows are written with zeros.
    const QVector<Pedido>& doRep = porRep[r.toInt("REPRES")];
    const QDate i = r.toDate("DATAINICIAL"), f = r.toDate("DATAFINAL");
    const QString colecao = core::fromStored(r.toText("COLECAO"));
    const bool temQtd = r.toDouble("COTAQTD") != 0;
    double qtd = 0;
    Money valor;
    auto p0 = std::lower_bound(doRep.begin(), doRep.end(), i, [](const Pedido& p, const QDate& d) { return p.data < d; });
    for (auto p = p0; p != doRep.end() && p->data <= f; ++p) {
      if (colecao.isEmpty()) {
        // The sent-only option acts on whole orders; rows with a collection do not look at it.
        if (c.soEnviados && p->bordero != 2) continue;
        if (temQtd) qtd += p->qtd;
        valor += p->valor;
        continue;
      }
      for (const Item& it : itens.value(p->numero)) {
        const auto l = linhaDoProduto.constFind(QString::number(it.rep) + QLatin1Char('|') + it.produto);
        // A product missing from the catalogue is left out, while one listed with a blank
        // collection counts for every collection.
        if (l == linhaDoProduto.constEnd() || it.rep == 0 || !(l->isEmpty() || *l == colecao)) continue;
        qtd += it.qtd;
        valor += it.valor;
      }
    }
    // The quantity passes through Money first, so the figure compared is the very one stored.
    const double q = Money::fromDouble(qtd).toDouble(), v = valor.toDouble();
    const double pq = percentual(Money::fromDouble(qtd), r.toMoney("COTAQTD"));
    const double pv = percentual(valor, r.toMoney("COTAVALOR"));
    // a row already holding these figures is not written again
    if (r.isNull("COTAQTDREALIZADO") || r.toDouble("COTAQTDREALIZADO") != q || r.toDouble("COTAVALORREALIZADO") != v ||
        r.toDouble("PERQTD") != pq || r.toDouble("PERVALOR") != pv)
      rm.update(tabela, Where::eq("ID", r.toInt("ID")),
                {{"COTAQTDREALIZADO", q}, {"COTAVALORREALIZADO", v}, {"PERQTD", pq}, {"PERVALOR", pv}});
    if (entreLinhas) entreLinhas();
  }
  t.commit();
  // Counts the selected rows, those left unwritten included.
  return cotas.size();
}

}  // namespace reports::cotas
