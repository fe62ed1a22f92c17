#include "platform/db/Db.h"

#include <QFile>
#include <QFileInfo>

#include <QAtomicInt>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

#include "platform/db/Firebird.h"
#include "platform/db/Limbo.h"
#include "platform/db/Statement.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/core/Text.h"

namespace db {

namespace {

QAtomicInt g_counter;
std::atomic<int> g_serverWaitMs{60000};
// how many times a connection to a server was found lost: every other one
// opened before is opened again at its next action
std::atomic<quint64> g_quedas{0};

ServerWaitRunner g_runner;
// calls of this thread inside a job of the runner: run where they are
thread_local int t_naEspera = 0;
thread_local bool t_semResolucao = false;
// saves of this thread under way (SaveScope)
thread_local int t_gravando = 0;
// calls of this thread cut for outliving the wait, ever
thread_local quint64 t_cortes = 0;
// how the last job run on this thread ended
thread_local ServerCallEnd t_fimDoTrabalho;

// f, run where the runner runs what waits for a server (on a server
// only): its value, or its exception, handed back to the caller.
template <typename F>
auto aoServidor(bool servidor, F f) -> decltype(f()) {
  if (!servidor || !g_runner || t_naEspera > 0) return f();
  using R = decltype(f());
  std::exception_ptr falha;
  // what this thread holds for the job's calls goes with it
  const bool semResolucao = t_semResolucao;
  const int gravando = t_gravando;
  const auto roda = [&](auto&& corpo) {
    g_runner([&] {
      ++t_naEspera;
      const bool antes = std::exchange(t_semResolucao, semResolucao);
      const int gravandoAntes = std::exchange(t_gravando, gravando);
      const quint64 cortes = t_cortes;
      ServerCallEnd fim;
      try {
        corpo();
      } catch (const Error& e) {
        fim.lost = e.kind() == Error::Kind::ConnectionLost;
        falha = std::current_exception();
      } catch (...) {
        falha = std::current_exception();
      }
      fim.cut = fim.lost && t_cortes != cortes;
      t_fimDoTrabalho = fim;
      t_gravando = gravandoAntes;
      t_semResolucao = antes;
      --t_naEspera;
    });
  };
  if constexpr (std::is_void_v<R>) {
    roda([&] { f(); });
    if (falha) std::rethrow_exception(falha);
  } else {
    std::optional<R> valor;
    roda([&] { valor.emplace(f()); });
    if (falha) std::rethrow_exception(falha);
    return std::move(*valor);
  }
}

// A lost connection met by a read: nothing was being written (unless the
// read was part of a save, which is then told as not done).
Error comoLeitura(const Error& e) {
  if (e.kind() != Error::Kind::ConnectionLost || t_gravando > 0) return e;
  return Error(connectionLostReadText(), e.kind(), e.detail());
}

// The calls waiting for a server, each with its deadline, and one thread
// that cuts the connections of the calls past it. Cutting happens under the
// lock that a call's end takes to leave, so a handle is never cut after its
// call has ended.
class Watch {
 public:
  static Watch& instance() {
    static Watch* w = new Watch;  // never destroyed: its thread outlives static destruction
    return *w;
  }
  quint64 add(std::vector<isc_db_handle> handles, std::chrono::milliseconds wait) {
    std::lock_guard<std::mutex> l(m_mutex);
    // one thread for the program's life, however many calls it watches
    // (a detached thread is no longer joinable: that told nothing)
    if (!m_started) {
      std::thread([this] { run(); }).detach();
      m_started = true;
    }
    const quint64 id = ++m_next;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // the thread needs waking only when this deadline comes before every
    // one it already waits for
    bool earliest = true;
    for (const auto& [other, c] : m_calls)
      if (!c.cut && c.deadline <= deadline) earliest = false;
    m_calls[id] = {std::move(handles), deadline, false};
    if (earliest) m_changed.notify_one();
    return id;
  }
  bool remove(quint64 id) {
    std::lock_guard<std::mutex> l(m_mutex);
    const auto it = m_calls.find(id);
    if (it == m_calls.end()) return false;
    const bool cut = it->second.cut;
    m_calls.erase(it);
    return cut;
  }
  bool cut(quint64 id) {
    std::lock_guard<std::mutex> l(m_mutex);
    const auto it = m_calls.find(id);
    return it != m_calls.end() && it->second.cut;
  }

 private:
  struct Call {
    std::vector<isc_db_handle> handles;
    std::chrono::steady_clock::time_point deadline;
    bool cut;
  };
  void run() {
    std::unique_lock<std::mutex> l(m_mutex);
    for (;;) {
      auto next = std::chrono::steady_clock::time_point::max();
      for (const auto& [id, c] : m_calls)
        if (!c.cut) next = std::min(next, c.deadline);
      if (next == std::chrono::steady_clock::time_point::max()) {
        m_changed.wait(l);
        continue;
      }
      m_changed.wait_until(l, next);
      const auto now = std::chrono::steady_clock::now();
      for (auto& [id, c] : m_calls) {
        if (c.cut || c.deadline > now) continue;
        c.cut = true;
        for (isc_db_handle h : c.handles) {
          // closes this side of the connection at once; the waiting call
          // returns with a network error
          ISC_STATUS_ARRAY st{};
          fb_cancel_operation(st, &h, fb_cancel_abort);
        }
      }
    }
  }
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::map<quint64, Call> m_calls;
  quint64 m_next = 0;
  bool m_started = false;
};

Error errorOf(const QSqlError& e, const QString& suffix = QString());

QString errorText(const QSqlError& e) {
  QString t = e.databaseText().trimmed();
  const QString d = e.driverText().trimmed();
  if (t.isEmpty()) return d;
  if (!d.isEmpty() && !t.contains(d)) t = d + QStringLiteral(": ") + t;
  return t;
}

Error errorOf(const QSqlError& e, const QString& suffix) {
  return engineError(e.nativeErrorCode(), errorText(e), suffix);
}

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentPart(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

}  // namespace

Error::Kind errorKind(const QString& nativeCode, const QString& text) {
  const QString code = nativeCode.trimmed();
  // Firebird: -803 duplicate key; -913 deadlock and update conflicts; -901
  // with a lock text, or a row another transaction erased while a read
  // committed one waited for it (what a snapshot reports as an update
  // conflict). SQLite: 1555 and 2067 are its primary and unique keys.
  if (code == QLatin1String("-803") || code == QLatin1String("1555") || code == QLatin1String("2067") ||
      text.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive) ||
      text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive))
    return Error::Kind::KeyViolation;
  // a row whose write is between the phases of its commit, or was cut
  // off there ("record from transaction N is stuck in limbo")
  if (text.contains(QLatin1String("stuck in limbo"), Qt::CaseInsensitive)) return Error::Kind::Limbo;
  if (code == QLatin1String("-913") || text.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
      text.contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive) ||
      text.contains(QLatin1String("deadlock"), Qt::CaseInsensitive) ||
      text.contains(QLatin1String("erased record"), Qt::CaseInsensitive))
    return Error::Kind::Conflict;
  // the client library's texts for a server or network gone away
  for (const char* lost : {"Error reading data from the connection", "Error writing data to the connection",
                           "Unable to complete network request", "connection lost to database",
                           "connection shutdown", "Connection lost to pipe server"})
    if (text.contains(QLatin1String(lost), Qt::CaseInsensitive)) return Error::Kind::ConnectionLost;
  return Error::Kind::Other;
}

namespace {

QString engineText(const QString& code, const QString& text, Error::Kind kind) {
  auto tem = [&text](const char* t) { return text.contains(QLatin1String(t), Qt::CaseInsensitive); };
  switch (kind) {
    case Error::Kind::ConnectionLost:
      return connectionLostText();
    case Error::Kind::Conflict:
      return QStringLiteral("OUTRA ESTAÇÃO ESTÁ GRAVANDO ESTES MESMOS DADOS AGORA: NADA FOI GRAVADO, TENTE DE NOVO "
                            "EM INSTANTES.");
    case Error::Kind::KeyViolation:
      return QStringLiteral("JÁ EXISTE UM REGISTRO COM ESTE MESMO CÓDIGO OU NÚMERO: NADA FOI GRAVADO. CONFIRA O "
                            "CÓDIGO OU O NÚMERO E TENTE DE NOVO.");
    case Error::Kind::Limbo:
      return QStringLiteral("ESTES DADOS ESTÃO PRESOS POR UMA GRAVAÇÃO DE OUTRA ESTAÇÃO QUE ALTERA DOIS BANCOS DE DADOS "
                            "DE UMA VEZ: OU ELA ESTÁ SENDO CONFIRMADA AGORA, OU A ESTAÇÃO FOI DESLIGADA NO MEIO DELA E "
                            "ESTA ESTAÇÃO NÃO PÔDE DECIDIR COMO TERMINÁ-LA. NADA FOI GRAVADO. TENTE DE NOVO EM "
                            "INSTANTES; SE CONTINUAR, ABRA O PROGRAMA NA ESTAÇÃO QUE FOI DESLIGADA: AO ABRIR, ELA "
                            "TERMINA A GRAVAÇÃO INTERROMPIDA E LIBERA OS DADOS.");
    case Error::Kind::Other:
      break;
  }
  if (code == QLatin1String("-836")) {
    // an exception a trigger of the schema raised: its words are the database's own, written for the user
    QString m = text;
    if (const qsizetype at = m.indexOf(QLatin1String("At trigger")); at >= 0) m.truncate(at);
    while (m.endsWith(QLatin1Char(' ')) || m.endsWith(QLatin1Char('-'))) m.chop(1);
    return QStringLiteral("O BANCO DE DADOS RECUSOU A OPERAÇÃO (") + m + QStringLiteral("): NADA FOI GRAVADO.");
  }
  if (code == QLatin1String("-802") || tem("truncation") || tem("out of range") || tem("overflow") || tem("too big"))
    return QStringLiteral("UM VALOR NÃO CABE NO SEU CAMPO DO BANCO DE DADOS (TEXTO LONGO DEMAIS OU NÚMERO GRANDE "
                          "DEMAIS): NADA FOI GRAVADO. ENCURTE O TEXTO OU CONFIRA O NÚMERO E TENTE DE NOVO.");
  if (code == QLatin1String("-530") || tem("FOREIGN KEY"))
    return QStringLiteral("ESTE REGISTRO ESTÁ LIGADO A OUTROS, OU FALTA O REGISTRO A QUE ELE SE LIGA: NADA FOI "
                          "GRAVADO.");
  if (code == QLatin1String("-625") || tem("NOT NULL"))
    return QStringLiteral("FALTA UM VALOR QUE O BANCO DE DADOS EXIGE: NADA FOI GRAVADO. PREENCHA OS CAMPOS E TENTE "
                          "DE NOVO.");
  if (code == QLatin1String("-297") || tem("CHECK constraint"))
    return QStringLiteral("UM VALOR FOI RECUSADO PELAS REGRAS DO BANCO DE DADOS: NADA FOI GRAVADO. CONFIRA OS VALORES "
                          "E TENTE DE NOVO.");
  if (tem("database is locked") || tem("database table is locked"))
    return QStringLiteral("O ARQUIVO DE DADOS ESTÁ EM USO POR OUTRO PROGRAMA: FECHE-O E TENTE DE NOVO.");
  if (code == QLatin1String("-551") || tem("readonly") || tem("read-only") || tem("no permission"))
    return QStringLiteral("SEM PERMISSÃO PARA GRAVAR NO BANCO DE DADOS: CONFIRA AS PERMISSÕES DO ARQUIVO E DA PASTA.");
  if (tem("malformed") || tem("not a database") || tem("not a valid database") || tem("corrupt") ||
      tem("wrong page type") || tem("unsupported on-disk structure"))
    return QStringLiteral("O ARQUIVO DO BANCO DE DADOS ESTÁ DANIFICADO OU NÃO É UM BANCO DE DADOS: RESTAURE UMA "
                          "CÓPIA DE SEGURANÇA.");
  if (tem("disk is full") || tem("No space left") || tem("database or disk is full"))
    return QStringLiteral("O DISCO ESTÁ CHEIO: LIBERE ESPAÇO E TENTE DE NOVO.");
  if (tem("I/O error") || tem("unable to open database"))
    return QStringLiteral("NÃO FOI POSSÍVEL LER OU GRAVAR O ARQUIVO DO BANCO DE DADOS: CONFIRA O DISCO E A PASTA DOS "
                          "DADOS.");
  if (code == QLatin1String("-204") || tem("no such table") || tem("no such column") || tem("Table unknown") ||
      tem("Column unknown"))
    return QStringLiteral("O BANCO DE DADOS NÃO TEM UMA TABELA OU COLUNA QUE O PROGRAMA USA: ABRA O PROGRAMA DE NOVO "
                          "PARA ATUALIZAR O BANCO; SE CONTINUAR, CHAME O SUPORTE.");
  return QStringLiteral("O BANCO DE DADOS RECUSOU A OPERAÇÃO (CÓDIGO %1): NADA DELA FOI GRAVADO. TENTE DE NOVO; SE O "
                        "ERRO VOLTAR, CHAME O SUPORTE (OS DETALHES ESTÃO NO REGISTRO DO PROGRAMA).")
      .arg(code.isEmpty() ? QStringLiteral("?") : code);
}

}  // namespace

Error engineError(const QString& nativeCode, const QString& text, const QString& suffix) {
  const Error::Kind kind = errorKind(nativeCode, text);
  const QString detail = text + suffix;
  qWarning("Banco de dados (%s): %s", qPrintable(nativeCode), qPrintable(detail));
  if (kind == Error::Kind::ConnectionLost) ++g_quedas;
  return Error(engineText(nativeCode.trimmed(), text, kind), kind, detail);
}

QString connectionLostText() {
  return QStringLiteral(
      "A LIGAÇÃO COM O SERVIDOR DO BANCO DE DADOS CAIU: O QUE ESTAVA SENDO GRAVADO NÃO FOI GRAVADO. VERIFIQUE O "
      "SERVIDOR E A REDE E TENTE DE NOVO: O PROGRAMA SE LIGA DE NOVO AO SERVIDOR ASSIM QUE ELE RESPONDER.");
}

QString connectionLostReadText() {
  return QStringLiteral(
      "A LIGAÇÃO COM O SERVIDOR DO BANCO DE DADOS CAIU: OS DADOS NÃO PUDERAM SER LIDOS (NADA FOI GRAVADO). VERIFIQUE "
      "O SERVIDOR E A REDE E TENTE DE NOVO: O PROGRAMA SE LIGA DE NOVO AO SERVIDOR ASSIM QUE ELE RESPONDER.");
}

QString partlyCommittedText() {
  return QStringLiteral(
      "A LIGAÇÃO COM O SERVIDOR DO BANCO DE DADOS CAIU NO FIM DA GRAVAÇÃO, QUANDO ELA JÁ ESTAVA CONFIRMADA EM PARTE: "
      "ELA NÃO SE PERDE E NÃO DEVE SER FEITA DE NOVO. O QUE FALTA DELA SERÁ CONCLUÍDO NA PRÓXIMA VEZ QUE O PROGRAMA "
      "FOR ABERTO EM QUALQUER ESTAÇÃO (OU QUANDO UMA ESTAÇÃO CHEGAR A ESTES DADOS). VERIFIQUE O SERVIDOR E A REDE.");
}

QString commitUnknownText() {
  return QStringLiteral(
      "A LIGAÇÃO COM O SERVIDOR DO BANCO DE DADOS CAIU NO FIM DA GRAVAÇÃO, E NÃO FOI POSSÍVEL SABER SE ELA CHEGOU A "
      "SER CONFIRMADA: NA PRÓXIMA VEZ QUE O PROGRAMA FOR ABERTO EM QUALQUER ESTAÇÃO, ELA SERÁ CONCLUÍDA POR INTEIRO OU "
      "DESFEITA POR INTEIRO. CONFIRA O QUE FICOU GRAVADO ANTES DE FAZÊ-LA DE NOVO. VERIFIQUE O SERVIDOR E A REDE.");
}

bool mayHaveCommitted(const Error& e) {
  return e.kind() == Error::Kind::ConnectionLost && (e.text() == partlyCommittedText() || e.text() == commitUnknownText());
}

QString firebirdErrorText(const ISC_STATUS* status) {
  char buf[512];
  const ISC_STATUS* pvector = status;
  QString text;
  while (fb_interpret(buf, sizeof buf, &pvector)) {
    if (!text.isEmpty()) text += QLatin1Char(' ');
    text += QString::fromLocal8Bit(buf);
  }
  return text;
}

bool onServer(const QString& database) {
  const QString d = database.trimmed();
  const qsizetype colon = d.indexOf(QLatin1Char(':'));
  return colon > 1 && !d.startsWith(QLatin1Char('/')) && !d.startsWith(QLatin1Char('.'));
}

void setServerWait(int ms) { g_serverWaitMs = ms < 0 ? 0 : ms; }
int serverWait() { return g_serverWaitMs; }

void setServerWaitRunner(ServerWaitRunner runner) { g_runner = std::move(runner); }

void runWaitingForServer(bool onServer, const std::function<void()>& f) { aoServidor(onServer, f); }

ServerCallEnd lastServerCallEnd() { return t_fimDoTrabalho; }

SaveScope::SaveScope() { ++t_gravando; }
SaveScope::~SaveScope() { --t_gravando; }

bool anyOnServer(const QVector<Connection*>& connections) {
  return std::any_of(connections.begin(), connections.end(), [](const Connection* c) { return c && c->onServer(); });
}

isc_db_handle attachmentOf(Connection& c) {
  if (c.driver() != Connection::Driver::Firebird || !c.isOpen())
    throw Error(QStringLiteral("Conexão fechada: ") + c.name());
  const QVariant h = c.qt().driver()->handle();
  if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
    throw Error(QStringLiteral("Conexão sem acesso à transação: ") + c.name());
  return *static_cast<const isc_db_handle*>(h.constData());
}

ServerWait::ServerWait(const QVector<Connection*>& connections) {
  const int ms = g_serverWaitMs;
  if (ms <= 0) return;
  std::vector<isc_db_handle> handles;
  for (Connection* c : connections)
    if (c && c->onServer() && c->isOpen()) handles.push_back(attachmentOf(*c));
  if (!handles.empty()) m_id = Watch::instance().add(std::move(handles), std::chrono::milliseconds(ms));
}

namespace {
// a call of this thread was cut for outliving the wait since this was last
// cleared: what failed then is not tried again at once
thread_local bool t_cortada = false;
// the last statement run in a transaction of its own failed to start it
thread_local bool t_naoIniciou = false;
}  // namespace

ServerWait::~ServerWait() {
  if (m_id && Watch::instance().remove(m_id)) {
    t_cortada = true;
    ++t_cortes;
  }
}

bool ServerWait::cut() const { return m_id && Watch::instance().cut(m_id); }

struct Interrupcao::Estado {
  std::mutex m;
  std::vector<isc_db_handle> handles;
  bool pedida = false;
  bool dada = false;  // a cancel went to the handles held now
  void cancela() {
    for (isc_db_handle h : handles) {
      ISC_STATUS_ARRAY st{};
      fb_cancel_operation(st, &h, fb_cancel_raise);
    }
    dada = dada || !handles.empty();
  }
};

Interrupcao::Interrupcao() : m(std::make_unique<Estado>()) {}
Interrupcao::~Interrupcao() = default;

void Interrupcao::liga(const QVector<Connection*>& connections) {
  std::vector<isc_db_handle> handles;
  for (Connection* c : connections)
    if (c && c->driver() == Connection::Driver::Firebird && c->isOpen()) handles.push_back(attachmentOf(*c));
  const std::lock_guard<std::mutex> l(m->m);
  m->handles = std::move(handles);
  m->dada = false;
  if (m->pedida) m->cancela();
}

void Interrupcao::desliga() {
  std::vector<isc_db_handle> handles;
  bool dada = false;
  {
    const std::lock_guard<std::mutex> l(m->m);
    handles = std::exchange(m->handles, {});
    dada = std::exchange(m->dada, false);
  }
  if (!dada) return;
  // a cancel that met no statement waits for the next call: a question
  // about the attachment takes it, not the rollback or the detach
  for (isc_db_handle h : handles) {
    ISC_STATUS_ARRAY st{};
    const char item = isc_info_attachment_id;
    char resposta[32];
    isc_database_info(st, &h, 1, &item, sizeof resposta, resposta);
  }
}

void Interrupcao::interrompe() {
  const std::lock_guard<std::mutex> l(m->m);
  m->pedida = true;
  m->cancela();
}

void Interrupcao::rearma() {
  const std::lock_guard<std::mutex> l(m->m);
  m->pedida = false;
}

AttachmentWait::AttachmentWait(isc_db_handle h) {
  const int ms = g_serverWaitMs;
  if (ms > 0 && h) m_id = Watch::instance().add({h}, std::chrono::milliseconds(ms));
}

AttachmentWait::~AttachmentWait() {
  if (m_id) Watch::instance().remove(m_id);
}

void prepareEmbedded(const QString& lockFolder) {
  if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) return;
  QDir().mkpath(lockFolder);
  qputenv("FIREBIRD_LOCK", QDir(lockFolder).absolutePath().toLocal8Bit());
}

QByteArray parametrosSysdba(const QString& password) {
  const QByteArray usuario("SYSDBA");
  const QByteArray senha = password.toUtf8().left(255);
  QByteArray dpb;
  dpb.append(char(isc_dpb_version1));
  dpb.append(char(isc_dpb_user_name)).append(char(usuario.size())).append(usuario);
  dpb.append(char(isc_dpb_password)).append(char(senha.size())).append(senha);
  return dpb;
}

void startEngine(const QString& file, const QString& password) {
  const QByteArray nome = file.toUtf8();
  const QByteArray dpb = parametrosSysdba(password);
  ISC_STATUS_ARRAY st{};
  isc_db_handle h = 0;
  if (!isc_attach_database(st, 0, nome.constData(), &h, short(dpb.size()), dpb.constData()))
    isc_detach_database(st, &h);
}

bool databaseOpens(const QString& database, const QString& password) {
  const QByteArray nome = database.toUtf8();
  QByteArray dpb = parametrosSysdba(password);
  if (onServer(database) && serverWait() > 0) {
    const qint32 segundos = qMax(1, (serverWait() + 999) / 1000);
    dpb.append(char(isc_dpb_connect_timeout)).append(char(4));
    for (int i = 0; i < 4; ++i) dpb.append(char((segundos >> (8 * i)) & 0xFF));
  }
  ISC_STATUS_ARRAY st{};
  isc_db_handle h = 0;
  if (isc_attach_database(st, 0, nome.constData(), &h, short(dpb.size()), dpb.constData())) return false;
  isc_detach_database(st, &h);
  return true;
}

bool createDatabase(const QString& path, const QString& password, QString* error) {
  QString quotedPath = path;
  quotedPath.replace(QLatin1Char('\''), QLatin1String("''"));
  QString quotedPwd = password;
  quotedPwd.replace(QLatin1Char('\''), QLatin1String("''"));
  const QByteArray sql = (QStringLiteral("CREATE DATABASE '") + quotedPath +
                          QStringLiteral("' USER 'SYSDBA' PASSWORD '") + quotedPwd +
                          QStringLiteral("' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252"))
                             .toUtf8();
  ISC_STATUS_ARRAY status{};
  isc_db_handle handle = 0;
  isc_tr_handle tr = 0;
  if (isc_dsql_execute_immediate(status, &handle, &tr, 0, sql.constData(), 3, nullptr)) {
    if (error) *error = firebirdErrorText(status);
    return false;
  }
  isc_detach_database(status, &handle);
  return true;
}

bool dropDatabase(const QString& path, const QString& password, QString* error) {
  const QByteArray file = path.toUtf8();
  const QByteArray dpb = parametrosSysdba(password);
  ISC_STATUS_ARRAY status{};
  isc_db_handle handle = 0;
  if (isc_attach_database(status, 0, file.constData(), &handle, short(dpb.size()), dpb.constData()) ||
      isc_drop_database(status, &handle)) {
    if (error) *error = firebirdErrorText(status);
    if (handle) {
      ISC_STATUS_ARRAY ignore{};
      isc_detach_database(ignore, &handle);
    }
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- kept statements

struct KeptStatements {
  // a shape of statement per kind of read: a few dozen in a session;
  // past this many (texts built with many values) they start over
  static constexpr int kMost = 256;
  QHash<QString, std::shared_ptr<fb::Statement>> statements;
  // The read-only transaction the reads share (0: none yet). Each start
  // of a transaction writes the database's header page, and on a database
  // that waits for the disk at every write (as installations do) that was
  // most of a read's time; a window's opening reads a few dozen times.
  // Read committed, each read still sees what every workstation has
  // committed, and the engine starts it already committed, so keeping it
  // holds no old versions back. It is renewed after a while all the same,
  // and ended before the statements' shape may change and at the close.
  isc_tr_handle readTr = 0;
  std::chrono::steady_clock::time_point readSince;
  static constexpr std::chrono::seconds kReadRenewal{2};
  // whether the database has the table of the writes' marks (-1: not
  // asked)
  int marks = -1;

  void endRead() {
    if (!readTr) return;
    ISC_STATUS_ARRAY ignore{};
    if (isc_commit_transaction(ignore, &readTr)) isc_rollback_transaction(ignore, &readTr);
    readTr = 0;
  }
  ~KeptStatements() {
    statements.clear();
    endRead();
  }

  static KeptStatements& of(Connection& c) {
    if (!c.m_kept) c.m_kept = std::make_unique<KeptStatements>();
    return *c.m_kept;
  }
};

fb::Statement& keptStatement(Connection& c, const QString& sql, isc_tr_handle& tr) {
  KeptStatements& k = KeptStatements::of(c);
  auto& slot = k.statements[sql];
  if (slot) return *slot;
  try {
    slot = fb::prepare(attachmentOf(c), tr, sql);
  } catch (...) {
    k.statements.remove(sql);
    throw;
  }
  if (k.statements.size() > KeptStatements::kMost) {
    // keep the one asked for, which the caller is about to run
    std::shared_ptr<fb::Statement> keep = slot;
    k.statements.clear();
    k.statements.insert(sql, keep);
    return *keep;
  }
  return *slot;
}

namespace {

// The part's own row, and its number given back, in one plain statement;
// and the last whole write's row dropped by another. Plain statements only:
// a server that loses a workstation in the middle of a two-phase write
// whose statements ran EXECUTE STATEMENT crashes as it undoes it.
const QString kMarcaDaParte = QStringLiteral("insert into %1 (TRANSACAO) values (current_transaction) returning TRANSACAO");
const QString kMarcaAnterior = QStringLiteral("delete from %1 where TRANSACAO = :ANTERIOR");

}  // namespace

NoLimboResolution::NoLimboResolution() : m_before(t_semResolucao) { t_semResolucao = true; }
NoLimboResolution::~NoLimboResolution() { t_semResolucao = m_before; }

bool hasWriteMarks(Connection& c) {
  KeptStatements& k = KeptStatements::of(c);
  if (k.marks < 0) k.marks = c.hasTable(writeMarkTable()) ? 1 : 0;
  return k.marks == 1;
}

quint64 storeWriteMark(Connection& c, isc_tr_handle& tr) {
  // taken out now: a second write under way on the connection drops
  // nothing the first one does
  const quint64 anterior = c.lastWholeMark();
  c.setLastWholeMark(0);
  const isc_db_handle db = attachmentOf(c);
  if (anterior > 0)
    fb::execute(db, tr, keptStatement(c, kMarcaAnterior.arg(writeMarkTable()), tr),
                Params{{QStringLiteral("ANTERIOR"), qint64(anterior)}}, fb::Nulls::Variant);
  const QVariantList r = fb::executeReturning(db, tr, keptStatement(c, kMarcaDaParte.arg(writeMarkTable()), tr), {});
  if (r.isEmpty() || r.first().isNull()) throw Error(QStringLiteral("Marca da gravação sem número: ") + c.name());
  return r.first().toULongLong();
}

void writeMarkEnded(Connection& c, quint64 mark, bool whole) {
  if (whole) c.setLastWholeMark(mark);
}

bool Connection::resolveLimbo() {
  if (!m_limboResolver || t_semResolucao) return false;
  const auto agora = std::chrono::steady_clock::now();
  // a write in limbo that cannot be ended now is not asked about at every
  // statement
  if (m_limboInutil != std::chrono::steady_clock::time_point{} && agora - m_limboInutil < std::chrono::seconds(1))
    return false;
  bool terminou = false;
  {
    const NoLimboResolution dentro;
    try {
      terminou = m_limboResolver();
    } catch (const Error&) {
      terminou = false;
    }
  }
  m_limboInutil = terminou ? std::chrono::steady_clock::time_point{} : agora;
  return terminou;
}

namespace {

// Read only, read committed: nothing to wait for, and the engine starts
// such a transaction already committed, so it costs little and holds no
// old versions back.
const char kReadTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                         isc_tpb_nowait};

// Statements that change the tables' shape: a statement kept from before
// would still read the old one.
bool changesMetadata(const QString& sql) {
  const QString s = sql.trimmed();
  for (const char* verb : {"alter", "create", "drop", "recreate"})
    if (s.startsWith(QLatin1String(verb), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

// Runs work(db, tr) in a transaction of its own on the connection's
// attachment (tpb empty: the engine's default), committed after it and
// rolled back when anything fails.
template <typename Work>
auto inOwnTransaction(Connection& c, const char* tpb, short tpbLength, Work work) {
  const ServerWait wait(c);
  isc_db_handle db = attachmentOf(c);
  isc_tr_handle tr = 0;
  ISC_STATUS_ARRAY status{};
  t_naoIniciou = false;
  if (isc_start_transaction(status, &tr, 1, &db, tpbLength, tpb)) {
    t_naoIniciou = true;
    throw fb::statusError(status);
  }
  const auto rollback = [&] {
    ISC_STATUS_ARRAY ignore{};
    isc_rollback_transaction(ignore, &tr);
  };
  try {
    auto out = work(db, tr);
    if (isc_commit_transaction(status, &tr)) {
      const Error e = fb::statusError(status);
      rollback();
      throw e;
    }
    return out;
  } catch (...) {
    if (tr) rollback();
    throw;
  }
}

template <typename F>
auto Connection::outraVez(F f) -> decltype(f()) {
  t_cortada = false;
  try {
    return f();
  } catch (const Error& e) {
    if (e.kind() != Error::Kind::ConnectionLost || t_cortada || !m_onServer || m_inTransaction || m_inMulti > 0)
      throw;
  }
  // the lost connection is opened again (the loss was counted as it was
  // told) and what failed runs on the new one
  reopenIfLost();
  return f();
}

QVector<QVariantList> Connection::read(const QString& sql, const Params& params,
                                       QSharedPointer<const QStringList>* columns) {
  try {
    return aoServidor(m_onServer, [&] {
      if (m_inTransaction) return leia(sql, params, columns);
      return outraVez([&] { return leia(sql, params, columns); });
    });
  } catch (const Error& e) {
    throw comoLeitura(e);
  }
}

QVector<QVariantList> Connection::leia(const QString& sql, const Params& params,
                                       QSharedPointer<const QStringList>* columns) {
  if (m_driver != Driver::Firebird) throw Error(QStringLiteral("Leitura sem Firebird: ") + m_name);
  if (!m_inTransaction) reopenIfLost();
  if (m_inTransaction) throw Error(QStringLiteral("Leitura avulsa dentro de uma transação: ") + m_name);
  if (sql.contains(QLatin1String("MON$"), Qt::CaseInsensitive)) {
    // the monitoring tables are a snapshot taken once a transaction: a
    // kept one would go on showing the first
    return inOwnTransaction(*this, kReadTpb, short(sizeof kReadTpb), [&](isc_db_handle db, isc_tr_handle& tr) {
      fb::Statement& st = keptStatement(*this, sql, tr);
      QVector<QVariantList> rows = fb::select(db, tr, st, params, fb::Nulls::AsQtDriver);
      if (columns) *columns = st.columns;
      return rows;
    });
  }
  const ServerWait wait(*this);
  isc_db_handle db = attachmentOf(*this);
  KeptStatements& k = KeptStatements::of(*this);
  const auto now = std::chrono::steady_clock::now();
  if (k.readTr && now - k.readSince > KeptStatements::kReadRenewal) k.endRead();
  if (!k.readTr) {
    ISC_STATUS_ARRAY status{};
    if (isc_start_transaction(status, &k.readTr, 1, &db, short(sizeof kReadTpb), kReadTpb)) {
      k.readTr = 0;
      throw fb::statusError(status);
    }
    k.readSince = now;
  }
  try {
    fb::Statement& st = keptStatement(*this, sql, k.readTr);
    // a row of a write left in limbo: read again once it is ended (read
    // committed, the same transaction sees how)
    QVector<QVariantList> rows =
        retryAfterLimbo(*this, [&] { return fb::select(db, k.readTr, st, params, fb::Nulls::AsQtDriver); });
    if (columns) *columns = st.columns;
    return rows;
  } catch (...) {
    // whatever failed, the next read starts afresh
    if (m_kept) m_kept->endRead();
    throw;
  }
}

int Connection::write(const QString& sql, const Params& params) {
  return aoServidor(m_onServer, [&] { return escrevendo(sql, params); });
}

int Connection::escrevendo(const QString& sql, const Params& params) {
  if (m_driver != Driver::Firebird) throw Error(QStringLiteral("Comando sem Firebird: ") + m_name);
  if (m_inTransaction) throw Error(QStringLiteral("Comando avulso dentro de uma transação: ") + m_name);
  reopenIfLost();
  // tried again only where the transaction could not even start: nothing
  // of the statement reached the server
  t_cortada = false;
  try {
    return escreve(sql, params);
  } catch (const Error& e) {
    if (e.kind() != Error::Kind::ConnectionLost || t_cortada || !t_naoIniciou || !m_onServer) throw;
  }
  reopenIfLost();
  return escreve(sql, params);
}

int Connection::escreve(const QString& sql, const Params& params) {
  // the engine's default: snapshot, write, waiting (a transaction of its
  // own each time: one begun before a write in limbo was ended would not
  // see how it ended)
  return retryAfterLimbo(*this, [&] {
    return inOwnTransaction(*this, nullptr, 0, [&](isc_db_handle db, isc_tr_handle& tr) {
      return fb::execute(db, tr, keptStatement(*this, sql, tr), params, fb::Nulls::AsQtDriver);
    });
  });
}

// ---------------------------------------------------------------- Connection

Connection::Connection(const QString& name, Driver driver)
    : m_name(name),
      m_qtName(name + QLatin1Char('#') + QString::number(g_counter.fetchAndAddRelaxed(1))),
      m_driver(driver) {}

Connection::~Connection() {
  close();
  // no copy of its own left for the removal to find
  m_qt = QSqlDatabase();
  if (QSqlDatabase::contains(m_qtName)) QSqlDatabase::removeDatabase(m_qtName);
}

QSqlDatabase Connection::qt() const { return m_qt; }

bool Connection::lost() const {
  return m_driver == Driver::Firebird && (m_lost || (m_onServer && isOpen() && m_lossesSeen != g_quedas.load()));
}

void Connection::reopenIfLost() {
  if (m_driver != Driver::Firebird) return;
  if (!m_lost) {
    if (!m_onServer || m_lossesSeen == g_quedas.load() || !isOpen()) return;
    m_lost = true;
  }
  if (m_inTransaction || m_inMulti > 0) return;
  const QString banco = m_database;
  try {
    open(banco, m_password);
  } catch (const Error& e) {
    m_lost = true;
    qWarning("A ligação com %s não pôde ser refeita: %s", qPrintable(banco), qPrintable(e.text()));
    throw Error(connectionLostText(), Error::Kind::ConnectionLost, e.detail().isEmpty() ? e.text() : e.detail());
  }
  qInfo("A ligação com %s foi refeita", qPrintable(banco));
}

bool endLeftoverBackupLock(const QString& file, const QString& password) {
  Connection c(QStringLiteral("FimDaTrava"));
  c.open(file, password);
  return endLeftoverBackupLock(c);
}

bool endLeftoverBackupLock(Connection& c) {
  const QString file = c.database();
  // Two records say a database is locked for a copy: the state in its
  // header (0 normal, 1 locked, 2 merging), which the engine changes as it
  // locks and merges, and the backup mode in RDB$FILES (flag 64), which
  // BEGIN and END BACKUP write in their own transaction and commit after
  // that work. A process killed between the two leaves them apart: locked
  // without the mode (END BACKUP then refuses: "not in the physical backup
  // mode", and so does nbackup -N), or the mode without the lock (a merge
  // the next open finished, or ended but not committed: the next copy's
  // BEGIN BACKUP then refuses, "already in the physical backup mode").
  const int estado =
      scalar(c, QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE")).value_or(QVariant(0)).toInt();
  const bool modo = scalar(c, QStringLiteral("select count(*) from RDB$FILES where bin_and(RDB$FILE_FLAGS, 64) <> 0"))
                        .value_or(QVariant(0))
                        .toInt() > 0;
  if (estado == 0 && !modo) {
    // a delta beside a file in its normal state is what a copy cut short
    // between its steps left (the engine reads it only while locked or
    // merging): gone, so that nothing takes it for changes of the file
    if (!c.onServer() && QFile::exists(file + QStringLiteral(".delta"))) QFile::remove(file + QStringLiteral(".delta"));
    return false;
  }
  try {
    // the mode written again first: on a locked file BEGIN BACKUP changes
    // nothing else, and END BACKUP can then merge
    if (estado != 0 && !modo) execute(c, QStringLiteral("alter database begin backup"));
    execute(c, QStringLiteral("alter database end backup"));
  } catch (const Error& e) {
    throw Error(QStringLiteral("O BANCO DE DADOS %1 FICOU TRAVADO POR UMA CÓPIA DE SEGURANÇA INTERROMPIDA E A TRAVA "
                               "NÃO PÔDE SER DESFEITA. NÃO APAGUE NEM MOVA O ARQUIVO %1.delta: ELE GUARDA AS "
                               "ÚLTIMAS ALTERAÇÕES. VERIFIQUE SE HÁ ESPAÇO NO DISCO E SE A PASTA DO BANCO PODE SER "
                               "GRAVADA, E ABRA O PROGRAMA DE NOVO. (%2)")
                    .arg(file, e.text()));
  }
  return true;
}

namespace {

// The server of a database named host[/port]:path.
QString servidorDe(const QString& database) { return database.trimmed().section(QLatin1Char(':'), 0, 0); }

// Whether the server of the database answers within the bound: the
// driver's own connection has none (the client library's connection
// time-out, which it cannot set, is minutes long), so a connection of the
// client library's with the bound as its time-out is made first and
// dropped. Only a time-out counts: any other failure is the driver's to
// tell as it always has.
bool servidorResponde(const QString& database, const QString& password, int ms) {
  const QByteArray nome = database.toUtf8();
  const qint32 segundos = qMax(1, (ms + 999) / 1000);
  QByteArray dpb = parametrosSysdba(password);
  dpb.append(char(isc_dpb_connect_timeout)).append(char(4));
  for (int i = 0; i < 4; ++i) dpb.append(char((segundos >> (8 * i)) & 0xFF));
  ISC_STATUS_ARRAY st{};
  isc_db_handle h = 0;
  const auto inicio = std::chrono::steady_clock::now();
  if (!isc_attach_database(st, 0, nome.constData(), &h, short(dpb.size()), dpb.constData())) {
    isc_detach_database(st, &h);
    return true;
  }
  return std::chrono::steady_clock::now() - inicio < std::chrono::milliseconds(segundos * 1000 - 500);
}

}  // namespace

namespace {

// The server of a database named host[/port]:path, as the user is told it:
// "127.0.0.1, PORTA 3051".
QString nomeDoServidor(const QString& database) {
  const QString s = servidorDe(database);
  const qsizetype barra = s.indexOf(QLatin1Char('/'));
  if (barra < 0) return s;
  return s.left(barra) + QStringLiteral(", PORTA ") + s.mid(barra + 1);
}

// Why a server's database did not open, in the user's words: its server
// named, the engine's own text left to the log.
Error naoAbriu(const QString& database, const QString& codigo, const QString& texto) {
  const QString servidor = nomeDoServidor(database);
  const QString arquivo = database.mid(database.indexOf(QLatin1Char(':')) + 1).trimmed();
  auto tem = [&texto](const char* t) { return texto.contains(QLatin1String(t), Qt::CaseInsensitive); };
  qWarning("O banco de dados %s não abriu (%s): %s", qPrintable(database), qPrintable(codigo), qPrintable(texto));
  // a route that takes the connection and closes it (a port forward or a
  // relay with nothing behind it) is a server out of reach as much as one
  // that does not answer
  if (errorKind(codigo, texto) == Error::Kind::ConnectionLost || codigo.trimmed() == QLatin1String("-923") ||
      tem("connection rejected by remote interface"))
    return Error(QStringLiteral("NÃO FOI POSSÍVEL LIGAR AO SERVIDOR DO BANCO DE DADOS (%1): ELE NÃO ESTÁ LIGADO OU A "
                               "REDE NÃO CHEGA ATÉ ELE. VERIFIQUE O SERVIDOR E A REDE E ABRA O PROGRAMA DE NOVO.")
                     .arg(servidor),
                 Error::Kind::ConnectionLost, texto);
  if (tem("user name and password"))
    return Error(QStringLiteral("O SERVIDOR DO BANCO DE DADOS (%1) RECUSOU A SENHA DO SYSDBA: CONFIRA Firebird/Senha NO "
                                "reppelm.ini DESTA ESTAÇÃO.")
                     .arg(servidor),
                 Error::Kind::Other, texto);
  if (tem("denied by server administrator"))
    return Error(QStringLiteral("O SERVIDOR DO BANCO DE DADOS (%1) NÃO PERMITE ABRIR %2: A PASTA DOS DADOS DEVE ESTAR "
                                "EM DatabaseAccess, NO firebird.conf DO SERVIDOR.")
                     .arg(servidor, arquivo),
                 Error::Kind::Other, texto);
  if (tem("No such file") || tem("I/O error"))
    return Error(QStringLiteral("O BANCO DE DADOS %2 NÃO FOI ENCONTRADO NO SERVIDOR (%1), OU O SERVIDOR NÃO PODE LER A "
                                "SUA PASTA: CONFIRA O ARQDIR.TXT E A PASTA DOS DADOS NO SERVIDOR.")
                     .arg(servidor, arquivo),
                 Error::Kind::Other, texto);
  return Error(QStringLiteral("O BANCO DE DADOS %2 NÃO PÔDE SER ABERTO NO SERVIDOR (%1): %3")
                   .arg(servidor, arquivo, engineText(codigo.trimmed(), texto, Error::Kind::Other)),
               Error::Kind::Other, texto);
}

}  // namespace

namespace {

// The number the server gave the attachment (MON$ATTACHMENT_ID), asked
// once it is open: 0 where it cannot be told.
quint64 numeroDaLigacao(const QSqlDatabase& d) {
  const QVariant h = d.driver()->handle();
  if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle))) return 0;
  isc_db_handle db = *static_cast<const isc_db_handle*>(h.constData());
  char item = char(isc_info_attachment_id);
  char resposta[32] = {};
  ISC_STATUS_ARRAY st{};
  if (isc_database_info(st, &db, 1, &item, short(sizeof resposta), resposta) || resposta[0] != isc_info_attachment_id)
    return 0;
  const short n = short(isc_vax_integer(resposta + 1, 2));
  if (n <= 0 || n > 8) return 0;
  return quint64(isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(resposta + 3), n));
}

// Qt SQL (6.4) keeps its table of drivers behind a flag that is not
// thread-safe: threads making their first connections at the same instant
// each register its clean-up, and at the program's end the clean-up then
// registers itself again for ever (the exit spins in QApplication's
// destructor). The table is made once, by one thread, before any
// connection is made.
void preparaDrivers() {
  static std::once_flag feito;
  std::call_once(feito, [] { (void)QSqlDatabase::drivers(); });
}

}  // namespace

void Connection::open(const QString& database, const QString& password) {
  fecha();
  const bool servidor = m_driver == Driver::Firebird && db::onServer(database);
  preparaDrivers();
  if (!m_qt.isValid())
    m_qt = QSqlDatabase::addDatabase(m_driver == Driver::Firebird ? QStringLiteral("QIBASE") : QStringLiteral("QSQLITE"),
                                     m_qtName);
  QSqlDatabase d = m_qt;
  d.setDatabaseName(database);
  if (m_driver == Driver::Firebird) {
    d.setUserName(QStringLiteral("SYSDBA"));
    d.setPassword(password);
  }
  aoServidor(servidor, [&] {
    if (servidor && serverWait() > 0 && !servidorResponde(database, password, serverWait())) {
      ++t_cortes;  // waited the whole bound, as a call cut for it
      throw Error(QStringLiteral("O SERVIDOR DO BANCO DE DADOS (%1) NÃO RESPONDEU EM %2 SEGUNDOS: VERIFIQUE SE ELE ESTÁ "
                                 "LIGADO E SE A REDE CHEGA ATÉ ELE, E ABRA O PROGRAMA DE NOVO (O TEMPO DE ESPERA É "
                                 "Firebird/TempoLimite, NO reppelm.ini).")
                      .arg(nomeDoServidor(database))
                      .arg(qMax(1, (serverWait() + 999) / 1000)),
                  Error::Kind::ConnectionLost, database);
    }
    if (d.open()) {
      m_attachmentId = servidor ? numeroDaLigacao(d) : 0;
      return;
    }
    const QString text = errorText(d.lastError());
    if (servidor) throw naoAbriu(database, d.lastError().nativeErrorCode(), text);
    // the engine's English and the machine's path go to the log: the user
    // is told the file and why, in words
    const QString codigo = d.lastError().nativeErrorCode().trimmed();
    qWarning("O banco de dados %s não abriu (%s): %s", qPrintable(database), qPrintable(codigo), qPrintable(text));
    throw Error(QStringLiteral("Não foi possível abrir o banco de dados %1: %2")
                    .arg(QFileInfo(database).fileName(), engineText(codigo, text, errorKind(codigo, text))),
                Error::Kind::Other, text);
  });
  if (database != m_database) m_lastWholeMark = 0;
  m_database = database;
  m_password = password;
  m_onServer = m_driver == Driver::Firebird && db::onServer(database);
  m_lost = false;
  m_lossesSeen = g_quedas.load();
  ++m_generation;
}

void Connection::close() {
  fecha();
  m_lost = false;
}

void Connection::fecha() {
  ++m_epoch;
  if (!m_qt.isValid()) return;
  QSqlDatabase d = m_qt;
  if (d.isOpen()) {
    aoServidor(m_onServer, [&] {
      const ServerWait wait(*this);
      // freed while their attachment is still there
      m_kept.reset();
      if (m_inTransaction) d.rollback();
      d.close();
    });
  }
  m_kept.reset();
  m_inTransaction = false;
  m_onServer = false;
}

bool Connection::isOpen() const { return m_qt.isValid() && m_qt.isOpen(); }

void Connection::begin() {
  if (m_inTransaction) throw Error(QStringLiteral("Transação já iniciada em ") + m_name);
  aoServidor(m_onServer, [&] {
    reopenIfLost();
    outraVez([&] {
      QSqlDatabase d = qt();
      ++m_epoch;
      const ServerWait wait(*this);
      if (!d.transaction()) throw errorOf(d.lastError());
    });
  });
  m_inTransaction = true;
}

void Connection::commit() {
  QSqlDatabase d = qt();
  m_inTransaction = false;
  ++m_epoch;
  aoServidor(m_onServer, [&] {
    const ServerWait wait(*this);
    if (!d.commit()) throw errorOf(d.lastError());
  });
}

void Connection::rollback() {
  QSqlDatabase d = qt();
  m_inTransaction = false;
  ++m_epoch;
  aoServidor(m_onServer, [&] {
    const ServerWait wait(*this);
    if (!d.rollback()) throw errorOf(d.lastError());
  });
}

namespace {

// A read that can go through the connection's kept read (Connection::read):
// Firebird, no transaction of the connection open, a plain select (a
// generator's value is left to the driver's transaction).
bool leituraAvulsa(const Connection& c, const QString& sql) {
  if (c.driver() != Connection::Driver::Firebird || c.inTransaction() || !c.isOpen()) return false;
  const QString s = sql.trimmed();
  return s.startsWith(QLatin1String("select"), Qt::CaseInsensitive) &&
         !s.contains(QLatin1String("gen_id"), Qt::CaseInsensitive) &&
         !s.contains(QLatin1String("next value"), Qt::CaseInsensitive);
}

}  // namespace

bool Connection::canReadAlone(const QString& sql) const { return leituraAvulsa(*this, sql); }

bool Connection::hasTable(const QString& table) {
  const QString sql = QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :N");
  if (leituraAvulsa(*this, sql)) return !read(sql, {{QStringLiteral("N"), table.toUpper()}}).isEmpty();
  Query q(*this);
  if (m_driver == Driver::Sqlite) {
    q.prepare(QStringLiteral("select 1 from sqlite_master where type = 'table' and upper(name) = :N"));
  } else {
    q.prepare(QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :N"));
  }
  q.bind(QStringLiteral("N"), table.toUpper()).exec();
  return q.next();
}

bool Connection::hasColumn(const QString& table, const QString& column) {
  return columns(table).contains(column.toUpper());
}

QStringList Connection::columns(const QString& table) {
  QStringList out;
  if (m_driver == Driver::Sqlite) {
    const QSqlRecord rec = qt().record(table);
    for (int i = 0; i < rec.count(); ++i) out << rec.fieldName(i).toUpper();
    return out;
  }
  const QString sql = QStringLiteral(
      "select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :N order by RDB$FIELD_POSITION");
  if (leituraAvulsa(*this, sql)) {
    for (const QVariantList& r : read(sql, {{QStringLiteral("N"), table.toUpper()}})) out << r.value(0).toString().trimmed();
    return out;
  }
  Query q(*this, sql);
  q.bind(QStringLiteral("N"), table.toUpper()).exec();
  while (q.next()) out << q.qt().value(0).toString().trimmed();
  return out;
}

QStringList Connection::tables() {
  QStringList out;
  if (m_driver == Driver::Sqlite) {
    for (const QString& t : qt().tables()) out << t.toUpper();
    return out;
  }
  const QString sql = QStringLiteral(
      "select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null "
      "order by RDB$RELATION_NAME");
  if (leituraAvulsa(*this, sql)) {
    for (const QVariantList& r : read(sql, {})) out << r.value(0).toString().trimmed();
    return out;
  }
  Query q(*this, sql);
  q.exec();
  while (q.next()) out << q.qt().value(0).toString().trimmed();
  return out;
}

// ---------------------------------------------------------------- parameters

ParsedSql parseNamedParameters(const QString& sql) {
  ParsedSql out;
  out.text.reserve(sql.size());
  const qsizetype n = sql.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = sql.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      // string literal or quoted name, with doubled quotes inside
      const QChar quote = c;
      out.text += c;
      ++i;
      while (i < n) {
        out.text += sql.at(i);
        if (sql.at(i) == quote) {
          if (i + 1 < n && sql.at(i + 1) == quote) {
            out.text += sql.at(i + 1);
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      continue;
    }
    if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
      while (i < n && sql.at(i) != QLatin1Char('\n')) out.text += sql.at(i++);
      continue;
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
      const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
      const qsizetype stop = end < 0 ? n : end + 2;
      out.text += sql.mid(i, stop - i);
      i = stop;
      continue;
    }
    if (c == QLatin1Char(':') && i + 1 < n && isIdentStart(sql.at(i + 1))) {
      qsizetype j = i + 1;
      while (j < n && isIdentPart(sql.at(j))) ++j;
      out.order << sql.mid(i + 1, j - i - 1).toUpper();
      out.text += QLatin1Char('?');
      i = j;
      continue;
    }
    out.text += c;
    ++i;
  }
  return out;
}

// ---------------------------------------------------------------- Query

Query::Query(Connection& c)
    : m_c(c), m_q(c.qt()), m_generation(c.generation()), m_driverFloat(c.driver() == Connection::Driver::Firebird) {}

bool Query::leitura() const {
  return !m_c.inTransaction() && m_sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}

Query::Query(Connection& c, const QString& sql) : Query(c) { prepare(sql); }

void Query::prepare(const QString& sql) {
  m_sql = sql;
  try {
    aoServidor(m_c.onServer(), [&] {
      if (m_c.inTransaction()) return prepara();
      m_c.reopenIfLost();
      m_c.outraVez([&] { prepara(); });
    });
  } catch (const Error& e) {
    throw leitura() ? comoLeitura(e) : e;
  }
}

void Query::prepara() {
  const QString& sql = m_sql;
  if (m_generation != m_c.generation()) {
    // the driver's statement belongs to the attachment it was made on
    m_q = QSqlQuery(m_c.qt());
    m_generation = m_c.generation();
  }
  m_parsed = parseNamedParameters(sql);
  m_values.clear();
  m_columnsKnown = false;
  m_names.reset();
  m_singleKnown = false;
  m_q.finish();
  m_q.setForwardOnly(true);
  const ServerWait wait(m_c);
  if (m_c.m_kept && changesMetadata(sql)) m_c.m_kept.reset();
  if (!m_q.prepare(m_parsed.text)) throw errorOf(m_q.lastError(), QStringLiteral("\n") + sql);
  m_prepared = true;
}

Query& Query::bind(const QString& name, const QVariant& value) {
  QVariant v = value;
  if (v.typeId() == QMetaType::QString && !v.isNull()) v = core::win1252Safe(v.toString());
  m_values.insert(name.toUpper(), v);
  return *this;
}

Query& Query::bindNull(const QString& name, QMetaType::Type type) {
  m_values.insert(name.toUpper(), QVariant(QMetaType(type)));
  return *this;
}

Query& Query::bindBlobText(const QString& name, const QString& text) {
  m_values.insert(name.toUpper(), core::toWin1252(text));
  return *this;
}

Query& Query::exec() {
  aoServidor(m_c.onServer(), [&] { executa(); });
  return *this;
}

void Query::executa() {
  if (!m_prepared) throw Error(QStringLiteral("Comando sem texto"));
  if (!m_c.inTransaction()) {
    try {
      m_c.reopenIfLost();
    } catch (const Error& e) {
      throw leitura() ? comoLeitura(e) : e;
    }
  }
  for (int i = 0; i < m_parsed.order.size(); ++i) {
    const auto it = m_values.constFind(m_parsed.order.at(i));
    if (it == m_values.constEnd())
      throw Error(QStringLiteral("Parâmetro sem valor: ") + m_parsed.order.at(i));
    m_q.bindValue(i, *it);
  }
  m_columnsKnown = false;
  m_names.reset();
  m_singleKnown = false;
  m_fetched = false;
  try {
    const auto roda = [&] {
      if (m_generation != m_c.generation()) {
        // prepared before the connection was opened again: prepared on
        // the new attachment
        const QHash<QString, QVariant> valores = m_values;
        prepara();
        m_values = valores;
        for (int i = 0; i < m_parsed.order.size(); ++i) m_q.bindValue(i, m_values.value(m_parsed.order.at(i)));
      }
      const ServerWait wait(m_c);
      retryAfterLimbo(m_c, [&] {
        if (!m_q.exec()) throw errorOf(m_q.lastError());
      });
    };
    // a read that met a connection lost while idle runs again on a new one
    if (leitura()) m_c.outraVez(roda);
    else roda();
  } catch (const Error& e) {
    throw leitura() ? comoLeitura(e) : e;
  }
}

bool Query::next() {
  try {
    return aoServidor(m_c.onServer(), [&] { return proxima(); });
  } catch (const Error& e) {
    throw leitura() ? comoLeitura(e) : e;
  }
}

bool Query::proxima() {
  const ServerWait wait(m_c);
  if (m_q.next()) {
    m_fetched = true;
    return true;
  }
  // a fetch that failed (a lost server, a value that does not fit) is no
  // end of the rows: taken for one, a failing statement read as an empty
  // answer
  if (m_q.lastError().isValid()) {
    const Error e = errorOf(m_q.lastError());
    // a row of a write in limbo met before any was read: the statement
    // runs again once that write is ended
    if (e.kind() != Error::Kind::Limbo || m_fetched || !m_c.resolveLimbo()) throw e;
    if (!m_q.exec()) throw errorOf(m_q.lastError());
    if (m_q.next()) {
      m_fetched = true;
      return true;
    }
    if (m_q.lastError().isValid()) throw errorOf(m_q.lastError());
  }
  return false;
}

bool Query::first() {
  return aoServidor(m_c.onServer(), [&] { return m_q.first(); });
}

QSharedPointer<const QStringList> Query::columnNames() const {
  if (!m_names) {
    const QSqlRecord rec = m_q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i).toUpper();
    m_names = QSharedPointer<const QStringList>::create(std::move(names));
  }
  return m_names;
}

int Query::indexOf(const QString& field) const {
  if (!m_columnsKnown) {
    m_columns.clear();
    const QSharedPointer<const QStringList> names = columnNames();
    // the first of two columns of one name, as a walk from the left finds it
    for (int i = names->size() - 1; i >= 0; --i) m_columns.insert(names->at(i), i);
    m_columnsKnown = true;
  }
  if (const auto it = m_columns.constFind(field); it != m_columns.constEnd()) return *it;
  const int i = m_columns.value(field.toUpper(), -1);
  // kept under the caller's spelling too, so that the next row finds it at once
  m_columns.insert(field, i);
  return i;
}

double singleAsDecimal(double value) {
  // A FLOAT column holds a single-precision number: 1234.56 comes back as
  // 1234.5600585938. Its shortest decimal form is what was stored.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf - 1, static_cast<float>(value));
  if (r.ec != std::errc()) return value;
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

std::optional<QVariant> Query::raw(const QString& field) const {
  if (!m_q.isValid()) return std::nullopt;
  const int i = indexOf(field);
  if (i < 0) return std::nullopt;
  QVariant v = m_q.value(i);
  if (v.isNull()) return std::nullopt;
  if (isSingle(i)) return QVariant(singleAsDecimal(v.toDouble()));
  return v;
}

bool Query::isSingle(int i) const {
  if (!m_driverFloat) return false;
  if (!m_singleKnown) {
    const QSqlRecord rec = m_q.record();
    m_single.resize(rec.count());
    for (int c = 0; c < rec.count(); ++c) m_single[c] = (rec.field(c).typeID() & ~1) == SQL_FLOAT;
    m_singleKnown = true;
  }
  return i >= 0 && i < m_single.size() && m_single[i];
}

QVariant Query::valueAt(int i) const {
  QVariant v = m_q.value(i);
  if (v.isNull()) return v;
  if (isSingle(i)) return QVariant(singleAsDecimal(v.toDouble()));
  if (v.typeId() == QMetaType::QByteArray) {
    // the driver reads each blob into a buffer of 16 KB: rows kept (a
    // thousand items) must not keep a buffer each
    const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
    if (b.capacity() > 2 * b.size() + 64) return QVariant(QByteArray(b.constData(), b.size()));
  }
  return v;
}

int Query::toInt(const QString& field, int def) const {
  const auto v = raw(field);
  if (!v) return def;
  bool ok = false;
  const int r = v->toInt(&ok);
  if (ok) return r;
  const double d = v->toDouble(&ok);
  return ok ? static_cast<int>(d) : def;
}

qint64 Query::toInt64(const QString& field, qint64 def) const {
  const auto v = raw(field);
  if (!v) return def;
  bool ok = false;
  const qint64 r = v->toLongLong(&ok);
  return ok ? r : def;
}

double Query::toDouble(const QString& field, double def) const {
  const auto v = raw(field);
  if (!v) return def;
  bool ok = false;
  const double r = v->toDouble(&ok);
  return ok ? r : def;
}

core::Money Query::toMoney(const QString& field, core::Money def) const {
  const auto v = raw(field);
  if (!v) return def;
  bool ok = false;
  const double r = v->toDouble(&ok);
  return ok ? core::Money::fromDouble(r) : def;
}

QString Query::toText(const QString& field, const QString& def) const {
  const auto v = raw(field);
  if (!v) return def;
  if (v->typeId() == QMetaType::QByteArray) return core::fromWin1252(v->toByteArray());
  return v->toString();
}

QDate Query::toDate(const QString& field) const {
  const auto v = raw(field);
  if (!v) return {};
  if (v->typeId() == QMetaType::QDateTime) return v->toDateTime().date();
  return v->toDate();
}

QByteArray Query::toBlob(const QString& field) const {
  const auto v = raw(field);
  return v ? v->toByteArray() : QByteArray();
}

QString Query::toBlobText(const QString& field) const {
  return core::fromWin1252(toBlob(field));
}

// ---------------------------------------------------------------- helpers

std::optional<QVariant> scalar(Connection& c, const QString& sql) {
  if (leituraAvulsa(c, sql)) {
    // no transaction of its own to start (and write the header page for)
    const QVector<QVariantList> rows = c.read(sql, {});
    if (rows.isEmpty() || rows.first().isEmpty() || rows.first().first().isNull()) return std::nullopt;
    return rows.first().first();
  }
  Query q(c, sql);
  q.exec();
  if (!q.next()) return std::nullopt;
  QVariant v = q.qt().value(0);
  if (v.isNull()) return std::nullopt;
  return v;
}

void execute(Connection& c, const QString& sql) {
  Query q(c, sql);
  q.exec();
}

}  // namespace db
