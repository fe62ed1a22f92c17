// The Excel copy of an order read back by another program: the customer's
// rows, the header row, the items from row 8 and the observation's lines
// two rows after the last item, without the empty ones.
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "data/Records.h"
#include "dispatch/CopiaExcel.h"
#include "documents/DocFixture.h"
#include "documents/DocumentKind.h"
#include "excel/Python.h"
#include "support/TestEnv.h"

namespace {

// Prints the first sheet as JSON, one list of seven cells per row, with empty cells as empty
// strings. Numbers would print unformatted, so an expected "1.234,50" also shows that the cell
// holds text.
const QString kLeitura = QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([[('' if c.value is None else str(c.value)) for c in row] for row in ws.iter_rows(max_col=7)]))
)");

// Trailing empty cells are cut, so a blank sheet row becomes an empty list while gaps between
// filled cells stay. Indexes are zero-based: r[7] is sheet row 8.
QVector<QStringList> le(const QString& arquivo) {
  QVector<QStringList> r;
  for (const auto& linha : testexcel::pythonJson(kLeitura, {arquivo}).array()) {
    QStringList l;
    for (const auto& c : linha.toArray()) l << c.toString();
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    r << l;
  }
  return r;
}

}  // namespace

TEST(CopiaExcel, RowsItemsAndObservationReadBack) {
  testsupport::TestInstallation inst;
  auto& dm = inst.dm();
  data::Records(dm.main()).insert("CLIENTE", {{"CODIGO", 1},
                                              {"NOME", "LOJA DA CONCEIÇÃO"},
                                              {"CGC", "11.222.333/0001-81"},
                                              {"IE", "123.456"},
                                              {"RUA", "RUA DAS FLORES, 10"},
                                              {"CIDADE", "ITU"},
                                              {"UF", "SP"},
                                              {"CEP", "13300-000"}});  // no BAIRRO: row 5 blank
  docfixture::addManufacturer(dm, 10);
  // Only P1 is in the catalogue; P9 and P3 are ordered without a product record.
  docfixture::addProduct(dm, 10, 1, 1, QStringLiteral("P1"), 0);
  data::Records(dm.trans()).update("PRODUTO", data::Where::eq("COD_DA_FABRICA", "P1"),
                                   {{"COD_BARRA", "7890001"}, {"EMBALAGEM1", "CX 12"}});
  const auto& k = documents::orderKind();
  // The text holds an empty line to be dropped and a run of 130 characters, which comes back as
  // lines of 100 and 30.
  docfixture::addHeader(dm, k, 7, 1, 10, 0,
                        QStringLiteral("Entregar pela manhã\r\n\r\nFrete por conta\r\n") + QString(130, QLatin1Char('x')));
  // Items go in as 2, 1, 3 so that reading them back in order proves the sorting.
  docfixture::addItem(dm, k, 7, {.item = 2, .produto = QStringLiteral("P9"), .qtd = 3});
  docfixture::addItem(dm, k, 7, {.item = 1, .qtd = 2});
  docfixture::addItem(dm, k, 7, {.item = 3, .produto = QStringLiteral("P3"), .qtd = 1});
  data::Records(dm.main()).update("IMPPED", data::Where::eq("ITEM", 1), {{"PRECOUNITARIO", 1234.5}, {"PRECOTOTAL", 2469.0}});
  docfixture::addHeader(dm, k, 8, 1, 10, 0, QStringLiteral("Só a observação"));

  const auto r = le(dispatch::gravaCopiaExcel(dm, 7, inst.file(QStringLiteral("P7_18122026083000"))));
  // Stops the test before r[14] could run past the end; row 16 is read through value(), which
  // tolerates a missing row.
  ASSERT_GE(r.size(), 15);
  EXPECT_EQ(r[0], QStringList{QStringLiteral("Pedido: 7 - LOJA DA CONCEIÇÃO")});
  EXPECT_EQ(r[1], QStringList{QStringLiteral("Cnpj: 11.222.333/0001-81")});
  EXPECT_EQ(r[2], QStringList{QStringLiteral("Ie: 123.456")});
  EXPECT_EQ(r[3], QStringList{QStringLiteral("RUA DAS FLORES, 10 - ITU - SP")});
  EXPECT_TRUE(r[4].isEmpty());
  EXPECT_EQ(r[6].join(QLatin1Char('|')),
            QStringLiteral("CÓDIGO|Código de barra|DESCRIÇÃO|Preço Unit.|Preço Total|Qtd.|Embalagem"));
  // items in item order; a product not in the catalogue: barcode 0, packing ..
  EXPECT_EQ(r[7].join(QLatin1Char('|')), QStringLiteral("P1|7890001|Sandália couro “premium”|1.234,50|2.469,00|2|CX 12"));
  EXPECT_EQ(r[8].join(QLatin1Char('|')), QStringLiteral("P9|0|Sandália couro “premium”|1,00|1,00|3|.."));
  EXPECT_EQ(r[9].value(0), QStringLiteral("P3"));
  // The three items fill sheet rows 8 to 10, rows 11 and 12 stay blank, and the observation begins
  // on row 13.
  EXPECT_TRUE(r[10].isEmpty() && r[11].isEmpty());
  EXPECT_EQ(r[12], QStringList{QStringLiteral("Entregar pela manhã")});
  EXPECT_EQ(r[13], QStringList{QStringLiteral("Frete por conta")});
  EXPECT_EQ(r[14], QStringList{QString(100, QLatin1Char('x'))});
  EXPECT_EQ(r.value(15), QStringList{QString(30, QLatin1Char('x'))});

  // without items the observation starts at row 10
  const auto s = le(dispatch::gravaCopiaExcel(dm, 8, inst.file(QStringLiteral("P8"))));
  // Ten rows exactly: the observation's single line is the last one.
  ASSERT_EQ(s.size(), 10);
  EXPECT_EQ(s[9], QStringList{QStringLiteral("Só a observação")});
}

TEST(CopiaExcel, ObservationLinesKeepTheFirst51AndDropEmptyOnes) {
  QStringList muitas;
  // Odd lines have text and even ones are empty. The cut at 51 counts the empty lines too, leaving
  // the odd numbers 1 to 51, which are 26; dropping empties first would have kept all 30.
  for (int i = 1; i <= 60; ++i) muitas << (i % 2 ? QStringLiteral("linha %1").arg(i) : QString());
  const QStringList l = dispatch::linhasObservacao(muitas.join(QStringLiteral("\r\n")));
  EXPECT_EQ(l.size(), 26);
  EXPECT_EQ(l.last(), QStringLiteral("linha 51"));
}
