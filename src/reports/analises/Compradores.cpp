/*
 * Finds the customers who ordered a given product and shows one order for each. The product is
 * checked in the catalogue before any order is read, and a wrong or ambiguous code ends the run
 * with an error meant for the user. The order query then returns rows grouped by customer,
 * primeiroDeCada() keeps the first of each group, and the result is sorted by city and name.
 */
#include "reports/analises/Compradores.h"

#include <algorithm>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/analises/Comum.h"

namespace reports::analises {

QVector<Coluna> colunasCompradores() {
  return {{QStringLiteral("NOMCLI"), QStringLiteral("Nom.Cli."), Tipo::Texto, 70},
          {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), Tipo::Texto, 40},
          {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), Tipo::Inteiro, 18},
          {QStringLiteral("DATAPED"), QStringLiteral("DataPed"), Tipo::Data, 20},
          {QStringLiteral("ID"), QStringLiteral("Código"), Tipo::Inteiro, 15}};
}

QVector<Linha> compradoresDoProduto(Contexto& c, const PerguntaCompradores& p) {
  data::Where w = data::Where::eq("COD_LINHA", p.representada).andEq("COD_DA_FABRICA", p.produto);
  if (p.classe) w.andEq("COD_CLASSE", p.classe);
  const QVector<data::Row> produtos = data::Records(c.trans).list(QStringLiteral("PRODUTO"), w);
  if (produtos.isEmpty()) throw db::Error(QStringLiteral("PRODUTO INEXISTE!!"));
  // Past this test the catalogue has exactly one match whenever mesmaSequencia is set, so
  // produtos.first() below supplies the right class and sequence.
  if (p.mesmaSequencia && produtos.size() > 1)
    throw db::Error(QStringLiteral("O produto possui vários códigos iguais: escolha a classe"));

  // The join yields one row per matching item, so an order with the product twice appears twice;
  // keeping only the first row of each customer removes the repeats.
  QString sql = QStringLiteral(
      "select P.PEDIDO, P.DATAPEDIDO, P.CODIGOCLIENTE, C.NOME, C.CIDADE from CAPPED P "
      "join IMPPED I on I.PEDIDO = P.PEDIDO and I.PRODUTO = :PRO");
  if (p.mesmaSequencia) sql += QStringLiteral(" and I.CLASSE = :CLA and I.SEQUSUARIO = :SEQ");
  sql += QStringLiteral(" left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                        "where P.DATAPEDIDO between :INI and :FIM and P.CODIGOFORNECEDOR = :REP "
                        "order by P.CODIGOCLIENTE, P.PEDIDO desc");
  db::Query q(c.main);
  q.prepare(sql);
  q.bind(QStringLiteral("PRO"), p.produto);
  if (p.mesmaSequencia)
    q.bind(QStringLiteral("CLA"), produtos.first().toInt("COD_CLASSE")).bind(QStringLiteral("SEQ"), produtos.first().toInt("SEQ_USUARIO"));
  q.bind(QStringLiteral("INI"), p.inicio).bind(QStringLiteral("FIM"), p.fim).bind(QStringLiteral("REP"), p.representada);
  q.exec();
  QVector<Linha> out;
  // its highest order comes first
  primeiroDeCada(q, c, QStringLiteral("CODIGOCLIENTE"), [&](int cli) {
    // The ".." fallbacks are for customers that the left join did not find. Name and city are
    // stored as text in every row, which the sort needs: std::get would throw on a cell of another
    // type.
    out << Linha{q.toText(QStringLiteral("NOME"), QStringLiteral("..")), q.toText(QStringLiteral("CIDADE"), QStringLiteral("..")),
                 qint64(q.toInt(QStringLiteral("PEDIDO"))), q.toDate(QStringLiteral("DATAPEDIDO")), qint64(cli)};
    return true;
  });
  std::stable_sort(out.begin(), out.end(), [](const Linha& a, const Linha& b) {
    const QString &ca = std::get<QString>(a[1]), &cb = std::get<QString>(b[1]);
    return ca != cb ? ca < cb : std::get<QString>(a[0]) < std::get<QString>(b[0]);
  });
  return out;
}

}  // namespace reports::analises
