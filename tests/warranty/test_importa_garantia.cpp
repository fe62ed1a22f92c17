// "DO EXCEL" of a warranty claim: a workbook written by another program,
// read with the claim's five map rows; the whole quantity on the product's
// first size, the sale price where the sheet has none, the customer's ST,
// an unknown product refused.
#include <gtest/gtest.h>

#include "documents/DocumentTables.h"
#include "excel/Python.h"
#include "orders/Catalogo.h"
#include "support/TestEnv.h"
#include "warranty/Descritor.h"

using core::Money;
using namespace testpedido;

namespace {

TEST(ImportaGarantia, ARealWorkbookBooksTheWholeQuantityOnTheFirstSize) {
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  produto(dm, {1, 1, "P1", 15, 10, 0, "1", 3});
  produto(dm, {1, 2, "P2", 30, 12, 4});
  pedido(dm, 1);  // manufacturer 10 and customer 1
  docfixture::addHeader(dm, documents::warrantyKind(), 40, kCliente, kRep, 0, QStringLiteral("Obs"));
  data::Records t(dm.trans());
  // P1's sizes P, M, G each with a default quantity an order would take;
  // the grid holds them from its second column
  const char* tamanhos[] = {"P", "M", "G"};
  for (int n = 0; n < 3; ++n)
    t.insert("TAMPRO", {{"CODIGOFORNECEDOR", kRep}, {"CODIGOCLASSE", 1}, {"SEQUENCIA", 1}, {"SEQUENCIATAM", n + 1},
                        {"TAMANHO", QString::fromLatin1(tamanhos[n])}, {"QTDVEN", double(n + 1)}});
  t.insert("REPTAM", {{"CODIGOREP", kRep}, {"SEQ", 3}, {"T1", "PP"}, {"T2", "P"}, {"T3", "M"}, {"T4", "G"}});
  // an order's import would take the header's table price for P1 and P2's
  // dated discount; a claim takes neither
  t.insert("PREPRO", {{"LINHA", kRep}, {"CLASSE", 1}, {"SEQ", 1}, {"REFERENCIA", "TAB1"}, {"PRECO", 12.0}});
  t.insert("PRODESDAT", {{"ID", 1}, {"CODREP", kRep}, {"DESCONTO", 8.0}, {"CODPRO", "P2"}});
  // the customer's ST at the manufacturer is 7 %, over the sheet's 9
  t.insert("SUBTRIEMPCLI", {{"CODREP", kRep}, {"CODCLI", kCliente}, {"PER", 7.0}});

  const QString arq = inst.file(QStringLiteral("garantia.xlsx"));
  testexcel::python(QStringLiteral(R"(import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(['CODIGO', 'QTD', 'PRECO', 'IPI', 'ST', 'DESC'])
ws.append(['P1', 6, None, 0, 9])
ws.append(['NAO-HA', 2])
ws.append(['P2', 3, 25, 5, None, 4])
wb.save(sys.argv[1])
)"),
                    {arq});
  const auto res = importaDaSegundaLinha(dm, warranty::descritorGarantia(), 40, arq, 6);

  EXPECT_EQ(res.importados, 2);
  ASSERT_EQ(res.recusas.size(), 1);
  EXPECT_FALSE(res.recusas[0].importada);
  EXPECT_EQ(res.recusas[0].linha, 3);
  EXPECT_EQ(res.recusas[0].mensagem, QStringLiteral("PRODUTO NÃO EXISTE - NAO-HA"));

  const auto it = data::Records(documents::documentConnection(dm, documents::warrantyKind()))
                      .list("GARCOR", data::Where::eq("PEDIDO", 40), {QStringLiteral("ITEM")});
  ASSERT_EQ(it.size(), 2);
  const data::Row& p1 = it[0];
  EXPECT_EQ(p1.toText("PRODUTO"), QStringLiteral("P1"));
  EXPECT_EQ(p1.toMoney("QTDTOTAL"), Money::fromDouble(6));
  // all six on P, the grid's second column; M and G get none of their defaults
  for (int k = 1; k <= 15; ++k)
    EXPECT_EQ(p1.toDouble(QStringLiteral("T%1").arg(k)), k == 2 ? 6.0 : 0.0) << "T" << k;
  EXPECT_EQ(p1.toMoney("VALORDIGITADO"), Money::fromDouble(15));  // the sale price, not the table's 12
  EXPECT_EQ(p1.toMoney("IPIPER"), Money::fromDouble(10));          // the sheet's 0: the product's
  const data::Row& p2 = it[1];
  EXPECT_EQ(p2.toText("PRODUTO"), QStringLiteral("P2"));
  EXPECT_EQ(p2.toMoney("QTDTOTAL"), Money::fromDouble(3));
  EXPECT_EQ(p2.toMoney("VALORDIGITADO"), Money::fromDouble(25));
  EXPECT_EQ(p2.toMoney("IPIPER"), Money::fromDouble(5));
  EXPECT_EQ(p2.toMoney("PERCDES"), Money());  // no sixth field, no dated discount
  for (const auto& i : it) EXPECT_EQ(i.toMoney("SUBTRI"), Money::fromDouble(7)) << i.toText("PRODUTO").toStdString();
}

}  // namespace
