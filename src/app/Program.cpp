#include "app/Program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
#include <clocale>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/RepFor001.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Style.h"

namespace app {

namespace {

int g_sinal[2] = {-1, -1};

void aoSinal(int) {
  const char c = 1;
  // only a write is safe here; the window closes from the event loop
  [[maybe_unused]] const ssize_t n = ::write(g_sinal[0], &c, 1);
}

// SIGTERM (a desktop logout, kill) ends the program as its closing does:
// the windows close and the single-instance lock goes with the process.
// Caught from the start, so that a signal before the main window is there
// waits for it.
void apanhaSinal() {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sinal) != 0) return;
  struct sigaction sa {};
  sa.sa_handler = aoSinal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
}

void terminaComSinal(TRepFor001& principal) {
  if (g_sinal[1] < 0) return;
  auto* aviso = new QSocketNotifier(g_sinal[1], QSocketNotifier::Read, &principal);
  QObject::connect(aviso, &QSocketNotifier::activated, &principal, [&principal, aviso] {
    char c;
    [[maybe_unused]] const ssize_t n = ::read(g_sinal[1], &c, 1);
    aviso->setEnabled(false);
    principal.termina();
  });
}

}  // namespace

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
  apanhaSinal();
  shell::SingleInstance instance;
  if (!instance.acquire()) {
    ui::Dialogs::messageBox(QStringLiteral("Este programa já está sendo executado."), ui::Icon::Error);
    return 1;
  }
  TRepFor001 main;
  terminaComSinal(main);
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
