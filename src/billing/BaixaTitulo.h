#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "billing/Baixa.h"
#include "data/DataModule.h"
#include "platform/core/Money.h"

// Settling a customer title (DEBCLI) that the customer paid: the title
// marked paid at the amount received (paid in part, the rest kept open as a
// title of its own when the user says so), the commission the payment releases
// written as the salesperson's movement (COMVEN; one per salesperson of a
// split order), the order's paid-out salesperson commission raised and its
// commission balance lowered. Every check and question first, then the
// writes in one transaction over both databases: all or nothing. The
// settlement panel of window 079 and the sheet run share it.
namespace billing::titulo {

using core::Money;

struct BaixaTitulo {
  int representada = 0;  // the title's key
  int seq = 0;
  QDate pagamento;
  Money recebido;
  QString documento;
  Money perRep;  // the order's percentages as the panel shows them
  Money perVen;
  // the salesperson the panel shows (the order's); none: the title's
  std::optional<int> vendedor;
};

struct Calculo {
  Money semImpostos;  // the amount received less its share of IPI and ST (COMIPI other than 0)
  Money comissao;     // the representative's commission of the amount
};
// The commission of an amount of the order at the rate: the taxes' share
// 100 x (TOTIPI + TOTSUBTRI) / VALORPEDIDO left out of the base when the
// manufacturer's COMIPI is not 0. The customer-debts report shares it.
Calculo calculaComissao(Money valor, Money taxa, const data::Row& pedido, int comIpi);

struct Resultado {
  bool gravado = false;
  QString mensagem;  // why nothing was written
  Money comissao;    // the commission of the amount received
  Money parte;       // what this payment releases
  int seqResto = 0;  // the title that keeps the rest open, 0 for none
};

inline const QString kJaBaixado = QStringLiteral("TÍTULO JÁ BAIXADO");
inline const QString kDataInvalida = QStringLiteral("Data Inválida");
inline const QString kTituloInexistente = QStringLiteral("Registro Inexiste");
inline const QString kErroPedido = QStringLiteral("ERRO NO PEDIDO: ");

// The settlement's values checked as the panel's fields are (the amount not
// negative, percentages from 0 to 100): nullopt when they may stand, else
// why not.
std::optional<QString> confereValores(const BaixaTitulo& b);

// The question of a part payment: the amount paid below the title's value.
QString perguntaPagamentoParcial(Money pago, Money valor, const QString& titulo, const QDate& vencimento);

// The settlement. An amount below the title's value asks first
// (perguntaPagamentoParcial): Yes settles the title at the amount paid and
// opens one more title of the order for the rest (its name, invoice, due
// date, customer and salesperson), No settles it at the amount paid and the
// rest is owed no more, Cancel writes nothing. The missing-commission
// question (baixa::kSemComissao) answered Yes writes nothing. Throws
// db::Error when the database refuses a write (then nothing of it stays).
Resultado baixaTitulo(data::DataModule& dm, const BaixaTitulo& b, const baixa::Pergunta& pergunta);

// ---- the way back

// What the settlement of a paid title released to the salesperson: its
// movements' commission and what it paid out with no movement (a salesperson
// with CONCOM 1, or none). main: the main database's records (a Work's too).
Money comissaoLiberada(data::Records& main, const data::Row& titulo);

// Undoes a title's settlement inside the caller's transaction, the order's
// row claimed first: the title open again at its value before the payment
// (no payment date, document or days late), the title that kept a part
// payment's rest gone, the settlement's commission movements deleted, and
// the order given back exactly what the settlement took, as the settlement
// recorded it. An earlier version's settlement, without that record: the
// movements of the title and its payment date out of what the order paid,
// their part back to the commission balance; with no movement, the
// commission of the amount paid at the order's percentage back to it.
// False when the title is not paid; throws db::Error.
bool desfazBaixa(data::Records& wm, data::Records& wt, int representada, int seq);

struct Desfeito {
  bool feito = false;
  QString mensagem;  // why nothing was done
};
inline const QString kNaoPago = QStringLiteral("O TÍTULO %1 NÃO ESTÁ PAGO: NADA FOI ESTORNADO.");
inline const QString kOutraData = QStringLiteral(
    "O TÍTULO %1 FOI PAGO EM %2, NÃO EM %3: NÃO FOI REABERTO.");
inline const QString kRestoPago = QStringLiteral(
    "O RESTO DO PAGAMENTO DO TÍTULO %1 FICOU NUM TÍTULO NOVO QUE JÁ FOI PAGO (EM %2): ESTORNE ESSE PAGAMENTO "
    "PRIMEIRO. NADA FOI ESTORNADO.");
// "Extorna a parcela da planilha" and the deletion of a paid title in 083 and
// 045: the same in a transaction of its own. With pagamento, a title paid on
// another date is left as it is (kOutraData); with apaga, the title itself is
// deleted after its settlement is undone. Throws db::Error.
Desfeito estornaBaixa(data::DataModule& dm, int representada, int seq, const QDate& pagamento = {},
                      bool apaga = false);

// What the settlement panel opens with for a title: the due date (today's
// with the manufacturer's 'S' at PAREMP 38), the title's value, the order's
// salesperson and percentages. nullopt with the reason (a paid title says
// kJaBaixado).
struct Painel {
  int pedido = 0;
  int representada = 0;  // the order's manufacturer
  QDate pagamento;
  Money valor;
  int vendedor = 0;
  QString nomeVendedor;  // "SEM VENDEDOR" without one
  Money perRep, perVen;
  bool dataDoDia = false;
};
struct Abertura {
  std::optional<Painel> painel;
  QString mensagem;
};
Abertura abrePainel(data::DataModule& dm, int representada, int seq, const QDate& hoje);

// The box "Que a data de pagamento seja a data do dia": 'S' or '0' at
// PAREMP 38. Only the user's click stores it: the same position holds a
// manufacturer's '1' for the Excel copy of sent orders.
void gravaDataDoDia(data::DataModule& dm, int representada, bool marcado);

}  // namespace billing::titulo

namespace billing::titulo {
// The customer's name (CLIENTE.NOME); empty without one.
QString nomeCliente(data::DataModule& dm, int codigo);
// The lists of the settlement window's grids. Throw db::Error.
// The invoices posted under that number, of every manufacturer ("Notas
// lançadas"), by manufacturer and order.
db::Rows notasLancadas(data::DataModule& dm, const QString& nf);
// The commission movements of a manufacturer's invoice and of its titles'
// settlements, oldest first.
db::Rows comissoesDaNota(data::DataModule& dm, int representada, const QString& nf);
}  // namespace billing::titulo
