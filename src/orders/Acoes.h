#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "data/DataModule.h"
#include "documents/DocumentKind.h"

// The actions an entry window takes on its calculated document that other
// parts of the program carry out: printing (preview and PDF), e-mail and
// the spreadsheet. Each part installs its routine here when it is there;
// until then the window's call says which function is missing.
namespace orders {

struct AcoesDocumento {
  // VerTipRel: the document in the layout (the manufacturer's TIPORELATORIO);
  // pdf false previews it, true writes its PDF into C:\RepPelm\Email and
  // returns the base names written (the hand-off file's lines).
  std::function<QStringList(const documents::DocumentKind& kind, int pedido, int layout, bool pdf)> imprime;
  // EnviaPedidoEmail: the PDF attached to a new e-mail to the customer.
  std::function<void(const documents::DocumentKind& kind, int pedido, int layout)> enviaEmail;
  // ExportaPedidoExcel: the document into a workbook under that name.
  std::function<void(const documents::DocumentKind& kind, int pedido, const QString& arquivo)> exportaExcel;
};
AcoesDocumento& acoes();

// The calls of the windows; nome names the document ("do pedido").
void visualiza(const documents::DocumentKind& kind, int pedido, int layout, const QString& nome);
void enviaPorEmail(const documents::DocumentKind& kind, int pedido, int layout, const QString& nome);
void exportaExcel(const documents::DocumentKind& kind, int pedido, const QString& nome);

// "Copia pdf": the document's PDF copied into the folder named on the first
// line of C:\RepPelm\ArqConPas.TXT (else the manufacturer's DIREMAIL) as
// "PED_" + number + "_" + customer name + ".pdf" (the kind's prefix for
// the others), asking before it replaces a file of that name.
void copiaPdf(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int fornecedor, int layout,
              const QString& nome);

// The folder file's first line (the folder the adjust panel names); empty
// without the file.
QString pastaArquivoCopiaPdf();
// "Sair" of the adjust panel: a folder is created when missing and named in
// the folder file; an empty one deletes the file. False when the folder
// cannot be created (the file is then left as it was).
bool gravaPastaCopiaPdf(const QString& pasta);

// The file a PDF copy of a document gets: prefix + number + "_" + the
// customer's name with the characters file names do not take left out.
QString nomeCopiaPdf(const documents::DocumentKind& kind, int pedido, const QString& cliente);
// The PDF-copy folder: the first line of the folder file, else the
// manufacturer's folder; with a final separator. Empty when neither.
QString pastaCopiaPdf(data::DataModule& dm, int fornecedor);

}  // namespace orders
