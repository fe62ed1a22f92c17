#pragma once
// Files the program hands to the desktop to open (a workbook it shows),
// kept for the test instead of opened: a program takes every one.
#include <QStringList>

#include "platform/shell/Shell.h"

namespace testexcel {

class Abridor {
 public:
  Abridor() {
    shell::setDesktopOpener([this](const QString& arquivo) {
      abertos << arquivo;
      return true;
    });
  }
  ~Abridor() { shell::setDesktopOpener(nullptr); }
  QStringList abertos;
};

}  // namespace testexcel
