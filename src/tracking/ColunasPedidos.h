#pragma once
#include <QVector>

#include "tracking/GradePedidos.h"

namespace tracking {

// The columns of a customer's order list (108 and the price comparison's 172).
inline QVector<GradePedidos::Coluna> colunasPedidosDoCliente() {
  return {{"SEL", QStringLiteral("SEL")},
          {"PEDIDO", QStringLiteral("PEDIDO")},
          {"PEDIDOVENDEDOR", QStringLiteral("Ped.Vend.")},
          {"NomVen", QStringLiteral("NomVen")},
          {"DataPedido", QStringLiteral("DATA PEDIDO")},
          {"DataEntrega", QStringLiteral("DATA ENTREGA")},
          {"ValorPedido", QStringLiteral("VL.PEDIDO")},
          {"QtdTot", QStringLiteral("QTD.TOT.")},
          {"DesMul", QStringLiteral("DESCONTO MULT.")},
          {"CondicaoPagamento", QStringLiteral("COND.PGTO.")},
          {"REPRESENTADA", QStringLiteral("REPRESENTADA")}};
}

}  // namespace tracking
