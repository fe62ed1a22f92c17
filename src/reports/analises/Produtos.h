#pragma once
#include <QDate>
#include <QList>
#include <QString>

#include "reports/Relatorio.h"

// What was sold of each product in a period: every item per customer, or
// the sums per product with their shares.
namespace reports::analises {

// Every order item of the period (orders of every status), with its
// customer ("NAME - code"), manufacturer ("NAME - code") and order; by
// customer, manufacturer, product code, description and order.
struct PerguntaProdutosCliente {
  QDate inicio, fim;
  int representada = 0, cliente = 0;
  QString produto;  // only items with exactly this code
};
QVector<Coluna> colunasProdutosCliente();
QVector<Linha> produtosPorCliente(Contexto& c, const PerguntaProdutosCliente& p);

// The sums per product of the period's order items (every status) whose
// product is in the catalogue under the order's manufacturer, the
// collection and the classes; each product's share of the quantity of all
// of them. With a customer and a manufacturer, what the other customers
// bought of each product in the period, when asked. With zeros, the
// catalogue's products of the selection that did not sell too. By
// manufacturer code, then quantity (largest first), then product code.
struct PerguntaParticipacaoProdutos {
  QDate inicio, fim;
  int representada = 0, cliente = 0, vendedor = 0, grupo = 0;
  QString colecao;   // the collection's name
  QList<int> classes;
  bool zerados = false;
  bool outros = false;  // with a customer: what the others bought
};
QVector<Coluna> colunasParticipacaoProdutos();
QVector<Linha> participacaoProdutos(Contexto& c, const PerguntaParticipacaoProdutos& p);

}  // namespace reports::analises
