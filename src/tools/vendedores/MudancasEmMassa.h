#pragma once
#include <QDate>
#include <QString>
#include <QVector>

#include "platform/excel/NovaPlanilha.h"

namespace data {
class DataModule;
}
namespace db {
class Connection;
}

// Changes over the whole registry at once: the salesperson of customers
// and orders, the salesperson and status of customers by their last order,
// the salesperson of a region's or a state's customers, and the class of
// order items by their products. Each run is one transaction: it is kept
// whole or not at all.
namespace tools::massa {

// ---- window 148: transfer from one salesperson to another

enum class Onde { ClientesEPedidos = 0, Clientes = 1, Pedidos = 2 };
struct Transferencia {
  int clientes = 0;
  int pedidos = 0;
};
// What a transfer would change (the question asked first).
Transferencia contaTransferencia(db::Connection& main, int de, Onde onde);
Transferencia transfere(data::DataModule& dm, int de, int para, Onde onde);

// ---- window 148: salesperson and status by the last order

// Whole years from one date to another (negative when de comes after ate):
// 15/06/2020 to 14/06/2023 is 2, to 15/06/2023 is 3.
int anosDecorridos(const QDate& de, const QDate& ate);

struct MudancaCliente {
  int codigo = 0;
  int codVen = 0;
  int situacao = 0;
};
struct PlanoUltimoPedido {
  QVector<MudancaCliente> mudancas;  // only the customers that change
  int mudamVendedor = 0;
  int desativados = 0;               // active (or other) customers made inactive
  int reativados = 0;                // inactive customers made active
  int bloqueadosOuPotenciais = 0;    // blocked or prospect customers whose status changes
};
// Every customer takes the salesperson of his last order (the fallback when
// he has none or that salesperson is gone) and is deactivated when that
// order is anos whole years old or more, activated otherwise (and when he
// has no order).
PlanoUltimoPedido planoUltimoPedido(data::DataModule& dm, int fallback, int anos, const QDate& hoje);
void aplica(data::DataModule& dm, const PlanoUltimoPedido& plano);

// ---- window 159: salesperson of a region's and a state's customers

// The customers of the region (0: none) and of the state (empty: none)
// whose salesperson is not vendedor already: those a run changes.
int contaRegiaoOuUf(db::Connection& main, int regiao, const QString& uf, int vendedor);
int associaRegiaoOuUf(data::DataModule& dm, int regiao, const QString& uf, int vendedor);

// ---- window 173: classes of order items from their products

struct SelecaoPedidos {
  int codRep = 0;
  QString colecao;  // chosen: the orders of that collection, of any date
  QDate inicio;     // otherwise: the orders from that date to fim
  QDate fim;
};
struct ItemSemProduto {
  int pedido = 0, item = 0;
  QString produto, descricao;
  double valorDigitado = 0;
};
struct PedidoNaoGravado {
  int pedido = 0;
  QString motivo;
};
struct Reassociacao {
  int pedidos = 0;
  int pedidosMudados = 0;  // orders with an item that changes
  int itensMudados = 0;    // the check: the items a run would change
  QVector<ItemSemProduto> semProduto;
  QVector<PedidoNaoGravado> naoGravados;  // left as they were
};
// "VERIFICAR ERRO": the items whose product cannot be found, and what a
// run would change (orders left as they were listed too); nothing is
// changed.
Reassociacao verificaClasses(data::DataModule& dm, const SelecaoPedidos& s);
// "PROCESSA": each order rewritten in one transaction of its own; an order
// with an item whose product is missing, or whose new classes clash, is
// left as it was and listed.
Reassociacao reassociaClasses(data::DataModule& dm, const SelecaoPedidos& s);
// The sheet of items without product: "PEDIDOS COM ERRO AO IMPORTAR" and a
// row each from row 3.
excel::NovaPlanilha planilhaSemProduto(const QVector<ItemSemProduto>& itens);

}  // namespace tools::massa
