/*
 * Declares window 53, the report of orders placed in a period, and handles its product field. The
 * declaration carries callbacks that share one reading of the options: a check before the run that
 * also picks the output, the gathering of rows, the printed layouts and the workbook. Gathering
 * puts rows in the order the chosen layout needs, so the layouts only group and retitle them. The
 * item report travels beside the rows in a shared object that gathering fills and printing reads.
 */
#include "reports/pedidos/RepIteDet053.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/db/Db.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/Opcoes.h"

using namespace reports;
using pedidos::ItemEfetivado;
using pedidos::PedidoEfetivado;

namespace {

// These names key both the option values of a run and the window's option widgets, so declaring
// and reading must go through the same constants.
const QString kStatusPed = QStringLiteral("StatusPed");
const QString kPreFat = QStringLiteral("PreFat");
const QString kComItem = QStringLiteral("ComItem");
const QString kComVend = QStringLiteral("ComVend");
const QString kComTab = QStringLiteral("ComTab");
const QString kSenRep = QStringLiteral("SenRep");
const QString kQuebraDat = QStringLiteral("QuebraDat");
const QString kPorEmail = QStringLiteral("PorEmail");
const QString kProduto = QStringLiteral("COD_DA_FABRICA");

const QStringList kStatus = {QStringLiteral("Enviar"), QStringLiteral("Não enviar"), QStringLiteral("Enviado"),
                             QStringLiteral("Cancelado"), QStringLiteral("Todos")};

// The columns of the rows, in the order of the values pedidoLinha gives.
enum Col {
  // The workbook uses these to index both the columns and the values, so d.colunas, pedidoLinha
  // and this list must change together.
  cPedido, cData, cOrdCom, cCliente, cColecao, cQtd, cValor, cRepresentada, cCnpj, cEntrega, cCondicao, cCidade,
  cUf, cSituacao, cReferencia, cObs, cPedVen
};

Linha pedidoLinha(const PedidoEfetivado& p) {
  return {qint64(p.pedido), p.data,     p.ordCom,   p.cliente,  p.colecao,    p.qtd,        p.valor,
          p.representada,   p.cnpj,     p.dataEntrega, p.condicao, p.cidade, p.uf,         p.situacao,
          p.referencia,     p.observacao, qint64(p.pedidoVendedor)};
}

// A printed run's rows hold what its layouts print, in the order of the
// layout by manufacturer (the others print some of them): a list of
// 200,000 orders held seventeen values each where eight are printed.
const QStringList& impressas() {
  static const QStringList c = {QStringLiteral("REPRESENTADA"), QStringLiteral("PEDIDO"), QStringLiteral("DataPedido"),
                                QStringLiteral("OrdCom"),       QStringLiteral("CLIENTE"), QStringLiteral("Colecao"),
                                QStringLiteral("QTD"),          QStringLiteral("ValorPedido")};
  return c;
}

// The values follow impressas() one by one. Such a row is too short for the Col indexes, which is
// why workbook runs take pedidoLinha instead.
Linha linhaImpressa(const PedidoEfetivado& p) {
  return {p.representada, qint64(p.pedido), p.data, p.ordCom, p.cliente, p.colecao, p.qtd, p.valor};
}

// "Tot. ped.:" under the totals of an order layout.
void totalPedidos(report::Report& r, int n) {
  // The count is written with Brazilian grouping, 12345 as "12.345".
  report::Band& s = r.summary(13);
  report::Memo& m = s.addMemo(QStringLiteral("TotPedR"), {0, 7, 80, 5},
                              QStringLiteral("Tot. ped.: ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n));
  m.font = report::Font::pt(QStringLiteral("Arial"), 8, true);
  m.literal = true;
}

// The item report's rows, made on the run's worker from its items, and the
// parts of each order's heading (the customer's and city's names give way
// on paper, never the number, the date or the state).
struct ItensImpressos {
  Tabela tabela;
  // Keyed by the full heading text, the same string that fills the first column of tabela, so
  // printing can find the parts from the heading alone.
  QHash<QString, QVector<Trecho>> partes;
};

// Starts a heading whenever the order number changes from one item to the next, so it counts on an
// order's items coming together.
ItensImpressos itensImpressos(const QVector<ItemEfetivado>& itens) {
  ItensImpressos out;
  Tabela& t = out.tabela;
  t.colunas = {{QStringLiteral("Pedido"), QStringLiteral("Pedido"), Tipo::Texto, 100},
               {QStringLiteral("PRODUTO"), QStringLiteral("Cod.produto"), Tipo::Texto, 30},
               {QStringLiteral("DESCRICAO"), QStringLiteral("Produto"), Tipo::Texto, 90},
               {QStringLiteral("QTDTOTAL"), QStringLiteral("Quantidade"), Tipo::Numero, 22, true, 0},
               {QStringLiteral("PRECOUNITARIO"), QStringLiteral("Preço unit."), Tipo::Dinheiro, 24},
               {QStringLiteral("ValTot"), QStringLiteral("Total"), Tipo::Dinheiro, 26, true}};
  t.linhas.reserve(itens.size());
  const QString sep = QStringLiteral(" - ");
  QString pedido;
  int doPedido = -1;
  for (const ItemEfetivado& i : itens) {
    // one heading for all of an order's items
    if (i.pedido != doPedido || pedido.isEmpty()) {
      doPedido = i.pedido;
      // The pieces marked true are the customer and the city, the ones that may give way on paper.
      // Joined, they read as number, date, customer and city/state.
      const QVector<Trecho> p = {
          {QStringLiteral("PEDIDO %1").arg(i.pedido) + sep + i.dataPedido.toString(QStringLiteral("dd/MM/yyyy")) + sep},
          {i.cliente, true},
          {sep},
          {i.cidade, true},
          {QLatin1Char('/') + i.uf}};
      pedido = juntaTrechos(p);
      // The order number is part of the text, so two orders of the same customer and day still
      // have separate keys.
      out.partes.insert(pedido, p);
    }
    // The total is worked out here from unit price and quantity: 3 at 10,50 give 31,50.
    t.linhas << Linha{pedido, i.produto, i.descricao, i.qtd, i.preco, i.preco * core::Money::fromDouble(i.qtd)};
  }
  return out;
}

// Where a printed run's order goes: the layout its options choose prints
// by manufacturer (the forecast always so), by date then number, or by
// number; the rows are put in that order on the worker.
pedidos::Lugar lugarImpresso(const QVariantMap& opcoes, const pedidos::OpcoesEfetivados& o, const PedidoEfetivado& p,
                             const pedidos::Lugar& lista) {
  // These tests mirror the choice of layout in d.impresso. If the two drift apart, rows arrive in
  // another order than the layout groups by, and a group's heading could appear more than once.
  const bool semRep = opcoes.value(kSenRep).toBool(), quebraData = opcoes.value(kQuebraDat).toBool();
  if (o.paraPlanilha || o.previsao || (!semRep && !quebraData)) return lista;
  // The break by date wins when both options are on. An order without a valid date takes the
  // lowest possible key and comes first.
  if (quebraData) return {p.data.isValid() ? p.data.toJulianDay() : std::numeric_limits<qint64>::min(), p.pedido, 0};
  return {p.pedido, 0, 0};
}

}  // namespace

// Turns the raw option map into the typed options. The check, the gathering and the printing all
// call it, so the precedence between options is settled only here.
pedidos::OpcoesEfetivados TRepForDet053::opcoes(const Filtros& f) {
  const QVariantMap& o = f.opcoes;
  pedidos::OpcoesEfetivados r;
  r.status = pedidos::StatusPedido(o.value(kStatusPed, 4).toInt());
  // the workbook is always the list by order date
  r.paraPlanilha = f.saidas & Excel;
  // The forecast option is dropped for a workbook, even when it is ticked.
  r.previsao = o.value(kPreFat).toBool() && !r.paraPlanilha;
  r.comItens = o.value(kComItem).toBool();
  r.semIpiSt = o.value(kSemIpiSt).toBool();
  r.fantasiaRepresentada = o.value(kPorFanRep).toBool();
  r.fantasiaCliente = o.value(kPorFanCli).toBool();
  r.comVendedor = o.value(kComVend).toBool();
  // Salesperson and price table share the collection's column, so only one may be on; the
  // salesperson wins if both arrive set.
  r.comTabela = o.value(kComTab).toBool() && !r.comVendedor;
  r.percentualFrete = o.value(kPercFrete).toString();
  r.produto = o.value(kProduto).toString().trimmed();
  return r;
}

// The callbacks set here run after this function has returned, so they capture by value or through
// a shared pointer and never refer to its locals.
Declaracao TRepForDet053::declara() {
  Declaracao d;
  d.numero = 53;
  d.titulo = QStringLiteral("Relatório de pedidos efetivados no período - 053");
  d.tituloRelatorio = QStringLiteral("PEDIDO EFETIVADO NO PERÍODO");
  FiltroDecl colecao(Filtro::Colecao, QStringLiteral("FILTRAR COLEÇÃO"));
  colecao.exigeRepresentada = QStringLiteral("VC DEVE SELECIONAR AO MENOS UMA REPRESENTADA!!!");
  FiltroDecl classe(Filtro::Classe, QStringLiteral("FILTRAR POR CLASSE"));
  classe.exigeRepresentada = QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA!!!");
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor},
               {Filtro::Grupo, QStringLiteral("FILTRAR POR GRUPO")}, colecao, classe,
               {Filtro::Estado, QStringLiteral("Selecione a U.F.")},
               {Filtro::Cidade, QStringLiteral("Sel.a cidade")}};
  Opcao frete(kPercFrete, QStringLiteral("Frete para abater  (percentual)"));
  frete.largura = 8;
  Opcao produto(kProduto, QStringLiteral("Prod.para pesquisa (Selecione a repres.)"));
  produto.largura = 20;
  // The constructor looks up this button and the "LP" note by these exact names.
  produto.botao = QStringLiteral("SpeedButton15");
  produto.nota = app::kSemFiltro;
  produto.nomeNota = QStringLiteral("LP");
  d.opcoes = {{kStatusPed, QStringLiteral("Selec.o STATUS"), kStatus, 4},
              {kPreFat, QStringLiteral("Pela data de previsão de faturamento")},
              {kComItem, QStringLiteral("Com itens")},
              {kSemIpiSt, QStringLiteral("Sem Ipi e ST")},
              {kPorFanRep, QStringLiteral("Com nome fantasia da representada")},
              {kPorFanCli, QStringLiteral("Com nome fantasia do cliente")},
              {kComVend, QStringLiteral("Vendedor no relatório (sem coleção)")},
              {kComTab, QStringLiteral("Tab.Preço no relatório (sem coleção)")},
              {kSenRep, QStringLiteral("Sem quebra por representada")},
              {kQuebraDat, QStringLiteral("Quebra por data do pedido")},
              {kPorEmail, QStringLiteral("Enviar por e-mail")},
              frete,
              produto};
  d.colunas = {
      {QStringLiteral("PEDIDO"), QStringLiteral("PEDIDO"), Tipo::Inteiro, 16},
      {QStringLiteral("DataPedido"), QStringLiteral("DT.PED. "), Tipo::Data, 18},
      {QStringLiteral("OrdCom"), QStringLiteral("ORD.COM."), Tipo::Texto, 20, false, 2, true},
      {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), Tipo::Texto, 60},
      {QStringLiteral("Colecao"), QStringLiteral("COLEÇÃO"), Tipo::Texto, 34},
      {QStringLiteral("QTD"), QStringLiteral("QTD."), Tipo::Numero, 16, true, 0},
      {QStringLiteral("ValorPedido"), QStringLiteral("TOTAL"), Tipo::Dinheiro, 26, true},
      {QStringLiteral("REPRESENTADA"), QStringLiteral("REPRESENTADA"), Tipo::Texto, 45},
      {QStringLiteral("Cnpj"), QStringLiteral("CNPJ"), Tipo::Texto, 30},
      {QStringLiteral("DataEntrega"), QStringLiteral("DATA ENTREGA"), Tipo::Texto, 22},
      {QStringLiteral("CondicaoPagamento"), QStringLiteral("CONDIÇÃO DE PAGAMENTO"), Tipo::Texto, 40},
      {QStringLiteral("Cidade"), QStringLiteral("MUNICÍPIO"), Tipo::Texto, 40},
      {QStringLiteral("Uf"), QStringLiteral("U.F."), Tipo::Texto, 8},
      {QStringLiteral("SITUACAO"), QStringLiteral("SITUAÇÃO FATURAMENTO"), Tipo::Texto, 20},
      {QStringLiteral("REFERENCIA"), QStringLiteral("TAB. REFERÊNCIA"), Tipo::Texto, 30},
      {QStringLiteral("ObsPed"), QStringLiteral("OBS.DO PEDIDO"), Tipo::Texto, 60},
      {QStringLiteral("PEDIDOVENDEDOR"), QStringLiteral("PED.VEND."), Tipo::Inteiro, 16},
  };
  // the item report prints from the items of the last run, beside the rows
  auto itens = std::make_shared<ItensImpressos>();
  // Makes the rows of a run: a printed run keeps the eight printed values, a workbook run all
  // seventeen. Reading fills rows and sort keys together, and the rows are arranged once reading
  // is over.
  d.coleta = [itens, colunas = d.colunas](const Filtros& f, Contexto& c) {
    const pedidos::OpcoesEfetivados o = opcoes(f);
    const bool imprime = !o.paraPlanilha;
    // Narrows the columns to match the shorter rows of linhaImpressa; columns and values would
    // otherwise not line up.
    if (imprime) c.colunas = Tabela{colunas, {}}.so(impressas()).colunas;
    // each order's row made as it is read, then put in the printed order
    QVector<Linha> lidas;
    // Runs parallel to lidas: both grow by one in the same callback, so index i means the same
    // order in each.
    QVector<pedidos::Lugar> lugares;
    // Filled only when the items were asked for; otherwise a null pointer is passed in its place.
    QVector<ItemEfetivado> itensLidos;
    pedidos::efetivados(
        c, f, o, QDate::currentDate(),
        [&](const PedidoEfetivado& p, const pedidos::Lugar& l) {
          lidas << (imprime ? linhaImpressa(p) : pedidoLinha(p));
          lugares << lugarImpresso(f.opcoes, o, p, l);
        },
        o.comItens ? &itensLidos : nullptr);
    c.passo();
    // Sorts indexes instead of rows, leaving lugares and lidas aligned while comparing. Keys 30,
    // 10, 20 give the order 1, 2, 0.
    QVector<int> ordem(lidas.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::sort(ordem.begin(), ordem.end(), [&lugares](int a, int b) { return lugares[a] < lugares[b]; });
    QVector<Linha> linhas;
    linhas.reserve(lidas.size());
    // Each index occurs once in ordem, so no row is moved from twice.
    for (const int i : ordem) linhas << std::move(lidas[i]);
    *itens = o.comItens ? itensImpressos(itensLidos) : ItensImpressos();
    return linhas;
  };
  // An empty string lets the run go on and any other text refuses it. The output is changed
  // through the reference.
  d.antes = [](const Filtros& f, int& saidas) {
    // A workbook run skips the checks on layout options and keeps its output as chosen.
    if (saidas & Excel) return QString();
    const pedidos::OpcoesEfetivados o = opcoes(f);
    const QString recusa = pedidos::confereOpcoes(o, f.opcao(kQuebraDat).toBool(), f.codRep);
    if (!recusa.isEmpty()) return recusa;
    // the item report is only previewed
    saidas = f.opcao(kPorEmail).toBool() && !o.comItens ? Email : Imprimir;
    return QString();
  };
  // Picks the layout from the options of the run. With items it prints the shared item table and
  // ignores the rows passed in; otherwise it prints those rows in one of three arrangements.
  d.impresso = [itens](const Tabela& t, const Cabecalho& c) {
    Filtros f;
    f.opcoes = c.opcoes;
    const pedidos::OpcoesEfetivados o = opcoes(f);
    if (o.comItens) {
      // A heading not in the map gives an empty list of parts.
      const auto partes = [itens](const QString& cab) { return itens->partes.value(cab); };
      return relatorioPadrao(itens->tabela, c, {0}, partes);
    }
    // the run's rows as they stand (in the layout's order), some columns
    // retitled
    Cabecalho cab = c;
    // A copy, because titles and decimals are changed below and the run's own table is const.
    Tabela p = t;
    auto titulo = [&p](const char* campo, const QString& novo) {
      // A column that is absent gives a negative index and is passed over.
      if (const int i = p.indice(QLatin1String(campo)); i >= 0) p.colunas[i].titulo = novo;
    };
    // The column keeps its field name Colecao whatever it holds; only the title tells the reader
    // which of the three it is.
    titulo("Colecao", o.comVendedor ? QStringLiteral("VENDEDOR")
                      : o.comTabela ? QStringLiteral("TAB.PREÇO")
                                    : QStringLiteral("COLEÇÃO"));
    std::unique_ptr<report::Report> r;
    // The same test as in lugarImpresso, which has already sorted the rows for the layout chosen
    // here.
    if (o.previsao || (!c.opcoes.value(kSenRep).toBool() && !c.opcoes.value(kQuebraDat).toBool())) {
      // by manufacturer; the forecast list always so
      if (o.previsao) titulo("DataPedido", QStringLiteral("Data Fat."));
      cab.filtros << QStringLiteral("SIT.PEDIDO: ") + kStatus.value(c.opcoes.value(kStatusPed, 4).toInt());
      cab.tipos << Filtro::Estado;
      r = relatorioPadrao(p.so(impressas()), cab, {0});
    } else if (c.opcoes.value(kQuebraDat).toBool()) {
      // Only the layout by date shows quantities with two decimals, 12 as "12,00"; the column is
      // declared with none.
      if (const int q = p.indice(QStringLiteral("QTD")); q >= 0) p.colunas[q].casas = 2;
      r = relatorioPadrao(p.so({QStringLiteral("DataPedido"), QStringLiteral("PEDIDO"), QStringLiteral("OrdCom"),
                                QStringLiteral("CLIENTE"), QStringLiteral("QTD"), QStringLiteral("ValorPedido")}),
                          cab, {0});
    } else {
      // No group column is passed here, so the list runs on without breaks, by order number.
      r = relatorioPadrao(p.so({QStringLiteral("PEDIDO"), QStringLiteral("DataPedido"), QStringLiteral("OrdCom"),
                                QStringLiteral("CLIENTE"), QStringLiteral("QTD"), QStringLiteral("ValorPedido")}),
                          cab);
    }
    // There is one row for each order, so the row count is the number of orders.
    totalPedidos(*r, int(t.linhas.size()));
    return r;
  };
  // Rearranges the full rows into the workbook's own column order. It relies on the
  // seventeen-value rows of pedidoLinha, which d.coleta makes only for workbook runs.
  d.planilha = [](excel::NovaPlanilha& planilha, const Tabela& t, const Cabecalho& c) {
    const bool comVend = c.opcoes.value(kComVend).toBool();
    Tabela p;
    p.colunas = {t.colunas[cPedido], t.colunas[cData], t.colunas[cCliente], t.colunas[cCnpj],
                 t.colunas[cRepresentada], t.colunas[cQtd], t.colunas[cValor],
                 {QStringLiteral("CodCla"), QStringLiteral("COD.CLA"), Tipo::Inteiro, 12},
                 {QStringLiteral("Classe"), QStringLiteral("CLASSE"), Tipo::Texto, 20}};
    p.colunas[1].titulo = QStringLiteral("DATA");
    p.colunas[4].titulo = QStringLiteral("REPRESETNADA");
    if (comVend) p.colunas << Coluna{QStringLiteral("Vendedor"), QStringLiteral("VENDEDOR"), Tipo::Texto, 40};
    // This list of columns must stay equal to the one in the row loop below, or values would land
    // under the wrong titles.
    for (int i : {cEntrega, cCondicao, cCidade, cUf, cSituacao, cReferencia, cObs}) p.colunas << t.colunas[i];
    for (const Linha& l : t.linhas) {
      Linha s{l[cPedido], l[cData], l[cCliente], l[cCnpj], l[cRepresentada], l[cQtd], l[cValor], qint64(0), Valor()};
      // With the salesperson option on, the collection's place holds the salesperson, and it goes
      // under the column added above.
      if (comVend) s << l[cColecao];
      for (int i : {cEntrega, cCondicao, cCidade, cUf, cSituacao, cReferencia, cObs}) {
        // Empty texts are replaced by an empty value, so the cell holds nothing rather than a text
        // of no length.
        const QString* texto = std::get_if<QString>(&l[i]);
        s << (texto && !texto->isEmpty() ? l[i] : Valor());
      }
      p.linhas << s;
    }
    // The labels pair by position with the first three filters declared in d.filtros; reordering
    // those would mislabel the lines. A filter line that is absent leaves its label alone.
    const QStringList rotulos = {QStringLiteral("REPRESENTADA: "), QStringLiteral("CLIENTE: "),
                                 QStringLiteral("VENDEDOR: ")};
    QStringList filtros;
    for (int i = 0; i < rotulos.size(); ++i) filtros << rotulos[i] + c.filtros.value(i);
    filtros << QStringLiteral("SIT.PEDIDO: ") + kStatus.value(c.opcoes.value(kStatusPed, 4).toInt());
    planilhaPedidos(planilha, p, QStringLiteral("PEDIDOS EFETIVADOS NO PERÍODO"), c.periodo, filtros);
  };
  pedidos::saidasEfetivados(d);
  d.nomeArquivo = QStringLiteral("PedidosEfetivados");
  return d;
}

TRepForDet053::TRepForDet053(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  COD_DA_FABRICA = qobject_cast<QLineEdit*>(Opcoes.value(kProduto));
  LP = findChild<QLabel*>(QStringLiteral("LP"));
  SpeedButton15 = Botoes.value(QStringLiteral("SpeedButton15"));
  connect(COD_DA_FABRICA, &QLineEdit::editingFinished, this, &TRepForDet053::confereProduto);
  connect(SpeedButton15, &QPushButton::clicked, this, &TRepForDet053::consultaProduto);
  // the third column holds the salesperson or the price table, not both
  auto* vend = qobject_cast<QAbstractButton*>(Opcoes.value(kComVend));
  auto* tab = qobject_cast<QAbstractButton*>(Opcoes.value(kComTab));
  // Only switching on acts on the other box. The setChecked(false) makes the other emit
  // toggled(false), which its own handler ignores, so the two do not chase each other and both may
  // be off.
  connect(vend, &QAbstractButton::toggled, this, [tab](bool on) { if (on) tab->setChecked(false); });
  connect(tab, &QAbstractButton::toggled, this, [vend](bool on) { if (on) vend->setChecked(false); });
}

// Runs when editing of the product code ends and shows the product's description beside it. A
// blank code is valid and restores the no-filter note.
void TRepForDet053::confereProduto() {
  const QString codigo = COD_DA_FABRICA->text().trimmed();
  if (codigo.isEmpty()) {
    LP->setText(app::kSemFiltro);
    return;
  }
  // The product is looked up by manufacturer and code together, so the code alone cannot be
  // checked.
  if (CodRep == 0) {
    Mensagem(QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA"));
    COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Being optional, it tells a product that was not found from one whose description is empty.
  std::optional<QString> descricao;
  try {
    descricao = pedidos::descricaoProduto(data::DMTab().trans(), CodRep, codigo);
  } catch (const db::Error& e) {
    // Caught here because Qt does not support exceptions leaving a slot.
    Mensagem(QString::fromUtf8(e.what()));
    return;
  }
  if (!descricao) {
    Mensagem(QStringLiteral("Produto não encontrado!!"));
    COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
    return;
  }
  LP->setText(*descricao);
}

void TRepForDet053::consultaProduto() {
  if (CodRep == 0) {
    Mensagem(QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA!!!"));
    return;
  }
  // The lookup opens already narrowed to the chosen manufacturer, whose code is passed under two
  // of its parameters.
  const auto escolha = app::abreConsulta(33, {{QStringLiteral("CodLinhaS"), CodRep},
                                              {QStringLiteral("CodClasseS"), 0},
                                              {QStringLiteral("SeqUsuarioS"), 0},
                                              {QStringLiteral("FilRepTra"), CodRep}});
  // Closing the lookup without a choice leaves the code and its note as they were.
  if (!escolha) return;
  // Setting the text from code does not emit editingFinished, so confereProduto is not triggered
  // and the description is filled in directly.
  COD_DA_FABRICA->setText(escolha->value(QStringLiteral("COD_DA_FABRICA")).toString());
  LP->setText(escolha->value(QStringLiteral("DESCRICAO")).toString());
}

// The number is the same as d.numero in the declaration; keep the two equal.
REPPELM_REGISTER_WINDOW(53, TRepForDet053)
