#pragma once
#include <QVector>
#include <optional>

#include "data/Usos.h"
#include "platform/db/Db.h"

namespace data {
class DataModule;
}

// Deleting customers and their orders. A customer's rows live in two
// databases (its documents, commission movements and financial entries in
// the main one, its invoices, titles and segments in the transfer one), so
// each deletion runs in one transaction over both: either every row goes or
// none does, and a failure is reported as such. Nothing that carries the
// customer's code or hangs on one of its documents stays behind.
namespace registry::cliente {

// How many customers there are.
int quantosClientes(db::Connection& main);

// The orders (CAPPED.PEDIDO) of a customer.
QVector<int> pedidosDoCliente(db::Connection& main, int codCli);

// What goes with a customer, for the question asked before its deletion:
// its orders, quotes, claims and bonus shipments, its invoices, its titles
// by whether they were paid, its released commission movements and its
// financial entries by whether anything of them was paid (data::Usos).
// Throws db::Error.
QVector<data::Uso> vaoJunto(data::DataModule& dm, int codCli);
// The same for every customer (the deletion of them all).
QVector<data::Uso> vaoJuntoDeTodos(data::DataModule& dm);

// Deletes every order of a customer whole (documents::eliminaDocumentos:
// items, discounts, complement, split, commission movements, sent status,
// history, invoices with their postings, titles), all or nothing. Returns
// the number of orders deleted; throws db::Error when nothing was deleted.
int eliminaPedidosCliente(data::DataModule& dm, int codCli);

// The customer changed between the question and its deletion: what goes
// with it now.
struct ClienteMudou : db::Error {
  explicit ClienteMudou(const QVector<data::Uso>& agora);
};

// Deletes a customer with everything that carries its code: its row, its
// documents of every kind whole as above, its invoices, titles and
// commission movements of any other order, its financial entries with their
// instalments, cheques and payments, and what is its own (banks,
// references, partners, financial sheet, electronic-invoice settings,
// telemarketing sheets, notes per manufacturer, segments, contacts, numbers
// at the manufacturers, commission and ST percentages, class goals,
// history). All or nothing; throws db::Error when nothing was deleted.
// avisado: what the user was told goes with it (vaoJunto); when the
// customer holds anything else by the time its rows are claimed (a title
// posted meanwhile at another workstation), nothing is deleted and
// ClienteMudou says what goes now.
void eliminaCliente(data::DataModule& dm, int codCli, const std::optional<QVector<data::Uso>>& avisado = std::nullopt);

}  // namespace registry::cliente
