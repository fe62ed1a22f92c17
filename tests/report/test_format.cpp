/*
 * Checks the Brazilian text forms of numbers, money and dates, with a comma before the decimals
 * and a dot between thousands. A table of value, mask and expected text drives the double form of
 * formatFloat, while direct expectations cover the Money form, the parsers and the date functions.
 * The cases need no fixture; whatever formatFloat may keep between calls is probed by repeating
 * the table.
 */
#include <gtest/gtest.h>

#include "platform/core/Format.h"

namespace {

// Both strings are UTF-8 literals, decoded with fromUtf8 at the comparison, so a mask or an
// expected text may hold accents.
struct MaskCase {
  double value;
  const char* mask;
  const char* expected;
};

}  // namespace

TEST(FormatFloat, TheMasksOfTheSystemWithBrazilianSeparators) {
  const MaskCase cases[] = {
      {1234567.891, "#,###,###,##0.00", "1.234.567,89"},
      {0, "#,###,###,##0.00", "0,00"},
      {-1234.5, "#,###,###,##0.00", "-1.234,50"},
      {12.34567, "##,###,##0.0000", "12,3457"},
      {1234.5, "##,##0", "1.235"},
      {-2.5, "##,##0", "-3"},
      {0, "##,##0", "0"},
      {1234567, "##,##0", "1.234.567"},  // more digits than the mask holds
      {1.2345, "#0.000", "1,235"},
      {0.5, "#0.000", "0,500"},
      {1234.5, "R$ ###,##0.00", "R$ 1.234,50"},
      {0, "R$ ###,##0.00", "R$ 0,00"},
      {1, "##,000", "001"},
      {1234, "##,000", "1.234"},
      {0, "####", ""},
      {42, "####", "42"},
      {0, "##,###.##", ""},
      {1234.5, "##,###.##", "1.234,5"},
      {5, "##,###.##", "5"},
      {0.25, "##,###.##", ",25"},
      {1500, "Enviado para a empr: ###,##0.00", "Enviado para a empr: 1.500,00"},
      {-5, "#,##0.00;(#,##0.00)", "(5,00)"},
      {0, "#,##0.00;;\"zero\"", "zero"},
      {-0.001, "#,##0.00", "0,00"},  // no sign on what rounds to zero
      {2.675, "##0.00", "2,68"},     // as typed, not as the binary double falls
      {1.005, "##0.00", "1,01"},
      {3, "", "3"},
      {1234.5, "", "1234,5"},
  };
  // again as made before, and after the numbers made have been let go
  for (int vez = 0; vez < 3; ++vez) {
    // The third pass starts only after 5000 other values, 0.5 to 4999.5, went through one mask, so
    // a result that depends on earlier calls shows as a mismatch marked "time 3".
    if (vez == 2)
      for (int i = 0; i < 5000; ++i) (void)core::formatFloat(QStringLiteral("##0.00"), i + 0.5);
    for (const auto& c : cases)
      EXPECT_EQ(core::formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
          << c.value << " with " << c.mask << ", time " << vez + 1;
  }
}

TEST(FormatFloat, MoneyIsFormattedFromItsExactDecimals) {
  // The raw unit is a ten-thousandth: 101250 is 10,1250. The tie goes away from zero to 10,13,
  // where rounding to even would give 10,12.
  EXPECT_EQ(core::formatFloat(QStringLiteral("##,##0.00"), core::Money::fromRaw(101250)), QStringLiteral("10,13"));
  EXPECT_EQ(core::formatFloat(QStringLiteral("#,###,###,##0.00"), core::Money::fromRaw(-123456789)),
            QStringLiteral("-12.345,68"));
  EXPECT_EQ(core::formatFloat(QStringLiteral("##,###,##0.0000"), core::Money::fromRaw(7)), QStringLiteral("0,0007"));
}

TEST(ParseBr, NumbersTypedTheBrazilianWay) {
  EXPECT_DOUBLE_EQ(*core::parseBrDouble(QStringLiteral("1.234,56")), 1234.56);
  EXPECT_DOUBLE_EQ(*core::parseBrDouble(QStringLiteral("-1.234")), -1234);
  EXPECT_DOUBLE_EQ(*core::parseBrDouble(QStringLiteral("  12,5 ")), 12.5);
  EXPECT_DOUBLE_EQ(*core::parseBrDouble(QStringLiteral(",5")), 0.5);
  for (const char* bad : {"", "abc", "1,2,3", "12a", "-"})
    EXPECT_FALSE(core::parseBrDouble(QString::fromUtf8(bad))) << bad;
  // where dots are not thousands, a dot is not a number
  EXPECT_FALSE(core::parseBrDouble(QStringLiteral("1.5"), false));
  // 1.234,56789 is 12345678,9 raw units and rounds up to 12345679.
  EXPECT_EQ(core::parseBrMoney(QStringLiteral("1.234,56789"))->raw(), 12345679);
  EXPECT_EQ(core::parseBrMoney(QStringLiteral("-0,00005"))->raw(), 0);   // tie to even
  // Also a tie, 1,5 raw units, whose even neighbour is 2.
  EXPECT_EQ(core::parseBrMoney(QStringLiteral("0,00015"))->raw(), 2);
  // The raw amount is far beyond 32 bits, so the whole path has to stay in 64.
  EXPECT_EQ(core::parseBrMoney(QStringLiteral("99.999.999,99"))->raw(), 999999999900);
}

TEST(Dates, DayMonthYear) {
  EXPECT_EQ(core::formatDate(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
  EXPECT_EQ(core::formatDate(QDate()), QString());
  EXPECT_EQ(core::parseDate(QStringLiteral("05/03/2024")), QDate(2024, 3, 5));
  EXPECT_EQ(core::parseDate(QStringLiteral("5/3/24")), QDate(2024, 3, 5));
  // Two-digit years fall in two centuries: 24 above is read as 2024, 75 here as 1975.
  EXPECT_EQ(core::parseDate(QStringLiteral("1/1/75")), QDate(1975, 1, 1));
  EXPECT_FALSE(core::parseDate(QStringLiteral("31/02/2024")).isValid());
  EXPECT_FALSE(core::parseDate(QStringLiteral("  /  /    ")).isValid());
  EXPECT_FALSE(core::parseDate(QStringLiteral("00/00/0000")).isValid());
  // Fourteen digits, day first and each part padded with zeros, so stamps do not sort by time as
  // text.
  EXPECT_EQ(core::stamp(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))), QStringLiteral("05032024090703"));
}
