/*
 * Lets the user pick a logo file and draws logo bytes in a label.
 */
#include "registry/parties/JanelaLogo.h"

#include <QLabel>
#include <QPixmap>

#include "platform/ui/Dialogs.h"

namespace registry::logo {

std::optional<QByteArray> escolhe(const QString& caption) {
  const QString path =
      ui::Dialogs::openFileName(caption, QString(), QStringLiteral("Logotipo JPG (*.JPG *.jpg *.JPEG *.jpeg)"));
  // A cancelled dialog gives an empty path, which leArquivo turns into nullopt.
  auto bytes = leArquivo(path);
  if (!bytes) ui::Dialogs::mensagem(QStringLiteral("Logo não selecinada"));
  return bytes;
}

void mostra(QLabel* label, const QByteArray& bytes) {
  QPixmap p;
  if (bytes.isEmpty() || !p.loadFromData(bytes)) {
    label->clear();
    return;
  }
  // A label 10 pixels wide or less counts as not laid out: a 400x400 picture then becomes 120x120.
  const QSize area = label->size().isValid() && label->width() > 10 ? label->size() : QSize(240, 120);
  label->setPixmap(p.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace registry::logo
