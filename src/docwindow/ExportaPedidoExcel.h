#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "documents/DocumentKind.h"
#include "platform/excel/NovaPlanilha.h"

namespace data {
class DataModule;
}

// ExportaPedidoExcel: a document as a sheet for the customer or the
// manufacturer: the customer in rows 1 to 5, the column titles in row 7, one
// row per item from row 8, then the totals below the items, then the lines
// of the note in column 1. Which columns and totals a kind's sheet has is
// its layout (the order's is leiautePedido()). Values are numbers with the
// sheet's money and per cent formats; codes stay texts, leading zeros
// included.
namespace docwindow::exportacao {

// What a cell of the sheet shows.
enum class Campo {
  // an item's
  Codigo, CodigoBarra, Descricao, Embalagem, Quantidade, ValorBruto, Desconto, DescontoMul, ValorLiquido, PerIpi,
  PerSt, PrecoTotal,
  // the document's, below the items
  SomaItens,       // the sum of the items' PRECOTOTAL
  DescontoTotal,   // "DesMul. sob Tot.: " and the cascade over the total
  TotalIpi,        // "Total IPI: " ...
  TotalSt,         // "Total Sub.Tri.: " ...
  ValorDocumento,  // "Valor Pedido: " ...
};

struct Coluna {
  Campo campo;
  QString titulo;
};

// A total: so many rows below the last item, in the column of an item field.
struct Total {
  int linha = 0;
  Campo coluna;
  Campo campo;
};

struct Leiaute {
  std::vector<Coluna> colunas;
  std::vector<Total> totais;
  int linhaNota = 4;  // rows below the last item where the note starts
};

const Leiaute& leiautePedido();

// Throws documents::Error when the document does not exist and db::Error.
// An item whose rows cannot be read is written as far as it could be and
// named in avisos (" Erro no item : 3"). Of the note, its first 51 lines
// that are not empty.
excel::NovaPlanilha planilhaDoPedido(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                                     const Leiaute& leiaute = leiautePedido(), QStringList* avisos = nullptr);

}  // namespace docwindow::exportacao
