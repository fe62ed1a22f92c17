#pragma once
#include <QDate>
#include <QVariantMap>
#include <QVector>

#include "data/DataModule.h"

// The salespeople's debits and credits (DEBCRE): listed by salesperson,
// status and a period of the due or entry date, added as an empty open
// entry of today that the user fills in the grid, changed row by row, and
// deleted. Dates travel as dd/mm/yyyy texts, as the grid edits them.
namespace billing::debcre {

struct Filtro {
  int vendedor = 0;           // 0: all
  int situacao = 0;           // 0 all, 1 open ("N"), 2 settled ("S")
  bool porLancamento = false; // the period on DATLAN instead of DATVEN
  QDate de, ate;              // both valid, or no period
  QString ordem;              // "DATLAN", "DATVEN", "CODVEN"; empty: by ID
};
QVector<QVariantMap> lista(data::DataModule& dm, const Filtro& f);
// A new entry: the next ID, today, no due date, no values, open, no
// salesperson, description " ", order 0. Gives its ID. Throws db::Error.
int inclui(data::DataModule& dm, const QDate& hoje);
// A row edited in the grid, by its ID: the due date (an unreadable one
// leaves it empty), credit, debit, description and status in capitals
// ("N" or "S"; anything else keeps the stored one) and the salesperson.
// Throws db::Error.
void grava(data::DataModule& dm, const QVariantMap& antes, const QVariantMap& depois);
void mudaVendedor(data::DataModule& dm, int id, int vendedor);
void elimina(data::DataModule& dm, int id);
// The question asked before an entry's deletion, from the entry as it is
// stored: "Elimina O ITEM?", with a settled one named as settled (its
// description, value and due date) so it is not taken for an open one.
// Throws db::Error.
QString perguntaEliminacao(data::DataModule& dm, int id);

}  // namespace billing::debcre
