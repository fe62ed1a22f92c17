// reppelm-install: creates an installation (program folder, ArqDir.txt and
// the three databases with their tables) where REPPELM_HOME points, or in
// ~/RepPelm. An existing installation is never touched.
#include <QCoreApplication>
#include <QTextStream>

#include "data/Installer.h"
#include "platform/paths/Paths.h"
#include "platform/shell/Shell.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString folder = paths::programFolder();
  const QStringList args = app.arguments();
  if (args.size() > 1) {
    folder = args.at(1);
    qputenv("REPPELM_HOME", folder.toLocal8Bit());
  }
  QTextStream out(stdout);
  QTextStream err(stderr);
  const data::InstallResult r = data::install(folder, shell::Settings::databasePassword());
  (r.ok ? out : err) << r.message << Qt::endl;
  return r.ok ? 0 : 1;
}
