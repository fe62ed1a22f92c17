#pragma once
#include <memory>
#include <vector>

#include "platform/ui/QueryModel.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>
#include <vector>

#include "data/DataModule.h"
#include "data/Records.h"
#include "docwindow/Descritor.h"
#include "documents/DocumentKind.h"
#include "platform/core/Money.h"
#include "registry/catalogue/Catalogo.h"

// The items of a document as the entry window's items page types them: the
// product of the item, its quantities per size, its price while typed, its
// check and its save with its discounts. Widget-free.
namespace docwindow {

using registry::catalogo::ChaveProduto;

constexpr int kColunas = 15;
// The key under which an item without a registered product is kept.
inline ChaveProduto chaveLivre() { return {999, 1, 1}; }

// ---- the product

// The manufacturer's products with a factory code (of the collection when
// one is chosen: not empty, "." nor ".."), in key order. Throws db::Error.
QVector<registry::catalogo::Produto> produtosDoCodigo(db::Connection& trans, int fornecedor, const QString& colecao,
                                                      const QString& codigo);
// The products whose factory code contains the text, by code, for the
// search while the code is typed (at most limite). Throws db::Error.
QVector<registry::catalogo::Produto> produtosParecidos(db::Connection& trans, int fornecedor, const QString& colecao,
                                                       const QString& texto, int limite = 200);
// The customer's ST percentage at the manufacturer (SUBTRIEMPCLI), which
// stands in for the product's.
std::optional<core::Money> stDoCliente(db::Connection& trans, int fornecedor, int cliente);

// MostraUltimasCompras: the customer's latest other document of the kind
// at the manufacturer (by date, then number) holding the product: its
// number and date, the price and typed value of its last such item and the
// product's quantity summed over its items. Throws db::Error.
struct UltimaCompra {
  int pedido = 0;
  QDate data;
  core::Money preco, valorDigitado, quantidade;
  // "Ult.Ped. N em: dd/mm/yyyy" and "Preço: R$ ...     S/Ipi: R$ ...     Qtd.: n"
  QStringList textos() const;
};
std::optional<UltimaCompra> ultimaCompra(data::DataModule& dm, const documents::DocumentKind& kind,
                                         const QString& produto, int cliente, int fornecedor, int pedidoAtual);

// ---- quantities per size

// One size field of the page: its caption and the text typed in it.
struct ColunaTela {
  QString rotulo;
  QString quantidade;
};

struct Quantidades {
  std::array<double, kColunas> t{};  // the item's columns T1..T15
  core::Money total;                 // QTDTOTAL
  QString tipo;                      // the grid's letter (TIPO)
};
// DistribuiQuantidadesTamanhos: each size of the product (in its order)
// whose field, at the same position, shows its label gives its whole
// quantity (0 when not a whole number) to the item column of the grid whose
// label is that size, and counts in the total. A product without sizes
// (semGrade) keeps the first field's quantity, decimals allowed, in the
// total only.
Quantidades distribuiQuantidades(const QStringList& rotulosGrade, int seqTam, const QStringList& tamanhos,
                                 const QVector<ColunaTela>& tela, bool semGrade);
// SomaQuantidadesGrade: the item's quantity as its price takes it.
core::Money somaQuantidades(const QStringList& tamanhos, const QVector<ColunaTela>& tela, bool semGrade);
// The quantities of a stored item in the size fields: for each size shown
// at its position, the item's column whose grid label is that size; an
// item without sizes (TIPO empty) gives its whole quantity to the first.
// Fields of other positions get nothing (an empty text).
QStringList quantidadesDoItem(const data::Row& item, const QStringList& rotulosGrade, const QStringList& tamanhos,
                              const QStringList& legendasTela);

// ---- the item's price while typed (CalculaPrecoItem)

struct Caixas {
  bool incItens = false;  // "não incida sobre os itens (des.mult/tot)"
  bool semIpi = false;    // "sem ipi"
  bool semSt = false;     // "sem sub.tributária"
};

struct EntradaPreco {
  core::Money valor, desconto, ipi, st, quantidade;
  std::vector<core::Money> cascata;  // the item's own rows, or the list for all items
  bool cascataPropria = true;        // own rows enter the discount text
  std::vector<core::Money> finais;   // the document's final discounts
  Caixas caixas;
  PrecoItens regra;                  // the kind's rule
};

struct PrecoItem {
  core::Money liquido;       // ValLiq: net unit price
  core::Money unitario;      // ValLiqComImp: unit price with taxes
  core::Money total;         // the item's total with taxes
  QString des;               // the own cascade as text
  bool semQuantidade = false;  // no quantity: nothing to divide by
};
PrecoItem precoItem(const EntradaPreco& e);

// The discounts the item being typed takes: the rows of its product and
// colour in the document (pending or saved), else the list for all items;
// and the document's final discounts.
struct DescontosItem {
  std::vector<core::Money> cascata;
  bool proprios = false;
  std::vector<core::Money> finais;
};
DescontosItem descontosDoItem(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                              const QString& produto, const QString& cor);

// ---- check and save

enum class CampoItem { Codigo, Valor, Descricao };
struct RecusaItem {
  QString mensagem;
  CampoItem campo;
};
// ValidaItem: code and description, a typed value, some quantity.
std::optional<RecusaItem> validaItem(const QString& codigo, const QString& descricao, const QString& valor,
                                     const QVector<ColunaTela>& tela);

// What the existing-item panel chose.
enum class AcaoItem {
  Nova,    // a new item: refused when its product and colour are in the document
  Altera,  // the existing item of the product and colour rewritten
  Soma,    // ... with its stored quantities added to the typed ones
  Inclui,  // a second item of the same product and colour
};

struct ItemDigitado {
  bool livre = false;   // no registered product: key 999, 1, 1
  ChaveProduto chave;
  int seqTam = 0;       // the product's size grid
  QString produto;      // the factory code typed
  QString descricao, cor, unidade, comDes;
  core::Money valor, desconto, ipi, st;
  QStringList tamanhos;  // the product's sizes, in order
  bool semGrade = true;  // the product has no sizes
  QVector<ColunaTela> tela;
};

struct ItemGravado {
  bool jaLancado = false;  // Nova found the product and colour: nothing written
  // the document with the line could not be calculated within the limit
  // of money: the refusal, naming the figure; nothing written
  QString recusaLimite;
  int item = 0;
  int seq = 0;
  PrecoItem preco;
  // the header's total discount as the save left it (its value and
  // quantity the save set to 0)
  core::Money totDesCapa;
  // the row's key as stored (with PEDIDO, item and seq)
  ChaveProduto chave;
  QString cor;
  // the list of discounts for all items had rows when the save read it
  bool listaParaTodos = false;
  // The document's items as stored when the save wrote (their count, the
  // sums of QTDTOTAL and VALLIQCOMIMP, the highest ITEM and SEQ), read with
  // it; the row's own quantity and value before it when it was there
  // (novo false): with the row as stored now they tell whether another
  // workstation's items changed too, without reading them all again.
  std::optional<data::Records::Summary> antes;
  bool novo = true;
  double qtdAntes = 0, valorAntes = 0;
  qint64 versaoAntes = 0;  // the row's version before it (data::kRecordVersion)
};
class ItensDaGrade;
// GravaItemPedido: the item written with its discounts in one transaction
// of the document's database (a failure writes nothing): the header's
// totals zeroed until the next calculation; a new item numbered after the
// last; the list for all items stored as the product and colour's pending
// discounts when it has none of its own, and every pending discount of the
// product and colour carried onto the item after its last row; a line that
// would take the document past the limit of money refused. Throws
// documents::Error. The price and the stored totals follow the
// descriptor's rule; given only the kind, its registered descriptor's.
// linhas: the document's rows a window holds, whose figures serve the
// limit's bound when they are still the stored ones.
ItemGravado gravaItem(data::DataModule& dm, const Descritor& d, int pedido, const ItemDigitado& it, AcaoItem acao,
                      const Caixas& caixas, const ItensDaGrade* linhas = nullptr);
ItemGravado gravaItem(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, const ItemDigitado& it,
                      AcaoItem acao, const Caixas& caixas);

// The item of a product and colour in the document, or nullopt.
std::optional<data::Row> itemDoDocumento(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                                         const ChaveProduto& chave, const QString& cor);
// The document's items for the grid, by item number (the columns it shows
// and the product key of each), held for the grid: read once when the
// document is shown, and an item written read alone and put in its place.
struct TotaisItens;
struct ValoresItem;

class ItensDaGrade : public ui::QueryModel::Source {
 public:
  static std::shared_ptr<const ItensDaGrade> le(db::Connection& doc, const documents::DocumentKind& kind, int pedido);
  // These rows with the item as the table gives it now: changed, added in
  // item order, or gone; linha, when given, is the row it changed. The row
  // a save just wrote is read by its key (gravado), not among the order's.
  // When the order's items as stored differ from these rows otherwise too
  // (another workstation's), every row as stored, and linha -1.
  std::shared_ptr<const ItensDaGrade> comItem(db::Connection& doc, const documents::DocumentKind& kind, int pedido,
                                              int item, int* linha = nullptr,
                                              const ItemGravado* gravado = nullptr) const;
  QStringList fields() const override { return m_campos; }
  int count() const override { return int(m_linhas.size()); }
  QVector<QVector<QVariant>> read(int first, int n) const override;
  // What these items add up to, as totaisDosItens reads it from the table.
  TotaisItens totais(bool porUnidade) const;
  // The stored items' figures a bound of the document's total is made of
  // (documents::colunasDoLimite()) from these rows, beside the summary
  // guardados of the items as stored (with the sum and the highest of
  // their versions, data::kRecordVersion): nullopt unless these rows are
  // the stored ones (a row written since they were read has another
  // version).
  std::optional<data::Records::Summary> figurasDoLimite(const data::Records::Summary& guardados) const;

 private:
  void poe(std::vector<QVector<QVariant>>::iterator pos, const data::Row& linha, bool nova);
  // The rows are as many as stored, end on the highest item and add up to
  // the stored quantities and values.
  bool comoGuardados(const data::Records::Summary& s) const;
  QStringList m_campos;
  std::vector<QVector<QVariant>> m_linhas;  // by ITEM, the first field
  std::vector<ValoresItem> m_valores;       // each row's quantity and value with taxes
  std::vector<qint64> m_versoes;            // each row's version, when read with them
  bool m_comVersoes = false;
  // The bound's figures of each row side by side (colunasDasFiguras(), a
  // bit of m_presentes for each figure not NULL), made when a bound first
  // asks for them and kept with the rows through comItem (read on the
  // window's thread only).
  void poeFiguras(size_t linha, bool nova) const;
  mutable std::vector<double> m_figuras;
  mutable std::vector<quint32> m_presentes;
  mutable bool m_comFiguras = false;
};

}  // namespace docwindow
