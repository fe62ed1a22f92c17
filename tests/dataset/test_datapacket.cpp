/*
 * Checks that a Dataset written as an XML data packet comes back with the same values, types and
 * nulls. One schema with a field of each type serves both the writer and the reader of the round
 * trip; the other tests fix the exact text written, the variations a reader must accept, the input
 * it must refuse and the saving to a file on close. Written datasets get their fields first, then
 * createDataSet, then rows. Reading datasets skip createDataSet, since loading a packet fills them
 * directly.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/Text.h"
#include "platform/dataset/DataPacket.h"

using namespace dataset;
using core::Money;

namespace {

// One field of every type, and a calculated one.
Dataset everyType() {
  Dataset ds(QStringLiteral("todos"));
  FieldDef key;
  key.name = QStringLiteral("ID");
  key.type = FieldType::Integer;
  key.required = true;
  key.key = true;
  // The order of the addField calls fixes the indexes that the round trip checks later: ID is 0,
  // COD 5, SIMPLES 9, VALOR 11, OBS 12 and FOTO 13.
  ds.addField(key);
  ds.addField(QStringLiteral("PEQ"), FieldType::SmallInt);
  ds.addField(QStringLiteral("GRANDE"), FieldType::LargeInt);
  ds.addField(QStringLiteral("ATIVO"), FieldType::Boolean);
  ds.addField(QStringLiteral("NOME"), FieldType::String, 30);
  ds.addField(QStringLiteral("COD"), FieldType::FixedString, 8);
  ds.addField(QStringLiteral("DATA"), FieldType::Date);
  ds.addField(QStringLiteral("HORA"), FieldType::Time);
  ds.addField(QStringLiteral("MOMENTO"), FieldType::DateTime);
  ds.addField(QStringLiteral("SIMPLES"), FieldType::Single);
  ds.addField(QStringLiteral("DUPLO"), FieldType::Double);
  ds.addField(QStringLiteral("VALOR"), FieldType::Currency);
  ds.addField(QStringLiteral("OBS"), FieldType::Memo);
  ds.addField(QStringLiteral("FOTO"), FieldType::Blob);
  // The calculated field stays last, so leaving it out of the packet shifts no other index.
  FieldDef calc;
  calc.name = QStringLiteral("CALCULADO");
  calc.type = FieldType::String;
  calc.calculated = true;
  ds.addField(calc);
  return ds;
}

// Includes zero and the control characters, which XML cannot hold as they are, so a Blob survives
// only if it is encoded.
QByteArray allBytes() {
  QByteArray b;
  for (int i = 0; i < 256; ++i) b.append(char(i));
  return b;
}

}  // namespace

TEST(DataPacket, RoundTripsEveryFieldTypeAndNull) {
  Dataset ds = everyType();
  ds.createDataSet();
  ds.append();
  ds.setValue(QStringLiteral("ID"), 1);
  // The lowest value a 16-bit integer can hold.
  ds.setValue(QStringLiteral("PEQ"), -32768);
  // This is 2^53 + 1, which a double cannot represent: a path through floating point would give
  // back 9007199254740992.
  ds.setValue(QStringLiteral("GRANDE"), Q_INT64_C(9007199254740993));
  ds.setValue(QStringLiteral("ATIVO"), true);
  // Mixes accents, characters outside Latin-1, markup characters and both kinds of quote, so the
  // escaping and the encoding are tested together.
  ds.setValue(QStringLiteral("NOME"), QStringLiteral("AÇÃO € “aspas” <&> 'x' \"y\""));
  ds.setValue(QStringLiteral("COD"), QStringLiteral("AB-12"));
  ds.setValue(QStringLiteral("DATA"), QDate(2026, 12, 16));
  ds.setValue(QStringLiteral("HORA"), QTime(14, 30, 5, 120));
  ds.setValue(QStringLiteral("MOMENTO"), QDateTime(QDate(2026, 12, 16), QTime(8, 1, 2, 3)));
  ds.setValue(QStringLiteral("SIMPLES"), 81.2763);
  // The sum is 0.30000000000000004 and not 0.3. It comes back equal only if the text carries 17
  // significant digits.
  ds.setValue(QStringLiteral("DUPLO"), 0.1 + 0.2);
  // Raw units are ten-thousandths, so this is -12345678901.2345.
  ds.setMoney(QStringLiteral("VALOR"), Money::fromRaw(-123456789012345));
  // An XML parser turns raw line breaks and tabs in an attribute into spaces, so they must be
  // written as character references to come back.
  ds.setValue(QStringLiteral("OBS"), QStringLiteral("linha 1\r\nlinha 2\tçé\r\n"));
  ds.setValue(QStringLiteral("FOTO"), allBytes());
  // Given a value on purpose: the packet must not mention the field, and the reader must find it
  // null.
  ds.setValue(QStringLiteral("CALCULADO"), QStringLiteral("não vai"));
  ds.post();
  ds.append();
  ds.setValue(QStringLiteral("ID"), 2);  // everything else null
  // In Qt a QString made from "" is empty but not null, unlike a default QString().
  ds.setValue(QStringLiteral("NOME"), QString(QLatin1String("")));  // empty, not null
  ds.post();

  const QByteArray packet = toDataPacket(ds);
  EXPECT_FALSE(packet.contains("CALCULADO"));
  Dataset back = everyType();
  fromDataPacket(back, packet);
  ASSERT_EQ(back.recordCount(), 2);
  back.first();
  EXPECT_EQ(back.asInt(QStringLiteral("ID")), 1);
  EXPECT_EQ(back.asInt(QStringLiteral("PEQ")), -32768);
  EXPECT_EQ(back.asLargeInt(QStringLiteral("GRANDE")), Q_INT64_C(9007199254740993));
  EXPECT_TRUE(back.asBool(QStringLiteral("ATIVO")));
  EXPECT_EQ(back.asString(QStringLiteral("NOME")), QStringLiteral("AÇÃO € “aspas” <&> 'x' \"y\""));
  EXPECT_EQ(back.asString(QStringLiteral("COD")), QStringLiteral("AB-12"));
  EXPECT_EQ(back.asDate(QStringLiteral("DATA")), QDate(2026, 12, 16));
  EXPECT_EQ(back.value(QStringLiteral("HORA")).toTime(), QTime(14, 30, 5, 120));
  EXPECT_EQ(back.asDateTime(QStringLiteral("MOMENTO")), QDateTime(QDate(2026, 12, 16), QTime(8, 1, 2, 3)));
  // The field keeps only single precision, so the expected value is the float widened to double.
  // Comparing with the literal 81.2763 would fail.
  EXPECT_EQ(back.asDouble(QStringLiteral("SIMPLES")), double(81.2763f));
  // As money the same value is rounded to four decimals, which removes the float's error: 81.2763
  // becomes 812763 raw.
  EXPECT_EQ(back.asMoney(QStringLiteral("SIMPLES")), Money::fromRaw(812763));
  EXPECT_EQ(back.asDouble(QStringLiteral("DUPLO")), 0.1 + 0.2);
  EXPECT_EQ(back.asMoney(QStringLiteral("VALOR")), Money::fromRaw(-123456789012345));
  EXPECT_EQ(back.asString(QStringLiteral("OBS")), QStringLiteral("linha 1\r\nlinha 2\tçé\r\n"));
  EXPECT_EQ(back.asBytes(QStringLiteral("FOTO")), allBytes());
  EXPECT_TRUE(back.isNull(QStringLiteral("CALCULADO")));
  back.next();
  EXPECT_EQ(back.asInt(QStringLiteral("ID")), 2);
  // This check tells empty from null. The comparison after it cannot, because Qt treats a null and
  // an empty QString as equal.
  EXPECT_FALSE(back.isNull(QStringLiteral("NOME")));
  EXPECT_EQ(back.asString(QStringLiteral("NOME")), QString());
  for (const char* f : {"PEQ", "GRANDE", "ATIVO", "COD", "DATA", "HORA", "MOMENTO", "SIMPLES", "DUPLO", "VALOR", "OBS",
                        "FOTO"})
    EXPECT_TRUE(back.isNull(QString::fromLatin1(f))) << f;

  // without definitions of its own, the reader takes the packet's
  Dataset bare;
  fromDataPacket(bare, packet);
  // Fifteen fields were defined and the calculated one is not in the packet, which leaves 14.
  ASSERT_EQ(bare.fieldCount(), 14);
  EXPECT_EQ(bare.fieldDef(0).type, FieldType::Integer);
  EXPECT_TRUE(bare.fieldDef(0).required);
  EXPECT_TRUE(bare.fieldDef(0).key);
  EXPECT_EQ(bare.fieldDef(5).type, FieldType::FixedString);
  EXPECT_EQ(bare.fieldDef(5).size, 8);
  EXPECT_EQ(bare.fieldDef(9).type, FieldType::Single);
  EXPECT_EQ(bare.fieldDef(11).type, FieldType::Currency);
  EXPECT_EQ(bare.fieldDef(12).type, FieldType::Memo);
  EXPECT_EQ(bare.fieldDef(13).type, FieldType::Blob);
  // Writing the adopted definitions and rows again must give the same bytes, which also covers the
  // widths, flags and values not checked one by one above.
  EXPECT_EQ(toDataPacket(bare), packet);
}

// Compares the whole text, so attribute order, line ends and letter case are all part of the
// contract.
TEST(DataPacket, WritesThePublicLayout) {
  Dataset ds(QStringLiteral("fin"));
  FieldDef p;
  p.name = QStringLiteral("PEDIDO");
  p.type = FieldType::Integer;
  p.required = true;
  p.key = true;
  ds.addField(p);
  ds.addField(QStringLiteral("SEQ"), FieldType::Integer, 0, true);
  ds.addField(QStringLiteral("PERCENTUAL"), FieldType::Single, 0, true);
  ds.addField(QStringLiteral("DES"), FieldType::String, 20);
  ds.addField(QStringLiteral("DIA"), FieldType::Date);
  ds.createDataSet();
  // Values go in field order. The null DIA gives no attribute at all in the ROW, and PEDIDO, the
  // first field, appears in PRIMARY_KEY as 1 because positions there count from one.
  ds.appendStored({12, 1, 2.5, QStringLiteral("a\"b"), QVariant()});
  EXPECT_EQ(QString::fromUtf8(toDataPacket(ds)),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                           "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"PEDIDO\" fieldtype=\"i4\" required=\"true\"/>"
                           "<FIELD attrname=\"SEQ\" fieldtype=\"i4\" required=\"true\"/>"
                           "<FIELD attrname=\"PERCENTUAL\" fieldtype=\"r4\" required=\"true\"/>"
                           "<FIELD attrname=\"DES\" fieldtype=\"string\" WIDTH=\"20\"/>"
                           "<FIELD attrname=\"DIA\" fieldtype=\"date\"/>"
                           "</FIELDS><PARAMS PRIMARY_KEY=\"1\"/></METADATA><ROWDATA>"
                           "<ROW PEDIDO=\"12\" SEQ=\"1\" PERCENTUAL=\"2.5\" DES=\"a&quot;b\"/>"
                           "</ROWDATA></DATAPACKET>\r\n"));
}

TEST(DataPacket, ReadsTheUsualVariations) {
  Dataset ds(QStringLiteral("cli"));
  // The names differ in case from the packet's CODIGO, NOME and CADASTRO, so fields must be
  // matched without regard to case.
  ds.addField(QStringLiteral("Codigo"), FieldType::Integer, 0, true);
  ds.addField(QStringLiteral("Nome"), FieldType::String, 40);
  ds.addField(QStringLiteral("Local"), FieldType::String, 40);  // not in the packet
  ds.addField(QStringLiteral("Cadastro"), FieldType::DateTime);
  // an older writer: no encoding declared, Windows-1252 bytes, other case,
  // a field the dataset lacks, a change log with a deleted and a modified row
  const QByteArray packet =
      "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"CODIGO\" fieldtype=\"i4\" required=\"true\"/>"
      "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"40\"/>"
      "<FIELD attrname=\"EXTRA\" fieldtype=\"r8\"/>"
      "<FIELD attrname=\"CADASTRO\" fieldtype=\"dateTime\"/>"
      "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 0 2 3 1 8\"/></METADATA><ROWDATA>"
      "<ROW RowState=\"4\" CODIGO=\"1\" NOME=\"Jos\xe9 Concei\xe7\xe3o \x80\" EXTRA=\"1.5E-3\" CADASTRO=\"20240115T13:45:30000\"/>"
      "<ROW RowState=\"2\" CODIGO=\"2\" NOME=\"apagado\"/>"
      "<ROW RowState=\"1\" CODIGO=\"3\" NOME=\"antes\"/>"
      "<ROW RowState=\"8\" CODIGO=\"3\" NOME=\"depois&#013;&#010;fim\"/>"
      "</ROWDATA></DATAPACKET>";
  fromDataPacket(ds, packet);
  // Four rows are read and two kept: those with RowState 4 and 8. The deleted row (2) and the
  // earlier form of the modified one (1) are dropped.
  ASSERT_EQ(ds.recordCount(), 2);
  ds.first();
  // The byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this
  // tells the two apart.
  EXPECT_EQ(ds.asString(QStringLiteral("NOME")), QStringLiteral("José Conceição €"));
  EXPECT_TRUE(ds.isNull(QStringLiteral("Local")));
  // The packet writes the time as 13:45:30000, the milliseconds following the seconds without a
  // separator: 30 seconds and 000.
  EXPECT_EQ(ds.asDateTime(QStringLiteral("cadastro")), QDateTime(QDate(2024, 1, 15), QTime(13, 45, 30)));
  ds.next();
  EXPECT_EQ(ds.asInt(QStringLiteral("CODIGO")), 3);
  EXPECT_EQ(ds.asString(QStringLiteral("NOME")), QStringLiteral("depois\r\nfim"));

  // a declared Windows-1252 encoding
  Dataset latin;
  fromDataPacket(latin,
                 "<?xml version=\"1.0\" encoding=\"windows-1252\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                 "<FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"5\"/></FIELDS><PARAMS/></METADATA>"
                 "<ROWDATA><ROW T=\"\xe7\xe3o\"/></ROWDATA></DATAPACKET>");
  // Read without a call to first(): loading leaves the dataset on its only record.
  EXPECT_EQ(latin.asString(QStringLiteral("T")), QStringLiteral("ção"));
}

TEST(DataPacket, RefusesWhatIsNotAPacket) {
  Dataset ds;
  // Well-formed XML with the wrong root element. The next case has the right root but is cut
  // short.
  EXPECT_THROW(fromDataPacket(ds, "<html><body/></html>"), DatasetError);
  EXPECT_THROW(fromDataPacket(ds, "<DATAPACKET><METADATA><FIELDS>"), DatasetError);
  Dataset req;
  req.addField(QStringLiteral("ID"), FieldType::Integer, 0, true);
  // The row has no ID although the field is required, so the load must fail and not store a null.
  EXPECT_THROW(fromDataPacket(req,
                              "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"ID\" fieldtype=\"i4\" "
                              "required=\"true\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW/></ROWDATA></DATAPACKET>"),
               DatasetError);
  // A file that cannot be opened raises the same exception type as bad content.
  EXPECT_THROW(loadFromFile(ds, QStringLiteral("/nao/existe.xml")), DatasetError);
}

TEST(DataPacket, ClosingWritesTheFileItIsGiven) {
  // Declared first so that the directory, which is removed by its destructor, outlives both
  // datasets.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("P1_10,00.xml"));
  Dataset ds(QStringLiteral("x"));
  ds.addField(QStringLiteral("A"), FieldType::Integer);
  // The name alone writes nothing here; close() saves the rows to it.
  ds.setFileName(path);
  ds.createDataSet();
  ds.appendStored({7});
  ds.close();
  EXPECT_FALSE(ds.isActive());
  // The reader has another dataset name, which must not matter: the fields are matched by their
  // own names.
  Dataset back(QStringLiteral("y"));
  back.addField(QStringLiteral("A"), FieldType::Integer);
  loadFromFile(back, path);
  EXPECT_EQ(back.asInt(QStringLiteral("A")), 7);
}
