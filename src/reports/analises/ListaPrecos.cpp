/*
 * Lists a manufacturer's products with their prices spread over up to eight reference columns.
 * listaPrecos first reads the prices and colours of the whole manufacturer into maps keyed by
 * class and sequence, then the products, and joins them in memory. The products are walked twice:
 * once to learn which references need a column, once to build the rows. The price cells start at
 * index 6, a position that colunasListaPrecos, listaPrecos and precosNaLista all rely on.
 */
#include "reports/analises/ListaPrecos.h"

#include <QHash>
#include <QMap>
#include <algorithm>

#include "data/Records.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::analises {

namespace {

using Chave = std::tuple<int, int, int>;  // manufacturer, class, sequence

}  // namespace

// Repeats go before the cut, so each heading is a different reference. With ten references the
// last two in sort order get no column, and coluna answers -1 for them.
ColunasDePreco::ColunasDePreco(const QStringList& referencias, int colunas) {
  QStringList todas = referencias;
  todas.removeDuplicates();
  // the references as stored, in the order their pick lists show them
  std::sort(todas.begin(), todas.end());
  m_titulos = todas.mid(0, colunas);
}

QVector<Coluna> colunasListaPrecos() {
  QVector<Coluna> c{{QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"), Tipo::Texto, 25},
                    {QStringLiteral("CODIGOBARRA"), QStringLiteral("COD.BARRA"), Tipo::Texto, 28},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), Tipo::Texto, 70},
                    {QStringLiteral("EMBALAGEM"), QStringLiteral("EMBALAGEM"), Tipo::Texto, 22},
                    {QStringLiteral("UND"), QStringLiteral("UND."), Tipo::Texto, 10},
                    {QStringLiteral("PRECO"), QStringLiteral("Preço"), Tipo::Dinheiro, 20}};
  // P1 to P8 take the indexes 6 to 13, right after the six fixed columns. Adding or moving a
  // column before them shifts every use of 6 + i.
  for (int i = 1; i <= 8; ++i) c << Coluna{QStringLiteral("P%1").arg(i), QStringLiteral("Preço"), Tipo::Dinheiro, 20};
  c << Coluna{QStringLiteral("PERIPI"), QStringLiteral("IPI"), Tipo::Numero, 12}
    << Coluna{QStringLiteral("ST"), QStringLiteral("ST"), Tipo::Numero, 12}
    << Coluna{QStringLiteral("CLASSE"), QStringLiteral("CODIGO CLASSE"), Tipo::Inteiro, 12}
    << Coluna{QStringLiteral("DESCLA"), QStringLiteral("DESC. CLASSE"), Tipo::Texto, 30}
    << Coluna{QStringLiteral("CORES"), QStringLiteral("Cores"), Tipo::Texto, 40};
  return c;
}

QVector<Linha> listaPrecos(Contexto& c, int representada, const QString& colecao) {
  const QHash<int, QString> classes = pedidos::nomes(c, "CLASSE", "DESCRICAO");
  // the reference prices and the colours of the manufacturer's products, once each
  QMap<Chave, QVector<std::pair<QString, core::Money>>> precos;
  {
    db::Query q(c.trans);
    q.prepare(QStringLiteral("select CLASSE, SEQ, REFERENCIA, PRECO from PREPRO where LINHA = :REP "
                             "order by CLASSE, SEQ, REFERENCIA"));
    q.bind(QStringLiteral("REP"), representada).exec();
    while (q.next())
      precos[{representada, q.toInt(QStringLiteral("CLASSE")), q.toInt(QStringLiteral("SEQ"))}].push_back(
          {q.toText(QStringLiteral("REFERENCIA")), q.toMoney(QStringLiteral("PRECO"))});
  }
  QMap<Chave, QStringList> cores;
  {
    db::Query q(c.trans);
    q.prepare(QStringLiteral("select CODIGOCLASSE, SEQUENCIA, DESCRICAO from CORPRO where CODIGOFORNECEDOR = :REP "
                             "order by CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR"));
    q.bind(QStringLiteral("REP"), representada).exec();
    while (q.next())
      cores[{representada, q.toInt(QStringLiteral("CODIGOCLASSE")), q.toInt(QStringLiteral("SEQUENCIA"))}]
          << q.toText(QStringLiteral("DESCRICAO"));
  }
  c.passo();
  // The collection narrows only the products; the prices and colours above are read for the whole
  // manufacturer.
  data::Where w = data::Where::eq("COD_LINHA", representada);
  if (!colecao.isEmpty()) w.andEq("LINHA", colecao);
  const QVector<data::Row> produtos =
      data::Records(c.trans).list(QStringLiteral("PRODUTO"), w, {QStringLiteral("COD_DA_FABRICA")});
  // Builds the same key from the product's side: COD_CLASSE and SEQ_USUARIO match CLASSE and SEQ
  // of PREPRO, and CODIGOCLASSE and SEQUENCIA of CORPRO.
  const auto chave = [representada](const data::Row& r) {
    return Chave{representada, r.toInt("COD_CLASSE"), r.toInt("SEQ_USUARIO")};
  };
  // Only references of listed products are gathered, so one used solely by products outside the
  // chosen collection takes up no column.
  QStringList referencias;
  for (const data::Row& r : produtos)
    for (const auto& p : precos.value(chave(r))) referencias << p.first;
  const ColunasDePreco tabelas(referencias);
  QVector<Linha> out;
  for (const data::Row& r : produtos) {
    const Chave k = chave(r);
    // "." is the sheet import's mark of a field it had no column for: no value
    const auto texto = [&r](const char* coluna) {
      const QString t = r.toText(coluna);
      return t.trimmed() == QStringLiteral(".") ? QString() : t;
    };
    Linha l{r.toText("COD_DA_FABRICA"), texto("COD_BARRA"), r.toText("DESCRICAO"), texto("EMBALAGEM1"),
            texto("UNIDADE"), r.toMoney("PRECO_VENDA")};
    // The eight new cells start empty and stay so where the product has no price in that table,
    // which is what precosNaLista tests for.
    l.resize(l.size() + ColunasDePreco::kColunas);
    // A reference beyond the eight columns is passed over, so its price is not in the row. Should
    // a product have two prices under one reference, the later one read stays.
    for (const auto& [referencia, preco] : precos.value(k))
      if (const int i = tabelas.coluna(referencia); i >= 0) l[6 + i] = preco;
    // These five cells must follow the order of the columns after P8. The colours share one cell,
    // one per line, in SEQUENCIACOR order.
    l << r.toDouble("PERCIPI") << r.toDouble("SUBTRI") << qint64(r.toInt("COD_CLASSE"))
      << classes.value(r.toInt("COD_CLASSE"), QStringLiteral(" ")) << cores.value(k).join(QLatin1Char('\n'));
    out << l;
  }
  c.colunas = colunasListaPrecos();
  // Only as many headings are replaced as there are tables; the remaining price columns keep
  // "Preço".
  for (int i = 0; i < tabelas.titulos().size(); ++i) c.colunas[6 + i].titulo = tabelas.titulos()[i];
  return out;
}

// Finds the highest column in use, not the number of prices: a list with prices only in P1 and P4
// gives 4. A table without rows gives 0, and each row needs at least 14 cells.
int precosNaLista(const Tabela& t) {
  int n = 0;
  for (const Linha& l : t.linhas)
    for (int i = 0; i < 8; ++i)
      if (!std::holds_alternative<std::monostate>(l[6 + i])) n = std::max(n, i + 1);
  return n;
}

}  // namespace reports::analises
