// The own firm registry 021 and the firm chooser 161.
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/WindowRegistry.h"
#include "data/Parametro.h"
#include "patterns/Helpers.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "registry/parties/Firma.h"
#include "registry/parties/RepIteDet021.h"
#include "registry/parties/RepIteDet161.h"
#include "support/TestEnv.h"

using namespace patterns;

namespace {

// Works the own firm's window and the firm chooser, and checks the result in the tables instead of
// trusting the screen. Firms and the remote-data password are read through trans(), while the
// settings string of each firm is read through local(), so one save is checked on two connections.
// Tests open the window with janela(), load a firm or start a new one with codigo(), change fields
// and call the click handlers. A save leaves the window ready for the next firm, which is why
// codigo() comes again before each further change.
const QString kCnpjValido = QStringLiteral("11.222.333/0001-81");

class Firms : public ::testing::Test {
 protected:
  void SetUp() override { inst.dm(); }
  db::Connection& trans() { return inst.dm().trans(); }
  db::Connection& local() { return inst.dm().local(); }
  // The valid company number lets a later save of this row pass the check. No logo and no settings
  // row are written here.
  void firma(int cod, const char* nome) {
    db::Query q(trans(), QStringLiteral("insert into USUARIO (CODIGO, NOME, CGC) values (:C, :N, :G)"));
    q.bind(QStringLiteral("C"), cod).bind(QStringLiteral("N"), QString::fromUtf8(nome)).bind(QStringLiteral("G"), kCnpjValido);
    q.exec();
  }
  QByteArray figura(int cod) {
    db::Query q(trans(), QStringLiteral("select FIGURA from USUARIO where CODIGO = :C"));
    q.bind(QStringLiteral("C"), cod).exec();
    // The marker tells a missing firm from one without a logo; both would otherwise come back as
    // empty bytes.
    return q.next() ? q.toBlob(QStringLiteral("FIGURA")) : QByteArray("<sem linha>");
  }
  QString senhaRemota() {
    // Row 999 holds the remote-data password. A missing row and an empty password both give an
    // empty text here.
    return db::scalar(trans(), QStringLiteral("select SENHA from VENSEN where CODVEN = 999")).value_or(QVariant()).toString();
  }
  int contaFirmas() { return db::scalar(trans(), QStringLiteral("select count(*) from USUARIO"))->toInt(); }
  TRepForDet021& janela() {
    w = std::make_unique<TRepForDet021>();
    // Closing must not delete the window, because the unique_ptr does.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    return *w;
  }
  void codigo(const QString& text) {
    w->Codigo->setFocus();
    w->Codigo->clear();
    digita(w->Codigo, text);
    tecla(w->Codigo, Qt::Key_Return);
    processa();
  }
  // A picture file of the given format, or a text pretending to be one.
  QString arquivo(const char* nome, const char* formato) {
    const QString path = inst.file(QString::fromLatin1(nome));
    // A null format writes plain text. Otherwise the format is passed to save() explicitly, so the
    // file name's extension has no say in the content.
    if (formato) {
      QImage img(40, 20, QImage::Format_RGB32);
      img.fill(Qt::blue);
      EXPECT_TRUE(img.save(path, formato));
    } else {
      QFile f(path);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("nao sou uma figura");
    }
    return path;
  }
  QByteArray bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  // Members are destroyed in reverse order, so the window goes before the dialogs and the
  // installation.
  std::unique_ptr<TRepForDet021> w;
};

}  // namespace

TEST_F(Firms, ANewFirmGetsCodeOneAndTheSettingsStringOfItsBoxes) {
  auto& f = janela();
  codigo(QString());
  EXPECT_EQ(f.Codigo->text(), QStringLiteral("INC"));
  EXPECT_EQ(f.Nome->text(), QStringLiteral(".."));
  EXPECT_EQ(f.CGC->storedText(), QStringLiteral("00.000.000/0000-00"));
  f.Nome->setText(QStringLiteral("REPRESENTACOES PELM"));
  f.CGC->setStoredText(kCnpjValido);
  f.Senha->setText(QStringLiteral("seg1"));
  f.GravaClick();
  ASSERT_EQ(contaFirmas(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select CODIGO from USUARIO"))->toInt(), 1);
  // Fields left alone keep their start values: the trade name and the folder are stored as "..",
  // the e-mail as an empty text.
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select NOMEFANTASIA from USUARIO"))->toString(), QStringLiteral(".."));
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select EMAILVEN from USUARIO"))->toString(), QString());
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select PASTARECENVPED from USUARIO"))->toString(), QStringLiteral(".."));

  // created as 70 '0', padded to 100 by the same save, the boxes' positions set
  QString esperado(100, QLatin1Char('0'));
  // Positions in the settings string count from 1 and QString counts from 0, so position 38 is
  // index 37. An unticked box is stored as N, while positions without a box keep their 0.
  for (int p : {38, 39, 42, 52, 57, 63, 80, 81, 82}) esperado[p - 1] = QLatin1Char('N');
  esperado[43 - 1] = QLatin1Char('S');  // "no backup reminder" unticked, stored inverted
  EXPECT_EQ(data::parametro::load(local(), 1).value_or(QString()), esperado);

  // the remote-data password as typed, under the firm's name
  EXPECT_EQ(senhaRemota(), QStringLiteral("seg1"));
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select NOME from VENSEN where CODVEN = 999"))->toString(),
            QStringLiteral("REPRESENTACOES PELM"));
  // ready for the next firm, the password not on screen
  EXPECT_TRUE(f.Codigo->hasFocus());
  // A password left in the field would be taken as a new one for the next firm saved.
  EXPECT_TRUE(f.Senha->text().isEmpty());
}

TEST_F(Firms, TheBoxesAreReadAndStoredAtTheirPositions) {
  firma(1, "PELM");
  QString par(100, QLatin1Char('0'));
  // Creates the firm's settings row with 100 characters before store() writes the prepared string.
  data::parametro::ensureRow(local(), 1, 100);
  data::parametro::set(par, 80, QLatin1Char('S'));
  data::parametro::set(par, 63, QLatin1Char('0'));
  data::parametro::set(par, 90, QLatin1Char('X'));  // a position the registry does not own
  data::parametro::store(local(), 1, par);
  auto& f = janela();
  codigo(QStringLiteral("1"));
  EXPECT_TRUE(f.AprPed->isChecked());
  // Position 43 is still 0 here, neither S nor N, and the inverted box must load unticked.
  EXPECT_FALSE(f.Aviso->isChecked());
  f.Aviso->setChecked(true);
  f.Preposto->setChecked(true);
  f.GravaClick();
  const QString p = data::parametro::load(local(), 1).value_or(QString());
  ASSERT_EQ(p.size(), 100);
  // Ticked, the inverted box stores N, while Preposto, ticked as well, stores S at 38.
  EXPECT_EQ(p.at(43 - 1), QLatin1Char('N'));
  EXPECT_EQ(p.at(38 - 1), QLatin1Char('S'));
  EXPECT_EQ(p.at(80 - 1), QLatin1Char('S'));
  // The 0 that was there becomes N: the save writes a definite letter for an unticked box.
  EXPECT_EQ(p.at(63 - 1), QLatin1Char('N'));
  // The save must change the stored string in place; building a new one would lose this position.
  EXPECT_EQ(p.at(90 - 1), QLatin1Char('X'));
}

TEST_F(Firms, ChangingTheRemoteDataPasswordNeedsTheOldOne) {
  firma(1, "PELM");
  db::execute(trans(), QStringLiteral("insert into VENSEN values (999, 'PELM', 'velha')"));
  auto& f = janela();
  codigo(QStringLiteral("1"));
  EXPECT_TRUE(f.Senha->text().isEmpty());  // never shown
  f.Senha->setText(QStringLiteral("nova"));
  f.GravaClick();  // the old password left empty
  // The old password is compared with the stored one at the save, and a mismatch leaves the row as
  // it was.
  EXPECT_EQ(senhaRemota(), QStringLiteral("velha"));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("A senha anterior nao bate - a senha nao será alterada"));
  codigo(QStringLiteral("1"));
  f.Senha->setText(QStringLiteral("nova"));
  f.SenhaConfirma->setText(QStringLiteral("VELHA"));  // as typed: the case counts
  f.GravaClick();
  EXPECT_EQ(senhaRemota(), QStringLiteral("velha"));
  codigo(QStringLiteral("1"));
  f.Senha->setText(QStringLiteral("nova"));
  f.SenhaConfirma->setText(QStringLiteral("velha"));
  f.GravaClick();
  EXPECT_EQ(senhaRemota(), QStringLiteral("nova"));
  codigo(QStringLiteral("1"));
  // An empty new password means no change, so the old one is not asked for either.
  f.GravaClick();  // nothing typed: it stays
  EXPECT_EQ(senhaRemota(), QStringLiteral("nova"));
}

TEST_F(Firms, LeavingTheNewPasswordAsksForTheOldOneWhenOneIsStored) {
  firma(1, "PELM");
  db::execute(trans(), QStringLiteral("insert into VENSEN values (999, 'PELM', 'velha')"));
  auto& f = janela();
  codigo(QStringLiteral("1"));
  EXPECT_FALSE(f.SenhaConfirma->isVisible());
  f.Senha->setFocus();
  // Enter leaves the field with nothing typed; a stored password is enough to bring up the field
  // for the old one.
  tecla(f.Senha, Qt::Key_Return);
  processa();
  EXPECT_TRUE(f.SenhaConfirma->isVisible());
  EXPECT_TRUE(f.SenhaConfirma->hasFocus());
}

TEST_F(Firms, ALogoMustBeAJpegPictureAndIsKeptByteForByte) {
  firma(1, "PELM");
  firma(2, "OUTRA");
  const QString jpg = arquivo("logo.jpg", "JPG");
  const QString texto = arquivo("falso.jpg", nullptr);
  // A real picture in the wrong format under a .jpg name: the content has to decide, not the
  // extension.
  const QString png = arquivo("png.jpg", "PNG");
  auto& f = janela();
  codigo(QStringLiteral("1"));
  for (const QString& ruim : {texto, png, QString()}) {  // the last: the dialog cancelled
    // Forgets the earlier rounds, so that last() below can only find the message of this file.
    dlg.clear();
    dlg.queue(ruim);
    f.ManClick();
    EXPECT_EQ(dlg.texts().last(), QStringLiteral("Logo não selecinada")) << ruim.toStdString();
    EXPECT_EQ(f.Carregou, 0);
  }
  EXPECT_EQ(f.Prior->itemIndex(), 2);
  dlg.queue(jpg);
  f.ManClick();
  EXPECT_EQ(f.Carregou, 1);
  f.GravaClick();
  // The file's own bytes are expected; decoding the picture and encoding it as JPEG again would
  // change them.
  EXPECT_EQ(figura(1), bytes(jpg));
  // The priority is stored as the index of the chosen button, 2, without any shift.
  EXPECT_EQ(db::scalar(trans(), QStringLiteral("select PRIORIDADE from USUARIO where CODIGO = 1"))->toInt(), 2);

  // saved again without a new file: the same bytes
  codigo(QStringLiteral("1"));
  f.Nome->setText(QStringLiteral("PELM LTDA"));
  f.GravaClick();
  EXPECT_EQ(figura(1), bytes(jpg));
  // the other firm, saved afterwards, keeps its own (no) logo
  codigo(QStringLiteral("2"));
  // Saved in the same window after the firm with a logo, where a picture left in memory would end
  // up in the wrong row.
  f.GravaClick();
  // Empty also proves that the row exists, since a missing one would give the marker text.
  EXPECT_TRUE(figura(2).isEmpty());
  EXPECT_EQ(figura(1), bytes(jpg));
}

TEST_F(Firms, BadInputIsRefusedAndNothingIsWritten) {
  firma(1, "PELM");
  auto& f = janela();
  codigo(QStringLiteral("5"));
  // An unknown code is refused outright here, with no offer to create the firm under it.
  EXPECT_EQ(dlg.texts().last(),
            QStringLiteral("CÓDIGO INEXISTE - SE DESEJA INCLUIR LIMPE O CAMPO DE \"CODIGO\" E TECLE <ENTER>"));
  EXPECT_TRUE(f.Codigo->hasFocus());
  codigo(QString());
  f.Nome->setText(QStringLiteral("NOVA"));
  // The valid ending is 81, so only the last digit is off.
  f.CGC->setStoredText(QStringLiteral("11.222.333/0001-82"));  // a wrong check digit
  f.GravaClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Cnpj inválido"));
  EXPECT_EQ(contaFirmas(), 1);
  // Firm 1 exists, so 2 is the next code; a refused save must not leave a settings row for it
  // either.
  EXPECT_FALSE(data::parametro::load(local(), 2).has_value());
}

TEST_F(Firms, ExclueAsksFirstAndLeavesTheSettingsRow) {
  firma(1, "PELM");
  firma(2, "OUTRA");
  auto& f = janela();
  codigo(QStringLiteral("2"));  // loading creates its settings row
  // Makes sure the row is there before the deletion, or the last check of this test would prove
  // nothing.
  ASSERT_TRUE(data::parametro::load(local(), 2).has_value());
  dlg.queue(int(ui::Answer::No));
  f.ExclueClick();
  EXPECT_EQ(contaFirmas(), 2);
  // Loads the firm again after the No, so the second attempt surely acts on firm 2.
  codigo(QStringLiteral("2"));
  dlg.queue(int(ui::Answer::Yes));
  f.ExclueClick();
  EXPECT_EQ(contaFirmas(), 1);
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("REGISTRO EXCLUÍDO"));
  EXPECT_TRUE(data::parametro::load(local(), 2).has_value());
}

// --- the firm chooser

TEST_F(Firms, TheChooserGivesTheFirmUnderTheCursorHoweverItCloses) {
  firma(1, "ALFA");
  firma(2, "BETA");
  auto escolhe = [&](int codigo) {
    // The code is captured by value because the handler stays in dlg after this call has returned.
    dlg.onModal = [codigo](QDialog* d) {
      d->show();
      auto* g = d->findChild<ui::DataGrid*>(QStringLiteral("DBGrid4"));
      // With 0 the cursor is left where the window put it when it opened.
      if (codigo) g->locate(QStringLiteral("CODIGO"), codigo);
      // Escape closes the chooser without any confirmation, and the row under the cursor must
      // still count as chosen.
      QTest::keyClick(g, Qt::Key_Escape);
      return 0;
    };
    // The value 7 goes in and the same name is asked back. No firm has that code, so a 7 coming
    // out can only mean that nothing was chosen.
    return app::WindowRegistry::instance().showModal(161, {{QStringLiteral("CodUS"), 7}}, {QStringLiteral("CodUS")});
  };
  EXPECT_EQ(escolhe(2)->value(QStringLiteral("CodUS")).toInt(), 2);
  EXPECT_EQ(escolhe(0)->value(QStringLiteral("CodUS")).toInt(), 1);  // nothing moved: the first
  db::execute(trans(), QStringLiteral("delete from USUARIO"));
  EXPECT_EQ(escolhe(0)->value(QStringLiteral("CodUS")).toInt(), 7);  // none to choose: unchanged
}
