// reppelm-install: creates an installation (program folder, ArqDir.txt and
// the three databases with their tables) where REPPELM_HOME points, or in
// ~/RepPelm. An existing installation is never touched.
//
//   reppelm-install [PASTA] [--servidor MÁQUINA[/PORTA]:/PASTA/NO/SERVIDOR]
//
// With --servidor the main and transfer databases live on that Firebird
// server, shared by the office's workstations (created there by the first
// workstation installed, found there by the next ones); the local database
// stays on this workstation. The password is the server's SYSDBA one, from
// Firebird/Senha in reppelm.ini.
#include <QCoreApplication>
#include <QTextStream>

#include "data/Installer.h"
#include "platform/paths/Paths.h"
#include "platform/shell/Shell.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QString folder;
  QString server;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args.at(i);
    if (a == QLatin1String("--servidor") && i + 1 < args.size()) {
      server = args.at(++i);
    } else if (a.startsWith(QLatin1String("--servidor="))) {
      server = a.mid(int(qstrlen("--servidor=")));
    } else if (!a.startsWith(QLatin1String("--")) && folder.isEmpty()) {
      folder = a;
    } else {
      err << "uso: reppelm-install [PASTA] [--servidor MÁQUINA[/PORTA]:/PASTA/NO/SERVIDOR]" << Qt::endl;
      return 2;
    }
  }
  if (!folder.isEmpty()) qputenv("REPPELM_HOME", folder.toLocal8Bit());
  else folder = paths::programFolder();
  const QString password = shell::Settings::databasePassword();
  const data::InstallResult r =
      server.isEmpty() ? data::install(folder, password) : data::installOnServer(folder, password, server);
  (r.ok ? out : err) << r.message << Qt::endl;
  return r.ok ? 0 : 1;
}
