#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/DocumentKind.h"
#include "platform/core/Money.h"

// What the entry window does to a document as a whole: deletion, copies
// for other customers, scheduled copies, cancellation, the change of
// customer, the commission split and the customer's history. Every routine
// that writes more than one row does it in one transaction over the
// databases it touches: on a failure nothing is written and
// documents::Error says why.
namespace docwindow::operacoes {

// ---- deletion

// The document has invoices (NFPED): it cannot be deleted before its
// invoicing cycle is reversed. Only kinds whose descriptor says so are
// invoiced.
bool temFaturamento(data::DataModule& dm, const documents::DocumentKind& kind, int pedido);

// EliminaPedido: the items with their discounts (every discount row of an
// item's product and colour, "*" standing for an empty one), the discounts
// over the total, the header, and what is kept of the document by its
// number elsewhere (documents::eliminaPendentes: an order's complement,
// split, commission movements, titles, sent status and history, a quote's
// cancellation date, a claim's situation), so that a later document typed
// under the number starts clean. Refused with "Pedido com faturamento -
// Estorne o ciclo - depois elimine" when invoiced. The number's reservation
// stays. todosOsDescontos: also the discount rows no item finds (pending
// rows of an item never saved). comFaturamento: an invoiced order goes too,
// with its invoices and their postings. All in one transaction.
void eliminaPedido(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                   bool todosOsDescontos = false, bool comFaturamento = false);

// The question asked before the deletion: "Elimina o pedido?" ("Elimina a
// bonificação?"...), with what goes along that holds money named after it
// (an order's titles, paid or not, and its released commission) and its
// load orders. Throws db::Error.
QString perguntaEliminacao(data::DataModule& dm, const documents::DocumentKind& kind, int pedido);

// EliminaItemPedido inside a transaction of the document's database: the
// item and every discount row of its product and colour.
void eliminaItem(data::Records& doc, const documents::DocumentKind& kind, int pedido, const data::Row& item);
// The same in a transaction of its own.
void eliminaItem(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int item);

// ---- copies

// How a copy differs from its source.
struct OpcoesCopia {
  int cliente = 0;         // 0: the source's
  QString observacao;      // the copy's observation
  bool comItens = true;    // items and their discounts
  bool programada = false; // a scheduled copy: PROGRAMADO = the source
  QDate dataProgramacao;
  QDate hoje = QDate::currentDate();
  // A copy for another customer takes his contact as buyer (false: the
  // source's buyer stays).
  bool compradorDoCliente = true;
  // The items' QTDTOTAL as whole numbers (the nearest, halves to even).
  bool quantidadeInteira = false;
};

struct Copia {
  int pedido = 0;     // the copy's number
  int pedSeqRep = 0;  // the manufacturer's sequence it took
};

// "ESTE CLIENTE NÃO ESTÁ ATIVO!!!!" for a customer blocked (SITUACAO 1) or
// potential (3); "Cliente não existe!!" for an unknown one.
std::optional<QString> recusaClienteCopia(db::Connection& main, int cliente);

// COPIA DO PEDIDO / ProgramaNovoPedido and CopiaItensProgramados: a new
// number from the document engine, the manufacturer's sequence advanced,
// the header copied with the values of a new copy (today's date, status to
// send, nothing delivered, billed or cancelled; a copy for another customer
// takes his contact as buyer), the discounts over the total and, when
// asked, the items with each discount row of the source copied once,
// numbered 1, 2... per product and colour in the source's order (pending
// rows of an item never saved stay behind). The copy's totals are the
// source's. A failure writes nothing and gives the number back.
Copia copiaPedido(data::DataModule& dm, const documents::DocumentKind& kind, int origem, const OpcoesCopia& o);

// The parts of a copy, for a copy into another kind (a quote turned into an
// order), inside the caller's transaction: the discounts over the total,
// numbered 1, 2... in their order; the items, each of the source's columns
// (comoEstao: empty ones stay empty, else DES and COMPLEMENTO take "." and
// ".."), with each discount row of the source copied once as above.
void copiaDescontosFinais(data::Records& de, const documents::DocumentKind& kindDe, data::Records& para,
                          const documents::DocumentKind& kindPara, int origem, int destino);
void copiaItens(data::Records& de, const documents::DocumentKind& kindDe, data::Records& para,
                const documents::DocumentKind& kindPara, int origem, int destino, bool quantidadeInteira,
                bool comoEstao = false);

// ---- scheduling

// The date of a scheduling: "DATA PROGRAMAÇÃO INVÁLIDA" when it is not a
// date, and also when it has passed (a schedule is for a day to come, or
// today).
std::optional<QString> recusaDataProgramacao(const QDate& data, const QDate& hoje = QDate::currentDate());
// ProgramaPedido: the document scheduled by itself for the date.
void programaPedido(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, const QDate& data);
struct Programado {
  int pedido = 0;
  QDate data;
};
// The documents scheduled from this one (itself included when scheduled).
QVector<Programado> listaProgramados(data::DataModule& dm, const documents::DocumentKind& kind, int pedido);
// "Desfazer program." on a row of the list: the document itself is
// unscheduled; a scheduled copy is deleted as a whole (refused when it
// was invoiced). True when a copy was deleted.
bool desfazProgramacao(data::DataModule& dm, const documents::DocumentKind& kind, int atual, int linha);

// ---- cancellation

// Who cancelled: -1 nobody chosen (CANCELADO 3), 0 the customer (4),
// 1 the representative (5), 2 the manufacturer (6).
struct Cancelamento {
  bool cancelado = false;
  int quem = -1;
  QString motivo;
  QDate data;  // today's for a document not cancelled or without complement
};
Cancelamento leCancelamento(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                            const QDate& hoje = QDate::currentDate());
// "GRAVA": BORDERO 3, CANCELADO and MOTIVO; the complement's date (a row
// made when missing). "DATA DE CANCELAMENTO INVÁLIDA!!!!" for a date that
// is not one.
void cancelaPedido(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int quem,
                   const QString& motivo, const QDate& data);
// "Desfazer": BORDERO 1, CANCELADO 0, MOTIVO " ", the complement's date
// 01/01/1900.
void desfazCancelamento(data::DataModule& dm, const documents::DocumentKind& kind, int pedido);

// ---- customer

// "TROCAR CLIENTE" confirmed: the document's customer and, with comComprador,
// its buyer (his contact). "Cliente não existe!!" for an unknown customer.
void trocaCliente(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int cliente,
                  bool comComprador = true);

// ---- commission split

struct Rateio {
  int vendedor = 0;
  QString rotulo;  // code + " - " + name
  double percentual = 0;
};
// Every active salesperson with his share of the order's commission (0
// without a row).
QVector<Rateio> leRateio(data::DataModule& dm, int pedido);
// "Sair": a share of 0 deletes the salesperson's row, any other is written.
// Refused, writing nothing, when a share is negative or the shares add up
// to more than 100 %.
void gravaRateio(data::DataModule& dm, int pedido, const QVector<Rateio>& linhas);

// ---- the customer's history

struct Historico {
  int pedido = 0;
  QDate dataPedido;
  QString condicao, formaPagamento, dataEntrega, desMul, observacao;
  QString transportadora, frete;  // empty when the carrier is unknown
  int codTra = 0;
  std::optional<core::Money> valor;  // only with a known carrier
};
// The customer's other documents for the manufacturer from 12 x anos
// months before hoje to hoje, both days included, by number.
QVector<Historico> historico(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int cliente,
                             int fornecedor, int anos, const QDate& hoje = QDate::currentDate());

}  // namespace docwindow::operacoes

namespace docwindow::operacoes {

// "GRAVA" of the customer-status panel: the customer's SITUACAO (0 active,
// 1 deactivated, 2 blocked, 3 potential) for the customer record itself.
void gravaSituacaoCliente(db::Connection& main, int cliente, int situacao);

}  // namespace docwindow::operacoes
