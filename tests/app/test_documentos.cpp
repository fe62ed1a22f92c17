// New documents for the customer under the cursor of the main list: the
// checks before the entry window opens (its stand-in here).
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "JanelaPrincipal.h"
#include "app/Menu.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/DataGrid.h"

using testapp::Registered;
using testapp::StartedMainWindow;

namespace {

const QString kSemCliente = QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente");
const QString kSemCnpj = QStringLiteral("É OBRIGATÓRIO COLOCAR UM CNPJ VÁLIDO NO USUÁRIO DO SISTEMA");

class Documentos : public StartedMainWindow {
 protected:
  void SetUp() override {
    StartedMainWindow::SetUp();
    w->atualizaMenu();
  }
  // Replaces row 1 of USUARIO. The delete comes first so that a test can call this again with
  // another number and still have a single row 1.
  void firma(const QString& cgc) {
    auto& trans = data::DataModule::instance()->trans();
    db::execute(trans, QStringLiteral("delete from USUARIO where CODIGO = 1"));
    db::Query q(trans, QStringLiteral("insert into USUARIO (CODIGO, CGC) values (1, :G)"));
    q.bind(QStringLiteral("G"), cgc).exec();
  }
  // Finds the button by its name, which lets tests loop over a list of starters.
  void click(const char* controle) { w->controle(QString::fromLatin1(controle))->click(); }
  Registered reg{4, 37, 67, 85, 108};
};

}  // namespace

// BIA is the second customer, so a starter that took the first row instead of the cursor's would
// show ANA or code 1 and fail.
TEST_F(Documentos, EachStarterOpensItsWindowForTheCurrentCustomer) {
  addCustomer(1, "ANA");
  addCustomer(2, "BIA");
  onCustomer(2);
  click("LbFazPed");
  click("SDBFazOrc");
  click("LbFazGar");
  click("LBFazBon");
  click("SBPed");
  // A log line holds the window's number, how it was opened, the order number handed over (0 for a
  // new document) and the title. The load order test below shows the same place filled with 77.
  EXPECT_EQ(reg.log, (QStringList{QStringLiteral("37 modeless 0 Pedido: BIA"), QStringLiteral("4 modeless 0 Orçamento: BIA"),
                                  QStringLiteral("67 modeless 0 Garantia: BIA"),
                                  QStringLiteral("85 modeless 0 Bonificação: BIA"), QStringLiteral("108 modeless 0 ")}));
  // The four entry windows receive the customer as CodCli; 108 receives him as CodCliFil, together
  // with Pelo001 set to 1.
  for (int n : {37, 4, 67, 85}) EXPECT_EQ(app::WindowRegistry::instance().openInstance(n)->property("CodCli").toInt(), 2);
  QDialog* pedidos = app::WindowRegistry::instance().openInstance(108);
  EXPECT_EQ(pedidos->property("CodCliFil").toInt(), 2);
  EXPECT_EQ(pedidos->property("Pelo001").toInt(), 1);
  EXPECT_EQ(w->sessao().CodCliGuarda, 2);
  EXPECT_TRUE(dlg.texts().isEmpty());
}

// The third argument of addCustomer is the situation, where 2 means blocked. The question asks
// whether to cancel, so Yes stops the document, while No and also Cancel let it open.
TEST_F(Documentos, ABlockedCustomerIsAskedAboutFirst) {
  addCustomer(1, "ANA", 2);
  onCustomer(1);
  struct Case {
    ui::Answer answer;
    bool opens;
  } cases[] = {{ui::Answer::Yes, false}, {ui::Answer::No, true}, {ui::Answer::Cancel, true}};
  for (const auto& c : cases) {
    dlg.clear();
    dlg.queue(int(c.answer));
    click("LbFazPed");
    ASSERT_EQ(dlg.records().size(), 2);
    EXPECT_EQ(dlg.records()[0].text, QStringLiteral("ESTE CLIENTE ESTÁ BLOQUEADO"));
    EXPECT_EQ(dlg.records()[1].text, QStringLiteral("Cancela Pedido?"));
    QDialog* order = app::WindowRegistry::instance().openInstance(37);
    EXPECT_EQ(order != nullptr, c.opens) << int(c.answer);
    // An order window left open would be found again in the next round and hide whether that
    // answer opened one.
    if (order) order->close();
    QApplication::processEvents();
  }
  dlg.clear();
  dlg.queue(int(ui::Answer::Yes));
  click("SBOrc");
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("ESTE CLIENTE ESTÁ BLOQUEADO"), QStringLiteral("Cancela Orçamento?")}));
  EXPECT_EQ(app::WindowRegistry::instance().openInstance(4), nullptr);
}

// Situation 3 passes without a question. The table is then changed behind the list's back, so the
// second click can ask only if the situation is read from the table at that moment.
TEST_F(Documentos, TheSituationIsReadWhenTheDocumentStarts) {
  addCustomer(1, "ANA", 3);  // a prospect: no question
  onCustomer(1);
  click("LbFazPed");
  EXPECT_TRUE(dlg.texts().isEmpty());
  app::WindowRegistry::instance().openInstance(37)->close();
  QApplication::processEvents();
  // blocked by another workstation since the list was read
  db::execute(main(), QStringLiteral("update CLIENTE set SITUACAO = 2 where CODIGO = 1"));
  dlg.queue(int(ui::Answer::Yes));
  click("LbFazPed");
  EXPECT_EQ(dlg.texts().value(0), QStringLiteral("ESTE CLIENTE ESTÁ BLOQUEADO"));
  EXPECT_EQ(app::WindowRegistry::instance().openInstance(37), nullptr);
}

TEST_F(Documentos, ACustomerDeletedMeanwhileStartsNothing) {
  addCustomer(1, "ANA");
  for (const char* c : {"LbFazPed", "SDBFazOrc", "LbFazGar", "LBFazBon", "SBPed"}) {
    // Put back in each round, because the previous one deleted him; customer 1 stays as the row
    // the cursor falls back to.
    addCustomer(2, "BIA");
    onCustomer(2);
    // another workstation deletes him; this list still shows him
    db::execute(main(), QStringLiteral("delete from CLIENTE where CODIGO = 2"));
    dlg.clear();
    click(c);
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral(
                               "Este cliente não existe mais (foi eliminado) - a lista foi atualizada")})
        << c;
    EXPECT_EQ(w->currentCustomerCode(), 1);  // the list read again
  }
  EXPECT_TRUE(reg.log.isEmpty());
}

TEST_F(Documentos, WithNoCustomerNothingStarts) {
  for (const char* c : {"LbFazPed", "SDBFazOrc", "LbFazGar", "LBFazBon", "SBPed"}) {
    dlg.clear();
    click(c);
    EXPECT_EQ(dlg.texts(), QStringList{kSemCliente}) << c;
  }
  EXPECT_TRUE(reg.log.isEmpty());
}

// With the empty number, all four clicks bring up the firm window 021 modally. Orders and quotes
// also get the refusal and stop there, whereas the claim and the order list open afterwards: four
// modal windows, two refusals, two log lines.
TEST_F(Documentos, WithoutTheFirmsCompanyNumberOrdersAndQuotesAreRefusedAndClaimsGoOn) {
  firma(core::kCnpjVazio);
  addCustomer(1, "ANA");
  onCustomer(1);
  QStringList modal;
  // The comma expression notes the window's name and then returns 0 as the modal result.
  dlg.onModal = [&](QDialog* d) { return modal << d->objectName(), 0; };
  click("LbFazPed");
  click("SDBFazOrc");
  EXPECT_EQ(modal, (QStringList{QStringLiteral("RepForDet021"), QStringLiteral("RepForDet021")}));
  EXPECT_EQ(dlg.texts().count(kSemCnpj), 2);
  EXPECT_TRUE(reg.log.isEmpty());
  click("LbFazGar");
  click("SBPed");
  EXPECT_EQ(modal.size(), 4);
  EXPECT_EQ(reg.log, (QStringList{QStringLiteral("67 modeless 0 Garantia: ANA"), QStringLiteral("108 modeless 0 ")}));
  // a number typed in the firm registry counts from the next click
  firma(QStringLiteral("12.345.678/0001-95"));
  click("SDBFazOrc");
  EXPECT_EQ(reg.log.last(), QStringLiteral("4 modeless 0 Orçamento: ANA"));
}

// A minimized 037 is announced and maximized, whether asked for by the button or by Enter in the
// list. The log count staying at 1 proves that no second window was started.
TEST_F(Documentos, AnOpenOrderWindowIsRestoredInsteadOfStartingAnother) {
  addCustomer(1, "ANA");
  onCustomer(1);
  click("LbFazPed");
  QDialog* order = app::WindowRegistry::instance().openInstance(37);
  ASSERT_NE(order, nullptr);
  order->showMinimized();
  click("LbFazPed");
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Está minimizado - vou restaruar")});
  EXPECT_TRUE(order->isMaximized());
  EXPECT_EQ(reg.log.count(QStringLiteral("37 modeless 0 Pedido: ANA")), 1);
  // Enter in the list: the order window restored with the main window's order
  order->showMinimized();
  w->PedTra = 0;
  dlg.clear();
  QTest::keyClick(w->DBGridCli, Qt::Key_Return);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Está minimizado - vou restaruar")});
  EXPECT_EQ(reg.log.count(QStringLiteral("37 modeless 0 Pedido: ANA")), 1) << reg.log.join(QLatin1Char('|')).toStdString();
}

TEST_F(Documentos, TheLoadOrderOpensTheChosenOrderOnItsCustomer) {
  Registered carga{162};
  w->atualizaMenu();
  addCustomer(1, "ANA");
  addCustomer(2, "BIA");
  db::execute(main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE) values (77, 2)"));
  onCustomer(1);
  QStringList modal;
  int escolha = 77;
  dlg.onModal = [&](QDialog* d) {
    auto* f = static_cast<testapp::FakeWindow*>(d);
    if (d->objectName() == QLatin1String("RepForDet162")) d->setProperty("PedTra", escolha);
    modal << f->describe(QStringLiteral("modal"));
    return 0;
  };
  click("OrdCar");
  ASSERT_EQ(modal.size(), 2);
  // Order 77 belongs to customer 2, so the title says BIA and the cursor moves from 1 to 2,
  // although the click was made on ANA. PedTra is back at 0 afterwards.
  EXPECT_TRUE(modal[1].startsWith(QStringLiteral("37 modal 77 Pedido: BIA - ")));
  EXPECT_EQ(w->currentCustomerCode(), 2);
  EXPECT_EQ(w->PedTra, 0);
  // no order chosen: back on the customer current before
  onCustomer(1);
  escolha = 0;
  modal.clear();
  click("OrdCar");
  EXPECT_EQ(modal.size(), 1);
  EXPECT_EQ(w->currentCustomerCode(), 1);
}

namespace {

// The real order and quote windows over the main window.
class TransformaEmPedido : public StartedMainWindow {
 protected:
  // Lays down what quote 1 refers to: manufacturer 10, his parameters, salesperson 3 and customer
  // 1. The quote's date lies in the past, so an order that copied it would differ from today's
  // date.
  void SetUp() override {
    StartedMainWindow::SetUp();
    w->atualizaMenu();
    auto& trans = data::DataModule::instance()->trans();
    db::execute(trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, TIPORELATORIO) values (10, 'CALCADOS SUL', 5, 2)"));
    db::execute(trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (10, '%1')").arg(QString(70, QLatin1Char('0'))));
    db::execute(trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (3, 'CARLOS', 0)"));
    addCustomer(1, "ANA");
    onCustomer(1);
    db::execute(main(), QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, "
                                       "DATAPEDIDO, VALORPEDIDO, SEL) values (1, 1, 10, 3, '2025-03-10', 250, '.')"));
  }
  void click(const char* controle) { w->controle(QString::fromLatin1(controle))->click(); }
  // Several passes, because handling one event can post others that a single pass may leave
  // waiting.
  static void processa() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  }
};

}  // namespace

// 037 opened and closed twice, then quote 1 turned into an order: the main
// window opens 037 on the new order, shown loaded (date, manufacturer,
// salesperson, value) before the window is active, as a window manager
// activates it a moment after it is mapped; Enter in the number goes on.
TEST_F(TransformaEmPedido, TheNewOrderOpensLoadedAlsoAfter037WasClosedBefore) {
  auto& reg = app::WindowRegistry::instance();
  for (int i = 0; i < 2; ++i) {
    click("LbFazPed");
    QDialog* pedido = reg.openInstance(37);
    ASSERT_NE(pedido, nullptr);
    processa();
    pedido->close();
    processa();
  }
  QDialog* orc = reg.showModeless(4, {{QStringLiteral("PedTra"), 1}, {QStringLiteral("CodCli"), 1},
                                      {QStringLiteral("Label12"), QStringLiteral("ORÇAMENTO: ANA")}});
  ASSERT_NE(orc, nullptr);
  QApplication::setActiveWindow(orc);
  processa();
  orc->setProperty("SitPed", 0);
  QStringList visto;
  QString valor;
  // Runs in place of 037's modal loop, so it must show, activate and close the window itself.
  // Other modal windows get 0 at once.
  dlg.onModal = [&](QDialog* d) {
    if (d->objectName() != QLatin1String("RepForDet037")) return 0;
    d->show();
    processa();  // mapped, not yet active
    QApplication::setActiveWindow(d);
    processa();
    for (const char* c : {"Pedido", "CodigoFornecedor", "CodigoVendedor"})
      visto << d->findChild<QLineEdit*>(QString::fromLatin1(c))->text();
    visto << d->findChild<QLineEdit*>(QStringLiteral("DataPedido"))->text();
    visto << d->findChild<QLabel*>(QStringLiteral("LR"))->text();
    valor = d->findChild<QLineEdit*>(QStringLiteral("ValTotPed"))->text();
    QWidget* numero = d->findChild<QLineEdit*>(QStringLiteral("Pedido"));
    visto << QString::number(QApplication::focusWidget() == numero);
    QTest::keyClick(numero, Qt::Key_Return);
    processa();
    // Read a second time after Enter, to show that going on from the number kept the manufacturer
    // loaded.
    visto << d->findChild<QLineEdit*>(QStringLiteral("CodigoFornecedor"))->text();
    d->close();
    return 0;
  };
  orc->findChild<QAbstractButton*>(QStringLiteral("CicloPed"))->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Orçamento transformado em pedido: 1"))) << dlg.texts().join(u'|').toStdString();
  QApplication::setActiveWindow(w.get());
  // The order may open only after the main window is active again, so events are run up to ten
  // more rounds until the handler has noted something.
  for (int i = 0; i < 10 && visto.isEmpty(); ++i) processa();
  ASSERT_FALSE(visto.isEmpty()) << dlg.texts().join(u'|').toStdString();
  // the order is dated the day it is made
  EXPECT_EQ(visto, (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("3"),
                                QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("CALCADOS SUL"),
                                QStringLiteral("1"), QStringLiteral("10")}));
  // The amount is looked for inside the text, so whatever surrounds 250,00 in the field does not
  // matter.
  EXPECT_TRUE(valor.contains(QStringLiteral("250,00"))) << valor.toStdString();
}
