// The login panel of the main window, the user's own local database, and
// the access check before restricted windows.
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QAbstractButton>
#include <gtest/gtest.h>

#include "app/Access.h"
#include "app/Login.h"
#include "app/RepFor001.h"
#include "app/Senha.h"
#include "data/Parametro.h"
#include "patterns/Helpers.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Widgets.h"
#include "registry/parties/RepIteDet161.h"
#include "support/TestEnv.h"

using namespace patterns;

namespace {

// Tests seed USUSEN rows first, start the window with inicia(), then choose a row with escolhe()
// and type into the password field. Both databases and scripted dialogs belong to the fixture, so
// every test starts from its own installation.
class Login : public ::testing::Test {
 protected:
  db::Connection& main() { return inst.dm().main(); }
  // A user; a verifier is stored unless plain (a row of an earlier installation).
  void usuario(int cod, const char* nome, const QString& senha, int resAce = 0, const QString& pasta = QString(),
               bool plain = false) {
    // NAOMUDVEN is 1 for every user made here; the first test expects NMV to be 1 after such a
    // login.
    db::Query q(main(), QStringLiteral("insert into USUSEN (CODUSU, NOME, SENHA, PASTA, RESACE, NAOMUDVEN) "
                                       "values (:C, :N, :S, :P, :R, 1)"));
    q.bind(QStringLiteral("C"), cod)
        .bind(QStringLiteral("N"), QString::fromUtf8(nome))
        .bind(QStringLiteral("S"), plain ? senha : app::senha::verificador(senha))
        .bind(QStringLiteral("P"), pasta.isEmpty() ? QStringLiteral("C:\\RepPelm\\DadosFB\\") : pasta)
        .bind(QStringLiteral("R"), resAce)
        .exec();
  }
  void inicia() {
    w = std::make_unique<TRepFor001>();
    w->show();
    // Startup goes on in the event loop after show(), so events are pumped until JaFez changes or
    // the start fails. The 200 rounds keep a stuck start from hanging the run; running out of them
    // is no failure here, and the test's own expectations have to notice it.
    for (int i = 0; i < 200 && w->JaFez == 0 && !w->startFailed(); ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    processa();
  }
  // The row is the zero-based position in the panel's list, not CODUSU: escolhe(1) picks user 2 in
  // the first test.
  void escolhe(int row) {
    w->DBGrid2->setCurrentIndex(w->QUsuSen()->index(row, 0));
    w->PassTxtUsu->setFocus();
  }
  void TearDown() override {
    // The window is null once a test has reset it, and a failed start is not closed again. UsuCan
    // is set before close() because that is the state in which the cancel test sees the window
    // close without a modal dialog.
    if (w && !w->startFailed()) {
      w->UsuCan = 1;
      w->close();
    }
  }
  // Members are destroyed in reverse order, so the window goes first, while the dialogs and the
  // installation declared above it still exist. Keep w last.
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  std::unique_ptr<TRepFor001> w;
};

}  // namespace

TEST_F(Login, TheSecondUserLogsInWithHisWholePasswordOnly) {
  usuario(1, "ANA", QStringLiteral("AAA111"));
  usuario(2, "BETO", QStringLiteral("SOL12"));
  inicia();
  ASSERT_TRUE(w->TelUsuSen->isVisible());
  EXPECT_FALSE(w->Tela1->isVisible());
  // Two users are seeded and ConUsu is still 1, so it is not the number of users.
  EXPECT_EQ(w->sessao().ConUsu, 1);
  // the panel's rows hold no password verifiers
  EXPECT_EQ(w->QUsuSen()->fieldIndex(QStringLiteral("SENHA")), -1);
  escolhe(1);
  digita(w->PassTxtUsu, QStringLiteral("sol1"));  // a prefix, typed in small letters
  EXPECT_EQ(w->PassTxtUsu->text(), QStringLiteral("SOL1"));
  // CodUsu 0 means nobody is logged in. The text is checked as it changes, without Enter: SOL1
  // leaves it at 0 and the final 2 makes it 2.
  EXPECT_EQ(w->sessao().CodUsu, 0);
  EXPECT_TRUE(w->TelUsuSen->isVisible());
  digita(w->PassTxtUsu, QStringLiteral("2"));
  EXPECT_EQ(w->sessao().CodUsu, 2);
  EXPECT_EQ(w->sessao().NomUsu, QStringLiteral("BETO"));
  EXPECT_EQ(w->LBNomUsu->text(), QStringLiteral("BETO"));
  EXPECT_EQ(w->NMV, 1);
  EXPECT_FALSE(w->TelUsuSen->isVisible());
  EXPECT_TRUE(w->Tela1->isVisible());
  EXPECT_TRUE(w->RodaPeTela1->isVisible());
  EXPECT_TRUE(w->Timer1->isActive());
  EXPECT_TRUE(w->PassTxtUsu->text().isEmpty());  // the password does not stay on screen
  EXPECT_TRUE(dlg.records().isEmpty());
}

TEST_F(Login, OneCharacterMoreDoesNotLogInAndDeletingItBackDoes) {
  usuario(1, "ANA", QStringLiteral("LUA"));
  inicia();
  escolhe(0);
  // insert() changes the text once, from empty to LUAX. Typed key by key it would pass through
  // LUA, which is the right password, and log in before the X.
  w->PassTxtUsu->insert(QStringLiteral("luax"));  // pasted at once
  EXPECT_EQ(w->PassTxtUsu->text(), QStringLiteral("LUAX"));
  EXPECT_EQ(w->sessao().CodUsu, 0);
  EXPECT_TRUE(w->TelUsuSen->isVisible());
  QTest::keyClick(w->PassTxtUsu, Qt::Key_Backspace);
  EXPECT_EQ(w->sessao().CodUsu, 1);
}

TEST_F(Login, AnotherUsersPasswordDoesNotLogIn) {
  usuario(1, "ANA", QStringLiteral("AAA"));
  usuario(2, "BETO", QStringLiteral("BBB"));
  inicia();
  escolhe(0);
  // BBB is a valid password, but of the other row; it must be compared with the chosen user's
  // only.
  digita(w->PassTxtUsu, QStringLiteral("BBB"));
  EXPECT_EQ(w->sessao().CodUsu, 0);
  QTest::keyClick(w->PassTxtUsu, Qt::Key_Escape);  // back to the grid
  EXPECT_TRUE(w->DBGrid2->hasFocus());
}

TEST_F(Login, APasswordKeptAsTypedByAnEarlierInstallationBecomesAVerifier) {
  // The row holds abc in small letters while the field turns typing into capitals, so the login
  // has to match ABC with abc. The verifier that replaces it accepts ABC.
  usuario(1, "ANA", QStringLiteral("abc"), 0, QString(), true);
  inicia();
  escolhe(0);
  digita(w->PassTxtUsu, QStringLiteral("abc"));
  ASSERT_EQ(w->sessao().CodUsu, 1);
  const QString stored =
      db::scalar(main(), QStringLiteral("select SENHA from USUSEN where CODUSU = 1"))->toString();
  EXPECT_TRUE(app::senha::ehVerificador(stored));
  EXPECT_TRUE(app::senha::confere(QStringLiteral("ABC"), stored));
}

TEST_F(Login, CancelaEndsTheProgramWithoutTheBackupReminder) {
  usuario(1, "ANA", QStringLiteral("AAA"));
  inicia();
  // Escape depends on the focus: in the password field it returns to the grid, and on the grid it
  // cancels the program.
  w->DBGrid2->setFocus();
  QTest::keyClick(w->DBGrid2, Qt::Key_Escape);
  EXPECT_EQ(w->UsuCan, 1);
  EXPECT_FALSE(w->isVisible());
  for (const auto& r : dlg.records()) EXPECT_NE(r.kind, ui::Dialogs::Kind::Modal);
  // Destroys the cancelled window here and leaves w null, so TearDown does not close it a second
  // time.
  w.reset();
}

TEST_F(Login, AUserFolderWithoutItsDatabaseGetsACopyAndTheLocalConnectionMoves) {
  usuario(1, "ANA", QStringLiteral("AAA"), 0, QStringLiteral("C:\\RepPelm\\Usuarios\\Ana\\"));
  inicia();
  escolhe(0);
  digita(w->PassTxtUsu, QStringLiteral("AAA"));
  ASSERT_EQ(w->sessao().CodUsu, 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const QString copia = inst.file(QStringLiteral("Usuarios/Ana/QUIMBPELMLOCAL_FB.FDB"));
  EXPECT_TRUE(QFile::exists(copia));
  // cleanPath removes doubled separators and dot segments, so two spellings of the same file
  // compare equal.
  EXPECT_EQ(QDir::cleanPath(data::DataModule::instance()->local().database()), QDir::cleanPath(copia));
  EXPECT_TRUE(w->Timer1->isActive());
}

TEST_F(Login, AUsersOwnDatabaseGivesHisSettingsAndIsNotOverwritten) {
  // the user's folder already holds a local database with settings of its own
  const QString pasta = inst.file(QStringLiteral("Usuarios/Beto"));
  QDir().mkpath(pasta);
  const QString arquivo = pasta + QStringLiteral("/QUIMBPELMLOCAL_FB.FDB");
  ASSERT_TRUE(QFile::copy(inst.file(QStringLiteral("DadosFB/QUIMBPELMLOCAL_FB.FDB")), arquivo));
  // QFile::copy also copies the permissions of the source, so write access is granted explicitly
  // before options are stored in the copy.
  QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  {
    data::prepareFirebird();
    // A connection with its own name keeps this setup apart from the program's connections. It is
    // closed before the login opens the same file.
    db::Connection c(QStringLiteral("PastaBeto"));
    c.open(arquivo, QStringLiteral("masterkey"));
    QString par(100, QLatin1Char('0'));
    data::parametro::set(par, 38, QLatin1Char('S'));  // a salesperson's installation
    data::parametro::set(par, 42, QLatin1Char('S'));
    data::parametro::ensureRow(c, 1, 100);
    data::parametro::store(c, 1, par);
    c.close();
  }
  // This folder has no final backslash, unlike Ana's, and must still lead to the same file.
  usuario(1, "BETO", QStringLiteral("BBB"), 0, QStringLiteral("C:\\RepPelm\\Usuarios\\Beto"));
  inicia();
  // 0 before the login and 1 after it shows that the settings were read again from the user's own
  // database.
  EXPECT_EQ(w->sessao().SouPreposto, 0);
  escolhe(0);
  digita(w->PassTxtUsu, QStringLiteral("BBB"));
  ASSERT_EQ(w->sessao().CodUsu, 1);
  EXPECT_EQ(w->sessao().SouPreposto, 1);
  EXPECT_EQ(data::parametro::at(w->sessao().Par, 38), QLatin1Char('S'));
  EXPECT_EQ(QDir::cleanPath(data::DataModule::instance()->local().database()), QDir::cleanPath(arquivo));
}

TEST_F(Login, AFolderWhoseDatabaseCannotBeOpenedEndsTheProgramWithTheMessage) {
  const QString pasta = inst.file(QStringLiteral("Usuarios/Caio"));
  QDir().mkpath(pasta);
  QFile lixo(pasta + QStringLiteral("/QUIMBPELMLOCAL_FB.FDB"));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  // The file exists, so no copy replaces it, but its content is plain text and it cannot be opened
  // as a database.
  lixo.write("isto nao e um banco de dados");
  lixo.close();
  usuario(1, "CAIO", QStringLiteral("CCC"), 0, QStringLiteral("C:\\RepPelm\\Usuarios\\Caio\\"));
  inicia();
  escolhe(0);
  digita(w->PassTxtUsu, QStringLiteral("CCC"));
  processa();
  EXPECT_TRUE(w->startFailed());
  ASSERT_FALSE(dlg.records().isEmpty());
  EXPECT_EQ(dlg.records().last().text,
            QStringLiteral("ERRO!!! - USUÁRIO OU PASTA INCORRETA - C:\\RepPelm\\Usuarios\\Caio\\"
                           "QUIMBPELMLOCAL_FB.FDB - VERIFIQUE"));
  EXPECT_FALSE(w->Timer1->isActive());
}

TEST(LoginFolder, AnExistingDatabaseIsNeverOverwritten) {
  testsupport::TestInstallation inst;
  const QString pasta = inst.file(QStringLiteral("U1"));
  QDir().mkpath(pasta);
  QFile f(pasta + QStringLiteral("/QUIMBPELMLOCAL_FB.FDB"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("meu");
  // Closing writes out the buffered bytes before preparaPasta looks at the file, and lets f be
  // opened again for reading.
  f.close();
  EXPECT_EQ(app::login::preparaPasta(QStringLiteral("C:\\RepPelm\\U1\\"), QStringLiteral("C:\\RepPelm\\DadosFB\\")),
            app::login::Preparo::JaExistia);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("meu"));
  // Nothing creates the source folder Nada, so there is no database to copy.
  EXPECT_EQ(app::login::preparaPasta(QStringLiteral("C:\\RepPelm\\U2\\"), QStringLiteral("C:\\RepPelm\\Nada\\")),
            app::login::Preparo::FalhaNaCopia);
  EXPECT_TRUE(app::login::mesmaPasta(QStringLiteral("C:\\RepPelm\\DadosFB\\"), QStringLiteral("C:\\RepPelm\\DadosFB")));
  EXPECT_FALSE(app::login::mesmaPasta(QStringLiteral("C:\\RepPelm\\U1\\"), QStringLiteral("C:\\RepPelm\\DadosFB\\")));
}

// --- access rights

TEST_F(Login, RestrictedWindowsFollowTheUsersLevel) {
  usuario(1, "TOTAL", QStringLiteral("T"), 0);
  usuario(2, "RESTRITO", QStringLiteral("R"), 1);
  usuario(3, "PARCIAL", QStringLiteral("P"), 2);
  usuario(4, "ESTRANHO", QStringLiteral("E"), 7);
  // RESACE is left null, and the cases expect this user to be treated like level 0.
  db::execute(main(), QStringLiteral("insert into USUSEN (CODUSU, NOME, SENHA) values (5, 'VAZIO', 'x')"));
  inicia();
  struct Case {
    int codUsu;
    int janela;
    bool abre;
    int nega;
    bool mensagem;
  } cases[] = {
      {1, 49, true, 0, false},  {2, 49, false, 1, true}, {2, 45, false, 1, true}, {2, 179, false, 1, true},
      {3, 49, true, 2, false},  {3, 45, true, 2, false}, {4, 49, false, 1, true},  {5, 49, true, 0, false},
      {99, 49, false, 1, true},  // a user whose row is gone
      {0, 49, true, 0, false},   // nobody logged in
  };
  for (const auto& c : cases) {
    dlg.clear();
    // The user is set directly, without a login, since podeAbrir works from the session's CodUsu.
    w->sessao().CodUsu = c.codUsu;
    EXPECT_EQ(app::podeAbrir(c.janela), c.abre) << c.codUsu << " " << c.janela;
    EXPECT_EQ(w->sessao().NegaAcesso, c.nega) << c.codUsu;
    EXPECT_EQ(dlg.texts() == QStringList{QStringLiteral("ACESSO RESTRITO!!")}, c.mensagem) << c.codUsu;
  }
  // windows that are not checked open for everybody, without a check
  w->sessao().CodUsu = 2;
  // User 2 is refused window 49 above, so these windows opening for him, with NegaAcesso still 0,
  // shows that no level was applied.
  w->sessao().NegaAcesso = 0;
  dlg.clear();
  for (int janela : {21, 12, 13, 161, 8}) EXPECT_TRUE(app::podeAbrir(janela)) << janela;
  EXPECT_TRUE(dlg.records().isEmpty());
  EXPECT_EQ(w->sessao().NegaAcesso, 0);
}

TEST_F(Login, AnUnreadableLevelDenies) {
  usuario(1, "ANA", QStringLiteral("A"), 0);
  inicia();
  EXPECT_EQ(app::nivelAcesso(main(), 1), app::AcessoTotal);
  db::Connection vazia(QStringLiteral("SemTabela"));  // a connection that cannot run the query
  EXPECT_EQ(app::nivelAcesso(vazia, 1), app::AcessoRestrito);
  // User 0 gets full access even on the connection that fails for user 1.
  EXPECT_EQ(app::nivelAcesso(vazia, 0), app::AcessoTotal);
}

// --- the firm worked for

TEST_F(Login, ChoosingAnotherFirmKeepsItAndItsSettingsForTheNextWindows) {
  auto& trans = inst.dm().trans();
  db::execute(trans, QStringLiteral("insert into USUARIO (CODIGO, NOME) values (1, 'ALFA')"));
  db::execute(trans, QStringLiteral("insert into USUARIO (CODIGO, NOME) values (2, 'BETA')"));
  QString par2(100, QLatin1Char('0'));
  // Option positions count from 1 and string indexes from 0, so position 52 is index 51.
  par2[52 - 1] = QLatin1Char('S');
  data::parametro::ensureRow(inst.dm().local(), 2, 100);
  data::parametro::store(inst.dm().local(), 2, par2);
  inicia();  // no users: straight to the customer list
  ASSERT_EQ(w->sessao().CodUS, 1);
  // Set before the click, because it plays the user while the modal dialog is up: it finds firm 2
  // in the grid and confirms with Enter.
  dlg.onModal = [](QDialog* d) {
    d->show();
    auto* g = d->findChild<ui::DataGrid*>(QStringLiteral("DBGrid4"));
    g->locate(QStringLiteral("CODIGO"), 2);
    QTest::keyClick(g, Qt::Key_Return);
    return 0;
  };
  // the footer's "Muda Representante"
  auto* muda = w->findChild<QAbstractButton*>(QStringLiteral("SBMudRep"));
  ASSERT_NE(muda, nullptr);
  muda->click();
  EXPECT_EQ(w->sessao().CodUS, 2);
  EXPECT_EQ(w->sessao().Par, par2);
  // Called directly to repeat what happens when the window is activated again, which must not
  // bring firm 1 back.
  w->FormActivate();  // back on the main window: the firm stays
  EXPECT_EQ(w->sessao().CodUS, 2);
  EXPECT_EQ(w->sessao().firma.toText("NOME"), QStringLiteral("BETA"));
}
