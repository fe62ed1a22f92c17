#pragma once
#include <QDate>

#include "reports/Relatorio.h"

// The contact persons whose birthday falls in a period.
namespace reports::analises {

// Every contact of every day from the start to the end (the start alone
// when it is after the end), dated in that day's year, with its owner:
// the customer's name + " - CLI", the manufacturer's + " - REP", or "NÃO
// ENCONTRADO" (a group's contact, or an owner that is gone). By date, then
// name. One statement per table.
QVector<Coluna> colunasAniversarios();
QVector<Linha> aniversariantes(Contexto& c, const QDate& inicio, const QDate& fim);

}  // namespace reports::analises
