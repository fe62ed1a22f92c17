/*
 * Drives the masked, date and money entry fields through typed keys or set text and compares what
 * they then hold. A masked field hands back its literals and unfilled positions along with the
 * digits, and the date field's checks rest on that same stored form. The money field is brought to
 * its display form by a separate normalise() call.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "platform/core/CpfCnpj.h"
#include "platform/ui/Fields.h"

TEST(MaskedEdit, StoredTextKeepsLiteralsAndBlanks) {
  ui::MaskedEdit cep(core::kMascaraCep);
  EXPECT_EQ(cep.storedText(), core::kCepVazio);
  EXPECT_TRUE(cep.isBlank());
  cep.setStoredText(QStringLiteral("01310-100"));
  EXPECT_EQ(cep.storedText(), QStringLiteral("01310-100"));
  cep.setStoredText(QStringLiteral("013  -   "));
  EXPECT_EQ(cep.storedText(), QStringLiteral("013  -   "));

  ui::MaskedEdit cnpj(core::kMascaraCnpj);
  EXPECT_EQ(cnpj.storedText(), core::kCnpjVazio);
  cnpj.show();
  cnpj.setFocus();
  cnpj.home(false);
  QTest::keyClicks(&cnpj, QStringLiteral("11222333000181"));
  EXPECT_EQ(cnpj.storedText(), QStringLiteral("11.222.333/0001-81"));
  // letters have no place in a digit mask
  ui::MaskedEdit cpf(core::kMascaraCpf);
  cpf.show();
  cpf.home(false);
  // The letter takes up no position, so 5, 2 and 9 fill the first group.
  QTest::keyClicks(&cpf, QStringLiteral("5a29"));
  EXPECT_EQ(cpf.storedText(), QStringLiteral("529.   .   -  "));
}

TEST(DateEdit, RealDatesOnly) {
  ui::DateEdit d;
  EXPECT_TRUE(d.isValidOrBlank());
  EXPECT_FALSE(d.date().isValid());
  d.setStoredText(QStringLiteral("29/02/2024"));
  EXPECT_EQ(d.date(), QDate(2024, 2, 29));
  d.setStoredText(QStringLiteral("31/02/2024"));
  EXPECT_FALSE(d.isValidOrBlank());
  // A date without its year is neither blank nor valid.
  d.setStoredText(QStringLiteral("12/05/    "));
  EXPECT_FALSE(d.isValidOrBlank());
  d.setDate(QDate(2023, 1, 5));
  EXPECT_EQ(d.storedText(), QStringLiteral("05/01/2023"));
}

TEST(MoneyEdit, LeavingShowsTheDisplayForm) {
  ui::MoneyEdit m;
  m.setText(QStringLiteral("1.234,5"));
  m.normalise();
  EXPECT_EQ(m.text(), QStringLiteral("1.234,50"));
  // The raw value counts ten-thousandths: 1234.50 x 10000 = 12345000.
  EXPECT_EQ(m.value(), core::Money::fromRaw(12345000));
  m.setText(QStringLiteral("abc"));  // a validator keeps letters out of typing; set text reads as 0
  EXPECT_EQ(m.value(), core::Money{});
}
