#pragma once
#include <QDate>
#include <QList>

#include "reports/Relatorio.h"

// The customers who ordered in a period, with their whole registry record
// and their last qualifying order.
namespace reports::analises {

struct PerguntaClientesRepresentada {
  QDate inicio, fim;
  int representada = 0;
  QList<int> clientes;  // only these customers (none: every one)
  int limiteDias = 0;   // orders older than this many days stay out
  QDate hoje = QDate::currentDate();
};

// Orders not cancelled (CANCELADO up to 3) of active manufacturers; every
// customer situation. The last order is the latest date, then the highest
// number; the manufacturer's trade name is that order's. An order whose
// customer is gone still lists its code, the record's columns empty. By
// name. One statement per database.
QVector<Coluna> colunasClientesRepresentada();
QVector<Linha> clientesDaRepresentada(Contexto& c, const PerguntaClientesRepresentada& p);

}  // namespace reports::analises
