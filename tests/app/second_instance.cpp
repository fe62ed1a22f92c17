// The program as another process would run it, with its messages written
// to standard output instead of shown. With REPPELM_PARA_NA_MENSAGEM set it
// stays at that message, never answered, for the test to end it there; with
// REPPELM_DIZ_IDIOMA set, each message is followed by a line with the
// language Qt's own dialogs speak then (the system locale, the file
// dialog's word for a folder, a date as they write it) and the LC_ALL a
// program started from here would get.
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QThread>
#include <cstdio>

#include "app/Program.h"
#include "platform/ui/Dialogs.h"

int main(int argc, char** argv) {
  const QString paraEm = qEnvironmentVariable("REPPELM_PARA_NA_MENSAGEM");
  ui::Dialogs::setHandler([paraEm](const ui::Dialogs::Event& e) -> QVariant {
    std::printf("%s\n", e.text.toUtf8().constData());
    if (qEnvironmentVariableIsSet("REPPELM_DIZ_IDIOMA"))
      std::printf("IDIOMA %s|%s|%s|%s\n", qPrintable(QLocale::system().name()),
                  qPrintable(QCoreApplication::translate("QAbstractFileIconProvider", "Folder")),
                  qPrintable(QLocale::system().toString(QDate(2026, 12, 19), QStringLiteral("d MMM yyyy"))),
                  qgetenv("LC_ALL").constData());
    std::fflush(stdout);
    if (!paraEm.isEmpty() && e.text == paraEm)
      for (;;) QThread::sleep(60);
    return {};
  });
  return app::runProgram(argc, argv);
}
