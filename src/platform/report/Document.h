#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace report {

// One thing drawn on a prepared page, in millimetres from the paper's top
// left corner.
struct Item {
  enum class Type { Text, Html, Line, Rect, Image, Bars, Gradient };
  Type type = Type::Text;
  QRectF rect;
  // Text: the lines as laid out; Html: the markup
  QStringList lines;
  QString html;
  QFont font;                 // point size; family already a free font
  QColor color = Qt::black;
  int halign = 0;             // 0 left, 1 centre, 2 right
  double lineHeight = 0, gapX = 0, gapY = 0, textTop = 0;   // textTop: from rect top to the first line
  // Frames and fills (Text, Rect)
  bool frameLeft = false, frameTop = false, frameRight = false, frameBottom = false;
  double frameWidth = 0;      // points
  QColor frameColor = Qt::black;
  QColor fill;
  double radius = 0;
  // Line
  QLineF line;
  double penWidth = 0;        // points
  // Image
  QImage image;
  // Bars: rectangles relative to rect's top left, and the texts under them
  std::vector<QRectF> bars;
  struct BarText { QPointF at; QString text; double size; };
  std::vector<BarText> barTexts;
  // Gradient
  QColor gradientEnd;
  bool vertical = false;

  // Text of the item as read back (lines joined by blanks).
  QString plainText() const;
};

struct PreparedPage {
  QSizeF size;                // mm
  std::vector<Item> items;
};

struct StoredPage;

// A prepared report: its pages, ready to be painted, exported or shown.
// A report of thousands of pages holds millions of cells: each finished
// page is kept compactly (its texts, the few styles and coordinates its
// items share) and made into items again when it is painted or read.
// Copies share the pages kept.
class Document {
 public:
  QString title;

  int pageCount() const { return int(m_pages.size()); }
  QSizeF pageSize(int page) const;
  // A page's items as they were laid out (an empty page when there is none).
  PreparedPage page(int page) const;
  void addPage(const PreparedPage& page);
  // A page of another document, shared rather than copied.
  void addPageOf(const Document& other, int page);
  // The texts of a page, line by line from the top, as a reader sees them.
  QString pageText(int page) const;

  // Paints a page on any device (PDF, printer, image): millimetres become
  // the device's dots, points its own.
  void paintPage(QPainter& painter, int page, const QStringList& highlight = {}) const;
  QImage renderPage(int page, double dpi) const;

  // PDF: fonts embedded, title and creator naming this system, written to a
  // temporary file and renamed, so a failure leaves nothing behind.
  bool writePdf(const QString& path, QString* error = nullptr) const;
  // The texts row by row (objects on the same line joined by ";"), in
  // Windows-1252 with CR LF.
  bool writeCsv(const QString& path, QString* error = nullptr) const;
  // Sends the pages to a printer set up by the caller.
  bool print(QPrinter& printer, QString* error = nullptr) const;

 private:
  std::vector<std::shared_ptr<const StoredPage>> m_pages;
};

}  // namespace report
