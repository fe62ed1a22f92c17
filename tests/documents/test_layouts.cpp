/*
 * Pins the field layout of the client datasets: how many fields each has, where the table's
 * columns end and the added fields begin, and the types and sizes of a few. The first test
 * compares names position by position with headerColumns and itemColumns, so a column moved on one
 * side alone fails it. The second fills a customer row and checks which fields reach the data
 * packet.
 */
#include <gtest/gtest.h>

#include "documents/ClientDatasets.h"
#include "documents/DocumentTables.h"
#include "platform/dataset/DataPacket.h"

using namespace documents;

TEST(ClientDatasets, LayoutsFollowTheTablesInOrder) {
  const dataset::Dataset cap = cdsPedido();
  // the exchange's 59 columns, the two numbers, then the origin, which an
  // earlier reader leaves aside
  ASSERT_EQ(cap.fieldCount(), 63);
  // Both counts are asserted before the loop because the lines below index up to field 62 and
  // column 60; a shorter list would be read past its end.
  ASSERT_EQ(headerColumns().size(), 61);
  for (int i = 0; i < 59; ++i) EXPECT_EQ(cap.fieldDef(i).name, headerColumns()[i].name);
  EXPECT_EQ(cap.fieldDef(59).name, QStringLiteral("CnpjRep"));
  EXPECT_EQ(cap.fieldDef(60).name, QStringLiteral("CNPJCli"));
  EXPECT_EQ(cap.fieldDef(61).name, headerColumns()[59].name);
  EXPECT_EQ(cap.fieldDef(62).name, headerColumns()[60].name);
  EXPECT_TRUE(cap.fieldDef(0).required && cap.fieldDef(0).key);
  EXPECT_EQ(cap.fieldDef(cap.fieldIndex(u"COLECAO")).size, 25);
  EXPECT_EQ(cap.fieldDef(cap.fieldIndex(u"VALORPEDIDO")).type, dataset::FieldType::Single);
  EXPECT_EQ(cap.fieldDef(cap.fieldIndex(u"OBSERVACAO")).type, dataset::FieldType::Memo);

  const dataset::Dataset item = cdsItem();
  ASSERT_EQ(item.fieldCount(), 40);
  for (qsizetype i = 0; i < itemColumns().size(); ++i) EXPECT_EQ(item.fieldDef(int(i)).name, itemColumns()[i].name);
  EXPECT_EQ(item.fieldDef(39).name, QStringLiteral("ValDes"));
  EXPECT_EQ(item.fieldDef(39).type, dataset::FieldType::Double);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(item.fieldDef(i).required && item.fieldDef(i).key);

  const dataset::Dataset mul = cdsPerMul();
  ASSERT_EQ(mul.fieldCount(), 6);
  EXPECT_EQ(mul.fieldDef(3).type, dataset::FieldType::FixedString);
  EXPECT_EQ(mul.fieldDef(3).size, 20);
  EXPECT_EQ(cdsPerMulFin().fieldCount(), 3);
}

TEST(ClientDatasets, TheCustomerPacketLeavesTheCalculatedComplementsOut) {
  dataset::Dataset cli = cdsCli();
  EXPECT_EQ(cli.fieldCount(), 59);
  cli.createDataSet();
  cli.append();
  cli.setValue(QStringLiteral("CODIGO"), 3);
  cli.setValue(QStringLiteral("Complemento"), QStringLiteral("Sala 2"));
  cli.setValue(QStringLiteral("ComplementoCob"), QStringLiteral("Fundos"));
  cli.post();
  const QByteArray packet = dataset::toDataPacket(cli);
  EXPECT_TRUE(packet.contains("Complemento=\"Sala 2\""));
  // ComplementoCob was given a value, so its absence shows that the field itself is skipped;
  // searching for the bare name also catches a leftover field definition.
  EXPECT_FALSE(packet.contains("ComplementoCob"));
  EXPECT_FALSE(packet.contains("ComplementoEnt"));
}
