// The chart of accounts: layouts of the level counts, the checks of a new
// expanded code, the accounts that take entries, saving and deleting.
#include "finance/Fixture.h"
#include "data/Records.h"
#include "data/Usos.h"
#include "platform/db/Db.h"

using namespace finance::plano;
using financetest::Base;

namespace {

// Adds nothing to Base: it only gives the tests that need the database a suite of their own, while
// the pure layout functions are tested with plain TEST.
class PlanoDeContas : public Base {};

}  // namespace

// The counts are digits per level, joined by dots: 1, 2, 3 gives 6 digits and 2 dots, so 8. A
// level of count 0 drops out with its dot, even in the middle: 1, 0, 2 gives 4. Only the mask is
// padded with blanks, to 20 characters.
TEST(PlanoDeContasLayout, MaskPreviewAndLengthFollowTheCounts) {
  struct Caso {
    Graus g;
    const char* mascara;
    const char* previa;
    int comprimento;
  };
  const Caso casos[] = {
      {{1, 2, 3, 0, 0, 0}, "#.##.###            ", "0.00.000", 8},
      {{1, 0, 2, 0, 0, 0}, "#.##                ", "0.00", 4},
      {{1, 1, 1, 1, 1, 1}, "#.#.#.#.#.#         ", "0.0.0.0.0.0", 11},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(mascara(c.g), QString::fromLatin1(c.mascara));
    EXPECT_EQ(comoFica(c.g), QString::fromLatin1(c.previa));
    EXPECT_EQ(comprimento(c.g), c.comprimento);
  }
}

TEST(PlanoDeContasLayout, SuperiorAccountsAndEntryLevels) {
  // The last level in use is set to zeros and the length stays, so repeated calls climb 1.01.011,
  // 1.01.000, 1.00.000 and end with an empty string at level 1.
  EXPECT_EQ(superior(QStringLiteral("1.01.011")), QStringLiteral("1.01.000"));
  EXPECT_EQ(superior(QStringLiteral("1.01.000")), QStringLiteral("1.00.000"));
  EXPECT_EQ(superior(QStringLiteral("1.00.000")), QString());
  EXPECT_EQ(lancavel(QStringLiteral("1.01.003")), Lancavel::Sim);
  EXPECT_EQ(lancavel(QStringLiteral("1.01.000")), Lancavel::NivelZero);
  EXPECT_EQ(lancavel(QStringLiteral("1.01.0X3")), Lancavel::Invalido);
  EXPECT_EQ(lancavel(QStringLiteral("1")), Lancavel::Invalido);
}

TEST_F(PlanoDeContas, NewCodesAreCheckedAgainstTheLayoutAndTheChart) {
  struct Caso {
    const char* codigo;
    QStringList mensagens;
  };
  const QString nivel = QStringLiteral("ERRO NO NIVEL DA CONTA");
  const QString superiorFalta = QStringLiteral("NÃO HÁ NÍVEL SUPERIO PARA ESTA CONTA");
  // The whole list is compared, so the order of the messages counts too. One fault does not stop
  // the checks: 1.1.001, a digit short at level 2, collects three messages.
  const Caso casos[] = {
      {"1.01.011", {}},
      {"3.00.000", {}},                                // level 1 needs nothing above
      {"3.01.001", {superiorFalta}},                   // 3.01.000 missing
      {"1.00.001", {nivel, superiorFalta}},            // a zero level before a used one
      {"1.1.001", {QStringLiteral("CONTA CADATRADA ERRADA - DEVE SER PREENCHIDO TODO O CAMPOS"), nivel, superiorFalta}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(validaContaExpandida(main(), QString::fromLatin1(c.codigo)).mensagens, c.mensagens) << c.codigo;

  // six levels: every segment is examined
  data::Records(main()).remove("PLACONFIN", {});
  // The chart is emptied before this because recusaGraus refuses different counts while accounts
  // exist.
  gravaGraus(main(), {1, 1, 1, 1, 1, 1}, leGraus(main()));
  EXPECT_FALSE(validaContaExpandida(main(), QStringLiteral("1.1.1.1.0.1")).ok());
  // no counts at all: the level panel first
  data::Records(main()).remove("GRAUPLACON", {});
  // Without counts there is no layout to check against, so kSemGraus comes alone, and semGraus
  // lets a caller tell this case from a mistyped code.
  const Verificacao v = validaContaExpandida(main(), QStringLiteral("1.01.000"));
  EXPECT_TRUE(v.semGraus);
  EXPECT_EQ(v.mensagens, QStringList{kSemGraus});
}

TEST_F(PlanoDeContas, CountsThatCannotHoldAnAccountAreRefused) {
  EXPECT_FALSE(recusaGraus(main(), {0, 2, 3, 0, 0, 0}).isEmpty());     // no type digit
  EXPECT_FALSE(recusaGraus(main(), {1, 2, 3, 4, 5, 6}).isEmpty());     // 26 characters
  EXPECT_FALSE(recusaGraus(main(), {1, 2, 2, 0, 0, 0}).isEmpty());     // accounts exist
  EXPECT_TRUE(recusaGraus(main(), {1, 2, 3, 0, 0, 0}).isEmpty());      // the same counts
  data::Records(main()).remove("PLACONFIN", {});
  // The same counts were refused three lines up, so the accounts were the only obstacle.
  EXPECT_TRUE(recusaGraus(main(), {1, 2, 2, 0, 0, 0}).isEmpty());
}

TEST_F(PlanoDeContas, SavingRepeatsTheChecksOfANewAccount) {
  struct Caso {
    const char* codigo;
    const char* descricao;
    QString recusa;  // the first message, empty when saved
  };
  // The rows run in order on one database. The last one reuses the code and, in small letters, the
  // name of refused rows, so it is saved only if those left nothing behind.
  const Caso casos[] = {
      {"1.01.003", "", QStringLiteral("DESCRIÇÃO INVÁLIDA")},
      {"4.00.000", "OUTRAS", QStringLiteral("CODIGO DA CONTA EXPANDIDA INVÁLIDA ")},
      {"1.01.001", "OUTRA", QStringLiteral("CÓDIGO EXPANDIDO JÁ EXISTENTE")},
      {"1.01.003", "VENDAS", QStringLiteral("DESCRIÇÃO JÁ EXISTENTE")},
      {"1.02.001", "JUROS", QStringLiteral("NÃO HÁ NÍVEL SUPERIO PARA ESTA CONTA")},
      {"1.01.003", "juros", QString()},
  };
  for (const Caso& c : casos) {
    Conta n;
    n.codigoExpandido = QString::fromLatin1(c.codigo);
    n.descricao = QString::fromLatin1(c.descricao);
    const Gravacao g = gravaConta(main(), n);
    // value(0) on an empty list gives an empty string, which is how a successful save matches the
    // last row.
    EXPECT_EQ(g.recusa.value(0), c.recusa) << c.codigo;
  }
  const auto nova = finance::plano::conta(main(), 8);  // the highest plus one
  ASSERT_TRUE(nova);
  EXPECT_EQ(nova->descricao, QStringLiteral("JUROS"));
  // The type was never set on the new account: it follows the first digit of 1.01.003.
  EXPECT_EQ(nova->tipo, 1);
  // a change keeps the counterpart given and skips the new-account checks
  Conta c = *finance::plano::conta(main(), 7);
  c.descricao = QStringLiteral("REPASSE");
  // Account 7 is already in the chart under its own expanded code, which would be a refusal if it
  // were checked as new.
  EXPECT_TRUE(gravaConta(main(), c).ok());
  EXPECT_EQ(finance::plano::conta(main(), 7)->contrapartida, 3);
}

TEST_F(PlanoDeContas, TheDefaultSupplierComesFromTheAccountOrTheLevelsAbove) {
  EXPECT_EQ(buscaCodEmp(main(), QStringLiteral("1.01.001")), 0);
  data::Records(main()).update("PLACONFIN", data::Where::eq("CODRED", 1), {{"CODEMP", 9}});
  EXPECT_EQ(buscaCodEmp(main(), QStringLiteral("1.01.001")), 9);
  data::Records(main()).update("PLACONFIN", data::Where::eq("CODRED", 2), {{"CODEMP", 4}});
  // The nearest supplier wins: the 9 on account 1 is found while nothing closer has one, then the
  // 4 on account 2 hides it.
  EXPECT_EQ(buscaCodEmp(main(), QStringLiteral("1.01.001")), 4);
  EXPECT_EQ(buscaCodEmp(main(), QString()), 0);
}

TEST_F(PlanoDeContas, AnAccountOrASupplierHeldElsewhereIsNotDeleted) {
  const int t = novoTitulo("100", "A VISTA", 4);
  db::execute(main(), QStringLiteral("insert into FORCPR (CODIGO, DESCRICAO) values (2, 'GRAFICA')"));
  data::Records(main()).update("LANFIN", data::Where::eq("ID", t), {{"CODIGOFORCP", 2}});
  data::Records(main()).update("PLACONFIN", data::Where::eq("CODRED", 5), {{"CODEMP", 2}});
  // Each table that refers to the supplier is counted: the title through CODIGOFORCP, account 5
  // through its default supplier CODEMP.
  EXPECT_EQ(data::Usos(dm()).recusa("FORCPR", data::Where::eq("CODIGO", 2)),
            QStringLiteral("Fornecedor usado por 1 lançamento financeiro e 1 conta do plano financeiro"));
  EXPECT_EQ(eliminaConta(dm(), 4), QStringLiteral("Conta usada por 1 lançamento financeiro"));
  // Account 3 has no title here; it is held as the counterpart of another account. Account 6 is
  // held by nothing, so nullopt means deleted.
  EXPECT_EQ(eliminaConta(dm(), 3), QStringLiteral("Conta usada por 1 conta de contrapartida"));
  EXPECT_EQ(eliminaConta(dm(), 6), std::nullopt);
  EXPECT_FALSE(finance::plano::conta(main(), 6));
}
