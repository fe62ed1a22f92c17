/*
 * Finds customers whose counted orders all fall outside a period and builds one row for each from
 * the last of those orders. Names of manufacturers, salespeople and regions are loaded into hashes
 * first, then one statement on the main database brings the candidate orders, newest first within
 * a customer. The first order of each customer becomes a row, and the rows are finally regrouped
 * by manufacturer. Cells are matched to columns by position alone, so colunasSemCompras and the
 * row built in clientesSemCompras must change together.
 */
#include "reports/analises/SemCompras.h"

#include <QHash>
#include <algorithm>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/analises/Comum.h"
#include "reports/pedidos/Comum.h"

namespace reports::analises {

QVector<Coluna> colunasSemCompras() {
  // Titles are read as UTF-8 because some carry accents, such as "Região"; the field names are
  // plain ASCII.
  auto t = [](const char* campo, const char* titulo, double largura) {
    return Coluna{QString::fromLatin1(campo), QString::fromUtf8(titulo), Tipo::Texto, largura};
  };
  return {t("REP_DATULTCOM", "Rep.", 12), t("NOMREP", "Representada", 45), t("NOMFAN", "Nome Fant. Rep.", 35),
          {QStringLiteral("CODIGO"), QStringLiteral("Cod.Cliente"), Tipo::Inteiro, 15},
          t("NOMCLI", "Nome", 60), t("NOMEMP", "Nome Fant. Cli.", 30),
          {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), Tipo::Inteiro, 15},
          {QStringLiteral("DATULTCOM"), QStringLiteral("Dt.Ult.Compra"), Tipo::Data, 22},
          t("CONTATO", "Contato", 30), t("NOMVEN", "Vendedor", 45), t("NOMREG", "Região", 40), t("CIDADE", "Cidade", 35),
          t("UF", "Uf", 8), t("TELEFONE", "Telefone", 40), t("EMAIL", "Email", 45), t("OBSCLI", "Observação", 60),
          t("OBSCLI2", "Referência comercial", 60)};
}

QVector<Linha> clientesSemCompras(Contexto& c, const PerguntaSemCompras& p) {
  QHash<int, QString> nomeRep, fantasiaRep;
  // REPRES is read through c.trans while the orders come through c.main, so the names are matched
  // in memory rather than joined. ESTADO is not tested here, so inactive manufacturers keep their
  // names.
  for (const data::Row& r : data::Records(c.trans).list(QStringLiteral("REPRES"))) {
    nomeRep.insert(r.toInt("CODIGO"), r.toText("NOME"));
    fantasiaRep.insert(r.toInt("CODIGO"), r.toText("NOMEFANTASIA"));
  }
  const QHash<int, QString> vendedores = pedidos::nomes(c, "VENDEDOR", "NOME");
  const QHash<int, QString> regioes = pedidos::nomes(c, "REGIAO", "DESCRICAO");

  // the orders that count, on the outer list and inside the period's test alike
  auto filtros = [&](const QString& a) {
    QString s;
    if (p.representada) s += QStringLiteral(" and %1.CODIGOFORNECEDOR = :REP").arg(a);
    if (p.vendedor) s += QStringLiteral(" and %1.CODIGOVENDEDOR = :VEN").arg(a);
    return s;
  };
  // The inner join leaves out customers with no order that counts.
  QString sql = QStringLiteral(
      "select C.CODIGO, C.NOME, C.NOMEFAN, C.TELEFONE, C.FAX, C.EMAIL, C.CIDADE, C.UF, C.CODVEN, C.CODIGOREGIAO, "
      "C.CONTATO, C.OBSERVACAO, C.REFERENCIACOMERCIAL, P.PEDIDO, P.DATAPEDIDO, P.CODIGOFORNECEDOR "
      "from CLIENTE C join CAPPED P on P.CODIGOCLIENTE = C.CODIGO and P.PEDIDO > 0");
  sql += filtros(QStringLiteral("P"));
  sql += QStringLiteral(" where C.SITUACAO not in (1, 2, 3)");
  if (p.cliente) sql += QStringLiteral(" and C.CODIGO = :CLI");
  if (p.vendedor) sql += QStringLiteral(" and C.CODVEN = :VEN");
  if (!p.uf.isEmpty()) sql += QStringLiteral(" and C.UF = :UF");
  if (p.grupo) sql += QStringLiteral(" and C.CODGRU = :GRU");
  // the customer's own orders are looked for by the customer's index alone
  // and their dates checked one by one: the engine would otherwise join the
  // dates' index to it, marking every order of the period for each row
  // (six years, 200,000 orders a row, never ended)
  sql += QStringLiteral(" and not exists (select 1 from CAPPED Q where Q.CODIGOCLIENTE = C.CODIGO "
                        "and Q.DATAPEDIDO + 0 between :INI and :FIM") +
         filtros(QStringLiteral("Q")) + QLatin1Char(')');
  // The customer's code comes first so that its rows arrive together. Undated orders go last, and
  // so head a customer only when it has no dated one.
  sql += QStringLiteral(" order by C.CODIGO, P.DATAPEDIDO desc nulls last, P.PEDIDO desc");
  db::Query q(c.main);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), p.inicio).bind(QStringLiteral("FIM"), p.fim);
  // These conditions repeat the ones that added the placeholders above; a filter left at zero or
  // empty has no placeholder to bind.
  if (p.representada) q.bind(QStringLiteral("REP"), p.representada);
  if (p.vendedor) q.bind(QStringLiteral("VEN"), p.vendedor);
  if (p.cliente) q.bind(QStringLiteral("CLI"), p.cliente);
  if (!p.uf.isEmpty()) q.bind(QStringLiteral("UF"), p.uf);
  if (p.grupo) q.bind(QStringLiteral("GRU"), p.grupo);
  q.exec();

  auto texto = [&](const char* campo) -> Valor {
    const auto v = q.raw(QString::fromLatin1(campo));
    return v ? Valor{v->toString()} : Valor{};
  };
  QVector<Linha> out;
  // the first row of a customer is its last order
  primeiroDeCada(q, c, QStringLiteral("CODIGO"), [&](int cli) {
    const int rep = q.toInt(QStringLiteral("CODIGOFORNECEDOR"));
    const int ven = q.toInt(QStringLiteral("CODVEN"));
    const int reg = q.toInt(QStringLiteral("CODIGOREGIAO"));
    QString vendedor = QStringLiteral("VENDEDOR NÃO ESTABELECIDO NO CLIENTE");
    // A salesperson code of 0 or one missing from the table keeps the fixed text; otherwise code 7
    // is shown as "7 - " and the name.
    if (ven != 0 && vendedores.contains(ven)) vendedor = QString::number(ven) + QStringLiteral(" - ") + vendedores.value(ven);
    QString regiao = QStringLiteral("RREGIÃO NÃO ESTABELECIDO PARA O CLIENTE");
    if (reg != 0) regiao = regioes.contains(reg) ? QString::number(reg) + QStringLiteral(" - ") + regioes.value(reg) : QStringLiteral(" ");
    const auto tel = q.raw(QStringLiteral("TELEFONE")), fax = q.raw(QStringLiteral("FAX"));
    const Valor telefone = tel && fax ? Valor{tel->toString() + QStringLiteral(" / ") + fax->toString()} : Valor{};
    const auto contato = q.raw(QStringLiteral("CONTATO"));
    // The manufacturer's code is padded to five digits, 42 becoming "00042", so that the text sort
    // below agrees with numeric order up to 99999. A code not found in REPRES gives empty names.
    out << Linha{QStringLiteral("%1").arg(rep, 5, 10, QLatin1Char('0')), nomeRep.value(rep), fantasiaRep.value(rep),
                 qint64(cli), texto("NOME"), q.toText(QStringLiteral("NOMEFAN")).left(20),
                 qint64(q.toInt(QStringLiteral("PEDIDO"))),
                 q.raw(QStringLiteral("DATAPEDIDO")) ? Valor{q.toDate(QStringLiteral("DATAPEDIDO"))} : Valor{},
                 contato ? contato->toString() : QStringLiteral("NÃO ESTABELECIDO NO CLIENTE"), vendedor, regiao,
                 texto("CIDADE"), texto("UF"), telefone, texto("EMAIL"),
                 q.toBlobText(QStringLiteral("OBSERVACAO")).left(90), q.toBlobText(QStringLiteral("REFERENCIACOMERCIAL")).left(90)};
    return true;
  });
  // The sort must be stable: rows arrive in customer code order, and that order has to survive
  // inside each manufacturer. It also relies on the first cell holding a QString, since std::get
  // throws on another type.
  std::stable_sort(out.begin(), out.end(), [](const Linha& a, const Linha& b) {
    return std::get<QString>(a[0]) < std::get<QString>(b[0]);
  });
  return out;
}

}  // namespace reports::analises
