/*
 * Describes the four kinds of document as data: where each one's tables, number reservations and
 * XML copies live, and which calculation rules it follows. A private maker fills one description
 * per kind; the public functions build it on first use and afterwards return the same constant
 * object. A maker sets only part of the fields, and the rest keep the initial values of
 * DocumentKind and CalcRules, so changing a default there reaches the kinds that do not set it.
 */
#include "documents/DocumentKind.h"

namespace documents {

namespace {

DocumentKind makeOrder() {
  DocumentKind k;
  k.kind = Kind::Order;
  k.name = QStringLiteral("pedido");
  k.title = QStringLiteral("Pedido");
  k.database = data::DbKind::Main;
  k.headerTable = QStringLiteral("CAPPED");
  k.itemTable = QStringLiteral("IMPPED");
  k.itemDiscountTable = QStringLiteral("PERMUL");
  k.finalDiscountTable = QStringLiteral("PERMULFIN");
  k.shareDiscountTable = QStringLiteral("PERMULNF");
  // The order is the one kind whose reservations lie in a different database from its tables, so a
  // transaction on either database does not cover the other.
  k.reservationDatabase = data::DbKind::Trans;
  k.reservationTable = QStringLiteral("CONTPED");
  k.copyFolder = QStringLiteral("C:\\RepPelm\\CopiaPedidoXml");
  k.copyPrefix = QString();
  // A reference, so the lines below write into k itself; a copy would lose them on return.
  CalcRules& r = k.calc;
  r.qtyDiscounts = Qty::SizeSum;
  // The IPI split alone uses Stored; the other four quantities use SizeSum. The two can part when
  // an item's sizes do not add up to its QTDTOTAL, say sizes 2 and 3 against a stored 6.
  r.qtySplitIpi = Qty::Stored;
  r.qtySplitSt = Qty::SizeSum;
  r.qtyTaxes = Qty::SizeSum;
  r.qtyValue = Qty::SizeSum;
  r.roundUnitDiscount = false;
  r.discountTextListsZero = false;
  r.outletRule = true;
  // Goes with shareDiscountTable above, which only the order names. Another kind that turns this
  // on needs a table as well.
  r.shareDiscounts = true;
  r.splitInvoice = true;
  r.customerTaxSwitch = true;
  r.manufacturerIpiSwitch = true;
  r.taxBoxes = true;
  r.finalDiscounts = FinalDiscounts::ItemsOrTotal;
  r.boxTickedMeansOnItems = false;
  r.totalCascade = TotalCascade::RoundedSteps;
  r.itemDiscountKey = DiscountKey::ItemNumber;
  return k;
}

DocumentKind makeQuote() {
  DocumentKind k;
  k.kind = Kind::Quote;
  // The accented names depend on this source being read in the encoding it is saved in, normally
  // UTF-8.
  k.name = QStringLiteral("orçamento");
  k.title = QStringLiteral("Orçamento");
  k.database = data::DbKind::Main;
  k.headerTable = QStringLiteral("ORCCAP");
  k.itemTable = QStringLiteral("ORCCOR");
  k.itemDiscountTable = QStringLiteral("ORCPERMUL");
  k.finalDiscountTable = QStringLiteral("ORCPERMULFIN");
  k.reservationDatabase = data::DbKind::Main;
  k.reservationTable = QStringLiteral("ORCCONT");
  k.numbering.fromLastReservation = false;
  k.copyFolder = QStringLiteral("C:\\RepPelm\\CopiaOrcamentoXml");
  k.copyPrefix = QStringLiteral("ORC");
  CalcRules& r = k.calc;
  r.qtyDiscounts = Qty::Stored;
  r.qtySplitIpi = Qty::Stored;
  r.qtySplitSt = Qty::Stored;
  // The quote's one quantity taken from the sizes; the other four are Stored. The bonus makes the
  // same split.
  r.qtyTaxes = Qty::SizeSum;
  r.qtyValue = Qty::Stored;
  r.roundUnitDiscount = true;
  r.discountTextListsZero = true;
  r.totalCascade = TotalCascade::SubtractAmounts;
  return k;
}

DocumentKind makeWarranty() {
  DocumentKind k;
  k.kind = Kind::Warranty;
  k.name = QStringLiteral("garantia");
  k.title = QStringLiteral("Garantia");
  k.database = data::DbKind::Trans;
  k.headerTable = QStringLiteral("GARCAP");
  k.itemTable = QStringLiteral("GARCOR");
  k.itemDiscountTable = QStringLiteral("GARPERMUL");
  k.finalDiscountTable = QStringLiteral("GARPERMULFIN");
  k.reservationDatabase = data::DbKind::Trans;
  k.reservationTable = QStringLiteral("GARCONT");
  k.copyFolder = QStringLiteral("C:\\RepPelm\\CopiaGarantiaXml");
  k.copyPrefix = QStringLiteral("GAR");
  // the reservation goes with the window's leaving the number, saved or not
  k.numbering.keepReservationWhenSaved = false;
  CalcRules& r = k.calc;
  r.qtyDiscounts = Qty::Stored;
  r.qtySplitIpi = Qty::Stored;
  r.qtySplitSt = Qty::Stored;
  r.qtyTaxes = Qty::Stored;
  r.qtyValue = Qty::Stored;
  r.roundUnitDiscount = true;
  r.discountTextListsZero = true;
  r.splitInvoice = false;
  r.customerTaxSwitch = false;
  r.taxBoxes = false;
  r.finalDiscounts = FinalDiscounts::AlwaysCounted;
  // The window's box reads the other way round for this kind: ticked puts the final discounts on
  // the items, while for an order ticked keeps them off. The same finalBoxTicked value therefore
  // asks for opposite things.
  r.boxTickedMeansOnItems = true;
  r.wholeFallbackQuantity = true;
  r.priceColumnsFollowSettings = false;
  r.headerClearsInUseMark = true;
  r.itemDiscountKey = DiscountKey::ProductColour;
  return k;
}

DocumentKind makeBonus() {
  DocumentKind k;
  k.kind = Kind::Bonus;
  k.name = QStringLiteral("bonificação");
  k.title = QStringLiteral("Bonificação");
  k.database = data::DbKind::Main;
  k.headerTable = QStringLiteral("BONIFCAP");
  k.itemTable = QStringLiteral("BONIFCOR");
  k.itemDiscountTable = QStringLiteral("BONIFPERMUL");
  k.finalDiscountTable = QStringLiteral("BONIFPERMULFIN");
  k.reservationDatabase = data::DbKind::Main;
  k.reservationTable = QStringLiteral("BONIFCONT");
  k.numbering.keepReservationWhenSaved = false;
  k.copyFolder = QStringLiteral("C:\\RepPelm\\CopiaBonificacaoXml");
  k.copyPrefix = QStringLiteral("BON");
  // Set only for this kind, although its copy folder and prefix are filled in like the others'.
  k.copyOnFullCalculation = false;
  CalcRules& r = k.calc;
  r.qtyDiscounts = Qty::Stored;
  r.qtySplitIpi = Qty::Stored;
  r.qtySplitSt = Qty::Stored;
  r.qtyTaxes = Qty::SizeSum;
  r.qtyValue = Qty::Stored;
  r.roundUnitDiscount = true;
  r.discountTextListsZero = true;
  return k;
}

}  // namespace

// The static local is built once, on the first call, even with several threads calling. References
// to it stay valid until the program ends, so callers may keep them.
const DocumentKind& orderKind() {
  static const DocumentKind k = makeOrder();
  return k;
}
const DocumentKind& quoteKind() {
  static const DocumentKind k = makeQuote();
  return k;
}
const DocumentKind& warrantyKind() {
  static const DocumentKind k = makeWarranty();
  return k;
}
const DocumentKind& bonusKind() {
  static const DocumentKind k = makeBonus();
  return k;
}

// There is no default case, so a compiler can warn when a new Kind is not handled here.
const DocumentKind& kindOf(Kind k) {
  switch (k) {
    case Kind::Order: return orderKind();
    case Kind::Quote: return quoteKind();
    case Kind::Warranty: return warrantyKind();
    case Kind::Bonus: return bonusKind();
  }
  // Reached only by a value outside the four cases, such as a number cast to Kind; it is then
  // treated as an order.
  return orderKind();
}

}  // namespace documents
