// The salesperson's installation at start: the office's newer update is
// offered on the salesperson panel, nothing replaced before the user's
// answer; the salesperson's password guards the transfer database's
// replacement and the import, after which the stamp is taken and the offer
// ends.
#include <QAccessible>
#include <QTimer>
#include <QStandardPaths>
#include <QPointer>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "Fixture.h"
#include "ServidorFtp.h"
#include "app/JanelaPrincipal.h"
#include "app/ListaClientes.h"
#include "app/RepFor001Paineis.h"
#include "data/Origem.h"
#include "data/Parametro.h"
#include "exchange/Atualizacao.h"
#include "exchange/RepIteDet042.h"
#include "exchange/Servidor.h"
#include "mail/Configuracao.h"
#include "mail/RepIteDet066.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageWindow.h"
#include "platform/ui/Widgets.h"

namespace troca {
namespace {

namespace at = exchange::atualizacao;

class PaineisAtualizacao : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    pedido(origem(), {.numero = 1, .cliente = 1});
    data::Records t(origem().trans());
    t.insert("VENDEDOR", {{"CODIGO", 8}, {"NOME", "NOVO DA CENTRAL"}});
    t.insert("VENSEN", {{"CODVEN", 3}, {"NOME", "CARLOS"}, {"SENHA", "Xy9"}});
    // the salesperson's installation is the working folder's; the office writes into its cloud folder
    pastas = at::pastasDe(*data::readArqDir(QDir::currentPath()));
    escritorio = pastas;
    escritorio.bancos = {origem().main().database(), origem().trans().database(), origem().local().database()};
    escritorio.pastaTransferencia = vendedor->folder();
    antesDoEnvio();
    envia(QDateTime(QDate(2026, 12, 18), QTime(9, 0, 0)));
    at::marcaPreposto(destino().local());
    antesDaJanela();
    // the main window's connections alone hold the salesperson's databases
    for (db::Connection* c : {&destino().main(), &destino().trans(), &destino().local()}) c->close();
    w = std::make_unique<TRepFor001>();
    w->show();
    testapp::waitStarted(*w);
  }
  virtual void antesDoEnvio() {}
  virtual void antesDaJanela() {}
  // The office's update for salesperson 3, stamped quando.
  void envia(const QDateTime& quando) { enviaDoEscritorio(3, quando); }
  // Sent from the office's own program folder: its documents marked as its own.
  void enviaDoEscritorio(int vendedor, const QDateTime& quando) {
    noEscritorio([&] {
      ASSERT_TRUE(at::enviaAtualizacao(origem(), escritorio,
                                       {.vendedor = vendedor, .inicio = QDate(2026, 12, 1), .fim = QDate(2026, 12, 31)},
                                       quando, origem().password())
                      .isEmpty());
    });
  }
  // What is saved at the office, where its program folder (and its key) is.
  void noEscritorio(const std::function<void()>& f) {
    const QString aqui = QDir::currentPath();
    const QByteArray home = qgetenv("REPPELM_HOME");
    qputenv("REPPELM_HOME", vendedor->folder().toLocal8Bit());
    QDir::setCurrent(vendedor->folder());
    f();
    qputenv("REPPELM_HOME", home);
    QDir::setCurrent(aqui);
  }
  // An unfit update: the start only offers it (nothing said, nothing
  // taken); the salesperson's press is refused in words and the update
  // offered again, until chega brings a whole copy and the same press takes
  // it all.
  void recusadaAteChegar(const QString& recusa, const std::function<void()>& chega) {
    EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
    ASSERT_TRUE(p().TelaCon->isVisible());
    EXPECT_FALSE(data::Records(data::DMTab().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));

    ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
    p().PassTxt->setText(QStringLiteral("Xy9"));
    dlg.clear();
    QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
    EXPECT_EQ(dlg.texts(), (QStringList{recusa, QStringLiteral("A ATUALIZAÇÃO NÃO FOI FEITA - ELA SERÁ OFERECIDA DE NOVO")}));
    EXPECT_TRUE(p().TelaCon->isVisible());
    EXPECT_FALSE(data::Records(data::DMTab().main()).exists("CAPPED", data::Where::eq("PEDIDO", 1)));
    EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Vendedor);

    chega();
    dlg.clear();
    QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
    EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!"))) << dlg.texts().join(u'|').toStdString();
    EXPECT_TRUE(data::Records(data::DMTab().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));
    EXPECT_TRUE(data::Records(data::DMTab().main()).exists("CAPPED", data::Where::eq("PEDIDO", 1)));
    EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Nada);
  }
  QString copiaNaNuvem() const {
    return QDir(pastas.nuvem).filePath(data::copia::nomeNaCopia(data::DbKind::Trans));
  }
  void TearDown() override {
    if (w) {
      w->UsuCan = 1;
      w->close();
    }
  }
  app::PaineisCliente& p() { return w->paineis(); }
  at::Pastas pastas, escritorio;
  std::unique_ptr<TRepFor001> w;
};

TEST_F(PaineisAtualizacao, VendedorComSenhaImportaETomaOCarimbo) {
  ASSERT_TRUE(p().TelaCon->isVisible()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  // offered only: the transfer database is still this computer's
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(data::Records(data::DMTab().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));

  // both panels' password fields named for the tools that read the screen
  for (QLineEdit* senha : {p().PassTxt, p().Edit2}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(senha);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), senha->objectName());
    EXPECT_EQ(a->text(QAccessible::Description), QStringLiteral("Forneça a senha"));
  }
  ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
  p().PassTxt->setText(QStringLiteral("xy9"));
  dlg.clear();
  p().SpeedButton16->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral(
                             "SENHA DO VENDEDOR INCORRETA - ESTA SENHA É DIFINIDA NO CADASTRO DE VENDEDOR")});
  EXPECT_FALSE(data::Records(data::DMTab().main()).exists("CAPPED", data::Where::eq("PEDIDO", 1)));

  p().PassTxt->setText(QStringLiteral("Xy9"));
  dlg.clear();
  p().SpeedButton16->click();
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  APLICATIVO DA NUVEM"),
                                      QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!")}));
  EXPECT_TRUE(data::Records(data::DMTab().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));
  EXPECT_TRUE(data::Records(data::DMTab().main()).exists("CAPPED", data::Where::eq("PEDIDO", 1)));
  EXPECT_FALSE(p().TelaCon->isVisible());
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Nada);
}

// An order stored here before the origin was kept, never sent, that the
// salesperson's file would delete: asked, by kind and count, before
// anything is replaced; Não keeps the three databases as they were. One
// made here is kept without a word.
TEST_F(PaineisAtualizacao, PedidosSemOrigemSoSaoEliminadosComOSim) {
  pedido(data::DMTab(), {.numero = 50, .vendedor = 3});  // an earlier version's, never sent
  pedido(data::DMTab(), {.numero = 51, .vendedor = 3});
  feitoEm(data::DMTab(), "CAPPED", 51, data::origem::identidade(), 51);  // made here
  ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
  p().PassTxt->setText(QStringLiteral("Xy9"));
  dlg.clear();
  dlg.queue(int(ui::Answer::No));
  p().SpeedButton16->click();
  EXPECT_EQ(dlg.texts(), QStringList{exchange::proprios::perguntaSemOrigem({{documents::Kind::Order, 1}})});
  data::Records principal(data::DMTab().main());
  EXPECT_TRUE(principal.exists("CAPPED", data::Where::eq("PEDIDO", 50)));
  EXPECT_FALSE(principal.exists("CAPPED", data::Where::eq("PEDIDO", 1)));
  EXPECT_FALSE(data::Records(data::DMTab().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));
  EXPECT_TRUE(QFile::exists(exchange::remoto::arquivoDeDados(pastas.nuvem, 3)));
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Vendedor);
  p().SpeedButton16->click();  // Yes
  EXPECT_FALSE(principal.exists("CAPPED", data::Where::eq("PEDIDO", 50)));
  EXPECT_TRUE(principal.exists("CAPPED", data::Where::eq("PEDIDO", 51)));
  EXPECT_TRUE(principal.exists("CAPPED", data::Where::eq("PEDIDO", 1)));
}

// CANCELAR of the salesperson panel: the offer stays unless the box is
// ticked, no database is replaced and the program is back on firm 1.
TEST_F(PaineisAtualizacao, CancelarSemMarcarOfereceDeNovo) {
  ASSERT_TRUE(p().TelaCon->isVisible());
  EXPECT_EQ(w->AtuVen, 0);  // the cloud's stamp is of another day
  w->sessao().CodUS = 2;
  QTest::mouseClick(p().SpeedButton17, Qt::LeftButton);
  EXPECT_FALSE(p().TelaCon->isVisible());
  EXPECT_FALSE(data::Records(data::DMTab().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));
  EXPECT_EQ(w->sessao().CodUS, 1);
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Vendedor);
  TRepFor001::hooks().salespersonUpdateCheck(*w);
  ASSERT_TRUE(p().TelaCon->isVisible());
  p().ApreAviVen->setChecked(true);
  p().SpeedButton17->click();
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Nada);
}

// The last update taken the same day as the office's, at another time: the
// start marks it (AtuVen) and offers the salesperson update.
class AtualizacaoDoMesmoDia : public PaineisAtualizacao {
 protected:
  void antesDaJanela() override {
    exchange::remoto::gravaCarimbo(QDir(pastas.pastaTransferencia).filePath(exchange::remoto::kDatAtuLoc),
                                   QDateTime(QDate(2026, 12, 18), QTime(7, 30, 0)));
  }
};

TEST_F(AtualizacaoDoMesmoDia, MarcaAtuVenEOfereceOVendedor) {
  EXPECT_EQ(w->AtuVen, 1);
  EXPECT_TRUE(p().TelaCon->isVisible());
}

// The office's copy of the transfer database not yet in the cloud folder
// (still syncing): the start says so and never that the data was updated;
// the salesperson update is refused and its stamp not taken, until the copy
// arrives and the same press goes through.
class AtualizacaoSemCopia : public PaineisAtualizacao {
 protected:
  void antesDaJanela() override {
    ASSERT_TRUE(QFile::rename(copiaNaNuvem(), copiaNaNuvem() + QStringLiteral(".sincronizando")));
  }
};

TEST_F(AtualizacaoSemCopia, FalhaDizQueFalhouENaoTomaOCarimbo) {
  recusadaAteChegar(
      QStringLiteral("O ARQUIVO QUIMBPELMTRANS_FB.FDB NÃO ESTÁ NA PASTA DAS NUVENS - PEÇA PARA A CENTRAL REENVIAR"),
      [&] { ASSERT_TRUE(QFile::rename(copiaNaNuvem() + QStringLiteral(".sincronizando"), copiaNaNuvem())); });
}

// The exchange server's settings each installation keeps for itself
// (CONREM, in the transfer database the update replaces): the office's
// saved at the office, under the office's key.
class AtualizacaoComServidorDoFtp : public PaineisAtualizacao {
 protected:
  void antesDoEnvio() override {
    noEscritorio([&] {
      exchange::servidor::grava(origem(), {QStringLiteral("ftp.escritorio.com.br"), 2121, QStringLiteral("central"),
                                           QStringLiteral("da-central")});
    });
  }
  // an order made here and sent before: 042's panel opens over it
  void antesDaJanela() override {
    pedido(destino(), {.numero = 60, .vendedor = 3, .bordero = 2});
    feitoEm(destino(), "CAPPED", 60, data::origem::identidade(), 60);
  }
  // 042 at the salesperson's installation, its server panel open over the
  // orders of December.
  TRepForDet042* abre042() {
    auto* j = new TRepForDet042;
    patterns::abre(j);
    j->periodo.start->setDate(QDate(2026, 12, 1));
    j->periodo.end->setDate(QDate(2026, 12, 31));
    QTest::mouseClick(j->Executa, Qt::LeftButton);
    j->SelecionaTodos(true);
    QTest::mouseClick(j->CadGruCli, Qt::LeftButton);
    patterns::processa();
    return j;
  }
  void atualizaVendedor() {
    ASSERT_TRUE(p().TelaCon->isVisible());
    ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
    p().PassTxt->setText(QStringLiteral("Xy9"));
    dlg.clear();
    QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
    ASSERT_TRUE(dlg.texts().contains(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!"))) << dlg.texts().join(u'|').toStdString();
    dlg.clear();
  }
  ServidorFtp servidor;
};

// The salesperson typed the server in 042 and kept it ("GRAVA") before
// the office's updates.
class AtualizacaoComFtpGravadoNoVendedor : public AtualizacaoComServidorDoFtp {
 protected:
  void antesDaJanela() override {
    AtualizacaoComServidorDoFtp::antesDaJanela();
    auto* j = abre042();
    ASSERT_TRUE(j->TelaFtp->isVisible()) << dlg.texts().join(u'|').toStdString();
    digitaServidor(j->campos, servidor);
    QTest::mouseClick(j->campos.BitBtn2, Qt::LeftButton);
    j->close();
    patterns::processa();
  }
};

// After each of two updates 042 connects and sends with the password the
// salesperson kept, never asking for it again.
TEST_F(AtualizacaoComFtpGravadoNoVendedor, DuasAtualizacoesE042ConectaComASenhaGravada) {
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    if (vez == 2) {
      envia(QDateTime(QDate(2026, 12, 19), QTime(9, 0, 0)));
      TRepFor001::hooks().salespersonUpdateCheck(*w);
    }
    atualizaVendedor();
    // the office's transfer database, with this installation's own server settings
    EXPECT_TRUE(data::Records(data::DMTab().trans()).exists("VENDEDOR", data::Where::eq("CODIGO", 8)));
    auto* j = abre042();
    ASSERT_TRUE(j->TelaFtp->isVisible());
    EXPECT_EQ(j->campos.HostTxt->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(j->campos.PassTxt->text(), ServidorFtp::senha());
    QTest::mouseClick(j->campos.ConnectButton, Qt::LeftButton);
    EXPECT_EQ(j->StatusBar1->text(), QStringLiteral("Conectado")) << dlg.texts().join(u'|').toStdString();
    QTest::mouseClick(j->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(dlg.texts().value(dlg.texts().size() - 1), QStringLiteral("PEDIDO(S) ENVIADO(S)!!"));
    EXPECT_EQ(servidor.arquivos().size(), vez);
    j->close();
    patterns::processa();
  }
}

// Without settings of its own, the installation gets the office's with the
// update: their password, under the office's key, is asked for again in
// words that fit a salesperson's installation, which never had that key.
TEST_F(AtualizacaoComServidorDoFtp, SenhaDoEscritorioPedidaDeNovoComPalavrasDoVendedor) {
  atualizaVendedor();
  auto* j = abre042();
  ASSERT_TRUE(j->TelaFtp->isVisible());
  EXPECT_EQ(j->campos.HostTxt->text(), QStringLiteral("ftp.escritorio.com.br"));
  EXPECT_TRUE(j->campos.PassTxt->text().isEmpty());
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral(
                             "A SENHA DO FTP GRAVADA NÃO PÔDE SER LIDA NESTE COMPUTADOR (ELA FOI PROTEGIDA EM OUTRO "
                             "COMPUTADOR, COMO O DO ESCRITÓRIO): DIGITE A SENHA DE NOVO NO CAMPO SENHA E CLIQUE EM "
                             "GRAVA")});
  j->close();
  patterns::processa();
}

// The office's next sending cut while its copies took their places in the
// cloud folder (its set's mark says a copy is in progress): the start
// refuses the cloud's copy as a restore refuses such a folder and never says
// the data was updated; the salesperson's press is refused too, until the
// office sends again and the same press takes the whole update.
class AtualizacaoCortadaNoEnvio : public PaineisAtualizacao {
 protected:
  void antesDaJanela() override {
    // the office's program sends, its databases its own alone
    QVector<db::Connection*> doEscritorio{&origem().main(), &origem().trans(), &origem().local()};
    for (db::Connection* c : doEscritorio) c->close();
    QProcess corta;
    corta.start(testsupport::binDir() + QStringLiteral("/reppelm_copia_cortada"),
                {QStringLiteral("--corta"), QStringLiteral("2"), pastas.nuvem, origem().password(),
                 escritorio.bancos.principal, escritorio.bancos.transferencia, escritorio.bancos.local});
    ASSERT_TRUE(corta.waitForFinished(120000));
    ASSERT_EQ(corta.exitStatus(), QProcess::CrashExit) << corta.readAllStandardError().toStdString();
    for (db::Connection* c : doEscritorio) c->open(c->database(), origem().password());
  }
};

TEST_F(AtualizacaoCortadaNoEnvio, RecusadaComoUmaRestauracaoAteAReenviar) {
  recusadaAteChegar(
      QStringLiteral("A CÓPIA DOS BANCOS DE DADOS NA PASTA DAS NUVENS NÃO ESTÁ COMPLETA (A CENTRAL FOI INTERROMPIDA AO "
                     "GRAVÁ-LA, OU ELA AINDA ESTÁ SENDO SINCRONIZADA): SEUS ARQUIVOS NÃO SÃO DE UM MESMO MOMENTO - "
                     "ESPERE A SINCRONIZAÇÃO OU PEÇA PARA A CENTRAL REENVIAR - NENHUM BANCO DE DADOS FOI ALTERADO"),
      [&] { envia(QDateTime(QDate(2026, 12, 18), QTime(9, 30, 0))); });
}

// The general update replaces the main database, where each user's mail
// settings live (CONFEMAIL), their passwords protected with the key of the
// computer that saved them. The salesperson's own settings stay its own;
// settings it never had come with the office's database, their password
// asked for again in words that fit a salesperson's computer.
class AtualizacaoGeralComEmail : public PaineisAtualizacao {
 protected:
  static mail::ConfEmail conf(const char* usuario, const char* email, const char* senha) {
    mail::ConfEmail c;
    c.usuario = QString::fromLatin1(usuario);
    c.porta = 587;
    c.email = QString::fromLatin1(email);
    c.smtp = QStringLiteral("smtp.x.com");
    c.servidor = mail::Proprio;
    c.senha = QString::fromLatin1(senha);
    return c;
  }
  void antesDaJanela() override {
    noEscritorio([&] {
      mail::gravaConfiguracao(origem().main(), conf("SEM USUARIO", "escritorio@x.com", "do-escritorio"), std::nullopt);
      mail::gravaConfiguracao(origem().main(), conf("ANA", "ana@x.com", "da-ana"), std::nullopt);
    });
    enviaDoEscritorio(0, QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0)));
    mail::gravaConfiguracao(destino().main(), conf("SEM USUARIO", "carlos@x.com", "do-carlos"), std::nullopt);
  }
};

TEST_F(AtualizacaoGeralComEmail, OEmailDoVendedorFicaEOQueVemDoEscritorioPedeASenha) {
  ASSERT_TRUE(p().TelaConGer->isVisible()) << dlg.texts().join(u'|').toStdString();
  QTest::mouseClick(p().SpeedButton3, Qt::LeftButton);
  EXPECT_FALSE(p().TelaConGer->isVisible()) << dlg.texts().join(u'|').toStdString();
  // the office's main database, the salesperson's own mail settings in it
  data::Records principal(data::DMTab().main());
  EXPECT_TRUE(principal.exists("CAPPED", data::Where::eq("PEDIDO", 1)));
  const auto proprio = mail::leConfiguracao(data::DMTab().main(), QStringLiteral("SEM USUARIO"));
  ASSERT_TRUE(proprio);
  EXPECT_EQ(proprio->email, QStringLiteral("carlos@x.com"));
  EXPECT_EQ(proprio->senha, QStringLiteral("do-carlos"));
  EXPECT_FALSE(proprio->senhaIlegivel);
  EXPECT_EQ(principal.count("CONFEMAIL", data::Where::eq("USUARIO", "SEM USUARIO")), 1);
  dlg.clear();
  auto* w = new TRepForDet066;
  patterns::abre(w);
  EXPECT_EQ(dlg.texts(), QStringList());
  EXPECT_EQ(w->Email->text(), QStringLiteral("carlos@x.com"));
  w->close();
  patterns::processa();

  // ANA's came from the office, under a key this computer never had
  const auto daCentral = mail::leConfiguracao(data::DMTab().main(), QStringLiteral("ANA"));
  ASSERT_TRUE(daCentral);
  EXPECT_TRUE(daCentral->senhaIlegivel);
  data::Session::current().NomUsu = QStringLiteral("ANA");
  dlg.clear();
  w = new TRepForDet066;
  patterns::abre(w);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral(
                             "A SENHA DO EMAIL GRAVADA NÃO PÔDE SER LIDA NESTE COMPUTADOR (ELA FOI PROTEGIDA EM OUTRO "
                             "COMPUTADOR, COMO O DO ESCRITÓRIO): DIGITE A SENHA DE NOVO E GRAVE")});
  EXPECT_TRUE(w->Senha->hasFocus());
  w->close();
  patterns::processa();
}

// A general update over a salesperson's computer that holds orders stored
// before the origin was kept, never sent: asked first, naming how many the
// office's main database would take away (one the office does not have and
// one the office's copy holds otherwise; not one sent, one received, nor
// one the office holds as it is here, line by line). Não and Esc change
// nothing, and the offer stays; Sim takes the office's databases.
class AtualizacaoGeralSobrePedidosNaoEnviados : public PaineisAtualizacao {
 protected:
  void antesDaJanela() override {
    pedido(origem(), {.numero = 2});
    enviaDoEscritorio(0, QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0)));
    pedido(destino(), {.numero = 1, .valor = 99.0});
    pedido(destino(), {.numero = 2});
    pedido(destino(), {.numero = 50});
    pedido(destino(), {.numero = 51, .bordero = 2});
    pedido(destino(), {.numero = 52, .pedidoVendedor = 77});
  }
  double valor(int pedido) {
    const auto r = data::Records(data::DMTab().main()).read("CAPPED", data::Where::eq("PEDIDO", pedido));
    return r ? r->toDouble("VALORPEDIDO") : -1;
  }
};

TEST_F(AtualizacaoGeralSobrePedidosNaoEnviados, PerguntaENaoOuEscNaoMudamNada) {
  ASSERT_TRUE(p().TelaConGer->isVisible()) << dlg.texts().join(u'|').toStdString();
  const QString pergunta = exchange::proprios::perguntaSemOrigem({{documents::Kind::Order, 2}});
  for (const ui::Answer resposta : {ui::Answer::No, ui::Answer::Cancel}) {
    SCOPED_TRACE(int(resposta));
    dlg.clear();
    dlg.queue(int(resposta));
    QTest::mouseClick(p().SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(dlg.texts(), QStringList{pergunta});
    EXPECT_TRUE(p().TelaConGer->isVisible());
    EXPECT_EQ(valor(50), 1234.56);
    EXPECT_EQ(valor(1), 99.0);
    EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Geral);
    for (const QString& banco : {pastas.bancos.principal, pastas.bancos.transferencia, pastas.bancos.local})
      EXPECT_FALSE(QFileInfo::exists(data::copia::arquivoLocal(banco) + QStringLiteral(".nuvem")));
  }
  dlg.clear();
  dlg.queue(int(ui::Answer::Yes));
  QTest::mouseClick(p().SpeedButton3, Qt::LeftButton);
  EXPECT_EQ(dlg.texts().value(0), pergunta);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  APLICATIVO DA NUVEM")))
      << dlg.texts().join(u'|').toStdString();
  EXPECT_FALSE(p().TelaConGer->isVisible());
  EXPECT_EQ(valor(50), -1);
  EXPECT_EQ(valor(1), 1234.56);
  EXPECT_EQ(at::verificaAtualizacao(pastas, true).oferta, at::Oferta::Nada);
}

// An empty desk: the customer list shows the customers the update brought
// as soon as it is done, by either road, without a new start.
bool naLista(TRepFor001& w, const QString& nome) {
  const ui::QueryModel* m = w.DBGridCli->rows();
  for (int r = 0; r < m->rowCount(); ++r)
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->index(r, c).data().toString().trimmed() == nome) return true;
  return false;
}

TEST_F(PaineisAtualizacao, ALojaDoVendedorApareceNaListaDepoisDaAtualizacao) {
  ASSERT_TRUE(p().TelaCon->isVisible());
  ASSERT_EQ(w->DBGridCli->rows()->rowCount(), 0);
  ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
  p().PassTxt->setText(QStringLiteral("Xy9"));
  QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
  ASSERT_TRUE(dlg.texts().contains(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!"))) << dlg.texts().join(u'|').toStdString();
  const int clientes = data::Records(data::DMTab().main()).count("CLIENTE", {});
  ASSERT_GT(clientes, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->DBGridCli->rows()->rowCount() == clientes; }, 5000))
      << w->DBGridCli->rows()->rowCount();
}

// The notice of the cloud's data closes by itself just as the user presses
// Enter to close it: the key was for it, and "ATUALIZAÇÃO EFETIVADA!!!"
// that follows stays on the screen to be read.
TEST_F(PaineisAtualizacao, AEfetivadaFicaNaTelaQuandoOEnterEraDoAvisoAnterior) {
  if (!QStandardPaths::findExecutable(QStringLiteral("notify-send")).isEmpty()) GTEST_SKIP() << "the desktop shows the notice";
  ASSERT_TRUE(p().GridCon->locate(QStringLiteral("CODIGO"), 3));
  p().PassTxt->setText(QStringLiteral("Xy9"));
  dlg.showMessages = true;
  QPointer<ui::MessageWindowBase> aviso;
  bool avisoVisto = false, teclou = false, efetivadaVista = false;
  QElapsedTimer desde, fechou;
  qint64 intervalo = -1;
  QTimer vigia;
  vigia.callOnTimeout([&] {
    auto* m = qobject_cast<ui::MessageWindowBase*>(QApplication::activeModalWidget());
    if (!avisoVisto && m && m->corpo()->toPlainText().startsWith(QStringLiteral("OS DADOS DO SEU SISTEMA"))) {
      aviso = m;
      avisoVisto = true;
    }
    if (avisoVisto && !fechou.isValid() && (!aviso || !aviso->isVisible())) fechou.start();
    if (fechou.isValid() && !teclou && m && m->corpo()->toPlainText().startsWith(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!"))) {
      // the Enter pressed as the notice closed by itself comes in as the
      // next message shows
      teclou = true;
      intervalo = fechou.elapsed();
      QTest::keyClick(m->windowHandle(), Qt::Key_Return);
      return;
    }
    if (teclou && m && m->corpo()->toPlainText().startsWith(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!"))) {
      if (!desde.isValid()) desde.start();
      if (desde.elapsed() >= 300) {
        efetivadaVista = true;
        testsupport::clicaNoX(*m);
      }
    }
  });
  vigia.start(5);
  QTest::mouseClick(p().SpeedButton16, Qt::LeftButton);
  vigia.stop();
  EXPECT_TRUE(teclou) << dlg.texts().join(u'|').toStdString();
  EXPECT_TRUE(efetivadaVista) << intervalo << " ms" << dlg.texts().join(u'|').toStdString();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!")));
  EXPECT_FALSE(p().TelaCon->isVisible());
}

class AtualizacaoGeralNumaMesaVazia : public PaineisAtualizacao {
 protected:
  void antesDaJanela() override {
    // the office's list keeps its change log since after its customers
    // were typed: its count of changes is where the empty desk's is
    app::lista::preparaContador(origem().main());
    enviaDoEscritorio(0, QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0)));
  }
};

TEST_F(AtualizacaoGeralNumaMesaVazia, AListaMostraOsClientesDoEscritorio) {
  ASSERT_TRUE(p().TelaConGer->isVisible()) << dlg.texts().join(u'|').toStdString();
  ASSERT_EQ(w->DBGridCli->rows()->rowCount(), 0);
  QTest::mouseClick(p().SpeedButton3, Qt::LeftButton);
  ASSERT_FALSE(p().TelaConGer->isVisible()) << dlg.texts().join(u'|').toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->DBGridCli->rows()->rowCount() == 2; }, 5000))
      << w->DBGridCli->rows()->rowCount();
  EXPECT_TRUE(naLista(*w, QStringLiteral("LOJA AZUL")));
  EXPECT_TRUE(naLista(*w, QStringLiteral("MARIA DA SILVA")));
}

}  // namespace
}  // namespace troca
