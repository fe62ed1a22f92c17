#pragma once
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>

#include "platform/ui/DrawingCache.h"
#include "platform/ui/Style.h"

namespace testsupport {
// The offscreen platform chosen before the application is made; tamanho
// ("1366x768") gives it a screen of that size, described in a file of
// pasta (which must outlive the application), else its own small one.
inline void plataformaOffscreen(const QByteArray& tamanho, const QTemporaryDir& pasta) {
  if (const int x = tamanho.indexOf('x'); x > 0) {
    QFile config(pasta.filePath(QStringLiteral("screen.json")));
    config.open(QIODevice::WriteOnly);
    config.write("{\"screens\": [{\"name\": \"S\", \"x\": 0, \"y\": 0, \"width\": " + tamanho.left(x) +
                 ", \"height\": " + tamanho.mid(x + 1) + ", \"logicalDpi\": 96}]}");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
}

inline void initialiseTestApplication() {
  std::setlocale(LC_ALL, "C.UTF-8");
  QApplication::setApplicationName(QStringLiteral("QUIMBETAPELM"));
  ui::installFontSubstitutions();
  ui::installDrawingCache();
}
}  // namespace testsupport
