#include "bonus/Descritor.h"

#include "orders/Descritor.h"
#include "warranty/Descritor.h"

namespace bonus {

namespace {

docwindow::Descritor faz() {
  docwindow::Descritor d;
  d.kind = &documents::bonusKind();
  d.janela = 85;
  d.titulo = QStringLiteral("Inclusão de bonificação - 085");
  d.paginaCapa = QStringLiteral("Capa bonificação");
  d.paginaItens = QStringLiteral("  Itens da bonificação");
  d.paginaFinal = QStringLiteral("Finaliza bonificação");
  d.rotuloCliente = QStringLiteral("Bonificação: ");
  d.rotuloClienteLido = QStringLiteral("Pedido: ");
  d.nomeAcoes = QStringLiteral("da bonificação");
  // the order's texts but for closing and the mark in use; never cancelled
  docwindow::Textos& t = d.textos;
  t = orders::descritorPedido().textos;
  t.naoCalculadoFecha = QStringLiteral("BONIFICAÇÃO NÃO FOI CALCULADO");
  t.emUso = QStringLiteral("Bonificação sendo usado por outro usuáiro    ou    foi abortado indevidamente");
  t.cancelado = QString();
  d.legendas = {
      {QStringLiteral("Pedido"), QStringLiteral("Num.pedido")},
      {QStringLiteral("CodigoFornecedor"), QStringLiteral("Código da representada")},
      {QStringLiteral("CodigoVendedor"), QStringLiteral("Código do vendedor")},
      {QStringLiteral("Colecao"), QStringLiteral("Coleção")},
      {QStringLiteral("UltPed"), QStringLiteral("Últimas bonif. - F3")},
      {QStringLiteral("VerPed"), QStringLiteral("Visualiza Bon.")},
      {QStringLiteral("EnviaEmail"), QStringLiteral("Enviar por email para o cliente")},
      {QStringLiteral("ObsPed"), QStringLiteral("Observação (ESC - Sai da observção)")},
      {QStringLiteral("CalPedido"), QStringLiteral("Cálculo do pedido")},
      {QStringLiteral("SpeedButton45"), QStringLiteral("ITENS DA BONIFICAÇÃO")},
      {QStringLiteral("SpeedButton22"), QStringLiteral("ITENS DA BONIFICAÇÃO")},
      {QStringLiteral("SpeedButton33"), QStringLiteral("COPIAR A BONIFIC.")},
      {QStringLiteral("SpeedButton29"), QStringLiteral("ELIMINA BONIF.")},
      {QStringLiteral("Button25"), QStringLiteral("Grava")},
      {QStringLiteral("SpeedButton14"), QStringLiteral("Sair")},
  };
  // the header has no forecast and keeps the condition and purchase order
  // out of sight (the price table shows: a manufacturer may demand it); the footer has no sheet, PDF copy, carrier, query,
  // customer nor comparison; the finalisation page only observation,
  // carriers, freight and the calculation; of the order's operations only
  // the copy, the deletion and the change of customer
  d.semControles = {
      QStringLiteral("DataEntrega"),   QStringLiteral("CondicaoPagamento"), QStringLiteral("BotCondicao"),
      QStringLiteral("OrdCom"),        QStringLiteral("QtdTotPed"),         QStringLiteral("ParaExcel"),
      QStringLiteral("CopPdf"),        QStringLiteral("CadTra"),            QStringLiteral("ConPed"),
      QStringLiteral("CadCli"),        QStringLiteral("ComProd"),           QStringLiteral("PrazoEntrega"),
      QStringLiteral("PerComRep"),     QStringLiteral("PerComVen"),         QStringLiteral("ForPag"),
      QStringLiteral("SpeedButton28"), QStringLiteral("CondicaoPagamentoFinal"), QStringLiteral("SpeedButton38"),
      QStringLiteral("PolVen"),        QStringLiteral("PerMulFinL"),        QStringLiteral("DesPerMulNf"),
      QStringLiteral("SpeedButton34"), QStringLiteral("SpeedButton51"),     QStringLiteral("SpeedButton80"),
      QStringLiteral("HisCli"),        QStringLiteral("SpeedButton59"),     QStringLiteral("SpeedButton94"),
      QStringLiteral("SpeedButton52"), QStringLiteral("CicloPed"),          QStringLiteral("BotNfXml"),
      QStringLiteral("SpeedButton83"), QStringLiteral("SpeedButton88")};
  // the manufacturer's sequence in the bonus; the customer-status panel
  // after the number
  d.numeracao.sequenciaNoDocumento = true;
  d.numeracao.situacaoDepoisDeNumerar = true;
  // no forecast (DATAENTREGA ".."), no standard observation; a new header
  // takes the customer's carrier, which the finalisation page shows; the
  // collection and price table demanded by "GRAVA" alone
  d.capa.transportadoraDoCliente = true;
  d.capa.semPrevisao = QStringLiteral("..");
  // "Cálculo do pedido" refuses an empty carrier (PAREMP 4) and nothing else
  d.finalizacao.calculo.transportadora = true;
  d.finalizacao.calculo.focoNaTransportadora = true;
  // ST over the price less its discounts, without IPI; the line's total
  // with taxes stored; each item's own cascade in DES
  d.preco.camposImportacao = 6;
  d.preco.codigoRosaSemVerificar = true;
  d.preco.rankingSoAtivos = true;
  d.excelPrecoDaTabela = true;
  d.excelDescontoDatado = true;
  // of the order's operations only the copy (one, for the customer chosen,
  // the buyer kept), the deletion and the change of customer; no rows of
  // its own elsewhere, the purchase history included
  d.operacoes.operacoesDoPedido = true;
  d.operacoes.rotuloConvertido = QStringLiteral("Foi para ped.:");
  d.finalizacao.fechaSoCalculado = true;
  // mailed by its own window to the customer or the manufacturer; every
  // calculation ends in the preview; "AJUSTAR" shows the manufacturer's
  // layout and its "Sair" leaves the bonus on the page
  d.correio.emailRepresentada = QStringLiteral("Enviar por email para a representada");
  d.correio.visualizaSempreAoCalcular = true;
  d.correio.ajusteRepoeLayout = true;
  d.janelaItens = 86;
  d.janelaUltimos = 87;
  // the picture and the price in the customer's last bonus while an item
  // is typed
  d.figuraProduto = true;
  d.ultimaCompra = &documents::bonusKind();
  docwindow::JanelaItens& i = d.itens;
  // the claim's grid: no deletion mark, the quantity beside the sizes
  i.colunas = warranty::descritorGarantia().itens.colunas;
  i.botoes = {{QStringLiteral("Cadastro"), QStringLiteral("Desc.mult.para todos")},
              {QStringLiteral("SpeedButton6"), QStringLiteral("Elim.todos desc.mult.")},
              {QStringLiteral("SpeedButton5"), QStringLiteral("Deleta item")},
              {QStringLiteral("SpeedButton10"), QStringLiteral("Deleta todos os itens")},
              {QStringLiteral("SpeedButton4"), QStringLiteral("Desc.mult.para os sem desc.")}};
  i.legendas = {{QStringLiteral("LDesMulItem"), QStringLiteral("Descontos múltipls")},
                {QStringLiteral("SpeedButton8"), QStringLiteral("Sai")}};
  // an item's discounts are its product's and colour's, new ones coloured
  // by its complement; a deleted discount waits for the next recomputation;
  // the sizes are the product's; the quantity column always shows
  i.descontosPorProdutoCor = true;
  i.corDoDesconto = QStringLiteral("COMPLEMENTO");
  i.tamanhosDoProduto = true;
  return d;
}

}  // namespace

const docwindow::Descritor& descritorBonificacao() {
  static const docwindow::Descritor d = faz();
  return d;
}

namespace {
const bool registrado = docwindow::registraDescritor(descritorBonificacao());
}

}  // namespace bonus
