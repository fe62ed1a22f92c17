#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/Records.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"

// The sales policies of a manufacturer by order value (transfer database):
// a discount for the items of a class (POLVEN) and the payment conditions
// allowed (POLVENCONPAG), each for a band of order values.
//
// The ends of a band differ between the two: a discount band holds both
// ends, VALINI <= value <= VALFIN; a payment-condition band leaves its lower
// end out, VALINI < value <= VALFIN. The ends are typed in cents and read
// back rounded to cents (older installations kept them in single precision).
namespace registry::policies {

struct PoliticaDesconto {
  int id = 0;
  int codRep = 0;
  QString codPro = QStringLiteral("..");  // factory code, ".." for none
  core::Money valIni, valFin;
  core::Money per;  // discount, per cent
  int codCla = 0;   // product class, 0 for none
};

struct PoliticaCondicao {
  int id = 0;
  int codRep = 0;
  core::Money valIni, valFin;
  QString conPag = QStringLiteral("..");  // the payment condition's text
};

bool faixaContem(const PoliticaDesconto& p, core::Money valor);
bool faixaContem(const PoliticaCondicao& p, core::Money valor);

// The rows of a manufacturer in ID order. Throws db::Error.
std::vector<PoliticaDesconto> lePoliticasDesconto(db::Connection& trans, int codRep);
std::vector<PoliticaCondicao> lePoliticasCondicao(db::Connection& trans, int codRep);

// The discount of a class's items for an order value: PER of the first row
// of that class, in ID order, whose band holds the value (later rows are
// not looked at); nullopt when no band of the class holds it.
std::optional<core::Money> descontoPorValor(const std::vector<PoliticaDesconto>& politicas, int codCla,
                                            core::Money valor);
// Reads the manufacturer's rows. Throws db::Error.
std::optional<core::Money> descontoPorValor(db::Connection& trans, int codRep, int codCla, core::Money valor);

// The payment conditions an order value allows (ListaCondicoesPorValor).
struct CondicoesPorValor {
  // The manufacturer has rows: the final payment condition must then be one
  // of the conditions listed (none listed refuses every condition).
  bool temPolitica = false;
  QStringList condicoes;  // CONPAG of each band holding the value, in ID order
  // Whether a payment condition keeps to the policy.
  bool aceita(const QString& condicao) const;
};
CondicoesPorValor condicoesPorValor(const std::vector<PoliticaCondicao>& politicas, core::Money valor);
// Reads the manufacturer's rows. Throws db::Error.
CondicoesPorValor condicoesPorValor(db::Connection& trans, int codRep, core::Money valor);

// The refusal of the finalisation page and the calculation.
inline QString mensagemCondicaoForaDaPolitica() {
  return QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO ESTÁ DE ACORDO COM A POLITICA DE VENDAS");
}

// The registry's writes. An insert takes the highest ID plus one (the next
// free one when another workstation took it first) and returns it; an
// update changes the row of its id and leaves its manufacturer. Throw
// db::Error.
int inserePoliticaDesconto(db::Connection& trans, const PoliticaDesconto& p);
void atualizaPoliticaDesconto(db::Connection& trans, const PoliticaDesconto& p);
int inserePoliticaCondicao(db::Connection& trans, const PoliticaCondicao& p);
void atualizaPoliticaCondicao(db::Connection& trans, const PoliticaCondicao& p);
// The registry's "GRAVA": an insert for id 0, else an update; returns the
// row's id. Throw db::Error.
int gravaPolitica(db::Connection& trans, const PoliticaDesconto& p);
int gravaPolitica(db::Connection& trans, const PoliticaCondicao& p);
// The change of the row of p.id as a window loaded it (lida: the row as
// read, with what its fields gave then, valoresPolitica): what its user
// changed since is written (data::Records::saveChanges); ChangedMeanwhile
// when another workstation changed a field the user changed too, Gone
// when it deleted the row (nothing written either way). Throw db::Error.
data::SaveOutcome alteraPolitica(db::Connection& trans, const PoliticaDesconto& p, const data::AsLoaded& lida);
data::SaveOutcome alteraPolitica(db::Connection& trans, const PoliticaCondicao& p, const data::AsLoaded& lida);
// The columns a save of p writes.
data::Values valoresPolitica(const PoliticaDesconto& p);
data::Values valoresPolitica(const PoliticaCondicao& p);

// What the registry windows list and delete, of either kind.
enum class TipoPolitica { Desconto, Condicao };
// Rows in ID order, of one manufacturer (every row when nullopt), for a
// grid. Throws db::Error.
db::Rows abrePoliticas(db::Connection& trans, TipoPolitica tipo, std::optional<int> codRep);
// A manufacturer's discount rows with a product (CODPRO other than ".."),
// without one, or all of them; in ID order. Throws db::Error.
enum class ComProduto { Todas, Com, Sem };
db::Rows abrePoliticasDesconto(db::Connection& trans, int codRep, ComProduto filtro);
// A manufacturer's discount rows of one product (".." for those without
// one), in ID order. Throws db::Error.
db::Rows abrePoliticasDoProduto(db::Connection& trans, int codRep, const QString& codPro);
// Throws db::Error.
void eliminaPolitica(db::Connection& trans, TipoPolitica tipo, int id);

}  // namespace registry::policies
