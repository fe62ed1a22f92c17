/*
 * Lists scheduled orders from one statement that filters and sorts in the engine, adding
 * manufacturer names from a table read beforehand. Rows are copied in the order they arrive, with
 * no later sort.
 */
#include "reports/pedidos/Programados.h"

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::pedidos {

QVector<Programado> programados(const Contexto& ctx, const Filtros& f) {
  const QHash<int, QString> reps = nomes(ctx, "REPRES", "NOME");
  db::Query q(ctx.main);
  // A null PROGRAMADO fails the <> 0 test too, so such orders are left out. The left join keeps
  // orders whose customer row is gone.
  q.prepare(QStringLiteral("select P.PEDIDO, P.DATAPROGRAMACAO, P.CODIGOFORNECEDOR, P.QTDTOTAL, P.VALORPEDIDO, "
                           "C.NOME as NOMECLI from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                           "where P.DATAPROGRAMACAO between :INI and :FIM and P.PROGRAMADO <> 0") +
            condicoes(f) + QStringLiteral(" order by P.DATAPROGRAMACAO, P.PEDIDO"));
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  liga(q, f);
  q.exec();
  QVector<Programado> out;
  while (q.next()) {
    if (out.size() % 1024 == 0) ctx.passo();
    const data::Row r = data::Row::of(q);
    out.push_back({r.toInt("PEDIDO"), r.toDate("DATAPROGRAMACAO"), r.toText("NOMECLI"),
                   reps.value(r.toInt("CODIGOFORNECEDOR")), r.toDouble("QTDTOTAL"), r.toMoney("VALORPEDIDO")});
  }
  return out;
}

}  // namespace reports::pedidos
