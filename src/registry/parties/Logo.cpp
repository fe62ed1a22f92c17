#include "registry/parties/Logo.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace registry::logo {

namespace {

// A logo far larger than any header needs is refused rather than kept in a
// blob that every printed document reads.
constexpr qint64 kMaximo = 16 * 1024 * 1024;

}  // namespace

bool ehJpeg(const QByteArray& bytes) {
  if (bytes.isEmpty()) return false;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  if (reader.format() != "jpeg") return false;
  return !reader.read().isNull();
}

std::optional<QByteArray> leArquivo(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || f.size() > kMaximo) return std::nullopt;
  const QByteArray bytes = f.readAll();
  if (!ehJpeg(bytes)) return std::nullopt;
  return bytes;
}

}  // namespace registry::logo
