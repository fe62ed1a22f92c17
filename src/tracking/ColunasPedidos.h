#pragma once
#include <QVector>

#include "tracking/GradePedidos.h"

namespace tracking {

// The order lists' columns, starred where a double click on the title
// sorts (003 adds its status; 082 and 163 take them as they are).
inline QVector<GradePedidos::Coluna> colunasPedidos() {
  return {{"SEL", QStringLiteral("SEL")},
          {"PEDIDO", QStringLiteral("PEDIDO *")},
          {"PEDIDOVENDEDOR", QStringLiteral("Ped.Vend. *")},
          {"DataPedido", QStringLiteral("DATA PEDIDO")},
          {"CLIENTE", QStringLiteral("CLIENTE *")},
          {"REPRESENTADA", QStringLiteral("REPRESENTADA *")},
          {"NomVen", QStringLiteral("NOME VEN.")},
          {"DataEntrega", QStringLiteral("DATA ENTREGA")},
          {"ValorPedido", QStringLiteral("VALOR PEDIDO")},
          {"DesMul", QStringLiteral("DESMUL")},
          {"CondicaoPagamento", QStringLiteral("COND.PGTO")}};
}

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
