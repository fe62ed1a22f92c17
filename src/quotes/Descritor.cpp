#include "quotes/Descritor.h"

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
  };
  // the footer has no carrier, query or customer buttons; the items page
  // no invoice import, group price nor launches; the finalisation page no
  // schedule
  d.semControles = {QStringLiteral("CadTra"),       QStringLiteral("ConPed"),        QStringLiteral("CadCli"),
                    QStringLiteral("BotNfXml"),     QStringLiteral("SpeedButton83"), QStringLiteral("SpeedButton59"),
                    QStringLiteral("PolVen"),       QStringLiteral("QtdTotPed"),     QStringLiteral("SpeedButton88")};
  d.operacoes.statusEnvio = false;
  d.operacoes.operacoesDoPedido = false;
  d.operacoes.rotuloConvertido = QStringLiteral("Foi para ped.:");
  d.finalizacao.formasPagamento = docwindow::formasPagamentoBoleto();
  d.capa.obsPadraoMarca = QStringLiteral("OBSORC");
  d.capa.obsPadraoTexto = QStringLiteral("OBSERVACAOORC");
  d.numeracao.pedidoVendedorPelaInstalacao = false;
  d.correio.copiaPdfAoCalcular = false;
  d.capa.observacaoMarcaCalculo = false;
  d.correio.arquivoPastaPdf = QStringLiteral("C:\\RepPelm\\ArqConPasOrc.TXT");
  d.correio.ajusteRepoeLayout = true;
  d.correio.ajusteSaiParaNumero = false;
  // the history shows the customer's orders, whatever their numbers
  d.operacoes.historico = &documents::orderKind();
  d.preco.rankingSoAtivos = false;
  d.numeracao.situacaoDepoisDeNumerar = true;
  d.finalizacao.notaFinalTransfere = true;
  // the quote's sheet import reads no cascade column, adds no duplicates and
  // heeds the dated discounts' limit dates; its export has columns of its own
  d.preco.camposImportacao = 6;
  d.preco.somaDuplicidades = false;
  d.preco.descontoDatadoAteLimite = true;
  d.preco.importaSemVerificar = true;
  using docwindow::exportacao::Campo;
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
  // none of the order's own parts: invoice split, commission split,
  // sending to the factory, warranty warning, sent status, sales policy,
  // scheduling by the forecast; no complement, invoices nor commission
  // movements, but a cancellation date of its own; mailed to the customer
  // and, when the firm asks, to the manufacturer
  d.finalizacao.divisaoNota = false;
  d.finalizacao.rateioComissao = false;
  d.correio.envioFabrica = false;
  d.capa.garantiasAbertas = false;
  d.numeracao.situacaoEnvio = false;
  d.preco.politicaVendas = false;
  d.capa.politicaCondicao = false;
  d.capa.programaPelaPrevisao = false;
  d.operacoes.complemento = false;
  d.operacoes.faturado = false;
  d.operacoes.movimentosComissao = false;
  d.operacoes.dataCancelamentoPropria = true;
  // the purchase history is the orders': a quote numbered like an order
  // would delete that order's lines
  d.operacoes.historicoCliente = false;
  d.correio.email = docwindow::EnvioEmail::Orcamento;
  d.janelaItens = 5;
  docwindow::JanelaItens& i = d.itens;
  i.titulos = {{QStringLiteral("ITEM"), QStringLiteral("ITEM")},
               {QStringLiteral("COMPLEMENTO"), QStringLiteral("COMPLEMENTO")},
               {QStringLiteral("IPIPER"), QStringLiteral("IPIPER")},
               {QStringLiteral("PERCDES"), QStringLiteral("%Des.")}};
  i.semColunas = {QStringLiteral("CODESC"), QStringLiteral("SEQ")};
  i.legendas = {{QStringLiteral("SpeedButton13"), QStringLiteral("CANCELA")},
                {QStringLiteral("SpeedButton8"), QStringLiteral("Sai")}};
  // no marked items, class for the simple discount, complement into the
  // description nor size total
  i.semControles = {QStringLiteral("SpeedButton19"), QStringLiteral("SpeedButton19b"), QStringLiteral("SpeedButton3"),
                    QStringLiteral("CodCla"),        QStringLiteral("LCodCla"),        QStringLiteral("LC"),
                    QStringLiteral("MosTam"),        QStringLiteral("LTotalGrade")};
  i.descontosPorProdutoCor = true;
  i.corDoDesconto = QStringLiteral("COR");
  i.recalculaAoEliminarDesconto = false;
  i.arrumaRenumera = false;
  i.tamanhosDoProduto = true;
  i.totalDaGrade = false;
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
