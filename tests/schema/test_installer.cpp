/*
 * Checks that data::install changes no file in a folder that already holds an installation: it
 * succeeds without creating anything when ArqDir.txt is there, and fails when only that file is
 * gone. Both tests digest the folder before the call and compare afterwards.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>

#include "data/Installer.h"
#include "support/TestEnv.h"

namespace {

// Every file of the installation with a digest of its content.
QMap<QString, QByteArray> snapshot(const QString& folder) {
  QMap<QString, QByteArray> out;
  const QDir root(folder);
  // Reads just these two folders, not their subfolders; the prefix keeps equal file names apart,
  // giving keys like "./ArqDir.txt".
  for (const QString& rel : {QStringLiteral("."), QStringLiteral("DadosFB")}) {
    const QDir d(root.filePath(rel));
    for (const QString& f : d.entryList(QDir::Files)) {
      QFile file(d.filePath(f));
      if (!file.open(QIODevice::ReadOnly)) continue;
      out.insert(rel + QLatin1Char('/') + f,
                 QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
  }
  return out;
}

}  // namespace

TEST(Installer, AnExistingInstallationIsLeftAlone) {
  testsupport::TestInstallation inst;
  const auto before = snapshot(inst.folder());
  // Two empty snapshots would also compare equal, so first make sure the folder was really read.
  ASSERT_TRUE(before.contains(QStringLiteral("./ArqDir.txt")));
  const auto r = data::install(inst.folder(), QStringLiteral("masterkey"));
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.created);
  EXPECT_EQ(snapshot(inst.folder()), before);
}

TEST(Installer, RefusesToOverwriteADatabaseFileLeftWithoutArqDir) {
  testsupport::TestInstallation inst;
  ASSERT_TRUE(QFile::remove(inst.file(QStringLiteral("ArqDir.txt"))));
  // Taken after the removal, so an ArqDir.txt written by install would show up as an extra key.
  const auto before = snapshot(inst.folder());
  const auto r = data::install(inst.folder(), QStringLiteral("masterkey"));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.created);
  EXPECT_EQ(snapshot(inst.folder()), before);
  EXPECT_FALSE(QFile::exists(inst.file(QStringLiteral("ArqDir.txt"))));
}
