#pragma once
#include <QDate>
#include <QString>
#include <QVector>

#include "data/Records.h"
#include "platform/core/Money.h"
#include "reports/Relatorio.h"

// What the commission, debt and forecast reports gather, widget-free: the
// salesperson's statement of the commission movements of a period with its
// debits, credits and tax, the received-against-paid comparison, the
// customers' titles with their commission, the salespeople's debits and
// credits, and the forecast of the commission still to come. Each reads its
// rows in one statement per database and the small registries once.
namespace reports::comissoes {

using core::Money;

// ------------------------------------------------------------- statement

struct OpcoesExtrato {
  bool agrega = false;          // "Agregar 1/12"
  bool debCreNosImpostos = false;
  bool fantasiaRepresentada = false;
  bool fantasiaCliente = false;
};

// What the statement and the comparison read of a commission movement
// (COMVEN aliased V) and its order (CAPPED aliased P).
struct ValoresMovimento {
  int pedido = 0;
  QDate quando;  // the movement's date (the payment's)
  QString nf;  // the title; ending in "**": tax-exempt
  Money valorPedido, valorEntregue, comissaoPedido, comissaoVendedor;
  double perRep = 0, perVen = 0;
  int codRep = 0, codVen = 0;  // the movement's own manufacturer and salesperson

  void le(const data::Row& r);
};

// One commission movement of the statement.
struct Movimento : ValoresMovimento {
  QString representada;  // "code - name"
  QString cliente, cidade, pedRep;
  Money taxa;                  // the pair's IMPREPVEN rate (0 without one)
  QString ordem;               // manufacturer, customer, title

  bool isento() const { return nf.endsWith(QStringLiteral("**")); }
};

struct Totais {
  Money comissaoPedido, comissao;  // the sums of the lines
  Money dozeAvos;                  // "A pagar 1/12": the commission / 12
  Money credito, debito;
  Money aPagar;                    // commission (+ 1/12) + credits - debits
  Money impostos;
  Money liquido;                   // what is paid: aPagar - impostos
};

// The statement's figures from its lines in print order. Each line not
// exempt is taxed at its own pair's rate (a twelfth of it added with
// agrega); credits minus debits, when they enter the tax, at the first
// line's rate. One product per rate, rounded once.
Totais totaliza(const QVector<Movimento>& linhas, Money credito, Money debito, const OpcoesExtrato& o);

struct Extrato {
  QVector<Movimento> linhas;  // by ordem
  Totais totais;
};
// The movements whose date lies in the period, of the chosen manufacturer
// and salesperson; the open debits and credits due in the period only with
// a salesperson chosen. A movement whose order, customer or manufacturer is
// gone is left out and said in ctx.avisos. Throws db::Error; Cancelado.
Extrato extrato(Contexto& ctx, const Filtros& f, const OpcoesExtrato& o);

// The open debits and credits (DEBCRE, "N") of a salesperson due in the
// period.
struct DebitosCreditos {
  Money debito, credito;
};
DebitosCreditos debitosCreditosAbertos(db::Connection& main, int vendedor, const QDate& inicio, const QDate& fim);

// "Débito e credito incide nos impostos", position 67 of the settings row 1
// (local database): read at the window's first activation, stored at every
// run. A missing row is made of 70 '0'.
inline constexpr int kPosicaoDebCre = 67;
bool debCreNosImpostos(db::Connection& local);
void gravaDebCreNosImpostos(db::Connection& local, bool marcado);

// ------------------------------------------------------------ comparison

enum class Agrupamento { Cliente = 0, Vendedor = 1 };

struct Comparacao : ValoresMovimento {
  QString representada;      // the manufacturer's name, "Empresa não encontrada"
  QString cliente, vendedor;  // "code - name"
  bool semValorPedido = false;  // the order's value is empty (read as 0)
  QString ordem;  // customer or salesperson, then the order as ten digits
};
// The movements of the period, the customer and salesperson filters on the
// movement, the manufacturer filter on the order's manufacturer; by ordem
// (a text: code 10 before code 9). A movement whose order, customer or
// salesperson is gone is left out. Throws db::Error; Cancelado.
QVector<Comparacao> comparacao(Contexto& ctx, const Filtros& f, Agrupamento a);

// ---------------------------------------------------------- customer debts

enum class TipoTitulo { Todos = 0, Abertos = 1, Pagos = 2, Perdidos = 3 };

struct TituloCliente {
  int seq = 0;  // the title's position in the reading, from 1
  QString representada;  // "code - name"
  QString cliente, titulo, nf, documento;
  int pedido = 0;
  QDate vencimento, pagamento;
  double perCom = 0, quantidade = 0;
  Money valor, comissao;
  QString vendedor, nomeVendedor;  // "code - name", name; empty without one
  QString ordem, uf, cidade, cnpj, grupo;
  int codCliente = 0;
};
// The titles due in the period under the filters and the type; a title whose
// order is gone is left out (its position still counts), as is one whose
// customer misses the region or group chosen. The commission is the
// order's PERCOMREP of the title's value, less its share of IPI and ST when
// the manufacturer's COMIPI is set. In reading order (manufacturer, seq).
// Throws db::Error; Cancelado.
QVector<TituloCliente> titulosClientes(Contexto& ctx, const Filtros& f, TipoTitulo t);

// --------------------------------------------------- salesperson debits

enum class SituacaoDebCre { Todos = 0, Abertos = 1, Quitados = 2 };

struct LancamentoDebCre {
  QDate vencimento, lancamento;
  QString descricao;
  Money credito, debito;
};
// The entries due in the period (none without a due date), of the chosen
// salesperson, in the situation chosen; by due date and entry.
QVector<LancamentoDebCre> lancamentos(Contexto& ctx, const Filtros& f, SituacaoDebCre s);

// ---------------------------------------------------------------- forecast

struct Previsao {
  int pedido = 0;
  QString representada, cliente;
  QDate data;
  Money valorPedido;  // without IPI and ST
  Money comissao;     // the salesperson's share still to come
};
// The orders placed in the period under the filters whose forecast is not
// 0, by order number. Throws db::Error; Cancelado.
QVector<Previsao> previsao(Contexto& ctx, const Filtros& f);

// --------------------------------------------------------------- helpers

// A salesperson's e-mail address; empty without one.
QString emailVendedor(db::Connection& trans, int codigo);

}  // namespace reports::comissoes
