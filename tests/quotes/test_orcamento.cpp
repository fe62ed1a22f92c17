// The quote entry window typed as a user types it, on the order tests'
// installation: calculated against totals worked out by hand, turned into
// an order, copied, deleted and handed to the print and e-mail actions.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "../orders/Fixture.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentTables.h"
#include "docwindow/Acoes.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "quotes/Operacoes.h"
#include "quotes/RepIteDet004.h"

using namespace pedidos;

namespace {

// Opens real quote windows over Base's installation and drives them with key presses and clicks,
// as a user would. The helpers build on one another: abre shows a window, novo takes a number and
// saves the header, tipico adds items and discounts and calculates. The tests then read the rows
// back through main() and trans(), so what was stored is judged and not just what the window
// shows.
class Orcamento : public Base {
 protected:
  // Opening a second window destroys the one before it, because w is replaced; a reference from an
  // earlier call must not be used afterwards. The customer and number are set before show, so the
  // window has them when it first appears. A numero of 0 means a new quote; a stored number is
  // loaded when the user leaves the number field.
  TRepForDet004& abre(int cliente = 1, int numero = 0) {
    w = std::make_unique<TRepForDet004>();
    // The window belongs to w. If closing deleted it as well, it would be freed twice, and tests
    // could not read its fields after a close.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->CodCli = cliente;
    w->PedTra = numero;
    w->setTextoLabel12(QStringLiteral("Orçamento: LOJA AZUL"));
    w->show();
    // Focus checks and key presses depend on this being the active window, and processa lets the
    // pending events run before the caller looks at it.
    QApplication::setActiveWindow(w.get());
    processa();
    return *w;
  }
  // A new quote for manufacturer 10, its header saved with "GRAVA >> ITENS".
  int novo(TRepForDet004& j) {
    // The cursor must start in the number field, since pressing Return there is what asks for a
    // new number. The number is read before capaPadrao moves on through the header.
    EXPECT_EQ(foco(), j.Pedido);
    tecla(j.Pedido, Qt::Key_Return);
    const int n = j.Pedido->text().toInt();
    EXPECT_TRUE(j.DataPedido->hasFocus()) << nome(foco());
    capaPadrao(j);
    return n;
  }
  // The sandal in 2 + 3 pairs, the belt 10 with its cascade of 10 and 5 %,
  // 2 % over the total; calculated.
  int tipico(TRepForDet004& j) {
    // Returns the quote's number; it does not check that the calculation succeeded, so callers
    // test SitPed for 0 themselves. The belt's cascade is typed before its line is saved, and the
    // final discount before CalPedido, so that both enter the totals.
    const int n = novo(j);
    EXPECT_EQ(j.Tela1->currentIndex(), 1) << falas();
    item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("3")});
    grava(j);
    item(j, QStringLiteral("CINTO2"), QStringLiteral("."), {QStringLiteral("10")});
    EXPECT_TRUE(j.Desconto->hasFocus()) << nome(foco());
    // F2 opens the cascade entry from the discount field. The two percentages are entered in
    // order, Escape ends the list and Return leaves the field so that the line can be saved.
    tecla(j.Desconto, Qt::Key_F2);
    digitaEnter(j.PerMul, QStringLiteral("10"));
    digitaEnter(j.PerMul, QStringLiteral("5"));
    tecla(j.PerMul, Qt::Key_Escape);
    tecla(j.Desconto, Qt::Key_Return);
    grava(j);
    j.Tela1->setCurrentIndex(2);
    processa();
    j.PerMulFinL->click();
    processa();
    digitaEnter(j.PerMulFinCampo, QStringLiteral("2"));
    tecla(j.PerMulFinCampo, Qt::Key_Escape);
    j.CalPedido->click();
    processa();
    return n;
  }
  QString texto(db::Connection& c, const QString& sql) { return valor(c, sql).toString(); }
  db::Connection& m() { return main(); }
  // Every column of a row, by name.
  QVariantMap linha(const QString& sql) {
    // Column names are stored in upper case, so look-ups must use upper case too. No row gives an
    // empty map, which callers comparing rows check first: look-ups in an empty map yield invalid
    // values rather than an error.
    db::Query q(main(), sql);
    q.exec();
    QVariantMap out;
    if (!q.next()) return out;
    const data::Row r = data::Row::of(q);
    for (const QString& n : r.names()) out.insert(n.toUpper(), r.value(n));
    return out;
  }
  // Being a member of the derived fixture, the window is destroyed before Base's own members.
  std::unique_ptr<TRepForDet004> w;
};

TEST_F(Orcamento, TheWindowIsTheDocumentWindowWithTheQuotesCaptionsAndParts) {
  auto& j = abre();
  EXPECT_EQ(j.titleBand()->text(), QStringLiteral("Inclusão de orçamentos - 004"));
  EXPECT_EQ(j.Tela1->tabText(0), QStringLiteral("Capa orçamento"));
  EXPECT_EQ(j.Tela1->tabText(1), QStringLiteral("Itens do orçamento"));
  EXPECT_EQ(j.Tela1->tabText(2), QStringLiteral("Finaliza orçamento"));
  EXPECT_EQ(j.VerPed->text(), QStringLiteral("Visualiza Orc."));
  EXPECT_EQ(j.EnviaEmail->text(), QStringLiteral("Enviar por email"));
  EXPECT_EQ(j.UltPed->text(), QStringLiteral("Últimos orçam. - F3"));
  EXPECT_EQ(j.CicloPed->text(), QStringLiteral("TRANSFORMA EM PEDIDO"));
  // The caption is found through its buddy, the field it labels. The flag starts false, so a
  // missing label fails the test just as a wrong text does.
  bool legenda = false;
  for (QLabel* l : j.findChildren<QLabel*>())
    if (l->buddy() == j.Pedido) legenda = l->text() == QStringLiteral("Num. orçamento");
  EXPECT_TRUE(legenda);
  // The casts give the braced list one element type, which the range loop needs to deduce it.
  for (QWidget* x : {static_cast<QWidget*>(j.CadTra), static_cast<QWidget*>(j.ConPed), static_cast<QWidget*>(j.StatusPed),
                     static_cast<QWidget*>(j.SpeedButton51), static_cast<QWidget*>(j.DesPerMulNf),
                     static_cast<QWidget*>(j.SpeedButton34)})
    EXPECT_FALSE(x->isVisibleTo(&j)) << nome(x);

  // a new number comes from the quote headers and is reserved in ORCCONT
  db::execute(main(), QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (57, 1, 10)"));
  // Number 57 has a header and 58 is merely reserved, so the next one must look at both tables:
  // the higher of 57 and 58, plus 1, is 59.
  db::execute(main(), QStringLiteral("insert into ORCCONT (PEDIDO) values (58)"));
  tecla(j.Pedido, Qt::Key_Return);
  EXPECT_EQ(j.Pedido->text(), QStringLiteral("59"));
  // The reservation is made on leaving the field, before a header exists, and the orders' own
  // counter CONTPED stays untouched.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCCONT where PEDIDO = 59")), 1);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from CONTPED")), 0);
  // the close is refused while the quote is not calculated, with the quote's word
  j.SitPed = 999;
  // Earlier messages are dropped so that the check below sees what this close says.
  dlg.clear();
  j.close();
  processa();
  EXPECT_TRUE(j.isVisible());
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ORÇAMENTO NÃO FOI CALCULADO"))) << falas();
  j.SitPed = 0;
}

TEST_F(Orcamento, AQuoteIsTypedAndCalculatedToTheHandWorkedTotals) {
  // The manufacturer's standing note for quotes is switched on before the window opens; its text
  // must turn up in the saved quote's OBSERVACAO.
  db::execute(trans(), QStringLiteral("update REPRES set OBSORC = 1, OBSERVACAOORC = 'VALIDO POR 10 DIAS' where CODIGO = 10"));
  // the orders' purchase history: a quote shares numbers with orders, and
  // its calculation must leave the orders' lines alone
  for (int k = 1; k <= 20; ++k)
    db::execute(main(), QStringLiteral("insert into HISCLI (ID, CODCLI, CODPRO, PEDIDO, ITEM) values (%1, 1, 'A', %1, 1)")
                            .arg(k));
  auto& j = abre();
  const int n = tipico(j);
  // The history lines carry order numbers 1 to 20. If the quote's number were above 20, no line
  // would share it and the unchanged count below would prove nothing.
  ASSERT_LE(n, 20);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from HISCLI")), 20);
  ASSERT_EQ(j.SitPed, 0) << falas();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Cálculo efetuado!!"))) << falas();
  const QString h = QStringLiteral("select %1 from ORCCAP where PEDIDO = ") + QString::number(n);
  // by hand: A 5 pairs at 100 less 2 % = 98, plus 10 % IPI = 107,80;
  // C 10 at 50 less 10, 5 and 2 % = 41,895
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("VALORPEDIDO"))), M("957.95"));
  // The IPI is 10 % of 98 = 9,80 a pair, times 5 pairs = 49; the belt adds none. The order total
  // is thus 5 x 107,80 + 10 x 41,895 = 539 + 418,95 = 957,95.
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("TOTIPI"))), M("49"));
  // Gross 5 x 100 + 10 x 50 = 1000, less the net 490 + 418,95 = 908,95, leaves 91,05. The IPI is
  // not set against the discount.
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("TOTDES"))), M("91.05"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("QTDTOTAL"))), M("15"));
  EXPECT_EQ(conta(main(), h.arg(QStringLiteral("PEDIDOVENDEDOR"))), 0);
  EXPECT_TRUE(texto(main(), h.arg(QStringLiteral("OBSERVACAO"))).contains(QStringLiteral("VALIDO POR 10 DIAS")));
  // Two markers are filled in turn: the first arg replaces %1 with the column, the second replaces
  // %2 with the item.
  const QString i = QStringLiteral("select %1 from ORCCOR where PEDIDO = ") + QString::number(n) +
                    QStringLiteral(" and ITEM = %2");
  // The unit price stored on a line already includes the final 2 % and the IPI, not just the
  // line's own discounts.
  EXPECT_EQ(dinheiro(main(), i.arg(QStringLiteral("PRECOUNITARIO")).arg(1)), M("107.8"));
  EXPECT_EQ(dinheiro(main(), i.arg(QStringLiteral("PRECOUNITARIO")).arg(2)), M("41.895"));
  // The two rows are the belt's 10 and 5; the 2 % over the total is not kept in this table.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCPERMUL where PEDIDO = %1").arg(n)), 2);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from IMPPED")), 0);  // nothing in the order tables
  EXPECT_EQ(j.LTotPed->text(), QStringLiteral("R$ 957,95"));
}

TEST_F(Orcamento, AConvertedQuoteBecomesAnOrderRowByRow) {
  auto& j = abre();
  const int n = tipico(j);
  ASSERT_EQ(j.SitPed, 0) << falas();
  // Values that tell a copied column from a reset one: 77 and the 2 must reach the order, while
  // the 3 in PERCOMREP must arrive as 0.
  db::execute(main(), QStringLiteral("update ORCCAP set PEDIDOREP = 77, PERCOMREP = 3, PERCOMVEN = 2 where PEDIDO = %1").arg(n));
  // The order number is chosen as the quote number is: 120 is reserved, 121 has a header, so the
  // conversion must take 122.
  db::execute(trans(), QStringLiteral("insert into CONTPED (PEDIDO) values (120)"));
  db::execute(main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE) values (121, 1)"));
  // Read after the quote has been typed, so that the increase of 1 checked below is due to the
  // conversion alone.
  const int seq = conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10"));

  // not calculated: refused, nothing written
  j.SitPed = 999;
  dlg.clear();
  j.CicloPed->click();
  processa();
  // The whole list is compared, so the refusal must be the one thing said. The single CAPPED row
  // counted next is number 121 inserted above.
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("ORÇAMENTOO NÃO FOI CALCULADO")});
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED")), 1);
  j.SitPed = 0;

  // Typed into the window and not saved separately; the conversion itself has to carry this text
  // into the order's OBSERVACAO.
  j.ObsPed->setPlainText(QStringLiteral("ENTREGAR DE MANHA"));
  j.CicloPed->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Orçamento transformado em pedido: 122"))) << falas();
  // The conversion closes the window, yet its fields can still be read because w keeps the object
  // alive.
  EXPECT_EQ(j.PedidoGerado, 122);
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from CONTPED where PEDIDO = 122")), 1);
  EXPECT_EQ(conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), seq + 1);

  const QVariantMap orc = linha(QStringLiteral("select * from ORCCAP where PEDIDO = %1").arg(n));
  const QVariantMap ped = linha(QStringLiteral("select * from CAPPED where PEDIDO = 122"));
  ASSERT_FALSE(ped.isEmpty());
  // These columns must pass unchanged from the quote's header to the order's. The checks after the
  // loop cover those the order sets for itself: its sequence, today's date, the zeroed PERCOMREP
  // and its own BORDERO and SEL.
  for (const char* c : {"PEDIDOREP", "CODIGOVENDEDOR", "CODIGOCLIENTE", "CODIGOFORNECEDOR", "DATAENTREGA",
                        "CONDICAOPAGAMENTO", "VALORPEDIDO", "TOTIPI", "TOTDES", "DESMUL", "QTDTOTAL", "TOTSUBTRI",
                        "REFERENCIA", "PERCOMVEN", "COLECAO", "COMPRADOR"})
    EXPECT_EQ(ped.value(QString::fromLatin1(c)), orc.value(QString::fromLatin1(c))) << c;
  EXPECT_EQ(ped.value(QStringLiteral("PEDSEQREP")).toInt(), seq + 1);
  EXPECT_EQ(ped.value(QStringLiteral("DATAPEDIDO")).toDate(), QDate::currentDate());
  EXPECT_EQ(ped.value(QStringLiteral("PERCOMREP")).toDouble(), 0.0);
  EXPECT_EQ(ped.value(QStringLiteral("BORDERO")).toInt(), 0);
  EXPECT_EQ(ped.value(QStringLiteral("SEL")).toString(), QStringLiteral("."));
  EXPECT_TRUE(ped.value(QStringLiteral("OBSERVACAO")).toString().contains(QStringLiteral("ENTREGAR DE MANHA")));
  for (int item : {1, 2}) {
    const QVariantMap a = linha(QStringLiteral("select * from ORCCOR where PEDIDO = %1 and ITEM = %2").arg(n).arg(item));
    // Not const, because take removes PEDIDO, the one column allowed to differ. The loop walks the
    // order line's remaining columns and compares them by name with the quote line, so a column
    // found just in ORCCOR is not asked for.
    QVariantMap b = linha(QStringLiteral("select * from IMPPED where PEDIDO = 122 and ITEM = %1").arg(item));
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(b.take(QStringLiteral("PEDIDO")).toInt(), 122);
    for (auto it = b.cbegin(); it != b.cend(); ++it) EXPECT_EQ(it.value(), a.value(it.key())) << it.key().toStdString();
  }
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PERMUL where PEDIDO = 122 and ITEM = 2")), 2);
  // SEQ keeps the order of typing: 10 was first, 5 second. The final discount has its own
  // sequence, starting at 1.
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select PERCENTUAL from PERMUL where PEDIDO = 122 and SEQ = 2")), M("5"));
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select PERCENTUAL from PERMULFIN where PEDIDO = 122 and SEQ = 1")), M("2"));
  // The quote's BORDERO receives the number of the order it became, 122, which the reopened window
  // reports in its status label.
  EXPECT_EQ(conta(main(), QStringLiteral("select BORDERO from ORCCAP where PEDIDO = %1").arg(n)), 122);
  // Trimmed so that a stored space also counts as blank.
  EXPECT_EQ(texto(main(), QStringLiteral("select SEL from ORCCAP where PEDIDO = %1").arg(n)).trimmed(), QString());

  // the quote stays; reopened, it says which order it became
  auto& r = abre(1, n);
  // j refers to a window that no longer exists here, so the rest uses r. Return in the number
  // field is what loads the stored quote.
  tecla(r.Pedido, Qt::Key_Return);
  EXPECT_EQ(r.Cond, 1);
  EXPECT_TRUE(r.LStatus->isVisible());
  EXPECT_EQ(r.LStatus->text(), QStringLiteral("Foi para ped.:122"));
}

TEST_F(Orcamento, AConversionThatFailsWritesNothingAndGivesTheNumberBack) {
  // Calls the operations directly, without a window. The header names a manufacturer that does not
  // exist while the item row is present, so the failure comes from the header's data.
  db::execute(main(), QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (5, 1, 99)"));
  db::execute(main(), QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, SEQ, ITEM, PRODUTO, COR, QTDTOTAL) values (5, 10, 1, 1, 1, 1, 'X', '.', 1)"));
  EXPECT_THROW(quotes::transformaEmPedido(dm(), 5, 1, QString()), documents::Error);  // manufacturer 99 is missing
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED")), 0);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from IMPPED")), 0);
  // The order's number is read through trans() and its rows through main(); after a failure
  // neither may show a trace, and the quote's BORDERO must still be 0.
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from CONTPED")), 0);
  EXPECT_EQ(conta(main(), QStringLiteral("select BORDERO from ORCCAP where PEDIDO = 5")), 0);
  EXPECT_THROW(docwindow::operacoes::copiaPedido(dm(), documents::quoteKind(), 5, quotes::opcoesCopia(1, QString())),
               documents::Error);
  // The one header left is the source itself, and the failed copy has not kept a number in
  // ORCCONT.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCCAP")), 1);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCCONT")), 0);
}

TEST_F(Orcamento, AQuoteIsCopiedForTheCustomerChosenAndDeletedWhole) {
  auto& j = abre();
  const int n = tipico(j);
  ASSERT_EQ(j.SitPed, 0) << falas();
  // The copy rounds to whole quantities: 12,5 must become 12 and 12,6 must become 13, so a half is
  // not simply rounded up.
  db::execute(main(), QStringLiteral("update ORCCOR set QTDTOTAL = 12.5 where PEDIDO = %1 and ITEM = 1").arg(n));
  db::execute(main(), QStringLiteral("update ORCCOR set QTDTOTAL = 12.6 where PEDIDO = %1 and ITEM = 2").arg(n));
  // Set to non-zero values so that the zeros expected in the copy show a real reset.
  db::execute(main(), QStringLiteral("update ORCCAP set TABIND = 4, REDESPACHE = 4, PEDIDOREP = 9 where PEDIDO = %1").arg(n));
  db::execute(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (3, 'LOJA INATIVA', 1)"));
  int escolhido = 3;
  // The customer lookup is replaced by a plain dialog that hands over its choice in the Escolha
  // property. It captures escolhido by reference, so changing the variable changes the next answer
  // without registering again; the entry must be removed before the variable goes out of scope.
  app::WindowRegistry::instance().add(31, [&escolhido] {
    auto* d = new QDialog;
    d->setProperty("CliPos", 0);
    d->setProperty("ConAti", 0);
    d->setProperty("Escolha", QVariantMap{{QStringLiteral("CODIGO"), escolhido}});
    return d;
  });
  // Taken before both attempts: the refused copy must not use up a sequence number, since the
  // accepted one still has to get seq + 1.
  const int seq = conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10"));

  // an inactive customer: nothing copied
  dlg.clear();
  j.SpeedButton33->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!"))) << falas();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCCAP")), 1);
  EXPECT_TRUE(j.Pedido->hasFocus());
  tecla(j.Pedido, Qt::Key_Return);  // the quote loaded again

  // the blocked customer 2 is accepted
  escolhido = 2;
  j.SpeedButton33->click();
  processa();
  const int c = j.Pedido->text().toInt();
  ASSERT_EQ(c, n + 1) << falas();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!")));
  // The field shows the manufacturer's new sequence number, while the row holds it in PEDSEQREP
  // and has 0 in PEDIDOREP.
  EXPECT_EQ(j.PedidoRep->text(), QString::number(seq + 1));
  const QVariantMap a = linha(QStringLiteral("select * from ORCCAP where PEDIDO = %1").arg(n));
  const QVariantMap b = linha(QStringLiteral("select * from ORCCAP where PEDIDO = %1").arg(c));
  EXPECT_EQ(b.value(QStringLiteral("CODIGOCLIENTE")).toInt(), 2);
  EXPECT_EQ(b.value(QStringLiteral("PEDSEQREP")).toInt(), seq + 1);
  EXPECT_EQ(b.value(QStringLiteral("TABIND")).toInt(), 0);
  EXPECT_EQ(b.value(QStringLiteral("REDESPACHE")).toInt(), 0);
  EXPECT_EQ(b.value(QStringLiteral("PEDIDOREP")).toInt(), 0);
  EXPECT_EQ(b.value(QStringLiteral("TABELA")).toString(), QStringLiteral("."));
  // Header amounts are copied as stored, not worked out again from the rounded lines: VALORPEDIDO
  // remains equal to the source's although the lines now hold 12 and 13.
  for (const char* col : {"VALORPEDIDO", "TOTDES", "TOTIPI", "CONDICAOPAGAMENTO", "DATAENTREGA", "DESMUL"})
    EXPECT_EQ(b.value(QString::fromLatin1(col)), a.value(QString::fromLatin1(col))) << col;
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select QTDTOTAL from ORCCOR where PEDIDO = %1 and ITEM = 1").arg(c)), M("12"));
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select QTDTOTAL from ORCCOR where PEDIDO = %1 and ITEM = 2").arg(c)), M("13"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCPERMUL where PEDIDO = %1").arg(c)), 2);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCPERMULFIN where PEDIDO = %1").arg(c)), 1);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCCONT where PEDIDO = %1").arg(c)), 1);
  // leaving the number field loads the copy
  tecla(j.Pedido, Qt::Key_Return);
  EXPECT_EQ(j.Cond, 1);
  // Loading the copy also moves the window to the customer it was made for.
  EXPECT_EQ(j.CodCli, 2);
  app::WindowRegistry::instance().remove(31);

  // deletion: No keeps everything; Yes takes the quote whole and leaves an
  // order of the same number alone
  db::execute(main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE) values (%1, 1)").arg(c));
  // A discount row for a product and item that match no line of the quote. Deleting by line would
  // leave it behind, so the deletion has to go by the quote's number.
  db::execute(main(), QStringLiteral("insert into ORCPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                     "(%1, 999999, 'OUTRO', '*', 1, 3)").arg(c));
  // The queued No answers the next question. On the second attempt nothing is queued, and the
  // dialog's default answer lets the deletion proceed.
  dlg.queue(QVariant::fromValue(ui::Answer::No));
  j.EliminaOrc->click();
  processa();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCCAP where PEDIDO = %1").arg(c)), 1);
  // The window must be back in the number field after No, because the Return that follows reloads
  // the quote for the second attempt.
  ASSERT_TRUE(j.Pedido->hasFocus());
  tecla(j.Pedido, Qt::Key_Return);
  dlg.clear();
  j.EliminaOrc->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Pedido eliminado!!!!!"))) << falas();
  for (const char* t : {"ORCCAP", "ORCCOR", "ORCPERMUL", "ORCPERMULFIN"})
    EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from %1 where PEDIDO = %2").arg(QLatin1String(t)).arg(c)), 0) << t;
  // Quotes and orders are numbered independently, so an order may bear the same number and must
  // survive.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED where PEDIDO = %1").arg(c)), 1);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCCOR where PEDIDO = %1").arg(n)), 2);  // the source stays
  EXPECT_EQ(j.Tela1->currentIndex(), 0);
}

TEST_F(Orcamento, ACancellationKeepsWhoWhyAndWhenUntilUndoneAndTheCustomerIsChanged) {
  auto& j = abre();
  const int n = tipico(j);
  ASSERT_EQ(j.SitPed, 0) << falas();
  const QString h = QStringLiteral("select %1 from ORCCAP where PEDIDO = ") + QString::number(n);
  j.CancelaOrc->click();
  processa();
  // Checked with ASSERT because the steps below fill in this panel.
  ASSERT_TRUE(j.operacoes().TelCan->isVisible());
  EXPECT_EQ(j.operacoes().DataCanPed->date(), QDate::currentDate());
  // nobody chosen: CANCELADO 3
  j.operacoes().DataCanPed->setDate(QDate(2026, 3, 4));
  j.operacoes().CanObs->setText(QStringLiteral("PRECO ALTO"));
  j.operacoes().SpeedButton53->click();
  processa();
  EXPECT_FALSE(j.operacoes().TelCan->isVisible());
  // BORDERO 3 marks the quote as cancelled, and CANCELADO records by whom; with no one chosen that
  // is 3 as well, so the two columns are checked separately.
  EXPECT_EQ(conta(main(), h.arg(QStringLiteral("BORDERO"))), 3);
  EXPECT_EQ(conta(main(), h.arg(QStringLiteral("CANCELADO"))), 3);
  EXPECT_EQ(texto(main(), h.arg(QStringLiteral("MOTIVO"))), QStringLiteral("PRECO ALTO"));
  // shown again as recorded; the manufacturer cancelled
  j.CancelaOrc->click();
  processa();
  // The panel must show the recorded date and reason on reopening, not today's date as on the
  // first cancellation.
  EXPECT_EQ(j.operacoes().DataCanPed->date(), QDate(2026, 3, 4));
  EXPECT_EQ(j.operacoes().CanObs->text(), QStringLiteral("PRECO ALTO"));
  // Index 2 is stored as 6, against 3 for no choice; saving again overwrites the earlier record.
  j.operacoes().QUEM->setItemIndex(2);
  j.operacoes().SpeedButton53->click();
  processa();
  EXPECT_EQ(conta(main(), h.arg(QStringLiteral("CANCELADO"))), 6);
  // an invalid date stores nothing and puts today back
  j.CancelaOrc->click();
  processa();
  EXPECT_EQ(j.operacoes().QUEM->itemIndex(), 2);
  // The choice is changed along with the date being emptied, so a save that went through by
  // mistake would alter the stored 6.
  j.operacoes().QUEM->setItemIndex(0);
  j.operacoes().DataCanPed->clear();
  dlg.clear();
  j.operacoes().SpeedButton53->click();
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("DATA DE CANCELAMENTO INVÁLIDA!!!!")});
  // The field returns to today, not to the recorded 4 March 2026, and the panel can be used
  // further.
  EXPECT_EQ(j.operacoes().DataCanPed->date(), QDate::currentDate());
  EXPECT_EQ(conta(main(), h.arg(QStringLiteral("CANCELADO"))), 6);
  // Undoing takes BORDERO from 3 to 1, clears CANCELADO, leaves a single space in MOTIVO and
  // removes the row from ORCCAN.
  j.operacoes().SpeedButton54->click();
  processa();
  EXPECT_EQ(conta(main(), h.arg(QStringLiteral("BORDERO"))), 1);
  EXPECT_EQ(conta(main(), h.arg(QStringLiteral("CANCELADO"))), 0);
  EXPECT_EQ(texto(main(), h.arg(QStringLiteral("MOTIVO"))), QStringLiteral(" "));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCCAN")), 0);
  // the panel leaves the focus in the number field, whose exit loads the quote again
  ASSERT_TRUE(j.Pedido->hasFocus());
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Cond, 1);

  // another customer: No keeps the quote's, Yes moves it
  app::WindowRegistry::instance().add(31, [] {
    auto* d = new QDialog;
    d->setProperty("CliPos", 0);
    d->setProperty("Escolha", QVariantMap{{QStringLiteral("CODIGO"), 2}});
    return d;
  });
  // Answers are used in the order queued. The lookup dialog takes one too, so without this entry
  // it would consume the No meant for the confirmation.
  dlg.queue(QVariant(0));  // the lookup
  dlg.queue(QVariant::fromValue(ui::Answer::No));
  j.TrocaCli->click();
  processa();
  EXPECT_EQ(conta(main(), h.arg(QStringLiteral("CODIGOCLIENTE"))), 1);
  // the window stays on the quote's own customer
  EXPECT_EQ(j.CodCli, 1);
  // The second attempt has nothing queued and runs on the default answers, which accept the
  // change.
  dlg.clear();
  j.TrocaCli->click();
  processa();
  app::WindowRegistry::instance().remove(31);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("TROCA DE CLIENTE EFETIVADA NO ORÇAMENTO"))) << falas();
  EXPECT_EQ(conta(main(), h.arg(QStringLiteral("CODIGOCLIENTE"))), 2);
}

TEST_F(Orcamento, PreviewAndEmailHandTheQuoteKindToTheDocumentActions) {
  auto& j = abre();
  const int n = tipico(j);
  ASSERT_EQ(j.SitPed, 0) << falas();
  // The actions are shared by the whole program, so they are saved here and put back before the
  // checks. Left in place, the recorders would hold a reference to this test's list after it is
  // gone.
  const docwindow::AcoesDocumento antes = docwindow::acoes();
  QStringList chamadas;
  // Builds a recorder that notes its label, the kind's name, the number and the layout. For quote
  // 7 with layout 0, printing gives "imprime orçamento 7 0".
  auto registra = [&chamadas](const char* o) {
    return [&chamadas, o](const documents::DocumentKind& k, int pedido, int layout) {
      chamadas << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(o), k.name).arg(pedido).arg(layout);
    };
  };
  docwindow::acoes().imprime = registra("imprime");
  docwindow::acoes().enviaEmail = registra("email");
  // The PDF action takes a fourth argument, which is dropped here so that the same recorder can
  // serve it.
  docwindow::acoes().copiaPdf = [pdf = registra("pdf")](const documents::DocumentKind& k, int pedido, int layout,
                                                        bool) { pdf(k, pedido, layout); };
  j.VerPed->click();
  j.EnviaEmail->click();
  j.CopPdf->click();
  processa();
  // Restored after processa, so that calls still waiting in the event queue reach the recorders.
  docwindow::acoes() = antes;
  const QString l = QString::number(j.TipRel->currentIndex());
  // Comparing the whole list checks the order of the clicks, that no action ran twice, and that
  // the layout passed is the one selected in TipRel.
  EXPECT_EQ(chamadas, (QStringList{QStringLiteral("imprime orçamento %1 ").arg(n) + l,
                                   QStringLiteral("email orçamento %1 ").arg(n) + l,
                                   QStringLiteral("pdf orçamento %1 ").arg(n) + l}));
  // after the e-mail the quote is loaded again
  EXPECT_EQ(j.Cond, 1);
}

}  // namespace
