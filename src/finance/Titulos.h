#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "data/Records.h"
#include "platform/core/Money.h"
#include "platform/db/Db.h"

namespace data {
class DataModule;
}  // namespace data

// Financial titles (LANFIN), their instalments (ITEMLANFIN), the cheques
// given for an instalment (CHEITEMLANFIN) and the payments (PAGFIN):
// saving a title with its instalment plan, cheques and instalment edits,
// the adjustment of values from cheques, payments and the recalculation of
// a title, and deletions with everything below. Every change that touches
// more than one row is one transaction: it happens whole or not at all.
namespace finance {

enum Tipo { AReceber = 0, APagar = 1 };
enum Situacao { Aberto = 0, Quitado = 1 };
// The party of a title, in the order the columns are read back.
enum class Parte { Nenhuma = 0, Representada = 1, Cliente = 2, Vendedor = 3, Fornecedor = 4 };

// The LANFIN column of a party kind ("CODIGOFORCP" for a supplier), empty
// for none.
QString colunaDaParte(Parte p);
// The party of a title row: the first non-zero of manufacturer, customer,
// salesperson, supplier.
std::pair<Parte, int> parteDoTitulo(const data::Row& titulo);
// A party's name (REPRES, CLIENTE, VENDEDOR: NOME; FORCPR: DESCRICAO);
// nullopt when there is no such row.
std::optional<QString> nomeDaParte(data::DataModule& dm, Parte p, int codigo);

struct Parcela {
  int id = 0;
  int idLanFin = 0;
  QDate vencimento;
  core::Money valor;
  std::optional<core::Money> valorPago;
  int situacao = Aberto;
  QDate pagamento;
  int seqDebCli = 0;
};

struct Cheque {
  int id = 0;
  int idItem = 0;
  core::Money valor;
  int situacao = Aberto;
  QString obs;
  QDate vencimento;
  int banco = 0;
  QString agencia, conta, cheque;
};

struct Titulo {
  int id = 0;  // 0: a new title
  QString titulo;
  int situacao = Aberto;
  QDate lancamento;
  QString codigoExpandido;
  int tipo = AReceber;
  core::Money valorTotal, valorPago, valorEntrada;
  Parte parte = Parte::Nenhuma;
  int codigoParte = 0;
  QString condicao;
  int codRed = 0;
  QString historico;
  int numeroDeVezes = 0;
};

// The instalment plan of a new title (ids and title left 0): the entry,
// when there is one, as an instalment settled on the launch date; then
// numVez monthly instalments (each due a calendar month after the one
// before, counted from the launch date), or the condition's terms in days
// ("30/60/90", "30 60 90", "30D60D90d", "28/", "0"), or "A VISTA" (or a
// blank condition) as one instalment settled on the launch date. The
// instalments share what the entry leaves in whole cents; the last takes
// the remainder, so they add up to the value; none is of 0,00: when the
// cents do not reach every term, the first terms get them (0,02 in three:
// 0,01 at 30 and 60 days). The refusal when the plan cannot be made
// (a condition without any term, an entry above the value, a value of 0
// or less, a negative entry, no launch date).
// The field a refused save sends the user back to.
enum class CampoRecusado { Condicao, Conta, Valor, Entrada };

struct Plano {
  CampoRecusado campo = CampoRecusado::Condicao;
  QVector<Parcela> parcelas;
  QString recusa;
  bool ok() const { return recusa.isEmpty(); }
};
Plano planoDeParcelas(const QDate& lancamento, core::Money valor, core::Money entrada, int numVez,
                      const QString& condicao);

// The name a title is stored under: upper case without blanks; a blank
// one "ST" (a new title then gets "ST-" and its number).
QString nomeDoTitulo(const QString& digitado);

// Saves a title. A new one gets the next ID and its plan, the title
// settled when no instalment is open and its paid value the sum of the
// instalments', all in one transaction; a change (id given) writes the
// title's own columns the user changed since carregado was loaded
// (data::Records::saveChanges; every one without it), leaving its
// situation, paid value and instalments as they are, unless
// refazParcelas: then, in the same transaction, the instalments are
// planned again for the value the title holds once saved. The refusal (the
// plan's, a value of 0 or less, an account that takes no entries,
// kContaNaoEncontrada; kTituloAlterado when another workstation changed a
// column the user changed too, kTituloEliminado when it deleted the title,
// with desfecho saying which) leaves nothing written. Throws db::Error
// (nothing written then either).
struct Gravacao {
  int id = 0;
  QString recusa;
  CampoRecusado campo = CampoRecusado::Condicao;
  data::SaveOutcome desfecho = data::SaveOutcome::Saved;
  bool ok() const { return recusa.isEmpty(); }
};
inline const QString kTituloAlterado = QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE TÍTULO - ELE FOI RECARREGADO");
inline const QString kTituloEliminado = QStringLiteral("ESTE TÍTULO FOI ELIMINADO POR OUTRO USUÁRIO");
Gravacao gravaTitulo(data::DataModule& dm, Titulo t, bool refazParcelas = false,
                     const data::AsLoaded* carregado = nullptr);
// A title as a screen loaded it for a change: its row as read, and what
// the screen's fields gave right after (daTela, gathered as a save gathers
// them).
data::AsLoaded tituloComoCarregado(const data::Row& linha, const Titulo& daTela);

// The sum of a title's instalments (what closing the cheque panel makes
// its value, cheques aside).
core::Money somaDasParcelas(db::Connection& main, int idLanFin);

// linha: the row as read, when given.
std::optional<Titulo> titulo(db::Connection& main, int id, data::Row* linha = nullptr);
QVector<Parcela> parcelas(db::Connection& main, int idLanFin);
std::optional<Parcela> parcela(db::Connection& main, int id);
QVector<Cheque> cheques(db::Connection& main, int idItem);

// Paid off: settled, as its instalments are (green in the title grids, no
// more payments).
bool baixado(const Titulo& t);

// A blank instalment of the title (due today, value 0, open), to be edited
// in place; returns its ID.
int incluiParcelaVazia(data::DataModule& dm, int idLanFin, int seqDebCli, const QDate& hoje = QDate::currentDate());
// An instalment's due date and value changed; the refusal when the date
// is none or the value is below what was paid of it (read in the change's
// own statement, so a payment another desk makes meanwhile counts). One
// brought down to what was paid of it is settled on its latest payment's
// day, as a title's new value settles it, and the title with it when no
// other instalment is open; all in one transaction.
Gravacao alteraParcela(data::DataModule& dm, int idParcela, const QDate& vencimento, core::Money valor);

// Records a cheque for an instalment; the refusal when the instalment is
// settled ("ESTE ITEM JÁ ESTÁ QUITADO") or gone, or the due date is no
// date. Returns the cheque's ID in id.
Gravacao gravaCheque(data::DataModule& dm, Cheque c);

// What closing the cheque panel does: every instalment whose cheques add up
// to something other than 0 takes that sum as its value, and the title
// takes the sum of its instalments; one transaction. The title's value
// before and after when it changed (the window says so), else nullopt.
struct MudancaDeValor {
  core::Money antes, depois;
};
std::optional<MudancaDeValor> ajustaValoresTitulo(data::DataModule& dm, int idLanFin);
// The title settled exactly when no instalment is open, its paid value
// the sum of its instalments'; an open instalment of 0,00 is settled with
// the last of the others.
void recalculaTitulo(data::DataModule& dm, int idLanFin);

// One payment: of an instalment paid directly (idParcela) or of one of
// its cheques (idCheque). The instalment's paid value is raised in the
// database inside the payment's transaction, so that two workstations
// paying at once both count. An instalment paid directly is settled by
// any amount; one paid by cheques when no unpaid cheque is left. The
// title is recalculated in the same transaction.
struct Pagamento {
  int idParcela = 0;
  int idCheque = 0;
  QDate data;
  core::Money valor;
  QString historico;
};
// The refusal ("ESTA TÍTULO JÁ FOI BAIXADO", "ESTE ITEM JÁ ESTÁ QUITADO",
// nothing chosen, no date), or the payment's ID.
Gravacao efetivaPagamento(data::DataModule& dm, const Pagamento& p);

// Deletions, each with what hangs from it, in one transaction: a cheque
// with its payments; an instalment with its cheques and every payment of
// either; a title with its instalments, their cheques and all payments.
void eliminaCheque(data::DataModule& dm, int idCheque);
void eliminaParcela(data::DataModule& dm, int idParcela);
void eliminaTitulo(data::DataModule& dm, int idLanFin);

// What deleting a title would take of what was paid: the paid value of its
// instalments and the payments recorded for them and their cheques.
struct PagoDoTitulo {
  core::Money pago;
  int pagamentos = 0;
  bool vazio() const { return pago == core::Money() && pagamentos == 0; }
};
PagoDoTitulo pagoDoTitulo(db::Connection& main, int idLanFin);

}  // namespace finance
