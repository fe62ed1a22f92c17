#pragma once
#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "data/DataModule.h"
#include "exchange/Proprios.h"

// Keeping salespeople's installations up to date through the cloud update
// folder: the office writes a salesperson's (or the general) data file, the
// stamp DatAtu.txt and copies of the databases there; the salesperson's
// installation compares the stamp with its own DatAtuLoc.txt and imports
// its file. Both sides meet only in that folder. No widgets: windows and
// the main window call these.
namespace exchange::remoto {

// --- stamps: "dd/MM/yyyyHH:mm:ss", in that fixed pattern, never the locale's
QString carimbo(const QDateTime& quando);
// The stamp at the start of a line; nullopt when it is not one.
std::optional<QDateTime> leCarimbo(const QString& linha);
// Writes a one-line stamp file (Windows-1252, CR LF). Throws Falha.
void gravaCarimbo(const QString& arquivo, const QDateTime& quando);

inline const QString kDatAtu = QStringLiteral("DatAtu.txt");
inline const QString kDatAtuLoc = QStringLiteral("DatAtuLoc.txt");

// "VEN007" for salesperson 7, the whole code above 999 ("VEN1234") so that
// no two salespeople share a folder; "GERAL" for 0.
QString pastaDoVendedor(int vendedor);
// The data file's path under the cloud folder: <pasta>/<pasta>.Txt
// ("GERAL/GERAL.Txt").
QString arquivoDeDados(const QString& nuvem, int vendedor);

using Progresso = std::function<void(const QString& l1, const QString& l2)>;

// What goes into a salesperson's file.
struct Envio {
  int vendedor = 0;            // 0: the general update
  QDate inicio, fim;           // the orders' period (order date)
  bool soPedidos = false;      // "Enviar somente os pedidos"
  bool todosClientes = false;  // "Quero enviar todos os clientes"
};

// The salesperson's records: customers (unless soPedidos), the period
// record and the orders of the period with their notes, discounts and
// items. Orders never calculated (no value) are left out.
void escreveDadosVendedor(db::Connection& principal, const Envio& e, QIODevice& saida,
                          const Progresso& progresso = {});

// The general file: the stamp, then VENSEN row 999's password ("SEM SENHA"
// without one; no second line without the row).
void escreveGeral(db::Connection& transferencia, const QDateTime& quando, QIODevice& saida);

// --- the receiving side

struct Importacao {
  bool achou = false;     // the file was there
  bool concluida = false; // read to the end (and deleted), or ended at a period without orders
  QString erro;           // why it stopped, for the user
  int clientes = 0, pedidos = 0, itens = 0, descontos = 0, descartados = 0, eliminados = 0;
  proprios::Levados levados;
};

// Of this installation's orders stored before the origin was kept
// (data::origem), never sent nor received, how many importing the file
// would delete that it does not bring back as they are (the same lines):
// those of the salesperson in the file's period and those whose numbers it
// carries. Such an order may have been typed here: the import asks first.
// The orders made here are never deleted (see importaArquivo).
int pedidosSemOrigemEliminados(db::Connection& principal, const QString& arquivo, int vendedor);
// Of this installation's customers stored before the origin was kept, how
// many the file's customers of the same codes would replace by others (the
// same number under another code in the file is the same customer; those
// this installation's documents name move to new codes instead). Such a
// customer may have been registered here: the import asks first.
int clientesSemOrigemSubstituidos(data::DataModule& dm, const QString& arquivo);

// Imports a data file into the main database: each customer (with its
// memos) and each order header (with its note and the deletion of the
// stored order) in one transaction; a record that cannot be applied is
// dropped and leaves the stored rows as they were. The file is deleted
// once read to the end. Any thread. This installation's own documents and
// customers are never lost to it: a document the file brings back as the
// office received it is replaced by that copy, one whose number an order of
// the file takes moves to a new number, a customer registered here or named
// by those documents that the file's customer of the same code would
// replace by another moves to a new code with what is its own (levados says
// which).
Importacao importaArquivo(data::DataModule& dm, const QString& arquivo, int vendedor,
                          const Progresso& progresso = {});

// What the user is told once an import ended without an error: a record
// dropped is said with the count, never hidden behind the success alone.
QString fimDaImportacao(const Importacao& res);

}  // namespace exchange::remoto
