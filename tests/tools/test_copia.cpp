// Backup and restore of the three databases: the copy taken while the
// databases are written, the backup window, and restores that must never
// cost the live data.
#include <QDateTime>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <atomic>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include <csignal>
#include <sys/stat.h>

#include "Fixture.h"
#include "platform/db/Limbo.h"
#include "platform/paths/Inteiros.h"
#include "tools/RepIteDetBck.h"

using namespace copia_teste;

namespace {

// Orders at and above this number are the writer's.
constexpr int kPrimeiro = 900000;

struct Estado {
  int pedidos = 0;
  double somaPedidos = 0;
  double somaItens = 0;
};

// The two copies of a test fall in the same minute (same folder).
QString pastaUnica(const QString& raiz) {
  const QStringList p = QDir(raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  return p.size() == 1 ? QDir(raiz).filePath(p.first()) : QString();
}

}  // namespace

TEST_F(Instalacao, ACopyTakenWhileOrdersAreWrittenIsACommittedState) {
  const QString arquivo = principal.database();
  std::atomic<bool> parar{false};
  std::atomic<int> commits{0};
  // commits begun: one may land before the writer counts it
  std::atomic<int> comecados{0};
  std::atomic<int> duranteATrava{0};  // commits that found the database locked for the copy
  std::mutex guarda;
  std::vector<Estado> estados{Estado{}};
  QString erroDoEscritor;
  // another connection writes orders with their items, one transaction each
  std::thread escritor([&] {
    try {
      db::Connection c(QStringLiteral("escritor"));
      c.open(arquivo, kSenha);
      Estado e;
      while (!parar) {
        const int pedido = kPrimeiro + e.pedidos;
        const double valor = double((qint64(pedido) * 7919) % 1000);
        db::Transaction tx(c);
        db::Query(c, QStringLiteral("insert into CAPPED (PEDIDO, VALORPEDIDO) values (:P, :V)"))
            .bind(QStringLiteral("P"), pedido)
            .bind(QStringLiteral("V"), valor)
            .exec();
        double itens = 0;
        for (int seq = 1; seq <= 3; ++seq) {
          const double qtd = (pedido + seq * 31) % 97;
          db::Query(c, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, QTDTOTAL) "
                                      "values (:P, 1, 1, :S, 'AZUL', 1, :Q)"))
              .bind(QStringLiteral("P"), pedido)
              .bind(QStringLiteral("S"), seq)
              .bind(QStringLiteral("Q"), qtd)
              .exec();
          itens += qtd;
        }
        ++comecados;
        tx.commit();
        ++e.pedidos;
        e.somaPedidos += valor;
        e.somaItens += itens;
        {
          std::lock_guard<std::mutex> l(guarda);
          estados.push_back(e);
        }
        ++commits;
        if (db::scalar(c, QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE"))->toInt() != 0) ++duranteATrava;
      }
    } catch (const db::Error& e) {
      erroDoEscritor = e.text();
    }
  });
  while (commits < 3 && erroDoEscritor.isEmpty()) QThread::msleep(2);
  const int antes = commits;
  const QString copia = QDir(destino.path()).filePath(copia::nomeNaCopia(DbKind::Main));
  // under the lock the writer commits three more orders: the copy is of
  // the moment the lock began, without them
  int naTrava = 0;
  int depois = 0;
  const auto resultado = copia::copiaBancos(bancos(), {{DbKind::Main, copia}}, kSenha, [&] {
    naTrava = comecados;
    while (commits < naTrava + 3 && erroDoEscritor.isEmpty()) QThread::msleep(2);
    depois = commits;
  });
  parar = true;
  escritor.join();
  ASSERT_TRUE(erroDoEscritor.isEmpty()) << erroDoEscritor.toStdString();
  ASSERT_EQ(resultado.size(), 1);
  ASSERT_TRUE(resultado.first().ok()) << resultado.first().erro.toStdString();
  // the engine's lock never stopped the writing
  EXPECT_GT(duranteATrava, 0);

  // the copy is a database of its own, in a state some commit left
  EXPECT_EQ(copia::problemaDoBanco(copia, DbKind::Main, kSenha, true), std::nullopt);
  db::Connection c(QStringLiteral("lecopia"));
  c.open(copia, kSenha);
  db::Query q(c, QStringLiteral("select (select count(*) from CAPPED where PEDIDO >= :P) as N, "
                                "(select coalesce(sum(VALORPEDIDO), 0) from CAPPED where PEDIDO >= :P) as V, "
                                "(select count(*) from IMPPED where PEDIDO >= :P) as I, "
                                "(select coalesce(sum(QTDTOTAL), 0) from IMPPED where PEDIDO >= :P) as Q "
                                "from RDB$DATABASE"));
  q.bind(QStringLiteral("P"), kPrimeiro).exec();
  ASSERT_TRUE(q.next());
  const int pedidos = q.toInt(QStringLiteral("N"));
  ASSERT_LT(pedidos, int(estados.size()));
  const Estado& esperado = estados.at(pedidos);
  EXPECT_GE(pedidos, antes);
  EXPECT_LE(pedidos, naTrava);
  EXPECT_LT(pedidos, depois);
  EXPECT_EQ(q.toInt(QStringLiteral("I")), 3 * pedidos);
  EXPECT_DOUBLE_EQ(q.toDouble(QStringLiteral("V")), esperado.somaPedidos);
  EXPECT_DOUBLE_EQ(q.toDouble(QStringLiteral("Q")), esperado.somaItens);
  c.close();

  // the live database left the copy mode and goes on as it was
  EXPECT_EQ(db::scalar(principal, QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE"))->toInt(), 0);
  EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral(".delta")));
  EXPECT_EQ(db::scalar(principal, QStringLiteral("select count(*) from CAPPED where PEDIDO >= %1").arg(kPrimeiro))->toInt(),
            int(estados.size()) - 1);
  EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files),
            (QStringList{copia::nomeDaMarca(), copia::nomeNaCopia(DbKind::Main)}));
}

TEST_F(Instalacao, TheBackupWindowCopiesIntoAFolderOfTheMomentAndRecordsTheDate) {
  // both copies in one minute, however long the first one takes
  const QDateTime momento = QDateTime::currentDateTime();
  copia::fixaRelogio([momento] { return momento; });
  struct Solta {
    ~Solta() { copia::fixaRelogio({}); }
  } solta;
  db::execute(principal, QStringLiteral("delete from CONCOP"));  // a lost row is made again
  QPointer<TRepForDetBck> w = new TRepForDetBck;
  w->show();
  dlg.queue(destino.path());
  w->SpeedButton1->click();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("CÓPIA EFETIVADA!!!"))) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const QString pasta = pastaUnica(destino.path());
  ASSERT_FALSE(pasta.isEmpty());
  EXPECT_EQ(QFileInfo(pasta).fileName(), copia::carimbo(momento));
  for (DbKind k : {DbKind::Main, DbKind::Trans, DbKind::Local})
    EXPECT_EQ(copia::problemaDoBanco(QDir(pasta).filePath(copia::nomeNaCopia(k)), k, kSenha, true), std::nullopt)
        << copia::nomeNaCopia(k).toStdString();
  EXPECT_EQ(db::scalar(principal, QStringLiteral("select DataCopia from CONCOP where CODIGO = 1"))->toDate(),
            QDate::currentDate());
  EXPECT_EQ(w->SpeedButton1->text(), QStringLiteral("COPIA DE DADOS DO SISTEMA"));
  EXPECT_TRUE(w->SpeedButton1->isEnabled());

  // again within the minute: one question per file, in the order
  // transfer, local, main; the one declined stays as it was
  const QString local = QDir(pasta).filePath(copia::nomeNaCopia(DbKind::Local));
  const QDateTime localAntes = QFileInfo(local).lastModified();
  dlg.clear();
  dlg.queue(destino.path());
  dlg.queue(int(ui::Answer::Yes));
  dlg.queue(int(ui::Answer::No));
  dlg.queue(int(ui::Answer::Yes));
  QThread::msleep(20);
  w->SpeedButton1->click();
  const QStringList t = dlg.texts();
  EXPECT_EQ(t.count(QStringLiteral("Foi encontrado um arquivo com o mesmo nome, deseja substituir o arquivo?")), 3);
  EXPECT_EQ(t.count(QStringLiteral("Arquivo substituído com sucesso.")), 2);
  EXPECT_EQ(t.count(QStringLiteral("#Atenção# - Cópia não realizada.")), 1);
  EXPECT_EQ(QFileInfo(local).lastModified(), localAntes);
  EXPECT_EQ(pastaUnica(destino.path()), pasta);
  EXPECT_EQ(copia::problemaDoBanco(QDir(pasta).filePath(copia::nomeNaCopia(DbKind::Main)), DbKind::Main, kSenha, false),
            std::nullopt);
  w->close();
}

// A backup killed while it copied left its partial copies in the folder of
// its moment, where no later backup goes. The next backup into the same
// root removes them, once nothing writes them, from the folders named as
// backups name theirs and under the names of their copies only; the cut
// folder stays one no restore takes.
TEST_F(Instalacao, TheNextBackupRemovesWhatACutOneLeftInTheRootsOtherFolders) {
  copia::fixaRelogio([] { return QDateTime(QDate(2030, 1, 1), QTime(9, 0)); });
  struct Solta {
    ~Solta() { copia::fixaRelogio({}); }
  } solta;
  const QDir raiz(destino.path());
  const QDateTime parada = QDateTime::currentDateTime().addSecs(-2 * copia::kCopiaParadaSegundos);
  auto poe = [](const QString& arquivo, const QDateTime& quando) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("parte");
    f.flush();
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
  };
  const QString cortada = raiz.filePath(QStringLiteral("202601021030"));
  const QStringList saem{QDir(cortada).filePath(QStringLiteral("QUIMBPELM_FB.FDB.parcial")),
                         QDir(cortada).filePath(QStringLiteral("QUIMBPELMTRANS_FB.FDB.parcial"))};
  for (const QString& s : saem) poe(s, parada);
  const QTemporaryDir fora;
  ASSERT_TRUE(QFile::link(fora.path(), raiz.filePath(QStringLiteral("202601021032"))));
  const QStringList ficam{
      raiz.filePath(QStringLiteral("202601021031/QUIMBPELMLOCAL_FB.FDB.parcial")),  // still being written
      QDir(cortada).filePath(QStringLiteral("outro.parcial")),                      // not a copy's name
      raiz.filePath(QStringLiteral("fotos/QUIMBPELM_FB.FDB.parcial")),              // not a backup's folder
      raiz.filePath(QStringLiteral("QUIMBPELMTRANS_FB.FDB.parcial")),               // the root itself
      QDir(fora.path()).filePath(QStringLiteral("QUIMBPELM_FB.FDB.parcial")),       // behind a link
  };
  for (const QString& f : ficam) poe(f, f == ficam.first() ? QDateTime::currentDateTime() : parada);

  QPointer<TRepForDetBck> w = new TRepForDetBck;
  w->show();
  dlg.queue(destino.path());
  w->SpeedButton1->click();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("CÓPIA EFETIVADA!!!"))) << ditos().toStdString();
  EXPECT_TRUE(QFileInfo::exists(raiz.filePath(QStringLiteral("203001010900/QUIMBPELM_FB.FDB"))));
  for (const QString& s : saem) EXPECT_FALSE(QFileInfo::exists(s)) << s.toStdString();
  for (const QString& f : ficam) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
  try {
    copia::planejaRestauracao(cortada, bancos());
    ADD_FAILURE() << "the cut folder restores";
  } catch (const copia::Falha& f) {
    EXPECT_TRUE(f.texto().startsWith(QStringLiteral("A CÓPIA DE SEGURANÇA DESTA PASTA FOI INTERROMPIDA")))
        << f.texto().toStdString();
  }
  w->close();
}

TEST_F(Instalacao, AFolderThatCannotBeMadeCopiesNothing) {
  const QDate antiga = QDate::currentDate().addDays(-30);
  db::execute(principal,
              QStringLiteral("update CONCOP set DataCopia = '%1' where CODIGO = 1").arg(antiga.toString(Qt::ISODate)));
  QPointer<TRepForDetBck> w = new TRepForDetBck;
  w->show();
  dlg.queue(destino.filePath(QStringLiteral("nao/existe")));
  w->SpeedButton1->click();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("PASTA NÃO FOI CRIADA - COPIA NÃO REALIZADA")));
  EXPECT_FALSE(w->SpeedButton1->isEnabled());
  EXPECT_TRUE(QDir(destino.path()).isEmpty());
  EXPECT_EQ(db::scalar(principal, QStringLiteral("select DataCopia from CONCOP where CODIGO = 1"))->toDate(), antiga);
  // Esc still closes it
  QTest::keyClick(w.data(), Qt::Key_Escape);
  EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(Instalacao, ARestoreFromABadCopyIsRefusedAndTheLiveDatabasesStay) {
  novoCliente(4241);
  const QString boa = destino.filePath(QStringLiteral("boa"));
  copiaTudo(boa);
  novoCliente(4242);
  const QString principalDaCopia = QDir(boa).filePath(copia::nomeNaCopia(DbKind::Main));
  struct Caso {
    const char* nome;
    std::function<void(const QString& pasta)> estraga;  // given a copy of the good folder
    QString esperado;
    bool usaDados = false;  // the folder chosen is the live one
  };
  auto arquivoPrincipal = [](const QString& pasta) { return QDir(pasta).filePath(copia::nomeNaCopia(DbKind::Main)); };
  const Caso casos[] = {
      {"truncada",
       [&](const QString& p) { QFile::resize(arquivoPrincipal(p), QFileInfo(principalDaCopia).size() / 2); },
       QStringLiteral("O ARQUIVO QUIMBPELM_FB.FDB DA CÓPIA NÃO SERVE PARA RESTAURAR: o arquivo está incompleto")},
      {"estranha",
       [&](const QString& p) {
         QFile f(arquivoPrincipal(p));
         f.open(QIODevice::WriteOnly | QIODevice::Truncate);
         f.write(QByteArray(20000, 'x'));
       },
       QStringLiteral("O ARQUIVO QUIMBPELM_FB.FDB DA CÓPIA NÃO SERVE PARA RESTAURAR: o arquivo não abre como banco de "
                      "dados")},
      {"de bytes ao acaso",
       [&](const QString& p) {
         QFile f(arquivoPrincipal(p));
         f.open(QIODevice::WriteOnly | QIODevice::Truncate);
         QByteArray bytes(64 * 1024, Qt::Uninitialized);
         QRandomGenerator(171).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
         f.write(bytes);
       },
       QStringLiteral("O ARQUIVO QUIMBPELM_FB.FDB DA CÓPIA NÃO SERVE PARA RESTAURAR: o arquivo não abre como banco de "
                      "dados")},
      {"de outro banco",
       [&](const QString& p) {
         QFile::remove(arquivoPrincipal(p));
         QFile::copy(QDir(p).filePath(copia::nomeNaCopia(DbKind::Local)), arquivoPrincipal(p));
       },
       QStringLiteral("O ARQUIVO QUIMBPELM_FB.FDB DA CÓPIA NÃO SERVE PARA RESTAURAR: não é o banco de dados principal "
                      "deste sistema (faltam as tabelas CLIENTE, USUSEN, GRUCLI)")},
      {"danificada",
       [&](const QString& p) {
         // the page that lists the customers' data pages, overwritten
         db::Connection c(QStringLiteral("pagina"));
         c.open(arquivoPrincipal(p), kSenha);
         const int pagina =
             db::scalar(c, QStringLiteral("select p.RDB$PAGE_NUMBER from RDB$PAGES p join RDB$RELATIONS r on "
                                          "r.RDB$RELATION_ID = p.RDB$RELATION_ID where r.RDB$RELATION_NAME = "
                                          "'CLIENTE' and p.RDB$PAGE_TYPE = 4"))
                 ->toInt();
         c.close();
         QFile f(arquivoPrincipal(p));
         f.open(QIODevice::ReadWrite);
         f.seek(qint64(pagina) * 8192 + 16);
         f.write(QByteArray(8192 - 16, char(0x55)));
       },
       QStringLiteral("O ARQUIVO QUIMBPELM_FB.FDB DA CÓPIA NÃO SERVE PARA RESTAURAR: o banco de dados está danificado")},
      {"pasta dos bancos em uso", [](const QString&) {},
       QStringLiteral("A PASTA ESCOLHIDA É A DOS BANCOS DE DADOS EM USO, NÃO A DE UMA CÓPIA"), true},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QString pasta = dados();
    if (!c.usaDados) {
      pasta = destino.filePath(QStringLiteral("caso%1").arg(++n));
      QDir().mkpath(pasta);
      for (DbKind k : {DbKind::Main, DbKind::Trans, DbKind::Local})
        QFile::copy(QDir(boa).filePath(copia::nomeNaCopia(k)), QDir(pasta).filePath(copia::nomeNaCopia(k)));
      c.estraga(pasta);
    }
    QPointer<TRepForDetBck> w = new TRepForDetBck;
    w->show();
    dlg.clear();
    dlg.queue(pasta);
    w->SpeedButton2->click();
    // after the question (Sim), or at once for a folder it refuses before
    ASSERT_FALSE(dlg.records().isEmpty());
    const QString dito = dlg.records().last().text;
    EXPECT_TRUE(dito.startsWith(c.esperado)) << dito.toStdString();
    EXPECT_TRUE(dito.endsWith(QStringLiteral(" - NENHUM BANCO DE DADOS FOI ALTERADO"))) << dito.toStdString();
    // the engine's whole report is read, counts included: they alone tell
    // damage from warnings
    if (QLatin1String(c.nome) == QLatin1String("danificada")) {
      EXPECT_TRUE(dito.contains(QStringLiteral("errors"), Qt::CaseInsensitive) && dito.contains(QStringLiteral("Number of")))
          << dito.toStdString();
    }
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->FechaBck, 0);
    // the live databases: still open, with what was written after the copy
    ASSERT_TRUE(principal.isOpen());
    EXPECT_EQ(contaClientes(principal, 4242), 1);
    EXPECT_EQ(QDir(dados()).entryList({QStringLiteral("*.restaurando"), QStringLiteral("*.anterior")}), QStringList());
    w->close();
  }
}

TEST_F(Instalacao, ADatabaseStillInUseIsNotReplaced) {
  copiaTudo(destino.path());
  novoCliente(4242);
  db::Connection outra(QStringLiteral("outraJanela"));
  outra.open(principal.database(), kSenha);
  QPointer<TRepForDetBck> w = new TRepForDetBck;
  w->show();
  dlg.queue(destino.path());
  w->SpeedButton2->click();
  const QString dito = dlg.records().last().text;  // after the question, answered Sim
  EXPECT_TRUE(dito.startsWith(QStringLiteral("O BANCO DE DADOS PRINCIPAL AINDA ESTÁ EM USO (1 CONEXÃO(ÕES))")))
      << dito.toStdString();
  EXPECT_EQ(w->FechaBck, 0);
  // reopened on the same files
  ASSERT_TRUE(principal.isOpen());
  EXPECT_EQ(contaClientes(principal, 4242), 1);
  EXPECT_TRUE(dm.trans().isOpen());
  EXPECT_EQ(QDir(dados()).entryList({QStringLiteral("*.restaurando"), QStringLiteral("*.anterior")}), QStringList());
  outra.close();
  w->close();
}

TEST(CopiaLocais, WhereADatabaseIs) {
  struct Caso {
    const char* location;
    bool servidor;
    QString arquivo;
  } casos[] = {
      {"/srv/dados/QUIMBPELM_FB.FDB", false, QStringLiteral("/srv/dados/QUIMBPELM_FB.FDB")},
      {"localhost:/srv/dados/QUIMBPELM_FB.FDB", true, QStringLiteral("/srv/dados/QUIMBPELM_FB.FDB")},
      {"127.0.0.1/3050:/srv/dados/QUIMBPELM_FB.FDB", true, QStringLiteral("/srv/dados/QUIMBPELM_FB.FDB")},
      {"servidor-do-escritorio:/srv/dados/QUIMBPELM_FB.FDB", true, QString()},
  };
  for (const auto& c : casos) {
    const QString l = QString::fromLatin1(c.location);
    EXPECT_EQ(copia::noServidor(l), c.servidor) << c.location;
    EXPECT_EQ(copia::arquivoLocal(l), c.arquivo) << c.location;
  }
  EXPECT_EQ(copia::carimbo(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 59))), QStringLiteral("202403070905"));
}

TEST(CopiaLocais, OnlyErrorsInTheEnginesValidationAreDamage) {
  const struct {
    const char* relato;
    bool dano;
  } casos[] = {
      {"", false},
      {"Summary of validation errors Number of record level warnings : 1", false},
      {"Summary of validation errors Number of record level errors : 2 Number of record level warnings : 1", true},
      {"Summary of validation errors Number of index page errors : 1", true},
      {"I/O error during \"open\" operation", true},
  };
  for (const auto& c : casos) EXPECT_EQ(copia::relatoDeDano(QString::fromLatin1(c.relato)), c.dano) << c.relato;
}

TEST_F(Instalacao, ADatabaseOnAnotherMachinesServerIsLeftToThatServer) {
  copiaTudo(destino.filePath(QStringLiteral("copia")));
  copia::Bancos b = bancos();
  b.principal = QStringLiteral("servidor-do-escritorio:/srv/dados/QUIMBPELM_FB.FDB");
  const auto r = copia::copiaBancos(b, {{DbKind::Main, destino.filePath(QStringLiteral("x.FDB"))}}, kSenha);
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r.first().erro, QStringLiteral("o banco está no servidor de outro computador; a cópia deve ser feita no servidor"));
  try {
    copia::planejaRestauracao(destino.filePath(QStringLiteral("copia")), b);
    ADD_FAILURE() << "restored over a server";
  } catch (const copia::Falha& f) {
    EXPECT_TRUE(f.texto().startsWith(QStringLiteral("O BANCO DE DADOS PRINCIPAL ESTÁ NUM SERVIDOR"))) << f.texto().toStdString();
  }
}

namespace {

// A backup of the installation's databases run by a process of its own and
// killed once they are all locked for it: left locked, with a delta each.
void copiaMorta(const copia::Bancos& b, const QString& pasta) {
  QDir().mkpath(pasta);
  QProcess p;
  p.start(testsupport::binDir() + QStringLiteral("/reppelm_copia_cortada"),
          {pasta, kSenha, b.principal, b.transferencia, b.local});
  ASSERT_TRUE(p.waitForStarted());
  QByteArray saida;
  while (!saida.contains("TRAVADOS") && p.state() == QProcess::Running && p.waitForReadyRead(60000))
    saida += p.readAllStandardOutput();
  ASSERT_TRUE(saida.contains("TRAVADOS")) << saida.toStdString() << p.readAllStandardError().toStdString();
  ::kill(pid_t(p.processId()), SIGKILL);
  p.waitForFinished();
}

int estadoDeCopia(const QString& arquivo) {
  db::Connection c(QStringLiteral("estado"));
  c.open(arquivo, kSenha);
  return db::scalar(c, QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE"))->toInt();
}

void gravaPedido(db::Connection& c, int pedido) {
  db::execute(c, QStringLiteral("insert into CAPPED (PEDIDO, VALORPEDIDO) values (%1, 10)").arg(pedido));
}

int contaPedidos(const QString& arquivo, int pedido) {
  db::Connection c(QStringLiteral("conta"));
  c.open(arquivo, kSenha);
  return db::scalar(c, QStringLiteral("select count(*) from CAPPED where PEDIDO = %1").arg(pedido))->toInt();
}

}  // namespace

// A backup killed while it holds the databases, an order saved after it, a
// restore of an older backup and a new backup: nothing saved is lost, no
// delta is left under a live file's name, and every file the chain leaves
// passes the engine's full validation.
TEST_F(Instalacao, ABackupKilledMidwayCostsNoSavedOrder) {
  const QString antiga = destino.filePath(QStringLiteral("antiga"));
  gravaPedido(principal, kPrimeiro);
  copiaTudo(antiga);
  gravaPedido(principal, kPrimeiro + 1);  // after the older backup
  dm.main().close();
  dm.trans().close();
  dm.local().close();
  const copia::Bancos b = bancos();
  const QString vivoPrincipal = vivo(DbKind::Main);

  // killed while locked; an order saved then goes to the delta
  copiaMorta(b, destino.filePath(QStringLiteral("morta1")));
  ASSERT_EQ(estadoDeCopia(vivoPrincipal), 1);
  ASSERT_TRUE(QFileInfo::exists(vivoPrincipal + QStringLiteral(".delta")));
  {
    db::Connection c(QStringLiteral("depois"));
    c.open(vivoPrincipal, kSenha);
    gravaPedido(c, kPrimeiro + 2);
  }

  // the restore of the older backup merges the delta before moving the file
  const copia::Restauracao plano = copia::planejaRestauracao(antiga, b);
  copia::preparaRestauracao(plano, kSenha);
  copia::substituiBancos(plano, kSenha);
  for (DbKind k : {DbKind::Main, DbKind::Trans, DbKind::Local}) {
    EXPECT_FALSE(QFileInfo::exists(vivo(k) + QStringLiteral(".delta"))) << int(k);
    EXPECT_FALSE(QFileInfo::exists(vivo(k) + QStringLiteral(".anterior.delta"))) << int(k);
    EXPECT_EQ(estadoDeCopia(vivo(k)), 0) << int(k);
    EXPECT_EQ(copia::problemaDoBanco(vivo(k) + QStringLiteral(".anterior"), k, kSenha, true), std::nullopt);
  }
  const QString anterior = vivoPrincipal + QStringLiteral(".anterior");
  for (int pedido : {kPrimeiro, kPrimeiro + 1, kPrimeiro + 2}) EXPECT_EQ(contaPedidos(anterior, pedido), 1) << pedido;
  EXPECT_EQ(contaPedidos(vivoPrincipal, kPrimeiro), 1);
  EXPECT_EQ(contaPedidos(vivoPrincipal, kPrimeiro + 1), 0);

  // killed again: the program's start ends the locks before anything else
  copiaMorta(b, destino.filePath(QStringLiteral("morta2")));
  ASSERT_EQ(estadoDeCopia(vivoPrincipal), 1);
  dm.connect(*data::readArqDir(inst.folder()), kSenha);
  for (DbKind k : {DbKind::Main, DbKind::Trans, DbKind::Local})
    EXPECT_FALSE(QFileInfo::exists(vivo(k) + QStringLiteral(".delta"))) << int(k);
  EXPECT_EQ(db::scalar(dm.main(), QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE"))->toInt(), 0);
  gravaPedido(dm.main(), kPrimeiro + 3);

  // and the next backup holds it, every file sound
  const QString nova = destino.filePath(QStringLiteral("nova"));
  copiaTudo(nova);
  dm.main().close();
  dm.trans().close();
  dm.local().close();
  EXPECT_EQ(contaPedidos(QDir(nova).filePath(copia::nomeNaCopia(DbKind::Main)), kPrimeiro + 3), 1);
  for (DbKind k : {DbKind::Main, DbKind::Trans, DbKind::Local}) {
    EXPECT_EQ(copia::problemaDoBanco(vivo(k), k, kSenha, true).value_or(QString()).toStdString(), "") << int(k);
    EXPECT_EQ(copia::problemaDoBanco(QDir(nova).filePath(copia::nomeNaCopia(k)), k, kSenha, true)
                  .value_or(QString())
                  .toStdString(),
              "")
        << int(k);
  }
}

namespace {

// One step of the engine's lock run by a process of its own on the live
// main database and killed where it stops (reppelm_copia_cortada --passo):
// its last word.
QString passoMorto(const QString& passo, const QString& arquivo) {
  QProcess p;
  p.start(testsupport::binDir() + QStringLiteral("/reppelm_copia_cortada"),
          {QStringLiteral("--passo"), passo, arquivo, kSenha});
  EXPECT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardError().toStdString();
  const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return linhas.isEmpty() ? QString() : linhas.last();
}

// The lock's mode as the engine keeps it beside the header's state.
int modoDeCopia(db::Connection& c) {
  return db::scalar(c, QStringLiteral("select count(*) from RDB$FILES where bin_and(RDB$FILE_FLAGS, 64) <> 0"))->toInt();
}

}  // namespace

// Kills at random moments of backups left, beside the plain lock above,
// three states the lock's end did not take: the file locked by a BEGIN
// BACKUP whose transaction never committed (END BACKUP refused, "not in the
// physical backup mode", and nbackup -N with it), a merge cut midway, and a
// lock merged by an END BACKUP whose transaction never committed (the next
// copy's lock refused, "already in the physical backup mode"). Each is made
// here by running the step and killing it there; the start ends the lock,
// keeps what was written under it, and the next copy is taken.
TEST_F(Instalacao, TheStartEndsALockInEveryStateAKilledBackupLeaves) {
  struct Caso {
    const char* passo;
    const char* ultima;  // the step's last word before its end
    int pedidos;         // orders it wrote under the lock
  };
  const QVector<Caso> casos = {{"inicio", "PREPARADO", 0}, {"fusao", "FUNDINDO", 20000}, {"fim", "PREPARADO", 10}};
  const QString arquivo = vivo(DbKind::Main);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.passo);
    dm.main().close();
    dm.trans().close();
    dm.local().close();
    ASSERT_EQ(passoMorto(QString::fromLatin1(c.passo), arquivo), QLatin1String(c.ultima));

    dm.connect(*data::readArqDir(inst.folder()), kSenha);
    EXPECT_EQ(db::scalar(dm.main(), QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE"))->toInt(), 0);
    EXPECT_EQ(modoDeCopia(dm.main()), 0);
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral(".delta")));
    EXPECT_EQ(db::scalar(dm.main(), QStringLiteral("select count(*) from CAPPED where PEDIDO >= 500000"))->toInt(),
              c.pedidos);
    db::execute(dm.main(), QStringLiteral("delete from CAPPED where PEDIDO >= 500000"));

    const QString pasta = destino.filePath(QString::fromLatin1(c.passo));
    copiaTudo(pasta);
    EXPECT_EQ(copia::problemaDoBanco(QDir(pasta).filePath(copia::nomeNaCopia(DbKind::Main)), DbKind::Main, kSenha,
                                     true),
              std::nullopt);
  }
}

namespace {

// The program's posting of orders over the main and transfer databases
// (the order closed, its invoice row and titles) run by a workstation
// process (reppelm_estacao) in the installation of pasta, with the
// program's connections closed; morre: killed once both prepared it, left
// in limbo. What it said.
QString lancamento(const QString& pasta, const QStringList& pedidos, bool morre = false) {
  QProcess p;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  if (morre) e.insert(QStringLiteral("REPPELM_ESTACAO_MORRE"), QStringLiteral("preparada"));
  p.setProcessEnvironment(e);
  p.setWorkingDirectory(pasta);
  p.start(testsupport::binDir() + QStringLiteral("/reppelm_estacao"),
          {QStringLiteral("fatura"), pedidos.join(QLatin1Char(','))});
  EXPECT_TRUE(p.waitForFinished(120000));
  const QString saida = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitStatus(), morre ? QProcess::CrashExit : QProcess::NormalExit) << saida.toStdString();
  return saida;
}

void lancamentoCortado(const QString& pasta) { lancamento(pasta, {QStringLiteral("70")}, true); }

int emLimbo(const QString& arquivo) {
  db::Connection c(QStringLiteral("limbo"));
  c.open(arquivo, kSenha);
  return int(db::limboIds(c).size());
}

}  // namespace

// A copy or a restore taken right after such a kill, before any start:
// neither the copies nor the files the restore sets aside carry it, and the
// live ones are whole.
namespace {

// Open orders of 100,00 in three instalments, with their manufacturer,
// salesperson and customer.
void pedidosALancar(data::DataModule& dm, const QVector<int>& pedidos) {
  db::execute(dm.trans(), QStringLiteral("insert into REPRES (CODIGO, NOME, PAGCOM, PERCOMFAT, PERCENTUALCOMISSAO) "
                                         "values (10, 'CALCADOS SUL', 1, 0, 5)"));
  db::execute(dm.trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, COMISSAO, CONCOM) values (3, 'CARLOS', 2, 1)"));
  db::execute(dm.main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CODVEN) values (5, 'ANA', 0, 3)"));
  for (int p : pedidos)
    db::execute(dm.main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, "
                                          "DATAPEDIDO, CONDICAOPAGAMENTO, VALORPEDIDO, SALDOPEDIDO, LANCADO) values "
                                          "(%1, 5, 10, 3, '2026-03-10', '30/60/90', 100, 100, 0)")
                               .arg(p));
}

// The order the cut posting posts.
void pedidoALancar(data::DataModule& dm) { pedidosALancar(dm, {70}); }

}  // namespace

TEST_F(Instalacao, ACopyAndARestoreEndTheWritesCutBetweenTheirPhasesFirst) {
  pedidoALancar(dm);
  const QString pasta = destino.filePath(QStringLiteral("copia"));
  auto fecha = [&] {
    dm.main().close();
    dm.trans().close();
    dm.local().close();
  };
  fecha();
  lancamentoCortado(inst.folder());
  ASSERT_GT(emLimbo(vivo(DbKind::Main)), 0);
  copiaTudo(pasta);
  for (DbKind k : {DbKind::Main, DbKind::Trans}) {
    // looked at in a copy of its own: opening a database writes to it, and
    // the backup's file must stay what its mark says it is
    const QString olhada = destino.filePath(QStringLiteral("olhada.fdb"));
    QFile::remove(olhada);
    ASSERT_TRUE(QFile::copy(QDir(pasta).filePath(copia::nomeNaCopia(k)), olhada));
    EXPECT_EQ(emLimbo(olhada), 0) << int(k);
    EXPECT_EQ(emLimbo(vivo(k)), 0) << int(k);
  }

  lancamentoCortado(inst.folder());
  ASSERT_GT(emLimbo(vivo(DbKind::Trans)), 0);
  const copia::Restauracao plano = copia::planejaRestauracao(pasta, bancos());
  copia::preparaRestauracao(plano, kSenha);
  copia::substituiBancos(plano, kSenha);
  for (DbKind k : {DbKind::Main, DbKind::Trans}) {
    EXPECT_EQ(emLimbo(vivo(k) + QStringLiteral(".anterior")), 0) << int(k);
    EXPECT_EQ(copia::problemaDoBanco(vivo(k) + QStringLiteral(".anterior"), k, kSenha, true), std::nullopt) << int(k);
  }
}

namespace {

struct Cortada {
  bool morta = false;
  int renomeacoes = 0;
};

// The program's restore from pasta (--restaura) or backup into it
// (--corta) run by a process of its own (reppelm_copia_cortada), killed
// before the corte-th rename it makes (0: not killed).
Cortada cortada(const char* modo, const QString& pasta, const copia::Bancos& b, int corte) {
  QProcess p;
  p.start(testsupport::binDir() + QStringLiteral("/reppelm_copia_cortada"),
          {QString::fromLatin1(modo), QString::number(corte), pasta, kSenha, b.principal, b.transferencia, b.local});
  EXPECT_TRUE(p.waitForFinished(120000));
  Cortada r;
  r.morta = p.exitStatus() == QProcess::CrashExit;
  const QString saida = QString::fromUtf8(p.readAllStandardOutput());
  if (const qsizetype i = saida.indexOf(QStringLiteral("RENOMEACOES ")); i >= 0)
    r.renomeacoes = saida.mid(i + 12).trimmed().toInt();
  return r;
}

Cortada restauraCortada(const QString& pasta, const copia::Bancos& b, int corte) {
  return cortada("--restaura", pasta, b, corte);
}

}  // namespace

// A restore killed at each step of its swap of the files (before each of
// its renames in turn): killed before its journal takes its name, nothing
// was swapped and the next start says the restore did not happen; after,
// the next start finishes it and every live file is the restored one. The
// user is told, and nothing is left beside them.
TEST_F(Instalacao, ARestoreKilledInTheMiddleOfItsSwapIsFinishedByTheNextStart) {
  novoCliente(4241);  // in the copy
  const QString pasta = destino.filePath(QStringLiteral("copia"));
  copiaTudo(pasta);
  novoCliente(4242);  // after the copy: gone once it is restored
  db::execute(dm.trans(), QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (4242, 'DEPOIS')"));
  auto fecha = [&] {
    dm.main().close();
    dm.trans().close();
    dm.local().close();
  };
  fecha();
  const QTemporaryDir guardados;
  const QVector<DbKind> tipos{DbKind::Main, DbKind::Trans, DbKind::Local};
  for (DbKind k : tipos) ASSERT_TRUE(QFile::copy(vivo(k), QDir(guardados.path()).filePath(copia::nomeNaCopia(k))));
  // the live files as before the restore, and nothing beside them
  auto volta = [&] {
    for (const QString& f : QDir(dados()).entryList(QDir::Files))
      if (!f.endsWith(QLatin1String(".FDB"))) QFile::remove(QDir(dados()).filePath(f));
    for (DbKind k : tipos) {
      QFile::remove(vivo(k));
      ASSERT_TRUE(QFile::copy(QDir(guardados.path()).filePath(copia::nomeNaCopia(k)), vivo(k)));
    }
  };
  const int renomeacoes = restauraCortada(pasta, bancos(), 0).renomeacoes;
  ASSERT_GE(renomeacoes, 7);  // the journal, each file aside, then the restored one in its place
  for (int corte = 1; corte <= renomeacoes; ++corte) {
    SCOPED_TRACE(corte);
    volta();
    ASSERT_TRUE(restauraCortada(pasta, bancos(), corte).morta);
    dm.connect(*data::readArqDir(inst.folder()), kSenha);
    const bool feita = corte > 1;
    EXPECT_TRUE(dm.restauracaoRetomada().contains(feita ? QStringLiteral("FOI CONCLUÍDA AGORA")
                                                        : QStringLiteral("E NÃO FOI FEITA")))
        << dm.restauracaoRetomada().toStdString();
    EXPECT_EQ(contaClientes(dm.main(), 4241), 1);
    EXPECT_EQ(contaClientes(dm.main(), 4242), feita ? 0 : 1);
    EXPECT_EQ(db::scalar(dm.trans(), QStringLiteral("select count(*) from REGIAO where CODIGO = 4242"))->toInt(),
              feita ? 0 : 1);
    EXPECT_FALSE(QFileInfo::exists(copia::arquivoDoDiario()));
    EXPECT_TRUE(QDir(dados()).entryList({QStringLiteral("*.restaurando")}).isEmpty());
    fecha();
  }
  // once finished there is nothing more to do, and a start says nothing
  dm.connect(*data::readArqDir(inst.folder()), kSenha);
  EXPECT_TRUE(dm.restauracaoRetomada().isEmpty());
}

// A database file missing at the start is told in words the user can act
// on: which one, the line of ArqDir.txt that names it, and where the file
// set aside by a restore is.
TEST_F(Instalacao, AMissingDatabaseFileIsToldWithWhatToDo) {
  dm.main().close();
  dm.trans().close();
  dm.local().close();
  const QString trans = vivo(DbKind::Trans);
  ASSERT_TRUE(QFile::rename(trans, trans + QStringLiteral(".anterior")));
  try {
    dm.connect(*data::readArqDir(inst.folder()), kSenha);
    FAIL() << "opened without its transfer database";
  } catch (const db::Error& e) {
    const QString t = e.text();
    EXPECT_TRUE(t.startsWith(QStringLiteral("O ARQUIVO DO BANCO DE DADOS DE TRANSFERÊNCIA NÃO FOI ENCONTRADO: "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("(LINHA 2 DO ARQDIR.TXT)"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("QUIMBPELMTRANS_FB.FDB.anterior"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("I/O error"))) << t.toStdString();
  }
}

// The backup window and the restore window say what they did with a write
// a kill had left between its phases, as the start does, and that their
// log could not be written.
TEST_F(Instalacao, TheBackupAndTheRestoreTellWhatBecameOfACutWrite) {
  pedidoALancar(dm);
  QVector<db::Connection*> conexoes{&dm.main(), &dm.trans(), &dm.local()};
  auto corta = [&] {
    // the program's connections open again without a start of their own
    for (db::Connection* c : conexoes) c->close();
    lancamentoCortado(inst.folder());
    for (db::Connection* c : conexoes) c->open(c->database(), kSenha);
  };
  const QString desfeita = QStringLiteral("NO MEIO DE UMA GRAVAÇÃO QUE ALTERA DOIS BANCOS DE DADOS DE UMA VEZ. 1 GRAVAÇÃO "
                                          "QUE NÃO CHEGOU A SER CONFIRMADA FOI DESFEITA NOS DOIS BANCOS");
  // the log of the decisions cannot be written: said once, after them
  const QString registro = inst.file(QStringLiteral("RecuperacaoGravacoes.log"));
  ASSERT_TRUE(QDir().mkpath(registro));
  const QString naoAnotado = QStringLiteral("ATENÇÃO: O QUE FOI DECIDIDO SOBRE AS GRAVAÇÕES INTERROMPIDAS NÃO PÔDE SER "
                                            "ANOTADO EM %1 (o nome é de uma pasta, não de um arquivo)")
                                 .arg(registro);
  corta();
  QPointer<TRepForDetBck> w = new TRepForDetBck;
  w->show();
  dlg.queue(destino.path());
  w->SpeedButton1->click();
  EXPECT_TRUE(ditos().contains(QStringLiteral("ANTES DA CÓPIA: UM PROGRAMA FOI FECHADO ") + desfeita)) << ditos().toStdString();
  EXPECT_EQ(ditos().count(naoAnotado), 1) << ditos().toStdString();
  EXPECT_TRUE(ditos().contains(QStringLiteral("CÓPIA EFETIVADA!!!"))) << ditos().toStdString();
  const QString pasta = pastaUnica(destino.path());
  ASSERT_FALSE(pasta.isEmpty());

  corta();
  dlg.clear();
  dlg.queue(pasta);
  w->SpeedButton2->click();
  EXPECT_TRUE(ditos().contains(QStringLiteral("ANTES DA RESTAURAÇÃO: UM PROGRAMA FOI FECHADO ") + desfeita))
      << ditos().toStdString();
  EXPECT_EQ(ditos().count(naoAnotado), 1) << ditos().toStdString();
  delete w;
}

// A delta file beside a database in its normal state (a copy killed
// between its steps leaves one) is not the file's: the start removes it, so
// that a restore does not carry it aside as if it were.
TEST_F(Instalacao, AStrayDeltaBesideADatabaseInUseIsRemovedAtTheStart) {
  novoCliente(4243);
  dm.main().close();
  dm.trans().close();
  dm.local().close();
  const QString delta = vivo(DbKind::Main) + QStringLiteral(".delta");
  {
    QFile f(delta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, '\0'));
  }
  dm.connect(*data::readArqDir(inst.folder()), kSenha);
  EXPECT_FALSE(QFileInfo::exists(delta));
  EXPECT_EQ(contaClientes(dm.main(), 4243), 1);
}

namespace {

constexpr int kPedidos = 10;

QVector<int> ate(int n) {
  QVector<int> r;
  for (int i = 1; i <= n; ++i) r << i;
  return r;
}

void lancaPedidos(const QString& pasta, int de, int ate) {
  QStringList pedidos;
  for (int p = de; p <= ate; ++p) pedidos << QString::number(p);
  const QString saida = lancamento(pasta, pedidos);
  EXPECT_EQ(saida.count(QStringLiteral("FATURADO ")), ate - de + 1) << saida.toStdString();
}

// The orders posted, each checked whole in both databases or not there at
// all: main's posting against transfer's invoice row and titles.
QVector<int> lancados(data::DataModule& dm) {
  QVector<int> r;
  for (int p = 1; p <= kPedidos; ++p) {
    auto conta = [p](db::Connection& c, const char* sql) {
      return db::scalar(c, QString::fromLatin1(sql).arg(p)).value_or(QVariant(-1)).toInt();
    };
    const int lancado = conta(dm.main(), "select LANCADO from CAPPED where PEDIDO = %1");
    const int notas = conta(dm.trans(), "select count(*) from NFPED where PEDIDO = %1");
    const int titulos = conta(dm.trans(), "select count(*) from DEBCLI where NRPEDIDO = %1");
    const bool inteiro = lancado == 2 && notas == 1 && titulos == 3;
    EXPECT_TRUE(inteiro || (lancado == 0 && notas == 0 && titulos == 0))
        << "pedido " << p << ": LANCADO " << lancado << ", NFPED " << notas << ", DEBCLI " << titulos;
    if (inteiro) r << p;
  }
  return r;
}

void escreve(const QString& arquivo, const QByteArray& texto) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << arquivo.toStdString();
  f.write(texto);
}

QByteArray conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files of one folder in place of those of another.
void copiaPasta(const QString& de, const QString& para) {
  QDir(para).removeRecursively();
  QDir().mkpath(para);
  for (const QString& f : QDir(de).entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(QDir(de).filePath(f), QDir(para).filePath(f))) << f.toStdString();
}

}  // namespace

// Orders 1 to 5 posted when the backup in pasta was taken, 6 to 10 after.
class ComPedidos : public Instalacao {
 protected:
  void SetUp() override {
    pedidosALancar(dm, ate(kPedidos));
    fecha();
    lancaPedidos(inst.folder(), 1, 5);
    copiaTudo(pasta);
    lancaPedidos(inst.folder(), 6, kPedidos);
  }
  void fecha() {
    dm.main().close();
    dm.trans().close();
    dm.local().close();
  }
  // The program's start on the installation: what it says of a restore.
  QString inicia() {
    dm.connect(*data::readArqDir(inst.folder()), kSenha);
    return dm.restauracaoRetomada();
  }
  const QString pasta = destino.filePath(QStringLiteral("copia"));
};

// A restore cut while its journal was written, whatever the cut left of it
// (cut after a line or inside one, its name never taken, or an earlier
// version's written line by line): nothing was swapped yet, and the start
// says the restore did not happen and leaves every database as it was,
// each order whole. The journal whole is followed: the backup's moment.
TEST_F(ComPedidos, ARestoreCutWhileItsJournalIsWrittenDidNotHappen) {
  const copia::Restauracao plano = copia::planejaRestauracao(pasta, bancos());
  copia::preparaRestauracao(plano, kSenha);
  fecha();
  const QTemporaryDir preparados;
  auto guardado = [&](const copia::Restauracao::Arquivo& a) {
    return QDir(preparados.path()).filePath(QFileInfo(a.preparado).fileName());
  };
  for (const auto& a : plano.arquivos) ASSERT_TRUE(QFile::copy(a.preparado, guardado(a)));
  const QString diario = copia::arquivoDoDiario();
  const QByteArray inteiro = copia::diarioDe(plano);
  struct Caso {
    QString nome;
    QByteArray texto;
    QString onde;
  };
  QVector<Caso> casos;
  for (qsizetype comeco = 0, fim = inteiro.indexOf('\n'); fim >= 0; comeco = fim + 1, fim = inteiro.indexOf('\n', comeco)) {
    casos.push_back({QStringLiteral("torn at byte %1").arg((comeco + fim) / 2), inteiro.left((comeco + fim) / 2), diario});
    if (fim + 1 < inteiro.size())
      casos.push_back({QStringLiteral("cut after byte %1").arg(fim + 1), inteiro.left(fim + 1), diario});
  }
  casos.push_back({QStringLiteral("whole, under the name it is written as"), inteiro, paths::nomeProvisorio(diario)});
  // an earlier version's: its header, then the main database's line, then
  // the local one's torn
  QByteArray antigo = "RESTAURACAO\n";
  casos.push_back({QStringLiteral("earlier version's header"), antigo, diario});
  const auto& p = plano.arquivos.at(0);
  antigo += (p.vivo + QLatin1Char('\t') + p.preparado + QLatin1Char('\t') + p.anterior + QLatin1Char('\n')).toUtf8();
  casos.push_back({QStringLiteral("earlier version's two lines"), antigo, diario});
  casos.push_back({QStringLiteral("earlier version's third line torn"),
                   antigo + (plano.arquivos.at(1).vivo + QStringLiteral("\t") + plano.arquivos.at(1).vivo.left(10)).toUtf8(),
                   diario});
  auto preparadosDeVolta = [&] {
    for (const auto& a : plano.arquivos) {
      QFile::remove(a.preparado);
      ASSERT_TRUE(QFile::copy(guardado(a), a.preparado));
    }
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome.toStdString());
    preparadosDeVolta();
    escreve(c.onde, c.texto);
    const QString dito = inicia();
    EXPECT_TRUE(dito.contains(QStringLiteral("ANTES DE TROCAR OS ARQUIVOS, E NÃO FOI FEITA: OS BANCOS DE DADOS SÃO OS "
                                             "QUE ESTAVAM EM USO")))
        << dito.toStdString();
    EXPECT_EQ(lancados(dm), ate(kPedidos));
    for (const auto& a : plano.arquivos) {
      EXPECT_FALSE(QFileInfo::exists(a.preparado)) << a.preparado.toStdString();
      EXPECT_FALSE(QFileInfo::exists(a.anterior)) << a.anterior.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(diario));
    EXPECT_FALSE(QFileInfo::exists(paths::nomeProvisorio(diario)));
    fecha();
  }
  preparadosDeVolta();
  escreve(diario, inteiro);
  EXPECT_TRUE(inicia().contains(QStringLiteral("FOI CONCLUÍDA AGORA")));
  EXPECT_EQ(lancados(dm), ate(5));
  EXPECT_FALSE(QFileInfo::exists(diario));
}

// A journal naming anything but the installation's databases and their own
// names beside them is refused whole: nothing is moved or deleted, the
// start says so, and the journal is kept aside; nor is a journal read
// through a link, nor a prepared copy that is a link put in a database's
// place.
TEST_F(Instalacao, AJournalNamingFilesOutsideTheInstallationMovesNothing) {
  novoCliente(4241);
  dm.main().close();
  dm.trans().close();
  dm.local().close();
  const QTemporaryDir fora;
  QStringList cartas;
  for (int i = 1; i <= 3; ++i) cartas << QDir(fora.path()).filePath(QStringLiteral("carta%1.txt").arg(i));
  const QString m = vivo(DbKind::Main);
  auto linha = [](const QStringList& campos) -> QByteArray { return campos.join(QLatin1Char('\t')).toUtf8() + '\n'; };
  const QString diario = copia::arquivoDoDiario();
  // a journal of the installation's own, whole, that a link names
  const QString outroDiario = QDir(fora.path()).filePath(QStringLiteral("diario.txt"));
  const QString recusado = QStringLiteral("NOMEIA ARQUIVOS QUE NÃO SÃO OS BANCOS DE DADOS DESTA INSTALAÇÃO");
  struct Caso {
    const char* nome;
    QByteArray texto;
    QString dito;
    bool link = false;
    bool preparadoAtalho = false;  // the prepared copy a link to a letter
  };
  const Caso casos[] = {
      {"three letters", paths::sela("RESTAURACAO 2\n" + linha(cartas)), recusado},
      {"a letter as the prepared copy",
       paths::sela("RESTAURACAO 2\n" + linha({m, cartas.at(0), m + QStringLiteral(".anterior")})), recusado},
      {"a letter as the place aside",
       paths::sela("RESTAURACAO 2\n" + linha({m, m + QStringLiteral(".restaurando"), cartas.at(0)})), recusado},
      {"a letter put back", paths::sela("DESFAZ 2\n" + linha({cartas.at(0), cartas.at(1), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")})), recusado},
      {"an earlier version's", "RESTAURACAO\n" + linha(cartas), recusado},
      {"a link to a journal", paths::sela("RESTAURACAO 2\n" + linha({m, m + QStringLiteral(".restaurando"),
                                                                    m + QStringLiteral(".anterior")})),
       QStringLiteral("NÃO FOI LIDO (o nome é um atalho (link) para outro lugar, que não é seguido) E NENHUM ARQUIVO "
                      "FOI MOVIDO"),
       true},
      {"its own names, the prepared copy a link",
       paths::sela("RESTAURACAO 2\n" + linha({m, m + QStringLiteral(".restaurando"), m + QStringLiteral(".anterior")})),
       QStringLiteral("PORIA NO LUGAR DOS BANCOS DE DADOS O QUE NÃO É UM ARQUIVO DELES, MAS UM ATALHO (LINK) PARA "
                      "OUTRO LUGAR (%1.restaurando)")
           .arg(m),
       false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const QString& carta : cartas) escreve(carta, carta.toUtf8());
    QFile::remove(m + QStringLiteral(".restaurando"));
    if (c.preparadoAtalho) ASSERT_TRUE(QFile::link(cartas.at(0), m + QStringLiteral(".restaurando")));
    else escreve(m + QStringLiteral(".restaurando"), "uma carta");
    if (c.link) {
      escreve(outroDiario, c.texto);
      ASSERT_TRUE(QFile::link(outroDiario, diario));
    } else {
      escreve(diario, c.texto);
    }
    dm.connect(*data::readArqDir(inst.folder()), kSenha);
    const QString dito = dm.restauracaoRetomada();
    EXPECT_TRUE(dito.contains(c.dito)) << dito.toStdString();
    EXPECT_TRUE(dito.contains(QStringLiteral("ELE FOI GUARDADO COMO %1.recusado").arg(diario))) << dito.toStdString();
    for (const QString& carta : cartas) EXPECT_EQ(conteudo(carta), carta.toUtf8()) << carta.toStdString();
    EXPECT_EQ(contaClientes(dm.main(), 4241), 1);
    if (c.preparadoAtalho) EXPECT_TRUE(QFileInfo(m + QStringLiteral(".restaurando")).isSymLink());
    else EXPECT_EQ(conteudo(m + QStringLiteral(".restaurando")), "uma carta");
    EXPECT_FALSE(QFileInfo::exists(m + QStringLiteral(".anterior")));
    EXPECT_FALSE(QFileInfo(m).isSymLink());
    EXPECT_FALSE(QFileInfo(diario).exists() || QFileInfo(diario).isSymLink());
    if (c.link) {
      EXPECT_TRUE(QFileInfo(diario + QStringLiteral(".recusado")).isSymLink());
    } else {
      EXPECT_EQ(conteudo(diario + QStringLiteral(".recusado")), c.texto);
    }
    QFile::remove(diario + QStringLiteral(".recusado"));
    dm.main().close();
    dm.trans().close();
    dm.local().close();
  }
}

// A backup into the folder of the one before (orders 1 to 5), with orders
// 6 to 10 posted since, killed before each of its renames in turn: the
// folder then holds the backup before, or nothing a restore takes (the
// restore says so and changes nothing), or, after its last rename, the new
// backup; restored, every order is whole in both databases. The next backup
// into a folder a cut left removes the copies left beside its files.
TEST_F(ComPedidos, ABackupKilledAtEachOfItsRenamesIsOneMomentOrNone) {
  fecha();
  const copia::Bancos b = bancos();
  const QTemporaryDir antes, vivos;
  copiaPasta(pasta, antes.path());
  copiaPasta(dados(), vivos.path());
  auto restaura = [&]() -> QString {
    try {
      const copia::Restauracao plano = copia::planejaRestauracao(pasta, b);
      copia::preparaRestauracao(plano, kSenha);
      copia::substituiBancos(plano, kSenha);
    } catch (const copia::Falha& f) {
      return f.texto();
    }
    return {};
  };
  const int renomeacoes = cortada("--corta", pasta, b, 0).renomeacoes;
  ASSERT_EQ(renomeacoes, 5);  // the mark of a copy in progress, each file, the mark of the set
  for (int corte = 1; corte <= renomeacoes + 1; ++corte) {
    SCOPED_TRACE(corte);
    copiaPasta(antes.path(), pasta);
    copiaPasta(vivos.path(), dados());
    const bool morta = corte <= renomeacoes;
    EXPECT_EQ(cortada("--corta", pasta, b, morta ? corte : 0).morta, morta);
    const QString recusa = restaura();
    inicia();
    if (corte == 1) {  // the backup before, whole
      EXPECT_EQ(recusa, QString());
      EXPECT_EQ(lancados(dm), ate(5));
    } else if (morta) {
      EXPECT_TRUE(recusa.startsWith(QStringLiteral("A CÓPIA DE SEGURANÇA DESTA PASTA FOI INTERROMPIDA ANTES DE "
                                                   "TERMINAR: SEUS ARQUIVOS NÃO SÃO DE UM MESMO MOMENTO")))
          << recusa.toStdString();
      EXPECT_EQ(lancados(dm), ate(kPedidos));
      EXPECT_FALSE(QFileInfo::exists(vivo(DbKind::Main) + QStringLiteral(".anterior")));
    } else {  // the new one
      EXPECT_EQ(recusa, QString());
      EXPECT_EQ(lancados(dm), ate(kPedidos));
      EXPECT_TRUE(QFileInfo::exists(vivo(DbKind::Main) + QStringLiteral(".anterior")));
    }
    fecha();
  }

  copiaPasta(antes.path(), pasta);
  copiaPasta(vivos.path(), dados());
  ASSERT_TRUE(cortada("--corta", pasta, b, 2).morta);
  ASSERT_FALSE(QDir(pasta).entryList({QStringLiteral("*.parcial")}).isEmpty());
  copiaTudo(pasta);
  EXPECT_EQ(QDir(pasta).entryList({QStringLiteral("*.parcial")}), QStringList());
  EXPECT_EQ(restaura(), QString());
}

// What a restore takes from a backup folder: the files of one moment its
// mark names, or, from a folder an earlier version made (no mark), every
// file as before. It refuses a folder an earlier version's backup was cut
// in (its copies left beside the files), a mark it cannot read, and a file
// that is a link; a file a later backup into the folder did not replace is
// of another moment and left out.
TEST_F(Instalacao, WhatARestoreTakesFromABackupFolder) {
  const QString feita = destino.filePath(QStringLiteral("feita"));
  copiaTudo(feita);
  const QString marca = copia::nomeDaMarca();
  auto arquivo = [](const QString& pasta, DbKind k) { return QDir(pasta).filePath(copia::nomeNaCopia(k)); };
  const QString interrompida = QStringLiteral("A CÓPIA DE SEGURANÇA DESTA PASTA FOI INTERROMPIDA ANTES DE TERMINAR");
  const QString ilegivel = QStringLiteral("O ARQUIVO %1 DESTA PASTA, QUE DIZ QUE A CÓPIA DE SEGURANÇA FOI CONCLUÍDA, "
                                          "NÃO PÔDE SER LIDO")
                               .arg(marca);
  const QVector<DbKind> todos{DbKind::Main, DbKind::Local, DbKind::Trans};
  const QString trocado = QStringLiteral("O ARQUIVO %1 DA PASTA NÃO É O QUE A CÓPIA DE SEGURANÇA GRAVOU");
  struct Caso {
    const char* nome;
    std::function<void(const QString&)> muda;
    QString recusa;
    QVector<DbKind> restaurados = {};
  };
  const Caso casos[] = {
      {"a backup", [](const QString&) {}, {}, todos},
      {"an earlier version's", [&](const QString& p) { QFile::remove(QDir(p).filePath(marca)); }, {}, todos},
      {"an earlier version's, cut",
       [&](const QString& p) {
         QFile::remove(QDir(p).filePath(marca));
         QFile::copy(arquivo(p, DbKind::Trans), arquivo(p, DbKind::Trans) + QStringLiteral(".parcial"));
       },
       interrompida},
      {"its mark torn",
       [&](const QString& p) { QFile::resize(QDir(p).filePath(marca), QFileInfo(QDir(p).filePath(marca)).size() - 3); },
       ilegivel},
      {"its mark a link",
       [&](const QString& p) {
         QFile::rename(QDir(p).filePath(marca), QDir(p).filePath(QStringLiteral("guardada")));
         QFile::link(QDir(p).filePath(QStringLiteral("guardada")), QDir(p).filePath(marca));
       },
       ilegivel},
      {"a file a link",
       [&](const QString& p) {
         QFile::rename(arquivo(p, DbKind::Main), QDir(p).filePath(QStringLiteral("guardado")));
         QFile::link(QDir(p).filePath(QStringLiteral("guardado")), arquivo(p, DbKind::Main));
       },
       QStringLiteral("O ARQUIVO QUIMBPELM_FB.FDB DA CÓPIA É UM ATALHO (LINK)")},
      {"two files backed up again",
       [&](const QString& p) {
         for (const auto& r : copia::copiaBancos(bancos(),
                                                 {{DbKind::Main, arquivo(p, DbKind::Main)},
                                                  {DbKind::Trans, arquivo(p, DbKind::Trans)}},
                                                 kSenha))
           ASSERT_TRUE(r.ok()) << r.erro.toStdString();
       },
       QStringLiteral("O ARQUIVO QUIMBPELMLOCAL_FB.FDB DA PASTA É DE UMA CÓPIA ANTERIOR, DE OUTRO MOMENTO")},
      {"a file that cannot be read",
       [&](const QString& p) { QFile::resize(arquivo(p, DbKind::Trans), 0); },
       QStringLiteral("O ARQUIVO QUIMBPELMTRANS_FB.FDB DA CÓPIA NÃO PODE SER LIDO (está vazio)")},
      // the mark names each file's size and digest: a file of the set's name
      // put there from another backup, or altered since, is no part of it
      {"a file of another size",
       [&](const QString& p) { QFile::resize(arquivo(p, DbKind::Local), QFileInfo(arquivo(p, DbKind::Local)).size() + 8192); },
       trocado.arg(copia::nomeNaCopia(DbKind::Local))},
      {"a file of its size, another's bytes",
       [&](const QString& p) {
         QFile f(arquivo(p, DbKind::Trans));
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         f.seek(f.size() / 2);
         const char c = f.peek(1).at(0);
         f.write(QByteArray(1, char(c ^ 0x5A)));
       },
       trocado.arg(copia::nomeNaCopia(DbKind::Trans))},
      // a mark of an earlier version names the files alone: still taken
      {"an earlier version's mark",
       [&](const QString& p) {
         QByteArray corpo = "COPIA DE SEGURANCA REPPELM 1\nMOMENTO\t2026-03-01T10:00:00\n";
         for (DbKind k : todos) corpo += "ARQUIVO\t" + copia::nomeNaCopia(k).toUtf8() + '\n';
         QString motivo;
         ASSERT_TRUE(paths::gravaInteiro(QDir(p).filePath(marca), paths::sela(corpo), &motivo, false)) << motivo.toStdString();
       },
       {}, todos},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString pasta = destino.filePath(QStringLiteral("caso%1").arg(++n));
    copiaPasta(feita, pasta);
    c.muda(pasta);
    try {
      const copia::Restauracao r = copia::planejaRestauracao(pasta, bancos());
      // each file copied and checked beside its live one, then given up
      copia::preparaRestauracao(r, kSenha);
      QVector<DbKind> restaurados;
      for (const auto& a : r.arquivos) {
        restaurados << a.banco;
        EXPECT_TRUE(QFileInfo::exists(a.preparado)) << a.preparado.toStdString();
      }
      copia::descartaPreparados(r);
      EXPECT_EQ(restaurados, c.restaurados);
      EXPECT_EQ(c.recusa, QString());
    } catch (const copia::Falha& f) {
      EXPECT_FALSE(c.recusa.isEmpty()) << f.texto().toStdString();
      EXPECT_TRUE(f.texto().startsWith(c.recusa)) << f.texto().toStdString();
      EXPECT_TRUE(f.texto().endsWith(QStringLiteral(" - NENHUM BANCO DE DADOS FOI ALTERADO"))) << f.texto().toStdString();
    }
  }
}

// A restore takes the three databases of one moment or none. From a backup
// folder (marked or an earlier version's) missing any one of them it is
// refused, naming that file, before any question, and nothing is replaced;
// from a whole one it asks once, naming the backup's moment, where Não and
// Esc change nothing, and Sim replaces the three: the program must close.
TEST_F(Instalacao, ARestoreTakesTheWholeSetAfterOneQuestion) {
  novoCliente(4241);  // in the copy
  const QString pasta = destino.filePath(QStringLiteral("copia"));
  copiaTudo(pasta);
  novoCliente(4242);  // after the copy: gone once it is restored
  db::execute(dm.trans(), QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (4242, 'DEPOIS')"));
  const auto regiao = [&] {
    return db::scalar(dm.trans(), QStringLiteral("select count(*) from REGIAO where CODIGO = 4242"))->toInt();
  };
  struct Fim {
    bool fechou = false;
    int fechaBck = 0;
  };
  const auto restaura = [&](const QString& de, std::optional<ui::Answer> resposta) {
    QPointer<TRepForDetBck> w = new TRepForDetBck;
    w->show();
    dlg.clear();
    dlg.queue(de);
    if (resposta) dlg.queue(int(*resposta));
    w->SpeedButton2->click();
    Fim f{w.isNull() || !w->isVisible(), w ? w->FechaBck : 0};
    if (w && w->isVisible()) w->close();
    return f;
  };
  const auto nadaMudou = [&] {
    ASSERT_TRUE(principal.isOpen());
    EXPECT_EQ(contaClientes(principal, 4242), 1);
    EXPECT_EQ(regiao(), 1);
    EXPECT_EQ(QDir(dados()).entryList({QStringLiteral("*.restaurando"), QStringLiteral("*.anterior")}), QStringList());
  };
  const auto perguntas = [&] {
    int n = 0;
    for (const auto& r : dlg.records()) n += r.kind == ui::Dialogs::Kind::Question;
    return n;
  };

  int n = 0;
  for (bool comMarca : {true, false})
    for (DbKind k : {DbKind::Main, DbKind::Local, DbKind::Trans}) {
      SCOPED_TRACE(copia::nomeNaCopia(k).toStdString() + (comMarca ? "" : " (sem marca)"));
      const QString falta = destino.filePath(QStringLiteral("falta%1").arg(++n));
      copiaPasta(pasta, falta);
      QFile::remove(QDir(falta).filePath(copia::nomeNaCopia(k)));
      if (!comMarca) QFile::remove(QDir(falta).filePath(copia::nomeDaMarca()));
      const Fim f = restaura(falta, std::nullopt);
      EXPECT_EQ(ditos(), QStringLiteral("FALTA NA PASTA DA CÓPIA O ARQUIVO %1: OS TRÊS BANCOS DE DADOS SÃO RESTAURADOS "
                                        "JUNTOS, DE UM MESMO MOMENTO, E ESTA PASTA NÃO SERVE PARA RESTAURAR - NENHUM "
                                        "BANCO DE DADOS FOI ALTERADO")
                             .arg(copia::nomeNaCopia(k)));
      EXPECT_EQ(perguntas(), 0);
      EXPECT_FALSE(f.fechou);
      EXPECT_EQ(f.fechaBck, 0);
      nadaMudou();
    }

  // the whole folder: one question, by the moment its mark keeps
  const QDateTime momento = copia::planejaRestauracao(pasta, bancos()).momento;
  EXPECT_LE(qAbs(momento.secsTo(QDateTime::currentDateTime())), 600);
  const QString pergunta =
      QStringLiteral("RESTAURAR A CÓPIA DE SEGURANÇA DE %1 ÀS %2? ")
          .arg(momento.toString(QStringLiteral("dd/MM/yyyy")), momento.toString(QStringLiteral("HH:mm")));
  for (ui::Answer nao : {ui::Answer::No, ui::Answer::Cancel}) {
    SCOPED_TRACE(int(nao));
    const Fim f = restaura(pasta, nao);
    EXPECT_EQ(perguntas(), 1);
    EXPECT_TRUE(ditos().startsWith(pergunta)) << ditos().toStdString();
    EXPECT_FALSE(ditos().contains(QLatin1Char('|'))) << "nothing told after it: " << ditos().toStdString();
    EXPECT_FALSE(f.fechou);
    EXPECT_EQ(f.fechaBck, 0);
    nadaMudou();
  }
  const Fim f = restaura(pasta, ui::Answer::Yes);
  EXPECT_EQ(perguntas(), 1);
  EXPECT_TRUE(ditos().endsWith(QStringLiteral("FIM DE PROCESSO - O SISTEMA VAI SER FECHADO "))) << ditos().toStdString();
  EXPECT_TRUE(f.fechou);
  EXPECT_EQ(f.fechaBck, 9);
  // the three of the backup's moment, the program's connections on them
  ASSERT_TRUE(principal.isOpen());
  EXPECT_EQ(contaClientes(principal, 4241), 1);
  EXPECT_EQ(contaClientes(principal, 4242), 0);
  EXPECT_EQ(regiao(), 0);
  for (DbKind k : {DbKind::Main, DbKind::Local, DbKind::Trans})
    EXPECT_TRUE(QFileInfo::exists(vivo(k) + QStringLiteral(".anterior"))) << copia::nomeNaCopia(k).toStdString();
}

// A restore whose swap failed puts the live files back under a journal of
// its own: killed in the middle of it (the main database's swapped, the
// local one's aside), the start ends the way back, and the databases are
// those in use before the restore.
TEST_F(Instalacao, AFailedSwapsWayBackCutShortIsEndedByTheStart) {
  const QString pasta = destino.filePath(QStringLiteral("copia"));
  copiaTudo(pasta);
  novoCliente(4242);  // after the copy: kept
  dm.main().close();
  dm.trans().close();
  dm.local().close();
  const copia::Restauracao plano = copia::planejaRestauracao(pasta, bancos());
  copia::preparaRestauracao(plano, kSenha);
  const auto& m = plano.arquivos.at(0);
  const auto& l = plano.arquivos.at(1);
  ASSERT_EQ(m.banco, DbKind::Main);
  ASSERT_EQ(l.banco, DbKind::Local);
  // the file in use before, itself
  auto inode = [](const QString& f) {
    struct stat st {};
    return ::stat(QFile::encodeName(f).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  const ino_t localAntes = inode(l.vivo);
  ASSERT_TRUE(QFile::rename(m.vivo, m.anterior));
  ASSERT_TRUE(QFile::rename(m.preparado, m.vivo));
  ASSERT_TRUE(QFile::rename(l.vivo, l.anterior));
  escreve(copia::arquivoDoDiario(),
          paths::sela("DESFAZ 2\n" + QStringList{m.vivo, m.anterior, QStringLiteral("1"), QStringLiteral("1"),
                                                 QStringLiteral("0")}
                                         .join(QLatin1Char('\t'))
                                         .toUtf8() +
                      '\n' +
                      QStringList{l.vivo, l.anterior, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}
                          .join(QLatin1Char('\t'))
                          .toUtf8() +
                      '\n'));
  dm.connect(*data::readArqDir(inst.folder()), kSenha);
  EXPECT_TRUE(dm.restauracaoRetomada().contains(QStringLiteral("ISSO FOI CONCLUÍDO AGORA, E OS BANCOS DE DADOS SÃO OS "
                                                               "QUE ESTAVAM EM USO ANTES DA RESTAURAÇÃO")))
      << dm.restauracaoRetomada().toStdString();
  EXPECT_EQ(contaClientes(dm.main(), 4242), 1);
  EXPECT_EQ(inode(l.vivo), localAntes);
  for (const auto& a : plano.arquivos) {
    EXPECT_FALSE(QFileInfo::exists(a.anterior)) << a.anterior.toStdString();
    EXPECT_FALSE(QFileInfo::exists(a.preparado)) << a.preparado.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(copia::arquivoDoDiario()));
}
