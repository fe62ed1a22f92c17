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
      {QStringLiteral("Pedido"), QStringLiteral("Num.Garantia")},
      {QStringLiteral("CodigoFornecedor"), QStringLiteral("Código da representada")},
      {QStringLiteral("CodigoVendedor"), QStringLiteral("Cõdigo do vendedor")},
      {QStringLiteral("Colecao"), QStringLiteral("Coleção")},
      {QStringLiteral("CapaRapida"), QStringLiteral("Capa rápida")},
      {QStringLiteral("VerPed"), QStringLiteral("Ver garantia")},
      {QStringLiteral("EnviaEmail"), QStringLiteral("Enviar por email")},
      {QStringLiteral("UltPed"), QStringLiteral("Últimas garantias")},
      {QStringLiteral("SpeedButton22"), QStringLiteral("ITENS DA GARANTIA")},
      {QStringLiteral("SpeedButton45"), QStringLiteral("ITENS DA GARANTIA")},
      {QStringLiteral("MosTotPed"), QStringLiteral("Desejo que me mostre o total da garantia")},
      {QStringLiteral("ObsPed"), QStringLiteral("Observação ")},
      {QStringLiteral("CodTraRed"), QStringLiteral("Transp.redespache")},
      {QStringLiteral("LTotPed"), QStringLiteral("Tot.Gar.:")},
      {QStringLiteral("CalPedido"), QStringLiteral("Cálculo do pedido")},
      {QStringLiteral("SaiTelaPerMulFin"), QStringLiteral("Sair")},
      {QStringLiteral("Button25"), QStringLiteral("Grava")},
      {QStringLiteral("SpeedButton15"), QStringLiteral("DeletaA")},
      {QStringLiteral("SpeedButton14"), QStringLiteral("Sair")},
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
                    QStringLiteral("CondicaoPagamentoFinal"), QStringLiteral("SpeedButton38")};
  // the claim's situation starts with its header; PEDIDOVENDEDOR and
  // PEDSEQREP stay 0, no sent status
  d.numeracao.tabelaSituacao = QStringLiteral("SITGAR");
  // no forecast (DATAENTREGA "."), no carrier of the customer, no standard
  // observation, no sales policy, no open-claims warning; the collection
  // and price table demanded by both saves
  d.capa.exigenciasNosDoisBotoes = true;
  // its change of customer asks the other way round and takes only active ones
  d.operacoes.perguntaTroca = QStringLiteral("VOCE VAI TROCAR O CLIENTE DO Garantia - ABORTA?");
  d.operacoes.perguntaTrocaInvertida = true;
  d.operacoes.trocaEfetivada = QStringLiteral("TROCA DE CLIENTE EFETIVADO NA GARANTIA");
  d.operacoes.trocaSoAtivos = true;
  d.capa.semPrevisao = QStringLiteral(".");
  // "Cálculo do pedido" checks nothing of its own
  // ST over the typed value less the discounts, without IPI; the line's
  // total with taxes in VALLIQCOMIMP, quantity times net price in PRECOTOTAL
  d.preco.precoTotalLiquido = true;
  d.preco.camposImportacao = 5;
  d.preco.rankingSoAtivos = true;
  // "TROCAR CLIENTE", "ELIMINAR GARANTIA" and the situation are the claim
  // window's own; none of the order's rows elsewhere
  d.finalizacao.formasPagamento = docwindow::formasPagamentoBoleto();
  d.finalizacao.comissoes = true;
  d.correio.email = docwindow::EnvioEmail::Garantia;
  // "AJUSTAR" shows the manufacturer's layout and its "Sair" leaves the
  // claim on the page; "Enviar para a fábrica" opens the claim query as it
  // stands, nothing handed over
  d.correio.ajusteRepoeLayout = true;
  d.correio.envioFabrica = true;
  d.janelaItens = 68;
  d.janelaUltimos = 69;
  d.janelaEnvio = 69;
  // the picture and the price in the customer's last claim while an item
  // is typed
  d.figuraProduto = true;
  d.ultimaCompra = &documents::warrantyKind();
  docwindow::JanelaItens& i = d.itens;
  i.colunas = docwindow::colunasItens({{QStringLiteral("ITEM"), QString()},
                                       {QStringLiteral("PRODUTO"), QString()},
                                       {QStringLiteral("DESCRICAO"), QString()},
                                       {QStringLiteral("COMPLEMENTO"), QString()},
                                       {QStringLiteral("VALORDIGITADO"), QStringLiteral("Vl.Digit.")},
                                       {QStringLiteral("QTDTOTAL"), QStringLiteral("Qtd.Tot.")},
                                       {QStringLiteral("PRECOUNITARIO"), QStringLiteral("Vl.Unit.")},
                                       {QStringLiteral("SUBTRI"), QStringLiteral("Sub.Trib.")},
                                       {QStringLiteral("IPIPER"), QString()},
                                       {QStringLiteral("PERCDES"), QStringLiteral("%Des.")}},
                                      {{QStringLiteral("COR"), QString()}});
  i.botoes = {{QStringLiteral("Cadastro"), QStringLiteral("Desc.mult.para todos")},
              {QStringLiteral("SpeedButton4"), QStringLiteral("Desc.mult.para os sem desc.")},
              {QStringLiteral("SpeedButton5"), QStringLiteral("Deleta item")},
              {QStringLiteral("SpeedButton10"), QStringLiteral("Deleta todos os itens")},
              {QStringLiteral("SpeedButton6"), QStringLiteral("Elim.todos desc.mult.")}};
  i.legendas = {{QStringLiteral("SpeedButton8"), QStringLiteral("Sai")}};
  // an item's discounts are its product's and colour's, new ones coloured
  // by its complement; a deleted discount waits for the next recomputation;
  // the sizes are the product's; the quantity column always shows
  i.descontosPorProdutoCor = true;
  i.corDoDesconto = QStringLiteral("COMPLEMENTO");
  i.tamanhosDoProduto = true;
  i.precoUnitarioEditavel = true;
  i.exigeQuantidade = true;
  // a claim's sheet row: all on the first size, the sale price when the
  // sheet has none, no dated discounts
  d.excelTudoNoPrimeiroTamanho = true;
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
