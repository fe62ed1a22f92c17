#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

class QLabel;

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

// Asks for a logo file ("*.JPG") through the dialog seam and reads it; on a
// cancelled dialog or a file that is not a JPEG picture, shows "Logo não
// selecinada" and gives nullopt.
std::optional<QByteArray> escolhe(const QString& caption = QStringLiteral("Logotipo"));

// Shows a logo in a label, scaled to fit; the label is emptied when the
// bytes are not a picture.
void mostra(QLabel* label, const QByteArray& bytes);

}  // namespace registry::logo
