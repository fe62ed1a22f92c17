/*
 * Checks the customer list of the main window from the outside: rows go into the database, keys,
 * clicks or direct calls act on the window, and the list, footer, session fields and opened
 * windows are then read back. The fixture starts the window and offers add() to insert rows and
 * codes() to read the list in its current order. add() writes straight to the table, so a test
 * reloads or searches afterwards before it looks at the list. Windows opened from the list are
 * replaced through the shared registry by a recorder, and each test that registers one removes it
 * again at its end.
 */
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Widgets.h"
#include "support/TestEnv.h"
#include "app/JanelaPrincipal.h"

namespace {

// One row for add(). Values are given by position, so the member order matters: {2, "ANA", 2} sets
// code, name and situation and leaves the rest at defaults. The default situation 0 is one that
// the list shows.
struct Cliente {
  int codigo;
  const char* nome;
  int situacao = 0;
  const char* email = "..";
  int codven = 0;
  const char* cgc = "..";
  int codgru = 0;
};

// A window that records the fields its opener set.
class Recorder : public QDialog {
 public:
  // A null QString inside a QVariant is still a valid value, so this creates the dynamic property;
  // an invalid QVariant would remove it instead.
  explicit Recorder(QVariantMap* seen) : m_seen(seen) { setProperty("edtTo", QVariant(QString())); }
  // The copy is made at show time, so it holds what the opener set before showing the window and
  // misses anything set later.
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    for (const QByteArray& n : dynamicPropertyNames()) m_seen->insert(QString::fromLatin1(n), property(n));
  }

 private:
  // Not owned: the map must outlive the window, which is why tests close their recorders before
  // their local map goes away.
  QVariantMap* m_seen;
};

// Only key presses are sent, with key code 0, so the receiver has to take the character from the
// event text. sendEvent returns after handling, so results can be checked at once.
void typeText(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

class CustomerList : public testapp::StartedMainWindow {
 protected:
  // The window is made active because the hasFocus() checks depend on it. Clearing the dialog log
  // comes last, so messages from the start-up don't count in a test.
  void SetUp() override {
    StartedMainWindow::SetUp();
    QApplication::setActiveWindow(w.get());
    QCoreApplication::processEvents();
    dlg.clear();
  }
  void add(std::initializer_list<Cliente> list) {
    for (const auto& c : list) {
      db::Query q(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, EMAIL, CODVEN, CGC, CODGRU) "
                                         "values (:C, :N, :S, :E, :V, :G, :GR)"));
      q.bind(QStringLiteral("C"), c.codigo)
          .bind(QStringLiteral("N"), QString::fromUtf8(c.nome))
          .bind(QStringLiteral("S"), c.situacao)
          .bind(QStringLiteral("E"), QString::fromUtf8(c.email))
          .bind(QStringLiteral("V"), c.codven)
          .bind(QStringLiteral("G"), QString::fromUtf8(c.cgc))
          .bind(QStringLiteral("GR"), c.codgru)
          .exec();
    }
  }
  QList<int> codes() {
    // The list can hold fewer rows than the query yields until they are fetched, and rowCount()
    // would then stop short.
    w->QCliLoc()->fetchAll();
    QList<int> out;
    for (int r = 0; r < w->QCliLoc()->rowCount(); ++r)
      out << w->QCliLoc()->value(r, QStringLiteral("CODIGO")).toInt();
    return out;
  }
  QString title(int column) { return w->QCliLoc()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); }
  QColor titleColour(int column) {
    return w->QCliLoc()->headerData(column, Qt::Horizontal, Qt::ForegroundRole).value<QColor>();
  }
  // No test inserts code 0, so this reads the list again without a customer to find.
  void reload() { w->RelocalizaCliente(0); }
};

}  // namespace

TEST_F(CustomerList, ListsEveryoneButDeactivatedInNameOrder) {
  add({{1, "BETO"}, {2, "ANA", 2}, {3, "CARLA", 1}, {4, "DORA", 3}});
  reload();
  // By name that is ANA, BETO, DORA; CARLA has situation 1 and is left out.
  EXPECT_EQ(codes(), (QList<int>{2, 1, 4}));
  EXPECT_EQ(title(1), QStringLiteral("NOME"));
  EXPECT_EQ(titleColour(1), QColor(Qt::red));
  // The sorted column has a plain red title, while another sortable one carries a star.
  EXPECT_EQ(title(0), QStringLiteral("Cód. *"));
  EXPECT_EQ(w->Tipo, 1);
}

TEST_F(CustomerList, SearchesFollowTheColumnOfTipo) {
  add({{1, "ANA MARIA", 0, "ana@loja.com.br", 12}, {12, "BETO", 0, "beto@x.com", 120},
       {120, "CARLOS ANDRADE", 0, "c@x.com", 3}, {7, "DANIEL", 1, "d@x.com", 12}, {8, "BRUNO", 0, "..", 0}});
  struct Case {
    int tipo;
    const char* text;
    QList<int> found;
  } cases[] = {
      {1, "AN", {1, 120}},      // anywhere in the name; situation 1 never listed
      {0, "12", {12}},          // a code matches whole
      {0, "1%", {1, 12, 120}},  // % typed is a wildcard
      {3, "12", {1}},           // salesperson matches whole
      {9, "ANA@", {1}},         // e-mail searched in lower case
      {1, "B_TO", {12}},        // _ matches one character
      {1, "ZZZ", {}},
  };
  for (const auto& c : cases) {
    // Tipo must be set first, since the search reads its column from it. With Tipo 3, "12" finds
    // only customer 1: customer 7 has the same salesperson but situation 1, and 120 is a different
    // code.
    w->Tipo = c.tipo;
    w->PesquisaCliente(QString::fromUtf8(c.text));
    QList<int> got = codes();
    // Sorted by code so that the comparison doesn't depend on the list order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.found) << c.tipo << " " << c.text;
  }
}

TEST_F(CustomerList, AQuoteIsSearchedLiterallyAndCannotChangeTheQuery) {
  add({{1, "D'ARC MODAS"}, {2, "OUTRA"}});
  reload();
  w->CamPes->setFocus();
  typeText(w->CamPes, QStringLiteral("D'A"));  // the quote is no search key, but the box keeps it
  EXPECT_EQ(w->CamPes->text(), QStringLiteral("D'A"));
  EXPECT_EQ(codes(), QList<int>{1});
  // Pasted into the SQL, this text would close the condition and match every row. Bound as text it
  // matches no name, and the call still returns true because an empty result is no failure.
  EXPECT_TRUE(w->ExecutaPesquisaCliente(QStringLiteral("Nome"), QStringLiteral("X') or (1=1")));
  EXPECT_TRUE(codes().isEmpty());
}

TEST_F(CustomerList, KeysTypedInTheGridBuildTheSearchText) {
  add({{1, "ANA"}, {2, "ANDRE"}, {3, "BIA"}, {4, "JOÃO"}});
  reload();
  w->DBGridCli->setFocus();
  typeText(w->DBGridCli, QStringLiteral("an"));
  EXPECT_EQ(w->Edit1->text(), QStringLiteral("AN"));
  EXPECT_EQ(w->CamPes->text(), QStringLiteral("AN"));
  EXPECT_EQ(codes(), (QList<int>{1, 2}));
  typeText(w->DBGridCli, QStringLiteral("!"));  // not a search key: nothing changes
  EXPECT_EQ(w->Edit1->text(), QStringLiteral("AN"));
  typeText(w->DBGridCli, QStringLiteral("d"));
  EXPECT_EQ(codes(), QList<int>{2});
  // The text is "AND" by now, so three backspaces empty it exactly.
  key(w->DBGridCli, Qt::Key_Backspace);
  key(w->DBGridCli, Qt::Key_Backspace);
  key(w->DBGridCli, Qt::Key_Backspace);
  // emptied: the whole list in the sort order
  EXPECT_TRUE(w->Edit1->text().isEmpty());
  EXPECT_EQ(codes(), (QList<int>{1, 2, 3, 4}));
  typeText(w->DBGridCli, QStringLiteral(" "));  // a single blank shows everything
  EXPECT_EQ(codes().size(), 4);
  EXPECT_TRUE(w->CamPes->text().isEmpty());
  key(w->DBGridCli, Qt::Key_Escape);
  EXPECT_TRUE(w->CamPes->hasFocus());
  key(w->CamPes, Qt::Key_Escape);
  EXPECT_TRUE(w->DBGridCli->hasFocus());
}

TEST_F(CustomerList, ATitleClickSortsByItsColumnAndMakesItTheSearchedOne) {
  add({{1, "ANA", 0, "..", 0, "33.000.000/0001-00"}, {2, "BIA", 0, "..", 0, "11.000.000/0001-00"},
       {3, "CAIO", 0, "..", 0, "22.000.000/0001-00"}});
  reload();
  w->CamPes->setText(QStringLiteral("A"));
  // Emitting the header's signal runs the same handler as a mouse click. Column 8 is the CGC
  // column, and the text typed for the old column is dropped.
  w->DBGridCli->horizontalHeader()->sectionClicked(8);
  EXPECT_TRUE(w->CamPes->text().isEmpty());
  EXPECT_EQ(w->Tipo, 8);
  EXPECT_EQ(w->CampoT, QStringLiteral("CGC"));
  EXPECT_EQ(title(8), QStringLiteral("CNPJ"));
  EXPECT_EQ(titleColour(8), QColor(Qt::red));
  EXPECT_EQ(title(1), QStringLiteral("Nome *"));
  // The numbers begin with 11, 22 and 33, which belong to customers 2, 3 and 1.
  EXPECT_EQ(codes(), (QList<int>{2, 3, 1}));
  w->DBGridCli->setFocus();
  typeText(w->DBGridCli, QStringLiteral("22"));
  EXPECT_EQ(codes(), QList<int>{3});
}

TEST_F(CustomerList, RelocationFindsTheCustomerAfterAReload) {
  add({{1, "ANA"}, {2, "BIA"}, {3, "CAIO"}});
  reload();
  w->DBGridCli->locate(QStringLiteral("CODIGO"), 2);
  w->GuardaCliente();
  EXPECT_EQ(w->sessao().CodCliGuarda, 2);
  // The new name sorts first and pushes customer 2 from row 1 to row 2, so a remembered row number
  // would land on ANA.
  add({{4, "AAA PRIMEIRO"}});  // another window added a customer
  w->RelocalizaCliente(w->sessao().CodCliGuarda);
  EXPECT_EQ(codes(), (QList<int>{4, 1, 2, 3}));
  EXPECT_EQ(w->currentCustomerCode(), 2);

  // with a typed search, the search is run again
  w->CamPes->setFocus();
  typeText(w->CamPes, QStringLiteral("O"));
  add({{5, "OTAVIO"}});
  w->RelocalizaCliente(3);
  QList<int> found = codes();
  std::sort(found.begin(), found.end());
  // An O occurs in CAIO, AAA PRIMEIRO and OTAVIO; the last was inserted after the typing, so only
  // a repeated search can find it.
  EXPECT_EQ(found, (QList<int>{3, 4, 5}));
  EXPECT_EQ(w->currentCustomerCode(), 3);
}

TEST_F(CustomerList, RelocationReachesRowsNotReadYet) {
  {
    db::Transaction t(main());
    db::Query q(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (:C, :N, 0)"));
    // Names are padded to five digits, so name order equals code order and customer 2999 sits next
    // to last.
    for (int i = 1; i <= 3000; ++i)
      q.bind(QStringLiteral("C"), i).bind(QStringLiteral("N"), QStringLiteral("CLIENTE %1").arg(i, 5, 10, QLatin1Char('0'))).exec();
    t.commit();
  }
  w->RelocalizaCliente(2999);
  // codes() is avoided here: it fetches every row and would hide whether the relocation reads far
  // enough by itself.
  EXPECT_EQ(w->currentCustomerCode(), 2999);
  EXPECT_EQ(w->currentCustomerName(), QStringLiteral("CLIENTE 02999"));
}

TEST_F(CustomerList, TheFooterShowsGroupAndSituation) {
  db::execute(main(), QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (5, 'SAPATARIAS')"));
  add({{1, "ANA", 0, "..", 0, "..", 5}, {2, "BIA", 2}, {3, "CAIO", 3}});
  reload();
  w->DBGridCli->locate(QStringLiteral("CODIGO"), 1);
  QCoreApplication::processEvents();  // the footer follows once the moves are over
  EXPECT_EQ(w->GruCli->text(), QStringLiteral("Grupo: SAPATARIAS      "));
  EXPECT_EQ(w->SituacaoCliente->text(), QStringLiteral("ATIVADO"));
  EXPECT_EQ(w->SitCli, 0);
  w->DBGridCli->locate(QStringLiteral("CODIGO"), 2);
  QCoreApplication::processEvents();
  // Customer 2 has group code 0, for which GRUCLI has no row.
  EXPECT_EQ(w->GruCli->text(), QStringLiteral("SEM GRUPO       "));
  EXPECT_EQ(w->SituacaoCliente->text(), QStringLiteral("BLOQUEADO"));
  EXPECT_EQ(w->SituacaoCliente->palette().color(QPalette::WindowText), QColor(Qt::red));
  w->DBGridCli->locate(QStringLiteral("CODIGO"), 3);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->SituacaoCliente->text(), QStringLiteral("EM POTENCIAL"));
  EXPECT_EQ(w->SitCli, 3);
}

TEST_F(CustomerList, EnterF6AndF9StartAnOrderAQuoteAndTheOrderListForTheCurrentCustomer) {
  QMap<int, QVariantMap> seen;
  for (int n : {37, 4, 108})
    app::WindowRegistry::instance().add(n, [&seen, n] {
      // seen[n] creates its entry only when the window is built, so an empty map proves that none
      // was opened. n is captured by value because the loop variable is gone by then.
      auto* r = new Recorder(&seen[n]);
      for (const char* f : {"Label12", "CodCli", "Pelo001", "CodCliFil"}) r->setProperty(f, 0);
      return r;
    });
  w->DBGridCli->setFocus();
  // The list is still empty, so Enter has no customer to work with and only gives the message.
  key(w->DBGridCli, Qt::Key_Return);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Cliente não estabelecido!!!")});
  EXPECT_TRUE(seen.isEmpty());
  add({{1, "ANA"}, {2, "BIA"}});
  reload();
  w->DBGridCli->locate(QStringLiteral("CODIGO"), 2);
  key(w->DBGridCli, Qt::Key_Return);
  key(w->DBGridCli, Qt::Key_F6);
  key(w->DBGridCli, Qt::Key_F9);
  EXPECT_EQ(w->sessao().CodCliGuarda, 2);
  EXPECT_EQ(seen[37].value(QStringLiteral("Label12")).toString(), QStringLiteral("Pedido: BIA"));
  EXPECT_EQ(seen[37].value(QStringLiteral("CodCli")).toInt(), 2);
  EXPECT_EQ(seen[4].value(QStringLiteral("Label12")).toString(), QStringLiteral("Orçamento: BIA"));
  EXPECT_EQ(seen[108].value(QStringLiteral("Pelo001")).toInt(), 1);
  EXPECT_EQ(seen[108].value(QStringLiteral("CodCliFil")).toInt(), 2);
  // The registry outlives the test, and its factories refer to the local map, so both windows and
  // factories must go before the test returns.
  for (int n : {37, 4, 108}) {
    if (auto* d = app::WindowRegistry::instance().openInstance(n)) d->close();
    app::WindowRegistry::instance().remove(n);
  }
}

TEST_F(CustomerList, F5OpensTheEmailWindowForTheCustomer) {
  QVariantMap seen;
  app::WindowRegistry::instance().add(2, [&] { return new Recorder(&seen); });
  add({{1, "ANA", 0, "ana@loja.com.br"}});
  reload();
  w->DBGridCli->setFocus();
  key(w->DBGridCli, Qt::Key_F5);
  EXPECT_EQ(seen.value(QStringLiteral("edtTo")).toString(), QStringLiteral("ana@loja.com.br"));
  if (auto* d = app::WindowRegistry::instance().openInstance(2)) d->close();
  app::WindowRegistry::instance().remove(2);
}

TEST_F(CustomerList, TheFirmCheckWantsACompanyNumberBeforeTheCustomerIsTaken) {
  QVariantMap seen;
  int opened = 0;
  app::WindowRegistry::instance().add(21, [&] { return new Recorder(&seen); });
  // Counts the modal window and answers 0, the value of QDialog::Rejected, without waiting for a
  // user.
  dlg.onModal = [&](QDialog*) { return ++opened, 0; };
  // The firm's record is written through the trans() connection, whereas the customers go through
  // main().
  auto& trans = data::DataModule::instance()->trans();
  db::Query q(trans, QStringLiteral("insert into USUARIO (CODIGO, CGC) values (1, :G)"));
  q.bind(QStringLiteral("G"), core::kCnpjVazio).exec();
  add({{1, "ANA"}});
  reload();
  // Reset so that the later check for 0 shows that the refused call stored nothing.
  w->sessao().CodCliGuarda = 0;
  w->PreparaClienteAtual();
  ASSERT_EQ(dlg.records().size(), 2);
  EXPECT_EQ(dlg.records()[0].text, QStringLiteral("É OBRIGATÓRIO COLOCAR UM CNPJ VÁLIDO NO USUÁRIO DO SISTEMA"));
  EXPECT_EQ(dlg.records()[1].kind, ui::Dialogs::Kind::Modal);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(w->sessao().CodCliGuarda, 0);

  // any other text passes, even an invalid number
  db::execute(trans, QStringLiteral("update USUARIO set CGC = '12.345' where CODIGO = 1"));
  w->PreparaClienteAtual();
  EXPECT_EQ(w->sessao().CodCliGuarda, 1);
  EXPECT_EQ(w->sessao().NomCliGuarda, QStringLiteral("ANA"));
  EXPECT_EQ(data::DataModule::instance()->qcli.value(QStringLiteral("NOME")).toString(), QStringLiteral("ANA"));
  w->PesquisaCliente(QStringLiteral("ZZZ"));  // no current row
  w->PreparaClienteAtual();
  // Without a current row the stored customer is reset to 0 and "..", so ANA from the call before
  // doesn't linger.
  EXPECT_EQ(w->sessao().CodCliGuarda, 0);
  EXPECT_EQ(w->sessao().NomCliGuarda, QStringLiteral(".."));
  app::WindowRegistry::instance().remove(21);
}

TEST_F(CustomerList, TheCellViewerShowsAndCopiesTheField) {
  add({{1, "ANA", 0, "ana@loja.com.br"}});
  reload();
  // Column 9 is the e-mail; the viewer shows whichever cell is current.
  w->DBGridCli->setCurrentIndex(w->QCliLoc()->index(0, 9));
  w->MostraCampoSelecionado();
  EXPECT_TRUE(w->TelIma->isVisible());
  EXPECT_EQ(w->MostraCampo->text(), QStringLiteral("ana@loja.com.br"));
  w->CopiaClick();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ana@loja.com.br"));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("TEXTO COPIADO PARA ÁREA DE TRANSFERÊNCIA")});
  EXPECT_FALSE(w->TelIma->isVisible());
  w->MostraCampoSelecionado();
  // Copying has already hidden the viewer once, so it is opened again to check that Escape closes
  // it too.
  key(w->EditVolta, Qt::Key_Escape);
  EXPECT_FALSE(w->TelIma->isVisible());
}
