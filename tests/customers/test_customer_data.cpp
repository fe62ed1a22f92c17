// Saving customers and their satellites, and deleting customers with their
// orders, below the window.
#include "Fixture.h"
#include "data/InstallFiles.h"
#include "platform/core/Text.h"
#include "registry/customers/Cliente.h"
#include "registry/customers/Eliminacao.h"
#include "registry/customers/Gravacao.h"

namespace cliente = registry::cliente;
using namespace clientes;

namespace {

// Calls the customer save and delete functions directly, without a window, and checks the outcome
// by querying the rows. Two databases take part: main() holds the customer, its satellites and the
// orders in CAPPED, while trans() holds the titles in DEBCLI and the segment links in SEGCLI. The
// save functions work on one connection, whereas deleting a customer or its orders takes inst.dm()
// because both databases change. Several tests count whole tables or expect code 1 for the first
// customer, so they rely on starting with empty tables.
class CustomerData : public Base {};

TEST_F(CustomerData, ANewCustomerAndItsInvoiceRowAreStoredTogetherAndAnUpdateKeepsTipPed) {
  // Code 0 with the flag set to true asks for a new customer. The return value is the code it was
  // given, 1 here because the table is empty.
  const int cod = cliente::gravaCliente(main(), 0, true,
                                        {{QStringLiteral("NOME"), QStringLiteral("LOJA A")},
                                         {QStringLiteral("CGC"), QStringLiteral("11.222.333/0001-81")},
                                         {QStringLiteral("CEP"), QStringLiteral("01310-100")},
                                         {QStringLiteral("SITUACAO"), 2}},
                                        cliente::NotaFiscal{-1, QString()});
  EXPECT_EQ(cod, 1);
  // NOMEFAN is not among the fields passed, and a text column left out of a new customer is stored
  // as "..", not as null.
  EXPECT_EQ(texto(main(), QStringLiteral("select NOMEFAN from CLIENTE where CODIGO = 1")), QStringLiteral(".."));
  EXPECT_EQ(texto(main(), QStringLiteral("select CEP from CLIENTE where CODIGO = 1")), QStringLiteral("01310-100"));
  // The null QString passed as the e-mail follows the same rule: the invoice row exists and
  // carries "..".
  EXPECT_EQ(texto(main(), QStringLiteral("select EMAIL from CLINOTFISELE where CODCLI = 1")), QStringLiteral(".."));
  EXPECT_EQ(conta(main(), QStringLiteral("select SITNOT from CLINOTFISELE where CODCLI = 1")), -1);

  // marks set by list windows and TIPPED written by the exchange
  exec(main(), QStringLiteral("update CLIENTE set TIPPED = 7, SELECIONADO = 1 where CODIGO = 1"));
  // Only NOME is passed, yet two other columns are in play: TIPPED must keep its 7, while
  // SELECIONADO must fall back to 0 although it is not in the list either.
  EXPECT_EQ(cliente::gravaCliente(main(), 1, false, {{QStringLiteral("NOME"), QStringLiteral("LOJA B")}},
                                  cliente::NotaFiscal{1, QStringLiteral("nfe@loja.com")}),
            1);
  EXPECT_EQ(conta(main(), QStringLiteral("select TIPPED from CLIENTE where CODIGO = 1")), 7);
  EXPECT_EQ(conta(main(), QStringLiteral("select SELECIONADO from CLIENTE where CODIGO = 1")), 0);
  EXPECT_EQ(texto(main(), QStringLiteral("select NOME from CLIENTE where CODIGO = 1")), QStringLiteral("LOJA B"));
  // The second save has to find the invoice row written by the first one and change it. A count of
  // 2 would mean it inserted again.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLINOTFISELE")), 1);
  EXPECT_EQ(conta(main(), QStringLiteral("select SITNOT from CLINOTFISELE where CODCLI = 1")), 1);
  // an update of a customer deleted meanwhile stores nothing
  EXPECT_EQ(cliente::gravaCliente(main(), 9, false, {{QStringLiteral("NOME"), QStringLiteral("X")}},
                                  cliente::NotaFiscal{0, QStringLiteral("x@y.z")}),
            0);
  // The return value 0 says that no customer 9 was there to update. The invoice row must then be
  // skipped as well, or it would belong to nobody.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLINOTFISELE where CODCLI = 9")), 0);
}

TEST_F(CustomerData, ARefusedInvoiceRowLeavesNoCustomerBehind) {
  // an e-mail longer than its column fails the second statement of the save
  EXPECT_THROW(cliente::gravaCliente(main(), 0, true, {{QStringLiteral("NOME"), QStringLiteral("LOJA")}},
                                     cliente::NotaFiscal{-1, QString(60, QLatin1Char('a'))}),
               db::Error);
  // The customer insert comes before the invoice row, so it had already run when the 60-letter
  // e-mail was refused. A count of 0 means both statements share one transaction.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE")), 0);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLINOTFISELE")), 0);
}

TEST_F(CustomerData, SatelliteRowsTakeTheNextSequenceOfTheirCustomer) {
  cliente(5, QStringLiteral("LOJA"));
  exec(main(), QStringLiteral("insert into CLIBAN (CODCLI, SEQ, BANCO) values (5, 1, 'A')"));
  // The gap at 2 is deliberate. The next sequence is the highest plus one, 3 + 1 = 4; counting the
  // rows would give 3, which is taken, and filling the gap would give 2.
  exec(main(), QStringLiteral("insert into CLIBAN (CODCLI, SEQ, BANCO) values (5, 3, 'B')"));
  // Sequence 0 asks for a new row and the sequence chosen is returned. A sequence other than 0
  // names the row to update, as the next save does with 1.
  EXPECT_EQ(cliente::gravaSatelite(main(), QStringLiteral("CLIBAN"), 5, 0, {{QStringLiteral("BANCO"), QStringLiteral("ITAU")}}),
            4);
  EXPECT_EQ(texto(main(), QStringLiteral("select AGENCIA from CLIBAN where CODCLI = 5 and SEQ = 4")), QStringLiteral(".."));
  // an edited row is updated in place
  EXPECT_EQ(cliente::gravaSatelite(main(), QStringLiteral("CLIBAN"), 5, 1, {{QStringLiteral("BANCO"), QStringLiteral("BB")}}),
            1);
  EXPECT_EQ(texto(main(), QStringLiteral("select BANCO from CLIBAN where CODCLI = 5 and SEQ = 1")), QStringLiteral("BB"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIBAN")), 3);
  // Numbering runs per table as well as per customer: customer 5 already has sequence 4 in CLIBAN,
  // but its first CLISOC row gets 1.
  EXPECT_EQ(cliente::gravaSatelite(main(), QStringLiteral("CLISOC"), 5, 0,
                                   {{QStringLiteral("ACIONISTA"), QStringLiteral("JOSE")},
                                    {QStringLiteral("PERCAP"), 12.5},
                                    {QStringLiteral("CNPF"), QStringLiteral("529.982.247-25")}}),
            1);
  EXPECT_DOUBLE_EQ(db::scalar(main(), QStringLiteral("select PERCAP from CLISOC"))->toDouble(), 12.5);
  // Sequences 1, 3 and 4 exist at this point, so removing 3 leaves two rows.
  cliente::eliminaSatelite(main(), QStringLiteral("CLIBAN"), 5, 3);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIBAN")), 2);
  // a customer without a code gets no rows
  EXPECT_THROW(cliente::gravaSatelite(main(), QStringLiteral("CLIBAN"), 0, 0, {}), db::Error);
}

TEST_F(CustomerData, AFinancialSheetTheWindowDidNotLoadIsNotOverwritten) {
  cliente(2, QStringLiteral("LOJA"));
  cliente::Complemento c;
  c.credito = core::Money::fromDouble(1500.5);
  c.datFun = QDate(1999, 5, 1);
  // The flag tells whether the caller had loaded an existing sheet. With false the sheet is
  // inserted, and if one is already there the result is JaIncluso.
  EXPECT_EQ(cliente::gravaComplemento(main(), 2, false, c), cliente::ResultadoComplemento::Gravado);
  EXPECT_EQ(texto(main(), QStringLiteral("select JUNCOM from CLICOMFIC where CODCLI = 2")), QStringLiteral(".."));
  // The credit changes from 1500.5 to 10 between saves, so the stored amount tells which save took
  // effect: still 1500.5 after the refused one, 10 after the one made with true.
  c.credito = core::Money::fromDouble(10);
  EXPECT_EQ(cliente::gravaComplemento(main(), 2, false, c), cliente::ResultadoComplemento::JaIncluso);
  EXPECT_DOUBLE_EQ(db::scalar(main(), QStringLiteral("select CREDITO from CLICOMFIC"))->toDouble(), 1500.5);
  EXPECT_EQ(cliente::gravaComplemento(main(), 2, true, c), cliente::ResultadoComplemento::Gravado);
  EXPECT_DOUBLE_EQ(db::scalar(main(), QStringLiteral("select CREDITO from CLICOMFIC"))->toDouble(), 10.0);
}

TEST_F(CustomerData, DeletingACustomersOrdersLeavesNoOrphanRowsAndTouchesNoOtherCustomer) {
  cliente(1, QStringLiteral("UM"));
  cliente(2, QStringLiteral("DOIS"));
  pedido(100, 1);
  pedido(101, 1);
  pedido(200, 2);
  // This is an ASSERT because the zero counts after the deletion would prove nothing if pedido()
  // had created no rows.
  ASSERT_EQ(linhasDoPedido(100), 6);
  // The return value is the number of orders deleted, 100 and 101, not the number of rows.
  EXPECT_EQ(cliente::eliminaPedidosCliente(inst.dm(), 1), 2);
  EXPECT_EQ(linhasDoPedido(100), 0);
  EXPECT_EQ(linhasDoPedido(101), 0);
  EXPECT_EQ(linhasDoPedido(200), 6);
  // a customer without orders: nothing to do
  EXPECT_EQ(cliente::eliminaPedidosCliente(inst.dm(), 1), 0);
}

TEST_F(CustomerData, ACustomerWithHundredsOfOrdersLosesThemAll) {
  cliente(1, QStringLiteral("UM"));
  cliente(2, QStringLiteral("DOIS"));
  // more orders than one statement deletes at a time
  db::Query capped(main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (:P, :C, 1)"));
  // :P appears twice, so one bind fills both Seq and NrPedido, and a title carries the number of
  // its order in both columns.
  db::Query debcli(trans(), QStringLiteral("insert into DEBCLI (Representada, Seq, DataVencimento, Valor, NrPedido, "
                                           "Situacao, SaldoPedido, CodCli, CodVen, Tipo) values (1, :P, '2024-02-10', "
                                           "1, :P, 0, 0, :C, 1, 0)"));
  for (int p = 1; p <= 502; ++p) {
    // Orders 1 to 501 belong to customer 1 and order 502 to customer 2, so the row that must
    // survive sits right behind the last one to be deleted.
    const int c = p == 502 ? 2 : 1;
    capped.bind(QStringLiteral("P"), p).bind(QStringLiteral("C"), c).exec();
    debcli.bind(QStringLiteral("P"), p).bind(QStringLiteral("C"), c).exec();
  }
  EXPECT_EQ(cliente::eliminaPedidosCliente(inst.dm(), 1), 501);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED")), 1);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from DEBCLI")), 1);
  EXPECT_EQ(conta(trans(), QStringLiteral("select NRPEDIDO from DEBCLI")), 502);
}

TEST_F(CustomerData, ADeletionThatFailsInEitherDatabaseRemovesNothing) {
  cliente(1, QStringLiteral("UM"));
  pedido(100, 1);
  pedido(101, 1);
  // another workstation is changing a title of order 101
  const auto arq = data::readArqDir(inst.folder());
  db::Connection outra(QStringLiteral("OutraEstacao"));
  outra.open(data::databaseLocation(arq->transDb), QStringLiteral("masterkey"));
  // The update stays uncommitted in a transaction of its own, which keeps the title of order 101
  // locked. It needs a second connection, since a transaction does not conflict with itself.
  outra.begin();
  db::execute(outra, QStringLiteral("update DEBCLI set VALOR = 50 where NRPEDIDO = 101"));
  EXPECT_THROW(cliente::eliminaPedidosCliente(inst.dm(), 1), db::Error);
  EXPECT_THROW(cliente::eliminaCliente(inst.dm(), 1), db::Error);
  // The rollback releases the title, and without it the last deletion would fail like the two
  // before.
  outra.rollback();
  // Order 100 was not locked by anyone. It must still have its 6 rows, because the failure on
  // order 101 undoes the whole deletion.
  EXPECT_EQ(linhasDoPedido(100), 6);
  EXPECT_EQ(linhasDoPedido(101), 6);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE")), 1);
  // once the other workstation is done, the deletion goes through
  cliente::eliminaCliente(inst.dm(), 1);
  EXPECT_EQ(linhasDoPedido(100) + linhasDoPedido(101), 0);
}

TEST_F(CustomerData, DeletingACustomerTakesEverythingThatCarriesItsCode) {
  cliente(3, QStringLiteral("TRES"));
  cliente(4, QStringLiteral("QUATRO"));
  pedido(300, 3);
  // Customer 4 gets the same satellite rows as customer 3, so a delete that forgets its condition
  // is noticed.
  for (int c : {3, 4}) {
    const QString n = QString::number(c);
    exec(main(), QStringLiteral("insert into CLIBAN (CODCLI, SEQ) values (%1, 1)").arg(n));
    exec(main(), QStringLiteral("insert into CLIREFCOM (CODCLI, SEQ) values (%1, 1)").arg(n));
    exec(main(), QStringLiteral("insert into CLISOC (CODCLI, SEQ) values (%1, 1)").arg(n));
    exec(main(), QStringLiteral("insert into CLICOMFIC (CODCLI) values (%1)").arg(n));
    exec(main(), QStringLiteral("insert into CLINOTFISELE (CODCLI, SITNOT) values (%1, 0)").arg(n));
    exec(main(), QStringLiteral("insert into CLIOBS (CODIGO, CODREP) values (%1, 0)").arg(n));
    // One arg() call replaces both %1 marks, so the row's ID equals the customer code and the two
    // customers do not collide.
    exec(main(), QStringLiteral("insert into TELMAR (ID, CODCLI) values (%1, %1)").arg(n));
    exec(main(), QStringLiteral("insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (1, %1, 'X')").arg(n));
    exec(trans(), QStringLiteral("insert into SEGCLI values (%1, 1, 'CALCADOS')").arg(n));
  }
  // a contact of the customer, and one of the manufacturer with the same code
  exec(main(), QStringLiteral("insert into CONTATOS values (1, 1, 3, 'ANA', '..', '..', '..', '..', '..', '00/00', '..')"));
  // The second column tells whose contact it is, 1 for a customer and 0 for a manufacturer. Both
  // rows carry code 3, so deleting by code alone would take RUI too.
  exec(main(), QStringLiteral("insert into CONTATOS values (2, 0, 3, 'RUI', '..', '..', '..', '..', '..', '00/00', '..')"));
  cliente::eliminaCliente(inst.dm(), 3);
  for (const char* t : {"CLIBAN", "CLIREFCOM", "CLISOC", "CLICOMFIC", "CLINOTFISELE", "TELMAR"})
    EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from %1 where CODCLI = 3").arg(QLatin1String(t))), 0) << t;
  // CLIOBS and NUMCLI name the customer column differently, CODIGO and CODIGOCLIENTE, which keeps
  // them out of the loop above.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIOBS where CODIGO = 3")), 0);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from NUMCLI where CODIGOCLIENTE = 3")), 0);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from SEGCLI where CODCLI = 3")), 0);
  EXPECT_EQ(texto(main(), QStringLiteral("select NOME from CONTATOS")), QStringLiteral("RUI"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE where CODIGO = 3")), 0);
  EXPECT_EQ(linhasDoPedido(300), 0);
  // the other customer keeps all of its rows
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIBAN where CODCLI = 4")), 1);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from SEGCLI where CODCLI = 4")), 1);
}

}  // namespace
