/*
 * Declares window 70 and registers it. Each record from pedidos::programados becomes one row, its
 * values in the order of the declared columns. The workbook works on a copy of the table, so
 * sorting and retitling there leave the printed report alone. Columns are addressed by position
 * throughout, so a change to their order has to be carried into the row builder and the workbook
 * titles.
 */
#include "reports/pedidos/RepIteDet070.h"

#include <algorithm>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"

using namespace reports;

Declaracao TRepForDet070::declara() {
  Declaracao d;
  d.numero = 70;
  d.titulo = QStringLiteral("Relatório de pedidos programados - 070");
  d.tituloRelatorio = QStringLiteral("PEDIDOS PROGRAMADOS");
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor}};
  d.colunas = {
      {QStringLiteral("PEDIDO"), QStringLiteral("PEDIDO"), Tipo::Inteiro, 18},
      {QStringLiteral("DataPedido"), QStringLiteral("DT.Prog."), Tipo::Data, 20},
      {QStringLiteral("CLIENTE"), QStringLiteral("NOME CLIENTE"), Tipo::Texto, 60},
      {QStringLiteral("REPRESENTADA"), QStringLiteral("REPRESENTADA"), Tipo::Texto, 50},
      {QStringLiteral("QTD"), QStringLiteral("QTD."), Tipo::Numero, 16, true, 0},
      {QStringLiteral("ValorPedido"), QStringLiteral("VALOR"), Tipo::Dinheiro, 26, true},
  };
  d.coleta = [](const Filtros& f, Contexto& c) {
    QVector<Linha> linhas;
    // The order number is widened to qint64 because the workbook sort reads it back with
    // std::get<qint64>, which throws if the cell holds another type.
    for (const pedidos::Programado& p : pedidos::programados(c, f))
      linhas << Linha{qint64(p.pedido), p.dataProgramacao, p.cliente, p.representada, p.qtd, p.valor};
    return linhas;
  };
  d.planilha = [](excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
    // the workbook lists by order number, the report by scheduling date
    Tabela porNumero = t;
    // Stable, so equal numbers keep their collected order: 12, 7, 12 becomes 7, 12, 12 with the
    // first 12 still ahead.
    std::stable_sort(porNumero.linhas.begin(), porNumero.linhas.end(),
                     [](const Linha& a, const Linha& b) { return std::get<qint64>(a[0]) < std::get<qint64>(b[0]); });
    porNumero.colunas[1].titulo = QStringLiteral("DATA");
    porNumero.colunas[2].titulo = QStringLiteral("CLIENTE");
    porNumero.colunas[3].titulo = QStringLiteral("REPRESETNADA");
    porNumero.colunas[5].titulo = QStringLiteral("TOTAL");
    const QStringList rotulos = {QStringLiteral("REPRESENTADA: "), QStringLiteral("CLIENTE: "),
                                 QStringLiteral("VENDEDOR: ")};
    QStringList filtros;
    // Captions pair with filters by position, in the order of d.filtros; past the third, value(i)
    // gives an empty caption instead of failing.
    for (int i = 0; i < c.filtros.size(); ++i) filtros << rotulos.value(i) + c.filtros[i];
    planilhaPedidos(p, porNumero, c.titulo, c.periodo, filtros);
  };
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir},
              {QStringLiteral("SpeedButton2"), QStringLiteral("PARA O EXCEL"), Excel}};
  d.prefixoPdf = QStringLiteral("PedPro_");
  d.nomeArquivo = QStringLiteral("PedidosProgramados");
  return d;
}

TRepForDet070::TRepForDet070(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(70, TRepForDet070)
