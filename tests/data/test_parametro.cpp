/*
 * Checks the parameter strings, which hold one setting per character, and the local database rows
 * that keep them by number. Reading past the end gives '0' and writing past it fills the gap with
 * '0', so short strings stay usable. A row has to be made with ensureRow before store has any
 * effect.
 */
#include <gtest/gtest.h>

#include "data/Parametro.h"
#include "support/TestEnv.h"

namespace par = data::parametro;

TEST(Parametro, PositionsAreOneBasedAndBeyondTheEndReadAsZero) {
  QString p = QStringLiteral("S0N");
  EXPECT_EQ(par::at(p, 1), QLatin1Char('S'));
  EXPECT_EQ(par::at(p, 3), QLatin1Char('N'));
  EXPECT_EQ(par::at(p, 80), QLatin1Char('0'));
  EXPECT_EQ(par::at(p, 0), QLatin1Char('0'));
  EXPECT_TRUE(par::isS(p, 1));
  // The string grows from 3 to 43 characters: indexes 3 to 41 become 39 zeros and the N lands at
  // index 42.
  par::set(p, 43, QLatin1Char('N'));
  EXPECT_EQ(p.size(), 43);
  EXPECT_EQ(p.mid(3, 39), QString(39, QLatin1Char('0')));
  EXPECT_EQ(par::at(p, 43), QLatin1Char('N'));
}

TEST(Parametro, RegistryPaddingBringsShortStringsToOneHundred) {
  const QString seventy(70, QLatin1Char('0'));
  QString padded = par::padForRegistry(QStringLiteral("S") + seventy.mid(1));
  EXPECT_EQ(padded.size(), 100);
  EXPECT_EQ(padded.at(0), QLatin1Char('S'));
  EXPECT_EQ(padded.mid(70), QString(30, QLatin1Char('0')));
  EXPECT_EQ(par::padForRegistry(QString(79, QLatin1Char('S'))).size(), 100);
  // Padding stops at 80: 79 characters become 100, while 80 stay 80.
  EXPECT_EQ(par::padForRegistry(QString(80, QLatin1Char('S'))).size(), 80);
  EXPECT_EQ(par::padForRegistry(QString(100, QLatin1Char('S'))).size(), 100);
}

TEST(Parametro, RowsAreCreatedOnceAndStoredWhole) {
  testsupport::TestInstallation inst;
  auto& local = inst.dm().local();
  EXPECT_FALSE(par::load(local, 7).has_value());
  par::store(local, 7, QStringLiteral("SSS"));  // no row: nothing happens
  EXPECT_FALSE(par::load(local, 7).has_value());

  EXPECT_EQ(par::ensureRow(local, 7, 70), QString(70, QLatin1Char('0')));
  QString p = *par::load(local, 7);
  par::set(p, 42, QLatin1Char('S'));
  par::store(local, 7, p);
  // The length asked for matters only to a new row, so the 70 characters are not widened.
  EXPECT_EQ(par::ensureRow(local, 7, 100), p);  // an existing row is kept
  EXPECT_TRUE(par::isS(*par::load(local, 7), 42));
}
