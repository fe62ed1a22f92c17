// The main window's order poll: the cloud packets and the mobile server.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "exchange/ServidorFtp.h"
#include "exchange/celular/Sondagem.h"
#include "support/TestEnv.h"

namespace {

using exchange::celular::Sondagem;

void cria(const QString& pasta, const QString& nome) {
  QFile f(QDir(pasta).filePath(nome));
  f.open(QIODevice::WriteOnly);
}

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
  QFile::remove(QDir(nuvem.path()).filePath(QStringLiteral("ArqEnv_1.rar")));
  EXPECT_TRUE(s.pedCel());

  // the server gone: silent
  servidor.para();
  dlg.clear();
  olha(s, c);
  EXPECT_TRUE(dlg.records().isEmpty());
}

}  // namespace
