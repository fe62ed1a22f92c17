/*
 * Recomputes what orders achieved against quota rows and stores the totals and percentages.
 * recalcula reads the selected rows, then the orders of their whole span in one query, then items
 * and product collections only if some row or option needs them. After that each row is worked out
 * in memory from its manufacturer's date-sorted orders. Nothing is written until the last row is
 * done, and then only the rows whose figures differ.
 */
#include "quotas/Desempenho.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "data/Records.h"
#include "platform/core/Money.h"
#include "platform/core/Text.h"
#include "platform/db/Db.h"

namespace quotas {

namespace {

using core::Money;
using data::Where;

struct Pedido {
  int numero = 0;
  int rep = 0;
  QDate data;
  int bordero = 0;
  double qtd = 0;
  Money valor;  // taxes taken off when asked
  QString colecao;
};

// One line of an order. rep is the item's own manufacturer, which may differ from the order's, and
// together with produto it forms the key to the product's collection.
struct Item {
  int rep = 0;
  QString produto;
  double qtd = 0;
  Money valor;
};

// part * 100 / todo in money arithmetic, 0 without a target.
double percentual(Money parte, Money todo) {
  if (todo == Money()) return 0;
  // Multiplying before dividing keeps the rounding small: 50 against 200 is 5000 / 200 = 25.
  return (parte * Money::fromInt(100) / todo).toDouble();
}

Where selecao(const Calculo& c) {
  Where sel;
  // Without a named manufacturer, the manufacturers' table is limited to REPRES above 0, while a
  // salesperson's rows are taken whatever their REPRES.
  if (c.rep > 0) sel.andEq("REPRES", c.rep);
  else if (c.ven < 0) sel.add("REPRES", Where::Op::Gt, 0);
  if (c.ven >= 0) sel.andEq("VEN", c.ven);
  if (!c.colecao.isEmpty()) sel.andEq("COLECAO", c.colecao);
  // Both valid days take precedence over the year. Either way the test is on the start date alone,
  // so a row starting in December and ending in January belongs to the December year.
  if (c.de.isValid() && c.ate.isValid())
    sel.add("DATAINICIAL", Where::Op::Ge, c.de).add("DATAINICIAL", Where::Op::Le, c.ate);
  else if (c.ano > 0)
    sel.add("DATAINICIAL", Where::Op::Ge, QDate(c.ano, 1, 1)).add("DATAINICIAL", Where::Op::Le, QDate(c.ano, 12, 31));
  return sel;
}

// The bar keeps keys apart: manufacturer 1 with code 23 and manufacturer 12 with code 3 would
// otherwise both read 123.
QString chaveProduto(int rep, const QString& codigo) { return QString::number(rep) + QLatin1Char('|') + codigo; }

}  // namespace

int recalcula(db::Connection& main, db::Connection& trans, const Calculo& c, const std::function<void()>& entreLinhas) {
  const bool vendedor = c.ven >= 0;
  const char* tabela = vendedor ? "COTREAVEN" : "COTREA";
  data::Records rm(main);
  const QVector<data::Row> cotas = rm.list(tabela, selecao(c), {QStringLiteral("ID")});
  if (cotas.isEmpty()) return 0;

  // the orders of the whole span, once
  QDate de, ate;
  QSet<int> reps;
  bool porProduto = false;
  // Finds the earliest start and the latest end. Rows for January and March give a span that
  // includes February; each row's own dates are applied again when it is counted.
  for (const data::Row& r : cotas) {
    const QDate i = r.toDate("DATAINICIAL"), f = r.toDate("DATAFINAL");
    if (i.isValid() && (!de.isValid() || i < de)) de = i;
    if (f.isValid() && (!ate.isValid() || f > ate)) ate = f;
    reps.insert(r.toInt("REPRES"));
    porProduto = porProduto || (!c.colecaoDoPedido && !core::fromStored(r.toText("COLECAO")).isEmpty());
  }
  QVector<Pedido> pedidos;
  // When no row has a valid start, or none a valid end, no order is read and every row comes out
  // as 0.
  if (de.isValid() && ate.isValid()) {
    Where w = Where().add("DATAPEDIDO", Where::Op::Ge, de).add("DATAPEDIDO", Where::Op::Le, ate);
    // one manufacturer narrows the reading; several are sorted out below
    if (reps.size() == 1) w.andEq("CODIGOFORNECEDOR", *reps.begin());
    if (vendedor) w.andEq("CODIGOVENDEDOR", c.ven);
    // Cancelled orders are left out in the query itself, while orders with a null BORDERO stay in.
    w.add("BORDERO", Where::Op::NeOrNull, 3);
    // only the columns counted: an order row is wide
    QStringList colunas{QStringLiteral("PEDIDO"),   QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("DATAPEDIDO"),
                        QStringLiteral("BORDERO"),  QStringLiteral("QTDTOTAL"),         QStringLiteral("VALORPEDIDO"),
                        QStringLiteral("TOTIPI"),   QStringLiteral("TOTSUBTRI")};
    if (c.colecaoDoPedido) colunas << QStringLiteral("COLECAO");
    db::Rows q = rm.open("CAPPED", w, {QStringLiteral("PEDIDO")}, colunas);
    q->exec();
    while (q->next()) {
      const int rep = q->toInt(QStringLiteral("CODIGOFORNECEDOR"));
      if (!reps.contains(rep)) continue;
      Pedido x{q->toInt(QStringLiteral("PEDIDO")), rep, q->toDate(QStringLiteral("DATAPEDIDO")),
               q->toInt(QStringLiteral("BORDERO")), q->toDouble(QStringLiteral("QTDTOTAL")),
               q->toMoney(QStringLiteral("VALORPEDIDO")), {}};
      // Taxes come off here, so all later sums are already net: an order of 110 with 10 of IPI
      // counts as 100.
      if (c.semIpi) x.valor -= q->toMoney(QStringLiteral("TOTIPI"));
      if (c.semSt) x.valor -= q->toMoney(QStringLiteral("TOTSUBTRI"));
      if (c.colecaoDoPedido) x.colecao = q->toText(QStringLiteral("COLECAO"));
      pedidos << x;
    }
    // in date order for a row's period to be found (the number kept within a day)
    std::stable_sort(pedidos.begin(), pedidos.end(), [](const Pedido& a, const Pedido& b) { return a.data < b.data; });
  }

  // items: those of the orders above when a row counts them, and the
  // collection of each product they name
  QHash<int, QVector<Item>> itens;
  QHash<QString, QString> linhaDoProduto;  // "rep|code" -> collection
  if ((porProduto || c.somaItens) && !pedidos.isEmpty()) {
    // Limits the length of each IN list: 2500 orders are read in three rounds of 1000, 1000 and
    // 500.
    constexpr int kLote = 1000;
    for (int i = 0; i < pedidos.size(); i += kLote) {
      QVariantList lote;
      for (int j = i; j < std::min<int>(i + kLote, pedidos.size()); ++j) lote << pedidos[j].numero;
      for (const data::Row& it : rm.list("IMPPED", Where().in("PEDIDO", lote), {QStringLiteral("PEDIDO"), QStringLiteral("ITEM")})) {
        Item x{it.toInt("FORNECEDOR"), it.toText("PRODUTO"), it.toDouble("QTDTOTAL"), it.toMoney("PRECOTOTAL")};
        if (c.semIpi) x.valor -= it.toMoney("IPI");
        if (c.semSt) x.valor -= it.toMoney("SUBTRI");
        itens[it.toInt("PEDIDO")] << x;
      }
      if (entreLinhas) entreLinhas();
    }
    if (porProduto) {
      // An item may name a manufacturer other than its order's, so the products of those
      // manufacturers must be loaded too, or the item would find no collection and not count.
      QSet<int> fornecedores = reps;
      for (const QVector<Item>& doPedido : std::as_const(itens))
        for (const Item& it : doPedido) fornecedores.insert(it.rep);
      QVariantList lista;
      for (int r : fornecedores) lista << r;
      for (const data::Row& p : data::Records(trans).list("PRODUTO", Where().in("COD_LINHA", lista)))
        linhaDoProduto.insert(chaveProduto(p.toInt("COD_LINHA"), p.toText("COD_DA_FABRICA")),
                              core::fromStored(p.toText("LINHA")));
    }
  }

  // each manufacturer's orders, in date order
  QHash<int, QVector<Pedido>> porRep;
  // Appending in the sorted order keeps each manufacturer's list sorted by date, which the binary
  // search below depends on.
  for (const Pedido& p : std::as_const(pedidos)) porRep[p.rep] << p;

  // the rows whose figures change, written together
  std::vector<QVector<QVariant>> mudadas;
  for (const data::Row& r : cotas) {
    // A manufacturer without orders gets an empty list here, and its rows are set to 0.
    const QVector<Pedido>& doRep = porRep[r.toInt("REPRES")];
    const QDate i = r.toDate("DATAINICIAL"), f = r.toDate("DATAFINAL");
    const QString colecao = core::fromStored(r.toText("COLECAO"));
    // Applies where whole orders are added, in pedidoInteiro; the loop over a collection's items
    // counts pieces whatever the quota.
    const bool contaQtd = !c.qtdSoComCota || r.toDouble("COTAQTD") != 0;
    double qtd = 0;
    Money valor;
    // Adds one whole order to the row's totals. When summing by items, an order without items adds
    // nothing, whatever its own totals say.
    auto pedidoInteiro = [&](const Pedido& p) {
      if (c.soEnviados && p.bordero != 2) return;
      if (!c.somaItens) {
        if (contaQtd) qtd += p.qtd;
        valor += p.valor;
        return;
      }
      for (const Item& it : itens.value(p.numero)) {
        if (contaQtd) qtd += it.qtd;
        valor += it.valor;
      }
    };
    // Jumps to the first order on or after the start. For March, with orders on 27 February, 3
    // March, 31 March and 2 April, it starts at 3 March; the loop includes 31 March and stops at 2
    // April.
    auto p0 = std::lower_bound(doRep.begin(), doRep.end(), i, [](const Pedido& p, const QDate& d) { return p.data < d; });
    for (auto p = p0; p != doRep.end() && p->data <= f; ++p) {
      if (colecao.isEmpty()) {
        pedidoInteiro(*p);
        continue;
      }
      if (c.colecaoDoPedido) {
        if (p->colecao == colecao) pedidoInteiro(*p);
        continue;
      }
      // "only the sent" holds for a collection's items as for whole orders
      if (c.soEnviados && p->bordero != 2) continue;
      for (const Item& it : itens.value(p->numero)) {
        const auto l = linhaDoProduto.constFind(chaveProduto(it.rep, it.produto));
        // An item is passed over when its product is not registered, it has no manufacturer, or
        // its product belongs to another collection. A product without a collection counts in
        // every collection's row of the period, so those rows added together can exceed the
        // orders.
        if (l == linhaDoProduto.constEnd() || it.rep == 0 || !(l->isEmpty() || *l == colecao)) continue;
        qtd += it.qtd;
        valor += it.valor;
      }
    }
    // The pieces pass through Money so that they have its precision before being compared with the
    // stored figure. A row whose realised quantity is null is written even when the result is 0.
    const double q = Money::fromDouble(qtd).toDouble(), v = valor.toDouble();
    const double pq = percentual(Money::fromDouble(qtd), r.toMoney("COTAQTD"));
    const double pv = percentual(valor, r.toMoney("COTAVALOR"));
    // a row already holding these figures is not written again
    if (r.isNull("COTAQTDREALIZADO") || r.toDouble("COTAQTDREALIZADO") != q || r.toDouble("COTAVALORREALIZADO") != v ||
        r.toDouble("PERQTD") != pq || r.toDouble("PERVALOR") != pv)
      mudadas.push_back({q, v, pq, pv, r.toInt("ID")});
    if (entreLinhas) entreLinhas();
  }
  // The values in each entry of mudadas follow the column list here, with the ID last; change the
  // two together.
  rm.updateEach(tabela, {QStringLiteral("ID")},
                {QStringLiteral("COTAQTDREALIZADO"), QStringLiteral("COTAVALORREALIZADO"), QStringLiteral("PERQTD"),
                 QStringLiteral("PERVALOR")},
                mudadas);
  // Counts the rows examined, not those written.
  return cotas.size();
}

}  // namespace quotas
