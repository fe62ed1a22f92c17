/*
 * Keeps a report's finished pages compactly in memory and replays them onto a screen, an image, a
 * PDF or a printer, or as text and CSV. addPage runs the items through PageWriter, which writes
 * indexes into tables of numbers and styles; readPage undoes that whenever a page is wanted, so
 * the two must agree byte for byte. Drawing goes through paint, which scales millimetres to the
 * device's resolution. Text output goes through rowsOf, which rebuilds rows from positions. Pages
 * count from 0, and one out of range gives an empty result or does nothing.
 */
#include "platform/report/Document.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/core/Text.h"

namespace report {

// Text lines are joined by spaces and markup is rendered to text first, so the result holds no
// tags. The other item types give an empty string, which makes rowsOf pass over them.
QString Item::plainText() const {
  if (type == Type::Text) return lines.join(QLatin1Char(' '));
  if (type == Type::Html) {
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '));
  }
  return {};
}

// What the items of a page share: every field that is neither where an
// item lies nor what it says. A page of cells uses a handful.
struct StoredStyle {
  QFont font;
  QColor color, frameColor, fill, gradientEnd;
  int halign = 0;
  double lineHeight = 0, gapX = 0, gapY = 0, textTop = 0, frameWidth = 0, radius = 0, penWidth = 0;
  bool frameLeft = false, frameTop = false, frameRight = false, frameBottom = false, vertical = false;
  // The page's style table relies on this comparison to find repeats. A field added here also has
  // to be copied in styleOf and in applyStyle, or it is lost when the page is read back.
  bool operator==(const StoredStyle&) const = default;
};

// A finished page: its items in order as bytes (a tag, the style, the
// coordinates as indexes into the page's numbers, the texts in Latin-1 where
// they can be), the styles and numbers they name, and the items kept whole
// (pictures, markup and bars: few, and shared by reference).
struct StoredPage {
  QSizeF size;
  QByteArray bytes;
  // the pages of a list have the same numbers and styles: one copy shared
  // by the pages that follow one another alike (5,600 pages held 7 MB of
  // styles alone, each its own)
  std::shared_ptr<const std::vector<double>> numbers;
  std::shared_ptr<const std::vector<StoredStyle>> styles;
  // Named from bytes by index, so an item kept here still comes back at its own place in the
  // drawing order.
  std::vector<Item> whole;
  // Counts the items of both kinds, so that readPage can reserve its vector once.
  int items = 0;
  bool packed = false;   // bytes compressed (zlib)
};

namespace {

// A tag byte holds the item type in its low three bits and two flags above them. An Item::Type
// therefore has to stay below 7, the value that marks a whole item.
constexpr quint8 kTypeMask = 0x07;
constexpr quint8 kWhole = 0x07;      // not a type: an item of `whole`
constexpr quint8 kHasLine = 0x08;
constexpr quint8 kHasLines = 0x10;

StoredStyle styleOf(const Item& it) {
  StoredStyle s;
  s.font = it.font;
  s.color = it.color;
  s.frameColor = it.frameColor;
  s.fill = it.fill;
  s.gradientEnd = it.gradientEnd;
  s.halign = it.halign;
  s.lineHeight = it.lineHeight;
  s.gapX = it.gapX;
  s.gapY = it.gapY;
  s.textTop = it.textTop;
  s.frameWidth = it.frameWidth;
  s.radius = it.radius;
  s.penWidth = it.penWidth;
  s.frameLeft = it.frameLeft;
  s.frameTop = it.frameTop;
  s.frameRight = it.frameRight;
  s.frameBottom = it.frameBottom;
  s.vertical = it.vertical;
  return s;
}

void applyStyle(const StoredStyle& s, Item& it) {
  it.font = s.font;
  it.color = s.color;
  it.frameColor = s.frameColor;
  it.fill = s.fill;
  it.gradientEnd = s.gradientEnd;
  it.halign = s.halign;
  it.lineHeight = s.lineHeight;
  it.gapX = s.gapX;
  it.gapY = s.gapY;
  it.textTop = s.textTop;
  it.frameWidth = s.frameWidth;
  it.radius = s.radius;
  it.penWidth = s.penWidth;
  it.frameLeft = s.frameLeft;
  it.frameTop = s.frameTop;
  it.frameRight = s.frameRight;
  it.frameBottom = s.frameBottom;
  it.vertical = s.vertical;
}

// Encodes the items of one page. Bytes and whole items go straight into the StoredPage, while
// numbers and styles gather here, because addPage may drop them in favour of the previous page's
// equal tables.
class PageWriter {
 public:
  explicit PageWriter(StoredPage& p) : m_p(p) {}
  std::vector<double> numbers;
  std::vector<StoredStyle> styles;

  void add(const Item& it) {
    ++m_p.items;
    // The compact form has no room for markup, pictures or bars, so an item carrying one of them
    // is copied whole and leaves just a tag and its index in the bytes.
    if (!it.html.isEmpty() || !it.image.isNull() || !it.bars.empty() || !it.barTexts.empty()) {
      byte(kWhole);
      count(m_p.whole.size());
      m_p.whole.push_back(it);
      return;
    }
    // A line with four zero coordinates is not written: the default QLineF that readPage starts
    // from is that same line.
    const bool line = it.line.x1() != 0 || it.line.y1() != 0 || it.line.x2() != 0 || it.line.y2() != 0;
    byte(quint8(it.type) | (line ? kHasLine : 0) | (it.lines.isEmpty() ? 0 : kHasLines));
    // From here on the order of the fields is the format: style, the rectangle's four numbers, the
    // line if flagged, then the texts if flagged. readPage takes them in this order with no
    // markers between them.
    count(style(it));
    number(it.rect.x());
    number(it.rect.y());
    number(it.rect.width());
    number(it.rect.height());
    if (line) {
      number(it.line.x1());
      number(it.line.y1());
      number(it.line.x2());
      number(it.line.y2());
    }
    if (!it.lines.isEmpty()) {
      count(std::size_t(it.lines.size()));
      for (const QString& l : it.lines) text(l);
    }
  }

 private:
  void byte(quint8 b) { m_p.bytes.append(char(b)); }
  // Writes seven bits a byte, lowest first, with the high bit set while more follow. Values below
  // 128 take one byte; 300 becomes 0xAC 0x02, since its low seven bits are 44 and the rest is 2.
  void count(std::size_t v) {
    while (v >= 0x80) {
      byte(quint8(v) | 0x80);
      v >>= 7;
    }
    byte(quint8(v));
  }
  std::size_t style(const Item& it) {
    StoredStyle s = styleOf(it);
    // Neighbouring items tend to share a style, so the last one used is tried before the search.
    // The size check covers the first item, when the table is still empty.
    if (m_last < styles.size() && styles[m_last] == s) return m_last;
    for (std::size_t i = 0; i < styles.size(); ++i)
      if (styles[i] == s) return m_last = i;
    styles.push_back(std::move(s));
    return m_last = styles.size() - 1;
  }
  void number(double v) {
    // by its bits: every value comes back exactly as it was
    quint64 bits;
    // The bit pattern is the key, so 0.0 and -0.0 get separate entries although they compare
    // equal.
    std::memcpy(&bits, &v, sizeof bits);
    auto it = m_numbers.constFind(bits);
    if (it == m_numbers.constEnd()) {
      it = m_numbers.insert(bits, numbers.size());
      numbers.push_back(v);
    }
    count(*it);
  }
  void text(const QString& t) {
    bool narrow = true;
    for (const QChar c : t)
      if (c.unicode() > 0xff) {
        narrow = false;
        break;
      }
    // The length in UTF-16 units is doubled to leave the lowest bit free for the encoding: a
    // three-letter Latin-1 text writes 6, and three units with one above 0xff write 7.
    count((std::size_t(t.size()) << 1) | (narrow ? 0 : 1));
    if (narrow) {
      const qsizetype at = m_p.bytes.size();
      m_p.bytes.resize(at + t.size());
      char* out = m_p.bytes.data() + at;
      for (const QChar c : t) *out++ = char(c.unicode());
    } else {
      // The units are stored in the machine's own byte order, which serves a form that lives in
      // memory but would not do for a file moved between machines.
      m_p.bytes.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    }
  }

  StoredPage& m_p;
  // From a number's bit pattern to its index in numbers.
  QHash<quint64, std::size_t> m_numbers;
  std::size_t m_last = 0;
};

// Rebuilds the items of a stored page in their first order. The result is a separate copy, so
// changing it leaves the stored page alone.
PreparedPage readPage(const StoredPage& p) {
  PreparedPage out;
  out.size = p.size;
  out.items.reserve(std::size_t(p.items));
  const QByteArray bytes = p.packed ? qUncompress(p.bytes) : p.bytes;
  const char* at = bytes.constData();
  const char* end = at + bytes.size();
  // The reverse of PageWriter::count. It moves the shared cursor at, so each call consumes input
  // and the calls must follow the order of writing.
  auto count = [&] {
    std::size_t v = 0;
    int shift = 0;
    while (at < end) {
      const quint8 b = quint8(*at++);
      v |= std::size_t(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
      shift += 7;
    }
    return v;
  };
  const std::vector<double>& numbers = *p.numbers;
  const std::vector<StoredStyle>& styles = *p.styles;
  auto number = [&] { return numbers[count()]; };
  while (at < end) {
    const quint8 tag = quint8(*at++);
    if ((tag & kTypeMask) == kWhole) {
      out.items.push_back(p.whole[count()]);
      continue;
    }
    Item it;
    it.type = Item::Type(tag & kTypeMask);
    applyStyle(styles[count()], it);
    // Separate variables keep the reads in sequence. Four calls placed directly in the QRectF
    // constructor could be evaluated in another order and swap the coordinates.
    const double x = number(), y = number(), w = number(), h = number();
    it.rect = QRectF(x, y, w, h);
    if (tag & kHasLine) {
      const double x1 = number(), y1 = number(), x2 = number(), y2 = number();
      it.line = QLineF(x1, y1, x2, y2);
    }
    if (tag & kHasLines) {
      const std::size_t n = count();
      it.lines.reserve(qsizetype(n));
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t v = count();
        const qsizetype len = qsizetype(v >> 1);
        if (v & 1) {
          // The length counts UTF-16 units, so the cursor moves two bytes for each of them here
          // and one in the Latin-1 branch.
          it.lines << QString(reinterpret_cast<const QChar*>(at), len);
          at += len * 2;
        } else {
          it.lines << QString::fromLatin1(at, len);
          at += len;
        }
      }
    }
    out.items.push_back(std::move(it));
  }
  return out;
}

struct Cell {
  double top, left;
  QString text;
};

// The texts of a page grouped in rows: the same top (within a millimetre)
// is one row, read from the left.
std::vector<std::vector<Cell>> rowsOf(const PreparedPage& page) {
  std::vector<Cell> cells;
  for (const Item& it : page.items) {
    const QString t = it.plainText();
    if (t.trimmed().isEmpty()) continue;
    // textTop is added so that texts standing on one line group together even when their boxes
    // start at different heights.
    cells.push_back({it.rect.top() + it.textTop, it.rect.left(), t});
  }
  // A stable sort keeps items with equal tops in page order; the sort by left edge below does the
  // same for equal edges.
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.top < b.top; });
  std::vector<std::vector<Cell>> rows;
  for (Cell& c : cells) {
    // The distance is taken from the row's first cell, not from the one before, so small steps
    // cannot chain into one tall row. Tops of 10.0, 10.8 and 11.2 give two rows, because 11.2 lies
    // 1.2 below the first.
    if (rows.empty() || c.top - rows.back().front().top > 1.0) rows.emplace_back();
    rows.back().push_back(std::move(c));
  }
  for (auto& r : rows)
    std::stable_sort(r.begin(), r.end(), [](const Cell& a, const Cell& b) { return a.left < b.left; });
  return rows;
}

// ExactMatch keeps the size as given instead of snapping it to a nearby standard paper, and the
// zero margins put the origin at the sheet's corner, where the items' coordinates start.
QPageLayout layoutFor(const QSizeF& mm) {
  return QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Qt names itself as the producer of every PDF; the bytes are replaced in
// place (same length, so the cross-reference offsets stay right).
void nameProducer(QByteArray& pdf) {
  const QByteArray ours("RepPelm");
  int at = 0;
  while ((at = pdf.indexOf("/Producer", at)) >= 0) {
    // Steps over the nine characters of /Producer, which also keeps the next search from finding
    // the same one again.
    at += 9;
    while (at < pdf.size() && pdf.at(at) == ' ') ++at;
    if (at >= pdf.size()) return;
    if (pdf.at(at) == '<') {
      const int end = pdf.indexOf('>', at);
      if (end < 0) return;
      const int len = end - at - 1;
      QByteArray repl;
      // A hexadecimal string that begins with the byte order mark FEFF holds UTF-16, four digits a
      // character, so the name and its padding spaces must be written that way too.
      const bool utf16 = pdf.mid(at + 1, 4).toUpper() == "FEFF";
      if (utf16) {
        repl = "FEFF";
        for (char c : ours) repl += QByteArray("00") + QByteArray(1, c).toHex().toUpper();
        while (repl.size() < len) repl += "0020";
      } else {
        repl = ours.toHex().toUpper();
        while (repl.size() < len) repl += "20";
      }
      // The padding loops can fill a longer field but not shorten the name. When the old value is
      // too short for it, the lengths differ and the value stays untouched.
      if (repl.size() == len) pdf.replace(at + 1, len, repl);
    } else if (pdf.at(at) == '(') {
      int end = at + 1;
      while (end < pdf.size() && !(pdf.at(end) == ')' && pdf.at(end - 1) != '\\')) ++end;
      const int len = end - at - 1;
      // In a literal string one character is one byte: a ten-byte value becomes the seven-letter
      // name and three spaces, and one shorter than seven is left alone.
      if (len >= ours.size()) {
        QByteArray repl = ours;
        repl += QByteArray(len - ours.size(), ' ');
        pdf.replace(at + 1, len, repl);
      }
    }
  }
  // the XMP packet, as an element or an attribute
  for (const auto& [open, close] : {std::pair<QByteArray, QByteArray>("<pdf:Producer>", "</pdf:Producer>"),
                                    std::pair<QByteArray, QByteArray>("pdf:Producer=\"", "\"")}) {
    at = 0;
    while ((at = pdf.indexOf(open, at)) >= 0) {
      at += open.size();
      const int end = pdf.indexOf(close, at);
      if (end < 0) break;
      const int len = end - at;
      // The same rule as above: the field keeps its length and is filled up with spaces.
      if (len >= ours.size()) pdf.replace(at, len, QByteArray(ours + QByteArray(len - ours.size(), ' ')));
    }
  }
}

// QSaveFile writes to a temporary file and puts it in place at commit, so a failure at any of the
// three steps leaves an earlier file under this name as it was.
bool save(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    if (error) *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString());
    return false;
  }
  return true;
}

// The rectangle comes in device units, but the item's own measures do not: frameWidth is in points
// (1/72 inch) and radius in millimetres. The pen is never thinner than half a device unit, so a
// hairline stays visible.
void drawFrame(QPainter& p, const Item& it, const QRectF& r, double dpi) {
  if (!(it.frameLeft || it.frameTop || it.frameRight || it.frameBottom)) return;
  QPen pen(it.frameColor, std::max(0.5, it.frameWidth * dpi / 72.0));
  // Square caps run half a pen width past each end, which fills the corner where two separately
  // drawn sides meet.
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // A full frame is drawn as one shape. The radius counts only in this case; a frame with a side
  // missing has straight corners.
  if (it.frameLeft && it.frameTop && it.frameRight && it.frameBottom) {
    if (it.radius > 0) p.drawRoundedRect(r, it.radius * dpi / 25.4, it.radius * dpi / 25.4);
    else p.drawRect(r);
    return;
  }
  if (it.frameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
  if (it.frameTop) p.drawLine(r.topLeft(), r.topRight());
  if (it.frameRight) p.drawLine(r.topRight(), r.bottomRight());
  if (it.frameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

}  // namespace

QSizeF Document::pageSize(int page) const {
  if (page < 0 || page >= pageCount()) return {};
  return m_pages[std::size_t(page)]->size;
}

PreparedPage Document::page(int page) const {
  if (page < 0 || page >= pageCount()) return {};
  return readPage(*m_pages[std::size_t(page)]);
}

// Encodes a page and appends it. The tables are settled last, once the writer has seen each item
// and they are complete.
void Document::addPage(const PreparedPage& page) {
  auto p = std::make_shared<StoredPage>();
  p->size = page.size;
  PageWriter w(*p);
  for (const Item& it : page.items) w.add(it);
  // a page of cells repeats its tags, styles and places: a third of it
  // once compressed, undone in microseconds when the page is drawn
  if (p->bytes.size() > 512) {
    // Level 1 favours speed over size. Pages of 512 bytes or less stay as they are, and packed
    // tells readPage which of the two it has.
    p->bytes = qCompress(p->bytes, 1);
    p->packed = true;
  }
  p->bytes.squeeze();
  const StoredPage* before = m_pages.empty() ? nullptr : m_pages.back().get();
  // Equal tables mean equal indexes, so the bytes just written hold for the previous page's copy
  // as well. Only the page directly before is compared, which keeps the cost of adding a page
  // independent of the document's length.
  if (before && *before->numbers == w.numbers) p->numbers = before->numbers;
  else p->numbers = std::make_shared<const std::vector<double>>(std::move(w.numbers));
  if (before && *before->styles == w.styles) p->styles = before->styles;
  else p->styles = std::make_shared<const std::vector<StoredStyle>>(std::move(w.styles));
  m_pages.push_back(std::move(p));
}

// The stored page itself is shared between the two documents, not copied. That holds as long as a
// page is not modified after it was added.
void Document::addPageOf(const Document& other, int page) {
  if (page >= 0 && page < other.pageCount()) m_pages.push_back(other.m_pages[std::size_t(page)]);
}

QString Document::pageText(int page) const {
  if (page < 0 || page >= pageCount()) return {};
  QStringList out;
  for (const auto& row : rowsOf(this->page(page))) {
    QStringList texts;
    for (const Cell& c : row) texts << c.text;
    // Two spaces part the cells, so that a column break can be told from a space inside a text.
    out << texts.join(QStringLiteral("  "));
  }
  return out.join(QLatin1Char('\n'));
}

namespace {

// The widths of the texts one painting of a document draws on its device,
// by font: the pages of an order or a list repeat their texts (sizes,
// colours, prices, names), and measuring shapes a text as drawing it does,
// so a centred or right-aligned text is measured once per painting rather
// than at each line that shows it.
class Widths {
 public:
  explicit Widths(QPaintDevice* device) : m_device(device) {}
  const QFontMetricsF& metrics(const QFont& f) { return entry(f).fm; }
  double of(const QFont& f, const QString& text) {
    Entry& e = entry(f);
    const auto it = e.widths.constFind(text);
    if (it != e.widths.constEnd()) return *it;
    // A bound on memory for very long documents: past 100,000 texts in one font the widths are
    // dropped and measured afresh as they come up.
    if (e.widths.size() > 100000) e.widths.clear();
    const double w = e.fm.horizontalAdvance(text);
    e.widths.insert(text, w);
    return w;
  }

 private:
  struct Entry {
    QFont font;
    QFontMetricsF fm;
    QHash<QString, double> widths;
  };
  // cells share a few fonts: the last one is asked first
  Entry& entry(const QFont& f) {
    // Returned references and m_last stay valid while m_fonts grows, because the vector holds
    // pointers and the entries themselves do not move.
    if (m_last && m_last->font == f) return *m_last;
    for (const auto& e : m_fonts)
      if (e->font == f) return *(m_last = e.get());
    m_fonts.push_back(std::make_unique<Entry>(Entry{f, QFontMetricsF(f, m_device), {}}));
    return *(m_last = m_fonts.back().get());
  }
  QPaintDevice* m_device;
  std::vector<std::unique_ptr<Entry>> m_fonts;
  Entry* m_last = nullptr;
};

// Draws the items in their stored order, so later ones cover earlier ones. The Widths must have
// been made for the device p paints on, since the same text measures differently on another.
void paint(QPainter& p, const PreparedPage& shown, const QStringList& highlight, Widths& widths) {
  const double dpi = p.device()->logicalDpiY();
  // Device units per millimetre: at 1200 dpi this is about 47.24, so an item 10 mm from the left
  // starts near unit 472.
  const double k = dpi / 25.4;
  auto R = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (const Item& it : shown.items) {
    const QRectF r = R(it.rect);
    if (!highlight.isEmpty() && (it.type == Item::Type::Text || it.type == Item::Type::Html)) {
      const QString t = it.plainText();
      for (const QString& h : highlight)
        if (!h.isEmpty() && t.contains(h, Qt::CaseInsensitive)) p.fillRect(r, QColor(255, 255, 0, 140));
    }
    switch (it.type) {
      case Item::Type::Text: {
        if (it.fill.isValid()) p.fillRect(r, it.fill);
        if (!it.lines.isEmpty()) {
          p.setFont(it.font);
          p.setPen(it.color);
          const double ascent = widths.metrics(it.font).ascent();
          const double espaco = r.width() - 2 * it.gapX * k;
          for (int i = 0; i < it.lines.size(); ++i) {
            const QString& line = it.lines.at(i);
            // drawText places the baseline, not the top of the letters, hence the ascent. It is
            // already in device units and so stays outside the scaling by k.
            const double y = r.top() + (it.textTop + i * it.lineHeight) * k + ascent;
            const double w = widths.of(it.font, line);
            // a device whose type runs wider than the layout measured it (a
            // screen's hinting) draws the line narrower, never into the next column
            if (w > espaco && espaco > 0) {
              p.save();
              p.translate(r.left() + it.gapX * k, y);
              // Squeezes the width alone and leaves the height: a text measuring 100 in a space of
              // 90 is drawn at 0.9. It then fills the space exactly, so alignment no longer
              // matters and is skipped.
              p.scale(espaco / w, 1);
              p.drawText(QPointF(0, 0), line);
              p.restore();
              continue;
            }
            double x = r.left() + it.gapX * k;
            // 1 centres and 2 aligns right; any other value keeps the left edge. The gap counts
            // for left and right but not for centring.
            if (it.halign == 1) x = r.center().x() - w / 2;
            else if (it.halign == 2) x = r.right() - it.gapX * k - w;
            p.drawText(QPointF(x, y), line);
          }
        }
        drawFrame(p, it, r, dpi);
        break;
      }
      case Item::Type::Html: {
        if (it.fill.isValid()) p.fillRect(r, it.fill);
        QTextDocument doc;
        // Has to be set so that the markup is laid out at this device's resolution; otherwise its
        // font sizes would not match the millimetre scale of the page around it.
        doc.documentLayout()->setPaintDevice(p.device());
        doc.setDefaultFont(it.font);
        doc.setDocumentMargin(0);
        doc.setHtml(it.html);
        doc.setTextWidth(r.width() - 2 * it.gapX * k);
        p.save();
        p.translate(r.left() + it.gapX * k, r.top() + it.gapY * k);
        // Markup longer than its box is cut at the box height instead of running over the items
        // below.
        p.setClipRect(QRectF(0, 0, r.width() - 2 * it.gapX * k, r.height()));
        QAbstractTextDocumentLayout::PaintContext ctx;
        // Colours the text for which the markup names no colour of its own.
        ctx.palette.setColor(QPalette::Text, it.color);
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        drawFrame(p, it, r, dpi);
        break;
      }
      case Item::Type::Line: {
        // penWidth is in points, like a frame's width, and has the same lower limit of half a
        // device unit.
        QPen pen(it.color, std::max(0.5, it.penWidth * dpi / 72.0));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(QLineF(it.line.p1() * k, it.line.p2() * k));
        break;
      }
      case Item::Type::Rect:
        if (it.fill.isValid()) {
          p.setPen(Qt::NoPen);
          p.setBrush(it.fill);
          if (it.radius > 0) p.drawRoundedRect(r, it.radius * k, it.radius * k);
          else p.drawRect(r);
        }
        drawFrame(p, it, r, dpi);
        break;
      case Item::Type::Image:
        p.drawImage(r, it.image);
        break;
      case Item::Type::Bars: {
        p.setPen(Qt::NoPen);
        p.setBrush(it.color);
        // Smoothed edges would blur the narrow bars and gaps into grey, so smoothing is off for
        // the bars and back on for the texts and the items that follow.
        p.setRenderHint(QPainter::Antialiasing, false);
        // The bars are placed relative to the item's corner, so they are moved there before
        // scaling.
        for (const QRectF& b : it.bars) p.drawRect(R(b.translated(it.rect.topLeft())));
        p.setRenderHint(QPainter::Antialiasing, true);
        for (const auto& t : it.barTexts) {
          QFont f = it.font;
          // Qt accepts only point sizes above zero, which the lower limit of 1 ensures.
          f.setPointSizeF(std::max(1.0, t.size));
          p.setFont(f);
          p.setPen(it.color);
          const QFontMetricsF fm(f, p.device());
          const QPointF at = (t.at + it.rect.topLeft()) * k;
          // The stored x is the middle of the text, so half its width is taken off to find where
          // it starts.
          p.drawText(QPointF(at.x() - fm.horizontalAdvance(t.text) / 2, at.y()), t.text);
        }
        break;
      }
      case Item::Type::Gradient: {
        QLinearGradient g(r.topLeft(), it.vertical ? r.bottomLeft() : r.topRight());
        g.setColorAt(0, it.fill);
        g.setColorAt(1, it.gradientEnd);
        p.fillRect(r, g);
        break;
      }
    }
  }
  p.restore();
}

}  // namespace

// Unpacks the page and measures its texts anew at each call, since the device may differ from one
// call to the next.
void Document::paintPage(QPainter& p, int page, const QStringList& highlight) const {
  if (page < 0 || page >= pageCount()) return;
  Widths widths(p.device());
  paint(p, this->page(page), highlight, widths);
}

QImage Document::renderPage(int page, double dpi) const {
  if (page < 0 || page >= pageCount()) return {};
  const QSizeF mm = pageSize(page);
  // Adding 0.5 rounds to the nearest pixel: 210 mm at 96 dpi is 793.7 and gives 794.
  QImage img(int(mm.width() / 25.4 * dpi + 0.5), int(mm.height() / 25.4 * dpi + 0.5), QImage::Format_RGB32);
  const int dpm = int(dpi / 0.0254 + 0.5);
  // The resolution must be set before painting, because paint reads its scale from the device. At
  // 96 dpi it is 3780 dots per metre.
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(Qt::white);
  QPainter p(&img);
  paintPage(p, page);
  return img;
}

bool Document::writePdf(const QString& path, QString* error) const {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter w(&buffer);
    w.setResolution(1200);
    w.setTitle(title.isEmpty() ? QStringLiteral("RepPelm") : title);
    w.setCreator(QStringLiteral("RepPelm"));
    w.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    // Set before the painter begins, since the first page takes its size then. A document without
    // pages becomes one blank sheet of 210 by 297 mm.
    w.setPageLayout(layoutFor(m_pages.empty() ? QSizeF(210, 297) : pageSize(0)));
    QPainter p;
    if (!p.begin(&w)) {
      if (error) *error = QStringLiteral("Não foi possível gerar o PDF %1.").arg(path);
      return false;
    }
    Widths widths(&w);
    for (int i = 0; i < pageCount(); ++i) {
      if (i > 0) {
        // The layout applies from the next page on, so it has to precede newPage.
        w.setPageLayout(layoutFor(pageSize(i)));
        w.newPage();
      }
      paint(p, page(i), {}, widths);
    }
    p.end();
  }
  QByteArray pdf = buffer.data();
  // Runs on the finished bytes: the painter has ended and the writer is gone by now, so the
  // closing parts of the PDF are in the buffer.
  nameProducer(pdf);
  return save(path, pdf, error);
}

bool Document::writeCsv(const QString& path, QString* error) const {
  QStringList lines;
  for (int i = 0; i < pageCount(); ++i)
    for (const auto& row : rowsOf(page(i))) {
      QStringList fields;
      for (const Cell& c : row) {
        QString t = c.text;
        // A field holding a separator, a quote or a line break is quoted and its inner quotes
        // doubled: a;"b" is written as "a;""b""".
        if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')))
          t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        fields << t;
      }
      lines << fields.join(QLatin1Char(';'));
    }
  QByteArray bytes = core::toWin1252(lines.join(QStringLiteral("\r\n")));
  // The join puts line ends between rows only; this adds the last one, and a document without
  // texts gives an empty file.
  if (!lines.isEmpty()) bytes += "\r\n";
  return save(path, bytes, error);
}

bool Document::print(QPrinter& printer, QString* error) const {
  // Makes the origin the corner of the paper rather than of the printable area, so the items land
  // where the page places them.
  printer.setFullPage(true);
  if (!m_pages.empty()) printer.setPageLayout(layoutFor(pageSize(0)));
  QPainter p;
  if (!p.begin(&printer)) {
    if (error) *error = QStringLiteral("Não foi possível imprimir.");
    return false;
  }
  // One cache serves the whole job, so a text repeated on later pages is not measured again.
  Widths widths(&printer);
  for (int i = 0; i < pageCount(); ++i) {
    if (i > 0) {
      printer.setPageLayout(layoutFor(pageSize(i)));
      printer.newPage();
    }
    paint(p, page(i), {}, widths);
  }
  p.end();
  return true;
}

}  // namespace report
