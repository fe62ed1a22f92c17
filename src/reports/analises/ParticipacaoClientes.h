#pragma once
#include <QDate>
#include <QList>

#include "reports/Relatorio.h"

// The active customers (or their groups) ranked by their share of the value
// of the period's orders that are not cancelled.
namespace reports::analises {

struct PerguntaParticipacaoClientes {
  QDate inicio, fim;
  int regiao = 0, vendedor = 0, representada = 0, segmento = 0;
  QList<int> classes;  // only these classes' items count
  bool semIpi = false;
  bool porGrupo = false;   // a customer in a group counts as its group
  bool semZerados = false; // rows without value are neither ranked nor listed
  bool porNome = false;    // listed by name instead of by rank
};

// A row per customer that passes the customer filters (active, region,
// salesperson, segment), or per group of such a customer: a group row then
// sums the orders of every member. Orders of statuses 0 to 2 count,
// narrowed by the order's salesperson and manufacturer. Rank 1 is the
// largest share; equal shares by name. Value summed exactly.
QVector<Coluna> colunasParticipacaoClientes();
QVector<Linha> participacaoClientes(Contexto& c, const PerguntaParticipacaoClientes& p);

}  // namespace reports::analises
