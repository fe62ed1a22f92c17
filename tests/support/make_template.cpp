// Builds the test fixture: an installation made by the installer, then
// brought up to date by the start-up schema check, as a first start would.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include "data/DataModule.h"
#include "data/Installer.h"
#include "data/StartupSchema.h"
#include "EscritaForcada.h"

namespace {

// The fixture's databases are written without waiting for the disk at each
// commit (every page still reaches the system at commit, so a test process
// killed mid-way loses nothing; only a crash of the machine would): a test
// run spent about half its time in those waits.
bool semEscritaForcada(const QString& arquivo, QTextStream& err) {
  QString erro;
  if (testsupport::escritaForcada(arquivo, false, &erro)) return true;
  err << erro << Qt::endl;
  return false;
}

}  // namespace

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
  for (const QString& banco : QDir(folder + QStringLiteral("/DadosFB")).entryList({QStringLiteral("*.FDB")}, QDir::Files))
    if (!semEscritaForcada(folder + QStringLiteral("/DadosFB/") + banco, err)) return 1;
  QDir(folder).rmdir(QStringLiteral("DadosFB/lock"));
  return 0;
}
