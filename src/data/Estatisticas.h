#pragma once

// The engine plans each statement by its indexes' selectivity, which it
// measures only when an index is made or told to. Indexes made on empty
// tables read 0 for ever, and the plans they give at an office's size walk
// whole tables; so the selectivity is measured again where the data
// changes shape, always on connections of their own, off the calling
// thread.
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>

#include "data/DataModule.h"

namespace data::estatisticas {

// Days after which the start measures every index of a database again.
inline constexpr int kDiasValidade = 7;

// Measures again the indexes of those tables (every table's when empty) of
// the database c is open on; one the engine refuses now (another
// workstation altering it) is left for the next time. A whole refresh also
// records its day in the database. Returns the indexes measured. Throws
// db::Error when the catalogue cannot be read. When parar is set between
// two indexes the measuring ends there, and no day is recorded.
int mede(db::Connection& c, const QStringList& tabelas = {}, const std::atomic<bool>* parar = nullptr);

// What a start measures again: every table, when the last whole refresh is
// older than kDiasValidade days or never was (todas set); otherwise the
// tables holding rows with an index never measured. Throws db::Error.
QStringList vencidas(db::Connection& c, bool& todas);

// Of the rows a path wrote (table, rows), the tables that grew by a tenth
// or more of the rows they held when their indexes were last measured, or
// whose indexes were never measured. Throws db::Error.
struct Gravadas {
  QString tabela;
  qint64 linhas = 0;
};
QStringList cresceram(db::Connection& c, const QVector<Gravadas>& gravadas);

// At start: what vencidas finds on the main and transfer databases
// measured on the data module's background worker.
void aoIniciar(DataModule& dm);

// After a path wrote rows (called at its end, also after a failure): the
// tables that cresceram measured on the background worker.
void depoisDeGravar(DataModule& dm, const QVector<Gravadas>& gravadas);

}  // namespace data::estatisticas
