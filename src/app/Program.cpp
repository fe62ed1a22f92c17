#include "app/Program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
#include <clocale>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "app/RepFor001.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Aplicacao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Style.h"

namespace app {

namespace {

int g_sinal = -1;

// SIGTERM (a desktop logout, kill) ends the program as its closing does:
// the windows close and the single-instance lock goes with the process.
// The signal is held back in every thread from the start (Firebird's engine
// threads, interrupted by it, hang the databases' detach; its client
// library would shut the engine down on its own) and read from the event
// loop instead; a signal before the main window is there waits for it.
sigset_t sinalTermina() {
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGTERM);
  return s;
}

void apanhaSinal() {
  const sigset_t termina = sinalTermina();
  if (::pthread_sigmask(SIG_BLOCK, &termina, nullptr) != 0) return;
  g_sinal = ::signalfd(-1, &termina, SFD_NONBLOCK | SFD_CLOEXEC);
  // a program started from here (the desktop's own) takes SIGTERM as usual
  ::pthread_atfork(nullptr, nullptr, [] {
    const sigset_t s = sinalTermina();
    ::pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
  });
}

void terminaComSinal(TRepFor001& principal) {
  if (g_sinal < 0) return;
  auto* aviso = new QSocketNotifier(g_sinal, QSocketNotifier::Read, &principal);
  QObject::connect(aviso, &QSocketNotifier::activated, &principal, [&principal, aviso] {
    signalfd_siginfo lido;
    [[maybe_unused]] const ssize_t n = ::read(g_sinal, &lido, sizeof lido);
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
  apanhaSinal();  // before any thread starts, so that every one holds it back
  ui::Aplicacao application(argc, argv);
  initialiseApplication();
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
