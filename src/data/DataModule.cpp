/*
 * Opens the program's three Firebird connections and does the work that must surround their
 * opening. The connecting runs in a fixed order: the engine's early start is waited for, a restore
 * cut in its swap is finished, missing files are reported, the databases open, writes in limbo are
 * ended, then leftover backup locks. The same limbo recovery can run again later, through a
 * resolver given to each connection. Recovery decisions go to a log file, and the first failure to
 * write it is held in a global until collected. Background work runs on one pool thread that the
 * destructor waits for.
 */
#include "data/DataModule.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <QThread>
#include <QThreadPool>

#include "data/Copia.h"
#include "platform/paths/Inteiros.h"
#include "platform/paths/Paths.h"
#include "platform/shell/Shell.h"

namespace data {

namespace {
DataModule* g_instance = nullptr;
}

DataModule::DataModule()
    : m_main(QStringLiteral("QuimbPelm")),
      m_trans(QStringLiteral("QuimbPelmTransFB")),
      m_local(QStringLiteral("QuimbLocalFB")) {}

DataModule::~DataModule() {
  // A std::thread destroyed while joinable ends the process, so this join must happen even when
  // connect was never called.
  esperaMotor();
  // a closing program does not wait for a whole measuring of the indexes
  m_parando = true;
  // The flag is set before this wait, so a task that polls parando() can stop between steps; one
  // that does not is waited for to its end.
  esperaSegundoPlano();
  if (g_instance == this) g_instance = nullptr;
}

void DataModule::emSegundoPlano(std::function<void()> tarefa) {
  // an import's worker hands its work here too
  const std::lock_guard<std::mutex> trava(m_fundoTrava);
  // The pool is made at the first task, so a run without background work has no such thread. Its
  // single thread is what keeps tasks one at a time and in order.
  if (!m_fundo) {
    m_fundo = std::make_unique<QThreadPool>();
    m_fundo->setMaxThreadCount(1);
    // not the user's work: the windows' threads come first
    m_fundo->setThreadPriority(QThread::LowPriority);
  }
  m_fundo->start(std::move(tarefa));
}

void DataModule::esperaSegundoPlano() {
  QThreadPool* fundo = nullptr;
  {
    // The lock covers only the reading of the pointer. Held through the wait, it would deadlock
    // with a running task that calls emSegundoPlano.
    const std::lock_guard<std::mutex> trava(m_fundoTrava);
    fundo = m_fundo.get();
  }
  if (fundo) fundo->waitForDone();
}

db::Connection& DataModule::connection(DbKind k) {
  switch (k) {
    case DbKind::Main: return m_main;
    case DbKind::Trans: return m_trans;
    case DbKind::Local: return m_local;
  }
  return m_main;
}

QString databaseLocation(const QString& entry) { return paths::toLocal(entry.trimmed()); }

bool isServerLocation(const QString& location) {
  // host:path or host/port:path; a path of this machine starts at its root
  // or is relative, and C:\... has become /... by now
  const qsizetype colon = location.indexOf(QLatin1Char(':'));
  // Examples: "srv:/db/a.fdb" has its colon at 3 and is a server; "C:a.fdb" has it at 1, a drive
  // letter, and is not; "/db/a:b.fdb" is ruled out by its first character.
  if (colon <= 0 || location.startsWith(QLatin1Char('/')) || location.startsWith(QLatin1Char('.'))) return false;
  return colon > 1;
}

void prepareFirebird() {
  db::prepareEmbedded(QDir(paths::programFolder()).filePath(QStringLiteral("DadosFB/lock")));
}

void DataModule::preparaMotor(const ArqDir& a, const QString& password) {
  // Assigning over a joinable thread would end the process, so a second call does nothing until
  // esperaMotor has joined the first.
  if (m_motor.joinable()) return;
  const QString local = databaseLocation(a.localDb);
  if (isServerLocation(local) || !QFileInfo::exists(local)) return;
  // the engine's lock folder set here, before the thread reads it
  prepareFirebird();
  // Both strings are captured by value, since the thread can outlive the caller's arguments.
  m_motor = std::thread([local, password] { db::startEngine(local, password); });
}

void DataModule::esperaMotor() {
  if (m_motor.joinable()) m_motor.join();
}

void DataModule::connect(const ArqDir& a, const QString& password) {
  esperaMotor();
  prepareFirebird();
  // how long a call waits for a server that stopped answering
  db::setServerWait(int(shell::Settings::wholeNumber(QStringLiteral("Firebird/TempoLimite"), 60, 0, 3600) * 1000));
  // Kept because switchLocal and resolveLimbo open connections later with the same password.
  m_password = password;
  if (isServerLocation(databaseLocation(a.localDb)))
    throw db::Error(QStringLiteral(
                        "O BANCO LOCAL (TERCEIRA LINHA DO ARQDIR.TXT) DEVE FICAR NESTA ESTAÇÃO, NÃO NO SERVIDOR: ") +
                    a.localDb +
                    QStringLiteral(" - ELE GUARDA AS LISTAS DE TRABALHO E OS PARÂMETROS DE CADA ESTAÇÃO"));
  QStringList locais;
  for (const QString& e : {a.mainDb, a.transDb, a.localDb})
    if (!isServerLocation(databaseLocation(e))) locais << databaseLocation(e);
  // Comes before the existence check and the opens below, because finishing a swap renames the
  // live files. Only paths of this machine are passed.
  m_restauracaoRetomada = copia::retomaRestauracao(locais);
  const struct {
    const QString& entrada;
    const char* nome;
    int linha;
  } bancos[] = {{a.mainDb, "PRINCIPAL", 1}, {a.transDb, "DE TRANSFERÊNCIA", 2}, {a.localDb, "LOCAL", 3}};
  for (const auto& b : bancos) {
    const QString arquivo = databaseLocation(b.entrada);
    // A server's file cannot be looked for from here; if it is missing, the open below meets that.
    if (isServerLocation(arquivo) || QFileInfo::exists(arquivo)) continue;
    QString t = QStringLiteral("O ARQUIVO DO BANCO DE DADOS %1 NÃO FOI ENCONTRADO: %2 (LINHA %3 DO ARQDIR.TXT). CONFIRA "
                               "SE ELE FOI MOVIDO OU APAGADO E SE O ARQDIR.TXT O NOMEIA CERTO; SE ELE SE PERDEU, "
                               "RESTAURE A ÚLTIMA CÓPIA DE SEGURANÇA (OPÇÕES › CÓPIA / RESTAURAÇÃO DE DADOS).")
                    .arg(QString::fromUtf8(b.nome), b.entrada.trimmed())
                    .arg(b.linha);
    if (QFileInfo::exists(arquivo + QStringLiteral(".anterior")))
      t += QStringLiteral(" O BANCO QUE ESTAVA EM USO ANTES DE UMA RESTAURAÇÃO FICOU EM %1.anterior.").arg(b.entrada.trimmed());
    throw db::Error(t);
  }
  m_main.open(databaseLocation(a.mainDb), password);
  m_trans.open(databaseLocation(a.transDb), password);
  m_local.open(databaseLocation(a.localDb), password);
  // first the writes cut between their phases: until then their rows,
  // the backup mode's among them, cannot be read
  db::setRecoveryLog(registroDeRecuperacao());
  // The three go in together because one interrupted write has its parts in two databases.
  m_recuperacao = db::recoverLimbo({&m_main, &m_trans, &m_local}, registroDeRecuperacao());
  // what another workstation cut off later leaves in limbo is met by a
  // statement here, and ended as the start would
  for (db::Connection* c : {&m_main, &m_trans, &m_local}) c->setLimboResolver([this] { return resolveLimbo(); });
  // a copy cut short leaves its lock: ended before anything is written
  for (db::Connection* c : {&m_main, &m_trans, &m_local})
    if (!isServerLocation(c->database())) db::endLeftoverBackupLock(*c);
}

namespace {

// "1 gravação concluída", "2 gravações concluídas".
QString quantas(int n, const char* uma, const char* varias) {
  return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? uma : varias);
}

}  // namespace

QString avisoDeRecuperacao(const db::LimboRecovery& r, const QString& antes) {
  if (r.nothing()) return {};
  QStringList t;
  // Counts every write whatever its outcome: one committed and one rolled back make 2, so the
  // opening sentence is plural while each sentence after it is singular.
  const bool uma = r.committed + r.rolledBack + r.left == 1;
  const QString quando = antes.isEmpty() ? QStringLiteral("DA ÚLTIMA VEZ, O PROGRAMA FOI FECHADO") : antes;
  t << quando + (uma ? QStringLiteral(" NO MEIO DE UMA GRAVAÇÃO QUE ALTERA DOIS BANCOS DE DADOS DE UMA VEZ.")
                     : QStringLiteral(" NO MEIO DE GRAVAÇÕES QUE ALTERAM DOIS BANCOS DE DADOS DE UMA VEZ."));
  if (r.committed > 0)
    t << quantas(r.committed,
                 "GRAVAÇÃO QUE JÁ ESTAVA SENDO CONFIRMADA FOI CONCLUÍDA NOS DOIS BANCOS: O QUE ELA GRAVAVA FICOU "
                 "GRAVADO POR INTEIRO.",
                 "GRAVAÇÕES QUE JÁ ESTAVAM SENDO CONFIRMADAS FORAM CONCLUÍDAS NOS DOIS BANCOS: O QUE ELAS GRAVAVAM "
                 "FICOU GRAVADO POR INTEIRO.");
  if (r.rolledBack > 0)
    t << quantas(r.rolledBack,
                 "GRAVAÇÃO QUE NÃO CHEGOU A SER CONFIRMADA FOI DESFEITA NOS DOIS BANCOS: NADA DO QUE ELA GRAVAVA "
                 "FICOU GRAVADO; CONFIRA E FAÇA DE NOVO O QUE ESTAVA SENDO FEITO QUANDO O PROGRAMA FOI FECHADO.",
                 "GRAVAÇÕES QUE NÃO CHEGARAM A SER CONFIRMADAS FORAM DESFEITAS NOS DOIS BANCOS: NADA DO QUE ELAS "
                 "GRAVAVAM FICOU GRAVADO; CONFIRA E FAÇA DE NOVO O QUE ESTAVA SENDO FEITO QUANDO O PROGRAMA FOI "
                 "FECHADO.");
  if (r.left > 0)
    t << quantas(r.left,
                 "GRAVAÇÃO NÃO PÔDE SER RESOLVIDA, E O QUE ELA GRAVAVA NÃO PODE SER LIDO ATÉ QUE SEJA:",
                 "GRAVAÇÕES NÃO PUDERAM SER RESOLVIDAS, E O QUE ELAS GRAVAVAM NÃO PODE SER LIDO ATÉ QUE SEJAM:") +
             QLatin1Char(' ') + r.problems.join(QStringLiteral("; ")) +
             QStringLiteral(". CORRIJA O QUE ESTÁ DITO E ABRA O PROGRAMA DE NOVO, QUE ELE TENTA OUTRA VEZ.");
  return t.join(QLatin1Char(' '));
}

namespace {

std::mutex g_registroTrava;
QString g_registroNaoGravado;

}  // namespace

std::function<void(const QString&)> registroDeRecuperacao() {
  const QString arquivo = QDir(paths::programFolder()).filePath(QStringLiteral("RecuperacaoGravacoes.log"));
  return [arquivo](const QString& linha) {
    const QByteArray texto =
        (QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss ")) + linha + QLatin1Char('\n'))
            .toUtf8();
    // a name beside the databases: never written through a link, nor
    // waited on
    const int fd = ::open(QFile::encodeName(arquivo).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // Holds the first failure's code. Each later step runs only while it is 0, so the cause
    // reported is never overwritten by a consequence.
    int erro = fd < 0 ? errno : 0;
    struct stat st {};
    if (erro == 0 && ::fstat(fd, &st) != 0) erro = errno;
    if (erro == 0 && !S_ISREG(st.st_mode)) erro = ENXIO;
    // A short write returns fewer bytes without setting errno. Cleared here, errno stays 0 when,
    // say, 30 of 80 bytes were written, and the failure is then reported as ENOSPC.
    errno = 0;
    if (erro == 0 && ::write(fd, texto.constData(), size_t(texto.size())) != ssize_t(texto.size()))
      erro = errno != 0 ? errno : ENOSPC;
    // The line is forced to disk before returning, so the recovery goes on only after this attempt
    // to record its decision.
    if (erro == 0 && ::fdatasync(fd) != 0) erro = errno;
    if (fd >= 0) ::close(fd);
    if (erro == 0) return;
    const std::lock_guard<std::mutex> l(g_registroTrava);
    // Only the first failure is kept and warned of, until registroNaoGravado takes the text and
    // empties it.
    if (!g_registroNaoGravado.isEmpty()) return;
    g_registroNaoGravado = QStringLiteral("ATENÇÃO: O QUE FOI DECIDIDO SOBRE AS GRAVAÇÕES INTERROMPIDAS NÃO PÔDE SER "
                                          "ANOTADO EM %1 (%2); FICOU SÓ NA SAÍDA DE ERROS DO PROGRAMA. CONFIRA O "
                                          "ARQUIVO E A PASTA DO PROGRAMA.")
                               .arg(arquivo, paths::motivoDoErro(erro));
    qWarning("%s", qPrintable(g_registroNaoGravado));
  };
}

QString registroNaoGravado() {
  const std::lock_guard<std::mutex> l(g_registroTrava);
  return std::exchange(g_registroNaoGravado, QString());
}

bool DataModule::resolveLimbo() {
  const std::lock_guard<std::mutex> trava(m_limboTrava);
  // connections of its own, outside whatever transaction met the row; the
  // local database only where every database is this machine's (on a
  // server a write in limbo is another workstation's, and its local part
  // is that workstation's own file)
  const bool servidor = m_main.onServer() || m_trans.onServer();
  std::vector<std::unique_ptr<db::Connection>> proprias;
  QVector<db::Connection*> conexoes;
  for (db::Connection* c : {&m_main, &m_trans, &m_local}) {
    // A closed connection has no database to recover, so it is passed over.
    if (!c->isOpen() || (servidor && c == &m_local)) continue;
    auto p = std::make_unique<db::Connection>(c->name() + QStringLiteral("Limbo"));
    try {
      p->open(c->database(), m_password);
    } catch (const db::Error&) {
      // A database that does not open is left out, and the recovery goes on with the others.
      continue;
    }
    conexoes << p.get();
    // Moving the unique_ptr does not move the connection, so the raw pointer in conexoes stays
    // valid as this vector grows.
    proprias.push_back(std::move(p));
  }
  const db::LimboRecovery r = db::recoverLimbo(conexoes, registroDeRecuperacao());
  // Writes left unresolved do not count: with none committed, none rolled back and two left, the
  // answer is false.
  return r.committed + r.rolledBack > 0;
}

void DataModule::switchLocal(const QString& windowsPath) {
  // If the open below throws, the local connection stays closed; the former file is not reopened.
  m_local.close();
  m_local.open(databaseLocation(windowsPath), m_password);
}

void SharedRow::load(db::Query& q) {
  q.exec();
  // Emptied first, so a query without rows leaves no trace of the previous row.
  m_rec = QSqlRecord();
  if (q.next()) {
    m_rec = q.record();
    // The values are copied out of the current row, so they remain readable after the query is
    // gone.
    for (int i = 0; i < m_rec.count(); ++i) m_rec.setValue(i, q.qt().value(i));
  }
}

QVariant SharedRow::value(const QString& field) const {
  for (int i = 0; i < m_rec.count(); ++i)
    if (m_rec.fieldName(i).compare(field, Qt::CaseInsensitive) == 0) return m_rec.value(i);
  // An unknown field and an empty row both give an invalid QVariant, so a caller that must tell
  // them apart asks isEmpty().
  return {};
}

void DataModule::setQCliCustomer(int codigo) {
  db::Query q(m_main, QStringLiteral("SELECT * FROM CLIENTE where CODIGO = :C"));
  q.bind(QStringLiteral("C"), codigo);
  qcli.load(q);
}

// Null until setInstance is called and again once the registered module is destroyed; DMTab()
// dereferences it unchecked, so it may be used only in between.
DataModule* DataModule::instance() { return g_instance; }

// Stores the pointer without taking ownership; whoever created the module destroys it.
void DataModule::setInstance(DataModule* dm) { g_instance = dm; }

}  // namespace data
