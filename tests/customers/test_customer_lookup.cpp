// The customer lookup 031.
#include <QLabel>
#include <QLineEdit>

#include "Fixture.h"
#include "app/LookupForm.h"
#include "platform/ui/DataGrid.h"
#include "registry/customers/lookup/RepIteDet031.h"

using namespace clientes;

namespace {

// Opens the customer lookup over four customers in different situations and checks which rows the
// list offers while the user types, erases and clicks column titles, and what a chosen row hands
// back. janela() builds the window with its two start options, and codigos() reads the resulting
// list in display order. The last test goes through app::abreConsulta instead, since the answer
// given to the caller is what matters there.
class CustomerLookup : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    cliente(1, QStringLiteral("ALFA"));
    cliente(12, QStringLiteral("BETA"), QStringLiteral("00.000.000/0000-00"), 1);  // inactive
    cliente(120, QStringLiteral("GAMA"), QStringLiteral("00.000.000/0000-00"), 3);  // prospect
    cliente(13, QStringLiteral("DELTA"), QStringLiteral("00.000.000/0000-00"), 2);  // blocked
    exec(main(), QStringLiteral("update CLIENTE set EMAIL = 'vendas@delta.com' where CODIGO = 13"));
  }
  // The fixture owns the window through w, so deletion on close is switched off; otherwise closing
  // it would free it a second time. The two options are set before abre() so that the window opens
  // with them.
  TRepForDet031& janela(int fazPes, int cliPos = 0) {
    w = std::make_unique<TRepForDet031>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->FazPes = fazPes;
    w->CliPos = cliPos;
    abre(w.get());
    return *w;
  }
  // Walks the grid's current row from first to last and leaves it on the last one, so read
  // currentRow() before calling this.
  QList<int> codigos() {
    QList<int> out;
    for (int i = 0; i < w->grid()->rows()->rowCount(); ++i) {
      w->grid()->setCurrentRow(i);
      out << w->grid()->currentValue(QStringLiteral("CODIGO")).toInt();
    }
    return out;
  }
  std::unique_ptr<TRepForDet031> w;
};

TEST_F(CustomerLookup, FazPesLeavesOutInactiveAndPotentialCustomersWhateverIsDone) {
  auto& l = janela(1, 12);
  EXPECT_EQ(l.titleBand()->text(), QStringLiteral("Consulta clientes- 031"));
  // CliPos names a customer left out: the list stays on its first row
  EXPECT_EQ(l.grid()->currentRow(), 0);
  auto todos = codigos();
  std::sort(todos.begin(), todos.end());
  EXPECT_EQ(todos, (QList<int>{1, 13}));
  // All four names contain an A. BETA and GAMA would come back here if the typed search replaced
  // the FazPes filter instead of adding to it.
  digita(l.grid(), QStringLiteral("A"));
  todos = codigos();
  std::sort(todos.begin(), todos.end());
  EXPECT_EQ(todos, (QList<int>{1, 13}));
  tecla(l.grid(), Qt::Key_Backspace);
  Q_EMIT l.grid()->titleClicked(1);
  EXPECT_EQ(codigos(), (QList<int>{1, 13}));  // ALFA, DELTA by name
}

TEST_F(CustomerLookup, TheListStartsOnCliPosAndShowsItsSituation) {
  auto& l = janela(0, 120);
  EXPECT_EQ(l.grid()->currentValue(QStringLiteral("CODIGO")).toInt(), 120);
  EXPECT_EQ(l.Sit->text(), QStringLiteral("EM POTENCIAL"));
  // Moving the current row is enough to change the situation label; no click is needed.
  l.grid()->locate(QStringLiteral("CODIGO"), 13);
  EXPECT_EQ(l.Sit->text(), QStringLiteral("BLOQUEADO"));
  l.grid()->locate(QStringLiteral("CODIGO"), 1);
  EXPECT_EQ(l.Sit->text(), QStringLiteral("ATIVADO"));
}

TEST_F(CustomerLookup, TheCodeColumnMatchesWholeCodesAndEmailsMatchInSmallLetters) {
  auto& l = janela(0);
  Q_EMIT l.grid()->titleClicked(0);  // search by code, sorted by code
  EXPECT_EQ(codigos(), (QList<int>{1, 12, 13, 120}));
  // 12 must not bring 120 along, since a code is compared whole.
  digita(l.grid(), QStringLiteral("12"));
  EXPECT_EQ(codigos(), (QList<int>{12}));
  tecla(l.grid(), Qt::Key_Backspace);
  tecla(l.grid(), Qt::Key_Backspace);
  // A typed % turns the comparison into a prefix match, and all four codes begin with 1.
  digita(l.grid(), QStringLiteral("1%"));
  EXPECT_EQ(codigos(), (QList<int>{1, 12, 13, 120}));
  tecla(l.grid(), Qt::Key_Backspace);
  tecla(l.grid(), Qt::Key_Backspace);
  EXPECT_EQ(l.Edit1->text(), QString());
  Q_EMIT l.grid()->titleClicked(5);
  digita(l.grid(), QStringLiteral("DELTA"));
  EXPECT_EQ(codigos(), (QList<int>{13}));
}

TEST_F(CustomerLookup, ASingleClickChoosesTheRow) {
  cliente(2, QStringLiteral("OUTRO"));
  std::optional<QVariantMap> escolha;
  // This handler plays the user while the lookup is modal. It returns 0 and the choice still
  // arrives, so the choice comes from the click and not from the dialog's result.
  dlg.onModal = [](QDialog* d) {
    d->show();
    auto* g = d->findChild<ui::DataGrid*>(QStringLiteral("DBGridCli"));
    g->locate(QStringLiteral("CODIGO"), 2);
    Q_EMIT g->clicked(g->currentIndex());
    EXPECT_FALSE(d->isVisible());
    return 0;
  };
  escolha = app::abreConsulta(31, {{QStringLiteral("FazPes"), 1}});
  ASSERT_TRUE(escolha.has_value());
  EXPECT_EQ(escolha->value(QStringLiteral("CODIGO")).toInt(), 2);
  EXPECT_EQ(escolha->value(QStringLiteral("NOME")).toString(), QStringLiteral("OUTRO"));
  // The caller receives further columns of the row besides the code and the name.
  EXPECT_TRUE(escolha->contains(QStringLiteral("CODGRU")));
}

}  // namespace
