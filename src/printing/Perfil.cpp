#include "printing/Perfil.h"

namespace printing {

const Perfil& perfilPedido() {
  static const Perfil p = [] {
    Perfil p;
    p.kind = &documents::orderKind();
    p.legendaNumero = QStringLiteral("Ped.:");
    p.legendaData = QStringLiteral("Dt.Ped.");
    p.prefixoPdf = QStringLiteral("P");
    p.prefixoCopia = QStringLiteral("PED_");
    p.arquivoPastaCopia = QStringLiteral("C:\\RepPelm\\ArqConPas.TXT");
    p.notaFiscal = true;
    return p;
  }();
  return p;
}

const Perfil* perfil(documents::Kind kind) {
  switch (kind) {
    case documents::Kind::Order: return &perfilPedido();
    default: return nullptr;
  }
}

}  // namespace printing
