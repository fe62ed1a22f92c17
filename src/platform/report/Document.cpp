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
#include <optional>

#include "platform/core/Text.h"

namespace report {

QString Item::plainText() const {
  if (type == Type::Text) return lines.join(QLatin1Char(' '));
  if (type == Type::Html) {
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '));
  }
  return {};
}

namespace {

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
    cells.push_back({it.rect.top() + it.textTop, it.rect.left(), t});
  }
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.top < b.top; });
  std::vector<std::vector<Cell>> rows;
  for (Cell& c : cells) {
    if (rows.empty() || c.top - rows.back().front().top > 1.0) rows.emplace_back();
    rows.back().push_back(std::move(c));
  }
  for (auto& r : rows)
    std::stable_sort(r.begin(), r.end(), [](const Cell& a, const Cell& b) { return a.left < b.left; });
  return rows;
}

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
    at += 9;
    while (at < pdf.size() && pdf.at(at) == ' ') ++at;
    if (at >= pdf.size()) return;
    if (pdf.at(at) == '<') {
      const int end = pdf.indexOf('>', at);
      if (end < 0) return;
      const int len = end - at - 1;
      QByteArray repl;
      const bool utf16 = pdf.mid(at + 1, 4).toUpper() == "FEFF";
      if (utf16) {
        repl = "FEFF";
        for (char c : ours) repl += QByteArray("00") + QByteArray(1, c).toHex().toUpper();
        while (repl.size() < len) repl += "0020";
      } else {
        repl = ours.toHex().toUpper();
        while (repl.size() < len) repl += "20";
      }
      if (repl.size() == len) pdf.replace(at + 1, len, repl);
    } else if (pdf.at(at) == '(') {
      int end = at + 1;
      while (end < pdf.size() && !(pdf.at(end) == ')' && pdf.at(end - 1) != '\\')) ++end;
      const int len = end - at - 1;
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
      if (len >= ours.size()) pdf.replace(at, len, QByteArray(ours + QByteArray(len - ours.size(), ' ')));
    }
  }
}

bool save(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    if (error) *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString());
    return false;
  }
  return true;
}

void drawFrame(QPainter& p, const Item& it, const QRectF& r, double dpi) {
  if (!(it.frameLeft || it.frameTop || it.frameRight || it.frameBottom)) return;
  QPen pen(it.frameColor, std::max(0.5, it.frameWidth * dpi / 72.0));
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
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

QString Document::pageText(int page) const {
  if (page < 0 || page >= pageCount()) return {};
  QStringList out;
  for (const auto& row : rowsOf(pages[std::size_t(page)])) {
    QStringList texts;
    for (const Cell& c : row) texts << c.text;
    out << texts.join(QStringLiteral("  "));
  }
  return out.join(QLatin1Char('\n'));
}

void Document::paintPage(QPainter& p, int page, const QStringList& highlight) const {
  if (page < 0 || page >= pageCount()) return;
  const double dpi = p.device()->logicalDpiY();
  const double k = dpi / 25.4;
  auto R = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  std::optional<QFontMetricsF> fm;
  QFont fmFont;
  for (const Item& it : pages[std::size_t(page)].items) {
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
          // cells share a few fonts: metrics are built when the font changes
          if (!fm || !(fmFont == it.font)) {
            fmFont = it.font;
            fm.emplace(it.font, p.device());
          }
          for (int i = 0; i < it.lines.size(); ++i) {
            const QString& line = it.lines.at(i);
            double x = r.left() + it.gapX * k;
            if (it.halign == 1) x = r.center().x() - fm->horizontalAdvance(line) / 2;
            else if (it.halign == 2) x = r.right() - it.gapX * k - fm->horizontalAdvance(line);
            const double y = r.top() + (it.textTop + i * it.lineHeight) * k + fm->ascent();
            p.drawText(QPointF(x, y), line);
          }
        }
        drawFrame(p, it, r, dpi);
        break;
      }
      case Item::Type::Html: {
        if (it.fill.isValid()) p.fillRect(r, it.fill);
        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(p.device());
        doc.setDefaultFont(it.font);
        doc.setDocumentMargin(0);
        doc.setHtml(it.html);
        doc.setTextWidth(r.width() - 2 * it.gapX * k);
        p.save();
        p.translate(r.left() + it.gapX * k, r.top() + it.gapY * k);
        p.setClipRect(QRectF(0, 0, r.width() - 2 * it.gapX * k, r.height()));
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, it.color);
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        drawFrame(p, it, r, dpi);
        break;
      }
      case Item::Type::Line: {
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
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const QRectF& b : it.bars) p.drawRect(R(b.translated(it.rect.topLeft())));
        p.setRenderHint(QPainter::Antialiasing, true);
        for (const auto& t : it.barTexts) {
          QFont f = it.font;
          f.setPointSizeF(std::max(1.0, t.size));
          p.setFont(f);
          p.setPen(it.color);
          const QFontMetricsF fm(f, p.device());
          const QPointF at = (t.at + it.rect.topLeft()) * k;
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

QImage Document::renderPage(int page, double dpi) const {
  if (page < 0 || page >= pageCount()) return {};
  const QSizeF mm = pages[std::size_t(page)].size;
  QImage img(int(mm.width() / 25.4 * dpi + 0.5), int(mm.height() / 25.4 * dpi + 0.5), QImage::Format_RGB32);
  const int dpm = int(dpi / 0.0254 + 0.5);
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
    w.setPageLayout(layoutFor(pages.empty() ? QSizeF(210, 297) : pages.front().size));
    QPainter p;
    if (!p.begin(&w)) {
      if (error) *error = QStringLiteral("Não foi possível gerar o PDF %1.").arg(path);
      return false;
    }
    for (int i = 0; i < pageCount(); ++i) {
      if (i > 0) {
        w.setPageLayout(layoutFor(pages[std::size_t(i)].size));
        w.newPage();
      }
      paintPage(p, i);
    }
    p.end();
  }
  QByteArray pdf = buffer.data();
  nameProducer(pdf);
  return save(path, pdf, error);
}

bool Document::writeCsv(const QString& path, QString* error) const {
  QStringList lines;
  for (const PreparedPage& page : pages)
    for (const auto& row : rowsOf(page)) {
      QStringList fields;
      for (const Cell& c : row) {
        QString t = c.text;
        if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')))
          t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        fields << t;
      }
      lines << fields.join(QLatin1Char(';'));
    }
  QByteArray bytes = core::toWin1252(lines.join(QStringLiteral("\r\n")));
  if (!lines.isEmpty()) bytes += "\r\n";
  return save(path, bytes, error);
}

bool Document::print(QPrinter& printer, QString* error) const {
  printer.setFullPage(true);
  if (!pages.empty()) printer.setPageLayout(layoutFor(pages.front().size));
  QPainter p;
  if (!p.begin(&printer)) {
    if (error) *error = QStringLiteral("Não foi possível imprimir.");
    return false;
  }
  for (int i = 0; i < pageCount(); ++i) {
    if (i > 0) {
      printer.setPageLayout(layoutFor(pages[std::size_t(i)].size));
      printer.newPage();
    }
    paintPage(p, i);
  }
  p.end();
  return true;
}

}  // namespace report
