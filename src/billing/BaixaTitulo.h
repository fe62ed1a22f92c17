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

// The panel's changes of the order, stored as the fields are left.
void mudaVendedor(data::DataModule& dm, int pedido, int vendedor);
void mudaPercentuais(data::DataModule& dm, int pedido, Money perRep, Money perVen);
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
