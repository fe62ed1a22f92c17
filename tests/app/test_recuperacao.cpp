// A posting killed between the two phases of its commit, as the program
// met it: the next start says in Portuguese what it did with it (and that
// its log could not be written), and the customer's orders read again in
// window 108.
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "JanelaPrincipal.h"
#include "tracking/GradePedidos.h"
#include "tracking/RepIteDet108.h"

using testapp::waitStarted;

TEST(Recuperacao, TheStartSaysAPostingCutBetweenItsPhasesWasUndoneAndTheOrdersRead) {
  testsupport::TestInstallation inst;
  {
    // This reference and the connections taken from it are used only inside the block; what
    // follows works on the same installation folder from another process and then from the window.
    auto& d = inst.dm();
    db::execute(d.trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, PAGCOM, PERCOMFAT, "
                                          "PERCENTUALCOMISSAO) values (10, 'CALCADOS SUL', 57, 1, 0, 5)"));
    db::execute(d.trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, COMISSAO, CONCOM, ATIVADO) values "
                                          "(3, 'CARLOS', 2, 1, 0)"));
    db::execute(d.main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CODVEN) values (5, 'ANA', 0, 3)"));
    // Order 70 ties the rows above together: customer 5, supplier 10 and seller 3. It is the order
    // passed to the other process and the one looked for in window 108.
    db::execute(d.main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, "
                                         "DATAPEDIDO, CONDICAOPAGAMENTO, VALORPEDIDO, SALDOPEDIDO, LANCADO) values "
                                         "(70, 5, 10, 3, '2026-03-10', '30/60/90', 100, 100, 0)"));
    // Closed before the other process starts, so this test holds none of the three connections
    // open while that one works and is killed.
    for (db::Connection* c : {&d.main(), &d.trans(), &d.local()}) c->close();
  }
  QProcess p;
  // setProcessEnvironment replaces the whole environment, so the variable is added to a copy of
  // the current one.
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert(QStringLiteral("REPPELM_ESTACAO_MORRE"), QStringLiteral("preparada"));
  p.setProcessEnvironment(e);
  p.setWorkingDirectory(inst.folder());
  p.start(testsupport::binDir() + QStringLiteral("/reppelm_estacao"), {QStringLiteral("fatura"), QStringLiteral("70")});
  ASSERT_TRUE(p.waitForFinished(120000));
  // A normal exit would mean the process was not cut short, and the start below would have nothing
  // to recover.
  ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardOutput().toStdString();

  // the log of the decisions cannot be written: the start says so too
  ASSERT_TRUE(QDir().mkpath(inst.file(QStringLiteral("RecuperacaoGravacoes.log"))));
  // In place before the window is created, so that the messages of its start are collected.
  testsupport::ScriptedDialogs dlg;
  TRepFor001 w;
  w.show();
  waitStarted(w);
  ASSERT_TRUE(w.JaFez == 1 && !w.startFailed()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  QString aviso;
  // If no message has this beginning, aviso stays empty and both checks below fail.
  for (const QString& t : dlg.texts())
    if (t.startsWith(QStringLiteral("DA ÚLTIMA VEZ"))) aviso = t;
  EXPECT_TRUE(aviso.startsWith(QStringLiteral("DA ÚLTIMA VEZ, O PROGRAMA FOI FECHADO NO MEIO DE UMA GRAVAÇÃO")))
      << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("1 GRAVAÇÃO QUE NÃO CHEGOU A SER CONFIRMADA FOI DESFEITA")))
      << aviso.toStdString();
  const QString naoAnotado =
      QStringLiteral("NÃO PÔDE SER ANOTADO EM %1").arg(inst.file(QStringLiteral("RecuperacaoGravacoes.log")));
  // The filter matches part of a text, so the path may stand inside a longer message, but exactly
  // one message may carry it.
  EXPECT_EQ(dlg.texts().filter(naoAnotado).size(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();

  // The messages of the start are dropped, so the check after the search sees only what window 108
  // raised.
  dlg.clear();
  TRepForDet108 w108;
  w108.CodCliFil = 5;
  w108.show();
  QTest::mouseClick(w108.Pesquisa, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(dlg.records().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  // Asserted rather than expected, because first() on an empty list is not valid.
  ASSERT_EQ(w108.Lista->linhas().size(), 1);
  EXPECT_EQ(w108.Lista->linhas().first().pedido, 70);
  w108.close();
  w.UsuCan = 1;
  w.close();
}
