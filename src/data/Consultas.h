#pragma once
#include <QString>
#include <optional>

#include "data/Records.h"

// Questions many windows and routines ask of the registries, each answered
// once here.
namespace data::consulta {

// A manufacturer's row (REPRES), or nullopt when no manufacturer has the code.
std::optional<Row> representada(db::Connection& trans, int codigo);
// A manufacturer's name.
std::optional<QString> nomeRepresentada(db::Connection& trans, int codigo);
// A product class's description (CLASSE).
std::optional<QString> descricaoClasse(db::Connection& trans, int codigo);
// An own firm's row (USUARIO).
std::optional<Row> firma(db::Connection& trans, int codigo);
// An own firm's state (USUARIO.UF); empty without the firm.
QString ufFirma(db::Connection& trans, int codigo);

// A customer's note for a manufacturer (CLIOBS, main database; manufacturer
// 0: the general note), kept by the customer registry and the main window's
// notes panel and shown by the document windows.
struct ObservacaoCliente {
  QString texto;           // lines ending in LF
  bool apresenta = false;  // shown at every order for the customer
  bool transfere = false;  // copied into the order's notes
};
std::optional<ObservacaoCliente> observacaoCliente(db::Connection& main, int codCli, int codRep);
// Inserts or rewrites the note (inside the caller's transaction when the
// connection has one); true when it was there already.
bool gravaObservacaoCliente(db::Connection& main, int codCli, int codRep, const ObservacaoCliente& o);
// The same for the note a window showed (lida; nullopt when it showed
// none): only what its user changed since is written (Records::saveChanges);
// ChangedMeanwhile, nothing written, when another workstation changed one of
// those fields meanwhile or gave the customer a note the window did not
// show with it. existia: whether the note was there already. In a
// transaction of its own.
SaveOutcome gravaObservacaoCliente(db::Connection& main, int codCli, int codRep, const ObservacaoCliente& o,
                                   const std::optional<ObservacaoCliente>& lida, bool* existia);
void eliminaObservacaoCliente(db::Connection& main, int codCli, int codRep);

// Financial titles (LANFIN) deleted with everything below them: their
// instalments, the instalments' cheques and every payment of either;
// through the records given, so inside the caller's transaction. The
// finance routines and the customer deletion (the titles of a customer)
// both go through here.
void eliminaParcelasFinanceiras(Records& main, const QVariantList& parcelas);
void eliminaTitulosFinanceiros(Records& main, const Where& titulos);

}  // namespace data::consulta
