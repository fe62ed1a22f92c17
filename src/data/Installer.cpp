#include "data/Installer.h"

#include <QDir>
#include <QFile>

#include "data/DataModule.h"
#include "data/InstallFiles.h"
#include "data/Schema.h"
#include "platform/core/Text.h"
#include "platform/db/Db.h"
#include "platform/paths/Paths.h"

namespace data {

namespace {

QString fileName(const QString& windowsPath) {
  const QString f = paths::folderOf(windowsPath);
  return windowsPath.mid(f.size());
}

}  // namespace

InstallResult install(const QString& folder, const QString& password) {
  InstallResult r;
  const QDir dir(folder);
  if (QFile::exists(dir.filePath(QStringLiteral("ArqDir.txt")))) {
    r.ok = true;
    r.message = QStringLiteral("Instalação já existe em %1; nada foi alterado.").arg(dir.absolutePath());
    return r;
  }
  const QString dataDir = dir.filePath(QStringLiteral("DadosFB"));
  const QStringList names = {fileName(installedMainDb()), fileName(installedTransDb()),
                             fileName(installedLocalDb())};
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
    created << path;
    try {
      db::Connection c(QStringLiteral("install-") + dbKindName(kinds[i]));
      c.open(path, password);
      for (const SchemaStatement& s : installedSchema()) {
        if (s.db != kinds[i]) continue;
        try {
          db::Transaction tx(c);
          db::execute(c, s.sql);
          tx.commit();
        } catch (const db::Error& e) {
          throw db::Error(QStringLiteral("[%1] %2\n%3").arg(s.source, e.text(), s.sql.left(200)));
        }
      }
      c.close();
    } catch (const db::Error& e) {
      return fail(QStringLiteral("Erro ao criar as tabelas de %1: %2").arg(names[i], e.text()));
    }
  }

  QString error;
  if (!core::writeWin1252Lines(dir.filePath(QStringLiteral("ArqDir.txt")), defaultArqDirLines(), &error))
    return fail(QStringLiteral("Não foi possível gravar o ArqDir.txt: %1").arg(error));
  r.ok = true;
  r.created = true;
  r.message = QStringLiteral("Instalação criada em %1").arg(dir.absolutePath());
  return r;
}

}  // namespace data
