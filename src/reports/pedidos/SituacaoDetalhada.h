#pragma once
#include <QDate>
#include <QString>
#include <QVector>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"
#include "reports/pedidos/ValorFaturado.h"

// The orders of a period with what was ordered (the items that pass the
// collection and class filters) beside what their invoices billed.
namespace reports::pedidos {

struct PedidoDetalhado {
  int pedido = 0;
  QDate data;
  QString cliente, representada;
  qint64 qtd = 0;
  core::Money valor;
  QVector<NotaDoPedido> notas;  // every invoice of the order
};

struct SituacaoDetalhada {
  QVector<PedidoDetalhado> pedidos;  // by number
  // over the listed orders only
  qint64 qtdPedida = 0, qtdFaturada = 0;
  core::Money valorPedido, valorFaturado;
};

// Orders placed in the period, neither cancelled (CANCELADO above 3 or
// empty) nor of status 3, under the frame's filters, region and group; an
// order whose items that pass the collection (f.codCol) and class filters
// sum to quantity 0 is not listed. Throws db::Error; Cancelado.
SituacaoDetalhada situacaoDetalhada(Contexto& ctx, const Filtros& f, bool fantasiaCliente);

}  // namespace reports::pedidos
