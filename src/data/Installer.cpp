/*
 * Creates an installation's three databases with their tables and then writes ArqDir.txt, either
 * all in a local folder or with two of the databases on a server. Both ways go through the same
 * steps: refuse or return early if something is already there, create each database and run
 * createTables on it, and write ArqDir.txt last. Whatever a run creates is noted in a list as it
 * goes, and the local fail lambda uses that list to undo the work. The server way also runs the
 * program's start-up table check before it writes the file.
 */
#include "data/Installer.h"

#include <QDir>
#include <QFile>

#include "data/DataModule.h"
#include "data/InstallFiles.h"
#include "data/Schema.h"
#include "data/StartupSchema.h"
#include "platform/core/Text.h"
#include "platform/db/Db.h"
#include "platform/paths/Paths.h"

namespace data {

namespace {

// Whatever follows the folder part: C:\RepPelm\DadosFB\QUIMBPELM_FB.FDB gives QUIMBPELM_FB.FDB.
QString fileName(const QString& windowsPath) {
  const QString f = paths::folderOf(windowsPath);
  return windowsPath.mid(f.size());
}

// The installed tables of one database, created in a new one.
void createTables(const QString& location, DbKind kind, const QString& password) {
  db::Connection c(QStringLiteral("install-") + dbKindName(kind));
  c.open(location, password);
  for (const SchemaStatement& s : installedSchema()) {
    if (s.db != kind) continue;
    try {
      // Each statement is committed before the next one runs, because in Firebird a new table can
      // be used only after the commit that made it.
      db::Transaction tx(c);
      db::execute(c, s.sql);
      tx.commit();
    } catch (const db::Error& e) {
      // The error is thrown again with the statement's source and the first 200 characters of its
      // SQL, so that the message tells which statement failed.
      throw db::Error(QStringLiteral("[%1] %2\n%3").arg(s.source, e.text(), s.sql.left(200)));
    }
  }
  c.close();
}

// A database the server already has (another workstation's installation
// made it), opened to be sure of it.
// A database not there yet is what the first workstation expects: the
// probe says nothing of it.
bool opens(const QString& location, const QString& password) { return db::databaseOpens(location, password); }

}  // namespace

InstallResult install(const QString& folder, const QString& password) {
  InstallResult r;
  const QDir dir(folder);
  // ArqDir.txt is the last thing a run writes, so its presence stands for a finished installation.
  // The caller gets ok with created still false.
  if (QFile::exists(dir.filePath(QStringLiteral("ArqDir.txt")))) {
    r.ok = true;
    r.message = QStringLiteral("Instalação já existe em %1; nada foi alterado.").arg(dir.absolutePath());
    return r;
  }
  const QString dataDir = dir.filePath(QStringLiteral("DadosFB"));
  const QStringList names = {fileName(installedMainDb()), fileName(installedTransDb()),
                             fileName(installedLocalDb())};
  // The three names are checked before anything is created: one database already there stops the
  // run with the folder as it was.
  for (const QString& n : names) {
    if (QFile::exists(QDir(dataDir).filePath(n))) {
      r.message = QStringLiteral("O banco %1 já existe em %2: instalação não feita.").arg(n, dataDir);
      return r;
    }
  }
  if (!QDir().mkpath(dataDir)) {
    r.message = QStringLiteral("Não foi possível criar a pasta %1").arg(dataDir);
    return r;
  }
  db::prepareEmbedded(QDir(dataDir).filePath(QStringLiteral("lock")));

  QStringList created;
  // Deletes only the files this run listed in created; the DadosFB folder itself stays. It returns
  // the result, so a caller can leave with return fail(...).
  auto fail = [&](const QString& msg) {
    for (const QString& f : created) QFile::remove(f);
    r.ok = false;
    r.message = msg;
    return r;
  };

  const DbKind kinds[] = {DbKind::Main, DbKind::Trans, DbKind::Local};
  for (int i = 0; i < 3; ++i) {
    const QString path = QDir(dataDir).filePath(names[i]);
    QString error;
    if (!db::createDatabase(path, password, &error))
      return fail(QStringLiteral("Não foi possível criar o banco %1: %2").arg(path, error));
    // Listed before its tables are made, so that a failure in createTables removes this file too:
    // if the second database fails there, the first and the second are both deleted.
    created << path;
    try {
      createTables(path, kinds[i], password);
    } catch (const db::Error& e) {
      return fail(QStringLiteral("Erro ao criar as tabelas de %1: %2").arg(names[i], e.text()));
    }
  }

  QString error;
  // Written only when the three databases are complete. Written earlier, a run that broke off
  // would look like a finished installation to the next one.
  if (!core::writeWin1252Lines(dir.filePath(QStringLiteral("ArqDir.txt")), defaultArqDirLines(), &error))
    return fail(QStringLiteral("Não foi possível gravar o ArqDir.txt: %1").arg(error));
  r.ok = true;
  r.created = true;
  r.message = QStringLiteral("Instalação criada em %1").arg(dir.absolutePath());
  return r;
}

}  // namespace data

namespace data {

InstallResult installOnServer(const QString& folder, const QString& password, const QString& serverFolder) {
  InstallResult r;
  const QDir dir(folder);
  if (QFile::exists(dir.filePath(QStringLiteral("ArqDir.txt")))) {
    r.ok = true;
    r.message = QStringLiteral("Instalação já existe em %1; nada foi alterado.").arg(dir.absolutePath());
    return r;
  }
  QString server = serverFolder.trimmed();
  if (!isServerLocation(server) || !server.contains(QLatin1String(":/"))) {
    r.message = QStringLiteral(
                    "Servidor inválido: %1 (indique máquina:/pasta ou máquina/porta:/pasta, a pasta como o "
                    "servidor a vê)")
                    .arg(serverFolder);
    return r;
  }
  // File names are appended directly, so the slash must be there: host:/dados becomes
  // host:/dados/, and the main database host:/dados/QUIMBPELM_FB.FDB.
  if (!server.endsWith(QLatin1Char('/'))) server += QLatin1Char('/');
  const QString dataDir = dir.filePath(QStringLiteral("DadosFB"));
  const QString localName = fileName(installedLocalDb());
  const QString localPath = QDir(dataDir).filePath(localName);
  // Only the local file stops the run here. The main and transfer databases may already exist on
  // the server, and the loop below then keeps them.
  if (QFile::exists(localPath)) {
    r.message = QStringLiteral("O banco %1 já existe em %2: instalação não feita.").arg(localName, dataDir);
    return r;
  }
  if (!QDir().mkpath(dataDir)) {
    r.message = QStringLiteral("Não foi possível criar a pasta %1").arg(dataDir);
    return r;
  }
  db::prepareEmbedded(QDir(dataDir).filePath(QStringLiteral("lock")));

  QStringList createdOnServer, createdHere;
  // Databases on the server are dropped through the engine, since their locations are not paths of
  // this machine; the local one is deleted as a file. Those in found are in neither list, so a
  // failed run leaves another workstation's databases in place. No error is asked of dropDatabase:
  // the message stays that of the first failure.
  auto fail = [&](const QString& msg) {
    for (const QString& f : createdOnServer) db::dropDatabase(f, password, nullptr);
    for (const QString& f : createdHere) QFile::remove(f);
    r.ok = false;
    r.message = msg;
    return r;
  };

  // main and transfer on the server, shared by every workstation; the first
  // workstation installed creates them, the next ones find them there
  QStringList found;
  const std::pair<DbKind, QString> shared[] = {{DbKind::Main, fileName(installedMainDb())},
                                               {DbKind::Trans, fileName(installedTransDb())}};
  for (const auto& [kind, name] : shared) {
    const QString location = server + name;
    // A database that opens gets no createTables, whose statements are meant for a new one. When
    // the probe fails for whatever reason, createDatabase is tried and its error is the one
    // reported.
    if (opens(location, password)) {
      found << name;
      continue;
    }
    QString error;
    if (!db::createDatabase(location, password, &error)) {
      // the server cannot make the folder: it must be there, and its own
      if (error.contains(QLatin1String("I/O error"), Qt::CaseInsensitive) ||
          error.contains(QLatin1String("No such file"), Qt::CaseInsensitive))
        return fail(QStringLiteral("Não foi possível criar o banco %1: a pasta %2 não existe no servidor, ou o usuário "
                                   "do servidor (firebird) não pode gravar nela. Crie-a no servidor com esse dono "
                                   "(sudo install -d -o firebird -g firebird %2) e instale de novo. (%3)")
                        .arg(location, server.mid(server.indexOf(QLatin1Char(':')) + 1), error));
      return fail(QStringLiteral("Não foi possível criar o banco %1: %2").arg(location, error));
    }
    // From here on a failure drops this database, including one in the local steps further down.
    createdOnServer << location;
    try {
      createTables(location, kind, password);
    } catch (const db::Error& e) {
      return fail(QStringLiteral("Erro ao criar as tabelas de %1: %2").arg(name, e.text()));
    }
  }
  // the local database stays on this workstation
  QString error;
  if (!db::createDatabase(localPath, password, &error))
    return fail(QStringLiteral("Não foi possível criar o banco %1: %2").arg(localPath, error));
  createdHere << localPath;
  try {
    createTables(localPath, DbKind::Local, password);
  } catch (const db::Error& e) {
    return fail(QStringLiteral("Erro ao criar as tabelas de %1: %2").arg(localName, e.text()));
  }

  QStringList lines = defaultArqDirLines();
  lines[0] = server + fileName(installedMainDb());
  lines[1] = server + fileName(installedTransDb());
  // the tables the program creates at its start are made now, once, so
  // that the workstations' first starts find nothing to create side by side
  try {
    // dm lives inside the try block, so it is destroyed before the catch calls fail, which drops
    // and deletes the databases it was connected to.
    DataModule dm;
    // The local database is given by its path in this folder, not by the installed name in
    // lines[2]. None of the three can be empty here, so parseArqDir returns a value; the lines
    // left out take its defaults.
    dm.connect(*parseArqDir({lines[0], lines[1], localPath}), password);
    StartupSchemaHooks quiet;
    // The check's messages are discarded so that no box interrupts the installation; a db::Error
    // still reaches the catch below.
    quiet.messageBox = [](const QString&) {};
    verificaTabelas(dm, quiet);
  } catch (const db::Error& e) {
    return fail(QStringLiteral("Erro ao atualizar as tabelas do banco de dados: %1").arg(e.text()));
  }
  if (!core::writeWin1252Lines(dir.filePath(QStringLiteral("ArqDir.txt")), lines, &error))
    return fail(QStringLiteral("Não foi possível gravar o ArqDir.txt: %1").arg(error));
  r.ok = true;
  r.created = true;
  r.message = QStringLiteral("Instalação criada em %1 com os dados no servidor %2").arg(dir.absolutePath(), server);
  // Names the databases that were reused, so that the user can tell joining an office's data from
  // starting a new one.
  if (!found.isEmpty())
    r.message += QStringLiteral(" (já estavam lá: %1)").arg(found.join(QStringLiteral(", ")));
  return r;
}

}  // namespace data
