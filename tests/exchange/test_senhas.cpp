// The stored passwords at every workstation of an office: two program
// folders on one installation (the main and transfer databases of the
// first, a local database each), as each workstation of a server
// installation has, driven through 043 and 066 as a user does.
#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "../patterns/Helpers.h"
#include "ServidorFtp.h"
#include "data/Records.h"
#include "exchange/RepIteDet043.h"
#include "exchange/Servidor.h"
#include "exchange/celular/Celular.h"
#include "mail/Configuracao.h"
#include "mail/RepIteDet066.h"
#include "mail/SenhaEmail.h"
#include "platform/db/Db.h"
#include "platform/shell/Shell.h"
#include "support/TestEnv.h"

namespace troca {
namespace {

const QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void clica(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
  patterns::processa();
}

void digitaEm(QLineEdit* campo, const QString& texto) {
  campo->setFocus(Qt::MouseFocusReason);
  campo->selectAll();
  patterns::digita(campo, texto);
}

QByteArray chaveAoAcaso() {
  QByteArray k(crypto_secretbox_KEYBYTES, '\0');
  randombytes_buf(k.data(), size_t(k.size()));
  return k;
}

// A password as an earlier version stored it, protected with the
// workstation's own key.
QString protegidaCom(const QByteArray& k, const QString& senha) {
  const QByteArray texto = senha.toUtf8();
  QByteArray saida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + texto.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(saida.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(texto.constData()),
                        quint64(texto.size()), nonce, reinterpret_cast<const unsigned char*>(k.constData()));
  return QStringLiteral("RPS1:") + QString::fromLatin1(saida.toBase64());
}

const QString kSenhaFtpIlegivel = QStringLiteral("A SENHA DO FTP GRAVADA NÃO PÔDE SER LIDA NESTA ESTAÇÃO");

class Escritorio : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GE(sodium_init(), 0);
    a.dm();
    QDir(b.path()).mkpath(QStringLiteral("DadosFB"));
    const QString local = b.filePath(QStringLiteral("DadosFB/QUIMBPELMLOCAL_FB.FDB"));
    ASSERT_TRUE(QFile::copy(testsupport::templateDir() + QStringLiteral("/DadosFB/QUIMBPELMLOCAL_FB.FDB"), local));
    QFile::setPermissions(local, kSoDono);
    QFile arq(b.filePath(QStringLiteral("ArqDir.txt")));
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    for (const QString& linha : {a.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB")),
                                 a.file(QStringLiteral("DadosFB/QUIMBPELMTRANS_FB.FDB")),
                                 QStringLiteral("C:\\RepPelm\\DadosFB\\QUIMBPELMLOCAL_FB.FDB"), QString(),
                                 QStringLiteral("\\Dropbox\\"), QStringLiteral("AtualizacaoRemotaPelm"),
                                 QStringLiteral("C:\\RepPelm")})
      arq.write(linha.toUtf8() + "\r\n");
    arq.close();
    naB();
    dmB.connect(*data::readArqDir(b.path()), QStringLiteral("masterkey"));
    naA();
  }
  void TearDown() override { naA(); }

  void em(const QString& pasta, data::DataModule& dm) {
    qputenv("REPPELM_HOME", pasta.toLocal8Bit());
    QDir::setCurrent(pasta);
    data::DataModule::setInstance(&dm);
  }
  void naA() { em(a.folder(), a.dm()); }
  void naB() { em(b.path(), dmB); }

  QString senhaGuardada() {
    return db::scalar(a.dm().trans(), QStringLiteral("select SENHA from CONREM where CODIGO = 1")).value_or(QVariant()).toString();
  }
  QString senhaDoEmailGuardada() {
    return db::scalar(a.dm().main(), QStringLiteral("select SENHA from CONFEMAIL where USUARIO = 'SEM USUARIO'"))
        .value_or(QVariant())
        .toString();
  }
  bool disse(const QString& parte) const {
    for (const QString& t : dlg.texts())
      if (t.contains(parte)) return true;
    return false;
  }
  static mail::ConfEmail email(const QString& senha) {
    mail::ConfEmail c;
    c.usuario = QStringLiteral("SEM USUARIO");
    c.porta = 587;
    c.email = QStringLiteral("vendas@avila.com.br");
    c.smtp = QStringLiteral("smtp.avila.com.br");
    c.servidor = mail::Proprio;
    c.senha = senha;
    return c;
  }
  // 043 opened at the workstation at work, and what its FTP fields show.
  TRepForDet043* abre043() {
    auto* r = new TRepForDet043;
    patterns::abre(r);
    return r;
  }
  void fecha(QWidget* w) {
    w->close();
    patterns::processa();
  }

  testsupport::TestInstallation a;
  QTemporaryDir b;
  data::DataModule dmB;
  testsupport::ScriptedDialogs dlg;
};

// Saved at one workstation through 043 and 066, each password works at the
// other: 043 there shows it and connects with it; the mail password typed
// again there is the one the first reads. The office's key lives beside
// the shared databases, owner-only, and in no settings file.
TEST_F(Escritorio, SenhaGravadaNumaEstacaoServeEmTodas) {
  const QString senha = QStringLiteral("S3nh@#!$%&*+=?,;()");
  ServidorFtp servidor(true, QString(), QString(), senha);
  auto* r = abre043();
  digitaEm(r->campos.HostTxt, QStringLiteral("127.0.0.1"));
  digitaEm(r->campos.PortTxt, QString::number(servidor.porta()));
  digitaEm(r->campos.PassTxt, senha);
  clica(r->campos.BitBtn2);
  fecha(r);
  mail::gravaConfiguracao(a.dm().main(), email(QStringLiteral("Mail#A")), std::nullopt);
  EXPECT_TRUE(senhaGuardada().startsWith(QStringLiteral("RPS1:")));
  EXPECT_FALSE(senhaGuardada().contains(QStringLiteral("S3nh")));

  naB();
  r = abre043();
  EXPECT_EQ(r->campos.PassTxt->text(), senha);
  clica(r->campos.ConnectButton);
  EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Conectado"));
  fecha(r);
  const auto lida = mail::leConfiguracao(dmB.main(), QStringLiteral("SEM USUARIO"));
  ASSERT_TRUE(lida);
  EXPECT_FALSE(lida->senhaIlegivel);
  EXPECT_EQ(lida->senha, QStringLiteral("Mail#A"));
  auto* w = new TRepForDet066;
  patterns::abre(w);
  digitaEm(w->Senha, QStringLiteral("Mail#B"));
  clica(w->Grava);
  fecha(w);
  EXPECT_TRUE(dlg.texts().filter(QStringLiteral("NÃO PÔDE SER LIDA")).isEmpty()) << dlg.texts().join(u'\n').toStdString();

  naA();
  EXPECT_EQ(mail::leConfiguracao(a.dm().main(), QStringLiteral("SEM USUARIO"))->senha, QStringLiteral("Mail#B"));
  const QFileInfo chave(mail::senha::arquivoDaChave());
  EXPECT_EQ(chave.absolutePath(), a.file(QStringLiteral("DadosFB")));
  EXPECT_TRUE(chave.isFile());
  EXPECT_EQ(chave.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                   QFileDevice::WriteOther),
            QFileDevice::Permissions());
  for (const QString& pasta : {a.folder(), b.path()}) {
    QSettings ini(QDir(pasta).filePath(QStringLiteral("reppelm.ini")), QSettings::IniFormat);
    EXPECT_FALSE(ini.contains(QStringLiteral("Email/Chave"))) << pasta.toStdString();
  }
}

// Two workstations of an earlier version, each with its own key in its
// reppelm.ini and passwords protected with it: the first to start moves its
// key to the shared file, the second adds its own there as a former key, and
// every password either saved stays readable at both.
TEST_F(Escritorio, ChavesAntigasDeDuasEstacoesSeJuntam) {
  ServidorFtp servidor;
  const QByteArray ka = chaveAoAcaso(), kb = chaveAoAcaso();
  shell::Settings::setValue(QStringLiteral("Email/Chave"), QString::fromLatin1(ka.toBase64()));
  data::Records(a.dm().trans())
      .insert("CONREM", {{"CODIGO", 1},
                         {"SERVIDOR", "127.0.0.1"},
                         {"PORTA", servidor.porta()},
                         {"USUARIO", ServidorFtp::usuario()},
                         {"SENHA", protegidaCom(ka, ServidorFtp::senha())}});
  naB();
  shell::Settings::setValue(QStringLiteral("Email/Chave"), QString::fromLatin1(kb.toBase64()));
  shell::Settings::setValue(QStringLiteral("Celular/Senha"), protegidaCom(kb, QStringLiteral("cel!B")));
  data::Records(dmB.main())
      .insert("CONFEMAIL", {{"USUARIO", "SEM USUARIO"}, {"EMAIL", "vendas@avila.com.br"},
                            {"SENHA", protegidaCom(kb, QStringLiteral("Mail#B"))}});

  naA();
  auto* r = abre043();
  EXPECT_EQ(r->campos.PassTxt->text(), ServidorFtp::senha());
  fecha(r);
  naB();
  r = abre043();
  EXPECT_EQ(r->campos.PassTxt->text(), ServidorFtp::senha());
  clica(r->campos.ConnectButton);
  EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Conectado"));
  fecha(r);
  EXPECT_EQ(exchange::celular::conta().senha, QStringLiteral("cel!B"));
  EXPECT_EQ(mail::leConfiguracao(dmB.main(), QStringLiteral("SEM USUARIO"))->senha, QStringLiteral("Mail#B"));
  naA();
  EXPECT_EQ(mail::leConfiguracao(a.dm().main(), QStringLiteral("SEM USUARIO"))->senha, QStringLiteral("Mail#B"));
  EXPECT_FALSE(shell::Settings::value(QStringLiteral("Email/Chave")).isValid());
  naB();
  EXPECT_FALSE(shell::Settings::value(QStringLiteral("Email/Chave")).isValid());
  QFile chave(mail::senha::arquivoDaChave());
  ASSERT_TRUE(chave.open(QIODevice::ReadOnly));
  EXPECT_EQ(chave.readAll().trimmed().split('\n').size(), 2);  // the office's key and a former one
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'\n').toStdString();

  // saved again at B, read at A
  exchange::servidor::grava(dmB, {QStringLiteral("127.0.0.1"), servidor.porta(), ServidorFtp::usuario(),
                                  QStringLiteral("nova")});
  naA();
  EXPECT_EQ(exchange::servidor::le(a.dm())->senha, QStringLiteral("nova"));
}

// A workstation that reaches no key opening the stored passwords (its
// reppelm.ini names a shared folder of its own) says so and asks for them:
// 043 puts the focus in SENHA and does not connect with an empty one, 066
// asks too; saving without typing keeps what is stored for the other
// workstations; where no key can be kept, nothing is saved and it says why.
TEST_F(Escritorio, EstacaoQueNaoLeASenhaDizEPede) {
  ServidorFtp servidor;
  exchange::servidor::grava(a.dm(), {QStringLiteral("127.0.0.1"), servidor.porta(), ServidorFtp::usuario(),
                                     ServidorFtp::senha()});
  mail::gravaConfiguracao(a.dm().main(), email(QStringLiteral("Mail#A")), std::nullopt);
  const QString guardada = senhaGuardada(), emailGuardado = senhaDoEmailGuardada();

  naB();
  QTemporaryDir outraPasta;
  shell::Settings::setValue(QStringLiteral("Email/PastaChave"), outraPasta.path());
  auto* r = abre043();
  EXPECT_TRUE(disse(kSenhaFtpIlegivel)) << dlg.texts().join(u'\n').toStdString();
  EXPECT_TRUE(r->campos.PassTxt->text().isEmpty());
  EXPECT_TRUE(r->campos.PassTxt->hasFocus());
  EXPECT_FALSE(r->campos.PassTxt->placeholderText().isEmpty());
  dlg.clear();
  clica(r->campos.ConnectButton);
  EXPECT_TRUE(disse(kSenhaFtpIlegivel));
  EXPECT_FALSE(r->conectado());
  EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Desconectado"));
  digitaEm(r->campos.UserTxt, ServidorFtp::usuario());
  clica(r->campos.BitBtn2);
  EXPECT_EQ(senhaGuardada(), guardada);

  auto* w = new TRepForDet066;
  patterns::abre(w);
  EXPECT_TRUE(disse(QStringLiteral("A SENHA DO EMAIL GRAVADA NÃO PÔDE SER LIDA NESTA ESTAÇÃO")));
  EXPECT_TRUE(w->Senha->hasFocus());
  clica(w->Grava);
  fecha(w);
  EXPECT_EQ(senhaDoEmailGuardada(), emailGuardado);

  // the shared folder out of reach: the typed password is not saved with
  // a key nobody else has
  shell::Settings::setValue(QStringLiteral("Email/PastaChave"), outraPasta.filePath(QStringLiteral("fora")));
  dlg.clear();
  digitaEm(r->campos.PassTxt, ServidorFtp::senha());
  clica(r->campos.BitBtn2);
  EXPECT_TRUE(disse(QStringLiteral("A senha não foi gravada"))) << dlg.texts().join(u'\n').toStdString();
  EXPECT_EQ(senhaGuardada(), guardada);
  clica(r->campos.ConnectButton);
  EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Conectado"));
  fecha(r);
}

}  // namespace
}  // namespace troca
