// The lookup window pattern: the region (011), carrier (010) and city (019)
// lookups.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Helpers.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "registry/carriers/RepIteDet010.h"
#include "registry/cities/RepIteDet019.h"
#include "registry/regions/RepIteDet011.h"
#include "platform/ui/Style.h"
#include "support/TestEnv.h"

using namespace patterns;

namespace {

// The regions get codes 1 to 8 in the order of the array in SetUp, so SUL is 1, NORTE 2, NORDESTE
// 3 and AÇORES 7. Tests pick rows by these codes, so a new name belongs at the end of the array,
// and the expected count of eight changes with it.
class Lookups : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& t = inst.dm().trans();
    const char* regioes[] = {"SUL", "NORTE", "NORDESTE", "CENTRO OESTE", "D'OESTE", "SÃO PAULO", "AÇORES", "ÁGUAS"};
    int code = 0;
    for (const char* r : regioes) {
      // Bound parameters let the name with a quote, D'OESTE, go in without escaping.
      db::Query q(t, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (:C, :D)"));
      q.bind(QStringLiteral("C"), ++code).bind(QStringLiteral("D"), QString::fromUtf8(r)).exec();
    }
  }
  // Returns one column of the list in the order shown. Fetching first makes rowCount() cover the
  // whole result, so the sizes and lists compared in the tests are complete.
  QStringList shown(app::LookupForm& l, const char* field = "DESCRICAO") {
    l.grid()->rows()->fetchAll();
    QStringList out;
    for (int r = 0; r < l.grid()->rows()->rowCount(); ++r)
      out << l.grid()->rows()->value(r, QString::fromLatin1(field)).toString();
    return out;
  }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace

TEST_F(Lookups, TypingSearchesTheNameAndBackspaceBringsTheListBack) {
  TRepForDet011 l;
  abre(&l);
  EXPECT_EQ(shown(l).first(), QStringLiteral("AÇORES"));  // ordered by name
  EXPECT_TRUE(l.grid()->hasFocus());
  // Typed in lower case, searched as NOR, which both NORTE and NORDESTE contain.
  digita(l.grid(), QStringLiteral("nor"));
  EXPECT_EQ(l.Edit1->text(), QStringLiteral("NOR"));
  EXPECT_EQ(l.CamPes->text(), QStringLiteral("NOR"));
  EXPECT_EQ(shown(l).size(), 2);
  // One Backspace for each letter of NOR; with the search empty again the eight regions return.
  for (int i = 0; i < 3; ++i) tecla(l.grid(), Qt::Key_Backspace);
  EXPECT_TRUE(l.CamPes->text().isEmpty());
  EXPECT_EQ(shown(l).size(), 8);
}

TEST_F(Lookups, AccentsAndSignsFollowTheAcceptedKeys) {
  TRepForDet011 l;
  abre(&l);
  digita(l.grid(), QStringLiteral("á"));  // searched as Á
  EXPECT_EQ(shown(l), QStringList{QStringLiteral("ÁGUAS")});
  // Typed letters add up to one search, so the accepted letter has to go before the next one is
  // tried. After the refused ã there is nothing to remove.
  tecla(l.grid(), Qt::Key_Backspace);
  digita(l.grid(), QStringLiteral("ã"));  // not accepted: nothing changes
  EXPECT_TRUE(l.Edit1->text().isEmpty());
  // Ã is the second letter of SÃO PAULO, so the search matches inside a name and not just at its
  // start.
  digita(l.grid(), QStringLiteral("Ã"));
  EXPECT_EQ(shown(l), QStringList{QStringLiteral("SÃO PAULO")});
  tecla(l.grid(), Qt::Key_Backspace);
  digita(l.grid(), QStringLiteral("ç"));  // kept in lower case: no region has it
  EXPECT_EQ(l.Edit1->text(), QStringLiteral("ç"));
  EXPECT_TRUE(shown(l).isEmpty());
  tecla(l.grid(), Qt::Key_Backspace);
  digita(l.grid(), QStringLiteral("S_L"));  // _ is a wildcard
  EXPECT_EQ(shown(l), QStringList{QStringLiteral("SUL")});
}

TEST_F(Lookups, AQuoteIsSearchedLiterally) {
  TRepForDet011 l;
  abre(&l);
  l.Pesquisa(QStringLiteral("D'O"));
  EXPECT_EQ(shown(l), QStringList{QStringLiteral("D'OESTE")});
  // If the quote ended the text in the statement, the condition after "or" would hold for the
  // whole table and list eight regions. An empty list shows that the entire string was compared
  // with the names.
  l.Pesquisa(QStringLiteral("X' or '1'='1"));
  EXPECT_TRUE(shown(l).isEmpty());
  // typed in the search field the quote shows there but is no search key
  l.CamPes->setFocus();
  digita(l.CamPes, QStringLiteral("'"));
  EXPECT_EQ(l.CamPes->text(), QStringLiteral("'"));
  EXPECT_TRUE(l.Edit1->text().isEmpty());
}

TEST_F(Lookups, TheSearchFieldKeepsItsOwnColoursWithTheFocus) {
  TRepForDet011 l;
  abre(&l);
  // rounded, under a style sheet whose focus rule is for fields showing it
  ASSERT_TRUE(l.CamPes->styleSheet().contains(QLatin1String(":focus")));
  l.CamPes->setFocus();
  processa();
  ASSERT_TRUE(l.CamPes->hasFocus());
  const QImage i = l.CamPes->grab().toImage();
  // The point lies 6 pixels in from the right edge at half height, inside the border and away from
  // text starting at the left, so it gives the background colour.
  EXPECT_NE(i.pixelColor(i.width() - 6, i.height() / 2), ui::focusColor());
}

// The row under the cursor is the choice however the lookup closes, but
// by Esc, which chooses nothing whatever row the cursor is on.
TEST_F(Lookups, HoweverItClosesTheRowUnderTheCursorIsTheChoice) {
  // One way of closing the window: how names it in failure messages, close carries it out, and
  // escolhe tells whether a row is expected. It defaults to true, so just the two Esc entries set
  // it.
  struct Closer {
    const char* how;
    std::function<void(TRepForDet011&)> close;
    bool escolhe = true;
  } closers[] = {
      {"SELECIONA", [](TRepForDet011& l) { l.SpeedButton1->click(); }},
      {"Enter in the grid", [](TRepForDet011& l) { tecla(l.grid(), Qt::Key_Return); }},
      {"double click", [](TRepForDet011& l) { Q_EMIT l.grid()->doubleClicked(l.grid()->currentIndex()); }},
      {"Esc in the grid, nothing searched", [](TRepForDet011& l) { tecla(l.grid(), Qt::Key_Escape); }, false},
      {"Esc in the search field",
       [](TRepForDet011& l) {
         l.CamPes->setFocus();
         processa();
         tecla(l.CamPes, Qt::Key_Escape);
       },
       false},
      {"Enter in the search field", [](TRepForDet011& l) { tecla(l.CamPes, Qt::Key_Return); }},
      {"title bar", [](TRepForDet011& l) { l.close(); }},
  };
  for (const auto& c : closers) {
    TRepForDet011 l;
    // The window lives on the stack and is read after it closes, so Qt must not delete it on
    // close.
    l.setAttribute(Qt::WA_DeleteOnClose, false);
    abre(&l);
    // The list is ordered by name and starts with AÇORES, code 7. Moving to code 2 tells a choice
    // that follows the cursor from one that takes the first row.
    l.grid()->locate(QStringLiteral("CODIGO"), 2);
    c.close(l);
    EXPECT_FALSE(l.isVisible()) << c.how;
    if (!c.escolhe) {
      EXPECT_TRUE(l.Escolha().isEmpty()) << c.how;
      continue;
    }
    EXPECT_EQ(l.Escolha().value(QStringLiteral("CODIGO")).toInt(), 2) << c.how;
    EXPECT_EQ(l.Escolha().value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("NORTE")) << c.how;
    // after closing, the choice no longer follows the list
    l.grid()->locate(QStringLiteral("CODIGO"), 1);
    EXPECT_EQ(l.Escolha().value(QStringLiteral("CODIGO")).toInt(), 2) << c.how;
  }
}

// A search typed in the list: Esc goes back to the search field with it,
// the window staying; Esc there closes.
TEST_F(Lookups, EscInTheListGoesBackToASearchTyped) {
  TRepForDet011 l;
  l.setAttribute(Qt::WA_DeleteOnClose, false);
  abre(&l);
  ASSERT_TRUE(l.grid()->hasFocus());
  digita(l.grid(), QStringLiteral("NO"));
  processa();
  // The search typed makes the difference: with nothing searched, the same key in the grid closes
  // the window, as the closing table above expects.
  tecla(l.grid(), Qt::Key_Escape);
  EXPECT_TRUE(l.isVisible());
  EXPECT_TRUE(l.CamPes->hasFocus());
  EXPECT_EQ(l.CamPes->text(), QStringLiteral("NO"));
  tecla(l.CamPes, Qt::Key_Escape);
  EXPECT_FALSE(l.isVisible());
}

TEST_F(Lookups, TheOpenerGetsTheRowOrNothing) {
  // The callback plays the user while the opener waits for the modal window. It returns 0, the
  // value of QDialog::Rejected, and a row is still expected: the choice comes from the cursor and
  // not from the dialog's result.
  dlg.onModal = [](QDialog* d) {
    d->show();
    // The callback receives a plain QDialog, so the grid is found by its object name; renaming it
    // would make this pointer null.
    d->findChild<ui::DataGrid*>(QStringLiteral("DBGridReg"))->locate(QStringLiteral("CODIGO"), 3);
    d->close();
    return 0;
  };
  const auto row = app::abreConsulta(11, {{QStringLiteral("QuemChamou"), 8}});
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(app::codigoEscolhido(row), 3);
  dlg.onModal = [](QDialog* d) {
    d->show();
    // No region contains QQQ, so the list is empty and there is no row under the cursor to hand
    // over.
    digita(d->findChild<ui::DataGrid*>(QStringLiteral("DBGridReg")), QStringLiteral("QQQ"));
    d->close();
    return 0;
  };
  EXPECT_FALSE(app::abreConsulta(11).has_value());
  // The callback is still set, so this second opening ends on an empty list too, and the fallback
  // given as second argument comes back.
  EXPECT_EQ(app::codigoEscolhido(app::abreConsulta(11), -1), -1);
  EXPECT_FALSE(app::abreConsulta(4242).has_value());  // no such window
}

TEST_F(Lookups, MinimisingIsRefused) {
  TRepForDet011 l;
  abre(&l);
  l.setWindowState(Qt::WindowMinimized);
  processa();
  EXPECT_FALSE(l.windowState() & Qt::WindowMinimized);
  ASSERT_FALSE(dlg.texts().isEmpty());
  // The refusal may be told more than once, so the texts are compared one by one and their number
  // is left open.
  for (const QString& t : dlg.texts()) EXPECT_EQ(t, QStringLiteral("Vc não tem permissão para minimizar"));
}

TEST_F(Lookups, CarriersAreSearchedByName) {
  auto& t = inst.dm().trans();
  db::execute(t, QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO, FONE, CNPJ, CIDADE) values "
                                "(1, 'RAPIDO SUL', '1', '..', 'X')"));
  db::execute(t, QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (2, 'EXPRESSO NORTE')"));
  TRepForDet010 l;
  l.setAttribute(Qt::WA_DeleteOnClose, false);
  abre(&l);
  EXPECT_EQ(l.titleBand()->text(), QStringLiteral("CONSULTA TRASPORTADORA  POR NOME - 010"));
  // By code RAPIDO SUL would come first; the expected order is by name.
  EXPECT_EQ(shown(l), (QStringList{QStringLiteral("EXPRESSO NORTE"), QStringLiteral("RAPIDO SUL")}));
  digita(l.grid(), QStringLiteral("sul"));
  EXPECT_EQ(shown(l), QStringList{QStringLiteral("RAPIDO SUL")});
  tecla(l.grid(), Qt::Key_Return);
  EXPECT_EQ(app::codigoEscolhido(l.Escolha()), 1);
}

TEST_F(Lookups, CitiesAreSearchedOnTheClickedColumn) {
  auto& t = inst.dm().trans();
  // The codes overlap as text: 1 is part of 12 and 120, and 12 is part of 120. That separates a
  // name search, which finds parts, from a code search, which needs the whole number. City 7 is
  // the one in SP.
  for (int c : {1, 12, 120, 7}) {
    // Without a column list the values follow the table's own column order, so a column added to
    // CIDADE breaks this insert.
    db::Query q(t, QStringLiteral("insert into CIDADE values (:C, :N, :E, :R)"));
    q.bind(QStringLiteral("C"), c)
        .bind(QStringLiteral("N"), QStringLiteral("CIDADE %1").arg(c))
        .bind(QStringLiteral("E"), c == 7 ? QStringLiteral("SP") : QStringLiteral("MG"))
        .bind(QStringLiteral("R"), 0)
        .exec();
  }
  TRepForDet019 l;
  l.setAttribute(Qt::WA_DeleteOnClose, false);
  abre(&l);
  EXPECT_EQ(l.Tipo, 1);
  EXPECT_EQ(l.grid()->rows()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("NOME"));
  digita(l.grid(), QStringLiteral("de 1"));
  EXPECT_EQ(l.Label3->text(), QStringLiteral("DE 1"));
  EXPECT_EQ(shown(l, "CODIGO"), (QStringList{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("120")}));

  // Emitting the header's signal stands for a click on the column. Tipo takes the column's index,
  // the search starts empty, and the title of the searched column changes to capitals while the
  // name column loses them.
  l.grid()->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(l.Tipo, 0);
  EXPECT_TRUE(l.Edit1->text().isEmpty());
  EXPECT_EQ(l.grid()->rows()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("CÓDIGO"));
  EXPECT_EQ(l.grid()->rows()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nome *"));
  digita(l.grid(), QStringLiteral("12"));
  // Codes are compared whole: 120 also contains 12 but is not listed.
  EXPECT_EQ(shown(l, "CODIGO"), QStringList{QStringLiteral("12")});
  // The letter joins the 12 already typed.
  digita(l.grid(), QStringLiteral("a"));  // not a number: the list is left empty
  EXPECT_TRUE(shown(l).isEmpty());

  // Changing the column drops the search left from the codes; otherwise sp would be added to it
  // and find nothing.
  l.grid()->horizontalHeader()->sectionClicked(2);
  digita(l.grid(), QStringLiteral("sp"));
  EXPECT_EQ(shown(l, "CODIGO"), QStringList{QStringLiteral("7")});
  tecla(l.grid(), Qt::Key_Return);
  EXPECT_FALSE(l.isVisible());
  EXPECT_EQ(app::codigoEscolhido(l.Escolha()), 7);
}
