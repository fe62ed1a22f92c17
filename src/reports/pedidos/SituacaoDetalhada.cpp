/*
 * Lists a period's orders with the quantity and value of their items beside the invoices billed
 * against them. One statement joins orders to items and is folded into one entry per order while
 * it is read; a collection or class filter is checked in memory against a set of products loaded
 * beforehand. Orders left with quantity 0 are then dropped, the invoices of the rest are fetched
 * together, and the last pass sums the grand totals.
 */
#include "reports/pedidos/SituacaoDetalhada.h"

#include <QSet>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::pedidos {

using core::Money;

namespace {

using Produto = std::pair<int, QString>;  // manufacturer, its product code

// The products of the chosen collection and classes, read once.
QSet<Produto> produtosDoFiltro(const Contexto& ctx, const Filtros& f) {
  // The constant condition lets each filter be appended as " and ...", whichever of them are set.
  QString sql = QStringLiteral("select COD_LINHA, COD_DA_FABRICA from PRODUTO where 1 = 1");
  if (f.codRep) sql += QStringLiteral(" and COD_LINHA = :REP");
  QString colecao;
  if (f.codCol) {
    // products keep the collection's name, the filter its code
    colecao = nomes(ctx, "LINHA", "DESCRICAO").value(f.codCol);
    sql += QStringLiteral(" and LINHA = :COL");
  }
  if (!f.classes.isEmpty()) {
    QStringList m;
    for (qsizetype i = 0; i < f.classes.size(); ++i) m << QStringLiteral(":K%1").arg(i);
    sql += QStringLiteral(" and COD_CLASSE in (") + m.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  db::Query q(ctx.trans);
  q.prepare(sql);
  // The binds repeat the tests that wrote the placeholders; a condition added above needs its bind
  // here under the same test.
  if (f.codRep) q.bind(QStringLiteral("REP"), f.codRep);
  if (f.codCol) q.bind(QStringLiteral("COL"), colecao);
  for (qsizetype i = 0; i < f.classes.size(); ++i) q.bind(QStringLiteral("K%1").arg(i), f.classes[i]);
  q.exec();
  QSet<Produto> out;
  while (q.next()) {
    const data::Row r = data::Row::of(q);
    out.insert({r.toInt("COD_LINHA"), r.toText("COD_DA_FABRICA")});
  }
  return out;
}

}  // namespace

SituacaoDetalhada situacaoDetalhada(Contexto& ctx, const Filtros& f, bool fantasiaCliente) {
  // An empty set has two meanings: without a filter it is not consulted, with one it lets no item
  // through.
  const bool filtraProdutos = f.codCol || !f.classes.isEmpty();
  const QSet<Produto> produtos = filtraProdutos ? produtosDoFiltro(ctx, f) : QSet<Produto>();
  const QHash<int, QString> reps = nomes(ctx, "REPRES", "NOME");

  // an empty CANCELADO does not pass "<= 3": such orders were never listed
  QString sql = QStringLiteral(
      "select P.PEDIDO, P.DATAPEDIDO, P.CODIGOFORNECEDOR, C.NOME, C.NOMEFAN, I.PRODUTO, I.QTDTOTAL, I.PRECOTOTAL "
      "from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE left join IMPPED I on I.PEDIDO = P.PEDIDO "
      "where P.DATAPEDIDO between :INI and :FIM and P.CANCELADO <= 3 and coalesce(P.BORDERO, 0) <> 3");
  sql += condicoes(f);
  if (f.codReg) sql += QStringLiteral(" and coalesce(C.CODIGOREGIAO, 0) = :REG");
  if (f.codGru) sql += QStringLiteral(" and C.CODGRU = :GRU");
  // The loop below opens a new entry whenever the number changes, so the rows of an order must
  // arrive together.
  sql += QStringLiteral(" order by P.PEDIDO, I.ITEM");
  db::Query q(ctx.main);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  liga(q, f);
  if (f.codReg) q.bind(QStringLiteral("REG"), f.codReg);
  if (f.codGru) q.bind(QStringLiteral("GRU"), f.codGru);
  q.exec();

  QVector<PedidoDetalhado> lidos;
  int lidas = 0;
  while (q.next()) {
    if (++lidas % 4096 == 0) ctx.passo();
    const data::Row r = data::Row::of(q);
    const int numero = r.toInt("PEDIDO");
    if (lidos.isEmpty() || lidos.back().pedido != numero) {
      PedidoDetalhado p;
      p.pedido = numero;
      p.data = r.toDate("DATAPEDIDO");
      p.cliente = r.toText(fantasiaCliente ? "NOMEFAN" : "NOME");
      p.representada = reps.value(r.toInt("CODIGOFORNECEDOR"));
      lidos.push_back(p);
    }
    // The left join still yields one row for such an order; its entry stays at quantity 0 and is
    // dropped below.
    if (r.isNull("PRODUTO") && r.isNull("QTDTOTAL")) continue;  // an order without items
    if (filtraProdutos && !produtos.contains({r.toInt("CODIGOFORNECEDOR"), r.toText("PRODUTO")})) continue;
    // whole units, as the quantities were always counted
    lidos.back().qtd += Money::fromDouble(r.toDouble("QTDTOTAL")).roundToInt();
    // The value is summed as read, while the quantity is rounded item by item: two items of 1.4
    // count as 2, not 3.
    lidos.back().valor += r.toMoney("PRECOTOTAL");
  }

  SituacaoDetalhada out;
  for (const PedidoDetalhado& p : lidos)
    if (p.qtd != 0) out.pedidos.push_back(p);
  QList<int> numeros;
  for (const PedidoDetalhado& p : out.pedidos) numeros << p.pedido;
  const QHash<int, QVector<NotaDoPedido>> notas = notasDosPedidos(ctx, numeros);
  for (PedidoDetalhado& p : out.pedidos) {
    // An order without invoices gets an empty list. The product filter does not reach the
    // invoices, so the billed totals cover whole orders even when only some of their items were
    // counted.
    p.notas = notas.value(p.pedido);
    out.qtdPedida += p.qtd;
    out.valorPedido += p.valor;
    for (const NotaDoPedido& n : p.notas) {
      out.qtdFaturada += Money::fromDouble(n.qtd).roundToInt();
      out.valorFaturado += n.valor;
    }
  }
  return out;
}

}  // namespace reports::pedidos
