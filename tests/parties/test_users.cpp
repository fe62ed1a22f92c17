// The user registry 049 and who may change the users.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/Registros.h"
#include "app/Access.h"
#include "app/RepFor001.h"
#include "app/Senha.h"
#include "patterns/Helpers.h"
#include "registry/parties/RepIteDet049.h"
#include "registry/parties/Usuarios.h"
#include "support/TestEnv.h"

using namespace patterns;

namespace {

// Works the user registry window and the rules on who may save or delete a user. usuario seeds
// USUSEN, codigo and senha fill the window, and linhas reads the table back as Linha values for
// comparison. The rules recusaGravacao and recusaExclusao are also called directly: a returned
// value is a refusal, an empty one means consent. In RESACE 0 is full access, 1 restricted and 2
// partly restricted. Logado is for the test in which the window must know who is logged in.
struct Linha {
  int cod;
  QString nome, senha, pasta;
  int codVen, resAce, naoMudVen;
};

class Users : public ::testing::Test {
 protected:
  void SetUp() override { inst.dm(); }
  db::Connection& main() { return inst.dm().main(); }
  void usuario(int cod, const char* nome, int resAce, int naoMudVen = 0) {
    // Each seeded user gets the password X, stored as a verifier, and the installation's own
    // folder, so saving one again has no folder to set up.
    db::Query q(main(), QStringLiteral("insert into USUSEN (CODUSU, NOME, SENHA, PASTA, CODVEN, RESACE, NAOMUDVEN) "
                                       "values (:C, :N, :S, 'C:\\RepPelm\\DadosFB\\', 0, :R, :M)"));
    q.bind(QStringLiteral("C"), cod)
        .bind(QStringLiteral("N"), QString::fromUtf8(nome))
        .bind(QStringLiteral("S"), app::senha::verificador(QStringLiteral("X")))
        .bind(QStringLiteral("R"), resAce)
        .bind(QStringLiteral("M"), naoMudVen)
        .exec();
  }
  QList<Linha> linhas() {
    QList<Linha> out;
    // The order matters: tests take users by position, so linhas()[0] is the lowest code.
    db::Query q(main(), QStringLiteral("select * from USUSEN order by CODUSU"));
    q.exec();
    while (q.next())
      out.push_back({q.toInt(QStringLiteral("CODUSU")), q.toText(QStringLiteral("NOME")),
                     q.toText(QStringLiteral("SENHA")), q.toText(QStringLiteral("PASTA")),
                     q.toInt(QStringLiteral("CODVEN")), q.toInt(QStringLiteral("RESACE")),
                     q.toInt(QStringLiteral("NAOMUDVEN"))});
    return out;
  }
  TRepForDet049& janela() {
    w = std::make_unique<TRepForDet049>();
    // The unique_ptr destroys the window, so closing must not.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    return *w;
  }
  void codigo(const QString& text) {
    w->Codigo->setFocus();
    // The field is not cleared first, so the typed code has to replace what is shown there, such
    // as INC or a refused 77.
    digita(w->Codigo, text);
    tecla(w->Codigo, Qt::Key_Return);
    processa();
  }
  void senha(const QString& s, const QString& confirma) {
    // The texts are set without key events, so callers write the passwords in capitals themselves.
    w->Senha->setText(s);
    w->Confirma->setText(confirma);
  }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  std::unique_ptr<TRepForDet049> w;
};

// The main window of the run, only so that a user can be logged in.
struct Logado {
  explicit Logado(testsupport::TestInstallation& inst, int codUsu) {
    // Taken before the main window is built, because building it can put another data module in
    // its place; the test's own is set back right after.
    data::DataModule* dm = data::DataModule::instance();
    main = std::make_unique<TRepFor001>();
    data::DataModule::setInstance(dm);  // the test's connected databases stay in use
    main->sessao().CodUsu = codUsu;
  }
  // Holds the session, so the user stays logged in only as long as this object lives.
  std::unique_ptr<TRepFor001> main;
};

}  // namespace

TEST_F(Users, ANewUserStoresAVerifierAndTheInstallationsFolder) {
  auto& u = janela();
  codigo(QString());
  EXPECT_EQ(u.Codigo->text(), QStringLiteral("INC"));
  // Sent as key events and in small letters on purpose: the fields turn name and password into
  // capitals while typing.
  digita(u.Nome, QStringLiteral("ana"));
  digita(u.Senha, QStringLiteral("abc1"));
  digita(u.Confirma, QStringLiteral("abc1"));
  EXPECT_EQ(u.Senha->text(), QStringLiteral("ABC1"));  // capitals, as the login types them
  u.GravaClick();
  const auto all = linhas();
  ASSERT_EQ(all.size(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(all[0].cod, 1);
  EXPECT_EQ(all[0].nome, QStringLiteral("ANA"));
  EXPECT_NE(all[0].senha, QStringLiteral("ABC1"));
  // The verifier belongs to the capital form, not to the "abc1" that was typed.
  EXPECT_TRUE(app::senha::confere(QStringLiteral("ABC1"), all[0].senha));
  EXPECT_EQ(all[0].pasta, QStringLiteral("C:\\RepPelm\\DadosFB\\"));
  EXPECT_EQ(all[0].resAce, 0);
  EXPECT_TRUE(dlg.records().isEmpty());  // same folder: nothing copied
  EXPECT_TRUE(u.Senha->text().isEmpty());
}

TEST_F(Users, AFolderOfItsOwnGetsACopyOnceAndBothBoxesGiveLevelTwo) {
  // A full-access user has to exist already, because the first user of an installation may not be
  // a restricted one.
  usuario(1, "ADMIN", 0);
  auto& u = janela();
  codigo(QString());
  u.Nome->setText(QStringLiteral("BETO"));
  senha(QStringLiteral("B1"), QStringLiteral("B1"));
  // Given without the closing backslash, which the save adds.
  u.Pasta->setText(QStringLiteral("C:\\RepPelm\\Beto"));
  u.ResAce->setChecked(true);
  u.ResAcePa->setChecked(true);
  u.GravaClick();
  const auto all = linhas();
  ASSERT_EQ(all.size(), 2) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(all[1].pasta, QStringLiteral("C:\\RepPelm\\Beto\\"));
  // The partial box wins over the other: both checked store 2, and 2 loads again as ResAcePa
  // alone.
  EXPECT_EQ(all[1].resAce, 2);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Arquivo copiado com sucesso")});
  // The test installation maps the folder C:\RepPelm\Beto to Beto below its own directory.
  const QString copia = inst.file(QStringLiteral("Beto/QUIMBPELMLOCAL_FB.FDB"));
  EXPECT_TRUE(QFile::exists(copia));
  EXPECT_TRUE(data::DataModule::instance()->local().isOpen());  // reopened after the copy

  // saved again: the file is there, nothing is copied
  dlg.clear();
  // The save emptied the window, so the second save needs the user loaded again, this time with
  // the folder he now has.
  codigo(QStringLiteral("2"));
  EXPECT_TRUE(u.ResAcePa->isChecked());
  EXPECT_FALSE(u.ResAce->isChecked());
  u.GravaClick();
  EXPECT_TRUE(dlg.records().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Users, SavingWithoutTypingAPasswordKeepsTheStoredOneAndLoadingShowsNone) {
  // The two users differ in NAOMUDVEN, so loading the second shows that the box is also unchecked
  // again and does not keep the first one's state.
  usuario(1, "ADMIN", 0, 1);
  usuario(2, "CAIO", 0, 0);
  const QString antes = linhas()[0].senha;
  auto& u = janela();
  codigo(QStringLiteral("1"));
  EXPECT_EQ(u.Nome->text(), QStringLiteral("ADMIN"));
  EXPECT_TRUE(u.Senha->text().isEmpty());
  EXPECT_TRUE(u.NaoMudVen->isChecked());
  u.Nome->setText(QStringLiteral("ADMINISTRADOR"));
  u.GravaClick();
  EXPECT_EQ(linhas()[0].nome, QStringLiteral("ADMINISTRADOR"));
  // A verifier has a new salt each time, so an identical text proves the stored one was not
  // written anew, not even from the same password.
  EXPECT_EQ(linhas()[0].senha, antes);
  codigo(QStringLiteral("2"));
  EXPECT_FALSE(u.NaoMudVen->isChecked());
  // the grid narrows to the name being shown
  EXPECT_EQ(u.DBGrid1->rows()->rowCount(), 1);
}

TEST_F(Users, BadInputIsRefusedAndNothingIsWritten) {
  usuario(1, "ADMIN", 0);
  const auto antes = linhas();
  auto& u = janela();
  // passwords that do not match
  codigo(QString());
  u.Nome->setText(QStringLiteral("DORA"));
  senha(QStringLiteral("AAA"), QStringLiteral("AAB"));
  u.GravaClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Confirmação   não bate com a SENHA "));
  // a new user without a password
  senha(QString(), QString());
  u.GravaClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("INFORME A SENHA DO USUÁRIO"));
  EXPECT_EQ(linhas().size(), antes.size());
  // an unknown user code, an unknown salesperson
  codigo(QStringLiteral("77"));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Código Inexiste"));
  EXPECT_TRUE(u.Codigo->hasFocus());
  codigo(QStringLiteral("1"));
  u.CodVen->setFocus();
  digita(u.CodVen, QStringLiteral("55"));
  tecla(u.CodVen, Qt::Key_Return);
  processa();
  // The salesperson's code is checked when its field is left, before any save, and the focus goes
  // back to it.
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Registro Inexiste!"));
  EXPECT_TRUE(u.CodVen->hasFocus());
  EXPECT_EQ(linhas().size(), antes.size());
  // The row loaded last was never saved, so the administrator's verifier must be the same text as
  // at the start.
  EXPECT_EQ(linhas()[0].senha, antes[0].senha);
}

TEST_F(Users, WhoMayChangeWhom) {
  // One full-access user, two partly restricted and one restricted; only PARCIAL is also
  // restricted on orders. As ADMIN is the single full-access user, lowering or deleting him is
  // what the last-one rule catches.
  usuario(1, "ADMIN", 0);
  usuario(2, "PARCIAL", 2, 1);
  usuario(3, "RESTRITO", 1);
  usuario(4, "OUTRO", 2);
  using registry::usuarios::recusaExclusao;
  using registry::usuarios::recusaGravacao;
  using U = registry::usuarios::Usuario;
  struct Case {
    int quem;
    // Code, level and restriction on orders as they would be saved; code 0 stands for a user not
    // yet stored.
    U u;
    bool recusa;
    const char* porque;
  } cases[] = {
      {0, {4, 0, 0}, false, "nobody logged in (no users yet)"},
      {1, {2, 0, 0}, false, "full access changes anybody"},
      {3, {3, 1, 0}, true, "restricted changes nobody, not even himself"},
      {2, {2, 0, 1}, true, "partial cannot raise his own level"},
      {2, {4, 0, 0}, true, "partial cannot give full access"},
      {2, {1, 2, 0}, true, "partial cannot touch a full-access user"},
      {2, {4, 1, 0}, false, "partial may restrict another partial user"},
      {2, {2, 2, 0}, true, "partial cannot lift his own restriction on orders"},
      {2, {2, 1, 1}, false, "partial may restrict himself further"},
      {2, {0, 2, 0}, false, "partial may create a restricted user"},
      {1, {1, 1, 0}, true, "the last full access stays"},
  };
  // Nothing is saved between the cases, so each is judged against the same four rows. User 2 is
  // stored with level 2 and restriction 1: {2, 2, 0} drops the restriction and is refused, while
  // {2, 1, 1} keeps it and goes to the stricter level 1, which is allowed.
  for (const auto& c : cases)
    EXPECT_EQ(recusaGravacao(main(), c.quem, c.u).has_value(), c.recusa) << c.porque;
  // The logged-in user comes first and the one to be deleted second.
  EXPECT_TRUE(recusaExclusao(main(), 2, 1).has_value());    // partial deletes no full-access user
  EXPECT_FALSE(recusaExclusao(main(), 2, 4).has_value());
  EXPECT_TRUE(recusaExclusao(main(), 3, 4).has_value());    // restricted deletes nobody
  EXPECT_TRUE(recusaExclusao(main(), 1, 1).has_value());    // the last full access stays
  EXPECT_TRUE(recusaGravacao(main(), 77, {4, 1, 0}).has_value());  // a logged-in user whose row is gone
}

TEST_F(Users, TheFirstUserCannotBeRestrictedAndTheOnlyUserMayBeDeleted) {
  using registry::usuarios::recusaGravacao;
  // The table is still empty, so a restricted first user would leave nobody with full access.
  EXPECT_TRUE(recusaGravacao(main(), 0, {0, 1, 0}).has_value());
  EXPECT_FALSE(recusaGravacao(main(), 0, {0, 0, 0}).has_value());
  usuario(1, "SO", 0);
  // The last full access may go when no other user remains: the table is then empty again, as
  // before the first user. With others left, the same deletion is refused.
  EXPECT_FALSE(registry::usuarios::recusaExclusao(main(), 0, 1).has_value());
}

TEST_F(Users, AUserWhoseLevelWasNeverSetCountsAsFullAccess) {
  using registry::usuarios::recusaExclusao;
  using registry::usuarios::recusaGravacao;
  usuario(1, "ADMIN", 0);
  usuario(2, "ANTIGO", 0);
  // usuario writes a number for the level, so the null has to be set afterwards.
  db::execute(main(), QStringLiteral("update USUSEN set RESACE = null where CODUSU = 2"));
  // User 1 asks to lower himself to level 1. That is allowed as long as user 2, whose level is
  // null, counts as full access.
  EXPECT_FALSE(recusaGravacao(main(), 1, {1, 1, 0}).has_value());  // 2 keeps full access
  EXPECT_FALSE(recusaExclusao(main(), 1, 1).has_value());
  db::execute(main(), QStringLiteral("update USUSEN set RESACE = 1 where CODUSU = 2"));
  // User 2 is now restricted, so the same two requests would take away the last full access and
  // are refused.
  EXPECT_TRUE(recusaGravacao(main(), 1, {1, 1, 0}).has_value());
  EXPECT_TRUE(recusaExclusao(main(), 1, 1).has_value());
}

TEST_F(Users, APartiallyRestrictedUserCannotRaiseHisOwnLevelInTheWindow) {
  usuario(1, "ADMIN", 0);
  usuario(2, "PARCIAL", 2);
  // Logged in before the window is opened, so the window finds user 2 in the session.
  Logado logado(inst, 2);
  auto& u = janela();
  codigo(QStringLiteral("2"));
  ASSERT_TRUE(u.ResAcePa->isChecked());
  // With neither box checked the level would be 0, that is full access.
  u.ResAcePa->setChecked(false);
  u.GravaClick();
  ASSERT_FALSE(dlg.texts().isEmpty());
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("ACESSO RESTRITO!!")));
  EXPECT_EQ(linhas()[1].resAce, 2);
  // nor delete the administrator
  dlg.clear();
  // Loading user 2 narrowed the grid to his name, so the whole table is opened again. Ordered by
  // CODUSU, its first row is the administrator, and EliminaClick works on the row the grid stands
  // on.
  u.DBGrid1->open(app::registros::lista(QStringLiteral("USUSEN"), {}, {QStringLiteral("CODUSU")}));
  u.DBGrid1->first();
  u.EliminaClick();
  EXPECT_EQ(linhas().size(), 2);
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("ACESSO RESTRITO!!")));
}

TEST_F(Users, AnOlderTableGetsItsColumnAndRoomForTheVerifier) {
  db::execute(main(), QStringLiteral("drop table USUSEN"));
  // SENHA has room for six characters only and NAOMUDVEN does not exist. Opening the window below
  // has to put both right, or the save would fail on the missing column or the long verifier.
  db::execute(main(), QStringLiteral(
                          "create table USUSEN (CODUSU INTEGER not null, NOME VARCHAR(30), SENHA VARCHAR(6), NIVEL "
                          "INTEGER, PASTA VARCHAR(200), RECEBEAVISOPEDIDOS INTEGER, CODVEN INTEGER, NAOALTERAPEDIDO "
                          "INTEGER, NAOVISIVELPRECOCUSTO INTEGER, RESACE INTEGER, NAOALTERAPERCOM INTEGER, "
                          "NAOALTERAVALORPEDIDO INTEGER, primary key (CODUSU))"));
  auto& u = janela();
  EXPECT_TRUE(main().hasColumn(QStringLiteral("USUSEN"), QStringLiteral("NAOMUDVEN")));
  codigo(QString());
  u.Nome->setText(QStringLiteral("ANA"));
  // Seven letters are given and the field keeps six, so the verifier is made from SEGRED.
  senha(QStringLiteral("SEGREDO"), QStringLiteral("SEGREDO"));
  u.GravaClick();
  ASSERT_EQ(linhas().size(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(app::senha::confere(QStringLiteral("SEGRED"), linhas()[0].senha));  // at most 6 typed
}
