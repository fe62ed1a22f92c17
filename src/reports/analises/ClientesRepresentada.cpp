/*
 * Lists each customer with orders in a period once, beside the data of the latest order that
 * counts. Active manufacturers and salespeople are loaded into memory first, then one query brings
 * the orders joined to the customer record, newest first within each customer. primeiroDeCada()
 * walks those rows and the callback accepts or refuses each order. The rows are sorted by name at
 * the end, since the query has to be ordered by customer code for that walk.
 */
#include "reports/analises/ClientesRepresentada.h"

#include <QHash>
#include <algorithm>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/analises/Comum.h"
#include "reports/analises/Clientes.h"
#include "reports/pedidos/Comum.h"

namespace reports::analises {

namespace {

// The record's columns in the sheet's order, after code, name, trade name
// and the salesperson's name.
const QStringList& colunasDoCadastro() {
  // This one list drives the headings, the select and the cells of each row. A new column needs
  // its title at the same position in the titles list of colunasClientesRepresentada(), as the two
  // are paired by index alone.
  static const QStringList c{
      QStringLiteral("DATACADASTRO"), QStringLiteral("IE"),          QStringLiteral("CGC"),        QStringLiteral("CONTATO"),
      QStringLiteral("RUA"),          QStringLiteral("BAIRRO"),      QStringLiteral("CIDADE"),     QStringLiteral("UF"),
      QStringLiteral("CEP"),          QStringLiteral("TELEFONE"),    QStringLiteral("FAX"),        QStringLiteral("EMAIL"),
      QStringLiteral("RUACOB"),       QStringLiteral("BAIRROCOB"),   QStringLiteral("CIDADECOB"),  QStringLiteral("UFCOB"),
      QStringLiteral("CEPCOB"),       QStringLiteral("TELEFONECOB"), QStringLiteral("FAXCOB"),     QStringLiteral("CGCCOB"),
      QStringLiteral("IECOB"),        QStringLiteral("RUAENT"),      QStringLiteral("CIDADEENT"),  QStringLiteral("BAIRROENT"),
      QStringLiteral("UFENT"),        QStringLiteral("CEPENT"),      QStringLiteral("CGCENT"),     QStringLiteral("IEENT")};
  return c;
}

}  // namespace

QVector<Coluna> colunasClientesRepresentada() {
  const QStringList titulos{
      QStringLiteral("DATA DE CADASTRO"), QStringLiteral("INSC.ESTATUAL"), QStringLiteral("CNPJ"), QStringLiteral("CONTATO"),
      QStringLiteral("END.PRINCIPAL"), QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"), QStringLiteral("UF"),
      QStringLiteral("CEP"), QStringLiteral("TELEFONE"), QStringLiteral("CELULAR"), QStringLiteral("EMAIL"),
      QStringLiteral("END. COBRANÇA"), QStringLiteral("BAIRRO COBRANÇA"), QStringLiteral("CIDADE COBRANÇA"),
      QStringLiteral("U.F. COBRANÇA"), QStringLiteral("CEP COBRANÇA"), QStringLiteral("TELEFONE COBRANÇA"),
      QStringLiteral("CELULAR COBRANÇA"), QStringLiteral("CNPJ COBRANÇA"), QStringLiteral("INSC.EST. COBRANÇA"),
      QStringLiteral("END. ENTREGA"), QStringLiteral("CIDADE ENTREGA"), QStringLiteral("BAIRRO ENTREGA"),
      QStringLiteral("U.F. ENTREGA"), QStringLiteral("CEP. ENTREGA"), QStringLiteral("CNPJ. ENTREGA"),
      QStringLiteral("INSCR.EST. ENTREGA")};
  QVector<Coluna> c{{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), Tipo::Inteiro, 15},
                    {QStringLiteral("NOME"), QStringLiteral("NOME"), Tipo::Texto, 60},
                    {QStringLiteral("NOMEFAN"), QStringLiteral("NOME FANTASIA"), Tipo::Texto, 40},
                    {QStringLiteral("VEN_NOME"), QStringLiteral("NOME VENDEDOR"), Tipo::Texto, 40}};
  // Only index 0, DATACADASTRO, is a date; moving it from the front would give the date type to
  // another column.
  for (int i = 0; i < colunasDoCadastro().size(); ++i)
    c << Coluna{colunasDoCadastro()[i], titulos[i], i == 0 ? Tipo::Data : Tipo::Texto, 30};
  c << Coluna{QStringLiteral("DATULTCOM"), QStringLiteral("DAT.ULT.PEDIDO"), Tipo::Data, 22}
    << Coluna{QStringLiteral("NOMEMP"), QStringLiteral("REPRESENTADA"), Tipo::Texto, 40};
  return c;
}

QVector<Linha> clientesDaRepresentada(Contexto& c, const PerguntaClientesRepresentada& p) {
  // Serves as name table and as filter: a manufacturer with ESTADO 1 is left out, and its orders
  // are later refused because their code is not found here. The check is made in memory because
  // the manufacturers are read through c.trans and the orders through c.main.
  QHash<int, QString> fantasias;
  for (const data::Row& r : data::Records(c.trans).list(QStringLiteral("REPRES")))
    if (r.toInt("ESTADO") != 1) fantasias.insert(r.toInt("CODIGO"), r.toText("NOMEFANTASIA"));
  const QHash<int, QString> vendedores = pedidos::nomes(c, "VENDEDOR", "NOME");

  QStringList selecao{QStringLiteral("P.CODIGOCLIENTE"), QStringLiteral("P.CODIGOFORNECEDOR"), QStringLiteral("P.DATAPEDIDO"),
                      QStringLiteral("C.NOME"), QStringLiteral("C.NOMEFAN"), QStringLiteral("C.CODVEN")};
  for (const QString& col : colunasDoCadastro()) selecao << QStringLiteral("C.") + col;
  // The left join keeps orders whose customer no longer exists, and coalesce lets an order with a
  // null CANCELADO count as 0.
  QString sql = QStringLiteral("select ") + selecao.join(QStringLiteral(", ")) +
                QStringLiteral(" from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                               "where P.DATAPEDIDO between :INI and :FIM and coalesce(P.CANCELADO, 0) <= 3");
  if (p.representada) sql += QStringLiteral(" and P.CODIGOFORNECEDOR = :REP");
  // Narrows the period further and does not replace it. With hoje on 31 March and 30 days the
  // limit is 1 March, and an order of that very day still counts.
  if (p.limiteDias > 0) sql += QStringLiteral(" and P.DATAPEDIDO >= :LIMITE");
  if (!p.clientes.isEmpty()) sql += QStringLiteral(" and P.CODIGOCLIENTE in (") + pedidos::marcadores(p.clientes.size()) + QLatin1Char(')');
  // The walk below relies on this order: rows of one customer must be adjacent, with the latest
  // date and then the highest number first.
  sql += QStringLiteral(" order by P.CODIGOCLIENTE, P.DATAPEDIDO desc, P.PEDIDO desc");
  db::Query q(c.main);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), p.inicio).bind(QStringLiteral("FIM"), p.fim);
  if (p.representada) q.bind(QStringLiteral("REP"), p.representada);
  if (p.limiteDias > 0) q.bind(QStringLiteral("LIMITE"), p.hoje.addDays(-p.limiteDias));
  pedidos::ligaLote(q, p.clientes);
  q.exec();
  QVector<Linha> out;
  // Returning false leaves the customer open, so its next older order is tried. If the newest
  // order is from an inactive manufacturer and the second from an active one, the second supplies
  // the date and the trade name; with no acceptable order the customer is not listed.
  primeiroDeCada(q, c, QStringLiteral("CODIGOCLIENTE"), [&](int cli) {
    const auto rep = fantasias.constFind(q.toInt(QStringLiteral("CODIGOFORNECEDOR")));
    if (rep == fantasias.constEnd()) return false;  // an inactive manufacturer's order never counts
    // The cells must follow the order of colunasClientesRepresentada(), and the sort below expects
    // the name in cell 1. An unknown salesperson shows as a single space.
    Linha l{qint64(cli), valorDaColuna(q, QStringLiteral("CLIENTE"), QStringLiteral("NOME")),
            valorDaColuna(q, QStringLiteral("CLIENTE"), QStringLiteral("NOMEFAN")),
            vendedores.value(q.toInt(QStringLiteral("CODVEN")), QStringLiteral(" "))};
    for (const QString& col : colunasDoCadastro()) l << valorDaColuna(q, QStringLiteral("CLIENTE"), col);
    l << q.toDate(QStringLiteral("DATAPEDIDO")) << *rep;
    out << l;
    return true;
  });
  // The name cell can hold an empty value when the customer is gone or its name is null, hence
  // get_if; such rows compare as empty text and come first. Equal names stay in customer code
  // order because the sort is stable.
  std::stable_sort(out.begin(), out.end(), [](const Linha& a, const Linha& b) {
    const auto* x = std::get_if<QString>(&a[1]);
    const auto* y = std::get_if<QString>(&b[1]);
    return (x ? *x : QString()) < (y ? *y : QString());
  });
  return out;
}

}  // namespace reports::analises
