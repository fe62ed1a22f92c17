#include "printing/DadosDocumento.h"
#include "printing/Familias.h"
#include "printing/Perfil.h"

namespace printing {

namespace {

Perfil::Legendas leg(const char* numero, const char* data) {
  return {QString::fromUtf8(numero), QString::fromUtf8(data)};
}

// A bonus shipment prints on the shared models with its own captions; these
// are where its documents differ from an order's.
void ajustaBonificacao(Modelo& m) {
  // no bonus document in these layouts: the catalogue says so
  if (QList<int>{13, 18, 19, 20}.contains(m.layout)) {
    m.variantes.clear();
    return;
  }
  const bool umEndereco = m.variantes == QVector<int>{1};
  // a bonus has no forecast: its delivery date prints under "Entrega:"; its
  // items print their description as typed
  m.impressao &= ~(iPrevisao | iDescricao);
  // the price table is the bonus's own, but on 15 and 16, which take the
  // manufacturer's table in force first
  constexpr unsigned tabelas = iTabela | iTabelaPonto | iTabelaPedido;
  if (m.impressao & tabelas)
    m.impressao = (m.impressao & ~tabelas) | (m.layout == 15 || m.layout == 16 ? iTabela : iTabelaPedido);
  // the title names the carrier and the delivery date as a bonus has them
  for (Linha& l : m.titulo.pedido)
    for (Celula& c : l) {
      if (c.legenda.startsWith(QLatin1String("Prv."))) c.legenda = QStringLiteral("Entrega:");
      if (c.nomeValor == QLatin1String("DesTra")) c.valor = campo(conjunto::transportadora, QStringLiteral("DESCRICAO"));
    }
  // layout 9: the manufacturer's order number over the bonus's
  if (m.layout == 9) m.preparo = (m.preparo & ~pNumeros) | pNumerosRep;
  // layout 10 with separate addresses prints the quantity alone among the totals
  if (m.layout == 10 && !umEndereco) m.resumo.totais.resize(1);
  // what some one-address documents leave out of the title: layout 2 the
  // salesperson, layout 11 also the price table and the purchase order
  auto semCelulas = [&](const QStringList& nomes) {
    for (Linha& l : m.titulo.pedido)
      l.removeIf([&](const Celula& c) { return nomes.contains(c.nomeValor) || nomes.contains(c.legenda); });
  };
  if (m.layout == 2 && umEndereco) semCelulas({QStringLiteral("NomVen")});
  if (m.layout == 11 && umEndereco)
    semCelulas({QStringLiteral("NomVen"), QStringLiteral("TabRef"), QStringLiteral("Ord.Compra:"),
                QStringLiteral("C.Pgto.:"), QStringLiteral("Forma Pgto:")});
  // ... and the payment terms out of the summary
  if (m.layout == 4 || (umEndereco && QList<int>{2, 10, 11}.contains(m.layout))) m.resumo.pagamento = false;
  // the salesperson's caption where a bonus names it otherwise
  const QHash<int, const char*> vendedor = {{0, "Vend.:"}, {1, "Vend.:"}, {10, "Vend.:"}, {11, "Vend.:"}, {12, "Vendedor:"}};
  if (vendedor.contains(m.layout))
    for (Linha& l : m.titulo.pedido)
      for (Celula& c : l)
        if (c.nomeValor == QLatin1String("NomVen"))
          c.legenda = QString::fromUtf8(umEndereco && m.layout != 11 ? "Vendedor:" : vendedor.value(m.layout));
  // layout 15 prints the customer line in full
  if (m.layout == 15) m.preparo |= pClienteComCodigo;
}

}  // namespace

const Perfil& perfilBonificacao() {
  static const Perfil p = [] {
    Perfil p;
    p.kind = &documents::bonusKind();
    p.legendaNumero = QStringLiteral("Bonificação:");
    p.legendaData = QStringLiteral("Dt.Bonif.:");
    p.prefixoPdf = QStringLiteral("B");
    p.prefixoCopia = QStringLiteral("BON_");
    p.lista9 = {0, 1};
    p.passagemSemUsuario = true;
    p.legendasLayout = {{{9, -1}, leg("Bonificação:", "Data de Emissão:")},
                        {{14, -1}, leg("Bonif.:", "Dt.Ped.")},
                        {{15, -1}, leg("Bonif.:", "Dt.Ped.")},
                        {{16, -1}, leg("Bonif.:", "Dt.Ped.")},
                        {{17, -1}, leg("Bonif.:", "Dt.Ped.")},
                        // the one-address variant of the layouts with two
                        {{0, 1}, leg("Bonificação:", "Dt.Bon.")},
                        {{1, 1}, leg("Bonificação:", "Dt.Bon.")},
                        {{10, 1}, leg("Bonificação:", "Dt.Bon.")},
                        {{11, 1}, leg("Bonificação:", "Dt.Bon.")}};
    p.ajusta = ajustaBonificacao;
    return p;
  }();
  return p;
}

}  // namespace printing
