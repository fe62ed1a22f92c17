#pragma once
#include <QString>

#include "data/Records.h"

// The product segments (SEGMENTO, transfer database) and their association
// with customers (SEGCLI, which carries the segment's description).
namespace registry::segmentos {

// Every segment, by code.
db::Rows todos(db::Connection& trans);
// The segments of a customer.
db::Rows doCliente(db::Connection& trans, int codCli);
// Associates a segment with a customer; false when the customer already
// holds it (nothing stored).
bool associa(db::Connection& trans, int codCli, int codSeg, const QString& descricao);
void desfaz(db::Connection& trans, int codCli, int codSeg);

// True when a segment has that description.
bool descricaoExiste(db::Connection& trans, const QString& descricao);
// The customers' associations take the segment's new description.
void renomeiaNosClientes(db::Connection& trans, int codSeg, const QString& descricao);

}  // namespace registry::segmentos
