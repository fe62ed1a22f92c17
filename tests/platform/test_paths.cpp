/*
 * Pins how stored Windows paths become local ones, how a path is cut to its folder, and how a file
 * is found whatever the case of its name. The two translation tests set REPPELM_HOME before
 * calling, since their expected results are built on it, and print the failing input. The lookup
 * test uses real files in a temporary folder.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/paths/Paths.h"

TEST(Paths, WindowsPathsMapToTheProgramFolderAndHome) {
  qputenv("REPPELM_HOME", "/opt/rp");
  qputenv("HOME", "/home/ana");
  // A folder name must match whole: RepPelmX only loses its drive letter. The user's name in the
  // path gives way to HOME, and a host before the colon is no drive, so that path stays as is.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\RepPelm\\Email\\ArqTra001.TXT", "/opt/rp/Email/ArqTra001.TXT"},
      {"c:\\repPELM\\FTP", "/opt/rp/FTP"},
      {"C:\\RepPelm", "/opt/rp"},
      {"C:\\RepPelmX\\a", "/RepPelmX/a"},
      {"C:\\Users\\joao\\Dropbox\\PEDIDOS\\", "/home/ana/Dropbox/PEDIDOS/"},
      {"D:\\Dados\\x.fdb", "/Dados/x.fdb"},
      {"127.0.0.1:/srv/db.fdb", "127.0.0.1:/srv/db.fdb"},
      {"relativo\\a.txt", "relativo/a.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(paths::toLocal(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(Paths, AStoredBlankNamesNoFolder) {
  qputenv("REPPELM_HOME", "/opt/rep");
  const struct {
    const char* stored;
    const char* local;
  } cases[] = {
      {"", ""},          {"..", ""},          {" .. ", ""},  {".", ""},
      {"..\\", ""},      {"\\", ""},          {"./", ""},
      {"C:\\RepPelm\\Copias", "/opt/rep/Copias"},
      {" C:\\RepPelm\\Copias\\ ", "/opt/rep/Copias/"},
      {"/srv/pdf", "/srv/pdf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(paths::storedFolder(QString::fromUtf8(c.stored)), QString::fromUtf8(c.local)) << c.stored;
}

TEST(Paths, FolderOfKeepsTheLastSeparator) {
  EXPECT_EQ(paths::folderOf(QStringLiteral("C:\\RepPelm\\DadosFB\\X.FDB")), QStringLiteral("C:\\RepPelm\\DadosFB\\"));
  EXPECT_EQ(paths::folderOf(QStringLiteral("X.FDB")), QString());
}

TEST(Paths, FindsFilesCaseInsensitivelyAndNeverOutsideTheFolder) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir(QStringLiteral("fotos"));
  const QString folder = dir.filePath(QStringLiteral("fotos"));
  QFile f(folder + QStringLiteral("/REF123.JPG"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // This file really exists one level above the searched folder, so an empty answer below means
  // the climb was refused, not that nothing was there.
  QFile secret(dir.filePath(QStringLiteral("secret.jpg")));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.close();

  EXPECT_EQ(paths::findFileNoCase(folder, QStringLiteral("ref123.jpg")), folder + QStringLiteral("/REF123.JPG"));
  EXPECT_TRUE(paths::findFileNoCase(folder, QStringLiteral("nada.jpg")).isEmpty());
  EXPECT_TRUE(paths::findFileNoCase(folder, QStringLiteral("../secret.jpg")).isEmpty());
  EXPECT_TRUE(paths::findFileNoCase(folder, QStringLiteral("..")).isEmpty());
  EXPECT_TRUE(paths::findFileNoCase(folder, QStringLiteral("a\\..\\..\\secret.jpg")).isEmpty());
}
