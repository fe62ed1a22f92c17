// The catalogue's windows, driven as a user does, over real databases.
#include <QKeyEvent>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "app/Registros.h"
#include "Fixture.h"
#include "app/WindowRegistry.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/Janelas.h"
#include "registry/catalogue/RepIteDet024.h"
#include "registry/catalogue/RepIteDet025.h"
#include "registry/catalogue/RepIteDet026.h"
#include "registry/catalogue/RepIteDet028.h"
#include "registry/catalogue/RepIteDet029.h"
#include "registry/catalogue/RepIteDet030.h"
#include "registry/catalogue/RepIteDet032.h"
#include "registry/catalogue/RepIteDet034.h"
#include "registry/catalogue/RepIteDet035.h"
#include "registry/catalogue/RepIteDet036.h"
#include "registry/catalogue/RepIteDet038.h"
#include "registry/catalogue/RepIteDet181.h"

using namespace catalogo_teste;
using namespace registry::catalogo;

namespace {

// Shared fixture for the window tests. Each test starts with its own installation holding
// manufacturers 5 and 6, opens a registry window through janela, types into it or calls its
// handlers directly, and then checks the outcome by SQL as well as on screen. A modal window
// opened on the way reaches dlg.onModal, which looks its object name up in modais, so a test has
// to register its step with quandoAbrir before the action that opens the window. Message boxes are
// recorded in dlg, and answers queued there must be queued before the question comes up.
class Janelas : public ::testing::Test {
 protected:
  void SetUp() override {
    representada(t(), 5, QStringLiteral("FÁBRICA CINCO"));
    representada(t(), 6, QStringLiteral("FÁBRICA SEIS"));
    // the manufacturer lookup of the party registries: a stand-in choosing 5
    app::WindowRegistry::instance().add(23, [] {
      // A bare dialog is enough here, because onModal recognises it by its object name and puts
      // the choice on it as a property.
      auto* d = new QDialog;
      d->setObjectName(QStringLiteral("RepForDet023"));
      return d;
    });
    // A step registered by the test wins over the default for window 23, so a test can also script
    // the manufacturer lookup. A modal window with neither gets 0 and no choice, as if it had been
    // closed without picking anything.
    dlg.onModal = [this](QDialog* d) {
      const auto it = modais.find(d->objectName());
      if (it != modais.end()) return it->second(d);
      // The choice travels in the "Escolha" property, not in the return value. escolhaRep is read
      // when the lookup opens, so a test can change it up to that moment.
      if (d->objectName() == QLatin1String("RepForDet023"))
        d->setProperty("Escolha", QVariantMap{{QStringLiteral("CODIGO"), escolhaRep},
                                              {QStringLiteral("NOME"), QStringLiteral("FÁBRICA CINCO")}});
      return 0;
    };
  }
  // The registry is a singleton that outlives the test, so the entry for window 23 has to be taken
  // out again by hand.
  void TearDown() override { app::WindowRegistry::instance().remove(23); }

  // The tests find the catalogue itself in this database: PRODUTO, CORPRO, PREPRO, TAMPRO, REPTAM,
  // LINHA, CLASSE, COR and CONPGT.
  db::Connection& t() { return inst.dm().trans(); }
  // Orders and what hangs on them live here: IMPPED, CAPPED, COTREA, COTREAVEN and BONIFCAP. A
  // check or rename that involves both products and orders therefore spans two databases.
  db::Connection& m() { return inst.dm().main(); }

  template <class W>
  std::unique_ptr<W> janela() {
    auto w = std::make_unique<W>();
    // The unique_ptr owns the window. Were it to delete itself on close, the pointer would delete
    // it a second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    return w;
  }
  // A modal window of ours, shown and worked by the test while it is "open".
  template <class W>
  void quandoAbrir(const char* name, std::function<void(W&)> passo) {
    // The step is captured by value because it runs long after this call returns. The name must
    // equal the window's object name, and registering the same name again replaces the earlier
    // step.
    modais[QString::fromLatin1(name)] = [passo](QDialog* d) {
      // Nothing checks this cast: W has to be the class of the window that carries the registered
      // name.
      auto* w = static_cast<W*>(d);
      // Taken before abre, which makes the modal window the active one.
      QWidget* abaixo = QApplication::activeWindow();
      abre(w);
      passo(*w);
      // closing a modal window gives the activation back to the one below
      w->hide();
      if (abaixo) QApplication::setActiveWindow(abaixo);
      processa();
      return 0;
    };
  }

  // Members are destroyed in reverse order, so the databases outlive the dialog hook and the steps
  // that use them.
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  // Steps by object name. They stay registered until the test ends, so a window opened twice runs
  // the same step twice.
  std::map<QString, std::function<int(QDialog*)>> modais;
  int escolhaRep = 5;
};

// Reads the first column of each row as text, in the query's order; no rows give an empty list.
// Callers join several columns with || to compare a whole record at once. In SQL a NULL in such a
// join makes the whole text NULL, so a column left unset shows up as a mismatch.
QStringList coluna(db::Connection& c, const QString& sql) {
  QStringList out;
  db::Query q(c, sql);
  q.exec();
  while (q.next()) out << q.record().value(0).toString();
  return out;
}

}  // namespace

// Follows one product from nothing to a full record: first the size grid it will need, then the
// steps for the colour, price and size windows, then the product window whose save opens those
// three. Afterwards the same code is typed twice more, once to duplicate the product and once to
// edit it.
TEST_F(Janelas, AManufacturersCatalogueIsRegisteredThroughTheWindows) {
  // a size grid
  {
    auto g = janela<TRepForDet030>();
    preenche(g->CodigoRep, QStringLiteral("5"));
    EXPECT_EQ(g->LR->text(), QStringLiteral("FÁBRICA CINCO"));
    // Manufacturer 5 has no grid yet, so numbering starts at 1.
    EXPECT_EQ(g->Lp->text(), QStringLiteral("Próxim Sequencia: 1"));
    EXPECT_TRUE(g->T[0]->hasFocus());
    // Typed in lower case on purpose: the stored labels checked below are in upper case.
    for (int i = 0; i < 3; ++i) preenche(g->T[i], QStringList{QStringLiteral("p"), QStringLiteral("m"), QStringLiteral("g")}[i]);
    g->GravaClick();
  }
  // Sizes that were not filled in are stored as a dot, so P, M and G followed by the untouched T4,
  // T15 and T20 read "PMG...".
  EXPECT_EQ(coluna(t(), QStringLiteral("select T1 || T2 || T3 || T4 || T15 || T20 from REPTAM where CODIGOREP = 5 "
                                       "and SEQ = 1")),
            QStringList{QStringLiteral("PMG...")});

  // the product, with its colours, prices and sizes given as it is saved
  quandoAbrir<TRepForDet035>("RepForDet035", [](TRepForDet035& w) {
    // The caption is built from the code and description typed in the product window, which shows
    // that this window was opened for the right product.
    EXPECT_EQ(w.Lp->text(), QStringLiteral("CAM-01 - CAMISETA BÁSICA"));
    // AZUL and BRANCO, entered in the product window's own colour table, are already listed here.
    EXPECT_EQ(w.DBGrid100->rows()->rowCount(), 2);
    preenche(w.Codigo, QString());  // INC: a new colour
    EXPECT_EQ(w.Codigo->text(), QStringLiteral("INC"));
    digita(w.Descricao, QStringLiteral("verde"));
    w.GravaClick();
  });
  quandoAbrir<TRepForDet034>("RepForDet034", [](TRepForDet034& w) {
    preenche(w.Referencia, QStringLiteral("tab a"));
    digita(w.Preco, QStringLiteral("1234,5"));
    // Enter leaves the price, and leaving it rewrites the text with a thousands dot and two
    // decimals: "1234,5" becomes "1.234,50".
    tecla(w.Preco, Qt::Key_Return);
    processa();
    EXPECT_EQ(w.Preco->text(), QStringLiteral("1.234,50"));
    w.GravaClick();
    // typing a reference the product has shows its price
    preenche(w.Referencia, QStringLiteral("TAB A"));
    EXPECT_EQ(w.Preco->text(), QStringLiteral("1.234,50"));
  });
  quandoAbrir<TRepForDet036>("RepForDet036", [](TRepForDet036& w) {
    // An ASSERT inside a lambda leaves only the lambda, so the outer test goes on to its own
    // checks even if this one fails.
    ASSERT_TRUE(w.DBGrid1->hasCurrent());
    w.TransfClick();
    // Only the filled labels P, M and G are carried over; the dots of the grid are not taken as
    // sizes.
    EXPECT_EQ(w.DBGrid2->rowCount(), 3);
  });

  auto p = janela<TRepForDet032>();
  preenche(p->CodigoRep, QStringLiteral("5"));
  EXPECT_EQ(p->LR->text(), QStringLiteral("FÁBRICA CINCO"));
  EXPECT_TRUE(p->CodCla->hasFocus());
  preenche(p->CodCla, QString());
  // A class left empty becomes 0, which is then part of the product's key.
  EXPECT_EQ(p->CodCla->text(), QStringLiteral("0"));
  preenche(p->Colecao, QStringLiteral("VERÃO"));
  EXPECT_EQ(p->Sit->text(), QStringLiteral("INCLUINDO"));
  preenche(p->COD_DA_FABRICA, QStringLiteral("cam-01"));
  // Cond tells the two modes of the window apart: 0 while a new product is being entered, 1 once a
  // stored one has been loaded for editing.
  EXPECT_EQ(p->Cond, 0);
  EXPECT_EQ(p->Ativado->itemIndex(), 0);
  EXPECT_TRUE(p->UNIDADE->hasFocus());
  preenche(p->UNIDADE, QStringLiteral("pc"));
  preenche(p->COD_BARRA, QStringLiteral("789"));
  preenche(p->PRECO_VENDA, QStringLiteral("1234,5"));
  EXPECT_EQ(p->PRECO_VENDA->text(), QStringLiteral("1.234,50"));
  preenche(p->PERCIPI, QStringLiteral("10"));
  EXPECT_EQ(p->PERCIPI->text(), QStringLiteral("10,00"));
  // The rows must exist before the items are set, since QTableWidget ignores an item for a cell
  // outside its range. The table takes ownership of the items.
  p->MemoCor->setRowCount(2);
  p->MemoCor->setItem(0, 0, new QTableWidgetItem(QStringLiteral("AZUL")));
  p->MemoCor->setItem(1, 0, new QTableWidgetItem(QStringLiteral("BRANCO")));
  p->DESCRICAO->setText(QStringLiteral("CAMISETA BÁSICA"));
  p->LanPorRef->setItemIndex(2);
  // These boxes make the save open the colour, price and size windows, where the steps registered
  // above do their work. They are unticked for the second product below, whose description would
  // not match the caption the colour step expects.
  for (QCheckBox* c : {p->AutCor, p->AutPre, p->AutTam}) c->setChecked(true);
  p->GravaClick();

  // The key 5/0/1 is manufacturer, class and sequence. EMBALAGEM1 was never filled and is stored
  // as "..". The closing "021" is three columns run together: ATIVADO 0, LANPORREF 2 as chosen
  // above, and SEQTAM 1, the number of the size grid taken over.
  EXPECT_EQ(coluna(t(), QStringLiteral("select COD_LINHA || '/' || COD_CLASSE || '/' || SEQ_USUARIO || ' ' || "
                                       "COD_DA_FABRICA || ' ' || UNIDADE || ' ' || LINHA || ' ' || EMBALAGEM1 || ' ' || "
                                       "ATIVADO || LANPORREF || SEQTAM from PRODUTO")),
            QStringList{QStringLiteral("5/0/1 CAM-01 PC VERÃO .. 021")});
  // The formatted text "1.234,50" has to reach the database as the number 1234.5, not as 1.2345 or
  // 123450.
  EXPECT_DOUBLE_EQ(db::scalar(t(), QStringLiteral("select PRECO_VENDA from PRODUTO"))->toDouble(), 1234.5);
  EXPECT_DOUBLE_EQ(db::scalar(t(), QStringLiteral("select PERCIPI from PRODUTO"))->toDouble(), 10);
  // VERDE was added in the colour window, so it is numbered after the two colours that came from
  // the product window.
  EXPECT_EQ(coluna(t(), QStringLiteral("select DESCRICAO from CORPRO order by SEQUENCIACOR")),
            (QStringList{QStringLiteral("AZUL"), QStringLiteral("BRANCO"), QStringLiteral("VERDE")}));
  EXPECT_EQ(coluna(t(), QStringLiteral("select REFERENCIA from PREPRO")), QStringList{QStringLiteral("TAB A")});
  EXPECT_DOUBLE_EQ(db::scalar(t(), QStringLiteral("select PRECO from PREPRO"))->toDouble(), 1234.5);
  EXPECT_EQ(coluna(t(), QStringLiteral("select TAMANHO from TAMPRO order by SEQUENCIATAM")),
            (QStringList{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G")}));
  // ready for the next product of the same manufacturer and collection
  EXPECT_TRUE(p->COD_DA_FABRICA->hasFocus());
  EXPECT_TRUE(p->COD_DA_FABRICA->text().isEmpty());
  EXPECT_EQ(p->Colecao->text(), QStringLiteral("VERÃO"));
  EXPECT_EQ(p->DBGrid1->rows()->rowCount(), 1);

  // the same code again, answered No: saved as a further product, with the warning blinking
  for (QCheckBox* c : {p->AutCor, p->AutPre, p->AutTam}) c->setChecked(false);
  // Queued before the code is typed, because the question is asked while the code field is being
  // left.
  dlg.queue(int(ui::Answer::No));
  preenche(p->COD_DA_FABRICA, QStringLiteral("CAM-01"));
  EXPECT_TRUE(p->Timer1->isActive());
  // The tick is called directly so the test does not have to wait for the timer's interval.
  p->Timer1Timer();
  EXPECT_EQ(p->Sit->text(), QStringLiteral("INCLUINDO - SERÁ DUPLICADO!"));
  p->DESCRICAO->setText(QStringLiteral("DUPLICADA"));
  p->GravaClick();
  EXPECT_FALSE(p->Timer1->isActive());
  // The factory code is not a unique key: both products carry CAM-01 and differ in SEQ_USUARIO, 1
  // and 2.
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODUTO where COD_DA_FABRICA = 'CAM-01'")), 2);
  EXPECT_EQ(conta(t(), QStringLiteral("select max(SEQ_USUARIO) from PRODUTO")), 2);

  // answered Yes: the first one in key order is loaded for editing
  preenche(p->COD_DA_FABRICA, QStringLiteral("CAM-01"));
  // No answer was queued this time, and the question counts as answered Yes.
  EXPECT_EQ(p->Cond, 1);
  // Two products match CAM-01; sequence 1 comes before 2 in key order, so the original is the one
  // loaded and not the duplicate.
  EXPECT_EQ(p->SeqPro, 1);
  EXPECT_EQ(p->DESCRICAO->text(), QStringLiteral("CAMISETA BÁSICA"));
  EXPECT_EQ(p->coresDaLista(), (QStringList{QStringLiteral("AZUL"), QStringLiteral("BRANCO"), QStringLiteral("VERDE")}));
  EXPECT_EQ(p->LanPorRef->itemIndex(), 2);
  p->PRECO_VENDA->setText(QStringLiteral("99,9"));
  p->GravaClick();
  // Only the loaded product changes. The duplicate was saved without a price and holds 0.
  EXPECT_EQ(coluna(t(), QStringLiteral("select PRECO_VENDA from PRODUTO order by SEQ_USUARIO")),
            (QStringList{QStringLiteral("99.9"), QStringLiteral("0")}));
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from TAMPRO")), 3);  // the update keeps its sizes
  EXPECT_EQ(conta(t(), QStringLiteral("select SEQTAM from PRODUTO where SEQ_USUARIO = 1")), 1);
}

// Goes through the refusals of the product window in turn and counts PRODUTO after the risky ones,
// because a message alone does not prove that nothing was written. One product, sequence 1, exists
// from the start.
TEST_F(Janelas, TheProductRegistryRefusesBadInputAndWritesNothing) {
  produto(t(), 5, 0, 1, QStringLiteral("A"));
  auto p = janela<TRepForDet032>();

  // an unknown manufacturer keeps the focus
  preenche(p->CodigoRep, QStringLiteral("99"));
  processa();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Registro Inexiste!")});
  EXPECT_TRUE(p->CodigoRep->hasFocus());
  // and is refused at a save too
  p->COD_DA_FABRICA->setText(QStringLiteral("NOVO"));
  // The recorded messages are dropped before each step, so the comparison that follows sees just
  // the messages of that step.
  dlg.clear();
  p->GravaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Registro Inexiste!")});

  // a class key without a manufacturer
  p->CodigoRep->clear();
  dlg.clear();
  // The complaint comes on the key press itself, before the field is left, and the character is
  // swallowed.
  p->CodCla->setFocus();
  digita(p->CodCla, QStringLiteral("1"));
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Erro - sem a empresa")});
  EXPECT_FALSE(p->CodCla->text().contains(QLatin1Char('1')));  // the key was not taken

  // an empty code, then a price with letters
  p->CodigoRep->setText(QStringLiteral("5"));
  // clear and setText fill a field without the focus passing through it, so the checks made on
  // leaving a field do not run and the save has to catch the bad value itself.
  p->COD_DA_FABRICA->clear();
  dlg.clear();
  p->GravaClick();
  EXPECT_EQ(p->ErroGra, 1);
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Dados inconsistentes!")});
  p->COD_DA_FABRICA->setText(QStringLiteral("NOVO"));
  p->PRECO_VENDA->setText(QStringLiteral("12A"));
  dlg.clear();
  p->GravaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("'12A' não é um número válido")});
  // The refused text stays in the field exactly as typed, so the user can correct it.
  EXPECT_EQ(p->PRECO_VENDA->text(), QStringLiteral("12A"));
  // a price that only cannot be typed this way is still read
  p->PRECO_VENDA->setText(QStringLiteral("1.234.567,00"));
  // Dots are thousands marks, so "1.234.567,00" is read as 1234567. This save is accepted and
  // makes the second product, sequence 2.
  p->GravaClick();
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODUTO")), 2);
  EXPECT_DOUBLE_EQ(db::scalar(t(), QStringLiteral("select PRECO_VENDA from PRODUTO where SEQ_USUARIO = 2"))->toDouble(),
                   1234567);

  // the association windows need a loaded product
  dlg.clear();
  // After a save the window is back to entering a new product, so no stored product is loaded that
  // colours could be attached to.
  p->AssCorClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Você deve Cadastrar o pruduto e clicar em SELECIONAR PARA "
                                                       "ALTERAR, para depois associcar!")});

  // deleting everything that fails half-way deletes nothing and says so
  produto(t(), 5, 0, 3, QStringLiteral("TRAVA"));
  exec(t(), QStringLiteral("create exception NAO_APAGA 'produto travado'"));
  // The trigger lets the first two products be deleted and raises an exception at TRAVA. A count
  // that is still 3 afterwards shows that the deletion runs as one transaction and was rolled back
  // whole.
  exec(t(), QStringLiteral("create trigger TRAVA_PRODUTO for PRODUTO before delete as begin "
                           "if (old.COD_DA_FABRICA = 'TRAVA') then exception NAO_APAGA; end"));
  // With class and collection empty the deletion covers all three products of manufacturer 5.
  p->CodCla->clear();
  p->Colecao->clear();
  dlg.clear();
  p->SpeedButton8Click();
  const QStringList msgs = mensagens(dlg);
  // ASSERT rather than EXPECT, because msgs[0] is read next and the list must not be empty. The
  // wording of the failure is left open; it only may not be the success text.
  ASSERT_EQ(msgs.size(), 1);
  EXPECT_NE(msgs[0], QStringLiteral("TODOS ELIMINADOS!!"));
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODUTO")), 3);
  // The button has to be usable again after a failed run, so that the user can retry.
  EXPECT_TRUE(p->SpeedButton8->isEnabled());
  // Removed before going on, otherwise TRAVA could not be deleted in the last step either.
  exec(t(), QStringLiteral("drop trigger TRAVA_PRODUTO"));

  // a product an order uses stays, deleted alone or with the rest, as a
  // class of theirs does
  exec(m(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ) "
                           "values (77, 5, 0, 3, 'AZUL', 1)"));
  // The single deletion acts on the grid's current row, so the cursor is first put on sequence 3,
  // the product the order line refers to.
  ASSERT_TRUE(p->DBGrid1->locate(QStringLiteral("SEQ_USUARIO"), 3));
  dlg.clear();
  p->SpeedButton5Click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Produto usado por 1 pedido")});
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODUTO")), 3);
  dlg.clear();
  p->SpeedButton8Click();
  // Unlike the failure above, a product in use does not undo the run: sequences 1 and 2 are
  // deleted, 3 is left out, and the message gives both counts.
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("ELIMINADOS: 2 PRODUTOS; FICARAM: 1 PRODUTO, QUE PEDIDOS, "
                                                       "ORÇAMENTOS, GARANTIAS OU BONIFICAÇÕES USAM")});
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODUTO where SEQ_USUARIO = 3")), 1);
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODUTO")), 1);
  // the order gone, the last one goes too
  exec(m(), QStringLiteral("delete from IMPPED where PEDIDO = 77"));
  dlg.clear();
  p->SpeedButton8Click();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("TODOS ELIMINADOS!!")});
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODUTO")), 0);
}

// One collection at two desks, each window on connections of its own: a
// field changed at one stays whatever the other saves; a name changed at
// both is refused at the later save, which moves nothing of the products
// and orders, and the row is shown as stored; a row deleted at one is said
// to be so at the other, which stores nothing.
TEST_F(Janelas, ACollectionSavedAtTwoDesksKeepsEachDesksFieldAndMovesOnlyWhatWasSaved) {
  // The collection's name is stored as text in the product and in the order, not as a reference to
  // LINHA. That is why a rename in the registry has to be carried over to both, and why a refused
  // rename must leave both alone.
  produto(t(), 5, 0, 1, QStringLiteral("A"), QStringLiteral("VERAO"));
  exec(m(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, COLECAO) values (1, 5, 'VERAO')"));
  exec(t(), QStringLiteral("insert into LINHA values (3, 5, 'VERAO', 0)"));
  testsupport::OutraEstacao outra(inst);
  auto c1 = janela<TRepForDet028>();
  std::unique_ptr<TRepForDet028> c2;
  // Runs a step as the second desk. The turn lasts as long as the local object vez, so the step
  // and the events it leaves behind are both handled before the first desk is back. c2 is captured
  // by reference because it is still null on the first call, which creates it.
  const auto naOutra = [&](const std::function<void()>& f) {
    testsupport::VezDe vez(outra);
    QApplication::setActiveWindow(c2.get());
    f();
    processa();
  };
  // The window is created during the second desk's turn so that it gets that desk's connections.
  naOutra([&] { c2 = janela<TRepForDet028>(); });
  // Puts the cursor on collection 3 and loads it for editing. Calling it again reloads the row,
  // which gives the window the stored values as its new starting point.
  const auto escolhe = [](TRepForDet028& c) {
    QApplication::setActiveWindow(&c);
    preenche(c.Representada, QStringLiteral("5"));
    ASSERT_TRUE(c.DBGrid1->locate(QStringLiteral("CODIGO"), 3));
    c.SpeedButton5Click();
    processa();
    ASSERT_EQ(c.Cod, 3);
  };
  // Returns an empty text when the row no longer exists, because value(0) does not fail on an
  // empty list.
  const auto guardado = [&](const char* c) {
    return coluna(t(), QStringLiteral("select %1 from LINHA where CODIGO = 3").arg(QLatin1String(c))).value(0);
  };
  // The name as the product holds it, followed by the name as the order holds it.
  const auto colecoes = [&] {
    return coluna(t(), QStringLiteral("select LINHA from PRODUTO")) + coluna(m(), QStringLiteral("select COLECAO from CAPPED"));
  };

  escolhe(*c1);
  // Both desks load the row before either saves, so the second save starts from values that have
  // gone stale.
  naOutra([&] { escolhe(*c2); });
  QApplication::setActiveWindow(c1.get());
  // This desk changes only the box and the other only the name. The second window still shows the
  // box unticked, so a save that wrote its whole form would put ATIVADO back to 0.
  c1->Ativado->setChecked(true);
  c1->GravaClick();
  naOutra([&] {
    c2->Descricao->setText(QStringLiteral("VERAO 2"));
    c2->GravaClick();
  });
  EXPECT_EQ(guardado("ATIVADO"), QStringLiteral("1"));
  EXPECT_EQ(guardado("DESCRICAO"), QStringLiteral("VERAO 2"));
  EXPECT_EQ(colecoes(), (QStringList{QStringLiteral("VERAO 2"), QStringLiteral("VERAO 2")}));

  escolhe(*c1);
  // Both reload, so each now starts from VERAO 2.
  naOutra([&] { escolhe(*c2); });
  QApplication::setActiveWindow(c1.get());
  c1->Descricao->setText(QStringLiteral("VERAO 3"));
  c1->GravaClick();
  dlg.clear();
  naOutra([&] {
    // A conflict in one field: loaded as VERAO 2, stored by now as VERAO 3, typed as INVERNO. Both
    // desks moved away from the loaded value, so the later save is turned down.
    c2->Descricao->setText(QStringLiteral("INVERNO"));
    c2->GravaClick();
  });
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
  EXPECT_EQ(guardado("DESCRICAO"), QStringLiteral("VERAO 3"));
  // INVERNO may not have reached the products or orders either: the conflict has to be noticed
  // before the rename is carried over.
  EXPECT_EQ(colecoes(), (QStringList{QStringLiteral("VERAO 3"), QStringLiteral("VERAO 3")}));
  EXPECT_EQ(c2->Descricao->text(), QStringLiteral("VERAO 3"));

  // Deleted behind the back of the second window, which still has the row loaded.
  exec(t(), QStringLiteral("delete from LINHA where CODIGO = 3"));
  dlg.clear();
  naOutra([&] {
    c2->Descricao->setText(QStringLiteral("OUTONO"));
    c2->GravaClick();
  });
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTE CADASTRO - NADA FOI GRAVADO")});
  // The save must not bring the row back as a new one; manufacturer 5 had no other collection, so
  // the count is 0.
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from LINHA where REPRESENTADA = 5")), 0);
  EXPECT_EQ(colecoes(), (QStringList{QStringLiteral("VERAO 3"), QStringLiteral("VERAO 3")}));
  // Destroyed during the second desk's turn, as it was created, and before outra goes out of
  // scope.
  naOutra([&] { c2.reset(); });
}

// A product open here while another desk edits it: this save writes what
// was typed here and keeps the other desk's description and colours; a
// price typed at both is refused and the product shown as stored.
TEST_F(Janelas, AProductSaveKeepsWhatAnotherDeskSavedMeanwhile) {
  produto(t(), 5, 0, 1, QStringLiteral("A"));
  exec(t(), QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                           "values (5, 0, 1, 1, 'AZUL')"));
  // The other desk needs no window here. A second connection to the same database, writing plain
  // SQL, is enough to change rows under the open product.
  db::Connection outra(QStringLiteral("outra"));
  outra.open(t().database(), inst.dm().password());
  auto p = janela<TRepForDet032>();
  preenche(p->CodigoRep, QStringLiteral("5"));
  preenche(p->CodCla, QStringLiteral("0"));
  preenche(p->Colecao, QStringLiteral(".."));
  // The code belongs to a stored product, so typing it raises the question whether to edit it; Yes
  // loads it.
  dlg.queue(int(ui::Answer::Yes));
  preenche(p->COD_DA_FABRICA, QStringLiteral("A"));
  ASSERT_EQ(p->Cond, 1) << mensagens(dlg).join(u'|').toStdString();
  ASSERT_EQ(p->coresDaLista(), QStringList{QStringLiteral("AZUL")});

  // Done after the load, so the window still holds the old description and knows only the colour
  // AZUL.
  db::execute(outra, QStringLiteral("update PRODUTO set DESCRICAO = 'CAMISA' where SEQ_USUARIO = 1"));
  db::execute(outra, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, "
                                    "DESCRICAO) values (5, 0, 1, 2, 'VERDE')"));
  // The price is the one field changed here. The save must write it without sending back the stale
  // description or colour list it was loaded with.
  p->PRECO_VENDA->setText(QStringLiteral("12,50"));
  dlg.clear();
  p->GravaClick();
  EXPECT_TRUE(mensagens(dlg).isEmpty()) << mensagens(dlg).join(u'|').toStdString();
  EXPECT_DOUBLE_EQ(db::scalar(t(), QStringLiteral("select PRECO_VENDA from PRODUTO"))->toDouble(), 12.5);
  EXPECT_EQ(coluna(t(), QStringLiteral("select DESCRICAO from PRODUTO")), QStringList{QStringLiteral("CAMISA")});
  // VERDE is not in this window's list. A save that rewrote the colours from the list would delete
  // it.
  EXPECT_EQ(coluna(t(), QStringLiteral("select DESCRICAO from CORPRO order by SEQUENCIACOR")),
            (QStringList{QStringLiteral("AZUL"), QStringLiteral("VERDE")}));

  dlg.queue(int(ui::Answer::Yes));
  preenche(p->COD_DA_FABRICA, QStringLiteral("A"));
  ASSERT_EQ(p->Cond, 1);
  // Loaded as 12,50, changed to 14 by the other desk and typed as 13,00 here: both changed the
  // same field, so the save is refused.
  db::execute(outra, QStringLiteral("update PRODUTO set PRECO_VENDA = 14 where SEQ_USUARIO = 1"));
  p->PRECO_VENDA->setText(QStringLiteral("13,00"));
  dlg.clear();
  p->GravaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
  EXPECT_DOUBLE_EQ(db::scalar(t(), QStringLiteral("select PRECO_VENDA from PRODUTO"))->toDouble(), 14);
  EXPECT_EQ(p->PRECO_VENDA->text(), QStringLiteral("14,00"));
  // After the refusal the product stays loaded for editing, now with the stored price, so the user
  // can decide again.
  EXPECT_EQ(p->Cond, 1);
}

// The panel belongs to the product window but keeps its values in PRODESDAT, keyed by manufacturer
// and factory code. It is saved twice, deleted and then tried without a manufacturer, to show that
// saving replaces the row. No product A-1 is ever created; the two texts in the fields are enough.
TEST_F(Janelas, TheDatedControlPanelKeepsOneRowPerProduct) {
  auto p = janela<TRepForDet032>();
  p->CodigoRep->setText(QStringLiteral("5"));
  p->COD_DA_FABRICA->setText(QStringLiteral("A-1"));
  p->BitBtn1Click();
  EXPECT_TRUE(p->TelDes->isVisible());
  EXPECT_TRUE(p->DatLim->hasFocus());
  // every caption whole ("Zera e recria a tabelade controle" was cut at both ends)
  for (QPushButton* b : p->TelDes->findChildren<QPushButton*>())
    EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
  p->DatLim->setDate(QDate(2030, 6, 30));
  p->DesApl->setText(QStringLiteral("12,5"));
  p->SpeedButton23Click();
  EXPECT_FALSE(p->TelDes->isVisible());
  // Opening the panel again reads the stored row back, which is why the discount returns
  // formatted, "12,5" as "12,50".
  p->BitBtn1Click();
  EXPECT_EQ(p->DesApl->text(), QStringLiteral("12,50"));
  EXPECT_EQ(p->DatLim->date(), QDate(2030, 6, 30));
  p->DesApl->setText(QStringLiteral("7"));
  p->SpeedButton23Click();
  // The second save updated the row of the first: there is a single row, still with ID 1, and the
  // discount below is the later one.
  EXPECT_EQ(coluna(t(), QStringLiteral("select ID || ' ' || CODREP || ' ' || CODPRO from PRODESDAT")),
            QStringList{QStringLiteral("1 5 A-1")});
  EXPECT_DOUBLE_EQ(db::scalar(t(), QStringLiteral("select DESCONTO from PRODESDAT"))->toDouble(), 7);
  p->BitBtn1Click();
  p->SpeedButton9Click();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Registro excluído")});
  // Saving closes the panel, deleting leaves it open.
  EXPECT_TRUE(p->TelDes->isVisible());
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODESDAT")), 0);
  // without a manufacturer nothing is written
  p->CodigoRep->clear();
  p->SpeedButton23Click();
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODESDAT")), 0);
}

TEST_F(Janelas, SizeGridWindowNumbersGridsAndRefusesAnEighth) {
  auto g = janela<TRepForDet030>();
  preenche(g->CodigoRep, QString());
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Código inválido")});
  // Leaves a gap at number 2 on purpose. The next number is the highest plus one, 3 + 1 = 4, so
  // gaps are not refilled.
  for (int s : {1, 3}) grade(t(), 5, s, {QStringLiteral("P")});
  g->CodigoRep->setText(QStringLiteral("5"));
  tecla(g->CodigoRep, Qt::Key_Return);
  processa();
  EXPECT_EQ(g->Lp->text(), QStringLiteral("Próxim Sequencia: 4"));

  // altering a grid rewrites its labels
  g->DBGrid1->locate(QStringLiteral("SEQ"), 1);
  g->SpeedButton1Click();
  EXPECT_EQ(g->Lp->text(), QStringLiteral("Alterando"));
  g->T[0]->setText(QStringLiteral("PP"));
  g->T[1]->setText(QStringLiteral("P"));
  dlg.clear();
  g->GravaClick();
  // The first two labels are rewritten and the third, never filled, holds a dot.
  EXPECT_EQ(rotulosGrade(t(), 5, 1)->mid(0, 3), (QStringList{QStringLiteral("PP"), QStringLiteral("P"), QStringLiteral(".")}));
  // Still the two grids 1 and 3: altering replaced the labels and added no row.
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from REPTAM where CODIGOREP = 5")), 2);
  // the save says so and the grid saved stays in sight under the cursor
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Grade 1 gravada")});
  ASSERT_TRUE(g->DBGrid1->hasCurrent());
  EXPECT_EQ(g->DBGrid1->currentValue(QStringLiteral("SEQ")).toInt(), 1);
  EXPECT_EQ(g->DBGrid1->currentValue(QStringLiteral("T1")).toString(), QStringLiteral("PP"));
  // a grid without its first size is refused, naming the field
  g->T[0]->clear();
  dlg.clear();
  g->GravaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Preencha o campo \"T1\" antes de gravar")});
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from REPTAM where CODIGOREP = 5")), 2);

  for (int s : {4, 5, 6, 7}) grade(t(), 5, s, {QStringLiteral("P")});
  dlg.clear();
  preenche(g->CodigoRep, QStringLiteral("5"));  // grids 1 and 3 to 7: the next would be the eighth
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Não pode ser usado mais de CINCO sequencia de tamanhos por "
                                                       "representada")});
  // The warning alone would not stop anyone from pressing save, so the save is tried as well: the
  // six grids must remain six.
  g->GravaClick();
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from REPTAM where CODIGOREP = 5")), 6);

  // deleting asks first; No keeps the grid
  g->DBGrid1->last();
  dlg.clear();
  dlg.queue(int(ui::Answer::No));
  g->SpeedButton12Click();
  // Exactly one dialog, the question: after a No there is no further message.
  EXPECT_EQ(dlg.records().size(), 1);
  EXPECT_EQ(dlg.records().value(0).kind, ui::Dialogs::Kind::Question);
  EXPECT_EQ(conta(t(), QStringLiteral("select max(SEQ) from REPTAM")), 7);
  // deleting the highest grid makes its number the next one again
  g->DBGrid1->last();
  // Nothing is queued now, so the question goes through as Yes.
  g->SpeedButton12Click();
  EXPECT_EQ(conta(t(), QStringLiteral("select max(SEQ) from REPTAM")), 6);
  // The next number is worked out when the manufacturer field is left. The focus is therefore put
  // there first and then moved to the first size; with grid 6 the highest, the result is 7.
  g->CodigoRep->setFocus();
  processa();
  g->CodigoRep->setText(QStringLiteral("5"));
  g->T[0]->setFocus();
  processa();
  EXPECT_EQ(g->Lp->text(), QStringLiteral("Próxim Sequencia: 7"));
}

// Follows the collection VERAO from registration through the lookup to a rename, and then to the
// separate rename window. The seeds set up each case of the lookup's filter: GERAL has
// manufacturer 0 and counts for all of them, VERAO SEIS belongs to manufacturer 6.
TEST_F(Janelas, CollectionsAreRegisteredLookedUpAndRenamedAcrossProductsAndOrders) {
  produto(t(), 5, 0, 1, QStringLiteral("A"), QStringLiteral("VERAO"));
  exec(m(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, COLECAO) values (1, 5, 'VERAO')"));
  exec(t(), QStringLiteral("insert into LINHA values (1, 0, 'GERAL', 0)"));
  exec(t(), QStringLiteral("insert into LINHA values (2, 6, 'VERAO SEIS', 0)"));

  auto c = janela<TRepForDet028>();
  preenche(c->Representada, QStringLiteral("5"));
  EXPECT_EQ(c->LR->text(), QStringLiteral("FÁBRICA CINCO"));
  c->Ativado->setChecked(true);
  preenche(c->Descricao, QStringLiteral("verao"));
  c->GravaClick();
  c->Descricao->setText(QStringLiteral("ANTIGA"));
  c->GravaClick();
  // ATIVADO works the other way round from its name: 0 is active and 1 is not. This makes ANTIGA
  // inactive so that the lookup has something to leave out.
  exec(t(), QStringLiteral("update LINHA set ATIVADO = 1 where CODIGO = 4"));
  // a new collection is saved active whatever the box shows
  EXPECT_EQ(coluna(t(), QStringLiteral("select CODIGO || ' ' || REPRESENTADA || ' ' || DESCRICAO || ' ' || ATIVADO "
                                       "from LINHA where CODIGO >= 3 order by CODIGO")),
            (QStringList{QStringLiteral("3 5 VERAO 0"), QStringLiteral("4 5 ANTIGA 1")}));

  // a name the manufacturer already has is announced on leaving the field
  preenche(c->Representada, QStringLiteral("5"));
  dlg.clear();
  preenche(c->Descricao, QStringLiteral("VERAO"));
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Coleção ja cadastrada")});

  // the lookup lists the manufacturer's active collections and those of all
  std::optional<QVariantMap> escolha;
  // One step serves both ways of opening the lookup. With SoAtivo 9, as the collection window
  // opens it, the list holds everything. Otherwise it holds the active collections of manufacturer
  // 5 and of manufacturer 0, which drops ANTIGA as inactive and VERAO SEIS as another
  // manufacturer's.
  quandoAbrir<TRepForDet029>("RepForDet029", [&](TRepForDet029& l) {
    QStringList nomes;
    for (int i = 0; i < l.grid()->rows()->rowCount(); ++i)
      nomes << l.grid()->rows()->value(i, QStringLiteral("DESCRICAO")).toString();
    if (l.SoAtivo == 9) {
      EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANTIGA"), QStringLiteral("GERAL"), QStringLiteral("VERAO"),
                                    QStringLiteral("VERAO SEIS")}));
      l.grid()->locate(QStringLiteral("DESCRICAO"), QStringLiteral("VERAO"));
    } else {
      EXPECT_EQ(nomes, (QStringList{QStringLiteral("GERAL"), QStringLiteral("VERAO")}));
      // typing searches every collection
      l.grid()->setFocus();
      digita(l.grid(), QStringLiteral("ver"));
      // The search ignores the filter: VERAO SEIS, which was not listed before, is found next to
      // VERAO.
      EXPECT_EQ(l.grid()->rows()->rowCount(), 2);
      EXPECT_EQ(l.CamPes->text(), QStringLiteral("VER"));
      // The row under the cursor when the window closes is the one handed back to the caller.
      l.grid()->locate(QStringLiteral("DESCRICAO"), QStringLiteral("VERAO SEIS"));
    }
  });
  // as the label window opens it
  escolha = app::abreConsulta(29, {{QStringLiteral("CodRep"), 5}});
  ASSERT_TRUE(escolha);
  EXPECT_EQ(escolha->value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("VERAO SEIS"));

  // "Consulta" selects the collection; saving it renamed moves products and orders
  c->SpeedButton2Click();
  EXPECT_EQ(c->Cod, 3);
  // The window keeps the name as it was loaded, since the rows to rename in the other tables can
  // only be found by the old name.
  EXPECT_EQ(c->ColAnt, QStringLiteral("VERAO"));
  c->Descricao->setText(QStringLiteral("VERAO 2"));
  // the quota follows the name; a class and a bonus shipment keep theirs,
  // and the message says so
  exec(m(), QStringLiteral("insert into COTREA (ID, REPRES, COLECAO) values (1, 5, 'VERAO')"));
  // Added after the collection was loaded, so the save has to look these tables up itself and
  // cannot rely on anything read earlier.
  exec(m(), QStringLiteral("insert into COTREAVEN (ID, REPRES, VEN, COLECAO) values (1, 5, 3, 'VERAO')"));
  exec(t(), QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO, COLECAO) values (1, 5, 'X', 'VERAO')"));
  exec(m(), QStringLiteral("insert into BONIFCAP (PEDIDO, CODIGOFORNECEDOR, COLECAO) values (701, 5, 'VERAO')"));
  dlg.clear();
  c->GravaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Coleções atualizadas com sucesso em ambas as tabelas!\n\n"
                                                       "Ficam com o nome VERAO: 1 classe e 1 bonificação.")});
  EXPECT_EQ(coluna(t(), QStringLiteral("select DESCRICAO from LINHA where CODIGO = 3")), QStringList{QStringLiteral("VERAO 2")});
  EXPECT_EQ(coluna(t(), QStringLiteral("select LINHA from PRODUTO")), QStringList{QStringLiteral("VERAO 2")});
  EXPECT_EQ(coluna(m(), QStringLiteral("select COLECAO from CAPPED")), QStringList{QStringLiteral("VERAO 2")});
  EXPECT_EQ(coluna(m(), QStringLiteral("select COLECAO from COTREA")), QStringList{QStringLiteral("VERAO 2")});
  EXPECT_EQ(coluna(m(), QStringLiteral("select COLECAO from COTREAVEN")), QStringList{QStringLiteral("VERAO 2")});

  // the rename window moves names without the registry
  auto r = janela<TRepForDet181>();
  preenche(r->Representada, QStringLiteral("5"));
  r->Colecao->setFocus();
  // The list of collections for the manufacturer is there once the focus has reached the field.
  processa();
  EXPECT_GE(r->Colecao->findText(QStringLiteral("VERAO 2")), 0);
  // findText gives -1 for a text that is not in the list.
  EXPECT_LT(r->Colecao->findText(QStringLiteral("ANTIGA")), 0);  // only active collections are offered
  dlg.clear();
  r->Executa2Click();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Por favor, informe a Coleção de Origem e de Destino.")});
  r->Colecao->setEditText(QStringLiteral("VERAO 2"));
  // The target need not exist in the registry: INVERNO is free text.
  r->ColecaoDestino->setEditText(QStringLiteral("INVERNO"));
  r->Executa2Click();
  EXPECT_EQ(coluna(t(), QStringLiteral("select LINHA from PRODUTO")), QStringList{QStringLiteral("INVERNO")});
  EXPECT_EQ(coluna(m(), QStringLiteral("select COLECAO from CAPPED")), QStringList{QStringLiteral("INVERNO")});
  // This window changes the products and orders but not the registry, so collection 3 keeps the
  // name VERAO 2.
  EXPECT_EQ(coluna(t(), QStringLiteral("select DESCRICAO from LINHA where CODIGO = 3")), QStringList{QStringLiteral("VERAO 2")});
}

TEST_F(Janelas, ClassesAreRegisteredAndLookedUpPerManufacturerAndCollection) {
  auto c = janela<TRepForDet024>();
  c->Codigo->setFocus();
  processa();
  // Enter on an empty code turns it into INC, the mark for a new record; the save then gives it
  // the number 1.
  tecla(c->Codigo, Qt::Key_Return);
  processa();
  EXPECT_EQ(c->Codigo->text(), QStringLiteral("INC"));
  preenche(c->Representada->edit(), QStringLiteral("99"));
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Código Inexiste")});
  c->Representada->edit()->setText(QStringLiteral("5"));
  c->Colecao->setText(QStringLiteral("VERAO"));
  c->Descricao->setText(QStringLiteral("CAMISETAS"));
  c->Legenda->setText(QStringLiteral("CAM"));
  c->GravaClick();
  EXPECT_EQ(coluna(t(), QStringLiteral("select CODIGO || ' ' || REPRESENTADA || ' ' || DESCRICAO || ' ' || LEGENDA || "
                                       "' ' || COLECAO || ' ' || DESATIVADA from CLASSE")),
            QStringList{QStringLiteral("1 5 CAMISETAS CAM VERAO 0")});
  // The three added classes each test one part of the filter for manufacturer 5 and VERAO. Number
  // 2 has manufacturer 0 and is deactivated, yet must be listed; 3 belongs to manufacturer 6 and 4
  // to another collection, so both stay out.
  exec(t(), QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO, COLECAO, DESATIVADA) values "
                           "(2, 0, 'BERMUDAS', 'VERAO', 1)"));
  exec(t(), QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO, COLECAO, DESATIVADA) values "
                           "(3, 6, 'CALCAS', 'VERAO', 0)"));
  exec(t(), QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO, COLECAO, DESATIVADA) values "
                           "(4, 5, 'MEIAS', 'INVERNO', 0)"));

  // the lookup for manufacturer 5 and collection VERAO, deactivated ones included
  quandoAbrir<TRepForDet025>("RepForDet025", [](TRepForDet025& l) {
    QStringList nomes;
    for (int i = 0; i < l.grid()->rows()->rowCount(); ++i)
      nomes << l.grid()->rows()->value(i, QStringLiteral("DESCRICAO")).toString();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("BERMUDAS"), QStringLiteral("CAMISETAS")}));
    // the state column's title keeps the search column
    Q_EMIT l.grid()->titleClicked(5);
    // The signal is raised directly instead of clicking the header. Column 5 cannot be searched by
    // typing, so Tipo keeps its value.
    EXPECT_EQ(l.Tipo, 1);
    l.grid()->setFocus();
    digita(l.grid(), QStringLiteral("cal"));  // typing finds every manufacturer's classes
    // With a single row left, CALCAS is also the current one and becomes the lookup's answer,
    // although the filter had left it out before.
    ASSERT_EQ(l.grid()->rows()->rowCount(), 1);
  });
  const auto row = app::abreConsulta(25, {{QStringLiteral("CodRep"), 5}, {QStringLiteral("ColSel"), QStringLiteral("VERAO")}});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->value(QStringLiteral("CODIGO")).toInt(), 3);
  EXPECT_EQ(row->value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("CALCAS"));

  // a class products use stays, and the window says so; unused, it goes
  const ChaveProduto k = produto(t(), 5, 1, 1, QStringLiteral("A"));
  dlg.clear();
  c->DBGrid1->open(app::registros::lista(QStringLiteral("CLASSE")));
  c->EliminaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Classe usada por 1 produto")});
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from CLASSE where CODIGO = 1")), 1);
  // With its only product gone, the same deletion that was just refused goes through.
  eliminaProduto(t(), k);
  dlg.clear();
  c->EliminaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("REGISTRO EXCLUÍDO")});
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from CLASSE where CODIGO = 1")), 0);
}

// Covers two windows that share the reference price tables. Three products of manufacturer 5 are
// priced, two of them under TAB A and one under TAB B, so the list offered for a payment condition
// has to name TAB A once. The price window is then opened for the first product alone.
TEST_F(Janelas, PaymentConditionsAndReferencePricesWindows) {
  const ChaveProduto k = produto(t(), 5, 0, 1, QStringLiteral("A"));
  gravaPreco(t(), k, QStringLiteral("TAB A"), core::Money::fromInt(10));
  gravaPreco(t(), produto(t(), 5, 0, 2, QStringLiteral("B")), QStringLiteral("TAB B"), core::Money::fromInt(10));
  gravaPreco(t(), produto(t(), 5, 0, 3, QStringLiteral("C")), QStringLiteral("TAB A"), core::Money::fromInt(10));

  auto w = janela<TRepForDet038>();
  preenche(w->Rep, QStringLiteral("5"));
  EXPECT_EQ(w->LR->text(), QStringLiteral("FÁBRICA CINCO"));
  preenche(w->Descricao, QStringLiteral("30/60"));
  preenche(w->PrazoMedio, QStringLiteral("45"));
  w->MontaListaTabelas();
  // The list is built in a table of the local database, one row per reference name however many
  // products use it.
  EXPECT_EQ(coluna(inst.dm().local(), QStringLiteral("select REFERENCIA from CONREF order by REFERENCIA")),
            (QStringList{QStringLiteral("TAB A"), QStringLiteral("TAB B")}));
  w->GridCon->setCurrentIndex(w->GridCon->model()->index(1, 0));
  w->SpeedButton16Click();
  // Compared with the window's own TabRef and not with a fixed name, because the order of the
  // grid's rows is not something this test settles.
  EXPECT_EQ(w->ReferenciaItem->text(), w->TabRef);
  preenche(w->PerApl, QStringLiteral("2,5"));
  EXPECT_EQ(w->PerApl->text(), QStringLiteral("2,50"));
  w->GravaClick();
  // Manufacturer 6 gets a condition with the same code 1. The code is unique only within a
  // manufacturer, so a deletion by code alone would remove both.
  exec(t(), QStringLiteral("insert into CONPGT values (6, 1, 'A VISTA', '..', 0, '(-)', '..')"));
  // TIPO was never touched in the window, so "(+)" is what it saves by default.
  EXPECT_EQ(coluna(t(), QStringLiteral("select REP || ' ' || CODIGO || ' ' || DESCRICAO || ' ' || PRAZOMEDIO || ' ' || "
                                       "TIPO from CONPGT order by REP")),
            (QStringList{QStringLiteral("5 1 30/60 45 (+)"), QStringLiteral("6 1 A VISTA .. (-)")}));
  EXPECT_DOUBLE_EQ(db::scalar(t(), QStringLiteral("select PERAPL from CONPGT where REP = 5"))->toDouble(), 2.5);
  EXPECT_EQ(coluna(t(), QStringLiteral("select TABPRE from CONPGT where REP = 5")), QStringList{w->TabRef});
  // deleting manufacturer 5's condition 1 leaves manufacturer 6's
  w->DBGrid1->locate(QStringLiteral("CODIGO"), 1);
  w->SpeedButton12Click();
  EXPECT_EQ(coluna(t(), QStringLiteral("select REP from CONPGT")), QStringList{QStringLiteral("6")});
  // an unknown manufacturer is never saved
  w->Rep->setText(QStringLiteral("99"));
  w->Descricao->setText(QStringLiteral("X"));
  dlg.clear();
  w->GravaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Registro Inexiste")});
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from CONPGT")), 1);

  // a price that cannot be read is refused and nothing is saved
  auto pr = std::make_unique<TRepForDet034>();
  pr->setAttribute(Qt::WA_DeleteOnClose, false);
  // Set before the window is opened, which is why janela is not used here: it would show the
  // window before the product is known.
  pr->setProperty("CodLinPro", 5);
  pr->setProperty("SeqPro", 1);
  abre(pr.get());
  // Three prices exist in PREPRO, but the window lists just the one of product 1.
  EXPECT_EQ(pr->DBGrid1->rows()->rowCount(), 1);
  pr->Referencia->setText(QStringLiteral("TAB Z"));
  // Two commas cannot be one decimal number.
  pr->Preco->setText(QStringLiteral("1,2,3"));
  dlg.clear();
  pr->GravaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("'1,2,3' não é um número válido")});
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PREPRO where LINHA = 5 and SEQ = 1")), 1);
  // an empty price is saved as 0
  pr->Preco->clear();
  pr->GravaClick();
  // A default-built Money is zero.
  EXPECT_EQ(precoReferencia(t(), k, QStringLiteral("TAB Z")), core::Money());
  // deleting one reference leaves the others
  pr->DBGrid1->locate(QStringLiteral("REFERENCIA"), QStringLiteral("TAB A"));
  pr->SpeedButton12Click();
  EXPECT_EQ(coluna(t(), QStringLiteral("select REFERENCIA from PREPRO where SEQ = 1")), QStringList{QStringLiteral("TAB Z")});
}

// 038 just opened: an Enter still held from the menu that opened it (its
// repeats) does not leave the manufacturer for the description as "0"; a
// click from the empty manufacturer into the description leaves it empty,
// and GRAVA asks for it instead of saving the terms for every manufacturer.
TEST_F(Janelas, PaymentTermsAreNeverSavedForEveryManufacturerUntyped) {
  auto w = janela<TRepForDet038>();
  ASSERT_TRUE(w->Rep->hasFocus());
  // The last argument marks the key as an automatic repeat, which is what separates a held Enter
  // from a fresh one.
  QKeyEvent repetido(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(w->Rep, &repetido);
  processa();
  EXPECT_TRUE(w->Rep->hasFocus());
  EXPECT_TRUE(w->Rep->text().isEmpty());
  // A real mouse click is sent because leaving the field by mouse and leaving it by Enter have
  // different results here: the click must not turn the empty manufacturer into 0.
  QTest::mouseClick(w->Descricao, Qt::LeftButton);
  processa();
  ASSERT_TRUE(w->Descricao->hasFocus());
  EXPECT_TRUE(w->Rep->text().isEmpty());
  digita(w->Descricao, QStringLiteral("30 DIAS"));
  dlg.clear();
  w->Grava->click();
  processa();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Preencha o campo \"Codigo da representada\" antes de gravar")});
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from CONPGT")), 0);
  // The focus goes to the field that has to be filled in.
  EXPECT_TRUE(w->Rep->hasFocus());
  // no manufacturer has the code 0: refused in words too
  digita(w->Rep, QStringLiteral("0"));
  dlg.clear();
  w->Grava->click();
  processa();
  EXPECT_EQ(mensagens(dlg),
            QStringList{QStringLiteral("Representada 0 não existe - informe a representada da condição de pagamento")});
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from CONPGT")), 0);
  EXPECT_TRUE(w->Rep->hasFocus());
}

// A payment condition loaded here and saved at another desk meanwhile:
// each save keeps the other's field; one typed at both is refused.
TEST_F(Janelas, AConditionSaveKeepsWhatAnotherDeskSavedMeanwhile) {
  exec(t(), QStringLiteral("insert into CONPGT values (5, 1, '30/60', '45', 0, '(+)', '..')"));
  db::Connection outra(QStringLiteral("outra"));
  outra.open(t().database(), inst.dm().password());
  auto w = janela<TRepForDet038>();
  preenche(w->Rep, QStringLiteral("5"));
  // Loads the stored condition again. It is called before each round, so that what the other desk
  // writes next is newer than what the window holds.
  const auto seleciona = [&] {
    w->DBGrid1->locate(QStringLiteral("CODIGO"), 1);
    w->SelecionaClick();
    processa();
  };
  seleciona();
  ASSERT_EQ(w->Descricao->text(), QStringLiteral("30/60"));
  db::execute(outra, QStringLiteral("update CONPGT set PRAZOMEDIO = '50' where REP = 5 and CODIGO = 1"));
  w->Descricao->setText(QStringLiteral("30/60/90"));
  dlg.clear();
  w->GravaClick();
  EXPECT_TRUE(mensagens(dlg).isEmpty()) << mensagens(dlg).join(u'|').toStdString();
  // The new description comes from this window and the 50 from the other desk: only the changed
  // field was written.
  EXPECT_EQ(coluna(t(), QStringLiteral("select DESCRICAO || ' ' || PRAZOMEDIO from CONPGT")),
            QStringList{QStringLiteral("30/60/90 50")});

  seleciona();
  db::execute(outra, QStringLiteral("update CONPGT set DESCRICAO = 'A VISTA' where REP = 5 and CODIGO = 1"));
  // Loaded as 30/60/90, stored by now as A VISTA, typed as 28 DIAS, so the save is refused and the
  // window shows what is stored.
  w->Descricao->setText(QStringLiteral("28 DIAS"));
  dlg.clear();
  w->GravaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
  EXPECT_EQ(coluna(t(), QStringLiteral("select DESCRICAO from CONPGT")), QStringList{QStringLiteral("A VISTA")});
  EXPECT_EQ(w->Descricao->text(), QStringLiteral("A VISTA"));
  EXPECT_EQ(w->PrazoMedio->text(), QStringLiteral("50"));
}

TEST_F(Janelas, ColoursAreRegisteredAndGivenToProducts) {
  auto c = janela<TRepForDet026>();
  preenche(c->Rep, QStringLiteral("5"));
  EXPECT_TRUE(c->Descricao->hasFocus());
  digita(c->Descricao, QStringLiteral("azul"));
  c->BitBtn2Click();
  // An empty manufacturer is stored as 0 and stands for all of them.
  preenche(c->Rep, QString());  // all manufacturers
  digita(c->Descricao, QStringLiteral("PRETO"));
  c->BitBtn2Click();
  // Has two uses: ROSA belongs to manufacturer 6 and must not be offered later, and its code 9
  // makes the next new colour 10.
  exec(t(), QStringLiteral("insert into COR values (9, 6, 'ROSA')"));
  // a name the manufacturer has: warned when left, saved all the same
  preenche(c->Rep, QStringLiteral("5"));
  dlg.clear();
  preenche(c->Descricao, QStringLiteral("AZUL"));
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Cor ja cadastrada")});
  // The warning does not block the save, so AZUL ends up registered twice for manufacturer 5,
  // under codes 1 and 10.
  c->BitBtn2Click();
  EXPECT_EQ(coluna(t(), QStringLiteral("select CODIGO || ' ' || REP || ' ' || DESCRICAO from COR order by CODIGO")),
            (QStringList{QStringLiteral("1 5 AZUL"), QStringLiteral("2 0 PRETO"), QStringLiteral("9 6 ROSA"),
                         QStringLiteral("10 5 AZUL")}));

  // product colours: numbered after the highest, picked from the manufacturer's and everyone's
  const ChaveProduto k = produto(t(), 5, 0, 1, QStringLiteral("A"));
  incluiCorProduto(t(), k, QStringLiteral("X"));
  incluiCorProduto(t(), k, QStringLiteral("Y"));
  incluiCorProduto(t(), k, QStringLiteral("Z"));
  // Leaves colours 1 and 3 with a gap at 2, which must neither be found below nor be given out
  // again.
  eliminaCorProduto(t(), k, 2);
  auto w = std::make_unique<TRepForDet035>();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->setProperty("CodLinPro", 5);
  w->setProperty("SeqPro", 1);
  abre(w.get());
  dlg.clear();
  preenche(w->Codigo, QStringLiteral("2"));
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Código Inexiste")});
  preenche(w->Codigo, QString());
  w->SpeedButton3Click();
  QStringList oferecidas;
  for (int i = 0; i < w->LBCON->count(); ++i) oferecidas << w->LBCON->item(i)->text();
  // Sorted because the order in which colours are offered is not part of the check. AZUL appears
  // twice as it is registered twice.
  oferecidas.sort();
  EXPECT_EQ(oferecidas, (QStringList{QStringLiteral("AZUL"), QStringLiteral("AZUL"), QStringLiteral("PRETO")}));
  // VCon holds the colour codes in the same order as the list's rows, so the position of code 2 is
  // the row of PRETO.
  w->LBCON->setCurrentRow(w->VCon.indexOf(2));
  w->SpeedButton16Click();
  EXPECT_EQ(w->Descricao->text(), QStringLiteral("PRETO"));
  w->GravaClick();
  // The new colour gets 3 + 1 = 4; the free number 2 is not reused.
  EXPECT_EQ(coluna(t(), QStringLiteral("select SEQUENCIACOR || ' ' || DESCRICAO from CORPRO order by SEQUENCIACOR")),
            (QStringList{QStringLiteral("1 X"), QStringLiteral("3 Z"), QStringLiteral("4 PRETO")}));
  // altering one keeps its number
  preenche(w->Codigo, QStringLiteral("3"));
  EXPECT_EQ(w->Descricao->text(), QStringLiteral("Z"));
  w->Descricao->setText(QString());
  w->GravaClick();
  // An emptied description is stored as "..", not as an empty text.
  EXPECT_EQ(coluna(t(), QStringLiteral("select DESCRICAO from CORPRO where SEQUENCIACOR = 3")), QStringList{QStringLiteral("..")});

  // a colour a product has stays, and the window says so; an unused one goes
  preenche(c->Rep, QStringLiteral("0"));
  c->DBGrid1->locate(QStringLiteral("CODIGO"), 2);
  dlg.clear();
  c->SpeedButton12Click();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Cor usada por 1 produto")});
  c->DBGrid1->locate(QStringLiteral("CODIGO"), 9);
  c->SpeedButton12Click();
  EXPECT_EQ(coluna(t(), QStringLiteral("select CODIGO from COR order by CODIGO")),
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10")}));
}

// A long manufacturer's name shows whole beside its code where the window
// has the room (it was cut to the code cell's width).
TEST_F(Janelas, TheManufacturerNameShowsWholeBesideItsCode) {
  const QString nome = QStringLiteral("CALCADOS FABRICA DE SAPATOS DO SUL");
  representada(t(), 7, nome);
  // Measures the name in the label's own font and requires the label to be at least that wide.
  // Pending events are handled first so that the layout has its final size.
  const auto inteiro = [&](QLabel* lr) {
    processa();
    EXPECT_EQ(lr->text(), nome);
    EXPECT_GE(lr->width(), lr->fontMetrics().horizontalAdvance(nome)) << lr->window()->objectName().toStdString();
  };
  auto g = janela<TRepForDet030>();
  preenche(g->CodigoRep, QStringLiteral("7"));
  inteiro(g->LR);
  auto w = janela<TRepForDet038>();
  preenche(w->Rep, QStringLiteral("7"));
  inteiro(w->LR);
}

// A new product's fields typed, then a click in and out of the
// manufacturer and of the collection: nothing of it is emptied, and the
// save stores it; another manufacturer typed for a loaded product leaves
// it for a new one.
TEST_F(Janelas, AFocusPassThroughTheProductsKeyKeepsWhatIsTyped) {
  auto p = janela<TRepForDet032>();
  preenche(p->CodigoRep, QStringLiteral("5"));
  // Enter walks through class and collection without typing anything, and must end on the factory
  // code.
  tecla(p->CodCla, Qt::Key_Return);
  processa();
  tecla(p->Colecao, Qt::Key_Return);
  processa();
  ASSERT_TRUE(p->COD_DA_FABRICA->hasFocus()) << mensagens(dlg).join(QLatin1Char('|')).toStdString();
  preenche(p->COD_DA_FABRICA, QStringLiteral("BOTA9"));
  preenche(p->UNIDADE, QStringLiteral("PR"));
  // The focus is given with the mouse as its reason, so the window sees a click rather than the
  // Enter path.
  p->DESCRICAO->setFocus(Qt::MouseFocusReason);
  digita(p->DESCRICAO, QStringLiteral("BOTA DE COURO"));
  // The casts give both fields one common type, which the braced list needs.
  for (QWidget* chave : {static_cast<QWidget*>(p->CodigoRep), static_cast<QWidget*>(p->Colecao)}) {
    chave->setFocus(Qt::MouseFocusReason);
    processa();
    p->DESCRICAO->setFocus(Qt::MouseFocusReason);
    processa();
    EXPECT_EQ(p->COD_DA_FABRICA->text(), QStringLiteral("BOTA9")) << chave->objectName().toStdString();
    EXPECT_EQ(p->UNIDADE->text(), QStringLiteral("PR"));
    EXPECT_EQ(p->DESCRICAO->text(), QStringLiteral("BOTA DE COURO"));
  }
  p->GravaClick();
  processa();
  // If the product was not saved, value_or yields an empty text, and the test fails with the
  // recorded messages instead of reading a missing value.
  EXPECT_EQ(db::scalar(t(), QStringLiteral("select DESCRICAO from PRODUTO where COD_DA_FABRICA = 'BOTA9'"))
                .value_or(QVariant())
                .toString(),
            QStringLiteral("BOTA DE COURO"))
      << mensagens(dlg).join(QLatin1Char('|')).toStdString();

  // loaded from the list, then another manufacturer
  ASSERT_TRUE(p->DBGrid1->hasCurrent());
  p->SpeedButton1Click();
  ASSERT_EQ(p->Cond, 1);
  // Here the key really changes, from 5 to 6, unlike the visits above that left it as it was. The
  // loaded product belongs to manufacturer 5, so the window drops it and starts a new one.
  preenche(p->CodigoRep, QStringLiteral("6"));
  EXPECT_EQ(p->Cond, 0);
  EXPECT_TRUE(p->COD_DA_FABRICA->text().isEmpty());
  EXPECT_TRUE(p->DESCRICAO->text().isEmpty());
}
