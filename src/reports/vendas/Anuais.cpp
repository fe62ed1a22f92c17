/*
 * Defines six yearly sales reports that share one window layout, one table and one printed page,
 * and differ by a descriptor chosen by report number. The descriptor becomes a declaration with
 * filters, options, columns and callbacks; on a run, the collecting callback turns the answers
 * into options, gathers the year's figures and flattens them into rows, which the printing
 * callback lays out. The field names V, Q and P followed by the month number tie columns, printed
 * memos and the colouring rule together, so they must change in step.
 */
#include "reports/vendas/Anuais.h"

#include "app/FormBuilder.h"
#include "platform/core/Format.h"
#include "platform/report/Report.h"
#include "reports/Opcoes.h"

namespace reports::vendas {

// Keys of the window's options. The declaration creates the options under them, and the collecting
// and printing code looks the answers up by the same keys.
const QString kAno = QStringLiteral("Edit1");
const QString kPorPedQtd = QStringLiteral("PorPedQtd");
const QString kVer = QStringLiteral("Ver");
const QString kPorVaFat = QStringLiteral("PorVaFat");
const QString kAgr = QStringLiteral("Agr");
const QString kCBVen = QStringLiteral("CBVen");

namespace {

// Counted from 0, while months run from 1 to 12 elsewhere here, hence kMeses[k - 1].
const QString kMeses[12] = {QStringLiteral("Jan."), QStringLiteral("Fev."), QStringLiteral("Mar."),
                            QStringLiteral("Abr."), QStringLiteral("Mai."), QStringLiteral("Jun."),
                            QStringLiteral("Jul."), QStringLiteral("Ago."), QStringLiteral("Set."),
                            QStringLiteral("Out."), QStringLiteral("Nov."), QStringLiteral("Dez.")};

// These builders keep the texts and flags of a filter the same in every report that lists it.
FiltroDecl rep() { return {Filtro::Representada}; }
FiltroDecl cli() { return {Filtro::Cliente}; }
FiltroDecl ven() { return {Filtro::Vendedor}; }
FiltroDecl uf() { return {Filtro::Estado, QStringLiteral("Selecione a U.F.")}; }
FiltroDecl regiao() {
  FiltroDecl f{Filtro::Regiao};
  f.mensagemFalha = QStringLiteral("REGIÃO NÃO SELECIONADA...");
  return f;
}
FiltroDecl colecao() {
  FiltroDecl f{Filtro::Colecao, QStringLiteral("FILTRAR COLEÇÃO")};
  f.daRepresentada = true;
  return f;
}
FiltroDecl classe() {
  FiltroDecl f{Filtro::Classe, QStringLiteral("FILTRAR CLASSE")};
  f.daRepresentada = true;
  f.exigeRepresentada = QStringLiteral("VC DEVE SELECIONAR UMA REPRESENTADA!!!");
  return f;
}

// Names a monthly field or memo: campo("V", 3) gives "V3", campo("MemoV", 3) gives "MemoV3".
QString campo(const char* letra, int k) { return QString::fromLatin1(letra) + QString::number(k); }

// The period printed: the year's days, or none (products of a collection).
QString periodoDe(const QVariantMap& o) {
  const QString ano = o.value(kAno).toString();
  const QDate ini = inicioDoAno(ano), fim = fimDoAno(ano);
  if (!ini.isValid()) return QString();
  return ini.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" A ") + fim.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

DescritorAnual descritor(int numero) {
  // A number without a case below comes back with only its number set and the defaults for the
  // rest.
  DescritorAnual d;
  d.numero = numero;
  switch (numero) {
    case 124:
      d.titulo = QStringLiteral("Acompanhamento de vendas anual das representadas - 124");
      d.tituloRelatorio = QStringLiteral("Vendas anual das representadas");
      d.grupo = Grupo::Representada;
      d.filtros = {rep(), cli(), ven(), regiao(), colecao(), uf()};
      // This flag does two things: it adds the billing option to the window and a line to the
      // printed title saying which value was used.
      d.faturamento = true;
      d.colunaPerc = QStringLiteral("Perc.");
      d.totalValores = QStringLiteral("Tatais Val.Ped.:");
      d.rotuloPercentual = true;
      break;
    case 130:
      d.titulo = QStringLiteral("Acompanhamento de vendas anual dos clientes - 130");
      d.tituloRelatorio = QStringLiteral("Vendas anual dos clientes");
      d.grupo = Grupo::Cliente;
      d.filtros = {rep(), cli(), ven(), colecao(), classe(), uf()};
      d.grupos = true;
      d.primeiraColuna = QStringLiteral("Cliente");
      d.totalValores = QStringLiteral("Totais de valores.:");
      break;
    case 157:
      d.titulo = QStringLiteral("Acompanhamento de vendas anual das regiões - 157");
      d.tituloRelatorio = QStringLiteral("Vendas anual das regiões");
      d.grupo = Grupo::Regiao;
      d.filtros = {rep(), cli(), ven(), regiao(), uf()};
      d.primeiraColuna = QStringLiteral("Região");
      break;
    case 158:
      d.titulo = QStringLiteral("Acompanhamento de vendas anual das coleções - 158");
      d.tituloRelatorio = QStringLiteral("Vendas anual das coleção");
      d.grupo = Grupo::Colecao;
      d.filtros = {rep(), cli(), ven(), colecao(), regiao(), uf()};
      d.primeiraColuna = QStringLiteral("Coleção");
      break;
    case 160:
      d.titulo = QStringLiteral("Acompanhamento de vendas anual dos vendedores - 160");
      d.tituloRelatorio = QStringLiteral("Vendas anual por vendedor");
      d.grupo = Grupo::Vendedor;
      d.filtros = {rep(), cli(), ven(), colecao(), uf()};
      d.ativos = true;
      d.primeiraColuna = QStringLiteral("Vendedor");
      break;
    case 97:
      d.titulo = QStringLiteral("Acompanhamento de vendas anual dos produtos - 97");
      d.tituloRelatorio = QStringLiteral("Vendas anual dos produtos");
      d.grupo = Grupo::Produto;
      d.filtros = {rep(), cli(), ven(), colecao(), classe(), uf()};
      // Removes the options for taxes, for counting pieces or orders and for viewing the orders.
      // Their keys are then absent from the answers, and opcoesDe reads them as false or 0.
      d.opcoesPedido = false;
      d.primeiraColuna = QStringLiteral("Porduto");
      break;
  }
  return d;
}

OpcoesAnual opcoesDe(const DescritorAnual& d, const QVariantMap& o) {
  // An option the window does not have yields an empty QVariant, which converts to false, 0 or an
  // empty text. That is why no report needs a case of its own here.
  OpcoesAnual a;
  a.grupo = d.grupo;
  a.ano = o.value(kAno).toString();
  a.semIpiSt = o.value(kSemIpiSt).toBool();
  // The answer is the index of the choice: 0 counts pieces, which is the default, and 1 counts
  // orders.
  a.porPedidos = o.value(kPorPedQtd).toInt() == 1;
  a.faturamento = o.value(kPorVaFat).toBool();
  a.grupos = o.value(kAgr).toBool();
  a.vendedoresAtivos = o.value(kCBVen).toBool();
  a.documentos = o.value(kVer).toBool();
  return a;
}

QVector<Coluna> colunasAnuais() {
  // The order is a contract with linhaDe, which fills the cells by position: 2 texts, 12 values,
  // 12 quantities, 12 shares and 4 closing columns, 42 in all. A column added or moved here must
  // be added or moved there.
  QVector<Coluna> c = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), Tipo::Texto, 15},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), Tipo::Texto, 50}};
  for (int k = 1; k <= 12; ++k) c << Coluna{campo("V", k), kMeses[k - 1], Tipo::Dinheiro, 18, true};
  for (int k = 1; k <= 12; ++k) c << Coluna{campo("Q", k), QStringLiteral("Qtd.") + kMeses[k - 1], Tipo::Numero, 14, true, 0};
  // Unlike the values and quantities, the shares are not marked with true; the printed summary
  // takes totals only from marked columns.
  for (int k = 1; k <= 12; ++k) c << Coluna{campo("P", k), QStringLiteral("% ") + kMeses[k - 1], Tipo::Numero, 14};
  c << Coluna{QStringLiteral("PecTot"), QStringLiteral("Perc."), Tipo::Numero, 14}
    << Coluna{QStringLiteral("ValTot"), QStringLiteral("Totais"), Tipo::Dinheiro, 20, true}
    << Coluna{QStringLiteral("QtdTot"), QStringLiteral("Qtd.total"), Tipo::Numero, 16, true, 0}
    << Coluna{QStringLiteral("Ordena"), QStringLiteral("Ordem"), Tipo::Inteiro, 14};
  return c;
}

Linha linhaDe(const LinhaAnual& l) {
  // Cells go in by position, in the order of colunasAnuais. Each of the three monthly series must
  // give twelve entries, or every later cell lands under the wrong column.
  Linha r{l.codigo, l.descricao};
  for (const core::Money& v : l.v) r << v;
  for (const double q : l.q) r << q;
  for (const double p : l.p) r << p;
  // The cast selects the whole-number alternative of the cell type, which the printing code tests
  // for as qint64.
  r << l.pecTot << l.valTot << l.qtdTot << qint64(l.ordena);
  return r;
}

Declaracao declaraAnual(const DescritorAnual& d, std::shared_ptr<QStringList> documentos) {
  Declaracao decl;
  decl.numero = d.numero;
  decl.titulo = d.titulo;
  decl.tituloRelatorio = d.tituloRelatorio;
  // There is no pair of dates to fill in; the year typed in the first option takes its place.
  decl.periodo.presente = false;
  decl.filtros = d.filtros;
  Opcao ano(kAno, QStringLiteral("Informe o ano"));
  ano.largura = 6;
  decl.opcoes << ano;
  if (d.opcoesPedido) {
    decl.opcoes << Opcao(kSemIpiSt, QStringLiteral("Sem Ipi e ST"))
                << Opcao(kPorPedQtd, QStringLiteral("Por quantidade ou nrs de pedidos"),
                         {QStringLiteral("Por quantidades de peças"), QStringLiteral("Por quantidades de pedidos")}, 0);
  }
  if (d.faturamento) decl.opcoes << Opcao(kPorVaFat, QStringLiteral("Pelo faturamento"));
  if (d.grupos) decl.opcoes << Opcao(kAgr, QStringLiteral("Considerar os grupos dos clientes"));
  if (d.ativos) decl.opcoes << Opcao(kCBVen, QStringLiteral("Somente os vendedores ativos"));
  // Tested a second time so that this option comes after the ones particular to a report.
  if (d.opcoesPedido)
    decl.opcoes << Opcao(kVer, QStringLiteral("Quero visualizar os pedidos que foram selecionados"));
  decl.colunas = colunasAnuais();
  // An empty text lets the run go ahead; any other text is the message that stops it. The flag is
  // copied into the lambda, which outlives this call.
  decl.antes = [produto = d.grupo == Grupo::Produto](const Filtros& f, int&) {
    // products of a chosen collection take every date: no year asked
    if (produto && f.codCol) return QString();
    if (inicioDoAno(f.opcao(kAno).toString()).isValid()) return QString();
    return produto ? QStringLiteral("ERRO DE DATA - ANO INVÁLIDO - DIGITE O ANO E TECLE <ENTER>")
                   : QStringLiteral("ANO INVÁLIDO!!!");
  };
  // The descriptor is captured by copy and the document list by shared pointer, so both remain
  // valid when the window runs this later.
  decl.coleta = [d, documentos](const Filtros& f, Contexto& c) {
    Anual a = acompanhamento(c, f, opcoesDe(d, f.opcoes));
    // Each run replaces the list, so its holder sees the documents of the latest run. A caller
    // that does not want them passes a null pointer.
    if (documentos) *documentos = a.documentos;
    QVector<Linha> linhas;
    linhas.reserve(a.linhas.size());
    for (const LinhaAnual& l : a.linhas) linhas << linhaDe(l);
    return linhas;
  };
  decl.impresso = [d](const Tabela& t, const Cabecalho& c) { return relatorioAnual(d, t, c); };
  decl.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir}};
  decl.saidas = 0;
  decl.saidaSemLinhas = true;
  decl.textoCancela = QStringLiteral("Cancela Processo");
  decl.nomeArquivo = QStringLiteral("VendasAnual");
  decl.prefixoPdf = QStringLiteral("VenAnu_");
  return decl;
}

std::unique_ptr<report::Report> relatorioAnual(const DescritorAnual& d, const Tabela& t, const Cabecalho& c) {
  // Products print on upright A4 with two lines per row, value and share. The other reports print
  // on landscape A4 with three, the quantity being the third.
  const bool produtos = d.grupo == Grupo::Produto;
  auto r = std::make_unique<report::Report>(c.titulo);
  r->page().size = produtos ? report::Page::a4() : report::Page::a4Landscape();
  r->page().margins = {10, 10, 10, 10};
  // The year's column takes what the others leave of the width. Landscape: 297 - 20 = 277, less
  // 45, 12 and 12 x 16.5, leaves 22. Upright: 210 - 20 = 190, less 30, 9 and 12 x 10.5, leaves 25.
  // Widening a month by 1 therefore costs the total 12.
  const double util = r->page().size.width() - 20;
  // column lefts: description, share, twelve months, the year
  const double desc = produtos ? 30 : 45, perc = produtos ? 9 : 12, mes = produtos ? 10.5 : 16.5,
               tot = util - desc - perc - 12 * mes;
  // Left edge of month k, counted from 1. In landscape January starts at 57 and December at 238.5,
  // ending at 255, where the total begins.
  auto xMes = [&](int k) { return desc + perc + (k - 1) * mes; };
  const double xTot = desc + perc + 12 * mes;
  const double alto = produtos ? 3.2 : 3.8;
  const double figura = produtos ? 6.5 : 9;

  // The data band and the colouring rule below refer to this data set by name, so the three texts
  // must stay equal.
  auto& dados = r->addDataSet(QStringLiteral("frxDBDatasetCapPed"));
  QStringList campos;
  for (const Coluna& col : t.colunas) campos << col.campo;
  // Fields are named from the table's columns and the rows below are added by position, so both
  // must keep the table's order.
  dados.setFields(campos);
  for (const Linha& l : t.linhas) {
    QVariantList v;
    // Each cell is unpacked by the type it holds. An empty one still adds a blank, since skipping
    // it would shift the rest of the row to the left.
    for (const Valor& x : l) {
      if (const auto* s = std::get_if<QString>(&x)) v << *s;
      else if (const auto* m = std::get_if<core::Money>(&x)) v << m->toDouble();
      else if (const auto* n = std::get_if<double>(&x)) v << *n;
      else if (const auto* i = std::get_if<qint64>(&x)) v << *i;
      else v << QVariant();
    }
    dados.addRow(v);
  }

  // Returns the memo so that the caller can finish it. Fixed texts and names are then marked
  // literal; texts with bracketed fields are left unmarked so that the fields are filled in.
  auto memo = [](report::Band& b, const QString& nome, const QRectF& ret, const QString& texto,
                 const report::Font& f, report::HAlign al = report::HAlign::Left) -> report::Memo& {
    report::Memo& m = b.addMemo(nome, ret, texto);
    m.font = f;
    m.align = al;
    m.wordWrap = false;
    return m;
  };
  const report::Font fTitulo = report::Font::px(QStringLiteral("Tahoma"), 16, true);
  const report::Font fFirma = report::Font::px(QStringLiteral("Tahoma"), 13, true);
  const report::Font fCol = report::Font::px(QStringLiteral("Tahoma"), produtos ? 9 : 11, true);
  const report::Font fNum = report::Font::px(QStringLiteral("Tahoma"), figura);
  const report::Font fFil = report::Font::px(QStringLiteral("Tahoma"), 10);

  // the title: firm, report, manufacturer; the period and the filters right
  QStringList direita{periodoDe(c.opcoes)};
  // Filter texts and their types run in parallel. The manufacturer's is taken out because it has
  // its own place in the title, while the others are listed on the right.
  QString fabricante;
  for (int i = 0; i < c.filtros.size(); ++i) {
    if (c.tipos.value(i) == Filtro::Representada) fabricante = c.filtros[i];
    else direita << c.filtros[i];
  }
  // collections without a manufacturer repeat the report's name there
  if (d.grupo == Grupo::Colecao && fabricante == app::kSemFiltro) fabricante = d.tituloRelatorio;
  if (d.faturamento)
    direita << (c.opcoes.value(kPorVaFat).toBool() ? QStringLiteral("Valor do faturamento")
                                                    : QStringLiteral("Valor do pedido"));
  auto& titulo = r->title(std::max(22.0, 4.5 * direita.size() + 2));
  memo(titulo, QStringLiteral("NomeUsu"), {0, 0, util * 0.55, 6}, c.firma, fFirma).literal = true;
  memo(titulo, QStringLiteral("Memo3"), {0, 7, util * 0.55, 7}, d.tituloRelatorio, fTitulo).literal = true;
  memo(titulo, d.grupo == Grupo::Colecao ? QStringLiteral("NomRep") : QStringLiteral("NomRepRel"),
       {0, 15, util * 0.55, 5}, produtos ? QString() : fabricante, fFil)
      .literal = true;
  if (produtos) direita << fabricante;
  // Only the first three lines have names of their own; the following ones become FiltroRel3,
  // FiltroRel4 and so on.
  const QStringList nomes = {QStringLiteral("PeriodoRel"), QStringLiteral("FilCliR"), QStringLiteral("FilVenR")};
  for (int i = 0; i < direita.size(); ++i)
    memo(titulo, nomes.value(i, QStringLiteral("FiltroRel%1").arg(i)), {util * 0.55, 4.5 * i, util * 0.45, 4.5},
         direita[i], fFil, report::HAlign::Right)
        .literal = true;

  auto& cab = r->pageHeader(7);
  cab.addLine(QStringLiteral("Line1"), {0, 0, util, 0});
  memo(cab, QStringLiteral("Cabecalho"), {0, 1.5, desc, 5}, d.primeiraColuna, fCol).literal = true;
  memo(cab, QStringLiteral("CabPerc"), {desc, 1.5, perc, 5}, d.colunaPerc, fCol, report::HAlign::Right).literal = true;
  for (int k = 1; k <= 12; ++k)
    memo(cab, campo("CabMes", k), {xMes(k), 1.5, mes, 5}, kMeses[k - 1], fCol, report::HAlign::Right).literal = true;
  if (!produtos)
    memo(cab, QStringLiteral("CabTot"), {xTot, 1.5, tot, 5}, QStringLiteral("Totais"), fCol, report::HAlign::Right)
        .literal = true;

  const QString mascaraMes = produtos ? QStringLiteral("##,###,##0.00") : QStringLiteral("#####,##0.00");
  // The band is as high as its lines plus 1 for the rule: 3 x 3.8 + 1 = 12.4 in landscape, 2 x 3.2
  // + 1 = 7.4 for products.
  auto& linhas = r->addData(QStringLiteral("MasterData1"), QStringLiteral("frxDBDatasetCapPed"),
                            (produtos ? 2 : 3) * alto + 1);
  auto& nome = memo(linhas, QStringLiteral("DESCRICAO"), {0, 0, desc, alto}, QStringLiteral("[DESCRICAO]"), fNum);
  // Other memos stay on one line; a long description may wrap and grow downwards.
  nome.wordWrap = true;
  nome.stretch = true;
  memo(linhas, QStringLiteral("PECTOT"), {desc, 0, perc, alto}, QStringLiteral("[PecTot]"), fNum, report::HAlign::Right)
      .displayFormat = QStringLiteral("##0.00");
  for (int k = 1; k <= 12; ++k) {
    memo(linhas, campo("MemoV", k), {xMes(k), 0, mes, alto}, QStringLiteral("[V%1]").arg(k), fNum, report::HAlign::Right)
        .displayFormat = mascaraMes;
    // The share sits one line below its value, in the same month column.
    memo(linhas, campo("MemoP", k), {xMes(k), alto, mes, alto}, QStringLiteral("[P%1]").arg(k), fNum,
         report::HAlign::Right)
        .displayFormat = mascaraMes;
    // Products do not print the quantities, but the Q fields must remain in the data: the
    // colouring rule reads them for that report too.
    if (!produtos)
      memo(linhas, campo("MemoQ", k), {xMes(k), 2 * alto, mes, alto}, QStringLiteral("[Q%1]").arg(k), fNum,
           report::HAlign::Right)
          .displayFormat = QStringLiteral("#####,##0");
  }
  memo(linhas, QStringLiteral("VALTOT"), {xTot, 0, tot, alto}, QStringLiteral("[ValTot]"), fNum, report::HAlign::Right)
      .displayFormat = QStringLiteral("#####,##0.00");
  if (d.rotuloPercentual)
    memo(linhas, QStringLiteral("RotPerc"), {desc, alto, perc, alto}, QStringLiteral("%"), fNum, report::HAlign::Right)
        .literal = true;
  if (!produtos) {
    // Must agree with opcoesDe, where index 1 also means that orders are counted.
    const QString qtd = c.opcoes.value(kPorPedQtd).toInt() == 1 ? QStringLiteral("Qtd.ped.") : QStringLiteral("Qtd.pcs.");
    // The label needs more room than the share column has, so it starts 8 further left, from 37 to
    // 57 in landscape, and still ends where January begins.
    memo(linhas, QStringLiteral("Memo44"), {desc - 8, 2 * alto, perc + 8, alto}, qtd, fNum, report::HAlign::Right)
        .literal = true;
    memo(linhas, QStringLiteral("QTDTOT"), {xTot, 2 * alto, tot, alto}, QStringLiteral("[QtdTot]"), fNum,
         report::HAlign::Right)
        .displayFormat = QStringLiteral("#####,##0");
  }
  linhas.addLine(QStringLiteral("Regua"), {0, (produtos ? 2 : 3) * alto + 0.5, util, 0});

  // the sums are the frame's exact ones, printed as they stand
  auto& soma = r->summary(produtos ? 2 : 2 * alto + 3);
  soma.addLine(QStringLiteral("Line2"), {0, 0.5, util, 0});
  // The products' report closes with the rule alone, without sums.
  if (!produtos) {
    const Linha totais = t.totais();
    memo(soma, QStringLiteral("RotTotVal"), {0, 1, desc + perc, alto}, d.totalValores, fNum).literal = true;
    memo(soma, QStringLiteral("RotTotQtd"), {0, 1 + alto, desc + perc, alto}, QStringLiteral("Totais de peças:"), fNum)
        .literal = true;
    // Reads a total by column name and gives 0 when the cell does not hold Money. The result is a
    // double, which is used for the quantities only.
    auto numero = [&](const QString& c2) -> double {
      const Valor& v = totais[t.indice(c2)];
      if (const auto* m = std::get_if<core::Money>(&v)) return m->toDouble();
      return 0;
    };
    // Keeps the sum as Money up to the formatting, so the printed cents do not pass through
    // floating point.
    auto dinheiro = [&](const QString& c2) {
      const Valor& v = totais[t.indice(c2)];
      const auto* m = std::get_if<core::Money>(&v);
      return core::formatFloat(QStringLiteral("##,###,##0.00"), m ? *m : core::Money());
    };
    // The sums are already formatted text and are marked literal; the summary band computes
    // nothing itself.
    for (int k = 1; k <= 12; ++k) {
      memo(soma, campo("SomaV", k), {xMes(k), 1, mes, alto}, dinheiro(campo("V", k)), fNum, report::HAlign::Right)
          .literal = true;
      memo(soma, campo("SomaQ", k), {xMes(k), 1 + alto, mes, alto},
           core::formatFloat(QStringLiteral("##,###,##0"), numero(campo("Q", k))), fNum, report::HAlign::Right)
          .literal = true;
    }
    memo(soma, QStringLiteral("SomaValTot"), {xTot, 1, tot, alto}, dinheiro(QStringLiteral("ValTot")), fNum,
         report::HAlign::Right)
        .literal = true;
    memo(soma, QStringLiteral("SomaQtdTot"), {xTot, 1 + alto, tot, alto},
         core::formatFloat(QStringLiteral("##,###,##0"), numero(QStringLiteral("QtdTot"))), fNum, report::HAlign::Right)
        .literal = true;
  }

  auto& rodape = r->pageFooter(6);
  // Not marked literal, unlike the other fixed texts, because [Date] and the page numbers have to
  // be filled in when printing.
  memo(rodape, QStringLiteral("Impresso"), {0, 1, 80, 4}, QStringLiteral("Impresso em: [Date]"), fFil);
  memo(rodape, QStringLiteral("Pagina"), {util - 60, 1, 60, 4}, QStringLiteral("Pagina [Page] de [TotalPages#]"), fFil,
       report::HAlign::Right);

  // a month without sales prints red: its value by V, its quantity (the
  // share in the products' two lines) by Q
  r->onBeforePrint([produtos](report::Object& o, const report::PrintContext& ctx) {
    // Restricts the rule to the memos of the data rows; headings, totals and footer keep their
    // colour.
    if (o.kind() != report::Object::Kind::Memo || o.band() == nullptr || o.band()->kind() != report::BandKind::Data)
      return;
    QString campoZero;
    // The field comes from the memo's name by cutting the five letters of its prefix: "MemoV3"
    // gives "V3", and for products "MemoP7" gives "Q7". Renaming a monthly memo would silently end
    // its colouring.
    if (o.name.startsWith(QLatin1String("MemoV"))) campoZero = QLatin1Char('V') + o.name.mid(5);
    else if (o.name.startsWith(QLatin1String("MemoQ"))) campoZero = QLatin1Char('Q') + o.name.mid(5);
    else if (produtos && o.name.startsWith(QLatin1String("MemoP"))) campoZero = QLatin1Char('Q') + o.name.mid(5);
    else return;
    const bool zero = ctx.value(QStringLiteral("frxDBDatasetCapPed"), campoZero).toDouble() == 0;
    // Black is set explicitly because the same memo object serves row after row; otherwise one
    // empty month would leave the column red for the rows that follow.
    o.font.color = zero ? QColor(Qt::red) : QColor(Qt::black);
  });
  return r;
}

}  // namespace reports::vendas
