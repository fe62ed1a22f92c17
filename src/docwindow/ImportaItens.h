#pragma once
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "data/DataModule.h"
#include "documents/Calculation.h"
#include "documents/DocumentKind.h"
#include "docwindow/Descritor.h"
#include "platform/core/Money.h"

// What the item imports of a document's entry window share (the sheet
// import, the NF-e import): the open document as the window holds it, and
// the writing of an import's items, which is all or nothing.
namespace docwindow::importacao {

// The window's fields an import reads besides the stored header.
struct DocumentoAberto {
  const documents::DocumentKind* kind = &documents::orderKind();
  const Descritor* descritor = &descritorDe(*kind);  // what the window's kind does otherwise
  int pedido = 0;
  QString corP;        // the colour field: every imported item takes it ("." when empty)
  QString colecao;     // the header's collection filter; empty, "." or ".." for none
  QString referencia;  // the header's price table
  bool incItens = false;           // "não incida sobre os itens (des.mult/tot)"
  bool semIpi = false;             // "sem ipi"
  bool semSt = false;              // "sem sub.tributária"
  bool naoIncidePolitica = false;  // "Não incide a política de vendas em valores"
  bool naoVerificar = false;       // "Não verificar a existência do produto"
  std::optional<QString> parEmp;   // the manufacturer's settings as the window holds them

  QString cor() const;  // the colour key: the field, "." when empty
  bool temColecao() const;
};

// One item to add, as the item fields hold it when it is saved.
struct ItemNovo {
  int fornecedor = 999, classe = 1, seqUsuario = 1;  // a free item: no catalogue product
  QString produto, descricao, unidade = QStringLiteral(".."), tipo;
  core::Money valorDigitado, percDes, ipiPer, subTri;
  core::Money qtdTotal;
  std::array<qint64, 15> tamanhos{};    // quantities per item column T1..T15
  std::vector<core::Money> descontos;  // the item's cascade, in order
};

// Quantities added to an item already in the document (a product imported
// again with "add the duplicates").
struct Acrescimo {
  int item = 0;
  std::array<qint64, 15> tamanhos{};
  core::Money qtdTotal;
};

struct Lote {
  std::vector<ItemNovo> novos;
  std::vector<Acrescimo> acrescimos;
  bool aplicaPolitica = false;  // the manufacturer's discount bands by value
};

struct Gravado {
  int novos = 0;
  int somados = 0;
  documents::CalcResult calculo;  // the items priced
};

// Writes the lot in one transaction of the document's database: the new
// items numbered after the last ones (item and sequence), each with its
// cascade of discounts; the quantities added; the header's value and pieces
// zeroed as every item save leaves them until the next "Cálculo"; the
// sales policy applied when asked; and every item priced by the document
// calculation. A failure anywhere leaves the document as it was. Throws
// documents::Error and db::Error.
Gravado grava(data::DataModule& dm, const DocumentoAberto& doc, const Lote& lote);

// Whether the document has items already (the import then asks about
// duplicates). Throws db::Error.
bool temItens(data::DataModule& dm, const DocumentoAberto& doc);

// The item's prices as the entry window computes them while the item is
// typed, under the kind's rule (ST over the price with or without IPI),
// for the columns the save writes before the calculation rewrites them.
struct PrecoItem {
  core::Money valLiq;        // net unit price
  core::Money valLiqComImp;  // unit price with taxes
  core::Money total;         // the line's total with taxes
  // What PRECOTOTAL and VALLIQCOMIMP take under the rule.
  core::Money comImpostos(const PrecoItens& regra) const { return regra.comImpostosPorUnidade ? valLiqComImp : total; }
};
PrecoItem precoDoItem(core::Money valorDigitado, core::Money desconto, const std::vector<core::Money>& cascata,
                      const std::vector<core::Money>& finais, bool incItens, core::Money ipi, core::Money st,
                      core::Money quantidade, const PrecoItens& regra);

// AplicaPoliticaVendas on the document, inside the caller's transaction:
// every class (but 0) of its items first loses its discount, then takes
// the first band of the manufacturer (by ID) that holds the document's
// gross value. Throws db::Error.
void aplicaPoliticaVendas(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int representada);

// The discount text of an item's cascade ("10% 5% ").
QString textoDescontos(const std::vector<core::Money>& cascata);

}  // namespace docwindow::importacao
