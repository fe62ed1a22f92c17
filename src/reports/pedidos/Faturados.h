#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// The invoices posted against orders in a period of billing dates, by
// manufacturer or by region and manufacturer.
namespace reports::pedidos {

struct OpcoesFaturados {
  bool fantasiaRepresentada = false;  // the manufacturer by its trade name
  bool fantasiaCliente = false;       // the customer by its trade name
  bool porRegiao = false;
};

struct Faturado {
  QString nf;
  QDate dataFaturamento;
  int pedido = 0;
  QString ordCom;
  QString cliente;
  QString uf;
  QString regiao;  // kSemRegiao when the customer's region is not registered
  QString representada;
  core::Money valor;
};

extern const QString kSemRegiao;  // "S E M   R E G I Ã O"

// The invoices of the period whose order passes the frame's manufacturer,
// customer and salesperson filters; by manufacturer, billing date and
// invoice number, or by region, manufacturer and order number. An invoice
// whose order, customer or manufacturer is gone is left out and said in
// ctx.avisos with its number. Throws db::Error; Cancelado from passo().
QVector<Faturado> faturados(Contexto& ctx, const Filtros& f, const OpcoesFaturados& o);

}  // namespace reports::pedidos
