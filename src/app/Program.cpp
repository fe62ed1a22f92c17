#include "app/Program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
#include <clocale>
#include <functional>
#include <cstring>
#include <utility>
#include <vector>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "app/RepFor001.h"
#include "platform/core/Memoria.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Aplicacao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DrawingCache.h"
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

// What SIGTERM does while dono lives.
void aoSinal(QObject* dono, const std::function<void()>& faz) {
  if (g_sinal < 0) return;
  auto* aviso = new QSocketNotifier(g_sinal, QSocketNotifier::Read, dono);
  QObject::connect(aviso, &QSocketNotifier::activated, dono, [aviso, faz] {
    signalfd_siginfo lido;
    [[maybe_unused]] const ssize_t n = ::read(g_sinal, &lido, sizeof lido);
    aviso->setEnabled(false);
    faz();
  });
}

// The few texts of Qt's own dialogs that its Portuguese catalogue lacks
// (Qt 6 moved them to a context the catalogue does not know).
class TextosQueFaltam : public QTranslator {
 public:
  QString translate(const char* contexto, const char* texto, const char* = nullptr, int = -1) const override {
    if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return {};
    static const std::pair<const char*, const char*> textos[] = {
        {"Folder", "Pasta"}, {"File Folder", "Pasta de arquivos"}, {"Drive", "Unidade"},
        {"Shortcut", "Atalho"}, {"Unknown", "Desconhecido"}};
    for (const auto& [ingles, portugues] : textos)
      if (qstrcmp(texto, ingles) == 0) return QString::fromUtf8(portugues);
    return {};
  }
  bool isEmpty() const override { return false; }
};

// Qt writes dates in its own dialogs by the system's locale, which it reads
// from the environment once: the program's, Portuguese, whatever the
// environment says; the programs it starts get the user's environment back.
class LocalDoSistema {
 public:
  LocalDoSistema() {
    for (const char* v : kVariaveis) m_antes.push_back({v, qgetenv(v), qEnvironmentVariableIsSet(v)});
    for (const char* v : kVariaveis) qunsetenv(v);
    qputenv("LC_ALL", "pt_BR.UTF-8");
  }
  // Once the application object read it.
  void devolve() {
    (void)QLocale::system();
    for (const auto& a : m_antes) {
      if (a.definida) qputenv(a.nome, a.valor);
      else qunsetenv(a.nome);
    }
  }

 private:
  static constexpr const char* kVariaveis[] = {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES", "LANG"};
  struct Antes {
    const char* nome;
    QByteArray valor;
    bool definida;
  };
  std::vector<Antes> m_antes;
};

}  // namespace

void initialiseApplication() {
  // archive and file names with accents need a UTF-8 C library locale
  std::setlocale(LC_ALL, "C.UTF-8");
  QApplication::setApplicationName(QStringLiteral("QUIMBETAPELM"));
  QApplication::setApplicationDisplayName(QStringLiteral("QUIMBETAPELM"));
  ui::installFontSubstitutions();
  ui::installDrawingCache();
  // Qt's own dialogs (files, colours, printing) speak the users' language:
  // Qt's, translated here, not the desktop's, which follow the environment
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  static QTranslator qtbase;
  if (qtbase.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtbase);
  static TextosQueFaltam faltam;
  QCoreApplication::installTranslator(&faltam);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

int runProgram(int argc, char** argv) {
  apanhaSinal();  // before any thread starts, so that every one holds it back
  core::fixaLimitesDoAlocador();
  LocalDoSistema local;
  ui::Aplicacao application(argc, argv);
  local.devolve();
  initialiseApplication();
  shell::SingleInstance instance;
  if (!instance.acquire()) {
    // a logout while the message shows ends it with the program
    QObject aviso;
    aoSinal(&aviso, [] { QCoreApplication::exit(1); });
    ui::Dialogs::messageBox(QStringLiteral("Este programa já está sendo executado."), ui::Icon::Error);
    return 1;
  }
  TRepFor001 main;
  aoSinal(&main, [&main] { main.termina(); });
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
