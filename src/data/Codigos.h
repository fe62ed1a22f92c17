#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

// Registry codes given once. The code of a deleted customer (salesperson,
// carrier, region...) given to the next new record made it the owner of
// whatever still carried the old code: a document, a title, a mobile
// device's list, a manufacturer's file. Each of these code columns draws its
// new codes from a sequence of the table's own database (outside every
// transaction, so a code drawn is gone whether its record was saved or
// not), moved past every code the table holds: a trigger moves it up to
// every code written by any statement (typed by hand, received), and a
// draw also passes the highest code held (kept from before the sequence).
// Records::nextKey and insertNextKey use it for these columns; every other
// key stays the highest plus one.
namespace data {

class DataModule;

namespace codigos {

// The sequence of the table's code column ("CODIGO_CLIENTE"); empty for a
// column numbered as the highest plus one.
QString sequencia(const QString& tabela, const QString& coluna);

// Every table of such codes, with its column, in the start's order.
const QVector<std::pair<QString, QString>>& tabelas();

// Creates the sequences and their triggers missing from the databases (the start, and an
// installation made by an earlier version): the names made, as
// "main.CODIGO_CLIENTE". One the database refuses is left for the next start.
QStringList garante(DataModule& dm);

}  // namespace codigos
}  // namespace data
