#include "printing/Perfil.h"

namespace printing {

namespace {

Perfil::Legendas legendas(const char* numero, const char* data) {
  return {QString::fromUtf8(numero), QString::fromUtf8(data)};
}

}  // namespace

// Warranty claims print on the order's layouts with the claim's captions;
// only the class, picture and size-heading layouts (18 to 20) rewrite the
// forecast caption, the others keep their own. Claims have no invoice
// layout and no PDF copy.
const Perfil& perfilGarantia() {
  static const Perfil p = [] {
    Perfil p;
    p.kind = &documents::warrantyKind();
    p.legendaNumero = QStringLiteral("Garantia:");
    p.legendaData = QStringLiteral("Dt.Gar.:");
    p.prefixoPdf = QStringLiteral("G");
    p.lista9 = {0, 1};
    p.outraVarianteUmEndereco = true;
    // the reports for separate addresses spell the date out
    for (int layout : {0, 1, 2, 5, 7, 8, 10, 11}) p.legendasLayout[{layout, 0}] = legendas("Garantia:", "Dt.Garantia:");
    p.legendasLayout[{3, -1}] = legendas("Garantia:", "Dt.Garantia:");
    p.legendasLayout[{13, -1}] = legendas("Gar.:", "Dt.Gar.");
    p.legendasLayout[{14, -1}] = legendas("Garant.:", "Dt.Ped.");
    for (int layout : {15, 16, 19, 20}) p.legendasLayout[{layout, -1}] = legendas("Gar.:", "Dt.Ped.");
    p.legendasLayout[{17, -1}] = legendas("Garantia:", "Dt.Ped.");
    p.legendasLayout[{18, -1}] = legendas("Gar.:", "Dt.Gar.:");
    p.ajusta = [](Modelo& m) {
      if (m.layout != 18 && m.layout != 19 && m.layout != 20) {
        m.impressao &= ~iPrevisao;
        if (m.layout != 17)
          for (Linha& l : m.titulo.pedido)
            for (Celula& c : l)
              if (c.nomeLegenda == m.nomePrevisao) c.legenda = QStringLiteral("Entrega:");
      }
      // layout 20 counts pairs whatever the manufacturer's settings say
      if (m.layout == 20) {
        m.impressao &= ~iLegendaQtd;
        m.resumo.totais[0].legenda = QStringLiteral("Total de pares:");
      }
    };
    return p;
  }();
  return p;
}

}  // namespace printing
