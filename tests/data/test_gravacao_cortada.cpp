// Writes over the main and transfer databases whose process is killed
// between the two phases of their commit (a workstation process of its own,
// reppelm_estacao, stopped there): the next start ends each the way its
// commit had gone, every table of the three databases reads again, and the
// engine holds nothing in limbo.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <random>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "data/DataModule.h"
#include "data/InstallFiles.h"
#include "data/Records.h"
#include "platform/db/Firebird.h"
#include "platform/db/Limbo.h"
#include "platform/db/MultiTransaction.h"
#include "support/EscritaForcada.h"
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
  // the workstation writes as an earlier version did, naming no part
  bool semMarcas = false;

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

  // A workstation's engine keeps its lock table apart from this process's
  // (as each program on a machine does with its own installation): one killed
  // in the middle of a lock would otherwise leave this process's engine
  // waiting on it, or refusing ("inconsistent lock table").
  QProcessEnvironment ambienteDaEstacao() const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    const QString trava = inst.file(QStringLiteral("DadosFB/lock-estacao"));
    QDir().mkpath(trava);
    e.insert(QStringLiteral("FIREBIRD_LOCK"), trava);
    return e;
  }

  // The workstation run in the installation, stopped between the phases as
  // modo says (or cut at a page write as escritas says).
  Execucao estacao(const QByteArray& modo, const QStringList& args, const QByteArray& escritas = {}) {
    QProcess p;
    QProcessEnvironment e = ambienteDaEstacao();
    if (!modo.isEmpty()) e.insert(QStringLiteral("REPPELM_ESTACAO_MORRE"), QString::fromLatin1(modo));
    if (!escritas.isEmpty()) e.insert(QStringLiteral("REPPELM_ESTACAO_ESCRITAS"), QString::fromLatin1(escritas));
    if (semMarcas) e.insert(QStringLiteral("REPPELM_ESTACAO_SEM_MARCAS"), QStringLiteral("1"));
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

// The billing posting and a new order's header save, killed at each step of
// their two phases: before the first (nothing prepared: nothing to end),
// once the main database prepared and the transfer one had not (undone),
// once both prepared them (nothing committed anywhere: undone), or after
// the main database committed (the second phase cut: finished in the
// transfer database).
TEST(GravacaoCortada, TheStartEndsEachWriteAsItsCommitHadGone) {
  struct Caso {
    const char* nome;
    QByteArray modo;
    QStringList args;
    const char* aviso;  // the workstation's last word before its end
    int emLimbo;        // parts the kill left in limbo
    bool gravado;
  };
  const QStringList fatura{QStringLiteral("fatura"), QString::number(kPedido)};
  const QStringList capa{QStringLiteral("grava"), QString::number(kCliente), QStringLiteral("0")};
  const QVector<Caso> casos = {
      {"posting before the first phase", "antes", fatura, "ANTES", 0, false},
      {"posting prepared in main only", "entre", fatura, "ENTRE", 1, false},
      {"posting prepared", "preparada", fatura, "PREPARADA", 2, false},
      {"posting half committed", "primeira", fatura, "MEIA", 1, true},
      {"header prepared in main only", "entre", capa, "ENTRE", 1, false},
      {"header prepared", "preparada", capa, "PREPARADA", 2, false},
      {"header half committed", "primeira", capa, "MEIA", 1, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Cenario k;
    const Execucao e = k.estacao(c.modo, c.args);
    ASSERT_TRUE(e.morta) << e.linhas.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(e.linhas.isEmpty());
    ASSERT_EQ(e.linhas.last(), QLatin1String(c.aviso)) << e.linhas.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(k.emLimbo(), c.emLimbo);

    data::DataModule& dm = k.inicia();
    const db::LimboRecovery& r = dm.recuperacao();
    const bool havia = c.emLimbo > 0;
    EXPECT_EQ(r.committed, c.gravado ? 1 : 0) << r.details.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.rolledBack, havia && !c.gravado ? 1 : 0) << r.details.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.left, 0) << r.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(data::avisoDeRecuperacao(r).isEmpty(), !havia);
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

// A posting cut by a workstation of an earlier version, whose parts named
// nothing (or on an installation upgraded with it cut): decided by the
// engine's inventory as that version's start decided it.
TEST(GravacaoCortada, AnEarlierVersionsWriteIsDecidedAsItWasThen) {
  for (const auto& [modo, gravado] : {std::pair{"primeira", true}, std::pair{"entre", false},
                                      std::pair{"preparada", false}}) {
    SCOPED_TRACE(modo);
    Cenario k;
    k.semMarcas = true;
    ASSERT_TRUE(k.estacao(modo, {QStringLiteral("fatura"), QString::number(kPedido)}).morta);
    data::DataModule& dm = k.inicia();
    EXPECT_EQ(dm.recuperacao().committed, gravado ? 1 : 0) << dm.recuperacao().details.join(u'\n').toStdString();
    EXPECT_EQ(dm.recuperacao().rolledBack, gravado ? 0 : 1) << dm.recuperacao().details.join(u'\n').toStdString();
    const int n = gravado ? 1 : 0;
    EXPECT_EQ(conta(dm.trans(), QStringLiteral("select count(*) from NFPED where PEDIDO = %1").arg(kPedido)), n);
    EXPECT_EQ(conta(dm.main(), QStringLiteral("select count(*) from COMVEN where PEDIDO = %1").arg(kPedido)), n);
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

// A copy of an installation taken with a write cut in it, started while the
// original is still there (and that write since ended otherwise in the
// original): the copy decides from its own files, never the original's.
TEST(GravacaoCortada, ACopiedInstallationDecidesFromItsOwnFiles) {
  Cenario k;
  // the main database committed, the transfer one left prepared
  ASSERT_TRUE(k.estacao("primeira", {QStringLiteral("fatura"), QString::number(kPedido)}).morta);
  const QString original = k.inst.folder();
  testsupport::TestInstallation copia(false);
  QDir().mkpath(copia.file(QStringLiteral("DadosFB")));
  ASSERT_TRUE(QFile::copy(k.inst.file(QStringLiteral("ArqDir.txt")), copia.file(QStringLiteral("ArqDir.txt"))));
  for (const QString& f : QDir(k.inst.file(QStringLiteral("DadosFB"))).entryList({QStringLiteral("*.FDB")}))
    ASSERT_TRUE(QFile::copy(k.inst.file(QStringLiteral("DadosFB/") + f), copia.file(QStringLiteral("DadosFB/") + f)));
  {
    // the original's prepared half undone there, by hand: read from the
    // original, the write would be undone in the copy too
    db::Connection t(QStringLiteral("original"));
    t.open(QDir(original).filePath(QStringLiteral("DadosFB/QUIMBPELMTRANS_FB.FDB")), QStringLiteral("masterkey"));
    const QVector<quint64> ids = db::limboIds(t);
    ASSERT_EQ(ids.size(), 1);
    isc_db_handle h = db::attachmentOf(t);
    QByteArray n;
    for (int i = 0; i < 4; ++i) n.append(char((ids.first() >> (8 * i)) & 0xFF));
    ISC_STATUS_ARRAY st{};
    isc_tr_handle tr = 0;
    ASSERT_EQ(isc_reconnect_transaction(st, &h, &tr, short(n.size()), n.constData()), 0) << db::firebirdErrorText(st).toStdString();
    ASSERT_EQ(isc_rollback_transaction(st, &tr), 0) << db::firebirdErrorText(st).toStdString();
  }

  data::DataModule& dm = copia.dm();
  EXPECT_EQ(dm.recuperacao().committed, 1) << dm.recuperacao().details.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(dm.recuperacao().rolledBack, 0) << dm.recuperacao().details.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(conta(dm.trans(), QStringLiteral("select count(*) from NFPED where PEDIDO = %1").arg(kPedido)), 1);
  EXPECT_EQ(conta(dm.trans(), QStringLiteral("select count(*) from DEBCLI where NRPEDIDO = %1").arg(kPedido)), 3);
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
      {1, 0, 0, {QStringLiteral("NO MEIO DE UMA GRAVAÇÃO"), QStringLiteral("1 GRAVAÇÃO QUE JÁ ESTAVA SENDO CONFIRMADA FOI "
                                                                           "CONCLUÍDA NOS DOIS BANCOS: O QUE ELA GRAVAVA "
                                                                           "FICOU GRAVADO POR INTEIRO.")}},
      {0, 2, 0, {QStringLiteral("NO MEIO DE GRAVAÇÕES"), QStringLiteral("2 GRAVAÇÕES QUE NÃO CHEGARAM A SER CONFIRMADAS FORAM "
                                                                        "DESFEITAS NOS DOIS BANCOS: NADA DO QUE ELAS GRAVAVAM "
                                                                        "FICOU GRAVADO")}},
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

namespace {

// What the three writes over both databases leave, each either whole or not
// at all: the posting of order 70 (its invoice, its three titles, its
// commission and the order closed), a new order's header (the order and the
// manufacturer's sequence), the deletion of customer 5 (the customer, its
// order and the order's titles).
struct Estado {
  int nfped, debcli, comven, lancado;  // posting
  int pedidosDoCliente, pedSeq;        // header
  int clientes;                        // deletion
};

Estado le(data::DataModule& dm) {
  Estado e;
  e.nfped = conta(dm.trans(), QStringLiteral("select count(*) from NFPED where PEDIDO = %1").arg(kPedido));
  e.debcli = conta(dm.trans(), QStringLiteral("select count(*) from DEBCLI where NRPEDIDO = %1").arg(kPedido));
  e.comven = conta(dm.main(), QStringLiteral("select count(*) from COMVEN where PEDIDO = %1").arg(kPedido));
  e.lancado = db::scalar(dm.main(), QStringLiteral("select LANCADO from CAPPED where PEDIDO = %1").arg(kPedido))
                  .value_or(QVariant(-1))
                  .toInt();
  e.pedidosDoCliente =
      conta(dm.main(), QStringLiteral("select count(*) from CAPPED where CODIGOCLIENTE = %1").arg(kCliente));
  e.pedSeq = conta(dm.trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10"));
  e.clientes = conta(dm.main(), QStringLiteral("select count(*) from CLIENTE where CODIGO = %1").arg(kCliente));
  return e;
}

QString mostra(const Estado& e) {
  return QStringLiteral("NFPED %1 DEBCLI %2 COMVEN %3 LANCADO %4 pedidos %5 PEDSEQ %6 clientes %7")
      .arg(e.nfped)
      .arg(e.debcli)
      .arg(e.comven)
      .arg(e.lancado)
      .arg(e.pedidosDoCliente)
      .arg(e.pedSeq)
      .arg(e.clientes);
}

struct Operacao {
  const char* nome;
  QStringList args;
  bool faturaAntes;  // the deletion's customer has a posted order
  // whether the state is the write whole (true), not at all (false), or
  // neither (nullopt)
  std::function<std::optional<bool>(const Estado&)> feita;
};

const QVector<Operacao>& operacoes() {
  static const QVector<Operacao> ops = {
      {"posting", {QStringLiteral("fatura"), QString::number(kPedido)}, false,
       [](const Estado& e) -> std::optional<bool> {
         if (e.nfped == 1 && e.debcli == 3 && e.comven == 1 && e.lancado == 2) return true;
         if (e.nfped == 0 && e.debcli == 0 && e.comven == 0 && e.lancado == 0) return false;
         return std::nullopt;
       }},
      {"header", {QStringLiteral("grava"), QString::number(kCliente), QStringLiteral("2")}, false,
       [](const Estado& e) -> std::optional<bool> {
         if (e.pedidosDoCliente == 2 && e.pedSeq == 58) return true;
         if (e.pedidosDoCliente == 1 && e.pedSeq == 57) return false;
         return std::nullopt;
       }},
      {"deletion", {QStringLiteral("elimina"), QString::number(kCliente)}, true,
       [](const Estado& e) -> std::optional<bool> {
         if (e.clientes == 0 && e.pedidosDoCliente == 0 && e.debcli == 0) return true;
         if (e.clientes == 1 && e.pedidosDoCliente == 1 && e.debcli == 3) return false;
         return std::nullopt;
       }},
  };
  return ops;
}

Execucao cortada(Cenario& k, const QStringList& args, const QByteArray& escritas) {
  return k.estacao({}, args, escritas);
}

// How many page writes a run makes (the workstation says so at its end).
long escritasDe(Cenario& k, const QStringList& args) {
  const Execucao e = cortada(k, args, "conta");
  EXPECT_FALSE(e.morta);
  for (const QString& l : e.linhas)
    if (l.startsWith(QStringLiteral("ESCRITAS "))) return l.mid(9).toLong();
  ADD_FAILURE() << e.linhas.join(QLatin1Char('\n')).toStdString();
  return 0;
}

void escritaForcada(Cenario& k) {
  // each commit waiting for the disk, as installed
  const data::ArqDir a = *data::readArqDir(k.inst.folder());
  for (const QString& arq : {a.mainDb, a.transDb}) {
    QString erro;
    ASSERT_TRUE(testsupport::escritaForcada(data::databaseLocation(arq), true, &erro)) << erro.toStdString();
  }
}

void cortaCadaEscrita(const Operacao& op) {
  auto prepara = [&](Cenario& k) {
    escritaForcada(k);
    if (!op.faturaAntes) return;
    ASSERT_EQ(k.estacao("", {QStringLiteral("fatura"), QString::number(kPedido)}).linhas,
              QStringList{QStringLiteral("FATURADO %1").arg(kPedido)});
  };
  long total = 0;
  {
    Cenario k;
    prepara(k);
    total = escritasDe(k, op.args);
  }
  ASSERT_GT(total, 0);
  int emLimbo = 0;
  for (long corte = 1; corte <= total; ++corte) {
    SCOPED_TRACE(QStringLiteral("%1, cut before write %2 of %3").arg(QString::fromLatin1(op.nome)).arg(corte).arg(total).toStdString());
    Cenario k;
    prepara(k);
    const Execucao e = cortada(k, op.args, QByteArray::number(corte));
    if (!e.morta) continue;  // the engine wrote less this time
    const int antes = k.emLimbo();
    emLimbo += antes > 0;
    data::DataModule& dm = k.inicia();
    const db::LimboRecovery r = dm.recuperacao();
    const Estado s = le(dm);
    const std::optional<bool> feita = op.feita(s);
    EXPECT_TRUE(feita.has_value()) << mostra(s).toStdString() << "\n" << r.details.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.left, 0) << r.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(r.committed + r.rolledBack, 1) << r.details.join(QLatin1Char('\n')).toStdString();
    if (antes > 0 && feita) {
      // one write, told as what became of it
      EXPECT_EQ(r.committed, *feita ? 1 : 0) << r.details.join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(r.rolledBack, *feita ? 0 : 1) << r.details.join(QLatin1Char('\n')).toStdString();
      const QString aviso = data::avisoDeRecuperacao(r);
      EXPECT_TRUE(aviso.contains(*feita ? QStringLiteral("1 GRAVAÇÃO QUE JÁ ESTAVA SENDO CONFIRMADA FOI CONCLUÍDA")
                                        : QStringLiteral("1 GRAVAÇÃO QUE NÃO CHEGOU A SER CONFIRMADA FOI DESFEITA")))
          << aviso.toStdString();
    }
    k.leTudo(dm);
    k.fecha();
    EXPECT_EQ(k.emLimbo(), 0);
  }
  EXPECT_GT(emLimbo, 0);
}

}  // namespace

// A kill at any moment of a write over both databases (before each of the
// engine's page writes in turn, which is every state a kill can leave on
// disk) never leaves it half in each after the next start.
TEST(GravacaoCortada, NoKillSplitsAPosting) { cortaCadaEscrita(operacoes().at(0)); }
TEST(GravacaoCortada, NoKillSplitsAnOrderSave) { cortaCadaEscrita(operacoes().at(1)); }
TEST(GravacaoCortada, NoKillSplitsACustomerDeletion) { cortaCadaEscrita(operacoes().at(2)); }

// Whether the posting cut left both databases prepared with the main
// database's record gone (caught inside its own commit).
bool noMeioDoCommitPrincipal(Cenario& k) {
  const data::ArqDir a = *data::readArqDir(k.inst.folder());
  db::Connection m(QStringLiteral("m")), t(QStringLiteral("t"));
  m.open(data::databaseLocation(a.mainDb), QStringLiteral("masterkey"));
  t.open(data::databaseLocation(a.transDb), QStringLiteral("masterkey"));
  const QVector<quint64> ids = db::limboIds(m);
  if (ids.size() != 1 || db::limboIds(t).size() != 1) return false;
  // read whole, as the recovery reads it: the record's index entry may not
  // have reached the disk where the record did
  for (const QVariantList& l : m.read(QStringLiteral("select RDB$TRANSACTION_ID from RDB$TRANSACTIONS"), {}))
    if (l.value(0).toULongLong() == ids.first()) return false;
  return true;
}

// A posting killed inside the main database's own commit, in a scenario of
// its own: the engine's background writes move the cut by a write or two
// from one run to the next, so the cuts next to the one found are tried.
std::unique_ptr<Cenario> postagemNoMeioDoCommit(long alvo) {
  const QStringList fatura{QStringLiteral("fatura"), QString::number(kPedido)};
  for (long corte : {alvo, alvo - 1, alvo + 1, alvo - 2, alvo + 2}) {
    auto k = std::make_unique<Cenario>();
    escritaForcada(*k);
    if (cortada(*k, fatura, QByteArray::number(corte)).morta && noMeioDoCommitPrincipal(*k)) return k;
  }
  return nullptr;
}

// A start killed in the middle of its recovery (before each of its page
// writes in turn), of a posting caught inside the main database's own
// commit: the start after finishes the posting whole.
TEST(GravacaoCortada, AStartKilledWhileItRecoversLeavesNothingSplit) {
  const QStringList fatura{QStringLiteral("fatura"), QString::number(kPedido)};
  long total = 0;
  {
    Cenario k;
    escritaForcada(k);
    total = escritasDe(k, fatura);
  }
  long alvo = 0;
  for (long corte = 1; corte <= total && !alvo; ++corte) {
    Cenario k;
    escritaForcada(k);
    if (cortada(k, fatura, QByteArray::number(corte)).morta && noMeioDoCommitPrincipal(k)) alvo = corte;
  }
  ASSERT_GT(alvo, 0);
  long daRecuperacao = 0;
  {
    auto k = postagemNoMeioDoCommit(alvo);
    ASSERT_TRUE(k);
    daRecuperacao = escritasDe(*k, {QStringLiteral("inicia")});
  }
  ASSERT_GT(daRecuperacao, 0);
  for (long corte = 1; corte <= daRecuperacao; ++corte) {
    SCOPED_TRACE(QStringLiteral("start cut before write %1 of %2").arg(corte).arg(daRecuperacao).toStdString());
    auto k = postagemNoMeioDoCommit(alvo);
    ASSERT_TRUE(k);
    // (a start that writes less this time ends before the cut: checked all the same)
    cortada(*k, {QStringLiteral("inicia")}, QByteArray::number(corte));
    data::DataModule& dm = k->inicia();
    const Estado s = le(dm);
    EXPECT_EQ(operacoes().at(0).feita(s), std::optional<bool>(true))
        << mostra(s).toStdString() << "\n" << dm.recuperacao().details.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dm.recuperacao().left, 0) << dm.recuperacao().problems.join(QLatin1Char('\n')).toStdString();
    k->fecha();
    EXPECT_EQ(k->emLimbo(), 0);
  }
}

namespace {

constexpr int kMuitos = 12;  // customers 100.., each with order 200..

// Beside the scenario's: customers with an order each, to be posted, saved
// for or deleted in one run.
void muitos(Cenario& k) {
  auto& d = k.inicia();
  for (int i = 0; i < kMuitos; ++i) {
    db::execute(d.main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CODVEN) values (%1, 'C', 0, 3)")
                              .arg(100 + i));
    db::execute(d.main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, "
                                         "DATAPEDIDO, CONDICAOPAGAMENTO, VALORPEDIDO, SALDOPEDIDO, LANCADO) values "
                                         "(%1, %2, 10, 3, '2026-03-10', '30/60/90', 100, 100, 0)")
                              .arg(200 + i)
                              .arg(100 + i));
  }
  k.fecha();
}

QString lista(int base) {
  QStringList l;
  for (int i = 0; i < kMuitos; ++i) l << QString::number(base + i);
  return l.join(QLatin1Char(','));
}

// Runs the workstation and kills it (SIGKILL) after the delay, if it is
// still running then.
bool mataDepois(Cenario& k, const QStringList& args, int ms) {
  QProcess p;
  p.setProcessEnvironment(k.ambienteDaEstacao());
  p.setWorkingDirectory(k.inst.folder());
  p.start(testsupport::binDir() + QStringLiteral("/reppelm_estacao"), args);
  EXPECT_TRUE(p.waitForStarted(10000));
  if (!p.waitForFinished(ms)) {
    p.kill();
    p.waitForFinished(10000);
    return true;
  }
  return false;
}

}  // namespace

// Kills at random moments of runs that post, save for and delete many
// customers' orders, each a write over both databases: after the next
// start, order by order, each write is whole or not there at all.
TEST(GravacaoCortada, RandomKillsLeaveEveryOrderWholeOrNotThere) {
  std::mt19937 acaso(7707);
  struct Run {
    const char* nome;
    QStringList args;
    bool postaAntes;
  };
  const QVector<Run> runs = {
      {"posting", {QStringLiteral("fatura"), lista(200)}, false},
      {"order save", {QStringLiteral("grava"), lista(100), QStringLiteral("1")}, false},
      {"deletion", {QStringLiteral("elimina"), lista(100)}, true},
  };
  for (const Run& run : runs) {
    auto prepara = [&](Cenario& k) {
      muitos(k);
      escritaForcada(k);
      if (run.postaAntes) {
        ASSERT_FALSE(mataDepois(k, {QStringLiteral("fatura"), lista(200)}, 120000));
      }
    };
    int duracao = 0;
    {
      Cenario k;
      prepara(k);
      QElapsedTimer t;
      t.start();
      ASSERT_FALSE(mataDepois(k, run.args, 120000));
      // the process's start is about half of it; kills land all over the
      // run's writes
      duracao = int(t.elapsed());
    }
    int mortas = 0;
    for (int vez = 0; vez < 15; ++vez) {
      const int ms = std::uniform_int_distribution<int>(duracao / 3, duracao)(acaso);
      SCOPED_TRACE(QStringLiteral("%1, killed after %2 ms of %3").arg(QString::fromLatin1(run.nome)).arg(ms).arg(duracao).toStdString());
      Cenario k;
      prepara(k);
      QElapsedTimer t;
      t.start();
      const bool morta = mataDepois(k, run.args, ms);
      mortas += morta;
      // a run that ended before its kill was shorter than the one timed (the
      // machine was busier then): the next kills follow the shorter one
      if (!morta) duracao = std::min(duracao, int(t.elapsed()));
      data::DataModule& dm = k.inicia();
      EXPECT_EQ(dm.recuperacao().left, 0) << dm.recuperacao().problems.join(QLatin1Char('\n')).toStdString();
      int novos = 0;
      for (int i = 0; i < kMuitos; ++i) {
        const int p = 200 + i, c = 100 + i;
        const int nfped = conta(dm.trans(), QStringLiteral("select count(*) from NFPED where PEDIDO = %1").arg(p));
        const int debcli = conta(dm.trans(), QStringLiteral("select count(*) from DEBCLI where NRPEDIDO = %1").arg(p));
        const int comven = conta(dm.main(), QStringLiteral("select count(*) from COMVEN where PEDIDO = %1").arg(p));
        const int pedidos = conta(dm.main(), QStringLiteral("select count(*) from CAPPED where CODIGOCLIENTE = %1").arg(c));
        const int cliente = conta(dm.main(), QStringLiteral("select count(*) from CLIENTE where CODIGO = %1").arg(c));
        if (run.args.first() == QLatin1String("fatura")) {
          EXPECT_TRUE((nfped == 1 && debcli == 3 && comven == 1) || (nfped == 0 && debcli == 0 && comven == 0))
              << "order " << p << ": NFPED " << nfped << " DEBCLI " << debcli << " COMVEN " << comven;
        } else if (run.args.first() == QLatin1String("grava")) {
          EXPECT_TRUE(pedidos == 1 || pedidos == 2) << "customer " << c;
          novos += pedidos - 1;
        } else {
          EXPECT_TRUE((cliente == 0 && pedidos == 0 && debcli == 0) || (cliente == 1 && pedidos == 1 && debcli == 3))
              << "customer " << c << ": " << cliente << " " << pedidos << " " << debcli;
        }
      }
      // each saved order took its number of the manufacturer's sequence,
      // and no number was taken by an order that is not there
      if (run.args.first() == QLatin1String("grava")) {
        EXPECT_EQ(conta(dm.trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 57 + novos);
      }
      k.leTudo(dm);
      k.fecha();
      EXPECT_EQ(k.emLimbo(), 0);
    }
    EXPECT_GT(mortas, 0) << run.nome;
  }
}
