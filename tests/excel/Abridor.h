#pragma once
// Files the program hands to the desktop to open (a workbook it shows),
// kept for the test instead of opened. List this header among the test's
// sources so that its class is moc'ed.
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace testexcel {

class Abridor : public QObject {
  Q_OBJECT
 public:
  Abridor() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
  ~Abridor() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QStringList abertos;
 public Q_SLOTS:
  void abre(const QUrl& url) { abertos << url.toLocalFile(); }
};

}  // namespace testexcel
