/*
 * Declares window 105, which lists the orders of a period and prints them grouped by region and,
 * within it, by manufacturer. The user's choices pass through opcoes() to the query, and each
 * order it returns becomes one row of the grid. The grid shows region and manufacturer last, while
 * the print moves them to the front to group by them.
 */
#include "reports/pedidos/RepIteDet105.h"

#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/Opcoes.h"

using namespace reports;

namespace {


}  // namespace

pedidos::OpcoesPorRegiao TRepForDet105::opcoes(const QVariantMap& o) {
  // Filled by position, so the order here must follow the fields of OpcoesPorRegiao. A key absent
  // from the map reads as false, or as an empty text for the freight.
  return {o.value(kPorFanRep).toBool(), o.value(kPorFanCli).toBool(), o.value(kSemIpiSt).toBool(),
          o.value(kPercFrete).toString()};
}

Declaracao TRepForDet105::declara() {
  Declaracao d;
  d.numero = 105;
  d.titulo = QStringLiteral("Relação pedidos por região - 105");
  d.tituloRelatorio = QStringLiteral("RELAÇÃO DE PEDIDOS POR REGIÃO");
  FiltroDecl regiao(Filtro::Regiao);
  regiao.mensagemFalha = QStringLiteral("REGIÃO NÃO SELECIONADA...");
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor}, regiao,
               {Filtro::Colecao, QStringLiteral("FILTRAR COLEÇÃO")}};
  Opcao frete(kPercFrete, QStringLiteral("Frete (%)"));
  frete.largura = 8;
  d.opcoes = {{kPorFanRep, QStringLiteral("Com nome fantasia da representada")},
              {kPorFanCli, QStringLiteral("Com nome fantasia do cliente")},
              {kSemIpiSt, QStringLiteral("Sem Ipi e ST")},
              frete};
  d.colunas = {
      {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), Tipo::Inteiro, 18},
      {QStringLiteral("DataPedido"), QStringLiteral("Dt.ped"), Tipo::Data, 20},
      {QStringLiteral("ORDCOM"), QStringLiteral("Ord.com."), Tipo::Texto, 25, false, 2, true},
      {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), Tipo::Texto, 75},
      {QStringLiteral("QTDPED"), QStringLiteral("Qtd."), Tipo::Numero, 22, true},
      {QStringLiteral("ValorPedido"), QStringLiteral("Vl.Ped."), Tipo::Dinheiro, 30, true},
      {QStringLiteral("REPRESENTADA"), QStringLiteral("Representada"), Tipo::Texto, 50},
      {QStringLiteral("NomReg"), QStringLiteral("Região"), Tipo::Texto, 40},
  };
  d.coleta = [](const Filtros& f, Contexto& c) {
    QVector<Linha> linhas;
    // The values follow d.colunas one for one; a column added or moved there needs the same change
    // in this row.
    for (const pedidos::PedidoRegiao& p : pedidos::porRegiao(c, f, opcoes(f.opcoes)))
      linhas << Linha{qint64(p.pedido), p.dataPedido, p.ordCom, p.cliente, p.qtd, p.valor, p.representada, p.regiao};
    return linhas;
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // Region and manufacturer go first here, so that 0 and 1 below mean them. In the grid's own
    // order those positions are PEDIDO and DataPedido, and the print would group by order number
    // and date.
    const Tabela p = t.so({QStringLiteral("NomReg"), QStringLiteral("REPRESENTADA"), QStringLiteral("PEDIDO"),
                           QStringLiteral("DataPedido"), QStringLiteral("ORDCOM"), QStringLiteral("CLIENTE"),
                           QStringLiteral("QTDPED"), QStringLiteral("ValorPedido")});
    return relatorioPadrao(p, c, {0, 1});
  };
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir}};
  d.prefixoPdf = QStringLiteral("PedReg_");
  d.nomeArquivo = QStringLiteral("PedidosPorRegiao");
  return d;
}

// declara() is static, so it can run before the base window is constructed.
TRepForDet105::TRepForDet105(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(105, TRepForDet105)
