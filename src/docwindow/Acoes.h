#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "data/DataModule.h"
#include "documents/DocumentKind.h"

// The actions an entry window takes on its calculated document that parts
// of the program built on this one carry out: printing (preview and the PDF
// copy) and e-mail. Each installs its routine here as the program starts;
// without it (a program or test without that part) the window's call says
// which function is missing.
namespace docwindow {

struct AcoesDocumento {
  // VerTipRel: the document in the layout (the manufacturer's
  // TIPORELATORIO) in the preview; the routine tells the user what failed.
  std::function<void(const documents::DocumentKind& kind, int pedido, int layout)> imprime;
  // "Copia pdf": the document's PDF copied into the PDF-copy folder (the
  // first line of C:\RepPelm\ArqConPas.TXT, else the manufacturer's
  // DIREMAIL), asking before it replaces a file of that name. The copy
  // "Cálculo" makes by itself (aoCalcular) says nothing where no folder is
  // named: the user who asks for a copy is told to name one.
  std::function<void(const documents::DocumentKind& kind, int pedido, int layout, bool aoCalcular)> copiaPdf;
  // EnviaPedidoEmail: the PDF attached to a new e-mail to the customer.
  std::function<void(const documents::DocumentKind& kind, int pedido, int layout)> enviaEmail;
};
AcoesDocumento& acoes();

// The calls of the windows; nome names the document ("do pedido").
void visualiza(const documents::DocumentKind& kind, int pedido, int layout, const QString& nome);
void copiaPdf(const documents::DocumentKind& kind, int pedido, int layout, const QString& nome,
              bool aoCalcular = false);
void enviaPorEmail(const documents::DocumentKind& kind, int pedido, int layout, const QString& nome);

// The folder file's first line (the folder the adjust panel names); empty
// without the file. arquivo: the kind's folder file (orders' by default).
QString pastaArquivoCopiaPdf(const QString& arquivo = QStringLiteral("C:\\RepPelm\\ArqConPas.TXT"));
// "Sair" of the adjust panel: a folder is created when missing and named in
// the folder file; an empty one deletes the file. False when the folder
// cannot be created (the file is then left as it was).
bool gravaPastaCopiaPdf(const QString& pasta,
                        const QString& arquivo = QStringLiteral("C:\\RepPelm\\ArqConPas.TXT"));

}  // namespace docwindow
