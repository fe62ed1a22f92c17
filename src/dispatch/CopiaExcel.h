#pragma once
#include <QString>
#include <QStringList>

#include "data/DataModule.h"
#include "platform/excel/NovaPlanilha.h"

// The Excel copy of an order that a manufacturer asks for beside its PDF
// (PAREMP position 38 '1'): the customer's data in rows 1 to 5, the item
// header in row 7, one row per item from row 8, then, two rows after the
// last item, the observation's lines. Read on the connection the caller
// stands on, so an order repriced inside the send's transaction is written
// at the sending table's prices.
namespace dispatch {

// The observation's lines as the memo shows them (at its breaks, long lines
// wrapped at the width): of the first 51, those that are not empty.
QStringList linhasObservacao(const QString& observacao, int largura = 100);

// The order's sheet. Throws db::Error, or documents::Error for an order
// that does not exist.
excel::NovaPlanilha planilhaDoPedido(data::DataModule& dm, int pedido);

// Written as .xlsx under the PDF's base name: base + ".xlsx". Throws
// excel::Erro besides the above.
QString gravaCopiaExcel(data::DataModule& dm, int pedido, const QString& pastaEBaseDoPdf);

}  // namespace dispatch
