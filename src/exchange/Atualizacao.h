#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "data/Copia.h"
#include "data/DataModule.h"
#include "data/InstallFiles.h"
#include "exchange/Proprios.h"
#include "exchange/Remoto.h"

// Both ends of a salesperson-installation update over the cloud update
// folder: the office's sending (data file, database copies, stamps) and the
// receiving installation's check at start, checked replacement of its
// databases from the cloud copies and taking of the stamp.
namespace exchange::atualizacao {

// The folders an update touches, on this machine.
struct Pastas {
  QString nuvem;              // the cloud update folder
  data::copia::Bancos bancos; // the installation's databases
  QString pastaTransferencia; // where DatAtuLoc.txt lives
};
Pastas pastasDe(const data::ArqDir& a);

// --- sending

// Writes the update: the data file (GERAL/GERAL.Txt or VEN<nnn>/VEN<nnn>.Txt,
// replacing only the file of that name), the database copies (the transfer
// database; the main and local ones too for a general update) made through
// the backup routine and renamed in the cloud folder once complete, then
// DatAtu.txt, last, so that nobody takes an update still being written; and
// DatAtuLoc.txt here. Returns the texts of copies that failed: then
// neither the data file nor the stamps are written, and the folder offers
// what it offered before. Throws Falha when the folder cannot be made or a
// file cannot be written.
QStringList enviaAtualizacao(data::DataModule& dm, const Pastas& p, const remoto::Envio& e, const QDateTime& agora,
                             const QString& senha, const remoto::Progresso& progresso = {});

// Copies of the databases into the root of the cloud folder, each renamed
// there once complete; the texts of the copies that failed. A copy of the
// transfer database alone into a folder that holds the general update's
// copies copies them all again, so that the general update there stays of
// one moment.
QStringList copiaParaNuvem(const Pastas& p, const QVector<data::DbKind>& bancos, const QString& senha);

// The active salespeople by name as 046 lists them: "007 - NOME".
QStringList itensVendedores(db::Connection& transferencia);
// The salesperson's code from such an item (0 when it starts with no number).
int codigoDoItem(const QString& item);
// A salesperson's e-mail; empty when none.
QString emailDoVendedor(db::Connection& transferencia, int codigo);

// --- receiving

enum class Oferta { Nada, Geral, Vendedor };
struct Verificacao {
  Oferta oferta = Oferta::Nada;
  QString senhaGeral;   // line 2 of GERAL/GERAL.Txt ("SEM SENHA": none)
  bool mesmoDia = false; // the stamps share the day, not the time
};
// What the cloud folder offers a salesperson's installation: the general
// panel when GERAL.Txt is newer than the local stamp (or the stamps share
// the day but not the time), the salesperson panel when DatAtu.txt is
// newer. Nothing on the office's installation.
Verificacao verificaAtualizacao(const Pastas& p, bool souPreposto);

// The local stamp: first line of DatAtuLoc.txt; 25/05/2000 00:00:00 when
// missing or unreadable.
QDateTime carimboLocal(const Pastas& p);

// A replacement of databases of this installation by the cloud's copies,
// prepared and not yet done: each copy copied beside its database and
// checked, this installation's own settings (the exchange server's CONREM
// row 1, its users' mail settings CONFEMAIL) and its own documents and
// customers (exchange::proprios) carried into it. Nothing live is touched.
struct Preparo {
  data::copia::Restauracao restauracao;
  proprios::Levados levados;    // for the user to be told once it is done
  proprios::Contagem semOrigem; // documents and customers that go with it: asked first
};

// Prepares the replacement, with connections of its own (any thread).
// Throws data::copia::Falha (nothing prepared is left) when the folder's
// set was cut or is still being synced (its mark, as a restore reads it),
// its copies of the databases asked for are not of one moment (a later
// sending replaced some of them alone), a copy is missing, half-synced or
// damaged, or what this installation keeps of its own cannot be written
// into it.
Preparo preparaDaNuvem(const Pastas& p, const QVector<data::DbKind>& bancos, const QString& senha);
// Puts the prepared copies in the places of the live databases, the old
// files kept as <name>.anterior, the program's connections to them closed
// meanwhile and opened again (the windows' thread). Throws
// data::copia::Falha with the databases as they were.
void trocaDaNuvem(data::DataModule& dm, const Preparo& preparo);
// A prepared replacement given up: its copies removed.
void desisteDaNuvem(const Preparo& preparo);

// Asked, when the replacement would lose documents or customers of this
// installation stored before the origin was kept (how many of each kind),
// whether to go on; false keeps everything as it is.
using AceitaPerda = std::function<bool(const proprios::Contagem& semOrigem)>;

// The three steps in one, on this thread: what was carried, or nullopt
// when aceitaPerda kept everything as it is. Throws as they do.
std::optional<proprios::Levados> substituiDaNuvem(data::DataModule& dm, const Pastas& p,
                                                  const QVector<data::DbKind>& bancos,
                                                  const AceitaPerda& aceitaPerda = {});

// Takes the update: DatAtu.txt copied over DatAtuLoc.txt.
void tomaCarimbo(const Pastas& p);

// Marks the installation a salesperson's: position 38 of firm 1's own
// settings string.
void marcaPreposto(db::Connection& local);

// "ATUALIZAR GERAL": the password (unless "SEM SENHA") as typed.
bool senhaGeralConfere(const QString& senhaGeral, const QString& digitada);
// "ATUALIZAR VENDEDOR": VENSEN's password of the salesperson, as typed;
// true when the salesperson has none.
bool senhaVendedorConfere(db::Connection& transferencia, int vendedor, const QString& digitada);

}  // namespace exchange::atualizacao
