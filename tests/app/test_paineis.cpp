// The panels over the main window's customer list, driven through the
// real main window on the fixture: what each shows for the current
// customer, how it follows the list, and how its keys and buttons open and
// close it.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "JanelaPrincipal.h"
#include "app/Paineis.h"
#include "app/RepFor001Paineis.h"
#include "data/Records.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"

using testapp::Registered;

namespace {

// The event goes straight to w, whether or not it has the focus, so a test about where keys land
// must read the focus itself.
void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }

// Sends the characters as key presses that carry text but key code 0, and no release. Delivery is
// direct, so the widget has handled the last character by the time this returns; only what the
// event loop runs later is still to come.
void typeText(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

// A column of a grid's rows, as text.
QStringList coluna(ui::DataGrid* g, const char* campo) {
  // Everything is fetched before rowCount is read, so rows the grid would load later are in the
  // result too.
  g->rows()->fetchAll();
  QStringList out;
  for (int r = 0; r < g->rows()->rowCount(); ++r) out << g->rows()->value(r, QString::fromLatin1(campo)).toString();
  return out;
}

// The same for a plain item model, with the column given by position. A cell without text gives an
// empty string, so the result has one entry for each row.
QStringList coluna(QStandardItemModel* m, int c) {
  QStringList out;
  for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
  return out;
}

// Fixture for the panels: a started main window plus helpers that write rows straight to the
// database. Customers, groups, notes and contacts go through main(), manufacturers through
// trans(). A test inserts its rows first and then calls naLista, which places the list and brings
// the panels up to date.
class Paineis : public testapp::StartedMainWindow {
 protected:
  // The window has to be the active one, because Qt gives the focus only within an active window
  // and nearly every test here checks hasFocus(). The event loop is run once so that the
  // activation is over before the test body starts.
  void SetUp() override {
    StartedMainWindow::SetUp();
    QApplication::setActiveWindow(w.get());
    QCoreApplication::processEvents();
  }
  app::PaineisCliente& p() { return w->paineis(); }
  db::Connection& trans() { return data::DataModule::instance()->trans(); }
  // The CGC is built from the code, padded to two digits: code 1 gives 11.111.111/0001-01, the
  // number the panel titles are compared with. A situacao of 1 keeps the customer out of the list,
  // and a grupo or vendedor of 0 means none.
  void cliente(int codigo, const char* nome, int situacao = 0, int grupo = 0, int vendedor = 0) {
    data::Records(main()).insert("CLIENTE", {{"CODIGO", codigo},
                                             {"NOME", QString::fromUtf8(nome)},
                                             {"SITUACAO", situacao},
                                             {"CODGRU", grupo},
                                             {"CODVEN", vendedor},
                                             {"CGC", QStringLiteral("11.111.111/0001-%1").arg(codigo, 2, 10, QLatin1Char('0'))},
                                             {"CIDADE", "JAU"},
                                             {"UF", "SP"}});
  }
  // With comIpi 1 the commission is reckoned without the taxes of the order, with 0 on the whole
  // title; the printed list of titles depends on it.
  void representada(int codigo, const char* nome, int comIpi = 0) {
    data::Records(trans()).insert("REPRES", {{"CODIGO", codigo}, {"NOME", nome}, {"COMIPI", comIpi}});
  }
  void grupo(int codigo, const char* descricao) {
    data::Records(main()).insert("GRUCLI", {{"CODIGO", codigo}, {"DESCRICAO", descricao}});
  }
  // A codRep of 0 is the general note of the customer; another code is the note kept for that
  // manufacturer. Both flags are stored as "S" or "N".
  void nota(int codCli, int codRep, const char* texto, const char* apresenta = "N", const char* trans = "N") {
    data::Records(main()).insert("CLIOBS", {{"CODIGO", codCli}, {"CODREP", codRep}, {"OBSERVACAO", texto},
                                            {"APRESENTA", apresenta}, {"TRANS", trans}});
  }
  // Reads the note from the database and not from the panel. The text "(nenhuma)" keeps a note
  // that does not exist apart from one stored empty.
  QString notaGravada(int codCli, int codRep) {
    const auto o = data::consulta::observacaoCliente(main(), codCli, codRep);
    return o ? o->texto : QStringLiteral("(nenhuma)");
  }
  // ASSOCIA says what kind of owner the contact has and CODASS which one. The contacts panel shows
  // those with ASSOCIA 1, so the same codAss under another associa belongs to somebody else.
  // diaMes is the birthday as day and month, without a year.
  void contato(int codigo, int associa, int codAss, const char* nome, const QString& diaMes = QStringLiteral("01/01"),
               const char* email = "x@x.com") {
    data::Records(main()).insert("CONTATOS", {{"CODIGO", codigo}, {"ASSOCIA", associa}, {"CODASS", codAss},
                                              {"NOME", nome}, {"CARGO", "COMPRAS"}, {"TELEFONE", "1"}, {"RAMAL", "2"},
                                              {"CELULAR", "3"}, {"EMAIL", email}, {"DIAMESANI", diaMes},
                                              {"OBSERVACAO", ".."}});
  }
  // The list on the customer with its moves over (the footer and the
  // panels have followed it).
  void naLista(int codigo) {
    // segueLista makes the panels follow at once instead of after the pause that normally comes
    // first. The ASSERT leaves only this helper: when the customer is not found the test fails but
    // its body runs on.
    w->RelocalizaCliente(codigo);
    ASSERT_EQ(w->currentCustomerCode(), codigo);
    p().segueLista();
  }
  // What the preview a button opens shows on its first page.
  QString imprime(QAbstractButton* b) {
    // The handler takes the place of running the dialog, so the text is read while the preview
    // still exists. It stays empty when no preview was opened, for instance when the button only
    // gives a message.
    QString texto;
    dlg.onModal = [&](QDialog* d) {
      if (auto* preview = qobject_cast<ui::ReportPreview*>(d)) texto = preview->document().pageText(0);
      return 0;
    };
    b->click();
    // The handler refers to the local texto, so it must be gone before this function returns; a
    // later dialog would otherwise write to a variable that no longer exists.
    dlg.onModal = nullptr;
    return texto;
  }
  // The panel keys are pressed in the customer list, so the focus is put there first. It is also
  // where the focus is expected again once the panel closes.
  void abre(Qt::Key k) {
    w->DBGridCli->setFocus();
    key(w->DBGridCli, k);
  }
};

}  // namespace

// ---------------------------------------------------------------- notes

// What a keyboard sends for the text: a capital comes with its Shift
// pressed first, each key to the widget that has the focus.
void digitaComoTeclado(const QString& texto) {
  // The focus is asked for again at each key. Should one key move it, the rest of the text lands
  // in the other widget, and the comparisons in the test show it. Only Latin-1 characters can be
  // sent this way.
  for (QChar c : texto) {
    const bool maiuscula = c.isUpper();
    if (maiuscula) QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift);
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1(), maiuscula ? Qt::ShiftModifier : Qt::NoModifier);
    if (maiuscula) QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift, Qt::ShiftModifier);
  }
}

TEST_F(Paineis, TheNotesBoxKeepsWhatIsTypedAfterTheFirstClick) {
  cliente(1, "ANA");
  cliente(2, "BIA");
  naLista(1);
  // The search text is kept to show that no letter typed in the note reached the list. The checks
  // on the current customer and on the two rows at the end serve the same purpose.
  const QString pesquisa = w->CamPes->text();
  abre(Qt::Key_F3);
  ASSERT_TRUE(p().TelaCliObs->isVisible());
  QTest::mouseClick(p().CliObs->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  digitaComoTeclado(QStringLiteral("Abc"));
  EXPECT_EQ(QApplication::focusWidget(), p().CliObs);
  EXPECT_EQ(p().CliObs->toPlainText(), QStringLiteral("Abc"));
  EXPECT_EQ(w->CamPes->text(), pesquisa);
  QTest::mouseClick(p().GravaObs, Qt::LeftButton);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro Incluido")});
  EXPECT_EQ(notaGravada(1, 0), QStringLiteral("Abc"));
  EXPECT_EQ(w->currentCustomerCode(), 1);
  EXPECT_EQ(w->DBGridCli->rows()->rowCount(), 2);
}


TEST_F(Paineis, PanelsFirstMadeWhenAskedForAreStyledAsTheWindowsOwnControls) {
  cliente(1, "ANA");
  w->RelocalizaCliente(1);
  // the menu "Sobre" under the mouse, then the notes by their key
  QTest::mouseMove(w->PnlMenu->findChild<QWidget*>(QStringLiteral("BtnSistemas")));
  // The label that is looked for next is made only when the mouse comes over the button, so the
  // move has to be processed before findChild can see it.
  QApplication::processEvents();
  const auto* versao = w->findChild<QLabel*>(QStringLiteral("LbVersao"));
  ASSERT_NE(versao, nullptr);
  EXPECT_TRUE(versao->isVisible());
  w->DBGridCli->setFocus();
  key(w->DBGridCli, Qt::Key_F3);
  ASSERT_TRUE(p().TelaCliObs->isVisible());
  EXPECT_TRUE(p().Label21->text().contains(QStringLiteral("ANA")));
  // the type the window's own labels got at its start
  for (const QLabel* l : {versao, static_cast<const QLabel*>(p().Label21)}) {
    EXPECT_EQ(l->font().family(), w->SituacaoCliente->font().family()) << l->objectName().toStdString();
    EXPECT_DOUBLE_EQ(l->font().pointSizeF(), w->SituacaoCliente->font().pointSizeF()) << l->objectName().toStdString();
  }
  // Font and height are compared with controls the window had from its start, not with fixed
  // numbers, so the test holds whatever sizes the screen leads to.
  EXPECT_EQ(p().Rep->height(), w->CamPes->height());
  key(p().Rep, Qt::Key_Escape);
  EXPECT_FALSE(p().TelaCliObs->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->DBGridCli);
}

// Takes the notes panel through its whole life on two customers: showing, changing the
// manufacturer, saving, deleting and closing. The steps build on each other, as do the messages
// collected in dlg, so a step put in between can change what later ones find.
TEST_F(Paineis, TheNotesPanelShowsAndSavesTheNotesOfTheCurrentCustomer) {
  cliente(1, "ANA");
  cliente(2, "BIA");
  representada(5, "FABRICA");
  nota(1, 0, "geral da ana", "S");
  nota(1, 5, "so da fabrica", "N", "S");
  naLista(1);
  abre(Qt::Key_F3);
  ASSERT_TRUE(p().TelaCliObs->isVisible());
  EXPECT_EQ(p().Label21->text(), QStringLiteral("OBSERVAÇÃO - ANA / 11.111.111/0001-01 / JAU - SP"));
  EXPECT_EQ(p().CliObs->toPlainText(), QStringLiteral("geral da ana"));
  EXPECT_TRUE(p().Apresenta->isChecked());
  EXPECT_TRUE(p().CliObs->hasFocus());

  // a manufacturer typed and left shows its note
  p().Rep->setFocus();
  // Setting the text loads nothing by itself. The manufacturer is looked up when the field loses
  // the focus, which the next line brings about as the Tab key would.
  p().Rep->setText(QStringLiteral("5"));
  p().CliObs->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(p().LR->text(), QStringLiteral("FABRICA"));
  EXPECT_EQ(p().CliObs->toPlainText(), QStringLiteral("so da fabrica"));
  EXPECT_TRUE(p().Trans->isChecked());
  EXPECT_FALSE(p().Apresenta->isChecked());
  // one without a note says so; an unknown one keeps the field
  representada(6, "OUTRA");
  // dlg is cleared at each pass, so the message compared after the loop is that of code 9 alone.
  // Code 6 exists and is taken; 9 does not, so CodRep stays 6 and the focus returns to the field.
  for (const char* codigo : {"6", "9"}) {
    dlg.clear();
    p().Rep->setFocus();
    p().Rep->setText(QString::fromLatin1(codigo));
    p().CliObs->setFocus(Qt::TabFocusReason);
    // Lets queued events run before the focus is read, since it may be handed back to the field
    // only after the change of focus is over.
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro Inexiste")});
  EXPECT_TRUE(p().Rep->hasFocus());
  EXPECT_EQ(p().CodRep, 6);

  // reopened, the panel saves the general note again
  p().CanCliObsClick();
  // Closing and opening again drops the manufacturer: CodRep goes from 6 back to 0, so the save
  // that follows must change the general note and leave the one for manufacturer 5 alone.
  abre(Qt::Key_F3);
  EXPECT_EQ(p().CodRep, 0);
  p().CliObs->setPlainText(QStringLiteral("nova geral"));
  dlg.clear();
  p().GravaObs->click();
  EXPECT_EQ(notaGravada(1, 0), QStringLiteral("nova geral"));
  EXPECT_EQ(notaGravada(1, 5), QStringLiteral("so da fabrica"));

  // a customer without notes: included the first time, changed the second
  p().CanCliObsClick();
  naLista(2);
  abre(Qt::Key_F3);
  EXPECT_TRUE(p().CliObs->toPlainText().isEmpty());
  p().CliObs->setPlainText(QStringLiteral("da bia"));
  p().Trans->setChecked(true);
  p().GravaObs->click();
  p().GravaObs->click();
  // dlg was last cleared before the save for ANA, so its message comes first: her general note
  // existed and was changed. The two saves for BIA follow, the first an insert and the second a
  // change of the row just made.
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Registro ALTERADO"), QStringLiteral("Registro Incluido"),
                                      QStringLiteral("Registro ALTERADO")}));
  const auto gravada = data::consulta::observacaoCliente(main(), 2, 0);
  ASSERT_TRUE(gravada);
  EXPECT_TRUE(gravada->transfere);
  EXPECT_FALSE(gravada->apresenta);

  // deleted after the question; the memo is cleared either way
  dlg.clear();
  // One answer is queued, and the first click uses it up, so the note survives. The second click
  // finds the queue empty and gets the default answer of the test dialogs, which lets the deletion
  // go on.
  dlg.queue(int(ui::Answer::No));
  p().DelCliObs->click();
  EXPECT_EQ(notaGravada(2, 0), QStringLiteral("da bia"));
  p().DelCliObs->click();
  EXPECT_EQ(notaGravada(2, 0), QStringLiteral("(nenhuma)"));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Excluído"));
  EXPECT_TRUE(p().CliObs->toPlainText().isEmpty());

  // Esc in the code field closes the panel: the list has the focus again
  p().Rep->setFocus();
  key(p().Rep, Qt::Key_Escape);
  EXPECT_FALSE(p().TelaCliObs->isVisible());
  EXPECT_TRUE(w->DBGridCli->hasFocus());
}

TEST_F(Paineis, ANoteTheDatabaseRefusesIsSaidAndNotTakenAsSaved) {
  grupo(7, "REDE");
  cliente(1, "ANA", 0, 7);
  cliente(2, "BIA", 0, 7);
  nota(2, 0, "antiga");
  db::execute(main(), QStringLiteral("create exception E_TESTE 'Gravacao recusada pelo teste'"));
  // The trigger fires on inserts only. ANA has no note, so saving hers has to insert and is
  // refused; reading and deleting still work, which is why the old note of BIA is worth checking
  // after the group copy.
  db::execute(main(), QStringLiteral("create trigger T_TESTE for CLIOBS before insert as begin exception E_TESTE; end"));
  naLista(1);
  abre(Qt::Key_F3);
  p().CliObs->setPlainText(QStringLiteral("nova"));
  // The single save and the group copy are held to the same rule: exactly one message, which
  // carries the text of the database error and no word of success. The cast is needed only to give
  // both buttons one type.
  for (QAbstractButton* botao : {static_cast<QAbstractButton*>(p().GravaObs), static_cast<QAbstractButton*>(p().GravaObsGru)}) {
    dlg.clear();
    botao->click();
    ASSERT_EQ(dlg.texts().size(), 1) << botao->objectName().toStdString();
    EXPECT_TRUE(dlg.texts().value(0).contains(QStringLiteral("Gravacao recusada pelo teste")))
        << dlg.texts().value(0).toStdString();
  }
  EXPECT_EQ(notaGravada(1, 0), QStringLiteral("(nenhuma)"));
  EXPECT_EQ(notaGravada(2, 0), QStringLiteral("antiga"));  // the group copy is all or nothing
}

TEST_F(Paineis, TheNotesFollowTheListButANoteBeingTypedKeepsItsCustomer) {
  cliente(1, "ANA");
  cliente(2, "BIA");
  nota(2, 0, "da bia");
  naLista(1);
  abre(Qt::Key_F3);
  // Moves the cursor without segueLista, so the panel follows in its own time and the next line
  // polls until it has.
  w->DBGridCli->locate(QStringLiteral("CODIGO"), 2);
  QTRY_COMPARE(p().CodCli, 2);
  EXPECT_TRUE(p().Label21->text().startsWith(QStringLiteral("OBSERVAÇÃO - BIA")));
  EXPECT_EQ(p().CliObs->toPlainText(), QStringLiteral("da bia"));

  p().CliObs->setFocus();
  p().CliObs->moveCursor(QTextCursor::End);
  // The text is sent as key presses, since it is a note under the user's hands that has to hold
  // the panel on its customer. After this BIA must stay, although the list moves to ANA.
  typeText(p().CliObs, QStringLiteral(" e mais"));
  w->DBGridCli->locate(QStringLiteral("CODIGO"), 1);
  // That something does not happen cannot be polled for, so a fixed time passes first. It has to
  // be longer than the pause after which the panel follows the list; with a shorter wait the
  // checks below would pass without proving anything.
  QTest::qWait(400);
  EXPECT_EQ(p().CodCli, 2);
  EXPECT_EQ(p().CliObs->toPlainText(), QStringLiteral("da bia e mais"));
}

TEST_F(Paineis, ANoteCopiedToTheGroupReplacesThatManufacturersNoteOfEveryMember) {
  grupo(7, "REDE");
  cliente(1, "ANA", 0, 7);
  // The members cover the cases of the copy: customer 1 has no note for manufacturer 5, customer 2
  // has one to be replaced, and customer 3 is not in the list, so the members cannot be taken from
  // the rows shown there.
  cliente(2, "BIA", 2, 7);
  cliente(3, "CAIO", 1, 7);  // deactivated: out of the list, still a member
  cliente(4, "DANI", 0, 8);
  cliente(5, "EVA", 0, 9);   // a group code without its group
  representada(5, "FABRICA");
  nota(2, 5, "antiga");
  nota(2, 0, "geral da bia");
  nota(4, 5, "de outro grupo");
  naLista(1);
  abre(Qt::Key_F3);
  p().Rep->setFocus();
  p().Rep->setText(QStringLiteral("5"));
  p().CliObs->setFocus(Qt::TabFocusReason);
  p().CliObs->setPlainText(QStringLiteral("para a rede"));
  dlg.clear();
  p().GravaObsGru->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("PROCESSO EFETIVADO!!!")});
  for (int c : {1, 2, 3}) EXPECT_EQ(notaGravada(c, 5), QStringLiteral("para a rede")) << c;
  // The copy touches one manufacturer and one group: the general note of BIA has codRep 0, and
  // DANI has a note for 5 but belongs to group 8.
  EXPECT_EQ(notaGravada(2, 0), QStringLiteral("geral da bia"));
  EXPECT_EQ(notaGravada(4, 5), QStringLiteral("de outro grupo"));

  p().CanCliObsClick();
  // Customer 5 has group code 9, which has no row in GRUCLI. The button then gives its message and
  // writes nothing, not even the note of the customer itself.
  naLista(5);
  abre(Qt::Key_F3);
  dlg.clear();
  p().GravaObsGru->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLEIENTE")});
  EXPECT_EQ(notaGravada(5, 0), QStringLiteral("(nenhuma)"));
}

TEST_F(Paineis, PrintingANoteNeedsItStoredAndLeavesTheListAlone) {
  cliente(1, "ANA");
  cliente(2, "BIA");
  nota(2, 0, "linha um\nlinha dois");
  naLista(1);
  abre(Qt::Key_F3);
  // Customer 1 has no stored note, so the print button answers with a message and opens no
  // preview.
  dlg.clear();
  p().ImprimeObs->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("NÃO CONSIGO LER A OBSEFVAÇÃO")});

  p().CanCliObsClick();
  naLista(2);
  abre(Qt::Key_F3);
  const QString impresso = imprime(p().ImprimeObs);
  EXPECT_TRUE(impresso.contains(QStringLiteral("OBSERVAÇÃO DO CLIENTE"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("BIA")));
  EXPECT_TRUE(impresso.contains(QStringLiteral("linha dois")));
  EXPECT_EQ(w->currentCustomerCode(), 2);
  // Both customers are still listed and the cursor has not moved, so printing did not narrow or
  // reposition the query behind the list.
  EXPECT_EQ(w->QCliLoc()->rowCount(), 2);
}

// ---------------------------------------------------------------- titles

class Titulos : public Paineis {
 protected:
  // Adds one customer with four titles and one with none. Orders 100 and 101 belong to
  // manufacturers 5 and 6, while T4 names order 999, which does not exist. By due date the titles
  // run T2, T3, T1, T4; the tests rely on that order when they choose a row by number.
  void SetUp() override {
    Paineis::SetUp();
    // An ASSERT that fails in the base SetUp leaves only that function. Without this check the
    // inserts would go on with a window or a connection that may not be there.
    if (HasFatalFailure()) return;
    cliente(1, "ANA", 0, 0, 3);
    cliente(2, "BIA");
    data::Records(trans()).insert("VENDEDOR", {{"CODIGO", 3}, {"NOME", "CARLOS"}});
    representada(5, "FABRICA A", 1);
    representada(6, "FABRICA B", 0);
    pedido(100, 1, 5, 1000, 100, 10);
    pedido(101, 1, 6, 500, 50, 5);
    titulo(5, 1, 1, 100, QDate(2024, 3, 10), 300, 0, "N1", "T1");
    titulo(5, 2, 1, 100, QDate(2024, 1, 5), 200, 1, "N1", "T2");
    titulo(6, 1, 1, 101, QDate(2024, 2, 1), 250, 2, "N2", "T3");
    titulo(6, 2, 1, 999, QDate(2024, 4, 1), 100, 0, "N3", "T4");  // its order is gone
  }
  // TOTSUBTRI is always 0, so the share of taxes in an order comes from TOTIPI alone: order 100
  // has 100 of tax on 1000, which is 10 %.
  void pedido(int numero, int cli, int rep, double valor, double ipi, double perCom) {
    data::Records(main()).insert("CAPPED", {{"PEDIDO", numero}, {"CODIGOCLIENTE", cli}, {"CODIGOFORNECEDOR", rep},
                                            {"CODIGOVENDEDOR", 3}, {"VALORPEDIDO", valor}, {"TOTIPI", ipi},
                                            {"TOTSUBTRI", 0}, {"PERCOMREP", perCom}, {"QTDTOTAL", 50}});
  }
  // REPRESENTADA and SEQ together are the key of a title, so seq has to be unique within its
  // manufacturer. NRPEDIDO may name an order that does not exist. A situacao of 0 is an open title
  // and 2 a lost one.
  void titulo(int rep, int seq, int cli, int pedido, const QDate& vence, double valor, int situacao, const char* nf,
              const char* titulo) {
    data::Records(trans()).insert("DEBCLI", {{"REPRESENTADA", rep}, {"SEQ", seq}, {"DATAVENCIMENTO", vence},
                                             {"VALOR", valor}, {"NRPEDIDO", pedido}, {"SITUACAO", situacao},
                                             {"SALDOPEDIDO", 0}, {"TITULO", titulo}, {"CODCLI", cli}, {"CODVEN", 3},
                                             {"NF", nf}, {"TIPO", 0}, {"DOCUMENTO", "DOC"}});
  }
  QStringList titulosMostrados() { return coluna(p().DBGridDebCli, "TITULO"); }
  // Choosing the item in code is not a click, so the signal is emitted as well to run what a click
  // of the user would run.
  void situacao(int item) {
    p().TipoDebCli->setItemIndex(item);
    Q_EMIT p().TipoDebCli->clicked(item);
  }
};

TEST_F(Titulos, TheDebtsPanelListsTheCurrentCustomersTitlesBySituationManufacturerAndSearch) {
  naLista(1);
  abre(Qt::Key_F4);
  ASSERT_TRUE(p().TelaDebCli2->isVisible());
  EXPECT_TRUE(p().RepDebCli->hasFocus());
  EXPECT_EQ(p().Label32->text(), QStringLiteral("DEBITO DO CLIENTE - ANA / 11.111.111/0001-01"));
  EXPECT_EQ(p().Lv->text(), QStringLiteral("Vendedor: CARLOS"));
  // every situation, lost ones too, by due date
  EXPECT_EQ(titulosMostrados(), (QStringList{QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T1"),
                                             QStringLiteral("T4")}));
  // The item is the position in the radio group, not the stored situation: item 2 shows situation
  // 0 (T1 and T4), item 1 shows situation 1 (T2), and item 0 shows everything, T3 with its
  // situation 2 included.
  struct Caso {
    int item;
    QStringList titulos;
  } casos[] = {{2, {QStringLiteral("T1"), QStringLiteral("T4")}},
               {1, {QStringLiteral("T2")}},
               {0, {QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T1"), QStringLiteral("T4")}}};
  for (const auto& c : casos) {
    situacao(c.item);
    EXPECT_EQ(titulosMostrados(), c.titulos) << c.item;
  }

  // a manufacturer typed and left narrows the list to its titles
  p().RepDebCli->setText(QStringLiteral("6"));
  p().Pesquisa->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(p().LRDebCli->text(), QStringLiteral("FABRICA B"));
  // Sorted first, because this step is about which titles are left, not about their order.
  QStringList deB = titulosMostrados();
  std::sort(deB.begin(), deB.end());
  EXPECT_EQ(deB, (QStringList{QStringLiteral("T3"), QStringLiteral("T4")}));
  dlg.clear();
  p().RepDebCli->setFocus();
  p().RepDebCli->setText(QStringLiteral("77"));
  p().Pesquisa->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro Inexiste")});
  EXPECT_TRUE(p().RepDebCli->hasFocus());

  // a search matches the whole invoice or order number, whatever the situation
  situacao(2);
  // Type 0 searches the invoice and 1 the order number. "N1" finds T2 although its situation is
  // not the one chosen, while "N" and "10" are only beginnings and find nothing. "X'1" is no
  // number and holds a quote: it has to give an empty list and not an error.
  struct Pesquisa {
    int tipo;
    const char* texto;
    QStringList titulos;
  } pesquisas[] = {{0, "N1", {QStringLiteral("T1"), QStringLiteral("T2")}},
                   {0, "N", {}},
                   {1, "100", {QStringLiteral("T1"), QStringLiteral("T2")}},
                   {1, "10", {}},
                   {1, "X'1", {}}};
  for (const auto& c : pesquisas) {
    p().TipPes->setItemIndex(c.tipo);
    p().Pesquisa->setText(QString::fromLatin1(c.texto));
    QStringList achados = titulosMostrados();
    std::sort(achados.begin(), achados.end());
    EXPECT_EQ(achados, c.titulos) << c.texto;
  }
  p().Pesquisa->clear();
  // These are T1 of manufacturer 5 and T4 of manufacturer 6, so clearing the search brings back
  // the chosen situation, and no manufacturer narrows the list at this point.
  EXPECT_EQ(titulosMostrados().size(), 2);  // the open ones again

  key(p().RepDebCli, Qt::Key_Escape);
  EXPECT_FALSE(p().TelaDebCli2->isVisible());
  EXPECT_TRUE(w->DBGridCli->hasFocus());
}

// BIA has neither titles nor a salesperson. The panel still opens, with an empty grid and nothing
// after "Vendedor: ", and is closed here by its button instead of by Esc.
TEST_F(Titulos, ACustomerWithoutTitlesGetsAnEmptyListAndNoMessage) {
  naLista(2);
  dlg.clear();
  w->controle(QStringLiteral("SBDebCli"))->click();
  ASSERT_TRUE(p().TelaDebCli2->isVisible());
  EXPECT_EQ(p().DBGridDebCli->rows()->rowCount(), 0);
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(p().Lv->text(), QStringLiteral("Vendedor: "));
  p().SpeedButton14->click();
  EXPECT_FALSE(p().TelaDebCli2->isVisible());
  EXPECT_TRUE(w->DBGridCli->hasFocus());
}

TEST_F(Titulos, TheOrderCycleWantsATitleChosenInTheGrid) {
  naLista(1);
  abre(Qt::Key_F4);
  dlg.clear();
  // The panel has just been opened and the focus is in the manufacturer field. The rows in the
  // grid are not enough; the button wants one that the user has chosen there.
  p().CicloPed->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("DEVE SELECIONAR O TITULO")});
  EXPECT_TRUE(p().RepDebCli->hasFocus());

  // Registers window 83 for the test, so that the button has something to open. The handler reads
  // the order number from the property given to the window; -1 tells a window that never opened
  // from one that got 0.
  Registered reg{83};
  int pedido = -1;
  dlg.onModal = [&](QDialog* d) {
    pedido = d->property("Pedido").toInt();
    return 0;
  };
  p().DBGridDebCli->setFocus();
  p().DBGridDebCli->setCurrentRow(2);  // T1, of order 100
  p().CicloPed->click();
  EXPECT_EQ(pedido, 100);
  EXPECT_EQ(w->currentCustomerCode(), 1);
}

TEST_F(Titulos, CtrlDelDeletesTheTitleUnderTheCursorAfterTheQuestion) {
  naLista(1);
  abre(Qt::Key_F4);
  p().DBGridDebCli->setFocus();
  p().DBGridDebCli->setCurrentRow(0);  // T2
  // The queued No answers the first Ctrl+Del and all four titles stay. The second one gets the
  // default answer and deletes T2, which is the row with REPRESENTADA 5 and SEQ 2.
  dlg.queue(int(ui::Answer::No));
  key(p().DBGridDebCli, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(titulosMostrados().size(), 4);
  key(p().DBGridDebCli, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(titulosMostrados(), (QStringList{QStringLiteral("T3"), QStringLiteral("T1"), QStringLiteral("T4")}));
  EXPECT_FALSE(data::Records(trans()).exists("DEBCLI", data::Where::eq("REPRESENTADA", 5).andEq("SEQ", 2)));
}

TEST(TituloDigitado, EachColumnTakesOnlyWhatFitsIt) {
  using app::paineis::valorTitulo;
  // valorTitulo has three outcomes. No value means the text is refused, a null QVariant means the
  // column is to be emptied, and anything else is what gets stored. "1.234,50" gives 1234.5, with
  // the dot for thousands and the comma for decimals; an empty text is refused for VALOR but
  // empties DATAPAGAMENTO and NRDIASATRASO.
  struct Caso {
    const char* coluna;
    const char* texto;
    QVariant esperado;  // invalid QVariant with ok: cleared (NULL)
    bool ok;
  } casos[] = {
      {"VALOR", "1.234,50", 1234.5, true},
      {"VALOR", "12a", {}, false},
      {"VALOR", "", {}, false},  // a title has a value
      {"DATAVENCIMENTO", "15/02/2024", QDate(2024, 2, 15), true},
      {"DATAVENCIMENTO", "31/02/2024", {}, false},
      {"DATAVENCIMENTO", "", {}, false},
      {"DATAPAGAMENTO", " ", {}, true},  // not paid yet
      {"SITUACAO", "2", 2, true},
      {"SITUACAO", "3", {}, false},
      {"NRPEDIDO", "x1", {}, false},
      {"NRDIASATRASO", "", {}, true},
      {"NF", "123456789012345678901", {}, false},  // longer than the column
      {"DOCUMENTO", " D-1 ", QStringLiteral("D-1"), true},
      {"REPRESENTADA", "5", {}, false},  // part of the key
  };
  for (const Caso& c : casos) {
    const auto v = valorTitulo(QString::fromLatin1(c.coluna), QString::fromUtf8(c.texto));
    ASSERT_EQ(v.has_value(), c.ok) << c.coluna << " '" << c.texto << "'";
    // A refused text has no value, so *v may be read only past this point.
    if (!c.ok) continue;
    if (!c.esperado.isValid()) EXPECT_TRUE(v->isNull()) << c.coluna;
    else EXPECT_EQ(*v, c.esperado) << c.coluna;
  }
}

TEST_F(Titulos, ACellChangedInTheGridIsWrittenOnEnterAndDroppedOnEsc) {
  naLista(1);
  abre(Qt::Key_F4);
  ui::DataGrid* g = p().DBGridDebCli;
  // Looks the column up by its field name, so the test does not depend on how the columns are
  // arranged. Row 0 is T2 for as long as its due date stays the earliest, and this test does not
  // change it.
  auto vaiPara = [&](const char* campo) {
    const auto& cols = g->rows()->columns();
    for (int c = 0; c < cols.size(); ++c)
      if (cols.at(c).field == QLatin1String(campo)) g->setCurrentIndex(g->model()->index(0, c));  // T2
    g->setFocus();
  };
  // Reads T2 by its key from the table, so that a cell that merely looks changed in the grid does
  // not count. The row has to exist, as the result of read is used unchecked.
  auto gravado = [&](const char* campo) {
    return data::Records(trans()).read("DEBCLI", data::Where::eq("REPRESENTADA", 5).andEq("SEQ", 2))->value(campo);
  };
  // EditaTitulo is set only while a cell is being edited, so it also tells whether the opening key
  // worked. The old text is selected first so that the typed one replaces it. The ASSERT leaves
  // the lambda, not the test.
  auto digita = [&](Qt::Key abre, const QString& texto, Qt::Key fecha) {
    key(g, abre);
    ASSERT_NE(p().EditaTitulo, nullptr);
    p().EditaTitulo->selectAll();
    QTest::keyClicks(p().EditaTitulo, texto);
    key(p().EditaTitulo, fecha);
  };

  vaiPara("VALOR");
  digita(Qt::Key_Return, QStringLiteral("1.234,50"), Qt::Key_Return);
  EXPECT_EQ(gravado("VALOR").toDouble(), 1234.5);
  EXPECT_EQ(p().EditaTitulo, nullptr);
  // Once the value is written the cursor is still on T2 and the row already shows the new amount,
  // so the grid was brought up to date without losing its place.
  EXPECT_EQ(g->currentValue(QStringLiteral("TITULO")).toString(), QStringLiteral("T2"));
  EXPECT_EQ(g->currentValue(QStringLiteral("VALOR")).toDouble(), 1234.5);
  EXPECT_TRUE(g->hasFocus());

  vaiPara("SITUACAO");
  dlg.clear();
  // F2 opens the cell as Enter does. The value 7 is refused on Enter with a message and the editor
  // stays open; Esc then drops it, and the stored situation is still 1.
  digita(Qt::Key_F2, QStringLiteral("7"), Qt::Key_Return);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Valor inválido para SITUACAO")});
  ASSERT_NE(p().EditaTitulo, nullptr);  // still there to be put right
  key(p().EditaTitulo, Qt::Key_Escape);
  EXPECT_EQ(p().EditaTitulo, nullptr);
  EXPECT_EQ(gravado("SITUACAO").toInt(), 1);

  vaiPara("DATAPAGAMENTO");
  digita(Qt::Key_Return, QStringLiteral("05/02/2024"), Qt::Key_Return);
  EXPECT_EQ(gravado("DATAPAGAMENTO").toDate(), QDate(2024, 2, 5));

  // The manufacturer is part of the key of the title, so Enter on that column opens no editor.
  vaiPara("REPRESENTADA");
  key(g, Qt::Key_Return);
  EXPECT_EQ(p().EditaTitulo, nullptr);
}

// A message over the panel closed with Esc, its window's own key: the
// main window is active again, and the list and the panel stay on the
// customer they show, whatever customer was remembered for the windows the
// list opens.
TEST_F(Titulos, AMessageOverThePanelClosedWithEscLeavesItOnItsCustomer) {
  naLista(2);
  // Makes the remembered customer differ from the one shown. If the window went back to the
  // remembered one when it becomes active again, the list would jump to BIA and the checks at the
  // end would notice.
  w->GuardaCliente();  // remembered: BIA
  naLista(1);
  abre(Qt::Key_F4);
  ui::DataGrid* g = p().DBGridDebCli;
  const auto& cols = g->rows()->columns();
  for (int c = 0; c < cols.size(); ++c)
    if (cols.at(c).field == QLatin1String("SITUACAO")) g->setCurrentIndex(g->model()->index(0, c));
  g->setFocus();
  key(g, Qt::Key_Return);
  ASSERT_NE(p().EditaTitulo, nullptr);
  p().EditaTitulo->selectAll();
  QTest::keyClicks(p().EditaTitulo, QStringLiteral("abc"));
  dlg.showMessages = true;
  // With showMessages on, the message really comes up as a window, and this helper presses Esc in
  // it. That way the main window loses and regains the activation as it does for a user.
  testsupport::EnquantoMensagem fecha([](QDialog& m) { QTest::keyClick(&m, Qt::Key_Escape); });
  key(p().EditaTitulo, Qt::Key_Return);
  // Each wait is a condition of the next: the message was closed once, no modal window is left,
  // and the main window is active again. Only then can the list be checked for what the activation
  // does to it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return fecha.vezes() == 1; }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 3000));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Valor inválido para SITUACAO")});
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); }, 3000));
  QTest::qWait(50);  // what an activation starts runs from the event loop
  EXPECT_EQ(w->currentCustomerCode(), 1);
  EXPECT_TRUE(p().Label32->text().contains(QStringLiteral("ANA"))) << p().Label32->text().toStdString();
  EXPECT_EQ(titulosMostrados().size(), 4);
}

// A due date typed as digits, as in every date field and cell of the
// program; a date that does not exist said as the cells say it; a value
// past money's limit not taken.
TEST_F(Titulos, ADateCellTakesTheDigitsOfADateAndAValueStaysWithinTheLimit) {
  naLista(1);
  abre(Qt::Key_F4);
  ui::DataGrid* g = p().DBGridDebCli;
  const auto& cols = g->rows()->columns();
  auto gravado = [&](const char* campo) {
    return data::Records(trans()).read("DEBCLI", data::Where::eq("REPRESENTADA", 5).andEq("SEQ", 2))->value(campo);
  };
  // The cases run in order on the same title. "15032027" is stored as 15/03/2027; "31022027" is no
  // date, so that value must still be there after the second case. "1000000000" is over the limit,
  // and the amount stays at its first 200. That case closes with Esc, so its message does not come
  // from Enter.
  struct Caso {
    const char* campo;
    const char* digitado;
    Qt::Key fecha;
    QString mensagem;  // empty: stored
    QVariant gravado;
  } casos[] = {
      {"DATAVENCIMENTO", "15032027", Qt::Key_Return, {}, QDate(2027, 3, 15)},
      {"DATAVENCIMENTO", "31022027", Qt::Key_Return, ui::kInvalidCellDate, QDate(2027, 3, 15)},
      {"DATAPAGAMENTO", "05022024", Qt::Key_Return, {}, QDate(2024, 2, 5)},
      {"VALOR", "1000000000", Qt::Key_Escape, QStringLiteral("Valor fora do limite (0 a 999.999.999,99)"), 200.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
    // T2, wherever its due date put it
    const int linha = int(titulosMostrados().indexOf(QStringLiteral("T2")));
    for (int col = 0; col < cols.size(); ++col)
      if (cols.at(col).field == QLatin1String(c.campo)) g->setCurrentIndex(g->model()->index(linha, col));
    g->setFocus();
    dlg.clear();
    key(g, Qt::Key_Return);
    ASSERT_NE(p().EditaTitulo, nullptr);
    QTest::keyClicks(p().EditaTitulo, QString::fromLatin1(c.digitado));
    QCoreApplication::processEvents();
    // The editor may already be closed or still be open at each of these points, so it is tested
    // before every key. After a refused value it is still open, and the Esc further down ends it
    // before the next case.
    if (p().EditaTitulo) key(p().EditaTitulo, c.fecha);
    EXPECT_EQ(dlg.texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    if (p().EditaTitulo) key(p().EditaTitulo, Qt::Key_Escape);
    EXPECT_EQ(p().EditaTitulo, nullptr);
    EXPECT_EQ(gravado(c.campo), c.gravado);
  }
}

TEST_F(Titulos, ThePrintedListKeepsTitlesWithAnOrderWithTheirCommissionInManufacturerAndDueDateOrder) {
  // Dividing the taxes of this order by its value would be a division by zero. With no tax share
  // T5 earns 10 % of its whole 80, which is 8.
  pedido(102, 1, 5, 0, 0, 10);  // an order of value 0: no tax share
  titulo(5, 3, 1, 102, QDate(2024, 6, 1), 80, 0, "N4", "T5");
  // A manufacturer code of 0 means all of them. The list is asked for directly here; its printed
  // form is checked at the end through the button of the panel.
  const auto lista = app::paineis::listaDebitos(main(), trans(), 1, 0, app::paineis::TipoDebito::Todos);
  QStringList titulos, seqs, comissoes;
  for (const auto& l : lista) {
    titulos << l.value(QStringLiteral("Titulo")).toString();
    seqs << l.value(QStringLiteral("Seq")).toString();
    comissoes << QString::number(l.value(QStringLiteral("ValCom")).toDouble());
  }
  // T4's order is gone; its number still counts
  EXPECT_EQ(titulos, (QStringList{QStringLiteral("T2"), QStringLiteral("T1"), QStringLiteral("T5"), QStringLiteral("T3")}));
  // Seq is not the SEQ of the table: T3 is stored with SEQ 1 and comes out here with 4.
  EXPECT_EQ(seqs, (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
  // A pays no commission on taxes: 10 % of the title less its 10 % of IPI;
  // B pays on the whole title
  EXPECT_EQ(comissoes, (QStringList{QStringLiteral("18"), QStringLiteral("27"), QStringLiteral("8"), QStringLiteral("12.5")}));
  const QVariantMap& t1 = lista.at(1);
  EXPECT_EQ(t1.value(QStringLiteral("CodRep")).toString(), QStringLiteral("5 - FABRICA A"));
  EXPECT_EQ(t1.value(QStringLiteral("CODVEN")).toString(), QStringLiteral("3 - CARLOS"));
  EXPECT_EQ(t1.value(QStringLiteral("GRUPO")).toString(), QStringLiteral("SEM GRUPO"));
  // Manufacturer 6 has two titles, but T4 drops out for want of its order, so one is left.
  // Customer 2 has no titles and gets an empty list.
  EXPECT_EQ(app::paineis::listaDebitos(main(), trans(), 1, 6, app::paineis::TipoDebito::Todos).size(), 1);
  EXPECT_TRUE(app::paineis::listaDebitos(main(), trans(), 2, 0, app::paineis::TipoDebito::Todos).isEmpty());

  naLista(1);
  abre(Qt::Key_F4);
  const QString impresso = imprime(p().Executa);
  EXPECT_TRUE(impresso.contains(QStringLiteral("DÉBITOS DOS CLIENTES"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("Sem Filtro Representada")));
  EXPECT_TRUE(impresso.contains(QStringLiteral("830,00")));  // 300 + 200 + 80 + 250
  EXPECT_TRUE(p().Executa->isEnabled());
}

TEST_F(Titulos, ThePanelFollowsTheListOnceTheTypingPauses) {
  // BRUNO shares his first letter with BIA, so it takes both letters of "BR" to reach him. His one
  // title, T9, makes it plain when the panel has changed over.
  cliente(3, "BRUNO");
  titulo(5, 9, 3, 100, QDate(2024, 5, 5), 10, 0, "N9", "T9");
  naLista(1);
  abre(Qt::Key_F4);
  w->DBGridCli->setFocus();
  typeText(w->DBGridCli, QStringLiteral("BR"));
  ASSERT_EQ(w->currentCustomerCode(), 3);
  // the keys went to the list at once; the titles wait for the pause
  EXPECT_TRUE(p().seguePendente());
  EXPECT_EQ(p().CodCliDeb, 1);
  EXPECT_TRUE(p().Label32->text().contains(QStringLiteral("ANA")));
  QTRY_COMPARE(p().CodCliDeb, 3);
  EXPECT_TRUE(p().Label32->text().contains(QStringLiteral("BRUNO")));
  EXPECT_EQ(titulosMostrados(), QStringList{QStringLiteral("T9")});
  EXPECT_EQ(p().CicloOk, 0);
}

// ---------------------------------------------------------------- group, contacts, numbers

TEST_F(Paineis, TheGroupPanelListsTheMembersThatAreNotDeactivated) {
  // The members have the situations 0, 2, 1 and 3, and only the one with 1 is left out. EVA has no
  // group and serves the refusal at the end.
  grupo(7, "REDE");
  cliente(1, "ANA", 0, 7);
  cliente(2, "BIA", 2, 7);
  cliente(3, "CAIO", 1, 7);
  cliente(4, "DANI", 3, 7);
  cliente(5, "EVA");
  naLista(1);
  abre(Qt::Key_F8);
  ASSERT_TRUE(p().TelaGru->isVisible());
  EXPECT_EQ(p().Label29->text(), QStringLiteral("GRUPO: REDE"));
  EXPECT_EQ(coluna(p().TCliGru, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}));
  // Rows 0 to 2 are ANA, BIA and DANI. Situation 2 turns the cell in column 1 red, while situation
  // 3 shows its red in column 7.
  EXPECT_EQ(p().TCliGru->item(0, 1)->foreground().color(), ui::tcolor(0x800000));
  EXPECT_EQ(p().TCliGru->item(1, 1)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(p().TCliGru->item(2, 7)->foreground().color(), QColor(Qt::red));
  EXPECT_TRUE(p().DBGrid1->hasFocus());
  key(p().DBGrid1, Qt::Key_Escape);
  EXPECT_FALSE(p().TelaGru->isVisible());
  EXPECT_TRUE(w->DBGridCli->hasFocus());

  naLista(5);
  // Without a group the key gives a message and the panel stays closed, so no members of an
  // earlier group are shown.
  dlg.clear();
  abre(Qt::Key_F8);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLIENTE")});
  EXPECT_FALSE(p().TelaGru->isVisible());
}

TEST_F(Paineis, TheNumbersPanelNamesEachManufacturerAndReturnsToTheGroupItCameFrom) {
  grupo(7, "REDE");
  cliente(1, "ANA", 0, 7);
  cliente(2, "BIA", 0, 7);
  representada(5, "FABRICA");
  data::Records(main()).insert("NUMCLI", {{"CODIGOREPRES", 5}, {"CODIGOCLIENTE", 2}, {"CLIENTE", "B-55"}});
  // Manufacturer 77 is not in REPRES. Its number must still be listed, with an empty name, and not
  // be lost because the manufacturer is not found.
  data::Records(main()).insert("NUMCLI", {{"CODIGOREPRES", 77}, {"CODIGOCLIENTE", 2}, {"CLIENTE", "B-77"}});
  data::Records(main()).insert("NUMCLI", {{"CODIGOREPRES", 5}, {"CODIGOCLIENTE", 1}, {"CLIENTE", "A-1"}});
  naLista(1);
  abre(Qt::Key_F8);
  // The list is still on ANA while the cursor of the group panel is on BIA. Opened from there, the
  // numbers are those of the member chosen, and Esc leads back to the group and not to the list.
  p().DBGrid1->setCurrentIndex(p().TCliGru->index(1, 0));  // BIA
  p().SpeedButton34->click();
  ASSERT_TRUE(p().TelaNumCli->isVisible());
  EXPECT_EQ(coluna(p().TNumCli, 0), (QStringList{QStringLiteral("FABRICA"), QString()}));
  EXPECT_EQ(coluna(p().TNumCli, 1), (QStringList{QStringLiteral("B-55"), QStringLiteral("B-77")}));
  key(p().DBGridNumCli, Qt::Key_Escape);
  EXPECT_FALSE(p().TelaNumCli->isVisible());
  EXPECT_TRUE(p().DBGrid1->hasFocus());
  p().SGGruCli->click();

  // from the footer, the list's customer, following the list
  w->controle(QStringLiteral("SBNumCli"))->click();
  EXPECT_EQ(coluna(p().TNumCli, 1), QStringList{QStringLiteral("A-1")});
  // Opened from the footer, the panel belongs to the list and follows it: ANA has one number, and
  // moving to BIA brings her two after the pause.
  w->DBGridCli->locate(QStringLiteral("CODIGO"), 2);
  QTRY_COMPARE(p().TNumCli->rowCount(), 2);
  p().SpeedButton18->click();
  EXPECT_TRUE(w->DBGridCli->hasFocus());
}

TEST_F(Paineis, TheContactsPanelShowsTheCustomersOwnContactsOnly) {
  cliente(1, "ANA");
  cliente(2, "BIA");
  // The first three contacts share CODASS 1 and differ only in ASSOCIA, so a query on the code
  // alone would show them all. The fourth is of the right kind but belongs to BIA, and appears
  // only when the list moves to her.
  contato(1, 1, 1, "JOSE");
  contato(2, 2, 1, "DO GRUPO");
  contato(3, 0, 1, "DA FABRICA");
  contato(4, 1, 2, "MARIA");
  naLista(1);
  abre(Qt::Key_F7);
  ASSERT_TRUE(p().TelaContatos->isVisible());
  EXPECT_EQ(coluna(p().DBGridItem, "NOME"), QStringList{QStringLiteral("JOSE")});
  EXPECT_TRUE(p().DBGridItem->hasFocus());
  w->DBGridCli->locate(QStringLiteral("CODIGO"), 2);
  QTRY_COMPARE(coluna(p().DBGridItem, "NOME"), QStringList{QStringLiteral("MARIA")});
  p().SPRet->click();
  EXPECT_FALSE(p().TelaContatos->isVisible());
  EXPECT_TRUE(w->DBGridCli->hasFocus());
}

TEST_F(Paineis, TheFooterButtonsAndKeysOpenEachPanelAndItsReturnGivesTheListTheFocus) {
  grupo(7, "REDE");
  cliente(1, "ANA", 0, 7);
  naLista(1);
  // One row for each panel: its button, its key, the panel and the widget that must get the focus.
  // Qt::Key_unknown marks the numbers panel, which is opened here by its button only.
  struct Caso {
    const char* botao;
    Qt::Key tecla;
    QWidget* painel;
    QWidget* foco;
  } casos[] = {{"SBObsCli", Qt::Key_F3, p().TelaCliObs, p().CliObs},
               {"SBDebCli", Qt::Key_F4, p().TelaDebCli2, p().RepDebCli},
               {"CarCon", Qt::Key_F7, p().TelaContatos, p().DBGridItem},
               {"SBGru", Qt::Key_F8, p().TelaGru, p().DBGrid1},
               {"SBNumCli", Qt::Key_unknown, p().TelaNumCli, p().DBGridNumCli}};
  for (const auto& c : casos) {
    QAbstractButton* b = w->controle(QString::fromLatin1(c.botao));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled()) << c.botao;
    // Each panel is opened by its button and then by its key, and closed in between, so it must
    // also open properly the second time.
    for (bool porTecla : {false, true}) {
      if (porTecla && c.tecla == Qt::Key_unknown) continue;
      if (porTecla) abre(c.tecla);
      else b->click();
      EXPECT_TRUE(c.painel->isVisible()) << c.botao << porTecla;
      EXPECT_TRUE(c.foco->hasFocus()) << c.botao << porTecla;
      key(c.foco, Qt::Key_Escape);
      if (c.foco == p().CliObs) key(p().Rep, Qt::Key_Escape);  // the memo's Esc goes to the code field first
      EXPECT_FALSE(c.painel->isVisible()) << c.botao << porTecla;
      EXPECT_TRUE(w->DBGridCli->hasFocus()) << c.botao << porTecla;
    }
  }
}

TEST_F(Paineis, WithAnEmptyListThePanelsShowNothingOfNobody) {
  // No customer was inserted, and the rest of the test depends on the list having no current row.
  ASSERT_FALSE(w->DBGridCli->hasCurrent());
  dlg.clear();
  abre(Qt::Key_F3);
  abre(Qt::Key_F8);
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"),
                                      QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLIENTE")}));
  EXPECT_FALSE(p().TelaCliObs->isVisible());
  EXPECT_FALSE(p().TelaGru->isVisible());
  dlg.clear();
  // Unlike the notes and the group, the titles and the contacts do open without a customer. They
  // show no rows and give no message, which the check after both have been closed confirms for the
  // two together.
  abre(Qt::Key_F4);
  EXPECT_TRUE(p().TelaDebCli2->isVisible());
  EXPECT_EQ(p().DBGridDebCli->rows()->rowCount(), 0);
  p().SpeedButton14->click();
  abre(Qt::Key_F7);
  EXPECT_EQ(p().DBGridItem->rows()->rowCount(), 0);
  p().SPRet->click();
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  dlg.clear();
  // CicloOk is set by hand and the slot called directly, so the message has to come from there
  // being no current title and not from CicloOk being 0.
  p().CicloOk = 1;
  p().CicloPedClick();  // no title under the cursor
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("DEVE SELECIONAR O TITULO")});
}

// ---------------------------------------------------------------- birthdays and salespeople

TEST_F(Paineis, TodaysBirthdaysShowWhenTheSettingsAskForThem) {
  cliente(1, "ANA");
  // Birthdays are kept as text with day and month, so the dates are worked out from the current
  // day whenever the test runs. PEDRO, with yesterday's, must not be shown.
  const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM"));
  const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM"));
  contato(1, 1, 1, "JO", hoje, "jo@loja.com");
  contato(2, 1, 1, "MARIA APARECIDA DA SILVA", hoje, "maria.aparecida@loja.com.br");
  contato(3, 1, 1, "PEDRO", ontem);
  naLista(1);
  // With RecAni at 0 the call shows nothing; only with 1 does the panel appear. The panel must be
  // closed at first for this comparison to mean anything.
  w->RecAni = 0;
  w->MostraAniversariantes();
  EXPECT_FALSE(p().TelAni->isVisible());
  w->RecAni = 1;
  w->MostraAniversariantes();
  ASSERT_TRUE(p().TelAni->isVisible());
  EXPECT_EQ(coluna(p().DBGrid3, "NOME"), (QStringList{QStringLiteral("JO"), QStringLiteral("MARIA APARECIDA DA SILVA")}));
  EXPECT_TRUE(p().DBGrid3->hasFocus());
  // the list keeps passing the focus to them while they are shown
  w->DBGridCli->setFocus();
  // The list passes the focus on later, from the event loop, so the test polls for it.
  QTRY_VERIFY(p().DBGrid3->hasFocus());

  p().CopiaContatosAni->click();
  EXPECT_TRUE(p().MemoContato->isVisible());
  // The short name is filled up with spaces, while the long name and the long address are copied
  // whole.
  EXPECT_EQ(p().MemoContato->toPlainText(),
            QStringLiteral("JO          jo@loja.com \nMARIA APARECIDA DA SILVA  maria.aparecida@loja.com.br"));

  Registered reg{2};
  QString para, assunto;
  // Window 2 receives the address and the subject as properties. Row 1 is chosen so that the
  // address has to come from the current row and not simply from the first.
  dlg.onModal = [&](QDialog* d) {
    para = d->property("edtTo").toString();
    assunto = d->property("edtSubject").toString();
    return 0;
  };
  p().DBGrid3->setCurrentRow(1);
  p().EnviaEmailAni->click();
  EXPECT_EQ(para, QStringLiteral("maria.aparecida@loja.com.br"));
  EXPECT_EQ(assunto, QStringLiteral("FELIZ ANIVERSÁRIO"));

  // Zeroed so that the 1 found afterwards can only have come from the return button, which stores
  // the customer the list is on.
  w->sessao().CodCliGuarda = 0;
  p().RetornaAni->click();
  EXPECT_FALSE(p().TelAni->isVisible());
  EXPECT_EQ(w->sessao().CodCliGuarda, 1);
  EXPECT_TRUE(w->DBGridCli->hasFocus());
  // The text is filled up to the width and never cut: "ABC" at width 5 gets two spaces, and the
  // seven letters of "ABCDEFG" stay as they are.
  EXPECT_EQ(app::paineis::CompletaComEspacos(QStringLiteral("ABC"), 5), QStringLiteral("ABC  "));
  EXPECT_EQ(app::paineis::CompletaComEspacos(QStringLiteral("ABCDEFG"), 5), QStringLiteral("ABCDEFG"));
}

TEST_F(Paineis, TheSalespersonListShowsTheActiveOnesUntilReloaded) {
  // ATIVADO 0 and an empty ATIVADO both count as active; 1 does not. So ANA is missing at first
  // and appears only after the reload, which brings everyone. The rows are inserted out of
  // alphabetical order to show that the list sorts by name.
  for (const auto& [codigo, nome, ativado] :
       {std::tuple{1, "ZECA", QVariant(0)}, std::tuple{2, "ANA", QVariant(1)}, std::tuple{3, "BETO", QVariant()}})
    data::Records(trans()).insert("VENDEDOR", {{"CODIGO", codigo}, {"NOME", nome}, {"ATIVADO", ativado}});
  p().MostraListaVendedores();
  ASSERT_TRUE(p().TelaCon->isVisible());
  EXPECT_EQ(coluna(p().GridCon, "NOME"), (QStringList{QStringLiteral("BETO"), QStringLiteral("ZECA")}));
  EXPECT_TRUE(p().GridCon->hasFocus());
  p().RecarregaVendedores->click();
  EXPECT_EQ(coluna(p().GridCon, "NOME"), (QStringList{QStringLiteral("ANA"), QStringLiteral("BETO"), QStringLiteral("ZECA")}));
  p().SpeedButton17->click();
  EXPECT_FALSE(p().TelaCon->isVisible());
  p().MostraPainelAtualizacaoGeral();
  EXPECT_TRUE(p().TelaConGer->isVisible());
  EXPECT_TRUE(p().Edit2->hasFocus());
  p().SpeedButton4->click();
  EXPECT_FALSE(p().TelaConGer->isVisible());
  EXPECT_TRUE(w->DBGridCli->hasFocus());
}

// ---------------------------------------------------------------- the panels stacked

// Notes, titles, contacts and numbers opened one over the other from the
// footer: each Esc closes the one on top (the last opened, wherever the
// cursor is), until the page tabs are free again and "Opções" is reached.
TEST_F(Paineis, EscClosesThePanelOnTopUntilTheTabsAreFree) {
  cliente(1, "ANA");
  naLista(1);
  // Must be in the same order as the buttons pressed below, because the loop further down takes
  // the last entry as the panel on top.
  const QList<QWidget*> pilha{p().TelaCliObs, p().TelaDebCli2, p().TelaContatos, p().TelaNumCli};
  for (const char* botao : {"SBObsCli", "SBDebCli", "CarCon", "SBNumCli"}) {
    QAbstractButton* b = w->controle(QString::fromLatin1(botao));
    ASSERT_NE(b, nullptr) << botao;
    b->click();
    QApplication::processEvents();
  }
  for (QWidget* painel : pilha) ASSERT_TRUE(painel->isVisible()) << painel->objectName().toStdString();
  // the one opened last lies in front of the others
  const QObjectList& filhos = w->children();
  // Qt draws siblings in the order of children(), later ones over earlier ones, so a higher index
  // means nearer to the front.
  EXPECT_GT(filhos.indexOf(p().TelaNumCli), filhos.indexOf(p().TelaCliObs));
  // Esc goes to whatever has the focus at that moment, not to a panel picked by the test. Each
  // pass has to close exactly one panel, the top one, and leave all those below it visible.
  for (int aberto = int(pilha.size()) - 1; aberto >= 0; --aberto) {
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    key(foco, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(pilha[aberto]->isVisible()) << pilha[aberto]->objectName().toStdString();
    for (int i = 0; i < aberto; ++i) EXPECT_TRUE(pilha[i]->isVisible()) << pilha[i]->objectName().toStdString();
  }
  EXPECT_TRUE(w->DBGridCli->hasFocus());
  // nothing over the tabs: a click on "Opções" turns the page
  QTabBar* abas = w->Tela1->tabBar();
  // A real click at the place of the tab, so a panel left over the tabs would show as a page that
  // does not turn.
  QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(1).center());
  EXPECT_EQ(w->Tela1->currentIndex(), 1);
  EXPECT_TRUE(w->Tela1->widget(1)->isVisible());
  // the pages the start leaves unmade show their controls when chosen
  QApplication::processEvents();
  const auto* email = w->Tela1->widget(1)->findChild<QToolButton*>(QStringLiteral("EnvEma"));
  ASSERT_NE(email, nullptr);
  EXPECT_TRUE(email->isVisible());
  QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(2).center());
  QApplication::processEvents();
  const auto* representada = w->Tela1->widget(2)->findChild<QWidget*>(QStringLiteral("CodigoRep"));
  ASSERT_NE(representada, nullptr);
  EXPECT_TRUE(representada->isVisible());
  // and the first choice of the quotas' page puts the user in its field, as every later one does
  EXPECT_TRUE(representada->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
}

// A field of a panel keeps the Esc its panel gives it: in the note Esc goes
// back to the manufacturer's code, and only from there the panel closes.
TEST_F(Paineis, AnEscOfAPanelsOwnFieldStaysItsOwn) {
  cliente(1, "ANA");
  naLista(1);
  abre(Qt::Key_F3);
  ASSERT_TRUE(p().TelaCliObs->isVisible());
  p().CliObs->setFocus();
  // Two presses are needed from the note: the first only moves the focus to Rep, the second closes
  // the panel.
  key(p().CliObs, Qt::Key_Escape);
  EXPECT_TRUE(p().TelaCliObs->isVisible());
  EXPECT_TRUE(p().Rep->hasFocus());
  key(p().Rep, Qt::Key_Escape);
  EXPECT_FALSE(p().TelaCliObs->isVisible());
}
