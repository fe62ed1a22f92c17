/*
 * Exercises the single-instance lock and the settings file on real files. Each test points
 * REPPELM_LOCKDIR or REPPELM_HOME at its own temporary folder before the first call that needs it,
 * so neither locks nor passwords carry over between tests.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/shell/Shell.h"

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds) {
  QTemporaryDir dir;
  qputenv("REPPELM_LOCKDIR", dir.path().toLocal8Bit());
  {
    // The inner scope ends the first holder: its destructor must give up the lock, or the third
    // one below is refused.
    shell::SingleInstance first(QStringLiteral("QuimbetaPelmTest"));
    ASSERT_TRUE(first.acquire());
    shell::SingleInstance second(QStringLiteral("QuimbetaPelmTest"));
    EXPECT_FALSE(second.acquire());
  }
  shell::SingleInstance third(QStringLiteral("QuimbetaPelmTest"));
  EXPECT_TRUE(third.acquire());
}

TEST(SingleInstance, ALockLeftByADeadProcessIsTakenOver) {
  QTemporaryDir dir;
  qputenv("REPPELM_LOCKDIR", dir.path().toLocal8Bit());
  shell::SingleInstance probe(QStringLiteral("Stale"));
  // The path is asked before acquiring, so the leftover file lies exactly where acquire will look.
  QFile f(probe.lockPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("999999\nreppelm\nhost\n");  // a process id that does not run
  // QFile buffers what is written; closing puts the process id on disk before acquire runs.
  f.close();
  EXPECT_TRUE(probe.acquire());
}

TEST(Settings, DatabasePasswordDefaultsAndIsPrivate) {
  QTemporaryDir dir;
  qputenv("REPPELM_HOME", dir.path().toLocal8Bit());
  EXPECT_EQ(shell::Settings::databasePassword(), QStringLiteral("masterkey"));
  shell::Settings::setValue(QStringLiteral("Firebird/Senha"), QStringLiteral("outra"));
  EXPECT_EQ(shell::Settings::databasePassword(), QStringLiteral("outra"));
  EXPECT_EQ(QFile::permissions(shell::Settings::filePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
}

// reppelm.ini written by hand (the README's printf makes it readable by
// all) is made owner-only the first time its password is read.
TEST(Settings, APasswordFileWrittenByHandIsMadeOwnerOnlyWhenRead) {
  QTemporaryDir dir;
  qputenv("REPPELM_HOME", dir.path().toLocal8Bit());
  QFile f(shell::Settings::filePath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Firebird]\nSenha=segredo\n");
  f.close();
  const auto todos = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  // Set explicitly, because the process umask could already have withheld the group and other bits
  // and the check below would prove nothing.
  ASSERT_TRUE(QFile::setPermissions(f.fileName(), todos));
  EXPECT_EQ(shell::Settings::databasePassword(), QStringLiteral("segredo"));
  EXPECT_EQ(QFile::permissions(f.fileName()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
  // A file stripped of all its permissions would pass the check above; the owner must still be
  // able to read it.
  EXPECT_TRUE(QFile::permissions(f.fileName()) & QFileDevice::ReadOwner);
}
