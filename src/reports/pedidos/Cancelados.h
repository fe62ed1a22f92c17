#pragma once
#include <QDate>
#include <QString>
#include <QVector>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// The cancelled orders (CANCELADO 4 the customer, 5 the representative,
// 6 the manufacturer) of a period of order dates or of cancellation dates.
namespace reports::pedidos {

struct Cancelado {
  int pedido = 0;
  int codRep = 0;
  QString representada;  // empty when the manufacturer is gone
  QString cliente;       // empty when the customer is gone
  QDate dataPedido;
  QString ordCom;
  core::Money valor;
  double qtd = 0;
  QDate dataCancelamento;  // empty without the order's complement row
  QString motivo;
  int cancelado = 0;
};

enum class DataCancelados { Cancelamento = 0, Pedido = 1 };

// By manufacturer code, then the chosen date, then order number; the frame's
// manufacturer, customer and salesperson filters apply. One statement on
// each database. Throws db::Error; Cancelado from ctx's passo().
QVector<Cancelado> cancelados(const Contexto& ctx, const Filtros& f, DataCancelados tipo);

}  // namespace reports::pedidos
