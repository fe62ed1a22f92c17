// The registry window pattern, shown on the region registry 014.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Helpers.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "platform/core/Text.h"
#include "platform/ui/Style.h"
#include "registry/regions/RepIteDet014.h"
#include "support/TestEnv.h"

using namespace patterns;

namespace {

// A row of REGIAO as stored. The observation stays as raw bytes so that tests can check its
// encoding and line ends, which decoded text would hide.
struct Regiao {
  int codigo;
  QString descricao;
  QByteArray observacao;
};

class RegionRegistry : public ::testing::Test {
 protected:
  void SetUp() override { inst.dm(); }
  db::Connection& trans() { return inst.dm().trans(); }
  // Leaves OBSERVACAO unset, which rows() gives back as an empty array. A record saved new through
  // the window differs: its empty observation is stored as two dots.
  void add(int code, const QString& name) {
    db::Query q(trans(), QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (:C, :D)"));
    q.bind(QStringLiteral("C"), code).bind(QStringLiteral("D"), name).exec();
  }
  // Reads the table anew at each call, so it gives what is stored and not what the window shows.
  // The order by code fixes the indexes the tests use; an empty table gives an empty list.
  QList<Regiao> rows() {
    QList<Regiao> out;
    db::Query q(trans(), QStringLiteral("select * from REGIAO order by CODIGO"));
    q.exec();
    while (q.next())
      out.push_back({q.toInt(QStringLiteral("CODIGO")), q.toText(QStringLiteral("DESCRICAO")),
                     q.toBlob(QStringLiteral("OBSERVACAO"))});
    return out;
  }
  // Opens the window (after any rows the test added) with the code field focused.
  TRepForDet014& janela() {
    w = std::make_unique<TRepForDet014>();
    // The unique_ptr owns the window. Deletion by Qt on close would leave it a dangling pointer
    // and lead to a second delete, and some tests read the window after it closes.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    return *w;
  }
  // Types a code and leaves the field with Enter.
  void codigo(const QString& text) {
    // With an empty text just the Enter remains, which on an empty field starts a new record,
    // shown as INC.
    w->Codigo->setFocus();
    digita(w->Codigo, text);
    tecla(w->Codigo, Qt::Key_Return);
    processa();
  }

  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  // Declared last, so the window is destroyed before the dialogs and the installation it works
  // with.
  std::unique_ptr<TRepForDet014> w;
};

}  // namespace

TEST_F(RegionRegistry, IncOnAnEmptyTableStoresCodeOneWithDotsForEmptyFields) {
  auto& r = janela();
  EXPECT_TRUE(r.Codigo->hasFocus());
  codigo(QString());
  EXPECT_EQ(r.Codigo->text(), QStringLiteral("INC"));
  // Cod stays 0 while a record is new; its code is settled by the save.
  EXPECT_EQ(r.Cod, 0);
  EXPECT_TRUE(r.Descricao->hasFocus());
  // no name, no record: the field is named and takes the focus
  r.GravaClick();
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Preencha o campo \"Nome da Região\" antes de gravar")});
  EXPECT_TRUE(r.Descricao->hasFocus());
  digita(r.Descricao, QStringLiteral("NORTE"));
  r.GravaClick();
  // If the save was refused, the failure prints the messages that were shown.
  ASSERT_EQ(rows().size(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  // With no rows there is no highest code, and numbering starts at 1.
  EXPECT_EQ(rows()[0].codigo, 1);
  EXPECT_EQ(rows()[0].descricao, QStringLiteral("NORTE"));
  EXPECT_EQ(rows()[0].observacao, QByteArray(".."));
  // ready for the next record
  EXPECT_TRUE(r.Codigo->hasFocus());
  EXPECT_TRUE(r.Codigo->text().isEmpty());
  EXPECT_TRUE(r.Descricao->text().isEmpty());
}

TEST_F(RegionRegistry, ANewRecordTakesTheHighestCodePlusOneAndNotesAreWindows1252) {
  add(3, QStringLiteral("SUL"));
  // The gap between 3 and 7 is not filled: the next code is 7 + 1 = 8, not 4.
  add(7, QStringLiteral("NORTE"));
  auto& r = janela();
  codigo(QStringLiteral("0"));  // 0 typed by hand is a new record too
  EXPECT_EQ(r.Codigo->text(), QStringLiteral("INC"));
  digita(r.Descricao, QStringLiteral("vale do são francisco"));
  EXPECT_EQ(r.Descricao->text(), QStringLiteral("VALE DO SÃO FRANCISCO"));
  // The line break is a bare line feed in the editor, is stored as carriage return and line feed,
  // and comes back as a line feed when loaded.
  r.Observacao->setPlainText(QStringLiteral("Visitas às terças\nAçúcar"));
  r.GravaClick();
  const auto all = rows();
  ASSERT_EQ(all.size(), 3);
  EXPECT_EQ(all[2].codigo, 8);
  EXPECT_EQ(all[2].descricao, QStringLiteral("VALE DO SÃO FRANCISCO"));
  EXPECT_EQ(all[2].observacao, core::toWin1252(QStringLiteral("Visitas às terças\r\nAçúcar")));
  EXPECT_EQ(r.DBGrid1->currentValue(QStringLiteral("CODIGO")).toInt(), 8);  // the grid on the last row

  // loading it back shows the same text
  codigo(QStringLiteral("8"));
  EXPECT_EQ(r.Cod, 8);
  EXPECT_EQ(r.Observacao->toPlainText(), QStringLiteral("Visitas às terças\nAçúcar"));
}

TEST_F(RegionRegistry, AKnownCodeIsEditedInPlace) {
  add(1, QStringLiteral("SUL"));
  add(2, QStringLiteral("NORTE"));
  auto& r = janela();
  codigo(QStringLiteral("2"));
  EXPECT_EQ(r.Descricao->text(), QStringLiteral("NORTE"));
  EXPECT_EQ(r.Observacao->toPlainText(), QString());
  // The text is set without key presses, and the save must still notice that it differs from what
  // was loaded.
  r.Descricao->setText(QStringLiteral("NORDESTE"));
  r.GravaClick();
  const auto all = rows();
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[1].descricao, QStringLiteral("NORDESTE"));
  // the blank observation, left so, is no change: nothing written there
  EXPECT_EQ(all[1].observacao, QByteArray());
}

TEST_F(RegionRegistry, BadCodesAreRefusedAndNothingIsWritten) {
  add(1, QStringLiteral("SUL"));
  auto& r = janela();
  r.Codigo->setFocus();
  QTest::keyClicks(r.Codigo, QStringLiteral("1a2b"));  // letters cannot be typed
  EXPECT_EQ(r.Codigo->text(), QStringLiteral("12"));
  tecla(r.Codigo, Qt::Key_Return);
  processa();
  // Just code 1 exists, so 12 is unknown. The window says so, keeps the focus on the code and
  // loads nothing, which leaves Cod at 0.
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Código Inexiste")});
  EXPECT_TRUE(r.Codigo->hasFocus());
  EXPECT_TRUE(r.Descricao->text().isEmpty());
  EXPECT_EQ(r.Cod, 0);
  EXPECT_EQ(rows().size(), 1);
}

TEST_F(RegionRegistry, GravaWithAnEmptyCodeFieldIsRefused) {
  auto& r = janela();
  // The field is emptied without Enter, so INC is not filled in and the save meets a code that is
  // really blank. ErroGra then reads 1 and the table stays empty.
  r.Codigo->clear();
  r.GravaClick();
  EXPECT_EQ(r.ErroGra, 1);
  EXPECT_TRUE(rows().isEmpty());
}

TEST_F(RegionRegistry, EliminaDeletesTheGridRowNotTheRecordShown) {
  add(1, QStringLiteral("SUL"));
  add(2, QStringLiteral("NORTE"));
  add(3, QStringLiteral("LESTE"));
  auto& r = janela();
  codigo(QStringLiteral("1"));
  // The record shown is 1 while the grid stands on 2. Rows 1 and 3 remaining proves that the
  // deletion goes by the grid's cursor.
  r.DBGrid1->locate(QStringLiteral("CODIGO"), 2);
  r.EliminaClick();
  const auto all = rows();
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0].codigo, 1);
  EXPECT_EQ(all[1].codigo, 3);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro Excluído")});
  EXPECT_TRUE(r.Codigo->hasFocus());
}

TEST_F(RegionRegistry, EliminaKeepsARegionOthersHoldAndSaysWhatHoldsIt) {
  add(1, QStringLiteral("SUL"));
  // The clients are inserted through main() and the city below through trans(), so the check
  // before deleting has to count on both connections. Two clients and one city also cover the
  // plural and the singular in the message.
  for (int c : {1, 2})
    db::execute(inst.dm().main(), QStringLiteral("insert into CLIENTE (CODIGO, CODIGOREGIAO) values (%1, 1)").arg(c));
  db::execute(trans(), QStringLiteral("insert into CIDADE (CODIGO, NOME, CODREG) values (1, 'LONDRINA', 1)"));
  auto& r = janela();
  r.DBGrid1->locate(QStringLiteral("CODIGO"), 1);
  r.EliminaClick();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Região usada por 2 clientes e 1 cidade")});
  EXPECT_EQ(rows().size(), 1);
}

TEST_F(RegionRegistry, SelecionaAndConsultaLoadTheRowChosen) {
  add(1, QStringLiteral("SUL"));
  add(2, QStringLiteral("NORTE"));
  auto& r = janela();
  r.DBGrid1->locate(QStringLiteral("CODIGO"), 1);
  // Loads from the window's own grid, with no dialog in between; ConsultaClick below gets its row
  // from the modal lookup.
  r.SelecionaClick();
  EXPECT_EQ(r.Codigo->text(), QStringLiteral("1"));
  EXPECT_EQ(r.Descricao->text(), QStringLiteral("SUL"));
  EXPECT_TRUE(r.Descricao->hasFocus());

  // the region lookup: its cursor on NORTE when it closes
  QVariant quem;
  dlg.onModal = [&](QDialog* d) {
    // Read before the lookup is shown: the opener must have set the property by then. The value
    // expected is 14, this window's own number.
    quem = d->property("QuemChamou");
    d->show();
    auto* g = d->findChild<ui::DataGrid*>(QStringLiteral("DBGridReg"));
    g->locate(QStringLiteral("CODIGO"), 2);
    d->close();
    return 0;
  };
  r.ConsultaClick();
  EXPECT_EQ(quem.toInt(), 14);
  EXPECT_EQ(r.Cod, 2);
  EXPECT_EQ(r.Descricao->text(), QStringLiteral("NORTE"));

  // a lookup left on an empty list changes nothing
  dlg.onModal = [&](QDialog* d) {
    d->show();
    auto* g = d->findChild<ui::DataGrid*>(QStringLiteral("DBGridReg"));
    digita(g, QStringLiteral("ZZZ"));
    d->close();
    return 0;
  };
  // The empty lookup hands back no row, so the record loaded by the first one, code 2, has to stay
  // as it was.
  r.ConsultaClick();
  EXPECT_EQ(r.Cod, 2);
  EXPECT_EQ(r.Descricao->text(), QStringLiteral("NORTE"));
}

TEST_F(RegionRegistry, EscGoesBackAlongTheFieldsAndClosesFromTheCode) {
  auto& r = janela();
  // Starts a new record, so that the fields after the code are in use.
  codigo(QString());
  r.Observacao->setFocus();
  tecla(r.Observacao, Qt::Key_Return);  // a memo keeps Enter for its lines
  EXPECT_TRUE(r.Observacao->hasFocus());
  tecla(r.Observacao, Qt::Key_Escape);
  EXPECT_TRUE(r.Descricao->hasFocus());
  tecla(r.Descricao, Qt::Key_Escape);
  EXPECT_TRUE(r.Codigo->hasFocus());
  // The focus is put on the button directly; Esc there goes back to the observation, the field
  // before it.
  r.Grava->setFocus();
  tecla(r.Grava, Qt::Key_Escape);
  EXPECT_TRUE(r.Observacao->hasFocus());
  r.Codigo->setFocus();
  // No field comes before the code, so here Esc closes the window.
  tecla(r.Codigo, Qt::Key_Escape);
  EXPECT_FALSE(r.isVisible());
}

TEST_F(RegionRegistry, ACodeTakenMeanwhileMovesToTheNextFreeOne) {
  add(1, QStringLiteral("SUL"));
  auto& r = janela();
  codigo(QString());
  r.Descricao->setText(QStringLiteral("NORTE"));
  // this workstation still sees SUL as the highest code when another one
  // saves code 2
  db::Transaction tx(trans());
  {
    // The inner block ends this second connection before the save below, leaving its row stored
    // and out of sight of the transaction opened above.
    db::Connection other(QStringLiteral("outra"));
    other.open(trans().database(), inst.dm().password());
    db::Query q(other, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (2, 'OUTRA')"));
    q.exec();
  }
  // The first attempt takes 1 + 1 = 2, which is already stored. The save has to go on to 3 by
  // itself, with no message to the user.
  r.GravaClick();
  // rows() reads through this same connection, so the transaction must end first; until then it
  // would go on hiding the other workstation's row and the count would be short of three.
  tx.commit();
  const auto all = rows();
  ASSERT_EQ(all.size(), 3);
  EXPECT_EQ(all[1].descricao, QStringLiteral("OUTRA"));
  EXPECT_EQ(all[2].codigo, 3);
  EXPECT_EQ(all[2].descricao, QStringLiteral("NORTE"));
  EXPECT_TRUE(dlg.texts().isEmpty());
}

// Another workstation saves the region shown meanwhile: a save here writes
// only what was typed here; a field typed at both is refused, the region
// shown as stored; one deleted there is not written again.
TEST_F(RegionRegistry, ASaveKeepsWhatAnotherWorkstationSavedMeanwhile) {
  add(1, QStringLiteral("SUL"));
  db::Connection outra(QStringLiteral("outra"));
  outra.open(trans().database(), inst.dm().password());
  auto& r = janela();
  codigo(QStringLiteral("1"));
  // The order matters: the window has already loaded the region, so it still holds the old, empty
  // observation when this one is stored.
  db::execute(outra, QStringLiteral("update REGIAO set OBSERVACAO = 'VISITA NAS TERCAS' where CODIGO = 1"));
  r.Descricao->setFocus();
  // Selecting the old name makes the typed one replace it instead of being added to it.
  r.Descricao->selectAll();
  digita(r.Descricao, QStringLiteral("SUL E SUDESTE"));
  r.Grava->click();
  processa();
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  ASSERT_EQ(rows().size(), 1);
  EXPECT_EQ(rows()[0].descricao, QStringLiteral("SUL E SUDESTE"));
  // The observation was not touched here, so the save leaves it out. Writing the whole record back
  // would have replaced it with the blank one loaded earlier.
  EXPECT_EQ(rows()[0].observacao, QByteArray("VISITA NAS TERCAS"));

  // Loading again gives the window the values now stored as its basis for comparison, so the next
  // conflict comes just from the update below.
  codigo(QStringLiteral("1"));
  db::execute(outra, QStringLiteral("update REGIAO set DESCRICAO = 'SUDESTE' where CODIGO = 1"));
  r.Descricao->setFocus();
  r.Descricao->selectAll();
  digita(r.Descricao, QStringLiteral("CENTRO"));
  // This field was changed here alone, yet it is not saved either: a conflict in the name refuses
  // the record as a whole.
  r.Observacao->setPlainText(QStringLiteral("NUNCA"));
  r.Grava->click();
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
  EXPECT_EQ(rows()[0].descricao, QStringLiteral("SUDESTE"));
  EXPECT_EQ(rows()[0].observacao, QByteArray("VISITA NAS TERCAS"));
  EXPECT_EQ(r.Codigo->text(), QStringLiteral("1"));
  EXPECT_EQ(r.Descricao->text(), QStringLiteral("SUDESTE"));
  EXPECT_EQ(r.Observacao->toPlainText(), QStringLiteral("VISITA NAS TERCAS"));
  EXPECT_TRUE(r.Descricao->hasFocus());

  db::execute(outra, QStringLiteral("delete from REGIAO"));
  r.Descricao->setText(QStringLiteral("OESTE"));
  // Drops the earlier conflict message, so that the list compared below holds just what this last
  // save says.
  dlg.clear();
  r.Grava->click();
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTE CADASTRO - NADA FOI GRAVADO")});
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_TRUE(r.Codigo->hasFocus());
  EXPECT_TRUE(r.Descricao->text().isEmpty());
}

TEST_F(RegionRegistry, AFailingStatementIsShownAndTheWindowStays) {
  auto& r = janela();
  codigo(QString());
  r.Descricao->setText(QStringLiteral("SUL"));
  // Without its table the save's statement must fail. After this rows() would fail too, so the
  // checks look at the dialog and the window.
  db::execute(trans(), QStringLiteral("drop table REGIAO"));
  r.GravaClick();
  ASSERT_EQ(dlg.records().size(), 1);
  EXPECT_EQ(dlg.records()[0].kind, ui::Dialogs::Kind::MessageBox);
  EXPECT_TRUE(r.isVisible());
  // The typed name survives the failure, so the user need not enter it again.
  EXPECT_EQ(r.Descricao->text(), QStringLiteral("SUL"));
}

TEST_F(RegionRegistry, AnOpenerNamingAFieldTheWindowLacksOpensNothingAndSaysSo) {
  testsupport::ExpectCritical critical;
  // the region lookup declares QuemChamou; "QuemChamo" is a slip of the opener
  const auto row = app::abreConsulta(11, {{QStringLiteral("QuemChamo"), 14}});
  EXPECT_FALSE(row.has_value());
  EXPECT_EQ(critical.count(), 1);
  ASSERT_EQ(dlg.records().size(), 1);
  EXPECT_EQ(dlg.records()[0].kind, ui::Dialogs::Kind::MessageBox);
  EXPECT_TRUE(dlg.records()[0].text.contains(QStringLiteral("QuemChamo")));
  // The same check on the other way of opening, without a modal dialog: an unknown field gives a
  // null window. The counter runs on through the test, so the second error brings it to 2.
  EXPECT_EQ(app::WindowRegistry::instance().showModeless(14, {{QStringLiteral("Descricao2"), 1}}), nullptr);
  EXPECT_EQ(critical.count(), 2);
}

TEST_F(RegionRegistry, TheFieldWithTheFocusShowsIt) {
  auto& r = janela();
  codigo(QString());
  ASSERT_TRUE(r.Descricao->hasFocus());
  processa();
  // painted, under the field's own style sheet, in the focus colour
  auto meio = [](QWidget* w) {
    // Grabbing paints the widget with its style sheet applied, so the pixel shows the colour
    // really drawn. It is taken near the right edge, clear of the border and of the short text.
    const QImage i = w->grab().toImage();
    return i.pixelColor(i.width() - 6, i.height() / 2);
  };
  EXPECT_EQ(meio(r.Descricao), ui::focusColor());
  // Enter moves the focus on, and the same point must then lose the focus colour.
  tecla(r.Descricao, Qt::Key_Return);
  processa();
  EXPECT_FALSE(r.Descricao->hasFocus());
  EXPECT_NE(meio(r.Descricao), ui::focusColor());
}
