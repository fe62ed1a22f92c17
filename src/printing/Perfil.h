#pragma once
#include <QString>

#include "documents/DocumentKind.h"

// What a document kind brings to the shared document layouts: its tables
// and name (through its DocumentKind), the captions its documents print, the
// names of the files it writes and the layouts of its own. The layout
// catalogue of every kind is built from this alone: the families, their
// models and the preparation are the same for the four kinds.
namespace printing {

struct Perfil {
  const documents::DocumentKind* kind = nullptr;
  QString legendaNumero;      // "Ped.:" over the document's numbers
  QString legendaData;        // "Dt.Ped." over its date
  QString prefixoPdf;         // "P": the e-mail folder's PDF, prefix + number + "_" + stamp
  QString prefixoCopia;       // "PED_": the PDF copy, prefix + number + "_" + customer + ".pdf"
  QString arquivoPastaCopia;  // Windows path text of the one-line file naming the copy folder
  bool notaFiscal = false;    // layout 200: the invoice received against the document (orders)

  // "Pedido": titles and messages.
  const QString& documento() const { return kind->title; }
};

const Perfil& perfilPedido();
// The kind's profile; nullptr for a kind whose documents are not printed yet.
const Perfil* perfil(documents::Kind kind);

}  // namespace printing
