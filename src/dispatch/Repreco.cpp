/*
 * Recalculates an order with the prices of a given price table and stores the result in its items
 * and header. reprecaPedido loads the order, finds a price for each item, lets repreca do the
 * calculation without touching the database, and writes the outcome. Items, prices and results are
 * matched by position, so their order must stay the same from loading to writing.
 * gravaValorEnviado records a sent value separately, in PEDCOM.
 */
#include "dispatch/Repreco.h"

#include <QHash>

#include "data/Records.h"
#include "documents/DocumentKind.h"

namespace dispatch {

using core::Money;

// A null value, ".." and "..." all mean that no table is named; other text is returned unchanged.
std::optional<QString> tabelaNomeada(const QVariant& tab) {
  if (tab.isNull() || !tab.isValid()) return std::nullopt;
  const QString t = tab.toString();
  if (t == QLatin1String("..") || t == QLatin1String("...")) return std::nullopt;
  return t;
}

// Gives nothing both when the manufacturer isn't found and when its record names no table, so a
// caller can't tell the two apart.
std::optional<QString> tabelaDeEnvio(data::DataModule& dm, int representada) {
  const auto r = data::Records(dm.trans()).read("REPRES", data::Where::eq("CODIGO", representada));
  if (!r) return std::nullopt;
  return tabelaNomeada(r->raw("TABPREENVPED").value_or(QVariant()));
}

const documents::CalcRules& regrasEnvio() {
  // Built once, on the first call, from a copy of the order rules; the switches turned off below
  // leave orderKind() itself unchanged.
  static const documents::CalcRules regras = [] {
    documents::CalcRules r = documents::orderKind().calc;
    r.manufacturerIpiSwitch = false;
    r.taxBoxes = false;
    r.boxTickedMeansOnItems = false;  // "ticked" below is position 15 'S': over the total
    return r;
  }();
  return regras;
}

namespace {
// Positions count from 1, and one past the end reads as '0': in "ABC" position 3 is 'C' and
// position 4 is '0'. pos must be at least 1.
QChar posicao(const QString& s, int pos) { return pos <= s.size() ? s.at(pos - 1) : QLatin1Char('0'); }
}  // namespace

// in is passed by value, so overwriting the typed prices doesn't reach the caller's document. An
// item without a price at its index gets a default Money: with 3 items and 2 prices, that is the
// third.
documents::CalcResult repreca(documents::DocumentInput in, const std::vector<Money>& precos) {
  for (size_t i = 0; i < in.items.size(); ++i) in.items[i].valorDigitado = i < precos.size() ? precos[i] : Money();
  documents::CalcOptions o;
  o.finalBoxTicked = posicao(in.parEmp, 15) == QLatin1Char('S');
  o.consultManufacturerIpi = false;
  return documents::computeDocument(regrasEnvio(), o, in);
}

Repreco reprecaPedido(data::DataModule& dm, int pedido, const QString& tabela) {
  db::Connection& main = dm.main();
  // Items and header are written in many updates; the caller's transaction lets them be kept or
  // undone together.
  if (!main.inTransaction())
    throw documents::Error(QStringLiteral("Pedido %1: o preço de envio só é aplicado dentro de uma transação").arg(pedido));
  documents::CalcOptions o;
  o.writeCopy = false;
  documents::DocumentInput in = documents::loadDocument(dm, documents::orderKind(), pedido, o);

  // the table's prices of the order's manufacturers, one statement
  QVariantList linhas;
  // Each manufacturer is listed once, however many items it has.
  for (const auto& it : in.items)
    if (!linhas.contains(it.fornecedor)) linhas << it.fornecedor;
  QHash<QString, Money> tabelaPrecos;
  // The slashes keep the numbers apart: 1, 23, 4 gives "1/23/4" and 12, 3, 4 gives "12/3/4", which
  // would both be "1234" without them.
  auto chave = [](int linha, int classe, int seq) { return QStringLiteral("%1/%2/%3").arg(linha).arg(classe).arg(seq); };
  if (!linhas.isEmpty()) {
    data::Where w = data::Where::eq("REFERENCIA", tabela);
    w.in("LINHA", linhas);
    for (const data::Row& r : data::Records(dm.trans()).list("PREPRO", w))
      tabelaPrecos.insert(chave(r.toInt("LINHA"), r.toInt("CLASSE"), r.toInt("SEQ")), r.toMoney("PRECO"));
  }
  Repreco res;
  // Adds one entry per item even when the table has no such product, so that precos[i] still
  // belongs to item i.
  for (const auto& it : in.items) res.precos.push_back(tabelaPrecos.value(chave(it.fornecedor, it.classe, it.seqUsuario)));

  // Copied before the move below hands the document over; the keys and stored sizes are still
  // needed for the updates.
  const std::vector<documents::ItemInput> itens = in.items;
  res.calculo = repreca(std::move(in), res.precos);

  data::Records r(main);
  for (size_t i = 0; i < itens.size(); ++i) {
    const documents::ItemInput& it = itens[i];
    const documents::ItemResult& ir = res.calculo.items[i];
    data::Values v{{"QTDTOTAL", ir.qtdTotal.toDouble()},
                   {"PRECOUNITARIO", ir.precoUnitario.toDouble()},
                   {"PRECOTOTAL", ir.precoTotal},
                   {"DES", ir.des},
                   {"VALORDIGITADO", res.precos[i].toDouble()}};
    // sizes[0] goes to T1 and sizes[14] to T15, taken from the stored item and not from the
    // calculation.
    for (int k = 0; k < 15; ++k) v.set(QStringLiteral("T%1").arg(k + 1), it.stored.sizes[k]);
    data::Where w = data::Where::eq("PEDIDO", it.pedido);
    // The conditions narrow the update to the item's own row; without COR, for one, other colours
    // of the product could be overwritten with this item's values.
    w.andEq("FORNECEDOR", it.fornecedor).andEq("CLASSE", it.classe).andEq("SEQUSUARIO", it.seqUsuario);
    w.andEq("COR", it.cor).andEq("SEQ", it.seq);
    r.update("IMPPED", w, v);
  }
  const documents::CalcResult& c = res.calculo;
  r.update("CAPPED", data::Where::eq("PEDIDO", pedido),
           {{"VALORPEDIDO", c.valor.toDouble()},
            {"TOTIPI", c.totalIpi.toDouble()},
            {"TOTSUBTRI", c.totalSt.toDouble()},
            {"TOTDES", c.totalDesconto.toDouble()},
            {"DESMUL", c.desMul},
            {"QTDTOTAL", c.pecas.toDouble()}});
  return res;
}

// The update comes first and touches only VALTOTPED, so an existing row keeps its other fields. A
// row with starting values is inserted only when the update matched none.
void gravaValorEnviado(data::DataModule& dm, int pedido, Money valor) {
  data::Records r(dm.main());
  if (r.update("PEDCOM", data::Where::eq("PEDIDO", pedido), {{"VALTOTPED", valor.toDouble()}}) > 0) return;
  r.insert("PEDCOM", {{"PEDIDO", pedido},
                      {"ESCRITORIO", " "},
                      {"VALTOTPED", valor.toDouble()},
                      {"COMVENLIB", 0},
                      {"PEDIDOCOMPLEMENTO", 0},
                      {"DATCANPED", QVariant()},
                      {"SOCAPA", 0}});
}

}  // namespace dispatch
