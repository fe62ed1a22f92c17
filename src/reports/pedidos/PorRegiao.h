#pragma once
#include <QDate>
#include <QString>
#include <QVector>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// The orders of a period of order dates by the customer's region and
// manufacturer, their value optionally without IPI, ST and freight.
namespace reports::pedidos {

struct OpcoesPorRegiao {
  bool fantasiaRepresentada = false;
  bool fantasiaCliente = false;
  bool semIpiSt = false;
  QString percentualFrete;  // as typed: "10,00"; not a number, no freight
};

struct PedidoRegiao {
  int pedido = 0;
  QDate dataPedido;
  QString ordCom;
  QString cliente;
  QString representada;  // name (or trade name) + " - " + code
  int codRep = 0;
  QString regiao;
  double qtd = 0;
  core::Money valor;
};

// Orders not cancelled (BORDERO up to 2) of customers with a region, within
// the frame's filters (manufacturer, customer, salesperson, region,
// collection); by region, manufacturer and order number. An order whose
// customer, manufacturer or region row is gone is left out and named in
// ctx.avisos ("Pedido com problema: ..."). Throws db::Error; Cancelado.
QVector<PedidoRegiao> porRegiao(Contexto& ctx, const Filtros& f, const OpcoesPorRegiao& o);

}  // namespace reports::pedidos
