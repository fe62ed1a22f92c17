// Sales policies by value band: the band chosen for a value at its edges,
// and the two registry windows (174 discount, 176 payment condition).
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "Dados.h"
#include "patterns/Helpers.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "registry/policies/Politicas.h"
#include "registry/policies/RepIteDet174.h"
#include "registry/policies/RepIteDet176.h"
#include "support/TestEnv.h"

using namespace patterns;
using core::Money;
using namespace registry::policies;

namespace {

// The parsed result is dereferenced unchecked, so the literal must be a valid number with a point
// as its decimal separator, unlike the comma the windows are given.
Money m(const char* t) { return *Money::parse(QString::fromLatin1(t), QLatin1Char('.')); }

// GoogleTest builds a new fixture for each test, so the policy ids the tests rely on (1, 2, 3)
// follow from the order of the inserts in that test alone. Manufacturer 7 carries the policies; no
// test gives 8 any, which makes it the case of a manufacturer without rows.
class Politicas : public ::testing::Test {
 protected:
  void SetUp() override {
    dados::representada(inst.dm().trans(), 7, QStringLiteral("FÁBRICA SETE"));
    dados::representada(inst.dm().trans(), 8, QStringLiteral("OITO"));
  }
  db::Connection& t() { return inst.dm().trans(); }
  // The condition is appended to the SQL as it stands, so it can't be empty: "1=1" counts the
  // whole table.
  int conta(const QString& where) {
    return dados::conta(t(), QStringLiteral("select count(*) from POLVEN where ") + where);
  }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

// codPro keeps its default here; a test that needs a row tied to a product sets it on the returned
// value before inserting.
PoliticaDesconto desconto(int cla, const char* ini, const char* fin, const char* per) {
  PoliticaDesconto p;
  p.codRep = 7;
  p.codCla = cla;
  p.valIni = m(ini);
  p.valFin = m(fin);
  p.per = m(per);
  return p;
}

PoliticaCondicao condicao(const char* ini, const char* fin, const char* conPag) {
  PoliticaCondicao p;
  p.codRep = 7;
  p.valIni = m(ini);
  p.valFin = m(fin);
  p.conPag = QString::fromUtf8(conPag);
  return p;
}

}  // namespace

TEST_F(Politicas, DiscountBandHoldsBothEndsAndTheLowerIdWins) {
  // stored in single-precision columns and read back
  EXPECT_EQ(inserePoliticaDesconto(t(), desconto(1, "1000", "1999.99", "5")), 1);
  // This band starts where the first one ends, so 1999.99 lies in both. The expected 5 comes from
  // id 1, while 2000 lies in this band alone and gives 8.
  EXPECT_EQ(inserePoliticaDesconto(t(), desconto(1, "1999.99", "3000", "8")), 2);
  inserePoliticaDesconto(t(), desconto(2, "0", "500", "3"));
  // If a maximum of 0 were read as "no limit", this row would give 9 for 999.99 and 3000.01, which
  // the table expects to find nothing.
  inserePoliticaDesconto(t(), desconto(1, "0", "0", "9"));  // an empty maximum: no positive value
  struct Caso {
    int cla;
    const char* valor;
    std::optional<Money> per;
  } casos[] = {
      {1, "999.99", std::nullopt}, {1, "1000", m("5")},       {1, "1999.99", m("5")},
      {1, "2000", m("8")},         {1, "3000", m("8")},       {1, "3000.01", std::nullopt},
      {2, "500", m("3")},          {2, "1000", std::nullopt}, {3, "1000", std::nullopt},
  };
  // The comparison is between optionals, so "no band" stays distinct from a discount of zero.
  // Class 3 has no rows at all, and class 2 has a band that stops at 500.
  for (const auto& c : casos)
    EXPECT_EQ(descontoPorValor(t(), 7, c.cla, m(c.valor)), c.per) << c.cla << " " << c.valor;
  // The same class and value would give 5 under manufacturer 7, so this shows that the search is
  // tied to the manufacturer.
  EXPECT_EQ(descontoPorValor(t(), 8, 1, m("1500")), std::nullopt);
}

TEST_F(Politicas, PaymentBandLeavesItsLowerEndOut) {
  inserePoliticaCondicao(t(), condicao("1000", "1999.99", "30/60"));
  inserePoliticaCondicao(t(), condicao("1000", "1999.99", "30 DIAS"));
  inserePoliticaCondicao(t(), condicao("1999.99", "5000", "30/60/90"));
  struct Caso {
    const char* valor;
    QStringList condicoes;
  } casos[] = {
      {"1000", {}},
      {"1000.01", {QStringLiteral("30/60"), QStringLiteral("30 DIAS")}},
      {"1999.99", {QStringLiteral("30/60"), QStringLiteral("30 DIAS")}},
      {"2000", {QStringLiteral("30/60/90")}},
      {"5000", {QStringLiteral("30/60/90")}},
      {"5000.01", {}},
  };
  for (const auto& c : casos) {
    const auto r = condicoesPorValor(t(), 7, m(c.valor));
    // This holds even for 1000 and 5000.01, where the list is empty: the flag says that the
    // manufacturer has policies, not that a band was found.
    EXPECT_TRUE(r.temPolitica);
    EXPECT_EQ(r.condicoes, c.condicoes) << c.valor;
  }
  // a value no band holds refuses every condition; a manufacturer without rows none
  EXPECT_FALSE(condicoesPorValor(t(), 7, m("1000")).aceita(QStringLiteral("30/60")));
  EXPECT_TRUE(condicoesPorValor(t(), 7, m("1500")).aceita(QStringLiteral("30 DIAS")));
  // 1500 has a band, but this condition isn't one of its two.
  EXPECT_FALSE(condicoesPorValor(t(), 7, m("1500")).aceita(QStringLiteral("A VISTA")));
  EXPECT_TRUE(condicoesPorValor(t(), 8, m("1500")).aceita(QStringLiteral("A VISTA")));
}

TEST_F(Politicas, DiscountWindowSavesListsAndUpdatesTheRowItLoaded) {
  auto* w = new TRepForDet174;
  // The unique_ptr owns the window. With this attribute on, closing would make Qt delete it too,
  // and the pointer would then free it a second time.
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  std::unique_ptr<TRepForDet174> dono(w);
  abre(w);
  // no manufacturer: refused, without a message
  w->GravaClick();
  EXPECT_EQ(w->ErroGra, 1);
  EXPECT_EQ(conta(QStringLiteral("1=1")), 0);
  w->Rep->setFocus();
  processa();
  digita(w->Rep, QStringLiteral("7"));
  tecla(w->Rep, Qt::Key_Return);
  processa();
  EXPECT_EQ(w->LR->text(), QStringLiteral("FÁBRICA SETE"));
  EXPECT_TRUE(w->COD_DA_FABRICA->hasFocus());
  // The fields take a point for thousands and a comma for decimals: this is 12345.67, and "20.000"
  // below is twenty thousand.
  w->ValMin->setText(QStringLiteral("12.345,67"));
  w->ValMax->setText(QStringLiteral("20.000"));
  w->PerApl->setText(QStringLiteral("5,5"));
  w->GravaClick();
  EXPECT_EQ(w->ErroGra, 0);
  // without product and class: ".." and 0
  ASSERT_EQ(conta(QStringLiteral("CODPRO = '..' and CODCLA = 0 and CODREP = 7")), 1);
  // front() needs a row in the list; the ASSERT above ends the test if the save didn't store one.
  const auto salvo = lePoliticasDesconto(t(), 7).front();
  EXPECT_EQ(salvo.valIni, m("12345.67"));
  EXPECT_EQ(salvo.valFin, m("20000"));
  EXPECT_EQ(salvo.per, m("5.5"));
  EXPECT_TRUE(w->ValMin->text().isEmpty());
  EXPECT_TRUE(w->CodCla->hasFocus());

  // rows with a product are listed apart
  PoliticaDesconto comProduto = desconto(0, "1", "2", "3");
  // This becomes id 2, the one row with a product, and later the row that an update of id 1 must
  // leave alone.
  comProduto.codPro = QStringLiteral("A-100");
  inserePoliticaDesconto(t(), comProduto);
  w->ComProdutos->setChecked(true);
  w->ListaPoliticasDesconto();
  EXPECT_EQ(w->DBGrid1->rows()->rowCount(), 1);
  EXPECT_EQ(w->DBGrid1->currentValue(QStringLiteral("CODPRO")).toString(), QStringLiteral("A-100"));
  w->SemProdutos->setChecked(true);
  w->ListaPoliticasDesconto();
  EXPECT_EQ(w->DBGrid1->rows()->rowCount(), 1);
  EXPECT_EQ(w->DBGrid1->currentValue(QStringLiteral("CODPRO")).toString(), QStringLiteral(".."));
  // Both rows must be listed again, because the steps below locate ids 1 and 2 in the grid.
  w->Todos->setChecked(true);
  w->ListaPoliticasDesconto();

  // SELECIONA loads the first row; the grid then stands on another
  w->DBGrid1->locate(QStringLiteral("ID"), 1);
  w->SelecionaBotaoClick();
  EXPECT_EQ(w->ID, 1);
  EXPECT_EQ(w->ValMin->text(), QStringLiteral("12.345,67"));
  EXPECT_EQ(w->PerApl->text(), QStringLiteral("5,50"));
  // The grid moves away after the loading. A save that followed the grid instead of ID would put 7
  // on row 2, whose discount must stay 3.
  w->DBGrid1->locate(QStringLiteral("ID"), 2);
  w->PerApl->setText(QStringLiteral("7"));
  w->GravaClick();
  const auto rows = lePoliticasDesconto(t(), 7);
  // Still two rows: the save changed the loaded one and added none.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].per, m("7"));
  EXPECT_EQ(rows[0].valIni, m("12345.67"));  // the formatted values read back as they were
  EXPECT_EQ(rows[1].per, m("3"));
  EXPECT_EQ(rows[1].codPro, QStringLiteral("A-100"));
  // Saving also lets go of the loaded row, so the deletion below can depend only on where the grid
  // stands.
  EXPECT_EQ(w->ID, 0);

  // ELIMINA REGISTRO: the grid's row, at once
  w->DBGrid1->locate(QStringLiteral("ID"), 2);
  w->EliminaClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Excluído"));
  EXPECT_EQ(conta(QStringLiteral("1=1")), 1);
}

TEST_F(Politicas, DiscountWindowChecksProductAndClass) {
  dados::produto(t(), dados::Produto{7, 1, 1, "A-100", "SAPATO", "VERAO"});
  // Class 3 belongs to manufacturer 8, while the window works on 7.
  dados::exec(t(), QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (3, 8, 'OUTRA')"));
  std::unique_ptr<TRepForDet174> w(new TRepForDet174);
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  abre(w.get());
  w->Rep->setFocus();
  processa();
  digita(w->Rep, QStringLiteral("7"));
  tecla(w->Rep, Qt::Key_Return);
  processa();
  digita(w->COD_DA_FABRICA, QStringLiteral("X-1"));
  tecla(w->COD_DA_FABRICA, Qt::Key_Return);
  processa();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("PRODUTO NÃO ENCONTRADO"));
  EXPECT_TRUE(w->COD_DA_FABRICA->hasFocus());
  // setText replaces the refused code whole, so the second search starts from A-100 alone.
  w->COD_DA_FABRICA->setText(QStringLiteral("A-100"));
  tecla(w->COD_DA_FABRICA, Qt::Key_Return);
  processa();
  EXPECT_EQ(w->LP->text(), QStringLiteral("SAPATO"));
  EXPECT_TRUE(w->CodCla->hasFocus());
  // a class of any manufacturer is taken; an unknown one is not
  digita(w->CodCla, QStringLiteral("4"));
  tecla(w->CodCla, Qt::Key_Return);
  processa();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Inexiste!"));
  EXPECT_TRUE(w->CodCla->hasFocus());
  w->CodCla->setText(QStringLiteral("3"));
  tecla(w->CodCla, Qt::Key_Return);
  processa();
  EXPECT_EQ(w->LC->text(), QStringLiteral("OUTRA"));
}

TEST_F(Politicas, ConditionWindowKeepsTheBandForTheNextCondition) {
  std::unique_ptr<TRepForDet176> w(new TRepForDet176);
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  abre(w.get());
  w->Rep->setFocus();
  processa();
  digita(w->Rep, QStringLiteral("9"));  // no such manufacturer
  tecla(w->Rep, Qt::Key_Return);
  processa();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Inexiste"));
  EXPECT_TRUE(w->Rep->hasFocus());
  w->Rep->setText(QStringLiteral("7"));
  tecla(w->Rep, Qt::Key_Return);
  processa();
  EXPECT_TRUE(w->ValMin->hasFocus());
  w->ValMin->setText(QStringLiteral("1.000,00"));
  w->ValMax->setText(QStringLiteral("2.000,00"));
  // Each save clears the condition and leaves the band, so one band can be given several
  // conditions without retyping it. The discount window, in contrast, empties its minimum after
  // saving.
  for (const char* c : {"30/60", "30 DIAS"}) {
    w->ConPag->setText(QString::fromUtf8(c));
    w->GravaClick();
    EXPECT_TRUE(w->ConPag->text().isEmpty());
    EXPECT_EQ(w->ValMin->text(), QStringLiteral("1.000,00"));
  }
  w->GravaClick();  // no condition: ".."
  // These rows are also the snapshot that the final loop compares with.
  auto rows = lePoliticasCondicao(t(), 7);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].conPag, QStringLiteral("30 DIAS"));
  EXPECT_EQ(rows[2].conPag, QStringLiteral(".."));
  for (const auto& r : rows) {
    EXPECT_EQ(r.valIni, m("1000"));
    EXPECT_EQ(r.valFin, m("2000"));
  }
  // selected and saved unchanged: the same values
  w->DBGrid1->locate(QStringLiteral("ID"), 2);
  w->SelecionaBotaoClick();
  EXPECT_EQ(w->ID, 2);
  EXPECT_TRUE(w->ValMin->hasFocus());
  // The loaded row is 2 and the grid now stands on 3. If the save followed the grid, row 3 would
  // change from ".." to "30 DIAS".
  w->DBGrid1->locate(QStringLiteral("ID"), 3);
  w->GravaClick();
  const auto depois = lePoliticasCondicao(t(), 7);
  // Three rows show that nothing was inserted, and they keep the indexes of the loop within range.
  ASSERT_EQ(depois.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(depois[i].conPag, rows[i].conPag);
    EXPECT_EQ(depois[i].valIni, rows[i].valIni);
    EXPECT_EQ(depois[i].valFin, rows[i].valFin);
  }
}
