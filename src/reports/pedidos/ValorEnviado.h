#pragma once
#include <QDate>
#include <QString>
#include <QVector>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// Each order of a period against the value sent to its manufacturer: the
// complement's VALTOTPED, else the order value less the manufacturer's
// commission.
namespace reports::pedidos {

struct PedidoEnviado {
  int pedido = 0;
  QDate data;
  QString representada;  // at most 20 characters
  QString cliente;       // at most 90
  qint64 qtd = 0;
  core::Money valor, enviado, diferenca;
};

// Every order of the period, cancelled ones too, by number. Orders whose
// customer or manufacturer is gone, whose shown name is null or whose value
// is null are left out whole and named once in ctx.avisos. Throws
// db::Error; Cancelado.
QVector<PedidoEnviado> valorEnviado(Contexto& ctx, const Filtros& f, bool fantasiaRepresentada, bool fantasiaCliente);

}  // namespace reports::pedidos
