#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include "app/Program.h"
#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include <QToolButton>
#include "platform/ui/DataGrid.h"
#include "platform/ui/Widgets.h"
#include "data/Installer.h"
#include "data/Parametro.h"
#include "platform/shell/Shell.h"
#include "support/TestEnv.h"
#include "JanelaPrincipal.h"

using testapp::FakeWindow;
using testapp::Registered;
using testapp::StartedMainWindow;
using testapp::waitStarted;

namespace {
// Shows the window and waits for its start, which must have gone through.
::testing::AssertionResult comecou(TRepFor001& w, const testsupport::ScriptedDialogs& dlg) {
  w.show();
  waitStarted(w);
  if (w.JaFez == 1 && !w.startFailed()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << dlg.texts().join(QLatin1Char('|')).toStdString();
}
}  // namespace

TEST(MainWindow, FirstStartOfAFreshInstallationUpgradesTheSchema) {
  testsupport::TestInstallation inst(false);
  ASSERT_TRUE(data::install(inst.folder(), QStringLiteral("masterkey")).ok);
  testsupport::ScriptedDialogs dlg;
  TRepFor001 w;
  ASSERT_TRUE(comecou(w, dlg));

  auto& dm = *data::DataModule::instance();
  EXPECT_EQ(db::scalar(dm.main(), QStringLiteral("select DataCopia from CONCOP where CODIGO = 1"))->toDate(),
            QDate::currentDate());
  const QStringList pedcom = dm.main().columns(QStringLiteral("PEDCOM"));
  ASSERT_GE(pedcom.size(), 7);
  EXPECT_EQ(pedcom.at(6), QStringLiteral("SOCAPA"));
  // no users: straight to the customer list, menu bar and polling timer
  EXPECT_TRUE(w.Tela1->isVisible());
  EXPECT_TRUE(w.PnlMenu->isVisible());
  EXPECT_FALSE(w.TelUsuSen->isVisible());
  EXPECT_TRUE(w.Timer1->isActive());
  EXPECT_EQ(w.Tela1->currentIndex(), 0);
  // the folder on this machine, not the installation file's Windows form
  EXPECT_TRUE(w.LBCam->text().startsWith(QStringLiteral("Dados: ") + inst.folder() + QStringLiteral("/DadosFB/  - Vídeo: ")))
      << w.LBCam->text().toStdString();
  EXPECT_TRUE(QDir(inst.folder() + QStringLiteral("/FTP/CopiaRecebidos")).exists());
  w.UsuCan = 1;
  w.close();
}

// An installation holding orders but no purchase history yet: after the
// message the history is built off the window's thread (a connection of its
// own) under the busy bar, and the start goes on with the bar gone.
TEST(MainWindow, AFirstStartOverOrdersBuildsTheHistoryUnderTheBusyBar) {
  testsupport::TestInstallation inst;
  {
    auto& dm = inst.dm();
    db::execute(dm.main(), QStringLiteral("drop table HISCLI"));
    db::execute(dm.main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, DATAPEDIDO) values (10, 5, '2026-03-01')"));
    db::execute(dm.main(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                          "PRODUTO, QTDTOTAL, VALORDIGITADO) values (10, 1, 0, 0, 'AZUL', 1, 1, 'REF1', 12, 9.9)"));
  }
  testsupport::ScriptedDialogs dlg;
  TRepFor001 w;
  ASSERT_TRUE(comecou(w, dlg));
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("VOU CRIAR O HISTÓRICO")));
  EXPECT_EQ(db::scalar(inst.dm().main(), QStringLiteral("select count(*) from HISCLI where CODCLI = 5"))->toInt(), 1);
  EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("PainelHistorico")), nullptr);
  w.UsuCan = 1;
  w.close();
}

TEST(MainWindow, WithoutArqDirTheProgramEndsWithTheMessage) {
  testsupport::TestInstallation inst(false);
  testsupport::ScriptedDialogs dlg;
  TRepFor001 w;
  w.show();
  waitStarted(w);
  EXPECT_TRUE(w.startFailed());
  ASSERT_FALSE(dlg.records().isEmpty());
  EXPECT_TRUE(dlg.records().first().text.startsWith(QStringLiteral("ESTOU SEM O ARQDIR")));
  // and says where it looked
  EXPECT_TRUE(dlg.records().first().text.contains(QDir::toNativeSeparators(inst.folder())));
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.isVisible());
}

TEST(MainWindow, AnUnopenableDatabaseEndsTheStartWithItsError) {
  testsupport::TestInstallation inst;
  QFile::remove(inst.file(QStringLiteral("DadosFB/QUIMBPELMTRANS_FB.FDB")));
  testsupport::ScriptedDialogs dlg;
  TRepFor001 w;
  w.show();
  waitStarted(w);
  EXPECT_TRUE(w.startFailed());
  ASSERT_FALSE(dlg.records().isEmpty());
  EXPECT_TRUE(dlg.records().last().text.contains(QStringLiteral("QUIMBPELMTRANS_FB.FDB")));
}


TEST_F(StartedMainWindow, ReopenRequestsOpenBonusWarrantyQuoteThenTheOrderModally) {
  addCustomer(1, "ANA");
  addCustomer(2, "BETO");
  Registered reg{85, 67, 4, 37};
  dlg.onModal = [&](QDialog* d) {
    auto* f = static_cast<FakeWindow*>(d);
    reg.log << f->describe(QStringLiteral("modal"));
    return 0;
  };
  data::DataModule::instance()->setQCliCustomer(2);
  w->sessao().CodCliGuarda = 1;
  w->BonTra = 11;
  w->GarTra = 22;
  w->OrcTra = 33;
  w->PedTra = 44;
  w->FormActivate();
  EXPECT_EQ(reg.log, (QStringList{QStringLiteral("85 modeless 11 Bonificacão: BETO"),
                                  QStringLiteral("67 modeless 22 GARANTIA: BETO"),
                                  QStringLiteral("4 modeless 33 ORÇAMENTO: BETO"),
                                  QStringLiteral("37 modal 44 Pedido: ANA")}));
  EXPECT_EQ(w->BonTra + w->GarTra + w->OrcTra + w->PedTra, 0);
  for (int n : {85, 67, 4})
    if (auto* d = app::WindowRegistry::instance().openInstance(n)) d->close();
}

TEST_F(StartedMainWindow, AnOrderRequestWithoutCustomersIsClearedWithAMessage) {
  Registered reg{37};
  w->PedTra = 5;
  w->GarTra = 6;
  w->FormActivate();
  // the warranty window is not there: said, not silently skipped
  EXPECT_EQ(dlg.texts(),
            (QStringList{QStringLiteral("Função ainda não disponível nesta versão: janela 067"),
                         QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente")}));
  EXPECT_TRUE(reg.log.isEmpty());
  EXPECT_EQ(w->PedTra, 0);
  EXPECT_EQ(w->GarTra, 0);
}

TEST_F(StartedMainWindow, RequestsForWindowsNotYetThereAreCleared) {
  addCustomer(1, "ANA");
  w->BonTra = 1;
  w->PedTra = 2;
  w->FormActivate();
  EXPECT_EQ(w->BonTra, 0);
  EXPECT_EQ(w->PedTra, 0);
}

TEST_F(StartedMainWindow, ClosingAModalMessageReactivatesTheMainWindow) {
  addCustomer(7, "CAIO");
  QSignalSpy spy(w.get(), &TRepFor001::activated);
  ui::Dialogs::mensagem(QStringLiteral("olá"));
  QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
  // the re-activation reloaded the list, so the new customer is there
  EXPECT_EQ(w->QCliLoc()->rowCount(), 1);
  EXPECT_EQ(w->currentCustomerCode(), 7);
}

TEST_F(StartedMainWindow, ExitOpensTheBackupReminderWithTheDaysSinceTheCopy) {
  Registered reg{171};
  QVariantMap preset;
  dlg.onModal = [&](QDialog* d) {
    preset[QStringLiteral("LblSobreCopia")] = d->property("LblSobreCopia");
    preset[QStringLiteral("NrDias")] = d->property("NrDias");
    return 0;
  };
  db::execute(data::DataModule::instance()->main(),
              QStringLiteral("update CONCOP set DataCopia = '%1' where CODIGO = 1")
                  .arg(QDate::currentDate().addDays(-4).toString(Qt::ISODate)));
  w->HaPed = 1;
  w->close();
  EXPECT_EQ(dlg.texts().value(0),
            QStringLiteral("ANTES DE SAIR - QUERO LEMBRAR QUE VC TEM PEDIDO(S) PARA RECEBER DAS NUVENS"));
  EXPECT_EQ(preset.value(QStringLiteral("NrDias")).toInt(), 4);
  EXPECT_EQ(preset.value(QStringLiteral("LblSobreCopia")).toString(),
            QDate::currentDate().addDays(-4).toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_FALSE(w->isVisible());
  w.reset();
}

TEST_F(StartedMainWindow, NotWantingToLeaveKeepsTheWindowOpen) {
  Registered reg{171};
  dlg.onModal = [&](QDialog*) {
    RepFor001()->NaoSair = 1;
    return 0;
  };
  w->close();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->NaoSair, 0);
  EXPECT_EQ(w->focusWidget(), w->CamPes);
}

TEST_F(StartedMainWindow, TheReminderFollowsPosition43AndTheCancelledLogin) {
  struct Case {
    QChar pos43;
    int usuCan;
    bool reminder;
  } cases[] = {{QLatin1Char('0'), 0, true}, {QLatin1Char('S'), 0, true}, {QLatin1Char('N'), 0, false},
               {QLatin1Char('S'), 1, false}};
  for (const auto& c : cases) {
    Registered reg{171};
    int opened = 0;
    dlg.onModal = [&](QDialog*) {
      ++opened;
      RepFor001()->NaoSair = 1;  // stay, so the next case can run
      return 0;
    };
    data::parametro::set(w->sessao().Par, 43, c.pos43);
    w->UsuCan = c.usuCan;
    w->close();
    EXPECT_EQ(opened, c.reminder ? 1 : 0) << c.pos43.toLatin1() << c.usuCan;
    if (!w->isVisible()) w->show();
    w->NaoSair = 0;
  }
}

TEST(Program, ASecondCopyIsRefusedWithTheMessage) {
  QTemporaryDir locks;
  qputenv("REPPELM_LOCKDIR", locks.path().toLocal8Bit());
  shell::SingleInstance first;
  ASSERT_TRUE(first.acquire());
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("REPPELM_LOCKDIR"), locks.path());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  second.setProcessEnvironment(env);
  second.start(testsupport::binDir() + QStringLiteral("/reppelm_second_instance"), {});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()).trimmed(),
            QStringLiteral("Este programa já está sendo executado."));
}

namespace {

// The program as its own process, in a program folder (its working folder)
// and a home of their own.
void iniciaPrograma(QProcess& program, const QString& locks, const QString& folder, const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("REPPELM_LOCKDIR"), locks);
  env.insert(QStringLiteral("REPPELM_HOME"), folder);
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(folder);
  program.start(testsupport::binDir() + QStringLiteral("/reppelm_second_instance"), {});
}

}  // namespace

TEST(Program, AStartThatFailsEndsWithAFailureStatusAndSaysWhereItLooked) {
  QTemporaryDir locks, folder, home;
  QProcess program;
  iniciaPrograma(program, locks.path(), folder.path(), home.path());  // no ArqDir.txt there
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitCode(), 1);
  const QString said = QString::fromUtf8(program.readAllStandardOutput());
  EXPECT_TRUE(said.startsWith(QStringLiteral("ESTOU SEM O ARQDIR"))) << said.toStdString();
  EXPECT_TRUE(said.contains(folder.path())) << said.toStdString();
}

TEST(Program, SigtermEndsTheProgramAsItsClosingDoesAndFreesTheLock) {
  testsupport::TestInstallation inst;  // the databases copied in, not opened here
  QTemporaryDir locks;
  qputenv("REPPELM_LOCKDIR", locks.path().toLocal8Bit());
  QProcess program;
  iniciaPrograma(program, locks.path(), inst.folder(), inst.home());
  ASSERT_TRUE(program.waitForStarted(20000));
  // running once its databases are open (the engine's threads are there
  // then, and a signal one of them took used to hang the program's end);
  // the lock is looked at, never taken: that would refuse its start
  const QString trava = shell::SingleInstance().lockPath();
  auto abriuOsBancos = [&program] {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(program.processId()));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
      if (QFile::symLinkTarget(fds.filePath(fd)).endsWith(QLatin1String(".FDB"), Qt::CaseInsensitive)) return true;
    return false;
  };
  bool pronto = false;
  for (int i = 0; i < 600 && !pronto && program.state() == QProcess::Running; ++i) {
    pronto = QFileInfo::exists(trava) && abriuOsBancos();
    if (!pronto) QThread::msleep(50);
  }
  ASSERT_TRUE(pronto) << program.readAllStandardOutput().toStdString();
  // and settled: the engine's own threads start with the first queries
  QThread::msleep(2000);
  program.terminate();  // SIGTERM
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardOutput().toStdString();
  // the lock went with it: the next start is not refused
  shell::SingleInstance proxima;
  EXPECT_FALSE(QFileInfo::exists(trava));
  EXPECT_TRUE(proxima.acquire());
}

TEST(Program, QtsOwnDialogsSpeakPortuguese) {
  app::initialiseApplication();
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

TEST_F(StartedMainWindow, FunctionsNotThereYetSaySoInsteadOfDoingNothing) {
  addCustomer(1, "ANA");
  w->OrdenaListaClientes();
  w->DBGridCli->setFocus();
  dlg.clear();
  // the document starters run their checks, then say which window is missing
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_F6, Qt::Key_F9}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w->DBGridCli, &press);
  }
  const QString prefix = QStringLiteral("Função ainda não disponível nesta versão: ");
  EXPECT_EQ(dlg.texts(), (QStringList{prefix + QStringLiteral("janela 037"), prefix + QStringLiteral("janela 004"),
                                      prefix + QStringLiteral("janela 108")}));
  // entries whose windows are not there stay in sight, disabled, and say why
  for (QToolButton* b : {w->EnvEma, w->SBVarzeli, w->Cli}) {
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(b->toolTip(), QStringLiteral("Ainda não disponível"));
  }
}
