#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Logos of the firm and of the manufacturers: the bytes of a JPEG file,
// kept as they are in a picture column (FIGURA) and printed in document
// headers.
namespace registry::logo {

// Bytes that decode as a JPEG picture.
bool ehJpeg(const QByteArray& bytes);

// The bytes of a logo file when it holds a JPEG picture; nullopt for a file
// that cannot be read, is empty or too large, or is not a JPEG picture
// (whatever its name says).
std::optional<QByteArray> leArquivo(const QString& path);

}  // namespace registry::logo
