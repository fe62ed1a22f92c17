// The main window's order poll: the cloud packets and the mobile server.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QAbstractButton>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "../app/JanelaPrincipal.h"
#include "exchange/Intercambio.h"
#include "exchange/ServidorFtp.h"
#include "exchange/celular/Celular.h"
#include "exchange/celular/Sondagem.h"
#include "support/TestEnv.h"

namespace {

using exchange::celular::Sondagem;

// Leaves an empty file behind, which is enough here because the poll is tested on file names
// alone; f closes it on leaving the scope.
void cria(const QString& pasta, const QString& nome) {
  QFile f(QDir(pasta).filePath(nome));
  f.open(QIODevice::WriteOnly);
}

// The timer and both counters live in the fixture and a context only points to them, so what one
// look changes is there for the next, although ctx() builds a new context each time. A context
// must not be used after its fixture is gone.
class Poll : public ::testing::Test {
 protected:
  Poll() { timer.setInterval(15000); }
  Sondagem::Contexto ctx() {
    Sondagem::Contexto c;
    c.timer = &timer;
    c.qtdVer = &qtdVer;
    c.haPed = &haPed;
    c.pastaNuvem = nuvem.path();
    return c;
  }
  // one look, waited for
  void olha(Sondagem& s, const Sondagem::Contexto& c, bool pelaOpcao = false) {
    // The spy has to exist before the look starts. wait() counts only signals that arrive while it
    // runs, so concluida must come through the event loop. After 20 s without it the assertion
    // fails, but that leaves only this helper and the test body goes on.
    QSignalSpy fim(&s, &Sondagem::concluida);
    pelaOpcao ? s.verifica(c) : s.tick(c);
    ASSERT_TRUE(fim.wait(20000));
  }
  QStringList textos() const {
    QStringList t;
    for (const auto& r : dlg.records()) t << r.text;
    return t;
  }
  QTemporaryDir nuvem;
  QTimer timer;
  int qtdVer = 0, haPed = 0;
  testsupport::ScriptedDialogs dlg;
};

TEST_F(Poll, SoONomeTerminadoEmRarMinusculo) {
  // The suffix is matched by case: ArqEnv_1.RAR and a text file give no packet, and adding
  // ArqEnv_2.rar turns the answer.
  cria(nuvem.path(), QStringLiteral("ArqEnv_1.RAR"));
  cria(nuvem.path(), QStringLiteral("leia.txt"));
  EXPECT_FALSE(Sondagem::temPacote(nuvem.path()));
  cria(nuvem.path(), QStringLiteral("ArqEnv_2.rar"));
  EXPECT_TRUE(Sondagem::temPacote(nuvem.path()));
  EXPECT_FALSE(Sondagem::temPacote(QString()));
}

TEST_F(Poll, AvisaDuasVezesEPerguntaNaTerceira) {
  cria(nuvem.path(), QStringLiteral("ArqEnv_1.rar"));
  Sondagem s;
  olha(s, ctx());
  olha(s, ctx());
  EXPECT_EQ(textos(), QStringList(2, QStringLiteral("HÁ PEDIDOS PARA RECEBER PELO APLICATIVO DA NUVEM")));
  EXPECT_EQ(haPed, 1);

  dlg.clear();
  dlg.queue(int(ui::Answer::Yes));
  olha(s, ctx());
  EXPECT_EQ(textos(), QStringList{QStringLiteral("HÁ PEDIDOS PARA RECEBER - DESEJA AUMETAR O INTERVALO DE TEMPO?")});
  // Each Yes adds 45 s to the interval: 15000 becomes 60000, and the next Yes makes it 105000. The
  // count stays at 3, so the following look asks again instead of warning. A No puts back 15000
  // and a count of 0.
  EXPECT_EQ(timer.interval(), 60000);
  EXPECT_TRUE(timer.isActive());
  dlg.queue(int(ui::Answer::Yes));
  olha(s, ctx());
  EXPECT_EQ(timer.interval(), 105000);
  EXPECT_EQ(qtdVer, 3);  // a Yes keeps the count

  dlg.queue(int(ui::Answer::No));
  olha(s, ctx());
  EXPECT_EQ(timer.interval(), 15000);
  EXPECT_EQ(qtdVer, 0);
}

TEST_F(Poll, DesligadaNaoOlhaNada) {
  cria(nuvem.path(), QStringLiteral("ArqEnv_1.rar"));
  Sondagem s;
  Sondagem::Contexto c = ctx();
  c.ativo = false;
  // Called directly and not through olha(), which would wait its 20 s for a concluida that a look
  // never begun does not send.
  s.tick(c);
  EXPECT_FALSE(s.ocupada());
  EXPECT_TRUE(dlg.records().isEmpty());
}

TEST_F(Poll, OpcaoSemPacoteEComPedidoNoCelular) {
  troca::ServidorFtp servidor;
  cria(servidor.pedidos(), QStringLiteral("PEDIDO1.XML"));
  Sondagem::Contexto c = ctx();
  c.nomePasta = QStringLiteral("/PEDIDOS");
  c.servidor.host = QStringLiteral("127.0.0.1");
  c.servidor.porta = servidor.porta();
  c.servidor.usuario = troca::ServidorFtp::usuario();
  c.servidor.senha = troca::ServidorFtp::senha();
  c.servidor.passivo = true;
  c.servidor.tempoConexaoMs = 5000;
  c.servidor.tempoParadoS = 5;
  Sondagem s;
  // Asked for by the option, the look also says that the cloud has nothing, and still goes on to
  // the phones' server. The tick at the end of this test finds nothing either and stays silent.
  olha(s, c, true);
  EXPECT_EQ(textos(), (QStringList{QStringLiteral("NÃO HÁ PEDIDOS PARA RECEBER"),
                                   QStringLiteral("HÁ PEDIDOS DO CELULAR PARA RECEBER - \"Recebe pedidos celular\" "
                                                  "NA JANELA 048")}));
  // a packet in the cloud and orders on the phones: two warnings, each its own
  cria(nuvem.path(), QStringLiteral("ArqEnv_1.rar"));
  dlg.clear();
  olha(s, c, true);
  ASSERT_EQ(textos().size(), 2);
  EXPECT_NE(textos()[0], textos()[1]);
  // With the packet left in place the last tick could warn about the cloud, and the silence
  // expected once the server stops would prove nothing.
  QFile::remove(QDir(nuvem.path()).filePath(QStringLiteral("ArqEnv_1.rar")));
  EXPECT_TRUE(s.pedCel());

  // the server gone: silent
  servidor.para();
  dlg.clear();
  olha(s, c);
  EXPECT_TRUE(dlg.records().isEmpty());
}

// The tile "Se há pedidos(s)" of the main window, pressed right after the
// start: the cloud folder looked at, then the phones' server asked in the
// folder the installation stored, each source with orders said.
TEST(PollDaJanelaPrincipal, OpcaoDizCadaOrigemComPedidos) {
  testsupport::TestInstallation inst;
  troca::ServidorFtp servidor;
  exchange::celular::gravaPasta(inst.dm().main(), QStringLiteral("loja"));
  for (db::Connection* c : {&inst.dm().main(), &inst.dm().trans(), &inst.dm().local()}) c->close();
  exchange::celular::gravaConta({QStringLiteral("127.0.0.1"), servidor.porta(), troca::ServidorFtp::usuario(),
                                 troca::ServidorFtp::senha()});
  // The new folder is a sibling of the server's own orders folder: beside <root>/PEDIDOS it makes
  // <root>/LOJA/PEDIDOS. The name was stored as "loja", so where file names are case-sensitive the
  // orders are found only if the poll asks for it in capitals.
  const QString celular = QDir(QFileInfo(servidor.pedidos()).path()).filePath(QStringLiteral("LOJA/PEDIDOS"));
  const QString nuvem = exchange::intercambio::pastaNuvem();
  ASSERT_TRUE(QDir().mkpath(celular) && QDir().mkpath(nuvem));
  testsupport::ScriptedDialogs dlg;
  TRepFor001 w;
  w.show();
  testapp::waitStarted(w);
  ASSERT_EQ(w.JaFez, 1);

  const QString daNuvem = QStringLiteral("HÁ PEDIDOS PARA RECEBER PELO APLICATIVO DA NUVEM");
  const QString doCelular =
      QStringLiteral("HÁ PEDIDOS DO CELULAR PARA RECEBER - \"Recebe pedidos celular\" NA JANELA 048");
  struct Caso {
    const char* nome;
    bool pacote, pedidoCelular;
    QStringList ditos;
  };
  for (const Caso& c : {Caso{"as duas origens", true, true, {daNuvem, doCelular}},
                        Caso{"só o celular", false, true, {QStringLiteral("NÃO HÁ PEDIDOS PARA RECEBER"), doCelular}},
                        Caso{"só a nuvem", true, false, {daNuvem}}}) {
    SCOPED_TRACE(c.nome);
    // The three cases share one window and the same folders, so each starts by removing what the
    // one before left. A file that is not there makes remove() return false, which does no harm.
    QFile::remove(QDir(nuvem).filePath(QStringLiteral("ArqEnv_1.rar")));
    QFile::remove(QDir(celular).filePath(QStringLiteral("PEDIDO1.XML")));
    if (c.pacote) cria(nuvem, QStringLiteral("ArqEnv_1.rar"));
    if (c.pedidoCelular) cria(celular, QStringLiteral("PEDIDO1.XML"));
    dlg.clear();
    QAbstractButton* opcao = w.controle(QStringLiteral("VP2"));
    ASSERT_NE(opcao, nullptr);
    // the tile's page in front, as the user brings it
    for (int i = 0; i < w.Tela1->count(); ++i)
      if (w.Tela1->widget(i)->isAncestorOf(opcao)) w.Tela1->setCurrentIndex(i);
    ASSERT_TRUE(opcao->isVisible());
    QTest::mouseClick(opcao, Qt::LeftButton);
    auto* s = w.findChild<Sondagem*>();
    ASSERT_NE(s, nullptr);
    // Being idle is not enough to stop waiting, since the look may not have begun yet; the loop
    // also wants at least one message. If 20 s pass it simply ends, and the comparison of the
    // messages reports the failure.
    QElapsedTimer espera;
    espera.start();
    while ((s->ocupada() || dlg.records().isEmpty()) && espera.elapsed() < 20000) QTest::qWait(20);
    QStringList ditos;
    for (const auto& r : dlg.records()) ditos << r.text;
    // Joined into one string, the messages are compared in number and order too, the cloud's
    // before the phones'.
    EXPECT_EQ(ditos.join(u'|').toStdString(), c.ditos.join(u'|').toStdString());
  }
  w.UsuCan = 1;
  w.close();
}

}  // namespace
