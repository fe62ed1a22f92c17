#pragma once
#include <QString>
#include <QStringList>
#include <QPair>
#include <QVector>
#include <functional>

#include "platform/db/Db.h"

// Work over several databases is committed in two phases: every database
// first keeps it ready to commit (prepared, recording the others), then
// each commits it in turn, in the order they prepared. A process that dies
// between the phases leaves its part in each prepared database "in limbo":
// the rows it wrote can no longer be read ("record from transaction N is
// stuck in limbo"), and neither the engine nor a server ends it by itself.
// Recovery ends each such transaction the way its commit had gone, decided
// once from what every database keeps of it: committed where a database
// committed it or was caught inside its own commit, rolled back where no
// database had got that far.
//
// Whether a database committed its part is told by what the part itself
// stored: before the first phase every part writes, in its own
// transaction, a row naming that transaction (writeMarkTable()), so the
// part is committed exactly where its row can be read. The engine's
// inventory of transactions is no proof: a server that outlives a
// workstation undoes the whole of its unprepared part and then records
// that transaction as committed. A part in limbo shows whether its write
// stored such rows (its own row is there, in limbo); one that did not (an
// earlier version's, or a database without the table yet) is decided by
// the inventory on a file of this machine; on a server, whose inventory
// cannot tell, by the order of the phases (a part that ended before a part
// still prepared committed; one after them never prepared).
//
// The engine's repair service (gfix -two_phase, its Services API) reads the
// same records, but it waits behind a commit still between its phases (for
// good, when the commit belongs to the thread that asks), fails for every
// transaction when one of their databases cannot be reached (as a
// server's own databases, named by the workstations as host/port:path), and
// when it has no advice, which is the case of a commit that never got to any
// database, its own rollback commits. So the records are read here, with
// reads that never wait, and each part is ended in its own database alone.
namespace db {

// A transaction in limbo in one database: its part in every database it
// spanned, in the order they prepared, with the state each database keeps.
struct LimboTransaction {
  enum class State {
    Limbo,       // prepared, not yet committed
    Committed,   // committed there
    RolledBack,  // rolled back there
    Unknown,     // that database could not be reached
    NoRecord,    // that database keeps no record of the transaction
    // in limbo there with its record gone: caught inside its own commit,
    // which erases the record before it marks the transaction committed
    LimboNoRecord,
  };
  struct Part {
    QString path;  // the database as the committing process named it
    quint64 id = 0;
    State state = State::NoRecord;
  };

  quint64 id = 0;  // in the database it was found in
  QVector<Part> parts;
};

enum class LimboOutcome { Commit, Rollback, Leave };

// The table of those rows, in each of the three databases (made by the
// start where missing), and the statements that make it, in this order.
QString writeMarkTable();
QStringList writeMarkCreation();

// How the transaction's commit had gone, and so what ends it: a part
// committed anywhere, or one caught inside its own commit, means commit
// (the second phase begins only once every part prepared); so does a part
// without a record that a later one shows was prepared (a part's record
// goes with its commit). A part rolled back, or one without a record that
// was never prepared (none after it prepared), means rollback. When every
// part is prepared and none committed, the commit never got to any
// database, and it is rolled back, where the engine leaves the choice to
// whoever asks. When a part could not be reached and nothing else tells,
// the outcome is unknown: left.
LimboOutcome limboOutcome(const LimboTransaction& t);

// The ids the engine holds in limbo in the connection's database (its
// transaction inventory). Throws Error.
QVector<quint64> limboIds(Connection& c);

// Transactions (writes) counted once, whichever of their databases they
// were met in.
struct LimboRecovery {
  int committed = 0;
  int rolledBack = 0;
  // Could not be ended: their outcome could not be told, or the engine
  // refused. Their rows stay unreadable.
  int left = 0;
  // One line per transaction and what was done with it, for the log.
  QStringList details;
  // Why something was left, in words for the user (the engine's text kept).
  QStringList problems;
  // The writes ended in every database: each part's database (as the
  // connection given names it) and transaction, and how.
  struct Ended {
    QVector<QPair<QString, quint64>> parts;
    bool committed = false;
  };
  QVector<Ended> ended;
  bool nothing() const { return committed == 0 && rolledBack == 0 && left == 0; }
};

// Ends every transaction in limbo in the connections' databases (open,
// outside a transaction of their own) by its outcome, each part in its own
// database through its connection. The parts are the installation's own
// databases, matched by name or file name: a database elsewhere (where a
// copied installation's original lies) is never opened, and a part none
// of them is stays unknown. A server's database that another workstation
// named otherwise (localhost for 127.0.0.1, a relay's port) is matched by
// the database itself: through the connections given, where the part of
// the database the write was found in shows how that workstation named
// this server (its other parts so named, of a file open here on the same
// server, are those files); else its server is asked, under that name,
// which file it is. Every line of what is decided and done goes to
// log as it happens, before the next part is ended. A transaction that a
// live connection still holds (another workstation, or another thread of
// this program, between its own two phases) is not in limbo: left to it.
// Every connection's database looked at even when another fails. A write
// it commits in every database leaves no row of its parts behind.
// decided: the writes whose own process had sent their second phase (the
// write cut there, ended by that process itself), each by its parts'
// database (as the connection given names it) and transaction: one whose
// parts are all prepared is committed, as that process had decided.
LimboRecovery recoverLimbo(const QVector<Connection*>& connections,
                           const std::function<void(const QString&)>& log = {},
                           const QVector<QPair<QString, quint64>>& decided = {});

// Where a recovery no caller asked for (a write that finishes its own
// commit, cut in its second phase) writes down what it decides: set by
// the program once it knows its folder.
void setRecoveryLog(std::function<void(const QString&)> log);
const std::function<void(const QString&)>& recoveryLog();

}  // namespace db
