#pragma once
#include <QString>

#include "data/Schema.h"

// Orders, quotes, warranty claims and bonus shipments are one kind of
// document: the same table layouts (header 59 columns, items 39, item
// discounts, discounts over the total, number reservations) under other
// names, and one calculation whose differences between the kinds are the
// options below. Windows and routines take a DocumentKind and never spell
// a table name of their own.
namespace documents {

enum class Kind { Order, Quote, Warranty, Bonus };

// Which quantity a step of the calculation multiplies by: the item's stored
// QTDTOTAL, or the sum of its sizes T1..T15 (the stored QTDTOTAL when that
// sum is 0).
enum class Qty { Stored, SizeSum };

// How an item's own discount rows are found.
enum class DiscountKey {
  ItemNumber,      // the rows whose ITEM is the item's number
  ProductColour,   // every row of the item's product and colour ("*" for an
                   // empty product, "*" for an empty or "." colour), pending
                   // rows of ITEM 999999 included
};

// Where the discounts over the total (the final discounts) fall.
enum class FinalDiscounts {
  ItemsOrTotal,    // on each item's price, or on the document's totals
  AlwaysCounted,   // always counted per item in the discount total; the item
                   // price carries them only when asked, the document value
                   // never includes them (warranty claims)
};

// How the document value comes out of the cascade over the total.
enum class TotalCascade {
  RoundedSteps,      // the value is the rounded cascade itself
  SubtractAmounts,   // the unrounded value less the amounts taken off
};

struct CalcRules {
  Qty qtyDiscounts = Qty::SizeSum;   // the discount total
  Qty qtySplitIpi = Qty::Stored;     // the IPI total on a split invoice
  Qty qtySplitSt = Qty::SizeSum;     // the ST total on a split invoice
  Qty qtyTaxes = Qty::SizeSum;       // IPI and ST totals otherwise
  Qty qtyValue = Qty::SizeSum;       // the document value and PRECOTOTAL
  // The discount per unit is rounded before it is multiplied by the quantity.
  bool roundUnitDiscount = false;
  // An item's discount text lists its 0 % rows too.
  bool discountTextListsZero = false;
  // Outlet products (PRODUTO.ATIVADO 3) take no discount.
  bool outletRule = false;
  // Discounts typed for the two shares of a split invoice (PERMULNF).
  bool shareDiscounts = false;
  // The split of the price by CAPPED.PERNFPF.
  bool splitInvoice = true;
  // CLIENTE.SITIPI 1 keeps IPI and ST out.
  bool customerTaxSwitch = true;
  // REPRES.IPIINCIDE 'S' keeps IPI out.
  bool manufacturerIpiSwitch = false;
  // The "sem ipi" and "sem sub.tributária" boxes.
  bool taxBoxes = true;
  FinalDiscounts finalDiscounts = FinalDiscounts::ItemsOrTotal;
  // What a ticked final-discount box means: true "on the items"
  // (warranty: "incida sobre os itens"), false "on the total" (the others:
  // "não incida sobre os itens").
  bool boxTickedMeansOnItems = false;
  TotalCascade totalCascade = TotalCascade::RoundedSteps;
  // A stored quantity written back in place of a zero size sum is rounded
  // to a whole number.
  bool wholeFallbackQuantity = false;
  // PRECOUNITARIO and PRECOTOTAL follow PAREMP positions 15 and 37.
  bool priceColumnsFollowSettings = true;
  // The header update also clears the in-use mark (SEL = ' ').
  bool headerClearsInUseMark = false;
  DiscountKey itemDiscountKey = DiscountKey::ItemNumber;
};

// Where numbering starts and what happens to a reservation.
struct NumberingRules {
  // true: the last reserved number; false: the highest header number.
  bool fromLastReservation = true;
  // The reservation row stays once the header is saved (false: it is
  // dropped when the window leaves the number, saved or not).
  bool keepReservationWhenSaved = true;
};

struct DocumentKind {
  Kind kind = Kind::Order;
  QString name;            // "pedido", "orçamento", "garantia", "bonificação"
  QString title;           // as messages name the document: "Pedido", ...
  data::DbKind database = data::DbKind::Main;
  QString headerTable;     // CAPPED
  QString itemTable;       // IMPPED
  QString itemDiscountTable;   // PERMUL
  QString finalDiscountTable;  // PERMULFIN
  QString shareDiscountTable;  // PERMULNF (orders only)
  data::DbKind reservationDatabase = data::DbKind::Trans;
  QString reservationTable;    // CONTPED
  NumberingRules numbering;
  // XML copies: a folder of the kind's own and a file-name prefix of its
  // own before the four file prefixes (P, ITEM, IPM, CPMF).
  QString copyFolder;      // Windows path text, "C:\RepPelm\CopiaPedidoXml"
  QString copyPrefix;      // "" for orders
  bool copyOnFullCalculation = true;
  CalcRules calc;
};

// The kind's name takes "a" ("a garantia", "a bonificação"), else "o".
inline bool feminino(const DocumentKind& k) { return k.kind == Kind::Warranty || k.kind == Kind::Bonus; }
// The kind's name with its article, as a message puts it: "o pedido", "a
// garantia"; after "de": "do pedido", "da bonificação".
inline QString comArtigo(const DocumentKind& k) {
  return (feminino(k) ? QStringLiteral("a ") : QStringLiteral("o ")) + k.name;
}
inline QString comDe(const DocumentKind& k) { return QLatin1Char('d') + comArtigo(k); }
// At the start of a sentence: "O pedido", "A garantia".
inline QString comArtigoNoInicio(const DocumentKind& k) {
  QString s = comArtigo(k);
  s[0] = s[0].toUpper();
  return s;
}
// A participle agreeing with the kind's name: "excluído", "excluída".
inline QString concorda(const DocumentKind& k, const QString& masculino) {
  return feminino(k) ? masculino.left(masculino.size() - 1) + QLatin1Char('a') : masculino;
}

const DocumentKind& orderKind();
const DocumentKind& quoteKind();
const DocumentKind& warrantyKind();
const DocumentKind& bonusKind();
const DocumentKind& kindOf(Kind k);

}  // namespace documents
