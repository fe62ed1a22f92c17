#include <gtest/gtest.h>

#include "platform/core/CpfCnpj.h"

TEST(ValidaCpf, MaskedAndBareFormsFollowTheCheckDigits) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"529.982.247-25", true},  {"52998224725", true},     {"111.444.777-35", true},
      {"529.982.247-24", false},  // second check digit wrong
      {"529.982.237-25", false},  // first check digit wrong
      {"000.000.000-00", true},   // the blank CPF
      {"00000000000", false},     // bare zeros are all equal
      {"111.111.111-11", false},  // all equal, although the check digits match
      {"529.98A.247-25", false},  {"5299822472", false},     {"", false},
      {"529982247-25", true},     // a missing separator removes nothing
  };
  for (const auto& c : cases) EXPECT_EQ(core::ValidaCpf(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST(ValidaCnpj, MaskedFormNeedsItsSeparatorsInPlace) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"11.222.333/0001-81", true},  {"11222333000181", true},      {"45.997.418/0001-53", true},
      {"00.000.000/0000-00", true},  {"00000000000000", true},      {"11.222.333/0001-80", false},
      {"  .   .   /    -  ", false},  // the untouched mask
      {"11.222.333/0001-8", false},   // 17 characters
      {"11.222.333/0001-811", false},  // 19 characters
      {"11-222.333/0001.81", false},  // separators out of place
      {"11.222.33A/0001-81", false},  {"1122233300018", false},
  };
  for (const auto& c : cases) EXPECT_EQ(core::ValidaCnpj(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST(Mascaras, DigitsGoIntoTheirPlacesOrTheTextStays) {
  EXPECT_EQ(core::mascaraCpf(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
  EXPECT_EQ(core::mascaraCnpj(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(core::mascaraCep(QStringLiteral("01310100")), QStringLiteral("01310-100"));
  EXPECT_EQ(core::mascaraCnpj(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(core::mascaraCpf(QStringLiteral("1234")), QStringLiteral("1234"));
  EXPECT_EQ(core::soDigitos(QStringLiteral("529.982.247-25")), QStringLiteral("52998224725"));
  // a masked valid number stays valid, and unmasking gives the bare form
  EXPECT_TRUE(core::ValidaCnpj(core::mascaraCnpj(QStringLiteral("06990590000123"))));
  EXPECT_TRUE(core::ValidaCpf(core::soDigitos(QStringLiteral("111.444.777-35"))));
}
