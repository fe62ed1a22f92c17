/*
 * Checks the text, money and allocator helpers directly, without a database or a window. Money is
 * a 64-bit count of ten-thousandths, so most checks compare raw(): 2.5 is 25000. Exact carries a
 * formula unrounded until toMoney rounds it once, and both refuse results that do not fit. The
 * text helpers convert between Unicode, Windows-1252, SQL literals and the stored form of an empty
 * text. The last test reads counters of the whole process, so large allocations made elsewhere at
 * the same time would disturb it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>

#include "platform/core/Memoria.h"
#include "platform/core/Money.h"
#include "platform/core/Text.h"

using core::Money;

TEST(Win1252, RoundTripsThePortugueseLettersAndTheHighRange) {
  const QString text = QStringLiteral("AÇÃO ação é ü € “aspas” – Ñ");
  const QByteArray bytes = core::toWin1252(text);
  // The code page uses one byte per character, and each character here is one UTF-16 unit, so the
  // two sizes must agree.
  EXPECT_EQ(bytes.size(), text.size());
  // Plain char may be signed, in which case 0xC7 would read as a negative number; the cast makes
  // the comparison hold.
  EXPECT_EQ(static_cast<unsigned char>(bytes.at(1)), 0xC7);                // Ç
  EXPECT_EQ(static_cast<unsigned char>(bytes.at(bytes.indexOf('\x80'))), 0x80);  // €
  EXPECT_EQ(core::fromWin1252(bytes), text);
}

// Ł has no Unicode decomposition into L and an accent, so it becomes '?', while ź gives z and ő
// gives o. The ó is in the code page and stays.
TEST(Win1252, MapsWhatTheCodePageLacks) {
  // a letter with an accent the code page lacks keeps its base letter;
  // anything else becomes '?'
  EXPECT_EQ(core::win1252Safe(QStringLiteral("Łódź ő ☺")), QStringLiteral("?ódz o ?"));
  EXPECT_EQ(core::win1252Safe(QStringLiteral("São Paulo")), QStringLiteral("São Paulo"));
}

TEST(SqlLiteral, DoublesQuotes) {
  // The result already carries its outer quotes, so a caller must not add another pair. An inner
  // quote left single would end the literal early.
  EXPECT_EQ(core::sqlLiteral(QStringLiteral("D'AVILA")), QStringLiteral("'D''AVILA'"));
  EXPECT_EQ(core::sqlLiteral(QStringLiteral("x' or '1'='1")), QStringLiteral("'x'' or ''1''=''1'"));
}

TEST(StoredText, EmptyIsStoredAsTwoDots) {
  EXPECT_EQ(core::toStored(QString()), QStringLiteral(".."));
  EXPECT_EQ(core::fromStored(QStringLiteral("..")), QString());
  // Only exactly two dots stand for empty; three are ordinary text and come back unchanged.
  EXPECT_EQ(core::fromStored(QStringLiteral("...")), QStringLiteral("..."));
}

TEST(Money, RoundsToFourDecimalsTiesToEven) {
  // The raw value is the number times 10000, rounded: 0.12344 gives 1234.4 and so 1234, while
  // 0.12346 gives 1234.6 and so 1235.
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
  // Dividing by zero gives zero and does not throw, unlike a quotient too large for the range.
  EXPECT_EQ((Money::fromInt(10) / Money()).raw(), 0);
  // Both land on 1.24: 12350 lies halfway between 12300 and 12400, 12450 between 12400 and 12500,
  // and each goes to the even cent.
  EXPECT_EQ(Money::fromDouble(1.235).rounded(2).raw(), 12400);
  EXPECT_EQ(Money::fromDouble(1.245).rounded(2).raw(), 12400);
}

TEST(Money, TextForms) {
  EXPECT_EQ(Money::fromInt(10).toPlainText(), QStringLiteral("10"));
  EXPECT_EQ(Money::fromRaw(25000).toPlainText(), QStringLiteral("2,5"));
  // The whole part is 0 and cannot carry a sign, so the minus has to come from the raw value.
  EXPECT_EQ(Money::fromRaw(-1).toPlainText(QLatin1Char('.')), QStringLiteral("-0.0001"));
  EXPECT_EQ(Money::fromRaw(15005000).toFixedText(2), QStringLiteral("1500,50"));
  EXPECT_EQ(Money().toFixedText(2), QStringLiteral("0,00"));
  EXPECT_EQ(Money::fromRaw(12345678905000).toFixedText(2), QStringLiteral("1234567890,50"));
  EXPECT_EQ(Money::fromRaw(12345).toFixedText(2, QLatin1Char(','), QLatin1Char('.')), QStringLiteral("1,23"));
  EXPECT_EQ(Money::fromRaw(12350).toFixedText(2), QStringLiteral("1,24"));  // halves away from zero
  EXPECT_EQ(Money::fromRaw(-12350).toFixedText(2), QStringLiteral("-1,24"));
  EXPECT_EQ(Money::fromRaw(12345678900).toFixedText(2, QLatin1Char(','), QLatin1Char('.')),
            QStringLiteral("1.234.567,89"));
  // A null QChar as thousands means that no separator is accepted, which is why 1.234,56 parses in
  // one row and fails in another. Digits past the fourth decimal are rounded, not refused: 0,00015
  // is 1.5 raw units and becomes 2.
  struct Case {
    const char* text;
    QChar dec, thousands;
    std::optional<qint64> raw;
  } cases[] = {
      {"1234,5", QLatin1Char(','), QChar(), 12345000},
      {"1.234,56", QLatin1Char(','), QLatin1Char('.'), 12345600},
      {"-0,25", QLatin1Char(','), QChar(), -2500},
      {"2.5", QLatin1Char('.'), QChar(), 25000},
      {"0,00005", QLatin1Char(','), QChar(), 0},      // a half goes to the even neighbour
      {"0,00015", QLatin1Char(','), QChar(), 2},
      {"1.234,56", QLatin1Char(','), QChar(), std::nullopt},
      {"", QLatin1Char(','), QChar(), std::nullopt},
      {"abc", QLatin1Char(','), QChar(), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto m = Money::parse(QString::fromLatin1(c.text), c.dec, c.thousands);
    // ASSERT stops the test on a mismatch, so below it c.raw holds a value whenever m does.
    ASSERT_EQ(m.has_value(), c.raw.has_value()) << c.text;
    if (m) {
      EXPECT_EQ(m->raw(), *c.raw) << c.text;
    }
  }
}

// Every step from 128 bits (or a double) to Money's 64 is checked: a figure
// beyond the range throws instead of wrapping into a wrong one (a price of
// 1,000,000 x 1,000,000,000 once became -844,674,440,000,000).
TEST(Money, NarrowingIsChecked) {
  using core::Exact;
  const Money big = Money::fromRaw(INT64_MAX), million = Money::fromInt(1000000), billion = Money::fromInt(1000000000);
  // Each case is a lambda so that it throws inside EXPECT_THROW. Million times billion is 10^15
  // units, or 10^19 raw, past the 64-bit limit of about 9.22 x 10^18. The difference takes away 2
  // because -INT64_MAX - 1 still fits.
  const std::vector<std::pair<const char*, std::function<void()>>> overflows = {
      {"product", [&] { (void)(million * billion); }},
      {"exact product", [&] { (void)(Exact(million) * Exact(billion)).toMoney(); }},
      {"quotient", [&] { (void)(big / Money::fromRaw(1)); }},
      {"sum", [&] { (void)(big + Money::fromRaw(1)); }},
      {"difference", [&] { (void)(-big - Money::fromRaw(2)); }},
      {"running sum", [&] { Money m = big; m += Money::fromRaw(1); }},
      {"whole units", [] { (void)Money::fromInt(INT64_MAX / 1000); }},
      {"division rounding", [] { (void)core::divRoundEven(__int128(INT64_MAX) * 4, 2); }},
  };
  for (const auto& [name, f] : overflows) EXPECT_THROW(f(), std::overflow_error) << name;
  // the largest figures still compute
  EXPECT_EQ((Exact(Money::fromInt(922337203685477)) * Exact(Money::fromInt(1))).toMoney(), Money::fromInt(922337203685477));
  EXPECT_EQ(big - big, Money());
  // doubles: nothing beyond the range passes as a figure
  EXPECT_EQ(Money::checked(900000000000000.0), Money::fromInt(900000000000000));
  // checked returns nothing for a double out of range or not a number, where fromDouble below
  // clamps to the largest figure or gives zero. Code that has to notice a bad figure needs
  // checked.
  for (const double d : {1e15, -1e15, 1e30, std::nan(""), double(INFINITY)})
    EXPECT_EQ(Money::checked(d), std::nullopt) << d;
  EXPECT_EQ(Money::fromDouble(1e30), Money::max());
  EXPECT_EQ(Money::fromDouble(-1e30), -Money::max());
  EXPECT_EQ(Money::fromDouble(std::nan("")), Money());
  EXPECT_EQ(Money::max().toFixedText(2, QLatin1Char(','), QLatin1Char('.')), QStringLiteral("922.337.203.685.477,58"));
  EXPECT_EQ((-Money::max()).toPlainText(), QStringLiteral("-922337203685477,5807"));
}

TEST(Money, ExactFormulasRoundOnceTiesToEven) {
  using core::Exact;
  // 5 % of 93.195 is 4.65975: a true half, to the even 4.6598
  EXPECT_EQ((Exact(Money::fromRaw(931950)) * Exact::percent(Money::fromInt(5))).toMoney().raw(), 46598);
  // 5 % of 84.645 is 4.23225: to the even 4.2322
  EXPECT_EQ((Exact(Money::fromRaw(846450)) * Exact::percent(Money::fromInt(5))).toMoney().raw(), 42322);
  // D + d% of P x Q in one rounding: 48.63 + 3% x 83.79 x 3 = 56.1711
  const Exact d = Exact(Money::fromRaw(486300)) +
                  Exact(Money::fromRaw(837900)) * Exact::percent(Money::fromInt(3)) * Exact(Money::fromInt(3));
  EXPECT_EQ(d.toMoney().raw(), 561711);
  // 0.3333 squared needs eight decimals; Exact keeps them all, where Money would hold only four.
  EXPECT_DOUBLE_EQ((Exact(Money::fromRaw(3333)) * Exact(Money::fromRaw(3333))).toDouble(), 0.11108889);
  EXPECT_EQ((Exact(Money::fromRaw(-5)) * Exact::percent(Money::fromInt(10))).toMoney().raw(), 0);  // -0.00005
  // Two such factors come to about 2^126 and still fit in 128 bits; the third overflows them, so
  // the multiplication itself throws, before any toMoney.
  EXPECT_THROW(Exact(Money::fromRaw(INT64_MAX)) * Exact(Money::fromRaw(INT64_MAX)) * Exact(Money::fromRaw(INT64_MAX)),
               std::overflow_error);
}

// After a large block is freed, a smaller one is still taken from the
// system apart, and so given back when freed, not carved out of a heap
// whose free space stays resident (glibc's raised thresholds).
TEST(Alocador, UmBlocoGrandeLiberadoNaoFazGuardarOsSeguintes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's allocator stands in for glibc's";
#endif
  // This has to come before the first large block. By default, freeing a mapped block raises
  // glibc's mapping threshold to that block's size, so after 24 MB the 8 MB and 2 MB blocks would
  // come from the heap.
  core::fixaLimitesDoAlocador();
  constexpr size_t kMb = 1024 * 1024;
  // volatile: the compiler may not drop a block nothing reads
  void* volatile grande = std::malloc(24 * kMb);
  ASSERT_NE(grande, nullptr);
  std::memset(grande, 1, 24 * kMb);
  std::free(grande);
  for (const size_t tamanho : {8 * kMb, 2 * kMb}) {
    // hblkhd counts the bytes in separately mapped blocks. The mapping is rounded up to whole
    // pages, so the count grows by at least tamanho, and it must fall back once the block is
    // freed.
    const size_t aparte = mallinfo2().hblkhd;
    void* volatile menor = std::malloc(tamanho);
    ASSERT_NE(menor, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, aparte + tamanho) << tamanho;
    std::free(menor);
    EXPECT_LE(mallinfo2().hblkhd, aparte) << tamanho;
  }
}
