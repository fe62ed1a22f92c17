// An office whose workstations share one Firebird server: each test starts a
// real server of its own, installs workstations on it with reppelm-install
// and runs them as processes of their own (reppelm_estacao) side by side.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <future>
#include <iostream>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <optional>

#include "app/RepFor001.h"
#include "billing/RepIteDet045.h"
#include <QLabel>
#include <QPushButton>
#include "platform/ui/Aplicacao.h"
#include "Postagem.h"
#include "data/DataModule.h"
#include "reports/Execucao.h"
#include "data/InstallFiles.h"
#include "data/Installer.h"
#include "data/Avisos.h"
#include "data/Records.h"
#include "data/Session.h"
#include "mail/Configuracao.h"
#include "platform/core/Text.h"
#include "platform/db/Db.h"
#include "platform/db/Limbo.h"
#include "platform/shell/Shell.h"
#include "registry/customers/cnpj/ConsultaCnpj.h"
#include "registry/customers/Cliente.h"
#include "registry/customers/Gravacao.h"
#include "registry/customers/window/RepIteDet008.h"
#include "support/ServidorFirebird.h"
#include "support/TestEnv.h"

namespace {

// One workstation's program folder, installed on the server by the
// installer program as the README says.
struct Estacao {
  QTemporaryDir pasta{testsupport::pastaTemporariaRapida()};
  QTemporaryDir home;
  QProcessEnvironment env() const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("REPPELM_HOME"), pasta.path());
    e.insert(QStringLiteral("HOME"), home.path());
    return e;
  }
};

QString programa(const char* nome) { return testsupport::binDir() + QLatin1Char('/') + QString::fromLatin1(nome); }

// The program run to its end: its output lines (stdout), or a failure.
struct Execucao {
  int status = -1;
  QStringList linhas;
};

class Escritorio : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(srv.ok()) << srv.erro().toStdString();
    for (Estacao* e : {&e1, &e2}) {
      // the server's SYSDBA password is the installation's database password
      QSettings ini(QDir(e->pasta.path()).filePath(QStringLiteral("reppelm.ini")), QSettings::IniFormat);
      ini.setValue(QStringLiteral("Firebird/Senha"), srv.senha());
      ini.sync();
      const Execucao r = roda(*e, programa("reppelm-install"), {QStringLiteral("--servidor"), srv.pastaNoServidor()});
      ASSERT_EQ(r.status, 0) << r.linhas.join(QLatin1Char('\n')).toStdString();
      // the databases the first workstation expects not to find are no failure to tell
      EXPECT_EQ(r.linhas.filter(QStringLiteral("não abriu")), QStringList()) << r.linhas.join(u'\n').toStdString();
    }
  }
  void TearDown() override { dm.reset(); }

  Execucao roda(const Estacao& e, const QString& prog, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(e.env());
    p.setWorkingDirectory(e.pasta.path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(prog, args);
    Execucao r;
    if (!p.waitForFinished(300000)) {
      p.kill();
      p.waitForFinished();
    }
    r.linhas = QString::fromUtf8(p.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
  }

  // A workstation started on a command, left running.
  std::unique_ptr<QProcess> inicia(const Estacao& e, const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(e.env());
    p->setWorkingDirectory(e.pasta.path());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(programa("reppelm_estacao"), args);
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
  }
  static Execucao termina(QProcess& p) {
    Execucao r;
    if (!p.waitForFinished(300000)) {
      p.kill();
      p.waitForFinished();
    }
    r.linhas = QString::fromUtf8(p.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
  }
  static QStringList com(const QStringList& linhas, const QString& inicio) {
    QStringList out;
    for (const QString& l : linhas)
      if (l.startsWith(inicio)) out << l;
    return out;
  }

  // The test's own connection to the office's data, through workstation 1's
  // installation, as the program connects.
  data::DataModule& dados() {
    if (!dm) {
      // its ArqDir.txt names the local database in its program folder
      qputenv("REPPELM_HOME", e1.pasta.path().toLocal8Bit());
      dm = std::make_unique<data::DataModule>();
      const auto arq = data::readArqDir(e1.pasta.path());
      dm->connect(*arq, srv.senha());
    }
    return *dm;
  }
  void fecha() { dm.reset(); }
  void salvaInterrompida(const std::function<bool()>& interrompe, const std::function<bool()>& retoma);
  int conta(db::Connection& c, const QString& sql) { return db::scalar(c, sql).value_or(0).toInt(); }

  // A manufacturer, a salesperson and customers 1..n.
  void cadastro(int clientes) {
    auto& d = dados();
    db::execute(d.trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, TIPORELATORIO, CONCLI, IPIINCIDE, "
                                          "OBSPED, ESTADO, PAGCOM, PERCOMFAT, PERCENTUALCOMISSAO) values (10, "
                                          "'CALCADOS SUL', 57, 2, 0, 'N', 0, 0, 1, 0, 5)"));
    db::execute(d.trans(), QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (10, '%1')")
                               .arg(QString(70, QLatin1Char('0'))));
    db::execute(d.trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO, COMISSAO, CONCOM) values "
                                          "(3, 'CARLOS', 0, 2, 1)"));
    for (int c = 1; c <= clientes; ++c) {
      db::Query q(d.main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CODVEN) values (:C, :N, 0, 3)"));
      q.bind(QStringLiteral("C"), c).bind(QStringLiteral("N"), QStringLiteral("LOJA %1").arg(c)).exec();
    }
  }

  // An order of manufacturer 10 for the customer, open to be posted.
  void pedido(db::Connection& main, int numero, int cliente) {
    db::execute(main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, "
                                     "DATAPEDIDO, CONDICAOPAGAMENTO, VALORPEDIDO, SALDOPEDIDO, LANCADO) values "
                                     "(%1, %2, 10, 3, '2026-03-10', '30/60/90', 100, 100, 0)")
                          .arg(numero)
                          .arg(cliente));
  }

  // Workstation e run on a command to its end (or its kill), stopped at a
  // step of its commits over both databases as modo says
  // (REPPELM_ESTACAO_MORRE; empty: none). Its standard output only.
  // naVez: the commit of the run the step applies to; mais: more of the
  // desk's environment.
  std::unique_ptr<QProcess> comeca(const Estacao& e, const QByteArray& modo, const QStringList& args, int naVez = 1,
                                   const QProcessEnvironment& mais = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = e.env();
    env.insert(mais);
    if (!modo.isEmpty()) env.insert(QStringLiteral("REPPELM_ESTACAO_MORRE"), QString::fromLatin1(modo));
    if (naVez > 1) env.insert(QStringLiteral("REPPELM_ESTACAO_MORRE_NA"), QString::number(naVez));
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(e.pasta.path());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(programa("reppelm_estacao"), args);
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
  }
  // The same to its end; a desk killed, the server asked for a row.
  Execucao morre(const Estacao& e, const QByteArray& modo, const QStringList& args) {
    auto p = comeca(e, modo, args);
    const qint64 pid = p->processId();
    const Execucao r = termina(*p);
    if (r.status == -1) {
      EXPECT_TRUE(servidorAtende(pid));
    }
    return r;
  }
  // A desk started before the others are cut off, waiting (at work, its
  // own start behind it) for a line on its input before the command.
  std::unique_ptr<QProcess> aPostos(const Estacao& e, const QStringList& args) {
    QProcessEnvironment pronta;
    pronta.insert(QStringLiteral("REPPELM_ESTACAO_PRONTA"), QStringLiteral("1"));
    auto p = comeca(e, {}, args, 1, pronta);
    while (!p->canReadLine() && p->waitForReadyRead(60000)) {
    }
    EXPECT_EQ(QString::fromUtf8(p->readLine()).trimmed(), QStringLiteral("PRONTA"));
    return p;
  }

  // The test's own connections stand for the program's, with a session,
  // for the windows a test opens; put back at its end.
  struct ComoOPrograma {
    data::Session sessao;
    testsupport::ScriptedDialogs dlg;
    explicit ComoOPrograma(data::DataModule& d) {
      data::DataModule::setInstance(&d);
      data::Session::install(&sessao);
    }
    ~ComoOPrograma() {
      data::Session::install(nullptr);
      data::DataModule::setInstance(nullptr);
    }
  };
  // Customer c asked for in window 008 as its user asks: the code typed, Enter.
  static void carregaCliente(TRepForDet008& w, int c) {
    QApplication::setActiveWindow(&w);
    w.Edit1->setFocus(Qt::TabFocusReason);
    w.Edit1->setText(QString::number(c));
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  // Order 201 posted at desk 1, killed once the main database committed
  // its part, while desk emTrabalho, at work before, posts 202 (of
  // customers 1 and 2) and meets what was left: both whole.
  void postagemMeiaEncontradaEmTrabalho(const Estacao& emTrabalho) {
    auto outra = aPostos(emTrabalho, {QStringLiteral("fatura"), QStringLiteral("202")});
    const Execucao e = morre(e1, "primeira", {QStringLiteral("fatura"), QStringLiteral("201")});
    ASSERT_EQ(e.linhas.value(e.linhas.size() - 1), QStringLiteral("MEIA"));
    outra->write("\n");
    const Execucao r = termina(*outra);
    EXPECT_EQ(com(r.linhas, QStringLiteral("FATURADO ")), QStringList{QStringLiteral("FATURADO 202")})
        << r.linhas.join(u'\n').toStdString();
    EXPECT_EQ(feita(Escrita::Posting, 1, 201), std::optional<bool>(true));
    EXPECT_EQ(feita(Escrita::Posting, 2, 202), std::optional<bool>(true));
  }

  // The desk's installation names the server as host (localhost for the
  // other's 127.0.0.1): the same server and files.
  void chamaOServidor(const Estacao& e, const QString& host) {
    const QString arquivo = QDir(e.pasta.path()).filePath(QStringLiteral("ArqDir.txt"));
    QStringList arq = core::readWin1252Lines(arquivo);
    for (int i = 0; i < 2; ++i) arq[i].replace(QStringLiteral("127.0.0.1/"), host + QLatin1Char('/'));
    ASSERT_TRUE(core::writeWin1252Lines(arquivo, arq));
  }

  // The program's start at a desk, its recovery included.
  void iniciaEm(const Estacao& e) {
    const Execucao r = termina(*comeca(e, {}, {QStringLiteral("inicia")}));
    ASSERT_EQ(r.linhas, QStringList{QStringLiteral("INICIADA")}) << r.linhas.join(u'\n').toStdString();
  }

  // The program's main window started at desk e, as its user starts it
  // (its folder the working one), until its start ends; then confere looks
  // at it and at what it said.
  void naJanela(const Estacao& e, const std::function<void(TRepFor001&, testsupport::ScriptedDialogs&)>& confere) {
    const QString antes = QDir::currentPath();
    qputenv("REPPELM_HOME", e.pasta.path().toLocal8Bit());
    qputenv("HOME", e.home.path().toLocal8Bit());
    QDir::setCurrent(e.pasta.path());
    {
      testsupport::ScriptedDialogs dlg;
      TRepFor001 w;
      w.show();
      for (int i = 0; i < 500 && w.JaFez == 0 && !w.startFailed(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      confere(w, dlg);
    }
    QDir::setCurrent(antes);
  }

  // A connection of the test's own to a shared database, opened as no
  // workstation opens one (nothing ended at its opening).
  std::unique_ptr<db::Connection> banco(const char* arquivo) {
    auto c = std::make_unique<db::Connection>(QString::fromLatin1(arquivo));
    c->open(srv.pastaNoServidor() + QString::fromLatin1(arquivo), srv.senha());
    return c;
  }
  int emLimbo(const char* arquivo) { return int(db::limboIds(*banco(arquivo)).size()); }

  // After a desk's process (pid) was killed: once the server has let go of
  // its attachments, the server still runs and gives a row from each shared
  // database. A failure is the test's (and false).
  bool servidorAtende(qint64 pid) {
    for (const char* arquivo : {"QUIMBPELM_FB.FDB", "QUIMBPELMTRANS_FB.FDB"}) {
      try {
        auto c = banco(arquivo);
        const QString sql =
            QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = %1").arg(pid);
        QElapsedTimer t;
        t.start();
        while (conta(*c, sql) > 0 && t.elapsed() < 30000) QThread::msleep(20);
        EXPECT_EQ(conta(*c, sql), 0) << arquivo << ": the killed desk's attachment is still there";
        EXPECT_EQ(conta(*c, QStringLiteral("select count(*) from RDB$DATABASE")), 1) << arquivo;
      } catch (const db::Error& e) {
        ADD_FAILURE() << arquivo << ": " << e.text().toStdString() << " / " << e.detail().toStdString();
      }
    }
    if (srv.vivo()) return true;
    ADD_FAILURE() << "the server went down after a desk was killed: " << srv.erro().toStdString();
    return false;
  }

  // What a write of a desk left of customer c (and its order p): the write
  // whole (true), not there at all (false), or split (nullopt).
  enum class Escrita { Posting, Header, Deletion };
  std::optional<bool> feita(Escrita op, int c, int p) {
    auto m = banco("QUIMBPELM_FB.FDB");
    auto t = banco("QUIMBPELMTRANS_FB.FDB");
    const auto n = [](db::Connection& b, const QString& sql) { return db::scalar(b, sql).value_or(-1).toInt(); };
    const int nfped = n(*t, QStringLiteral("select count(*) from NFPED where PEDIDO = %1").arg(p));
    const int debcli = n(*t, QStringLiteral("select count(*) from DEBCLI where NRPEDIDO = %1").arg(p));
    const int comven = n(*m, QStringLiteral("select count(*) from COMVEN where PEDIDO = %1").arg(p));
    const int pedidos = n(*m, QStringLiteral("select count(*) from CAPPED where CODIGOCLIENTE = %1").arg(c));
    const int cliente = n(*m, QStringLiteral("select count(*) from CLIENTE where CODIGO = %1").arg(c));
    const int lancado = n(*m, QStringLiteral("select LANCADO from CAPPED where PEDIDO = %1").arg(p));
    switch (op) {
      case Escrita::Posting:
        if (nfped == 1 && debcli == 3 && comven == 1 && lancado == 2) return true;
        if (nfped == 0 && debcli == 0 && comven == 0 && lancado == 0) return false;
        break;
      case Escrita::Header:
        if (pedidos == 2) return true;
        if (pedidos == 1) return false;
        break;
      case Escrita::Deletion:
        if (cliente == 0 && pedidos == 0 && debcli == 0) return true;
        if (cliente == 1 && pedidos == 1 && debcli == 3) return false;
        break;
    }
    ADD_FAILURE() << "split: NFPED " << nfped << " DEBCLI " << debcli << " COMVEN " << comven << " LANCADO " << lancado
                  << " orders " << pedidos << " customer " << cliente;
    return std::nullopt;
  }
  // Every number of manufacturer 10's sequence taken once, each by an order
  // that is there; and nothing left in limbo.
  void numerosUnicosESemLimbo() {
    auto m = banco("QUIMBPELM_FB.FDB");
    auto t = banco("QUIMBPELMTRANS_FB.FDB");
    const int numerados = conta(*m, QStringLiteral("select count(*) from CAPPED where CODIGOFORNECEDOR = 10 and "
                                                   "PEDSEQREP is not null"));
    EXPECT_EQ(conta(*m, QStringLiteral("select count(distinct PEDSEQREP) from CAPPED where CODIGOFORNECEDOR = 10 and "
                                       "PEDSEQREP is not null")),
              numerados);
    EXPECT_EQ(conta(*t, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 57 + numerados);
    EXPECT_TRUE(db::limboIds(*m).isEmpty());
    EXPECT_TRUE(db::limboIds(*t).isEmpty());
  }

  testsupport::ServidorFirebird srv;
  Estacao e1, e2;
  std::unique_ptr<data::DataModule> dm;
};

QString juntas(const QStringList& l) { return l.join(QLatin1Char(',')); }

TEST_F(Escritorio, TheInstallerPutsTheSharedDatabasesOnTheServerAndTheProgramStartsOnThem) {
  // the first workstation created the shared databases, the second found them
  EXPECT_TRUE(QFile::exists(QDir(srv.pastaDados()).filePath(QStringLiteral("QUIMBPELM_FB.FDB"))));
  EXPECT_TRUE(QFile::exists(QDir(srv.pastaDados()).filePath(QStringLiteral("QUIMBPELMTRANS_FB.FDB"))));
  EXPECT_FALSE(QFile::exists(QDir(srv.pastaDados()).filePath(QStringLiteral("QUIMBPELMLOCAL_FB.FDB"))));
  for (Estacao* e : {&e1, &e2}) {
    const QStringList arq = core::readWin1252Lines(QDir(e->pasta.path()).filePath(QStringLiteral("ArqDir.txt")));
    ASSERT_GE(arq.size(), 3);
    EXPECT_EQ(arq.at(0), srv.pastaNoServidor() + QStringLiteral("QUIMBPELM_FB.FDB"));
    EXPECT_EQ(arq.at(1), srv.pastaNoServidor() + QStringLiteral("QUIMBPELMTRANS_FB.FDB"));
    // each workstation keeps its own local database
    EXPECT_EQ(arq.at(2), data::installedLocalDb());
    EXPECT_TRUE(QFile::exists(QDir(e->pasta.path()).filePath(QStringLiteral("DadosFB/QUIMBPELMLOCAL_FB.FDB"))));
  }
  // what one workstation writes the other reads
  cadastro(1);
  fecha();

  // the program itself, started on workstation 2
  naJanela(e2, [&](TRepFor001& w, testsupport::ScriptedDialogs& dlg) {
    ASSERT_FALSE(w.startFailed()) << dlg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.JaFez, 1);
    EXPECT_TRUE(w.LBCam->text().startsWith(QStringLiteral("Dados: ") + srv.pastaNoServidor()))
        << w.LBCam->text().toStdString();
    EXPECT_EQ(conta(data::DataModule::instance()->main(), QStringLiteral("select count(*) from CLIENTE")), 1);
    w.UsuCan = 1;
    w.close();
  });

  // a server that is down is said so at the start, by its name, in words
  // (no engine's text, no database path)
  ASSERT_TRUE(srv.para()) << srv.erro().toStdString();
  naJanela(e2, [&](TRepFor001& w, testsupport::ScriptedDialogs& dlg) {
    EXPECT_TRUE(w.startFailed());
    ASSERT_FALSE(dlg.records().isEmpty());
    const QString t = dlg.records().first().text;
    EXPECT_TRUE(t.contains(QStringLiteral("NÃO FOI POSSÍVEL LIGAR AO SERVIDOR DO BANCO DE DADOS (127.0.0.1, PORTA %1)")
                               .arg(srv.porta())))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("network"), Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_FALSE(t.contains(srv.pastaDados())) << t.toStdString();
  });
}

// A report's cancel reaches its statement on the server as on a file: the
// statement that would count for hours stops, the run ends cancelled, its
// attachments go, and the server answers after it.
TEST_F(Escritorio, AReportsCancelStopsItsStatementOnTheServer) {
  data::DataModule& d = dados();
  const auto ligacoes = [&] { return conta(d.main(), QStringLiteral("select count(*) from MON$ATTACHMENTS")); };
  const int antes = ligacoes();
  reports::Execucao ex(d);
  std::optional<reports::Execucao::Estado> fim;
  ASSERT_TRUE(ex.inicia(
      [](const reports::Filtros&, reports::Contexto& c) {
        db::Query q(c.main);
        q.exec(QStringLiteral("select count(*) from RDB$FIELDS A cross join RDB$FIELDS B cross join RDB$FIELDS C "
                              "cross join RDB$FIELDS D"));
        q.next();
        c.passo();
        return QVector<reports::Linha>();
      },
      reports::Filtros{}, [&](reports::Execucao::Resultado r) { fim = r.estado; }));
  QTest::qWait(500);
  ex.cancela();
  QElapsedTimer t;
  t.start();
  // well within the wait limit (60 s), which would also end it, by cutting the connection
  while (!fim && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(fim.has_value());
  EXPECT_EQ(*fim, reports::Execucao::Estado::Cancelado);
  EXPECT_TRUE(srv.vivo());
  EXPECT_EQ(ligacoes(), antes);
}

TEST_F(Escritorio, ALocalDatabaseOnTheServerIsRefusedWithTheReason) {
  // a hand-written ArqDir.txt that shares the local database: its scratch
  // tables would mix the workstations' work
  QStringList arq = core::readWin1252Lines(QDir(e1.pasta.path()).filePath(QStringLiteral("ArqDir.txt")));
  arq[2] = srv.pastaNoServidor() + QStringLiteral("QUIMBPELMLOCAL_FB.FDB");
  ASSERT_TRUE(core::writeWin1252Lines(QDir(e1.pasta.path()).filePath(QStringLiteral("ArqDir.txt")), arq));
  data::DataModule d;
  try {
    d.connect(*data::readArqDir(e1.pasta.path()), srv.senha());
    FAIL() << "ligou com o banco local no servidor";
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.text().startsWith(QStringLiteral("O BANCO LOCAL (TERCEIRA LINHA DO ARQDIR.TXT) DEVE FICAR NESTA "
                                                   "ESTAÇÃO")))
        << e.text().toStdString();
  }
  // and the installer refuses a server it cannot read as one
  QTemporaryDir outra;
  const auto r = data::installOnServer(outra.path(), srv.senha(), QStringLiteral("/srv/dados"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.startsWith(QStringLiteral("Servidor inválido"))) << r.message.toStdString();
  EXPECT_FALSE(QFile::exists(QDir(outra.path()).filePath(QStringLiteral("ArqDir.txt"))));
  // and a data folder the server does not have, saying to make it
  QTemporaryDir terceira;
  const auto semPasta =
      data::installOnServer(terceira.path(), srv.senha(), srv.pastaNoServidor() + QStringLiteral("falta/"));
  EXPECT_FALSE(semPasta.ok);
  EXPECT_TRUE(semPasta.message.contains(QStringLiteral("não existe no servidor"))) << semPasta.message.toStdString();
  EXPECT_TRUE(semPasta.message.contains(QStringLiteral("install -d -o firebird"))) << semPasta.message.toStdString();
  EXPECT_FALSE(QFile::exists(QDir(terceira.path()).filePath(QStringLiteral("ArqDir.txt"))));
}

TEST_F(Escritorio, TwoWorkstationsReservingOrderNumbersNeverGetTheSameOne) {
  constexpr int kCada = 150;
  auto a = inicia(e1, {QStringLiteral("reserva"), QString::number(kCada)});
  auto b = inicia(e2, {QStringLiteral("reserva"), QString::number(kCada)});
  const Execucao ra = termina(*a), rb = termina(*b);
  ASSERT_EQ(ra.status, 0) << ra.linhas.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(rb.status, 0) << rb.linhas.join(QLatin1Char('\n')).toStdString();
  QSet<int> numeros;
  for (const QString& l : com(ra.linhas, QStringLiteral("NUMERO ")) + com(rb.linhas, QStringLiteral("NUMERO ")))
    numeros.insert(l.mid(7).toInt());
  EXPECT_EQ(numeros.size(), 2 * kCada);
  EXPECT_FALSE(numeros.contains(0));
  EXPECT_EQ(conta(dados().trans(), QStringLiteral("select count(*) from CONTPED")), 2 * kCada);
}

// Two desks posting invoices of one manufacturer at the same time: every
// posting is whole, its titles and commission movements numbered without a
// clash.
TEST_F(Escritorio, TwoWorkstationsPostingForOneManufacturerShareNoNumber) {
  constexpr int kCada = 30;
  auto& d = dados();
  db::execute(d.trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, PAGCOM, PERCOMFAT, PERCENTUALCOMISSAO) "
                                        "values (20, 'BOLSAS NORTE', 1, 0, 5)"));
  db::execute(d.trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, COMISSAO, CONCOM) values (3, 'CARLOS', 2, 1)"));
  QStringList lista[2];
  for (int p = 1; p <= 2 * kCada; ++p) {
    db::execute(d.main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, "
                                         "DATAPEDIDO, CONDICAOPAGAMENTO, VALORPEDIDO, SALDOPEDIDO, LANCADO) values "
                                         "(%1, 1, 20, 3, '2026-03-10', '30/60/90', 100, 100, 0)")
                              .arg(p));
    lista[p % 2] << QString::number(p);
  }
  fecha();
  auto a = inicia(e1, {QStringLiteral("fatura"), lista[0].join(QLatin1Char(','))});
  auto b = inicia(e2, {QStringLiteral("fatura"), lista[1].join(QLatin1Char(','))});
  const Execucao ra = termina(*a), rb = termina(*b);
  ASSERT_EQ(ra.status, 0) << ra.linhas.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(rb.status, 0) << rb.linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(com(ra.linhas + rb.linhas, QStringLiteral("FATURADO ")).size(), 2 * kCada)
      << (ra.linhas + rb.linhas).join(QLatin1Char('\n')).toStdString();
  auto& t = dados().trans();
  EXPECT_EQ(conta(t, QStringLiteral("select count(*) from DEBCLI")), 3 * 2 * kCada);
  EXPECT_EQ(conta(t, QStringLiteral("select max(SEQ) from DEBCLI")), 3 * 2 * kCada);
  auto& m = dados().main();
  EXPECT_EQ(conta(m, QStringLiteral("select count(distinct ID) from COMVEN")), 2 * kCada);
  EXPECT_EQ(conta(m, QStringLiteral("select count(*) from COMVEN")), 2 * kCada);
}

namespace {

// The next line a workstation says (empty when it says nothing in time).
QString linhaDe(QProcess& p, int ms = 60000) {
  while (!p.canReadLine() && p.waitForReadyRead(ms)) {
  }
  return QString::fromUtf8(p.readLine()).trimmed();
}

}  // namespace

// Two desks pressing "Efetiva" on one order at the same instant, twenty
// orders one after the other, each desk with its own invoice number: every
// order is posted once and the other desk is refused in words. A desk whose
// user was still answering the balance question when the other posted the
// order is refused too.
TEST_F(Escritorio, TwoDesksPostingOneOrderAtTheSameInstantPostItOnce) {
  constexpr int kVezes = 20;
  cadastro(1);
  QStringList lista;
  for (int p = 1; p <= kVezes + 1; ++p) {
    pedido(dados().main(), p, 1);
    if (p <= kVezes) lista << QString::number(p);
  }
  fecha();
  auto a = inicia(e1, {QStringLiteral("fatura-junto"), juntas(lista), QStringLiteral("A")});
  auto b = inicia(e2, {QStringLiteral("fatura-junto"), juntas(lista), QStringLiteral("B")});
  QStringList recusas;
  for (int p = 1; p <= kVezes; ++p) {
    ASSERT_EQ(linhaDe(*a), QStringLiteral("PRONTA %1").arg(p));
    ASSERT_EQ(linhaDe(*b), QStringLiteral("PRONTA %1").arg(p));
    a->write("\n");
    b->write("\n");
    a->waitForBytesWritten();
    b->waitForBytesWritten();
    const QStringList disseram{linhaDe(*a), linhaDe(*b)};
    EXPECT_EQ(com(disseram, QStringLiteral("FATURADO %1").arg(p)).size(), 1) << disseram.join(u'\n').toStdString();
    recusas << com(disseram, QStringLiteral("RECUSADO %1 ").arg(p));
  }
  termina(*a);
  termina(*b);
  EXPECT_EQ(recusas.size(), kVezes);
  for (const QString& r : recusas)
    EXPECT_TRUE(r.contains(billing::baixa::kPedidoFechado) || r.contains(QStringLiteral("OUTRA ESTAÇÃO ESTÁ GRAVANDO")))
        << r.toStdString();
  for (int p = 1; p <= kVezes; ++p) EXPECT_EQ(feita(Escrita::Posting, 1, p), std::optional<bool>(true)) << p;

  // desk 2 asks about the balance of its part posting while desk 1 posts the whole
  auto pensa = [&] {
    auto q = std::make_unique<QProcess>();
    QProcessEnvironment env = e2.env();
    env.insert(QStringLiteral("REPPELM_ESTACAO_PERGUNTA"), QStringLiteral("1"));
    q->setProcessEnvironment(env);
    q->setWorkingDirectory(e2.pasta.path());
    q->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    q->start(programa("reppelm_estacao"),
             {QStringLiteral("fatura-junto"), QString::number(kVezes + 1), QStringLiteral("B"), QStringLiteral("50")});
    return q;
  }();
  ASSERT_EQ(linhaDe(*pensa), QStringLiteral("PRONTA %1").arg(kVezes + 1));
  pensa->write("\n");
  ASSERT_EQ(linhaDe(*pensa), QStringLiteral("PERGUNTA"));
  auto inteira = inicia(e1, {QStringLiteral("fatura-junto"), QString::number(kVezes + 1), QStringLiteral("A")});
  ASSERT_EQ(linhaDe(*inteira), QStringLiteral("PRONTA %1").arg(kVezes + 1));
  inteira->write("\n");
  EXPECT_EQ(linhaDe(*inteira), QStringLiteral("FATURADO %1").arg(kVezes + 1));
  pensa->write("\n");
  EXPECT_EQ(linhaDe(*pensa), QStringLiteral("RECUSADO %1 ").arg(kVezes + 1) + billing::baixa::kPedidoFechado);
  termina(*inteira);
  termina(*pensa);
  EXPECT_EQ(feita(Escrita::Posting, 1, kVezes + 1), std::optional<bool>(true));
}

// Three desks posting invoices of one manufacturer at once: no posting is
// lost to the numbers of its titles and commission movements, every number
// taken once. REPPELM_TESTE_POSTAGENS sets how many each desk posts (as
// many as five minutes take, by hand).
TEST_F(Escritorio, ThreeDesksPostingTogetherLoseNoPostingToANumber) {
  const int cada = qEnvironmentVariableIsSet("REPPELM_TESTE_POSTAGENS")
                       ? qEnvironmentVariableIntValue("REPPELM_TESTE_POSTAGENS")
                       : 40;
  Estacao e3;
  {
    QSettings ini(QDir(e3.pasta.path()).filePath(QStringLiteral("reppelm.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Firebird/Senha"), srv.senha());
    ini.sync();
    const Execucao r = roda(e3, programa("reppelm-install"), {QStringLiteral("--servidor"), srv.pastaNoServidor()});
    ASSERT_EQ(r.status, 0) << r.linhas.join(QLatin1Char('\n')).toStdString();
  }
  cadastro(1);
  auto& d = dados();
  QStringList lista[3];
  {
    db::Transaction t(d.main());
    for (int p = 1; p <= 3 * cada; ++p) {
      pedido(d.main(), p, 1);
      lista[p % 3] << QString::number(p);
    }
    t.commit();
  }
  fecha();
  QElapsedTimer relogio;
  relogio.start();
  std::unique_ptr<QProcess> mesas[3];
  const Estacao* estacoes[3] = {&e1, &e2, &e3};
  for (int i = 0; i < 3; ++i) mesas[i] = inicia(*estacoes[i], {QStringLiteral("fatura"), juntas(lista[i])});
  QStringList disseram;
  for (auto& m : mesas) {
    // a long run by hand outlasts the usual wait
    m->waitForFinished(300000 + cada * 100);
    const Execucao r = termina(*m);
    ASSERT_EQ(r.status, 0) << r.linhas.join(QLatin1Char('\n')).toStdString();
    disseram << r.linhas;
  }
  std::cerr << "[ three desks ] " << 3 * cada << " postings in " << relogio.elapsed() / 1000 << " s\n";
  const QStringList recusadas = com(disseram, QStringLiteral("RECUSADO"));
  EXPECT_EQ(recusadas.size(), 0) << recusadas.mid(0, 5).join(u'\n').toStdString();
  EXPECT_EQ(com(disseram, QStringLiteral("FATURADO ")).size(), 3 * cada);
  auto& t = dados().trans();
  EXPECT_EQ(conta(t, QStringLiteral("select count(*) from DEBCLI")), 3 * 3 * cada);
  EXPECT_EQ(conta(t, QStringLiteral("select count(distinct SEQ) from DEBCLI where REPRESENTADA = 10")), 3 * 3 * cada);
  auto& m = dados().main();
  EXPECT_EQ(conta(m, QStringLiteral("select count(*) from COMVEN")), 3 * cada);
  EXPECT_EQ(conta(m, QStringLiteral("select count(distinct ID) from COMVEN")), 3 * cada);
  numerosUnicosESemLimbo();
}

TEST_F(Escritorio, OneWorkstationSavesOrdersWhileTheOtherReadsTheList) {
  cadastro(1);
  fecha();
  constexpr int kPedidos = 15;
  QStringList clientes;
  for (int i = 0; i < kPedidos; ++i) clientes << QStringLiteral("1");
  auto leitor = inicia(e2, {QStringLiteral("lista"), QStringLiteral("1"), QString::number(kPedidos)});
  auto gravador = inicia(e1, {QStringLiteral("grava"), clientes.join(QLatin1Char(',')), QStringLiteral("3")});
  const Execucao g = termina(*gravador);
  // a reader that never reached the count stops after one more read
  QFile fim(QDir(e2.pasta.path()).filePath(QStringLiteral("fim-leitura")));
  fim.open(QIODevice::WriteOnly);
  fim.close();
  const Execucao l = termina(*leitor);
  ASSERT_EQ(g.status, 0) << g.linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(com(g.linhas, QStringLiteral("PEDIDO ")).size(), kPedidos) << g.linhas.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(l.status, 0) << l.linhas.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(com(l.linhas, QStringLiteral("LEITURAS ")).size(), 1);
  EXPECT_TRUE(com(l.linhas, QStringLiteral("LEITURAS ")).first().endsWith(QStringLiteral(" MAIOR %1").arg(kPedidos)));
  // every order whole, each with its own manufacturer's sequence
  auto& d = dados();
  EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from CAPPED where CODIGOCLIENTE = 1")), kPedidos);
  EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from IMPPED")), 3 * kPedidos);
  EXPECT_EQ(conta(d.main(), QStringLiteral("select count(distinct PEDSEQREP) from CAPPED")), kPedidos);
  EXPECT_EQ(conta(d.trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 57 + kPedidos);
}

TEST_F(Escritorio, ACustomerDeletedAtOneDeskAndAnOrderSavedAtAnotherNeverLeaveHalfOfEither) {
  constexpr int kClientes = 24;
  cadastro(kClientes);
  fecha();
  QStringList ida, volta;
  for (int c = 1; c <= kClientes; ++c) {
    ida << QString::number(c);
    volta.prepend(QString::number(c));
  }
  // one desk deletes the customers while the other writes orders for them
  // from the other end of the list: they cross in the middle
  auto gravador = inicia(e2, {QStringLiteral("grava"), volta.join(QLatin1Char(',')), QStringLiteral("2")});
  auto eliminador = inicia(e1, {QStringLiteral("elimina"), ida.join(QLatin1Char(','))});
  const Execucao g = termina(*gravador), x = termina(*eliminador);
  ASSERT_EQ(g.status, 0) << g.linhas.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(x.status, 0) << x.linhas.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(com(g.linhas, QStringLiteral("PEDIDO ")).size() + com(g.linhas, QStringLiteral("RECUSADO ")).size(),
            kClientes)
      << g.linhas.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(com(x.linhas, QStringLiteral("ELIMINADO ")).size() + com(x.linhas, QStringLiteral("RECUSADO ")).size(),
            kClientes)
      << x.linhas.join(QLatin1Char('\n')).toStdString();

  auto& d = dados();
  // no order without its customer, no item without its order
  EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from CAPPED c where not exists (select 1 from CLIENTE k "
                                           "where k.CODIGO = c.CODIGOCLIENTE)")),
            0);
  EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from IMPPED i where not exists (select 1 from CAPPED c "
                                           "where c.PEDIDO = i.PEDIDO)")),
            0);
  // a deleted customer took its orders along; one still there has each
  // order the other desk saved whole
  for (const QString& l : com(x.linhas, QStringLiteral("ELIMINADO "))) {
    const int c = l.mid(10).toInt();
    EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from CLIENTE where CODIGO = %1").arg(c)), 0);
  }
  for (const QString& l : com(g.linhas, QStringLiteral("PEDIDO "))) {
    const QStringList p = l.split(QLatin1Char(' '));
    const int pedido = p.at(1).toInt(), cliente = p.at(3).toInt();
    const int vivo = conta(d.main(), QStringLiteral("select count(*) from CLIENTE where CODIGO = %1").arg(cliente));
    EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from CAPPED where PEDIDO = %1").arg(pedido)), vivo)
        << l.toStdString();
    EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from IMPPED where PEDIDO = %1").arg(pedido)), 2 * vivo)
        << l.toStdString();
  }
  // a refusal says why in words
  for (const QString& l : com(g.linhas, QStringLiteral("RECUSADO ")) + com(x.linhas, QStringLiteral("RECUSADO ")))
    EXPECT_TRUE(l.contains(QStringLiteral("outra estação"), Qt::CaseInsensitive) ||
                l.contains(QStringLiteral("OUTRA ESTAÇÃO")))
        << l.toStdString();
}

// A save on workstation 1 cut in its middle by what interrompe does to the
// server, which retoma then undoes: the user is told the README's words,
// nothing of the order is kept, and the office goes on.
void Escritorio::salvaInterrompida(const std::function<bool()>& interrompe, const std::function<bool()>& retoma) {
  cadastro(1);
  fecha();
  auto p = inicia(e1, {QStringLiteral("grava-interrompida"), QStringLiteral("1"), QStringLiteral("8")});
  while (!p->canReadLine() && p->waitForReadyRead(60000)) {
  }
  const QString meio = QString::fromUtf8(p->readLine()).trimmed();
  ASSERT_TRUE(meio.startsWith(QStringLiteral("MEIO "))) << meio.toStdString();
  const int pedido = meio.mid(5).toInt();

  ASSERT_TRUE(interrompe()) << srv.erro().toStdString();
  p->write("segue\n");
  p->closeWriteChannel();
  const Execucao r = termina(*p);
  ASSERT_TRUE(retoma()) << srv.erro().toStdString();
  ASSERT_EQ(r.status, 0) << r.linhas.join(QLatin1Char('\n')).toStdString();
  const QStringList falhou = com(r.linhas, QStringLiteral("FALHOU "));
  ASSERT_EQ(falhou.size(), 1) << r.linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(falhou.first().contains(db::connectionLostText())) << falhou.first().toStdString();
  // the order window's own save on that workstation says the same (its
  // first step is a read: nothing read, nothing written)
  const QStringList capa = com(r.linhas, QStringLiteral("CAPA "));
  ASSERT_EQ(capa.size(), 1);
  const QString capaNaoGravada = QStringLiteral("CAPA Não foi possível gravar a capa do pedido: ");
  EXPECT_TRUE(capa.first().startsWith(capaNaoGravada + db::connectionLostText()) ||
              capa.first().startsWith(capaNaoGravada + db::connectionLostReadText()))
      << capa.first().toStdString();

  auto& d = dados();
  EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from CAPPED where PEDIDO = %1").arg(pedido)), 0);
  EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from IMPPED where PEDIDO = %1").arg(pedido)), 0);
  EXPECT_EQ(conta(d.trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 57);
  // and the office goes on: the next save on the server is whole
  fecha();
  const Execucao depois = roda(e2, programa("reppelm_estacao"), {QStringLiteral("grava"), QStringLiteral("1"),
                                                                 QStringLiteral("2")});
  ASSERT_EQ(depois.status, 0) << depois.linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(com(depois.linhas, QStringLiteral("PEDIDO ")).size(), 1) << depois.linhas.join(QLatin1Char('\n')).toStdString();
}

// Postings cut between the two phases of their commit at the desks: one
// killed once both databases prepared it, then one whose second phase
// committed the main database alone; and one still between its phases at a
// live workstation. Each next start on the server ends what it finds: the
// second desk's undoes the first, the test's own finishes the second and
// leaves the third, which then commits whole; every table reads.
TEST_F(Escritorio, WritesCutBetweenTheirPhasesAreEndedByTheNextStartAndALiveOneIsLeft) {
  auto& d = dados();
  db::execute(d.trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, PAGCOM, PERCOMFAT, PERCENTUALCOMISSAO) "
                                        "values (20, 'BOLSAS NORTE', 1, 0, 5)"));
  db::execute(d.trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, COMISSAO, CONCOM) values (3, 'CARLOS', 2, 1)"));
  for (int p = 1; p <= 3; ++p)
    db::execute(d.main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, "
                                         "DATAPEDIDO, CONDICAOPAGAMENTO, VALORPEDIDO, SALDOPEDIDO, LANCADO) values "
                                         "(%1, 1, 20, 3, '2026-03-10', '30/60/90', 100, 100, 0)")
                              .arg(p));
  fecha();
  auto parando = [&](const Estacao& e, const char* modo, const QString& pedido) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = e.env();
    env.insert(QStringLiteral("REPPELM_ESTACAO_MORRE"), QString::fromLatin1(modo));
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(e.pasta.path());
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(programa("reppelm_estacao"), {QStringLiteral("fatura"), pedido});
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
  };
  const Execucao preparada = termina(*parando(e1, "preparada", QStringLiteral("1")));
  EXPECT_EQ(preparada.linhas.value(preparada.linhas.size() - 1), QStringLiteral("PREPARADA"));
  const Execucao meia = termina(*parando(e2, "primeira", QStringLiteral("2")));
  EXPECT_EQ(meia.linhas.value(meia.linhas.size() - 1), QStringLiteral("MEIA"));
  const db::LimboRecovery r = dados().recuperacao();
  EXPECT_EQ(r.committed, 1) << r.details.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(r.rolledBack, 0) << r.details.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(r.left, 0) << r.problems.join(QLatin1Char('\n')).toStdString();
  fecha();

  auto viva = parando(e2, "espera", QStringLiteral("3"));
  QByteArray saida;
  while (!saida.contains("PREPARADA") && viva->state() == QProcess::Running && viva->waitForReadyRead(60000))
    saida += viva->readAllStandardOutput();
  ASSERT_TRUE(saida.contains("PREPARADA")) << saida.toStdString();
  const db::LimboRecovery durante = dados().recuperacao();
  EXPECT_TRUE(durante.nothing()) << durante.details.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(durante.details.size(), 2) << durante.details.join(QLatin1Char('\n')).toStdString();
  {
    // what was left to the desk that writes it is no decision: not in the log
    QFile f(QDir(e1.pasta.path()).filePath(QStringLiteral("RecuperacaoGravacoes.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString escrito = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(escrito.contains(QStringLiteral("a ser confirmada"))) << escrito.toStdString();
    EXPECT_FALSE(escrito.contains(QStringLiteral("deixada à conexão"))) << escrito.toStdString();
  }
  viva->write("\n");
  const Execucao fim = termina(*viva);
  EXPECT_EQ(com(fim.linhas, QStringLiteral("FATURADO ")), QStringList{QStringLiteral("FATURADO 3")})
      << fim.linhas.join(QLatin1Char('\n')).toStdString();
  auto& t = dados().trans();
  auto& m = dados().main();
  for (const auto& [pedido, n] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 1}}) {
    EXPECT_EQ(conta(t, QStringLiteral("select count(*) from NFPED where PEDIDO = %1").arg(pedido)), n) << pedido;
    EXPECT_EQ(conta(t, QStringLiteral("select count(*) from DEBCLI where NRPEDIDO = %1").arg(pedido)), 3 * n) << pedido;
    EXPECT_EQ(conta(m, QStringLiteral("select count(*) from COMVEN where PEDIDO = %1").arg(pedido)), n) << pedido;
  }
  for (db::Connection* c : {&m, &t}) {
    EXPECT_TRUE(db::limboIds(*c).isEmpty());
    for (const QString& tabela : c->tables())
      EXPECT_NO_THROW(db::scalar(*c, QStringLiteral("select count(*) from %1").arg(tabela))) << tabela.toStdString();
  }
}

TEST_F(Escritorio, TheServerStoppedInTheMiddleOfASaveTellsTheUserAndKeepsNoHalfOrder) {
  salvaInterrompida([&] { return srv.para(); }, [&] { return srv.inicia(); });
}

// A server that stops answering without going away (its connections held
// open by its machine): the workstation gives up after its wait.
TEST_F(Escritorio, AFrozenServerTellsTheUserWithinTheWaitAndKeepsNoHalfOrder) {
  QSettings ini(QDir(e1.pasta.path()).filePath(QStringLiteral("reppelm.ini")), QSettings::IniFormat);
  ini.setValue(QStringLiteral("Firebird/TempoLimite"), 3);
  ini.sync();
  salvaInterrompida([&] { return srv.congela(); }, [&] { return srv.descongela(); });
}

// A read through a statement the connection keeps prepared, on a server
// that stopped or stopped answering: told as the lost connection, within
// the wait, and the office reads again once the server is back.
TEST_F(Escritorio, AKeptReadOnAServerGoneIsToldAsALostConnection) {
  QSettings ini(QDir(e1.pasta.path()).filePath(QStringLiteral("reppelm.ini")), QSettings::IniFormat);
  ini.setValue(QStringLiteral("Firebird/TempoLimite"), 3);
  ini.sync();
  cadastro(1);
  struct Caso {
    const char* nome;
    std::function<bool()> interrompe, retoma;
  } casos[] = {{"parado", [&] { return srv.para(); }, [&] { return srv.inicia(); }},
               {"congelado", [&] { return srv.congela(); }, [&] { return srv.descongela(); }}};
  const auto le = [&] {
    return data::Records(dados().main()).read(QStringLiteral("CLIENTE"), data::Where::eq(QStringLiteral("CODIGO"), 1));
  };
  for (const Caso& c : casos) {
    ASSERT_TRUE(le()) << c.nome;  // the statement kept
    ASSERT_TRUE(c.interrompe()) << c.nome << ' ' << srv.erro().toStdString();
    try {
      le();
      ADD_FAILURE() << c.nome << ": the read went through";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.kind(), db::Error::Kind::ConnectionLost) << c.nome << ' ' << e.text().toStdString();
      EXPECT_EQ(e.text(), db::connectionLostReadText()) << c.nome;
    }
    ASSERT_TRUE(c.retoma()) << c.nome << ' ' << srv.erro().toStdString();
    // the same connections, opened again by the next read
    const auto depois = le();
    ASSERT_TRUE(depois) << c.nome;
    EXPECT_EQ(depois->toText(QStringLiteral("NOME")), QStringLiteral("LOJA 1"));
  }
}

}  // namespace

// Two desks saving titles at once, then paying the same title's
// instalments their value at once: every title whole with its own number,
// and every instalment paid once, its paid value the sum of its payments.
TEST_F(Escritorio, TwoDesksSavingAndPayingTitlesAtOnceLoseNothing) {
  {
    auto& d = dados();
    db::execute(d.main(), QStringLiteral("insert into PLACONFIN (CODRED, CODIGOEXPANDIDO, DESCRICAO, TIPO, CODEMP) "
                                         "values (3, '1.01.001', 'COMISSOES', 1, 0)"));
    fecha();
  }
  constexpr int kCada = 15;
  auto a = inicia(e1, {QStringLiteral("titulos"), QString::number(kCada)});
  auto b = inicia(e2, {QStringLiteral("titulos"), QString::number(kCada)});
  const Execucao ra = termina(*a), rb = termina(*b);
  ASSERT_EQ(ra.status, 0) << ra.linhas.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(rb.status, 0) << rb.linhas.join(QLatin1Char('\n')).toStdString();
  const int salvos = int(com(ra.linhas, QStringLiteral("TITULO ")).size() + com(rb.linhas, QStringLiteral("TITULO ")).size());
  EXPECT_GT(salvos, kCada);  // a save refused by the other desk's is said, never half
  auto& d = dados();
  EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from LANFIN")), salvos);
  EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from ITEMLANFIN")), 3 * salvos);
  EXPECT_EQ(conta(d.main(), QStringLiteral("select count(*) from LANFIN l where (select count(*) from ITEMLANFIN i "
                                           "where i.IDLANFIN = l.ID) <> 3")), 0);
  const int titulo = conta(d.main(), QStringLiteral("select min(ID) from LANFIN"));
  fecha();

  auto pa = inicia(e1, {QStringLiteral("paga"), QString::number(titulo)});
  auto pb = inicia(e2, {QStringLiteral("paga"), QString::number(titulo)});
  const Execucao xa = termina(*pa), xb = termina(*pb);
  ASSERT_EQ(xa.status, 0) << xa.linhas.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(xb.status, 0) << xb.linhas.join(QLatin1Char('\n')).toStdString();
  auto& depois = dados();
  const int pagos = int(com(xa.linhas, QStringLiteral("PAGO ")).size() + com(xb.linhas, QStringLiteral("PAGO ")).size());
  EXPECT_EQ(pagos, 3);  // each instalment paid its value once
  EXPECT_EQ(conta(depois.main(), QStringLiteral("select count(*) from PAGFIN")), pagos);
  // no instalment paid twice, none with a paid value its payments do not make
  EXPECT_EQ(conta(depois.main(), QStringLiteral("select count(*) from ITEMLANFIN i where coalesce(i.VALORPAGO, 0) <> "
                                                "(select coalesce(sum(p.VALORPAGO), 0) from PAGFIN p where p.IDITEM = i.ID)")),
            0);
  EXPECT_EQ(conta(depois.main(), QStringLiteral("select count(*) from ITEMLANFIN where VALORPAGO > VALOR")), 0);
  EXPECT_EQ(conta(depois.main(), QStringLiteral("select cast(VALORPAGO as integer) from LANFIN where ID = %1").arg(titulo)),
            100 * pagos);
}

// A desk killed at each step of the two phases of a posting, a new order's
// header and a customer's deletion, each over both databases of a server
// that outlives it (and undoes, itself, what the desk had not prepared),
// in the desk's first write and in its second (whose marks drop the
// first's); the server asked for a row after each kill; then the
// program's start at one desk or the other: every write whole or not
// there, nothing left in limbo, every number of the manufacturer's
// sequence taken once.
TEST_F(Escritorio, ADeskKilledAtEachStepOfItsCommitLeavesEveryWriteWholeOrAbsent) {
  struct Passo {
    const char* modo;
    const char* aviso;  // the desk's last word
    int limboPrincipal, limboTransferencia;
    bool inteira;
  };
  const Passo passos[] = {{"antes", "ANTES", 0, 0, false},
                          {"entre", "ENTRE", 1, 0, false},
                          {"preparada", "PREPARADA", 1, 1, false},
                          {"primeira", "MEIA", 0, 1, true}};
  constexpr int kPassos = int(std::size(passos));
  constexpr int kCasos = 3 * kPassos;  // per write of the desk
  const Escrita escritas[] = {Escrita::Posting, Escrita::Header, Escrita::Deletion};
  // customers 1..2*kCasos are the killed writes', the next kCasos the whole
  // writes that come before the second ones
  cadastro(3 * kCasos);
  for (int c = 1; c <= 3 * kCasos; ++c) pedido(dados().main(), 100 + c, c);
  fecha();
  const auto antes = [&](int i) { return 2 * kCasos + i % kCasos + 1; };
  // the deleted customers' orders posted: their titles are in the transfer database
  QStringList postar;
  for (int i = 0; i < 2 * kCasos; ++i) {
    if (escritas[i % kCasos / kPassos] != Escrita::Deletion) continue;
    postar << QString::number(100 + i + 1);
    if (i >= kCasos) postar << QString::number(100 + antes(i));
  }
  const Execucao postadas = morre(e2, {}, {QStringLiteral("fatura"), juntas(postar)});
  ASSERT_EQ(com(postadas.linhas, QStringLiteral("FATURADO ")).size(), postar.size())
      << postadas.linhas.join(u'\n').toStdString();

  for (int i = 0; i < 2 * kCasos; ++i) {
    const int vez = 1 + i / kCasos;
    const Escrita op = escritas[i % kCasos / kPassos];
    const Passo& passo = passos[i % kPassos];
    const int c = i + 1, p = 100 + c;
    SCOPED_TRACE(QStringLiteral("write %1 killed at %2 of its write %3")
                     .arg(int(op))
                     .arg(QString::fromLatin1(passo.modo))
                     .arg(vez)
                     .toStdString());
    QStringList quais;
    if (vez == 2) quais << QString::number(op == Escrita::Posting ? 100 + antes(i) : antes(i));
    quais << QString::number(op == Escrita::Posting ? p : c);
    const QStringList args = op == Escrita::Posting  ? QStringList{QStringLiteral("fatura"), juntas(quais)}
                             : op == Escrita::Header ? QStringList{QStringLiteral("grava"), juntas(quais), QStringLiteral("0")}
                                                     : QStringList{QStringLiteral("elimina"), juntas(quais)};
    auto desk = comeca(e1, passo.modo, args, vez);
    const qint64 pid = desk->processId();
    const Execucao e = termina(*desk);
    ASSERT_EQ(e.status, -1) << e.linhas.join(u'\n').toStdString();
    ASSERT_EQ(e.linhas.value(e.linhas.size() - 1), QLatin1String(passo.aviso)) << e.linhas.join(u'\n').toStdString();
    ASSERT_TRUE(servidorAtende(pid));
    // the kill left what a kill at that step leaves
    EXPECT_EQ(emLimbo("QUIMBPELM_FB.FDB"), passo.limboPrincipal);
    EXPECT_EQ(emLimbo("QUIMBPELMTRANS_FB.FDB"), passo.limboTransferencia);
    iniciaEm(i % 2 ? e1 : e2);
    EXPECT_EQ(feita(op, c, p), std::optional<bool>(passo.inteira));
    if (vez == 2) {
      EXPECT_EQ(feita(op, antes(i), 100 + antes(i)), std::optional<bool>(true));
    }
  }
  numerosUnicosESemLimbo();
}

// A desk killed between the phases of a write over the office's main
// database and its own local one: the other desk, whose local database has
// the same file name, leaves it alone (it cannot see that part); the desk
// that was cut off ends it at its start, in both.
TEST_F(Escritorio, AWriteOverTheServerAndADesksOwnLocalDatabaseIsLeftToThatDesk) {
  cadastro(0);
  fecha();
  const Execucao e = morre(e1, "preparada", {QStringLiteral("grava-com-a-local"), QStringLiteral("77")});
  ASSERT_EQ(e.linhas.value(e.linhas.size() - 1), QLatin1String("PREPARADA")) << e.linhas.join(u'\n').toStdString();
  ASSERT_EQ(emLimbo("QUIMBPELM_FB.FDB"), 1);
  iniciaEm(e2);
  EXPECT_EQ(emLimbo("QUIMBPELM_FB.FDB"), 1);
  iniciaEm(e1);
  EXPECT_EQ(emLimbo("QUIMBPELM_FB.FDB"), 0);
  // prepared in both, committed in none: undone in both
  EXPECT_EQ(conta(dados().main(), QStringLiteral("select count(*) from CLIENTE where CODIGO = 77")), 0);
  EXPECT_EQ(conta(dados().local(), QStringLiteral("select count(*) from BAIDEBCLIEXC where CAMPO = 77")), 0);
  EXPECT_TRUE(db::limboIds(dados().local()).isEmpty());
}

// Kills at random moments of a desk's postings, order saves and customer
// deletions while the other desk saves orders of the same manufacturer
// (meeting, now and then, what the killed one left in limbo); then the
// program's start at one desk or the other: every write of either desk
// whole or not there, every number of the manufacturer's sequence taken
// once. REPPELM_TESTE_MORTES sets the kills of each kind (2; "40,30,30":
// postings, order saves and deletions) for a run by hand.
TEST_F(Escritorio, RandomKillsWhileTheOtherDeskWorksLeaveEveryWriteWholeAndEveryNumberOnce) {
  int vezes[3] = {2, 2, 2};
  const QStringList pedidas = qEnvironmentVariable("REPPELM_TESTE_MORTES").split(u',', Qt::SkipEmptyParts);
  for (int k = 0; k < 3 && !pedidas.isEmpty(); ++k) vezes[k] = pedidas.value(qMin(k, int(pedidas.size()) - 1)).toInt();
  constexpr int kPorVez = 6;  // customers of each run
  const int rodadas = 3 + vezes[0] + vezes[1] + vezes[2];  // each kind's first run timed, not killed
  cadastro(0);
  {
    // desk 1's customers from 1, each with an order from 500001; desk 2's from 100001
    auto& m = dados().main();
    db::Transaction tx(m);
    db::Query cliente(m, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CODVEN) values (:C, 'LOJA', 0, 3)"));
    for (int i = 1; i <= rodadas * kPorVez; ++i) {
      cliente.bind(QStringLiteral("C"), i).exec();
      cliente.bind(QStringLiteral("C"), 100000 + i).exec();
      pedido(m, 500000 + i, i);
    }
    tx.commit();
  }
  fecha();
  const auto bloco = [&](int rodada, int base) {
    QStringList l;
    for (int k = 1; k <= kPorVez; ++k) l << QString::number(base + rodada * kPorVez + k);
    return l;
  };
  // the deletions' orders posted first, at desk 2
  QStringList postar;
  int rodada = 0;
  struct Vez {
    Escrita op;
    bool mata;
  };
  QVector<Vez> plano;
  for (int k = 0; k < 3; ++k) {
    plano.push_back({Escrita(k), false});
    for (int v = 0; v < vezes[k]; ++v) plano.push_back({Escrita(k), true});
  }
  for (int r = 0; r < plano.size(); ++r)
    if (plano.at(r).op == Escrita::Deletion) postar += bloco(r, 500000);
  const Execucao postadas = morre(e2, {}, {QStringLiteral("fatura"), juntas(postar)});
  ASSERT_EQ(com(postadas.linhas, QStringLiteral("FATURADO ")).size(), postar.size());

  int duracao[3] = {0, 0, 0};
  int mortas[3] = {0, 0, 0};
  int quedas[3] = {0, 0, 0};
  for (rodada = 0; rodada < plano.size(); ++rodada) {
    const Vez vez = plano.at(rodada);
    const QStringList clientes = bloco(rodada, 0);
    QStringList args;
    switch (vez.op) {
      case Escrita::Posting: args = QStringList{QStringLiteral("fatura"), juntas(bloco(rodada, 500000))}; break;
      case Escrita::Header: args = QStringList{QStringLiteral("grava"), juntas(clientes), QStringLiteral("1")}; break;
      case Escrita::Deletion: args = QStringList{QStringLiteral("elimina"), juntas(clientes)}; break;
    }
    // the process's start is about a third of its run: kills land all over its writes
    const int d = duracao[int(vez.op)];
    const int ms = vez.mata ? int(QRandomGenerator::global()->bounded(d / 4, qMax(d / 4 + 1, d * 3 / 4))) : 0;
    SCOPED_TRACE(QStringLiteral("run %1 (write %2), killed after %3 ms").arg(rodada).arg(int(vez.op)).arg(ms).toStdString());
    auto outra = comeca(e2, {}, {QStringLiteral("grava"), juntas(bloco(rodada, 100000)), QStringLiteral("1")});
    QElapsedTimer relogio;
    relogio.start();
    auto esta = comeca(e1, {}, args);
    const qint64 pid = esta->processId();
    bool morta = false;
    if (vez.mata && !esta->waitForFinished(ms)) {
      esta->kill();
      ++mortas[int(vez.op)];
      morta = true;
    }
    const Execucao r1 = termina(*esta);
    if (morta && !servidorAtende(pid)) {
      // counted, and the server started again for the next runs
      ++quedas[int(vez.op)];
      termina(*outra);
      ASSERT_TRUE(srv.inicia()) << srv.erro().toStdString();
      continue;
    }
    // a run that ended before its kill was shorter than the one timed: the
    // next kills follow it
    if (!vez.mata || r1.status != -1) duracao[int(vez.op)] = qMin(duracao[int(vez.op)] ? duracao[int(vez.op)] : INT_MAX, int(relogio.elapsed()));
    const Execucao r2 = termina(*outra);
    ASSERT_EQ(r2.status, 0) << r2.linhas.join(u'\n').toStdString();
    iniciaEm(rodada % 2 ? e1 : e2);

    for (int k = 1; k <= kPorVez; ++k) {
      const int c = rodada * kPorVez + k;
      SCOPED_TRACE(c);
      EXPECT_TRUE(feita(vez.op, c, 500000 + c).has_value());
    }
    // the other desk's orders: each one it said it saved whole, the others
    // refused in words
    auto m = banco("QUIMBPELM_FB.FDB");
    for (const QString& l : com(r2.linhas, QStringLiteral("PEDIDO "))) {
      const int p = l.section(u' ', 1, 1).toInt();
      EXPECT_EQ(conta(*m, QStringLiteral("select count(*) from CAPPED where PEDIDO = %1").arg(p)), 1) << l.toStdString();
      EXPECT_EQ(conta(*m, QStringLiteral("select count(*) from IMPPED where PEDIDO = %1").arg(p)), 1) << l.toStdString();
    }
    for (const QString& l : com(r2.linhas, QStringLiteral("RECUSADO ")) + com(r1.linhas, QStringLiteral("RECUSADO ")))
      EXPECT_FALSE(l.contains(QStringLiteral("CÓDIGO"))) << l.toStdString();
    numerosUnicosESemLimbo();
  }
  for (int k = 0; k < 3; ++k) EXPECT_GT(mortas[k] + (vezes[k] == 0), 0) << k;
  RecordProperty("kills", QStringLiteral("%1 postings, %2 order saves, %3 deletions; the server down after %4, %5, %6")
                              .arg(mortas[0])
                              .arg(mortas[1])
                              .arg(mortas[2])
                              .arg(quedas[0])
                              .arg(quedas[1])
                              .arg(quedas[2])
                              .toStdString());
  std::printf("kills: %d postings, %d order saves, %d deletions; the server down after %d, %d, %d\n", mortas[0],
              mortas[1], mortas[2], quedas[0], quedas[1], quedas[2]);
}

// A desk cut off between the phases of its write leaves rows in limbo on
// the server; the other desk, at work all along, meets them at its next
// write, ends that write as a start would, writes down what it did, and
// goes on. One a live desk is still committing is left to it, and the
// refusal says so and what to do.
TEST_F(Escritorio, ADeskMeetingWhatACutDeskLeftInLimboEndsItAndGoesOn) {
  cadastro(4);
  pedido(dados().main(), 201, 1);
  pedido(dados().main(), 202, 2);
  fecha();
  const QString registro = QDir(e2.pasta.path()).filePath(QStringLiteral("RecuperacaoGravacoes.log"));
  // desk 2 started before desk 1 is cut off: its own start ends nothing
  const auto aPostos = [&](const QStringList& args) { return Escritorio::aPostos(e2, args); };
  // a header save prepared in both databases (the manufacturer's row held): undone
  {
    auto outra = aPostos({QStringLiteral("grava"), QStringLiteral("2"), QStringLiteral("1")});
    const Execucao e = morre(e1, "preparada", {QStringLiteral("grava"), QStringLiteral("1"), QStringLiteral("0")});
    ASSERT_EQ(e.linhas.value(e.linhas.size() - 1), QStringLiteral("PREPARADA"));
    outra->write("\n");
    const Execucao r = termina(*outra);
    EXPECT_EQ(com(r.linhas, QStringLiteral("PEDIDO ")).size(), 1) << r.linhas.join(u'\n').toStdString();
    EXPECT_EQ(feita(Escrita::Header, 1, 201), std::optional<bool>(false));
    EXPECT_EQ(feita(Escrita::Header, 2, 202), std::optional<bool>(true));
  }
  // a posting whose main half committed (its titles held): finished
  postagemMeiaEncontradaEmTrabalho(e2);
  QFile f(registro);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString escrito = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(escrito.contains(QStringLiteral("a ser desfeita em cada banco"))) << escrito.toStdString();
  EXPECT_TRUE(escrito.contains(QStringLiteral("a ser confirmada em cada banco"))) << escrito.toStdString();
  numerosUnicosESemLimbo();

  // a save still between its phases at a live desk
  auto viva = comeca(e1, "espera", {QStringLiteral("grava"), QStringLiteral("3"), QStringLiteral("0")});
  QByteArray saida;
  while (!saida.contains("PREPARADA") && viva->state() == QProcess::Running && viva->waitForReadyRead(60000))
    saida += viva->readAllStandardOutput();
  ASSERT_TRUE(saida.contains("PREPARADA")) << saida.toStdString();
  const Execucao recusada = morre(e2, {}, {QStringLiteral("grava"), QStringLiteral("4"), QStringLiteral("0")});
  const QStringList recusas = com(recusada.linhas, QStringLiteral("RECUSADO 4 "));
  ASSERT_EQ(recusas.size(), 1) << recusada.linhas.join(u'\n').toStdString();
  EXPECT_TRUE(recusas.first().contains(QStringLiteral("OUTRA ESTAÇÃO"))) << recusas.first().toStdString();
  EXPECT_TRUE(recusas.first().contains(QStringLiteral("TENTE DE NOVO"))) << recusas.first().toStdString();
  viva->write("\n");
  EXPECT_EQ(com(termina(*viva).linhas, QStringLiteral("PEDIDO ")).size(), 1);
  numerosUnicosESemLimbo();
}

// Desks that name the one server differently (one installed as localhost,
// the other as 127.0.0.1): each ends the other's cut writes, at work or at
// its start, as its own; none is left as out of reach.
TEST_F(Escritorio, DesksNamingTheServerDifferentlyEndEachOthersCutWrites) {
  chamaOServidor(e2, QStringLiteral("localhost"));
  cadastro(4);
  for (int p = 201; p <= 204; ++p) pedido(dados().main(), p, p - 200);
  fecha();
  // desk 2 at work meets the posting desk 1 left with its main half committed
  postagemMeiaEncontradaEmTrabalho(e2);
  // and at the start, either way
  const struct {
    Estacao* cortada;
    Estacao* inicia;
    const char* modo;
    const char* aviso;
    int pedido;
    bool inteira;
  } casos[] = {{&e2, &e1, "preparada", "PREPARADA", 203, false}, {&e1, &e2, "primeira", "MEIA", 204, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pedido);
    const Execucao e = morre(*c.cortada, c.modo, {QStringLiteral("fatura"), QString::number(c.pedido)});
    ASSERT_EQ(e.linhas.value(e.linhas.size() - 1), QLatin1String(c.aviso)) << e.linhas.join(u'\n').toStdString();
    iniciaEm(*c.inicia);
    EXPECT_EQ(emLimbo("QUIMBPELM_FB.FDB") + emLimbo("QUIMBPELMTRANS_FB.FDB"), 0);
    EXPECT_EQ(feita(Escrita::Posting, c.pedido - 200, c.pedido), std::optional<bool>(c.inteira));
  }
  for (const Estacao* e : {&e1, &e2}) {
    QFile f(QDir(e->pasta.path()).filePath(QStringLiteral("RecuperacaoGravacoes.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString escrito = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(escrito.contains(QStringLiteral("a ser "))) << escrito.toStdString();
    EXPECT_FALSE(escrito.contains(QStringLiteral("inacessível"))) << escrito.toStdString();
  }
  numerosUnicosESemLimbo();
}

// A write of the kind stored before the parts' rows (an earlier version's,
// a desk not yet updated) cut at each step of its commit on the server:
// decided by the order of its phases, never by the inventory's word for a
// part the server undid.
TEST_F(Escritorio, AnOldKindWriteCutOnTheServerIsDecidedByTheOrderOfItsPhases) {
  const struct {
    const char* modo;
    const char* aviso;
    bool inteira;
  } passos[] = {{"entre", "ENTRE", false}, {"preparada", "PREPARADA", false}, {"primeira", "MEIA", true}};
  cadastro(3);
  for (int c = 1; c <= 3; ++c) pedido(dados().main(), 300 + c, c);
  fecha();
  QProcessEnvironment semMarcas;
  semMarcas.insert(QStringLiteral("REPPELM_ESTACAO_SEM_MARCAS"), QStringLiteral("1"));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(passos[i].modo);
    auto desk = comeca(e1, passos[i].modo, {QStringLiteral("fatura"), QString::number(301 + i)}, 1, semMarcas);
    const qint64 pid = desk->processId();
    const Execucao e = termina(*desk);
    ASSERT_EQ(e.linhas.value(e.linhas.size() - 1), QLatin1String(passos[i].aviso)) << e.linhas.join(u'\n').toStdString();
    ASSERT_TRUE(servidorAtende(pid));
    iniciaEm(i % 2 ? e1 : e2);
    EXPECT_EQ(feita(Escrita::Posting, 1 + i, 301 + i), std::optional<bool>(passos[i].inteira));
  }
  numerosUnicosESemLimbo();
}

// A desk whose attachment to the transfer database the server drops once
// the main database committed its part (deleted by another attachment
// between the two phases): the desk finishes the write at once on new
// attachments and tells it saved, a posting and a new order's header alike.
TEST_F(Escritorio, AWriteWhoseAttachmentIsDroppedAfterTheFirstCommitIsFinishedAtOnce) {
  cadastro(2);
  pedido(dados().main(), 401, 1);
  pedido(dados().main(), 402, 2);
  fecha();
  const struct {
    QStringList args;
    QString feito;
    Escrita op;
    int cliente, pedido;
  } casos[] = {{{QStringLiteral("fatura"), QStringLiteral("401")}, QStringLiteral("FATURADO 401"), Escrita::Posting, 1, 401},
               {{QStringLiteral("grava"), QStringLiteral("2"), QStringLiteral("0")}, QStringLiteral("PEDIDO "),
                Escrita::Header, 2, 402}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.feito.toStdString());
    auto desk = comeca(e1, "espera", c.args);
    QByteArray saida;
    while (!saida.contains("PREPARADA") && desk->state() == QProcess::Running && desk->waitForReadyRead(60000))
      saida += desk->readAllStandardOutput();
    ASSERT_TRUE(saida.contains("PREPARADA")) << saida.toStdString();
    db::execute(*banco("QUIMBPELMTRANS_FB.FDB"),
                QStringLiteral("delete from MON$ATTACHMENTS where MON$REMOTE_PID = %1").arg(desk->processId()));
    desk->write("\n");
    const Execucao r = termina(*desk);
    EXPECT_EQ(com(r.linhas, c.feito).size(), 1) << r.linhas.join(u'\n').toStdString();
    EXPECT_FALSE(r.linhas.join(u' ').contains(QStringLiteral("NÃO FOI GRAVADO"))) << r.linhas.join(u'\n').toStdString();
    EXPECT_EQ(feita(c.op, c.cliente, c.pedido), std::optional<bool>(true));
  }
  numerosUnicosESemLimbo();
}

// The network between a desk and the server stopped in the second phase of
// a posting, once the main database (reached another way) committed and
// before the transfer one did: the desk says it was kept in part and is
// finished by the next start, never that it was not saved; and the other
// desk's next start finishes it.
TEST_F(Escritorio, ANetworkStoppedAfterTheFirstCommitIsToldAsKeptInPartAndFinished) {
  const int rele = srv.rele();
  ASSERT_GT(rele, 0) << srv.erro().toStdString();
  {
    // desk 1 reaches the transfer database through the relay
    const QString arquivo = QDir(e1.pasta.path()).filePath(QStringLiteral("ArqDir.txt"));
    QStringList arq = core::readWin1252Lines(arquivo);
    arq[1].replace(QStringLiteral("/%1:").arg(srv.porta()), QStringLiteral("/%1:").arg(rele));
    ASSERT_TRUE(core::writeWin1252Lines(arquivo, arq));
    QSettings ini(QDir(e1.pasta.path()).filePath(QStringLiteral("reppelm.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Firebird/TempoLimite"), 3);
  }
  cadastro(1);
  pedido(dados().main(), 411, 1);
  fecha();
  auto desk = comeca(e1, "espera", {QStringLiteral("fatura"), QStringLiteral("411")});
  const qint64 pid = desk->processId();
  QByteArray saida;
  while (!saida.contains("PREPARADA") && desk->state() == QProcess::Running && desk->waitForReadyRead(60000))
    saida += desk->readAllStandardOutput();
  ASSERT_TRUE(saida.contains("PREPARADA")) << saida.toStdString();
  ASSERT_TRUE(srv.corta()) << srv.erro().toStdString();
  desk->write("\n");
  const Execucao r = termina(*desk);
  const QStringList recusa = com(QString::fromUtf8(saida).split(u'\n') + r.linhas, QStringLiteral("RECUSADO 411 "));
  ASSERT_EQ(recusa.size(), 1) << r.linhas.join(u'\n').toStdString();
  EXPECT_TRUE(recusa.first().contains(db::partlyCommittedText())) << recusa.first().toStdString();
  EXPECT_FALSE(recusa.first().contains(QStringLiteral("NÃO FOI GRAVADO"))) << recusa.first().toStdString();
  ASSERT_TRUE(srv.religa()) << srv.erro().toStdString();
  ASSERT_TRUE(servidorAtende(pid));
  iniciaEm(e2);
  EXPECT_EQ(feita(Escrita::Posting, 1, 411), std::optional<bool>(true));
  numerosUnicosESemLimbo();
}

// Both of a desk's connections stalled with a write's parts prepared and
// the commit of its first sent: a switch that lost the desk's connections
// (new ones go through), or the whole network cut. Never "not saved":
// where the server can be reached the desk ends its own stalled
// attachments there and finishes the write; where it cannot, it says the
// write may stand, and once the commit sent lands the next start
// finishes it.
TEST_F(Escritorio, BothConnectionsStalledBetweenThePhasesAreNeverToldNotSaved) {
  const int rele = srv.rele();
  ASSERT_GT(rele, 0) << srv.erro().toStdString();
  {
    const QString arquivo = QDir(e1.pasta.path()).filePath(QStringLiteral("ArqDir.txt"));
    QStringList arq = core::readWin1252Lines(arquivo);
    for (int i = 0; i < 2; ++i) arq[i].replace(QStringLiteral("/%1:").arg(srv.porta()), QStringLiteral("/%1:").arg(rele));
    ASSERT_TRUE(core::writeWin1252Lines(arquivo, arq));
    QSettings ini(QDir(e1.pasta.path()).filePath(QStringLiteral("reppelm.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Firebird/TempoLimite"), 3);
  }
  cadastro(3);
  pedido(dados().main(), 421, 1);
  pedido(dados().main(), 422, 2);
  pedido(dados().main(), 423, 3);
  fecha();
  const struct {
    bool tudo;  // the whole network cut (else only the connections made)
    QStringList args;
    QString feito;
    Escrita op;
    int cliente, pedido;
  } casos[] = {
      {false, {QStringLiteral("fatura"), QStringLiteral("421")}, QStringLiteral("FATURADO 421"), Escrita::Posting, 1, 421},
      {false, {QStringLiteral("grava"), QStringLiteral("2"), QStringLiteral("0")}, QStringLiteral("PEDIDO "),
       Escrita::Header, 2, 422},
      {true, {QStringLiteral("grava"), QStringLiteral("3"), QStringLiteral("0")}, QStringLiteral("RECUSADO 3 "),
       Escrita::Header, 3, 423},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.feito.toStdString());
    auto desk = comeca(e1, "espera", c.args);
    const qint64 pid = desk->processId();
    QByteArray saida;
    while (!saida.contains("PREPARADA") && desk->state() == QProcess::Running && desk->waitForReadyRead(60000))
      saida += desk->readAllStandardOutput();
    ASSERT_TRUE(saida.contains("PREPARADA")) << saida.toStdString();
    ASSERT_TRUE(c.tudo ? srv.corta() : srv.prende()) << srv.erro().toStdString();
    desk->write("\n");
    const Execucao r = termina(*desk);
    const QStringList linhas = QString::fromUtf8(saida).split(u'\n') + r.linhas;
    const QStringList ditas = com(linhas, c.feito);
    ASSERT_EQ(ditas.size(), 1) << linhas.join(u'\n').toStdString();
    EXPECT_FALSE(linhas.join(u' ').contains(QStringLiteral("NÃO FOI GRAVADO"))) << linhas.join(u'\n').toStdString();
    if (c.tudo) {
      EXPECT_TRUE(ditas.first().contains(db::commitUnknownText()) || ditas.first().contains(db::partlyCommittedText()))
          << ditas.first().toStdString();
      EXPECT_FALSE(ditas.first().contains(QStringLiteral("Não foi possível"))) << ditas.first().toStdString();
    }
    ASSERT_TRUE(srv.religa()) << srv.erro().toStdString();
    ASSERT_TRUE(servidorAtende(pid));
    if (c.tudo) iniciaEm(e2);
    EXPECT_EQ(feita(c.op, c.cliente, c.pedido), std::optional<bool>(true));
  }
  numerosUnicosESemLimbo();
}

// A desk that named the server by a route that is then gone (a relay whose
// port no longer leads anywhere), cut after the main database committed
// its part: another desk, reaching the server its own way, ends the write
// through its own attachments at its start, and that customer's next
// posting goes through. The desk of the gone route, started again, is told
// the server is out of reach, in a message it closes itself.
TEST_F(Escritorio, ACutWriteWhoseRouteIsGoneIsEndedFromAnotherDesk) {
  const int rele = srv.rele();
  ASSERT_GT(rele, 0) << srv.erro().toStdString();
  {
    const QString arquivo = QDir(e1.pasta.path()).filePath(QStringLiteral("ArqDir.txt"));
    QStringList arq = core::readWin1252Lines(arquivo);
    for (int i = 0; i < 2; ++i) arq[i].replace(QStringLiteral("/%1:").arg(srv.porta()), QStringLiteral("/%1:").arg(rele));
    ASSERT_TRUE(core::writeWin1252Lines(arquivo, arq));
  }
  cadastro(1);
  pedido(dados().main(), 431, 1);
  pedido(dados().main(), 432, 1);
  fecha();
  const Execucao e = morre(e1, "primeira", {QStringLiteral("fatura"), QStringLiteral("431")});
  ASSERT_EQ(e.linhas.value(e.linhas.size() - 1), QStringLiteral("MEIA")) << e.linhas.join(u'\n').toStdString();
  ASSERT_TRUE(srv.desliga()) << srv.erro().toStdString();
  ASSERT_EQ(emLimbo("QUIMBPELMTRANS_FB.FDB"), 1);
  iniciaEm(e2);
  EXPECT_EQ(feita(Escrita::Posting, 1, 431), std::optional<bool>(true));
  const Execucao outra = termina(*comeca(e2, {}, {QStringLiteral("fatura"), QStringLiteral("432")}));
  EXPECT_EQ(com(outra.linhas, QStringLiteral("FATURADO ")), QStringList{QStringLiteral("FATURADO 432")})
      << outra.linhas.join(u'\n').toStdString();
  numerosUnicosESemLimbo();

  naJanela(e1, [&](TRepFor001& w, testsupport::ScriptedDialogs& dlg) {
    EXPECT_TRUE(w.startFailed());
    ASSERT_FALSE(dlg.records().isEmpty());
    const auto& m = dlg.records().first();
    EXPECT_EQ(m.kind, ui::Dialogs::Kind::MessageBox);
    EXPECT_TRUE(m.text.contains(QStringLiteral("NÃO FOI POSSÍVEL LIGAR AO SERVIDOR DO BANCO DE DADOS (127.0.0.1, PORTA %1)")
                                    .arg(rele)))
        << m.text.toStdString();
    EXPECT_FALSE(m.text.contains(QStringLiteral("SUPORTE"))) << m.text.toStdString();
    EXPECT_FALSE(m.text.contains(srv.pastaDados())) << m.text.toStdString();
  });
}

// The server stopped and started again under two desks left open: a read
// meanwhile says it could not read (nothing was being written), and once
// the server is back each desk saves again without being started again.
TEST_F(Escritorio, DesksLeftOpenWhileTheServerRestartsSaveAgainOnceItIsBack) {
  cadastro(4);
  fecha();
  auto a = comeca(e1, {}, {QStringLiteral("pausada"), QStringLiteral("1,2")});
  auto b = comeca(e2, {}, {QStringLiteral("pausada"), QStringLiteral("3,4")});
  const auto espera = [](QProcess& p, const char* palavra) {
    QByteArray saida;
    while (!saida.contains(palavra) && p.state() == QProcess::Running && p.waitForReadyRead(60000))
      saida += p.readAllStandardOutput();
    return QString::fromUtf8(saida);
  };
  QString antes[2] = {espera(*a, "ESPERA"), espera(*b, "ESPERA")};
  ASSERT_TRUE(antes[0].contains(QStringLiteral("PEDIDO "))) << antes[0].toStdString();
  ASSERT_TRUE(antes[1].contains(QStringLiteral("PEDIDO "))) << antes[1].toStdString();
  ASSERT_TRUE(srv.para()) << srv.erro().toStdString();
  a->write("le\n");
  const QString leitura = espera(*a, "LEITURA");
  EXPECT_TRUE(leitura.contains(db::connectionLostReadText())) << leitura.toStdString();
  EXPECT_FALSE(leitura.contains(QStringLiteral("NÃO FOI GRAVADO"))) << leitura.toStdString();
  ASSERT_TRUE(srv.inicia()) << srv.erro().toStdString();
  a->write("\n");
  b->write("\n");
  for (QProcess* p : {a.get(), b.get()}) {
    const Execucao r = termina(*p);
    EXPECT_EQ(r.status, 0) << r.linhas.join(u'\n').toStdString();
    EXPECT_EQ(com(r.linhas, QStringLiteral("PEDIDO ")).size(), 1) << r.linhas.join(u'\n').toStdString();
  }
  auto m = banco("QUIMBPELM_FB.FDB");
  for (int c = 1; c <= 4; ++c)
    EXPECT_EQ(conta(*m, QStringLiteral("select count(*) from CAPPED where CODIGOCLIENTE = %1").arg(c)), 1) << c;
  numerosUnicosESemLimbo();
}

// Windows left open at a desk while the server stops and starts again: what
// the user does meanwhile is told in the window as a lost connection (never
// as an unexpected error, a read never as a write not saved), and once the
// server is back the same windows read again.
TEST_F(Escritorio, OpenWindowsTellALostServerAsSuchAndReadAgainOnceItIsBack) {
  cadastro(3);
  pedido(dados().main(), 501, 1);
  ComoOPrograma programa(dados());
  auto& dlg = programa.dlg;
  TRepForDet008 cliente;
  cliente.setAttribute(Qt::WA_DeleteOnClose, false);
  cliente.show();
  TRepForDet045 baixa;
  baixa.setAttribute(Qt::WA_DeleteOnClose, false);
  baixa.show();
  QCoreApplication::processEvents();
  const auto carrega = [&](int c) { carregaCliente(cliente, c); };
  const auto buscaPedido = [&] {
    QApplication::setActiveWindow(&baixa);
    baixa.NumPed->setFocus(Qt::TabFocusReason);
    baixa.NumPed->setText(QStringLiteral("501"));
    QTest::keyClick(baixa.NumPed, Qt::Key_Return);
    QCoreApplication::processEvents();
  };
  carrega(1);
  ASSERT_EQ(cliente.Nome->text(), QStringLiteral("LOJA 1"));
  ASSERT_TRUE(baixa.BuscaPed(QStringLiteral("501")));

  ASSERT_TRUE(srv.para()) << srv.erro().toStdString();
  // a save whose checks read first is told as a save not done
  {
    const qsizetype antesDeGravar = dlg.texts().size();
    cliente.Contato->setFocus();
    QTest::keyClicks(cliente.Contato, QStringLiteral("X"));
    QTest::mouseClick(cliente.GraCli1, Qt::LeftButton);
    const QStringList gravacao = dlg.texts().mid(antesDeGravar);
    ASSERT_FALSE(gravacao.isEmpty());
    EXPECT_EQ(gravacao.last(), db::connectionLostText()) << gravacao.join(u'|').toStdString();
  }
  const qsizetype antes = dlg.texts().size();
  carrega(2);
  buscaPedido();
  const QStringList ditos = dlg.texts().mid(antes);
  EXPECT_EQ(ditos.size(), 2) << ditos.join(u'|').toStdString();
  for (const QString& t : ditos) {
    EXPECT_TRUE(t.contains(QStringLiteral("A LIGAÇÃO COM O SERVIDOR DO BANCO DE DADOS CAIU"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("NÃO FOI GRAVADO"))) << t.toStdString();
    EXPECT_FALSE(t.contains(ui::textoErroInesperado(false))) << t.toStdString();
  }

  ASSERT_TRUE(srv.inicia()) << srv.erro().toStdString();
  const qsizetype depois = dlg.texts().size();
  carrega(3);
  EXPECT_EQ(cliente.Nome->text(), QStringLiteral("LOJA 3"));
  EXPECT_TRUE(baixa.BuscaPed(QStringLiteral("501")));
  EXPECT_EQ(dlg.texts().size(), depois) << dlg.texts().mid(depois).join(u'|').toStdString();
  cliente.close();
  baixa.close();
}

// A server frozen under an open window: past a second the window shows that
// it waits for the server, and what the user types meanwhile goes nowhere;
// past the wait the lost connection is told, the strip gone; and once the
// server answers again the window reads as before.
TEST_F(Escritorio, AWindowWaitingForAFrozenServerShowsItAndHoldsTheInputOff) {
  {
    QSettings ini(QDir(e1.pasta.path()).filePath(QStringLiteral("reppelm.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Firebird/TempoLimite"), 3);
  }
  cadastro(3);
  ComoOPrograma programa(dados());
  auto& dlg = programa.dlg;
  TRepForDet008 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QCoreApplication::processEvents();
  const auto carrega = [&](int c) { carregaCliente(w, c); };
  carrega(1);
  ASSERT_EQ(w.Nome->text(), QStringLiteral("LOJA 1"));

  ASSERT_TRUE(srv.congela()) << srv.erro().toStdString();
  // looked at from the event loop while the window waits
  QString faixa, digitado;
  QElapsedTimer relogio;
  std::function<void()> olha = [&] {
    const auto* f = w.findChild<QLabel*>(QStringLiteral("EsperaServidor"));
    if (f && f->isVisible()) {
      faixa = f->text();
      QTest::keyClicks(w.Edit1, QStringLiteral("99"));
      digitado = w.Edit1->text();
      return;
    }
    QMetaObject::invokeMethod(&w, olha, Qt::QueuedConnection);
  };
  QMetaObject::invokeMethod(&w, olha, Qt::QueuedConnection);
  const qsizetype antes = dlg.texts().size();
  relogio.start();
  carrega(2);
  const qint64 esperou = relogio.elapsed();
  ASSERT_TRUE(srv.descongela()) << srv.erro().toStdString();
  EXPECT_EQ(faixa, QStringLiteral("AGUARDANDO O SERVIDOR…"));
  EXPECT_EQ(digitado, QStringLiteral("2"));
  EXPECT_EQ(w.Edit1->text(), QStringLiteral("2"));
  EXPECT_GE(esperou, 2500);
  QCoreApplication::processEvents();
  const auto* f = w.findChild<QLabel*>(QStringLiteral("EsperaServidor"));
  EXPECT_TRUE(!f || !f->isVisible());
  const QStringList ditos = dlg.texts().mid(antes);
  ASSERT_EQ(ditos.size(), 1) << ditos.join(u'|').toStdString();
  EXPECT_EQ(ditos.first(), db::connectionLostReadText());

  carrega(3);
  EXPECT_EQ(w.Nome->text(), QStringLiteral("LOJA 3"));
  w.close();
}

// A desk at work, its main window and the customer and billing windows
// open, the server frozen (or the network to it cut) while the main
// window's own look at the customers waits for it: "Grava" in 008 and
// "Efetiva" in 045, clicked half a second into that wait, are stored once
// the server answers, or told not done at the wait's end; never neither.
TEST_F(Escritorio, AWriteClickedWhileTheProgramsOwnCallWaitsIsStoredOrTold) {
  const int rele = srv.rele();
  ASSERT_GT(rele, 0) << srv.erro().toStdString();
  {
    const QString arquivo = QDir(e1.pasta.path()).filePath(QStringLiteral("ArqDir.txt"));
    QStringList arq = core::readWin1252Lines(arquivo);
    for (int i = 0; i < 2; ++i) arq[i].replace(QStringLiteral("/%1:").arg(srv.porta()), QStringLiteral("/%1:").arg(rele));
    ASSERT_TRUE(core::writeWin1252Lines(arquivo, arq));
    QSettings ini(QDir(e1.pasta.path()).filePath(QStringLiteral("reppelm.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Firebird/TempoLimite"), 4);
  }
  cadastro(2);
  pedido(dados().main(), 601, 1);
  pedido(dados().main(), 602, 2);
  fecha();
  auto m = banco("QUIMBPELM_FB.FDB");
  auto t = banco("QUIMBPELMTRANS_FB.FDB");
  naJanela(e1, [&](TRepFor001& principal, testsupport::ScriptedDialogs& dlg) {
    ASSERT_FALSE(principal.startFailed()) << dlg.texts().join(u'|').toStdString();
    // a message is never shown from inside another wait (its strip up),
    // where nothing the user does could reach it
    QStringList soboEspera;
    dlg.onRecord = [&](const testsupport::ScriptedDialogs::Record& r) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (const auto* f = w->findChild<QLabel*>(QStringLiteral("EsperaServidor")); f && f->isVisible())
          soboEspera << r.text;
    };
    TRepForDet008 cliente;
    cliente.setAttribute(Qt::WA_DeleteOnClose, false);
    cliente.show();
    TRepForDet045 baixa;
    baixa.setAttribute(Qt::WA_DeleteOnClose, false);
    baixa.show();
    QCoreApplication::processEvents();
    const auto digita = [](QWidget* w, const QString& texto) {
      w->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(w, texto);
    };
    const struct {
      const char* nome;
      bool corta;  // the network cut past the wait (else the server frozen within it)
      int janela;  // 8 or 45
      int numero;  // the customer, or the order
    } casos[] = {{"frozen, 008", false, 8, 1}, {"frozen, 045", false, 45, 601},
                 {"cut, 008", true, 8, 2}, {"cut, 045", true, 45, 602}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.nome);
      QWidget* janela = c.janela == 8 ? static_cast<QWidget*>(&cliente) : &baixa;
      QApplication::setActiveWindow(janela);
      QPushButton* botao = nullptr;
      const QString contato = QStringLiteral("NOVO %1").arg(c.numero);
      if (c.janela == 8) {
        carregaCliente(cliente, c.numero);
        ASSERT_EQ(cliente.Nome->text(), QStringLiteral("LOJA %1").arg(c.numero));
        digita(cliente.Contato, contato);
        botao = cliente.GraCli1;
      } else {
        digita(baixa.NumPed, QString::number(c.numero));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(baixa.TelaBai->isVisible());
        digita(baixa.NotFis, QStringLiteral("77%1").arg(c.numero));
        botao = baixa.Efetiva;
      }
      ASSERT_FALSE(data::DataModule::instance()->main().lost());
      const qsizetype antes = dlg.texts().size();
      // the server lets go by itself: within the wait when frozen, past it when cut
      const int parado = c.corta ? 6000 : 2500;
      ASSERT_TRUE(c.corta ? srv.corta(parado) : srv.congela(parado)) << srv.erro().toStdString();
      // the click comes in while the windows' thread waits, as the window
      // system brings it
      std::thread mao([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        QMetaObject::invokeMethod(janela, [&] { QTest::mouseClick(botao, Qt::LeftButton); }, Qt::QueuedConnection);
      });
      // the main window's own look, as after a save at this desk
      data::avisos::gravou(QStringLiteral("CLIENTE"));
      QElapsedTimer relogio;
      relogio.start();
      while (relogio.elapsed() < parado + 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      mao.join();
      const QStringList ditos = dlg.texts().mid(antes);
      const bool guardado =
          c.janela == 8
              ? db::scalar(*m, QStringLiteral("select CONTATO from CLIENTE where CODIGO = %1").arg(c.numero))
                        .value_or(QVariant())
                        .toString() == contato
              : conta(*t, QStringLiteral("select count(*) from NFPED where PEDIDO = %1").arg(c.numero)) == 1;
      const bool dito = ditos.filter(QStringLiteral("NÃO FOI FEITO")).size() == 1;
      EXPECT_EQ(guardado, !c.corta) << ditos.join(u'|').toStdString();
      EXPECT_EQ(dito, c.corta) << ditos.join(u'|').toStdString();
      if (c.corta) {
        EXPECT_TRUE(ditos.first().contains(QStringLiteral("NÃO RESPONDEU EM 4 SEGUNDOS"))) << ditos.first().toStdString();
      }
    }
    EXPECT_EQ(soboEspera, QStringList());
    dlg.onRecord = nullptr;
    cliente.close();
    baixa.close();
    principal.UsuCan = 1;
    principal.close();
  });
  numerosUnicosESemLimbo();
}

// A desk on the server: as many threads after a few hundred postings and
// openings of the customer window as after the first of each.
TEST_F(Escritorio, ADesksThreadsStayAsManyOverManyPostingsAndOpenings) {
  constexpr int kPostagens = 120, kAberturas = 60;
  cadastro(kPostagens);
  for (int c = 1; c <= kPostagens; ++c) pedido(dados().main(), c, c);
  auto& d = dados();
  data::DataModule::setInstance(&d);
  data::Session sessao;
  data::Session::install(&sessao);
  testsupport::ScriptedDialogs dlg;
  // the threads of the process, less those of Qt's pools: a pool's come
  // and go (on a loaded machine a task often starts before the last one's
  // thread is idle again, and the pool makes another), bounded by its size
  int emPools = 0;
  const auto linhas = [&emPools] {
    int todas = 0;
    emPools = 0;
    for (const QString& t : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      QFile f(QStringLiteral("/proc/self/task/%1/comm").arg(t));
      if (!f.open(QIODevice::ReadOnly)) continue;
      ++todas;
      if (f.readAll().trimmed() == "Thread (pooled)") ++emPools;
    }
    return todas - emPools;
  };
  const auto posta = [&](int p) {
    const auto r = billing::baixa::lanca(d, testsupport::postagemInteira(p), [](const QString&) { return ui::Answer::No; });
    EXPECT_TRUE(r.gravado) << p;
  };
  const auto abre = [&](int c) {
    TRepForDet008 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    QCoreApplication::processEvents();
    w.Edit1->setFocus(Qt::TabFocusReason);
    w.Edit1->setText(QString::number(c));
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Nome->text(), QStringLiteral("LOJA %1").arg(c));
    w.close();
    QCoreApplication::processEvents();
  };
  posta(1);
  abre(1);
  const int depoisDoPrimeiro = linhas();
  for (int p = 2; p <= kPostagens; ++p) posta(p);
  for (int c = 2; c <= kAberturas; ++c) abre(c);
  EXPECT_LE(linhas(), depoisDoPrimeiro + 2) << "after the first: " << depoisDoPrimeiro;
  // the global pool and the copies' pool, each at most a thread per core
  EXPECT_LE(emPools, 2 * QThread::idealThreadCount());
  EXPECT_EQ(conta(d.trans(), QStringLiteral("select count(*) from NFPED")), kPostagens);
  data::Session::install(nullptr);
  data::DataModule::setInstance(nullptr);
}

// Two desks on one customer over the server: the customer window's save
// at this desk writes what its user changed and keeps the other desk's
// committed save; one that waits for the other desk's open save of the same
// field sees it and refuses, never writing its stale copy.
TEST_F(Escritorio, TwoDesksSavingOneCustomerKeepEachOthersSaves) {
  cadastro(1);
  auto& d = dados();
  db::execute(d.main(), QStringLiteral("update CLIENTE set CONTATO = 'JOSÉ', NOMEFAN = 'AZUL' where CODIGO = 1"));
  data::DataModule::setInstance(&d);
  data::Session sessao;
  data::Session::install(&sessao);
  testsupport::ScriptedDialogs dlg;
  auto outra = banco("QUIMBPELM_FB.FDB");
  const auto guardado = [&](const char* coluna) {
    return db::scalar(*outra, QStringLiteral("select %1 from CLIENTE where CODIGO = 1").arg(QString::fromLatin1(coluna)))
        .value_or(QVariant())
        .toString();
  };
  {
    TRepForDet008 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    w.Edit1->setFocus(Qt::TabFocusReason);
    w.Edit1->setText(QStringLiteral("1"));
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.Contato->text(), QStringLiteral("JOSÉ"));

    // desk 2 saves a contact with the window's routine
    registry::cliente::Carregado lido;
    lido.cliente.row = *registry::cliente::le(*outra, 1);
    QVariantMap tela = lido.cliente.row.toMap();
    lido.cliente.shown = registry::cliente::registro(tela, false);
    tela.insert(QStringLiteral("CONTATO"), QStringLiteral("MARIA E1"));
    ASSERT_EQ(registry::cliente::gravaCliente(*outra, 1, false, tela, std::nullopt, &lido), 1);
    // this desk, opened before, saves the trade name
    w.NomeFan->setFocus();
    w.NomeFan->selectAll();
    QTest::keyClicks(w.NomeFan, QStringLiteral("AZUL FANTASIA E2"));
    w.GraCli1->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
    EXPECT_EQ(guardado("CONTATO"), QStringLiteral("MARIA E1"));
    EXPECT_EQ(guardado("NOMEFAN"), QStringLiteral("AZUL FANTASIA E2"));

    // desk 2 holds the row with the trade name changed while this desk saves it
    w.NomeFan->setFocus();
    w.NomeFan->selectAll();
    QTest::keyClicks(w.NomeFan, QStringLiteral("VERDE"));
    std::promise<void> segurando;
    std::thread segura([&] {
      auto c = banco("QUIMBPELM_FB.FDB");
      c->begin();
      db::execute(*c, QStringLiteral("update CLIENTE set NOMEFAN = 'DA OUTRA' where CODIGO = 1"));
      segurando.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      c->commit();
    });
    segurando.get_future().wait();
    w.GraCli1->click();
    QCoreApplication::processEvents();
    segura.join();
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO")});
    EXPECT_EQ(guardado("NOMEFAN"), QStringLiteral("DA OUTRA"));
    EXPECT_EQ(guardado("CONTATO"), QStringLiteral("MARIA E1"));
    EXPECT_EQ(w.NomeFan->text(), QStringLiteral("DA OUTRA"));
    w.close();
    QCoreApplication::processEvents();
  }
  data::Session::install(nullptr);
  data::DataModule::setInstance(nullptr);
}

// A server frozen before a desk's start: the start waits no longer than
// the set wait, and says which server did not answer.
TEST_F(Escritorio, AStartOnAFrozenServerSaysWhichServerDidNotAnswerWithinTheWait) {
  QSettings ini(QDir(e2.pasta.path()).filePath(QStringLiteral("reppelm.ini")), QSettings::IniFormat);
  ini.setValue(QStringLiteral("Firebird/TempoLimite"), 2);
  ini.sync();
  ASSERT_TRUE(srv.congela()) << srv.erro().toStdString();
  QElapsedTimer relogio;
  relogio.start();
  naJanela(e2, [&](TRepFor001& w, testsupport::ScriptedDialogs& dlg) {
    EXPECT_TRUE(w.startFailed());
    ASSERT_FALSE(dlg.records().isEmpty());
    const QString t = dlg.records().first().text;
    EXPECT_TRUE(t.contains(QStringLiteral("O SERVIDOR DO BANCO DE DADOS (127.0.0.1, PORTA %1) NÃO RESPONDEU EM 2 SEGUNDOS")
                               .arg(srv.porta())))
        << t.toStdString();
    EXPECT_FALSE(t.contains(srv.pastaDados())) << t.toStdString();
  });
  // bounded at all (the client library's own wait is minutes long)
  EXPECT_LT(relogio.elapsed(), 30000);
  ASSERT_TRUE(srv.descongela()) << srv.erro().toStdString();
}

// The server's, the mail's and the company lookup's waits typed wrong in
// reppelm.ini (text, a fraction, past their range, past an int once made
// milliseconds) keep their defaults, said once however often they are
// read; 0 is no wait for the database server only.
TEST_F(Escritorio, WaitsTypedWrongKeepTheirDefaultsAndAreSaidOnce) {
  qputenv("REPPELM_HOME", e1.pasta.path().toLocal8Bit());
  const auto servidor = [&] {
    data::DataModule d;
    d.connect(*data::readArqDir(e1.pasta.path()), srv.senha());
    return db::serverWait();
  };
  const auto email = [] { return mail::servidorDe(mail::ConfEmail{}).tempoLimiteMs; };
  const auto cnpj = [] { return registry::cnpj::opcoes().tempoLimiteMs; };
  struct Caso {
    const char* chave;
    const char* valor;
    std::function<int()> le;
    int ms;
    bool avisa;
  };
  const Caso casos[] = {
      {"Firebird/TempoLimite", "abc", servidor, 60000, true},
      {"Firebird/TempoLimite", "3000000", servidor, 60000, true},
      {"Firebird/TempoLimite", "-1", servidor, 60000, true},
      {"Firebird/TempoLimite", "2.5", servidor, 60000, true},
      {"Firebird/TempoLimite", "0", servidor, 0, false},
      {"Firebird/TempoLimite", " 7 ", servidor, 7000, false},
      {"Email/TempoLimite", "abc", email, 50000, true},
      {"Email/TempoLimite", "3000000", email, 50000, true},
      {"Email/TempoLimite", "0", email, 50000, true},
      {"Email/TempoLimite", "9", email, 9000, false},
      {"ConsultaCnpj/TempoLimite", "x", cnpj, 20000, true},
      {"ConsultaCnpj/TempoLimite", "99999999999", cnpj, 20000, true},
      {"ConsultaCnpj/TempoLimite", "5", cnpj, 5000, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.chave) + "=" + c.valor);
    shell::Settings::setValue(QString::fromLatin1(c.chave), QString::fromLatin1(c.valor));
    testsupport::ScriptedDialogs dlg;
    EXPECT_EQ(c.le(), c.ms);
    EXPECT_EQ(c.le(), c.ms);
    const QStringList avisos = dlg.texts().filter(QString::fromLatin1(c.chave));
    EXPECT_EQ(avisos.size(), c.avisa ? 1 : 0) << dlg.texts().join(u'|').toStdString();
    shell::Settings::remove(QString::fromLatin1(c.chave));
  }
}
