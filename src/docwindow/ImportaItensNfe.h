#pragma once
#include "docwindow/ImportaItens.h"
#include "platform/nfe/Nfe.h"

// ImportaNotaXml: the product lines of an NF-e become items of the open
// document, as free items (no catalogue product: manufacturer 999, class 1,
// product 1), with the invoice's code, description, quantity, unit value and
// IPI rate; the line's discount, an amount in the invoice, becomes the item's
// discount percentage of the line's value.
namespace docwindow::importacao {

struct ResultadoNfe {
  int itens = 0;
  documents::CalcResult calculo;
};

// The items the invoice gives, in its order. Throws nfe::Erro naming every
// line that cannot be an item (no code, description, quantity or unit
// value; a code longer than the item's product code; values the item
// check refuses): an invoice is imported whole or not at all.
std::vector<ItemNovo> itensDaNota(const nfe::Nota& nota);

// Writes them into the document (docwindow::importacao::grava, without the
// sales policy). Throws nfe::Erro, documents::Error and db::Error; nothing
// was written then.
ResultadoNfe importaNota(data::DataModule& dm, const DocumentoAberto& doc, const nfe::Nota& nota);

}  // namespace docwindow::importacao
