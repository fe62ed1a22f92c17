#pragma once
#include <QDate>

#include "reports/Relatorio.h"

// The customers who ordered before (or after) a period but not within it,
// with their last order.
namespace reports::analises {

struct PerguntaSemCompras {
  QDate inicio, fim;
  int representada = 0, vendedor = 0, cliente = 0, grupo = 0;
  QString uf;
};

// Active customers (situations 1 to 3 never) with at least one order and
// none dated in the period, both bounds included; the manufacturer and
// salesperson filters narrow the orders that count (and the salesperson,
// the customers too). The last order is the latest date, then the highest
// number; its manufacturer heads the customer's group. Rows by the
// manufacturer's code, then the customer's. One statement per database.
QVector<Coluna> colunasSemCompras();
QVector<Linha> clientesSemCompras(Contexto& c, const PerguntaSemCompras& p);

}  // namespace reports::analises
