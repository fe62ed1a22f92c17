// The send and receive windows driven as a user does: 042 and 043 over the
// FTP server of the test, 047 and 048 through a cloud folder the two
// installations share.
#include <QApplication>
#include <functional>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <QTest>
#include <QTimer>
#include <QProcess>

#include "../net/ServidorTeste.h"
#include "../patterns/Helpers.h"
#include "Fixture.h"
#include "ServidorFtp.h"
#include "ServidorVsftpd.h"
#include "exchange/Arquivo.h"
#include "exchange/Intercambio.h"
#include "exchange/Pacote.h"
#include "exchange/Servidor.h"
#include "exchange/RepIteDet042.h"
#include "exchange/RepIteDet043.h"
#include "exchange/RepIteDet046.h"
#include "exchange/RepIteDet047.h"
#include "exchange/RepIteDet048.h"
#include "platform/shell/Shell.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Fields.h"
#include "platform/ui/ReportPreview.h"

namespace troca {
namespace {

void processa() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

const QString kNadaMarcado = QStringLiteral(
    "NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");

class Janelas : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    const QDate hoje = QDate::currentDate();
    pedido(origem(), {.numero = 1, .cliente = 1, .bordero = 2, .data = hoje});
    pedido(origem(), {.numero = 2, .cliente = 1, .data = hoje});
    pedido(origem(), {.numero = 3, .cliente = 1, .pedidoVendedor = 77, .data = hoje});  // received: never listed
  }
  // The windows work on the program's data module: the one of the side at work.
  void naOrigem() { data::DataModule::setInstance(&origem()); }
  void naCentral() { data::DataModule::setInstance(&destino()); }
  QString sel(QTableView* grade, int linha) { return grade->model()->index(linha, 0).data().toString(); }
  int enviados() { return conta(origem().main(), "select count(*) from CAPPED where BORDERO = 2"); }
};

TEST_F(Janelas, EnviaPorFtpNa042ERecebeNa043) {
  ServidorFtp servidor;
  naOrigem();
  auto* w = new TRepForDet042;
  w->show();
  processa();
  w->ExecutaClick();
  ASSERT_EQ(w->TCapPed->rowCount(), 2);
  // "Ver pedidos": the order under the cursor in its manufacturer's layout
  QString titulo, pagina;
  dlg.onModal = [&](QDialog* d) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(d)) {
      titulo = p->windowTitle();
      pagina = p->document().pageText(0);
    }
    return 0;
  };
  w->DBGrid1->setCurrentIndex(w->TCapPed->index(0, 0));
  w->VerPed->click();
  EXPECT_EQ(titulo, QStringLiteral("Pedido %1").arg(w->TCapPed->linhas()[0].pedido));
  EXPECT_TRUE(pagina.contains(QStringLiteral("1 - LOJA AZUL"))) << pagina.toStdString();
  EXPECT_EQ(w->verPedido.CodCli, 1);
  dlg.onModal = nullptr;
  EXPECT_EQ(sel(w->DBGrid1, 0), QStringLiteral(" "));  // sent before: listed unmarked, in green
  EXPECT_EQ(w->TCapPed->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
  EXPECT_EQ(sel(w->DBGrid1, 1), QStringLiteral("X"));

  w->SelecionaTodos(false);
  w->CadGruCli->click();
  EXPECT_EQ(dlg.texts().last(), kNadaMarcado);
  EXPECT_FALSE(w->TelaFtp->isVisible());

  w->DBGrid1->setCurrentIndex(w->TCapPed->index(1, 0));
  w->DBGrid1DblClick();
  w->CadGruCli->click();
  ASSERT_TRUE(w->TelaFtp->isVisible());
  EXPECT_EQ(w->campos.UserTxt->text(), QStringLiteral("pelm"));  // the defaults, stored as CONREM row 1
  EXPECT_TRUE(w->DBGrid1->isRowHidden(0));                // only the marked rows while sending
  w->campos.HostTxt->setText(QStringLiteral("127.0.0.1"));
  w->campos.PortTxt->setText(QString::number(servidor.porta()));
  w->campos.PassTxt->setText(ServidorFtp::senha());
  w->campos.BitBtn2->click();

  w->SpeedButton1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO!!!!"));
  w->campos.ConnectButton->click();
  EXPECT_EQ(w->StatusBar1->text(), QStringLiteral("Conectado")) << w->StatusBar1->text().toStdString();
  w->SpeedButton1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("PEDIDO(S) ENVIADO(S)!!"));
  EXPECT_EQ(servidor.arquivos().size(), 1);
  EXPECT_EQ(enviados(), 2);
  w->SpeedButton1->click();  // the send ended the connection
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO!!!!"));
  w->close();
  processa();

  naCentral();
  auto* r = new TRepForDet043;
  r->show();
  processa();
  EXPECT_EQ(r->campos.UserTxt->text(), QStringLiteral("pelm"));  // shown, not stored
  EXPECT_EQ(conta(destino().trans(), "select count(*) from CONREM"), 0);
  EXPECT_EQ(conta(destino().local(), "select count(*) from PROGRAMASABERTOS where NOMEPROGRAMA = 'RepForDet043'"), 1);
  r->SpeedButton1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO"));
  r->campos.HostTxt->setText(QStringLiteral("127.0.0.1"));
  r->campos.PortTxt->setText(QString::number(servidor.porta()));
  r->campos.PassTxt->setText(ServidorFtp::senha());
  r->campos.ConnectButton->click();
  ASSERT_EQ(r->DirectoryListBox->count(), 1);
  r->SpeedButton2->click();  // nothing chosen: nothing deleted
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("CLIQUE NO ITEM QUE DESEJA DELETAR!!! - NÃO HÁ ITEM PARA ELIMINAR"));
  r->SpeedButton1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!"));
  EXPECT_FALSE(r->conectado());
  EXPECT_TRUE(servidor.arquivos().isEmpty());
  EXPECT_EQ(conta(destino().main(), "select count(*) from CAPPED where PEDIDOVENDEDOR = 2"), 1);
  r->close();
  processa();
  EXPECT_EQ(conta(destino().local(), "select count(*) from PROGRAMASABERTOS"), 0);
}

// The window and its body on the screen, and the controls named.
::testing::AssertionResult aVista(app::Form* j, std::initializer_list<QWidget*> controles) {
  if (!j->isVisible() || j->isMinimized()) return ::testing::AssertionFailure() << "a janela sumiu";
  if (!j->body()->isVisible()) return ::testing::AssertionFailure() << "o corpo da janela sumiu";
  for (QWidget* c : controles)
    if (!c->isVisible()) return ::testing::AssertionFailure() << qPrintable(c->objectName()) << " sumiu";
  return ::testing::AssertionSuccess();
}

void clica(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
  processa();
}

// 042 opened, its orders listed and all marked, its FTP panel open.
TRepForDet042* abre042NoFtp() {
  auto* w = new TRepForDet042;
  patterns::abre(w);
  clica(w->Executa);
  w->SelecionaTodos(true);
  clica(w->CadGruCli);
  return w;
}

// The exchange server's row in 043 at two desks (each window on
// connections of its own): a field saved at one stays whatever the other
// saves; the same field at both is refused at the later save and the
// fields show the row as stored; the password saved again untouched stays
// the one the other desk typed; the row deleted meanwhile is said to be so.
TEST_F(Janelas, OServidorGravadoEmDuasEstacoesGuardaOCampoDeCadaUmaERecusaOMesmo) {
  naCentral();
  exchange::servidor::grava(destino(), {QStringLiteral("ftp.escritorio.com.br"), 21, QStringLiteral("central"),
                                        QStringLiteral("Senha1")});
  testsupport::OutraEstacao outra(*central);
  const auto abre = [] {
    auto w = std::make_unique<TRepForDet043>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QApplication::setActiveWindow(w.get());
    processa();
    return w;
  };
  std::unique_ptr<TRepForDet043> e1 = abre(), e2;
  const auto naOutra = [&](const std::function<void()>& f) {
    testsupport::VezDe vez(outra);
    f();
    processa();
  };
  naOutra([&] { e2 = abre(); });
  const auto grava = [](TRepForDet043& w) {
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.campos.BitBtn2, Qt::LeftButton);
    processa();
  };
  const auto guardado = [&] { return exchange::servidor::le(destino()).value_or(exchange::servidor::Config{}); };

  // the server at one desk, the user and the password at the other
  e1->campos.HostTxt->setText(QStringLiteral("ftp.novo.com.br"));
  grava(*e1);
  dlg.clear();
  naOutra([&] {
    e2->campos.UserTxt->setText(QStringLiteral("filial"));
    e2->campos.PassTxt->setText(QStringLiteral("Senha2"));
    grava(*e2);
  });
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  EXPECT_EQ(guardado().servidor, QStringLiteral("ftp.novo.com.br"));
  EXPECT_EQ(guardado().usuario, QStringLiteral("filial"));
  EXPECT_EQ(guardado().senha, QStringLiteral("Senha2"));
  // saved again here, the password untouched: the other desk's stays
  grava(*e1);
  EXPECT_EQ(guardado().senha, QStringLiteral("Senha2"));
  EXPECT_EQ(guardado().usuario, QStringLiteral("filial"));

  // the port at both: refused at the later, shown as stored
  naOutra([&] { e2 = abre(); });
  e1->campos.PortTxt->setText(QStringLiteral("2121"));
  grava(*e1);
  dlg.clear();
  naOutra([&] {
    e2->campos.PortTxt->setText(QStringLiteral("990"));
    grava(*e2);
  });
  EXPECT_EQ(dlg.texts(), QStringList{exchange::servidor::kServidorAlterado});
  EXPECT_EQ(guardado().porta, 2121);
  EXPECT_EQ(e2->campos.PortTxt->text(), QStringLiteral("2121"));

  // deleted meanwhile: said, nothing written
  db::execute(destino().trans(), QStringLiteral("delete from CONREM"));
  dlg.clear();
  naOutra([&] {
    e2->campos.PortTxt->setText(QStringLiteral("21"));
    grava(*e2);
  });
  EXPECT_EQ(dlg.texts(), QStringList{exchange::servidor::kServidorExcluido});
  EXPECT_FALSE(exchange::servidor::le(destino()));
  naOutra([&] { e2.reset(); });
  e1.reset();
  processa();
}

// "Enviar" pressed with the mouse: the message comes over a list that shows
// the order sent as sent (green, still among the marked rows, with its
// mark), as it is stored; an order refused by the packet stays as it was.
TEST_F(Janelas, DepoisDeEnviarAGradeMostraOsPedidosComoEstaoGravados) {
  ServidorFtp servidor;
  data::Records(origem().main()).insert("CLIENTE", cliente(9, QStringLiteral("SEM CNPJ"), QStringLiteral("11.111.111/1111-11")));
  pedido(origem(), {.numero = 4, .cliente = 9, .data = QDate::currentDate()});
  naOrigem();
  auto* w = new TRepForDet042;
  patterns::abre(w);
  clica(w->Executa);
  ASSERT_EQ(w->TCapPed->rowCount(), 3);  // 1 sent before, 2 and 4 marked
  auto linha = [&](int pedido) {
    for (int r = 0; r < w->TCapPed->rowCount(); ++r)
      if (w->TCapPed->linhas()[r].pedido == pedido) return r;
    return -1;
  };
  auto verde = [&](int pedido) {
    return w->TCapPed->index(linha(pedido), 1).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::darkGreen);
  };
  EXPECT_FALSE(verde(2));
  clica(w->CadGruCli);
  digitaServidor(w->campos, servidor);
  clica(w->campos.ConnectButton);
  ASSERT_EQ(w->StatusBar1->text(), QStringLiteral("Conectado"));
  bool vistoNoFim = false;
  dlg.onRecord = [&](const testsupport::ScriptedDialogs::Record& m) {
    if (m.text != QStringLiteral("PEDIDO(S) ENVIADO(S)!!")) return;
    vistoNoFim = true;
    EXPECT_TRUE(verde(2));
    EXPECT_EQ(sel(w->DBGrid1, linha(2)), QStringLiteral("X"));
    EXPECT_FALSE(w->DBGrid1->isRowHidden(linha(2)));
    EXPECT_FALSE(verde(4));  // its customer's number refused it
    EXPECT_FALSE(w->DBGrid1->isRowHidden(linha(4)));
    EXPECT_TRUE(w->DBGrid1->isRowHidden(linha(1)));
  };
  clica(w->SpeedButton1);
  dlg.onRecord = nullptr;
  EXPECT_TRUE(vistoNoFim) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(enviados(), 2);
  EXPECT_TRUE(aVista(w, {w->TelaFtp, w->DBGrid1}));
  // listed again, the order sent comes back unmarked
  clica(w->SpeedButton15);
  clica(w->Executa);
  EXPECT_EQ(sel(w->DBGrid1, linha(2)), QStringLiteral(" "));
  EXPECT_TRUE(verde(2));
  w->close();
  processa();
}

// Each window's whole road pressed with the mouse: 042 connects and sends
// (twice, an order each time, the second with its items' discount and taxes
// empty); 043 connects, lists, deletes the first packet, receives the other
// and disconnects. Window, body and panel stay on the screen throughout,
// on each kind of account: locked into its folder, or not (the folder named
// from the login folder in every command, so that nothing is stored, renamed
// or deleted by the server's root), pyftpdlib's and vsftpd's.
class JanelasFtp : public Janelas {
 protected:
  template <class Servidor>
  void enviaERecebe(Servidor& servidor) {
    data::Records(origem().main())
        .update("IMPPED", data::Where::eq("PEDIDO", 2),
                {{"PERCDES", QVariant()}, {"IPI", QVariant()}, {"IPIPER", QVariant()}, {"SUBTRI", QVariant()}});
    naOrigem();
    auto* w = new TRepForDet042;
    patterns::abre(w);
    for (const int pedido : {1, 2}) {
      SCOPED_TRACE(pedido);
      clica(w->Executa);
      int linha = -1;
      for (int r = 0; r < w->TCapPed->rowCount(); ++r)
        if (w->TCapPed->linhas()[r].pedido == pedido) linha = r;
      ASSERT_GE(linha, 0);
      w->SelecionaTodos(false);
      const QRect celula = w->DBGrid1->visualRect(w->TCapPed->index(linha, 1));
      QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
      QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
      ASSERT_EQ(w->TCapPed->marcados(), QList<int>{pedido});
      clica(w->CadGruCli);
      ASSERT_TRUE(aVista(w, {w->TelaFtp}));
      digitaServidor(w->campos, servidor);
      clica(w->campos.ConnectButton);
      EXPECT_EQ(w->StatusBar1->text(), QStringLiteral("Conectado"));
      EXPECT_TRUE(aVista(w, {w->TelaFtp, w->campos.ConnectButton, w->SpeedButton1, w->DBGrid1}));
      clica(w->SpeedButton1);
      EXPECT_EQ(dlg.texts().last(), QStringLiteral("PEDIDO(S) ENVIADO(S)!!"));
      EXPECT_TRUE(aVista(w, {w->TelaFtp, w->campos.ConnectButton, w->SpeedButton1}));
      clica(w->SpeedButton15);
    }
    w->close();
    processa();
    const QStringList pacotes = servidor.arquivos();
    ASSERT_EQ(pacotes.size(), 2);

    naCentral();
    auto* r = new TRepForDet043;
    patterns::abre(r);
    const auto todos = {static_cast<QWidget*>(r->DirectoryListBox), static_cast<QWidget*>(r->SpeedButton1),
                        static_cast<QWidget*>(r->SpeedButton2), static_cast<QWidget*>(r->campos.ConnectButton)};
    digitaServidor(r->campos, servidor);
    clica(r->campos.ConnectButton);
    EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Conectado"));
    EXPECT_TRUE(aVista(r, todos));
    ASSERT_EQ(r->DirectoryListBox->count(), 2);
    // the first packet (order 1) deleted on the server
    QListWidgetItem* primeiro = r->DirectoryListBox->findItems(pacotes[0], Qt::MatchExactly).value(0);
    ASSERT_NE(primeiro, nullptr);
    QTest::mouseClick(r->DirectoryListBox->viewport(), Qt::LeftButton, {},
                      r->DirectoryListBox->visualItemRect(primeiro).center());
    clica(r->SpeedButton2);
    EXPECT_TRUE(aVista(r, todos));
    EXPECT_EQ(servidor.arquivos(), QStringList{pacotes[1]});
    ASSERT_EQ(r->DirectoryListBox->count(), 1);
    dlg.clear();
    clica(r->SpeedButton1);
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!")});
    EXPECT_TRUE(aVista(r, todos));
    EXPECT_TRUE(servidor.arquivos().isEmpty());
    EXPECT_EQ(conta(destino().main(), "select count(*) from CAPPED where PEDIDOVENDEDOR = 1"), 0);
    EXPECT_EQ(conta(destino().main(), "select count(*) from CAPPED c join IMPPED i on i.PEDIDO = c.PEDIDO "
                                      "where c.PEDIDOVENDEDOR = 2 and i.PERCDES = 0 and i.IPI = 0 and i.IPIPER = 0 "
                                      "and i.SUBTRI = 0"),
              2);
    clica(r->campos.ConnectButton);
    EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Conectado"));
    EXPECT_EQ(r->DirectoryListBox->count(), 0);
    clica(r->campos.ConnectButton);
    EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Desconectado"));
    EXPECT_EQ(r->campos.ConnectButton->text(), QStringLiteral("Conectar"));
    EXPECT_TRUE(aVista(r, todos));
    r->close();
    processa();
  }
};

TEST_F(JanelasFtp, EnviaERecebeComOMouseNumaContaPresaNaPasta) {
  ServidorFtp servidor;
  enviaERecebe(servidor);
}

TEST_F(JanelasFtp, EnviaERecebeComOMouseNumaContaSoltaDoPyftpdlib) {
  ServidorFtp servidor(Conta::Solta);
  enviaERecebe(servidor);
  EXPECT_EQ(servidor.naRaiz(), QStringList{QStringLiteral("home")});
}

TEST_F(JanelasFtp, EnviaERecebeComOMouseNumaContaSoltaDoVsftpd) {
  ServidorVsftpd servidor;
  enviaERecebe(servidor);
}

// A double click on "RECEBE PEDIDOS": the packets are received once, and
// the second click (the window system hands it over once the receive has
// ended) leaves the end message on the screen for the user to read.
TEST_F(Janelas, UmCliqueDuploEmRecebePedidosRecebeUmaVezEMostraOFim) {
  ServidorFtp servidor;
  naOrigem();
  auto* w = new TRepForDet042;
  patterns::abre(w);
  w->ExecutaClick();
  w->CadGruCli->click();
  digitaServidor(w->campos, servidor);
  clica(w->campos.ConnectButton);
  clica(w->SpeedButton1);
  ASSERT_EQ(servidor.arquivos().size(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  w->close();
  processa();

  naCentral();
  auto* r = new TRepForDet043;
  patterns::abre(r);
  digitaServidor(r->campos, servidor);
  clica(r->campos.ConnectButton);
  ASSERT_EQ(r->DirectoryListBox->count(), 1);
  dlg.clear();
  dlg.showMessages = true;
  const QPoint botao = r->SpeedButton1->mapTo(r, r->SpeedButton1->rect().center());
  bool vistaDepois = false;
  testsupport::EnquantoMensagem segundo([&](QDialog& m) {
    QTest::mouseClick(r->windowHandle(), Qt::LeftButton, {}, botao);
    QTest::qWait(300);
    vistaDepois = m.isVisible();
    testsupport::clicaNoX(m);
  });
  QTest::mouseClick(r->windowHandle(), Qt::LeftButton, {}, botao);
  processa();
  EXPECT_EQ(segundo.vezes(), 1);
  EXPECT_TRUE(vistaDepois);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!")});
  EXPECT_EQ(conta(destino().main(), "select count(*) from CAPPED where PEDIDOVENDEDOR = 2"), 1);
  EXPECT_TRUE(r->isVisible());
  r->close();
  processa();
}

// Explicit TLS against a server with the office's own certificate: refused
// until Intercambio/Certificados names it, the window saying where to put
// it, and a file named there that is missing, empty or no certificate told
// as such; then 042 sends and 043 receives over TLS.
TEST_F(Janelas, TlsComCertificadoProprioDoEscritorio) {
  testnet::Certificado certificado(QStringLiteral("127.0.0.1"));
  ServidorFtp servidor(true, certificado.cert, certificado.chave);
  shell::Settings::setValue(QStringLiteral("Intercambio/Tls"), true);
  shell::Settings::setValue(QStringLiteral("Intercambio/Certificados"), certificado.cert);
  // active mode: where this computer's libcurl cannot keep TLS on the data
  // connection, said at once instead of a transfer that waits out its time
  {
    exchange::ftp::Servidor s = exchange::servidor::ftpDe({QStringLiteral("127.0.0.1"), servidor.porta(),
                                                           ServidorFtp::usuario(), ServidorFtp::senha()});
    s.tempoParadoS = 5;
    QElapsedTimer relogio;
    relogio.start();
    try {
      exchange::ftp::lista(s, QStringLiteral("/PEDIDOS"));
    } catch (const exchange::Falha& f) {
      EXPECT_TRUE(f.text().contains(QStringLiteral("Intercambio/Passivo=true"))) << f.text().toStdString();
      EXPECT_LT(relogio.elapsed(), 2000);
    }
  }
  shell::Settings::setValue(QStringLiteral("Intercambio/Passivo"), true);
  shell::Settings::setValue(QStringLiteral("Intercambio/Certificados"), QString());
  naOrigem();
  auto* w = abre042NoFtp();
  digitaServidor(w->campos, servidor);
  clica(w->campos.ConnectButton);
  EXPECT_TRUE(w->StatusBar1->text().startsWith(QStringLiteral("FALHOU - NÃO FOI POSSÍVEL CONECTAR!!! ")));
  EXPECT_TRUE(w->StatusBar1->text().contains(QStringLiteral("Intercambio/Certificados"))) << w->StatusBar1->text().toStdString();
  EXPECT_TRUE(aVista(w, {w->TelaFtp, w->campos.ConnectButton}));

  // the file named but of no use: said for what it is, not as an untrusted
  // server nor with the advice to name it
  QTemporaryDir pasta;
  QFile vazio(pasta.filePath(QStringLiteral("vazio.pem"))), texto(pasta.filePath(QStringLiteral("texto.pem")));
  ASSERT_TRUE(vazio.open(QIODevice::WriteOnly) && texto.open(QIODevice::WriteOnly));
  texto.write("isto nao e um certificado\n-----BEGIN CERTIFICATE-----\n%%%\n-----END CERTIFICATE-----\n");
  vazio.close();
  texto.close();
  const QString canal = pasta.filePath(QStringLiteral("canal.pem"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(canal).constData(), 0600), 0);
  for (const auto& [arquivo, diz] : {std::pair{pasta.filePath(QStringLiteral("falta.pem")), QStringLiteral("não existe")},
                                     {pasta.path(), QStringLiteral("é uma pasta")},
                                     {canal, QStringLiteral("não é um arquivo comum")},
                                     {vazio.fileName(), QStringLiteral("está vazio")},
                                     {texto.fileName(), QStringLiteral("não contém um certificado")}}) {
    shell::Settings::setValue(QStringLiteral("Intercambio/Certificados"), arquivo);
    clica(w->campos.ConnectButton);
    const QString status = w->StatusBar1->text();
    EXPECT_TRUE(status.contains(QStringLiteral("o arquivo de certificados ") + arquivo + QStringLiteral(" (Intercambio/Certificados no reppelm.ini) ") + diz))
        << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("precisa dele"))) << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("conexão segura foi recusada"))) << status.toStdString();
  }
  shell::Settings::setValue(QStringLiteral("Intercambio/Certificados"), certificado.cert);
  clica(w->campos.ConnectButton);
  EXPECT_EQ(w->StatusBar1->text(), QStringLiteral("Conectado"));
  clica(w->SpeedButton1);
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("PEDIDO(S) ENVIADO(S)!!"));
  EXPECT_EQ(servidor.arquivos().size(), 1);
  w->close();
  processa();

  naCentral();
  auto* r = new TRepForDet043;
  patterns::abre(r);
  digitaServidor(r->campos, servidor);
  clica(r->campos.ConnectButton);
  EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Conectado"));
  ASSERT_EQ(r->DirectoryListBox->count(), 1);
  clica(r->SpeedButton1);
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!"));
  EXPECT_TRUE(servidor.arquivos().isEmpty());
  EXPECT_EQ(conta(destino().main(), "select count(*) from CAPPED where PEDIDOVENDEDOR in (1, 2)"), 2);
  r->close();
  processa();
}

// Presses the keyboard's keys, one a character of the text, as a user
// does: the other page first when the key is not on the one shown, the
// shift key before a capital.
void teclaCada(exchange::TecladoToque* t, const QString& texto) {
  for (const QChar c : texto) {
    QPushButton* b = t->tecla(QString(c).toUpper());
    ASSERT_NE(b, nullptr) << QString(c).toStdString();
    if (!b->isVisible()) QTest::mouseClick(t->tecla(QStringLiteral("#+=")), Qt::LeftButton);
    ASSERT_TRUE(b->isVisible()) << QString(c).toStdString();
    if (c.isUpper()) QTest::mouseClick(t->tecla(QStringLiteral("⇧")), Qt::LeftButton);
    QTest::mouseClick(b, Qt::LeftButton);
  }
}

// The touch keyboard: a double click on an FTP field of 043 shows it; its
// keys type there and Enter goes on to the next field; what was typed on it
// connects; a click on the list hides it. 042 shows it from a date field and
// hides it by its own key. An installation with position 63 'S' never gets it.
TEST_F(Janelas, TecladoDeToqueDigitaNosCamposENaoPegaOFoco) {
  ServidorFtp servidor;
  naCentral();
  auto* r = new TRepForDet043;
  patterns::abre(r);
  exchange::TecladoToque* t = r->Teclado;
  EXPECT_FALSE(t->isVisible());
  r->campos.HostTxt->clear();
  r->campos.HostTxt->setFocus(Qt::MouseFocusReason);
  QTest::mouseDClick(r->campos.HostTxt, Qt::LeftButton);
  ASSERT_TRUE(t->isVisible());
  EXPECT_TRUE(aVista(r, {r->DirectoryListBox, r->campos.ConnectButton, t}));
  teclaCada(t, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(r->campos.HostTxt->text(), QStringLiteral("127.0.0.1"));
  EXPECT_TRUE(r->campos.HostTxt->hasFocus());
  QTest::mouseClick(t->tecla(QStringLiteral("ENTER")), Qt::LeftButton);
  ASSERT_TRUE(r->campos.PortTxt->hasFocus());
  r->campos.PortTxt->selectAll();
  teclaCada(t, QStringLiteral("9"));
  QTest::mouseClick(t->tecla(QStringLiteral("⌫")), Qt::LeftButton);
  teclaCada(t, QString::number(servidor.porta()));
  EXPECT_EQ(r->campos.PortTxt->text(), QString::number(servidor.porta()));
  r->campos.PassTxt->setFocus(Qt::MouseFocusReason);
  r->campos.PassTxt->clear();
  // the password keeps its cases: a capital through the shift key, one letter only
  QTest::mouseClick(t->tecla(QStringLiteral("⇧")), Qt::LeftButton);
  teclaCada(t, QStringLiteral("ss"));
  EXPECT_EQ(r->campos.PassTxt->text(), QStringLiteral("Ss"));
  QTest::mouseClick(t->tecla(QStringLiteral("⌫")), Qt::LeftButton);
  QTest::mouseClick(t->tecla(QStringLiteral("⌫")), Qt::LeftButton);
  teclaCada(t, ServidorFtp::senha());
  EXPECT_EQ(r->campos.PassTxt->text(), ServidorFtp::senha());
  clica(r->campos.ConnectButton);
  EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Conectado"));
  QTest::mouseClick(r->DirectoryListBox->viewport(), Qt::LeftButton);
  EXPECT_FALSE(t->isVisible());
  EXPECT_TRUE(aVista(r, {r->DirectoryListBox, r->campos.ConnectButton}));
  r->close();
  processa();

  naOrigem();
  auto* w = new TRepForDet042;
  patterns::abre(w);
  QTest::mouseDClick(w->DatPedIni, Qt::LeftButton);
  ASSERT_TRUE(w->Teclado->isVisible());
  QTest::mouseClick(w->Teclado->tecla(QStringLiteral("FECHA TECLADO")), Qt::LeftButton);
  EXPECT_FALSE(w->Teclado->isVisible());
  EXPECT_TRUE(aVista(w, {w->DBGrid1, w->Executa}));
  w->Par = QString(62, QLatin1Char('N')) + QLatin1Char('S');
  QTest::mouseDClick(w->DatPedIni, Qt::LeftButton);
  EXPECT_FALSE(w->Teclado->isVisible());
  w->close();
  processa();
}

// Every printable character a password or a server name holds is on the
// keyboard, the others a page away: a password of them typed on it alone
// connects to a server that has it. The keyboard stretches to the width it
// is given, never wider than a 1024-pixel screen needs.
TEST_F(Janelas, TecladoDeToqueDigitaSenhaComSimbolosEConecta) {
  QString senha;
  for (char c = '!'; c <= '~'; ++c)
    if (!QChar(QLatin1Char(c)).isLetterOrNumber()) senha += QLatin1Char(c);
  senha = QStringLiteral("Pelm9") + senha + QStringLiteral("fim");
  ServidorFtp servidor(true, QString(), QString(), senha);
  naCentral();
  auto* r = new TRepForDet043;
  patterns::abre(r);
  exchange::TecladoToque* t = r->Teclado;
  EXPECT_LT(t->minimumSizeHint().width(), 1024);
  QTest::mouseDClick(r->campos.PassTxt, Qt::LeftButton);
  ASSERT_TRUE(t->isVisible());
  r->campos.HostTxt->setFocus(Qt::MouseFocusReason);
  r->campos.HostTxt->clear();
  teclaCada(t, QStringLiteral("127.0.0.1"));
  QTest::mouseClick(t->tecla(QStringLiteral("ENTER")), Qt::LeftButton);
  r->campos.PortTxt->clear();
  teclaCada(t, QString::number(servidor.porta()));
  r->campos.PassTxt->setFocus(Qt::MouseFocusReason);
  r->campos.PassTxt->clear();
  teclaCada(t, senha);
  EXPECT_EQ(r->campos.PassTxt->text(), senha);
  EXPECT_TRUE(r->campos.PassTxt->hasFocus());
  // back to the letters
  if (t->simbolosAVista()) QTest::mouseClick(t->tecla(QStringLiteral("#+=")), Qt::LeftButton);
  EXPECT_TRUE(t->tecla(QStringLiteral("Q"))->isVisible());
  EXPECT_FALSE(t->tecla(QStringLiteral("#"))->isVisible());
  clica(r->campos.ConnectButton);
  EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Conectado"));
  r->close();
  processa();
}

// A download that fails (past Intercambio/TamanhoMaximo): 043 never says
// every file came, and names the one left on the server.
TEST_F(Janelas, RecebimentoComFalhaNaoDizQueBaixouTudo) {
  ServidorFtp servidor;
  shell::Settings::setValue(QStringLiteral("Intercambio/TamanhoMaximo"), 1);
  const QString nome = QStringLiteral("ArqEnv_01012026101010.rar");
  QFile grande(QDir(servidor.pedidos()).filePath(nome));
  ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
  grande.write(QByteArray(2 * 1024 * 1024, 'x'));
  grande.close();
  naCentral();
  auto* r = new TRepForDet043;
  patterns::abre(r);
  digitaServidor(r->campos, servidor);
  clica(r->campos.ConnectButton);
  ASSERT_EQ(r->DirectoryListBox->count(), 1);
  dlg.clear();
  clica(r->SpeedButton1);
  EXPECT_FALSE(dlg.texts().contains(QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!")));
  ASSERT_FALSE(dlg.texts().isEmpty());
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("NEM TODOS OS ARQUIVOS FORAM RECEBIDOS")));
  EXPECT_TRUE(dlg.texts().last().contains(nome)) << dlg.texts().last().toStdString();
  EXPECT_EQ(servidor.arquivos(), QStringList{nome});
  EXPECT_TRUE(aVista(r, {r->DirectoryListBox, r->SpeedButton1}));
  r->close();
  processa();
}

// 043 over a good packet, one refused for what it holds (a name with a
// folder part) and one that is gone from the server by the time it is
// deleted: the deletion's failure is told as the server's, never as no item
// chosen; the receive takes the good one, sets the refused one aside and
// ends naming it, as every receive window does, never "all downloaded".
TEST_F(Janelas, RecusadoNomeadoNoFimEEliminacaoRecusadaDitaComoTal) {
  ServidorFtp servidor;
  const pacote::Pacote bom = pacote::geraPacotePedidos(origem(), {2});
  ASSERT_TRUE(QFile::copy(bom.arquivo, QDir(servidor.pedidos()).filePath(QFileInfo(bom.arquivo).fileName())));
  const QString recusado = QStringLiteral("ArqEnv_01012026101010.rar");
  QProcess zip;
  zip.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n"
                            "z.writestr('sub/Cor_01012026101010.xml', 'x')\nz.close()\n"),
             QDir(servidor.pedidos()).filePath(recusado)});
  ASSERT_TRUE(zip.waitForFinished(10000) && zip.exitCode() == 0);
  const QString sumido = QStringLiteral("ArqEnv_02012026101010.rar");
  QFile(QDir(servidor.pedidos()).filePath(sumido)).open(QIODevice::WriteOnly);

  naCentral();
  auto* r = new TRepForDet043;
  patterns::abre(r);
  digitaServidor(r->campos, servidor);
  clica(r->campos.ConnectButton);
  ASSERT_EQ(r->DirectoryListBox->count(), 3);
  ASSERT_TRUE(QFile::remove(QDir(servidor.pedidos()).filePath(sumido)));
  QListWidgetItem* item = r->DirectoryListBox->findItems(sumido, Qt::MatchExactly).value(0);
  ASSERT_NE(item, nullptr);
  QTest::mouseClick(r->DirectoryListBox->viewport(), Qt::LeftButton, {},
                    r->DirectoryListBox->visualItemRect(item).center());
  dlg.clear();
  clica(r->SpeedButton2);
  ASSERT_EQ(dlg.texts().size(), 1);
  EXPECT_TRUE(dlg.texts()[0].startsWith(QStringLiteral("O ARQUIVO ") + sumido +
                                        QStringLiteral(" NÃO FOI ELIMINADO DO SERVIDOR - FALHA NO FTP")))
      << dlg.texts()[0].toStdString();
  // a deletion the server refused, said as one (never as a write)
  EXPECT_TRUE(dlg.texts()[0].contains(QStringLiteral("o servidor recusou apagar o arquivo ") + sumido))
      << dlg.texts()[0].toStdString();
  EXPECT_FALSE(dlg.texts()[0].contains(QStringLiteral("gravação"))) << dlg.texts()[0].toStdString();

  dlg.clear();
  clica(r->SpeedButton1);
  EXPECT_FALSE(dlg.texts().contains(QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!")));
  ASSERT_FALSE(dlg.texts().isEmpty());
  const QString fim = dlg.texts().last();
  EXPECT_TRUE(fim.startsWith(QStringLiteral("RECEBIMENTO INCOMPLETO: 1 PEDIDO(S) IMPORTADO(S), 1 ARQUIVO(S) "
                                            "RECUSADO(S) - VEJA AS MENSAGENS ANTERIORES")))
      << fim.toStdString();
  EXPECT_TRUE(fim.contains(recusado + QStringLiteral(": contém o nome não permitido"))) << fim.toStdString();
  EXPECT_TRUE(fim.contains(exchange::arquivo::pastaRecusados())) << fim.toStdString();
  EXPECT_TRUE(servidor.arquivos().isEmpty());
  EXPECT_EQ(conta(destino().main(), "select count(*) from CAPPED where PEDIDOVENDEDOR = 2"), 1);
  EXPECT_TRUE(aVista(r, {r->DirectoryListBox, r->SpeedButton1}));
  r->close();
  processa();
}

// A limit typed wrong in reppelm.ini (text, negative, past any number, a
// fraction) keeps its default, never "no bound" nor an overflow, and 043
// says so once however often it connects; 0 is no bound, as documented.
TEST_F(Janelas, LimiteDigitadoErradoMantemOPadraoEDizUmaVez) {
  ServidorFtp servidor;
  naCentral();
  struct Caso {
    const char* chave;
    const char* valor;
    qint64 tamanho;  // bytes the receive may download
    int parado;      // seconds a transfer may stand still
    bool avisa;
  };
  const qint64 mb = 1024 * 1024;
  for (const Caso& c : {Caso{"Intercambio/TamanhoMaximo", "abc", 50 * mb, 60, true},
                        Caso{"Intercambio/TamanhoMaximo", "-5", 50 * mb, 60, true},
                        Caso{"Intercambio/TamanhoMaximo", "99999999999999", 50 * mb, 60, true},
                        Caso{"Intercambio/TamanhoMaximo", "5.5", 50 * mb, 60, true},
                        Caso{"Intercambio/TamanhoMaximo", "0", 0, 60, false},
                        Caso{"Intercambio/TamanhoMaximo", " 7 ", 7 * mb, 60, false},
                        Caso{"Intercambio/TempoParado", "abc", 50 * mb, 60, true},
                        Caso{"Intercambio/TempoParado", "0", 50 * mb, 60, true}}) {
    SCOPED_TRACE(std::string(c.chave) + "=" + c.valor);
    shell::Settings::remove(QStringLiteral("Intercambio/TamanhoMaximo"));
    shell::Settings::remove(QStringLiteral("Intercambio/TempoParado"));
    shell::Settings::setValue(QString::fromLatin1(c.chave), QString::fromLatin1(c.valor));
    dlg.clear();
    auto* r = new TRepForDet043;
    patterns::abre(r);
    digitaServidor(r->campos, servidor);
    for (int vez = 0; vez < 2; ++vez) {
      clica(r->campos.ConnectButton);
      EXPECT_EQ(r->StatusBar1->text(), QStringLiteral("Conectado"));
      clica(r->campos.ConnectButton);
    }
    const auto s = r->campos.servidorFtp();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tamanhoMaximo, c.tamanho);
    EXPECT_EQ(s->tempoParadoS, c.parado);
    const QStringList avisos = dlg.texts().filter(QString::fromLatin1(c.chave));
    EXPECT_EQ(avisos.size(), c.avisa ? 1 : 0) << dlg.texts().join(u'|').toStdString();
    if (c.avisa) {
      EXPECT_TRUE(avisos.value(0).startsWith(QStringLiteral("O valor \"%1\" de %2 no reppelm.ini não é um número")
                                                 .arg(QString::fromLatin1(c.valor).trimmed(), QString::fromLatin1(c.chave))))
          << avisos.value(0).toStdString();
    }
    r->close();
    processa();
  }
}

// A whole number typed wrong in reppelm.ini is said as 043 comes up and as
// 042's server panel opens, not in the middle of "Conectar". The user
// presses "Conectar" to connect, also to close a notice standing over the
// window: that press connects (a notice brought by the press itself was
// closed by the next, which then reached the button and disconnected).
TEST_F(Janelas, AvisoDaConfiguracaoVemComAJanelaEUmConectarConecta) {
  ServidorFtp servidor;
  const exchange::servidor::Config conta{QStringLiteral("127.0.0.1"), servidor.porta(), ServidorFtp::usuario(),
                                         ServidorFtp::senha()};
  exchange::servidor::grava(origem(), conta);
  exchange::servidor::grava(destino(), conta);
  dlg.showMessages = true;
  auto conecta = [&](app::Form* janela, const std::function<void()>& abre, QPushButton* conectar, QLabel* status,
                     const QString& chave) {
    shell::Settings::setValue(chave, QStringLiteral("-5"));
    int pressoes = 0, pressoesAoAviso = -1;
    dlg.onRecord = [&](const testsupport::ScriptedDialogs::Record& r) {
      if (r.text.contains(chave)) pressoesAoAviso = pressoes;
    };
    // through the window, as the window system hands a user's click
    auto pressiona = [&] {
      ++pressoes;
      QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, conectar->mapTo(janela, conectar->rect().center()));
    };
    QPointer<QWidget> visto;
    QElapsedTimer vistoDesde;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (m && m != janela && m != visto) {
        visto = m;
        vistoDesde.start();
        pressiona();
      } else if (m && m == visto && vistoDesde.elapsed() > 3000) {
        static_cast<QDialog*>(m)->accept();  // still there: the test goes on to say why
      }
    });
    usuario.start(20);
    // no notice over the window: the press goes to the button (from a timer
    // of its own: the one above must go on ticking in the loop it opens)
    QTimer::singleShot(300, [&] {
      if (pressoes == 0 && !QApplication::activeModalWidget()) pressiona();
    });
    abre();
    QTest::qWait(1500);
    usuario.stop();
    dlg.onRecord = nullptr;
    EXPECT_EQ(pressoesAoAviso, 0) << dlg.texts().join(u'|').toStdString();
    EXPECT_EQ(pressoes, 1);
    EXPECT_EQ(status->text(), QStringLiteral("Conectado"));
  };

  naCentral();
  auto* r = new TRepForDet043;
  conecta(r, [r] { patterns::abre(r); }, r->campos.ConnectButton, r->StatusBar1,
          QStringLiteral("Intercambio/TempoConexao"));
  EXPECT_EQ(r->DirectoryListBox->count(), 0);  // connected to an empty folder
  r->close();
  processa();

  naOrigem();
  auto* w = new TRepForDet042;
  conecta(
      w,
      [w] {
        patterns::abre(w);
        clica(w->Executa);
        w->SelecionaTodos(true);
        clica(w->CadGruCli);
      },
      w->campos.ConnectButton, w->StatusBar1, QStringLiteral("Intercambio/TempoParado"));
  w->close();
  processa();
}

// 043 and 042 while a server keeps them waiting (it never answers a
// listing): the busy bar sweeps in a strip of its own, the status text
// beside it in sight, not under it.
TEST_F(Janelas, FaixaDeEsperaNaoCobreOStatus) {
  QTemporaryDir raiz;
  QProcess hostil;
  hostil.start(QStringLiteral("/usr/bin/python3"),
               {QCoreApplication::applicationDirPath() + QStringLiteral("/servidor_ftp_hostil.py"), raiz.path(),
                QStringLiteral("cala")});
  ASSERT_TRUE(hostil.waitForStarted(10000));
  while (!hostil.canReadLine() && hostil.waitForReadyRead(10000)) {
  }
  const QString porta = QString::fromLatin1(hostil.readLine().trimmed());
  shell::Settings::setValue(QStringLiteral("Intercambio/TempoParado"), 1);
  shell::Settings::setValue(QStringLiteral("Intercambio/Passivo"), true);
  int vistos = 0;
  auto confereDuranteAEspera = [&](QWidget* janela, QLabel* status) {
    QTimer::singleShot(300, janela, [&, janela, status] {
      auto* barra = janela->findChild<ui::BusyBar*>(QStringLiteral("BarraOcupado"));
      ASSERT_NE(barra, nullptr);
      EXPECT_TRUE(barra->isVisible());
      EXPECT_TRUE(status->isVisible());
      const QRect daBarra(barra->mapToGlobal(QPoint()), barra->size()), doStatus(status->mapToGlobal(QPoint()), status->size());
      EXPECT_FALSE(daBarra.intersects(doStatus)) << qPrintable(status->text());
      ++vistos;
    });
  };
  auto preenche = [&](exchange::CamposFtp& campos) {
    campos.HostTxt->setText(QStringLiteral("127.0.0.1"));
    campos.PortTxt->setText(porta);
    campos.PassTxt->setText(QStringLiteral("x"));
  };

  naCentral();
  auto* r = new TRepForDet043;
  patterns::abre(r);
  preenche(r->campos);
  confereDuranteAEspera(r, r->StatusBar1);
  clica(r->campos.ConnectButton);
  EXPECT_TRUE(r->StatusBar1->text().contains(QStringLiteral("não respondeu"))) << r->StatusBar1->text().toStdString();
  r->close();
  processa();

  naOrigem();
  auto* w = abre042NoFtp();
  preenche(w->campos);
  confereDuranteAEspera(w, w->StatusBar1);
  clica(w->campos.ConnectButton);
  w->close();
  processa();
  EXPECT_EQ(vistos, 2);
  hostil.closeWriteChannel();
  hostil.waitForFinished(5000);
}

TEST_F(Janelas, EnviaPelaNuvemNa047ComAvisoERecebeNa048) {
  naOrigem();
  auto* w = new TRepForDet047;
  w->show();
  processa();  // the first activation lists today's orders
  ASSERT_EQ(w->TCapPed->rowCount(), 2);
  w->CadGruCli->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Não existe o caminhoa para o Aplicativo das nuvens!!! - PASTA PEDIDOS"));
  EXPECT_EQ(enviados(), 1);

  const QString nuvem = exchange::intercambio::pastaNuvem();
  QDir().mkpath(QFileInfo(nuvem).absolutePath());
  QVariantMap aviso;
  dlg.onModal = [&](QDialog* d) {
    for (const char* campo : {"edtTo", "edtSubject", "Memo1"}) aviso.insert(QString::fromLatin1(campo), d->property(campo));
    return 0;
  };
  w->CadGruCli->click();
  EXPECT_EQ(aviso.value(QStringLiteral("edtSubject")).toString(), QStringLiteral("Remessa de Pedidos de CARLOS"));
  EXPECT_TRUE(aviso.value(QStringLiteral("Memo1")).toString().contains(
      QStringLiteral(" Pedido nr: 2 de:  LOJA AZUL Rep.: CALCADOS SUL")));
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("PEDIDO(S) ENVIADO(S) PARA A NUVEM: ")));
  EXPECT_EQ(enviados(), 2);
  EXPECT_EQ(w->TCapPed->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));  // as stored
  EXPECT_EQ(QDir(nuvem).entryList(QDir::Files).size(), 1);
  w->close();
  processa();

  naCentral();
  auto* r = new TRepForDet048;
  r->show();
  processa();
  EXPECT_TRUE(r->SpeedButton2->isEnabled());  // the mobile orders
  r->SpeedButton1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("PROCESSO EFETIVADO!!1"));
  EXPECT_TRUE(r->TelPed->isVisible());
  EXPECT_TRUE(r->MemRelPed->toPlainText().startsWith(QStringLiteral("---- RECEBIMENTOS DE PEDIDOS ---- Ven.: 3")));
  EXPECT_TRUE(QDir(nuvem).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(conta(destino().main(), "select count(*) from CAPPED where BORDERO = 0"), 1);
  r->SpeedButton1->click();  // nothing left
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("O ARQUIVO NAO FOI PROCESSADO")));
  r->close();
  processa();
}

}  // namespace
}  // namespace troca

namespace troca {
namespace {

// Esc in an FTP field goes back a field, what was typed staying; only the
// first closes: 043's HostTxt closes the window, 042's leaves the server
// panel for "Enviar por ftp", the order still marked and the window open.
TEST_F(Janelas, EscNumCampoDoFtpVoltaUmCampo) {
  naOrigem();
  const auto volta = [](app::Form* w, exchange::CamposFtp& c) {
    c.PassTxt->setFocus();
    processa();
    c.PassTxt->clear();
    patterns::digita(c.PassTxt, QStringLiteral("segredo"));
    for (QWidget* esperado : std::initializer_list<QWidget*>{c.UserTxt, c.PortTxt, c.HostTxt}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      processa();
      EXPECT_EQ(QApplication::focusWidget(), esperado) << esperado->objectName().toStdString();
      EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(c.PassTxt->text(), QStringLiteral("segredo"));
    // and the buttons after the password back to it
    c.ConnectButton->setFocus();
    QTest::keyClick(c.ConnectButton, Qt::Key_Escape);
    QTest::keyClick(c.BitBtn2, Qt::Key_Escape);
    processa();
    EXPECT_EQ(QApplication::focusWidget(), c.PassTxt);
    c.HostTxt->setFocus();
    processa();
  };
  {
    QPointer<TRepForDet043> w = new TRepForDet043;
    w->show();
    QApplication::setActiveWindow(w);
    processa();
    volta(w, w->campos);
    QTest::keyClick(w->campos.HostTxt, Qt::Key_Escape);
    processa();
    EXPECT_TRUE(!w || !w->isVisible());
  }
  QPointer<TRepForDet042> w = new TRepForDet042;
  w->show();
  QApplication::setActiveWindow(w);
  processa();
  w->ExecutaClick();
  w->DBGrid1->setCurrentIndex(w->TCapPed->index(1, 0));
  w->CadGruCli->click();
  processa();
  ASSERT_TRUE(w->TelaFtp->isVisible()) << dlg.texts().join(u'|').toStdString();
  volta(w, w->campos);
  QTest::keyClick(w->campos.HostTxt, Qt::Key_Escape);
  processa();
  ASSERT_TRUE(w && w->isVisible());
  EXPECT_FALSE(w->TelaFtp->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->CadGruCli);
  EXPECT_EQ(w->TCapPed->marcados().size(), 1);
  w->close();
  processa();
}

// Esc in the end date goes back to the start date, what was typed kept;
// Esc there closes the window (042, 047) or goes back to the salesperson
// it opens in, whose Esc closes it (046).
TEST_F(Janelas, EscNaDataFinalVoltaAInicialEEscNelaFecha) {
  naOrigem();
  const std::vector<std::pair<const char*, std::function<app::Form*()>>> janelas = {
      {"042", [] { return new TRepForDet042; }},
      {"046", [] { return new TRepForDet046; }},
      {"047", [] { return new TRepForDet047; }}};
  for (const auto& [nome, cria] : janelas) {
    SCOPED_TRACE(nome);
    QPointer<app::Form> w = cria();
    patterns::abre(w);
    processa();
    auto* inicial = w->findChild<ui::DateEdit*>(QStringLiteral("DatPedIni"));
    auto* final = w->findChild<ui::DateEdit*>(QStringLiteral("DatPedFin"));
    ASSERT_TRUE(inicial && final);
    inicial->setDate(QDate(2026, 12, 1));
    final->setFocus(Qt::MouseFocusReason);
    processa();
    final->setDate(QDate(2026, 12, 24));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    processa();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), inicial);
    EXPECT_EQ(inicial->date(), QDate(2026, 12, 1));
    EXPECT_EQ(final->date(), QDate(2026, 12, 24));
    if (QLatin1String(nome) == QLatin1String("046")) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      processa();
      ASSERT_TRUE(w && w->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>(QStringLiteral("Vendedor")));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    processa();
    EXPECT_TRUE(!w || !w->isVisible());
    if (w) w->close();
    processa();
  }
}

}  // namespace
}  // namespace troca
