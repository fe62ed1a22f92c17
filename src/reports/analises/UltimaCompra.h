#pragma once
#include <QDate>
#include <QStringList>
#include <optional>

#include "reports/Relatorio.h"

// Who bought in a period, with the date of the last purchase: once per
// customer (the list and its simple sheet), or per manufacturer with the
// customers' and the manufacturers' totals (the sheet of every company).
namespace reports::analises {

struct PerguntaUltimaCompra {
  QDate inicio, fim;
  int representada = 0, vendedor = 0, regiao = 0, grupo = 0;
  std::optional<int> situacao;  // none: every situation but 1 and 3 in the sheet of every company
  QStringList cidades;          // the active customers of these cities only
  int limiteDias = 0;           // orders (or, per company, customers) older than this many days stay out
  QDate hoje = QDate::currentDate();
  bool fantasiaCliente = false, fantasiaRepresentada = false;
};

// One row per customer with a kept order of the period: not cancelled
// (CANCELADO up to 3), of an active manufacturer, of the salesperson on
// both the order and the customer. The last purchase is the latest order
// date, then the highest number; its manufacturer is that order's. By name.
QVector<Coluna> colunasUltimaCompra();
QVector<Linha> ultimaCompra(Contexto& c, const PerguntaUltimaCompra& p);

// The sheet of every company: the columns (set in c.colunas) are code,
// name, total, group, region, city, state, then one date column per active
// manufacturer in decreasing order of its total in the period (its heading
// the name and the total); the rows, customers in decreasing order of their
// total, equal totals by code. Totals leave cancelled orders out, the
// dates do not; the manufacturer filter empties the other date columns.
QVector<Linha> ultimaCompraPorRepresentada(Contexto& c, const PerguntaUltimaCompra& p);

}  // namespace reports::analises
