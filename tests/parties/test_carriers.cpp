// The carrier registry 013: codes of the user's choosing, the company-number
// check and the postal-code search.
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

#include "patterns/Helpers.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Widgets.h"
#include "registry/parties/RepIteDet013.h"
#include "support/TestEnv.h"

using namespace patterns;

namespace {

// Works the carrier window by typed keys, queued dialog answers and direct calls of its click
// handlers, then reads TRANSP back to see what was really stored. A test seeds its rows through
// trans(), opens the window with janela() and picks a carrier or starts a new one with codigo().
// codigo() uses the window janela() made, so that call comes first. An answer has to be queued
// before the action that raises its question, because the dialog is met while that action runs.
class Carriers : public ::testing::Test {
 protected:
  void SetUp() override { inst.dm(); }
  db::Connection& trans() { return inst.dm().trans(); }
  // Writes the row past the window, with only code and name set. That also lets a test take a code
  // behind the window's back while the window is open.
  void transportadora(int cod, const char* nome) {
    db::Query q(trans(), QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (:C, :N)"));
    q.bind(QStringLiteral("C"), cod).bind(QStringLiteral("N"), QString::fromUtf8(nome)).exec();
  }
  void cep(const char* cep, const char* tipo, const char* rua, const char* cidade, const char* uf) {
    // No column list: the values must stand in the table's own column order. The district is fixed
    // to CENTRO, which the address check later expects.
    db::Query q(trans(), QStringLiteral("insert into CEPPELM values (:C, :T, :L, 'CENTRO', :D, :U)"));
    q.bind(QStringLiteral("C"), QString::fromLatin1(cep))
        .bind(QStringLiteral("T"), QString::fromUtf8(tipo))
        .bind(QStringLiteral("L"), QString::fromUtf8(rua))
        .bind(QStringLiteral("D"), QString::fromUtf8(cidade))
        .bind(QStringLiteral("U"), QString::fromLatin1(uf))
        .exec();
  }
  QList<int> codigos() {
    QList<int> out;
    db::Query q(trans(), QStringLiteral("select CODIGO from TRANSP order by CODIGO"));
    q.exec();
    while (q.next()) out << q.toInt(QStringLiteral("CODIGO"));
    return out;
  }
  TRepForDet013& janela() {
    w = std::make_unique<TRepForDet013>();
    // The unique_ptr owns the window; if closing it deleted it as well, it would be destroyed
    // twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    return *w;
  }
  // An empty text leaves the field cleared, so Enter alone starts a new carrier.
  void codigo(const QString& text) {
    w->Codigo->setFocus();
    w->Codigo->clear();
    digita(w->Codigo, text);
    tecla(w->Codigo, Qt::Key_Return);
    processa();
  }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  // Declared last so that it is destroyed first, while the scripted dialogs and the installation
  // still exist.
  std::unique_ptr<TRepForDet013> w;
};

}  // namespace

TEST_F(Carriers, AnUnknownCodeCanBeTakenAndTheNextNewOneFollowsTheHighest) {
  transportadora(1, "RAPIDO");
  auto& t = janela();
  dlg.queue(int(ui::Answer::Yes));
  codigo(QStringLiteral("50"));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Código inexiste - Desjea cadastrar com este código?"));
  // The confirmed code waits in CodIne until the save, which then stores 50 although the highest
  // code is 1.
  EXPECT_EQ(t.CodIne, 50);
  t.Descricao->setText(QStringLiteral("LENTO"));
  t.GravaClick();
  EXPECT_EQ(codigos(), (QList<int>{1, 50}));
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select DESCRICAO from TRANSP where CODIGO = 50"))->toString(),
            QStringLiteral("LENTO"));
  // A company number never filled in is stored as the bare mask, punctuation and blanks, not as an
  // empty text.
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select CNPJ from TRANSP where CODIGO = 50"))->toString(),
            QStringLiteral("  .   .   /    -  "));
  // With 1 and 50 stored, the new carrier gets 50 + 1 = 51; the gap from 2 on is not filled.
  codigo(QString());
  t.Descricao->setText(QStringLiteral("MEDIO"));
  t.GravaClick();
  EXPECT_EQ(codigos(), (QList<int>{1, 50, 51}));

  // No: nothing is created and the focus stays
  dlg.queue(int(ui::Answer::No));
  codigo(QStringLiteral("70"));
  EXPECT_TRUE(t.Codigo->hasFocus());
  // The refused code must not linger here, or a later save could take it.
  EXPECT_EQ(t.CodIne, 0);
  EXPECT_EQ(codigos().size(), 3);
  // a confirmed code taken meanwhile: the database refuses, nothing is stored
  dlg.queue(int(ui::Answer::Yes));
  codigo(QStringLiteral("80"));
  // The code was free when it was confirmed and is taken only now, so the clash can come up only
  // at the save.
  transportadora(80, "OUTRO POSTO");
  t.Descricao->setText(QStringLiteral("TARDE"));
  t.GravaClick();
  EXPECT_EQ(dlg.records().last().kind, ui::Dialogs::Kind::MessageBox);
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select DESCRICAO from TRANSP where CODIGO = 80"))->toString(),
            QStringLiteral("OUTRO POSTO"));
  // No carrier counts as loaded after the failed insert; the row under 80 belongs to the other
  // one.
  EXPECT_EQ(t.Cod, 0);
}

TEST_F(Carriers, TheCompanyNumberIsChecked) {
  auto& t = janela();
  codigo(QString());
  t.Descricao->setText(QStringLiteral("RAPIDO"));
  t.Cnpj->setFocus();
  // Only the last check digit is wrong. The weighted sum of the first 13 digits is 120, which
  // leaves 10 modulo 11, and 11 - 10 gives 1, so the valid ending is 81.
  t.Cnpj->setStoredText(QStringLiteral("11.222.333/0001-80"));
  tecla(t.Cnpj, Qt::Key_Return);
  processa();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Cnpj inválido"));
  EXPECT_FALSE(t.Cnpj->hasFocus());  // only pointed out on leaving
  // The save checks again by itself: leaving the field let the wrong number stand, so this is what
  // keeps it out of the table, and it brings the focus back to the field.
  t.GravaClick();
  EXPECT_TRUE(codigos().isEmpty());  // not stored wrong
  EXPECT_TRUE(t.Cnpj->hasFocus());
  t.Cnpj->setStoredText(QStringLiteral("11.222.333/0001-81"));
  t.GravaClick();
  EXPECT_EQ(codigos(), QList<int>{1});
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select CNPJ from TRANSP"))->toString(),
            QStringLiteral("11.222.333/0001-81"));
}

TEST_F(Carriers, ThePostalCodeSearchListsTheStatesCodesAndFillsTheAddress) {
  // The search opens on the state of the own firm, so this row is what makes SC the preselected
  // one.
  db::execute(trans(), QStringLiteral("insert into USUARIO (CODIGO, NOME, UF) values (1, 'PELM', 'SC')"));
  cep("88010100", "RUA", "FELIPE SCHMIDT", "FLORIANÓPOLIS", "SC");
  cep("89201001", "AVENIDA", "GETÚLIO VARGAS", "JOINVILLE", "SC");
  cep("88880000", "RUA", "CENTRAL", "SOMBRIO", "SC");
  cep("01310100", "AVENIDA", "PAULISTA", "SÃO PAULO", "SP");
  auto& t = janela();
  codigo(QString());
  t.Endereco->setFocus();
  tecla(t.Endereco, Qt::Key_F10);
  ASSERT_TRUE(t.TelaCep->isVisible());
  EXPECT_EQ(t.TelaCep->UFPelm->currentText(), QStringLiteral("SC"));
  EXPECT_TRUE(t.TelaCep->EditCep->hasFocus());
  t.TelaCep->EditCep->setStoredText(QStringLiteral("88"));
  // Of the three SC codes, 88010100 and 88880000 contain 88 and 89201001 does not. With 8801 only
  // the first is left.
  EXPECT_EQ(t.linhasCep(), 2);  // every code of the state containing 88, not SP's
  t.TelaCep->EditCep->setStoredText(QStringLiteral("8801"));
  EXPECT_EQ(t.linhasCep(), 1);
  // Takes the one row left in the list: type and street are joined into the address, and the eight
  // digits get their hyphen, 88010100 becoming 88010-100.
  t.TelaCep->TransfereCep();
  EXPECT_FALSE(t.TelaCep->isVisible());
  EXPECT_EQ(t.Endereco->text(), QStringLiteral("RUA FELIPE SCHMIDT"));
  EXPECT_EQ(t.Cidade->text(), QStringLiteral("FLORIANÓPOLIS"));
  EXPECT_EQ(t.Uf->text(), QStringLiteral("SC"));
  EXPECT_EQ(t.Bairro->text(), QStringLiteral("CENTRO"));
  EXPECT_EQ(t.Cep->storedText(), QStringLiteral("88010-100"));
  EXPECT_TRUE(t.Endereco->hasFocus());

  // opened again for the same state after a transfer: the codes are there again
  tecla(t.Endereco, Qt::Key_F10);
  t.TelaCep->EditCep->setStoredText(QStringLiteral("8"));
  // All three SC codes contain an 8, so the count shows that neither the old filter nor the
  // transfer has left the list short.
  EXPECT_EQ(t.linhasCep(), 3);
  // another state chosen: its codes are read
  t.TelaCep->UFPelm->setCurrentText(QStringLiteral("SP"));
  t.TelaCep->EditCep->setStoredText(QStringLiteral("0"));
  EXPECT_EQ(t.linhasCep(), 1);
  t.TelaCep->EditLogradouro->setFocus();
  // Typed in lower case, the start of the street name must still keep PAULISTA in the list.
  digita(t.TelaCep->EditLogradouro, QStringLiteral("paul"));
  EXPECT_EQ(t.linhasCep(), 1);
  tecla(t.TelaCep->UFPelm, Qt::Key_Escape);
  EXPECT_FALSE(t.TelaCep->isVisible());
}

TEST_F(Carriers, DeletingTakesTheCarrierOnScreenOrAllOfThem) {
  transportadora(1, "UM");
  transportadora(2, "DOIS");
  transportadora(3, "TRES");
  auto& t = janela();
  // Starts a new carrier, so the window is open for input but has no stored row behind it.
  codigo(QString());
  t.SpeedButton12Click();  // nothing on screen: nothing deleted
  EXPECT_EQ(codigos().size(), 3);
  // Plays the user in the list window: puts the cursor on carrier 2 and closes it. The result is
  // 0, so the choice has to come from the cursor's row and not from the dialog's answer.
  dlg.onModal = [](QDialog* d) {
    d->show();
    d->findChild<ui::DataGrid*>(QStringLiteral("DBGridTra"))->locate(QStringLiteral("CODIGO"), 2);
    d->close();
    return 0;
  };
  t.ConsultaClick();
  EXPECT_EQ(t.Descricao->text(), QStringLiteral("DOIS"));
  t.SpeedButton12Click();
  EXPECT_EQ(codigos(), (QList<int>{1, 3}));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Excluído"));
  // Cancel must leave both remaining carriers; only the Yes queued next lets the same button empty
  // the table.
  dlg.queue(int(ui::Answer::Cancel));
  t.SpeedButton1Click();
  EXPECT_EQ(codigos().size(), 2);
  dlg.queue(int(ui::Answer::Yes));
  t.SpeedButton1Click();
  EXPECT_TRUE(codigos().isEmpty());
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Processo efetivado!!! "));
}

TEST_F(Carriers, DeletingAllOfThemDeletesNoneWhileAnyIsHeldAndSaysWhich) {
  transportadora(1, "UM");
  transportadora(2, "DOIS");
  transportadora(3, "TRES");
  // The uses are in the main database and the carriers in the other one, so the check has to look
  // across both connections. A customer holds carrier 3 and an order holds carrier 1 through
  // REDESPACHE.
  db::execute(inst.dm().main(), QStringLiteral("insert into CLIENTE (CODIGO, CODIGOTRANSPORTADORA) values (1, 3)"));
  db::execute(inst.dm().main(), QStringLiteral("insert into CAPPED (PEDIDO, REDESPACHE) values (1, 1)"));
  auto& t = janela();
  dlg.queue(int(ui::Answer::Yes));
  t.SpeedButton1Click();
  // Only the held carriers are named, in code order, each with its number of uses. Carrier 2 is
  // free, yet it stays as well.
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Nenhuma transportadora foi eliminada. Em uso:\n1 - UM: 1 pedido\n"
                                               "3 - TRES: 1 cliente"));
  EXPECT_EQ(codigos(), (QList<int>{1, 2, 3}));
}

TEST_F(Carriers, DeletingAllOfThemIsAllOrNothing) {
  transportadora(1, "UM");
  transportadora(2, "PRESA");
  transportadora(3, "TRES");
  // The exception has to exist before the trigger that names it. The trigger refuses carrier 2
  // alone, a refusal that no count of customers or orders would foresee.
  db::execute(trans(), QStringLiteral("create exception TRANSP_PRESA 'transportadora presa'"));
  db::execute(trans(), QStringLiteral("create trigger TRANSP_NAO_SAI for TRANSP before delete as begin "
                                      "if (old.CODIGO = 2) then exception TRANSP_PRESA; end"));
  auto& t = janela();
  dlg.queue(int(ui::Answer::Yes));
  t.SpeedButton1Click();
  EXPECT_EQ(dlg.records().last().kind, ui::Dialogs::Kind::MessageBox);
  // The database's own text must reach the user, not just a general failure message.
  EXPECT_TRUE(dlg.texts().last().contains(QStringLiteral("transportadora presa"))) << dlg.texts().last().toStdString();
  EXPECT_EQ(codigos(), (QList<int>{1, 2, 3}));  // the first one is back too
}

// Ctrl+V into the observations with nothing on the clipboard (as the
// desktop reports it while nothing was copied), right after a message
// closed by its "✕": nothing is pasted and the window stays; a name copied
// from its field is pasted there then.
TEST_F(Carriers, APasteFromAnEmptyClipboardPastesNothing) {
  auto& t = janela();
  codigo(QString());
  digita(t.Descricao, QStringLiteral("RAPIDO"));
  // Here the message has to be really shown, not just recorded, since the paste is tried right
  // after one closes. The helper below must exist before the Tab that raises it.
  dlg.showMessages = true;
  testsupport::EnquantoMensagem fecha;
  t.Cnpj->setFocus();
  tecla(t.Cnpj, Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fecha.vezes() == 1; }, 3000));
  // Waits until no modal window is left; while one is active it would block input to the
  // observations.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 3000));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Cnpj inválido")});

  // Mime data without any format, which is not the same as an empty text. The clipboard takes
  // ownership of the object.
  QGuiApplication::clipboard()->setMimeData(new QMimeData);
  t.Obs->setFocus();
  QTest::keyClick(t.Obs, Qt::Key_V, Qt::ControlModifier);
  // Shift+Insert is the other paste shortcut and has to cope with the empty clipboard too.
  QTest::keyClick(t.Obs, Qt::Key_Insert, Qt::ShiftModifier);
  processa();
  EXPECT_TRUE(t.isVisible());
  EXPECT_EQ(t.Obs->toPlainText(), QString());

  // A real copy afterwards shows that pasting still works and that the empty result above came
  // from the clipboard alone.
  t.Descricao->setFocus();
  QTest::keyClick(t.Descricao, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(t.Descricao, Qt::Key_C, Qt::ControlModifier);
  t.Obs->setFocus();
  QTest::keyClick(t.Obs, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(t.Obs->toPlainText(), QStringLiteral("RAPIDO"));
}
