#pragma once
#include <QDate>

#include "reports/analises/Clientes.h"

// The active customers by city and district, each with its last order from
// every active manufacturer (and, when asked, the members of its group).
namespace reports::analises {

struct PerguntaUltimoPedido {
  PerguntaClientes clientes;  // situation 0 is set by the routine
  int representada = 0;       // only this manufacturer's orders
  QDate desde;                // a last order older than this is left out
  bool fantasiaRepresentada = false;
  bool comGrupos = false;
  bool soComHistorico = false;  // only customers with a listed order
};

// The column of the order lines (one line per manufacturer, by its code,
// then the group's members after an empty line); and of the group's name.
inline const QString kLinhasPedidos = QStringLiteral("OBS");
inline const QString kGrupoCliente = QStringLiteral("GRUPO");

// Each customer's last order from a manufacturer is its latest order date,
// then its highest number; date and manufacturer come from that one order.
// Three statements in the main database (customers, orders, group
// members), one in the other (the manufacturers). Rows in city, district
// and name order with the given columns (the two above among them).
QVector<Linha> clientesComUltimoPedido(Contexto& c, const PerguntaUltimoPedido& p, const QVector<Coluna>& colunas);

}  // namespace reports::analises
