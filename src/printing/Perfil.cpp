/*
 * Builds the order and quote profiles and maps a document kind to its profile. Each profile is
 * filled once, on first use, and afterwards handed out as the same const object, so callers share
 * it and none owns it. The quote profile also carries a function that edits a shared model's bits
 * and column names; the preparation steps later act on those bits, so it has to run on the model
 * before they are installed.
 */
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
    p.mensagemCopiada = QStringLiteral("COPIA E F E T I V A D A !!! Para: ");
    return p;
  }();
  return p;
}

const Perfil& perfilOrcamento() {
  static const Perfil p = [] {
    Perfil p;
    p.kind = &documents::quoteKind();
    p.legendaNumero = QStringLiteral("Orçamento:");
    p.legendaData = QStringLiteral("Dt.Orçam.:");
    p.prefixoPdf = QStringLiteral("ORC");
    p.prefixoCopia = QStringLiteral("Orc_");
    p.arquivoPastaCopia = QStringLiteral("C:\\RepPelm\\ArqConPasOrc.TXT");
    p.lista9 = {0};
    p.mensagemCopiada = QStringLiteral("COPIA E F E T I V A D A !!! - PARA: ");
    p.semItens = QStringLiteral("ERRO - PROVAVELMENTE VC NÃO TEM ITEM NO ORÇAMENTO");
    // The key is layout and address variant, and an exact pair wins over -1. Layout 14 in variant
    // 1 finds only {14, -1} and prints "Orçam.:"; layout 0 in variant 1 finds neither and falls
    // back to "Orçamento:" and "Dt.Orçam.:".
    p.legendasLayout = {{{13, -1}, {QStringLiteral("Orc.:"), QStringLiteral("Dt.Orc.")}},
                        {{14, -1}, {QStringLiteral("Orçam.:"), QStringLiteral("Dt.Ped.")}},
                        {{17, -1}, {QStringLiteral("Orçamento:"), QStringLiteral("Dt.Ped.")}},
                        {{18, -1}, {QStringLiteral("Orc.:"), QStringLiteral("Dt.Orc.")}},
                        {{19, -1}, {QStringLiteral("Orc:"), QStringLiteral("Dt.Orc.")}},
                        {{20, -1}, {QStringLiteral("Orc:"), QStringLiteral("Dt.Ped.")}}};
    // the separate-addresses templates spell the date caption out
    for (int layout : {0, 1, 2, 5, 7, 8, 10, 11})
      p.legendasLayout[{layout, 0}] = {QStringLiteral("Orçamento:"), QStringLiteral("Dt.Orçamento:")};
    p.ajusta = [](Modelo& m) {
      // layout 0 prints the number at the manufacturer alone before the name
      if (m.layout == 0) m.preparo &= ~pClienteComCodigo;
      // the price table is the manufacturer's in force, else the quote's
      if (m.impressao & (iTabelaPedido | iTabelaPonto)) m.impressao = (m.impressao & ~(iTabelaPedido | iTabelaPonto)) | iTabela;
      // the itemised layouts print the description with its complement
      if (m.familia == Familia::Itens && QList<int>{2, 4, 5, 6, 7, 8, 18}.contains(m.layout)) m.impressao |= iDescricao;
      // layout 5 hides its item numbers in both variants
      if (m.layout == 5 && m.colunaItem == FormaColunaItem::Nenhuma) {
        // The visibility step looks up an object called "Item", so the column has to carry that
        // name.
        for (Coluna& c : m.itens.colunas)
          if (c.nome == QLatin1String("Item_Pelm")) c.nome = QStringLiteral("Item");
        // Both settings are needed: the bit makes the preparation call the step, and the form
        // tells it what to do, since Nenhuma returns at once.
        m.colunaItem = FormaColunaItem::Visibilidade;
        m.preparo |= pColunaItem;
      }
    };
    return p;
  }();
  return p;
}

// A kind outside these four gives nullptr, so test the result before use.
const Perfil* perfil(documents::Kind kind) {
  switch (kind) {
    case documents::Kind::Order: return &perfilPedido();
    case documents::Kind::Quote: return &perfilOrcamento();
    case documents::Kind::Warranty: return &perfilGarantia();
    case documents::Kind::Bonus: return &perfilBonificacao();
    default: return nullptr;
  }
}

}  // namespace printing
