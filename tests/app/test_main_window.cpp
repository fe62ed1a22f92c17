#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QFontMetrics>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <csignal>

#include "app/Program.h"
#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include <QToolButton>
#include "platform/ui/BusyBar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Widgets.h"
#include "data/Installer.h"
#include "data/Parametro.h"
#include "data/StartupSchema.h"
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
  // the exchange's own folders, no second one in another case beside them
  EXPECT_TRUE(QDir(inst.folder() + QStringLiteral("/Ftp/CopiaRecebidos")).exists());
  EXPECT_FALSE(QDir(inst.folder() + QStringLiteral("/FTP")).exists());
  // no orders: no history to announce, none to build at the next start
  EXPECT_FALSE(dlg.texts().contains(QStringLiteral("VOU CRIAR O HISTÓRICO")));
  EXPECT_TRUE(dm.main().hasTable(QStringLiteral("HISCLI")));
  w.UsuCan = 1;
  w.close();
}

namespace {

// An installation's main database given an order with one item and no
// purchase history, through a connection of its own closed again.
void pedidoSemHistorico(const QString& banco) {
  db::Connection c(QStringLiteral("preparo"));
  c.open(banco, QStringLiteral("masterkey"));
  if (c.hasTable(QStringLiteral("HISCLI"))) db::execute(c, QStringLiteral("drop table HISCLI"));
  db::execute(c, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, DATAPEDIDO) values (10, 5, '2026-03-01')"));
  db::execute(c, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                "PRODUTO, QTDTOTAL, VALORDIGITADO) values (10, 1, 0, 0, 'AZUL', 1, 1, 'REF1', 12, 9.9)"));
}

// The pointer resting over the middle of a window: whatever appears under
// it is told of the pointer at once, as the desktop does when a widget
// comes up beneath a still pointer.
class PonteiroParado : public QObject {
 public:
  PonteiroParado(QWidget& janela, QPoint desvio) : m_janela(janela), m_desvio(desvio) { qApp->installEventFilter(this); }
  ~PonteiroParado() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::Show && w && !w->isWindow() && w->window() == &m_janela && m_janela.windowHandle() &&
        !m_movendo) {
      m_movendo = true;
      const QPoint onde = m_janela.rect().center() + m_desvio;
      QCursor::setPos(m_janela.mapToGlobal(onde));
      QTest::mouseMove(m_janela.windowHandle(), onde);
      m_movendo = false;
    }
    return false;
  }

 private:
  QWidget& m_janela;
  QPoint m_desvio;
  bool m_movendo = false;
};

}  // namespace

// An installation holding orders but no purchase history yet: after the
// message the history is built off the window's thread (a connection of its
// own) under the busy bar over the window, and the start goes on with the
// bar gone. The pointer rests over the middle of the window, where the bar
// shows (over its text, between the text and the bar, over the bar): its
// panel going away tells the widgets under the pointer, whose menu handling
// looks through the window's children. Again and again, as the user met it
// one start in three.
TEST(MainWindow, AFirstStartOverOrdersBuildsTheHistoryUnderTheBusyBar) {
  for (const int acima : {12, 0, -12, 12}) {
    testsupport::TestInstallation inst;
    pedidoSemHistorico(inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB")));
    testsupport::ScriptedDialogs dlg;
    TRepFor001 w;
    w.resize(1000, 700);
    PonteiroParado ponteiro(w, QPoint(0, -acima));
    ASSERT_TRUE(comecou(w, dlg));
    EXPECT_EQ(dlg.texts().count(QStringLiteral("VOU CRIAR O HISTÓRICO")), 1);
    EXPECT_EQ(db::scalar(inst.dm().main(), QStringLiteral("select count(*) from HISCLI where CODCLI = 5"))->toInt(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("PainelHistorico")), nullptr);
    EXPECT_TRUE(w.Tela1->isVisible());
    EXPECT_TRUE(w.PnlMenu->isVisible());
    w.UsuCan = 1;
    w.close();
  }
}

// The panel over a first start's history build, looked at while it works:
// whenever its count reads "n DE total", its bar is filled from the left
// that far (a bar that swept on, wherever it stood, told nothing: it read
// 45 % at "200.000 DE 200.000"). Orders in three of the build's blocks.
TEST(MainWindow, TheHistorysBarIsFilledAsFarAsItsCountReads) {
  testsupport::TestInstallation inst;
  {
    db::Connection c(QStringLiteral("preparo"));
    c.open(inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB")), QStringLiteral("masterkey"));
    db::execute(c, QStringLiteral("drop table HISCLI"));
    testsupport::executaComoEsta(
        c, QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                          "insert into CAPPED (PEDIDO, CODIGOCLIENTE, DATAPEDIDO) values (:i, 5, '2026-03-01'); "
                          "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                          "QTDTOTAL, VALORDIGITADO) values (:i, 1, 0, 0, 'AZUL', 1, 1, 'REF1', 1, 9.9); "
                          "i = i + 1; end end")
               .arg(2 * data::kPedidosPorBloco + 5000));
    c.close();
  }
  testsupport::ScriptedDialogs dlg;
  TRepFor001 w;
  w.resize(1000, 700);
  QSet<int> contados;
  QStringList errados;
  QTimer olho;
  QObject::connect(&olho, &QTimer::timeout, [&] {
    auto* painel = w.findChild<QWidget*>(QStringLiteral("PainelHistorico"));
    auto* rotulo = painel ? painel->findChild<QLabel*>(QStringLiteral("AndamentoHistorico")) : nullptr;
    auto* barra = painel ? painel->findChild<ui::BusyBar*>() : nullptr;
    if (!rotulo || !barra || !barra->isVisible()) return;
    const auto m = QRegularExpression(QStringLiteral("([\\d.,]+) DE ([\\d.,]+) PEDIDOS")).match(rotulo->text());
    if (!m.hasMatch()) return;
    const auto numero = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\D"))).toInt(); };
    const int feitos = numero(m.captured(1)), total = numero(m.captured(2));
    // the columns of the bar's middle row painted in its green
    const QImage imagem = barra->grab().toImage();
    int verdes = 0;
    for (int x = 0; x < imagem.width(); ++x) {
      const QColor p = imagem.pixelColor(x, imagem.height() / 2);
      if (p.green() - p.red() > 30 && p.green() - p.blue() > 30) ++verdes;
    }
    const int esperado = qRound(double(imagem.width()) * feitos / total);
    if (std::abs(verdes - esperado) > 2)
      errados << QStringLiteral("%1: %2 of %3 px filled, %4 expected").arg(rotulo->text()).arg(verdes).arg(imagem.width()).arg(esperado);
    contados.insert(feitos);
  });
  olho.start(2);
  ASSERT_TRUE(comecou(w, dlg));
  olho.stop();
  EXPECT_TRUE(errados.isEmpty()) << errados.join(QLatin1Char('\n')).toStdString();
  EXPECT_GE(contados.size(), 2);
  EXPECT_EQ(db::scalar(inst.dm().main(), QStringLiteral("select count(*) from HISCLI"))->toInt(),
            2 * data::kPedidosPorBloco + 5000);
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

TEST_F(StartedMainWindow, ComingBackFromAnotherWindowReadsTheListAgain) {
  // the first time the window system hands the window over, and after
  // another window was used in front of it
  for (const bool ativaAntes : {false, true}) {
    SCOPED_TRACE(ativaAntes);
    if (ativaAntes) {
      QApplication::setActiveWindow(w.get());
      QCoreApplication::processEvents();
    }
    const int antes = w->QCliLoc()->rowCount();
    addCustomer(ativaAntes ? 9 : 8, ativaAntes ? "DORA" : "CIDA");
    QWidget outra;
    outra.setWindowTitle(QStringLiteral("outra"));
    outra.show();
    QApplication::setActiveWindow(&outra);
    QCoreApplication::processEvents();
    outra.close();
    QSignalSpy spy(w.get(), &TRepFor001::activated);
    QApplication::setActiveWindow(w.get());
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
    EXPECT_EQ(w->QCliLoc()->rowCount(), antes + 1);
  }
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
// and a home of their own, with the environment's variables given; by
// default the program whose messages are written out (reppelm_second_instance).
void iniciaPrograma(QProcess& program, const QString& locks, const QString& folder, const QString& home,
                    const QList<QPair<QString, QString>>& variaveis = {},
                    const QString& programa = QStringLiteral("reppelm_second_instance")) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("REPPELM_LOCKDIR"), locks);
  env.insert(QStringLiteral("REPPELM_HOME"), folder);
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const auto& [nome, valor] : variaveis) env.insert(nome, valor);
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(folder);
  program.start(testsupport::binDir() + QLatin1Char('/') + programa, {});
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

// A first start killed while "VOU CRIAR O HISTÓRICO" shows, before the
// history was built: the next start says it again and builds it.
TEST(Program, AFirstStartKilledAtTheHistoryMessageBuildsItAtTheNextStart) {
  testsupport::TestInstallation inst;
  pedidoSemHistorico(inst.file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB")));
  QTemporaryDir locks;
  {
    QProcess program;
    iniciaPrograma(program, locks.path(), inst.folder(), inst.home(),
                   {{QStringLiteral("REPPELM_PARA_NA_MENSAGEM"), QStringLiteral("VOU CRIAR O HISTÓRICO")}});
    ASSERT_TRUE(program.waitForStarted(20000));
    QByteArray saida;
    while (!saida.contains("VOU CRIAR") && program.state() == QProcess::Running && program.waitForReadyRead(60000))
      saida += program.readAllStandardOutput();
    ASSERT_TRUE(saida.contains("VOU CRIAR")) << saida.toStdString();
    ::kill(pid_t(program.processId()), SIGKILL);
    program.waitForFinished();
  }
  testsupport::ScriptedDialogs dlg;
  TRepFor001 w;
  ASSERT_TRUE(comecou(w, dlg));
  EXPECT_EQ(dlg.texts().count(QStringLiteral("VOU CRIAR O HISTÓRICO")), 1);
  EXPECT_EQ(db::scalar(inst.dm().main(), QStringLiteral("select count(*) from HISCLI where CODCLI = 5"))->toInt(), 1);
  w.UsuCan = 1;
  w.close();
}

// A second copy showing "Este programa já está sendo executado." ends on
// SIGTERM (a logout) too, instead of waiting for someone to press OK.
TEST(Program, SigtermEndsASecondCopyWhileItsMessageShows) {
  QTemporaryDir locks, home;
  qputenv("REPPELM_LOCKDIR", locks.path().toLocal8Bit());
  shell::SingleInstance primeira;
  ASSERT_TRUE(primeira.acquire());
  QProcess segunda;
  iniciaPrograma(segunda, locks.path(), home.path(), home.path(), {}, QStringLiteral("reppelm"));
  ASSERT_TRUE(segunda.waitForStarted(20000));
  // SIGTERM held back from its very start: a signal sent then waits for it
  const auto seguraTermino = [&segunda] {
    QFile status(QStringLiteral("/proc/%1/status").arg(segunda.processId()));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& linha : status.readAll().split('\n'))
      if (linha.startsWith("SigBlk:")) return ((linha.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
    return false;
  };
  bool segura = false;
  for (int i = 0; i < 400 && !segura && segunda.state() == QProcess::Running; ++i) {
    segura = seguraTermino();
    if (!segura) QThread::msleep(10);
  }
  ASSERT_TRUE(segura);
  QThread::msleep(1500);  // the message up
  EXPECT_EQ(segunda.state(), QProcess::Running);
  segunda.terminate();
  const bool terminou = segunda.waitForFinished(15000);
  if (!terminou) segunda.kill();
  EXPECT_TRUE(terminou);
  EXPECT_EQ(segunda.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(segunda.exitCode(), 1);
}

TEST(Program, QtsOwnDialogsSpeakPortuguese) {
  app::initialiseApplication();
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
  // a word Qt's catalogue lacks, which its file dialog shows for every folder
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("Pasta"));
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
}

// In an environment of another language the program's dialogs still write
// Portuguese dates (by the system locale Qt reads from the environment),
// while what it starts keeps the user's environment.
TEST(Program, TheProgramsLanguageIsPortugueseWhateverTheEnvironment) {
  QTemporaryDir locks, folder, home;
  QProcess program;
  // no ArqDir.txt there: its message, and the end
  iniciaPrograma(program, locks.path(), folder.path(), home.path(),
                 {{QStringLiteral("LC_ALL"), QStringLiteral("C")},
                  {QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8")},
                  {QStringLiteral("REPPELM_DIZ_IDIOMA"), QStringLiteral("1")}});
  ASSERT_TRUE(program.waitForFinished(20000));
  const QString said = QString::fromUtf8(program.readAllStandardOutput());
  EXPECT_TRUE(said.contains(QStringLiteral("IDIOMA pt_BR|Pasta|19 dez. 2026|C\n"))) << said.toStdString();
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
  for (QAbstractButton* b : {w->controle(QStringLiteral("EnvEma")), w->controle(QStringLiteral("SBVarzeli")),
                             w->controle(QStringLiteral("Cli"))}) {
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(b->toolTip(), QStringLiteral("Ainda não disponível"));
  }
}

// An office with tens of thousands of customers: the list's code column
// shows a five-digit code whole, not cut short with an ellipsis.
TEST_F(StartedMainWindow, TheListsCodeColumnShowsAFiveDigitCodeWhole) {
  addCustomer(12345, "LOJA CINCO DIGITOS");
  w->OrdenaListaClientes();
  onCustomer(12345);
  const QModelIndex celula = w->DBGridCli->model()->index(w->DBGridCli->currentIndex().row(), 0);
  const QString codigo = celula.data().toString();
  ASSERT_EQ(codigo, QStringLiteral("12345"));
  const int margem = 2 * (w->DBGridCli->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w->DBGridCli) + 1);
  EXPECT_GE(w->DBGridCli->columnWidth(0) - margem, QFontMetrics(w->DBGridCli->font()).horizontalAdvance(codigo));
}
