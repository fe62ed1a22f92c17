#pragma once
#include <QString>
#include <QVector>
#include <optional>

#include "data/Records.h"
#include "platform/core/Money.h"

// The commission rule registries: the salesperson's percentage on one
// manufacturer (VENREPCOM), on one manufacturer and customer (VENREPCLI,
// manufacturer 0 for every manufacturer) and the tax taken from the
// salesperson's commission on one manufacturer (IMPREPVEN), on the main
// database's connection. Each keeps one
// row per key: saving an existing key changes its row.
namespace billing::regras {

using core::Money;

// A percentage typed with the decimal comma ("5", "2,5"); empty counts as
// 0; nullopt when the text is not a number ("Percentual inválido").
std::optional<Money> percentual(const QString& texto);
// As the fields show it: "##0.00" (5 -> "5,00").
QString mostraPercentual(Money p);

struct Regra {
  int rep = 0, ven = 0, cli = 0;
  Money percentual;
  bool libera = false;  // CONCOM 1: released at the posting
};

// VENREPCOM, key (manufacturer, salesperson). Saving gives true when the
// rule existed and was changed.
std::optional<Regra> regraRepresentada(db::Connection& main, int rep, int ven);
bool gravaRegraRepresentada(db::Connection& main, const Regra& r);
void eliminaRegraRepresentada(db::Connection& main, int rep, int ven);

// VENREPCLI, key (salesperson, manufacturer, customer).
std::optional<Regra> regraCliente(db::Connection& main, int rep, int ven, int cli);
bool gravaRegraCliente(db::Connection& main, const Regra& r);
void eliminaRegraCliente(db::Connection& main, int rep, int ven, int cli);

// IMPREPVEN: the table does not forbid two rows for a pair, so a save
// changes the last row of the pair (highest ID) and adds one (next ID)
// only when the pair has none. Gives the ID written.
int gravaImposto(db::Connection& main, int rep, int ven, Money percentual, const QString& descricao);
void eliminaImposto(db::Connection& main, int id);
// The tax rate of a pair (the last row's), 0 without one.
Money impostoDe(db::Connection& main, int rep, int ven);

}  // namespace billing::regras
