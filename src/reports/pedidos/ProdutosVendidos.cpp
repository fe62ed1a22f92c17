/*
 * Serves two steps of one window: first the period's orders as rows to be marked, then the
 * products sold in the orders whose numbers are handed back. The order list is a single joined
 * statement sorted by the engine. The products are summed in memory, one running total per
 * manufacturer and code, and only afterwards rounded, named and sorted.
 */
#include "reports/pedidos/ProdutosVendidos.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::pedidos {

QVector<Linha> listaPedidos(Contexto& c, const Filtros& f) {
  const QHash<int, QString> reps = nomes(c, "REPRES", "NOME");
  db::Query q(c.main);
  q.prepare(QStringLiteral("select P.CANCELADO, P.PEDIDO, P.PEDIDOVENDEDOR, P.DATAPEDIDO, P.DATAPROGRAMACAO, "
                           "P.VALORPEDIDO, P.CODIGOFORNECEDOR, C.NOME as NOMECLI, P.CONDICAOPAGAMENTO, "
                           "P.DATAENTREGA, P.DESMUL from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                           "where P.DATAPEDIDO between :INI and :FIM") +
            condicoes(f) + QStringLiteral(" order by ") +
            // a customer's few orders sorted, not the whole key walked for them
            (f.codCli ? data::sortedBy(QStringLiteral("P.PEDIDO")) : QStringLiteral("P.PEDIDO")));
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  liga(q, f);
  q.exec();
  QVector<Linha> out;
  // An invalid date becomes an empty value, so the cell stays blank.
  auto data = [](const QDate& d) { return d.isValid() ? Valor(d) : Valor(); };
  while (q.next()) {
    // Each row read is pushed, so the size counts the rows; passo() is also called on the first
    // one.
    if (out.size() % 1024 == 0) c.passo();
    const data::Row r = data::Row::of(q);
    // The values are positional and must keep the column order listed in the header. CANCELADO 3
    // gives a blank mark, 4 gives "C".
    out.push_back({r.toInt("CANCELADO") > 3 ? QStringLiteral("C") : QStringLiteral(" "), qint64(r.toInt("PEDIDO")),
                   qint64(r.toInt("PEDIDOVENDEDOR")), data(r.toDate("DATAPEDIDO")), data(r.toDate("DATAPROGRAMACAO")),
                   r.toMoney("VALORPEDIDO"), reps.value(r.toInt("CODIGOFORNECEDOR")), r.toText("NOMECLI"),
                   r.toText("CONDICAOPAGAMENTO"), r.toText("DATAENTREGA"), r.toText("DESMUL")});
  }
  return out;
}

QVector<ProdutoVendido> produtosVendidos(Contexto& c, const QList<int>& pedidos) {
  const QHash<int, QString> reps = nomes(c, "REPRES", "NOME");
  struct Soma {
    ProdutoVendido p;
    double qtd = 0;
    qint64 primeiro = 0;  // order and item of the description kept
  };
  QVector<Soma> somas;
  // Holds positions in somas, not pointers, because somas may move its elements when it grows.
  QHash<QPair<int, QString>, qsizetype> indice;
  // the items alone, by their key's order number: joined to the orders,
  // the engine may walk every item against the list of numbers. The rows
  // come as the engine reads them: the first item met is the lowest order
  // and item, kept without asking the engine to sort.
  linhasPorNumeros(
      c, c.main,
      QStringLiteral("select I.PEDIDO, I.FORNECEDOR, I.ITEM, I.PRODUTO, I.DESCRICAO, I.COMPLEMENTO, I.QTDTOTAL, "
                     "I.PRECOTOTAL from IMPPED I"),
      QStringLiteral("I.PEDIDO"), QString(), pedidos, [](db::Query&) {},
      [&](const db::Query& q) {
        const int rep = q.valueAt(1).toInt();
        const QString produto = q.valueAt(3).toString();
        // Order number in the high half, item in the low half, so one comparison sorts by order
        // and then item: order 1 item 500 is 4294967796, below order 2 item 1 at 8589934593.
        const qint64 ordem = qint64(q.valueAt(0).toInt()) << 32 | quint32(q.valueAt(2).toInt());
        auto it = indice.constFind({rep, produto});
        if (it == indice.constEnd()) {
          it = indice.insert({rep, produto}, somas.size());
          Soma s;
          s.p.representada = rep;
          s.p.produto = produto;
          // Starts at the maximum so that the group's first row passes the test below and fills in
          // the description.
          s.primeiro = std::numeric_limits<qint64>::max();
          somas.push_back(std::move(s));
        }
        Soma& s = somas[it.value()];
        if (ordem < s.primeiro) {
          s.primeiro = ordem;
          s.p.descricao = q.valueAt(4).toString();
          s.p.complemento = q.valueAt(5).toString();
        }
        s.qtd += q.valueAt(6).toDouble();
        s.p.valor += core::Money::fromDouble(q.valueAt(7).toDouble());
      });
  QVector<ProdutoVendido> out;
  out.reserve(somas.size());
  for (Soma& s : somas) {
    // Rounded once, after summing: three items of 0.4 make 1.2 and give 1, where rounding each
    // would give 0.
    s.p.qtd = std::llround(s.qtd);
    s.p.nomeRepresentada = reps.value(s.p.representada);
    out.push_back(std::move(s.p));
  }
  std::sort(out.begin(), out.end(), [](const ProdutoVendido& a, const ProdutoVendido& b) {
    if (a.produto != b.produto) return a.produto < b.produto;
    return a.nomeRepresentada < b.nomeRepresentada;
  });
  return out;
}

}  // namespace reports::pedidos
