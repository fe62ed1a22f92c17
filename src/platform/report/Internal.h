#pragma once
// Internal: what the engine's parts share.
#include <QFont>
#include <QHash>
#include <QImage>
#include <functional>

#include "platform/report/Report.h"

namespace report {

// Decoded pictures and encoded barcodes, kept with the report so that a
// picture printed on every page is read once.
struct Cache {
  QHash<QString, QImage> files;       // local path -> picture (null when unreadable)
  QHash<QByteArray, QImage> blobs;
  QHash<QString, QImage> scaled;      // pictures reduced to the size they print at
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
