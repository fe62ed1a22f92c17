#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/core/Money.h"
#include "reports/Relatorio.h"

namespace db {
class Connection;
}

// The orders placed in a period, by order date or by the delivery date
// forecast on the order, with their items when asked.
namespace reports::pedidos {

// The order status box: 0 to 3 take the orders whose BORDERO is that
// value; Todos every order but the cancelled ones.
enum class StatusPedido { Enviar = 0, NaoEnviar = 1, Enviado = 2, Cancelado = 3, Todos = 4 };

// What a quote became: Transformados those whose BORDERO (the order they
// became) is above 3, NaoTransformados those without one.
enum class SituacaoOrcamento { Todos = 0, Transformados = 1, NaoTransformados = 2 };

struct OpcoesEfetivados {
  StatusPedido status = StatusPedido::Todos;
  // the quotes (ORCCAP) instead of the orders, chosen by what they became
  bool orcamentos = false;
  SituacaoOrcamento situacaoOrcamento = SituacaoOrcamento::Todos;
  bool previsao = false;   // by the forecast delivery date (DATAENTREGA)
  bool comItens = false;   // the items of the orders, for the item report
  bool semIpiSt = false;
  bool fantasiaRepresentada = false;
  bool fantasiaCliente = false;
  bool comVendedor = false;  // the third column: the salesperson
  bool comTabela = false;    // the third column: the price table
  bool paraPlanilha = false; // the workbook's extra columns (reference, notes)
  QString percentualFrete;   // as typed: "10,00"; not a number, no freight
  QString produto;           // the manufacturer's product code (COD_DA_FABRICA)
};

struct PedidoEfetivado {
  int pedido = 0;
  int pedidoVendedor = 0;
  QString representada;  // name (or trade name) + " - " + code
  QString nomeRepresentada;
  int codRep = 0;
  QString cliente;
  QString condicao;
  QDate data;  // the order date, or the forecast date
  QString dataEntrega;
  QString desMul;
  core::Money valor;
  double qtd = 0;
  QString ordCom;
  QString cidade, uf;
  QString colecao;    // or the salesperson, or the price table
  QString situacao;   // "ABERTO"/"FECHADO" (order-date list only)
  QString cnpj;
  QString referencia; // the workbook's
  QString observacao; // the workbook's
};

struct ItemEfetivado {
  int pedido = 0;
  QString produto, descricao;
  core::Money preco;
  double qtd = 0;
  QDate dataPedido;
  QString cliente, representada, cidade, uf;
};

struct Efetivados {
  QVector<PedidoEfetivado> pedidos;  // by manufacturer, code, order (forecast: by date)
  QVector<ItemEfetivado> itens;      // by order, then item
};

// Refusals before a run, as the window says them; empty when the options
// go together.
QString confereOpcoes(const OpcoesEfetivados& o, bool quebraData, int codRep);

// The rows. Order-date mode takes the period on DATAPEDIDO; the forecast
// mode the orders of the last five months before hoje whose forecast
// delivery date lies in the period, with the quantity of their items that
// pass the product and class filters. Ticked cities are written as the
// customers' marks (CLIENTE.SELECIONADO) and the list keeps the active
// customers of those cities. Orders whose manufacturer row is gone are
// named in ctx.avisos. Throws db::Error; Cancelado.
Efetivados efetivados(Contexto& ctx, const Filtros& f, const OpcoesEfetivados& o, const QDate& hoje);

// Where an order goes in the list: the list is in the order of these keys
// (the manufacturer's place by its name and code, the order, its date; the
// forecast's by the forecast date and the order).
struct Lugar {
  qint64 a = 0, b = 0, c = 0;
  bool operator<(const Lugar& o) const { return a != o.a ? a < o.a : b != o.b ? b < o.b : c < o.c; }
};

// The same orders handed to poe one by one as they are read, each with its
// place in the list, for a caller that makes rows of its own as they come
// (a period's orders are then held once, as its rows); the texts many
// orders share (a customer's name, a city, a manufacturer) are one text.
// Their items, when the options ask for them, go to itens (by order, then
// item). Throws db::Error; Cancelado.
void efetivados(Contexto& ctx, const Filtros& f, const OpcoesEfetivados& o, const QDate& hoje,
                const std::function<void(const PedidoEfetivado&, const Lugar&)>& poe,
                QVector<ItemEfetivado>* itens = nullptr);

// Marks the active customers of the cities (and no others) in one
// transaction; nothing changes when no city is given.
void marcaClientes(db::Connection& main, const QStringList& cidades);

// Writes each quote's commission percentages to the order it became, when
// that order exists, in one transaction; how many orders were written.
int percentuaisDosOrcamentos(db::Connection& main);

// What window 002 is given with the mailed list: the period and the firm in
// the body, the firm's address, the subject.
QVariantMap emailEfetivados(const Cabecalho& c);

// The outputs the placed-orders and quotes windows share: their print and
// workbook buttons, the cancel caption, the mailed PDF's name and mail.
void saidasEfetivados(Declaracao& d);

// The description of a manufacturer's product, when it has it.
std::optional<QString> descricaoProduto(db::Connection& trans, int codRep, const QString& codigoFabrica);

}  // namespace reports::pedidos
