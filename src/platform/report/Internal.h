#pragma once
// Internal: what the engine's parts share.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/report/Report.h"

namespace report {

// A printing font with its measures. Reports print the same few fonts
// over thousands of cells, and mostly the same texts (codes, dates, names
// repeated by row): building the font and shaping the text per cell was most
// of the layout's time, so both are done once per font and per (font, text).
struct FontMetrics {
  FontMetrics(const QFont& font, const QPaintDevice* device, double mmPerPx);
  QFont font;
  QFontMetricsF fm;
  double lineHeight;                  // mm
  double width(const QString& text);  // device pixels
 private:
  QHash<QString, double> m_widths;
};

// Decoded pictures, encoded barcodes and measured fonts, kept with the
// report so that a picture printed on every page is read once and the
// second pass of a report that counts its pages measures nothing again.
struct Cache {
  QHash<QString, QImage> files;       // local path -> picture (null when unreadable)
  QHash<QByteArray, QImage> blobs;
  QHash<QString, QImage> scaled;      // pictures reduced to the size they print at
  QHash<QString, std::shared_ptr<FontMetrics>> fonts;   // by QFont::key()
  // The font each object printed with last: a cell finds its font without
  // building one while its Font stays the same.
  struct Last {
    Font font;
    std::shared_ptr<FontMetrics> metrics;
  };
  std::unordered_map<const Object*, Last> objectFonts;
};

namespace detail {

void forEachBand(const Report& r, const std::function<void(Band&)>& f);

// The printing font: the free family, the size in points.
QFont qfont(const Font& f);

// A barcode in units of its modules (bars' x and widths) and of its height
// (0..1 for bars' y and heights).
struct BarShape {
  int modules = 0;
  double width = 0, height = 0;       // vector units
  std::vector<QRectF> bars;           // vector units
  std::vector<Item::BarText> texts;   // vector units
  QString error;
};
BarShape encodeBarcode(Barcode::Type type, const QString& data, bool showText);

}  // namespace detail
}  // namespace report
