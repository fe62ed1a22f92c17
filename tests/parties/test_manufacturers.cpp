// The manufacturer record, its settings string and the manufacturer lookup 023.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "app/LookupForm.h"
#include "patterns/Helpers.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "registry/parties/ParEmp.h"
#include "registry/parties/RepIteDet023.h"
#include "registry/parties/Representada.h"
#include "support/TestEnv.h"

using namespace patterns;
namespace paremp = registry::paremp;
namespace rep = registry::representada;

namespace {

// Each test gets a fresh fixture, so codes and row counts start over, and a test must insert the
// manufacturers it needs itself.
class Manufacturers : public ::testing::Test {
 protected:
  void SetUp() override { inst.dm(); }
  db::Connection& trans() { return inst.dm().trans(); }
  // Inserts one manufacturer with a chosen code and ESTADO; 1 marks it deactivated, while 0 and
  // null both count as active in the lookup.
  void representada(int cod, const char* nome, const char* fantasia, QVariant estado) {
    rep::insere(trans(),
                {{QStringLiteral("CODIGO"), cod}, {QStringLiteral("NOME"), QString::fromUtf8(nome)},
                 {QStringLiteral("NOMEFANTASIA"), QString::fromUtf8(fantasia)}, {QStringLiteral("ESTADO"), estado}},
                false);
    // A separate update makes sure the column really holds NULL, whatever the insert made of a
    // null variant.
    if (estado.isNull()) db::execute(trans(), QStringLiteral("update REPRES set ESTADO = null where CODIGO = %1").arg(cod));
  }
  // Returns the codes in the order the grid shows them, so one comparison checks both the filter
  // and the sorting.
  QStringList codigos(app::LookupForm& l) {
    // All rows are fetched before counting, so that rowCount covers the whole result and not just
    // a part loaded so far.
    l.grid()->rows()->fetchAll();
    QStringList out;
    for (int r = 0; r < l.grid()->rows()->rowCount(); ++r)
      out << l.grid()->rows()->value(r, QStringLiteral("CODIGO")).toString();
    return out;
  }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

}  // namespace

TEST_F(Manufacturers, ASettingsStringIsCreatedAs70ZerosAndReadByPosition) {
  // Code 5 has no row yet: loading it both returns the default string and stores it, which the
  // direct select below confirms.
  EXPECT_EQ(paremp::carrega(trans(), 5), QString(70, QLatin1Char('0')));
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 5"))->toString(),
            QString(70, QLatin1Char('0')));
  QString par = paremp::carrega(trans(), 5);  // read again: the same row, not a second one
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select count(*) from PAREMP"))->toInt(), 1);
  // Positions count from 1 to 70. 71 and 0 fall outside the string and must read as an unset '0'
  // instead of failing.
  for (int p : {1, 35, 70, 71, 0}) {
    EXPECT_FALSE(paremp::ligado(par, p)) << p;
    EXPECT_EQ(paremp::em(par, p), QLatin1Char('0')) << p;
  }
  // The three setters leave different marks: '1' at position 9, 'S' at position 11 and a free
  // character at 50. They change only the string in memory until grava stores it.
  paremp::defineCaixa(par, paremp::OcultaVendedor, true);
  paremp::defineS(par, paremp::QuatroCasasValor, true);
  paremp::define(par, 50, QLatin1Char('X'));
  paremp::grava(trans(), 5, par);
  par = paremp::carrega(trans(), 5);
  EXPECT_TRUE(paremp::ligado(par, 9));
  EXPECT_TRUE(paremp::ligadoS(par, 11));
  EXPECT_FALSE(paremp::ligado(par, 11));  // 'S' is not '1'
  EXPECT_EQ(par.size(), 70);

  // the registry's save: its boxes as '0'/'1', the other positions as stored
  par = paremp::gravaCaixas(trans(), 5, true, {paremp::MultiploEmbalagem});
  // Positions are 1-based but at() is 0-based, hence the "- 1" below. Positions 1 and 35 were '0'
  // before and are now set through the true flag and the one listed option.
  EXPECT_EQ(par.at(0), QLatin1Char('1'));
  // Position 9 was '1', but its option is not in the list passed, so the save clears it.
  EXPECT_EQ(par.at(9 - 1), QLatin1Char('0'));
  EXPECT_EQ(par.at(11 - 1), QLatin1Char('0'));  // the 'S' became '0'
  EXPECT_EQ(par.at(35 - 1), QLatin1Char('1'));
  // Position 50 belongs to no box, so its 'X' survives the save.
  EXPECT_EQ(par.at(50 - 1), QLatin1Char('X'));
  EXPECT_EQ(paremp::carrega(trans(), 5), par);
  // a new manufacturer's options go under its own code
  paremp::gravaCaixas(trans(), 6, false, {paremp::Calcados});
  EXPECT_TRUE(paremp::ligado(paremp::carrega(trans(), 6), 41));
  EXPECT_FALSE(paremp::ligado(paremp::carrega(trans(), 5), 41));
}

TEST_F(Manufacturers, TheRecordKeepsItsConventions) {
  const QByteArray logo("\xFF\xD8 not checked here", 18);
  // column names in any case; the first code of an empty table is 1
  EXPECT_EQ(rep::inclui(trans(), {{QStringLiteral("nome"), QStringLiteral("CALÇADOS SUL")},
                                  {QStringLiteral("FIGURA"), logo},
                                  {QStringLiteral("Observacao"), QStringLiteral("Frete às sextas")}},
                        true),
            1);
  auto row = rep::carrega(trans(), 1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->value(QStringLiteral("NOME")).toString(), QStringLiteral("CALÇADOS SUL"));
  // A trade name left out is stored as "..", and texto turns that placeholder back into an empty
  // string for display.
  EXPECT_EQ(row->value(QStringLiteral("NOMEFANTASIA")).toString(), QStringLiteral(".."));
  EXPECT_EQ(rep::texto(*row, "NOMEFANTASIA"), QString());
  EXPECT_EQ(row->value(QStringLiteral("REFERENCIABANCARIA")).toString(), QStringLiteral(" "));
  EXPECT_EQ(row->value(QStringLiteral("PRIORIDADE")).toInt(), rep::SemEscolha);
  EXPECT_EQ(row->value(QStringLiteral("IPIINCIDE")).toString(), QStringLiteral("N"));
  EXPECT_EQ(row->value(QStringLiteral("OBSERVACAO")).toString(), QStringLiteral("Frete às sextas"));
  EXPECT_EQ(row->value(QStringLiteral("FIGURA")).toByteArray(), logo);
  // the next one follows the highest, without a logo unless one was picked
  EXPECT_EQ(rep::inclui(trans(), {{QStringLiteral("NOME"), QStringLiteral("SEGUNDA")}, {QStringLiteral("FIGURA"), logo}},
                        false),
            2);
  // The logo was passed in the values, but the false flag keeps it from being stored.
  EXPECT_TRUE(rep::carrega(trans(), 2)->value(QStringLiteral("FIGURA")).toByteArray().isEmpty());

  // saved without a new logo: the stored one stays
  (*row)[QStringLiteral("NOME")] = QStringLiteral("CALÇADOS DO SUL");
  (*row)[QStringLiteral("FIGURA")] = QByteArray();
  // With the flag false, the empty FIGURA in the row must not overwrite the stored logo, while the
  // changed name is saved.
  rep::altera(trans(), *row, false);
  row = rep::carrega(trans(), 1);
  EXPECT_EQ(row->value(QStringLiteral("NOME")).toString(), QStringLiteral("CALÇADOS DO SUL"));
  EXPECT_EQ(row->value(QStringLiteral("FIGURA")).toByteArray(), logo);

  // the document sequence
  EXPECT_EQ(rep::avancaPedSeq(trans(), 1), 1);
  EXPECT_EQ(rep::avancaPedSeq(trans(), 1), 2);
  // Only codes 1 and 2 exist here; advancing the sequence of an unknown manufacturer throws
  // instead of returning a number.
  EXPECT_THROW(rep::avancaPedSeq(trans(), 99), db::Error);
  EXPECT_EQ(rep::layouts().size(), 21);
  EXPECT_EQ(rep::layouts().at(12), QStringLiteral("Padrão calçados com 8 col"));
}

TEST_F(Manufacturers, TheLookupLeavesDeactivatedManufacturersOutUnlessAllAreAsked) {
  representada(1, "ZETA CALCADOS", "ZETA", 0);
  representada(2, "ALFA MODAS", "ALFINHA", 1);  // deactivated
  representada(3, "BETA BOLSAS", "BB", QVariant());  // never set: active
  {
    TRepForDet023 l;
    abre(&l);
    // BETA (3) sorts before ZETA (1), and ALFA (2) is left out because its ESTADO is 1.
    EXPECT_EQ(codigos(l), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));  // by name
    digita(l.grid(), QStringLiteral("alfa"));
    // The text would match ALFA MODAS, so the empty list shows that typing a search does not bring
    // a deactivated manufacturer back.
    EXPECT_TRUE(codigos(l).isEmpty());
    // One backspace per typed letter empties the search, and both active rows return. Without this
    // the next search would start from leftover text.
    for (int i = 0; i < 4; ++i) tecla(l.grid(), Qt::Key_Backspace);
    EXPECT_EQ(codigos(l).size(), 2);
    l.escolheColuna(2);  // trade name
    // This would match ALFINHA, the trade name of the deactivated code 2, so the list is empty
    // again.
    digita(l.grid(), QStringLiteral("alf"));
    EXPECT_TRUE(codigos(l).isEmpty());
    for (int i = 0; i < 3; ++i) tecla(l.grid(), Qt::Key_Backspace);
    l.escolheColuna(0);  // code
    digita(l.grid(), QStringLiteral("2"));
    EXPECT_TRUE(codigos(l).isEmpty());
    tecla(l.grid(), Qt::Key_Backspace);
    digita(l.grid(), QStringLiteral("x"));  // letters find no code
    EXPECT_TRUE(codigos(l).isEmpty());
  }
  TRepForDet023 todas;
  // Set before the form is opened, so that the first list already includes deactivated
  // manufacturers.
  todas.Todas = 1;
  abre(&todas);
  EXPECT_EQ(codigos(todas), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
  digita(todas.grid(), QStringLiteral("alfa"));
  // Lower-case typing finds the upper-case name, and code 2 can now be reached because deactivated
  // rows are included.
  EXPECT_EQ(codigos(todas), QStringList{QStringLiteral("2")});
}

TEST_F(Manufacturers, ClosingTheLookupUntouchedPicksTheFirstByName) {
  representada(1, "ZETA", "Z", 0);
  representada(2, "ALFA", "A", 0);
  // Stands in for the user at the modal dialog: it is shown and closed with no key pressed and no
  // row chosen.
  dlg.onModal = [](QDialog* d) {
    d->show();
    d->close();
    return 0;
  };
  // ALFA has code 2 and comes first by name, so the result shows that the choice follows the list
  // order and not the lowest code.
  EXPECT_EQ(app::codigoEscolhido(app::abreConsulta(23)), 2);
  // Deactivating every manufacturer leaves the default lookup with no first row to pick.
  db::execute(trans(), QStringLiteral("update REPRES set ESTADO = 1"));
  EXPECT_FALSE(app::abreConsulta(23).has_value());  // an empty list: no choice
}
