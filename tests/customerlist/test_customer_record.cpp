/*
 * Checks how the customer registry fills and numbers rows, by writing through its insert functions
 * and reading CLIENTE back with plain SQL. Each test makes its own installation, so codes start
 * from 1 and the single row fetched is the one just inserted. The first two tests cover what is
 * stored for columns left out or given; the last covers how the next code and the next sequence of
 * a child table are chosen.
 */
#include <gtest/gtest.h>

#include "data/Origem.h"
#include "data/Tables.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Text.h"
#include "registry/customers/Cliente.h"
#include "support/TestEnv.h"

namespace cliente = registry::cliente;

TEST(CustomerRecord, ACustomerGivenOnlyItsCodeHasNoColumnLeftNull) {
  testsupport::TestInstallation inst;
  auto& main = inst.dm().main();
  cliente::insere(main, {{QStringLiteral("CODIGO"), 7}});
  db::Query q(main, QStringLiteral("select * from CLIENTE"));
  q.exec();
  ASSERT_TRUE(q.next());
  for (const data::ColumnDef& c : data::tableDef(QStringLiteral("CLIENTE")).columns) {
    // The branch order matters: dates are the one type expected to read back without a value, and
    // the origin column must be caught before the general text case, which would expect "..".
    if (c.type == data::ColumnType::Date) {
      EXPECT_FALSE(q.toDate(c.name).isValid()) << c.name.toStdString();
    } else if (c.name == data::origem::kColuna) {
      EXPECT_EQ(q.toText(c.name), data::origem::identidade());  // registered here
    } else if (c.isText()) {
      EXPECT_EQ(q.toText(c.name), QStringLiteral("..")) << c.name.toStdString();
    } else if (c.isWhole()) {
      // The -1 differs from both expected values, so a column without a value is not mistaken for
      // a stored 0.
      EXPECT_EQ(q.toInt(c.name, -1), c.name == QLatin1String("CODIGO") ? 7 : 0) << c.name.toStdString();
    } else if (c.isBlob()) {
      EXPECT_TRUE(q.toBlob(c.name).isEmpty()) << c.name.toStdString();
    }
  }
}

TEST(CustomerRecord, AnInsertStoresTheConventions) {
  testsupport::TestInstallation inst;
  auto& main = inst.dm().main();
  const QString notes = QStringLiteral("Cliente de São João\r\nPaga em dia ç");
  // Column names are given in mixed case here and read back in capitals below, so matching must
  // ignore case.
  cliente::insere(main, {{QStringLiteral("Codigo"), cliente::proximoCodigo(main)},
                         {QStringLiteral("nome"), QStringLiteral("LOJA D'ÁVILA")},
                         {QStringLiteral("CGC"), QStringLiteral("11.222.333/0001-81")},
                         {QStringLiteral("CEP"), core::kCepVazio},
                         {QStringLiteral("OBSERVACAO"), notes},
                         {QStringLiteral("CONTATOCOMPRA"), QStringLiteral("JOSÉ")},
                         {QStringLiteral("SELECIONADO"), 1},
                         {QStringLiteral("SITUACAO"), 2}});
  db::Query q(main, QStringLiteral("select * from CLIENTE"));
  q.exec();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.toInt(QStringLiteral("CODIGO")), 1);
  EXPECT_EQ(q.toText(QStringLiteral("NOME")), QStringLiteral("LOJA D'ÁVILA"));
  EXPECT_EQ(q.toText(QStringLiteral("NOMEFAN")), QStringLiteral(".."));
  EXPECT_EQ(q.toText(QStringLiteral("CGC")), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(q.toText(QStringLiteral("CEP")), QStringLiteral("     -   "));
  for (const QString& c : cliente::colunasSempreVazias()) EXPECT_EQ(q.toText(c), QStringLiteral("..")) << c.toStdString();
  // Given as 1 above but stored as 0, whereas SITUACAO keeps the 2 it was given.
  EXPECT_EQ(q.toInt(QStringLiteral("SELECIONADO"), -1), 0);
  EXPECT_EQ(q.toInt(QStringLiteral("TIPPED"), -1), 0);
  EXPECT_EQ(q.toInt(QStringLiteral("SITUACAO")), 2);
  EXPECT_EQ(q.toInt(QStringLiteral("CODIGOREGIAO"), -1), 0);
  EXPECT_FALSE(q.toDate(QStringLiteral("DATACADASTRO")).isValid());
  // blobs hold Windows-1252 bytes
  EXPECT_EQ(q.toBlob(QStringLiteral("OBSERVACAO")), core::toWin1252(notes));
  EXPECT_EQ(q.toBlobText(QStringLiteral("OBSERVACAO")), notes);
  EXPECT_EQ(cliente::textoSituacao(q.toInt(QStringLiteral("SITUACAO"))), QStringLiteral("BLOQUEADO"));
}

TEST(CustomerRecord, TheHighestCodeIsNotGivenAgainAfterItsDeletion) {
  testsupport::TestInstallation inst;
  auto& main = inst.dm().main();
  for (int i = 0; i < 3; ++i)
    cliente::insere(main, {{QStringLiteral("CODIGO"), cliente::proximoCodigo(main)}});
  EXPECT_EQ(cliente::proximoCodigo(main), 4);
  db::execute(main, QStringLiteral("delete from CLIENTE where CODIGO = 3"));
  // With 3 deleted the highest code left is 2, so highest plus one would hand out 3 again. Asking
  // does not use up the number: insereNovo still gets 4.
  EXPECT_EQ(cliente::proximoCodigo(main), 4);
  EXPECT_EQ(cliente::insereNovo(main, {}), 4);
  db::execute(main, QStringLiteral("insert into CLIBAN (CODCLI, SEQ) values (2, 1)"));
  // Sequences count per customer: customer 2 already has 1 and gets 2, while customer 3 has no
  // rows and starts at 1.
  EXPECT_EQ(cliente::proximaSequencia(main, QStringLiteral("CLIBAN"), 2), 2);
  EXPECT_EQ(cliente::proximaSequencia(main, QStringLiteral("CLIBAN"), 3), 1);
}
