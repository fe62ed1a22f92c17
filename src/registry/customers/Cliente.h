#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

#include "data/Records.h"
#include "platform/db/Db.h"

// The customer record (CLIENTE, main database) and its storage
// conventions, for every writer and reader of customers:
// - a text left empty is stored as ".." and read back as empty;
// - masked texts keep their literals: postal code "99999-999" (untouched:
//   "     -   "), CNPJ "99.999.999/9999-99" (untouched "  .   .   /    -  "),
//   CPF "999.999.999-99";
// - long texts are blobs of Windows-1252 text with CR LF lines;
// - a new code is the highest code plus one (no generators).
// Besides, the titles the registry shows of a customer.
namespace registry::cliente {

// Columns kept in the layout only: every save writes ".." into them.
const QStringList& colunasSempreVazias();

// SITUACAO
enum Situacao { Ativado = 0, Desativado = 1, Bloqueado = 2, EmPotencial = 3 };
// "ATIVADO", "DESATIVADO", "BLOQUEADO", "EM POTENCIAL"; empty for another value.
QString textoSituacao(int situacao);
// The condition of the lists that leave out inactive and potential customers.
inline data::Where listasDiarias() {
  return data::Where().add("SITUACAO", data::Where::Op::Ne, 1).add("SITUACAO", data::Where::Op::Ne, 3);
}

// CLINOTFISELE.SITNOT: -1 no setting, 0 special regime, 1 Simples, 2 normal.
enum SituacaoNfe { SemConfiguracao = -1, RegimeEspecial = 0, SimplesNacional = 1, Normal = 2 };

// The customer's columns as stored, from values by column name (any case):
// every column of the table but the code; a text not given or empty is
// "..", an integer 0, a date null, a blob its Windows-1252 text ("" when
// not given); SELECIONADO is 0 and the layout-only columns "..". TIPPED
// is 0 for a new customer and left out otherwise (it keeps the value it
// was created with); a new customer is registered here (feitoAqui), and
// any other keeps where it was.
data::Values registro(const QVariantMap& valores, bool novo);

// A new customer's values marked as registered at this installation
// (data::origem), whatever they carried: every road that inserts a new
// customer here (the registry, the imports of sheets, packets and mobile
// devices) marks it so, and a salesperson's installation keeps it through
// the office's updates. Throws db::Error when this installation's identity
// cannot be read.
data::Values feitoAqui(data::Values valores);

// Inserts a customer under the code in valores, with the conventions above.
void insere(db::Connection& main, const QVariantMap& valores);
// Inserts a customer under the next code (retried when another workstation
// took it first); returns the code.
int insereNovo(db::Connection& main, const QVariantMap& valores);
// Rewrites a customer with the conventions above; false when no customer
// has the code.
bool altera(db::Connection& main, int codigo, const QVariantMap& valores);
// The next customer code: the highest plus one (1 for an empty table).
int proximoCodigo(db::Connection& main);

// The customer's row, or nullopt.
std::optional<data::Row> le(db::Connection& main, int codigo);
// The code of a customer with that document number; 0 for none.
int clienteComDocumento(db::Connection& main, const QString& cgc);
// The lowest customer code; nullopt without customers.
std::optional<int> primeiroCliente(db::Connection& main);

// The next SEQ of a customer in CLIBAN, CLIREFCOM or CLISOC.
int proximaSequencia(db::Connection& main, const QString& tabela, int codCli);

// The titles (DEBCLI, transfer database) of a customer, by due date:
// codRep 0 for every manufacturer; tipo 0 all, 1 the paid ones, 2 the open
// ones.
db::Rows titulos(db::Connection& trans, int codCli, int codRep, int tipo);

// The firm's settings string as stored (the one given when the firm has no
// row or it cannot be read), and its storage, in a transaction of its own.
QString parametros(db::Connection& local, int firma, const QString& atual);
void gravaParametros(db::Connection& local, int firma, const QString& par);

}  // namespace registry::cliente
