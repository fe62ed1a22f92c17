#pragma once
#include <QApplication>
#include <clocale>

#include "platform/ui/DrawingCache.h"
#include "platform/ui/Style.h"

namespace testsupport {
inline void initialiseTestApplication() {
  std::setlocale(LC_ALL, "C.UTF-8");
  QApplication::setApplicationName(QStringLiteral("QUIMBETAPELM"));
  ui::installFontSubstitutions();
  ui::installDrawingCache();
}
}  // namespace testsupport
