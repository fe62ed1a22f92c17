#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>
#include <stdexcept>

#include "data/InstallFiles.h"
#include "data/Schema.h"
#include "platform/db/Db.h"
#include "platform/db/Limbo.h"

// Backup and restore of the three databases. A copy is taken while the
// databases are in use (by this program or, on a server, by other
// workstations) with the engine's own backup lock: the engine stops
// writing into the database file and keeps the changes apart until the
// lock is released, so the file copied is a committed state of the
// database; the copy is then made a database of its own and opened before
// it takes its name. A restore checks every file of the backup before it
// touches the live ones, and keeps the live ones aside until the restored
// ones open.
namespace data::copia {

// What went wrong, in Portuguese, ready for the user.
class Falha : public std::runtime_error {
 public:
  explicit Falha(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
  const QString& texto() const { return m_texto; }

 private:
  QString m_texto;
};

// The fixed name of a database's file in a backup folder.
QString nomeNaCopia(data::DbKind k);

// Name of the folder of a copy made at that moment: year, month, day,
// hours and minutes (12 digits).
QString carimbo(const QDateTime& quando);

// The moment a copy takes its folder name from. Tests fix it, since two
// copies meant to land in the same minute cannot rely on the wall clock.
QDateTime agora();
void fixaRelogio(std::function<QDateTime()> relogio);

// The installation's databases as the driver opens them (ArqDir.txt lines
// 1-3); the local one is the installation's, whoever is signed in.
struct Bancos {
  QString principal, transferencia, local;
  const QString& de(data::DbKind k) const;
};
Bancos bancosDe(const data::ArqDir& a);

// The file on this machine that a database location names: the path, or a
// server's path when the server is this machine; empty for a database on
// another machine's server.
QString arquivoLocal(const QString& location);
// Whether a location names a server ("host:path") rather than a file.
bool noServidor(const QString& location);

// Why a file is not a sound database of this system of that kind: it does
// not open, lacks the tables the start needs, or (completa) the engine's
// validation finds damage. nullopt when it is sound. Opens its own
// connection; any thread.
std::optional<QString> problemaDoBanco(const QString& arquivo, data::DbKind k, const QString& senha,
                                       bool completa);

// Whether the engine's validation report names damage: an error count above
// zero, or text that is not a summary of counts. Warnings alone are not.
bool relatoDeDano(const QString& relato);

// One database to copy and the file it becomes.
struct Item {
  data::DbKind banco;
  QString destino;
};
struct Resultado {
  data::DbKind banco;
  QString erro;  // empty: copied
  bool ok() const { return erro.isEmpty(); }
};

// Copies the databases while they are in use: all of them locked together
// (so the copies are of one moment; the writes a program's end left
// between the phases of their commit ended first), copied, released; each
// copy then made a database of its own and opened. Only when every one of
// them is sound do they take their names, as one set: in each folder the
// mark that a copy is in progress is written first, then each file takes
// its name (a file of that name already there is replaced at that moment,
// never before), then the set's mark (nomeDaMarca) naming the files of the
// moment. So a cut leaves the folder with the set before,
// or with a mark no restore takes, or with the new set; a failing database
// leaves the folder as it was and every database is told not copied. What
// a copy cut before its renames left in the folder is removed first. Any
// thread: opens its own connections. travados runs once every database is
// locked, before the files are copied (where a test writes on, to see it
// left out). encerradas, when given, gets what was done with the writes cut
// between their phases, for the user to be told.
QVector<Resultado> copiaBancos(const Bancos& b, const QVector<Item>& itens, const QString& senha,
                               const std::function<void()>& travados = {},
                               db::LimboRecovery* encerradas = nullptr);

// The name of a backup set's mark in its folder.
QString nomeDaMarca();

// The backups of the backup window go each into a folder of their moment
// (carimbo) under the folder the user chose: a backup cut short left its
// partial copies in one of them, where no later backup goes. Removes them
// from every such folder of the root (only folders named as backups name
// them, only files named as their partial copies), once nothing has
// written them for kCopiaParadaSegundos; a folder without a mark is marked
// as cut first, as copiaBancos does in its own folder.
inline constexpr qint64 kCopiaParadaSegundos = 3600;
void removeCopiasCortadas(const QString& raiz);

// The date of the last copy into CONCOP row 1 (the row made when missing).
// Throws db::Error.
void registraDataCopia(db::Connection& main, const QDate& dia);

// A restore from a backup folder: the files it has and the databases it
// lacks.
struct Restauracao {
  struct Arquivo {
    data::DbKind banco;
    QString origem;     // in the backup folder
    QString vivo;       // the live database file
    QString preparado;  // the checked copy beside it, until it replaces it
    QString anterior;   // where the live file is kept aside
  };
  QVector<Arquivo> arquivos;  // every database of the installation
  // The moment the backup holds: its mark's, or for an earlier version's
  // folder its name's (or its newest file's).
  QDateTime momento;
  // The installation's databases, the ones kept included: a write cut
  // between the phases of its commit in a kept one must be ended while the
  // other half it names is still the live file, not the restored one.
  Bancos bancos;
};

// Whether a backup folder holds a set of one moment, as its mark tells:
// not when a copy was cut between its files (the mark says a copy is in
// progress, or an earlier version's copy, which has none, left its partial
// copies beside them) or the mark cannot be read (motivo says why). The
// check every taking of a backup folder's files makes first: the restore's,
// and the update's from the cloud folder.
struct Interrupcao {
  bool marcaIlegivel = false;
  QString motivo;
};
std::optional<Interrupcao> conjuntoInterrompido(const QString& pasta);
// The files of the set of one moment a folder's mark names (nullopt for a
// folder without a sound mark of a whole set: an earlier version's, or one
// cut).
std::optional<QStringList> arquivosDoConjunto(const QString& pasta);

// What a folder restores, in the order main, local, transfer: the three
// databases, of one moment (the files its mark names, or a folder an
// earlier version made, which has no mark), each a readable file. Throws
// Falha, naming the file, when it cannot be restored whole: a file missing,
// one of another moment (a later copy into the folder did not replace it),
// or one that cannot be read; a set that was never one moment (a copy cut
// between its files), a mark that cannot be read, a file that is a link,
// the folder of the live databases itself, or a database on a server
// (restored there).
Restauracao planejaRestauracao(const QString& pasta, const Bancos& b);
// Copies each file of the backup beside its live database and checks the
// copy; the first that is not sound stops the restore with every prepared
// copy removed and the live databases untouched (Falha). Any thread.
void preparaRestauracao(const Restauracao& r, const QString& senha);
// The journal a restore writes (whole, sealed) before the first rename of
// its swap, and where it lies.
QByteArray diarioDe(const Restauracao& r);
QString arquivoDoDiario();

// Replaces the live files by the prepared ones, each live file kept aside,
// and opens the restored ones; first the writes a program's end left
// between the phases of their commit in the live databases are ended, and
// the lock a copy cut short left on them. When a database is still in use, a step
// fails or a restored file does not open, the originals are put back
// (Falha says which). Every connection of the program to them must be
// closed first. Returns what was done with the writes cut between their
// phases, for the user to be told.
db::LimboRecovery substituiBancos(const Restauracao& r, const QString& senha);

// At the start, before the databases open: a swap of a restore (or an
// update from the cloud folder) that the program's end cut in the middle
// is finished (or, when it had failed, put back), and what a restore
// killed before its swap left beside the live files (vivos, this machine's
// database files) is removed. The journal is followed only when it is
// whole and names nothing but vivos and their own names beside them
// (.restaurando, .nuvem, .anterior); one that is not whole was cut before
// any rename. Returns what the user is told, empty when there was nothing
// to finish.
QString retomaRestauracao(const QStringList& vivos);
// Removes the prepared copies of a restore given up.
void descartaPreparados(const Restauracao& r);

}  // namespace data::copia
