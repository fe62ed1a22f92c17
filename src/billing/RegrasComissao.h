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

// A rule's save: lida is the rule's row as the window put it on screen,
// with what its fields gave then (app::registros::salvaOuInclui): only what
// the user changed since is written, a rule deleted meanwhile is Gone; with
// none shown (empty) the rule is added, or, when another workstation added
// it meanwhile, ChangedMeanwhile where that workstation's value and the
// window's differ. Nothing is written unless Saved.

// VENREPCOM, key (manufacturer, salesperson): the rule's row, nullopt
// without one.
std::optional<data::Row> regraRepresentada(db::Connection& main, int rep, int ven);
data::SaveOutcome gravaRegraRepresentada(db::Connection& main, const Regra& r, const data::AsLoaded& lida = {});
void eliminaRegraRepresentada(db::Connection& main, int rep, int ven);

// VENREPCLI, key (salesperson, manufacturer, customer).
std::optional<data::Row> regraCliente(db::Connection& main, int rep, int ven, int cli);
data::SaveOutcome gravaRegraCliente(db::Connection& main, const Regra& r, const data::AsLoaded& lida = {});
void eliminaRegraCliente(db::Connection& main, int rep, int ven, int cli);

// IMPREPVEN: the table does not forbid two rows for a pair, so a save
// changes the last row of the pair (highest ID) and adds one (next ID)
// only when the pair has none. lida: the pair's last row as the window
// showed it (empty: none); the save writes what was typed where it differs
// from that row, into that row. id: the row written.
std::optional<data::Row> ultimoImposto(db::Connection& main, int rep, int ven);
data::SaveOutcome gravaImposto(db::Connection& main, int rep, int ven, Money percentual, const QString& descricao,
                               const data::AsLoaded& lida = {}, int* id = nullptr);
void eliminaImposto(db::Connection& main, int id);
// The tax rate of a pair (the last row's), 0 without one.
Money impostoDe(db::Connection& main, int rep, int ven);

}  // namespace billing::regras
