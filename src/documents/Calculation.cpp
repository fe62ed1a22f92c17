/*
 * Prices a commercial document from its stored rows, working out item prices, discounts, IPI and
 * ST and the totals, and writes them back with an XML copy when one is asked for. The internal
 * calculate() drives the path: loadDocument gathers header, settings, discounts and items into one
 * DocumentInput, computeDocument does the arithmetic without touching the database, and
 * itemChanges and headerValues turn the result into rows. The copy reuses the rows already read,
 * so they must receive the new values before they go to the background thread. recusaPeloLimite
 * runs the same load and arithmetic with writing switched off, to tell whether a change would pass
 * the money limit.
 */
#include "documents/Calculation.h"

#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <QSqlRecord>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "data/Records.h"
#include "data/Tables.h"
#include "documents/XmlCopy.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/dataset/Dataset.h"

namespace documents {

namespace {
// how a refusal writes a total beyond the limit
const QString kTotal = QStringLiteral("#,##0.00");
}  // namespace

using core::Exact;
using core::Money;

namespace {

// Each call is a rounding step to money's four decimals, so adding, moving or removing one changes
// stored results. A figure money cannot hold leaves here as std::overflow_error, which the callers
// turn into a refusal.
Money c4(const Exact& e) { return e.toMoney(); }
Exact pct(Money d) { return Exact::percent(d); }
// Rounds once, after the exact discount is taken off: 100 less 10 gives 90, and 90 less 5 gives
// 85.5. A negative percentage works as a surcharge and raises the price.
Money reduce(Money p, Money d) { return c4(Exact(p) - Exact(p) * pct(d)); }

// Every entry ends with a blank, the last one too, so a text made of several entries carries a
// trailing space. itemChanges compares that text exactly with the stored one.
QString percentText(Money d) { return d.toPlainText(QLatin1Char(',')) + QStringLiteral("% "); }

// Column positions of a result, resolved once for many rows.
class Columns {
 public:
  // A column the result does not have resolves to -1, which moneyAt takes as no value.
  explicit Columns(const QSqlRecord& rec) : m_rec(rec) {}
  int operator()(const QString& name) const { return m_rec.indexOf(name); }

 private:
  QSqlRecord m_rec;
};

// The first row of a read, or nullopt.
std::optional<data::Row> first(const db::Rows& q) {
  q->exec();
  if (!q->next()) return std::nullopt;
  return data::Row::of(*q);
}

// A missing column, a null and a text that is no number all give nullopt, and the caller decides
// what that means: a percentage falls back to zero, while a typed value or a quantity refuses the
// document.
std::optional<Money> moneyAt(QSqlQuery& q, int index) {
  if (index < 0) return std::nullopt;
  const QVariant v = q.value(index);
  if (v.isNull()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) return std::nullopt;
  // a stored figure no money can be refuses the calculation (the guard)
  const auto m = Money::checked(d);
  if (!m) throw core::ForaDoLimite(QStringLiteral("valor gravado"), core::formatFloat(QStringLiteral("#,##0.00"), d));
  return m;
}

// Trailing blanks are dropped so that a padded column and an unpadded one give the same key. The
// separator keeps product "AB" with colour "C" apart from product "A" with colour "BC".
QString keyOf(const QString& produto, const QString& cor) {
  QString p = discountProduct(produto), c = discountColour(cor);
  while (p.endsWith(QLatin1Char(' '))) p.chop(1);
  while (c.endsWith(QLatin1Char(' '))) c.chop(1);
  return p + QChar(0x1F) + c;
}

}  // namespace

CalcOptions CalcOptions::fromWindow(const DocumentKind& kind, bool finalBoxTicked, bool semIpi, bool semSt,
                                    int retItem, int semMen) {
  CalcOptions o;
  o.finalBoxTicked = finalBoxTicked;
  o.semIpi = semIpi;
  o.semSt = semSt;
  // A retItem of 9 computes without writing anything, and that rules out the copy as well; with
  // any other value both items and header are written.
  o.writeItems = o.writeHeader = retItem != 9;
  o.writeCopy = o.writeHeader && semMen == 0 && kind.copyOnFullCalculation;
  return o;
}

QString Refusal::message() const {
  return QStringLiteral(" Item: ") + QString::number(item) + QStringLiteral(" COM DESCONTO INDEVIDO ") + produto;
}

QString CalcResult::refusalSummary() const {
  if (refusedCount <= 0) return {};
  return QStringLiteral("Encontrado(s) ") + QString::number(refusedCount) +
         QStringLiteral(" Produtos que não podem ser aplicdo desconto");
}

// ---------------------------------------------------------------- the pipeline

CalcResult computeDocument(const CalcRules& rules, const CalcOptions& options, const DocumentInput& in) {
  CalcResult res;
  // The same tick box has opposite meanings under the two rules: with boxTickedMeansOnItems a tick
  // puts the final discounts on the items, without it a tick leaves them for the document total.
  const bool finalOnItems = rules.boxTickedMeansOnItems ? options.finalBoxTicked : !options.finalBoxTicked;
  const bool customerNoTax = rules.customerTaxSwitch && in.customerNoTax;
  const bool manufacturerNoIpi = rules.manufacturerIpiSwitch && options.consultManufacturerIpi && in.manufacturerNoIpi;
  // Position 15 set to '1' takes the taxes out of both price columns of the item row, position 37
  // out of the unit price alone. Neither changes the document value, which is summed from the
  // taxed price further down.
  const bool semIpiSt = rules.priceColumnsFollowSettings && !options.ignoreSemIpiSt &&
                        settingAt(in.parEmp, 15) == QLatin1Char('1');
  const bool netUnitPrice = rules.priceColumnsFollowSettings && settingAt(in.parEmp, 37) == QLatin1Char('1');
  const Money pnf = in.perNfPf;
  const bool split = rules.splitInvoice && pnf.raw() != 0;
  const Money hundred = Money::fromInt(100);

  // D is rounded after each addition, while the sums below stay exact and are rounded once at the
  // end, so the two kinds of total can differ in the last decimals.
  Money D;
  Exact V, TI, TS, N, typed;
  int R = 0;

  // With roundUnitDiscount the discount of one unit is rounded before the quantity multiplies it.
  // At a price of 0.3333, 10 per cent and 1000 pieces that adds 33.30, where the other branch adds
  // 33.33.
  auto addDiscount = [&](Money unitPrice, Money d, Money q) {
    if (rules.roundUnitDiscount)
      D = c4(Exact(D) + Exact(c4(Exact(unitPrice) * pct(d))) * Exact(q));
    else
      D = c4(Exact(D) + Exact(unitPrice) * pct(d) * Exact(q));
  };

  res.items.reserve(in.items.size());
  for (const ItemInput& it : in.items) {
    // an item whose figures pass what money keeps is named, with its value
    try {
      // Lists the refused item but does not count it; each place that calls this raises R by
      // itself, once per discount list, so a list with several refused rows still counts once.
      auto refuse = [&res, &it]() { res.refusals.push_back({it.item, it.produto}); };
      Exact sizeSumExact;
      for (const Money& s : it.sizes) sizeSumExact += Exact(s);
      const Money sizeSum = c4(sizeSumExact);
      // The sizes win over the stored total whenever they add up to something: sizes 2 and 3 with
      // a stored total of 4 give 5 pieces. The rules then choose, for each use, between this
      // quantity and the stored one.
      const Money qSizes = sizeSum.raw() != 0 ? sizeSum : it.qtdTotal;
      auto qty = [&](Qty q) { return q == Qty::Stored ? it.qtdTotal : qSizes; };
      const Money qDisc = qty(rules.qtyDiscounts);

      // The piece count and the typed total use the stored quantity whatever the rules say, so the
      // average discount is measured against the quantity as stored.
      N += Exact(it.qtdTotal);
      typed += Exact(it.valorDigitado) * Exact(it.qtdTotal);
      const bool outlet = rules.outletRule && it.outlet;

      Money P = it.valorDigitado;
      QString DS;

      // the item's own discount (never part of the discount text)
      Money d = it.percDes;
      if (outlet && d.raw() != 0) {
        refuse();
        ++R;
        d = Money();
      }
      if (d.raw() != 0) {
        addDiscount(P, d, qDisc);
        P = reduce(P, d);
      }

      // the item's cascade
      bool refusedInList = false;
      // Each discount falls on the price the one before it left: 100 with 10 and 5 goes to 90 and
      // then 85.5, not to 85. On an outlet item every non-zero row is set to zero before the text
      // is built, so a refused percentage is not shown as if it had been applied.
      for (const Money& row : it.discounts) {
        d = row;
        if (outlet && d.raw() != 0) {
          if (!refusedInList) refuse();
          refusedInList = true;
          d = Money();
        }
        if (d.raw() != 0 || rules.discountTextListsZero) DS += percentText(d);
        if (d.raw() != 0) {
          addDiscount(P, d, qDisc);
          P = reduce(P, d);
        }
      }
      if (refusedInList) ++R;

      // the cascade over the total, on the item
      Money F = P;
      Money U;  // what the document value leaves out of the item price
      if (outlet) {
        if (!in.finalDiscounts.empty()) {
          if (in.finalDiscounts.front().raw() != 0) refuse();
          ++R;
        }
      } else {
        // When the final discounts are kept for the total under the ItemsOrTotal rule, they must
        // not be added to D here, because the cascade over the total adds them itself. F is still
        // worked out, since the share discounts below are taken from it.
        const bool counted = rules.finalDiscounts == FinalDiscounts::AlwaysCounted || finalOnItems;
        for (const Money& f : in.finalDiscounts) {
          if (f.raw() == 0) continue;
          if (counted) addDiscount(F, f, qDisc);
          F = reduce(F, f);
        }
      }
      // With the discounts off the item, the row keeps the full price and U carries the difference
      // to the document value. A price of 100 with a final discount of 10 gives F 90 and U 10: the
      // row shows 100 before taxes and the document value gets 90.
      if (rules.finalDiscounts == FinalDiscounts::AlwaysCounted) {
        if (finalOnItems) P = F;
        else U = P - F;
      } else if (finalOnItems) {
        P = F;
      }

      // discounts typed for the two shares of a split invoice: they count in
      // the discount total only
      if (rules.shareDiscounts) {
        // The two shares are parts of the price after final discounts: with PERNFPF at 40 and F at
        // 90 they are 36 and 54. Without a split both stay zero and the lists add nothing to the
        // discount total.
        Money A1, A2;
        if (pnf.raw() != 0) {
          A1 = c4(pct(pnf) * Exact(F));
          A2 = c4(pct(hundred - pnf) * Exact(F));
        }
        auto shareList = [&](const std::vector<Money>& list, Money share) {
          if (list.empty()) return;
          if (outlet) {
            if (list.front().raw() != 0) refuse();
            ++R;
            return;
          }
          // These discounts are summed, not cascaded: 10 and 5 on a share of 36 give 3.6 plus 1.8,
          // so 5.4. P is left alone, so no price or tax changes.
          Money S;
          for (const Money& s : list)
            if (s.raw() != 0) S = c4(Exact(S) + pct(s) * Exact(share));
          D += S;
        };
        shareList(in.shareDiscounts1, A1);
        shareList(in.shareDiscounts2, A2);
      }

      // Must be taken before the tax block, which raises P; the net price columns below read this
      // value.
      const Money NP = P;  // net, before taxes

      // taxes
      if (split) {
        const Money i = (customerNoTax || manufacturerNoIpi) ? Money() : it.ipiPer;
        // Only the invoiced share is taxed, with ST on top of IPI, and the rest is added back
        // untaxed. For a price of 100, a share of 40, IPI 10 and ST 5: B is 40, then 44 with IPI,
        // then 46.2 with ST, and P becomes 60 plus 46.2, so 106.2. A customer without tax zeroes
        // both rates, the manufacturer's switch only IPI.
        Money B = c4(pct(pnf) * Exact(P));
        const Money ipi = c4(pct(i) * Exact(B));
        TI += Exact(ipi) * Exact(qty(rules.qtySplitIpi));
        B += ipi;
        const Money s = customerNoTax ? Money() : it.subTri;
        const Money st = c4(pct(s) * Exact(B));
        TS += Exact(st) * Exact(qty(rules.qtySplitSt));
        B += st;
        P = reduce(P, pnf) + B;
      } else if (!customerNoTax) {
        const Money qTax = qty(rules.qtyTaxes);
        const Money i = manufacturerNoIpi ? Money() : it.ipiPer;
        if (!(rules.taxBoxes && options.semIpi)) {
          // IPI leaves out the part held in U, and it enters P before ST is worked out, so the
          // order of the two blocks matters. With a price of 100, U zero, IPI 10 and ST 5, P goes
          // to 110 and then to 115.5.
          const Money ipi = c4(pct(i) * Exact(P - U));
          P += ipi;
          TI += Exact(ipi) * Exact(qTax);
        }
        if (!(rules.taxBoxes && options.semSt)) {
          const Money st = c4(pct(it.subTri) * Exact(P));
          TS += Exact(st) * Exact(qTax);
          P += st;
        }
      }

      // what the item row gets
      const Money qValue = qty(rules.qtyValue);
      ItemResult ir;
      // This is the quantity the row will store: the sum of the sizes if there is one, otherwise
      // the stored total, which the rule can round to a whole number.
      ir.qtdTotal = sizeSum.raw() != 0
                        ? sizeSum
                        : (rules.wholeFallbackQuantity ? Money::fromInt(it.qtdTotal.roundToInt()) : it.qtdTotal);
      ir.des = DS;
      Exact total;
      if (semIpiSt) {
        ir.precoUnitario = NP;
        total = Exact(NP) * Exact(qValue);
      } else {
        ir.precoUnitario = netUnitPrice ? NP : P;
        total = Exact(P) * Exact(qValue);
      }
      // The row gets the unrounded total as a double, and the rounded figure is kept beside it.
      // itemChanges compares and writes the unrounded one.
      ir.precoTotal = total.toDouble();
      ir.precoTotalRounded = total.toMoney();
      res.items.push_back(ir);

      // Uses the taxed price even when the row shows the net one, and takes off U, so the document
      // value includes taxes whichever price columns the settings choose.
      V += (Exact(P) - Exact(U)) * Exact(qValue);
    } catch (const core::ForaDoLimite&) {
      // Such a refusal already names its figure. Without this handler ahead of the next one, the
      // broader catch would rename it as the item's value.
      throw;
    } catch (const std::overflow_error&) {
      throw core::ForaDoLimite(QStringLiteral("valor do item %1:").arg(it.item),
                               core::formatFloat(kTotal, it.valorDigitado.toDouble() * it.qtdTotal.toDouble()));
    }
  }

  // The text lists the non-zero final discounts whether they fell on the items or fall on the
  // total, in the order they were read.
  for (const Money& f : in.finalDiscounts)
    if (f.raw() != 0) res.desMul += percentText(f);

  // the items' sum beyond what money keeps, named with its value
  try {
    res.valorItens = c4(V);
  } catch (const std::overflow_error&) {
    throw core::ForaDoLimite(QStringLiteral("total dos itens"), core::formatFloat(kTotal, V.toDouble()));
  }
  if (rules.finalDiscounts == FinalDiscounts::ItemsOrTotal && !finalOnItems) {
    // The cascade runs over the document value: 1000 with 10 and 5 takes 100, then 45, leaving 855
    // and adding 145 to D. IPI and ST shrink by the same steps, so 50 of IPI ends at 42.75.
    // RoundedSteps keeps the value rounded at each step; the other choice subtracts the exact
    // amounts from the exact sum and rounds once below.
    Money F = c4(V);
    Exact taken;
    Money ti = c4(TI), ts = c4(TS);
    for (const Money& f : in.finalDiscounts) {
      if (f.raw() == 0) continue;
      const Exact a = Exact(F) * pct(f);
      D = c4(Exact(D) + a);
      F = c4(Exact(F) - a);
      taken += a;
      ti = reduce(ti, f);
      ts = reduce(ts, f);
    }
    V = rules.totalCascade == TotalCascade::RoundedSteps ? Exact(F) : V - taken;
    TI = Exact(ti);
    TS = Exact(ts);
  }

  res.valor = c4(V);
  res.totalIpi = c4(TI);
  res.totalSt = c4(TS);
  res.totalDesconto = D;
  res.pecas = c4(N);
  res.refusedCount = R;
  // A typed total of zero leaves the average unset and avoids a division by zero. Otherwise a
  // discount of 145 on a typed total of 1000 gives 14.5.
  const Money typedTotal = c4(typed);
  if (typedTotal.raw() != 0)
    res.descontoMedio = Money::fromDouble(D.toDouble() / typed.toDouble() * 100.0);
  // a total no money field could take is refused as one beyond money is:
  // stored, the reports could not sum it
  if (res.valor > core::kValorMaximo) throw core::ForaDoLimite(QStringLiteral("total"), core::formatFloat(kTotal, res.valor));
  // The sum before the final discounts is held to the limit as well, since discounts on the total
  // could bring an oversized one back under it.
  if (res.valorItens > core::kValorMaximo)
    throw core::ForaDoLimite(QStringLiteral("total dos itens"), core::formatFloat(kTotal, res.valorItens));
  return res;
}

// ---------------------------------------------------------------- reading

DocumentInput loadDocument(data::DataModule& dm, const DocumentKind& kind, int pedido, const CalcOptions& options,
                           int manufacturer) {
  // The order of the reads matters. The header comes first because it gives the customer and,
  // unless the caller names one, the manufacturer; the item discounts come before the items
  // because each item picks up its list as it is read.
  const CalcRules& rules = kind.calc;
  db::Connection& doc = documentConnection(dm, kind);
  db::Connection& trans = dm.trans();
  DocumentInput in;
  const data::Records docs(doc);
  const data::Where ofDocument = data::Where::eq("PEDIDO", pedido);
  // only the columns the calculation needs (a blob costs a read each),
  // unless a copy follows: it needs them all, and they are read once
  auto columns = [](const QString& list) { return list.split(QStringLiteral(", ")); };
  const bool copy = options.writeCopy && options.writeHeader;
  if (copy) in.copy.emplace();
  // An empty column list reads every column, which is what the copy needs; otherwise only the
  // given columns are fetched.
  auto forCopy = [&](const QStringList& cols) { return copy ? QStringList() : cols; };
  CopyTable* copyFinal = copy ? &in.copy->finalDiscounts : nullptr;
  CopyTable* copyItemDisc = copy ? &in.copy->itemDiscounts : nullptr;
  CopyTable* copyItems = copy ? &in.copy->items : nullptr;

  int customer = 0;
  {
    const db::Rows h = docs.open(kind.headerTable, ofDocument, {},
                                 forCopy(columns(QStringLiteral("CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF"))));
    h->exec();
    if (!h->next())
      throw Error(kind.title + QLatin1Char(' ') + QString::number(pedido) + QStringLiteral(" não existe"));
    if (copy) {
      in.copy->header = CopyTable(h->qt().record());
      in.copy->header.keep(*h);
    }
    customer = h->toInt(QStringLiteral("CODIGOCLIENTE"));
    // A manufacturer given by the caller wins over the header's; zero or less means none was
    // given.
    if (manufacturer <= 0) manufacturer = h->toInt(QStringLiteral("CODIGOFORNECEDOR"));
    in.perNfPf = h->toMoney(QStringLiteral("PERNFPF"));
  }

  // A value supplied in the options spares the read of REPRES. Without it the manufacturer must
  // exist, or the document is refused.
  if (options.manufacturerNoIpi) {
    in.manufacturerNoIpi = *options.manufacturerNoIpi;
  } else {
    const auto r = first(data::Records(trans).open("REPRES", data::Where::eq("CODIGO", manufacturer), {},
                                                   {QStringLiteral("IPIINCIDE")}));
    if (!r) throw Error(QStringLiteral("Representada ") + QString::number(manufacturer) + QStringLiteral(" não encontrada"));
    in.manufacturerNoIpi = r->toText("IPIINCIDE").trimmed() == QLatin1String("S");
  }
  in.parEmp = options.parEmp ? *options.parEmp : loadParEmp(trans, manufacturer);

  if (rules.customerTaxSwitch) {
    const auto c = first(data::Records(dm.main()).open("CLIENTE", data::Where::eq("CODIGO", customer), {},
                                                       {QStringLiteral("SITIPI")}));
    if (!c) throw Error(QStringLiteral("Cliente ") + QString::number(customer) + QStringLiteral(" não encontrado"));
    in.customerNoTax = c->toInt("SITIPI") == 1;
  }

  {
    // The sequence is part of the result: each step of a cascade is rounded, the discount text
    // follows the same order, and an outlet item looks at the first row to decide whether to list
    // a refusal.
    const db::Rows f = docs.open(kind.finalDiscountTable, ofDocument, {QStringLiteral("SEQ")},
                                 forCopy({QStringLiteral("PERCENTUAL")}));
    f->exec();
    if (copyFinal) *copyFinal = CopyTable(f->qt().record());
    while (f->next()) {
      in.finalDiscounts.push_back(f->toMoney(QStringLiteral("PERCENTUAL")));
      if (copyFinal) copyFinal->keep(*f);
    }
  }

  if (rules.shareDiscounts && !kind.shareDiscountTable.isEmpty()) {
    const db::Rows s = docs.open(kind.shareDiscountTable, ofDocument, {QStringLiteral("ID")},
                                 columns(QStringLiteral("TIPO, PERCENTUAL")));
    s->exec();
    while (s->next()) {
      // Rows of any other TIPO are left out of both lists.
      const int tipo = s->toInt(QStringLiteral("TIPO"));
      if (tipo == 1) in.shareDiscounts1.push_back(s->toMoney(QStringLiteral("PERCENTUAL")));
      else if (tipo == 2) in.shareDiscounts2.push_back(s->toMoney(QStringLiteral("PERCENTUAL")));
    }
  }

  // item discounts, by item number or by product and colour
  std::map<int, std::vector<Money>> byItem;
  QHash<QString, std::vector<Money>> byKey;
  {
    // Sorting by SEQ first means that each item's list fills in cascade order, even though the
    // rows of several items come mixed.
    const db::Rows m = docs.open(kind.itemDiscountTable, ofDocument, {QStringLiteral("SEQ"), QStringLiteral("ITEM")},
                                 forCopy(columns(QStringLiteral("ITEM, PRODUTO, COR, PERCENTUAL"))));
    m->exec();
    const Columns col(m->qt().record());
    if (copyItemDisc) *copyItemDisc = CopyTable(m->qt().record());
    const int cItem = col(QStringLiteral("ITEM")), cProd = col(QStringLiteral("PRODUTO")),
              cCor = col(QStringLiteral("COR")), cPer = col(QStringLiteral("PERCENTUAL"));
    QSqlQuery& q = m->qt();
    while (q.next()) {
      if (copyItemDisc) copyItemDisc->keep(*m);
      const Money per = moneyAt(q, cPer).value_or(Money());
      if (rules.itemDiscountKey == DiscountKey::ItemNumber)
        byItem[q.value(cItem).toInt()].push_back(per);
      else
        byKey[keyOf(q.value(cProd).toString(), q.value(cCor).toString())].push_back(per);
    }
  }

  {
    // the columns the calculation reads and writes (not the description
    // nor the comment blob, which cost a read each)
    QString cols = QStringLiteral(
        "PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, VALORDIGITADO, QTDTOTAL, PERCDES, IPIPER, "
        "SUBTRI, PRECOUNITARIO, PRECOTOTAL, DES");
    for (int k = 1; k <= 15; ++k) cols += QStringLiteral(", T%1").arg(k);
    const db::Rows i = docs.open(kind.itemTable, ofDocument, {QStringLiteral("ITEM"), QStringLiteral("SEQ")},
                                 forCopy(columns(cols)));
    i->exec();
    const Columns col(i->qt().record());
    if (copyItems) *copyItems = CopyTable(i->qt().record());
    const int cPed = col(QStringLiteral("PEDIDO")), cFor = col(QStringLiteral("FORNECEDOR")),
              cCla = col(QStringLiteral("CLASSE")), cSeqU = col(QStringLiteral("SEQUSUARIO")),
              cCor = col(QStringLiteral("COR")), cSeq = col(QStringLiteral("SEQ")), cItem = col(QStringLiteral("ITEM")),
              cProd = col(QStringLiteral("PRODUTO")), cVal = col(QStringLiteral("VALORDIGITADO")),
              cQtd = col(QStringLiteral("QTDTOTAL")), cDes = col(QStringLiteral("PERCDES")),
              cIpi = col(QStringLiteral("IPIPER")), cSt = col(QStringLiteral("SUBTRI")),
              cPu = col(QStringLiteral("PRECOUNITARIO")), cPt = col(QStringLiteral("PRECOTOTAL")),
              cDs = col(QStringLiteral("DES"));
    int cT[15];
    for (int k = 0; k < 15; ++k) cT[k] = col(QStringLiteral("T%1").arg(k + 1));
    QSqlQuery& q = i->qt();
    while (q.next()) {
      // One row is kept for each item pushed below, in the same order, because itemChanges finds
      // the copy's row by the item's index. Skipping a row in one place and not in the other would
      // put figures on the wrong item.
      if (copyItems) copyItems->keep(*i);
      ItemInput it;
      it.pedido = q.value(cPed).toInt();
      it.fornecedor = q.value(cFor).toInt();
      it.classe = q.value(cCla).toInt();
      it.seqUsuario = q.value(cSeqU).toInt();
      it.cor = q.value(cCor).toString();
      it.seq = q.value(cSeq).toInt();
      it.item = q.value(cItem).toInt();
      it.produto = q.value(cProd).toString();
      const auto val = moneyAt(q, cVal);
      const auto qtd = moneyAt(q, cQtd);
      if (!val)
        throw Error(QStringLiteral("Item %1 %2 %3 sem valor digitado").arg(it.item).arg(comDe(kind)).arg(pedido));
      if (!qtd)
        throw Error(QStringLiteral("Item %1 %2 %3 sem quantidade").arg(it.item).arg(comDe(kind)).arg(pedido));
      it.valorDigitado = *val;
      it.qtdTotal = *qtd;
      for (int k = 0; k < 15; ++k) {
        const QVariant t = q.value(cT[k]);
        // The size is kept as read so that it can be written back unchanged. A null counts as zero
        // and sets sizeNull, which later forces the row to be rewritten with zeros in place of the
        // nulls.
        it.stored.sizes[k] = t.isNull() ? 0.0 : t.toDouble();
        it.stored.sizeNull = it.stored.sizeNull || t.isNull();
        if (!t.isNull()) {
          const auto m = Money::checked(it.stored.sizes[k]);
          if (!m)
            throw core::ForaDoLimite(QStringLiteral("quantidade gravada"),
                                     core::formatFloat(QStringLiteral("#,##0"), it.stored.sizes[k]), core::kQuantidadeMaxima, 0);
          it.sizes[k] = *m;
        }
      }
      // These are the raw stored figures, kept beside the money values so that itemChanges can
      // tell whether the row changes at all. A null stays distinct from zero, so a null column
      // counts as a change.
      auto storedDouble = [&q](int c) -> std::optional<double> {
        const QVariant v = q.value(c);
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
      };
      it.stored.qtdTotal = storedDouble(cQtd);
      it.stored.precoUnitario = storedDouble(cPu);
      it.stored.precoTotal = storedDouble(cPt);
      if (!q.value(cDs).isNull()) it.stored.des = q.value(cDs).toString();
      it.percDes = moneyAt(q, cDes).value_or(Money());
      it.ipiPer = moneyAt(q, cIpi).value_or(Money());
      it.subTri = moneyAt(q, cSt).value_or(Money());
      if (rules.itemDiscountKey == DiscountKey::ItemNumber) {
        const auto f = byItem.find(it.item);
        // The list is copied, not moved, because several items can share one key and each needs
        // the whole cascade.
        if (f != byItem.end()) it.discounts = f->second;
      } else {
        const auto f = byKey.constFind(keyOf(it.produto, it.cor));
        if (f != byKey.constEnd()) it.discounts = *f;
      }
      in.items.push_back(std::move(it));
    }
  }

  if (rules.outletRule && !in.items.empty()) {
    // ATIVADO of every product of the document, a few statements in all
    QHash<int, QStringList> codes;
    QSet<QString> seen;  // fornecedor + code: a set, so that many items stay linear
    for (const ItemInput& it : in.items)
      if (!seen.contains(QString::number(it.fornecedor) + QChar(0x1F) + it.produto)) {
        seen.insert(QString::number(it.fornecedor) + QChar(0x1F) + it.produto);
        codes[it.fornecedor] << it.produto;
      }
    QHash<QString, bool> outlet;  // fornecedor + code -> outlet
    auto take = [&](int linha, const db::Rows& q) {
      q->exec();
      while (q->next()) {
        const QString key = QString::number(linha) + QChar(0x1F) + q->toText(QStringLiteral("COD_DA_FABRICA"));
        // The first row read for a code decides, so the sort by COD_CLASSE and SEQ_USUARIO settles
        // which one counts when a code has several. An item whose code is not found is not an
        // outlet item.
        if (!outlet.contains(key)) outlet.insert(key, q->toInt(QStringLiteral("ATIVADO")) == 3);
      }
    };
    // a few codes by name; many by reading the manufacturer's line once
    // (the engine has no index on the code, and long IN lists cost more)
    constexpr int kFew = 64;
    const data::Records products(trans);
    for (auto g = codes.constBegin(); g != codes.constEnd(); ++g) {
      const QStringList& list = g.value();
      data::Where w = data::Where::eq("COD_LINHA", g.key());
      // Up to and including 64 codes are named in the statement. Beyond that the filter is dropped
      // and the whole line is read; the extra codes only fill the map and do no harm.
      if (list.size() <= kFew) w.in("COD_DA_FABRICA", QVariantList(list.begin(), list.end()));
      take(g.key(), products.open("PRODUTO", w, columns(QStringLiteral("COD_CLASSE, SEQ_USUARIO")),
                                  columns(QStringLiteral("COD_DA_FABRICA, ATIVADO"))));
    }
    for (ItemInput& it : in.items)
      it.outlet = outlet.value(QString::number(it.fornecedor) + QChar(0x1F) + it.produto, false);
  }
  return in;
}

// ---------------------------------------------------------------- writing

namespace {

// A row held for the copy made what the engine now stores. Where each
// value goes is worked out once for all the rows.
class CopyWriter {
 public:
  // A column the copy does not hold gets position -1 and is skipped on writing. The writer keeps a
  // reference to the table, so it must not be used after the table has been moved away.
  CopyWriter(CopyTable& t, const QStringList& columns) : m_t(t) {
    for (const QString& name : columns) m_targets.push_back(m_t.names.indexOf(name));
  }

  // One row made to hold the values a change writes.
  static void write(CopyTable& t, const data::Values& values, size_t n = 0) {
    QStringList columns;
    QVector<QVariant> v;
    for (const auto& [name, value] : values.items()) {
      columns << name;
      v << value;
    }
    CopyWriter(t, columns).write(n, v);
  }

  // values: of the columns given, in their order (more may follow)
  void write(size_t n, const QVector<QVariant>& values) {
    // A row number past the end is ignored, so writing to a table without rows does nothing.
    if (n >= m_t.rows.size()) return;
    QVector<QVariant>& row = m_t.rows[n];
    for (size_t i = 0; i < m_targets.size(); ++i) {
      const qsizetype column = m_targets[i];
      if (column < 0) continue;
      const QVariant& x = values[qsizetype(i)];
      // an empty (null) text is stored as null, and a text as Windows-1252
      // keeps it
      if (!x.isValid() || x.isNull() || (x.typeId() == QMetaType::QString && x.toString().isNull()))
        row[column] = QVariant();
      else if (x.typeId() == QMetaType::QString)
        row[column] = core::win1252Safe(x.toString());
      else
        row[column] = x;
    }
  }

 private:
  CopyTable& m_t;
  std::vector<qsizetype> m_targets;
};

// updateEach receives these names beside plain lists of values, so their order must match the
// order in which itemChanges appends the key, after the values of itemColumns().
const QStringList& itemKey() {
  static const QStringList k{QStringLiteral("PEDIDO"),     QStringLiteral("FORNECEDOR"), QStringLiteral("CLASSE"),
                             QStringLiteral("SEQUSUARIO"), QStringLiteral("COR"),        QStringLiteral("SEQ")};
  return k;
}

const QStringList& itemColumns() {
  static const QStringList c = [] {
    QStringList l{QStringLiteral("QTDTOTAL"), QStringLiteral("PRECOUNITARIO"), QStringLiteral("PRECOTOTAL"),
                  QStringLiteral("DES")};
    for (int k = 1; k <= 15; ++k) l << QStringLiteral("T%1").arg(k);
    return l;
  }();
  return c;
}

// The item rows the calculation changes: itemColumns() then itemKey()
// values; the copy's rows made the same.
std::vector<QVector<QVariant>> itemChanges(const DocumentKind& kind, DocumentInput& in, const CalcResult& res) {
  // the figure as stored, to four decimals
  auto same = [](const std::optional<double>& stored, Money value) {
    // A missing figure, or one money cannot hold, compares as different, so the row is written.
    return stored && Money::checked(*stored) == value;
  };
  std::optional<CopyWriter> copy;
  if (in.copy) copy.emplace(in.copy->items, itemColumns());
  std::vector<QVector<QVariant>> rows;
  rows.reserve(in.items.size());
  for (size_t n = 0; n < in.items.size(); ++n) {
    const ItemInput& it = in.items[n];
    // A row is skipped only if all its written columns already hold the result. The total is
    // compared as an exact double, not to four decimals. The copy needs no change for a skipped
    // row, since it already holds the same figures.
    const ItemResult& r = res.items[n];
    // a row the calculation leaves as it is gets no new record version
    if (!it.stored.sizeNull && same(it.stored.qtdTotal, r.qtdTotal) && same(it.stored.precoUnitario, r.precoUnitario) &&
        it.stored.precoTotal == r.precoTotal && it.stored.des && *it.stored.des == r.des)
      continue;
    QVector<QVariant> v;
    v.reserve(25);
    // The 25 values are 4 results, 15 sizes and 6 key columns. Their order must follow
    // itemColumns() and then itemKey(); a new column has to be added in the same place in both.
    v << r.qtdTotal.toDouble() << r.precoUnitario.toDouble() << r.precoTotal << r.des;
    for (int k = 0; k < 15; ++k) v << it.stored.sizes[k];
    v << it.pedido << it.fornecedor << it.classe << it.seqUsuario << it.cor << it.seq;
    if (copy) copy->write(n, v);
    rows.push_back(std::move(v));
  }
  return rows;
}

data::Values headerValues(const DocumentKind& kind, const CalcResult& res) {
  data::Values v{{"VALORPEDIDO", res.valor.toDouble()},
                 {"TOTIPI", res.totalIpi.toDouble()},
                 {"TOTSUBTRI", res.totalSt.toDouble()},
                 {"TOTDES", res.totalDesconto.toDouble()},
                 {"DESMUL", res.desMul},
                 {"QTDTOTAL", res.pecas.toDouble()}};
  if (kind.calc.headerClearsInUseMark) v.set("SEL", " ");
  return v;
}

// The copy's packets, built on a thread of their own while the calculation
// writes (not the shared pool: a long sort of the customer list there
// would hold the calculation up).
QThreadPool& packetThreads() {
  static QThreadPool pool;
  return pool;
}

// Holds either the packets or the text of the failure, so that an error on the background thread
// reaches calculate() as data and can be reported without undoing the calculation.
struct Packets {
  std::optional<CopyPackets> packets;
  QString error;
};

class PacketsInBackground {
 public:
  PacketsInBackground(const DocumentKind& kind, int pedido, const std::optional<QString>& observacao,
                      CopyRows&& rows)
      : m_future(QtConcurrent::run(&packetThreads(), [&kind, pedido, observacao, rows = std::move(rows)]() -> Packets {
          // The rows are moved into the task, but the document kind is held by reference and has
          // to outlive it.
          Packets p;
          try {
            p.packets = montaCopiaXml(kind, pedido, observacao, rows);
          } catch (const Error& e) {
            p.error = e.text();
          } catch (const dataset::DatasetError& e) {
            p.error = e.text();
          }
          return p;
        })) {}
  // Waiting here keeps that reference valid when calculate() leaves by an exception while the
  // packets are still being built.
  ~PacketsInBackground() { m_future.waitForFinished(); }
  PacketsInBackground(const PacketsInBackground&) = delete;
  PacketsInBackground& operator=(const PacketsInBackground&) = delete;

  Packets take() { return m_future.result(); }

 private:
  QFuture<Packets> m_future;
};

CalcResult calculate(data::DataModule& dm, const DocumentKind& kind, int pedido, const CalcOptions& options,
                     int manufacturer) {
  db::Connection& doc = documentConnection(dm, kind);
  // With a transaction already open the work joins it, and commit and rollback stay with the
  // caller; otherwise the calculation opens its own and ends it in either case.
  const bool own = !doc.inTransaction();
  CalcResult res;
  std::optional<PacketsInBackground> packets;
  if (own) doc.begin();
  try {
    DocumentInput in = loadDocument(dm, kind, pedido, options, manufacturer);
    res = computeDocument(kind.calc, options, in);
    std::vector<QVector<QVariant>> items;
    // Has to run before the copy is moved away below, because it also puts the new figures into
    // the copy's item rows.
    if (options.writeItems) items = itemChanges(kind, in, res);
    const data::Values header = headerValues(kind, res);
    if (in.copy) {  // read only when the header is written and a copy follows
      CopyWriter::write(in.copy->header, header);
      // From here on the rows belong to the background task and in.copy must not be read again.
      // The packets are built while the updates below run.
      packets.emplace(kind, pedido, options.observacao, std::move(*in.copy));
    }
    data::Records records(doc);
    if (options.writeItems) {
      records.updateEach(kind.itemTable, itemKey(), itemColumns(), items);
      res.itemsWritten = true;
    }
    if (options.writeHeader) {
      records.update(kind.headerTable, data::Where::eq("PEDIDO", pedido), header);
      res.headerWritten = true;
    }
    if (own) doc.commit();
  } catch (...) {
    // The transaction may already be over when the error arrives, so that is checked first. A
    // failure of the rollback itself is swallowed, so that the first error is the one reported.
    if (own && doc.inTransaction()) {
      try {
        doc.rollback();
      } catch (const db::Error&) {
      }
    }
    try {
      // Throws the original exception again to sort it by type: database errors and overflows
      // become an Error naming the document, and anything else goes on unchanged.
      throw;
    } catch (const db::Error& e) {
      throw Error(QStringLiteral("Erro no cálculo %1 %2: %3").arg(comDe(kind)).arg(pedido).arg(e.text()));
    } catch (const std::overflow_error& e) {
      throw valorForaDoLimite(kind, pedido, e);
    }
  }
  // The files are written after the updates and after any commit made here. A failure from this
  // point only fills copyError; the calculated figures stand.
  if (packets && res.headerWritten) {
    Packets p = packets->take();
    try {
      if (!p.packets) throw Error(p.error);
      res.copyFiles = gravaCopiaXml(kind, *p.packets);
    } catch (const Error& e) {
      res.copyError = e.text();
    } catch (const dataset::DatasetError& e) {
      res.copyError = e.text();
    }
  }
  return res;
}

}  // namespace

CalcResult calculaTotaisPedido(data::DataModule& dm, const DocumentKind& kind, int pedido,
                               const CalcOptions& options) {
  // The 0 means no manufacturer is given, so the header's is used.
  return calculate(dm, kind, pedido, options, 0);
}

CalcResult calculaTotal(data::DataModule& dm, int pedido, int incideItens, int representada) {
  // With incideItens at 0 the item rows are written along with the header; with any other value
  // the items are still computed for the totals, but only the header is written. The
  // manufacturer's IPI switch and the tax-free price columns are left out in both cases.
  CalcOptions o;
  o.finalBoxTicked = incideItens == 0;  // 0: over the order's total
  o.writeItems = incideItens == 0;
  o.writeHeader = true;
  o.consultManufacturerIpi = false;
  o.ignoreSemIpiSt = true;
  return calculate(dm, orderKind(), pedido, o, representada);
}

data::Values calculatedHeader(const DocumentKind& kind, const CalcResult& res) { return headerValues(kind, res); }

// The columns a summary must cover before the quick bound can use it. The quantities are among the
// minimums so that a negative one is noticed, and the counted columns reveal items with a null
// value or quantity.
const ColunasDoLimite& colunasDoLimite() {
  static const ColunasDoLimite c = [] {
    ColunasDoLimite l;
    l.somadas << QStringLiteral("QTDTOTAL");
    for (int k = 1; k <= 15; ++k) l.somadas << QStringLiteral("T%1").arg(k);
    l.maiores = {QStringLiteral("VALORDIGITADO"), QStringLiteral("PERCDES"), QStringLiteral("IPIPER"),
                 QStringLiteral("SUBTRI")};
    l.menores = l.maiores;
    l.menores << QStringLiteral("QTDTOTAL");
    for (int k = 1; k <= 15; ++k) l.menores << QStringLiteral("T%1").arg(k);
    l.contadas = {QStringLiteral("VALORDIGITADO"), QStringLiteral("QTDTOTAL")};
    return l;
  }();
  return c;
}

namespace {

// Whether the document, with figures of a line beside those of its stored
// items, stays within the limit whatever the calculation makes of them:
// every factor the calculation can raise a total by is taken at its most
// (a discount or surcharge by |1 - d|, at least 1; IPI and ST by 1 + |x|;
// the split invoice's share by |1 - p| + |p|), the highest typed value
// over the sum of every quantity of the document, four-decimal roundings
// on top. false when in doubt (a figure missing, a negative quantity, a
// bound at the limit): the full calculation then decides.
bool certamenteNoLimite(const data::Records& docs, const DocumentKind& kind, int pedido,
                        const data::Records::Summary& itens, const ItemInput& nova, const LidosDoLimite& lidos) {
  const CalcRules& rules = kind.calc;
  // A null gives no number and the callers take it as zero, which fits a document without items. A
  // column absent from the summary is a different case: the checks below refuse to give a bound
  // for it.
  const auto num = [](const QHash<QString, QVariant>& h, const QString& c) -> std::optional<double> {
    const auto f = h.constFind(c);
    if (f == h.constEnd() || f->isNull()) return std::nullopt;
    bool ok = false;
    const double d = f->toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
  };
  const auto has = [](const QHash<QString, QVariant>& h, const QString& c) { return h.contains(c); };
  const ColunasDoLimite& cols = colunasDoLimite();
  for (const QString& c : cols.somadas)
    if (!has(itens.sum, c)) return false;
  for (const QString& c : cols.maiores)
    if (!has(itens.max, c)) return false;
  for (const QString& c : cols.menores)
    if (!has(itens.min, c)) return false;
  // a stored item without value or quantity is for the calculation to refuse
  for (const QString& c : cols.contadas)
    if (itens.present.value(c, -1) != itens.count) return false;

  // the highest magnitude of a column over the stored items and the line
  const auto maior = [&](const QString& c, double daLinha) {
    // Both ends are needed because the largest magnitude may be negative: a range from -30 to 20
    // gives 30.
    return std::max({std::abs(num(itens.max, c).value_or(0)), std::abs(num(itens.min, c).value_or(0)),
                     std::abs(daLinha)});
  };
  // what one discount (or surcharge) of d per cent can multiply a figure by
  const auto fator = [](double menor, double maior) {
    // Discounts from 10 to 50 give 1, since they can only lower a figure; a surcharge of -20 gives
    // 1.2, and a discount of 250 gives 1.5, because it turns the price negative and larger.
    return std::max({1.0, 1.0 - menor / 100.0, maior / 100.0 - 1.0});
  };

  // quantities: the stored ones never negative, so that their sums bound
  // each item's quantity (its total or its sizes')
  double quantidades = 0;
  if (num(itens.min, QStringLiteral("QTDTOTAL")).value_or(0) < 0) return false;
  // Adds the stored totals and all the sizes together. This counts pieces twice, but whichever of
  // the two quantities the rules choose for an item stays below the sum.
  quantidades += num(itens.sum, QStringLiteral("QTDTOTAL")).value_or(0);
  double tamanhosDaLinha = 0;
  for (int k = 1; k <= 15; ++k) {
    const QString t = QStringLiteral("T%1").arg(k);
    if (num(itens.min, t).value_or(0) < 0) return false;
    quantidades += num(itens.sum, t).value_or(0);
    tamanhosDaLinha += std::abs(nova.sizes[k - 1].toDouble());
  }
  quantidades += std::abs(nova.qtdTotal.toDouble()) + tamanhosDaLinha;
  quantidades += 0.0001 * (itens.count + 1);  // each stored figure rounded to four decimals

  const double valor = maior(QStringLiteral("VALORDIGITADO"), nova.valorDigitado.toDouble());
  const double ipi = maior(QStringLiteral("IPIPER"), nova.ipiPer.toDouble()) / 100.0;
  const double st = maior(QStringLiteral("SUBTRI"), nova.subTri.toDouble()) / 100.0;
  const double desMenor = std::min(num(itens.min, QStringLiteral("PERCDES")).value_or(0), nova.percDes.toDouble());
  const double desMaior = std::max(num(itens.max, QStringLiteral("PERCDES")).value_or(0), nova.percDes.toDouble());
  double fatores = fator(desMenor, desMaior);
  double percentualMaior = std::max(std::abs(desMenor), std::abs(desMaior));
  int descontos = 1;

  // the discount tables, each summed up in one statement
  const data::Where doDocumento = data::Where::eq("PEDIDO", pedido);
  const QStringList percentual{QStringLiteral("PERCENTUAL")};
  const auto soma = [&](double menor, double maiorP, int linhas, bool multiplica) {
    // every row of the table as if all fell on one item (pending rows too)
    if (multiplica) fatores *= std::pow(fator(menor, maiorP), linhas);
    percentualMaior = std::max({percentualMaior, std::abs(menor), std::abs(maiorP)});
    descontos += linhas;
  };
  const auto tabela = [&](const QString& nome, bool multiplica) {
    const data::Records::Summary r = docs.summary(nome, doDocumento, {}, percentual, percentual);
    soma(num(r.min, percentual[0]).value_or(0), num(r.max, percentual[0]).value_or(0), r.count, multiplica);
  };
  tabela(kind.itemDiscountTable, true);
  if (lidos.descontosFinais) {
    // a row without a percentage counts as none (0), as the calculation takes it
    double menor = 0, maiorP = 0;
    for (const Money& d : *lidos.descontosFinais) {
      menor = std::min(menor, d.toDouble());
      maiorP = std::max(maiorP, d.toDouble());
    }
    soma(menor, maiorP, int(lidos.descontosFinais->size()), true);
  } else {
    tabela(kind.finalDiscountTable, true);
  }
  for (const Money& d : nova.discounts) {
    fatores *= fator(d.toDouble(), d.toDouble());
    percentualMaior = std::max(percentualMaior, std::abs(d.toDouble()));
    ++descontos;
  }
  double parte = 0;  // PERNFPF, per one
  if (rules.splitInvoice || rules.shareDiscounts) {
    // The value the caller has already read spares a query. Without it the header is read, and a
    // missing header gives no bound, leaving the decision to the full calculation.
    std::optional<double> pernfpf = lidos.parteNf;
    if (!pernfpf) {
      const auto capa = docs.read(kind.headerTable, doDocumento, {QStringLiteral("PERNFPF")});
      if (!capa) return false;
      pernfpf = capa->toDouble("PERNFPF");
    }
    const double p = *pernfpf / 100.0;
    parte = std::abs(p);
    // A share between 0 and 100 gives exactly 1 and changes nothing; a share of 150 gives 0.5 plus
    // 1.5, so 2.
    if (rules.splitInvoice) fatores *= std::abs(1.0 - p) + parte;
    // with the split, the value's part the final discounts leave out is
    // taken from a price of another make: each at most the bound
    if (rules.splitInvoice && rules.finalDiscounts == FinalDiscounts::AlwaysCounted) fatores *= 2.0;
  }
  // the shares' discounts count only in the discount total
  if (rules.shareDiscounts && !kind.shareDiscountTable.isEmpty()) tabela(kind.shareDiscountTable, false);

  // each step of the calculation rounds a unit figure by half a unit of
  // its fourth decimal at most, then multiplied by what follows
  const double arredondamentos = 0.00005 * (descontos + 8);
  const double unitario = (valor + arredondamentos) * fatores * (1.0 + ipi) * (1.0 + st);
  const double total = unitario * quantidades * (1.0 + 1e-9) + 1.0;
  // the discounts' total: each discount's part, of a figure within the bound
  const double totalDescontos = total * (1.0 + parte) * std::max(1.0, percentualMaior / 100.0) * descontos;
  const double limite = core::kValorMaximo.toDouble();
  // A long run of surcharges can take the power to infinity, so finiteness is tested as well.
  // Every comparison is strict: a bound exactly at a limit does not pass.
  return std::isfinite(total) && std::isfinite(totalDescontos) && unitario < limite && quantidades < 1e12 &&
         total < limite && totalDescontos < 1e13;
}

}  // namespace

std::optional<QString> recusaPeloLimite(data::DataModule& dm, const DocumentKind& kind, int pedido,
                                        const CalcOptions& options, const std::function<void(DocumentInput&)>& muda,
                                        const ItemInput* novas) {
  if (novas) {
    const ColunasDoLimite& c = colunasDoLimite();
    const data::Records docs(documentConnection(dm, kind));
    const auto itens =
        docs.summary(kind.itemTable, data::Where::eq("PEDIDO", pedido), c.somadas, c.maiores, c.menores, c.contadas);
    // The bound can only clear a change, not refuse one. When it fails, the real calculation runs
    // below and may still find that the document fits.
    if (certamenteNoLimite(docs, kind, pedido, itens, *novas, {})) return std::nullopt;
  }
  CalcOptions o = options;
  // With writing off, loadDocument also leaves out the copy and reads just the columns the
  // arithmetic needs.
  o.writeItems = o.writeHeader = o.writeCopy = false;
  try {
    DocumentInput in = loadDocument(dm, kind, pedido, o);
    muda(in);
    // Only the throw matters and the result is dropped. Overflows become the refusal text; other
    // errors, such as an item without a quantity, go on to the caller.
    computeDocument(kind.calc, o, in);
  } catch (const std::overflow_error& e) {
    const auto* f = dynamic_cast<const core::ForaDoLimite*>(&e);
    // the document's total is named as the document names itself; an
    // item's own figure as the calculation names it
    QString nome = QStringLiteral("Total ") + comDe(kind);
    // Figures whose name starts with "total" are shown under the document's own name. Others keep
    // theirs with a capital: "valor gravado" becomes "Valor gravado".
    if (f && !f->nome.startsWith(QLatin1String("total"))) nome = f->nome.left(1).toUpper() + f->nome.mid(1);
    if (f && !f->valor.isEmpty()) nome += QLatin1Char(' ') + f->valor;
    return core::foraDoLimite(nome);
  }
  return std::nullopt;
}

std::optional<QString> recusaPeloLimite(data::DataModule& dm, const DocumentKind& kind, int pedido,
                                        const CalcOptions& options, ItemInput linha,
                                        const data::Records::Summary* itensGuardados,
                                        const data::Records* leitura, const LidosDoLimite& lidos) {
  // If the caller's summary does not settle it, the last call passes a null line so that the bound
  // is not tried a second time. Without a summary, the other overload reads one itself.
  if (itensGuardados) {
    std::optional<data::Records> propria;
    if (!leitura) leitura = &propria.emplace(documentConnection(dm, kind));
    if (certamenteNoLimite(*leitura, kind, pedido, *itensGuardados, linha, lidos)) return std::nullopt;
  }
  const auto muda = [&linha](DocumentInput& in) {
    auto& itens = in.items;
    itens.erase(std::remove_if(itens.begin(), itens.end(), [&](const ItemInput& i) { return i.item == linha.item; }),
                itens.end());
    const auto depois = std::find_if(itens.begin(), itens.end(), [&](const ItemInput& i) { return i.item > linha.item; });
    itens.insert(depois, std::move(linha));
  };
  if (kind.calc.outletRule) {
    const auto p = data::Records(dm.trans()).read(
        "PRODUTO", data::Where::eq("COD_LINHA", linha.fornecedor).andEq("COD_DA_FABRICA", linha.produto),
        {QStringLiteral("ATIVADO")});
    // loadDocument looks up the outlet mark for stored items only, so the new line needs its own.
    // The lambda above holds the line by reference and therefore sees the mark set here.
    linha.outlet = p && p->toInt("ATIVADO") == 3;
  }
  // without the caller's summary, the bound reads its own
  return recusaPeloLimite(dm, kind, pedido, options, muda, itensGuardados ? nullptr : &linha);
}

Error valorForaDoLimite(const DocumentKind& kind, int pedido, const std::overflow_error& porque) {
  // A plain overflow carries no name or figure, so it is reported under the general word "valor";
  // a ForaDoLimite gives its own text.
  const auto* f = dynamic_cast<const core::ForaDoLimite*>(&porque);
  return Error(QStringLiteral("Erro no cálculo %1 %2: %3")
                   .arg(comDe(kind))
                   .arg(pedido)
                   .arg(f ? f->texto() : core::foraDoLimite(QStringLiteral("valor"))));
}

void eliminaHistoricoPedido(db::Connection& main, int pedido) {
  // Removes all HISCLI rows of the order on the connection given. No transaction is opened here,
  // so whether the removal can be undone depends on the caller.
  data::Records(main).remove("HISCLI", data::Where::eq("PEDIDO", pedido));
}

}  // namespace documents
