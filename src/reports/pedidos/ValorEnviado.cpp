/*
 * Compares each order of a period with the value sent to its manufacturer, in one pass over the
 * orders joined to customer and complement. Manufacturers are loaded first and looked up by code;
 * orders that cannot be shown in full are set aside by number and reported in one notice at the
 * end.
 */
#include "reports/pedidos/ValorEnviado.h"

#include <QHash>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"
#include "reports/pedidos/ValorFaturado.h"

namespace reports::pedidos {

using core::Money;

QVector<PedidoEnviado> valorEnviado(Contexto& ctx, const Filtros& f, bool fantasiaRepresentada, bool fantasiaCliente) {
  const QHash<int, RepresentadaLida> reps = representadas(ctx, fantasiaRepresentada);

  db::Query q(ctx.main);
  q.prepare(QStringLiteral("select P.PEDIDO, P.DATAPEDIDO, P.CODIGOFORNECEDOR, P.VALORPEDIDO, P.QTDTOTAL, C.NOME, "
                           "C.NOMEFAN, X.VALTOTPED from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                           "left join PEDCOM X on X.PEDIDO = P.PEDIDO where P.DATAPEDIDO between :INI and :FIM") +
            condicoes(f) + QStringLiteral(" order by P.PEDIDO"));
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  liga(q, f);
  q.exec();
  const char* campoCli = fantasiaCliente ? "NOMEFAN" : "NOME";
  QVector<PedidoEnviado> out;
  QList<int> problemas;
  int lidas = 0;
  while (q.next()) {
    if (++lidas % 1024 == 0) ctx.passo();
    const data::Row r = data::Row::of(q);
    PedidoEnviado p;
    p.pedido = r.toInt("PEDIDO");
    const auto rep = reps.constFind(r.toInt("CODIGOFORNECEDOR"));
    // The null test is on the name that will be shown, so a customer without a trade name is left
    // out only when trade names are asked for.
    if (rep == reps.constEnd() || !rep->temNome || r.isNull(campoCli) || r.isNull("VALORPEDIDO")) {
      problemas << p.pedido;
      continue;
    }
    p.data = r.toDate("DATAPEDIDO");
    p.representada = rep->nome.left(20);
    p.cliente = r.toText(campoCli).left(90);
    p.qtd = Money::fromDouble(r.toDouble("QTDTOTAL")).roundToInt();
    p.valor = r.toMoney("VALORPEDIDO");
    const Money valtot = r.toMoney("VALTOTPED");
    // An order of 1,000.00 with VALTOTPED 940.00 shows a difference of 60.00. With VALTOTPED zero
    // and a rate of 5 %, the difference is 50.00 and the value sent 950.00.
    if (valtot != Money()) {
      p.enviado = valtot;
      p.diferenca = p.valor - valtot;
    } else {
      // the rate as a fraction, rounded to four decimals (3,33333 % gives 0,0333)
      p.diferenca = p.valor * (rep->percentual / Money::fromInt(100));
      p.enviado = p.valor - p.diferenca;
    }
    out.push_back(p);
  }
  avisaProblemas(ctx, QStringLiteral("PED.: "), problemas, QStringLiteral("COM PROBLELA - VERIFIQUE"));
  return out;
}

}  // namespace reports::pedidos
