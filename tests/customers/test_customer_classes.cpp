// Customer groups, segments, contacts and customer numbers at the
// manufacturers.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "Fixture.h"
#include "app/CodeField.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Widgets.h"
#include "registry/customers/contacts/RepIteDet093.h"
#include "registry/customers/contacts/RepIteDet094.h"
#include "registry/customers/groups/RepIteDet016.h"
#include "registry/customers/groups/RepIteDet017.h"
#include "registry/customers/groups/RepIteDet111.h"
#include "registry/customers/numbers/RepIteDet114.h"
#include "registry/customers/segments/RepIteDet075.h"
#include "registry/customers/segments/RepIteDet076.h"

using namespace clientes;

namespace {

// Drives the windows for customer groups, segments, contacts and customer numbers by typing,
// clicking and closing, then reads the results back from the tables. A test inserts the rows it
// needs through main() and trans(), opens a window with janela, enters records with codigo and
// digita, and compares stored rows, grid contents and messages. Presets given to janela decide
// which record or owner a window opens on. Messages gather in dlg during a test, so some checks
// read only the last one and others clear the list first.
class Classes : public Base {
 protected:
  template <typename W>
  std::unique_ptr<W> janela(const QVariantMap& preset = {}) {
    auto w = std::make_unique<W>();
    // The returned unique_ptr owns the window. A test may close it and go on, so closing must not
    // delete it.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // Presets are set before the window is shown, because it opens according to them. A key must
    // match a property's name exactly: setProperty accepts an unknown name and merely adds a
    // dynamic property.
    for (auto it = preset.cbegin(); it != preset.cend(); ++it)
      w->setProperty(it.key().toLatin1().constData(), it.value());
    abre(w.get());
    return w;
  }
  // Enters a code as a user would, with focus, typing and Return. Events are processed after the
  // focus and after the key, so the window has reacted before the caller reads or fills other
  // fields.
  void codigo(QLineEdit* campo, const QString& text) {
    campo->setFocus();
    processa();
    digita(campo, text);
    tecla(campo, Qt::Key_Return);
    processa();
  }
};

TEST_F(Classes, AGroupKeepsItsMinimumOrderValue) {
  auto w = janela<TRepForDet016>();
  // An empty code begins a new record. The field shows INC until the save, which stores this first
  // group as number 1.
  codigo(w->Codigo, QString());
  EXPECT_EQ(w->Codigo->text(), QStringLiteral("INC"));
  // Typed in small letters, stored in capitals as REDE SUL.
  digita(w->Descricao, QStringLiteral("rede sul"));
  w->ValMin->setFocus();
  digita(w->ValMin, QStringLiteral("1.234,56"));
  // Moving the focus away makes the value field finish its input before the text is read. The
  // comma is the decimal sign, so 1.234,56 is kept as 1234.56.
  w->Descricao->setFocus();
  EXPECT_EQ(w->ValMin->text(), QStringLiteral("1.234,56"));
  w->GravaClick();
  EXPECT_EQ(texto(main(), QStringLiteral("select DESCRICAO from GRUCLI where CODIGO = 1")), QStringLiteral("REDE SUL"));
  // a FLOAT column: the cents are what is kept
  EXPECT_NEAR(db::scalar(main(), QStringLiteral("select VALMINPED from GRUCLI"))->toDouble(), 1234.56, 0.001);
  // an empty minimum is none; loaded back it shows with two decimals
  codigo(w->Codigo, QString());
  digita(w->Descricao, QStringLiteral("avulsos"));
  w->GravaClick();
  EXPECT_DOUBLE_EQ(db::scalar(main(), QStringLiteral("select VALMINPED from GRUCLI where CODIGO = 2"))->toDouble(), 0.0);
  codigo(w->Codigo, QStringLiteral("1"));
  EXPECT_EQ(w->ValMin->text(), QStringLiteral("1.234,56"));
  // the group's customers, in every situation
  cliente(10, QStringLiteral("A"), QStringLiteral("00.000.000/0000-00"), 1);
  cliente(11, QStringLiteral("B"));
  exec(main(), QStringLiteral("update CLIENTE set CODGRU = 1"));
  w->SpeedButton3->click();
  ASSERT_TRUE(w->TelaGru->isVisible());
  // Both customers count, including number 10, whose last argument 1 is a situation that keeps a
  // customer off the list of the group move test.
  EXPECT_EQ(w->DBGrid2->rows()->rowCount(), 2);
  EXPECT_EQ(w->LabelGru->text(), QStringLiteral("Grupo: REDE SUL"));
  tecla(w->DBGrid2, Qt::Key_Escape);
  EXPECT_FALSE(w->TelaGru->isVisible());
  // the delete asks
  dlg.queue(int(ui::Answer::No));
  // Group 2 has no customers, so its delete gets as far as the question.
  w->DBGrid1->locate(QStringLiteral("CODIGO"), 2);
  w->SpeedButton1->click();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from GRUCLI")), 2);
  // The queued No was used by the click before, so this question gets the dialog helper's default
  // answer and the group is deleted.
  w->SpeedButton1->click();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from GRUCLI")), 1);
  // a group customers are in stays, said before the question
  dlg.clear();
  w->DBGrid1->locate(QStringLiteral("CODIGO"), 1);
  w->SpeedButton1->click();
  // The two are customers 10 and 11, put into group 1 above.
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Grupo de clientes usado por 2 clientes")});
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from GRUCLI")), 1);
}

TEST_F(Classes, TheGroupLookupSearchesDescriptions) {
  exec(main(), QStringLiteral("insert into GRUCLI values (1, 'REDE SUL', 0)"));
  exec(main(), QStringLiteral("insert into GRUCLI values (2, 'AVULSOS', 0)"));
  auto l = janela<TRepForDet017>();
  // The list opens in order of description: AVULSOS comes first although its code is the higher
  // one.
  EXPECT_EQ(l->grid()->currentValue(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("AVULSOS"));
  // The text matches inside REDE SUL, so the search is neither tied to the start of the
  // description nor sensitive to case.
  digita(l->grid(), QStringLiteral("sul"));
  EXPECT_EQ(l->grid()->rows()->rowCount(), 1);
  EXPECT_EQ(l->grid()->currentValue(QStringLiteral("CODIGO")).toInt(), 1);
}

TEST_F(Classes, MarkedCustomersMoveIntoTheChosenGroupAndTheMarksAreCleared) {
  exec(main(), QStringLiteral("insert into GRUCLI values (4, 'REDE', 0)"));
  cliente(1, QStringLiteral("UM"));
  cliente(2, QStringLiteral("DOIS"));
  cliente(3, QStringLiteral("TRES"), QStringLiteral("00.000.000/0000-00"), 1);  // not listed
  // Puts customer 2 in another group beforehand, which brings up the warning when it is marked.
  exec(main(), QStringLiteral("update CLIENTE set CODGRU = 9 where CODIGO = 2"));
  auto w = janela<TRepForDet111>();
  EXPECT_EQ(w->grid()->rows()->rowCount(), 2);
  // without a group nothing moves
  w->AssGru->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("NÃO HÁ GRUPO SELECIONADO"));
  // Acts for the user in the modal lookup: makes group 4 the current row and closes. The returned
  // 0 does not cancel the choice, as CodGru is 4 afterwards.
  dlg.onModal = [](QDialog* d) {
    d->show();
    d->findChild<ui::DataGrid*>(QStringLiteral("DBGrid1"))->locate(QStringLiteral("CODIGO"), 4);
    d->close();
    return 0;
  };
  w->SelGru->click();
  EXPECT_EQ(w->CodGru, 4);
  EXPECT_EQ(w->NomGru->text(), QStringLiteral("4 - REDE"));
  // Customer 2 is already in group 9, so its click warns but still marks it, as the count of 2
  // shows.
  for (int codigo : {1, 2}) {
    w->grid()->locate(QStringLiteral("CODIGO"), codigo);
    w->DBGridCliCellClick();
  }
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("este cliente ja está num grupo - VERIFIQUE!!!"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE where SELECIONADO = 1")), 2);
  w->AssGru->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("PROCESSO EFETIVADO!!"));
  // Customer 2 has left group 9 for group 4, so the warning did not hold back the move.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE where CODGRU = 4")), 2);
  EXPECT_EQ(w->grid()->rows()->rowCount(), 2);  // the selected ones
  // a second click unmarks
  w->grid()->locate(QStringLiteral("CODIGO"), 1);
  w->DBGridCliCellClick();
  EXPECT_EQ(conta(main(), QStringLiteral("select SELECIONADO from CLIENTE where CODIGO = 1")), 0);
  // The marks are a column of CLIENTE and would outlast the window. Customer 2 is still marked
  // here, so closing has something to clear.
  w->close();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE where SELECIONADO = 1")), 0);
}

TEST_F(Classes, ASegmentDescriptionIsNewAndItsRenameReachesTheCustomers) {
  auto w = janela<TRepForDet075>();
  codigo(w->Codigo, QString());
  digita(w->Descricao, QStringLiteral("calcados"));
  w->GravaClick();
  codigo(w->Codigo, QString());
  digita(w->Descricao, QStringLiteral("calcados"));
  w->GravaClick();
  // The refusal goes by the description, since the second entry was begun under a new code.
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("ESTA DESCRICAO JÁ EXISTE")});
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from SEGMENTO")), 1);
  // SEGCLI keeps its own copy of the segment's description next to the code, so a rename has to be
  // written there as well.
  exec(trans(), QStringLiteral("insert into SEGCLI values (7, 1, 'CALCADOS')"));
  codigo(w->Codigo, QStringLiteral("1"));
  w->Descricao->setText(QStringLiteral("SAPATOS"));
  w->GravaClick();
  EXPECT_EQ(texto(trans(), QStringLiteral("select DESCRICAO from SEGCLI")), QStringLiteral("SAPATOS"));
}

TEST_F(Classes, SegmentsAreAttachedToTheCurrentCustomerOfTheList) {
  exec(trans(), QStringLiteral("insert into SEGMENTO values (1, 'CALCADOS')"));
  exec(trans(), QStringLiteral("insert into SEGMENTO values (2, 'BOLSAS')"));
  cliente(1, QStringLiteral("UM"));
  cliente(2, QStringLiteral("DOIS"));
  auto w = janela<TRepForDet076>();
  w->grid()->locate(QStringLiteral("CODIGO"), 2);
  // Three clicks with two segments: the list moves on after a click, so the first two attach one
  // segment each, and the third meets one already attached and is refused.
  w->SpeedButton8->click();
  w->SpeedButton8->click();
  w->SpeedButton8->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("JÁ LANÇADO !!")});
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from SEGCLI where CODCLI = 2")), 2);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from SEGCLI where CODCLI = 1")), 0);
  w->grid()->locate(QStringLiteral("CODIGO"), 1);
  // The second grid follows the current customer. Customer 1 has no segments, so it must be empty.
  EXPECT_EQ(w->DBGrid2->rows()->rowCount(), 0);
}

TEST_F(Classes, AContactIsStoredForItsOwnerKindAndCode) {
  cliente(5, QStringLiteral("LOJA CINCO"));
  // Customer and manufacturer share code 5, so only the owner kind can tell LOJA CINCO from
  // FABRICA.
  exec(trans(), QStringLiteral("insert into REPRES (CODIGO, NOME) values (5, 'FABRICA')"));
  // Kind 1 is a customer and 0 a manufacturer; the same number is stored in ASSOCIA.
  auto w = janela<TRepForDet093>({{QStringLiteral("CodTra"), 5}, {QStringLiteral("AQuemItem"), 1}});
  EXPECT_EQ(w->CodAss->edit()->text(), QStringLiteral("5"));
  EXPECT_EQ(w->AQuem->currentText(), QStringLiteral("CLIENTE"));
  EXPECT_EQ(w->NomCon->text(), QStringLiteral("LOJA CINCO"));
  codigo(w->Codigo, QString());
  digita(w->Nome, QStringLiteral("ana"));
  // Day and month come with blanks in the unused places, and the save puts them in order as 05/03.
  w->DiaMesAni->setStoredText(QStringLiteral("5 /3 "));
  w->GravaClick();
  db::Query q(main(), QStringLiteral("select * from CONTATOS"));
  q.exec();
  ASSERT_TRUE(q.next()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(q.toInt(QStringLiteral("CODIGO")), 1);
  EXPECT_EQ(q.toInt(QStringLiteral("ASSOCIA")), 1);
  EXPECT_EQ(q.toInt(QStringLiteral("CODASS")), 5);
  EXPECT_EQ(q.toText(QStringLiteral("NOME")), QStringLiteral("ANA"));
  // A text field left empty is stored as two dots.
  EXPECT_EQ(q.toText(QStringLiteral("CARGO")), QStringLiteral(".."));
  EXPECT_EQ(q.toText(QStringLiteral("DIAMESANI")), QStringLiteral("05/03"));
  // the same code for a manufacturer is another owner
  w->AQuem->setCurrentIndex(0);
  EXPECT_EQ(w->NomCon->text(), QStringLiteral("FABRICA"));
  // Each part is filled up to two digits. If a part is blank the whole becomes 00/00, so 12
  // without a month loses its day too. Ranges are not checked, and 45/13 stays as typed.
  const struct {
    const char* typed;
    const char* stored;
  } aniversarios[] = {{"5 /3 ", "05/03"}, {"  /  ", "00/00"}, {"45/13", "45/13"}, {"12/  ", "00/00"}};
  for (const auto& a : aniversarios)
    EXPECT_EQ(TRepForDet093::normalizaAniversario(QString::fromLatin1(a.typed)), QString::fromLatin1(a.stored)) << a.typed;
}

TEST_F(Classes, AContactOpenedForEditingIsLoadedAndDeletedByTheButton) {
  exec(main(), QStringLiteral("insert into CONTATOS values (7, 1, 5, 'BIA', 'GERENTE', '..', '..', '..', '..', '01/02', '..')"));
  exec(main(), QStringLiteral("insert into CONTATOS values (8, 0, 5, 'RUI', '..', '..', '..', '..', '..', '00/00', '..')"));
  // CodTraAlt names a contact to edit, while CodTra in the test above names the owner for a new
  // one.
  auto w = janela<TRepForDet093>({{QStringLiteral("CodTraAlt"), 7}, {QStringLiteral("AQuemItem"), 1}});
  processa();
  EXPECT_EQ(w->Cod, 7);
  EXPECT_EQ(w->Nome->text(), QStringLiteral("BIA"));
  EXPECT_EQ(w->Cargo->text(), QStringLiteral("GERENTE"));
  // Deletes by the loaded contact. RUI has the same owner code 5 but another kind, and must stay.
  w->Elimina->click();
  EXPECT_EQ(texto(main(), QStringLiteral("select NOME from CONTATOS")), QStringLiteral("RUI"));
  // nothing loaded: nothing deleted
  w->Elimina->click();
  // The first delete also unloads the contact, so the second click has no record to act on.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CONTATOS")), 1);
}

TEST_F(Classes, TheContactLookupFiltersByOwnerKind) {
  exec(main(), QStringLiteral("insert into CONTATOS values (1, 1, 5, 'ANA', '..', '..', '..', '..', '..', '00/00', '..')"));
  exec(main(), QStringLiteral("insert into CONTATOS values (2, 0, 5, 'RUI', '..', '..', '..', '..', '..', '00/00', '..')"));
  auto l = janela<TRepForDet094>();
  EXPECT_EQ(l->grid()->rows()->rowCount(), 2);
  l->AQuem->setCurrentIndex(0);
  l->Aplica->click();
  ASSERT_EQ(l->grid()->rows()->rowCount(), 1);
  EXPECT_EQ(l->grid()->currentValue(QStringLiteral("NOME")).toString(), QStringLiteral("RUI"));
  l->Todos->click();
  EXPECT_EQ(l->grid()->rows()->rowCount(), 2);
  // Index -1 means no kind is chosen, so the box does not go on naming a filter that is no longer
  // applied.
  EXPECT_EQ(l->AQuem->currentIndex(), -1);
}

TEST_F(Classes, ACustomerHasOneNumberPerManufacturer) {
  cliente(1, QStringLiteral("UM"));
  cliente(2, QStringLiteral("DOIS"));
  exec(trans(), QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
  exec(trans(), QStringLiteral("insert into REPRES (CODIGO, NOME) values (8, 'OITO')"));
  auto w = janela<TRepForDet114>({{QStringLiteral("CliTra"), 2}});
  // opened for one customer, the list holds that customer only
  ASSERT_EQ(w->grid()->rows()->rowCount(), 1);
  EXPECT_EQ(w->NomCli->text(), QStringLiteral("DOIS"));
  w->DBGridRep->locate(QStringLiteral("CODIGO"), 7);
  // Takes over the manufacturer of the current row and moves the focus to the number field, ready
  // for typing.
  w->DBGridRepDblClick();
  EXPECT_EQ(w->NomRep->text(), QStringLiteral("SETE"));
  EXPECT_TRUE(w->NumCliRep->hasFocus());
  // The number is text: letter, dash and dot must be stored unchanged.
  digita(w->NumCliRep, QStringLiteral("A-12.3"));
  w->GraCapItem->click();
  EXPECT_EQ(texto(main(), QStringLiteral("select CLIENTE from NUMCLI where CODIGOCLIENTE = 2 and CODIGOREPRES = 7")),
            QStringLiteral("A-12.3"));
  // a second number for the pair is refused; the first stays
  w->NumCliRep->setText(QStringLiteral("999"));
  w->GraCapItem->click();
  // The message quotes the number already stored for the pair, not the 999 just entered.
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("CODIOG JÁ LANÇADO - A-12.3"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from NUMCLI")), 1);
  // Making manufacturer 8 the current row is enough for the save to use it. A second row is
  // accepted because the pair of customer and manufacturer must be unique, not the customer.
  w->DBGridRep->locate(QStringLiteral("CODIGO"), 8);
  w->GraCapItem->click();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from NUMCLI")), 2);
  w->MostraNumeros();
  w->DBGridNumCli->locate(QStringLiteral("CODIGOREPRES"), 7);
  w->SpeedButton10->click();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from NUMCLI where CODIGOREPRES = 7")), 0);
  // a search lists every customer of the daily list
  digita(w->grid(), QStringLiteral("U"));
  // Only UM contains a U. Customer 1 was not on the list opened for customer 2, so the search is
  // not bound by that preset.
  EXPECT_EQ(w->grid()->rows()->rowCount(), 1);
  EXPECT_EQ(w->grid()->currentValue(QStringLiteral("CODIGO")).toInt(), 1);
}

}  // namespace
