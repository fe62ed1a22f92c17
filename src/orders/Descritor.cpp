/*
 * Describes the order window to the generic document window: its captions, policy switches,
 * related window numbers, item columns and buttons. The description starts from a default
 * Descritor, so a switch not set here keeps its default. It is built once, on first request, and
 * shared as one constant object by the windows that are constructed with it. A constant at the end
 * asks for it during static initialisation and enters it in docwindow's registry, so the
 * registration needs no call from elsewhere.
 */
#include "orders/Descritor.h"

namespace orders {

using docwindow::Descritor;
using docwindow::Textos;

namespace {

Descritor fazPedido() {
  Descritor d;
  // A pointer is stored, so the kind object has to outlive the descriptor, which itself lives
  // until the program ends.
  d.kind = &documents::orderKind();
  // The number TRepForDet037 registers under and the one shown in the title; the three change
  // together.
  d.janela = 37;
  d.titulo = QStringLiteral("Inclusão de pedidos - 037");
  d.paginaCapa = QStringLiteral("Capa do pedido ");
  d.paginaItens = QStringLiteral("Itens do pedido");
  d.paginaFinal = QStringLiteral("Finaliza pedido");
  d.rotuloCliente = QStringLiteral("Pedido: ");
  d.nomeAcoes = QStringLiteral("do pedido");
  // t refers to a part of d, as do c, p, o, f, m and i below, so assigning through them fills the
  // descriptor that is returned.
  Textos& t = d.textos;
  t.naoCalculado = QStringLiteral("PEDIDO NÃO FOI CALCULADO");
  t.gravarCapa = QStringLiteral("DEVE SER GRAVADO A CAPA DO PEDIDO");
  t.capaNaoGravada = QStringLiteral("CAPA NÃO FOI GRAVADA!!! ");
  t.naoExiste = QStringLiteral("Pedido não existe");
  t.usarNumero = QStringLiteral("Deseja Usar este número para um pedido novo?");
  t.emUso = QStringLiteral("Pedido sendo usado por outro usuáiro    ou    foi abortado indevidamente");
  t.abandona = QStringLiteral("ABANDONA O PEDIDO?");
  t.cancelado = QStringLiteral("Pedido cancelado  - ABORTA?");
  t.erroLeitura = QStringLiteral("Erro ao ler os dados do pedido ");
  t.nadaParaVisualizar = QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!");
  t.naoPreparado = QStringLiteral("PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO");
  t.primeiro = QStringLiteral("ESTE É O PRIMEIRO PEDIDO DESTE CLIENTE!!!!!");
  t.calculado = QStringLiteral("Cálculo efetuado!!");
  t.nadaParaEliminar = QStringLiteral("NÃO HÁ PEDIDO PARA ELIMINAR!!!!");
  t.eliminado = QStringLiteral("Pedido eliminado!!!!!");
  // the salesperson's installation tells its orders, the manufacturer's
  // sequence is the order's, the sent status starts before the first
  // calculation
  d.numeracao.pedidoVendedorPelaInstalacao = true;
  d.numeracao.situacaoEnvio = true;
  d.numeracao.sequenciaNoDocumento = true;
  docwindow::ChecagensCapa& c = d.capa;
  c.garantiasAbertas = true;
  c.politicaCondicao = true;
  c.obsPadraoMarca = QStringLiteral("OBSPED");
  c.obsPadraoTexto = QStringLiteral("OBSERVACAO");
  c.observacaoMarcaCalculo = true;
  c.programaPelaPrevisao = true;
  c.transportadoraDoCliente = true;
  c.previsao = true;
  c.exigenciasNosDoisBotoes = true;
  // ST over the price with its IPI, the unit price with taxes and the list
  // for all items stored; the class bands; the sheet import's seven rows
  docwindow::PrecoItens& p = d.preco;
  p.stSobreIpi = true;
  p.comImpostosPorUnidade = true;
  p.desDaListaParaTodos = true;
  p.politicaVendas = true;
  p.camposImportacao = 7;
  p.somaDuplicidades = true;
  p.rankingSoAtivos = true;
  d.excelPrecoDaTabela = true;
  d.excelDescontoDatado = true;
  docwindow::OperacoesDoTipo& o = d.operacoes;
  o.operacoesDoPedido = true;
  o.statusEnvio = true;
  o.complemento = true;
  o.faturado = true;
  o.historicoCliente = true;
  o.copiaVarias = true;
  o.compradorDoCliente = true;
  docwindow::Finalizacao& f = d.finalizacao;
  f.divisaoNota = true;
  f.rateioComissao = true;
  f.fechaSoCalculado = true;
  f.comissoes = true;
  // The settings of the calculation sit one level deeper, inside those of the finishing page.
  f.calculo.condicao = true;
  f.calculo.transportadora = true;
  // an item typed again: the panel of four actions
  d.painelItemLancado = true;
  docwindow::CorreioImpressao& m = d.correio;
  m.email = docwindow::EnvioEmail::Pedido;
  m.copiaPdfAoCalcular = true;
  // The same file that arquivoPasta names in Acoes.cpp, where the path also goes through
  // paths::toLocal. The text is written out in both places, so changing one alone would leave the
  // window and the PDF copy with different files.
  m.arquivoPastaPdf = QStringLiteral("C:\\RepPelm\\ArqConPas.TXT");
  m.ajusteSaiParaNumero = true;
  m.envioFabrica = true;
  m.envioFabricaFiltra = true;
  // This is docwindow's exportacao namespace, not the orders::exportacao that builds the
  // document's sheet.
  m.planilha = docwindow::exportacao::leiautePedido();
  // The number TRepForDet040 registers under and passes to its base class; keep the three equal.
  d.janelaItens = 40;
  d.janelaConsulta = 108;
  d.janelaUltimos = 3;
  d.janelaEnvio = 7;
  d.janelaComparativo = 172;
  d.janelaGarantias = 69;
  docwindow::JanelaItens& i = d.itens;
  // A pair holds a column name and its caption. Several of these names, such as QTDTOTAL,
  // PRECOUNITARIO and SUBTRI, are also read from the item table by planilhaDoPedido, so a renamed
  // table column has to be changed in both places.
  i.colunas = docwindow::colunasItens({{QStringLiteral("CODESC"), QStringLiteral("Exc.=1")},
                                       {QStringLiteral("ITEM"), QStringLiteral("IT.")},
                                       {QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO")},
                                       {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO")},
                                       {QStringLiteral("COMPLEMENTO"), QStringLiteral("Compl.")},
                                       {QStringLiteral("VALORDIGITADO"), QStringLiteral("Vl.Digit.")},
                                       {QStringLiteral("QTDTOTAL"), QStringLiteral("Qtd.Tot.")},
                                       {QStringLiteral("PRECOUNITARIO"), QStringLiteral("Vl.Unit.")},
                                       {QStringLiteral("SUBTRI"), QStringLiteral("S.T.")},
                                       {QStringLiteral("IPIPER"), QStringLiteral("IPI")},
                                       {QStringLiteral("PERCDES"), QStringLiteral("Des.")}},
                                      {{QStringLiteral("COR"), QStringLiteral("COR")}, {QStringLiteral("SEQ"), QStringLiteral("SEQ")}});
  // A pair holds a button's identifier and its caption. The "(1)" in the caption for deleting
  // selected items echoes the "Exc.=1" heading of the CODESC column, so the two wordings belong
  // together.
  i.botoes = {{QStringLiteral("Cadastro"), QStringLiteral("Desc.mult.para todos")},
              {QStringLiteral("SpeedButton4"), QStringLiteral("Desc.mult.para os sem desc.")},
              {QStringLiteral("SpeedButton6"), QStringLiteral("Deleta todos desc.mult.")},
              {QStringLiteral("SpeedButton1"), QStringLiteral("Altera preço por referência")},
              {QStringLiteral("SpeedButton5"), QStringLiteral("Deleta item")},
              {QStringLiteral("SpeedButton10"), QStringLiteral("Deleta todos os itens")},
              {QStringLiteral("SpeedButton19"), QStringLiteral("Del.itens selecionados (1)")},
              {QStringLiteral("SpeedButton14"), QStringLiteral("+ Opções")}};
  i.pesquisa = true;
  // Refers to a column by the name it has in the list above, so the two must change together.
  i.corDoDesconto = QStringLiteral("COMPLEMENTO");
  i.recalculaAoEliminarDesconto = true;
  i.arrumaRenumera = true;
  i.totalDaGrade = true;
  i.erroPrecos = QStringLiteral("Índice PrePro.DB não encontrado");
  // Writes into the same object that f refers to; the list's order is the order given here.
  d.finalizacao.formasPagamento = {QStringLiteral("BOLETO"), QStringLiteral("CHEQUE"), QStringLiteral("DEPÓSITO"),
                       QStringLiteral("DESCONTO EM COMISSÃO"), QStringLiteral("BONIFICADO")};
  return d;
}

}  // namespace

// The returned reference stays valid until the program ends and is the same object on each call,
// so windows may hold on to it. Initialising it inside the function means that a caller running
// before this file's own constants still gets a finished descriptor.
const Descritor& descritorPedido() {
  static const Descritor d = fazPedido();
  return d;
}

namespace {
// The constant exists for the sake of its initialiser, which makes the registration. It runs
// during static initialisation, so orderKind, leiautePedido and registraDescritor must all work
// without anything main sets up.
const bool registrado = docwindow::registraDescritor(descritorPedido());
}

}  // namespace orders
