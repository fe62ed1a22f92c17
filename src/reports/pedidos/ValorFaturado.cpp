/*
 * Gathers the orders of a period that were billed, with their invoices and the commissions on
 * each. Orders are read first and reduced to their net value, then the invoices are fetched for
 * all of them at once, and orders without any are dropped. The invoice lookup and the notice about
 * left-out orders are also offered to other reports.
 */
#include "reports/pedidos/ValorFaturado.h"

#include <QHash>
#include <algorithm>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::pedidos {

using core::Money;

QHash<int, QVector<NotaDoPedido>> notasDosPedidos(Contexto& ctx, const QList<int>& pedidos) {
  QHash<int, QVector<NotaDoPedido>> out;
  // Rows are appended as they come, so the statement's order becomes the order of each list. An
  // order without invoices gets no key in the result.
  linhasPorNumeros(ctx, ctx.trans, QStringLiteral("select PEDIDO, NF, VALOR, DATAFATURAMENTO, QTDFAT from NFPED"),
                   QStringLiteral("PEDIDO"), QStringLiteral(" order by PEDIDO, DATAFATURAMENTO, NF"), pedidos,
                   [](db::Query&) {}, [&](const db::Query& q) {
                     // The values follow the field order of NotaDoPedido; the two empty ones are
                     // the commissions, which stay zero unless the caller works them out.
                     const data::Row r = data::Row::of(q);
                     out[r.toInt("PEDIDO")].push_back({r.toText("NF"), r.toDate("DATAFATURAMENTO"), r.toMoney("VALOR"),
                                                       {}, {}, r.toDouble("QTDFAT")});
                   });
  return out;
}

void avisaProblemas(Contexto& ctx, const QString& prefixo, QList<int> pedidos, const QString& sufixo) {
  if (pedidos.isEmpty()) return;
  ctx.avisos << avisoDeNumeros(prefixo, std::move(pedidos), sufixo);
}

QVector<PedidoFaturado> valorFaturado(Contexto& ctx, const Filtros& f, const OpcoesValorFaturado& o) {
  const QHash<int, RepresentadaLida> reps = representadas(ctx, o.fantasiaRepresentada);

  // cancelled orders too: what was billed was billed
  db::Query q(ctx.main);
  q.prepare(QStringLiteral("select P.PEDIDO, P.DATAPEDIDO, P.VALORPEDIDO, P.TOTIPI, P.TOTSUBTRI, P.QTDTOTAL, P.ORDCOM, "
                           "P.PERCOMREP, P.PERCOMVEN, P.CODIGOFORNECEDOR, C.NOME, C.NOMEFAN from CAPPED P "
                           "left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                           "where P.DATAPEDIDO between :INI and :FIM") +
            condicoes(f));
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  liga(q, f);
  q.exec();

  const Money fator = fatorFrete(o.percentualFrete);
  QVector<PedidoFaturado> pedidos;
  QVector<Money> taxas;
  QList<int> problemas;
  int lidas = 0;
  while (q.next()) {
    if (++lidas % 1024 == 0) ctx.passo();
    const data::Row r = data::Row::of(q);
    PedidoFaturado p;
    p.pedido = r.toInt("PEDIDO");
    const auto rep = reps.constFind(r.toInt("CODIGOFORNECEDOR"));
    p.cliente = r.toText(o.fantasiaCliente ? "NOMEFAN" : "NOME");
    // A missing customer shows up as a null name through the left join, so one test covers both
    // cases.
    if (rep == reps.constEnd() || r.isNull(o.fantasiaCliente ? "NOMEFAN" : "NOME")) {
      problemas << p.pedido;
      continue;
    }
    p.representada = rep->nome + QStringLiteral(" - ") + QString::number(rep.key());
    p.data = r.toDate("DATAPEDIDO");
    p.valor = valorLiquido(r.toMoney("VALORPEDIDO"), r.toMoney("TOTIPI"), r.toMoney("TOTSUBTRI"), true, fator);
    p.qtd = r.toDouble("QTDTOTAL");
    p.ordCom = r.toText("ORDCOM");
    p.perRep = r.toMoney("PERCOMREP");
    p.perVen = r.toMoney("PERCOMVEN");
    pedidos.push_back(p);
    // The rates run parallel to the orders, one pushed for each, and are matched by index below.
    // The order's own rate wins; zero falls back to the manufacturer's.
    taxas.push_back(p.perRep != Money() ? p.perRep : rep->percentual);
  }

  QList<int> numeros;
  for (const PedidoFaturado& p : pedidos) numeros << p.pedido;
  const QHash<int, QVector<NotaDoPedido>> notas = notasDosPedidos(ctx, numeros);
  QVector<PedidoFaturado> out;
  for (qsizetype i = 0; i < pedidos.size(); ++i) {
    PedidoFaturado p = pedidos[i];
    p.notas = notas.value(p.pedido);
    if (p.notas.isEmpty()) continue;
    for (NotaDoPedido& n : p.notas) {
      // The order of these two steps matters: the salespeople's commission is taken from the
      // representative's, not from the invoice value.
      n.comRep = core::comissao(n.valor, taxas[i], {}, {}, false);
      n.comVen = core::comissao(n.comRep, p.perVen, {}, {}, false);
    }
    out.push_back(p);
  }
  // The statement has no order of its own. The text compared ends in the manufacturer's code,
  // which keeps two of the same name apart, but as text: "X - 12" comes before "X - 9".
  std::stable_sort(out.begin(), out.end(), [](const PedidoFaturado& a, const PedidoFaturado& b) {
    return a.representada != b.representada ? a.representada < b.representada : a.pedido < b.pedido;
  });
  // These orders were set aside before the invoices were read, so the notice may name orders that
  // were never billed.
  avisaProblemas(ctx, QStringLiteral("Pedido com problema: "), problemas);
  return out;
}

}  // namespace reports::pedidos
