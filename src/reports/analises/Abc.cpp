/*
 * Adds up ordered quantities and values per product over three periods and works out each
 * product's share of the whole. The catalogue and class names are read first, then the order items
 * are summed in a map sorted by product code. The lists of totals and percentages follow the map's
 * order, so the final loop matches them by a running index. On request it also sets the context's
 * columns, adding one per manufacturer, and every row is padded to fit them.
 */
#include "reports/analises/Abc.h"

#include <QHash>
#include <QMap>

#include "data/Records.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"
#include "reports/analises/Comum.h"
#include "reports/pedidos/Comum.h"

namespace reports::analises {

// The row built at the end of curvaAbc() fills these thirteen columns by position, so a column
// added or moved here must change there too. None is marked total.
QVector<Coluna> colunasAbc() {
  return {{QStringLiteral("PRODUTO"), QStringLiteral("Produto"), Tipo::Texto, 28},
          {QStringLiteral("DESPRO"), QStringLiteral("Descrição"), Tipo::Texto, 70},
          {QStringLiteral("QTDA"), QStringLiteral("Curva A"), Tipo::Numero, 22},
          {QStringLiteral("QTDB"), QStringLiteral("Curva B"), Tipo::Numero, 22},
          {QStringLiteral("QTDC"), QStringLiteral("Curva C"), Tipo::Numero, 22},
          {QStringLiteral("PERQTD"), QStringLiteral("PERC.(%)"), Tipo::Numero, 22},
          {QStringLiteral("VALA"), QStringLiteral("Valor A"), Tipo::Dinheiro, 25},
          {QStringLiteral("VALB"), QStringLiteral("Valor B"), Tipo::Dinheiro, 25},
          {QStringLiteral("VALC"), QStringLiteral("Valor C"), Tipo::Dinheiro, 25},
          {QStringLiteral("VALTOTAL"), QStringLiteral("Val.Tot"), Tipo::Dinheiro, 25},
          {QStringLiteral("QTDTOTAL"), QStringLiteral("Qtd.Tot"), Tipo::Numero, 22},
          {QStringLiteral("PERVAL"), QStringLiteral("Perc.valor"), Tipo::Numero, 22},
          {QStringLiteral("NOMCLA"), QStringLiteral("CLASSE"), Tipo::Texto, 40}};
}

// Rows come back in order of product code. A product without an order item in the periods has no
// row.
QVector<Linha> curvaAbc(Contexto& c, const PerguntaAbc& p) {
  // the catalogue by code, the first product of a code, and the classes
  struct Produto {
    QString descricao;
    int classe = 0;
  };
  QHash<QString, Produto> catalogo;
  {
    db::Query q(c.trans);
    q.prepare(QStringLiteral("select COD_DA_FABRICA, DESCRICAO, COD_CLASSE from PRODUTO "
                             "order by COD_LINHA, COD_CLASSE, SEQ_USUARIO"));
    q.exec();
    while (q.next()) {
      const QString cod = q.toText(QStringLiteral("COD_DA_FABRICA"));
      // Inserting again would replace the entry, so this test is what keeps the first product in
      // the query's order.
      if (!catalogo.contains(cod))
        catalogo.insert(cod, {q.toText(QStringLiteral("DESCRICAO")), q.toInt(QStringLiteral("COD_CLASSE"))});
    }
  }
  const QHash<int, QString> classes = pedidos::nomes(c, "CLASSE", "DESCRICAO");
  c.passo();

  // The parentheses around the three periods matter: without them the filters appended below with
  // "and" would bind to the last period alone.
  QString sql = QStringLiteral(
      "select P.DATAPEDIDO, I.PRODUTO, I.QTDTOTAL, I.PRECOTOTAL from CAPPED P join IMPPED I on I.PEDIDO = P.PEDIDO "
      "where (P.DATAPEDIDO between :INI0 and :FIM0 or P.DATAPEDIDO between :INI1 and :FIM1 "
      "or P.DATAPEDIDO between :INI2 and :FIM2)");
  // Zero, or an empty product, means no filter. Each bind below repeats the test made here, so the
  // statement and its parameters stay in step.
  if (p.representada) sql += QStringLiteral(" and P.CODIGOFORNECEDOR = :REP");
  if (p.cliente) sql += QStringLiteral(" and P.CODIGOCLIENTE = :CLI");
  if (p.vendedor) sql += QStringLiteral(" and P.CODIGOVENDEDOR = :VEN");
  if (!p.produto.isEmpty()) sql += QStringLiteral(" and I.PRODUTO = :PRO");
  db::Query q(c.main);
  q.prepare(sql);
  // Fills INI0 to INI2 and FIM0 to FIM2, one pair for each period.
  for (int i = 0; i < 3; ++i) q.bind(QStringLiteral("INI%1").arg(i), p.inicio[i]).bind(QStringLiteral("FIM%1").arg(i), p.fim[i]);
  if (p.representada) q.bind(QStringLiteral("REP"), p.representada);
  if (p.cliente) q.bind(QStringLiteral("CLI"), p.cliente);
  if (p.vendedor) q.bind(QStringLiteral("VEN"), p.vendedor);
  if (!p.produto.isEmpty()) q.bind(QStringLiteral("PRO"), p.produto);
  q.exec();
  struct Soma {
    // The index is the period: 0, 1 and 2 end up in the columns of curves A, B and C.
    std::array<double, 3> qtd{};
    std::array<core::Money, 3> valor{};
  };
  QMap<QString, Soma> somas;
  const Leitor l(q);
  // Passed to the reader as column positions, so the order must stay that of the select list, from
  // DATAPEDIDO at 0 to PRECOTOTAL at 3.
  enum { Data, Produto, Qtd, Total };  // the statement's columns
  int n = 0;
  while (q.next()) {
    // Runs at items 1024, 2048 and so on, not on each one.
    if (++n % 1024 == 0) c.passo();
    const QString produto = l.texto(Produto);
    // An item whose code is not in the catalogue is left out of the sums, and so out of the
    // percentages' base as well.
    if (!catalogo.contains(produto)) continue;
    const QDate d = l.data(Data);
    Soma& s = somas[produto];
    // an order in two periods counts in both
    for (int i = 0; i < 3; ++i)
      if (d >= p.inicio[i] && d <= p.fim[i]) {
        s.qtd[i] += l.numero(Qtd);
        s.valor[i] += l.dinheiro(Total);
      }
  }
  QVector<double> qtds, valores;
  for (const Soma& s : std::as_const(somas)) {
    // Overlapping periods count twice in the total: 10 pieces dated in both the first and second
    // period give A 10, B 10 and a total of 20.
    qtds << s.qtd[0] + s.qtd[1] + s.qtd[2];
    // Added as money first; the double serves only to work out the percentages.
    valores << (s.valor[0] + s.valor[1] + s.valor[2]).toDouble();
  }
  const QVector<double> perQtd = percentuais(qtds), perVal = percentuais(valores);

  // Only this option sets the context's columns here; otherwise they stay as the caller left them.
  if (p.comRepresentadas) {
    // one column per active manufacturer, headed with its contacts, for the buyer's notes
    c.colunas = colunasAbc();
    // Grouped by CODASS and looked up below by the manufacturer's CODIGO, which saves a query for
    // each manufacturer.
    QHash<int, QStringList> contatos;
    db::Query k(c.main);
    k.prepare(QStringLiteral("select CODASS, NOME, TELEFONE, CELULAR from CONTATOS where ASSOCIA = 0 order by CODASS, CODIGO"));
    k.exec();
    while (k.next())
      contatos[k.toInt(QStringLiteral("CODASS"))] << k.toText(QStringLiteral("NOME")) + QLatin1Char(' ') +
                                                         k.toText(QStringLiteral("TELEFONE")) + QLatin1Char(' ') +
                                                         k.toText(QStringLiteral("CELULAR"));
    for (const data::Row& r : data::Records(c.trans).list(QStringLiteral("REPRES"), {}, {QStringLiteral("CODIGO")})) {
      if (r.toInt("ESTADO") == 1) continue;
      QString titulo = r.toText("NOME");
      const QStringList ks = contatos.value(r.toInt("CODIGO"));
      // With two contacts the heading reads name, " /  ==> ", first contact, "/", second contact;
      // with none it is the name alone.
      if (!ks.isEmpty()) titulo += QStringLiteral(" /  ==> ") + ks.join(QLatin1Char('/'));
      c.colunas << Coluna{QStringLiteral("REP%1").arg(r.toInt("CODIGO")), titulo, Tipo::Texto, 30};
    }
  }
  QVector<Linha> out;
  int i = 0;
  // The index i advances with the iterator because perQtd, qtds and perVal were filled in this
  // same map order.
  for (auto it = somas.cbegin(); it != somas.cend(); ++it, ++i) {
    const Soma& s = *it;
    const auto cat = catalogo.value(it.key());
    Linha l{it.key(), cat.descricao, s.qtd[0], s.qtd[1], s.qtd[2], perQtd[i], s.valor[0], s.valor[1], s.valor[2],
            s.valor[0] + s.valor[1] + s.valor[2], qtds[i], perVal[i], classes.value(cat.classe, QStringLiteral("..."))};
    // Gives each row a cell for every column: with four manufacturers there are 17 columns, so 4
    // empty texts follow the 13 values. Nothing is added when there are 13 columns or fewer.
    for (int k = l.size(); k < c.colunas.size(); ++k) l << QString();
    out << l;
  }
  return out;
}

}  // namespace reports::analises
