/*
 * Recalculates mobile orders with the shared document calculator, either from the stored tables or
 * from rows still in memory. Both paths take their rules from tipoCelular, so one order gives the
 * same figures either way. The stored path hands an order number to calculaTotaisPedido; the
 * in-memory path builds a DocumentInput, computes it and copies the results back into the caller's
 * rows. Representadas keeps each manufacturer's row and options for the life of the object, so a
 * run over many orders reads them once.
 */
#include "exchange/celular/Recalculo.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace exchange::celular {

// Built on the first call and shared afterwards by reference; callers compare and pass it on but
// cannot change it.
const documents::CalcRules& regrasCelular() {
  static const documents::CalcRules r = [] {
    using documents::Qty;
    documents::CalcRules c;
    c.qtyDiscounts = c.qtyTaxes = c.qtyValue = c.qtySplitIpi = c.qtySplitSt = Qty::SizeSum;
    c.roundUnitDiscount = false;
    c.discountTextListsZero = false;
    c.outletRule = false;
    c.shareDiscounts = false;
    c.splitInvoice = false;
    c.customerTaxSwitch = true;
    c.manufacturerIpiSwitch = false;
    c.taxBoxes = false;
    // the order's cascade always falls on the items (the box stays unticked)
    c.finalDiscounts = documents::FinalDiscounts::ItemsOrTotal;
    c.boxTickedMeansOnItems = false;
    c.wholeFallbackQuantity = false;
    c.priceColumnsFollowSettings = true;
    c.itemDiscountKey = documents::DiscountKey::ItemNumber;
    return c;
  }();
  return r;
}

// Starts from the ordinary order kind, so table and column names stay those of a desktop order;
// only the rules and the copy switch differ.
const documents::DocumentKind& tipoCelular() {
  static const documents::DocumentKind k = [] {
    documents::DocumentKind o = documents::orderKind();
    o.calc = regrasCelular();
    o.copyOnFullCalculation = false;
    return o;
  }();
  return k;
}

namespace {

// Base options for both paths. Callers add the manufacturer's settings on top; a new option set
// only in one caller would make the two paths give different figures.
documents::CalcOptions opcoesCelular() {
  documents::CalcOptions o;
  o.finalBoxTicked = false;
  o.writeCopy = false;
  return o;
}

}  // namespace

documents::CalcResult recalculaPedidoCelular(data::DataModule& dm, int pedido, int representada) {
  documents::CalcOptions o = opcoesCelular();
  if (representada > 0) o.parEmp = documents::loadParEmp(dm.trans(), representada);
  return documents::calculaTotaisPedido(dm, tipoCelular(), pedido, o);
}

// A manufacturer that does not exist is remembered too, as nullopt, so a wrong code costs one read
// for the whole run. The reference points into the hash: copy what you need before asking for
// another code, since an insertion can move the entries.
const std::optional<data::Row>& Representadas::row(int codigo) {
  auto it = m_rows.find(codigo);
  if (it == m_rows.end())
    it = m_rows.insert(codigo, data::Records(m_dm.trans()).read("REPRES", data::Where::eq("CODIGO", codigo)));
  return *it;
}

const documents::CalcOptions& Representadas::opcoes(int codigo) {
  auto it = m_opcoes.find(codigo);
  if (it != m_opcoes.end()) return *it;
  // This reference stays good below because the later insertion goes into m_opcoes, not into
  // m_rows.
  const std::optional<data::Row>& r = row(codigo);
  if (!r) throw documents::Error(QStringLiteral("Representada ") + QString::number(codigo) + QStringLiteral(" não encontrada"));
  documents::CalcOptions o = opcoesCelular();
  o.parEmp = documents::loadParEmp(m_dm.trans(), codigo);
  o.manufacturerNoIpi = r->toText("IPIINCIDE").trimmed() == QLatin1String("S");
  return *m_opcoes.insert(codigo, o);
}

namespace {

// A figure as the calculation takes it from its stored column: one no
// money can hold refuses the calculation.
core::Money dinheiroDe(const data::Values& v, const char* coluna) {
  const auto m = core::Money::checked(v.value(coluna).toDouble());
  // The exception type matters: calculaAntesDeGravar catches std::overflow_error and turns it into
  // the document error that names the order.
  if (!m) throw std::overflow_error("stored value beyond money");
  return *m;
}

}  // namespace

// The rows are changed only after the computation has succeeded, so an order refused for an
// overflow leaves capa and itens as they came.
void calculaAntesDeGravar(data::Values& capa, QVector<data::Values>& itens, const QVector<data::Values>& descontos,
                          const QVector<data::Values>& finais, bool clienteSemImposto,
                          const documents::CalcOptions& opcoes) {
  const documents::DocumentKind& kind = tipoCelular();
  // the input is built here for the mobile rules only: discounts by item
  // number, no outlet products, no shared discounts
  if (kind.calc.itemDiscountKey != documents::DiscountKey::ItemNumber || kind.calc.outletRule ||
      kind.calc.shareDiscounts)
    throw std::logic_error("calculaAntesDeGravar: rules it does not build for");
  const int pedido = capa.value("PEDIDO").toInt();
  documents::CalcResult res;
  // the items in the order the calculation reads them (ITEM, SEQ), each
  // knowing its row
  std::vector<int> ordem(size_t(itens.size()));
  // Sorting indexes instead of rows keeps itens in the caller's order. With ITEM 2 in row 0 and
  // ITEM 1 in row 1, ordem becomes {1, 0}, and the first result belongs to row 1.
  for (int i = 0; i < itens.size(); ++i) ordem[size_t(i)] = i;
  std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
    const int ia = itens[a].value("ITEM").toInt(), ib = itens[b].value("ITEM").toInt();
    return ia != ib ? ia < ib : itens[a].value("SEQ").toInt() < itens[b].value("SEQ").toInt();
  });
  try {
    documents::DocumentInput in;
    in.perNfPf = dinheiroDe(capa, "PERNFPF");
    in.customerNoTax = clienteSemImposto;
    in.manufacturerNoIpi = opcoes.manufacturerNoIpi.value_or(false);
    // Without loaded settings the calculation still gets a string of seventy positions, so reading
    // a position such as 37 stays within it.
    in.parEmp = opcoes.parEmp.value_or(QString(70, QLatin1Char('0')));
    // the total's cascade by SEQ, the items' by SEQ then ITEM
    QVector<const data::Values*> fin;
    for (const data::Values& f : finais) fin << &f;
    std::stable_sort(fin.begin(), fin.end(), [](const data::Values* a, const data::Values* b) {
      return a->value("SEQ").toInt() < b->value("SEQ").toInt();
    });
    for (const data::Values* f : fin) in.finalDiscounts.push_back(dinheiroDe(*f, "PERCENTUAL"));
    QVector<const data::Values*> des;
    for (const data::Values& d : descontos) des << &d;
    std::stable_sort(des.begin(), des.end(), [](const data::Values* a, const data::Values* b) {
      const int sa = a->value("SEQ").toInt(), sb = b->value("SEQ").toInt();
      return sa != sb ? sa < sb : a->value("ITEM").toInt() < b->value("ITEM").toInt();
    });
    // The discounts arrive here sorted by SEQ, so each item's list is in cascade order. Rows (item
    // 2, seq 1), (item 1, seq 2), (item 1, seq 1) give item 1 the list seq 1, seq 2.
    std::map<int, std::vector<core::Money>> porItem;
    for (const data::Values* d : des) porItem[d->value("ITEM").toInt()].push_back(dinheiroDe(*d, "PERCENTUAL"));
    for (int i : ordem) {
      const data::Values& v = itens[i];
      documents::ItemInput it;
      it.pedido = pedido;
      it.fornecedor = v.value("FORNECEDOR").toInt();
      it.classe = v.value("CLASSE").toInt();
      it.seqUsuario = v.value("SEQUSUARIO").toInt();
      it.cor = v.value("COR").toString();
      it.seq = v.value("SEQ").toInt();
      it.item = v.value("ITEM").toInt();
      it.produto = v.value("PRODUTO").toString();
      it.valorDigitado = dinheiroDe(v, "VALORDIGITADO");
      it.qtdTotal = dinheiroDe(v, "QTDTOTAL");
      // Columns T1 to T15 map to indexes 0 to 14. Each size is kept twice: as the raw stored
      // double and as checked money.
      for (int k = 0; k < 15; ++k) {
        const QByteArray t = "T" + QByteArray::number(k + 1);
        it.stored.sizes[size_t(k)] = v.value(t.constData()).toDouble();
        it.sizes[size_t(k)] = dinheiroDe(v, t.constData());
      }
      it.percDes = dinheiroDe(v, "PERCDES");
      it.ipiPer = dinheiroDe(v, "IPIPER");
      it.subTri = dinheiroDe(v, "SUBTRI");
      const auto f = porItem.find(it.item);
      // Copied, not moved: two rows with the same ITEM number both need the cascade. An item
      // without discount rows keeps an empty list.
      if (f != porItem.end()) it.discounts = f->second;
      in.items.push_back(std::move(it));
    }
    res = documents::computeDocument(kind.calc, opcoes, in);
  } catch (const std::overflow_error& e) {
    throw documents::valorForaDoLimite(kind, pedido, e);
  }
  // Results come in the order the items were put into the input, which is that of ordem, so
  // position n leads back to its row through ordem[n].
  for (size_t n = 0; n < ordem.size(); ++n) {
    const documents::ItemResult& r = res.items[n];
    data::Values& v = itens[ordem[n]];
    v.set("QTDTOTAL", r.qtdTotal.toDouble());
    v.set("PRECOUNITARIO", r.precoUnitario.toDouble());
    v.set("PRECOTOTAL", r.precoTotal);
    v.set("DES", r.des);
  }
  const data::Values cabeca = documents::calculatedHeader(kind, res);
  for (const auto& [coluna, valor] : cabeca.items()) capa.set(coluna, valor);
}

}  // namespace exchange::celular
