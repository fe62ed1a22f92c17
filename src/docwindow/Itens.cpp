/*
 * Takes an item from what is typed in the entry window to its stored row, and keeps the rows the
 * items grid shows. Quantities per size are mapped onto the T columns, the price is worked out
 * from the discounts and taxes, and gravaItem writes the item, its discount rows and the cleared
 * header totals in one transaction. What gravaItem returns lets ItensDaGrade::comItem refresh a
 * single row and still notice changes made at other workstations, by comparing counts, sums and
 * row versions. The lookups of products and of the last purchase only read.
 */
#include "docwindow/Itens.h"

#include <cmath>

#include "docwindow/Capa.h"
#include "documents/Calculation.h"
#include "documents/DocumentTables.h"
#include "platform/core/Format.h"
#include "registry/productlookup/Simulacao.h"

namespace docwindow {

using core::Exact;
using core::Money;
using data::Records;
using data::Where;
using documents::Error;

namespace {

// Brings an exact result back to Money. The price formulas carry on from these results, so moving
// or dropping a call can change the last digits of a stored price.
Money c4(const Exact& e) { return e.toMoney(); }
Exact pct(Money d) { return Exact::percent(d); }

// A collection of "." or ".." counts as none, just like a blank one.
bool porColecao(const QString& colecao) {
  const QString c = colecao.trimmed();
  return !c.isEmpty() && c != QLatin1String(".") && c != QLatin1String("..");
}

// The supplier is matched on COD_LINHA and the collection on LINHA. Without a real collection the
// search runs over the supplier's products in all collections.
Where produtosDe(int fornecedor, const QString& colecao) {
  Where w = Where::eq("COD_LINHA", fornecedor);
  if (porColecao(colecao)) w.andEq("LINHA", colecao);
  return w;
}

QVector<registry::catalogo::Produto> produtos(const QVector<data::Row>& linhas) {
  QVector<registry::catalogo::Produto> out;
  for (const data::Row& r : linhas) out.push_back(registry::catalogo::produtoDaLinha(r));
  return out;
}

// A size field's quantity as a whole number; 0 when it is not one.
int inteiro(const QString& t) {
  bool ok = false;
  const int v = t.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// Text that is not a number reads as zero, so the checks for a zero value or quantity refuse it as
// well.
Money numero(const QString& t) { return core::parseBrMoney(t).value_or(Money()); }

// The percentage list as the item's DES column keeps it: "10% 5% ".
QString textoDescontos(const std::vector<Money>& lista) {
  QString s;
  for (const Money& m : lista) s += m.toPlainText(QLatin1Char(',')) + QStringLiteral("% ");
  return s;
}

std::vector<Money> percentuais(const QVector<data::Row>& linhas) {
  std::vector<Money> out;
  for (const data::Row& r : linhas) out.push_back(r.toMoney("PERCENTUAL"));
  return out;
}

// Product and colour go through discountProduct and discountColour before they are compared.
// gravaItem stores its discount rows with the same conversions, and both sides must keep using
// them or an item's discounts are no longer found.
Where doProdutoCor(int pedido, const QString& produto, const QString& cor) {
  return Where::eq("PEDIDO", pedido)
      .andEq("PRODUTO", documents::discountProduct(produto))
      .andEq("COR", documents::discountColour(cor));
}

}  // namespace

// ---- the product

QVector<registry::catalogo::Produto> produtosDoCodigo(db::Connection& trans, int fornecedor, const QString& colecao,
                                                      const QString& codigo) {
  return produtos(Records(trans).list("PRODUTO", produtosDe(fornecedor, colecao).andEq("COD_DA_FABRICA", codigo)));
}

QVector<registry::catalogo::Produto> produtosParecidos(db::Connection& trans, int fornecedor, const QString& colecao,
                                                       const QString& texto, int limite) {
  // Rows are fetched one at a time from an open statement instead of through list, so a short text
  // that matches much of the catalogue costs no more than limite rows.
  const db::Rows q = Records(trans).open(
      "PRODUTO", produtosDe(fornecedor, colecao).add("COD_DA_FABRICA", Where::Op::Containing, texto),
      {QStringLiteral("COD_DA_FABRICA")});
  q->exec();
  QVector<registry::catalogo::Produto> out;
  while (out.size() < limite && q->next()) out.push_back(registry::catalogo::produtoDaLinha(data::Row::of(*q)));
  // The loop can stop at the limit with rows still waiting, so the statement is closed here
  // instead of being left open.
  q->qt().finish();
  return out;
}

// No row for the supplier and client gives nullopt, which the caller can tell from a row whose
// rate is zero.
std::optional<Money> stDoCliente(db::Connection& trans, int fornecedor, int cliente) {
  const auto r = Records(trans).read("SUBTRIEMPCLI", Where::eq("CODREP", fornecedor).andEq("CODCLI", cliente));
  if (!r) return std::nullopt;
  return r->toMoney("PER");
}

// ---- quantities per size

Quantidades distribuiQuantidades(const QStringList& rotulosGrade, int seqTam, const QStringList& tamanhos,
                                 const QVector<ColunaTela>& tela, bool semGrade) {
  Quantidades q;
  if (semGrade) {
    // Without sizes the first column on screen holds the whole quantity, fractions included. The
    // type stays empty, and quantidadesDoItem later takes a blank TIPO as the sign of an item kept
    // this way.
    q.total = tela.isEmpty() ? Money() : numero(tela.first().quantidade);
    return q;
  }
  q.tipo = registry::catalogo::letraGrade(seqTam);
  Exact total;
  for (int n = 0; n < tamanhos.size() && n < kColunas && n < tela.size(); ++n) {
    // A quantity counts only when the label on screen is the product's size at the same position;
    // a column still labelled for another product is passed over.
    if (tela[n].rotulo != tamanhos[n]) continue;
    const int quantidade = inteiro(tela[n].quantidade);
    const int coluna = registry::catalogo::colunaDoTamanho(rotulosGrade, tamanhos[n]);
    // Column numbers start at 1, so a size in column 3 goes to t[2], stored as T3. Adding instead
    // of assigning keeps both quantities when two sizes share a column.
    if (coluna > 0) q.t[coluna - 1] += quantidade;
    total += Exact(Money::fromInt(quantidade));
  }
  q.total = c4(total);
  return q;
}

// Matches columns by the same rules as distribuiQuantidades, so that the sum shown while typing is
// the total the save arrives at. A change to the matching in one belongs in the other.
Money somaQuantidades(const QStringList& tamanhos, const QVector<ColunaTela>& tela, bool semGrade) {
  if (semGrade) return tela.isEmpty() ? Money() : numero(tela.first().quantidade);
  Money total;
  for (int n = 0; n < tamanhos.size() && n < kColunas && n < tela.size(); ++n)
    if (tela[n].rotulo == tamanhos[n]) total += Money::fromInt(inteiro(tela[n].quantidade));
  return total;
}

// The way back from distribuiQuantidades: a stored item becomes the texts of the screen's columns.
// The list has one text for each legend; a legend that is not the product's size at that position
// stays blank, while a matching size with nothing stored shows "0".
QStringList quantidadesDoItem(const data::Row& item, const QStringList& rotulosGrade, const QStringList& tamanhos,
                              const QStringList& legendasTela) {
  QStringList out;
  for (int n = 0; n < legendasTela.size(); ++n) out << QString();
  // A blank TIPO means the item was saved without sizes, so its total goes into the first column
  // alone.
  if (item.toText("TIPO").trimmed().isEmpty()) {
    if (!out.isEmpty()) out[0] = item.toMoney("QTDTOTAL").toPlainText(QLatin1Char(','));
    return out;
  }
  for (int n = 0; n < tamanhos.size() && n < legendasTela.size() && n < kColunas; ++n) {
    if (legendasTela[n] != tamanhos[n]) continue;
    const int coluna = registry::catalogo::colunaDoTamanho(rotulosGrade, tamanhos[n]);
    const QString t = QStringLiteral("T%1").arg(coluna);
    out[n] = coluna > 0 && !item.isNull(t) ? QString::number(item.toMoney(t).roundToInt()) : QStringLiteral("0");
  }
  return out;
}

// ---- the price

PrecoItem precoItem(const EntradaPreco& e) {
  // Example: value 100, discount 10, cascade 5, final 2, IPI 10, no ST, quantity 3. The net value
  // goes 100, 90, 85.5 and the final discount brings fin to 83.79; totDes reaches 16.21. IPI is
  // 8.379 a unit, 25.137 in all. With incItens the total is 83.79 * 3 + 25.137 = 276.507 and the
  // unit price 92.169; without it, 85.5 * 3 + 25.137 = 281.637 and 93.879.
  PrecoItem p;
  const Money p0 = e.valor;
  Money liq = p0;
  Money totDes;
  if (e.desconto.raw() != 0) {
    liq = c4(Exact(liq) - Exact(liq) * pct(e.desconto));
    totDes = c4(Exact(totDes) + Exact(p0) * pct(e.desconto));
  }
  Money base = liq;
  // Each rate applies to what the one before left, so 10 and then 5 on 100 leave 85.5, not 85.
  // base must move only after both liq and totDes have used it.
  for (const Money& d : e.cascata) {
    if (d.raw() == 0) continue;
    liq = c4(Exact(liq) - Exact(base) * pct(d));
    totDes = c4(Exact(totDes) + Exact(base) * pct(d));
    base = liq;
    // Only the item's own discounts are listed in des; rates taken from the list for all items
    // lower the price without being named here.
    if (e.cascataPropria) p.des += d.toPlainText(QLatin1Char(',')) + QLatin1Char(' ');
  }
  Money fin = liq;
  base = liq;
  for (const Money& d : e.finais) {
    if (d.raw() == 0) continue;
    fin = c4(Exact(fin) - Exact(base) * pct(d));
    // The final discounts enter totDes whatever incItens says: the taxes are worked out on the
    // fully discounted value even when the net price leaves those discounts out.
    totDes = c4(Exact(totDes) + Exact(base) * pct(d));
    base = fin;
  }
  // This is the one place where the final discounts reach the net price, and through it the line's
  // total.
  if (e.caixas.incItens) liq = fin;
  const Money i = e.caixas.semIpi ? Money() : e.ipi;
  const Money s = e.caixas.semSt ? Money() : e.st;
  const Money ipi = c4((Exact(p0) - Exact(totDes)) * pct(i));
  // With stSobreIpi the ST is charged on the value plus IPI: for 100 without discounts, IPI 10 and
  // ST 5, the base is 110 and the ST 5.5, against 5 on the bare value.
  const Money baseSt = e.regra.stSobreIpi ? c4(Exact(p0) + Exact(ipi) - Exact(totDes)) : c4(Exact(p0) - Exact(totDes));
  const Money st = c4(Exact(baseSt) * pct(s));
  // The taxes of one unit are already Money when they are multiplied by the quantity, so the
  // line's taxes are the unit's taxes times the quantity, not a rate on the line's value.
  const Money impostos = c4(Exact(ipi) * Exact(e.quantidade) + Exact(st) * Exact(e.quantidade));
  p.liquido = liq;
  p.total = c4(Exact(liq) * Exact(e.quantidade) + Exact(impostos));
  // A quantity of zero would divide by zero below. The unit price is then the net value without
  // taxes, and semQuantidade tells the caller so.
  if (e.quantidade.raw() == 0) {
    p.semQuantidade = true;
    p.unitario = liq;
  } else {
    p.unitario = p.total / e.quantidade;
  }
  return p;
}

DescontosItem descontosDoItem(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                              const QString& produto, const QString& cor) {
  // The product and colour's own discounts win over the temporary list in the local database; the
  // two are not mixed. proprios keeps which one was used, a distinction precoItem needs as
  // cascataPropria. The final discounts belong to the whole document, so they are read by its
  // number alone.
  DescontosItem d;
  Records doc(documents::documentConnection(dm, kind));
  d.cascata = percentuais(doc.list(kind.itemDiscountTable, doProdutoCor(pedido, produto, cor), {QStringLiteral("SEQ")}));
  d.proprios = !d.cascata.empty();
  if (!d.proprios)
    for (const auto& t : registry::productlookup::leDescontosTemporarios(dm.local())) d.cascata.push_back(t.percentual);
  d.finais = percentuais(doc.list(kind.finalDiscountTable, Where::eq("PEDIDO", pedido), {QStringLiteral("SEQ")}));
  return d;
}

// ---- check and save

std::optional<RecusaItem> validaItem(const QString& codigo, const QString& descricao, const QString& valor,
                                     const QVector<ColunaTela>& tela) {
  if (codigo.trimmed().isEmpty() || descricao.trimmed().isEmpty())
    return RecusaItem{QStringLiteral("Produto Inválido"), CampoItem::Codigo};
  // The checks run in the order of the fields and stop at the first refusal, which names the field
  // concerned.
  if (numero(valor).raw() == 0) return RecusaItem{QStringLiteral("Valor Unitário zerado"), CampoItem::Valor};
  // One column with a quantity other than zero is enough. A screen without columns ends in the
  // same refusal as one full of zeros.
  for (const ColunaTela& c : tela)
    if (numero(c.quantidade).raw() != 0) return std::nullopt;
  return RecusaItem{QStringLiteral("Quantidade zerada"), CampoItem::Descricao};
}

// SEQ is not part of the condition, so the key alone does not tell apart rows that differ only in
// their sequence.
std::optional<data::Row> itemDoDocumento(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                                         const ChaveProduto& chave, const QString& cor) {
  return Records(doc).read(kind.itemTable, Where::eq("PEDIDO", pedido)
                                               .andEq("FORNECEDOR", chave.rep)
                                               .andEq("CLASSE", chave.cla)
                                               .andEq("SEQUSUARIO", chave.seq)
                                               .andEq("COR", cor));
}

namespace {

// What the grid shows and the product key Enter on a row opens, not whole rows.
const QStringList& colunasDaGrade() {
  static const QStringList colunas = [] {
    // ITEM must stay first: comItem and comoGuardados read a row's number from position 0. The
    // size columns follow the thirteen named ones, so T1 stands at position 13.
    QStringList c{QStringLiteral("ITEM"),          QStringLiteral("PRODUTO"),    QStringLiteral("DESCRICAO"),
                  QStringLiteral("COMPLEMENTO"),   QStringLiteral("VALORDIGITADO"), QStringLiteral("QTDTOTAL"),
                  QStringLiteral("PRECOUNITARIO"), QStringLiteral("PERCDES"),    QStringLiteral("IPIPER"),
                  QStringLiteral("SUBTRI"),        QStringLiteral("FORNECEDOR"), QStringLiteral("CLASSE"),
                  QStringLiteral("SEQUSUARIO")};
    for (int n = 1; n <= kColunas; ++n) c << QStringLiteral("T%1").arg(n);
    return c;
  }();
  return colunas;
}

// Each row's version, where the engine keeps them: rows can then be told
// to be the stored ones.
bool comVersoes(const db::Connection& doc) { return doc.driver() == db::Connection::Driver::Firebird; }

// Through the record layer's kept statements: an opening, or the row of
// an item just saved, prepares nothing. The value with taxes comes too,
// after the grid's columns, for the totals, and the row's version.
QVector<data::Row> leItensDaGrade(db::Connection& doc, const documents::DocumentKind& kind, const Where& onde) {
  // The extra columns go after the grid's own because poe cuts each row back to the grid's width
  // once it has taken them. The order by ITEM matters too: comItem finds its place by binary
  // search, and comoGuardados takes the last row for the highest number.
  static const QStringList colunas = colunasDaGrade() + QStringList{QStringLiteral("VALLIQCOMIMP")};
  static const QStringList comVersao = colunas + QStringList{QLatin1String(data::kRecordVersion)};
  return Records(doc).list(kind.itemTable, onde, {QStringLiteral("ITEM")}, comVersoes(doc) ? comVersao : colunas);
}

// What the items as stored are checked by: their count, the highest
// number and sequence, the sums of the quantity and of the value with
// taxes, and the sum and highest of their versions.
void colunasDaConferencia(const db::Connection& doc, QStringList& somadas, QStringList& maiores) {
  somadas << QStringLiteral("QTDTOTAL") << QStringLiteral("VALLIQCOMIMP");
  maiores << QStringLiteral("ITEM") << QStringLiteral("SEQ");
  // The version is asked for only where the engine keeps one. Its presence in the sums is what
  // tells comItem, comoGuardados and figurasDoLimite that versions can be compared.
  if (comVersoes(doc)) {
    somadas << QLatin1String(data::kRecordVersion);
    maiores << QLatin1String(data::kRecordVersion);
  }
}

// The columns of the bound's figures, each once.
const QStringList& colunasDasFiguras() {
  // A column wanted for more than one figure, say both summed and counted, is kept once. Its
  // position in this list is also its place within a row's stretch of m_figuras and its bit in
  // m_presentes, so the order must hold while the program runs.
  static const QStringList nomes = [] {
    const documents::ColunasDoLimite& limite = documents::colunasDoLimite();
    QStringList n;
    for (const QStringList* l : {&limite.somadas, &limite.maiores, &limite.menores, &limite.contadas})
      for (const QString& c : *l)
        if (!n.contains(c)) n << c;
    return n;
  }();
  return nomes;
}

// Where each of them stands among the grid's fields (empty if one is not there).
const std::vector<int>& indicesDasFiguras() {
  static const std::vector<int> indices = [] {
    std::vector<int> i;
    for (const QString& c : colunasDasFiguras()) {
      const int k = int(colunasDaGrade().indexOf(c));
      // One missing column empties the whole list, and figurasDoLimite then gives up, since a part
      // of the figures would not make up the bound.
      if (k < 0) return std::vector<int>();
      i.push_back(k);
    }
    return i;
  }();
  return indices;
}

}  // namespace

// Keeps one row's figures as plain numbers so that later sums need no QVariant conversions.
// m_figuras is a single flat array: with 5 figures a row, row 2 fills places 10 to 14. The row
// must already be in m_linhas, as its values are read from there; nova opens a new stretch,
// otherwise the old one is overwritten.
void ItensDaGrade::poeFiguras(size_t linha, bool nova) const {
  const std::vector<int>& indices = indicesDasFiguras();
  const size_t n = indices.size();
  if (nova) {
    m_figuras.insert(m_figuras.begin() + std::ptrdiff_t(linha * n), n, 0.0);
    m_presentes.insert(m_presentes.begin() + std::ptrdiff_t(linha), 0u);
  }
  double* f = m_figuras.data() + linha * n;
  quint32 presentes = 0;
  const QVector<QVariant>& l = m_linhas[linha];
  for (size_t k = 0; k < n; ++k) {
    const QVariant& v = l[indices[k]];
    f[k] = 0;
    // A null leaves 0 in the array but no bit in presentes, which is how a missing value is told
    // from a stored zero.
    if (v.isNull()) continue;
    f[k] = v.toDouble();
    presentes |= 1u << k;
  }
  m_presentes[linha] = presentes;
}

// Puts a row into the vectors that run side by side: position i of m_linhas, m_valores and
// m_versoes, and of the figures once they exist, is the same item. With nova the row goes in
// before pos; otherwise it replaces the one there. Changing one vector without the others would
// pair an item with another's values.
void ItensDaGrade::poe(std::vector<QVector<QVariant>>::iterator pos, const data::Row& linha, bool nova) {
  QVector<QVariant> v = linha.values();
  v.resize(m_campos.size());
  const ValoresItem valores{linha.toMoney("QTDTOTAL"), linha.toMoney("VALLIQCOMIMP")};
  // The place is turned into an index, and the other two iterators are found, before anything is
  // inserted: an insertion into m_linhas leaves pos unusable.
  const auto n = pos - m_linhas.begin();
  const auto i = m_valores.begin() + n;
  const auto versao = m_versoes.begin() + n;
  const qint64 agora = linha.toInt64(QLatin1String(data::kRecordVersion));
  if (nova) {
    m_linhas.insert(pos, std::move(v));
    m_valores.insert(i, valores);
    m_versoes.insert(versao, agora);
  } else {
    *pos = std::move(v);
    *i = valores;
    *versao = agora;
  }
  // Once the figures have been built, each row put in keeps them up to date; before that there is
  // nothing to maintain.
  if (m_comFiguras) poeFiguras(size_t(n), nova);
}

// Reads the document's rows afresh. They arrive in item order, so each is put at the end. The
// figures for the limit are not built here but on the first call of figurasDoLimite.
std::shared_ptr<const ItensDaGrade> ItensDaGrade::le(db::Connection& doc, const documents::DocumentKind& kind,
                                                     int pedido) {
  auto out = std::make_shared<ItensDaGrade>();
  out->m_campos = colunasDaGrade();
  const QVector<data::Row> linhas = leItensDaGrade(doc, kind, Where::eq("PEDIDO", pedido));
  out->m_comVersoes = comVersoes(doc);
  out->m_linhas.reserve(size_t(linhas.size()));
  out->m_valores.reserve(size_t(linhas.size()));
  out->m_versoes.reserve(size_t(linhas.size()));
  for (const data::Row& l : linhas) out->poe(out->m_linhas.end(), l, true);
  return out;
}

// Gives a new set of rows with one item added, changed or taken out, leaving this one as it was
// for whoever still holds it. linha, when given, receives the item's row, or -1 when all the rows
// had to be read again. gravado, the result of the save, spares a summary query when it is for
// this item and carries antes.
std::shared_ptr<const ItensDaGrade> ItensDaGrade::comItem(db::Connection& doc, const documents::DocumentKind& kind,
                                                          int pedido, int item, int* linha,
                                                          const ItemGravado* gravado) const {
  auto out = std::make_shared<ItensDaGrade>(*this);
  // With the rows in item order, the search gives either the item's row or the place where it must
  // go in to keep that order.
  const auto pos = std::lower_bound(out->m_linhas.begin(), out->m_linhas.end(), item,
                                    [](const QVector<QVariant>& l, int i) { return l[0].toInt() < i; });
  // The index is kept because pos is no longer valid after poe inserts a row; the check further
  // down finds the saved row by naGrade.
  const size_t naGrade = size_t(pos - out->m_linhas.begin());
  if (linha) *linha = int(naGrade);
  const bool tinha = pos != out->m_linhas.end() && (*pos)[0].toInt() == item;
  Where onde = Where::eq("PEDIDO", pedido);
  // by the table's key the engine goes to the row, not through the order's
  if (gravado && gravado->item == item)
    onde.andEq("FORNECEDOR", gravado->chave.rep)
        .andEq("CLASSE", gravado->chave.cla)
        .andEq("SEQUSUARIO", gravado->chave.seq)
        .andEq("COR", gravado->cor)
        .andEq("SEQ", gravado->seq);
  const QVector<data::Row> q = leItensDaGrade(doc, kind, onde.add("ITEM", Where::Op::Eq, item));
  if (q.isEmpty()) {
    // The item is no longer stored, so its row leaves the grid; one the grid did not have needs
    // nothing.
    if (tinha) {
      out->m_valores.erase(out->m_valores.begin() + (pos - out->m_linhas.begin()));
      out->m_versoes.erase(out->m_versoes.begin() + (pos - out->m_linhas.begin()));
      if (out->m_comFiguras) {
        const auto n = colunasDasFiguras().size();
        const auto p = pos - out->m_linhas.begin();
        out->m_figuras.erase(out->m_figuras.begin() + p * n, out->m_figuras.begin() + (p + 1) * n);
        out->m_presentes.erase(out->m_presentes.begin() + p);
      }
      // Erased last, as the positions in the other vectors are worked out from pos, and this erase
      // makes it invalid.
      out->m_linhas.erase(pos);
    }
  } else {
    out->poe(pos, q.first(), !tinha);
  }
  // another workstation's items (added, changed or gone since these rows
  // were read) are shown too: then the rows are read again whole, and no
  // one row is the change. The items as stored are those the save read
  // with the row it wrote, as it stands now; else they are read.
  Records::Summary guardados;
  // antes was read in the save's transaction before the item was written. Bringing it forward by
  // the saved item's own change gives what the table should hold now; a difference from the grid's
  // rows then means that they were out of date.
  if (gravado && gravado->item == item && gravado->antes && !q.isEmpty()) {
    // the row as it stands now, where the grid put it
    const ValoresItem& agora = out->m_valores[naGrade];
    guardados = *gravado->antes;
    guardados.count += gravado->novo ? 1 : 0;
    guardados.max.insert(QStringLiteral("ITEM"), std::max(guardados.max.value(QStringLiteral("ITEM")).toInt(), item));
    // Takes out the item's old value and puts in the new one: with 30 stored in all and an item
    // going from 5 to 8, the sum becomes 30 - 5 + 8 = 33. For a new item the old value is 0.
    const auto soma = [&](const char* coluna, double antes, core::Money depois) {
      const QString c = QLatin1String(coluna);
      guardados.sum.insert(c, guardados.sum.value(c).toDouble() - antes + depois.toDouble());
    };
    soma("QTDTOTAL", gravado->novo ? 0 : gravado->qtdAntes, agora.qtd);
    soma("VALLIQCOMIMP", gravado->novo ? 0 : gravado->valorAntes, agora.valor);
    const QString versao = QLatin1String(data::kRecordVersion);
    if (guardados.sum.contains(versao)) {
      const qint64 escrita = out->m_versoes[naGrade];
      // The old version gives way to the one just read. With a sum of 900 and a highest of 400, a
      // row going from 300 to 500 makes them 1100 and 500.
      guardados.sum.insert(versao, guardados.sum.value(versao).toLongLong() -
                                       (gravado->novo ? 0 : gravado->versaoAntes) + escrita);
      guardados.max.insert(versao, std::max(guardados.max.value(versao).toLongLong(), escrita));
    }
  } else {
    QStringList somadas, maiores;
    colunasDaConferencia(doc, somadas, maiores);
    guardados = Records(doc).summary(kind.itemTable, Where::eq("PEDIDO", pedido), somadas, maiores);
  }
  // Any mismatch discards the patched copy and reads the document again; -1 tells the caller that
  // no single row accounts for the change.
  if (!out->comoGuardados(guardados)) {
    if (linha) *linha = -1;
    return le(doc, kind, pedido);
  }
  return out;
}

// Compares a summary of the table with the rows held here, from the cheapest test to the
// strictest: count, highest item number, sums of quantity and value, then versions. A false result
// costs only a new reading, so in doubt the answer is false.
bool ItensDaGrade::comoGuardados(const Records::Summary& s) const {
  if (s.count != count()) return false;
  if (m_linhas.empty()) return true;
  if (s.max.value(QStringLiteral("ITEM")).toInt() != m_linhas.back()[0].toInt()) return false;
  core::Money qtd, valor;
  for (const ValoresItem& v : m_valores) {
    qtd += v.qtd;
    valor += v.valor;
  }
  // each row's value was rounded to the cent's hundredth when read
  const double folga = 0.00005 * double(m_valores.size()) + 1e-6;
  if (std::fabs(s.sum.value(QStringLiteral("QTDTOTAL")).toDouble() - qtd.toDouble()) > folga ||
      std::fabs(s.sum.value(QStringLiteral("VALLIQCOMIMP")).toDouble() - valor.toDouble()) > folga)
    return false;
  // a row written since these were read (here or elsewhere) has another version
  const QString versao = QLatin1String(data::kRecordVersion);
  // Without versions in the summary the sums are all there is to go by. When the summary has them
  // but these rows were read without them, the match cannot be confirmed and counts as failed.
  if (!s.sum.contains(versao)) return true;
  if (!m_comVersoes) return false;
  qint64 soma = 0, maior = 0;
  for (const qint64 v : m_versoes) {
    soma += v;
    maior = std::max(maior, v);
  }
  // Sum and highest are compared together: a rewritten row changes its version and so the sum, and
  // the highest is a second check against changes that cancel out in the sum.
  return s.sum.value(versao).toLongLong() == soma && s.max.value(versao).toLongLong() == maior;
}

// Works out the figures of the limit's bound from the rows in memory, sparing the engine that work
// during a save. It answers only when versions show the rows to be the stored ones; nullopt sends
// gravaItem to the full summary query.
std::optional<Records::Summary> ItensDaGrade::figurasDoLimite(const Records::Summary& guardados) const {
  if (!m_comVersoes || !guardados.sum.contains(QLatin1String(data::kRecordVersion)) || !comoGuardados(guardados))
    return std::nullopt;
  const QStringList& nomes = colunasDasFiguras();
  // one bit a figure in m_presentes
  if (indicesDasFiguras().empty() || nomes.size() > 32 || m_campos != colunasDaGrade()) return std::nullopt;
  // Built on first use and kept: poe and comItem maintain the figures from then on, and the copy
  // comItem makes carries them along.
  if (!m_comFiguras) {
    m_figuras.clear();
    m_presentes.clear();
    m_figuras.resize(m_linhas.size() * size_t(nomes.size()));
    m_presentes.resize(m_linhas.size());
    for (size_t i = 0; i < m_linhas.size(); ++i) poeFiguras(i, false);
    m_comFiguras = true;
  }
  struct Coluna {
    double soma = 0, maior = 0, menor = 0;
    int presentes = 0;
  };
  const size_t n = size_t(nomes.size());
  std::vector<Coluna> colunas(n);
  for (size_t i = 0; i < m_linhas.size(); ++i) {
    const double* f = m_figuras.data() + i * n;
    const quint32 presentes = m_presentes[i];
    for (size_t k = 0; k < n; ++k) {
      // as the engine sums them up: the rows holding a value
      if (!(presentes & (1u << k))) continue;
      Coluna& c = colunas[k];
      c.soma += f[k];
      // The first value found sets both highest and lowest, instead of being compared with the
      // initial 0. A column holding only -3 thus has a highest of -3.
      c.maior = c.presentes ? std::max(c.maior, f[k]) : f[k];
      c.menor = c.presentes ? std::min(c.menor, f[k]) : f[k];
      ++c.presentes;
    }
  }
  // The lookup finds its column because colunasDasFiguras was put together from these same four
  // lists.
  const auto de = [&](const QString& c) -> const Coluna& { return colunas[size_t(nomes.indexOf(c))]; };
  // NULL over no rows holding a value
  const auto valor = [](const Coluna& k, double d) { return k.presentes ? QVariant(d) : QVariant(); };
  const documents::ColunasDoLimite& limite = documents::colunasDoLimite();
  // Starts from the summary it was given, so the count, the highest ITEM and SEQ and the versions
  // remain in the result; the save numbers new items from them and comItem checks against them.
  Records::Summary out = guardados;
  for (const QString& c : limite.somadas) out.sum.insert(c, valor(de(c), de(c).soma));
  for (const QString& c : limite.maiores) out.max.insert(c, valor(de(c), de(c).maior));
  for (const QString& c : limite.menores) out.min.insert(c, valor(de(c), de(c).menor));
  for (const QString& c : limite.contadas) out.present.insert(c, de(c).presentes);
  return out;
}

QVector<QVector<QVariant>> ItensDaGrade::read(int first, int n) const {
  QVector<QVector<QVariant>> out;
  // A range reaching past either end is cut to the rows there are: first -2 with n 5 gives rows 0
  // to 2.
  for (int i = std::max(0, first); i < first + n && i < count(); ++i) out.push_back(m_linhas[size_t(i)]);
  return out;
}

TotaisItens ItensDaGrade::totais(bool porUnidade) const { return somaTotais(m_valores, porUnidade); }

ItemGravado gravaItem(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, const ItemDigitado& it,
                      AcaoItem acao, const Caixas& caixas) {
  return gravaItem(dm, descritorDe(kind), pedido, it, acao, caixas);
}

// Saves one item in a single transaction: finds the row of the same key, clears the header's
// totals, settles the discounts, works out quantity and price, tries the document's limit and
// writes the row. Two outcomes return without saving and must be checked by the caller: jaLancado,
// when the product is already in the document, and recusaLimite, when the total would grow too
// large. linhas, the rows the window holds, may be null and serves only to save a larger summary.
ItemGravado gravaItem(data::DataModule& dm, const Descritor& d, int pedido, const ItemDigitado& it, AcaoItem acao,
                      const Caixas& caixas, const ItensDaGrade* linhas) {
  const documents::DocumentKind& kind = *d.kind;
  const PrecoItens& regra = d.preco;
  ItemGravado out;
  // Free items share one key, so they are told apart by their sequence.
  const ChaveProduto chave = it.livre ? chaveLivre() : it.chave;
  // The colour is part of the item's key, so a blank one is stored as "." and must be looked up as
  // "." too.
  const QString cor = it.cor.trimmed().isEmpty() ? QStringLiteral(".") : it.cor;
  // the grid and the list for all items live in the other databases: read first
  QStringList rotulos;
  if (!it.livre && !it.semGrade)
    rotulos = registry::catalogo::rotulosGrade(dm.trans(), chave.rep, it.seqTam).value_or(QStringList());
  std::vector<Money> todos;
  for (const auto& t : registry::productlookup::leDescontosTemporarios(dm.local())) todos.push_back(t.percentual);
  out.listaParaTodos = !todos.empty();

  try {
    db::Connection& doc = documents::documentConnection(dm, kind);
    // a transaction of its own rather than the driver's, so that its
    // statements stay prepared from one save to the next; everything below
    // goes through r. As the driver's would, it waits for rows another
    // workstation holds, and refuses inside one of the driver's.
    db::MultiTransaction w({&doc}, {.wait = true, .nullsAsQtDriver = true});
    Records r(w, doc);
    const Where doPedido = Where::eq("PEDIDO", pedido);
    const Where daChave = Where(doPedido)
                              .andEq("FORNECEDOR", chave.rep)
                              .andEq("CLASSE", chave.cla)
                              .andEq("SEQUSUARIO", chave.seq)
                              .andEq("COR", cor);
    // of the item there, what the save takes (its row holds 39 columns and
    // a blob)
    std::optional<data::Row> existente;
    // A free item, or one saved with Inclui, is not looked up: it goes in as a new row even if one
    // with the same key is there.
    if (!it.livre && acao != AcaoItem::Inclui) {
      static const QStringList doExistente = [] {
        QStringList c{QStringLiteral("ITEM"), QStringLiteral("SEQ"), QStringLiteral("QTDTOTAL"), QStringLiteral("TIPO"),
                      QStringLiteral("VALLIQCOMIMP")};
        for (int k = 1; k <= kColunas; ++k) c << QStringLiteral("T%1").arg(k);
        return c;
      }();
      static const QStringList comVersao = doExistente + QStringList{QLatin1String(data::kRecordVersion)};
      existente = r.read(kind.itemTable, daChave, comVersoes(doc) ? comVersao : doExistente);
    }
    // Nova stops here, before the first write, and leaves it to the caller to choose between
    // changing, adding to or repeating the item.
    if (existente && acao == AcaoItem::Nova) {
      out.jaLancado = true;
      return out;
    }
    // Altera and Soma on an item that is not there fall through to a plain insertion.
    const bool altera = existente && (acao == AcaoItem::Altera || acao == AcaoItem::Soma);

    // until the next calculation the header shows no totals
    // also holds the header: its deletion at another workstation goes first or waits
    if (r.update(kind.headerTable, doPedido, {{"VALORPEDIDO", 0.0}, {"QTDTOTAL", 0.0}}) == 0)
      throw documents::Error(QStringLiteral("%1 %2 não existe mais (foi %3 em outra estação): o item não foi "
                                            "gravado")
                                 .arg(documents::comArtigoNoInicio(kind))
                                 .arg(pedido)
                                 .arg(documents::concorda(kind, QStringLiteral("excluído"))));
    // what the header's totals show until the next calculation, read with
    // the save rather than again after it
    // (with the invoice's share the limit's bound takes)
    documents::LidosDoLimite lidos;
    {
      // The header tables differ between document kinds, so each column is asked for only where
      // the table defines it; a kind with neither skips the query.
      const data::TableDef& capa = data::tableDef(kind.headerTable);
      const bool totDes = capa.column(QStringLiteral("TOTDES"));
      const bool parte = (kind.calc.splitInvoice || kind.calc.shareDiscounts) && capa.column(QStringLiteral("PERNFPF"));
      QStringList colunas;
      if (totDes) colunas << QStringLiteral("TOTDES");
      if (parte) colunas << QStringLiteral("PERNFPF");
      if (!colunas.isEmpty()) {
        if (const auto lida = r.read(kind.headerTable, doPedido, colunas)) {
          if (totDes) out.totDesCapa = lida->toMoney("TOTDES");
          if (parte) lidos.parteNf = lida->toDouble("PERNFPF");
        }
      }
    }

    out.chave = chave;
    out.cor = cor;
    // the document's items as they stand, read once: the new item's number
    // and sequence after the last, and what the grid's rows are checked
    // against after the save (the header is held: another workstation's
    // item save waits for this one)
    // (with the figures a bound of the document's total is made of: those
    // of the rows the window holds when they are the stored ones, else
    // summed up by the engine)
    {
      QStringList somadas, maiores;
      colunasDaConferencia(doc, somadas, maiores);
      if (linhas) {
        // The short summary, with just the columns of the check, is enough to tell whether the
        // window's rows are current.
        out.antes = linhas->figurasDoLimite(r.summary(kind.itemTable, doPedido, somadas, maiores));
      }
      if (!out.antes) {
        const documents::ColunasDoLimite& limite = documents::colunasDoLimite();
        for (const QString& c : limite.somadas)
          if (!somadas.contains(c)) somadas << c;
        maiores << limite.maiores;
        out.antes = r.summary(kind.itemTable, doPedido, somadas, maiores, limite.menores, limite.contadas);
      }
    }
    // A changed item keeps its number and sequence. The values it had before are handed back so
    // that comItem can take them out of the sums.
    if (altera) {
      out.item = existente->toInt("ITEM");
      out.seq = existente->toInt("SEQ");
      out.novo = false;
      out.qtdAntes = existente->toDouble("QTDTOTAL");
      out.valorAntes = existente->toDouble("VALLIQCOMIMP");
      out.versaoAntes = existente->toInt64(QLatin1String(data::kRecordVersion));
    } else {
      // Both numbers follow the highest in the document: after item 7 comes 8. In an empty
      // document the maximum is null, which reads as 0, so the first item is 1.
      out.item = out.antes->max.value(QStringLiteral("ITEM")).toInt() + 1;
      out.seq = out.antes->max.value(QStringLiteral("SEQ")).toInt() + 1;
    }

    // the discounts: the product and colour's own rows, else the list for
    // all items stored as theirs
    // (read once: the pending rows and the item's last sequence are among
    // them; the header held above keeps other item saves out meanwhile)
    const Where descontos = doProdutoCor(pedido, it.produto, cor);
    const QVector<data::Row> doProduto = r.list(kind.itemDiscountTable, descontos, {QStringLiteral("SEQ")});
    std::vector<Money> cascata = percentuais(doProduto);
    const bool proprios = !cascata.empty();
    QVector<data::Row> linhas;
    int ultima = 0;  // the highest sequence of the rows already on an item
    for (const data::Row& l : doProduto) {
      // Rows under kPendingItem were entered before the item had a number; the others already
      // belong to an item of this product and colour, and their sequences must not be used again.
      if (l.toInt("ITEM") == documents::kPendingItem) linhas << l;
      else ultima = std::max(ultima, l.toInt("SEQ"));
    }
    if (!proprios && !todos.empty()) {
      // none there: the list's rows go in pending, then move on as the others
      int seq = 0;
      for (const Money& m : todos) {
        const QVariantMap p{{QStringLiteral("PRODUTO"), documents::discountProduct(it.produto)},
                            {QStringLiteral("COR"), documents::discountColour(cor)},
                            {QStringLiteral("PERCENTUAL"), m.toDouble()}};
        r.insert(kind.itemDiscountTable, {{"PEDIDO", pedido},
                                          {"ITEM", documents::kPendingItem},
                                          {"PRODUTO", p.value(QStringLiteral("PRODUTO"))},
                                          {"COR", p.value(QStringLiteral("COR"))},
                                          {"SEQ", ++seq},
                                          {"PERCENTUAL", m.toDouble()}});
        linhas << data::Row::fromMap(p);
      }
      // The list's rates now act as the cascade, but proprios stays false, so precoItem does not
      // name them in des.
      cascata = todos;
    }
    // the pending rows move onto the item, after its last row
    const Where pendentes = Where(descontos).andEq("ITEM", documents::kPendingItem);
    if (!linhas.isEmpty()) {
      // Numbering goes on from the last sequence in use: with 2 the highest, two pending rows
      // become 3 and 4.
      int seq = ultima;
      r.remove(kind.itemDiscountTable, pendentes);
      for (const data::Row& l : linhas)
        r.insert(kind.itemDiscountTable, {{"PEDIDO", pedido},
                                          {"ITEM", out.item},
                                          {"PRODUTO", l.toText("PRODUTO")},
                                          {"COR", l.toText("COR")},
                                          {"SEQ", ++seq},
                                          {"PERCENTUAL", l.toDouble("PERCENTUAL")}});
    }

    // A free item is handled as one without sizes, whatever semGrade says, because no size labels
    // were read for it.
    Quantidades q = distribuiQuantidades(rotulos, it.seqTam, it.tamanhos, it.tela, it.livre || it.semGrade);
    // Soma adds the typed quantities to the stored ones. With T1 = 2 and T2 = 3 stored and 1 typed
    // for T1, T1 becomes 3 and the total 1 + 5 = 6. The price is then worked out on the new total
    // with the values typed now, not with those stored.
    if (altera && acao == AcaoItem::Soma) {
      Exact soma;
      for (int k = 0; k < kColunas; ++k) {
        const double antes = existente->toDouble(QStringLiteral("T%1").arg(k + 1));
        q.t[k] += antes;
        soma += Exact(Money::fromDouble(antes));
      }
      // without sizes the stored total is what there was
      q.total = q.total + (it.livre || it.semGrade ? existente->toMoney("QTDTOTAL") : c4(soma));
      // Quantities typed without sizes bring no type; the stored one is kept so that the row's T
      // columns can still be read back by size.
      if (q.tipo.isEmpty()) q.tipo = existente->toText("TIPO");
    }

    EntradaPreco e;
    e.valor = it.valor;
    e.desconto = it.desconto;
    e.ipi = it.ipi;
    e.st = it.st;
    e.quantidade = q.total;
    e.cascata = cascata;
    e.cascataPropria = proprios;
    // Read through r, within the save's transaction, and handed to the limit check as well, so
    // that price and bound use the same final discounts.
    e.finais = percentuais(r.list(kind.finalDiscountTable, doPedido, {QStringLiteral("SEQ")}));
    lidos.descontosFinais = e.finais;
    e.caixas = caixas;
    e.regra = regra;
    out.preco = precoItem(e);
    // This goes into VALLIQCOMIMP, the column the grid's totals are summed from: the price of one
    // unit or of the whole line, as the document kind has it.
    const Money comImpostos = regra.comImpostosPorUnidade ? out.preco.unitario : out.preco.total;

    // a line that would take the document past what its totals can hold
    // is refused here, not by the calculation once the line is stored
    {
      documents::ItemInput linha;
      linha.pedido = pedido;
      linha.fornecedor = chave.rep;
      linha.classe = chave.cla;
      linha.seqUsuario = chave.seq;
      linha.cor = cor;
      linha.seq = out.seq;
      linha.item = out.item;
      linha.produto = it.produto;
      linha.valorDigitado = it.valor;
      linha.qtdTotal = q.total;
      for (int k = 0; k < kColunas; ++k) linha.sizes[k] = Money::fromDouble(q.t[k]);
      linha.percDes = it.desconto;
      linha.ipiPer = it.ipi;
      linha.subTri = it.st;
      linha.discounts = cascata;
      const auto opcoes = documents::CalcOptions::fromWindow(kind, caixas.incItens, caixas.semIpi, caixas.semSt, 9, 1);
      // The line is tried against antes, the figures from before this save, so it must not have
      // been written yet. The call moves linha away; it cannot be used afterwards.
      if (const auto recusa = documents::recusaPeloLimite(dm, kind, pedido, opcoes, std::move(linha), &*out.antes, &r, lidos)) {
        out.recusaLimite = *recusa + QStringLiteral(": o item não foi gravado");
        return out;  // nothing written: the transaction goes back
      }
    }

    documents::Row v;
    v.insert(QStringLiteral("PEDIDO"), pedido);
    v.insert(QStringLiteral("FORNECEDOR"), chave.rep);
    v.insert(QStringLiteral("CLASSE"), chave.cla);
    v.insert(QStringLiteral("SEQUSUARIO"), chave.seq);
    v.insert(QStringLiteral("COR"), cor);
    v.insert(QStringLiteral("SEQ"), out.seq);
    v.insert(QStringLiteral("ITEM"), out.item);
    v.insert(QStringLiteral("PRODUTO"), it.produto);
    v.insert(QStringLiteral("QTDTOTAL"), q.total.toDouble());
    v.insert(QStringLiteral("PRECOUNITARIO"), out.preco.liquido.toDouble());
    // the line's total whatever the unit price kept beside it: a document
    // not yet calculated (items imported, the page's save) shows no unit
    // price as its lines' totals
    v.insert(QStringLiteral("PRECOTOTAL"), regra.precoTotalLiquido ? c4(Exact(out.preco.liquido) * Exact(q.total)).toDouble()
                                                                   : out.preco.total.toDouble());
    v.insert(QStringLiteral("DESCRICAO"), it.descricao);
    v.insert(QStringLiteral("TIPO"), q.tipo.isEmpty() ? QVariant(QString()) : QVariant(q.tipo));
    for (int k = 0; k < kColunas; ++k) v.insert(QStringLiteral("T%1").arg(k + 1), q.t[k]);
    v.insert(QStringLiteral("PERCDES"), it.desconto.toDouble());
    v.insert(QStringLiteral("IPI"), 0.0);
    v.insert(QStringLiteral("IPIPER"), it.ipi.toDouble());
    v.insert(QStringLiteral("VALORDIGITADO"), it.valor.toDouble());
    // Kinds with desDaListaParaTodos store the text of the list for all items, even for an item
    // with discounts of its own; the others store what precoItem named.
    v.insert(QStringLiteral("DES"), regra.desDaListaParaTodos ? textoDescontos(todos) : out.preco.des);
    v.insert(QStringLiteral("COMPLEMENTO"), cor);
    v.insert(QStringLiteral("UNIDADE"), it.unidade);
    v.insert(QStringLiteral("SUBTRI"), it.st.toDouble());
    v.insert(QStringLiteral("VALLIQCOMIMP"), comImpostos.toDouble());
    v.insert(QStringLiteral("CODESC"), 0);
    v.insert(QStringLiteral("COMDES"), it.comDes);
    // SEQ narrows the update to the row that was read, since Inclui can have stored the same key
    // more than once.
    if (altera)
      r.update(kind.itemTable, Where(daChave).andEq("SEQ", out.seq), documents::itemValues(kind, v));
    else
      documents::insertItem(r, kind, v);
    // The cleared header totals, the discount rows and the item take effect together here; leaving
    // earlier by return or exception keeps none of them.
    w.commit();
  } catch (const db::Error& e) {
    // Database failures reach the window as documents::Error, with a sentence for the user in
    // front of the engine's text.
    throw Error(QStringLiteral("Não foi possível gravar o item: %1").arg(e.text()));
  }
  return out;
}

// ---------------------------------------------------------------- the last purchase

QStringList UltimaCompra::textos() const {
  const auto moeda = [](core::Money m) { return core::formatFloat(QStringLiteral("R$ ###,##0.00"), m); };
  return {QStringLiteral("Ult.Ped. %1 em: %2").arg(pedido).arg(core::formatDate(data)),
          QStringLiteral("Preço: ") + moeda(preco) + QStringLiteral("     S/Ipi: ") + moeda(valorDigitado) +
              QStringLiteral("     Qtd.: ") + core::formatFloat(QStringLiteral("###,##0"), quantidade)};
}

// Finds the client's latest other document with this supplier that holds the product. Headers come
// newest first, by date and then by number, and the current document is left out so that an item
// does not report itself. The items are queried header by header until one has the product; a
// client who never bought it costs one query for each document.
std::optional<UltimaCompra> ultimaCompra(data::DataModule& dm, const documents::DocumentKind& kind,
                                         const QString& produto, int cliente, int fornecedor, int pedidoAtual) {
  Records doc(documents::documentConnection(dm, kind));
  const auto capas = doc.list(kind.headerTable,
                              Where::eq("CODIGOFORNECEDOR", fornecedor)
                                  .andEq("CODIGOCLIENTE", cliente)
                                  .add("PEDIDO", Where::Op::Ne, pedidoAtual),
                              {QStringLiteral("DATAPEDIDO DESC"), QStringLiteral("PEDIDO DESC")},
                              {QStringLiteral("PEDIDO"), QStringLiteral("DATAPEDIDO")});
  for (const data::Row& c : capas) {
    const auto itens = doc.list(kind.itemTable, Where::eq("PEDIDO", c.toInt("PEDIDO")).andEq("PRODUTO", produto),
                                {QStringLiteral("ITEM")},
                                {QStringLiteral("PRECOUNITARIO"), QStringLiteral("VALORDIGITADO"), QStringLiteral("QTDTOTAL")});
    if (itens.isEmpty()) continue;
    UltimaCompra u;
    u.pedido = c.toInt("PEDIDO");
    u.data = c.toDate("DATAPEDIDO");
    // The product can stand on several lines of the document, for instance one per colour. Their
    // quantities are added up, while the prices come from the line with the highest item number:
    // lines of 10 and 5 show 15 at the second line's price.
    for (const data::Row& i : itens) u.quantidade = (core::Exact(u.quantidade) + core::Exact(i.toMoney("QTDTOTAL"))).toMoney();
    u.preco = itens.last().toMoney("PRECOUNITARIO");
    u.valorDigitado = itens.last().toMoney("VALORDIGITADO");
    return u;
  }
  return std::nullopt;
}

}  // namespace docwindow
