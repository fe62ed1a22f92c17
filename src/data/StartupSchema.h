#pragma once
#include <QString>
#include <functional>

#include "data/DataModule.h"

namespace data {

// A table's, column's or index's name as SQL takes it, in double quotes.
QString quotedIdentifier(const QString& name);

// The tables that later versions added and the program itself creates at
// start, with the columns it adds to older tables. Probing is by the
// databases' own catalogue: a missing table is created, a missing column
// added, and on a complete database nothing changes.
struct StartupSchemaHooks {
  // Plain message box (used once: "VOU CRIAR O HISTÓRICO").
  std::function<void(const QString&)> messageBox{};
  // Runs the purchase history's build, the one step that reads every order
  // item: the program under its busy bar, off the user-interface thread.
  // Given, the build opens a main-database connection of its own (the work
  // may run on any thread); empty, it runs here on the shared connection.
  std::function<void(const std::function<void()>&)> emEspera{};
  // The history's progress, orders done of all, told after each block and
  // from the thread that runs the build.
  std::function<void(int feitos, int total)> progresso{};
};

struct StartupSchemaReport {
  QStringList createdTables;   // "DB.TABLE"
  QStringList addedColumns;    // "TABLE.COLUMN"
  QStringList widenedColumns;  // "DB.TABLE.COLUMN": single precision made double
  bool historyBuilt = false;
};

// Throws db::Error when a creation or alteration fails, or when GRUCLI or
// TAMPRO is missing (they are opened without a fallback).
StartupSchemaReport verificaTabelas(DataModule& dm, const StartupSchemaHooks& hooks = {});

// The single-precision (FLOAT) columns of a database's own tables, as
// "TABLE.COLUMN". Older installations made money columns FLOAT, which keeps
// about seven digits: 200000.01 reads back as 200000.02.
QStringList colunasFloat(db::Connection& c);

// The first step of widening: every FLOAT column of the three databases
// made DOUBLE PRECISION in one transaction over the three, and in each
// database that had any, the sequence ALARGAMENTO_PENDENTE, its comment
// naming the columns ("TABLE.COLUMN,...") whose values are still to be made
// decimal. Returns what it widened ("DB.TABLE.COLUMN"), nothing on
// databases already wide. Expects no widening pending (concluiAlargamento
// first). Throws db::Error.
QStringList alargaColunasFloat(DataModule& dm);

// The second step: in every database with the marker, each value of the
// columns it names made the decimal the narrow column was read as, and the
// marker dropped, in one transaction over the three; so a widening stopped
// between the steps is finished once, at the next start. Returns the
// columns rewritten ("DB.TABLE.COLUMN"), nothing when none was pending.
// Throws db::Error.
QStringList concluiAlargamento(DataModule& dm);

// The index of that name made by the statement when the database lacks it;
// one that cannot be made now (the table in use) is left for the next call.
void garanteIndice(DataModule& dm, DbKind banco, const char* nome, const char* criacao);

// The indexes the order reports' periods read by (order, billing,
// scheduling and cancellation dates, an order's invoices) and the finance lists read by (due and payment dates,
// a title's instalments, an instalment's cheques and payments), made when
// missing; one that cannot be made now is left for the next start.
void garanteIndicesRelatorios(DataModule& dm);

struct IndiceDoInicio {
  DbKind banco;
  const char* nome;
  const char* criacao;
};
// Every index the start makes when missing, in no particular order.
QVector<IndiceDoInicio> indicesDoInicio();

// MontaHistoricoClientes: fills HISCLI from every order item in place of
// what it held, one statement per block of orders (porBloco of them) and
// the whole in one transaction; every item takes a number, one whose order
// is missing leaving a gap. marcaPendente names a sequence dropped in the
// same transaction (the start's mark of a history still to be built).
// Throws db::Error.
inline constexpr int kPedidosPorBloco = 20000;
void montaHistoricoClientes(db::Connection& main, const std::function<void(int feitos, int total)>& progresso = {},
                            int porBloco = kPedidosPorBloco, const QString& marcaPendente = QString());

// The creation statement of a start-up table, or an empty string.
QString startupCreateStatement(const QString& table);
// Names of the tables the start-up creates, in check order.
QStringList startupTables();

struct StartupTableSource {
  DbKind db;
  QString name;
  QString create;  // empty: a table the databases ship with, never created here
};
// Every start-up table with its database and creation statement.
QVector<StartupTableSource> startupTableSources();

// The tables of one database that the start opens without creating them:
// a file without any of them is not a database of this system.
QStringList tabelasExigidas(DbKind k);

}  // namespace data
