#pragma once
#include <QApplication>
#include <clocale>

#include "platform/ui/Style.h"

namespace testsupport {
inline void initialiseTestApplication() {
  std::setlocale(LC_ALL, "C.UTF-8");
  QApplication::setApplicationName(QStringLiteral("QUIMBETAPELM"));
  ui::installFontSubstitutions();
}
}  // namespace testsupport
