#include "exchange/celular/Recalculo.h"

namespace exchange::celular {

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

const documents::DocumentKind& tipoCelular() {
  static const documents::DocumentKind k = [] {
    documents::DocumentKind o = documents::orderKind();
    o.calc = regrasCelular();
    o.copyOnFullCalculation = false;
    return o;
  }();
  return k;
}

documents::CalcResult recalculaPedidoCelular(data::DataModule& dm, int pedido, int representada) {
  documents::CalcOptions o;
  o.finalBoxTicked = false;
  o.writeCopy = false;
  if (representada > 0) o.parEmp = documents::loadParEmp(dm.trans(), representada);
  return documents::calculaTotaisPedido(dm, tipoCelular(), pedido, o);
}

}  // namespace exchange::celular
