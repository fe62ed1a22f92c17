#include <gtest/gtest.h>

#include "platform/core/Money.h"
#include "platform/core/Text.h"

using core::Money;

TEST(Win1252, RoundTripsThePortugueseLettersAndTheHighRange) {
  const QString text = QStringLiteral("AÇÃO ação é ü € “aspas” – Ñ");
  const QByteArray bytes = core::toWin1252(text);
  EXPECT_EQ(bytes.size(), text.size());
  EXPECT_EQ(static_cast<unsigned char>(bytes.at(1)), 0xC7);                // Ç
  EXPECT_EQ(static_cast<unsigned char>(bytes.at(bytes.indexOf('\x80'))), 0x80);  // €
  EXPECT_EQ(core::fromWin1252(bytes), text);
}

TEST(Win1252, MapsWhatTheCodePageLacks) {
  // a letter with an accent the code page lacks keeps its base letter;
  // anything else becomes '?'
  EXPECT_EQ(core::win1252Safe(QStringLiteral("Łódź ő ☺")), QStringLiteral("?ódz o ?"));
  EXPECT_EQ(core::win1252Safe(QStringLiteral("São Paulo")), QStringLiteral("São Paulo"));
}

TEST(SqlLiteral, DoublesQuotes) {
  EXPECT_EQ(core::sqlLiteral(QStringLiteral("D'AVILA")), QStringLiteral("'D''AVILA'"));
  EXPECT_EQ(core::sqlLiteral(QStringLiteral("x' or '1'='1")), QStringLiteral("'x'' or ''1''=''1'"));
}

TEST(StoredText, EmptyIsStoredAsTwoDots) {
  EXPECT_EQ(core::toStored(QString()), QStringLiteral(".."));
  EXPECT_EQ(core::fromStored(QStringLiteral("..")), QString());
  EXPECT_EQ(core::fromStored(QStringLiteral("...")), QStringLiteral("..."));
}

TEST(Money, RoundsToFourDecimalsTiesToEven) {
  struct Case {
    double in;
    qint64 raw;
  } cases[] = {
      {0.1, 1000}, {-2.5, -25000}, {19.99, 199900}, {0.12344, 1234}, {0.12346, 1235}, {123456.78906, 1234567891},
  };
  for (const auto& c : cases) EXPECT_EQ(Money::fromDouble(c.in).raw(), c.raw) << c.in;
}

TEST(Money, ArithmeticRoundsTiesToEven) {
  EXPECT_EQ((Money::fromInt(1344) * Money::fromDouble(1.0)).roundToInt(), 1344);
  EXPECT_EQ(Money::fromDouble(2.5).roundToInt(), 2);
  EXPECT_EQ(Money::fromDouble(3.5).roundToInt(), 4);
  EXPECT_EQ(Money::fromDouble(-2.5).roundToInt(), -2);
  // 10.00 / 3 = 3.3333
  EXPECT_EQ((Money::fromInt(10) / Money::fromInt(3)).raw(), 33333);
  EXPECT_EQ((Money::fromInt(10) / Money()).raw(), 0);
  EXPECT_EQ(Money::fromDouble(1.235).rounded(2).raw(), 12400);
  EXPECT_EQ(Money::fromDouble(1.245).rounded(2).raw(), 12400);
}
