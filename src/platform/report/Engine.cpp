// Lays a report out: runs the data through the bands and places what they
// print on pages.
#include <QFile>
#include <QFileInfo>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextDocument>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Money.h"
#include "platform/paths/Paths.h"
#include "platform/report/Expression.h"
#include "platform/report/Internal.h"

namespace report {

namespace {

// Text is measured on a notional 600 dpi device, where one pixel is 25.4 / 600, about 0.042 mm.
// Widths stay in these pixels while text is broken into lines; heights and positions are in
// millimetres.
constexpr double kMeasureDpi = 600;
constexpr double kMmPerPx = 25.4 / kMeasureDpi;
// Slack in millimetres for the tests of a band against the room left: a page filled exactly by a
// sum of doubles must not break because of a rounding error in the last digits.
constexpr double kEps = 1e-6;

const QPaintDevice* measureDevice() {
  static const QImage device = [] {
    QImage i(8, 8, QImage::Format_RGB32);
    const int dpm = int(kMeasureDpi / 0.0254 + 0.5);
    i.setDotsPerMeterX(dpm);
    i.setDotsPerMeterY(dpm);
    return i;
  }();
  return &device;
}

// The colour is left out because it does not change a width: two fonts that differ only in colour
// may share their metrics.
bool sameMetrics(const Font& a, const Font& b) {
  return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.family == b.family;
}

// A figure or a date as a layout prints it ("1.234,56", "-5,00", "28/08/2088",
// "12%"): digits and their separators only.
bool figura(const QString& s) {
  bool digito = false;
  for (const QChar c : s) {
    if (c.isDigit()) digito = true;
    else if (!QStringView(u" .,-+/:%").contains(c)) return false;
  }
  // At least one digit is required, so an empty text or a lone "-" is not a figure, and neither is
  // "12 kg", whose letters end the loop early.
  return digito;
}

// Blanks at the start are kept, since they may be an indentation; those at the end would only push
// centred or right-aligned text aside.
QString trimRight(const QString& s) {
  int n = s.size();
  while (n > 0 && s.at(n - 1).isSpace()) --n;
  return s.left(n);
}

// Lines of a text in a width (measuring pixels); runs of spaces inside a
// line are kept.
QStringList wrap(const QString& text, FontMetrics& fm, double width, bool wordWrap) {
  QStringList out;
  if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
    if (!wordWrap || fm.width(text) <= width) return {text};   // a cell's usual case
  }
  QString t = text;
  // The pair goes first: with a lone CR replaced before it, each CR LF would become two breaks and
  // leave an empty line between paragraphs.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& para : t.split(QLatin1Char('\n'))) {
    if (!wordWrap || fm.width(para) <= width) {
      out << para;
      continue;
    }
    QString line;
    int i = 0;
    while (i < para.size()) {
      // The paragraph is taken in runs that are either all blanks or all other characters: "ab
      // cd" gives "ab", "  " and "cd". A run joins the line whole or not at all, which keeps the
      // blanks inside a line as they were typed.
      const bool space = para.at(i).isSpace();
      int j = i;
      while (j < para.size() && para.at(j).isSpace() == space) ++j;
      QString tok = para.mid(i, j - i);
      i = j;
      if (fm.width(line + tok) <= width) {
        line += tok;
        continue;
      }
      if (space) {  // the break falls on these blanks: they go
        if (!line.isEmpty()) out << line;
        line.clear();
        continue;
      }
      // A word that does not fit closes the line before it. The blanks at its end are dropped, and
      // a line made of blanks alone is not printed.
      if (!trimRight(line).isEmpty()) out << trimRight(line);
      line.clear();
      // A single word wider than the box is cut between characters. Each piece keeps at least one
      // character, so the loop advances even in a box narrower than a letter; what remains starts
      // the next line and may be followed by other words.
      while (tok.size() > 1 && fm.width(tok) > width) {
        int k = tok.size() - 1;
        while (k > 1 && fm.width(tok.left(k)) > width) --k;
        out << tok.left(k);
        tok = tok.mid(k);
      }
      line = tok;
    }
    if (!line.isEmpty()) out << trimRight(line);
  }
  return out;
}

bool sameValue(const QVariant& a, const QVariant& b) {
  // Two numbers match by value, whatever type holds them. A number against a text falls through to
  // the comparison of what both display as.
  if (detail::isNumber(a) && detail::isNumber(b)) return a.toDouble() == b.toDouble();
  return detail::display(a, QString()) == detail::display(b, QString());
}

// Thrown to leave a run from any depth of nested bands; Report::prepare catches it and reports the
// cancellation. It is not a std::exception, so it needs a handler of its own.
struct Cancelled {};

}  // namespace

// lineHeight is turned into millimetres here, while width() answers in the device's pixels, so
// callers must convert the box width before comparing the two.
FontMetrics::FontMetrics(const QFont& f, const QPaintDevice* device, double mmPerPx)
    : font(f), fm(f, device), lineHeight(fm.lineSpacing() * mmPerPx) {}

double FontMetrics::width(const QString& text) {
  auto it = m_widths.constFind(text);
  if (it != m_widths.constEnd()) return it.value();
  // wrapping measures many pieces of long texts, and a long list texts met
  // once each (its order numbers): keep the cache bounded by what repeats
  // (the widths of 196,000 order numbers held 11 MB to the last page)
  if (m_widths.size() > 16384) m_widths.clear();
  // The clearing above leaves the iterator invalid, so it must not be read from here on.
  const double w = fm.horizontalAdvance(text);
  m_widths.insert(text, w);
  return w;
}

// The condensed family is asked for as DejaVu Sans with a semi-condensed stretch. Size zero or
// less becomes 10 points. Hinting is turned off because it fits glyphs to the pixels of one
// resolution, and widths measured at 600 dpi have to hold on other devices.
QFont detail::qfont(const Font& f) {
  const QString family = freeFamily(f.family);
  QFont q(family == QLatin1String("DejaVu Sans Condensed") ? QStringLiteral("DejaVu Sans") : family);
  if (family == QLatin1String("DejaVu Sans Condensed")) q.setStretch(QFont::SemiCondensed);
  q.setPointSizeF(f.size > 0 ? f.size : 10);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setHintingPreference(QFont::PreferNoHinting);
  return q;
}

// Uses the same font mapping and measuring device as the layout, so the millimetres returned agree
// with those the wrapping and fitting work from. It builds fresh metrics at each call and keeps no
// cache.
double textWidth(const Font& font, const QString& text) {
  const QFontMetricsF fm(detail::qfont(font), measureDevice());
  return fm.horizontalAdvance(text) * kMmPerPx;
}

// One pass over the data.
class Engine : public PrintContext, public detail::Scope {
 public:
  // A totalPages of 0 stands for "not known yet": run() then only counts if some text asks for the
  // total.
  Engine(Report& r, int totalPages, const Report::PageReady* onPage = nullptr)
      : m_r(r), m_totalPages(totalPages), m_onPage(onPage) {}

  bool usesTotalPages() const { return m_usesTotalPages; }

  void run(Document& doc) {
    m_doc = &doc;
    // This comes first because printing the title on the first page may already need the compiled
    // texts and the aggregate index, and because m_counting depends on what it finds.
    setUp();
    // The counting pass shows nothing, and needs only the heights: what
    // cannot grow is not evaluated, measured nor placed.
    m_counting = m_usesTotalPages && m_totalPages == 0;
    startPage();
    for (const auto& d : m_r.m_data) runData(*d, rowsOf(*d));
    if (Band* s = m_r.m_summary.get()) {
      if (auto o = print(*s)) {
        if (o->height > available() + kEps && !m_fresh) {
          // the last row goes over with the summary rather than leave it alone
          std::optional<Placed> moved;
          int rows = 0;
          // Only a row that is not alone on its page is carried over, and only when it is the last
          // thing placed and stands in the first column. The test of rows also guarantees that
          // m_placed is not empty before back() is called.
          for (const Placed& p : m_placed) rows += p.dataRow ? 1 : 0;
          if (rows > 1 && m_placed.back().dataRow && m_placed.back().x == 0) {
            moved = std::move(m_placed.back());
            // The row has to leave m_placed before newPage(), because endPage() writes out
            // whatever is still there.
            m_placed.pop_back();
          }
          newPage();
          if (moved) put(std::move(moved->out), 0, true);
        }
        put(std::move(*o), 0, false);
      }
    }
    endPage();
    pageDone();
  }

  // ---- PrintContext ----
  Report& report() const override { return m_r; }
  const Band& band() const override { return *m_band; }
  int page() const override { return m_pageNo; }
  QVariant value(const QString& set, const QString& field) const override {
    // A hook that asks for an unknown field gets an invalid value and no warning, unlike a field
    // named in a text. The cast is needed because the lookup fills the cache of data sets.
    return const_cast<Engine*>(this)->fieldValue(set, field, false);
  }
  QString textOf(const QString& objectName) const override {
    auto* self = const_cast<Engine*>(this);
    Object* o = self->objectNamed(objectName);
    if (!o) return {};
    return detail::evaluateText(self->compiled(*o), *self, o->displayFormat);
  }

  // ---- Scope ----
  QVariant field(const QString& set, const QString& field) override { return fieldValue(set, field, true); }

  QVariant ident(const QString& name) override {
    // The order decides which meaning wins: built-in names, then the report's variables, then a
    // column of the current band's data set. Variables are looked up by the upper-cased name, so
    // their keys must be in upper case. During the first pass TOTALPAGES answers 0.
    const QString n = name.toUpper();
    if (n == QLatin1String("DATE")) return QDate::currentDate();
    if (n == QLatin1String("TIME")) return QTime::currentTime();
    if (n == QLatin1String("PAGE") || n == QLatin1String("PAGE#")) return m_pageNo;
    if (n == QLatin1String("TOTALPAGES#") || n == QLatin1String("TOTALPAGES")) return m_totalPages;
    if (n == QLatin1String("LINE") || n == QLatin1String("LINE#")) return m_line;
    if (m_r.m_variables.contains(n)) return m_r.m_variables.value(n);
    if (DataSet* ds = bandDataSet()) {
      const int col = ds->fieldIndex(name);
      if (col >= 0) return ds->value(ds->current(), col);
    }
    warn(name);
    return {};
  }

  QVariant aggregate(const detail::Node& call) override {
    // An aggregate is recognised by the address of its node, so the compiled text that holds it
    // must stay alive through the pass. A node that setUp() did not register yields 0.
    const auto it = m_aggIndex.find(&call);
    if (it == m_aggIndex.end()) return 0;
    const Agg& a = m_aggs[it->second];
    if (call.name == QLatin1String("COUNT")) return double(a.count);
    if (call.name == QLatin1String("AVG")) return a.count ? a.total() / double(a.count) : 0.0;
    if (call.name == QLatin1String("MIN")) return a.any ? a.min : 0.0;
    if (call.name == QLatin1String("MAX")) return a.any ? a.max : 0.0;
    return a.total();
  }

 private:
  // What a band printed, with its items still in the band's own coordinates; endPage() moves them
  // to their place on the paper.
  struct Out {
    double height = 0;
    std::vector<Item> items;
  };
  // Position measured from the corner inside the margins. dataRow serves the summary, which may
  // take the last row with it to a new page.
  struct Placed {
    double x = 0, y = 0;
    Out out;
    bool dataRow = false;
  };
  // One aggregate call: source is the band whose rows feed it, home the band that prints it and so
  // decides when it restarts. groupLevel is -1 unless home is the header or footer of a group,
  // level 0 being the outermost.
  struct Agg {
    const detail::Node* node;
    const DataBand* source;
    const Band* home;
    int groupLevel = -1;
    double sum = 0, min = 0, max = 0;
    // Sums are kept exact in ten-thousandths, each row's value rounded to
    // four decimals as money is: added as doubles, a thousand rows of
    // 0,1000 and one of 0,0050 would print 100,00 instead of 100,01. A
    // value beyond money's range leaves the sum to the doubles.
    core::Money exact{};
    bool exactOk = true;
    long count = 0;
    bool any = false;
    void reset() { sum = min = max = 0; exact = {}; exactOk = true; count = 0; any = false; }
    void add(double v) {
      // The plain sum is kept up beside the exact one, so when a value or the running total goes
      // beyond money's range, total() can switch to doubles without going over earlier rows.
      // exactOk then stays false until reset().
      sum += v;
      if (!exactOk) return;
      const auto m = core::Money::checked(v);
      try {
        if (m) exact += *m;
        else exactOk = false;
      } catch (const std::overflow_error&) {
        exactOk = false;
      }
    }
    double total() const { return exactOk ? exact.toDouble() : sum; }
  };

  // ---- set-up ----

  void setUp() {
    // Hidden bands and objects are visited as well, since a hook may show them later. All
    // aggregates have to be known before the first row, or the rows already passed would be
    // missing from them.
    detail::forEachBand(m_r, [this](Band& b) {
      for (const auto& o : b.objects()) {
        const detail::Compiled& c = compiled(*o);
        if (c.usesTotalPages) m_usesTotalPages = true;
        for (const detail::Node* n : c.aggregates) addAggregate(*n, b);
      }
    });
  }

  std::vector<DataBand*> allDataBands() const {
    std::vector<DataBand*> out;
    std::function<void(DataBand&)> add = [&](DataBand& d) {
      // A master comes before its details, so a search through this list that stops at the first
      // match prefers the outer band.
      out.push_back(&d);
      for (const auto& det : d.details()) add(*det);
    };
    for (const auto& d : m_r.m_data) add(*d);
    return out;
  }

  void addAggregate(const detail::Node& n, Band& home) {
    const auto bands = allDataBands();
    auto byName = [&](const detail::Node* arg) -> const DataBand* {
      if (!arg || arg->kind != detail::Node::Kind::Ident) return nullptr;
      for (DataBand* d : bands)
        if (d->name.compare(arg->name, Qt::CaseInsensitive) == 0) return d;
      return nullptr;
    };
    // The first rule to find a band wins: the band named in the call (the first argument of COUNT,
    // the second of the others), the data band the call is printed in, the owner of its header or
    // footer, the first band on the data set its argument reads, and at last the report's first
    // data band.
    const DataBand* source = nullptr;
    if (n.name == QLatin1String("COUNT") && !n.args.empty()) source = byName(n.args[0].get());
    else if (n.args.size() >= 2) source = byName(n.args[1].get());
    if (!source && home.kind() == BandKind::Data) source = static_cast<DataBand*>(&home);
    if (!source && home.owner()) source = home.owner();
    if (!source && !n.args.empty()) {
      const QString set = detail::firstDataSet(*n.args[0]);
      for (DataBand* d : bands)
        if (!set.isEmpty() && d->dataSet.compare(set, Qt::CaseInsensitive) == 0) { source = d; break; }
    }
    if (!source && !bands.empty()) source = bands.front();
    Agg a{&n, source, &home};
    if (home.owner())
      for (std::size_t l = 0; l < home.owner()->groups().size(); ++l) {
        const Group& g = home.owner()->groups()[l];
        if (g.header == &home || g.footer == &home) a.groupLevel = int(l);
      }
    // An index is kept rather than a pointer, because m_aggs moves its elements as it grows.
    m_aggIndex[&n] = m_aggs.size();
    m_aggs.push_back(a);
  }

  void resetAggs(const std::function<bool(const Agg&)>& which) {
    for (Agg& a : m_aggs)
      if (which(a)) a.reset();
  }

  void accumulate(const DataBand& d) {
    for (Agg& a : m_aggs) {
      if (a.source != &d) continue;
      if (a.node->name == QLatin1String("COUNT")) {
        // A count does not evaluate its argument, which may be the name of a band and not a value;
        // it just counts the rows.
        ++a.count;
        continue;
      }
      const double v = a.node->args.empty() ? 0 : detail::toNumber(detail::evaluate(*a.node->args[0], *this));
      a.add(v);
      // The first value sets both limits. Started from 0, the minimum of 5 and 8 would come out as
      // 0.
      a.min = a.any ? std::min(a.min, v) : v;
      a.max = a.any ? std::max(a.max, v) : v;
      a.any = true;
      ++a.count;
    }
  }

  // ---- names ----

  const detail::Compiled& compiled(const Object& o) {
    // Kept by the object's address and compiled again only when its text is no longer the one
    // compiled, as after a hook has changed it. The reference returned is good until that object's
    // next compilation.
    auto& slot = m_compiled[&o];
    const bool literal = o.kind() == Object::Kind::Memo && static_cast<const Memo&>(o).literal;
    if (!slot || slot->source != o.text) slot = detail::compileText(o.text, literal);
    return *slot;
  }

  Object* objectNamed(const QString& name) {
    const QString key = name.toUpper();
    auto it = m_objects.find(key);
    // The answer is stored whatever it is, so the report is searched once per name and pass even
    // when the name does not exist.
    if (it == m_objects.end()) it = m_objects.insert(key, m_r.findObject(name));
    return it.value();
  }

  DataSet* dataSetNamed(const QString& name) {
    const QString key = name.toUpper();
    auto it = m_sets.find(key);
    if (it == m_sets.end()) it = m_sets.insert(key, m_r.dataSet(name));
    return it.value();
  }

  DataSet* bandDataSet() {
    if (!m_band) return nullptr;
    // A header, a footer or a group band reads the data set of the data band that owns it, so a
    // bare field name means the same there as in the rows.
    const DataBand* d = m_band->kind() == BandKind::Data ? static_cast<const DataBand*>(m_band) : m_band->owner();
    return d && !d->dataSet.isEmpty() ? dataSetNamed(d->dataSet) : nullptr;
  }

  QVariant fieldValue(const QString& set, const QString& field, bool complain) {
    DataSet* ds = dataSetNamed(set);
    const int col = ds ? ds->fieldIndex(field) : -1;
    if (col < 0) {
      if (complain) warn(set + QLatin1Char('.') + field);
      return {};
    }
    return ds->value(ds->current(), col);
  }

  void warn(const QString& what) {
    if (!m_r.m_warnings.contains(what)) m_r.m_warnings << what;
  }

  // ---- bands ----

  // The band for the current row, after its hooks; nothing when it is off.
  std::optional<Out> print(Band& b) {
    // Bands nest, since printing one may start a page that prints others, so the previous band is
    // put back at the end. The hook runs before visible and height are read, which lets it hide,
    // show or resize the band for this row.
    const Band* saved = m_band;
    m_band = &b;
    if (m_r.m_bandBeforePrint) m_r.m_bandBeforePrint(b, *this);
    std::optional<Out> out;
    if (b.visible) out = render(b);
    m_band = saved;
    return out;
  }

  Out render(Band& b) {
    Out out;
    out.height = b.height;
    // counting, a band nothing of which can grow is its own height: with no
    // hook that could change its objects, they are not gone through row by
    // row (most of a count of 196,000 rows)
    if (m_counting && !m_r.m_beforePrint && !m_r.m_bandBeforePrint && !canGrow(b)) return out;
    // One visible object of the band: its box as designed, how much it grew, and which items it
    // produced. Items are named by index because the vector may move them while later objects are
    // added.
    struct Piece {
      QRectF rect;
      double grow;
      std::size_t first, count;
    };
    std::vector<Piece> pieces;
    // once per row: a vector grown object by object was several
    // allocations a row, most of a count of 196,000 rows
    pieces.reserve(b.objects().size());
    bool grew = false;
    for (const auto& o : b.objects()) {
      // The hook comes before the visibility test, so it can turn the object on or off for this
      // row.
      if (m_r.m_beforePrint) m_r.m_beforePrint(*o, *this);
      if (!o->visible) continue;
      const std::size_t first = out.items.size();
      const bool grows = o->kind() == Object::Kind::Memo && static_cast<const Memo&>(*o).stretch;
      // While counting, an object that cannot stretch adds no items and no growth; its piece still
      // takes part, because its shifted bottom may make the band higher.
      const double grow = m_counting && !grows ? 0 : emit(*o, out.items);
      pieces.push_back({o->rect, grow, first, out.items.size() - first});
      grew = grew || grow > 0;
    }
    if (grew) {
      // what lies below a grown object moves down with it
      std::vector<std::size_t> order(pieces.size());
      std::iota(order.begin(), order.end(), 0);
      std::stable_sort(order.begin(), order.end(),
                       [&](std::size_t a, std::size_t c) { return pieces[a].rect.top() < pieces[c].rect.top(); });
      std::vector<double> shift(pieces.size(), 0);
      for (std::size_t i = 0; i < order.size(); ++i) {
        const Piece& p = pieces[order[i]];
        // A piece moves by the largest push from above, not by their sum, and a push is the upper
        // piece's own shift plus its growth. Below two memos side by side that grew 2 and 4 mm, a
        // box as wide as both moves 4 mm. Going from top to bottom, the shifts of the pieces above
        // are final when they are read.
        double s = 0;
        for (std::size_t j = 0; j < i; ++j) {
          const Piece& q = pieces[order[j]];
          // Above means that the designed boxes do not overlap in height, with 0.01 mm allowed for
          // edges that touch, and that they share some width. A memo growing in one column leaves
          // the next column where it is.
          if (q.rect.bottom() <= p.rect.top() + 0.01 && q.rect.left() < p.rect.right() && p.rect.left() < q.rect.right())
            s = std::max(s, shift[order[j]] + q.grow);
        }
        shift[order[i]] = s;
        if (s > 0)
          for (std::size_t k = p.first; k < p.first + p.count; ++k) {
            // a line is drawn from its own ends: they move with its box
            out.items[k].rect.translate(0, s);
            out.items[k].line.translate(0, s);
          }
        // Growth uses up the empty room at the foot of the band first: in a band of 20 mm, a piece
        // ending at 10 that grows by 3 ends at 13, and the band stays at 20.
        out.height = std::max(out.height, p.rect.bottom() + p.grow + s);
      }
    }
    return out;
  }

  bool canGrow(const Band& b) {
    const auto known = m_canGrow.find(&b);
    // The answer is kept for the whole pass. That holds because render() asks only when no hook is
    // set that could change the objects.
    if (known != m_canGrow.end()) return known->second;
    bool grows = false;
    for (const auto& o : b.objects())
      grows = grows || (o->kind() == Object::Kind::Memo && static_cast<const Memo&>(*o).stretch);
    m_canGrow.emplace(&b, grows);
    return grows;
  }

  // Items of one object in band coordinates; returns how much it grew.
  double emit(Object& o, std::vector<Item>& items) {
    switch (o.kind()) {
      case Object::Kind::Memo: return emitMemo(static_cast<Memo&>(o), items);
      case Object::Kind::Picture: emitPicture(static_cast<Picture&>(o), items); return 0;
      case Object::Kind::Barcode: emitBarcode(static_cast<Barcode&>(o), items); return 0;
      case Object::Kind::Line: {
        const auto& l = static_cast<Line&>(o);
        Item it;
        it.type = Item::Type::Line;
        it.rect = l.rect;
        // The line is the diagonal of its box, so a box without height gives a horizontal line and
        // one without width a vertical line.
        it.line = QLineF(l.rect.topLeft(), l.rect.bottomRight());
        it.penWidth = l.width;
        it.color = l.color;
        items.push_back(std::move(it));
        return 0;
      }
      case Object::Kind::Shape: {
        const auto& s = static_cast<Shape&>(o);
        Item it;
        it.type = Item::Type::Rect;
        it.rect = s.rect;
        setFrame(it, s.frame);
        it.fill = s.fill;
        it.radius = s.radius;
        items.push_back(std::move(it));
        return 0;
      }
      case Object::Kind::Gradient: {
        const auto& g = static_cast<Gradient&>(o);
        Item it;
        it.type = Item::Type::Gradient;
        it.rect = g.rect;
        it.fill = g.start;
        it.gradientEnd = g.end;
        it.vertical = g.vertical;
        items.push_back(std::move(it));
        return 0;
      }
    }
    return 0;
  }

  static void setFrame(Item& it, const Frame& f) {
    it.frameLeft = f.left;
    it.frameTop = f.top;
    it.frameRight = f.right;
    it.frameBottom = f.bottom;
    it.frameWidth = f.width;
    it.frameColor = f.color;
  }

  FontMetrics& metricsOf(const Object& o) {
    Cache& cache = *m_r.m_cache;
    // Two caches in a row: the object's last font avoids building a QFont for each cell, and the
    // report's table by font key shares one set of metrics between objects with the same font.
    // Both belong to the report, so the second pass finds them filled.
    Cache::Last& last = cache.objectFonts[&o];
    if (!last.metrics || !sameMetrics(last.font, o.font)) {
      const QFont f = detail::qfont(o.font);
      auto& slot = cache.fonts[f.key()];
      if (!slot) slot = std::make_shared<FontMetrics>(f, measureDevice(), kMmPerPx);
      last = {o.font, slot};
    }
    return *last.metrics;
  }

  double emitMemo(Memo& m, std::vector<Item>& items) {
    const QString text = m.literal ? m.text : detail::evaluateText(compiled(m), *this, m.displayFormat);
    FontMetrics& mt = metricsOf(m);
    Item it;
    it.rect = m.rect;
    it.font = mt.font;
    it.color = m.font.color;
    it.halign = m.align == HAlign::Left ? 0 : (m.align == HAlign::Center ? 1 : 2);
    it.gapX = m.gapX;
    it.gapY = m.gapY;
    setFrame(it, m.frame);
    it.fill = m.fill;
    double grow = 0;
    const double height = m.rect.height();
    if (m.html) {
      it.type = Item::Type::Html;
      it.html = text;
      if (m.stretch && !text.isEmpty()) {
        QTextDocument doc;
        // The layout gets the measuring device before the text is set, so its sizes come out in
        // measuring pixels and kMmPerPx applies to them. Only a memo that stretches needs this;
        // the others keep their designed height.
        doc.documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(measureDevice()));
        doc.setDefaultFont(it.font);
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        doc.setTextWidth((m.rect.width() - 2 * m.gapX) / kMmPerPx);
        const double need = doc.size().height() * kMmPerPx + 2 * m.gapY;
        if (need > height) grow = need - height;
      }
      it.rect.setHeight(height + grow);
      // An empty memo leaves no item unless it has a frame or a fill to show.
      if (!text.isEmpty() || m.frame.any() || m.fill.isValid()) items.push_back(std::move(it));
      return grow;
    }
    QStringList lines;
    // A box 50 mm wide with gaps of 1 mm leaves 48 mm, about 1134 measuring pixels.
    const double widthPx = (m.rect.width() - 2 * m.gapX) / kMmPerPx;
    if (!text.isEmpty()) lines = wrap(text, mt, widthPx, m.wordWrap);
    // Points at the metrics of the font the line will be printed in, which the cutting below must
    // measure with. The report's cache owns them.
    FontMetrics* medida = &mt;
    // the widest of its texts fits: nothing to shrink or cut
    const bool cabe = !m.wordWrap && m.widest > 0 && m.widest <= m.rect.width() - 2 * m.gapX + 1e-9;
    // a number is never cut: one wider than its box prints smaller (down to
    // half), whether the memo formats it or is given it as text; so is a
    // text that tells rows apart (a code)
    if (!cabe && !m.wordWrap && (m.inteiro || !m.displayFormat.isEmpty() || figura(lines.value(0))) && lines.size() == 1 &&
        mt.width(lines[0]) > widthPx &&
        mt.font.pointSizeF() > 0) {
      // The 0.97 leaves a margin, as text does not shrink exactly in step with its point size. A
      // figure 500 pixels wide in a box of 400 gets 0.8 * 0.97 = 0.776, so 10 points become 7.76.
      const double fator = widthPx / mt.width(lines[0]) * 0.97;
      if (fator >= 0.5) {
        QFont menor = mt.font;
        menor.setPointSizeF(mt.font.pointSizeF() * fator);
        auto& slot = m_r.m_cache->fonts[menor.key()];
        if (!slot) slot = std::make_shared<FontMetrics>(menor, measureDevice(), kMmPerPx);
        // The smaller font is measured again and taken only if the text really fits. Otherwise the
        // memo keeps its full size and the text is cut below.
        if (slot->width(lines[0]) <= widthPx) {
          medida = slot.get();
          it.font = slot->font;
        }
      }
    }
    if (!m.wordWrap && !cabe)  // what does not fit the box is cut off
      for (QString& l : lines)
        while (!l.isEmpty() && medida->width(l) > widthPx) l.chop(1);
    double lh = mt.lineHeight;
    // Lines the box holds, never less than one. A twentieth of a line may be missing: 8.8 mm still
    // holds two lines of 4.5 mm, since 1.96 + 0.05 passes 2.
    const auto cabem = [&](const FontMetrics& f) { return std::max(1, int((height - 2 * m.gapY) / f.lineHeight + 0.05)); };
    if (m.encolhe && m.wordWrap && !m.stretch && lines.size() > cabem(mt) && mt.font.pointSizeF() > 0) {
      // the largest type, in twentieths down to half, whose lines the box holds
      for (int k = 19; k >= 10; --k) {
        QFont menor = mt.font;
        menor.setPointSizeF(mt.font.pointSizeF() * k / 20.0);
        auto& slot = m_r.m_cache->fonts[menor.key()];
        if (!slot) slot = std::make_shared<FontMetrics>(menor, measureDevice(), kMmPerPx);
        // The text is wrapped afresh at each size, because smaller letters let more words into a
        // line. From 12 points the sizes tried are 11.4, 10.8 and so on down to 6.
        const QStringList menores = wrap(text, *slot, widthPx, true);
        const bool cabe = menores.size() <= cabem(*slot);
        // The smallest size is taken even when the lines still do not fit; those left over are
        // dropped below.
        if (cabe || k == 10) {
          it.font = slot->font;
          lines = menores;
          lh = slot->lineHeight;
        }
        if (cabe) break;
      }
    }
    const double need = lines.size() * lh + 2 * m.gapY;
    if (m.stretch) {
      if (need > height + 0.001) grow = need - height;
    } else if (!lines.isEmpty()) {
      // Without stretch, lines beyond the foot of the box are dropped whole, but the first is kept
      // even in a box lower than one line.
      const int fit = std::max(1, int((height - 2 * m.gapY) / lh + 0.05));
      if (lines.size() > fit) lines = lines.mid(0, fit);
    }
    const double h = height + grow;
    const double block = lines.size() * lh;
    // Reckoned on the height after growth. In a box of 10 mm with two lines of 4 mm, centred text
    // starts at 1 mm, and text at the bottom with a gap of 0.5 starts at 1.5.
    it.textTop = m.valign == VAlign::Top ? m.gapY : (m.valign == VAlign::Center ? (h - block) / 2 : h - m.gapY - block);
    it.lineHeight = lh;
    it.lines = lines;
    it.rect.setHeight(h);
    if (!lines.isEmpty() || m.frame.any() || m.fill.isValid()) items.push_back(std::move(it));
    return grow;
  }

  QImage loadFile(const QString& path) {
    Cache& cache = *m_r.m_cache;
    // The key is the path as the report gives it, before any conversion. A file that could not be
    // loaded is kept as a null image too, so it is not looked for again on each row.
    const auto hit = cache.files.constFind(path);
    if (hit != cache.files.constEnd()) return hit.value();
    QString local = path;
    // A backslash or a drive letter marks a Windows path, which is turned into a local one first.
    if (path.contains(QLatin1Char('\\')) || (path.size() > 1 && path.at(1) == QLatin1Char(':'))) local = paths::toLocal(path);
    if (!QFileInfo::exists(local)) {
      const QFileInfo fi(local);
      // When the exact name does not exist, the directory is searched without regard to case. If
      // nothing turns up, the path is empty and the image stays null.
      const QString found = paths::findFileNoCase(fi.absolutePath(), fi.fileName());
      local = found;
    }
    QImage img;
    if (!local.isEmpty()) img.load(local);
    cache.files.insert(path, img);
    return img;
  }

  QImage pictureOf(Picture& p) {
    QImage img;
    switch (p.source) {
      case Picture::Source::Fixed:
        img = p.image;
        break;
      case Picture::Source::File: {
        const QString path = detail::evaluateText(compiled(p), *this, QString()).trimmed();
        if (!path.isEmpty()) img = loadFile(path);
        break;
      }
      case Picture::Source::Field: {
        const detail::Compiled& c = compiled(p);
        QVariant v;
        // Only the first expression of the text counts here; anything written around it is
        // ignored, since the value is wanted as bytes and not as text.
        for (const auto& part : c.parts)
          if (part.expr) { v = detail::evaluate(*part.expr, *this); break; }
        const QByteArray bytes = v.toByteArray();
        if (!bytes.isEmpty()) {
          Cache& cache = *m_r.m_cache;
          // The bytes themselves are the key, so a picture repeated in many rows is decoded once,
          // whichever row or field it comes from.
          auto it = cache.blobs.constFind(bytes);
          if (it == cache.blobs.constEnd()) it = cache.blobs.insert(bytes, QImage::fromData(bytes));
          img = it.value();
        }
        break;
      }
    }
    // The fallback serves whenever no image came out: no file name, a file not found, an empty
    // field or bytes that cannot be decoded.
    if (img.isNull() && !p.fallbackFile.isEmpty()) img = loadFile(p.fallbackFile);
    return img;
  }

  void emitPicture(Picture& p, std::vector<Item>& items) {
    QImage img = pictureOf(p);
    if (!img.isNull()) {
      QRectF target = p.rect;
      // Size in millimetres at 96 dots per inch: 192 pixels are 50.8 mm.
      const QSizeF natural(img.width() * 25.4 / 96.0, img.height() * 25.4 / 96.0);
      if (p.fit == Picture::Fit::Natural) {
        // At its natural size, a picture larger than its box is cropped from its top left corner.
        // 192 pixels in a box 25.4 mm wide show the first 96.
        const QSizeF shown(std::min(natural.width(), p.rect.width()), std::min(natural.height(), p.rect.height()));
        if (shown != natural)
          img = img.copy(0, 0, int(shown.width() * 96 / 25.4 + 0.5), int(shown.height() * 96 / 25.4 + 0.5));
        target.setSize(shown);
        if (p.center) target.moveCenter(p.rect.center());
      } else if (p.fit == Picture::Fit::KeepAspect) {
        QSizeF s = natural;
        s.scale(p.rect.size(), Qt::KeepAspectRatio);
        target.setSize(s);
        if (p.center) target.moveCenter(p.rect.center());
      }
      Item it;
      it.type = Item::Type::Image;
      it.rect = target;
      it.image = reduced(img, target.size());
      items.push_back(std::move(it));
    }
    // The frame follows the whole box, not the space the picture takes in it. Added after the
    // picture, it is drawn over it, and it is printed even when there is no picture.
    if (p.frame.any()) {
      Item f;
      f.type = Item::Type::Rect;
      f.rect = p.rect;
      setFrame(f, p.frame);
      items.push_back(std::move(f));
    }
  }

  // Pictures much larger than they print are reduced to 300 dpi once.
  QImage reduced(const QImage& img, const QSizeF& mm) {
    const QSize want(std::max(1, int(mm.width() / 25.4 * 300)), std::max(1, int(mm.height() / 25.4 * 300)));
    // An image up to half as large again as needed is left alone: for 25.4 mm, 300 pixels are
    // wanted and 450 still pass. One side beyond that is enough to have it reduced.
    if (img.width() <= want.width() * 3 / 2 && img.height() <= want.height() * 3 / 2) return img;
    // Unchanged copies of one QImage share their cacheKey, so a picture coming from the caches
    // again finds its reduced form. The size is in the key because the same picture may print in
    // several boxes.
    const QString key = QStringLiteral("%1:%2x%3").arg(img.cacheKey()).arg(want.width()).arg(want.height());
    Cache& cache = *m_r.m_cache;
    auto it = cache.scaled.constFind(key);
    if (it == cache.scaled.constEnd())
      it = cache.scaled.insert(key, img.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return it.value();
  }

  void emitBarcode(Barcode& b, std::vector<Item>& items) {
    const QString data = detail::evaluateText(compiled(b), *this, QString()).trimmed();
    if (data.isEmpty()) return;
    // Type, text option and data determine the encoded shape, so equal codes are encoded once per
    // pass. Size and colour are left out because they are applied to each object below.
    const QString key = QStringLiteral("%1|%2|%3").arg(int(b.type)).arg(b.showText).arg(data);
    auto it = m_barcodes.find(key);
    if (it == m_barcodes.end()) it = m_barcodes.insert(key, detail::encodeBarcode(b.type, data, b.showText));
    const detail::BarShape& s = it.value();
    if (!s.error.isEmpty() || s.width <= 0 || s.height <= 0) {
      // Data that cannot be encoded prints nothing and leaves a warning under the object's name;
      // the report goes on.
      warn(b.name + QStringLiteral(": ") + s.error);
      return;
    }
    // At zoom 1 a module is one dot at 96 dpi, about 0.26 mm. sx turns the shape's units into
    // millimetres so that modules come out at that width; a code wider than its box is squeezed
    // into it, and a shape without modules fills the box. The height follows the box in each case.
    const double moduleMm = b.zoom * 25.4 / 96.0;
    double sx = s.modules > 0 ? moduleMm * s.modules / s.width : b.rect.width() / s.width;
    if (s.width * sx > b.rect.width()) sx = b.rect.width() / s.width;
    const double sy = b.rect.height() / s.height;
    Item bar;
    bar.type = Item::Type::Bars;
    bar.rect = QRectF(b.rect.topLeft(), QSizeF(s.width * sx, b.rect.height()));
    bar.color = b.color;
    bar.font = detail::qfont(b.font);
    for (const QRectF& r : s.bars) bar.bars.push_back(QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy));
    for (const auto& t : s.texts)
      bar.barTexts.push_back({QPointF(t.at.x() * sx, t.at.y() * sy), t.text, t.size * sy * 72.0 / 25.4});
    items.push_back(std::move(bar));
  }

  // ---- pages ----

  double contentHeight() const {
    const Page& p = m_r.m_page;
    return p.size.height() - p.margins.top - p.margins.bottom;
  }
  double footerHeight() const {
    const Band* f = m_r.m_pageFooter.get();
    return f && f->visible ? f->height : 0;
  }
  // Room between the current position and the footer, in millimetres. A visible footer is allowed
  // for from the start, because endPage() places it only after everything else.
  double available() const { return contentHeight() - footerHeight() - m_y; }

  void put(Out o, double x, bool dataRow) {
    // The height is read before the band is moved into the list.
    const double h = o.height;
    m_placed.push_back({x, m_y, std::move(o), dataRow});
    m_y += h;
  }

  void startPage() {
    ++m_pageNo;
    m_page = {m_r.m_page.size, {}};
    m_y = 0;
    m_placed.clear();
    m_col = {};
    // Totals printed in the page's header or footer cover a single page, so they restart here,
    // before either is printed.
    resetAggs([](const Agg& a) {
      return a.home->kind() == BandKind::PageFooter || a.home->kind() == BandKind::PageHeader;
    });
    bool titled = false;
    if (m_pageNo == 1) {
      if (Band* t = m_r.m_title.get())
        if (auto o = print(*t)) {
          put(std::move(*o), 0, false);
          titled = true;
        }
      // These are placed over the page from its top corner and leave m_y alone, so the header and
      // the data do not start lower because of them.
      if (Band* po = m_r.m_pageObjects.get())
        if (auto o = print(*po)) m_placed.push_back({0, 0, std::move(*o), false});
    }
    if (Band* h = m_r.m_pageHeader.get())
      if (auto o = print(*h)) put(std::move(*o), 0, false);
    // Headers of the data bands and groups still open, outermost first, the order in which they
    // were opened.
    for (Band* h : m_reprint)
      if (auto o = print(*h)) put(std::move(*o), 0, false);
    // While a page is fresh, a band that does not fit is printed all the same: a new page would
    // offer no more room, and a band higher than a page would start pages without end. A title
    // counts as content, so a high band after it may still move to page two.
    m_fresh = !titled;
  }

  void endPage() {
    m_col = {};
    PreparedPage& page = m_page;
    if (Band* f = m_r.m_pageFooter.get())
      if (auto o = print(*f)) {
        // The footer stands at the foot whatever the data used. Its place comes from the band's
        // set height, the same figure footerHeight() keeps free.
        const double y = contentHeight() - f->height;
        m_placed.push_back({0, y, std::move(*o), false});
      }
    const double left = m_r.m_page.margins.left, top = m_r.m_page.margins.top;
    for (Placed& p : m_placed)
      for (Item& it : p.out.items) {
        // Here band coordinates become paper coordinates: margin, plus the band's place, plus the
        // item's own. A line carries its end points apart from its box, so both are moved.
        it.rect.translate(left + p.x, top + p.y);
        if (it.type == Item::Type::Line) it.line.translate(left + p.x, top + p.y);
        page.items.push_back(std::move(it));
      }
    m_placed.clear();
    m_doc->addPage(page);
    page.items.clear();
  }

  void newPage() {
    // The finished page has to be stored and reported before startPage() raises the page number
    // and empties the list of placed bands.
    endPage();
    pageDone();
    startPage();
  }

  void pageDone() {
    // counting, nothing is final yet: 0 pages told, so that the caller may
    // keep its window answering through a long count
    if (m_onPage && *m_onPage && !(*m_onPage)(*m_doc, m_counting ? 0 : m_pageNo)) throw Cancelled{};
  }

  void placeBand(Out o, bool dataRow) {
    // A full-width band ends any row of columns left incomplete. m_y already lies below the
    // highest cell of that row, so the band does not overlap it.
    m_col = {};
    if (o.height > available() + kEps && !m_fresh) newPage();
    put(std::move(o), 0, dataRow);
    m_fresh = false;
  }

  void printBand(Band& b, bool dataRow = false) {
    // A hidden band starts no page, and a fresh page is used as it is, so no blank page comes out.
    if (b.startNewPage && !m_fresh && b.visible) newPage();
    if (auto o = print(b)) placeBand(std::move(*o), dataRow);
  }

  void placeRow(const DataBand& d, Out o) {
    const auto& lefts = d.columnLefts();
    if (lefts.empty()) {
      placeBand(std::move(o), true);
      return;
    }
    // Cells of different data bands do not share a row of columns.
    if (m_col.band != &d) m_col = {};
    if (m_col.index == 0) {
      // Room is tested only for the first cell of a row; the others go beside it on the same page.
      // The column state is filled in after newPage(), which clears it.
      if (o.height > available() + kEps && !m_fresh) newPage();
      m_col.band = &d;
      m_col.top = m_y;
      m_col.height = 0;
    }
    const double x = lefts[std::size_t(m_col.index)];
    m_col.height = std::max(m_col.height, o.height);
    m_placed.push_back({x, m_col.top, std::move(o), true});
    // The next row starts below the highest cell so far: three cells of 10, 12 and 8 mm move m_y
    // by 12 in all.
    m_y = m_col.top + m_col.height;
    m_fresh = false;
    if (++m_col.index >= int(lefts.size())) m_col = {};
  }

  // ---- data ----

  // Rows of a data band (-1: a band without data set, printed once).
  std::vector<int> rowsOf(const DataBand& d) {
    if (d.dataSet.isEmpty()) return {-1};
    DataSet* ds = dataSetNamed(d.dataSet);
    if (!ds) {
      warn(d.dataSet);
      return {};
    }
    std::vector<int> rows;
    const DataBand* master = d.master();
    DataSet* mds = master && !master->dataSet.isEmpty() ? dataSetNamed(master->dataSet) : nullptr;
    const QStringList& df = ds->linkDetail();
    const QStringList& mf = ds->linkMaster();
    // Link fields are paired by position, and a field without a partner in the other list is
    // ignored.
    const qsizetype n = std::min(df.size(), mf.size());
    const auto liga = [&](int i) {
      for (qsizetype k = 0; k < n; ++k)
        if (!sameValue(ds->value(i, df.at(k)), mds->value(mds->current(), mf.at(k)))) return false;
      return true;
    };
    if (mds && ds->detailRows()) {
      // A data set may name its detail rows directly as a first row and a count. The range is
      // clipped to the rows that exist: from -2, a count of 5 gives rows 0 to 2.
      const auto [first, count] = ds->detailRows()(mds->current());
      for (int i = std::max(0, first); i < std::min(first + count, ds->rowCount()); ++i) rows.push_back(i);
      return rows;
    }
    if (!mds || n == 0) {
      for (int i = 0; i < ds->rowCount(); ++i) rows.push_back(i);
      return rows;
    }
    // the detail's rows by their link fields, found once per pass: each
    // master row took a walk of all of them (104 over six years, 150,000
    // invoices under 150,000 orders, never ended). Values as sameValue
    // tells them equal: numbers by their value, the rest by their texts; a
    // number of one field also by its text, for a text on the other side.
    const auto parte = [](const QVariant& v, bool comoTexto) {
      // The "#" keeps numbers apart from texts that look the same, and 17 digits are enough to
      // tell any two doubles apart.
      return detail::isNumber(v) && !comoTexto ? QStringLiteral("#") + QString::number(v.toDouble(), 'g', 17)
                                               : detail::display(v, QString());
    };
    const auto chave = [&](const auto& valor, bool comoTexto) {
      QString c;
      for (qsizetype k = 0; k < n; ++k) {
        // The separator keeps the fields from running together: without it "a" with "bc" and "ab"
        // with "c" would have the same key.
        if (k) c += QChar(0x1f);
        c += parte(valor(k), comoTexto);
      }
      return c;
    };
    auto& indice = m_detalhes[ds];
    if (!indice) {
      indice = std::make_unique<QHash<QString, std::vector<int>>>();
      for (int i = 0; i < ds->rowCount(); ++i) {
        const auto valor = [&](qsizetype k) { return ds->value(i, df.at(k)); };
        const QString c = chave(valor, false);
        (*indice)[c].push_back(i);
        // With a single link field, a number is filed a second time under its displayed text, so
        // that a master holding that text finds the row. The lookup below does the same from the
        // other side.
        if (n == 1 && detail::isNumber(valor(0))) {
          const QString t = chave(valor, true);
          if (t != c) (*indice)[t].push_back(i);
        }
      }
    }
    const auto doMestre = [&](qsizetype k) { return mds->value(mds->current(), mf.at(k)); };
    std::vector<int> candidatos;
    for (const bool comoTexto : {false, true}) {
      if (comoTexto && !(n == 1 && detail::isNumber(doMestre(0)))) break;
      const auto achados = indice->constFind(chave(doMestre, comoTexto));
      if (achados != indice->constEnd()) candidatos.insert(candidatos.end(), achados->begin(), achados->end());
    }
    // A row may be found under both keys, and the second list follows the first. Sorting brings
    // back the data set's order, and each row is kept once.
    std::sort(candidatos.begin(), candidatos.end());
    candidatos.erase(std::unique(candidatos.begin(), candidatos.end()), candidatos.end());
    for (const int i : candidatos)
      if (liga(i)) rows.push_back(i);
    return rows;
  }

  void removeReprint(Band* b) {
    m_reprint.erase(std::remove(m_reprint.begin(), m_reprint.end(), b), m_reprint.end());
  }

  void runData(DataBand& d, const std::vector<int>& rows) {
    DataSet* ds = d.dataSet.isEmpty() ? nullptr : dataSetNamed(d.dataSet);
    // Totals of the band's own header, footer and rows start again at each run, so those of a
    // detail restart under each master row. Group totals are left for the moment their group
    // opens.
    resetAggs([&](const Agg& a) {
      return (a.home->owner() == &d && a.groupLevel < 0) || a.home == &d;
    });
    Band* header = d.headerBand();
    Band* footer = d.footerBand();
    if (rows.empty()) {
      if (header && header->printIfEmpty) printBand(*header);
      if (footer && footer->printIfEmpty) printBand(*footer);
      return;
    }
    const auto& groups = d.groups();
    // The first row is made current before the header is printed, so fields in the header show the
    // first row. A row of -1 means there is no data set to move.
    if (ds && rows.front() >= 0) ds->setCurrent(rows.front());
    if (header) {
      // The header joins the repeated bands only after it is printed. Were it there before, a page
      // break caused by the header itself would print it twice.
      printBand(*header);
      if (header->reprintOnNewPage) m_reprint.push_back(header);
    }
    std::vector<QString> last(groups.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      if (m_r.m_cancel && m_r.m_cancel->load()) throw Cancelled{};
      if (ds && rows[k] >= 0) ds->setCurrent(rows[k]);
      std::vector<QString> values(groups.size());
      for (std::size_t l = 0; l < groups.size(); ++l) values[l] = groupValue(d, l);
      // The outermost level whose value changed, or -1 for none; the first row opens all of them.
      // With groups by customer and month, a new month gives 1 and closes only the month, while a
      // new customer gives 0 and closes both.
      int brk = k == 0 ? 0 : -1;
      for (std::size_t l = 0; brk < 0 && l < groups.size(); ++l)
        if (values[l] != last[l]) brk = int(l);
      if (brk >= 0 && !groups.empty()) {
        if (k > 0) {
          // Footers of the closing groups must show the fields of their own last row, so the data
          // set steps back for them and then returns to the row that opens the next group.
          if (ds) ds->setCurrent(rows[k - 1]);
          for (int l = int(groups.size()) - 1; l >= brk; --l) closeGroup(d, std::size_t(l));
          if (ds) ds->setCurrent(rows[k]);
        }
        for (std::size_t l = std::size_t(brk); l < groups.size(); ++l) {
          // Opening a level also clears the totals of the levels inside it, before its header is
          // printed.
          resetAggs([&](const Agg& a) { return a.home->owner() == &d && a.groupLevel >= int(l); });
          Band* gh = groups[l].header;
          printBand(*gh);
          if (gh->reprintOnNewPage) m_reprint.push_back(gh);
        }
      }
      last = values;
      // Rows count from 1 in each run, so the numbering of a detail starts again under every
      // master row.
      m_line = int(k) + 1;
      const Band* saved = m_band;
      m_band = &d;
      if (d.startNewPage && !m_fresh && k > 0) newPage();
      // A row that a hook hides takes no room and is not added to the totals, but its details are
      // still run below.
      if (auto o = print(d)) {
        placeRow(d, std::move(*o));
        m_band = &d;
        accumulate(d);
      }
      m_band = saved;
      for (const auto& det : d.details()) {
        runData(*det, rowsOf(*det));
        // A detail may move this data set if it reads the same one, so the master row is put back
        // before the next detail looks up its rows.
        if (ds && rows[k] >= 0) ds->setCurrent(rows[k]);
      }
    }
    if (ds && rows.back() >= 0) ds->setCurrent(rows.back());
    for (int l = int(groups.size()) - 1; l >= 0; --l) closeGroup(d, std::size_t(l));
    // The header is withdrawn before the footer is printed, so it is not repeated on a page that
    // the footer alone had to start.
    if (header) removeReprint(header);
    if (footer) printBand(*footer);
  }

  void closeGroup(DataBand& d, std::size_t level) {
    Band* gh = d.groups()[level].header;
    removeReprint(gh);
    printBand(*d.groups()[level].footer);
  }

  QString groupValue(DataBand& d, std::size_t level) {
    const Group& g = d.groups()[level];
    auto& slot = m_conditions[g.header];
    // Compiled once per group header and again if the condition changes. One that does not compile
    // leaves a warning and gives an empty value on each row, so it does not break the group.
    if (!slot.node || slot.text != g.condition) {
      QString cond = g.condition.trimmed();
      if (cond.startsWith(QLatin1Char('[')) && cond.endsWith(QLatin1Char(']'))) cond = cond.mid(1, cond.size() - 2);
      slot.text = g.condition;
      slot.node = detail::compileExpression(cond);
      if (!slot.node) warn(g.condition);
    }
    if (!slot.node) return {};
    const Band* saved = m_band;
    // With the header as the current band, a bare field name in the condition is read from the
    // data set of the band that owns it.
    m_band = g.header;
    const QString v = detail::display(detail::evaluate(*slot.node, *this), QString());
    m_band = saved;
    return v;
  }

  Report& m_r;
  int m_totalPages;
  const Report::PageReady* m_onPage;
  Document* m_doc = nullptr;
  PreparedPage m_page;   // the page being laid out
  bool m_usesTotalPages = false;
  bool m_counting = false;
  std::unordered_map<const Band*, bool> m_canGrow;
  const Band* m_band = nullptr;
  int m_pageNo = 0;
  int m_line = 0;
  double m_y = 0;
  bool m_fresh = true;
  std::vector<Placed> m_placed;
  std::vector<Band*> m_reprint;
  // a detail data set's rows by the texts of their link fields (rowsOf)
  std::unordered_map<const DataSet*, std::unique_ptr<QHash<QString, std::vector<int>>>> m_detalhes;
  struct Columns {
    const DataBand* band = nullptr;
    int index = 0;
    double top = 0, height = 0;
  } m_col;
  // Holds the nodes that m_aggIndex refers to by address.
  std::unordered_map<const Object*, std::unique_ptr<detail::Compiled>> m_compiled;
  struct Condition {
    QString text;
    std::unique_ptr<detail::Node> node;
  };
  std::unordered_map<const Band*, Condition> m_conditions;
  std::vector<Agg> m_aggs;
  std::unordered_map<const detail::Node*, std::size_t> m_aggIndex;
  QHash<QString, Object*> m_objects;
  QHash<QString, DataSet*> m_sets;
  QHash<QString, detail::BarShape> m_barcodes;
};

namespace {

// What code may change while a report runs, restored before the second pass.
class Snapshot {
 public:
  // Taken after the report's own preparation hook and before the first row, so the second pass
  // starts from the same state as the first and its pages can break in the same places.
  explicit Snapshot(Report& r) {
    detail::forEachBand(r, [this](Band& b) {
      m_bands.push_back({&b, b.visible, b.height});
      for (const auto& o : b.objects()) {
        State s{o.get(), o->visible, o->text, o->displayFormat, o->rect, o->font, {}, {}};
        if (o->kind() == Object::Kind::Picture) {
          s.image = static_cast<Picture*>(o.get())->image;
          s.source = static_cast<Picture*>(o.get())->source;
        }
        m_objects.push_back(std::move(s));
      }
    });
    for (const QString& name : names(r)) m_current.push_back({r.dataSet(name), r.dataSet(name)->current()});
  }
  void restore() {
    for (auto& b : m_bands) {
      b.band->visible = b.visible;
      b.band->height = b.height;
    }
    for (auto& s : m_objects) {
      s.object->visible = s.visible;
      s.object->text = s.text;
      s.object->displayFormat = s.format;
      s.object->rect = s.rect;
      s.object->font = s.font;
      if (s.object->kind() == Object::Kind::Picture) {
        static_cast<Picture*>(s.object)->image = s.image;
        static_cast<Picture*>(s.object)->source = s.source;
      }
    }
    for (auto& c : m_current) c.first->setCurrent(c.second);
  }

 private:
  static QStringList names(Report& r);
  struct BandState {
    Band* band;
    bool visible;
    double height;
  };
  struct State {
    Object* object;
    bool visible;
    QString text, format;
    QRectF rect;
    Font font;
    QImage image;
    Picture::Source source;
  };
  std::vector<BandState> m_bands;
  std::vector<State> m_objects;
  std::vector<std::pair<DataSet*, int>> m_current;
};

}  // namespace

QStringList Snapshot::names(Report& r) { return r.dataSetNames(); }

bool Report::prepare(QString* error) { return prepare(error, PageReady()); }

bool Report::prepare(QString* error, const PageReady& onPage) {
  // Cleared before anything can fail, so a failed or cancelled run leaves an empty document and
  // not the pages of an earlier one.
  m_prepared = false;
  m_warnings.clear();
  m_document = Document();
  for (const auto& ds : m_dataSets) {
    QString e;
    if (!ds->refresh(&e)) {
      if (error) *error = QStringLiteral("Erro ao ler os dados do relatório (%1): %2").arg(ds->name(), e);
      return false;
    }
  }
  try {
    if (m_beforePrepare) m_beforePrepare(*this);
    Snapshot snapshot(*this);
    Document doc;
    doc.title = name;
    bool twoPass = false;
    {
      // The inner block ends the first engine, with its row indexes and compiled texts, before the
      // second pass builds its own.
      Engine first(*this, 0, &onPage);
      first.run(doc);
      twoPass = first.usesTotalPages();
    }
    if (twoPass) {
      // The count of the first pass becomes the total printed by the second, which is right as
      // long as both break their pages alike.
      const int total = doc.pageCount();
      snapshot.restore();
      // The second pass meets the same unknown names and records them again.
      m_warnings.clear();
      doc = Document();
      doc.title = name;
      Engine second(*this, total, &onPage);
      second.run(doc);
    }
    m_document = std::move(doc);
  } catch (const Cancelled&) {
    if (error) *error = QStringLiteral("Relatório cancelado.");
    return false;
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return false;
  }
  m_prepared = true;
  return true;
}

}  // namespace report
