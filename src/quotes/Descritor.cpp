#include "quotes/Descritor.h"

#include "quotes/Operacoes.h"

namespace quotes {

namespace {

docwindow::Descritor faz() {
  docwindow::Descritor d;
  d.kind = &documents::quoteKind();
  d.janela = 4;
  d.titulo = QStringLiteral("Inclusão de orçamentos - 004");
  d.paginaCapa = QStringLiteral("Capa orçamento");
  d.paginaItens = QStringLiteral("Itens do orçamento");
  d.paginaFinal = QStringLiteral("Finaliza orçamento");
  d.rotuloCliente = QStringLiteral("Orçamento: ");
  d.rotuloClienteLido = QStringLiteral("Orçcamento: ");
  d.nomeAcoes = QStringLiteral("do orçamento");
  docwindow::Textos& t = d.textos;
  t.naoCalculado = QStringLiteral("PEDIDO NÃO FOI CALCULADO");
  t.naoCalculadoFecha = QStringLiteral("ORÇAMENTO NÃO FOI CALCULADO");
  t.gravarCapa = QStringLiteral("DEVE SER GRAVADO A CAPA DO PEDIDO");
  t.capaNaoGravada = QStringLiteral("CAPA NÃO FOI GRAVADA!!! ");
  t.naoExiste = QStringLiteral("Orçamento não existe");
  t.usarNumero = QStringLiteral("Deseja Usar este número para um orçamento novo?");
  t.emUso = QStringLiteral("Orçametno sendo usado por outro usuáiro    ou    foi abortado indevidamente");
  t.abandona = QStringLiteral("ABANDONA O Orçamento?");
  t.cancelado = QString();  // a cancelled quote loads without a question
  t.erroLeitura = QStringLiteral("Erro ao ler os dados do pedido ");
  t.nadaParaVisualizar = QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!");
  t.naoPreparado = QStringLiteral("PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO");
  t.primeiro = QStringLiteral("ESTE É O PRIMEIRO PEDIDO DESTE CLIENTE!!!!!");
  t.calculado = QStringLiteral("Cálculo efetuado!!");
  t.nadaParaEliminar = QStringLiteral("NÃO HÁ PEDIDO PARA ELIMINAR!!!!");
  t.eliminado = QStringLiteral("Pedido eliminado!!!!!");
  d.legendas = {
      {QStringLiteral("Pedido"), QStringLiteral("Num. orçamento")},
      {QStringLiteral("Colecao"), QStringLiteral("Coleção")},
      {QStringLiteral("VerPed"), QStringLiteral("Visualiza Orc.")},
      {QStringLiteral("EnviaEmail"), QStringLiteral("Enviar por email")},
      {QStringLiteral("UltPed"), QStringLiteral("Últimos orçam. - F3")},
      {QStringLiteral("SpeedButton22"), QStringLiteral("ITENS DO ORÇAM.")},
      {QStringLiteral("SpeedButton45"), QStringLiteral("ITENS DO ORÇAMENTO")},
      {QStringLiteral("SpeedButton93"), QStringLiteral("Manter no orçamento")},
      {QStringLiteral("MosTotPed"), QStringLiteral("Desejo que me mostre o total do orçamento")},
      {QStringLiteral("CalPedido"), QStringLiteral("Cálcula")},
      {QStringLiteral("LTelHis"), QStringLiteral("HISTÓRICO DO CLIENTE PELOS PEDIDOS")},
      {QStringLiteral("SpeedButton50"), QStringLiteral("Visulaiza o pedido do histórico")},
      {QStringLiteral("LTelCliBlo"), QStringLiteral("ESTE CLIENTE ESTÁ BLOQUEADO")},
      {QStringLiteral("Button25"), QStringLiteral("Grava")},
      {QStringLiteral("SpeedButton14"), QStringLiteral("Sair")},
  };
  // the footer has no carrier, query or customer buttons; the items page
  // no invoice import, group price nor launches; the finalisation page no
  // schedule
  d.semControles = {QStringLiteral("CadTra"),       QStringLiteral("ConPed"),        QStringLiteral("CadCli"),
                    QStringLiteral("BotNfXml"),     QStringLiteral("SpeedButton83"), QStringLiteral("SpeedButton59"),
                    QStringLiteral("PolVen"),       QStringLiteral("QtdTotPed"),     QStringLiteral("SpeedButton88")};
  d.operacoes.rotuloConvertido = QStringLiteral("Foi para ped.:");
  d.finalizacao.formasPagamento = docwindow::formasPagamentoBoleto();
  d.capa.obsPadraoMarca = QStringLiteral("OBSORC");
  d.capa.obsPadraoTexto = QStringLiteral("OBSERVACAOORC");
  // the manufacturer's sequence in the quote; the customer's carrier, the
  // forecast and both saves' demands as the order has them
  d.numeracao.sequenciaNoDocumento = true;
  d.capa.transportadoraDoCliente = true;
  d.capa.previsao = true;
  d.capa.exigenciasNosDoisBotoes = true;
  // "Cálcula" refuses an empty condition (PAREMP 3) and carrier (4)
  d.finalizacao.calculo.condicao = true;
  d.finalizacao.calculo.transportadora = true;
  d.finalizacao.calculo.focoNaTransportadora = true;
  d.finalizacao.fechaSoCalculado = true;
  d.finalizacao.comissoes = true;
  // the order's pricing: ST over the price with IPI, the unit price with
  // taxes and the list for all items stored
  d.preco.stSobreIpi = true;
  d.preco.comImpostosPorUnidade = true;
  d.preco.desDaListaParaTodos = true;
  d.excelPrecoDaTabela = true;
  d.excelDescontoDatado = true;
  d.operacoes.copiaVarias = true;
  d.operacoes.compradorDoCliente = true;
  d.operacoes.perguntaTroca = QStringLiteral("VOCE VAI TROCAR O CLIENTE DO ORÇAMENTO - Confirma?");
  d.operacoes.trocaEfetivada = QStringLiteral("TROCA DE CLIENTE EFETIVADA NO ORÇAMENTO");
  d.operacoes.trocaMantemComprador = !quotes::kTrocaComprador;
  d.correio.arquivoPastaPdf = QStringLiteral("C:\\RepPelm\\ArqConPasOrc.TXT");
  d.correio.ajusteRepoeLayout = true;
  // the history shows the customer's orders, whatever their numbers
  d.operacoes.historico = &documents::orderKind();
  d.numeracao.situacaoDepoisDeNumerar = true;
  d.finalizacao.notaFinalTransfere = true;
  // the quote's sheet import reads no cascade column, adds no duplicates and
  // heeds the dated discounts' limit dates; its export has columns of its own
  d.preco.camposImportacao = 6;
  d.preco.descontoDatadoAteLimite = true;
  d.preco.importaSemVerificar = true;
  using docwindow::exportacao::Campo;
  d.correio.planilha = docwindow::exportacao::leiautePedido();
  d.correio.planilha.colunas = {{Campo::Codigo, QStringLiteral("CÓDIGO")},
                        {Campo::CodigoBarra, QStringLiteral("Código de barra")},
                        {Campo::Descricao, QStringLiteral("DESCRIÇÃO")},
                        {Campo::ValorLiquido, QStringLiteral("Preço Unit.")},
                        {Campo::PrecoTotal, QStringLiteral("Preço Total")},
                        {Campo::Quantidade, QStringLiteral("Qtd.")},
                        {Campo::Embalagem, QStringLiteral("Embalagem")},
                        {Campo::Desconto, QStringLiteral("Desconto(%)")},
                        {Campo::DescontoMul, QStringLiteral("Des.Mul.(%)")}};
  d.correio.planilha.totais = {{0, Campo::PrecoTotal, Campo::SomaItens}, {0, Campo::DescontoMul, Campo::DescontoTotal}};
  d.correio.planilha.linhaNota = 2;
  // none of the order's own parts (invoice split, commission split,
  // sending to the factory, warranty warning, sent status, sales policy,
  // scheduling by the forecast, complement, invoices, commission movements,
  // the purchase history: a quote numbered like an order would delete that
  // order's lines), but a cancellation date of its own; mailed to the
  // customer and, when the firm asks, to the manufacturer
  d.operacoes.dataCancelamentoPropria = true;
  d.correio.email = docwindow::EnvioEmail::Orcamento;
  d.janelaItens = 5;
  docwindow::JanelaItens& i = d.itens;
  i.colunas = docwindow::colunasItens({{QStringLiteral("ITEM"), QStringLiteral("ITEM")},
                                       {QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO")},
                                       {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO")},
                                       {QStringLiteral("COMPLEMENTO"), QStringLiteral("COMPLEMENTO")},
                                       {QStringLiteral("VALORDIGITADO"), QStringLiteral("Vl.Digit.")},
                                       {QStringLiteral("QTDTOTAL"), QStringLiteral("Qtd.Tot.")},
                                       {QStringLiteral("PRECOUNITARIO"), QStringLiteral("Vl.Unit.")},
                                       {QStringLiteral("SUBTRI"), QStringLiteral("S.T.")},
                                       {QStringLiteral("IPIPER"), QStringLiteral("IPIPER")},
                                       {QStringLiteral("PERCDES"), QStringLiteral("%Des.")}},
                                      {{QStringLiteral("COR"), QStringLiteral("COR")}});
  // the order's buttons in the quote's own order, without the marked
  // items' deletion
  i.botoes = {{QStringLiteral("Cadastro"), QStringLiteral("Desc.mult.para todos")},
              {QStringLiteral("SpeedButton1"), QStringLiteral("Altera preço por referência")},
              {QStringLiteral("SpeedButton4"), QStringLiteral("Desc.mult.para os sem desc.")},
              {QStringLiteral("SpeedButton5"), QStringLiteral("Deleta item")},
              {QStringLiteral("SpeedButton6"), QStringLiteral("Deleta todos desc.mult.")},
              {QStringLiteral("SpeedButton10"), QStringLiteral("Deleta todos os itens")},
              {QStringLiteral("SpeedButton14"), QStringLiteral("+ Opções")}};
  i.pesquisa = true;
  i.legendas = {{QStringLiteral("SpeedButton13"), QStringLiteral("CANCELA")},
                {QStringLiteral("SpeedButton8"), QStringLiteral("Sai")}};
  // no marked items, class for the simple discount nor complement into the
  // description among the changes to every item
  i.semControles = {QStringLiteral("SpeedButton19b"), QStringLiteral("SpeedButton3"), QStringLiteral("CodCla"),
                    QStringLiteral("LCodCla"),        QStringLiteral("LC")};
  i.descontosPorProdutoCor = true;
  i.corDoDesconto = QStringLiteral("COR");
  i.tamanhosDoProduto = true;
  i.precoUnitarioEditavel = true;
  i.naoModal = true;
  i.erroPrecos = QStringLiteral("PrePro.DB com erro!");
  d.janelaUltimos = 6;
  d.janelaComparativo = 172;
  d.comparativoPorOrc = 9;
  return d;
}

}  // namespace

const docwindow::Descritor& descritorOrcamento() {
  static const docwindow::Descritor d = faz();
  return d;
}

namespace {
const bool registrado = docwindow::registraDescritor(descritorOrcamento());
}

}  // namespace quotes
