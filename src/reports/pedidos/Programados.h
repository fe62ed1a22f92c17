#pragma once
#include <QDate>
#include <QString>
#include <QVector>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// The scheduled orders (PROGRAMADO not 0) of a period of scheduling dates.
namespace reports::pedidos {

struct Programado {
  int pedido = 0;
  QDate dataProgramacao;
  QString cliente;        // empty when the customer is gone
  QString representada;   // empty when the manufacturer is gone
  double qtd = 0;
  core::Money valor;
};

// By scheduling date, then order number; the frame's manufacturer, customer
// and salesperson filters apply. Throws db::Error; Cancelado from passo().
QVector<Programado> programados(const Contexto& ctx, const Filtros& f);

}  // namespace reports::pedidos
