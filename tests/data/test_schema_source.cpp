/*
 * Checks that a parsed LIKE statement is expanded in place from its model's columns and SQL, and
 * that a missing model throws.
 */
#include <gtest/gtest.h>

#include "data/Schema.h"

TEST(SchemaSource, LikeCopiesTheModelsLayoutUnderItsOwnName) {
  auto statements = data::parseSchema(QStringLiteral(
                                          "-- database: main\n"
                                          "CREATE TABLE CAPA (\n  PEDIDO INTEGER NOT NULL,\n  VALOR FLOAT,\n"
                                          "  PRIMARY KEY (PEDIDO)\n);\n"
                                          "-- database: trans\n"
                                          "CREATE TABLE COPIA LIKE CAPA;\n"),
                                      QStringLiteral("t"));
  data::resolveLike(statements);
  // Fatal on mismatch, because the checks below index element 1.
  ASSERT_EQ(statements.size(), 2u);
  // CAPA sits under main, so the copy must keep its own database while borrowing across that
  // boundary.
  EXPECT_EQ(statements[1].db, data::DbKind::Trans);
  EXPECT_EQ(statements[1].columns, statements[0].columns);
  EXPECT_TRUE(statements[1].sql.startsWith(QStringLiteral("CREATE TABLE COPIA (")));
  EXPECT_TRUE(statements[1].sql.contains(QStringLiteral("PRIMARY KEY (PEDIDO)")));

  // NADA is never declared; parsing stays outside EXPECT_THROW, so only resolveLike can satisfy
  // it.
  auto orphan = data::parseSchema(QStringLiteral("-- database: main\nCREATE TABLE X LIKE NADA;\n"),
                                  QStringLiteral("t"));
  EXPECT_THROW(data::resolveLike(orphan), std::runtime_error);
}
