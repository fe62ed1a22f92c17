// "DO EXCEL" of a bonus: a workbook written by another program, read with
// the bonus's six map rows; prices from the header's price table or the
// catalogue, the customer's ST, an unknown product refused.
#include <gtest/gtest.h>

#include "bonus/Descritor.h"
#include "docwindow/ImportaItensExcel.h"
#include "excel/Python.h"
#include "orders/Catalogo.h"
#include "platform/excel/Planilha.h"
#include "support/TestEnv.h"

using core::Money;
using namespace testpedido;

namespace {

TEST(ImportaBonificacao, ARealWorkbookIsReadWithSixFieldsAndItsUnknownProductRefused) {
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  testsupport::ScriptedDialogs dialogs;
  produto(dm, {1, 1, "P1", 15, 10});
  produto(dm, {1, 2, "P2", 30, 12, 4});
  pedido(dm, 1);  // manufacturer 10 and customer 1
  docfixture::addHeader(dm, documents::bonusKind(), 40, kCliente, kRep, 0, QStringLiteral("Obs"));
  data::Records t(dm.trans());
  // the header's table TAB1 prices P1 only; the customer's ST at the manufacturer is 7 %
  t.insert("PREPRO", {{"LINHA", kRep}, {"CLASSE", 1}, {"SEQ", 1}, {"REFERENCIA", "TAB1"}, {"PRECO", 12.0}});
  t.insert("SUBTRIEMPCLI", {{"CODREP", kRep}, {"CODCLI", kCliente}, {"PER", 7.0}});

  const QString arq = inst.file(QStringLiteral("bonificacao.xlsx"));
  testexcel::python(QStringLiteral(R"(import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(['CODIGO', 'QTD', 'PRECO', 'IPI', 'ST', 'DESC', 'MULT'])
ws.append(['P1', 5])
ws.append(['NAO-HA', 2])
ws.append(['P2', 3, None, None, None, 4, '10;5'])
wb.save(sys.argv[1])
)"),
                    {arq});
  const auto res = importaDaSegundaLinha(dm, bonus::descritorBonificacao(), 40, arq, 7);

  EXPECT_EQ(res.importados, 2);
  ASSERT_EQ(res.recusadas(), 1);
  for (const auto& r : res.recusas) {
    if (!r.importada) {
      EXPECT_EQ(r.mensagem, QStringLiteral("PRODUTO NÃO EXISTE - NAO-HA"));
    }
  }
  const auto it = data::Records(dm.main()).list("BONIFCOR", data::Where::eq("PEDIDO", 40), {QStringLiteral("ITEM")});
  ASSERT_EQ(it.size(), 2);
  EXPECT_EQ(it[0].toText("PRODUTO"), QStringLiteral("P1"));
  EXPECT_EQ(it[0].toMoney("VALORDIGITADO"), Money::fromDouble(12));  // the table's
  EXPECT_EQ(it[0].toMoney("QTDTOTAL"), Money::fromDouble(5));
  EXPECT_EQ(it[1].toText("PRODUTO"), QStringLiteral("P2"));
  EXPECT_EQ(it[1].toMoney("VALORDIGITADO"), Money::fromDouble(30));  // the catalogue's
  EXPECT_EQ(it[1].toMoney("PERCDES"), Money::fromDouble(4));
  for (const auto& i : it) EXPECT_EQ(i.toMoney("SUBTRI"), Money::fromDouble(7)) << i.toText("PRODUTO").toStdString();
  // the seventh column, the order's cascade, is not read for a bonus
  EXPECT_FALSE(data::Records(dm.main()).exists("BONIFPERMUL", data::Where::eq("PEDIDO", 40)));
  EXPECT_FALSE(data::Records(dm.main()).exists("IMPPED", data::Where::eq("PEDIDO", 40)));
}

}  // namespace
