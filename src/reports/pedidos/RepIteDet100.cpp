/*
 * Declares window 100, which lists cancelled orders in a grid and prints them grouped by
 * manufacturer. declara() hands the base window the columns, the filters and two callbacks: one
 * fetches the orders and turns each into a row through linha(), the other lays the rows out on
 * paper. Rows are plain lists of values, so linha() and colunas() must keep the same order. The
 * date choice steers both the fetch and the text printed beside the period.
 */
#include "reports/pedidos/RepIteDet100.h"

#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"

using namespace reports;

namespace {

const QString kTipDat = QStringLiteral("TipDat");
// Position of REPRESENTADA in colunas(), counted from 0. The print groups by this number, so a
// column inserted before it must move it too.
constexpr int kColRepresentada = 1;

}  // namespace

const QVector<Coluna>& TRepForDet100::colunas() {
  // Built once, on the first call, and kept for the life of the program, so the returned reference
  // stays valid.
  static const QVector<Coluna> c = [] {
    QVector<Coluna> v = {
        {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), Tipo::Inteiro, 16},
        {QStringLiteral("REPRESENTADA"), QStringLiteral("Representada"), Tipo::Texto, 40},
        {QStringLiteral("DesMul"), QStringLiteral("Ord.com."), Tipo::Texto, 20, false, 2, true},
        {QStringLiteral("DataPedido"), QStringLiteral("Data ped."), Tipo::Data, 18},
        {QStringLiteral("DatCan"), QStringLiteral("Data can."), Tipo::Data, 18},
        {QStringLiteral("CLIENTE"), QStringLiteral("Nome Cliente"), Tipo::Texto, 40},
        {QStringLiteral("ValorPedido"), QStringLiteral("Vl.Pedido"), Tipo::Dinheiro, 22, true},
        {QStringLiteral("QTD"), QStringLiteral("Qtd."), Tipo::Numero, 14, true, 0},
        {QStringLiteral("MotCan"), QStringLiteral("Motivo"), Tipo::Texto, 32},
        {QStringLiteral("Cancelado"), QStringLiteral("Canc."), Tipo::Inteiro, 10},
    };
    return v;
  }();
  return c;
}

Linha TRepForDet100::linha(const pedidos::Cancelado& c) {
  // A missing or invalid date becomes an empty cell rather than an invalid QDate.
  auto data = [](const QDate& d) { return d.isValid() ? Valor(d) : Valor(); };
  return {qint64(c.pedido), c.representada, c.ordCom, data(c.dataPedido), data(c.dataCancelamento), c.cliente,
          c.valor, c.qtd, c.motivo, qint64(c.cancelado)};
}

Declaracao TRepForDet100::declara() {
  Declaracao d;
  d.numero = 100;
  d.titulo = QStringLiteral("Relatório de pedidos cancelados - 100");
  d.tituloRelatorio = QStringLiteral("PEDIDOS CANCELADOS");
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor}};
  d.opcoes = {{kTipDat, QStringLiteral("Tipo de consutla"),
               {QStringLiteral("Por data do cancelamento"), QStringLiteral("Por data do pedido ")}, 0}};
  d.colunas = colunas();
  d.coleta = [](const Filtros& f, Contexto& c) {
    // The option holds the index of the chosen label and is cast straight to the enum, so the
    // labels in d.opcoes must follow the order of DataCancelados.
    const auto tipo = static_cast<pedidos::DataCancelados>(f.opcao(kTipDat).toInt());
    QVector<Linha> linhas;
    for (const pedidos::Cancelado& p : pedidos::cancelados(c, f, tipo)) linhas << linha(p);
    return linhas;
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // The header comes in const; the suffix goes on a copy made for this print alone.
    Cabecalho cab = c;
    cab.periodo += c.opcoes.value(kTipDat).toInt() == int(pedidos::DataCancelados::Pedido)
                       ? QStringLiteral(" - DT.PED.")
                       : QStringLiteral(" - DT.CAN.");
    auto r = relatorioPadrao(t, cab, {kColRepresentada});
    // the canceller column holds a code; its legend sits in the title
    report::Memo& legenda = r->titleBand()->addMemo(QStringLiteral("LegendaCancelado"), {100, 0, 90, 5},
                                                    QStringLiteral("4 Cliente  5 Reprsentante  6 Representada"));
    legenda.font = report::Font::pt(QStringLiteral("Arial"), 7);
    legenda.align = report::HAlign::Right;
    legenda.literal = true;
    return r;
  };
  d.saidas = Pdf | Csv;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir}};
  d.prefixoPdf = QStringLiteral("PedCan_");
  d.nomeArquivo = QStringLiteral("PedidosCancelados");
  return d;
}

TRepForDet100::TRepForDet100(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(100, TRepForDet100)
