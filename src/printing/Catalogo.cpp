/*
 * Describes the printed layouts as data and hands out the reports made from them. Small builders
 * make title cells, totals and columns; larger functions combine them into models, each with a
 * layout number, its address variants, a report name and the flags of its preparation and printing
 * steps. The models for a profile are gathered, some replaced by a plain list, and then passed to
 * the profile's own adjustment. The catalogue registers a factory for each layout and variant, so
 * a report is assembled from its model when asked for. Catalogues are built once and kept by
 * document kind.
 */
#include "printing/Catalogo.h"

#include <array>

#include "printing/DadosDocumento.h"
#include "printing/Familias.h"

namespace printing {

using report::HAlign;

using namespace curto;

namespace {

QString Tra(const char* f) { return campo(conjunto::transportadora, QLatin1String(f)); }
QString Red(const char* f) { return campo(conjunto::redespacho, QLatin1String(f)); }

const QString kValor = QStringLiteral("##,###,##0.00");
const QString kValorCurto = QStringLiteral("##,##0.00");

// ---- title rows

Celula cel(const char* legenda, const QString& valor, const QString& nomeValor = {}, const QString& nomeLegenda = {}) {
  return {T(legenda), valor, nomeValor, nomeLegenda};
}
// The object name goes to the caption here, the fourth slot, and the value stays unnamed; the
// carrier cell does the opposite and names its value.
Celula previsao(const char* legenda, const char* nome = "Memo82") {
  return {T(legenda), C("DATAENTREGA"), {}, QLatin1String(nome)};
}
// The value has no field expression, only the object name TabRef, so that name is the one handle
// the model gives for filling it.
Celula tabela() { return cel("Tabela:", {}, QStringLiteral("TabRef")); }
Celula vendedor(const char* legenda = "Repres.:") {
  return cel(legenda, campo(conjunto::vendedor, QStringLiteral("NOME")), QStringLiteral("NomVen"),
             QStringLiteral("TitNomVen"));
}
Celula transportadora() { return cel("Transp.:", Tra("DESCRICAO"), QStringLiteral("CodDesTra")); }

// Callers fill this by position: {v == 1} and {false} set only pagamento and leave the other
// defaults. pagamento must therefore stay the first member, or those calls would set something
// else.
struct OpcoesPedido {
  bool pagamento = true;
  const char* previsao = "Entrega:";
  const char* nomePrevisao = "Memo82";
  bool observacaoNota = false;   // the invoice note where the carrier's name goes
  const char* vendedor = "Repres.:";
  const char* formaPagamento = "Forma Pgto:";
};

// The order, carrier and redispatch rows of the portrait title blocks.
QVector<Linha> pedido(const OpcoesPedido& o = {}) {
  QVector<Linha> rows = {{cel("Comprador:", C("COMPRADOR")), previsao(o.previsao, o.nomePrevisao), tabela()},
                         {cel("Ord.Compra:", C("ORDCOM")), vendedor(o.vendedor), cel("Coleção.:", C("COLECAO"))}};
  // Without payment terms the freight still gets a row, alone, so the block has five rows in both
  // cases.
  if (o.pagamento)
    rows << Linha{cel("C.Pgto.:", C("CONDICAOPAGAMENTO")), cel(o.formaPagamento, C("FORMAPAGAMENTO")),
                  cel("Frete:", C("FRETE"))};
  else
    rows << Linha{cel("Frete:", C("FRETE"))};
  // Only the first cell changes with observacaoNota: its caption stays "Transp.:" but the value
  // comes from the note and is named DesTra instead of CodDesTra. The tax number and telephone
  // beside it remain the carrier's.
  rows << Linha{o.observacaoNota ? cel("Transp.:", C("OBSERVACAONOTA"), QStringLiteral("DesTra")) : transportadora(),
                cel("Cnpj:", Tra("CNPJ")), cel("Tel.Tra:", Tra("FONE"))};
  rows << Linha{cel("Redespache:", Red("DESCRICAO")), cel("Cnpj Red.:", Red("CNPJ")), cel("Tel.Red.:", Red("FONE"))};
  return rows;
}

// The landscape blocks' bottom rows: carrier, redispatch and order terms.
QVector<Linha> pedidoLargo() {
  return {{transportadora(), cel("Cnpj:", Tra("CNPJ")), cel("Tel.Tra:", Tra("FONE"))},
          {cel("Frete:", C("FRETE")), cel("Redesp.:", Red("DESCRICAO")), cel("Tel.Red.:", Red("FONE"))},
          {cel("Ord.Compra:", C("ORDCOM")), tabela(), cel("Coleção.:", C("COLECAO"))},
          {vendedor(), previsao("Entrega:")}};
}

Titulo titulo(FormaTitulo forma, Enderecos enderecos, QVector<Linha> rows, bool curtas = false) {
  Titulo t;
  t.forma = forma;
  t.enderecos = enderecos;
  t.pedido = std::move(rows);
  t.legendasCurtas = curtas;
  return t;
}
// The portrait title of a layout with a report per address variant: one
// address in variant 1, the billing and delivery blocks in variant 0.
Titulo porVariante(int v, const OpcoesPedido& o) {
  // Any variant other than 1 gets the separate address blocks, so callers are expected to pass 0
  // or 1.
  return titulo(FormaTitulo::Completo, v == 1 ? Enderecos::Um : Enderecos::Separados, pedido(o));
}
// Short captions go with the separate address blocks only. Layout 14, which asks for SoCobranca,
// therefore keeps the long ones.
Titulo largo(Enderecos e) { return titulo(FormaTitulo::Largo, e, pedidoLargo(), e == Enderecos::Separados); }

// ---- summary lines

Total tot(const char* legenda, const QString& valor, const QString& formato = kMoeda, const QString& nomeLegenda = {},
          const QString& nomeValor = {}) {
  // An omitted format means kMoeda, but an explicit {} is an empty string and means no format at
  // all; the two are not interchangeable.
  return {T(legenda), valor, formato, nomeLegenda, nomeValor};
}
const QString kSomaQtd = QStringLiteral("[SUM(Itens.\"QTDTOTAL\")]");
// The product is taken line by line before the sum: 3 pieces at 10.00 and 2 at 5.00 give 40.00.
// The price is the one in VALORDIGITADO, while the net columns print PRECOUNITARIO.
const QString kSomaBruto = QStringLiteral("[SUM(Itens.\"QTDTOTAL\" * Itens.\"VALORDIGITADO\")]");
// VALORPEDIDO is taken as including both taxes, so they are subtracted to get the untaxed amount:
// 115.00 with 10.00 in TOTIPI and 5.00 in TOTSUBTRI prints 100.00.
const QString kSemImposto = QStringLiteral("[Capa.\"VALORPEDIDO\" - Capa.\"TOTIPI\" - Capa.\"TOTSUBTRI\"]");
Total totItens() { return tot("Tot.Itens:", kSomaQtd, QStringLiteral("#,###,##0")); }
Total totBruto() { return tot("Tot.Bruto:", kSomaBruto, kMoeda, QStringLiteral("Memo51"), QStringLiteral("Memo58")); }
Total totDesc() { return tot("Tot.Desc.:", C("TOTDES")); }
Total totSemImp() { return tot("Tot.Sem Imp.:", kSemImposto); }
Total totIpi() { return tot("Tot.de Ipi:", C("TOTIPI")); }
Total totSubTri() { return tot("Tot.Sub.Trib.:", C("TOTSUBTRI")); }
// The caption varies from layout to layout but the value keeps the object name TotPed. Layout 6
// and the plain list of layout 9 build this total themselves under the name TotPed2.
Total totPed(const char* legenda = "Tot.  C /  Imp.:") {
  return tot(legenda, C("VALORPEDIDO"), kMoeda, QStringLiteral("TotPed"));
}

Resumo resumo(QVector<Total> totais, int colunas = 1) {
  Resumo r;
  r.totais = std::move(totais);
  r.colunas = colunas;
  return r;
}
Resumo completo(int colunas = 1) {
  // The item count comes first. Code that changes a total by its index, as layout 20 does with
  // totais[0], depends on the order of such lists.
  return resumo({totItens(), totBruto(), totDesc(), totSemImp(), totIpi(), totSubTri(), totPed()}, colunas);
}

// ---- item columns

Coluna col(const char* legenda, const QString& valor, double largura, const QString& formato = {},
           HAlign a = HAlign::Left, const QString& nome = {}, const QString& nomeLegenda = {}) {
  Coluna c;
  c.legenda = T(legenda);
  c.valor = valor;
  c.largura = largura;
  c.formato = formato;
  c.alinhamento = a;
  c.nome = nome;
  c.nomeLegenda = nomeLegenda;
  return c;
}
// Works on its own copy and returns it, so it can wrap a column while the list is being written.
// It tells what kind of content the column prints, apart from how the value is formatted.
Coluna como(Coluna c, Conteudo k) {
  c.conteudo = k;
  return c;
}
// nomeLegenda is the heading's object name. Where a model sets tituloColunaItem, that text must
// equal the name given here, as "Cabecalho" in layouts 2, 14 and 18 or "ItemCab" in layout 4.
Coluna item(const char* nome = "Item", const char* nomeLegenda = "Cabecalho") {
  return como(col("It.", I("ITEM"), 6, {}, HAlign::Left, QLatin1String(nome), QLatin1String(nomeLegenda)),
              Conteudo::Numero);
}
Coluna codigo() { return como(col("Código", I("PRODUTO"), 20), Conteudo::Chave); }
Coluna descricao(double largura = 46) {
  Coluna c = col("Descrição", I("DESCRICAO"), largura, {}, HAlign::Left, QStringLiteral("Memo21"));
  // The description is the column marked to grow; a model that needs a fixed row height has to
  // clear the mark on its copy, as layout 14 does.
  c.cresce = true;
  return c;
}
Coluna unidade(const char* legenda = "Und.") { return como(col(legenda, I("UNIDADE"), 8), Conteudo::Chave); }
Coluna qtd() {
  return como(col("Qtd.", I("QTDTOTAL"), 12, kValorCurto, HAlign::Right, QStringLiteral("QtdTot")), Conteudo::Quantidade);
}
Coluna bruto(double largura = 15) {
  return como(col("Vl.Bruto", I("VALORDIGITADO"), largura, kValor, HAlign::Right, QStringLiteral("ValDig"),
                  QStringLiteral("Memo35")),
              Conteudo::Dinheiro);
}
Coluna desconto() {
  return como(col("Des.", I("PERCDES"), 9, QStringLiteral("#0.000"), HAlign::Right), Conteudo::Percentual);
}
Coluna desMul() { return col("Des.mul.", I("DES"), 18); }
Coluna liquido(const char* legenda = "Vl.Liq.", double largura = 14) {
  return como(col(legenda, I("PRECOUNITARIO"), largura, kValor, HAlign::Right, QStringLiteral("PreUni"),
                  QStringLiteral("Memo38")),
              Conteudo::Dinheiro);
}
Coluna ipi(const char* legenda = "Ipi %", double largura = 14) {
  return como(col(legenda, I("IPIPER"), largura, QStringLiteral("#0.00"), HAlign::Right, QStringLiteral("Memo32"),
                  QStringLiteral("Memo40")),
              Conteudo::Percentual);
}
Coluna st(const char* legenda = "St.%", double largura = 14) {
  return como(col(legenda, I("SUBTRI"), largura, QStringLiteral("#0.00"), HAlign::Right, QStringLiteral("Memo33"),
                  QStringLiteral("Memo42")),
              Conteudo::Percentual);
}
Coluna total(const char* legenda = "Vl.Total") {
  return como(col(legenda, I("PRECOTOTAL"), 18, kValor, HAlign::Right, QStringLiteral("Pretot")), Conteudo::Dinheiro);
}

// Layout 2's twelve columns (also layouts 13 and 18).
QVector<Coluna> colunasCompletas() {
  return {item(), codigo(), descricao(), unidade(), qtd(), bruto(), desconto(), desMul(),
          liquido(), ipi(), st(), total()};
}

// ---- size-grid values

// A value right of the sizes: what it prints follows from its field.
Coluna valorGrade(const char* legenda, const QString& valor, double largura, const QString& formato = {},
                  const QString& nome = {}) {
  // The kind is found by comparing the whole field expression. Anything that is neither QTDTOTAL
  // nor one of the three percentages counts as money, so a new field of another kind needs a case
  // here or it is marked as Dinheiro.
  const Conteudo k = valor == I("QTDTOTAL")                               ? Conteudo::Quantidade
                     : valor == I("IPIPER") || valor == I("SUBTRI") || valor == I("PERCDES") ? Conteudo::Percentual
                                                                                              : Conteudo::Dinheiro;
  return como(col(legenda, valor, largura, formato, HAlign::Right, nome), k);
}
QVector<Coluna> valoresCompletos() {
  return {valorGrade("Qtd.", I("QTDTOTAL"), 7),        valorGrade("V.br.", I("VALORDIGITADO"), 10, kValorCurto),
          valorGrade("Ipi", I("IPIPER"), 7.5, QStringLiteral("#0.00")),
          valorGrade("St", I("SUBTRI"), 7.5, QStringLiteral("#0.00")),
          valorGrade("Des", I("PERCDES"), 7.5, QStringLiteral("#0.000")),
          valorGrade("Vl.uni", I("PRECOUNITARIO"), 10, kValorCurto), valorGrade("Vl.Tot", I("PRECOTOTAL"), 12, kValorCurto)};
}

// abaixo defaults to the DES field, printed below the values. Passing {} leaves that place empty:
// layouts 15 and 16 then put DES among the left fields, and layout 12 leaves it out.
Grade grade(int n, QVector<Coluna> valores, QString abaixo = I("DES")) {
  Grade g;
  g.colunas = n;
  // These are defaults for the left block and its captions. A model that wants others overwrites
  // them after this call, and has to keep the two lists in step itself.
  g.esquerda = {{I("PRODUTO")}, {I("COR")}, {I("DESCRICAO")}};
  g.legendasEsquerda = {{T("Produtos")}, {T("Cor/Tamanho")}, {T("Descrição")}};
  g.valores = std::move(valores);
  g.abaixoValores = std::move(abaixo);
  return g;
}

// ---- the models

Modelo modelo(int layout, QVector<int> variantes, const char* relatorio, Familia familia) {
  Modelo m;
  m.layout = layout;
  m.variantes = std::move(variantes);
  m.relatorio = QLatin1String(relatorio);
  m.familia = familia;
  return m;
}

// Many models combine these flags with pPadrao by |, and take single steps out of it with & ~. The
// order in which flags are written has no effect.
constexpr unsigned kFormatos = pFormatoQtd | pFormatoValores;
// The header steps for layouts 17, 19 and 20, which use this set in place of pPadrao. It has
// neither of the two flags in kFormatos.
constexpr unsigned kPassosCabecalho = pVendedor | pCliente | pClienteComCodigo | pDescontoMultiplo | pFirma | pNumeros |
                                      pRepresentada;
// A4's long side with 220 in place of the usual 210; kRetrato220 is the same sheet upright. Layout
// 3 uses true A4 landscape instead, so the landscape models do not all have the same height.
const QSizeF kPaisagem(297, 220);
const QSizeF kRetrato220(220, 297);

// Layouts 0, 3, 9, 10, 11, 12, 15, 16.
QVector<Modelo> grades() {
  QVector<Modelo> out;
  // Each address variant has its own report name, so it becomes a model of its own with a single
  // variant. Models listing {0, 1} serve both variants with one report.
  for (int v : {1, 0}) {
    Modelo m = modelo(0, {v}, v == 1 ? "frxReport2" : "frxReport1", Familia::Grade);
    m.titulo = porVariante(v, {});
    m.resumo = completo();
    m.grade = grade(10, valoresCompletos());
    // pEntrega is added only for variant 0, the one whose title has a separate delivery block.
    m.preparo = pPadrao | pGrade | (v == 0 ? pEntrega : 0u);
    m.impressao = iPrevisao | iTabela;
    out << m;
  }
  {
    // The wide sheet gives room for 15 size columns, against 10 in layout 0, with the same seven
    // values to their right. The totals are spread over two columns.
    Modelo m = modelo(3, {0, 1}, "frxReport3", Familia::Grade);
    m.pagina = report::Page::a4Landscape();
    m.titulo = largo(Enderecos::Separados);
    m.resumo = completo(2);
    m.grade = grade(15, valoresCompletos());
    m.preparo = pPadrao | pGrade;
    m.impressao = iPrevisao | iTabela;
    out << m;
  }
  {
    Modelo m = modelo(9, {0, 1}, "frxReport18", Familia::Grade);
    m.titulo = titulo(FormaTitulo::Completo, Enderecos::Um, pedido());
    m.resumo = resumo({totItens(), totBruto(), totDesc(), totPed("Total :")});
    m.grade = grade(10, {valorGrade("Qtd.", I("QTDTOTAL"), 7), valorGrade("Des.", I("PERCDES"), 9, kValorCurto),
                         valorGrade("Vl.Unit.", I("PRECOUNITARIO"), 11, kValorCurto),
                         valorGrade("Vl.Tot.", I("PRECOTOTAL"), 13, kValorCurto)});
    // The picture is requested in two places, here for the grid and by iFigura among the printing
    // steps. The models that set figura also set iFigura, and a change to one should be made to
    // the other.
    m.grade.figura = true;
    m.preparo = pPadrao | pGrade;
    m.impressao = iPrevisao | iTabela | iFigura;
    out << m;
  }
  for (int v : {1, 0}) {
    Modelo m = modelo(10, {v}, v == 1 ? "frxReport14" : "frxReport15", Familia::Grade);
    // {v == 1} fills only pagamento: variant 1 prints the payment terms, while variant 0 leaves
    // the freight alone in that row.
    m.titulo = porVariante(v, {v == 1});
    m.resumo = resumo({totItens(), totBruto(), totDesc(), totPed("Tot.Pedido:")});
    m.grade = grade(10, {valorGrade("Qtd.", I("QTDTOTAL"), 8), valorGrade("Vl.uni", I("PRECOUNITARIO"), 12, kValorCurto),
                         valorGrade("Vl.Tot", I("PRECOTOTAL"), 14, kValorCurto)});
    m.preparo = pPadrao | pGrade;
    m.impressao = iPrevisao | iTabela;
    out << m;
  }
  for (int v : {0, 1}) {
    Modelo m = modelo(11, {v}, v == 0 ? "frxReport16" : "frxReport17", Familia::Grade);
    OpcoesPedido o;
    o.pagamento = v == 1;
    if (v == 1) o.nomePrevisao = "Memo105";
    // The forecast caption is Memo105 in variant 1 and Memo82 in variant 0. The model repeats the
    // name given to the title cell, so both must come from the same option or the recorded name
    // would point to no cell of this title.
    m.nomePrevisao = QLatin1String(o.nomePrevisao);
    m.titulo = porVariante(v, o);
    m.resumo = completo();
    m.grade = grade(8, valoresCompletos());
    m.preparo = pPadrao | pGrade;
    m.impressao = iPrevisao | iTabela;
    out << m;
  }
  {
    Modelo m = modelo(12, {0, 1}, "frxReport20", Familia::Grade);
    m.pagina = kPaisagem;
    m.titulo = largo(Enderecos::Separados);
    m.resumo = resumo({totItens(), totPed("Tot.Pedido:")});
    m.grade = grade(8, {valorGrade("QTD.", I("QTDTOTAL"), 14, kValorCurto, QStringLiteral("QtdTot")),
                        valorGrade("VL.UNITÁRIO", I("PRECOUNITARIO"), 20, kValorCurto),
                        valorGrade("VL.TOTAL", I("PRECOTOTAL"), 20, kValorCurto)},
                    {});
    // Code and description share one group here, replacing the three groups set by grade, and the
    // captions below follow the same shape. Colour is not among the left fields of this layout.
    m.grade.esquerda = {{I("PRODUTO"), I("DESCRICAO")}};
    m.grade.legendasEsquerda = {{T("Código"), T("Descroção")}};
    m.preparo = pFormatoQtd | pPadrao | pGrade;
    m.impressao = iPrevisao | iTabela;
    out << m;
  }
  {
    Modelo m = modelo(15, {0, 1}, "frxReport25", Familia::Grade);
    m.titulo = titulo(FormaTitulo::Completo, Enderecos::Um, pedido());
    m.resumo = completo();
    m.grade = grade(12, {valorGrade("Qtd.", I("QTDTOTAL"), 8), valorGrade("Val.Unit.", I("PRECOUNITARIO"), 11, kValorCurto),
                         valorGrade("Val.Total", I("PRECOTOTAL"), 12, kValorCurto)},
                    {});
    m.grade.esquerda = {{I("PRODUTO")}, {I("COR")}, {I("DESCRICAO")}, {I("DES")}};
    // Takes pClienteComCodigo out of the standard steps and leaves the others. The inner
    // parentheses matter: the mask must apply to pPadrao before pGrade is added.
    m.preparo = (pPadrao & ~pClienteComCodigo) | pGrade;
    m.impressao = iPrevisao | iTabela;
    out << m;
  }
  {
    Modelo m = modelo(16, {0, 1}, "frxReport26", Familia::Grade);
    m.pagina = kPaisagem;
    m.titulo = largo(Enderecos::Separados);
    m.resumo = completo(2);
    m.grade = grade(13, {valorGrade("QTD.", I("QTDTOTAL"), 9, QStringLiteral("#,###,##0")),
                         valorGrade("VL.BR.", I("VALORDIGITADO"), 12, QStringLiteral("#,###,##0.00")),
                         valorGrade("IPI", I("IPIPER"), 7, QStringLiteral("#0.00")),
                         valorGrade("ST", I("SUBTRI"), 7, QStringLiteral("#0.00")),
                         valorGrade("DES", I("PERCDES"), 8, QStringLiteral("#0.000")),
                         valorGrade("VL.UNI,", I("PRECOUNITARIO"), 13, kValor), valorGrade("VL.TOT.", I("PRECOTOTAL"), 15, kValor)},
                    {});
    // Two groups of two fields: code with colour, description with DES. The second group of
    // captions has only one entry, so DES has no caption of its own.
    m.grade.esquerda = {{I("PRODUTO"), I("COR")}, {I("DESCRICAO"), I("DES")}};
    m.grade.legendasEsquerda = {{T("Produtos"), T("Cor/Tam")}, {T("Descrição")}};
    m.grade.figura = true;
    m.preparo = pPadrao | pGrade;
    m.impressao = iPrevisao | iTabela | iFigura;
    out << m;
  }
  return out;
}

// Layouts 2, 4, 5, 6, 7, 8, 13, 14 and 18.
QVector<Modelo> itemizados() {
  QVector<Modelo> out;
  // Both variants share columns, totals and steps; they differ in the address blocks and in the
  // order rows chosen below.
  for (int v : {1, 0}) {
    Modelo m = modelo(2, {v}, v == 1 ? "frxReport4" : "frxReport5", Familia::Itens);
    OpcoesPedido o;
    if (v == 1) {
      o.previsao = "Prv.faturm.:";
    } else {
      // Variant 0 drops the payment terms, and its carrier cell shows the invoice note.
      o.pagamento = false;
      o.previsao = "Prv.Fat.:";
      o.vendedor = "Repres.";
      o.observacaoNota = true;
    }
    m.titulo = porVariante(v, o);
    m.resumo = completo();
    m.itens.colunas = colunasCompletas();
    // The item column is handled by three settings that go together: the way of changing it, the
    // object name of its heading and the pColunaItem step. Models without that step, such as 7 and
    // 13, leave the first two unset.
    m.colunaItem = FormaColunaItem::Visibilidade;
    m.tituloColunaItem = QStringLiteral("Cabecalho");
    m.preparo = pColunaItem | kFormatos | pPadrao;
    m.impressao = iPrevisao | iTabela | iTabelaPonto;
    m.colunasValor = ColunasValor::TrocaComMovimento;
    out << m;
  }
  {
    Modelo m = modelo(4, {0, 1}, "frxReport8", Familia::Itens);
    m.titulo = titulo(FormaTitulo::Completo, Enderecos::Um, pedido());
    // This layout leaves out TOTSUBTRI both as a total and as an item column; the untaxed total
    // still has it subtracted, since kSemImposto takes off both taxes.
    m.resumo = resumo({totItens(), totBruto(), totDesc(), totSemImp(), totIpi(), totPed()});
    m.itens.colunas = {item("Item", "ItemCab"), codigo(), descricao(), unidade(), qtd(), bruto(), desconto(), desMul(),
                       liquido(), ipi("Ipi%"), total("V.Total")};
    m.colunaItem = FormaColunaItem::Visibilidade;
    m.tituloColunaItem = QStringLiteral("ItemCab");
    m.preparo = pColunaItem | kFormatos | (pPadrao & ~pLegendaTotal);
    m.impressao = iPrevisao | iTabela | iDescricao;
    out << m;
  }
  for (int v : {1, 0}) {
    Modelo m = modelo(5, {v}, v == 1 ? "frxReport6" : "frxReport7", Familia::Itens);
    m.titulo = porVariante(v, {v == 1});
    m.resumo = completo();
    // Variant 1 names its item column Item_Pelm, uses Nenhuma and omits pColunaItem, so that
    // column is left as it is. Variant 0 names it Item and has it handled. Name, form and step
    // have to change together.
    m.itens.colunas = {v == 1 ? item("Item_Pelm", "") : item("Item", ""), codigo(), descricao(), unidade(), qtd(),
                       bruto(), desconto(), ipi("Ipi", 9), st("St.", 9), liquido(), total("V.Total")};
    m.colunaItem = v == 1 ? FormaColunaItem::Nenhuma : FormaColunaItem::Visibilidade;
    m.preparo = (v == 0 ? pColunaItem : 0u) | kFormatos | pPadrao;
    m.impressao = iPrevisao | iTabela;
    m.colunasValor = ColunasValor::TrocaLegendas;
    out << m;
  }
  {
    Modelo m = modelo(6, {0, 1}, "frxReport9", Familia::Itens);
    m.titulo = titulo(FormaTitulo::Reduzido, Enderecos::Um, pedido({false}));
    m.resumo = resumo({totItens(), totBruto(), totDesc(), tot("Total Pedido:", C("VALORPEDIDO"), kMoeda,
                                                              QStringLiteral("TotPed2"))});
    m.itens.colunas = {item("Item", ""), codigo(), descricao(), unidade(), qtd(), bruto(), desconto(), ipi(), liquido(),
                       total("V.Total")};
    m.colunaItem = FormaColunaItem::Visibilidade;
    // Removes two steps from the standard set in a single mask. pLegendaTotal goes along with a
    // total that has its own caption and the name TotPed2.
    m.preparo = pColunaItem | kFormatos | (pPadrao & ~(pLegendaTotal | pRepresentada));
    m.impressao = iPrevisao | iTabela | iDescricao;
    out << m;
  }
  for (int v : {0, 1}) {
    Modelo m = modelo(7, {v}, v == 0 ? "frxReport10" : "frxReport11", Familia::Itens);
    m.titulo = porVariante(v, {v == 1});
    m.resumo = resumo({totItens(), totBruto(), totSemImp(), totIpi(), totSubTri(), totPed()});
    Coluna b = bruto(14);
    // The gross price column stays in the list but hidden, keeping its place between quantity and
    // net price. There is no discount column or discount total either, though the gross total is
    // still printed.
    b.oculta = true;
    m.itens.colunas = {item("Item_Pelm", ""), codigo(), descricao(), unidade(), qtd(), b, liquido("Vl.Liq.", 14),
                       ipi("Ipi %", 14), st("St.%", 14), total("V.Total")};
    m.preparo = kFormatos | pPadrao;
    m.impressao = iPrevisao | iTabela | iDescricao;
    // The variants differ here as well: 0 uses BrutoAntigo and 1 uses Bruto, so the two reports
    // cannot be merged into a single model.
    m.colunasValor = v == 0 ? ColunasValor::BrutoAntigo : ColunasValor::Bruto;
    out << m;
  }
  {
    // The whole heading is one line of text, so the item caption cannot be hidden by itself. Two
    // complete lines are kept, the first without "It." and the second with it.
    QStringList linhas = {
        T("      Código         Descrição                                      Unid.       Qtd.     Vl.Bruto        "
          "Val.Liq.   Ipi      St.      Vl.Total"),
        T("It.  Código         Descrição                                      Unid.       Qtd.     Vl.Bruto        "
          "Val.Liq.   Ipi      St.      Vl.Total")};
    for (int v : {1, 0}) {
      Modelo m = modelo(8, {v}, v == 1 ? "frxReport12" : "frxReport13", Familia::Itens);
      m.titulo = v == 1 ? titulo(FormaTitulo::Reduzido, Enderecos::Um, pedido({false}))
                        : titulo(FormaTitulo::Completo, Enderecos::Separados, pedido({false}));
      m.resumo = resumo({totItens(), totBruto(), totPed("Total Pedido:")});
      // The heading starts as the line with "It."; both lines also go into the model, as
      // cabecalhoSemItem and cabecalhoComItem, for the Texto form to choose from. A change to the
      // columns has to be carried into both texts by hand.
      m.itens.cabecalhoUnico = linhas[1];
      m.itens.colunas = {item("Item", ""),
                         codigo(),
                         descricao(),
                         unidade("Unid."),
                         qtd(),
                         bruto(),
                         como(col("Val.Liq.", I("PRECOUNITARIO"), 14, kValor, HAlign::Right, QStringLiteral("PreUni")),
                              Conteudo::Dinheiro),
                         como(col("Ipi", I("IPIPER"), 8, QStringLiteral("#0.00"), HAlign::Right), Conteudo::Percentual),
                         como(col("St.", I("SUBTRI"), 8, QStringLiteral("#0.00"), HAlign::Right), Conteudo::Percentual),
                         total()};
      m.colunaItem = FormaColunaItem::Texto;
      m.cabecalhoSemItem = linhas[0];
      m.cabecalhoComItem = linhas[1];
      m.preparo = pColunaItem | kFormatos | (pPadrao & ~pRepresentada);
      m.impressao = iPrevisao | iTabela | iDescricao;
      out << m;
    }
  }
  {
    Modelo m = modelo(13, {0, 1}, "frxReport23", Familia::Itens);
    m.pagina = kPaisagem;
    m.titulo = largo(Enderecos::Separados);
    m.resumo = completo(2);
    m.itens.colunas = {item(), codigo(), descricao(60), col("", I("COMPLEMENTO"), 30), unidade(), qtd(), bruto(),
                       desconto(), desMul(), ipi("Ipi%"), st(), liquido(), total("V.Total")};
    // The steps are spelled out instead of starting from pPadrao, so a step added to that set
    // later does not reach this layout by itself. pColunaItem is absent, and the item column
    // always stays as built.
    m.preparo = kFormatos | pNotaFiscal | pCliente | pClienteComCodigo | pDescontoMultiplo | pFirma;
    m.impressao = iPrevisao | iTabela;
    out << m;
  }
  {
    Modelo m = modelo(14, {0, 1}, "frxReport24", Familia::Itens);
    m.pagina = kPaisagem;
    m.titulo = largo(Enderecos::SoCobranca);
    m.resumo = completo(3);
    // Both columns are changed as local copies, so descricao and unidade keep their usual form for
    // the other models. COMPLEMENTO goes below the description and DES below the unit, which is
    // widened from 8 to 14 to hold it.
    Coluna d = descricao(70);
    d.abaixo = I("COMPLEMENTO");
    d.cresce = false;
    Coluna u = unidade();
    u.abaixo = I("DES");
    u.largura = 14;
    m.itens.colunas = {item(), codigo(), d, u, qtd(), bruto(), desconto(), ipi("Ipi%"), st(), liquido(), total("V.Total")};
    m.itens.figura = true;
    m.itens.regra = true;
    m.colunaItem = FormaColunaItem::Visibilidade;
    m.tituloColunaItem = QStringLiteral("Cabecalho");
    m.preparo = pColunaItem | kFormatos | pPadrao;
    // Uses iTabelaPedido where the other itemised models with a table step use iTabela.
    m.impressao = iPrevisao | iTabelaPedido | iFigura;
    out << m;
  }
  {
    Modelo m = modelo(18, {0, 1}, "frxReport29", Familia::Itens);
    m.titulo = titulo(FormaTitulo::Completo, Enderecos::Um, pedido());
    m.resumo = completo();
    m.itens.colunas = colunasCompletas();
    // Totals by class need this flag and the iClasse printing step below; the columns are the same
    // twelve as in layout 2.
    m.itens.porClasse = true;
    m.colunaItem = FormaColunaItem::Visibilidade;
    m.tituloColunaItem = QStringLiteral("Cabecalho");
    m.preparo = pColunaItem | kFormatos | pPadrao;
    m.impressao = iPrevisao | iTabela | iTabelaPonto | iClasse;
    out << m;
  }
  return out;
}

// Layouts 1, 17, 19 and 20.
QVector<Modelo> outros() {
  QVector<Modelo> out;
  for (int v : {1, 0}) {
    // No columns or grid are given: the family decides the shape of the body. Only the quantity
    // format step is asked for, not the one for values.
    Modelo m = modelo(1, {v}, v == 1 ? "frxReport22" : "frxReport21", Familia::TresColunas);
    m.titulo = porVariante(v, {v == 1});
    m.resumo = completo();
    m.preparo = pFormatoQtd | pPadrao;
    m.impressao = iPrevisao | iTabela;
    out << m;
  }
  // Shared by layouts 17 and 20. Its last line is the untaxed amount and no tax line is listed, so
  // the printed total is lower than VALORPEDIDO whenever either tax is above zero.
  Resumo semImposto = resumo({tot("Total de pares:", kSomaQtd, QStringLiteral("#,###,##0"), QStringLiteral("Memo50")),
                              tot("Sub Total:", kSomaBruto), totDesc(), tot("Total:", kSemImposto)});
  // The titles of both layouts already have cells for the payment terms and the multiple discount,
  // so the summary does not print them again.
  semImposto.pagamento = false;
  semImposto.descontoMultiplo = false;
  {
    Modelo m = modelo(17, {0, 1}, "frxReport28", Familia::TamanhosPorItem);
    m.pagina = kRetrato220;
    m.titulo = titulo(FormaTitulo::Simples, Enderecos::Um,
                      {{cel("C.Pgto.:", C("CONDICAOPAGAMENTO")), previsao("Previsão de entrega:")},
                       {cel("Forma Pgto:", C("FORMAPAGAMENTO")), cel("Desc.Mult.:", C("DESMUL"))}});
    m.resumo = semImposto;
    m.figura = true;
    m.preparo = kPassosCabecalho;
    m.impressao = iPrevisao | iTamanhos | iFigura;
    out << m;
  }
  {
    Modelo m = modelo(19, {0, 1}, "frxReport30", Familia::ItemComFigura);
    m.pagina = kRetrato220;
    // Unlike in layouts 17 and 20, the title has no payment or multiple discount cell, so the
    // summary keeps both and gives the discount a caption of its own.
    m.titulo = titulo(FormaTitulo::Simples, Enderecos::Um,
                      {{vendedor(), previsao("Prv.entrg:")},
                       {transportadora(), cel("Frete:", C("FRETE")), cel("Ord.cpr.:", C("ORDCOM"))}});
    m.resumo = resumo({tot("Qtd. dos itens:", kSomaQtd, QStringLiteral("#,###,##0")), tot("Total bruto:", kSomaBruto),
                       totDesc(), tot("Sub total:", kSemImposto), totIpi(), tot("Total:", C("VALORPEDIDO"))});
    m.resumo.legendaDesMul = T("Desc.mult.sob total:");
    m.preparo = kPassosCabecalho;
    m.impressao = iPrevisao | iFigura;
    out << m;
  }
  {
    Modelo m = modelo(20, {0, 1}, "frxReport31", Familia::TamanhosPorItem);
    m.titulo = titulo(FormaTitulo::Simples, Enderecos::Um,
                      {{cel("C.Pgto.:", C("CONDICAOPAGAMENTO")), previsao("Prev.entr.:"), cel("Coleção.:", C("COLECAO"))},
                       {cel("Forma Pgto:", C("FORMAPAGAMENTO")), cel("Desc.Mult.:", C("DESMUL"))}});
    m.resumo = semImposto;
    // m.resumo is a copy, so the new caption does not reach layout 17. The index relies on the
    // quantity being the first total of semImposto.
    m.resumo.totais[0].legenda = T("Total de itens:");
    m.legendaTotais = true;
    m.preparo = kPassosCabecalho;
    m.impressao = iLegendaQtd | iPrevisao | iTamanhos;
    out << m;
  }
  return out;
}

// Layout 200: the invoice received against the document.
Modelo nota() {
  // One model serves both address variants, and it enters a catalogue only when the profile sets
  // notaFiscal.
  Modelo m = modelo(200, {0, 1}, "frxReport27", Familia::Nota);
  m.titulo.forma = FormaTitulo::Nota;
  // The first two totals are summed from the invoice's lines, the last two read from notaCab, so
  // the invoice and the order can be compared. The {} in the third is an empty format, not the
  // kMoeda default.
  m.resumo = resumo({tot("Tot.Itens Nf.:", QStringLiteral("[SUM(NotaItens.\"QUANTIDADE\")]"), QStringLiteral("#,###,##0")),
                     tot("Total Nf.:", QStringLiteral("[SUM(NotaItens.\"QUANTIDADE\" * NotaItens.\"VALORUNITARIO\")]")),
                     tot("Tot.Itens Ped.:", campo(conjunto::notaCab, QStringLiteral("QTDTOTAL")), {}),
                     tot("Total Ped.:", campo(conjunto::notaCab, QStringLiteral("VALORPEDIDO")))});
  m.resumo.descontoMultiplo = false;
  m.resumo.observacao = false;
  m.preparo = pCliente | pClienteComCodigo | pRepresentadaNome;
  return m;
}

// Layout 9 as a plain list: quantity, code, description, unit price and
// total under the customer (and, for separate addresses, its billing and
// delivery blocks), with no grid, pictures, manufacturer logo or salesperson.
Modelo lista9(int variante) {
  // Uses the layout number of the grid, so for any one variant only one of the two may be in the
  // catalogue; modelosDoPerfil sees to that.
  Modelo m = modelo(9, {variante}, variante == 0 ? "frxReport19" : "frxReport18", Familia::Itens);
  m.titulo = titulo(FormaTitulo::Reduzido, variante == 0 ? Enderecos::Separados : Enderecos::Um,
                    {{cel("Ord.Compra:", C("ORDCOM")), cel("Data de Emissão:", C("DATAPEDIDO")), previsao("Entrega:")},
                     {cel("Transportadora:", Tra("DESCRICAO")), cel("Tel.Tra:", Tra("FONE")), cel("Frete:", C("FRETE"))}});
  m.resumo = resumo({totItens(), totBruto(), totDesc(),
                     tot("Total Pedido:", C("VALORPEDIDO"), kMoeda, QStringLiteral("TotPed2"))});
  Coluna q = qtd();
  q.largura = 10;
  Coluna d = descricao(90);
  // COMDES is printed below the description, which here keeps its mark to grow.
  d.abaixo = I("COMDES");
  m.itens.colunas = {q, como(col("Código", I("PRODUTO"), 22, {}, HAlign::Left, QStringLiteral("Memo20")), Conteudo::Chave),
                     d,
                     como(col("Unitário", I("PRECOUNITARIO"), 18, kValor, HAlign::Right, QStringLiteral("PreUni")),
                          Conteudo::Dinheiro),
                     como(col("Vl.Total", I("PRECOTOTAL"), 20, kValor, HAlign::Right, QStringLiteral("Pretot")),
                          Conteudo::Dinheiro)};
  m.preparo = kFormatos | pNotaFiscal | pCliente | pClienteComCodigo | pDescontoMultiplo | pFirma | pNumeros;
  m.impressao = iPrevisao | iDescricao;
  return m;
}

// The order matters: the full set is built first, then the lists replace grids, then the invoice
// is added. The profile's adjustment runs last and so sees every model, including the lists and
// the invoice.
QVector<Modelo> modelosDoPerfil(const Perfil& perfil) {
  QVector<Modelo> m = grades();
  m << itemizados() << outros();
  if (!perfil.lista9.isEmpty()) {
    // Takes from the grid only the variants the list will serve. With lista9 = {0}, the grid of
    // layout 9 goes from {0, 1} to {1} and the list covers 0. Without this the grid, which comes
    // earlier, would be found first for variant 0.
    for (Modelo& g : m)
      if (g.layout == 9) g.variantes.removeIf([&](int v) { return perfil.lista9.contains(v); });
    // With lista9 = {0, 1} the grid has no variants left and is dropped.
    m.removeIf([](const Modelo& g) { return g.variantes.isEmpty(); });
    for (int v : perfil.lista9) m << lista9(v);
  }
  if (perfil.notaFiscal) m << nota();
  if (perfil.ajusta)
    for (Modelo& x : m) perfil.ajusta(x);
  return m;
}

}  // namespace

// The models are made from the parameter and not from m_perfil, so the order in which the two
// members are initialised does not matter here.
Catalogo::Catalogo(const Perfil& perfil) : m_perfil(perfil), m_modelos(modelosDoPerfil(perfil)) {
  for (const Modelo& m : m_modelos)
    for (int v : m.variantes) {
      // The factories keep the addresses of this model and of the profile member. m_modelos must
      // therefore not grow or be replaced after this loop, and the catalogue must stay where it
      // was built; the functions below hold it by unique_ptr for as long as the program runs.
      const Modelo* mp = &m;
      const Perfil* pp = &m_perfil;
      m_relatorios.add(m.layout, v, [mp, pp] { return montaModelo(*mp, *pp); });
    }
}

// Returns the first model that has both the layout and the variant, or null if there is none. The
// pointer leads into this catalogue and is not the caller's to delete.
const Modelo* Catalogo::modelo(int layout, int variante) const {
  for (const Modelo& m : m_modelos)
    if (m.layout == layout && m.variantes.contains(variante)) return &m;
  return nullptr;
}

// Only a model with several variants limits the answer, and then an unknown request becomes 1:
// layout 3, with {0, 1}, gives 0 for 0 but 1 for 2. Layouts split into single-variant models, and
// unknown layouts, return the request unchanged, so a later search may still find nothing.
int Catalogo::variante(int layout, int varianteEndereco) const {
  for (const Modelo& m : m_modelos)
    if (m.layout == layout && m.variantes.size() > 1) return m.variantes.contains(varianteEndereco) ? varianteEndereco : 1;
  return varianteEndereco;
}

std::unique_ptr<report::Report> Catalogo::cria(int layout, int variante, QString* erro) const {
  return m_relatorios.create(layout, variante, erro);
}

const Catalogo* catalogo(documents::Kind kind) {
  // Built on the first call, not while the program loads, because the models use the string
  // constants at the top, which must be initialised by then. Do not call this from another unit's
  // static initialiser.
  static const auto catalogos = [] {
    std::array<std::unique_ptr<const Catalogo>, 4> out;
    // The kind's value is the index, so the four kinds must stay within 0 to 3; a fifth needs a
    // larger array and a place in this list. A kind without a profile leaves its entry null, and
    // callers receive that null.
    for (documents::Kind k :
         {documents::Kind::Order, documents::Kind::Quote, documents::Kind::Warranty, documents::Kind::Bonus})
      if (const Perfil* p = perfil(k)) out[size_t(k)] = std::make_unique<const Catalogo>(*p);
    return out;
  }();
  return catalogos[size_t(kind)].get();
}

const Catalogo* catalogoLista9(documents::Kind kind) {
  // Keeps the altered profile alive beside the catalogue made from it. Members are destroyed in
  // reverse order, so the catalogue goes before its profile.
  struct Par {
    std::unique_ptr<Perfil> perfil;
    std::unique_ptr<const Catalogo> catalogo;
  };
  static const auto catalogos = [] {
    std::array<Par, 4> out;
    for (documents::Kind k :
         {documents::Kind::Order, documents::Kind::Quote, documents::Kind::Warranty, documents::Kind::Bonus}) {
      const Perfil* p = perfil(k);
      if (!p) continue;
      // The change is made on a copy, because the original profile also serves the ordinary
      // catalogue of the same kind.
      auto q = std::make_unique<Perfil>(*p);
      // Replaces whatever list the profile had: variant 0 of layout 9 becomes the plain list, and
      // variant 1 stays the grid.
      q->lista9 = {0};
      // The profile's earlier adjustment is copied into the new one and runs first, so its changes
      // are kept and the numbering step is settled after them. An empty earlier adjustment is
      // skipped.
      q->ajusta = [antes = p->ajusta](Modelo& m) {
        if (antes) antes(m);
        // The family separates the list from the grid, which still exists under layout 9 for
        // variant 1 and keeps its own steps.
        if (m.layout == 9 && m.familia == Familia::Itens) m.preparo = (m.preparo & ~pNumeros) | pNumerosRep;
      };
      out[size_t(k)].catalogo = std::make_unique<const Catalogo>(*q);
      // Moving the pointer does not move the profile it owns, so any address taken while the
      // catalogue was built still holds.
      out[size_t(k)].perfil = std::move(q);
    }
    return out;
  }();
  return catalogos[size_t(kind)].catalogo.get();
}

// Relies on the Order kind having a profile, since the result of catalogo is dereferenced
// directly.
const Catalogo& catalogoPedido() { return *catalogo(documents::Kind::Order); }

QStringList nomesLayouts() {
  // The position is the layout number, from 0 to 20, so names must not be sorted or removed and a
  // new one goes in at its own number. Layout 200 has no name here.
  static const char* const nomes[] = {
      "Com grade tamanhos e cores",
      "3 Colunas (só código e quantidade",
      "Produtos sem cores, sem tamanhos (completo)",
      "Com grade tamanhos e cores na horizontal",
      "Com IPI sem ST",
      "Sem desconto multiplo no corpo",
      "Simples",
      "Oculta Descontos",
      "Simples Oculta Desconto",
      "Com grade taman. e cores com imagem 10 col.sem IPI sem ST",
      "Com grade taman. e cores 10 Col. sem desc.sem ipi",
      "Com grade taman. e cores 8 Colunas",
      "Padrão calçados com 8 col",
      "Produtos sem cores, sem tamanhos (completo - horizontal)",
      "Na horizontal com imagem",
      "Com grade taman. 12 COL SEM IMPOSTOS",
      "Com grade taman. 13 COL. com imag. (completo - horizontal",
      "Com grade taman. 15 COL. com imag. (simples - sem imposto)",
      "Por classe completo (somando os totais das classes)",
      "Com IPI sem ST com imagem",
      "Com grade taman. 15 COL.  (simples - sem imposto)",
  };
  QStringList out;
  // The names contain accented letters and are decoded as UTF-8, so the source has to be saved in
  // that encoding.
  for (const char* n : nomes) out << QString::fromUtf8(n);
  return out;
}

}  // namespace printing
