// Password verifiers of the program users.
#include <gtest/gtest.h>

#include "app/Senha.h"

using app::senha::confere;
using app::senha::verificador;

// Checks how passwords are stored and compared: verificador turns a password into a salted text,
// ehVerificador recognises such a text, and confere tests what was typed against a stored text of
// either kind, salted or kept as typed. Only strings go in and out, so neither a window nor a
// database is needed.
TEST(Passwords, AVerifierIsNeverThePasswordAndIsSaltedEveryTime) {
  for (const QString& senha : {QStringLiteral("A"), QStringLiteral("ABC123"), QStringLiteral(".."),
                               QStringLiteral("ÇÃO")}) {
    const QString v = verificador(senha);
    ASSERT_FALSE(v.isEmpty());
    EXPECT_NE(v, senha);
    EXPECT_TRUE(app::senha::ehVerificador(v));
    EXPECT_NE(verificador(senha), v);  // a new salt each time
    EXPECT_LE(v.size(), 200);          // fits USUSEN.SENHA
    EXPECT_TRUE(confere(senha, v));
  }
}

TEST(Passwords, OnlyTheWholePasswordMatches) {
  const QString v = verificador(QStringLiteral("SOL123"));
  struct Case {
    const char* typed;
    bool match;
  } cases[] = {{"SOL123", true}, {"SOL12", false}, {"S", false},         {"SOL1234", false},
               {"sol123", false}, {"", false},    {"SOL123 ", false}, {"XSOL123", false}};
  // The typed text is printed on failure, since the cases share one line.
  for (const auto& c : cases) EXPECT_EQ(confere(QString::fromUtf8(c.typed), v), c.match) << c.typed;
}

TEST(Passwords, APasswordKeptAsTypedIsComparedWhole) {
  // rows of an earlier installation, and the remote-data passwords
  EXPECT_TRUE(confere(QStringLiteral("ABC"), QStringLiteral("ABC")));
  EXPECT_FALSE(confere(QStringLiteral("AB"), QStringLiteral("ABC")));
  EXPECT_FALSE(confere(QStringLiteral("ABCD"), QStringLiteral("ABC")));
  // An empty stored password matches nothing, not even an empty field, so a row without a password
  // cannot be passed by leaving the field blank.
  EXPECT_FALSE(confere(QStringLiteral(""), QStringLiteral("")));
  EXPECT_FALSE(confere(QStringLiteral("X"), QStringLiteral("")));
  // a stored text that only looks like a verifier matches nothing
  EXPECT_FALSE(confere(QStringLiteral("$argon2id$"), QStringLiteral("$argon2id$")));
  EXPECT_TRUE(app::senha::iguais(QStringLiteral("senha1"), QStringLiteral("senha1")));
  // A prefix is not enough: "senha" is the start of "senha1" and still counts as different.
  EXPECT_FALSE(app::senha::iguais(QStringLiteral("senha1"), QStringLiteral("senha")));
}
