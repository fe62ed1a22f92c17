// Writes over the main and transfer databases whose process is killed
// between the two phases of their commit (a workstation process of its own,
// reppelm_estacao, stopped there): the next start ends each the way its
// commit had gone, every table of the three databases reads again, and the
// engine holds nothing in limbo.
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include "data/DataModule.h"
#include "data/InstallFiles.h"
#include "data/Records.h"
#include "platform/db/Limbo.h"
#include "platform/db/MultiTransaction.h"
#include "support/TestEnv.h"

namespace {

constexpr int kPedido = 70;
constexpr int kCliente = 5;

struct Execucao {
  QStringList linhas;
  bool morta = false;  // killed, not ended
};

// An installation with a manufacturer, a salesperson, a customer and an
// order of them to post an invoice on.
struct Cenario {
  testsupport::TestInstallation inst;

  Cenario() {
    auto& d = inst.dm();
    db::execute(d.trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, PAGCOM, PERCOMFAT, "
                                          "PERCENTUALCOMISSAO) values (10, 'CALCADOS SUL', 57, 1, 0, 5)"));
    db::execute(d.trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, COMISSAO, CONCOM, ATIVADO) values "
                                          "(3, 'CARLOS', 2, 1, 0)"));
    db::execute(d.main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CODVEN) values (%1, 'ANA', 0, 3)")
                              .arg(kCliente));
    db::execute(d.main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, "
                                         "DATAPEDIDO, CONDICAOPAGAMENTO, VALORPEDIDO, SALDOPEDIDO, LANCADO) values "
                                         "(%1, %2, 10, 3, '2026-03-10', '30/60/90', 100, 100, 0)")
                              .arg(kPedido)
                              .arg(kCliente));
    fecha();
  }

  void fecha() {
    for (db::Connection* c : {&inst.dm().main(), &inst.dm().trans(), &inst.dm().local()}) c->close();
  }

  // The workstation run in the installation, stopped between the phases as
  // modo says.
  Execucao estacao(const QByteArray& modo, const QStringList& args) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("REPPELM_ESTACAO_MORRE"), QString::fromLatin1(modo));
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(inst.folder());
    p.start(testsupport::binDir() + QStringLiteral("/reppelm_estacao"), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    Execucao r;
    r.linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.morta = p.exitStatus() == QProcess::CrashExit;
    return r;
  }

  // What the engine holds in limbo in each database, by its own list (its
  // transaction inventory), read without starting the program.
  int emLimbo() {
    int n = 0;
    const data::ArqDir a = *data::readArqDir(inst.folder());
    for (const QString& arq : {a.mainDb, a.transDb, a.localDb}) {
      db::Connection c(QStringLiteral("limbo"));
      c.open(data::databaseLocation(arq), QStringLiteral("masterkey"));
      n += int(db::limboIds(c).size());
    }
    return n;
  }

  // The program's start on the installation.
  data::DataModule& inicia() {
    inst.dm().connect(*data::readArqDir(inst.folder()), QStringLiteral("masterkey"));
    return inst.dm();
  }

  // Every table of the three databases read to its last row: one row a
  // transaction left in limbo fails the whole read.
  void leTudo(data::DataModule& dm) {
    for (db::Connection* c : {&dm.main(), &dm.trans(), &dm.local()})
      for (const QString& t : c->tables()) {
        try {
          db::scalar(*c, QStringLiteral("select count(*) from %1").arg(t));
        } catch (const db::Error& e) {
          ADD_FAILURE() << t.toStdString() << ": " << e.text().toStdString();
        }
      }
  }

};

int conta(db::Connection& c, const QString& sql) { return db::scalar(c, sql)->toInt(); }

}  // namespace

// The billing posting and a new order's header save, killed once both
// databases prepared them (nothing committed anywhere: undone), or after the
// main database committed (the second phase cut: finished in the transfer
// database).
TEST(GravacaoCortada, TheStartEndsEachWriteAsItsCommitHadGone) {
  struct Caso {
    const char* nome;
    QByteArray modo;
    QStringList args;
    const char* aviso;  // the workstation's last word before its end
    bool gravado;
  };
  const QVector<Caso> casos = {
      {"posting prepared", "preparada", {QStringLiteral("fatura"), QString::number(kPedido)}, "PREPARADA", false},
      {"posting half committed", "primeira", {QStringLiteral("fatura"), QString::number(kPedido)}, "MEIA", true},
      {"header prepared", "preparada", {QStringLiteral("grava"), QString::number(kCliente), QStringLiteral("0")},
       "PREPARADA", false},
      {"header half committed", "primeira", {QStringLiteral("grava"), QString::number(kCliente), QStringLiteral("0")},
       "MEIA", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Cenario k;
    const Execucao e = k.estacao(c.modo, c.args);
    ASSERT_TRUE(e.morta) << e.linhas.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(e.linhas.isEmpty());
    ASSERT_EQ(e.linhas.last(), QLatin1String(c.aviso)) << e.linhas.join(QLatin1Char('\n')).toStdString();
    // what the kills left: parts of it stuck in limbo
    ASSERT_GT(k.emLimbo(), 0);

    data::DataModule& dm = k.inicia();
    const db::LimboRecovery& r = dm.recuperacao();
    EXPECT_EQ(r.committed, c.gravado ? 1 : 0) << r.details.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.rolledBack, c.gravado ? 0 : 1) << r.details.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.left, 0) << r.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(data::avisoDeRecuperacao(r).isEmpty());
    k.leTudo(dm);
    if (c.args.first() == QLatin1String("fatura")) {
      // whole or not at all in both databases
      const int n = c.gravado ? 1 : 0;
      EXPECT_EQ(conta(dm.trans(), QStringLiteral("select count(*) from NFPED where PEDIDO = %1").arg(kPedido)), n);
      EXPECT_EQ(conta(dm.trans(), QStringLiteral("select count(*) from DEBCLI where NRPEDIDO = %1").arg(kPedido)),
                3 * n);
      EXPECT_EQ(conta(dm.main(), QStringLiteral("select count(*) from COMVEN where PEDIDO = %1").arg(kPedido)), n);
      EXPECT_EQ(conta(dm.main(), QStringLiteral("select LANCADO from CAPPED where PEDIDO = %1").arg(kPedido)),
                c.gravado ? 2 : 0);
    } else {
      EXPECT_EQ(conta(dm.main(), QStringLiteral("select count(*) from CAPPED where CODIGOCLIENTE = %1").arg(kCliente)),
                c.gravado ? 2 : 1);
      EXPECT_EQ(conta(dm.trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), c.gravado ? 58 : 57);
    }
    k.fecha();
    EXPECT_EQ(k.emLimbo(), 0);
  }
}

// The manufacturer whose row a cut header save held takes orders again.
TEST(GravacaoCortada, AManufacturerHeldByACutSaveTakesOrdersAfterTheStart) {
  Cenario k;
  ASSERT_TRUE(k.estacao("preparada", {QStringLiteral("grava"), QString::number(kCliente), QStringLiteral("0")}).morta);
  k.inicia();
  k.fecha();
  const Execucao depois = k.estacao("", {QStringLiteral("grava"), QString::number(kCliente), QStringLiteral("2")});
  EXPECT_FALSE(depois.morta);
  ASSERT_EQ(depois.linhas.size(), 1) << depois.linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(depois.linhas.first().startsWith(QStringLiteral("PEDIDO "))) << depois.linhas.first().toStdString();
  data::DataModule& dm = k.inicia();
  EXPECT_TRUE(dm.recuperacao().nothing());
  EXPECT_EQ(conta(dm.trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 58);
}

// A commit of this same program still between its phases (another thread,
// or a backup's recovery while a window saves) is not in limbo: a recovery
// then leaves it, and it commits whole.
TEST(GravacaoCortada, ACommitStillBetweenItsPhasesIsLeftToIt) {
  Cenario k;
  data::DataModule& dm = k.inicia();
  db::LimboRecovery durante;
  db::MultiTransaction::setBetweenPhases([&] {
    data::DataModule outro;
    outro.connect(*data::readArqDir(k.inst.folder()), QStringLiteral("masterkey"));
    durante = outro.recuperacao();
  });
  {
    data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
    w.update("CAPPED", data::Where::eq("PEDIDO", kPedido), {{"LANCADO", 1}});
    w.update("REPRES", data::Where::eq("CODIGO", 10), {{"PEDSEQ", 60}});
    w.commit();
  }
  db::MultiTransaction::setBetweenPhases({});
  EXPECT_TRUE(durante.nothing()) << durante.details.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(durante.details.size(), 2);  // seen in both databases, left
  EXPECT_EQ(conta(dm.main(), QStringLiteral("select LANCADO from CAPPED where PEDIDO = %1").arg(kPedido)), 1);
  EXPECT_EQ(conta(dm.trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 60);
  k.fecha();
  EXPECT_EQ(k.emLimbo(), 0);
}

// The installation's folder moved after the kill (copied to another
// machine, say): the parts the transaction names by their old place are
// found among its own databases.
TEST(GravacaoCortada, AWriteCutInAFolderSinceMovedIsEndedAtTheNewPlace) {
  auto k = std::make_unique<Cenario>();
  ASSERT_TRUE(k->estacao("primeira", {QStringLiteral("fatura"), QString::number(kPedido)}).morta);
  testsupport::TestInstallation nova(false);
  QDir().mkpath(nova.file(QStringLiteral("DadosFB")));
  QFile::copy(k->inst.file(QStringLiteral("ArqDir.txt")), nova.file(QStringLiteral("ArqDir.txt")));
  for (const QString& f : QDir(k->inst.file(QStringLiteral("DadosFB"))).entryList({QStringLiteral("*.FDB")}))
    ASSERT_TRUE(QFile::rename(k->inst.file(QStringLiteral("DadosFB/") + f), nova.file(QStringLiteral("DadosFB/") + f)));
  k.reset();  // the old folder goes

  data::DataModule& dm = nova.dm();
  EXPECT_EQ(dm.recuperacao().committed, 1) << dm.recuperacao().details.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(dm.recuperacao().left, 0) << dm.recuperacao().problems.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(conta(dm.trans(), QStringLiteral("select count(*) from NFPED where PEDIDO = %1").arg(kPedido)), 1);
  EXPECT_EQ(conta(dm.main(), QStringLiteral("select count(*) from COMVEN where PEDIDO = %1").arg(kPedido)), 1);
}

// What the start tells: how many were finished, how many undone, and what
// was left and why.
TEST(GravacaoCortada, TheStartsWordsSayWhatWasDone) {
  struct Caso {
    int confirmadas, desfeitas, deixadas;
    QStringList trechos;
  };
  const QVector<Caso> casos = {
      {0, 0, 0, {}},
      {1, 0, 0, {QStringLiteral("NO MEIO DE UMA GRAVAÇÃO"), QStringLiteral("1 GRAVAÇÃO JÁ CONFIRMADA EM UM DELES FOI CONCLUÍDA NO OUTRO.")}},
      {0, 2, 0, {QStringLiteral("NO MEIO DE GRAVAÇÕES"), QStringLiteral("2 GRAVAÇÕES QUE NÃO CHEGARAM A SER CONFIRMADAS FORAM DESFEITAS")}},
      {1, 1, 1, {QStringLiteral("1 GRAVAÇÃO NÃO PÔDE SER RESOLVIDA"), QStringLiteral("NÃO FOI POSSÍVEL CHEGAR AO BANCO")}},
  };
  for (const Caso& c : casos) {
    db::LimboRecovery r;
    r.committed = c.confirmadas;
    r.rolledBack = c.desfeitas;
    r.left = c.deixadas;
    if (c.deixadas) r.problems << QStringLiteral("NÃO FOI POSSÍVEL CHEGAR AO BANCO DE DADOS /x/QUIMBPELMTRANS_FB.FDB");
    const QString aviso = data::avisoDeRecuperacao(r);
    EXPECT_EQ(aviso.isEmpty(), c.trechos.isEmpty()) << aviso.toStdString();
    for (const QString& t : c.trechos) EXPECT_TRUE(aviso.contains(t)) << aviso.toStdString();
  }
}
