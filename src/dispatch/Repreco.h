#pragma once
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "data/DataModule.h"
#include "documents/Calculation.h"
#include "platform/core/Money.h"

// Orders sent at a manufacturer's sending price table (REPRES.TABPREENVPED):
// the order is repriced with that table only for the documents that go to
// the manufacturer. The caller reprices inside a transaction of the main
// database that it rolls back once the documents are made, so the order as
// stored never changes and no other workstation sees the repriced one; the
// value as sent is the one lasting trace (PEDCOM.VALTOTPED).
namespace dispatch {

// The table a manufacturer names: nullopt for a null, ".." or "..." (the
// registry's empty values). Any other text, an empty one too, names one.
std::optional<QString> tabelaNomeada(const QVariant& tabPreEnvPed);
// The manufacturer's table, read from REPRES.
std::optional<QString> tabelaDeEnvio(data::DataModule& dm, int representada);

// The order calculation as the send reprices: the order's own rules, with
// the manufacturer's IPI switch and the window's tax boxes left out; the
// order-level discounts fall on the total when PAREMP position 15 is 'S'.
const documents::CalcRules& regrasEnvio();

// Pure: the order as read (loadDocument) priced at the table's unit prices,
// one per item in the order of in.items (0 for a product not in the table).
documents::CalcResult repreca(documents::DocumentInput in, const std::vector<core::Money>& precos);

struct Repreco {
  documents::CalcResult calculo;
  std::vector<core::Money> precos;  // the table price of each item, in ITEM order
};

// Reads the order, its items' table prices and reprices it, writing the
// items and the header on the main connection: inside the caller's open
// transaction there (the routine refuses to write outside one). Throws
// documents::Error or db::Error.
Repreco reprecaPedido(data::DataModule& dm, int pedido, const QString& tabela);

// The value as sent: PEDCOM.VALTOTPED updated, or a row inserted with
// ESCRITORIO " " and zeros.
void gravaValorEnviado(data::DataModule& dm, int pedido, core::Money valor);

}  // namespace dispatch
