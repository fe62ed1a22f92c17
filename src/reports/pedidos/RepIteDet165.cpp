/*
 * Declares window 165, which sets the value of each order beside the value sent to its
 * manufacturer and lists the difference. The query delivers all three amounts, and the rows only
 * carry them to the grid and the print. Before printing, the header is reworded so that each
 * unused filter is named.
 */
#include "reports/pedidos/RepIteDet165.h"

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/pedidos/ValorEnviado.h"
#include "reports/Opcoes.h"

using namespace reports;

namespace {
}  // namespace

Declaracao TRepForDet165::declara() {
  Declaracao d;
  d.numero = 165;
  d.titulo = QStringLiteral("Comparativo  Valor do Pedido x Tabela enviado para empresa - 165");
  d.tituloRelatorio = QStringLiteral("Valor peddido x Valor enviado para a empresa");
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor}};
  d.opcoes = {{kPorFanRep, QStringLiteral("Com nome fantasia da representada")},
              {kPorFanCli, QStringLiteral("Com nome fantasia do cliente")}};
  // The rows below are filled in this order, without field names.
  d.colunas = {{QStringLiteral("Pedido"), QStringLiteral("Pedido"), Tipo::Inteiro, 14},
               {QStringLiteral("DatPed"), QStringLiteral("Dat.Ped."), Tipo::Data, 18},
               {QStringLiteral("NomRep"), QStringLiteral("Nome repres."), Tipo::Texto, 30},
               {QStringLiteral("NomCli"), QStringLiteral("Nome cliente"), Tipo::Texto, 50},
               {QStringLiteral("QTD"), QStringLiteral("Qtd."), Tipo::Numero, 14, true, 0},  // ##,##0
               {QStringLiteral("ValPed"), QStringLiteral("Valor Ped."), Tipo::Dinheiro, 22, true},
               {QStringLiteral("ValFab"), QStringLiteral("Valor fab."), Tipo::Dinheiro, 22, true},
               {QStringLiteral("Dif"), QStringLiteral("Diferença"), Tipo::Dinheiro, 20, true}};
  d.coleta = [](const Filtros& f, Contexto& c) {
    QVector<Linha> linhas;
    // The two flags are passed by position: manufacturer's trade name first, then the customer's.
    for (const auto& p : pedidos::valorEnviado(c, f, f.opcao(kPorFanRep).toBool(), f.opcao(kPorFanCli).toBool()))
      linhas << Linha{qint64(p.pedido), p.data, p.representada, p.cliente, double(p.qtd), p.valor, p.enviado,
                      p.diferenca};
    return linhas;
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // the title says which filters are off
    static const QMap<Filtro, QString> semFiltro = {{Filtro::Representada, QStringLiteral("Sem Filtro Representada")},
                                                    {Filtro::Cliente, QStringLiteral("Sem Filtro Cliente")},
                                                    {Filtro::Vendedor, QStringLiteral("Sem Filtro Vendedor")}};
    // Reworded on a copy, as the header comes in const.
    Cabecalho cab = c;
    // filtros and tipos run in parallel: entry i of one is the type of entry i of the other. With
    // only a manufacturer chosen, its text stays and the other two become "Sem Filtro Cliente" and
    // "Sem Filtro Vendedor". A type missing from the map would leave an empty text, so a new
    // filter in d.filtros needs its entry there.
    for (int i = 0; i < cab.filtros.size(); ++i)
      if (cab.filtros[i].isEmpty() || cab.filtros[i] == app::kSemFiltro)
        cab.filtros[i] = semFiltro.value(cab.tipos.value(i));
    // No group columns are given, unlike in the windows that print by manufacturer.
    return relatorioPadrao(t, cab);
  };
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa"), QStringLiteral("IMPRIMIR"), Imprimir}};
  d.prefixoPdf = QStringLiteral("ValPedEnv_");
  d.nomeArquivo = QStringLiteral("ValorPedidoEnviado");
  return d;
}

TRepForDet165::TRepForDet165(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(165, TRepForDet165)
