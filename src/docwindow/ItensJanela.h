#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/DocumentKind.h"
#include "docwindow/Descritor.h"
#include "platform/core/Money.h"

// The routines of the document's items window (040, 005): the
// items' prices recomputed from their typed value, simple discount,
// cascaded discounts, IPI and ST; the discount lists; changes to every
// item at once; the repricing by a price-table reference. Each change of
// more than one row is one transaction: a failure writes nothing. What
// a kind does differently is on its descriptor (Descritor::itens).
namespace docwindow::itensjanela {

// ---- the grid

// The document's items by number (every one, or those whose product code
// contains the text).
QVector<data::Row> listaItens(data::DataModule& dm, const Descritor& d, int pedido,
                              const QString& produtoContem = QString());
// An item of the document has no quantity (zero or none).
bool temItemSemQuantidade(data::DataModule& dm, const Descritor& d, int pedido);
// The columns the grid lets the user edit.
bool colunaEditavel(const Descritor& d, const QString& coluna);
// A value typed in a cell stored in the item's column: numbers with the
// decimal comma ("" and "." as 0 for none, anything else refused with
// "Valor inválido"), texts as typed; the item's values with it checked as
// the entry page checks them (documents::validaValoresItem); a product
// code typed anew takes that product's key, description, unit, price and
// taxes as the items page gives them (refused when the manufacturer has no
// such product). Throws documents::Error.
void gravaCampoItem(data::DataModule& dm, const Descritor& d, int pedido, int item,
                    const QString& coluna, const QString& texto);

// The item's values with a column typed anew, checked as the entry page
// checks them. Throws documents::Error with its message.
void confereColuna(data::DataModule& dm, const Descritor& d, int pedido, int item, const QString& coluna,
                   core::Money valor);
// Cascaded discounts, each checked as the entry page checks one (0 to 100 %).
// Throws documents::Error with its message.
void confereDescontos(const QVector<core::Money>& percentuais);

// The manufacturer has size labels (REPTAM rows): the grid shows sizes
// instead of the total quantity.
bool temRotulosTamanho(data::DataModule& dm, int fornecedor);

// The sizes of an item's product (PRODUTO by COD_LINHA, COD_CLASSE,
// SEQ_USUARIO): nullopt when the catalogue has not the product or its code
// is empty ("Produto não encontrado"). It has a size grid when its first
// size (TAMPRO) is not empty and the manufacturer has the labels of its
// size type (REPTAM); then rotulos holds the 15 labels and existe which
// sizes the product comes in.
struct TamanhosItem {
  bool temGrade = false;
  QStringList rotulos;
  QVector<bool> existe;
};
std::optional<TamanhosItem> tamanhosItem(data::DataModule& dm, int fornecedor, int classe, int seqUsuario);

// ---- recomputation

// The unit price of an item: the typed value less its simple discount,
// then each cascaded discount (in SEQ order), each step rounded; IPI on
// the net price, ST on the price with IPI, each rounded. Every kind's items
// window reprices so, whatever rule its entry window prices by.
struct PrecoRecalculado {
  core::Money unitario;
  QString des;  // each cascaded percentage followed by one blank
};
PrecoRecalculado precoRecalculado(core::Money valor, core::Money desconto, const QVector<core::Money>& cascata,
                                  core::Money ipi, core::Money st);

// RecalculaItensPedido / CalculaItensOrcamento (item 0), RecalculaItemPedido:
// DES, PRECOUNITARIO and PRECOTOTAL (quantity x unit price, not rounded)
// of the items; the stored quantity is kept. Header totals are not touched. Returns the warnings for items without a quantity ("A
// QUANTIDADE DO ITEM n ESTÁ ZERADA - POR FAVOR CORRIJA ISTO!!!!").
QStringList recalculaItens(data::DataModule& dm, const Descritor& d, int pedido, int item = 0);

// SomaTamanhosItem: the item's QTDTOTAL := the sum of its sizes, unless
// the sum is 0. The sum, or nullopt when nothing was stored.
std::optional<int> somaTamanhosItem(data::DataModule& dm, const Descritor& d, int pedido, int item);

// ---- discount lists

// The item's own cascaded discounts (its number; with the rows by product
// and colour also its product and colour), by SEQ.
QVector<data::Row> descontosItem(data::DataModule& dm, const Descritor& d, int pedido, int item);
// "Grava" of the item panel: a percentage (refused as the entry page
// refuses it) after the last row of the item's product and colour; the item recomputed (every item when the
// rows are shared by product and colour).
QStringList gravaDescontoItem(data::DataModule& dm, const Descritor& d, int pedido, int item,
                              core::Money percentual);
// "Deleta" of the item panel: the item's row of that SEQ; the item
// recomputed when the kind does.
void eliminaDescontoItem(data::DataModule& dm, const Descritor& d, int pedido, int item, int seq);
// AtualizaCorDescontosItem: the item's complement becomes its colour, and
// the colour of its own discount rows (as the discount key writes a colour:
// "*" for an empty or "." one, so the rows still price it). One transaction.
void atualizaCorDescontosItem(data::DataModule& dm, const Descritor& d, int pedido, int item);
// "Deleta todos desc.mult.": every cascaded discount of the document.
void eliminaDescontosPedido(data::DataModule& dm, const Descritor& d, int pedido);
// "Aplica" of the list (its percentages refused as the entry page refuses
// them, before anything changes): todos (for every item) first deletes every
// cascaded discount of the document, then gives each listed item the list
// (SEQ after its last row); otherwise only the listed items without a
// discount get it. The items are then recomputed. itens: the items the
// grid lists (all when empty).
QStringList aplicaLista(data::DataModule& dm, const Descritor& d, int pedido,
                        const QVector<core::Money>& lista, bool todos, const QVector<int>& itens = {});

// ---- changes to every item

enum class Coluna { St, Ipi, Desconto };
// "Apl. a todos": the value on the items whose column is 0 (on every item
// when the value is 0), refused for all when the entry page would refuse it
// for one; the simple discount with a class (not 0): on every
// item of the class, whatever it had. Returns the items changed.
int aplicaColuna(data::DataModule& dm, const Descritor& d, int pedido, Coluna coluna,
                 core::Money valor, int classe = 0);
// The description without brackets, colons, semicolons and dashes (each
// replaced by a blank, a few of each).
QString arrumaDescricao(const QString& descricao);
// "Coloca comp. na descrição": the tidied description, a blank and the
// complement; the complement becomes ".".
void colocaComplementoNaDescricao(data::DataModule& dm, const Descritor& d, int pedido);
// The first four "[" and then the first four "]" each made a blank.
QString arrumaColchetes(const QString& descricao);
// "Arruma ": the items numbered 1, 2... in product code order, each with
// its own cascaded discounts, and their descriptions tidied; or, for a
// kind that does not renumber, the brackets taken out of the descriptions
// and a complement shorter than two characters made "..".
void arrumaItens(data::DataModule& dm, const Descritor& d, int pedido);
// The class's description ("Registro Inexiste!" when there is none).
std::optional<QString> descricaoClasse(data::DataModule& dm, int classe);
// Items marked for deletion (CODESC 1) and the mark toggled.
void alternaMarca(data::DataModule& dm, const Descritor& d, int pedido, int item);
// Deletes the marked items; false when none is marked.
bool eliminaMarcados(data::DataModule& dm, const Descritor& d, int pedido);
// Deletes every item.
void eliminaTodosItens(data::DataModule& dm, const Descritor& d, int pedido);

// ---- price change by reference

// The manufacturer's price-table references, in order.
QStringList referencias(data::DataModule& dm, int fornecedor);
bool referenciaTemPrecos(data::DataModule& dm, int fornecedor, const QString& referencia);
// AlteraPrecoPorReferencia: each item takes the reference's price (as
// typed value and unit price) with its product's IPI and ST, else its
// product's sales price when not 0; with the reference "." also the
// product's key. Only products of the header's collection count. An item
// in the reference whose product is not found stops the change with a
// message and nothing changed. The items are then recomputed and the
// header keeps the reference.
QStringList alteraPrecoPorReferencia(data::DataModule& dm, const Descritor& d, int pedido,
                                     const QString& referencia);

}  // namespace docwindow::itensjanela
