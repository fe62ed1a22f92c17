// Builds the test fixture: an installation made by the installer, then
// brought up to date by the start-up schema check, as a first start would.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "data/DataModule.h"
#include "data/Installer.h"
#include "data/StartupSchema.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  if (argc < 2) {
    err << "usage: reppelm_make_template <folder>" << Qt::endl;
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  qputenv("REPPELM_HOME", QDir(folder).absolutePath().toLocal8Bit());
  const auto r = data::install(folder, QStringLiteral("masterkey"));
  if (!r.ok) {
    err << r.message << Qt::endl;
    return 1;
  }
  try {
    auto arq = data::readArqDir(folder);
    data::DataModule dm;
    dm.connect(*arq, QStringLiteral("masterkey"));
    data::verificaTabelas(dm);
  } catch (const db::Error& e) {
    err << e.text() << Qt::endl;
    return 1;
  }
  QDir(folder).rmdir(QStringLiteral("DadosFB/lock"));
  return 0;
}
