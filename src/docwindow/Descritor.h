#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <initializer_list>

#include "documents/DocumentKind.h"
#include "docwindow/ExportaPedidoExcel.h"

// What one document entry window is, beyond its kind's tables and
// calculation (documents::DocumentKind): its number and captions, the texts
// that name the document in its messages, and the parts only some kinds
// have. Orders, quotes, warranty claims and bonus shipments are typed in one
// window (docwindow::DocumentoForm) given one of these.
//
// Every option starts out absent (false, empty, none): a kind has a part,
// a check, a column or a rule only when its descriptor says so, the order's
// as much as the others'.
namespace docwindow {

// The messages that name the document ("PEDIDO NÃO FOI CALCULADO"...).
struct Textos {
  QString naoCalculado;      // close, header, preview... refused
  QString naoCalculadoFecha; // closing refused (empty: naoCalculado)
  QString gravarCapa;        // items or finalisation page without a header
  QString capaNaoGravada;    // a tab chosen before any header
  QString naoExiste;         // a typed number the header table lacks
  QString usarNumero;        // ... offered for a new document
  QString emUso;             // marked in use by another window
  QString abandona;          // ... abandon it?
  QString cancelado;         // a cancelled document: abort? (empty: not asked)
  QString erroLeitura;       // the load failed
  QString nadaParaVisualizar;
  QString naoPreparado;      // e-mail refused
  QString primeiro;          // the customer's first document of the manufacturer
  QString calculado;         // "Cálculo" done
  // (an empty usarNumero: an unknown number is not offered, the number
  // field takes the focus again)
  QString naoCalculadoRetorna;  // "RETORNA CAPA" refused (empty: naoCalculado)
  QString nadaParaEliminar;     // deletion refused without a document
  QString eliminado;            // the deletion done
};

// One column of the items window's grid: the item column it shows and its
// title. "T1" to "T15" are the size columns, titled by the product's sizes.
struct ColunaItens {
  QString campo;
  QString titulo;
};
// One button of the items window's footer, by object name, with its caption.
struct BotaoItens {
  QString nome;
  QString legenda;
};
// ... columns before the sizes, the fifteen size columns, columns after.
QVector<ColunaItens> colunasItens(std::initializer_list<ColunaItens> antes, std::initializer_list<ColunaItens> depois);

// The document's items window (040 for orders, 005 for quotes, 068 for
// claims, 086 for bonus shipments): what the one window
// (docwindow::ItensDocumentoForm) and its routines show and do.
struct JanelaItens {
  // The grid's columns with their titles (CODESC: items marked for
  // deletion), in the order the window keeps for every kind, and the
  // footer's buttons, in order; the window shows only these.
  QVector<ColunaItens> colunas;
  QVector<BotaoItens> botoes;
  // Captions of the panels' controls over the window's own and the
  // controls they have not, by name.
  QHash<QString, QString> legendas;
  QStringList semControles;
  // The "Pesquisa produto" field over the grid, which narrows it.
  bool pesquisa = false;
  // An item's cascaded discounts: every row of its product and colour,
  // whatever item it was typed for (true), or the rows of its number.
  bool descontosPorProdutoCor = false;
  // The column the colour of a new discount row comes from.
  QString corDoDesconto;
  // Deleting one of an item's discounts recomputes the item; otherwise
  // the prices wait for the next recomputation.
  bool recalculaAoEliminarDesconto = false;
  // "Arruma ": the items renumbered in product order and their
  // descriptions tidied of brackets, colons, semicolons and dashes;
  // otherwise only the brackets go and a short complement becomes "..".
  bool arrumaRenumera = false;
  // The size columns: only the sizes the item's product comes in are
  // titled and editable (size 1 always editable); otherwise all fifteen
  // take the labels when the product has size 1.
  bool tamanhosDoProduto = false;
  // With size labels the total quantity column gives way to the size
  // total shown beside the search.
  bool totalDaGrade = false;
  bool precoUnitarioEditavel = false;
  // Shown modeless beside the entry window, which marks the document not
  // calculated when it opens it: each return to it reloads the items, and
  // it may not be minimised.
  bool naoModal = false;
  QString erroPrecos;  // the price-table references could not be read
  // The window will not close while an item has no quantity.
  bool exigeQuantidade = false;

  bool temColuna(const QString& campo) const;
};

// Numbering and reservation: what a new number brings with it.
struct Numeracao {
  // PEDIDOVENDEDOR of a new header tells a salesperson's installation (0)
  // from the office's (-1); false: always 0.
  bool pedidoVendedorPelaInstalacao = false;
  // The customer-status panel opens after the document is numbered or
  // loaded; without it a new document for an inactive customer gets no
  // number and the panel instead.
  bool situacaoDepoisDeNumerar = false;
  // The sent-status row (SITPED) made before the first calculation.
  bool situacaoEnvio = false;
  // PEDSEQREP of a new header: the manufacturer's sequence it advanced
  // (false: "0", the sequence still advanced).
  bool sequenciaNoDocumento = false;
  // A table of the kind's own (PEDIDO, SITUACAO, DESCRICAO, DATAEFETIVACAO)
  // whose row a new header saved on to the items starts, "Não atendida"
  // (1) and dated today, in the header's transaction; empty: none.
  QString tabelaSituacao;
};

// What the header page checks and fills in.
struct ChecagensCapa {
  // The manufacturer field warns of the customer's open warranty claims.
  bool garantiasAbertas = false;
  // The payment condition kept to the value bands of the sales policy.
  bool politicaCondicao = false;
  // The manufacturer's standard observation for a new document (REPRES:
  // the flag and the text columns); empty: none.
  QString obsPadraoMarca;
  QString obsPadraoTexto;
  // A change of the observation marks the document not calculated.
  bool observacaoMarcaCalculo = false;
  // PAREMP 19: scheduled for the forecast date at "Cálculo".
  bool programaPelaPrevisao = false;
  // A new header takes the customer's carrier (false: none until the
  // finalisation page gives one).
  bool transportadoraDoCliente = false;
  // The forecast field (PAREMP 4 requires it, 22 types it as a date);
  // without it DATAENTREGA stores semPrevisao.
  bool previsao = false;
  QString semPrevisao = QStringLiteral(".");
  // The collection and price table (PAREMP 23, 20) demanded by both saves
  // (false: by "GRAVA" only, "GRAVA >> ITENS" checking the codes alone).
  bool exigenciasNosDoisBotoes = false;
};

// What "Cálculo" refuses first, by the manufacturer's settings: an empty
// header condition (PAREMP 3), an empty carrier (PAREMP 4).
struct ChecagensCalculo {
  bool condicao = false;
  bool transportadora = false;
  // The carrier's refusal puts the cursor in the carrier field (false: in
  // the observation).
  bool focoNaTransportadora = false;
};

// The price of an item while it is typed and what its save stores: the
// order's rule puts ST on the price with IPI and stores the unit price;
// warranty claims and bonus shipments put ST on the price without IPI and
// store the line total.
struct PrecoItens {
  // ST per unit taken over the price with its IPI (false: over the price
  // alone, less the discounts).
  bool stSobreIpi = false;
  // PRECOTOTAL and VALLIQCOMIMP of a saved item: the unit price with taxes
  // (false: the line's total with taxes).
  bool comImpostosPorUnidade = false;
  // DES of a saved item: the list for all items as typed (false: the
  // item's own cascade, as its price applied it).
  bool desDaListaParaTodos = false;
  // The class discount bands applied by "Cálculo" and the sheet import.
  bool politicaVendas = false;
  // "DO EXCEL": the map rows the import reads (the seventh is the order's
  // cascade of discounts); whether "Quero que adcione os em duplicidades"
  // is offered; whether a dated discount counts only until its limit date,
  // a row whose limit is still ahead being listed with it; whether rows
  // become free items ("INEXISTE") while "Não verificar a existência do
  // produto" is ticked. 0 map rows: no sheet import.
  int camposImportacao = 0;
  bool somaDuplicidades = false;
  bool descontoDatadoAteLimite = false;
  bool importaSemVerificar = false;
  // Best sellers: only catalogue products still sold (not deactivated) are
  // importable.
  bool rankingSoAtivos = false;
  // PRECOTOTAL of a saved item: its quantity times the net unit price, the
  // taxes left to VALLIQCOMIMP (over comImpostosPorUnidade).
  bool precoTotalLiquido = false;
  // Bonus shipments: the product code field is light pink while it has the
  // focus and "Não verificar a existência do produto" is ticked.
  bool codigoRosaSemVerificar = false;
};

// Copies, conversion and the other operations on a whole document, and the
// rows the kind keeps about a document elsewhere.
struct OperacoesDoTipo {
  // The order's own buttons at the foot of the header page (change of
  // customer, customer registry, copy, deletion, cancellation, order cycle);
  // a kind without them adds its own with botaoCapa.
  bool operacoesDoPedido = false;
  // The status of a loaded document: the sent-status choice, or a label
  // with rotuloConvertido and the document it became (BORDERO above 3).
  bool statusEnvio = false;
  QString rotuloConvertido;
  // The customer's history lists documents of this kind (null: the
  // window's own, the document itself left out; a quote lists orders).
  const documents::DocumentKind* historico = nullptr;
  // The complement row in PEDCOM (cancellation date, value sent).
  bool complemento = false;
  // Invoices (NFPED) keep the document from being deleted.
  bool faturado = false;
  // A cancellation date of its own in ORCCAN.
  bool dataCancelamentoPropria = false;
  // The customer-history rows (HISCLI, main database) of the document,
  // dropped by "Cálculo" to be made again.
  bool historicoCliente = false;
  // Bonus shipments: "COPIA DO PEDIDO" asks how many copies (window 164)
  // and a customer for each (false: one copy, the lookup closed without a
  // choice keeping the source's customer); a copy or a change of customer
  // takes the new customer's contact as buyer (false: the buyer stays).
  bool copiaVarias = false;
  bool compradorDoCliente = false;
  // "TROCAR CLIENTE" on a loaded document: the question, whether it is worded
  // upside down ("... ABORTA?": only No carries the change out; Cancel and
  // Esc never do), the message once done, and whether a customer of
  // situation 1 or 3 is refused.
  QString perguntaTroca = QStringLiteral("VOCE VAI TROCAR O CLIENTE DO PEDIDO - Confirma?");
  bool perguntaTrocaInvertida = false;
  QString trocaEfetivada = QStringLiteral("TROCA DE CLIENTE EFETIVADA NO PEDIDO");
  bool trocaSoAtivos = false;
  // The change leaves the buyer alone even where a copy takes the contact.
  bool trocaMantemComprador = false;
};

// The finalisation page's parts.
struct Finalizacao {
  QStringList formasPagamento;
  bool divisaoNota = false;         // invoice discounts PD/PF (CAPPED.PERNFPF and its share lists)
  bool rateioComissao = false;      // commission split among salespeople
  // The customer note ticks its transfer box from the note and copies a
  // note marked to transfer into the observation.
  bool notaFinalTransfere = false;
  // Closing the window is refused while the document is not calculated.
  bool fechaSoCalculado = false;
  // Bonus shipments: the commission fields (false: none, and closing the
  // adjustments stores 0 for both commissions).
  bool comissoes = false;
  ChecagensCalculo calculo;
};

// The e-mail the document goes by.
enum class EnvioEmail {
  Pedido,     // to the customer, the order's texts
  Orcamento,  // to the customer and, with the firm's setting 40, to the manufacturer
  Garantia,   // to the customer, " Pedido nr: " in subject and body
  Nenhuma,    // not mailed yet: said so
};

// Mail and printing.
struct CorreioImpressao {
  EnvioEmail email = EnvioEmail::Nenhuma;
  // A second mail button beside "EnviaEmail", to the manufacturer (the
  // kind's window connects it); empty: none.
  QString emailRepresentada;
  // "Cálculo" also copies the PDF (firm setting 81 not 'N').
  bool copiaPdfAoCalcular = false;
  // "Cálculo" always ends in the preview (otherwise: firm setting 80 not 'N').
  bool visualizaSempreAoCalcular = false;
  // The file naming the folder of the PDF copies (the adjustments write
  // it); empty: the adjustments have no such folder.
  QString arquivoPastaPdf;
  // Opening the adjustments puts the manufacturer's layout back in TipRel.
  bool ajusteRepoeLayout = false;
  // "Sair" of the adjustments opened from the header starts the document
  // over at the number field.
  bool ajusteSaiParaNumero = false;
  // "Enviar para a fábrica", and whether the window it opens is handed the
  // document's manufacturer, customer and date as its filters.
  bool envioFabrica = false;
  bool envioFabricaFiltra = false;
  // "Para Excel": the sheet's columns and totals.
  exportacao::Leiaute planilha;
};

// A kind's descriptor: every caption, part, check and rule its window has.
struct Descritor {
  const documents::DocumentKind* kind = nullptr;
  int janela = 0;
  QString titulo;            // "Inclusão de pedidos - 037"
  QString paginaCapa, paginaItens, paginaFinal;
  QString rotuloCliente;     // "Pedido: "
  QString rotuloClienteLido; // the same once a document is loaded (empty: rotuloCliente)
  QString nomeAcoes;         // the document as the unfinished actions name it ("do pedido")
  Textos textos;

  // Captions of this kind over the window's own, by the control's object
  // name (for a field: the label beside it), and the controls it has not.
  QHash<QString, QString> legendas;
  QStringList semControles;

  Numeracao numeracao;
  ChecagensCapa capa;
  PrecoItens preco;
  OperacoesDoTipo operacoes;
  Finalizacao finalizacao;
  CorreioImpressao correio;

  // Windows the buttons open, by number.
  int janelaItens = 0;       // "ITENS PED."
  int janelaConsulta = 0;    // "Cons.Pedidos"
  int janelaUltimos = 0;     // "Ult. pedidos - F3"
  int janelaEnvio = 0;       // "Enviar para a fábrica"
  int janelaComparativo = 0; // "Comparativo"
  int comparativoPorOrc = 0; // its PorOrc: 9 compares a quote's items
  int janelaGarantias = 0;   // the open-claims query
  JanelaItens itens;

  // A product and colour typed that are already an item of the document:
  // the panel "ITEM JÁ LANÇADO" with its four actions (change, add to the
  // quantities, a further item, nothing); false: the question "Já lançado -
  // Alterar?" (Yes: that item is changed; No, Cancel: back to the code).
  bool painelItemLancado = false;

  // While an item is typed: the product's picture (the manufacturer's
  // DIRFIG), and the customer's last other document of this kind holding
  // the product (UltPed1: its number and date; UltPed2: price, typed value
  // and quantity), unless "Não quero verificar preço anterior" is ticked.
  bool figuraProduto = false;
  const documents::DocumentKind* ultimaCompra = nullptr;

  // "DO EXCEL" rows: the sheet's whole quantity on the product's first size
  // (false: each size its default quantity); a row without a price takes
  // the header's price table before the sale price; the product's dated
  // discount replaces the sheet's.
  bool excelTudoNoPrimeiroTamanho = false;
  bool excelPrecoDaTabela = false;
  bool excelDescontoDatado = false;
};

// The descriptors of the kinds that have a window, each registered by its
// own folder as the program starts. A kind without one has none of the
// parts and is not mailed.
bool registraDescritor(const Descritor& d);

// The eight payment forms of quotes and warranty claims, from "BOLETO".
QStringList formasPagamentoBoleto();
const Descritor& descritorDe(const documents::DocumentKind& kind);

}  // namespace docwindow
