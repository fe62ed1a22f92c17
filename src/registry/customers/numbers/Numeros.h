#pragma once
#include <QString>
#include <optional>

#include "data/Records.h"

// The customer's number at each manufacturer (NUMCLI, main database): at
// most one per customer and manufacturer.
namespace registry::numeros {

// The numbers of a customer, or (codRep given) its number at one
// manufacturer.
db::Rows doCliente(db::Connection& main, int codCli, std::optional<int> codRep = std::nullopt);
// Stores the customer's number at the manufacturer; when it has one there
// already, nothing is stored and that number is returned.
std::optional<QString> grava(db::Connection& main, int codRep, int codCli, const QString& numero);
void elimina(db::Connection& main, int codRep, int codCli);

}  // namespace registry::numeros
