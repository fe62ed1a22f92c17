/*
 * Shows the orders of a period in a grid and lets the user act on them in two ways. The marked
 * orders feed a second report, declared by produtos(), that lists the products sold in them. The
 * other buttons work on the current row instead: each handler asks pedidoAtual() for the order
 * number and treats 0 as nothing to do. The list is run on activation, so the grid is filled
 * without a press of the search button.
 */
#include "reports/pedidos/RepIteDet095.h"

#include <QTableView>

#include "app/Abertura.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/report/Report.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Swipe.h"
#include "reports/Saidas.h"
#include "reports/pedidos/Comum.h"
#include "reports/pedidos/ProdutosVendidos.h"

using namespace reports;

namespace {

// One key for three uses: the grid column, the key of the marks and the lookup in pedidoAtual().
// They have to stay the same text, or the order number is no longer found in the row.
const QString kPedido = QStringLiteral("PEDIDO");

// The products sold in the marked orders, by code: what was ordered, its
// value left out of the print.
std::shared_ptr<const Declaracao> produtos() {
  // A declaration of its own, with its own columns and collection, hung on the button that prints
  // it. It carries no filters or buttons, since the window's declaration supplies those.
  auto d = std::make_shared<Declaracao>();
  d->tituloRelatorio = QStringLiteral("PRODUTOS VENDIDOS NO PERÍODO");
  d->colunas = {{QStringLiteral("Produto"), QStringLiteral("PRODUTO"), Tipo::Texto, 32, false, 2, true},
                {QStringLiteral("Descricao"), QStringLiteral("DESCRIÇÃO"), Tipo::Texto, 90},
                {QStringLiteral("Representada"), QStringLiteral("REPRESENTADA"), Tipo::Texto, 45},
                {QStringLiteral("Qtd"), QStringLiteral("QTD."), Tipo::Numero, 20, true, 0}};
  // a list of a few products: the manufacturer's name wraps whole rather
  // than stop at its column's end
  d->colunas[2].cresce = true;
  // Only the marks decide what is collected here: the period and the other filters in f are not
  // passed on, having already done their work when the orders were listed.
  d->coleta = [](const Filtros& f, Contexto& c) {
    QList<int> pedidos;
    // The marks are held as qint64, like the PEDIDO cells, while produtosVendidos takes a list of
    // int.
    for (qint64 p : f.marcados) pedidos << int(p);
    QVector<Linha> linhas;
    for (const pedidos::ProdutoVendido& p : pedidos::produtosVendidos(c, pedidos))
      linhas << Linha{p.produto, p.descricao, p.nomeRepresentada, p.qtd};
    return linhas;
  };
  return d;
}

}  // namespace

Declaracao TRepForDet095::declara() {
  Declaracao d;
  d.numero = 95;
  d.titulo = QStringLiteral("Produtos vendidos selecionando pedidos(s) - 095");
  d.tituloRelatorio = QStringLiteral("PRODUTOS VENDIDOS NO PERÍODO");
  d.filtros = {pedidos::filtroNomeado(Filtro::Representada, QStringLiteral("Filtrar por representada"), "SpeedButton22",
                                      "FRep", "SpeedButton5"),
               pedidos::filtroNomeado(Filtro::Cliente, QStringLiteral("Filtrar por cliente"), "SpeedButton6", "FCli",
                                      "SpeedButton7"),
               pedidos::filtroNomeado(Filtro::Vendedor, QStringLiteral("Filtrar por vendedor"), "XIT", "FVen",
                                      "SpeedButton3")};
  d.colunas = {{QStringLiteral("SEL"), QStringLiteral("SEL"), Tipo::Texto, 8},
               {kPedido, QStringLiteral("PEDIDO"), Tipo::Inteiro, 16},
               {QStringLiteral("PEDIDOVENDEDOR"), QStringLiteral("PEDIDO VENDEDOR"), Tipo::Inteiro, 16},
               {QStringLiteral("DataPedido"), QStringLiteral("DATA PEDIDO"), Tipo::Data, 20},
               {QStringLiteral("DataProg"), QStringLiteral("DataProg"), Tipo::Data, 20},
               {QStringLiteral("ValorPedido"), QStringLiteral("VL.PEDIDO"), Tipo::Dinheiro, 24},
               {QStringLiteral("REPRESENTADA"), QStringLiteral("REPRESENTADA"), Tipo::Texto, 45},
               {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), Tipo::Texto, 60},
               {QStringLiteral("CondicaoPagamento"), QStringLiteral("CONDIÇÃO DE PAGAMENTO"), Tipo::Texto, 40},
               {QStringLiteral("DataEntrega"), QStringLiteral("DATA ENTREGA"), Tipo::Texto, 25},
               {QStringLiteral("DesMul"), QStringLiteral("DESCONTO MULT."), Tipo::Texto, 40}};
  // The rows are built by listaPedidos, so the values it puts in a row have to follow the column
  // order above, starting with the mark and the order number.
  d.coleta = [](const Filtros& f, Contexto& c) { return pedidos::listaPedidos(c, f); };
  d.saidas = 0;
  d.mensagemVazio = QString();
  d.saidaSemLinhas = true;  // an empty period shows an empty list, said nothing
  Marcas m;
  m.chave = kPedido;
  m.bloqueada = QStringLiteral("C");
  m.mensagemBloqueada = QStringLiteral("NÃO PODE SER SELECIONADO - PEDIDO CANCELADO!!");
  m.mensagemNenhuma =
      QStringLiteral("NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");
  m.nomeTodos = QStringLiteral("SpeedButton4");
  m.legendaTodos = QStringLiteral("Seleciona todos");
  m.nomeNenhuma = QStringLiteral("SpeedButton9");
  m.legendaNenhuma = QStringLiteral("Tira Seleção");
  d.marcas = m;
  Botao gera{QStringLiteral("CadGruCli"), QStringLiteral("Gera produtos vendidos"), Imprimir};
  // This button prints the product report instead of the order list, and exigeMarcas ties it to at
  // least one marked order; mensagemNenhuma holds the text for when there is none.
  gera.relatorio = produtos();
  gera.exigeMarcas = true;
  // Wraps a member function of this class as the callback a button expects, which receives the
  // base window. The static_cast is unchecked, so these buttons are valid only in a window that
  // really is a TRepForDet095; using this declaration for another class would be undefined
  // behaviour.
  auto acao = [](void (TRepForDet095::*f)()) {
    return [f](JanelaRelatorio& j) { (static_cast<TRepForDet095&>(j).*f)(); };
  };
  Botao ciclo{QStringLiteral("CicloPed"), QStringLiteral("Ciclo Pedido")};
  ciclo.acao = acao(&TRepForDet095::CicloPedClick);
  Botao capa{QStringLiteral("SElParPed"), QStringLiteral("Capa do pedido ")};
  capa.acao = acao(&TRepForDet095::SElParPedClick);
  Botao ver{QStringLiteral("VerPed"), QStringLiteral("Ver pedidos")};
  ver.acao = acao(&TRepForDet095::VerPedClick);
  d.botoes = {{QStringLiteral("Executa"), QStringLiteral("Pesquisa"), Grade}, gera, ciclo, capa, ver};
  d.prefixoPdf = QStringLiteral("ProVen_");
  d.nomeArquivo = QStringLiteral("ProdutosVendidos");
  return d;
}

printing::Opcoes TRepForDet095::opcoesVerPedido(QWidget* janela) {
  printing::Opcoes o;
  o.janela = janela;
  o.itensPorItem = true;
  o.codigoSeDiferente = true;
  o.lista9 = true;
  return o;
}

TRepForDet095::TRepForDet095(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  // the window opens on its list, run at once: Esc there closes it
  setEscTarget(DatPedFin, DatPedIni);
  ui::ligaSwipe(DBGrid1, [this](const QString& gesto) {
    if (gesto == QLatin1String("sgiUp")) ui::andaLinhas(DBGrid1, true, 16, [](int) { return 10; }, true);
    else if (gesto == QLatin1String("sgiDown")) ui::andaLinhas(DBGrid1, false, 31, [](int) { return 10; }, true);
  });
}

// The base class activates first, then the list is run with the same Grade output as the Pesquisa
// button.
void TRepForDet095::FormActivate() {
  JanelaRelatorio::FormActivate();
  executa(Grade);
}

// Gives 0 in three cases: no current row, a table without the PEDIDO column, or a cell that does
// not hold a qint64. The index is tested before at(c), since a missing column gives a negative
// one, and get_if yields null where get would throw.
int TRepForDet095::pedidoAtual() const {
  const Linha* l = linhaAtual();
  const int c = tabela().indice(kPedido);
  if (!l || c < 0) return 0;
  const auto* p = std::get_if<qint64>(&l->at(c));
  return p ? int(*p) : 0;
}

void TRepForDet095::VerPedClick() {
  const int pedido = pedidoAtual();
  if (pedido == 0) return;
  // The order goes to the preview, not straight to the printer. A failure is reported only when it
  // brings a text; one with an empty erro ends without a message.
  const printing::Resultado r =
      printing::imprimeDocumento(documents::Kind::Order, pedido, printing::Destino::Visualizacao, opcoesVerPedido(this));
  if (!r.ok && !r.erro.isEmpty()) Mensagem(r.erro);
}

void TRepForDet095::CicloPedClick() {
  const int pedido = pedidoAtual();
  if (pedido != 0) app::WindowRegistry::instance().showModal(83, {{QStringLiteral("Pedido"), pedido}});
}

// Closes this window and opens the order in window 37. The order number and customer name are
// copied out before close(), and nothing after it touches the grid. Without a current order the
// window still closes, but nothing is opened.
void TRepForDet095::SElParPedClick() {
  const int pedido = pedidoAtual();
  const Linha* l = linhaAtual();
  const int c = tabela().indice(QStringLiteral("CLIENTE"));
  // Formatted as the grid shows it; without a row or a CLIENTE column the name stays empty and the
  // title below reads just "Pedido: ".
  const QString cliente = l && c >= 0 ? Tabela::formata(l->at(c), tabela().colunas[c]) : QString();
  close();
  if (pedido == 0) return;
  std::optional<int> codigo;
  try {
    // A db::Error leaves codigo empty, so it ends the same way as an order that is no longer
    // found.
    codigo = app::abertura::clienteDoPedido(data::DMTab().main(), pedido);
  } catch (const db::Error&) {
  }
  if (!codigo) return;  // deleted meanwhile: nothing to open
  app::WindowRegistry::instance().showModal(37, {{QStringLiteral("PedTra"), pedido},
                                                 {QStringLiteral("Cond"), 1},
                                                 {QStringLiteral("PodeMinimizar"), 1},
                                                 {QStringLiteral("Label12"), QString(QStringLiteral("Pedido: ") + cliente)},
                                                 {QStringLiteral("CodCli"), *codigo}});
}

REPPELM_REGISTER_WINDOW(95, TRepForDet095)
