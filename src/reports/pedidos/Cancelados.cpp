/*
 * Reads the orders with CANCELADO above 3 in one statement on the main connection and turns each
 * row into a Cancelado. The date the caller chose settles the join to PEDCOM, the column the
 * period bounds and the sort, so those pieces change together. The text from condicoes() and the
 * values from liga() must come from the same Filtros, since one writes the parameters the other
 * binds.
 */
#include "reports/pedidos/Cancelados.h"

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::pedidos {

QVector<Cancelado> cancelados(const Contexto& ctx, const Filtros& f, DataCancelados tipo) {
  const bool porPedido = tipo == DataCancelados::Pedido;
  // by cancellation date an order counts only through its complement row
  QString sql = QStringLiteral(
      "select P.PEDIDO, P.CODIGOFORNECEDOR, P.DATAPEDIDO, P.ORDCOM, P.VALORPEDIDO, P.QTDTOTAL, P.MOTIVO, "
      "P.CANCELADO, C.NOME as NOMECLI, PC.DATCANPED from CAPPED P "
      "left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE ");
  // The left join keeps an order without a PEDCOM row; its cancellation date is then null.
  sql += porPedido ? QStringLiteral("left join PEDCOM PC on PC.PEDIDO = P.PEDIDO where P.DATAPEDIDO between :INI and :FIM")
                   : QStringLiteral("join PEDCOM PC on PC.PEDIDO = P.PEDIDO where PC.DATCANPED between :INI and :FIM");
  sql += QStringLiteral(" and P.CANCELADO > 3") + condicoes(f);
  sql += porPedido ? QStringLiteral(" order by P.CODIGOFORNECEDOR, P.DATAPEDIDO, P.PEDIDO")
                   : QStringLiteral(" order by P.CODIGOFORNECEDOR, PC.DATCANPED, P.PEDIDO");
  // Looked up in memory, not joined: nomes() picks the connection REPRES is on, which need not be
  // the orders'.
  const QHash<int, QString> reps = nomes(ctx, "REPRES", "NOME");
  db::Query q(ctx.main);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  liga(q, f);
  q.exec();
  QVector<Cancelado> out;
  while (q.next()) {
    if (out.size() % 1024 == 0) ctx.passo();
    const data::Row r = data::Row::of(q);
    Cancelado c;
    c.pedido = r.toInt("PEDIDO");
    c.codRep = r.toInt("CODIGOFORNECEDOR");
    c.representada = reps.value(c.codRep);
    c.cliente = r.toText("NOMECLI");
    c.dataPedido = r.toDate("DATAPEDIDO");
    c.ordCom = r.toText("ORDCOM");
    c.valor = r.toMoney("VALORPEDIDO");
    c.qtd = r.toDouble("QTDTOTAL");
    c.dataCancelamento = r.toDate("DATCANPED");
    c.motivo = r.toText("MOTIVO");
    c.cancelado = r.toInt("CANCELADO");
    out.push_back(c);
  }
  return out;
}

}  // namespace reports::pedidos
