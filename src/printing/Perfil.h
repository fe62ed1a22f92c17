#pragma once
#include <QHash>
#include <QString>
#include <functional>

#include "documents/DocumentKind.h"
#include "printing/Modelo.h"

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
  // Layout 9's separate-addresses variant as a plain item list with the
  // three addresses (quotes), instead of the size grid both variants print.
  bool listaEnderecosSeparados9 = false;
  QString mensagemCopiada;    // "COPIA E F E T I V A D A !!! Para: " before the copy's folder
  QString semItens;           // a document without items prints nothing and says this; empty: prints
  // Layouts whose heading names the number and date otherwise.
  struct Legendas {
    QString numero, data;
  };
  QHash<int, Legendas> legendasLayout;
  // The kind's own differences on a shared model (a step it leaves out, a
  // column its template names otherwise); empty: none.
  std::function<void(Modelo&)> ajusta;

  // ---- bonus shipments
  // Captions of the one-address variant of a layout whose two variants
  // name the number and date otherwise (over legendasLayout).
  QHash<int, Legendas> legendasUmEndereco;
  // Layout 9 a plain item list in both variants (one address, or the three).
  bool lista9 = false;
  // The hand-off file is the plain ArqTra.TXT whoever is logged in.
  bool passagemSemUsuario = false;

  // "Pedido": titles and messages.
  const QString& documento() const { return kind->title; }
  QString numeroDoLayout(int layout) const { return legendasLayout.value(layout, {legendaNumero, legendaData}).numero; }
  QString dataDoLayout(int layout) const { return legendasLayout.value(layout, {legendaNumero, legendaData}).data; }
};

const Perfil& perfilPedido();
const Perfil& perfilOrcamento();
const Perfil& perfilBonificacao();
// The kind's profile; nullptr for a kind whose documents are not printed yet.
const Perfil* perfil(documents::Kind kind);

}  // namespace printing
