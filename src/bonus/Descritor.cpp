#include "bonus/Descritor.h"

#include "orders/Descritor.h"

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
      {QStringLiteral("UltPed"), QStringLiteral("Últimas bonif. - F3")},
      {QStringLiteral("VerPed"), QStringLiteral("Visualiza Bon.")},
      {QStringLiteral("EnviaEmail"), QStringLiteral("Enviar por email para o cliente")},
      {QStringLiteral("CalPedido"), QStringLiteral("Cálculo do pedido")},
      {QStringLiteral("SpeedButton45"), QStringLiteral("ITENS DA BONIFICAÇÃO")},
      {QStringLiteral("SpeedButton22"), QStringLiteral("ITENS DA BONIFICAÇÃO")},
      {QStringLiteral("SpeedButton33"), QStringLiteral("COPIAR A BONIFIC.")},
      {QStringLiteral("SpeedButton29"), QStringLiteral("ELIMINA BONIF.")},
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
  d.numeracao.pedidoVendedorPelaInstalacao = false;
  d.numeracao.situacaoDepoisDeNumerar = true;
  d.numeracao.situacaoEnvio = false;
  d.capa.garantiasAbertas = false;
  d.capa.politicaCondicao = false;
  d.capa.programaPelaPrevisao = false;
  d.capa.observacaoMarcaCalculo = false;
  d.capa.previsao = false;
  d.capa.exigenciasNosDoisBotoes = false;
  // ST over the price less its discounts, without IPI; the line's total
  // with taxes stored; each item's own cascade in DES
  d.preco.stSobreIpi = false;
  d.preco.comImpostosPorUnidade = false;
  d.preco.desDaListaParaTodos = false;
  d.preco.politicaVendas = false;
  d.preco.camposImportacao = 6;
  d.preco.somaDuplicidades = false;
  d.preco.codigoRosaSemVerificar = true;
  d.operacoes.statusEnvio = false;
  d.operacoes.rotuloConvertido = QStringLiteral("Foi para ped.:");
  d.operacoes.complemento = false;
  d.operacoes.faturado = false;
  d.operacoes.movimentosComissao = false;
  d.operacoes.copiaVarias = false;
  d.operacoes.compradorDoCliente = false;
  d.finalizacao.divisaoNota = false;
  d.finalizacao.rateioComissao = false;
  d.finalizacao.comissoes = false;
  d.correio.email = docwindow::EnvioEmail::Nenhuma;
  d.correio.copiaPdfAoCalcular = false;
  d.correio.visualizaSempreAoCalcular = true;
  d.correio.envioFabrica = false;
  d.correio.ajusteRepoeLayout = true;
  d.janelaItens = 86;
  d.janelaUltimos = 87;
  docwindow::JanelaItens& i = d.itens;
  i.descontosPorProdutoCor = true;
  i.corDoDesconto = QStringLiteral("COR");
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
