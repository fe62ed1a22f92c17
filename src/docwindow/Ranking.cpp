/*
 * Builds two read-only views over the documents' database and the catalogue. monta sums what the
 * manufacturer's other documents hold per product, appends unsold launches when asked, then fills
 * in the customer's dates and sorts by quantity. precosGrupo goes from the customer to his group,
 * and for each customer of it walks back through the documents until one holds the product. Both
 * leave the current document out of the sales and prices they gather.
 */
#include "docwindow/Ranking.h"

#include <QHash>
#include <algorithm>

#include "data/Records.h"
#include "documents/DocumentTables.h"

namespace docwindow::ranking {

using data::Records;
using data::Row;
using data::Where;

QVector<Linha> monta(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int cliente,
                     int fornecedor, bool lancamentos, const QDate& hoje, bool soAtivos) {
  Records doc(documents::documentConnection(dm, kind));
  Records trans(dm.trans());
  // Calendar months, not days: from 31 August this gives the last day of February, since addMonths
  // falls back to the month's last valid day.
  const QDate inicio = hoje.addMonths(-6);
  // Oldest first, by date and then number. The date search further down depends on this order to
  // end on the latest document.
  const auto documentos = doc.list(kind.headerTable,
                                   Where::eq("CODIGOFORNECEDOR", fornecedor)
                                       .add("PEDIDO", Where::Op::Ne, pedido)
                                       .add("DATAPEDIDO", Where::Op::Ge, inicio)
                                       .add("DATAPEDIDO", Where::Op::Le, hoje),
                                   {QStringLiteral("DATAPEDIDO"), QStringLiteral("PEDIDO")});
  QVector<Linha> out;
  // Product code to its position in out. The positions hold while rows are just appended, so
  // nothing may reorder out before the final sort.
  QHash<QString, int> indice;
  // a product still sold (a launch, an outlet or a promotion as much as an
  // active one) is importable; one deactivated is not
  const auto produto = [&](const QString& codigo) {
    Where w = Where::eq("COD_LINHA", fornecedor).andEq("COD_DA_FABRICA", codigo);
    if (lancamentos) w.andEq("ATIVADO", 2);
    else if (soAtivos) w.add("ATIVADO", Where::Op::NeOrNull, 1);
    return trans.read("PRODUTO", w);
  };
  const auto noDocumento = [&](const QString& codigo) {
    return doc.exists(kind.itemTable,
                      Where::eq("PEDIDO", pedido).andEq("FORNECEDOR", fornecedor).andEq("PRODUTO", codigo));
  };
  for (const Row& d : documentos) {
    const int numero = d.toInt("PEDIDO");
    for (const Row& it : doc.list(kind.itemTable, Where::eq("PEDIDO", numero), {QStringLiteral("ITEM")})) {
      const QString codigo = it.toText("PRODUTO");
      // Rounded per item before the sum: two items of 1.4 count 1 + 1 = 2, not 3.
      const int qtd = int(it.toMoney("QTDTOTAL").roundToInt());
      if (auto i = indice.find(codigo); i != indice.end()) {
        out[*i].qtd += qtd;
        continue;
      }
      const auto p = produto(codigo);
      if (lancamentos && !p) continue;  // only launches count in their list
      Linha l;
      l.produto = codigo;
      // The description comes from the oldest item found with the product; later ones add their
      // quantity and nothing else.
      l.descricao = it.toText("DESCRICAO");
      l.qtd = qtd;
      l.sel = p ? QStringLiteral("0") : QStringLiteral("1");
      l.preco = p ? p->toMoney("PRECO_VENDA") : core::Money();
      indice.insert(codigo, out.size());
      out << l;
    }
  }
  // Launches without a sale keep quantity 0, so the sort puts them ahead of those that sold.
  if (lancamentos)
    for (const Row& p : trans.list("PRODUTO", Where::eq("COD_LINHA", fornecedor).andEq("ATIVADO", 2))) {
      const QString codigo = p.toText("COD_DA_FABRICA");
      if (indice.contains(codigo)) continue;
      Linha l;
      l.produto = codigo;
      l.descricao = p.toText("DESCRICAO");
      l.sel = QStringLiteral("0");
      l.preco = p.toMoney("PRECO_VENDA");
      indice.insert(codigo, out.size());
      out << l;
    }
  // the customer's latest document of the period with the product, or "*"
  // when this document has it
  for (Linha& l : out) {
    if (noDocumento(l.produto)) {
      l.data = QStringLiteral("*");
      continue;
    }
    l.data = QStringLiteral(".");
    // No break on a match: each later document overwrites the date, so purchases on 03/02 and
    // 10/05 leave 10/05.
    for (const Row& d : documentos) {
      if (d.toInt("CODIGOCLIENTE") != cliente) continue;
      if (doc.exists(kind.itemTable, Where::eq("PEDIDO", d.toInt("PEDIDO"))
                                         .andEq("FORNECEDOR", fornecedor)
                                         .andEq("PRODUTO", l.produto)))
        l.data = d.toDate("DATAPEDIDO").toString(QStringLiteral("dd/MM/yyyy"));
    }
  }
  // Stable, so products with equal quantities keep the order in which they were first met.
  std::stable_sort(out.begin(), out.end(), [](const Linha& a, const Linha& b) { return a.qtd < b.qtd; });
  return out;
}

Grupo precosGrupo(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int cliente,
                  int fornecedor, const QString& produto) {
  Grupo g;
  Records clientes(dm.connection(data::tableDef(QStringLiteral("CLIENTE")).db));
  const auto c = clientes.read("CLIENTE", Where::eq("CODIGO", cliente));
  // An unknown customer and one without a group both give 0 here, and the result goes back with
  // temGrupo false.
  const int grupo = c ? c->toInt("CODGRU") : 0;
  if (grupo == 0) return g;
  g.temGrupo = true;
  if (const auto gr = Records(dm.connection(data::tableDef(QStringLiteral("GRUCLI")).db)).read("GRUCLI", Where::eq("CODIGO", grupo)))
    g.descricao = gr->toText("DESCRICAO");
  Records doc(documents::documentConnection(dm, kind));
  // The customer who was asked about is in this list as well, being part of the group.
  for (const Row& cli : clientes.list("CLIENTE", Where::eq("CODGRU", grupo), {QStringLiteral("CODIGO")})) {
    PrecoGrupo p;
    p.cliente = cli.toInt("CODIGO");
    p.nome = cli.toText("NOME");
    // the latest document of the customer at the manufacturer with the product
    const auto docs = doc.list(kind.headerTable,
                               Where::eq("CODIGOCLIENTE", p.cliente)
                                   .andEq("CODIGOFORNECEDOR", fornecedor)
                                   .add("PEDIDO", Where::Op::Ne, pedido),
                               {QStringLiteral("DATAPEDIDO DESC"), QStringLiteral("PEDIDO DESC")});
    for (const Row& d : docs) {
      // When the document holds the product more than once, the highest ITEM supplies the prices.
      const auto it = doc.list(kind.itemTable, Where::eq("PEDIDO", d.toInt("PEDIDO")).andEq("PRODUTO", produto),
                               {QStringLiteral("ITEM DESC")});
      if (it.isEmpty()) continue;
      p.preUni = it.first().toMoney("PRECOUNITARIO");
      p.valDig = it.first().toMoney("VALORDIGITADO");
      p.pedido = d.toInt("PEDIDO");
      p.data = d.toDate("DATAPEDIDO");
      break;
    }
    // Added even when no document had the product: the row then shows zero prices, pedido 0 and a
    // null date.
    g.linhas << p;
  }
  return g;
}

}  // namespace docwindow::ranking
