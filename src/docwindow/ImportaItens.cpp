/*
 * Writes a lot of imported items into one document and reprices it. grava wraps gravaLote, which
 * holds the transaction: it inserts the new items with provisional prices from precoDoItem, adds
 * quantities to existing ones, zeroes the header totals, applies the discount bands when asked and
 * has the document calculation price the items. The order matters, since the bands need the
 * quantities of the whole lot and the calculation needs the discounts the bands set. An exception
 * before the commit undoes all of it.
 */
#include "docwindow/ImportaItens.h"

#include <set>

#include "data/Records.h"
#include "documents/DocumentTables.h"
#include "documents/ValoresItem.h"
#include "platform/core/Text.h"
#include "registry/policies/Politicas.h"

namespace docwindow::importacao {

using core::Exact;
using core::Money;

// importaExcel compares this same key with the COR of stored rows to find duplicates, so a change
// here also changes what counts as already in the document.
QString DocumentoAberto::cor() const {
  const QString t = corP.trimmed();
  return t.isEmpty() ? QStringLiteral(".") : t;
}

bool DocumentoAberto::temColecao() const {
  const QString t = colecao.trimmed();
  return !t.isEmpty() && t != QLatin1String(".") && t != QLatin1String("..");
}

bool temItens(data::DataModule& dm, const DocumentoAberto& doc) {
  return data::Records(documents::documentConnection(dm, *doc.kind))
      .exists(doc.kind->itemTable, data::Where::eq("PEDIDO", doc.pedido));
}

// Steps of 0 are printed too, although precoDoItem skips them.
QString textoDescontos(const std::vector<Money>& cascata) {
  QString s;
  for (const Money d : cascata) s += d.toPlainText() + QStringLiteral("% ");
  return s;
}

// Each discount applies to what the previous one left. Typed 100 with desconto 10, cascata 5 and
// finais 2 goes to 90, 85.50 and 83.79, so totDes is 16.21. With incItens false, IPI 10, no ST and
// quantity 10, the net price stays 85.50, the tax is 83.79 and the total is 938.79.
PrecoItem precoDoItem(Money valorDigitado, Money desconto, const std::vector<Money>& cascata,
                      const std::vector<Money>& finais, bool incItens, Money ipi, Money st, Money quantidade,
                      const PrecoItens& regra) {
  // every step rounds when it becomes an amount, as the window's arithmetic
  auto pct = [](Money p, Money x) { return Exact::percent(p) * Exact(x); };
  const Money p0 = valorDigitado;
  Money valLiq = valorDigitado, totDes;
  if (desconto != Money()) {
    valLiq = (Exact(valLiq) - pct(desconto, valLiq)).toMoney();
    totDes = (Exact(totDes) + pct(desconto, p0)).toMoney();
  }
  // base keeps the price from before the step, because valLiq is already lowered when the same
  // amount is added to totDes.
  Money base = valLiq;
  for (const Money d : cascata) {
    if (d == Money()) continue;
    valLiq = (Exact(valLiq) - pct(d, base)).toMoney();
    totDes = (Exact(totDes) + pct(d, base)).toMoney();
    base = valLiq;
  }
  Money liqFin = valLiq;
  base = valLiq;
  for (const Money d : finais) {
    if (d == Money()) continue;
    liqFin = (Exact(liqFin) - pct(d, base)).toMoney();
    totDes = (Exact(totDes) + pct(d, base)).toMoney();
    base = liqFin;
  }
  // The flag only decides whether the final discounts enter the net price; through totDes they
  // lower the tax base either way.
  if (incItens) valLiq = liqFin;
  // the taxes on the typed value less every discount per unit
  const Exact ipiUnit = Exact::percent(ipi) * (Exact(p0) - Exact(totDes));
  // In the example above ST would be taken on 92.169 when it includes IPI (83.79 + 8.379), and on
  // 83.79 otherwise.
  const Exact baseSt = regra.stSobreIpi ? Exact(p0) + ipiUnit - Exact(totDes) : Exact(p0) - Exact(totDes);
  const Exact stUnit = Exact::percent(st) * baseSt;
  // The unit taxes stay exact until multiplied by the quantity, so rounding happens once per line
  // and not once per piece.
  const Money totImp = (ipiUnit * Exact(quantidade) + stUnit * Exact(quantidade)).toMoney();
  const Money total = (Exact(valLiq) * Exact(quantidade) + Exact(totImp)).toMoney();
  // quantidade must not be 0, as it divides the total; importaExcel refuses rows whose quantity
  // comes to 0.
  return {valLiq, total / quantidade, total};
}

// Runs on rows already in the table, so the lot's inserts and additions must come first to count
// in the gross value. Items of 50.00 x 20 and 10.00 x 5 give 1050.00, and that one figure picks
// the band of every class.
void aplicaPoliticaVendas(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int representada) {
  const auto politicas = registry::policies::lePoliticasDesconto(dm.trans(), representada);
  // without bands the document keeps its discounts, as "Cálculo" does
  if (politicas.empty()) return;
  data::Records r(documents::documentConnection(dm, kind));
  const data::Where doPedido = data::Where::eq("PEDIDO", pedido);
  Money bruto;
  std::set<int> classes;
  for (const data::Row& i : r.list(kind.itemTable, doPedido, {QStringLiteral("ITEM")})) {
    bruto = (Exact(bruto) + Exact(i.toMoney("VALORDIGITADO")) * Exact(i.toMoney("QTDTOTAL"))).toMoney();
    if (i.toInt("CLASSE") != 0) classes.insert(i.toInt("CLASSE"));
  }
  for (const int classe : classes) {
    // No band for the class means 0, written all the same so that the items lose the discount they
    // had.
    const Money per = registry::policies::descontoPorValor(politicas, classe, bruto).value_or(Money());
    r.update(kind.itemTable, data::Where::eq("PEDIDO", pedido).andEq("CLASSE", classe), {{"PERCDES", per}});
  }
}

namespace {

// k runs from 0 to 14 and is not checked: index 0 is T1, index 14 is T15.
const QString& nomeTamanho(int k) {
  static const QString nomes[15] = {
      QStringLiteral("T1"),  QStringLiteral("T2"),  QStringLiteral("T3"),  QStringLiteral("T4"),
      QStringLiteral("T5"),  QStringLiteral("T6"),  QStringLiteral("T7"),  QStringLiteral("T8"),
      QStringLiteral("T9"),  QStringLiteral("T10"), QStringLiteral("T11"), QStringLiteral("T12"),
      QStringLiteral("T13"), QStringLiteral("T14"), QStringLiteral("T15")};
  return nomes[k];
}

// One past the highest number in use, or 1 when no row matches; gaps are not filled.
int proximo(const data::Records& r, const QString& tabela, const char* coluna, const data::Where& w) {
  const auto m = r.max(tabela, coluna, w);
  return (m ? m->toInt() : 0) + 1;
}

}  // namespace

namespace {

Gravado gravaLote(data::DataModule& dm, const DocumentoAberto& doc, const Lote& lote);

}  // namespace

// Turns an amount that does not fit into the error valorForaDoLimite builds for this document.
// Other exceptions pass through unchanged.
Gravado grava(data::DataModule& dm, const DocumentoAberto& doc, const Lote& lote) {
  try {
    return gravaLote(dm, doc, lote);
  } catch (const std::overflow_error& e) {
    // the transaction was rolled back on the way out
    throw documents::valorForaDoLimite(*doc.kind, doc.pedido, e);
  }
}

namespace {

Gravado gravaLote(data::DataModule& dm, const DocumentoAberto& doc, const Lote& lote) {
  const documents::DocumentKind& kind = *doc.kind;
  db::Connection& c = documents::documentConnection(dm, kind);
  data::Records r(c);
  db::Transaction t(c);
  const data::Where doPedido = data::Where::eq("PEDIDO", doc.pedido);
  // The document may have been deleted since the window opened it. The row also supplies the
  // manufacturer for the policy further down.
  const auto cabecalho = r.read(kind.headerTable, doPedido);
  if (!cabecalho)
    throw documents::Error(QStringLiteral("%1 %2 não existe mais.").arg(documents::comArtigoNoInicio(kind)).arg(doc.pedido));

  std::vector<Money> finais;
  for (const data::Row& f : r.list(kind.finalDiscountTable, doPedido, {QStringLiteral("SEQ")}))
    finais.push_back(f.toMoney("PERCENTUAL"));

  Gravado g;
  // The two counters start from separate maxima and may differ: with ITEM up to 7 and SEQ up to 9,
  // the first new item gets 8 and 10.
  int item = proximo(r, kind.itemTable, "ITEM", doPedido) - 1;
  int seq = proximo(r, kind.itemTable, "SEQ", doPedido) - 1;
  const QString cor = core::win1252Safe(doc.cor());
  for (const ItemNovo& n : lote.novos) {
    ++item;
    ++seq;
    // Without IPI or ST the price is computed with 0, but the row below still stores the item's
    // own percentages in IPIPER and SUBTRI.
    const PrecoItem preco = precoDoItem(n.valorDigitado, n.percDes, n.descontos, finais, doc.incItens,
                                        doc.semIpi ? Money() : n.ipiPer, doc.semSt ? Money() : n.subTri, n.qtdTotal,
                                        doc.descritor->preco);
    const Money comImpostos = preco.comImpostos(doc.descritor->preco);
    const QString produto = core::win1252Safe(n.produto);
    documents::Row row{{QStringLiteral("PEDIDO"), doc.pedido},
                       {QStringLiteral("FORNECEDOR"), n.fornecedor},
                       {QStringLiteral("CLASSE"), n.classe},
                       {QStringLiteral("SEQUSUARIO"), n.seqUsuario},
                       {QStringLiteral("COR"), cor},
                       {QStringLiteral("SEQ"), seq},
                       {QStringLiteral("ITEM"), item},
                       {QStringLiteral("PRODUTO"), produto},
                       {QStringLiteral("QTDTOTAL"), n.qtdTotal.toDouble()},
                       {QStringLiteral("PRECOUNITARIO"), preco.valLiq.toDouble()},
                       {QStringLiteral("PRECOTOTAL"), comImpostos.toDouble()},
                       {QStringLiteral("DESCRICAO"), core::win1252Safe(n.descricao)},
                       {QStringLiteral("TIPO"), n.tipo},
                       {QStringLiteral("PERCDES"), n.percDes.toDouble()},
                       {QStringLiteral("IPI"), 0.0},
                       {QStringLiteral("IPIPER"), n.ipiPer.toDouble()},
                       {QStringLiteral("VALORDIGITADO"), n.valorDigitado.toDouble()},
                       {QStringLiteral("DES"), textoDescontos(n.descontos)},
                       {QStringLiteral("COMPLEMENTO"), cor},
                       {QStringLiteral("UNIDADE"), core::win1252Safe(n.unidade)},
                       {QStringLiteral("SUBTRI"), n.subTri.toDouble()},
                       {QStringLiteral("VALLIQCOMIMP"), comImpostos.toDouble()},
                       {QStringLiteral("CODESC"), 0},
                       {QStringLiteral("COMDES"), QString()}};
    for (int k = 0; k < 15; ++k) row.insert(nomeTamanho(k), double(n.tamanhos[k]));
    documents::insertItem(c, kind, row);

    // the cascade goes after the rows the same product and colour already
    // has on the document's items, keeping the order they apply in
    const QString chaveProduto = documents::discountProduct(produto);
    const QString chaveCor = documents::discountColour(cor);
    // Read again for each item, so cascade rows inserted earlier in this lot are counted, while
    // those under kPendingItem are not. If the highest SEQ is 2, a cascade of two discounts gets 3
    // and 4.
    int s = proximo(r, kind.itemDiscountTable, "SEQ",
                    data::Where::eq("PEDIDO", doc.pedido)
                        .andEq("PRODUTO", chaveProduto)
                        .andEq("COR", chaveCor)
                        .add("ITEM", data::Where::Op::Ne, documents::kPendingItem)) -
            1;
    for (const Money d : n.descontos)
      documents::insertItemDiscount(c, kind, doc.pedido, item, chaveProduto, chaveCor, ++s, d.toDouble());
    ++g.novos;
  }

  for (const Acrescimo& a : lote.acrescimos) {
    // Read inside the transaction, so the addition builds on the quantities stored now and not on
    // those the import saw earlier.
    const auto linha = r.read(kind.itemTable, data::Where::eq("PEDIDO", doc.pedido).andEq("ITEM", a.item));
    if (!linha)
      throw documents::Error(QStringLiteral("O item %1 %2 %3 não existe mais.").arg(a.item).arg(documents::comDe(kind)).arg(doc.pedido));
    const Money quantidade = linha->toMoney("QTDTOTAL") + a.qtdTotal;
    std::vector<Money> cascata;  // what counts is the gross value: the discounts are checked elsewhere
    // A refusal here throws and so abandons the whole lot, unlike importaExcel, which lists the
    // row and goes on.
    if (const auto recusa = documents::validaValoresItem({linha->toMoney("VALORDIGITADO"), quantidade, Money(), cascata,
                                                          linha->toMoney("IPIPER"), linha->toMoney("SUBTRI")}))
      throw documents::Error(
          QStringLiteral("Item %1 %2 %3: %4").arg(a.item).arg(documents::comDe(kind)).arg(doc.pedido).arg(recusa->mensagem));
    data::Values v;
    // The update stores sums, not increments: a stored T1 of 2 plus 3 imported is written as 5.
    for (int k = 0; k < 15; ++k) v.set(nomeTamanho(k), linha->toDouble(nomeTamanho(k)) + double(a.tamanhos[k]));
    v.set("QTDTOTAL", quantidade);
    r.update(kind.itemTable,
             data::Where::eq("PEDIDO", doc.pedido)
                 .andEq("FORNECEDOR", linha->toInt("FORNECEDOR"))
                 .andEq("CLASSE", linha->toInt("CLASSE"))
                 .andEq("SEQUSUARIO", linha->toInt("SEQUSUARIO"))
                 .andEq("COR", linha->toText("COR"))
                 .andEq("SEQ", linha->toInt("SEQ")),
             v);
    ++g.somados;
  }

  // as every item save: the value waits for the next "Cálculo"
  r.update(kind.headerTable, doPedido, {{"VALORPEDIDO", 0.0}, {"QTDTOTAL", 0.0}});
  // The manufacturer comes from the header, because a free item carries its own FORNECEDOR of 999.
  if (lote.aplicaPolitica) aplicaPoliticaVendas(dm, kind, doc.pedido, cabecalho->toInt("CODIGOFORNECEDOR"));

  auto opcoes = documents::CalcOptions::fromWindow(kind, doc.incItens, doc.semIpi, doc.semSt, 0, 1);
  // Keeps the zeros just written to the header; only the items take the results of this
  // calculation.
  opcoes.writeHeader = false;
  opcoes.writeCopy = false;
  opcoes.parEmp = doc.parEmp;
  g.calculo = documents::calculaTotaisPedido(dm, kind, doc.pedido, opcoes);
  t.commit();
  return g;
}

}  // namespace

}  // namespace docwindow::importacao
