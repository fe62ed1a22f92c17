/*
 * Turns order items into two product analyses: one row per item sold to a customer, and one sum
 * per product with its share of the quantity. Each has a function giving its columns and one
 * giving its rows, and the cells are matched by position, so both must change together. The row
 * functions join CAPPED, IMPPED and CLIENTE over the period, read forward while calling c.passo()
 * now and then, and put the result in its final order in memory. The second also loads a catalogue
 * selection first and drops the items that are not in it.
 */
#include "reports/analises/Produtos.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>

#include "data/Records.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"
#include "reports/analises/Comum.h"
#include "reports/pedidos/Comum.h"

namespace reports::analises {

// The ten cells are filled in this order by produtosPorCliente, whose sort reads cells 0 to 3 as
// texts and cell 5 as the order number. Moving a column means changing the row and the sort as
// well.
QVector<Coluna> colunasProdutosCliente() {
  return {{QStringLiteral("NOMCLI"), QStringLiteral("Cliente"), Tipo::Texto, 60},
          {QStringLiteral("NOMREP"), QStringLiteral("Representada"), Tipo::Texto, 50},
          {QStringLiteral("CODPRO"), QStringLiteral("Código  produto"), Tipo::Texto, 28},
          {QStringLiteral("DESPRO"), QStringLiteral("Descrição produto"), Tipo::Texto, 70},
          {QStringLiteral("DATA"), QStringLiteral("Dat.Pedido"), Tipo::Data, 20},
          {QStringLiteral("PED"), QStringLiteral("Pedido"), Tipo::Inteiro, 15},
          {QStringLiteral("QTD"), QStringLiteral("Qtd."), Tipo::Numero, 15, true, 0},
          {QStringLiteral("DES"), QStringLiteral("Desc.(%)"), Tipo::Numero, 15},
          {QStringLiteral("VALORUNITARIO"), QStringLiteral("Vl.Unitário"), Tipo::Dinheiro, 22, true},
          {QStringLiteral("CODCLI"), QStringLiteral("Cód.cliente"), Tipo::Inteiro, 15}};
}

// A zero code or an empty product means no restriction. Texts are built while reading and the rows
// sorted afterwards, because the sort keys are the composed "NAME - code" texts and not the
// database's columns.
QVector<Linha> produtosPorCliente(Contexto& c, const PerguntaProdutosCliente& p) {
  const QHash<int, QString> reps = pedidos::nomes(c, "REPRES", "NOME");
  QString sql = QStringLiteral(
      "select P.PEDIDO, P.DATAPEDIDO, P.CODIGOCLIENTE, P.CODIGOFORNECEDOR, C.NOME, I.PRODUTO, I.DESCRICAO, "
      "I.COMPLEMENTO, I.QTDTOTAL, I.PRECOUNITARIO, I.PERCDES from CAPPED P join IMPPED I on I.PEDIDO = P.PEDIDO "
      "left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE where P.DATAPEDIDO between :INI and :FIM");
  // Each optional condition is added under the same test that binds its value below; the two must
  // stay in step, or a parameter is left unbound or bound without a place.
  if (p.representada) sql += QStringLiteral(" and P.CODIGOFORNECEDOR = :REP");
  if (p.cliente) sql += QStringLiteral(" and P.CODIGOCLIENTE = :CLI");
  if (!p.produto.isEmpty()) sql += QStringLiteral(" and I.PRODUTO = :PRO");
  // The stable sort at the end does not compare items, so this order is what keeps the items of
  // one order in sequence when their texts are equal.
  sql += QStringLiteral(" order by P.DATAPEDIDO, P.PEDIDO, I.ITEM");
  db::Query q(c.main);
  q.prepare(sql);
  // "between" takes in both ends, so the first and the last date count.
  q.bind(QStringLiteral("INI"), p.inicio).bind(QStringLiteral("FIM"), p.fim);
  if (p.representada) q.bind(QStringLiteral("REP"), p.representada);
  if (p.cliente) q.bind(QStringLiteral("CLI"), p.cliente);
  if (!p.produto.isEmpty()) q.bind(QStringLiteral("PRO"), p.produto);
  q.exec();
  QVector<Linha> out;
  // the texts the items repeat (a customer's, a manufacturer's, a product's
  // code and description) made once and shared by every row that shows
  // them: over six years 2,000,000 items each made four texts of their own,
  // 800 MB of a 1.5 GB run
  QHash<int, QString> clientes, representadas;
  QSet<QString> textos;
  // Returns the copy already in the set, inserting the text the first time. QString shares its
  // buffer between copies, so equal texts in a million rows cost one buffer.
  const auto comum = [&textos](const QString& s) {
    auto it = textos.constFind(s);
    if (it == textos.constEnd()) it = textos.insert(s);
    return *it;
  };
  while (q.next()) {
    // Each pass adds one row, so this is true once per 1024 rows: with 1023 rows gathered, then
    // 2047, and not on the first.
    if (out.size() % 1024 == 1023) c.passo();
    const int cli = q.toInt(QStringLiteral("CODIGOCLIENTE"));
    const int rep = q.toInt(QStringLiteral("CODIGOFORNECEDOR"));
    // Keyed by code, so the text is composed once, from the first row read with that customer.
    auto cliente = clientes.constFind(cli);
    if (cliente == clientes.constEnd())
      cliente = clientes.insert(cli, q.toText(QStringLiteral("NOME")) + QStringLiteral(" - ") + QString::number(cli));
    // A code missing from REPRES gives an empty name, so code 12 would show as " - 12".
    auto representada = representadas.constFind(rep);
    if (representada == representadas.constEnd())
      representada = representadas.insert(rep, reps.value(rep) + QStringLiteral(" - ") + QString::number(rep));
    // a complement of up to five characters is noise the items carry
    const QString complemento = q.toText(QStringLiteral("COMPLEMENTO"));
    // The separator stays even when the complement is dropped: "MESA" with "AZUL" (4 characters)
    // gives "MESA - ", and with "BRANCO" (6) gives "MESA - BRANCO".
    const QString descricao = comum(q.toText(QStringLiteral("DESCRICAO")) + QStringLiteral(" - ") +
                                    (complemento.size() > 5 ? complemento : QString()));
    // The order number and the customer code are widened to qint64 because the integer cells are
    // held, and read back by the sort, as that type.
    out << Linha{*cliente, *representada, comum(q.toText(QStringLiteral("PRODUTO"))), descricao,
                 q.toDate(QStringLiteral("DATAPEDIDO")),
                 qint64(q.toInt(QStringLiteral("PEDIDO"))), q.toDouble(QStringLiteral("QTDTOTAL")),
                 q.toDouble(QStringLiteral("PERCDES")), q.toMoney(QStringLiteral("PRECOUNITARIO")), qint64(cli)};
  }
  // QString's "<" compares character codes, not a language's alphabet: capitals come before small
  // letters, and accented letters after both. std::get throws if a cell holds another type, so
  // cells 0 to 3 must remain texts.
  std::stable_sort(out.begin(), out.end(), [](const Linha& a, const Linha& b) {
    for (const int i : {0, 1, 2, 3}) {
      const QString& x = std::get<QString>(a[i]);
      const QString& y = std::get<QString>(b[i]);
      if (x != y) return x < y;
    }
    // Numeric, so order 9 comes before order 10.
    return std::get<qint64>(a[5]) < std::get<qint64>(b[5]);
  });
  return out;
}

// participacaoProdutos fills these ten cells by position. The third is written as an empty text
// but keeps its place, so that the later cells fall under their headings.
QVector<Coluna> colunasParticipacaoProdutos() {
  return {{QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"), Tipo::Texto, 28},
          {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), Tipo::Texto, 70},
          {QStringLiteral("COMPLMENTO"), QStringLiteral("COMPLEM."), Tipo::Texto, 20},
          {QStringLiteral("VALOR"), QStringLiteral("VALOR"), Tipo::Dinheiro, 25},
          {QStringLiteral("QTD"), QStringLiteral("QTD."), Tipo::Numero, 18, false, 0},
          {QStringLiteral("PER"), QStringLiteral("PERC."), Tipo::Numero, 15},
          {QStringLiteral("QTDCOM"), QStringLiteral("Outros comp."), Tipo::Numero, 18, false, 0},
          {QStringLiteral("VALPRO"), QStringLiteral("VALOR PRODUTO"), Tipo::Dinheiro, 25},
          {QStringLiteral("CODREP"), QStringLiteral("Cód.repres."), Tipo::Inteiro, 12},
          {QStringLiteral("NOMREP"), QStringLiteral("Representada"), Tipo::Texto, 50}};
}

// Works in steps that depend on each other: load the catalogue, open zero sums if asked, add up
// the items, add the other customers' quantities, then sort and work out the shares.
QVector<Linha> participacaoProdutos(Contexto& c, const PerguntaParticipacaoProdutos& p) {
  const QHash<int, QString> reps = pedidos::nomes(c, "REPRES", "NOME");
  // the catalogue's selection, once: (manufacturer, code) -> description and price
  struct Produto {
    QString descricao;
    core::Money preco;
  };
  // Keyed by manufacturer and code together, since two manufacturers may use the same code. A
  // repeated pair keeps the last record read.
  QHash<QPair<int, QString>, Produto> catalogo;
  {
    data::Where w;
    if (p.representada) w.andEq("COD_LINHA", p.representada);
    if (!p.colecao.isEmpty()) w.andEq("LINHA", p.colecao);
    // With no class chosen the condition is left out, which means every class and not none.
    if (!p.classes.isEmpty()) {
      QVariantList cl;
      for (const int k : p.classes) cl << k;
      w.in("COD_CLASSE", cl);
    }
    for (const data::Row& r : data::Records(c.trans).list(QStringLiteral("PRODUTO"), w))
      catalogo.insert({r.toInt("COD_LINHA"), r.toText("COD_DA_FABRICA")}, {r.toText("DESCRICAO"), r.toMoney("PRECO_VENDA")});
  }
  c.passo();

  struct Soma {
    QString produto, descricao;
    int rep = 0;
    double qtd = 0, outros = 0;
    core::Money valor, preco;
  };
  QMap<QString, Soma> somas;  // by product code, as the items carry it
  // Opens a sum at zero for the catalogue's products, so that those without sales still get a row.
  // A code that already has a sum is left as it is.
  if (p.zerados)
    for (auto it = catalogo.cbegin(); it != catalogo.cend(); ++it)
      if (!somas.contains(it.key().second))
        somas.insert(it.key().second, {it.key().second, it->descricao, it.key().first, 0, 0, {}, it->preco});

  // Needs both a customer and a manufacturer; without either the request is ignored and the
  // reading keeps its usual customer condition.
  const bool outros = p.outros && p.cliente && p.representada;
  QString sql = QStringLiteral(
      "select P.CODIGOCLIENTE, P.CODIGOFORNECEDOR, P.CODIGOVENDEDOR, C.CODGRU, I.FORNECEDOR, I.PRODUTO, I.DESCRICAO, "
      "I.QTDTOTAL, I.PRECOTOTAL from CAPPED P join IMPPED I on I.PEDIDO = P.PEDIDO "
      "left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE where P.DATAPEDIDO between :INI and :FIM");
  if (p.representada) sql += QStringLiteral(" and P.CODIGOFORNECEDOR = :REP");
  // the other customers' orders come in the same reading when asked for
  if (p.cliente && !outros) sql += QStringLiteral(" and P.CODIGOCLIENTE = :CLI");
  db::Query q(c.main);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), p.inicio).bind(QStringLiteral("FIM"), p.fim);
  if (p.representada) q.bind(QStringLiteral("REP"), p.representada);
  // Must repeat the test that added :CLI to the statement.
  if (p.cliente && !outros) q.bind(QStringLiteral("CLI"), p.cliente);
  q.exec();
  // Held back until the reading ends, because another customer's item may come before the chosen
  // customer's first item has opened the product's sum.
  QVector<std::pair<QString, double>> deOutros;
  // Reads by position and not by name, so a column added in the middle of the select shifts those
  // after it and needs the same change in the enum.
  const Leitor l(q);
  // the statement's columns, in its order
  enum { Cliente, Fornecedor, Vendedor, Grupo, FornecedorItem, ProdutoItem, Descricao, Qtd, Total };
  int n = 0;
  while (q.next()) {
    if (++n % 1024 == 0) c.passo();
    const QString produto = l.texto(ProdutoItem);
    const double qtd = l.numero(Qtd);
    // Leaves before the salesperson, group and catalogue tests, so the others' quantities are
    // limited by the period and the manufacturer alone.
    if (outros && l.inteiro(Cliente) != p.cliente) {
      deOutros << std::pair{produto, qtd};
      continue;
    }
    if (p.vendedor && l.inteiro(Vendedor) != p.vendedor) continue;
    if (p.grupo && l.inteiro(Grupo) != p.grupo) continue;
    // Looked up under the order's manufacturer. An item outside the selection is skipped here, and
    // so counts neither in the sums nor in the total behind the shares.
    const auto cat = catalogo.constFind({l.inteiro(Fornecedor), produto});
    if (cat == catalogo.constEnd()) continue;
    auto s = somas.find(produto);
    // A sum opened by a sale takes its description and manufacturer from that first item and its
    // price from the catalogue; later items add quantity and value only.
    if (s == somas.end()) s = somas.insert(produto, {produto, l.texto(Descricao), l.inteiro(FornecedorItem), 0, 0, {}, cat->preco});
    s->qtd += qtd;
    s->valor += l.dinheiro(Total);
  }
  // Adds only to products that already have a sum: what the others alone bought gets no row.
  for (const auto& [produto, qtd] : deOutros) {
    auto s = somas.find(produto);
    if (s != somas.end()) s->outros += qtd;
  }

  QVector<Soma> lista = somas.values();
  // The codes are the map's keys and so differ, which leaves no ties.
  std::stable_sort(lista.begin(), lista.end(), [](const Soma& a, const Soma& b) {
    if (a.rep != b.rep) return a.rep < b.rep;
    if (a.qtd != b.qtd) return a.qtd > b.qtd;
    return a.produto < b.produto;
  });
  QVector<double> qtds;
  // Taken after the sort, so that per[i] belongs to lista[i]. The other customers' quantities are
  // not part of it.
  for (const Soma& s : lista) qtds << s.qtd;
  const QVector<double> per = percentuais(qtds);
  QVector<Linha> out;
  for (int i = 0; i < lista.size(); ++i) {
    const Soma& s = lista[i];
    out << Linha{s.produto, s.descricao, QString(), s.valor, s.qtd, per[i], s.outros, s.preco, qint64(s.rep), reps.value(s.rep)};
  }
  return out;
}

}  // namespace reports::analises
