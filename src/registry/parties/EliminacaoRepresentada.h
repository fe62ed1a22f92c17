#pragma once
#include <QString>
#include <QVector>
#include <functional>

#include "data/Usos.h"

namespace data {
class DataModule;
}

// Deleting a manufacturer with everything tied to it: its orders, bonus
// shipments, warranty claims, quotes and consignments whole, as every
// deletion of a document takes it (items, discounts, complements, splits,
// commission movements, histories, sent status, load orders); its customer
// titles and invoices; its product import map, customer numbers, commission
// percentages, customer ST percentages; its catalogue (payment conditions,
// size grids, classes, collections, products, prices, product colours and
// sizes, colours); what only it had (its option string PAREMP, contact
// persons, customer notes per manufacturer, quotas and goals, sales
// policies, dated discounts, salesperson percentages, cloud folder), since
// the code is given again to the next new manufacturer; and finally its
// REPRES row.
//
// The rows live in the main and the transfer database: the deletion is one
// transaction over both, so a statement that fails leaves every row where
// it was instead of a half-deleted manufacturer.
namespace registry::representada {

// What goes with the manufacturer, for the question asked before: how many
// documents of each kind, titles (open, paid, lost), invoices, products...
// it has, each kind with some, in the order they go, and the load orders of
// its orders. Throws db::Error.
QVector<data::Uso> associados(data::DataModule& dm, int codigo);

// Deletes the manufacturer of that code as above, all or nothing; etapa
// (when given) is told the caption of each step as it starts ("PEDIDOS",
// "BONIFICAÇÃO" ... "CORES"). Throws db::Error: then nothing was deleted.
void elimina(data::DataModule& dm, int codigo, const std::function<void(const QString&)>& etapa = {});

}  // namespace registry::representada
