#pragma once
#include <QString>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "data/InstallFiles.h"
#include "data/Schema.h"
#include "platform/db/Db.h"
#include "platform/db/Limbo.h"

class QThreadPool;

namespace data {

// One row that windows hand to each other, as the shared query QCli does:
// the query windows leave it on a document's customer, the main window
// reads it when it reopens the document.
class SharedRow {
 public:
  // Runs the query and keeps its first row (none when it has no rows).
  void load(db::Query& q);
  void clear() { m_rec = QSqlRecord(); }
  bool isEmpty() const { return m_rec.isEmpty(); }
  QVariant value(const QString& field) const;

 private:
  QSqlRecord m_rec;
};

// TDMTab: the three Firebird connections of the program, alive for the whole
// run. Windows build their own queries on these connections.
class DataModule {
 public:
  DataModule();
  ~DataModule();
  DataModule(const DataModule&) = delete;
  DataModule& operator=(const DataModule&) = delete;

  db::Connection& main() { return m_main; }    // QuimbPelm
  db::Connection& trans() { return m_trans; }  // QuimbPelmTransFB
  db::Connection& local() { return m_local; }  // QuimbLocalFB
  db::Connection& connection(DbKind k);

  // Points the connections at the files of ArqDir.txt and connects main,
  // transfer and local, in this order. Main and transfer may be on a
  // server that several workstations share; the local database holds one
  // workstation's scratch tables and settings, so one on a server is
  // refused. Before anything reads them, the writes a program's end left
  // between the two phases of their commit are ended (recuperacao() says
  // how), and then the lock a copy cut short left on a file. Throws
  // db::Error.
  void connect(const ArqDir& arqDir, const QString& password);
  // Starts the database engine on a thread of its own ahead of connect:
  // the first attachment of a process starts the engine (a quarter of the
  // start's connecting), which the start would otherwise wait for after
  // building its window. The local database of this machine attached and
  // let go at once; connect waits for it before it does anything, so a
  // restore it finishes never meets it. Nothing for a local database on a
  // server or missing; a failure is left for connect to meet.
  void preparaMotor(const ArqDir& arqDir, const QString& password);
  // What the last connect found and did with those writes.
  const db::LimboRecovery& recuperacao() const { return m_recuperacao; }
  // What the user is told of a restore that the program's end had cut in
  // the middle of its swap and the last connect finished; empty if none.
  const QString& restauracaoRetomada() const { return m_restauracaoRetomada; }
  // Reopens the local connection on another file (a user's own folder).
  void switchLocal(const QString& windowsPath);

  const QString& password() const { return m_password; }

  // Work on connections of its own (measuring the indexes), run one at a
  // time off the calling thread, in the order given; what is still queued
  // or running is waited for when the data module ends. Any thread may
  // hand work in.
  void emSegundoPlano(std::function<void()> tarefa);
  void esperaSegundoPlano();
  // Set while the module closes: background work that can stop between
  // its steps (the index measuring) stops there.
  const std::atomic<bool>& parando() const { return m_parando; }

  // QCli: the customer row a window leaves for the next.
  SharedRow qcli;
  // Leaves qcli on a customer (empty when the code does not exist).
  void setQCliCustomer(int codigo);

  // The one instance of the run (set by whoever created it).
  static DataModule* instance();
  static void setInstance(DataModule* dm);

 private:
  db::Connection m_main;
  db::Connection m_trans;
  db::Connection m_local;
  QString m_password;
  db::LimboRecovery m_recuperacao;
  QString m_restauracaoRetomada;
  std::unique_ptr<QThreadPool> m_fundo;
  std::mutex m_fundoTrava;
  std::atomic<bool> m_parando{false};
  std::thread m_motor;  // preparaMotor's
  void esperaMotor();
  // Ends the writes in limbo that a statement met (see
  // db::Connection::setLimboResolver): whether it ended any.
  bool resolveLimbo();
  std::mutex m_limboTrava;
};

// What the user is told of a recovery of writes cut between the phases of
// their commit, each write counted once and said whether what it wrote was
// kept; empty when there was none. antes names the moment it was found at
// (a backup, a restore), empty at the start.
QString avisoDeRecuperacao(const db::LimboRecovery& r, const QString& antes = QString());

// Where a recovery's decisions are written as they are taken (the program
// folder's "RecuperacaoGravacoes.log", each line on disk before the next
// part is ended), so that a recovery cut short leaves its trace.
std::function<void(const QString&)> registroDeRecuperacao();
// What the user is told when a line could not be written there (once, at
// the first failure since the last call), empty when every line was; the
// next call starts afresh.
QString registroNaoGravado();

// The global data module, as DMTab.
inline DataModule& DMTab() { return *DataModule::instance(); }

// Converts a database name of ArqDir.txt (Windows path or host:path) to what
// the driver opens.
QString databaseLocation(const QString& arqDirEntry);

// True when a database location (as databaseLocation gives it) names a
// database on a Firebird server (host:path, host/port:path) rather than a
// file of this machine.
bool isServerLocation(const QString& location);

// Points the embedded engine's lock folder into the program folder.
void prepareFirebird();

}  // namespace data
