#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// Where the orders of a period stand: their value, what was billed, the
// commission on the order, what was paid and what is still due, by order
// date, by forecast billing date or by billing date.
namespace reports::pedidos {

enum class SituacaoPedido { Todos = 0, AbertoComSaldo = 1, Faturados = 2, NaoFaturados = 3, FechadoComSaldo = 4 };
enum class BaseSituacao { DataPedido = 0, Previsao = 1, Faturamento = 2 };

struct OpcoesSituacao {
  SituacaoPedido situacao = SituacaoPedido::Todos;
  BaseSituacao base = BaseSituacao::DataPedido;
  bool porQuantidade = false;  // the value column holds the order's quantity
  bool fantasiaRepresentada = false;
  bool fantasiaCliente = false;
  bool zeraFechados = false;   // a closed order owes no commission (bases 0 and 1)
};

// What the report shows of an order (a list of 200,000 holds one each:
// nothing it does not show).
struct LinhaSituacao {
  int pedido = 0;
  QString representada, cliente;
  QDate data;  // order, forecast or billing date by the basis
  QString ordCom;
  core::Money valor;  // or the quantity
  core::Money entregue, saldo, comissao, paga, saldoComissao;
  QDate previsao;  // forecast basis: 01/01/1800 when the text is no date
};

// The rows as listed: cancelled orders never; the situation chosen both
// while reading (order-date basis) and on the rows gathered (every basis);
// a group, class or collection filter leaves out the orders that miss it.
// One row per invoice of the period on the billing-date basis. Throws
// db::Error; Cancelado.
QVector<LinhaSituacao> situacao(Contexto& ctx, const Filtros& f, const OpcoesSituacao& o);
// The same rows handed to poe one by one, in the list's order: by order
// date as they are read, so that a caller making rows of its own does not
// hold the period's twice.
void situacao(Contexto& ctx, const Filtros& f, const OpcoesSituacao& o,
              const std::function<void(const LinhaSituacao&)>& poe);

}  // namespace reports::pedidos
