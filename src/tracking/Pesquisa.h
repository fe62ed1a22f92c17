#pragma once
#include <QColor>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "data/DataModule.h"
#include "platform/core/Money.h"
#include "reports/Filtros.h"

// The order lists of the tracking windows (order search 059, order
// invoices 103, order query 003, orders of a customer 108): one routine per
// way of finding orders, each giving the rows the window lists. Every value
// the user typed is bound, never written into a statement.
namespace tracking {

// One row of an order list (the windows' TCapPed).
struct LinhaPedido {
  QString sel;                 // " " an order, "C" a cancelled one, "X" selected
  int pedido = 0;
  int pedidoVendedor = 0;
  int codigoCliente = 0;
  int codigoFornecedor = 0;
  int codigoVendedor = 0;
  QString representada;        // REPRES.NOME
  QString cliente;             // CLIENTE.NOME
  QString nomVen;              // salesperson's name (003), "code - name" (108)
  QString condicaoPagamento;
  QDate dataPedido;
  QString dataEntrega;         // the delivery text, or the invoice's billing date
  QString desMul;
  core::Money valorPedido;
  QDate dataProg;
  QString ordCom;
  int pedRep = 0;              // CAPPED.PEDSEQREP, the manufacturer's block number
  QString nf;                  // the invoice shown, "NÃO FAT." or empty
  int status = 0;              // CAPPED.BORDERO
  double qtdTot = 0;
  bool cancelado() const { return sel == QLatin1String("C"); }
  // The sort key of the order query: yyyyMMdd + the number in seven digits.
  QString datPed() const;
};

// The order query's sort: by date, then number (datPed()'s order).
bool antesPorDataPedido(const LinhaPedido& a, const LinhaPedido& b);

inline const QString kNaoFaturado = QStringLiteral("NÃO FAT.");

// The filters of a period search; 0 is no filter.
struct Filtro {
  QDate inicio, fim;           // both invalid: every date (108)
  int codRep = 0;
  int codCli = 0;
  int codVen = 0;
  int status = -1;             // BORDERO; -1 every status ("Todos")
  QString inicioNomeCliente{};  // the customers whose name starts so
};

// The search a period window's filters ask; none while a date is missing
// or impossible.
std::optional<Filtro> filtroDe(const reports::Filtros& f);

// Asked after each order of a long walk; false ends it after that order
// ("Cancela pesquisa").
using Continua = std::function<bool(int pedido)>;

// 059's period search: orders of the period by number, each once with its
// first invoice's number in nf ("NÃO FAT." without any), "C" for CANCELADO
// above 3.
QVector<LinhaPedido> pesquisaPeriodo(data::DataModule& dm, const Filtro& f, const Continua& continua = {});
// The same over attachments of its own to the main and transfer databases,
// opened for it and closed after: for a worker, while the window's thread
// goes on. continua is called on the calling thread.
QVector<LinhaPedido> pesquisaPeriodoAParte(data::DataModule& dm, const Filtro& f, const Continua& continua = {});

// The key typed in 059's "ACESSE O PEDIDO DIRETO:" and 103's field.
enum class Chave { Pedido, OrdemCompra, Nf, Bloco };

// 059's direct search: the first order found by number, purchase order
// (containing the text) or block number, once per invoice with its number
// and billing date (one row without invoice); by invoice number, one row
// per invoice of that number.
QVector<LinhaPedido> pesquisaDireta(data::DataModule& dm, Chave chave, const QString& texto);
// 103's search: as the direct search but the purchase order is matched
// whole, and an order without invoice shows "NÃO FAT.".
QVector<LinhaPedido> notasDoPedido(data::DataModule& dm, Chave chave, const QString& texto);

// 003's search: the period's orders with their salesperson and status,
// sorted by date and number; "C" for CANCELADO above 3.
QVector<LinhaPedido> consultaPedidos(data::DataModule& dm, const Filtro& f, const Continua& continua = {});
// 007's search: the period's orders that are not cancelled (nor sent,
// with semEnviados), by number: those placed in the period and not
// scheduled and those scheduled in the period, or, with porDataPedido,
// every one placed in it. Marked "X" unless sent or of value 0.
QVector<LinhaPedido> pedidosParaEnvio(data::DataModule& dm, const Filtro& f, bool semEnviados, bool porDataPedido);
// 003's "Acessa pedido": the order of that number alone; nullopt for a text
// that is not a number or an order that does not exist.
std::optional<LinhaPedido> pedidoUnico(data::DataModule& dm, const QString& texto);

// 108's search: the customer's orders (of one manufacturer when codRep is
// not 0; of the period when both dates are valid; of every customer whose
// name starts with inicioNomeCliente when given), sorted by date; "C" for
// BORDERO above 2.
QVector<LinhaPedido> pedidosDoCliente(data::DataModule& dm, const Filtro& f);
// The customers whose name starts with the text, for a search by name.
QVector<int> clientesPorNome(data::DataModule& dm, const QString& inicioNome);

// "Refaz saldo do pedido": for each listed order with invoices, the
// delivered value (their sum) and the balance (value minus delivered, not
// below 0), each order in a transaction of its own. The commission value
// stays as billing stored it: its base leaves IPI and ST out where the
// manufacturer says so, and its postings, settlements and movements agree
// with it. Returns the orders changed.
int refazSaldos(data::DataModule& dm, const QVector<int>& pedidos, const Continua& continua = {});

// "Sit.Cancelado": who cancelled (-1 none, 0 the customer, 1 the
// representative, 2 the manufacturer), the reason and the date, filled only
// when BORDERO is 3.
struct Cancelamento {
  int quem = -1;
  QString motivo;
  QDate data;
};
Cancelamento cancelamento(data::DataModule& dm, int pedido);

// The sent status line of the order query (empty text without a row).
struct LinhaSituacao {
  QString texto;
  QColor cor;
};
LinhaSituacao situacaoEnvio(data::DataModule& dm, int pedido);
// "Coloca como env. para repr." (BORDERO 2 and SitRep 1) and "Coloca como
// env. para cli." (SitCli 1), all the orders or none.
void marcaEnviados(data::DataModule& dm, const QVector<int>& pedidos, bool paraCliente);

// Selection marks: "X" toggled on a row that is not cancelled; false for a
// cancelled one.
bool alternaSelecao(LinhaPedido& l);
inline const QString kNaoSelecionavel = QStringLiteral("NÃO PODE SER SELECIONADO - PEDIDO CANCELADO!!");
inline const QString kSemSelecao =
    QStringLiteral("NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");

// The customer's e-mail address ("" when none).
QString emailDoCliente(data::DataModule& dm, int codigo);
// The customer line over 108's list: name / city - state.
QString linhaDoCliente(data::DataModule& dm, int codigo);
// A manufacturer's name; nullopt when there is none of that code.
std::optional<QString> nomeRepresentada(data::DataModule& dm, int codigo);

// Indexes the searches and the order cycle rely on, made when missing
// (older installations); looked at once a run per installation.
void garanteIndices(data::DataModule& dm);

}  // namespace tracking
