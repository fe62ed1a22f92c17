#pragma once
#include <QStringList>

#include "data/DataModule.h"
#include "documents/DocumentKind.h"
#include "platform/excel/NovaPlanilha.h"

// ExportaPedidoExcel: a document as a sheet for the customer or the
// manufacturer: the customer in rows 1 to 5, the column titles in row 7, one
// row per item from row 8 (code, barcode, description, packaging, quantity,
// gross value, discount, cascade, net value, IPI, ST, total), then the
// cascade over the total and the totals in column 12, then the lines of the
// note in column 1. Values are numbers with the sheet's money and per cent
// formats; codes stay texts, leading zeros included.
namespace orders::exportacao {

// Throws documents::Error when the document does not exist and db::Error.
// An item whose rows cannot be read is written as far as it could be and
// named in avisos (" Erro no item : 3").
excel::NovaPlanilha planilhaDoPedido(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                                     QStringList* avisos = nullptr);

}  // namespace orders::exportacao
