#pragma once
#include <QMap>
#include <QString>
#include <QVector>
#include <functional>
#include <utility>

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
  // The address variants whose layout 9 is a plain item list (in variant 0
  // under the three addresses) instead of the size grid with pictures.
  QVector<int> lista9;
  QString mensagemCopiada;    // "COPIA E F E T I V A D A !!! Para: " before the copy's folder
  QString semItens;           // a document without items prints nothing and says this; empty: prints
  // Layouts whose heading names the number and date otherwise: by layout
  // and address variant, -1 for every variant (a variant's own wins).
  struct Legendas {
    QString numero, data;
  };
  QMap<std::pair<int, int>, Legendas> legendasLayout;
  // The kind's own differences on a shared model (a step it leaves out, a
  // column its template names otherwise); empty: none.
  std::function<void(Modelo&)> ajusta;

  // The hand-off file is the plain ArqTra.TXT whoever is logged in.
  bool passagemSemUsuario = false;

  // "Pedido": titles and messages.
  const QString& documento() const { return kind->title; }
  // variante -1: a layout with one report for every variant
  QString numeroDoLayout(int layout, int variante = -1) const { return legendas(layout, variante).numero; }
  QString dataDoLayout(int layout, int variante = -1) const { return legendas(layout, variante).data; }
  Legendas legendas(int layout, int variante) const {
    return legendasLayout.value({layout, variante},
                                legendasLayout.value({layout, -1}, Legendas{legendaNumero, legendaData}));
  }

  // An address variant above 1 (TIPEND 2) prints the one-address variant,
  // instead of the catalogue's error (an empty TIPEND does not).
  bool outraVarianteUmEndereco = false;
};

const Perfil& perfilPedido();
const Perfil& perfilOrcamento();
const Perfil& perfilGarantia();
const Perfil& perfilBonificacao();
// The kind's profile; nullptr for a kind whose documents are not printed yet.
const Perfil* perfil(documents::Kind kind);

}  // namespace printing
