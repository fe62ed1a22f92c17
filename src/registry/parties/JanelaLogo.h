#pragma once
#include "registry/parties/Logo.h"

class QLabel;

// Choosing a logo file and showing a logo (see Logo.h).
namespace registry::logo {

// Asks for a logo file ("*.JPG") through the dialog seam and reads it; on a
// cancelled dialog or a file that is not a JPEG picture, shows "Logo não
// selecinada" and gives nullopt.
std::optional<QByteArray> escolhe(const QString& caption = QStringLiteral("Logotipo"));

// Shows a logo in a label, scaled to fit; the label is emptied when the
// bytes are not a picture.
void mostra(QLabel* label, const QByteArray& bytes);

}  // namespace registry::logo
