#pragma once
#include "platform/dataset/Dataset.h"

// The layouts of the client datasets that carry documents and customers to
// files: the XML copies of documents and the order-exchange packets. Each
// function gives a closed dataset with its fields defined.
namespace documents {

// The 59 header columns in table order, then CnpjRep and CNPJCli, then
// the document's origin (ORIGEM, ORIGEMNUMERO).
dataset::Dataset cdsPedido();
// The 39 item columns in table order, then ValDes.
dataset::Dataset cdsItem();
// Item discounts: PEDIDO, ITEM, PRODUTO, COR (fixed width 20), SEQ, PERCENTUAL.
dataset::Dataset cdsPerMul();
// Discounts over the total: PEDIDO, SEQ, PERCENTUAL.
dataset::Dataset cdsPerMulFin();
// The customer: 57 stored fields and the calculated ComplementoCob and
// ComplementoEnt, which no packet carries.
dataset::Dataset cdsCli();

}  // namespace documents
