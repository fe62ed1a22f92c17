/*
 * Reports the situation of the orders of a period, with values, commissions and balances, printed
 * or as a workbook. The options chosen in the window arrive as a map; opcoes() turns it into the
 * query's settings, and the print and workbook functions read the same map again to pick titles
 * and headings. Rows are collected once in a fixed column order, and each output then adapts its
 * own copy of the table. The date basis and the choice between value and quantity therefore have
 * to be read alike in all three places.
 */
#include "reports/pedidos/RepIteDet098.h"

#include <algorithm>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/pedidos/Comum.h"
#include "reports/Opcoes.h"

using namespace reports;
using pedidos::BaseSituacao;

namespace {

// Keys under which the options are declared and later read back. A key that does not match makes
// value() return an invalid variant, which reads as 0 or false without any error.
const QString kSitPed = QStringLiteral("SitPed");
const QString kDatPedFat = QStringLiteral("DatPedFat");
const QString kValQtd = QStringLiteral("ValQtd");
const QString kPedAbe = QStringLiteral("PedAbe");

// Positions of the eleven columns, counted from 0, so cData is 2 and cValor is 5. The same order
// is repeated in linha(), in d.colunas and in the workbook's cabecalhos; a new column has to go
// into all four at the same place.
enum Col { cPedido, cOrdCom, cData, cCliente, cRepresentada, cValor, cEntregue, cComissao, cPaga, cSaldo, cDevida };

// Held to 0..2 because the result indexes title and heading lists of three entries. A missing
// option gives 0, the order date; a stray 7 would give 2 and -1 would give 0.
int base(const QVariantMap& o) { return std::clamp(o.value(kDatPedFat).toInt(), 0, 2); }


}  // namespace

pedidos::OpcoesSituacao TRepForDet098::opcoes(const QVariantMap& o) {
  pedidos::OpcoesSituacao r;
  // The number is the position of the choice in the window, cast straight to the enum. The five
  // choices in declara() and the enumerators must therefore keep the same order; the clamp keeps
  // the cast within 0..4.
  r.situacao = pedidos::SituacaoPedido(std::clamp(o.value(kSitPed).toInt(), 0, 4));
  r.base = BaseSituacao(base(o));
  r.porQuantidade = o.value(kValQtd).toInt() == 1;
  r.fantasiaRepresentada = o.value(kPorFanRep).toBool();
  r.fantasiaCliente = o.value(kPorFanCli).toBool();
  r.zeraFechados = o.value(kPedAbe).toBool();
  return r;
}

// Values go in the order of Col. The amount column takes l.valor whether the report is by value or
// by quantity; only the headings, and in the workbook the cell type, tell the two apart.
Linha TRepForDet098::linha(const pedidos::LinhaSituacao& l) {
  return {qint64(l.pedido), l.ordCom,   l.data,     l.cliente, l.representada, l.valor,
          l.entregue,       l.comissao, l.paga,     l.saldo,   l.saldoComissao};
}

Declaracao TRepForDet098::declara() {
  Declaracao d;
  d.numero = 98;
  d.titulo = QStringLiteral("Relatório da situação dos pedidos  - 098");
  d.tituloRelatorio = QStringLiteral("Situação dos pedidos por dat. ped.");
  FiltroDecl classe = pedidos::filtroNomeado(Filtro::Classe, QStringLiteral("FILTRAR CLASSE"), "SpeedButton14", "FCla", "SpeedButton15");
  // The text shown when a class is asked for without a manufacturer chosen first.
  classe.exigeRepresentada = QStringLiteral("VC DEVE SELECIONAR UMA REPRESENTADA!!!");
  d.filtros = {{Filtro::Representada},
               {Filtro::Cliente},
               {Filtro::Vendedor},
               pedidos::filtroNomeado(Filtro::Grupo, QStringLiteral("FILTRAR POR GRUPO"), "SpeedButton18", "FGruCli", "SpeedButton19"),
               classe,
               pedidos::filtroNomeado(Filtro::Colecao, QStringLiteral("FILTRAR COLEÇÃO (Pedidos)"), "SpeedButton9", "FCol",
                       "SpeedButton12")};
  // the long situations and bases one under the other, so the window fits
  Opcao situacao(kSitPed, QStringLiteral("Situação dos pedidos"),
                 {QStringLiteral("Todos"), QStringLiteral("Faturado com saldo - ABERTO"), QStringLiteral("Os faturados"),
                  QStringLiteral("Os não faturados"), QStringLiteral("Faturados com saldo - FECHADO")},
                 0);
  situacao.vertical = true;
  Opcao porData(kDatPedFat, QStringLiteral("Relatório por"),
             {QStringLiteral("Data dos pedidos"), QStringLiteral("Previsão de faturamento"),
              QStringLiteral("Data de faturamento")},
             0);
  porData.vertical = true;
  d.opcoes = {situacao,
              porData,
              {kValQtd, QStringLiteral("Opção Valor/Quantideade"),
               {QStringLiteral("Por Valor do pedido"), QStringLiteral("Por Quantidade")},
               0},
              {kPorFanRep, QStringLiteral("Com nome fantasia da representada")},
              {kPorFanCli, QStringLiteral("Com nome fantasia do cliente")},
              {kPedAbe, QStringLiteral("Se o pedido estiver fechado zerar o saldo da comisão")}};
  // landscape: the six figures need their room
  d.colunas = {{QStringLiteral("PEDIDO"), QStringLiteral("PED."), Tipo::Inteiro, 13},
               {QStringLiteral("OrdCom"), QStringLiteral("Ord.Com."), Tipo::Texto, 20, false, 2, true},
               {QStringLiteral("DataPedido"), QStringLiteral("Dt.ped."), Tipo::Data, 20},
               {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), Tipo::Texto, 52},
               {QStringLiteral("REPRESENTADA"), QStringLiteral("REPRES."), Tipo::Texto, 38},
               {QStringLiteral("ValorPedido"), QStringLiteral("ValPed."), Tipo::Dinheiro, 22, true},
               {QStringLiteral("ValorEntregue"), QStringLiteral("ValEnt."), Tipo::Dinheiro, 22, true},
               {QStringLiteral("ComissaoPedido"), QStringLiteral("Com.Ped."), Tipo::Dinheiro, 22, true},
               {QStringLiteral("ComissaoPaga"), QStringLiteral("ComPag."), Tipo::Dinheiro, 22, true},
               {QStringLiteral("SaldoPedido"), QStringLiteral("Sal.Ped."), Tipo::Dinheiro, 22, true},
               {QStringLiteral("SaldoComissao"), QStringLiteral("S.com.dev."), Tipo::Dinheiro, 22, true}};
  // The columns are captured by copy, because d is local to declara() and is gone by the time the
  // collection runs.
  d.coleta = [colunas = d.colunas](const Filtros& f, Contexto& c) {
    // in quantity the grid heads its column as the print does
    if (opcoes(f.opcoes).porQuantidade) {
      // The full set is handed over even though only one heading differs. By value, c.colunas is
      // left untouched.
      c.colunas = colunas;
      c.colunas[cValor].titulo = QStringLiteral("Qtd.");
    }
    // each order's row made as it is read: 196,000 of them are not held
    // twice at the end of the run
    QVector<Linha> linhas;
    // The callback writes into the local linhas by reference, so it is good only for the duration
    // of this call.
    pedidos::situacao(c, f, opcoes(f.opcoes), [&linhas](const pedidos::LinhaSituacao& l) { linhas << linha(l); });
    return linhas;
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    static const QStringList titulos = {QStringLiteral("Situação dos pedidos por dat. ped."),
                                        QStringLiteral("Sit. dos pedidos Previsão faturamento"),
                                        QStringLiteral("Situação dos pedidos por dat.fat.")};
    static const QStringList datas = {QStringLiteral("Dt.ped."), QStringLiteral("DtPrev."), QStringLiteral("Dt.fat.")};
    // manufacturer, customer and salesperson when chosen, the collection
    // always; group and class are not printed
    Cabecalho cab = c;
    // The title follows the date basis: with DatPedFat at 1 it is the forecast title, and the date
    // column below is headed "DtPrev.".
    cab.titulo = titulos[base(c.opcoes)];
    // Both lists are emptied and refilled together, so that entry i of tipos keeps naming the
    // filter whose text is entry i of filtros.
    cab.filtros.clear();
    cab.tipos.clear();
    for (const Filtro f : {Filtro::Representada, Filtro::Cliente, Filtro::Vendedor, Filtro::Colecao}) {
      cab.filtros << legenda(c, f);
      cab.tipos << f;
    }
    // Makes the collection the one filter whose line is printed even when nothing was chosen.
    cab.semFiltroImpresso = {Filtro::Colecao};
    Tabela p = t;
    p.colunas[cData].titulo = datas[base(c.opcoes)];
    if (c.opcoes.value(kValQtd).toInt() == 1) p.colunas[cValor].titulo = QStringLiteral("Qtd.");
    return relatorioPadrao(p, cab);
  };
  d.planilha = [](excel::NovaPlanilha& planilha, const Tabela& t, const Cabecalho& c) {
    static const QStringList titulos = {QStringLiteral("Sit. dos pedidos por data dos pedidos"),
                                        QStringLiteral("Sit. dos pedidos previsão faturamento"),
                                        QStringLiteral("Sit. dos pedidos por data  faturamento")};
    static const QStringList datas = {QStringLiteral("DATA PED."), QStringLiteral("DATA PREVISÃO FAT."),
                                      QStringLiteral("DATA FAT.")};
    // One heading for each column, in the order of Col; the loop below indexes this list by column
    // number, so it may not be shorter than the table. The third is empty because the date heading
    // depends on the basis and is set after the loop.
    static const QStringList cabecalhos = {
        QStringLiteral("PEDIDO"),        QStringLiteral("ORD.COMPRA"),     QString(),
        QStringLiteral("CLIENTE"),       QStringLiteral("REPRESETNADA"),   QStringLiteral("VL. PEDIDO"),
        QStringLiteral("VL. ENTREGA"),   QStringLiteral("COMISSÃO PEDIDO"), QStringLiteral("COMISSÃO PAGA"),
        QStringLiteral("SALDO PEDIDO"),  QStringLiteral("SALDO COMISSSÃO DEVIDA")};
    Tabela p = t;
    for (int i = 0; i < p.colunas.size(); ++i) {
      p.colunas[i].titulo = cabecalhos[i];
      p.colunas[i].total = false;  // the sheet has no totals row
    }
    p.colunas[cData].titulo = datas[base(c.opcoes)];
    if (c.opcoes.value(kValQtd).toInt() == 1) {
      // a quantity is no money: a count, in pieces
      p.colunas[cValor].titulo = QStringLiteral("QTD.");
      // The column type and the cells have to change together: the loop below replaces each Money
      // with a double, so an amount of 12.00 becomes the number 12 and is shown without decimals.
      // Cells holding something else are left as they are.
      p.colunas[cValor].tipo = Tipo::Numero;
      p.colunas[cValor].casas = 0;
      for (Linha& l : p.linhas)
        if (const auto* m = std::get_if<core::Money>(&l[cValor])) l[cValor] = m->toDouble();
    }
    // the three filter lines read "SEM FILTRO REPRESENTADA" ... when unset
    static const QStringList semFiltro = {QStringLiteral("SEM FILTRO REPRESENTADA"), QStringLiteral("SEM FILTRO CLIENTE"),
                                          QStringLiteral("SEM FILTRO VENDEDOR")};
    // The period is appended to this list as its fourth line and the period argument of
    // planilhaPedidos is passed empty, so it is written just once.
    QStringList filtros;
    for (int i = 0; i < semFiltro.size(); ++i) {
      // The first three filters are manufacturer, customer and salesperson, as declared; group,
      // class and collection do not reach the sheet. A missing entry comes back empty from
      // value(i) and gets the same text as an unset filter.
      const QString legenda = c.filtros.value(i);
      filtros << (legenda.isEmpty() || legenda == app::kSemFiltro ? semFiltro[i] : legenda);
    }
    // the filters in rows 3 to 5, the period under them
    planilhaPedidos(planilha, p, titulos[base(c.opcoes)], QString(), filtros << c.periodo);
  };
  d.saidas = 0;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir},
              {QStringLiteral("Executa1"), QStringLiteral("PARA O EXCEL"), Excel}};
  d.prefixoPdf = QStringLiteral("SitPed_");
  d.nomeArquivo = QStringLiteral("SituacaoPedidos");
  return d;
}

TRepForDet098::TRepForDet098(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(98, TRepForDet098)
