// The customer registry's side panels: credit file, invoice settings,
// contacts, notes per manufacturer, titles and segments.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "Fixture.h"
#include "app/WindowRegistry.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/customers/window/RepIteDet008.h"

using namespace clientes;

namespace {

// Works the side panels of the customer window as a user would, with typed keys, clicks and focus
// changes, and compares what the window shows with the rows stored. SetUp creates customer 5, and
// janela() opens the window and loads that customer, so rows a test needs on display from the
// start are inserted before that call. dlg records the messages, supplies queued answers and runs
// onModal in place of a dialog opened by the window. The buttons under test act on the customer
// shown, except where a test says they reach every customer.
class CustomerPanels : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    cliente(5, QStringLiteral("LOJA CINCO"), QStringLiteral("11.222.333/0001-81"));
    exec(main(), QStringLiteral("update CLIENTE set CODVEN = 1 where CODIGO = 5"));
  }
  // The window on customer 5.
  TRepForDet008& janela() {
    // w owns the window, so it must not also delete itself when closed.
    w = std::make_unique<TRepForDet008>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    // The code is typed and confirmed with Return rather than set directly, because confirming it
    // is what loads the customer.
    w->Edit1->setFocus();
    digita(w->Edit1, QStringLiteral("5"));
    tecla(w->Edit1, Qt::Key_Return);
    processa();
    return *w;
  }
  std::unique_ptr<TRepForDet008> w;
};

TEST_F(CustomerPanels, BankRowsAreAddedEditedAndDeletedForTheCustomerShown) {
  auto& r = janela();
  r.Contatos->click();
  ASSERT_TRUE(r.Tela3->isVisible());
  EXPECT_FALSE(r.Tela1->isVisible());
  EXPECT_TRUE(r.Banco->hasFocus());
  digita(r.Banco, QStringLiteral("banco do brasil"));
  r.GraBan->click();
  digita(r.Banco, QStringLiteral("itau"));
  r.GraBan->click();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIBAN where CODCLI = 5")), 2);
  // The account was left blank at the save, and blank text is stored as "..". The same ".." then
  // appears in the field when the row is edited.
  EXPECT_EQ(texto(main(), QStringLiteral("select CONTA from CLIBAN where SEQ = 1")), QStringLiteral(".."));
  ASSERT_EQ(r.DBGCliBan->rows()->rowCount(), 2);
  // a click edits the row: "Grava" updates it
  r.DBGCliBan->setCurrentRow(0);
  r.DBGCliBanCellClick();
  // SeqBan decides what the next save does: 0 adds a row, another value updates the row with that
  // sequence. The text typed in small letters comes back in capitals.
  EXPECT_EQ(r.SeqBan, 1);
  EXPECT_EQ(r.Banco->text(), QStringLiteral("BANCO DO BRASIL"));
  EXPECT_EQ(r.Conta->text(), QStringLiteral(".."));
  EXPECT_TRUE(r.CanAlt->isVisible());
  EXPECT_TRUE(r.Status->isVisible());
  r.Conta->setText(QStringLiteral("123-4"));
  r.GraBan->click();
  EXPECT_EQ(texto(main(), QStringLiteral("select CONTA from CLIBAN where SEQ = 1")), QStringLiteral("123-4"));
  // The save puts SeqBan back to 0. If it stayed at 1, the next bank entered would overwrite the
  // first row.
  EXPECT_EQ(r.SeqBan, 0);
  EXPECT_FALSE(r.Status->isVisible());
  // after "Cancela Alteração" the next save adds a row
  r.DBGCliBan->setCurrentRow(0);
  r.DBGCliBanCellClick();
  r.CanAlt->click();
  EXPECT_EQ(r.SeqBan, 0);
  EXPECT_TRUE(r.Banco->text().isEmpty());
  digita(r.Banco, QStringLiteral("caixa"));
  r.GraBan->click();
  // Sequences 1 and 2 were taken, so the row added after the cancelled edit gets 3. Row 1 must
  // still hold its old bank, which the next check confirms.
  EXPECT_EQ(conta(main(), QStringLiteral("select max(SEQ) from CLIBAN where CODCLI = 5")), 3);
  EXPECT_EQ(texto(main(), QStringLiteral("select BANCO from CLIBAN where SEQ = 1")), QStringLiteral("BANCO DO BRASIL"));
  // "Elimina Registro" takes the grid's row
  r.DBGCliBan->locate(QStringLiteral("SEQ"), 2);
  // texts() keeps collecting messages, and the check below compares the whole list, so earlier
  // ones are dropped first.
  dlg.clear();
  r.SpeedButton12->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro Excluído!")});
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIBAN where SEQ = 2")), 0);
  // Three rows existed, and only sequence 2 was removed; 1 and 3 remain.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIBAN")), 2);
  // Esc in a grid does not close the window
  r.DBGCliBan->setFocus();
  tecla(r.DBGCliBan, Qt::Key_Escape);
  EXPECT_TRUE(r.isVisible());
  // Esc in the bank field returns to the main panel
  r.Banco->setFocus();
  tecla(r.Banco, Qt::Key_Escape);
  processa();
  EXPECT_TRUE(r.Tela1->isVisible());
  EXPECT_TRUE(r.Nome->hasFocus());
}

TEST_F(CustomerPanels, PartnersNeedAValidCpfAndShowTheirShareWithTwoDecimals) {
  auto& r = janela();
  r.Contatos->click();
  r.PageControl3->setCurrentIndex(2);
  r.Acionista->setFocus();
  digita(r.Acionista, QStringLiteral("maria"));
  tecla(r.Acionista, Qt::Key_Return);
  processa();
  EXPECT_TRUE(r.Cnpf->hasFocus());
  // Return on the field runs the check. The refusal shows one message and keeps the focus here
  // instead of moving on to Rg.
  tecla(r.Cnpf, Qt::Key_Return);  // an empty CPF is refused too
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("CNPF inválido!")});
  EXPECT_TRUE(r.Cnpf->hasFocus());
  // Both check digits hold: the weighted sums 295 and 347 leave 9 and 6 modulo 11, and 11 - 9 = 2
  // and 11 - 6 = 5 are the last two digits. The number is typed bare and stored with its
  // punctuation.
  digita(r.Cnpf, QStringLiteral("52998224725"));
  tecla(r.Cnpf, Qt::Key_Return);
  processa();
  EXPECT_TRUE(r.Rg->hasFocus());
  r.PerCap->setFocus();
  // The comma is the decimal mark. Leaving the field rewrites the text as 12,50, while the column
  // receives the number 12.5.
  digita(r.PerCap, QStringLiteral("12,5"));
  tecla(r.PerCap, Qt::Key_Return);
  processa();
  EXPECT_EQ(r.PerCap->text(), QStringLiteral("12,50"));
  // Month 13 is put straight into the field, so it is the save itself that has to refuse the date,
  // and it must do so before writing anything.
  r.DatNasc->setStoredText(QStringLiteral("31/13/1980"));
  dlg.clear();
  r.BitBtn1->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Data Inválida!")});
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLISOC")), 0);
  // Only the date is corrected. The row stored below still has the name and the CPF, so a refused
  // save leaves the other fields as they were.
  r.DatNasc->setStoredText(QStringLiteral("15/03/1980"));
  r.BitBtn1->click();
  db::Query q(main(), QStringLiteral("select * from CLISOC"));
  q.exec();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.toText(QStringLiteral("ACIONISTA")), QStringLiteral("MARIA"));
  EXPECT_EQ(q.toText(QStringLiteral("CNPF")), QStringLiteral("529.982.247-25"));
  EXPECT_EQ(q.toText(QStringLiteral("DATNASC")), QStringLiteral("15/03/1980"));
  EXPECT_EQ(q.toText(QStringLiteral("CARGO")), QStringLiteral(".."));
  EXPECT_DOUBLE_EQ(q.toDouble(QStringLiteral("PERCAP")), 12.5);
  // a row whose birth date is empty shows the zero date
  exec(main(), QStringLiteral("insert into CLISOC (CODCLI, SEQ, ACIONISTA) values (5, 2, 'JOAO')"));
  r.CanAltSocClick();
  r.DBGrid4->locate(QStringLiteral("SEQ"), 2);
  r.DBGrid4CellClick();
  EXPECT_EQ(r.DatNasc->storedText(), QStringLiteral("00/00/0000"));
  // A share that is null in the table is shown as a plain 0, without the two decimals an entered
  // share gets.
  EXPECT_EQ(r.PerCap->text(), QStringLiteral("0"));
  EXPECT_EQ(r.Cargo->text(), QStringLiteral(".."));
}

TEST_F(CustomerPanels, TheFinancialSheetAndTheInvoiceSettingsKeepOneRowEach) {
  auto& r = janela();
  r.Contatos->click();
  r.PageControl3->setCurrentIndex(3);
  r.Credito->setFocus();
  // The amount is formatted when the focus leaves the field: 1234,5 becomes 1.234,50.
  digita(r.Credito, QStringLiteral("1234,5"));
  r.EstoqueAtual->setFocus();
  processa();
  EXPECT_EQ(r.Credito->text(), QStringLiteral("1.234,50"));
  // On the second pass the field parses its own formatted text. The point has to be read as a
  // thousands mark, or 1.234,50 would change value each time the field is left.
  r.Credito->setFocus();
  r.EstoqueAtual->setFocus();  // again: the same value
  EXPECT_EQ(r.Credito->text(), QStringLiteral("1.234,50"));
  r.GavaCom->click();
  EXPECT_DOUBLE_EQ(db::scalar(main(), QStringLiteral("select CREDITO from CLICOMFIC where CODCLI = 5"))->toDouble(),
                   1234.5);
  // An empty date is stored as null here, unlike empty text, which is stored as "..".
  EXPECT_TRUE(db::scalar(main(), QStringLiteral("select count(*) from CLICOMFIC where DATFUN is null"))->toInt() == 1);
  // After the save CodCom holds the customer's code, so the window now knows that the sheet
  // exists.
  EXPECT_EQ(r.CodCom, 5);
  EXPECT_EQ(r.CapitalInicial->text(), QStringLiteral("0,00"));
  // a sheet written elsewhere since the window loaded none is not overwritten
  r.DelCom->click();
  // DelCom removed the sheet, so the window believes there is none. This insert plays another
  // workstation creating one in the meantime; the save must report it and leave the credit at 9.
  exec(main(), QStringLiteral("insert into CLICOMFIC (CODCLI, CREDITO) values (5, 9)"));
  dlg.clear();
  r.GavaCom->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro já incluso!")});
  EXPECT_DOUBLE_EQ(db::scalar(main(), QStringLiteral("select CREDITO from CLICOMFIC"))->toDouble(), 9.0);

  // the invoice settings: the regime chosen is stored
  r.PageControl3->setCurrentIndex(4);
  r.SitNotFisEle->setItemIndex(1);
  r.EmaNotFisEle->setText(QStringLiteral("nfe@cinco.com"));
  dlg.clear();
  r.BitBtn2->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("DADOS DE NOTA FISCAL GRAVADO COM SUCESSO!!!")});
  EXPECT_EQ(conta(main(), QStringLiteral("select SITNOT from CLINOTFISELE where CODCLI = 5")), 1);
  // The main panel repeats the invoice e-mail and is refreshed by the save, without loading the
  // customer again.
  EXPECT_EQ(r.NotFiscEletTela1->text(), QStringLiteral("nfe@cinco.com"));
  // cleared for every customer: the regime goes, the e-mails stay
  exec(main(), QStringLiteral("insert into CLINOTFISELE values (6, 2, 'seis@x.com')"));
  r.BitBtn3->click();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLINOTFISELE where SITNOT = -1")), 2);
  EXPECT_EQ(texto(main(), QStringLiteral("select EMAIL from CLINOTFISELE where CODCLI = 6")), QStringLiteral("seis@x.com"));
  // This button, in contrast, removes the invoice row of the customer shown, and the radio group
  // falls back to no choice, index -1.
  r.SpeedButton1->click();
  EXPECT_EQ(r.SitNotFisEle->itemIndex(), -1);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLINOTFISELE where CODCLI = 5")), 0);
}

TEST_F(CustomerPanels, TheContactsOfTheCustomerAreNotMixedWithThoseOfAManufacturerOrGroupOfTheSameCode) {
  // All three contacts carry code 5, and the second column tells the owner: 1 customer, 0
  // manufacturer, 2 group. Filtering by code alone would list three rows instead of one.
  exec(main(), QStringLiteral("insert into CONTATOS values (1, 1, 5, 'ANA', '..', '..', '..', '..', '..', '00/00', '..')"));
  exec(main(), QStringLiteral("insert into CONTATOS values (2, 0, 5, 'RUI', '..', '..', '..', '..', '..', '00/00', '..')"));
  exec(main(), QStringLiteral("insert into CONTATOS values (3, 2, 5, 'EVA', '..', '..', '..', '..', '..', '00/00', '..')"));
  auto& r = janela();
  ASSERT_EQ(r.DBGridContato->rows()->rowCount(), 1);
  EXPECT_EQ(r.DBGridContato->currentValue(QStringLiteral("NOME")).toString(), QStringLiteral("ANA"));
  // a contact added through the contact registry joins the list
  QVariant quem, tipo;
  // Runs in place of the contact registry. It notes the owner's code and type that the window
  // handed over as properties, then inserts a contact as the registry would have done.
  dlg.onModal = [&](QDialog* d) {
    quem = d->property("CodTra");
    tipo = d->property("AQuemItem");
    exec(main(), QStringLiteral("insert into CONTATOS values (4, 1, 5, 'BIA', '..', '..', '..', '..', '..', '00/00', '..')"));
    return 0;
  };
  r.Configura->click();
  r.PageControl2->setCurrentIndex(1);
  r.SpeedButton25->click();
  EXPECT_EQ(quem.toInt(), 5);
  EXPECT_EQ(tipo.toInt(), 1);
  // The window reads the list again once the dialog has returned, otherwise BIA would not show.
  EXPECT_EQ(r.DBGridContato->rows()->rowCount(), 2);
  r.DBGridContato->locate(QStringLiteral("CODIGO"), 4);
  r.SpeedButton26->click();
  // Four contacts existed and BIA is deleted, so ANA, RUI and EVA remain, of which the panel lists
  // ANA.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CONTATOS")), 3);
  EXPECT_EQ(r.DBGridContato->rows()->rowCount(), 1);
}

TEST_F(CustomerPanels, NotesPerManufacturerAreIncludedThenAlteredAndDeleted) {
  exec(trans(), QStringLiteral("insert into REPRES (CODIGO, NOME) values (8, 'FABRICA OITO')"));
  // Set before the window loads the customer, because the panel's heading is put together from the
  // name, the CNPJ, the city and the state.
  exec(main(), QStringLiteral("update CLIENTE set CIDADE = 'CAMPINAS', UF = 'SP' where CODIGO = 5"));
  auto& r = janela();
  r.TelCliObs->click();
  ASSERT_TRUE(r.TelaCliObs->isVisible());
  EXPECT_EQ(r.Label11->text(), QStringLiteral("OBSERVAÇÃO - LOJA CINCO / 11.222.333/0001-81 / CAMPINAS - SP"));
  // Manufacturer 0 stands for the general note, the one that belongs to no manufacturer in
  // particular.
  EXPECT_EQ(r.Rep->text(), QStringLiteral("0"));
  EXPECT_TRUE(r.CliObs->hasFocus());
  r.CliObs->setPlainText(QStringLiteral("Nota geral"));
  r.Button1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Incluido"));
  // The second save finds the note already stored and alters it, so one row remains. APRESENTA
  // becomes S from the ticked box and TRANS stays N, which reads SN when joined.
  r.Apresenta->setChecked(true);
  r.Button1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro ALTERADO"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIOBS")), 1);
  EXPECT_EQ(texto(main(), QStringLiteral("select APRESENTA || TRANS from CLIOBS")), QStringLiteral("SN"));
  // a manufacturer that does not exist is refused; a known one gets its own note
  dlg.clear();
  r.Rep->setFocus();
  processa();
  digita(r.Rep, QStringLiteral("9"));
  tecla(r.Rep, Qt::Key_Return);
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro Inexiste")});
  EXPECT_TRUE(r.Rep->hasFocus());
  // Choosing manufacturer 8 loads its own note. It has none yet, so the memo must be emptied;
  // otherwise the general text would be saved under 8 as well.
  r.Rep->setText(QStringLiteral("8"));
  tecla(r.Rep, Qt::Key_Return);
  processa();
  EXPECT_EQ(r.Label47->text(), QStringLiteral("FABRICA OITO"));
  EXPECT_TRUE(r.CliObs->toPlainText().isEmpty());
  r.CliObs->setPlainText(QStringLiteral("Só para a oito"));
  r.Button1->click();
  // The note is stored as Windows-1252 bytes. It is read as a byte array and decoded, so that the
  // ó compares correctly.
  EXPECT_EQ(core::fromWin1252(db::scalar(main(), QStringLiteral("select OBSERVACAO from CLIOBS where CODREP = 8"))
                                  ->toByteArray()),
            QStringLiteral("Só para a oito"));
  // "Deletar" answered No clears the memo and deletes nothing
  dlg.queue(int(ui::Answer::No));
  r.DelCliObs->click();
  EXPECT_TRUE(r.CliObs->toPlainText().isEmpty());
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIOBS")), 2);
  // No refusal is queued this time. The earlier No cleared the memo but left manufacturer 8
  // chosen, so the deletion still hits its note and not the general one.
  r.DelCliObs->click();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIOBS where CODREP = 8")), 0);
  r.CanCliObs->click();
  EXPECT_TRUE(r.Tela1->isVisible());
  EXPECT_TRUE(r.Nome->hasFocus());
}

// A customer's note open at two desks, each on connections of its own: a
// box ticked at one and the text changed at the other are both kept; the
// text changed at both is refused at the later save and the note shown as
// stored.
TEST_F(CustomerPanels, ANoteChangedAtTwoDesksKeepsEachDesksChange) {
  exec(main(), QStringLiteral("insert into CLIOBS (CODIGO, CODREP, OBSERVACAO, APRESENTA, TRANS) values "
                              "(5, 0, 'Nota', 'N', 'N')"));
  // Declared before e2, so the second desk outlives the window that works on its connections.
  testsupport::OutraEstacao outra(inst);
  auto& e1 = janela();
  std::unique_ptr<TRepForDet008> e2;
  // Runs one action as the other desk. processa() is called while vez is still alive, so events
  // queued by the action are handled on that desk's turn too.
  const auto naOutra = [&](const std::function<void()>& f) {
    testsupport::VezDe vez(outra);
    QApplication::setActiveWindow(e2.get());
    f();
    processa();
  };
  naOutra([&] {
    // The window is created inside the turn, so that it opens and loads on the second desk's
    // connections.
    e2 = std::make_unique<TRepForDet008>();
    e2->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(e2.get());
    e2->Edit1->setFocus();
    digita(e2->Edit1, QStringLiteral("5"));
    tecla(e2->Edit1, Qt::Key_Return);
    processa();
    e2->TelCliObs->click();
  });
  QApplication::setActiveWindow(&e1);
  e1.TelCliObs->click();
  // Both desks must hold the same text before either saves. These are ASSERTs because the rest
  // depends on two copies of one stored state.
  ASSERT_EQ(e1.CliObs->toPlainText(), QStringLiteral("Nota"));
  ASSERT_EQ(e2->CliObs->toPlainText(), QStringLiteral("Nota"));
  const auto nota = [&] {
    return core::fromWin1252(db::scalar(main(), QStringLiteral("select OBSERVACAO from CLIOBS"))->toByteArray());
  };

  // The second desk still has the box unticked from its own load. If its save wrote the whole
  // note, it would put APRESENTA back to N; the SN below requires that just the changed text is
  // written.
  e1.Apresenta->setChecked(true);
  e1.Button1->click();
  naOutra([&] {
    e2->CliObs->setPlainText(QStringLiteral("Nota nova"));
    e2->Button1->click();
  });
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Registro ALTERADO"), QStringLiteral("Registro ALTERADO")}));
  EXPECT_EQ(texto(main(), QStringLiteral("select APRESENTA || TRANS from CLIOBS")), QStringLiteral("SN"));
  EXPECT_EQ(nota(), QStringLiteral("Nota nova"));

  dlg.clear();
  QApplication::setActiveWindow(&e1);
  // This desk loaded "Nota", but "Nota nova" is stored by now. Its own change is to the same
  // field, so there is nothing to merge: the save is refused and the text typed here gives way to
  // the stored one.
  e1.CliObs->setPlainText(QStringLiteral("Outra nota"));
  e1.Button1->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
  EXPECT_EQ(nota(), QStringLiteral("Nota nova"));
  EXPECT_EQ(e1.CliObs->toPlainText(), QStringLiteral("Nota nova"));
  // The window was opened on the second desk's turn and is destroyed on it too. Left to the end of
  // the test, it would go while the first desk is current.
  naOutra([&] { e2.reset(); });
}

TEST_F(CustomerPanels, TheTitlesPanelListsByTypeAndManufacturer) {
  exec(trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (1, 'CARLOS')"));
  exec(trans(), QStringLiteral("insert into REPRES (CODIGO, NOME) values (2, 'DOIS')"));
  // The order number is 100 plus the sequence, so a title can be recognised later by its order:
  // sequence 3 gives order 103.
  auto titulo = [this](int rep, int seq, int situacao, int cli) {
    exec(trans(), QStringLiteral("insert into DEBCLI (Representada, Seq, DataVencimento, Valor, NrPedido, Situacao, "
                                 "SaldoPedido, CodCli, CodVen, Tipo) values (%1, %2, '2024-01-01', 1234.5, %3, %4, 0, "
                                 "%5, 1, 0)")
                      .arg(rep)
                      .arg(seq)
                      .arg(100 + seq)
                      .arg(situacao)
                      .arg(cli));
  };
  // Customer 5 gets three titles, and they differ so that both filters have something to cut:
  // sequence 2 is not open, and sequence 3 belongs to manufacturer 2.
  titulo(1, 1, 0, 5);
  titulo(1, 2, 1, 5);
  titulo(2, 3, 0, 5);
  titulo(1, 4, 0, 6);  // another customer's
  auto& r = janela();
  r.SpeedButton33->click();
  processa();
  ASSERT_TRUE(r.TelaDebCli->isVisible());
  EXPECT_EQ(r.Label39->text(), QStringLiteral("DEBITO DO CLIENTE - LOJA CINCO / 11.222.333/0001-81"));
  // The salesman comes from the CODVEN = 1 that SetUp gave the customer, and his name is looked up
  // in the other database.
  EXPECT_EQ(r.Label41->text(), QStringLiteral("Vendedor: CARLOS"));
  EXPECT_EQ(r.DBGridDebCli->rows()->rowCount(), 3);
  EXPECT_EQ(r.DBGridDebCli->rows()->data(r.DBGridDebCli->rows()->index(0, 5), Qt::DisplayRole).toString(), QStringLiteral("1.234,50"));
  // "Ciclo Pedido" needs a title chosen in the grid
  r.CicloPed->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("DEVE SELECIONAR O TITULO"));
  // only the open ones
  r.TipoDebCli->setItemIndex(2);
  // The signal is emitted by hand to play the user's click on the choice set above.
  Q_EMIT r.TipoDebCli->clicked(2);
  processa();
  // Sequences 1 and 3 are open, 2 is not.
  EXPECT_EQ(r.DBGridDebCli->rows()->rowCount(), 2);
  // narrowed to one manufacturer when the field is left
  digita(r.RepDebCli, QStringLiteral("2"));
  tecla(r.RepDebCli, Qt::Key_Return);
  processa();
  EXPECT_EQ(r.LRDebCli->text(), QStringLiteral("DOIS"));
  // The two filters work together: of the open titles 1 and 3, only 3 is from manufacturer 2. The
  // focus then moves to the grid, and the next click on CicloPed finds a title.
  ASSERT_EQ(r.DBGridDebCli->rows()->rowCount(), 1);
  EXPECT_TRUE(r.DBGridDebCli->hasFocus());
  QVariant pedido;
  dlg.onModal = [&](QDialog* d) {
    pedido = d->property("Pedido");
    return 0;
  };
  // A plain dialog is registered under number 83 for the window that CicloPed opens. The order
  // number arrives in its Pedido property, where onModal reads it.
  app::WindowRegistry::instance().add(83, [] {
    auto* d = new QDialog;
    d->setProperty("Pedido", 0);
    return d;
  });
  r.CicloPed->click();
  // The registry is a single shared instance, so the entry is taken out again to keep it from
  // reaching other tests.
  app::WindowRegistry::instance().remove(83);
  EXPECT_EQ(pedido.toInt(), 103);
}

TEST_F(CustomerPanels, SegmentsAreAssociatedOnceEachWalkingDownTheList) {
  exec(trans(), QStringLiteral("insert into SEGMENTO values (1, 'CALCADOS')"));
  exec(trans(), QStringLiteral("insert into SEGMENTO values (2, 'BOLSAS')"));
  auto& r = janela();
  r.Segmento->click();
  ASSERT_TRUE(r.TelaSegmento->isVisible());
  ASSERT_EQ(r.DBGrid1->rows()->rowCount(), 2);
  // A click associates the current segment and moves down one row. After the last row it goes back
  // to the first, so two clicks cover both segments and end on row 0.
  r.SpeedButton21->click();
  r.SpeedButton21->click();  // the second segment, then back to the first
  EXPECT_EQ(r.DBGrid1->currentRow(), 0);
  // The current row is segment 1 again, which is already associated. It is refused with the one
  // message of this test, and the count stays at 2.
  r.SpeedButton21->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("JÁ LANÇADO !!")});
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from SEGCLI where CODCLI = 5")), 2);
  EXPECT_EQ(r.DBGrid2->rows()->rowCount(), 2);
  r.DBGrid2->locate(QStringLiteral("CODSEG"), 1);
  // Removes the association chosen in the second grid, segment 1. CALCADOS goes and BOLSAS is the
  // one left to read.
  r.SpeedButton20->click();
  EXPECT_EQ(texto(trans(), QStringLiteral("select DESCRICAO from SEGCLI")), QStringLiteral("BOLSAS"));
  r.SpeedButton22->click();
  EXPECT_TRUE(r.Tela1->isVisible());
}

}  // namespace
