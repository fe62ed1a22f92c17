#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// The billed orders of a period of order dates: each order's value net of
// IPI, ST and a freight percentage, and under it its invoices with the
// commissions each earned the representative and the salespeople.
namespace reports::pedidos {

struct NotaDoPedido {
  QString nf;
  QDate data;
  core::Money valor;
  core::Money comRep;  // the invoice at the order's rate (else the manufacturer's)
  core::Money comVen;  // the salespeople's share of comRep
  double qtd = 0;      // QTDFAT
};

struct PedidoFaturado {
  int pedido = 0;
  QString representada;  // name (or trade name) + " - " + code
  QString cliente;
  QDate data;
  core::Money valor;  // net of IPI, ST and freight
  double qtd = 0;
  QString ordCom;
  core::Money perRep, perVen;
  QVector<NotaDoPedido> notas;  // by billing date, then number
};

struct OpcoesValorFaturado {
  bool fantasiaRepresentada = false;
  bool fantasiaCliente = false;
  QString percentualFrete;  // as typed; not a number, no freight
};

// The orders that have invoices, by manufacturer and then number. Orders
// whose customer or manufacturer is gone (or has no name) are left out whole
// and named once in ctx.avisos. Throws db::Error; Cancelado.
QVector<PedidoFaturado> valorFaturado(Contexto& ctx, const Filtros& f, const OpcoesValorFaturado& o);

// The invoices of these orders, by order (the transfer database's NFPED),
// each order's by billing date and number.
QHash<int, QVector<NotaDoPedido>> notasDosPedidos(Contexto& ctx, const QList<int>& pedidos);

// "<prefixo>1, 2, 3<sufixo>" for the orders left out, said once after a run.
void avisaProblemas(Contexto& ctx, const QString& prefixo, QList<int> pedidos, const QString& sufixo = QString());

}  // namespace reports::pedidos
