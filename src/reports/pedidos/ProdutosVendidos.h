#pragma once
#include <QList>
#include <QString>
#include <QVector>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// Window 095's gatherings: the orders of a period to mark, and the products
// sold in the marked ones.
namespace reports::pedidos {

// The period's orders by order date (the manufacturer, customer and
// salesperson filters), by number: SEL ("C" for CANCELADO above 3, else
// " "), PEDIDO, PEDIDOVENDEDOR, DataPedido, DataProg, ValorPedido,
// REPRESENTADA, CLIENTE, CondicaoPagamento, DataEntrega, DesMul. One
// statement; the manufacturers' names read once.
QVector<Linha> listaPedidos(Contexto& c, const Filtros& f);

// A product sold: its items over the orders summed per manufacturer (the
// item's) and code, with the description and complement of the first item met (by
// order number, then item).
struct ProdutoVendido {
  int representada = 0;
  QString nomeRepresentada;
  QString produto;
  QString descricao;
  QString complemento;
  qint64 qtd = 0;  // the sum rounded to a whole number
  core::Money valor;
};
// The products sold in these orders, by code and then manufacturer's name.
QVector<ProdutoVendido> produtosVendidos(Contexto& c, const QList<int>& pedidos);

}  // namespace reports::pedidos
