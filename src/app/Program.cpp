#include "app/Program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "app/RepFor001.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Style.h"

namespace app {

void initialiseApplication() {
  // archive and file names with accents need a UTF-8 C library locale
  std::setlocale(LC_ALL, "C.UTF-8");
  QApplication::setApplicationName(QStringLiteral("QUIMBETAPELM"));
  QApplication::setApplicationDisplayName(QStringLiteral("QUIMBETAPELM"));
  ui::installFontSubstitutions();
  // Qt's own dialogs (files, colours, printing) speak the users' language
  static QTranslator qtbase;
  if (qtbase.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtbase);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

int runProgram(int argc, char** argv) {
  QApplication application(argc, argv);
  initialiseApplication();
  shell::SingleInstance instance;
  if (!instance.acquire()) {
    ui::Dialogs::messageBox(QStringLiteral("Este programa já está sendo executado."), ui::Icon::Error);
    return 1;
  }
  TRepFor001 main;
  if (main.scaling.telExp == 1)
    main.showMaximized();
  else
    main.show();
  const int rc = application.exec();
  // a start that failed (no ArqDir.txt, a database that does not open...)
  // ends the program with a failure status for whoever started it
  return main.startFailed() ? 1 : rc;
}

}  // namespace app
