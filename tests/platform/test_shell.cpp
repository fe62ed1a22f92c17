#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/shell/Shell.h"

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds) {
  QTemporaryDir dir;
  qputenv("REPPELM_LOCKDIR", dir.path().toLocal8Bit());
  {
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
  QFile f(probe.lockPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("999999\nreppelm\nhost\n");  // a process id that does not run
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
