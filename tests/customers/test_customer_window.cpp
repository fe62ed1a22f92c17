// The customer registry window: registering, checking, loading, saving and
// deleting customers.
#include <QComboBox>
#include <chrono>
#include <future>
#include <thread>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "Fixture.h"
#include "app/CodeField.h"
#include "app/RepFor001.h"
#include "data/Parametro.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/cities/JanelaCep.h"
#include "registry/customers/Cliente.h"
#include "registry/customers/Gravacao.h"
#include "registry/customers/window/RepIteDet008.h"

using namespace clientes;

namespace {

// Plays the customer registry form as a user would, with typed keys, clicks and moves of the
// focus, then checks the widgets, the dialogs shown and the stored rows. A test opens the form
// with janela(), picks a customer with codigo(), fills fields with preenche() and ends in a save,
// a deletion or a search. The record in dlg is shared by the steps of a test, so it is cleared
// before a step whose messages are compared, and answers are queued before the action that asks.
// Customers are read through main(), while sellers, carriers and regions go through trans().
class CustomerWindow : public Base {
 protected:
  // Has to run before codigo(), which uses w without a check. Calling it again in one test
  // replaces the window, and a reference from the earlier call would then dangle.
  TRepForDet008& janela() {
    w = std::make_unique<TRepForDet008>();
    // The unique_ptr owns the window. If Qt also deleted it on close, the pointer would delete it
    // a second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    return *w;
  }
  // Types a code in the code field and leaves it with Enter.
  void codigo(const QString& text) {
    // Focus that arrives by Tab makes a Qt line edit select its text, so typing "6" over "3" gives
    // "6" and not "36". An empty text types nothing: the code already in the field stays, and
    // Enter acts on that.
    w->Edit1->setFocus(Qt::TabFocusReason);
    processa();
    digita(w->Edit1, text);
    tecla(w->Edit1, Qt::Key_Return);
    processa();
  }
  // Types into a field and leaves it with Enter.
  void preenche(QWidget* campo, const QString& text) {
    // Enter runs the check the field makes when it is left, so the focus after this call tells the
    // result: it has moved on when the value was taken and is still in campo when it was refused.
    campo->setFocus(Qt::TabFocusReason);
    processa();
    digita(campo, text);
    tecla(campo, Qt::Key_Return);
    processa();
  }
  // Null when no widget of the application has the focus, so a comparison with an expected field
  // then fails in the ordinary way.
  QWidget* foco() { return QApplication::focusWidget(); }
  // Stores one record for each kind of code a customer can point at. The codes are all different,
  // 1 to 4, so a value written to the wrong column shows up as a wrong number. The group goes to
  // main(), the other three to trans().
  void partes() {
    exec(trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (1, 'CARLOS')"));
    exec(trans(), QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (2, 'RAPIDAO')"));
    exec(main(), QStringLiteral("insert into GRUCLI values (3, 'REDE SUL', 500)"));
    exec(trans(), QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (4, 'CAPITAL')"));
  }
  // Empty until janela() is called. As a member of the derived class it is destroyed before the
  // members of Base.
  std::unique_ptr<TRepForDet008> w;
};

// Follows the Enter key from field to field for a new customer. The checks on the way cover the
// copies made to the billing and delivery pages. After the save come the stored row, the invoice
// row and at last the form, which has to show the values read back from the database.
TEST_F(CustomerWindow, ANewCustomerIsStoredWithEveryConvention) {
  partes();
  auto& r = janela();
  EXPECT_EQ(r.windowTitle().isEmpty(), false);
  EXPECT_TRUE(r.Edit1->hasFocus());
  // An empty code left with Enter asks for a new customer. The field shows INC until the save
  // gives the customer its number.
  codigo(QString());
  EXPECT_EQ(r.Edit1->text(), QStringLiteral("INC"));
  EXPECT_TRUE(r.Nome->hasFocus());
  EXPECT_FALSE(r.AssocSegmento->isVisible());  // no tiles for a customer not yet saved
  digita(r.Nome, QStringLiteral("loja são joão"));
  tecla(r.Nome, Qt::Key_Return);
  EXPECT_EQ(r.Nome->text(), QStringLiteral("LOJA SÃO JOÃO"));
  EXPECT_TRUE(r.NomeFan->hasFocus());
  // The trade name is passed over empty on purpose. The stored row further down must then hold
  // ".." in NOMEFAN, the mark used for a text left blank.
  tecla(r.NomeFan, Qt::Key_Return);
  processa();
  EXPECT_EQ(r.DataCadastro->date(), QDate::currentDate());  // a new customer's date is today
  tecla(r.DataCadastro, Qt::Key_Return);
  processa();
  // One entry proves two things: the text is turned to capitals, and it is copied to the billing
  // page while the customer is new.
  preenche(r.Ie, QStringLiteral("isento"));
  EXPECT_EQ(r.IeCob->text(), QStringLiteral("ISENTO"));
  preenche(r.Cgc, QStringLiteral("11222333000181"));
  // Reaching the contact field means the document number passed its check. Should the focus be
  // elsewhere, the dialogs recorded so far are printed, which tells why.
  EXPECT_TRUE(r.Contato->hasFocus()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  // Fourteen bare digits come back punctuated: 11222333000181 becomes 11.222.333/0001-81.
  EXPECT_EQ(r.CgcCob->storedText(), QStringLiteral("11.222.333/0001-81"));
  // The e-mail goes to small letters, the opposite of the name and the address, which go to
  // capitals.
  preenche(r.Email, QStringLiteral("Compras@Loja.COM"));
  EXPECT_EQ(r.Email->text(), QStringLiteral("compras@loja.com"));
  // Leaving a code field looks the code up and shows the name of the record beside it, here CARLOS
  // for seller 1.
  preenche(r.CodVen, QStringLiteral("1"));
  EXPECT_EQ(r.LV->text(), QStringLiteral("CARLOS"));
  preenche(r.CodigoTransportadora, QStringLiteral("2"));
  preenche(r.CodGru, QStringLiteral("3"));
  preenche(r.CodigoRegiao, QStringLiteral("4"));
  EXPECT_EQ(r.LR->text(), QStringLiteral("CAPITAL"));
  EXPECT_TRUE(r.NotFiscEletTela1->hasFocus());
  preenche(r.NotFiscEletTela1, QStringLiteral("nfe@loja.com"));
  EXPECT_TRUE(r.Rua->hasFocus());
  preenche(r.Rua, QStringLiteral("rua das flores"));
  preenche(r.Numero, QStringLiteral("10"));
  tecla(r.Complemento, Qt::Key_Return);
  preenche(r.Bairro, QStringLiteral("centro"));
  preenche(r.Cidade, QStringLiteral("campinas"));
  preenche(r.Uf, QStringLiteral("sp"));
  preenche(r.Cep, QStringLiteral("13010000"));
  preenche(r.Telefone, QStringLiteral("1933334444"));
  preenche(r.Fax, QStringLiteral("19999998888"));
  // the main address went to the billing and delivery addresses, but not
  // the postal code; Enter in the mobile field goes on to the billing page
  EXPECT_TRUE(r.RuaCob->hasFocus());
  EXPECT_EQ(r.PageControl1->currentIndex(), 1);
  EXPECT_EQ(r.RuaCob->text(), QStringLiteral("RUA DAS FLORES"));
  EXPECT_EQ(r.RuaEnt->text(), QStringLiteral("RUA DAS FLORES"));
  EXPECT_EQ(r.NumeroEnt->text(), QStringLiteral("10"));
  EXPECT_EQ(r.UfEnt->text(), QStringLiteral("SP"));
  EXPECT_EQ(r.FaxCob->text(), QStringLiteral("19999998888"));
  EXPECT_TRUE(r.CepCob->isBlank());
  r.SitCli->setItemIndex(2);
  // The line break is a single \n here. The stored bytes are expected with \r\n, and the form must
  // show a single \n again after reading them back.
  r.Observacao->setPlainText(QStringLiteral("Paga à vista\nSó às terças"));
  r.GraCli1->click();
  processa();

  db::Query q(main(), QStringLiteral("select * from CLIENTE"));
  q.exec();
  ASSERT_TRUE(q.next()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  // The table was empty, so the first customer gets code 1.
  EXPECT_EQ(q.toInt(QStringLiteral("CODIGO")), 1);
  EXPECT_EQ(q.toText(QStringLiteral("NOME")), QStringLiteral("LOJA SÃO JOÃO"));
  EXPECT_EQ(q.toText(QStringLiteral("NOMEFAN")), QStringLiteral(".."));
  EXPECT_EQ(q.toText(QStringLiteral("CONTATO")), QStringLiteral(".."));
  EXPECT_EQ(q.toText(QStringLiteral("COMPLEMENTO")), QStringLiteral(".."));
  EXPECT_EQ(q.toText(QStringLiteral("SUFRAMA")), QStringLiteral(".."));
  EXPECT_EQ(q.toDate(QStringLiteral("DATACADASTRO")), QDate::currentDate());
  EXPECT_EQ(q.toText(QStringLiteral("CGC")), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(q.toText(QStringLiteral("CGCCOB")), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(q.toText(QStringLiteral("CGCENT")), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(q.toText(QStringLiteral("CEP")), QStringLiteral("13010-000"));
  // The postal code was typed in the main address alone and is not copied, so the other two
  // addresses must hold the blank form of a postal code and not 13010-000.
  EXPECT_EQ(q.toText(QStringLiteral("CEPCOB")), core::kCepVazio);
  EXPECT_EQ(q.toText(QStringLiteral("CEPENT")), core::kCepVazio);
  EXPECT_EQ(q.toText(QStringLiteral("IEENT")), QStringLiteral("ISENTO"));
  EXPECT_EQ(q.toText(QStringLiteral("EMAIL")), QStringLiteral("compras@loja.com"));
  EXPECT_EQ(q.toInt(QStringLiteral("CODVEN")), 1);
  EXPECT_EQ(q.toInt(QStringLiteral("CODIGOTRANSPORTADORA")), 2);
  EXPECT_EQ(q.toInt(QStringLiteral("CODGRU")), 3);
  EXPECT_EQ(q.toInt(QStringLiteral("CODIGOREGIAO")), 4);
  EXPECT_EQ(q.toInt(QStringLiteral("SITUACAO")), 2);
  // The fallback of -1 keeps an empty column apart from a stored zero; with a fallback of 0 the
  // two could not be told apart.
  EXPECT_EQ(q.toInt(QStringLiteral("SELECIONADO"), -1), 0);
  EXPECT_EQ(q.toInt(QStringLiteral("TIPPED"), -1), 0);
  // None of these columns was given a value in the test, so the blank mark must have been written
  // by the save itself.
  for (const char* c : {"CONTATOCOMPRA", "FAXCONFINANCEIRO", "EMAILCONCOMPRA"})
    EXPECT_EQ(q.toText(QString::fromLatin1(c)), QStringLiteral("..")) << c;
  // The notes are compared as bytes. They must be in Windows-1252, where an accented letter such
  // as à takes one byte, so UTF-8 text would fail here.
  EXPECT_EQ(q.toBlob(QStringLiteral("OBSERVACAO")), core::toWin1252(QStringLiteral("Paga à vista\r\nSó às terças")));
  EXPECT_EQ(q.toBlob(QStringLiteral("REFERENCIACOMERCIAL")), QByteArray(".."));
  // the electronic-invoice row, without a regime yet
  EXPECT_EQ(texto(main(), QStringLiteral("select EMAIL from CLINOTFISELE where CODCLI = 1")),
            QStringLiteral("nfe@loja.com"));
  // The row exists, as the e-mail just read from it shows, so -1 stands for a regime that has not
  // been chosen and not for an absent row.
  EXPECT_EQ(conta(main(), QStringLiteral("select SITNOT from CLINOTFISELE where CODCLI = 1")), -1);

  // the window shows the customer as read back
  EXPECT_EQ(r.Edit1->text(), QStringLiteral("1"));
  // After the save the form has left the new-customer state: the code field shows 1 in place of
  // INC, and a further save would go to customer 1.
  EXPECT_EQ(r.Cod, 1);
  EXPECT_EQ(r.NomeFan->text(), QStringLiteral(".."));
  EXPECT_EQ(r.LG->text(), QStringLiteral("REDE SUL"));
  EXPECT_TRUE(r.Nome->hasFocus());
  EXPECT_TRUE(r.AssocSegmento->isVisible());
  EXPECT_EQ(r.Observacao->toPlainText(), QStringLiteral("Paga à vista\nSó às terças"));
}

// A document number with a wrong check digit is stopped twice, on leaving the field and again on
// the save. The two messages are worded differently, so comparing the text also tells which of the
// two checks spoke.
TEST_F(CustomerWindow, InvalidDocumentNumbersAreRefusedAndNothingIsSaved) {
  auto& r = janela();
  codigo(QString());
  digita(r.Nome, QStringLiteral("LOJA"));
  preenche(r.Cgc, QStringLiteral("11222333000182"));  // last digit wrong
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Cnpj/Cpf inválido")});
  EXPECT_TRUE(r.Cgc->hasFocus());
  // The flag is 2 after a refused document number. A refused seller code is expected to leave it
  // at 1, as the test of unknown codes shows.
  EXPECT_EQ(r.ErrCgc, 2);
  // "Grava" with the mouse checks again
  dlg.clear();
  r.GraCli1->click();
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Cnpj/Cnpf inválido!")});
  EXPECT_TRUE(r.Cgc->hasFocus());
  EXPECT_EQ(r.Nome->text(), QStringLiteral("LOJA"));  // nothing typed is lost
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE")), 0);
  // Esc leaves the field without a check
  tecla(r.Cgc, Qt::Key_Escape);
  processa();
  // The wrong number is still in the field. Esc goes back to the previous field all the same,
  // because this way out makes no check.
  EXPECT_TRUE(r.Ie->hasFocus());
  // in the free format any text is taken
  data::parametro::set(r.Par, 41, QLatin1Char('3'));
  dlg.clear();
  r.GraCli1->click();
  processa();
  // The number refused twice above is now stored as typed, 11.222.333/0001-82, since position 41
  // of the settings was set to 3, the free format.
  EXPECT_EQ(texto(main(), QStringLiteral("select CGC from CLIENTE")), QStringLiteral("11.222.333/0001-82"));
}

TEST_F(CustomerWindow, F2CyclesTheDocumentFormatAndKeepsItInTheSettings) {
  auto& local = inst.dm().local();
  // The settings row has to be there before the window opens, so that the format chosen with F2
  // has a row to be kept in.
  data::parametro::ensureRow(local, 1, 100);
  auto& r = janela();
  codigo(QString());
  r.Cgc->setFocus();
  processa();
  // Three formats in a ring. The fourth press has to give the first label again, which proves that
  // the cycle closes and does not stop at the free format.
  const QString rotulos[] = {QStringLiteral("CNPF F2 muda formato"), QStringLiteral("CNPJ F2 muda formato"),
                             QStringLiteral("LIVRE F2 muda formato"), QStringLiteral("CNPF F2 muda formato")};
  for (const QString& rotulo : rotulos) {
    tecla(r.Cgc, Qt::Key_F2);
    EXPECT_EQ(r.Label8->text(), rotulo);
  }
  // Read again from the local database and not from the window's own copy, so the check proves
  // that the choice was stored. The value 1 is the CPF format, on which the fourth press ended.
  EXPECT_EQ(data::parametro::at(*data::parametro::load(local, 1), 41), QLatin1Char('1'));
  // a CPF is taken in the CPF format, and copied to the other addresses
  digita(r.Cgc, QStringLiteral("52998224725"));
  tecla(r.Cgc, Qt::Key_Return);
  processa();
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  // In the CPF format eleven digits are punctuated as 529.982.247-25. The last two are the check
  // digits: the weighted sum of the first nine is 295, and 2950 mod 11 gives 2; the next round
  // gives 347, and 3470 mod 11 gives 5.
  EXPECT_EQ(r.textoCgc(), QStringLiteral("529.982.247-25"));
  EXPECT_EQ(r.CgcEnt->storedText(), QStringLiteral("529.982.247-25"));
}

TEST_F(CustomerWindow, ANumberAnotherCustomerHasIsReportedOnceForANewCustomerOnly) {
  // Customer 7 holds the number before the window opens, so typing it for a new customer meets a
  // duplicate.
  cliente(7, QStringLiteral("OUTRA"), QStringLiteral("11.222.333/0001-81"));
  auto& r = janela();
  codigo(QString());
  preenche(r.Cgc, QStringLiteral("11222333000181"));
  // The message names the code of the customer that has the number. The focus stays for this once,
  // so the user can correct it or insist.
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("CNPJ/CNPF já cadastrado - 7")});
  EXPECT_TRUE(r.Cgc->hasFocus());
  // the number is not refused: leaving again goes on
  tecla(r.Cgc, Qt::Key_Return);
  processa();
  EXPECT_TRUE(r.Contato->hasFocus());
  // Still one message: the second Enter on the same number passes without a repeated warning.
  EXPECT_EQ(dlg.texts().size(), 1);
  // the customer that has it is not warned about itself
  dlg.clear();
  // Loads the very customer that holds the number. A search that did not leave out the customer
  // being edited would report 7 as a duplicate of itself.
  codigo(QStringLiteral("7"));
  EXPECT_EQ(r.Nome->text(), QStringLiteral("OUTRA"));
  r.Cgc->setFocus();
  processa();
  tecla(r.Cgc, Qt::Key_Return);
  processa();
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
}

// Codes and dates are checked on leaving the field and again by the save. Each refusal must leave
// the focus on the field at fault and store nothing, and the last step shows that the same form is
// saved once its values are right.
TEST_F(CustomerWindow, UnknownCodesAndInvalidDatesKeepTheFocusAndStopTheSave) {
  partes();
  auto& r = janela();
  codigo(QString());
  digita(r.Nome, QStringLiteral("LOJA"));
  // Puts a valid number in the field without typing it, so the refusals that follow come from the
  // codes and dates under test and not from the document number.
  r.Cgc->setStoredText(QStringLiteral("11.222.333/0001-81"));
  preenche(r.CodVen, QStringLiteral("99"));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro Inexiste!")});
  EXPECT_TRUE(r.CodVen->hasFocus());
  EXPECT_EQ(r.ErrCgc, 1);
  r.CodVen->clear();
  // An empty code is not looked up. It turns into 0, which stands for no seller.
  tecla(r.CodVen, Qt::Key_Return);  // empty is none
  processa();
  EXPECT_EQ(r.CodVen->text(), QStringLiteral("0"));
  dlg.clear();
  preenche(r.CodGru, QStringLiteral("77"));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro Inexiste!!!")});
  EXPECT_TRUE(r.CodGru->hasFocus());
  // Esc goes back without the check
  dlg.clear();
  // Esc does not take the typed 77 back. It stays in the field, and that is what the save has to
  // catch next.
  tecla(r.CodGru, Qt::Key_Escape);
  processa();
  EXPECT_TRUE(r.CodigoTransportadora->hasFocus());
  EXPECT_TRUE(dlg.texts().isEmpty());
  // "Grava" refuses the unknown group too, naming the field
  r.GraCli1->click();
  processa();
  // The save's message names the kind of record, the code and the field, since the user may be far
  // from that field when pressing the button.
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Grupo de clientes 77 não existe (Cod.Grupo)")});
  EXPECT_TRUE(r.CodGru->hasFocus());
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE")), 0);

  // a registration date that is no date
  r.CodGru->setText(QStringLiteral("3"));
  dlg.clear();
  r.DataCadastro->setFocus();
  processa();
  // February 2024 has 29 days, so the 31st is no date even in a leap year. The text is set
  // directly and then left with Enter, which runs the check.
  r.DataCadastro->setStoredText(QStringLiteral("31/02/2024"));
  tecla(r.DataCadastro, Qt::Key_Return);
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Data Inválida!")});
  EXPECT_TRUE(r.DataCadastro->hasFocus());
  dlg.clear();
  r.GraCli1->click();
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Data Inválida!")});
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE")), 0);
  // With a date that exists and group 3 in place of 77 nothing is left to refuse, and the same
  // click now stores the customer.
  r.DataCadastro->setStoredText(QStringLiteral("28/02/2024"));
  r.GraCli1->click();
  processa();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE where CODGRU = 3")), 1);
}

// The codes were good when the customer was loaded, so the check made on leaving a field never
// sees them. The save itself has to look them up again.
TEST_F(CustomerWindow, ASaveNamesTheFieldWhoseRecordWasDeletedMeanwhile) {
  partes();
  cliente(1, QStringLiteral("LOJA"), QStringLiteral("11.222.333/0001-81"));
  exec(main(), QStringLiteral("update CLIENTE set CODVEN = 1, CODIGOREGIAO = 4"));
  auto& r = janela();
  codigo(QStringLiteral("1"));
  EXPECT_EQ(r.LV->text(), QStringLiteral("CARLOS"));
  // another workstation deletes both (as before the deletions were checked)
  exec(trans(), QStringLiteral("delete from VENDEDOR"));
  exec(trans(), QStringLiteral("delete from REGIAO"));
  dlg.clear();
  r.GraCli1->click();
  processa();
  // Both records are gone, but a single message comes, for the seller: the save stops at the first
  // code it cannot find. The region has its turn once the seller is cleared.
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Vendedor 1 não existe (Cod.Vendedor)")});
  EXPECT_TRUE(r.CodVen->hasFocus());
  // Code 0 means no seller, so there is nothing to look up and the save gets as far as the region.
  r.CodVen->setText(QStringLiteral("0"));
  dlg.clear();
  r.GraCli1->click();
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Região 4 não existe (Cod.Região)")});
  EXPECT_TRUE(r.CodigoRegiao->hasFocus());
  // The stored row still has seller 1 although the form shows 0: the save refused for the region
  // wrote none of the other fields either.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE where CODVEN = 1")), 1);
}

TEST_F(CustomerWindow, ACodeThatDoesNotExistMayBeTakenForANewCustomer) {
  auto& r = janela();
  // Queued before the code is typed, because the question is asked while Enter is being handled.
  dlg.queue(int(ui::Answer::No));
  codigo(QStringLiteral("42"));
  // Two dialogs in this order: first the notice that the code does not exist, then the offer to
  // register a customer under it. After a No the code stays in the field to be corrected.
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Código Não existe!"),
                                      QStringLiteral("Desja Cadastrar com este número?")}));
  EXPECT_TRUE(r.Edit1->hasFocus());
  EXPECT_EQ(r.Edit1->text(), QStringLiteral("42"));
  dlg.clear();
  dlg.queue(int(ui::Answer::Yes));
  tecla(r.Edit1, Qt::Key_Return);
  processa();
  // The flag marks that the typed code was accepted for a new customer. The save then uses 42 and
  // not the next free number, and puts the flag back to 0.
  EXPECT_EQ(r.CadOk, 1);
  EXPECT_TRUE(r.Nome->hasFocus());
  digita(r.Nome, QStringLiteral("LOJA 42"));
  r.Cgc->setStoredText(QStringLiteral("00.000.000/0000-00"));
  r.GraCli1->click();
  processa();
  EXPECT_EQ(texto(main(), QStringLiteral("select NOME from CLIENTE where CODIGO = 42")), QStringLiteral("LOJA 42"));
  EXPECT_EQ(r.Cod, 42);
  EXPECT_EQ(r.CadOk, 0);
}

// Guards what the user did not touch while two fields of a loaded customer are changed: the
// billing street, the order type column and the invoice regime must come out of the save as they
// went in.
TEST_F(CustomerWindow, EditingKeepsTheInvoiceRegimeAndTheOtherAddresses) {
  cliente(3, QStringLiteral("TRES"), QStringLiteral("11.222.333/0001-81"));
  exec(main(), QStringLiteral("update CLIENTE set RUACOB = 'RUA COB', TIPPED = 2 where CODIGO = 3"));
  exec(main(), QStringLiteral("insert into CLINOTFISELE values (3, 1, 'velho@loja.com')"));
  auto& r = janela();
  codigo(QStringLiteral("3"));
  EXPECT_EQ(r.Nome->text(), QStringLiteral("TRES"));
  EXPECT_EQ(r.NotFiscEletTela1->text(), QStringLiteral("velho@loja.com"));
  EXPECT_EQ(r.SitNotFisEle->itemIndex(), 1);
  // This is the label before F2 has been pressed. It is spelled differently from the ones F2 puts
  // there.
  EXPECT_EQ(r.Label8->text(), QStringLiteral("C.N.P.J. F2 muda form."));
  // a changed street of an existing customer stays in the main address
  r.Rua->setFocus();
  processa();
  digita(r.Rua, QStringLiteral("NOVA"));
  tecla(r.Rua, Qt::Key_Return);
  // For a new customer the street is copied to the billing address. For a loaded one it is not, or
  // correcting the main address would wipe out a billing address of its own.
  EXPECT_EQ(r.RuaCob->text(), QStringLiteral("RUA COB"));
  r.NotFiscEletTela1->setText(QStringLiteral("novo@loja.com"));
  r.GraCli1->click();
  processa();
  EXPECT_EQ(texto(main(), QStringLiteral("select RUA from CLIENTE where CODIGO = 3")), QStringLiteral("NOVA"));
  EXPECT_EQ(conta(main(), QStringLiteral("select TIPPED from CLIENTE where CODIGO = 3")), 2);
  EXPECT_EQ(texto(main(), QStringLiteral("select EMAIL from CLINOTFISELE where CODCLI = 3")),
            QStringLiteral("novo@loja.com"));
  // The e-mail in the same row was replaced while regime 1 stayed, so the save carries over the
  // part of the invoice row that was not changed.
  EXPECT_EQ(conta(main(), QStringLiteral("select SITNOT from CLINOTFISELE where CODCLI = 3")), 1);
  // Still one customer: editing updates the row and does not add a second.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE")), 1);
}

// Two desks on one customer: each save keeps what the other saved, a field
// changed at both is refused at the second and the record shown again, and
// a save that waits for the other desk's never writes its stale copy.
TEST_F(CustomerWindow, ASaveAtOneDeskKeepsWhatTheOtherDeskSaved) {
  cliente(32, QStringLiteral("LOJA 32"), QStringLiteral("11.222.333/0001-81"));
  exec(main(), QStringLiteral("update CLIENTE set CONTATO = 'JOSÉ', NOMEFAN = 'AZUL' where CODIGO = 32"));
  exec(main(), QStringLiteral("insert into CLINOTFISELE values (32, 1, 'nf@loja.com')"));
  // the other desk: an attachment of its own, saving with the window's routine
  db::Connection outra(QStringLiteral("OutraEstacao"));
  outra.open(main().database(), inst.dm().password());
  // Plays a whole save at the other desk: it reads the customer afresh, changes one column and
  // hands over both the new values and those that were shown. It returns the code of the customer
  // saved, which the callers compare with 32. The customer must exist, as the result of the read
  // is used without a check.
  const auto outraGrava = [&](const char* coluna, const QString& valor) {
    registry::cliente::Carregado lido;
    lido.cliente.row = *registry::cliente::le(outra, 32);
    QVariantMap tela = lido.cliente.row.toMap();
    // Built before the new value goes in. Done after, shown would already hold the change, and the
    // two sets would no longer differ in that column.
    lido.cliente.shown = registry::cliente::registro(tela, false);
    tela.insert(QString::fromLatin1(coluna), valor);
    return registry::cliente::gravaCliente(outra, 32, false, tela, std::nullopt, &lido);
  };
  const auto troca = [&](QLineEdit* campo, const QString& texto) {
    campo->setFocus(Qt::MouseFocusReason);
    processa();
    // Unlike Tab, focus given by the mouse does not select the text, so without this the new text
    // would be added to the old.
    campo->selectAll();
    digita(campo, texto);
  };
  // Reads the database and not the form, so it sees what really was stored. The column name goes
  // straight into the SQL, which is why callers pass fixed names.
  const auto guardado = [&](const char* coluna) {
    return texto(main(), QStringLiteral("select %1 from CLIENTE where CODIGO = 32").arg(QString::fromLatin1(coluna)));
  };

  // both open customer 32; desk 1 saves a contact, then this desk the trade name
  auto& r = janela();
  codigo(QStringLiteral("32"));
  ASSERT_EQ(r.Contato->text(), QStringLiteral("JOSÉ"));
  // Saved after this window had loaded JOSÉ, so the form now shows an old contact without knowing
  // it.
  ASSERT_EQ(outraGrava("CONTATO", QStringLiteral("MARIA E1")), 32);
  troca(r.NomeFan, QStringLiteral("AZUL FANTASIA E2"));
  dlg.clear();
  r.GraCli1->click();
  processa();
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  // This desk's form still held JOSÉ during its save. Finding MARIA E1 proves that a field not
  // changed here is not written back.
  EXPECT_EQ(guardado("CONTATO"), QStringLiteral("MARIA E1"));
  EXPECT_EQ(guardado("NOMEFAN"), QStringLiteral("AZUL FANTASIA E2"));
  EXPECT_EQ(r.Contato->text(), QStringLiteral("MARIA E1"));  // shown as stored after the save
  // nor did the invoice e-mail shown go back over the other desk's
  registry::cliente::gravaNotaFiscal(outra, 32, {2, QStringLiteral("novo@loja.com")});
  troca(r.Rua, QStringLiteral("RUA NOVA"));
  r.GraCli1->click();
  processa();
  EXPECT_EQ(guardado("RUA"), QStringLiteral("RUA NOVA"));
  EXPECT_EQ(texto(main(), QStringLiteral("select EMAIL from CLINOTFISELE where CODCLI = 32")),
            QStringLiteral("novo@loja.com"));
  // The other desk set both regime 2 and the new e-mail. Saving the street here must not put back
  // the regime 1 this window had shown.
  EXPECT_EQ(conta(main(), QStringLiteral("select SITNOT from CLINOTFISELE where CODCLI = 32")), 2);

  // the same field at both desks: the later save is refused, writes nothing,
  // and the window shows the customer as stored
  ASSERT_EQ(outraGrava("NOMEFAN", QStringLiteral("VERDE")), 32);
  troca(r.NomeFan, QStringLiteral("ROXO"));
  // The district was changed at this desk alone. It is there to prove that a clash in one field
  // refuses the whole save and does not let the other fields through.
  troca(r.Bairro, QStringLiteral("CENTRO"));
  dlg.clear();
  r.GraCli1->click();
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
  EXPECT_EQ(guardado("NOMEFAN"), QStringLiteral("VERDE"));
  EXPECT_NE(guardado("BAIRRO"), QStringLiteral("CENTRO"));
  EXPECT_EQ(r.NomeFan->text(), QStringLiteral("VERDE"));
  EXPECT_EQ(r.Edit1->text(), QStringLiteral("32"));
  // typed again on what is now shown, it goes
  troca(r.NomeFan, QStringLiteral("ROXO"));
  dlg.clear();
  r.GraCli1->click();
  processa();
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  // After the reload the value shown is VERDE, the same as the one stored, so ROXO is now an
  // ordinary change and no longer a clash.
  EXPECT_EQ(guardado("NOMEFAN"), QStringLiteral("ROXO"));

  // the other desk holds the row while this one saves the same field: the
  // save waits for it, then sees that save instead of writing over it
  troca(r.NomeFan, QStringLiteral("AMARELO"));
  // Signals that the other connection has made its update and holds the row. Without it the click
  // below could save first, and there would be no clash to see.
  std::promise<void> segurando;
  std::thread segura([&] {
    // The connection is made and used inside the thread, because a Qt database connection may be
    // used only by the thread that created it.
    db::Connection c(QStringLiteral("OutraEstacaoEspera"));
    c.open(main().database(), inst.dm().password());
    c.begin();
    db::execute(c, QStringLiteral("update CLIENTE set NOMEFAN = 'DA OUTRA' where CODIGO = 32"));
    segurando.set_value();
    // Keeps the update uncommitted for 300 ms, time for the click to reach its save and find the
    // row held. The commit then lets that save go on.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    c.commit();
  });
  segurando.get_future().wait();
  dlg.clear();
  r.GraCli1->click();
  processa();
  // A std::thread that is still joinable when destroyed ends the program, and this one uses local
  // variables by reference, so it has to finish before the test goes on.
  segura.join();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
  EXPECT_EQ(guardado("NOMEFAN"), QStringLiteral("DA OUTRA"));
  EXPECT_EQ(r.NomeFan->text(), QStringLiteral("DA OUTRA"));
}

// Two desks on a customer whose columns are mostly empty (NULL), each
// window on connections of its own: an empty column left empty is no
// change, so each desk's one field goes and nothing else is written; the
// same goes for a bank account of the customer, refused in words when both
// change one field; and a customer deleted at one desk is said to be so at
// the other's save, which stores nothing.
TEST_F(CustomerWindow, TwoDesksOnACustomerWithEmptyColumnsKeepEachOthersFields) {
  cliente(16, QStringLiteral("CALCADOS AZUL 16"));
  // The columns are set to real nulls, unlike the ".." a save writes for blanks. If the form took
  // an empty field for a change, the first save would replace these nulls.
  exec(main(), QStringLiteral("update CLIENTE set FAX = null, NUMERO = null, COMPLEMENTO = null, SITE = null, "
                              "CEP = null, IE = null, BAIRRO = null, CONTATO = 'JOSE' where CODIGO = 16"));
  exec(main(), QStringLiteral("insert into CLIBAN (CODCLI, SEQ, BANCO, CONTA, AGENCIA, TELEFONE) values "
                              "(16, 1, 'BANCO A', '123', null, null)"));
  testsupport::OutraEstacao outra(inst);
  auto& e1 = janela();
  codigo(QStringLiteral("16"));
  ASSERT_EQ(e1.Contato->text(), QStringLiteral("JOSE"));
  std::unique_ptr<TRepForDet008> e2;
  // Runs a step at the second desk. The VezDe object lives until the lambda ends, so both f and
  // the processa() after it run in that desk's turn, and the turn ends on return. The second
  // window is made active first, since keyboard focus goes to the active window.
  const auto naOutra = [&](const std::function<void()>& f) {
    testsupport::VezDe vez(outra);
    QApplication::setActiveWindow(e2.get());
    f();
    processa();
  };
  naOutra([&] {
    // The window is created inside the turn so that it opens on the second desk's connections and
    // not on the first's.
    e2 = std::make_unique<TRepForDet008>();
    e2->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(e2.get());
    e2->Edit1->setFocus(Qt::TabFocusReason);
    processa();
    digita(e2->Edit1, QStringLiteral("16"));
    tecla(e2->Edit1, Qt::Key_Return);
  });
  ASSERT_EQ(e2->Contato->text(), QStringLiteral("JOSE"));
  const auto troca = [&](QLineEdit* campo, const QString& texto) {
    campo->setFocus(Qt::MouseFocusReason);
    processa();
    campo->selectAll();
    digita(campo, texto);
  };
  // Works for two tables: customer 16 is found by CODIGO in CLIENTE and by CODCLI in CLIBAN. When
  // no row matches, an invalid QVariant comes back, which nulo() treats like a null.
  const auto guardado = [&](const char* tabela, const char* coluna) {
    return db::scalar(main(), QStringLiteral("select %1 from %2 where %3 = 16")
                                  .arg(QLatin1String(coluna), QLatin1String(tabela),
                                       QLatin1String(QByteArray(tabela) == "CLIENTE" ? "CODIGO" : "CODCLI")))
        .value_or(QVariant());
  };
  const auto nulo = [](const QVariant& v) { return v.isNull() || !v.isValid(); };

  // The second window was the active one in the last turn, so the first has to be made active
  // again before it is typed into.
  QApplication::setActiveWindow(&e1);
  troca(e1.Contato, QStringLiteral("MARIA E1"));
  dlg.clear();
  e1.GraCli1->click();
  processa();
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  // nobody touched them: still empty
  for (const char* c : {"FAX", "NUMERO", "COMPLEMENTO", "SITE", "CEP", "IE", "BAIRRO"})
    EXPECT_TRUE(nulo(guardado("CLIENTE", c))) << c;
  naOutra([&] {
    troca(e2->Numero, QStringLiteral("120"));
    e2->GraCli1->click();
  });
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  EXPECT_EQ(guardado("CLIENTE", "NUMERO").toString(), QStringLiteral("120"));
  // The second desk still showed JOSE when it saved the number. The contact from the first desk
  // survives because the second had not changed it.
  EXPECT_EQ(guardado("CLIENTE", "CONTATO").toString(), QStringLiteral("MARIA E1"));
  // NUMERO is left out of this list since it now holds 120. The other six must still be null after
  // two saves from two forms.
  for (const char* c : {"FAX", "COMPLEMENTO", "SITE", "CEP", "IE", "BAIRRO"}) EXPECT_TRUE(nulo(guardado("CLIENTE", c))) << c;

  // the customer's bank account, chosen at both desks
  const auto escolheBanco = [&](TRepForDet008& w) {
    w.ContatosClick();
    processa();
    // A failed ASSERT leaves just this lambda, not the test, and it compiles here because the
    // lambda returns nothing.
    ASSERT_TRUE(w.DBGCliBan->locate(QStringLiteral("SEQ"), 1));
    w.DBGCliBanCellClick();
    processa();
  };
  QApplication::setActiveWindow(&e1);
  escolheBanco(e1);
  // Both desks load the account before either saves it, so the second save starts from values that
  // have grown old by then.
  naOutra([&] { escolheBanco(*e2); });
  QApplication::setActiveWindow(&e1);
  troca(e1.Conta, QStringLiteral("456"));
  e1.GravaBanco();
  processa();
  naOutra([&] {
    troca(e2->Agencia, QStringLiteral("0001"));
    e2->GravaBanco();
  });
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  // One desk changed the account number and the other the branch. Both values are there, so
  // account saves also write the changed field and not the whole row.
  EXPECT_EQ(guardado("CLIBAN", "CONTA").toString(), QStringLiteral("456"));
  EXPECT_EQ(guardado("CLIBAN", "AGENCIA").toString(), QStringLiteral("0001"));
  EXPECT_TRUE(core::fromStored(guardado("CLIBAN", "TELEFONE").toString()).isEmpty());
  QApplication::setActiveWindow(&e1);
  // Both load the account again, so the clash that follows is about the telephone alone and not
  // about the earlier changes.
  escolheBanco(e1);
  naOutra([&] { escolheBanco(*e2); });
  QApplication::setActiveWindow(&e1);
  troca(e1.TelefoneBan, QStringLiteral("3333-1111"));
  e1.GravaBanco();
  processa();
  naOutra([&] {
    troca(e2->TelefoneBan, QStringLiteral("3333-2222"));
    e2->GravaBanco();
  });
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
  // The first save stands. The second is refused with the same message as for a customer and
  // leaves 3333-1111 in place.
  EXPECT_EQ(guardado("CLIBAN", "TELEFONE").toString(), QStringLiteral("3333-1111"));

  // deleted at the first desk: the other's saves store nothing and say why
  naOutra([&] { troca(e2->Contato, QStringLiteral("RUI")); });
  // The customer's account goes first and then the customer, so no account is left behind for a
  // customer that is gone.
  db::execute(main(), QStringLiteral("delete from CLIBAN where CODCLI = 16"));
  db::execute(main(), QStringLiteral("delete from CLIENTE where CODIGO = 16"));
  dlg.clear();
  naOutra([&] { e2->GraCli1->click(); });
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTE CADASTRO - NADA FOI GRAVADO")});
  // After a deletion there is nothing to reload, so the form keeps what was typed. A clash with a
  // change, by contrast, replaces it with the stored values.
  EXPECT_EQ(e2->Contato->text(), QStringLiteral("RUI"));
  dlg.clear();
  naOutra([&] {
    e2->ContatosClick();
    // A new account this time, not an edited one. Adding it would leave a row for customer 16, who
    // no longer exists, so it has to be refused too.
    troca(e2->Banco, QStringLiteral("BANCO NOVO"));
    e2->GravaBanco();
  });
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTE CADASTRO - NADA FOI GRAVADO")});
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE where CODIGO = 16")), 0);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIBAN where CODCLI = 16")), 0);
  // Closes the second window within its own desk's turn. Left to the end of the test, it would be
  // destroyed outside a turn.
  naOutra([&] { e2.reset(); });
}

TEST_F(CustomerWindow, PostalCodeSearchFillsTheAddresses) {
  // The three addresses are chosen for three cases: one with a full eight-digit code, one with
  // seven digits because its leading zero is gone, and one with the same street name in another
  // state.
  exec(trans(), QStringLiteral("insert into CEPPELM values ('01310100', 'AVENIDA', 'PAULISTA', 'BELA VISTA', "
                               "'SAO PAULO', 'SP')"));
  exec(trans(), QStringLiteral("insert into CEPPELM values ('1001000', 'PRACA', 'DA SE', 'SE', 'SAO PAULO', 'SP')"));
  exec(trans(), QStringLiteral("insert into CEPPELM values ('20040002', 'RUA', 'DA SE', 'CENTRO', 'RIO DE JANEIRO', "
                               "'RJ')"));
  auto& r = janela();
  codigo(QString());
  r.Rua->setFocus();
  processa();
  tecla(r.Rua, Qt::Key_F2);
  processa();
  ASSERT_TRUE(r.TelaCep->isVisible());
  EXPECT_TRUE(r.TelaCep->UFPelm->hasFocus());
  // a postal code the directory does not hold: nothing is found, nothing copied
  preenche(r.TelaCep->EditCep, QStringLiteral("99999999"));
  EXPECT_FALSE(r.TelaCep->DBGridCep->hasCurrent());
  r.TelaCep->SpeedButton19->click();
  EXPECT_FALSE(r.TelaCep->isVisible());
  EXPECT_TRUE(r.Rua->text().isEmpty());
  // by postal code
  tecla(r.Rua, Qt::Key_F2);
  processa();
  // Empties the box first, so that the code typed next is not mixed with 99999999 from the search
  // before.
  r.TelaCep->EditCep->clear();
  preenche(r.TelaCep->EditCep, QStringLiteral("01310100"));
  // Esc in the street goes back to the postal code, not out of the panel
  tecla(r.TelaCep->EditLogradouro, Qt::Key_Escape);
  EXPECT_TRUE(r.TelaCep->EditCep->hasFocus());
  EXPECT_TRUE(r.TelaCep->isVisible());
  ASSERT_TRUE(r.TelaCep->DBGridCep->hasCurrent());
  r.TelaCep->SpeedButton19->click();
  processa();
  // The directory keeps the kind of street and its name apart. The form gets them joined with a
  // space, AVENIDA and PAULISTA giving AVENIDA PAULISTA.
  EXPECT_EQ(r.Rua->text(), QStringLiteral("AVENIDA PAULISTA"));
  EXPECT_EQ(r.RuaEnt->text(), QStringLiteral("AVENIDA PAULISTA"));
  EXPECT_EQ(r.Bairro->text(), QStringLiteral("BELA VISTA"));
  EXPECT_EQ(r.CidadeCob->text(), QStringLiteral("SAO PAULO"));
  EXPECT_EQ(r.UfEnt->text(), QStringLiteral("SP"));
  EXPECT_EQ(r.Cep->storedText(), QStringLiteral("01310-100"));
  EXPECT_EQ(r.CepCob->storedText(), QStringLiteral("01310-100"));
  // The search fills the postal code of the main and billing addresses but not of the delivery
  // address, although street and state are copied there.
  EXPECT_TRUE(r.CepEnt->isBlank());
  EXPECT_TRUE(r.Rua->hasFocus());
  // by street within the state; a code kept without its leading zero
  tecla(r.Rua, Qt::Key_F2);
  processa();
  preenche(r.TelaCep->EditLogradouro, QStringLiteral("da se"));
  ASSERT_TRUE(r.TelaCep->DBGridCep->hasCurrent());
  // DA SE exists in São Paulo and in Rio de Janeiro. One row means the search kept to SP, the
  // state the form took from the address found before.
  EXPECT_EQ(r.TelaCep->DBGridCep->rows()->rowCount(), 1);  // only SP
  r.TelaCep->DBGridCep->setFocus();
  // Enter on a row of the grid copies the address just as the button does.
  tecla(r.TelaCep->DBGridCep, Qt::Key_Return);
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("DODOS DO CEP FORMAM TRANSFERIDOS!!!")));
  EXPECT_EQ(r.Rua->text(), QStringLiteral("PRACA DA SE"));
  // The stored 1001000 has seven digits. It is filled up on the left to 01001000 and shown as
  // 01001-000.
  EXPECT_EQ(r.Cep->storedText(), QStringLiteral("01001-000"));
}

TEST_F(CustomerWindow, ThePostalCodeSearchStartsOnTheStateOfTheSessionsFirm) {
  exec(trans(), QStringLiteral("insert into USUARIO (CODIGO, UF) values (1, 'RS')"));
  exec(trans(), QStringLiteral("insert into USUARIO (CODIGO, UF) values (2, 'SC')"));
  // Set before the window opens. Firm 2 is the second row, so SC proves that the session's firm is
  // looked up; taking the first row would give RS.
  inst.session().CodUS = 2;
  auto& r = janela();
  codigo(QString());
  r.BotCep->click();
  processa();
  EXPECT_EQ(r.TelaCep->UFPelm->currentText(), QStringLiteral("SC"));
  // With a state already chosen the search opens on the postal code. In the test before, where no
  // firm was stored and the address had no state, it opened on the state.
  EXPECT_TRUE(r.TelaCep->EditCep->hasFocus());
  // an address with a state searches in it
  tecla(r.TelaCep->UFPelm, Qt::Key_Escape);
  processa();
  EXPECT_TRUE(r.Rua->hasFocus());
  r.Uf->setText(QStringLiteral("PR"));
  r.BotCep->click();
  // The state typed in the address comes before that of the firm: PR and no longer SC.
  EXPECT_EQ(r.TelaCep->UFPelm->currentText(), QStringLiteral("PR"));
}

TEST_F(CustomerWindow, DeletingTheCustomerShownAsksAndTakesItsOrdersAllOrNothing) {
  cliente(1, QStringLiteral("UM"));
  cliente(2, QStringLiteral("DOIS"));
  // Each customer gets one order, so the deletion of the first can be checked against the second,
  // which has to stay whole.
  pedido(10, 1);
  pedido(20, 2);
  exec(main(), QStringLiteral("insert into CLIBAN (CODCLI, SEQ) values (1, 1)"));
  auto& r = janela();
  // with nothing loaded there is nothing to delete
  r.SpeedButton10->click();
  // The message comes in place of the questions, and both customers are still there.
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente")});
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE")), 2);

  codigo(QStringLiteral("1"));
  // No at the second question: everything stays, the code too
  dlg.clear();
  dlg.queue(int(ui::Answer::Yes));
  dlg.queue(int(ui::Answer::No));
  r.SpeedButton10->click();
  processa();
  // The second question counts what would go along with the customer, so the user knows the price
  // of a Yes before giving it.
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Elimina Registro?"),
                                      QStringLiteral("Cliente com pedidos - Confirma exclusão?\n\nVão junto: 1 pedido, "
                                                     "1 título em aberto e 1 movimento de comissão liberado.")}));
  // An order made by pedido() counts six rows over the tables it touches. Six here means that
  // nothing had been taken before the second answer.
  EXPECT_EQ(linhasDoPedido(10), 6);
  EXPECT_EQ(r.Edit1->text(), QStringLiteral("1"));
  EXPECT_TRUE(r.Edit1->hasFocus());
  tecla(r.Edit1, Qt::Key_Return);  // shown again
  processa();
  EXPECT_EQ(r.Nome->text(), QStringLiteral("UM"));
  // Cancel at the first: nothing, the code field emptied
  dlg.clear();
  dlg.queue(int(ui::Answer::Cancel));
  r.SpeedButton10->click();
  processa();
  // Cancel at the first question empties the code field, while a No at the second left the code in
  // place.
  EXPECT_EQ(r.Edit1->text(), QString());
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE")), 2);

  codigo(QStringLiteral("1"));
  dlg.clear();
  // No answer is queued here, so both questions get the default answer, Yes.
  r.SpeedButton10->click();  // Yes, Yes
  processa();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Excluído!"));
  EXPECT_EQ(linhasDoPedido(10), 0);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIBAN")), 0);
  EXPECT_EQ(texto(main(), QStringLiteral("select NOME from CLIENTE")), QStringLiteral("DOIS"));
  // The other customer's order still has its six rows, so the deletion did not go beyond customer
  // 1.
  EXPECT_EQ(linhasDoPedido(20), 6);
  EXPECT_TRUE(r.Edit1->hasFocus());
  EXPECT_TRUE(r.Nome->text().isEmpty());
}

// Customer 6, the highest code, with money on it: an invoiced order with an
// open and a paid title, released commission, the order's split,
// complement, sent status, history and load order, a quote, a claim, a
// bonus shipment and a receivable partly paid; a salesperson's entry and
// another customer's quote that name its order. Every table that refers to
// it is counted.
TEST_F(CustomerWindow, ACustomersMoneyGoesOnlyAfterAQuestionThatNamesItAndNothingIsLeftPointingAtIt) {
  cliente(5, QStringLiteral("ANA"));
  cliente(6, QStringLiteral("BRUNO FICA"));
  // Has a receivable and no order. It is used near the end to check the question for a customer of
  // that kind.
  cliente(3, QStringLiteral("SÓ FINANCEIRO"));
  pedido(4600, 5);
  pedido(4512, 6);
  // The order made by pedido() brings an open title. This row adds a paid one, so the question
  // must count the two kinds apart.
  linha(QStringLiteral("DEBCLI"), {{"REPRESENTADA", 1}, {"SEQ", 9000}, {"NRPEDIDO", 4512}, {"SITUACAO", 1},
                                   {"CODCLI", 6}, {"TITULO", "4512/1"}, {"VALOR", 200}});
  linha(QStringLiteral("NFPED"), {{"REP", 1}, {"NF", "4512"}, {"PEDIDO", 4512}, {"VALOR", 300}, {"CODCLI", 6}});
  linha(QStringLiteral("NFBAICAB"), {{"ID", 1}, {"NF", "4512"}, {"PEDIDO", 4512}});
  linha(QStringLiteral("NFBAICOR"), {{"ID", 1}, {"IDCAB", 1}});
  linha(QStringLiteral("RATCOM"), {{"PEDIDO", 4512}, {"VENDEDOR", 1}, {"COMISSAO", 2}});
  linha(QStringLiteral("PEDCOM"), {{"PEDIDO", 4512}});
  linha(QStringLiteral("SITPED"), {{"PEDIDO", 4512}, {"SITCLI", 1}});
  linha(QStringLiteral("HISCLI"), {{"ID", 1}, {"CODCLI", 6}, {"PEDIDO", 4512}});
  linha(QStringLiteral("ORCCAP"), {{"PEDIDO", 600}, {"CODIGOCLIENTE", 6}, {"VALORPEDIDO", 777}});
  linha(QStringLiteral("ORCCOR"), {{"PEDIDO", 600}, {"SEQ", 1}});
  linha(QStringLiteral("ORCCAN"), {{"PEDIDO", 600}});
  linha(QStringLiteral("GARCAP"), {{"PEDIDO", 801}, {"CODIGOCLIENTE", 6}});
  linha(QStringLiteral("GARCOR"), {{"PEDIDO", 801}, {"SEQ", 1}});
  linha(QStringLiteral("SITGAR"), {{"PEDIDO", 801}, {"SITUACAO", 1}});
  linha(QStringLiteral("BONIFCAP"), {{"PEDIDO", 701}, {"CODIGOCLIENTE", 6}});
  linha(QStringLiteral("BONIFCOR"), {{"PEDIDO", 701}, {"SEQ", 1}});
  // The receivable, its item and its payment are linked by id. Using the customer's code for all
  // three lets the checks below find the rows of customer 6 by ID, IDLANFIN and IDITEM, while
  // those of customer 3 must stay.
  for (int c : {6, 3}) {
    linha(QStringLiteral("LANFIN"), {{"ID", c}, {"TITULO", "R1"}, {"CODIGOCLIENTE", c}, {"VALORTOTAL", 600},
                                     {"VALORPAGO", 200}});
    linha(QStringLiteral("ITEMLANFIN"), {{"ID", c}, {"IDLANFIN", c}, {"VALOR", 600}, {"VALORPAGO", 200}});
    linha(QStringLiteral("PAGFIN"), {{"ID", c}, {"IDITEM", c}, {"VALORPAGO", 200}});
  }
  exec(main(), QStringLiteral("insert into CLIBAN (CODCLI, SEQ) values (6, 1)"));
  linha(QStringLiteral("VENREPCLI"), {{"CODVEN", 1}, {"CODREP", 1}, {"CODCLI", 6}, {"PERCOM", 3}});
  linha(QStringLiteral("SUBTRIEMPCLI"), {{"CODREP", 1}, {"CODCLI", 6}, {"PER", 4}});
  exec(trans(), QStringLiteral("insert into SEGCLI values (6, 1, 'CALCADOS')"));
  linha(QStringLiteral("CAPPEDFAT"), {{"PEDIDO", 4512}, {"CODIGOCLIENTE", 6}});
  // load order 31 carries both customers' orders, 32 only the other's
  for (const auto& [n, texto] : {std::pair{31, "4512 - 6 - BRUNO FICA"}, std::pair{31, "4600 - 5 - ANA"},
                                 std::pair{32, "4600 - 5 - ANA"}})
    linha(QStringLiteral("ORDCAR"), {{"ORDCAR", n}, {"PEDNOMCLI", texto}, {"ITEM", 1}});
  // This entry belongs to a seller and the quote after it to customer 5. Both merely name order
  // 4512, so they must outlive the deletion but stop pointing at the order.
  linha(QStringLiteral("DEBCRE"), {{"ID", 1}, {"CODVEN", 1}, {"DESCRICAO", "ADIANTAMENTO"}, {"PEDIDO", 4512}});
  linha(QStringLiteral("ORCCAP"), {{"PEDIDO", 601}, {"CODIGOCLIENTE", 5}, {"BORDERO", 4512}});

  // One place where the customer or its papers are referred to: the table, the condition that
  // finds the rows, and whether the table is read through main() or through trans().
  struct Refere {
    bool principal;
    const char* tabela;
    const char* onde;
  };
  // The conditions match what belongs to customer 6 or names its papers, so a count of zero after
  // the deletion means nothing points at it. For DEBCRE and for ORCCAP by BORDERO, zero comes from
  // clearing the number, not from removing the row.
  const Refere refere[] = {
      {true, "CLIENTE", "CODIGO = 6"},         {true, "CAPPED", "CODIGOCLIENTE = 6"},
      {true, "IMPPED", "PEDIDO = 4512"},       {true, "PERMUL", "PEDIDO = 4512"},
      {true, "PERMULFIN", "PEDIDO = 4512"},    {true, "COMVEN", "PEDIDO = 4512"},
      {true, "RATCOM", "PEDIDO = 4512"},       {true, "PEDCOM", "PEDIDO = 4512"},
      {true, "HISCLI", "CODCLI = 6"},          {true, "ORCCAP", "CODIGOCLIENTE = 6"},
      {true, "ORCCOR", "PEDIDO = 600"},        {true, "ORCCAN", "PEDIDO = 600"},
      {true, "BONIFCAP", "CODIGOCLIENTE = 6"}, {true, "BONIFCOR", "PEDIDO = 701"},
      {true, "LANFIN", "ID = 6"},              {true, "ITEMLANFIN", "IDLANFIN = 6"},
      {true, "PAGFIN", "IDITEM = 6"},          {true, "CLIBAN", "CODCLI = 6"},
      {true, "VENREPCLI", "CODCLI = 6"},       {false, "GARCAP", "CODIGOCLIENTE = 6"},
      {false, "GARCOR", "PEDIDO = 801"},       {false, "SITGAR", "PEDIDO = 801"},
      {false, "NFPED", "PEDIDO = 4512"},       {false, "NFBAICAB", "PEDIDO = 4512"},
      {false, "NFBAICOR", "IDCAB = 1"},        {false, "DEBCLI", "NRPEDIDO = 4512"},
      {false, "SITPED", "PEDIDO = 4512"},      {false, "SEGCLI", "CODCLI = 6"},
      {false, "SUBTRIEMPCLI", "CODCLI = 6"},   {true, "CAPPEDFAT", "CODIGOCLIENTE = 6"},
      {true, "ORDCAR", "PEDNOMCLI starting with '4512 - '"},
      {true, "DEBCRE", "PEDIDO = 4512"},       {true, "ORCCAP", "BORDERO = 4512"},
  };
  // Gives one text per entry, such as "CLIBAN 1", always in the order of the table. Two results
  // can be compared as lists, and a difference shows the table's name.
  auto contagem = [&] {
    QStringList out;
    for (const Refere& r : refere)
      out << QStringLiteral("%1 %2").arg(QLatin1String(r.tabela))
                 .arg(conta(r.principal ? main() : trans(), QStringLiteral("select count(*) from %1 where %2")
                                                                .arg(QLatin1String(r.tabela), QLatin1String(r.onde))));
    return out;
  };
  const QStringList antes = contagem();
  // An entry that starts at zero would prove nothing later. The space before the 0 matters:
  // without it a count of 10 would match as well.
  for (const QString& c : antes) ASSERT_FALSE(c.endsWith(QStringLiteral(" 0"))) << c.toStdString();
  // Load order 31 is named since it carries customer 6. Order 32 is not, because it carries the
  // other customer alone.
  const QString pergunta = QStringLiteral(
      "Cliente com pedidos - Confirma exclusão?\n\nVão junto: 1 pedido, 1 orçamento, 1 garantia, 1 bonificação, "
      "1 nota fiscal, 1 título em aberto, 1 título pago, 1 movimento de comissão liberado, 1 lançamento "
      "financeiro com pagamento e 1 ordem de carga (nr. 31).");

  auto& r = janela();
  // No or Esc at either question: nothing changes
  const std::pair<ui::Answer, ui::Answer> respostas[] = {
      {ui::Answer::No, ui::Answer::Yes}, {ui::Answer::Cancel, ui::Answer::Yes},
      {ui::Answer::Yes, ui::Answer::No}, {ui::Answer::Yes, ui::Answer::Cancel}};
  for (const auto& [primeira, segunda] : respostas) {
    codigo(QStringLiteral("6"));
    dlg.clear();
    dlg.queue(int(primeira));
    // The second answer is queued only when the second question will be asked, so that no answer
    // is left waiting for a later dialog.
    if (primeira == ui::Answer::Yes) dlg.queue(int(segunda));
    r.SpeedButton10->click();
    processa();
    const QStringList esperadas = primeira == ui::Answer::Yes
                                      ? QStringList{QStringLiteral("Elimina Registro?"), pergunta}
                                      : QStringList{QStringLiteral("Elimina Registro?")};
    EXPECT_EQ(dlg.texts(), esperadas) << int(primeira) << int(segunda);
    EXPECT_EQ(contagem(), antes) << int(primeira) << int(segunda);
  }

  // a title posted at another workstation while the question shows: the
  // deletion says so and takes nothing
  codigo(QStringLiteral("6"));
  dlg.clear();
  // Runs while the question is being recorded, after the counts for its text were made and before
  // the answer is acted on. The new title falls just in that gap.
  dlg.onRecord = [&](const testsupport::ScriptedDialogs::Record& rec) {
    if (rec.text == pergunta)
      linha(QStringLiteral("DEBCLI"), {{"REPRESENTADA", 1}, {"SEQ", 9001}, {"NRPEDIDO", 4512}, {"SITUACAO", 1},
                                       {"CODCLI", 6}, {"VALOR", 50}});
  };
  r.SpeedButton10->click();
  processa();
  // Taken off at once, or the next deletion would show the same question and add the title again.
  dlg.onRecord = {};
  ASSERT_EQ(dlg.texts().size(), 3);
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("O CLIENTE NÃO FOI EXCLUÍDO.\nO cliente mudou depois da pergunta: "
                                                           "agora vão junto 1 pedido")));
  // One paid title was there and the new one has SITUACAO 1 too, so the message must count two.
  EXPECT_TRUE(dlg.texts().last().contains(QStringLiteral("2 títulos pagos"))) << dlg.texts().last().toStdString();
  exec(trans(), QStringLiteral("delete from DEBCLI where SEQ = 9001"));
  // Once the added title is removed the counts equal those at the start, so the refused deletion
  // had taken nothing.
  EXPECT_EQ(contagem(), antes);

  codigo(QStringLiteral("6"));
  dlg.clear();
  r.SpeedButton10->click();  // Yes, Yes
  processa();
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Elimina Registro?"), pergunta, QStringLiteral("Registro Excluído!")}));
  for (const QString& c : contagem()) EXPECT_TRUE(c.endsWith(QStringLiteral(" 0"))) << c.toStdString();
  // the other customers keep theirs: the entry and the quote stay, naming
  // no order, and so do the other order's rows of the load orders
  EXPECT_EQ(linhasDoPedido(4600), 6);
  // The seller's entry is still there with its order number set to 0, and so is the quote of
  // customer 5 checked next.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from DEBCRE where PEDIDO = 0")), 1);
  EXPECT_EQ(conta(main(), QStringLiteral("select BORDERO from ORCCAP where PEDIDO = 601")), 0);
  // The row of order 4600 is kept in both load orders, 31 and 32, though 31 also lost the row of
  // the deleted customer.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORDCAR where PEDNOMCLI starting with '4600 - '")), 2);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PAGFIN where IDITEM = 3")), 1);

  // a customer with only a receivable: its payment is named too
  codigo(QStringLiteral("3"));
  dlg.clear();
  dlg.queue(int(ui::Answer::Yes));
  dlg.queue(int(ui::Answer::No));
  r.SpeedButton10->click();
  processa();
  // With no order the question speaks of "movimento" and not of "pedidos", and still says that a
  // payment would go along.
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Elimina Registro?"),
                                      QStringLiteral("Cliente com movimento - Confirma exclusão?\n\nVão junto: 1 "
                                                     "lançamento financeiro com pagamento.")}));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PAGFIN where IDITEM = 3")), 1);

  // the next new customer gets a code of its own, and nothing of 6's: the
  // code erased and Enter
  r.Edit1->setFocus(Qt::TabFocusReason);
  // codigo() with an empty text would leave the old code in the field, so the code is selected and
  // erased first.
  r.Edit1->selectAll();
  tecla(r.Edit1, Qt::Key_Backspace);
  codigo(QString());
  EXPECT_EQ(r.Edit1->text(), QStringLiteral("INC"));
  digita(r.Nome, QStringLiteral("CARLA NOVA"));
  r.Cgc->setStoredText(QStringLiteral("00.000.000/0000-00"));
  r.GraCli1->click();
  processa();
  // The highest code left is 5, yet the new customer gets 7. The code of a deleted customer is not
  // given out again, so old papers that name 6 cannot be taken for hers.
  EXPECT_EQ(r.Cod, 7);
  EXPECT_EQ(texto(main(), QStringLiteral("select NOME from CLIENTE where CODIGO = 7")), QStringLiteral("CARLA NOVA"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE where CODIGO = 6")), 0);
}

TEST_F(CustomerWindow, DeletingEveryCustomerNeedsANo) {
  cliente(1, QStringLiteral("UM"));
  cliente(2, QStringLiteral("DOIS"));
  pedido(10, 1);
  pedido(20, 2);
  auto& r = janela();
  // The question asks whether to abort, so Yes stops the deletion. Cancel has to stop it too.
  for (ui::Answer a : {ui::Answer::Yes, ui::Answer::Cancel}) {
    dlg.clear();
    dlg.queue(int(a));
    r.ElimTodos->click();
    EXPECT_EQ(dlg.texts().last(), QStringLiteral("PROCESSO ABORTADO - TOME CUIDADO!!!!"));
  }
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE")), 2);
  // "Não" asks once more with the count: only "Sim" deletes
  dlg.clear();
  dlg.queue(int(ui::Answer::No));
  dlg.queue(int(ui::Answer::No));
  r.ElimTodos->click();
  // The first No means "do not abort" and leads to a second question with the counts. The second
  // No is a plain refusal, and the abort message closes both paths.
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("VC IRÁ ELIMINAR TODOS OS CLIENTES - ABORTA ?"),
                                      QStringLiteral("Confirma a eliminação de 2 clientes?\n\nVão junto: 2 pedidos, "
                                                     "2 títulos em aberto e 2 movimentos de comissão liberados."),
                                      QStringLiteral("PROCESSO ABORTADO - TOME CUIDADO!!!!")}));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE")), 2);
  dlg.clear();
  // No to aborting and then Yes to deleting is the pair of answers that empties the table.
  dlg.queue(int(ui::Answer::No));
  dlg.queue(int(ui::Answer::Yes));
  r.ElimTodos->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("TODOS ELIMINADOS!!"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE")), 0);
  EXPECT_EQ(linhasDoPedido(10) + linhasDoPedido(20), 0);
  EXPECT_TRUE(r.ElimTodos->isEnabled());
}

TEST_F(CustomerWindow, TheLookupLoadsTheChosenCustomerAndTheMainListsF2OpensTheWindow) {
  cliente(1, QStringLiteral("UM"));
  cliente(2, QStringLiteral("DOIS"));
  auto& r = janela();
  // Takes the place of the user in the lookup: it goes to customer 2 and closes the dialog. The
  // result 0 is that of a rejected dialog, so the choice has to come from the grid's current row.
  dlg.onModal = [](QDialog* d) {
    d->show();
    d->findChild<ui::DataGrid*>(QStringLiteral("DBGridCli"))->locate(QStringLiteral("CODIGO"), 2);
    d->close();
    return 0;
  };
  r.SpeedButton2->click();
  processa();
  EXPECT_EQ(r.Edit1->text(), QStringLiteral("2"));
  EXPECT_EQ(r.Nome->text(), QStringLiteral("DOIS"));
  EXPECT_TRUE(r.AssocSegmento->isVisible());
  // a lookup left without a row empties the code field
  dlg.onModal = [](QDialog* d) {
    d->show();
    digita(d->findChild<ui::DataGrid*>(QStringLiteral("DBGridCli")), QStringLiteral("ZZZ"));
    d->close();
    return 0;
  };
  r.SpeedButton2->click();
  // Neither UM nor DOIS matches ZZZ, so the grid has no current row when it closes, and the code
  // of the customer loaded before must not stay in the field.
  EXPECT_TRUE(r.Edit1->text().isEmpty());
  // Checks that a handler for F2 is registered for the customer list of the main window; the key
  // itself is not pressed here.
  EXPECT_EQ(TRepFor001::hooks().teclasListaClientes.count(Qt::Key_F2), 1u);
}

}  // namespace

// The focus passing through the code field (a click in and out, Esc back
// from the name and Enter on, the code left as it is) keeps what is typed,
// for a new customer and for a loaded one; the fields are emptied when
// another customer is asked for, and what is stored is what was typed.
TEST_F(CustomerWindow, AFocusPassThroughTheCodeKeepsWhatIsTyped) {
  auto& r = janela();
  codigo(QString());
  ASSERT_EQ(r.Edit1->text(), QStringLiteral("INC"));
  digita(r.Nome, QStringLiteral("LOJA NOVA"));
  preenche(r.Contato, QStringLiteral("ZE"));
  // Repeated because a reload might come only on a later pass, once the first has changed what the
  // window remembers.
  for (int vez = 0; vez < 3; ++vez) {
    r.Edit1->setFocus(Qt::MouseFocusReason);
    processa();
    r.Contato->setFocus(Qt::MouseFocusReason);
    processa();
    EXPECT_EQ(r.Nome->text(), QStringLiteral("LOJA NOVA")) << vez;
    EXPECT_EQ(r.Contato->text(), QStringLiteral("ZE")) << vez;
  }
  r.Nome->setFocus(Qt::MouseFocusReason);
  processa();
  tecla(r.Nome, Qt::Key_Escape);
  ASSERT_EQ(foco(), r.Edit1);
  // The field still says INC, so Enter carries on with the customer being typed and does not begin
  // another one.
  tecla(r.Edit1, Qt::Key_Return);
  EXPECT_EQ(r.Edit1->text(), QStringLiteral("INC"));
  EXPECT_EQ(r.Nome->text(), QStringLiteral("LOJA NOVA"));
  preenche(r.Cgc, QStringLiteral("11222333000181"));
  r.GraCli1->click();
  processa();
  EXPECT_EQ(texto(main(), QStringLiteral("select NOME from CLIENTE where CODIGO = 1")), QStringLiteral("LOJA NOVA"))
      << dlg.texts().join(QLatin1Char('|')).toStdString();
  // Reads the contact from the table too: what was typed before the passes through the code must
  // be stored, not just still shown.
  EXPECT_EQ(texto(main(), QStringLiteral("select CONTATO from CLIENTE where CODIGO = 1")), QStringLiteral("ZE"));

  // the customer loaded, its name typed over, the code passed through
  ASSERT_EQ(r.Edit1->text(), QStringLiteral("1"));
  r.Nome->selectAll();
  digita(r.Nome, QStringLiteral("LOJA RENOVADA"));
  r.Edit1->setFocus(Qt::MouseFocusReason);
  processa();
  // The code is still 1. Loading it again here would bring back LOJA NOVA from the table and lose
  // the new name.
  tecla(r.Edit1, Qt::Key_Return);
  EXPECT_EQ(r.Nome->text(), QStringLiteral("LOJA RENOVADA"));
  r.GraCli1->click();
  processa();
  EXPECT_EQ(texto(main(), QStringLiteral("select NOME from CLIENTE where CODIGO = 1")), QStringLiteral("LOJA RENOVADA"));

  // another customer asked for: the code emptied and Enter
  r.Edit1->setFocus(Qt::MouseFocusReason);
  processa();
  // The code is the single digit 1, so one Backspace empties the field. That changes the code, and
  // Enter now asks for a new customer.
  tecla(r.Edit1, Qt::Key_Backspace);
  tecla(r.Edit1, Qt::Key_Return);
  EXPECT_EQ(r.Edit1->text(), QStringLiteral("INC"));
  // This time the fields must be emptied, or the data of customer 1 would go into the new
  // customer.
  EXPECT_TRUE(r.Nome->text().isEmpty());
  EXPECT_TRUE(r.Contato->text().isEmpty());
}
