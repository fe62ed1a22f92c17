#include "warranty/Descritor.h"

namespace warranty {

namespace {

docwindow::Descritor faz() {
  docwindow::Descritor d;
  d.kind = &documents::warrantyKind();
  d.janela = 67;
  d.titulo = QStringLiteral("Inclusão de garantia - 067");
  d.paginaCapa = QStringLiteral("Capa garantia");
  d.paginaItens = QStringLiteral("Itens da garantia");
  d.paginaFinal = QStringLiteral("Finaliza garantia");
  d.rotuloCliente = QStringLiteral("Garantia: ");
  d.rotuloClienteLido = QStringLiteral("Pedido: ");
  d.nomeAcoes = QStringLiteral("da garantia");
  docwindow::Textos& t = d.textos;
  t.naoCalculado = QStringLiteral("GARANTIA NÃO FOI CALCULADO");
  t.naoCalculadoRetorna = QStringLiteral("PEDIDO NÃO FOI CALCULADO");
  t.gravarCapa = QStringLiteral("DEVE SER GRAVADO A CAPA DO PEDIDO");
  t.capaNaoGravada = QStringLiteral("DEVE SER GRAVADO A CAPA DO PEDIDO");
  t.naoExiste = QStringLiteral("Garantia não existe");
  t.usarNumero = QString();  // an unknown number is not offered for a new claim
  t.emUso = QStringLiteral("GARANTIA sendo usado por outro usuáiro    ou    foi abortado indevidamente");
  t.abandona = QStringLiteral("ABANDONA O GARANTIA?");
  t.cancelado = QString();
  t.erroLeitura = QStringLiteral("Erro ao ler os dados do pedido ");
  t.nadaParaVisualizar = QStringLiteral("NÃO HÁ Garantia PARA VISUALIZAR!!!!");
  t.naoPreparado = QStringLiteral("GARANTIA NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO");
  t.primeiro = QStringLiteral("ESTE É O PRIMEIRO PEDIDO DESTE CLIENTE!!!!!");
  t.calculado = QStringLiteral("Cálculo efetuado!!");
  t.nadaParaEliminar = QStringLiteral("NÃO HÁ Garantia PARA ELIMINAR!!!!");
  t.eliminado = QStringLiteral("Garantia eliminado!!!!!");
  d.legendas = {
      {QStringLiteral("Pedido"), QStringLiteral("Num. garantia")},
      {QStringLiteral("DataPedido"), QStringLiteral("Dt.da garantia")},
      {QStringLiteral("Colecao"), QStringLiteral("Coleção")},
      {QStringLiteral("VerPed"), QStringLiteral("Ver garantia")},
      {QStringLiteral("EnviaEmail"), QStringLiteral("Enviar por email")},
      {QStringLiteral("UltPed"), QStringLiteral("Últimas garantias")},
      {QStringLiteral("SpeedButton22"), QStringLiteral("ITENS DA GARANTIA")},
      {QStringLiteral("SpeedButton45"), QStringLiteral("ITENS DA GARANTIA")},
      {QStringLiteral("MosTotPed"), QStringLiteral("Desejo que me mostre o total da garantia")},
      {QStringLiteral("CalPedido"), QStringLiteral("Cálculo do pedido")},
  };
  // a claim has no forecast, manufacturer's number, payment condition nor
  // typed total on its header; no carrier, query, customer, sheet or PDF
  // copy in the footer; no invoice import, group price nor launches on
  // the items page; no schedule on the finalisation page
  d.semControles = {QStringLiteral("DataEntrega"),   QStringLiteral("DataEntregaD"),  QStringLiteral("PedidoRep"),
                    QStringLiteral("CondicaoPagamento"), QStringLiteral("BotCondicao"), QStringLiteral("ValTotPed"),
                    QStringLiteral("QtdTotPed"),     QStringLiteral("StatusPed"),     QStringLiteral("LStatus"),
                    QStringLiteral("CadTra"),        QStringLiteral("ConPed"),        QStringLiteral("CadCli"),
                    QStringLiteral("ParaExcel"),     QStringLiteral("CopPdf"),        QStringLiteral("ComProd"),
                    QStringLiteral("BotNfXml"),      QStringLiteral("SpeedButton83"), QStringLiteral("SpeedButton59"),
                    QStringLiteral("PolVen"),        QStringLiteral("SpeedButton88"), QStringLiteral("PrazoEntrega"),
                    QStringLiteral("CondicaoPagamentoFinal")};
  d.numeracao.pedidoVendedorPelaInstalacao = false;
  d.numeracao.situacaoEnvio = false;
  d.numeracao.sequenciaNoDocumento = false;
  d.numeracao.tabelaSituacao = QStringLiteral("SITGAR");
  d.capa.garantiasAbertas = false;
  d.capa.politicaCondicao = false;
  d.capa.obsPadraoMarca = QString();
  d.capa.obsPadraoTexto = QString();
  d.capa.observacaoMarcaCalculo = false;
  d.capa.programaPelaPrevisao = false;
  d.capa.transportadoraDoCliente = false;
  d.capa.previsao = false;
  // ST over the typed value less the discounts, without IPI; the line's
  // total with taxes in VALLIQCOMIMP, quantity times net price in PRECOTOTAL
  d.preco.stSobreIpi = false;
  d.preco.comImpostosPorUnidade = false;
  d.preco.precoTotalLiquido = true;
  d.preco.desDaListaParaTodos = false;
  d.preco.politicaVendas = false;
  d.preco.camposImportacao = 5;
  d.preco.somaDuplicidades = false;
  d.operacoes.operacoesDoPedido = false;
  d.operacoes.statusEnvio = false;
  d.operacoes.complemento = false;
  d.operacoes.faturado = false;
  d.operacoes.movimentosComissao = false;
  d.operacoes.historicoCliente = false;
  d.finalizacao.formasPagamento = docwindow::formasPagamentoBoleto();
  d.finalizacao.divisaoNota = false;
  d.finalizacao.rateioComissao = false;
  d.finalizacao.fechaSoCalculado = false;
  d.correio.email = docwindow::EnvioEmail::Garantia;
  d.correio.copiaPdfAoCalcular = false;
  d.janelaItens = 68;
  d.janelaUltimos = 69;
  d.janelaEnvio = 69;
  docwindow::JanelaItens& i = d.itens;
  i.descontosPorProdutoCor = true;
  i.exigeQuantidade = true;
  // a claim's sheet row: all on the first size, the sale price when the
  // sheet has none, no dated discounts
  d.excelTudoNoPrimeiroTamanho = true;
  d.excelPrecoDaTabela = false;
  d.excelDescontoDatado = false;
  return d;
}

}  // namespace

const docwindow::Descritor& descritorGarantia() {
  static const docwindow::Descritor d = faz();
  return d;
}

namespace {
const bool registrado = docwindow::registraDescritor(descritorGarantia());
}

}  // namespace warranty
