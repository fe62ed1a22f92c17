#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "data/Consultas.h"
#include "data/Records.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"

// Saving a customer and its satellite rows, each save in one transaction of
// the main database that either stores everything of that save or nothing
// (a failing statement throws db::Error after the rollback). Texts follow
// the conventions of Cliente.h: an empty text is stored as "..", masked
// texts keep their literals.
namespace data {
class DataModule;
}

namespace registry::cliente {

// CLINOTFISELE of one customer.
struct NotaFiscal {
  int sitNot = -1;  // SituacaoNfe; -1: no setting
  QString email;    // empty is stored as ".."
};

// The electronic-invoice row of a customer, or nullopt when it has none;
// lida, when given, takes the row as stored (its columns NULL when there is
// none), for Carregado.
std::optional<NotaFiscal> leNotaFiscal(db::Connection& main, int codCli, data::Row* lida = nullptr);
// The invoice row's columns as a save writes them.
data::Values valoresNotaFiscal(const NotaFiscal& nfe);

// What the window loaded of a customer, for its next save to write only
// what its user changed since (data::Records::saveChanges): the customer's
// row with registro() of the window's values right after the load, and the
// invoice row with valoresNotaFiscal() of the settings shown then.
struct Carregado {
  data::AsLoaded cliente;
  data::AsLoaded notaFiscal;
};
// gravaCliente's answer when another workstation stored meanwhile another
// value in a field the user changed: nothing was saved.
inline constexpr int kAlteradoEmOutraEstacao = -1;

// A code of the customer's (salesperson, carrier, group, region) that no
// record has.
struct CodigoInexistente {
  QString coluna;    // CODVEN, CODIGOTRANSPORTADORA, CODGRU or CODIGOREGIAO
  QString registro;  // how the registry names one record: "Vendedor"
  int codigo = 0;
  // "Vendedor 12 não existe (Cod.Vendedor)", rotulo being the field's
  // label on screen (left out when empty).
  QString mensagem(const QString& rotulo) const;
};
// The first of those codes, in that order, other than 0 (none) that no
// record has; nullopt when every one exists. valores: column -> value (any
// case). Throws db::Error.
std::optional<CodigoInexistente> codigoInexistente(data::DataModule& dm, const QVariantMap& valores);

// Saves the customer record: an update of the customer `codigo` when novo
// is false; otherwise an insert under `codigo`, or under the next free code
// when codigo is 0 (retried with the next code when another workstation
// took it meanwhile). With nfe given, the customer's electronic-invoice row
// is updated, or inserted when it has none, in the same transaction. An
// update of a customer the window loaded (carregado) writes only what the
// user changed since, in both rows; when another workstation stored another
// value in one of those fields meanwhile nothing is stored and the answer
// is kAlteradoEmOutraEstacao. Without carregado the whole record is
// rewritten. Returns the customer's code; throws db::Error (nothing
// stored). An update of a code that no longer exists stores nothing and
// returns 0.
int gravaCliente(db::Connection& main, int codigo, bool novo, const QVariantMap& valores,
                 const std::optional<NotaFiscal>& nfe = std::nullopt, const Carregado* carregado = nullptr);

// Updates the customer's electronic-invoice row, or inserts it; with the row
// as the window loaded it (carregada), only what the user changed since,
// refused (ChangedMeanwhile, nothing stored) when another workstation
// changed one of those fields meanwhile.
data::SaveOutcome gravaNotaFiscal(db::Connection& main, int codCli, const NotaFiscal& nfe,
                                  const data::AsLoaded* carregada = nullptr);
void eliminaNotaFiscal(db::Connection& main, int codCli);
// Every customer's invoice row loses its setting (SITNOT -1); e-mails stay.
void tiraConfiguracaoNotaFiscal(db::Connection& main);

// Bank accounts (CLIBAN), commercial references (CLIREFCOM) and partners
// (CLISOC): rows keyed by the customer and a sequence. valores: column ->
// value (any case) for the data columns; PERCAP is a number, the others
// texts. seq 0 inserts under the customer's next sequence; another seq
// updates that row: with lida (the row as the window loaded it, with what
// its fields gave then) only what the user changed since
// (data::Records::saveChanges), kAlteradoEmOutraEstacao and nothing stored
// when another workstation changed one of those fields meanwhile. The
// customer is claimed first: one deleted meanwhile (or a row of it) stores
// nothing and gives 0. Returns the row's sequence.
int gravaSatelite(db::Connection& main, const QString& tabela, int codCli, int seq, const QVariantMap& valores,
                  const data::AsLoaded* lida = nullptr);
// The values gravaSatelite stores of valores.
data::Values valoresSatelite(const QString& tabela, const QVariantMap& valores);
void eliminaSatelite(db::Connection& main, const QString& tabela, int codCli, int seq);
// A customer's rows of one of those tables, in sequence order.
db::Rows satelites(db::Connection& main, const QString& tabela, int codCli);

// The financial sheet (CLICOMFIC), at most one row per customer.
struct Complemento {
  core::Money capitalInicial, capitalGiro, estoqueAtual, credito;
  QString junCom, ramAti, observacao;  // as stored: ".." for none
  QDate datFun;  // invalid: none
};
// linha: the row as read, when given.
std::optional<Complemento> leComplemento(db::Connection& main, int codCli, data::Row* linha = nullptr);
enum class ResultadoComplemento { Gravado, JaIncluso, AlteradoEmOutraEstacao, Eliminado };
// carregado: the window loaded the customer's sheet (an update: with lida,
// the row as loaded with what the fields gave then, only what the user
// changed since, AlteradoEmOutraEstacao when another workstation changed
// one of those fields meanwhile); otherwise a sheet already there is not
// overwritten (JaIncluso). A customer, or a sheet being changed, deleted
// meanwhile stores nothing (Eliminado).
ResultadoComplemento gravaComplemento(db::Connection& main, int codCli, bool carregado, const Complemento& c,
                                      const data::AsLoaded* lida = nullptr);
// The values gravaComplemento stores of c.
data::Values valoresComplemento(const Complemento& c);
void eliminaComplemento(db::Connection& main, int codCli);

// The customer's note for a manufacturer (CLIOBS; manufacturer 0: the
// general note), shared with the main window's notes panel.
using Observacao = data::consulta::ObservacaoCliente;
inline std::optional<Observacao> leObservacao(db::Connection& main, int codCli, int codRep) {
  return data::consulta::observacaoCliente(main, codCli, codRep);
}
// Inserts or rewrites the note; true when it was there already.
inline bool gravaObservacao(db::Connection& main, int codCli, int codRep, const Observacao& o) {
  return data::consulta::gravaObservacaoCliente(main, codCli, codRep, o);
}
inline void eliminaObservacao(db::Connection& main, int codCli, int codRep) {
  data::consulta::eliminaObservacaoCliente(main, codCli, codRep);
}

}  // namespace registry::cliente
