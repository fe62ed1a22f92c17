/*
 * Answers who bought in a period in two shapes. ultimaCompra lets the database order the orders
 * newest first and keeps one per customer. ultimaCompraPorRepresentada loads customers and orders
 * separately, adds up totals and latest dates in memory, and only then can fix its columns,
 * because their order and headings depend on the totals. Both take the active manufacturers from
 * ativas and build the city condition with cidadesIn and ligaCidades, which must number their
 * placeholders alike.
 */
#include "reports/analises/UltimaCompra.h"

#include <QHash>
#include <algorithm>

#include "data/Records.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"
#include "reports/Tabela.h"
#include "reports/analises/Comum.h"
#include "reports/pedidos/Comum.h"

namespace reports::analises {

namespace {

// total starts at its default and is added to only by ultimaCompraPorRepresentada.
struct Representada {
  int codigo = 0;
  QString nome;
  core::Money total;
};

// The active manufacturers, by code.
QHash<int, Representada> ativas(Contexto& c, bool fantasia) {
  QHash<int, Representada> out;
  // A manufacturer with ESTADO 1 is simply absent from the result, so callers recognise an
  // inactive one by a failed lookup.
  for (const data::Row& r : data::Records(c.trans).list(QStringLiteral("REPRES")))
    if (r.toInt("ESTADO") != 1)
      out.insert(r.toInt("CODIGO"), {r.toInt("CODIGO"), r.toText(fantasia ? "NOMEFANTASIA" : "NOME"), {}});
  return out;
}

// Builds placeholders, not values: two cities give ":CID0, :CID1". An empty list gives empty text,
// which would make an invalid "in ()", so callers add the condition only when there are cities.
QString cidadesIn(const QStringList& cidades) {
  QStringList m;
  for (int i = 0; i < cidades.size(); ++i) m << QStringLiteral(":CID%1").arg(i);
  return m.join(QStringLiteral(", "));
}

// Binds the names in the numbering of cidadesIn; with no cities it binds nothing, so it can be
// called unconditionally.
void ligaCidades(db::Query& q, const QStringList& cidades) {
  for (int i = 0; i < cidades.size(); ++i) q.bind(QStringLiteral("CID%1").arg(i), cidades[i]);
}

}  // namespace

// The order here must match the cells that ultimaCompra writes by position.
QVector<Coluna> colunasUltimaCompra() {
  return {{QStringLiteral("CODIGO"), QStringLiteral("Cod."), Tipo::Inteiro, 15},
          {QStringLiteral("NOMCLI"), QStringLiteral("Nome cliente"), Tipo::Texto, 60},
          {QStringLiteral("NOMEMP"), QStringLiteral("Nome repres."), Tipo::Texto, 45},
          {QStringLiteral("DATULTCOM"), QStringLiteral("Dt.Ult.Com. "), Tipo::Data, 22},
          {QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), Tipo::Texto, 40},
          {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), Tipo::Texto, 35},
          {QStringLiteral("UF"), QStringLiteral("UF"), Tipo::Texto, 8},
          {QStringLiteral("EMAIL"), QStringLiteral("Email"), Tipo::Texto, 45}};
}

QVector<Linha> ultimaCompra(Contexto& c, const PerguntaUltimaCompra& p) {
  const QHash<int, Representada> reps = ativas(c, p.fantasiaRepresentada);
  QString sql = QStringLiteral(
      "select P.CODIGOCLIENTE, P.CODIGOFORNECEDOR, P.DATAPEDIDO, P.PEDIDO, C.NOME, C.NOMEFAN, C.TELEFONE, "
      "C.EMAIL, C.CIDADE, C.UF from CAPPED P join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
      "where P.DATAPEDIDO between :INI and :FIM and coalesce(P.CANCELADO, 0) <= 3");
  // Works together with the period, so the later of the two starts wins. With a limit of 30 and
  // today the 31st, orders from the 1st of that month on are kept.
  if (p.limiteDias > 0) sql += QStringLiteral(" and P.DATAPEDIDO >= :LIMITE");
  if (p.representada) sql += QStringLiteral(" and P.CODIGOFORNECEDOR = :REP");
  if (p.vendedor) sql += QStringLiteral(" and P.CODIGOVENDEDOR = :VEN and C.CODVEN = :VEN");
  // Tests whether a situation was given, not its value, so situation 0 filters too.
  if (p.situacao) sql += QStringLiteral(" and C.SITUACAO = :SIT");
  if (p.grupo) sql += QStringLiteral(" and C.CODGRU = :GRU");
  if (p.regiao) sql += QStringLiteral(" and C.CODIGOREGIAO = :REG");
  if (!p.cidades.isEmpty()) sql += QStringLiteral(" and C.SITUACAO = 0 and C.CIDADE in (") + cidadesIn(p.cidades) + QLatin1Char(')');
  // Grouping by customer and putting the newest order first is what lets the loop below take the
  // first acceptable row.
  sql += QStringLiteral(" order by P.CODIGOCLIENTE, P.DATAPEDIDO desc, P.PEDIDO desc");
  db::Query q(c.main);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), p.inicio).bind(QStringLiteral("FIM"), p.fim);
  if (p.limiteDias > 0) q.bind(QStringLiteral("LIMITE"), p.hoje.addDays(-p.limiteDias));
  if (p.representada) q.bind(QStringLiteral("REP"), p.representada);
  if (p.vendedor) q.bind(QStringLiteral("VEN"), p.vendedor);
  if (p.situacao) q.bind(QStringLiteral("SIT"), *p.situacao);
  if (p.grupo) q.bind(QStringLiteral("GRU"), p.grupo);
  if (p.regiao) q.bind(QStringLiteral("REG"), p.regiao);
  ligaCidades(q, p.cidades);
  q.exec();
  QVector<Linha> out;
  // the customer's newest order of an active manufacturer is its last purchase
  primeiroDeCada(q, c, QStringLiteral("CODIGOCLIENTE"), [&](int cli) {
    const auto rep = reps.constFind(q.toInt(QStringLiteral("CODIGOFORNECEDOR")));
    // Returning false moves on to the customer's next older order; a customer whose orders here
    // are all of inactive manufacturers gets no row.
    if (rep == reps.constEnd()) return false;
    out << Linha{qint64(cli), q.toText(p.fantasiaCliente ? QStringLiteral("NOMEFAN") : QStringLiteral("NOME")), rep->nome,
                 q.toDate(QStringLiteral("DATAPEDIDO")), q.toText(QStringLiteral("TELEFONE")),
                 q.toText(QStringLiteral("CIDADE")), q.toText(QStringLiteral("UF")), q.toText(QStringLiteral("EMAIL"))};
    return true;
  });
  // Customers with the same name stay in code order, as the query delivered them. The comparison
  // goes by character codes, not by the language's alphabet.
  std::stable_sort(out.begin(), out.end(), [](const Linha& a, const Linha& b) {
    return std::get<QString>(a[1]) < std::get<QString>(b[1]);
  });
  return out;
}

QVector<Linha> ultimaCompraPorRepresentada(Contexto& c, const PerguntaUltimaCompra& p) {
  QHash<int, Representada> reps = ativas(c, p.fantasiaRepresentada);
  const QHash<int, QString> regioes = pedidos::nomes(c, "REGIAO", "DESCRICAO");
  const QHash<int, QString> grupos = pedidos::nomes(c, "GRUCLI", "DESCRICAO");

  struct Cliente {
    int codigo = 0, gru = 0, reg = 0;
    QString nome, cidade, uf;
    core::Money total;
    QHash<int, QDate> ultima;  // manufacturer -> latest order date in the period
  };
  QString sql = QStringLiteral("select CODIGO, NOME, CIDADE, UF, CODGRU, CODIGOREGIAO from CLIENTE where ");
  // Without a chosen situation, a customer whose SITUACAO is null is left out too, since a
  // comparison with null is not true.
  sql += p.situacao ? QStringLiteral("SITUACAO = :SIT") : QStringLiteral("SITUACAO <> 1 and SITUACAO <> 3");
  if (p.vendedor) sql += QStringLiteral(" and CODVEN = :VEN");
  if (p.regiao) sql += QStringLiteral(" and CODIGOREGIAO = :REG");
  if (!p.cidades.isEmpty()) sql += QStringLiteral(" and SITUACAO = 0 and CIDADE in (") + cidadesIn(p.cidades) + QLatin1Char(')');
  db::Query qc(c.main);
  qc.prepare(sql);
  if (p.situacao) qc.bind(QStringLiteral("SIT"), *p.situacao);
  if (p.vendedor) qc.bind(QStringLiteral("VEN"), p.vendedor);
  if (p.regiao) qc.bind(QStringLiteral("REG"), p.regiao);
  ligaCidades(qc, p.cidades);
  qc.exec();
  // Holds every customer that passed the filters, including those with no order in the period;
  // these reach the sheet with no dates unless the day limit removes them.
  QHash<int, Cliente> clientes;
  while (qc.next()) {
    Cliente k;
    k.codigo = qc.toInt(QStringLiteral("CODIGO"));
    k.nome = qc.toText(QStringLiteral("NOME"));
    k.cidade = qc.toText(QStringLiteral("CIDADE"));
    k.uf = qc.toText(QStringLiteral("UF"));
    k.gru = qc.toInt(QStringLiteral("CODGRU"));
    k.reg = qc.toInt(QStringLiteral("CODIGOREGIAO"));
    clientes.insert(k.codigo, k);
  }
  c.passo();

  // every order of the period once: the totals summed exactly, the dates kept
  db::Query q(c.main);
  q.prepare(QStringLiteral("select CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, CANCELADO, VALORPEDIDO from CAPPED "
                           "where DATAPEDIDO between :INI and :FIM"));
  q.bind(QStringLiteral("INI"), p.inicio).bind(QStringLiteral("FIM"), p.fim).exec();
  int n = 0;
  while (q.next()) {
    if (++n % 1024 == 0) c.passo();
    const int rep = q.toInt(QStringLiteral("CODIGOFORNECEDOR"));
    const bool conta = q.toInt(QStringLiteral("CANCELADO")) <= 3;
    const core::Money valor = q.toMoney(QStringLiteral("VALORPEDIDO"));
    auto r = reps.find(rep);
    // Added before the customer is looked up, so a manufacturer's total also counts orders from
    // customers the filters left out.
    if (conta && r != reps.end()) r->total += valor;
    auto k = clientes.find(q.toInt(QStringLiteral("CODIGOCLIENTE")));
    if (k == clientes.end()) continue;
    // The customer's total takes in inactive manufacturers as well, and it comes before the
    // manufacturer filter below, which therefore narrows the dates but not the totals.
    if (conta) k->total += valor;
    if (p.representada && rep != p.representada) continue;
    // A first order creates an invalid date here, which compares lower than any valid one, so the
    // first real date replaces it.
    QDate& d = k->ultima[rep];
    const QDate data = q.toDate(QStringLiteral("DATAPEDIDO"));
    if (data > d) d = data;
  }
  // a customer whose newest order of all is older than the limit stays out
  QHash<int, QDate> maisRecente;
  if (p.limiteDias > 0) {
    db::Query m(c.main);
    // Looks at orders of all time, not just the period: a customer who bought again after the
    // period still counts as recent.
    m.prepare(QStringLiteral("select CODIGOCLIENTE, max(DATAPEDIDO) as ULTIMA from CAPPED group by CODIGOCLIENTE"));
    m.exec();
    while (m.next()) maisRecente.insert(m.toInt(QStringLiteral("CODIGOCLIENTE")), m.toDate(QStringLiteral("ULTIMA")));
  }

  QVector<Representada> ordem = reps.values();
  // The hash has no useful order, so equal totals are settled by code to keep the columns the same
  // on each run. Totals of 900 for code 9 and 500 for codes 7 and 3 give 9, 3, 7.
  std::sort(ordem.begin(), ordem.end(), [](const Representada& a, const Representada& b) {
    return a.total != b.total ? b.total < a.total : a.codigo < b.codigo;
  });
  c.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), Tipo::Inteiro, 15},
               {QStringLiteral("NOME"), QStringLiteral("NOME CLIENTE"), Tipo::Texto, 60},
               {QStringLiteral("VALORTOT"), QStringLiteral("VALOR TOTAL"), Tipo::Dinheiro, 28},
               {QStringLiteral("GRUPO"), QStringLiteral("GRUPO"), Tipo::Texto, 35},
               {QStringLiteral("REGIAO"), QStringLiteral("REGIÃO"), Tipo::Texto, 35},
               {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), Tipo::Texto, 35},
               {QStringLiteral("UF"), QStringLiteral("UF"), Tipo::Texto, 8}};
  // The headings include the totals, so this must follow the loop over the orders. Manufacturer 42
  // gets the field REP42.
  for (const Representada& r : ordem)
    c.colunas << Coluna{QStringLiteral("REP%1").arg(r.codigo),
                        r.nome + QStringLiteral("  -  R$ ") + dinheiro(r.total), Tipo::Data, 30};

  QVector<Cliente> lista = clientes.values();
  std::sort(lista.begin(), lista.end(), [](const Cliente& a, const Cliente& b) {
    return a.total != b.total ? b.total < a.total : a.codigo < b.codigo;
  });
  QVector<Linha> out;
  for (const Cliente& k : lista) {
    if (p.limiteDias > 0) {
      const QDate d = maisRecente.value(k.codigo);
      // An order exactly limiteDias old still keeps the customer; one day more, or no dated order
      // at all, leaves it out.
      if (!d.isValid() || d.daysTo(p.hoje) > p.limiteDias) continue;
    }
    // Seven fixed cells, in the order of the seven fixed columns set above.
    Linha l{qint64(k.codigo), k.nome, k.total,
            k.gru ? (grupos.contains(k.gru) ? QString::number(k.gru) + QStringLiteral(" - ") + grupos.value(k.gru) : QStringLiteral(" "))
                  : QString(),
            regioes.contains(k.reg) && k.reg ? QString::number(k.reg) + QStringLiteral(" - ") + regioes.value(k.reg) : QString(),
            k.cidade, k.uf};
    // Walks the same list that made the headings, which keeps dates under their manufacturer; a
    // manufacturer with no date for this customer gives an empty cell.
    for (const Representada& r : ordem) {
      const QDate d = k.ultima.value(r.codigo);
      l << (d.isValid() ? Valor{d} : Valor{});
    }
    out << l;
  }
  return out;
}

}  // namespace reports::analises
