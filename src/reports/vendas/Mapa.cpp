/*
 * Gathers a customer by class table of pieces and lays it out as a landscape report. mapaVendas
 * reads the classes, then the order items, then the invoices, and folds them into one line per
 * customer. The coleta of declara147 turns those lines into the frame's rows and leaves the whole
 * Mapa in the shared ultimo. relatorioMapa takes only the classes and the logo from there, while
 * the printed rows and sums come from the frame's table, so the gathering has to run before the
 * printing.
 */
#include "reports/vendas/Mapa.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>

#include "app/FormBuilder.h"
#include "data/Consultas.h"
#include "data/Records.h"
#include "data/Session.h"
#include "platform/core/Format.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/pedidos/Comum.h"
#include "reports/vendas/Percorre.h"

namespace reports::vendas {

namespace {

// Stands in for the legend of a class column the manufacturer has no class for; the layout prints
// all 28 columns regardless.
const QString kNdf = QStringLiteral("Ndf");

// Column names and the fields printed from them are both built here, so "C" with 3 is "C3" in the
// table and in the report alike.
QString campoNumerado(const char* prefixo, int i) { return QString::fromLatin1(prefixo) + QString::number(i); }

}  // namespace

Mapa mapaVendas(Contexto& ctx, const Filtros& f) {
  Mapa m;
  QHash<int, int> posicao;  // class code -> position from 1
  {
    db::Query q(ctx.trans);
    q.prepare(QStringLiteral("select CODIGO, LEGENDA, DESCRICAO from CLASSE where REPRESENTADA = :REP order by CODIGO"));
    q.bind(QStringLiteral("REP"), f.codRep).exec();
    while (q.next()) {
      const data::Row r = data::Row::of(q);
      m.classes << ClasseMapa{r.toInt("CODIGO"), r.toText("LEGENDA"), r.toText("DESCRICAO")};
      // The size after appending is the position counted from 1. That leaves 0, which QHash
      // returns for a missing key, free to mean an unknown class.
      posicao.insert(m.classes.last().codigo, int(m.classes.size()));
    }
  }
  try {
    if (auto firma = data::consulta::firma(ctx.trans, data::Session::current().CodUS))
      m.logo = QImage::fromData(firma->toBlob("FIGURA"));
  } catch (const db::Error&) {
    // the map goes without the logo
  }

  QString colecao;
  // Orders are matched on the collection's description, not its code, so the code is translated
  // first. A code without a description becomes the text \x01 instead of an empty one, and the
  // condition on COLECAO is added all the same.
  if (f.codCol) colecao = pedidos::nomes(ctx, "LINHA", "DESCRICAO").value(f.codCol, QStringLiteral("\x01"));
  // the orders taken with their items, one statement
  QString sql = QStringLiteral(
      "select P.PEDIDO, P.CODIGOCLIENTE, C.NOME, I.CLASSE, I.QTDTOTAL, I.PRECOTOTAL from CAPPED P "
      "left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE left join IMPPED I on I.PEDIDO = P.PEDIDO "
      "where P.CODIGOFORNECEDOR = :REP and coalesce(P.BORDERO, 0) <= 2");
  Filtros semRep = f;
  // The statement already has its own condition on the manufacturer, bound as :REP. The copy
  // without it goes to both condicoes and liga, so text and bindings agree.
  semRep.codRep = 0;
  sql += pedidos::condicoes(semRep);
  if (f.codCol) sql += QStringLiteral(" and P.COLECAO = :COL");
  db::Query q(ctx.main);
  q.prepare(sql);
  q.bind(QStringLiteral("REP"), f.codRep);
  pedidos::liga(q, semRep);
  if (f.codCol) q.bind(QStringLiteral("COL"), colecao);
  // Filled from the orders and used to hand each invoice to its customer: NFPED is read through
  // ctx.trans, the orders through ctx.main, and the two are joined in memory.
  QHash<int, int> clienteDoPedido;
  QMap<int, LinhaMapa> porCliente;
  QSet<int> comLinha;
  percorre(ctx, q, [&](const data::Row& r) {
    const int cli = r.toInt("CODIGOCLIENTE");
    // The left join brings one row per item, or one with a null CLASSE for an order without items.
    // The order is noted before the class is tested, so its invoices count for the customer even
    // if none of its items do.
    clienteDoPedido.insert(r.toInt("PEDIDO"), cli);
    LinhaMapa& l = porCliente[cli];
    l.codCli = cli;
    l.nomCli = r.toText("NOME");
    if (r.isNull("CLASSE")) return;
    const int pos = posicao.value(r.toInt("CLASSE"));
    if (pos == 0) return;  // not one of the manufacturer's classes: counts nowhere
    const double qtd = r.toDouble("QTDTOTAL");
    // Pieces and value are added before the column limit is tested. An item of the 29th class
    // counts in these totals but in no column, so the columns can add up to less than Qtd.Pcs.
    l.qtdPed += qtd;
    l.valPed += r.toMoney("PRECOTOTAL");
    // Each item is rounded before it is added, halves away from zero: two items of 2.5 pieces give
    // 6 in the column and 5 in qtdPed.
    if (pos <= kColunasClasse) l.c[pos - 1] += qint64(std::llround(qtd));
    comLinha.insert(cli);
  });
  if (!clienteDoPedido.isEmpty()) {
    // The iterators may be dereferenced only because the hash is not empty. The range is wider
    // than needed: for orders 100 and 250 it also reads the invoices of 101, which the lookup
    // below drops.
    const auto [menor, maior] = std::minmax_element(clienteDoPedido.keyBegin(), clienteDoPedido.keyEnd());
    db::Query n(ctx.trans);
    n.prepare(QStringLiteral("select PEDIDO, QTDFAT, VALOR from NFPED where PEDIDO between :DE and :ATE"));
    n.bind(QStringLiteral("DE"), *menor).bind(QStringLiteral("ATE"), *maior);
    percorre(ctx, n, [&](const data::Row& r) {
      const auto it = clienteDoPedido.constFind(r.toInt("PEDIDO"));
      if (it == clienteDoPedido.constEnd()) return;
      // The line already exists, since the first pass created one for each order it noted.
      LinhaMapa& l = porCliente[*it];
      l.qtdFat += r.toDouble("QTDFAT");
      l.valFat += r.toMoney("VALOR");
    });
  }
  // Customers whose items all fell outside the manufacturer's classes have a line in the map but
  // not in comLinha, and are dropped here with their invoiced figures.
  for (const LinhaMapa& l : std::as_const(porCliente))
    if (comLinha.contains(l.codCli)) m.linhas << l;
  // The code breaks ties, so customers of the same name keep a definite order.
  std::sort(m.linhas.begin(), m.linhas.end(), [](const LinhaMapa& a, const LinhaMapa& b) {
    if (a.nomCli != b.nomCli) return a.nomCli < b.nomCli;
    return a.codCli < b.codCli;
  });
  return m;
}

namespace {

// The names are looked up again by relatorioMapa and the order is that of linhaDe: the customer,
// 28 classes, then ordered and invoiced figures, 33 cells in all.
QVector<Coluna> colunasMapa() {
  QVector<Coluna> c = {{QStringLiteral("NomCli"), QStringLiteral("Cliente"), Tipo::Texto, 50}};
  for (int i = 1; i <= kColunasClasse; ++i) c << Coluna{campoNumerado("C", i), campoNumerado("C", i), Tipo::Numero, 8, true, 0};
  c << Coluna{QStringLiteral("QTDPED"), QStringLiteral("Qtd.Pcs"), Tipo::Numero, 15, true, 0}
    << Coluna{QStringLiteral("VALPED"), QStringLiteral("Vl. Pedidos"), Tipo::Dinheiro, 25, true}
    << Coluna{QStringLiteral("QTDFAT"), QStringLiteral("Qtd.Fat."), Tipo::Numero, 15, true, 0}
    << Coluna{QStringLiteral("VALFAT"), QStringLiteral("Vl. Faturado"), Tipo::Dinheiro, 25, true};
  return c;
}

Linha linhaDe(const LinhaMapa& l) {
  Linha r{l.nomCli};
  for (const qint64 c : l.c) r << c;
  r << l.qtdPed << l.valPed << l.qtdFat << l.valFat;
  return r;
}

}  // namespace

Declaracao declara147(std::shared_ptr<Mapa> ultimo) {
  Declaracao d;
  d.numero = 147;
  d.titulo = QStringLiteral("Relatório mapa de vendas por coleção - 147");
  d.tituloRelatorio = QStringLiteral("Mapa de vendas por classe");
  d.periodo.presente = false;
  FiltroDecl col{Filtro::Colecao, QStringLiteral("FILTRAR COLEÇÃO ")};
  col.daRepresentada = true;
  col.nomeRotulo = QStringLiteral("FCol1");
  d.filtros = {{Filtro::Representada}, col, {Filtro::Cliente}, {Filtro::Vendedor}};
  d.colunas = colunasMapa();
  // codCol is 0 both before any choice and when all collections are wanted, so the label's text is
  // what tells them apart; the window clears it when it opens.
  d.antes = [](const Filtros& f, int&) {
    // the collection must be chosen, or all of them by "Desfazer"
    if (f.legendas.value(Filtro::Colecao).isEmpty()) return QStringLiteral("NÃO FOI SEELECIONADA NENHUMA COLEÇÃO");
    if (f.codRep == 0) return QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA E COLEÇÃO!!!!");
    return QString();
  };
  d.coleta = [ultimo](const Filtros& f, Contexto& c) {
    Mapa m = mapaVendas(c, f);
    QVector<Linha> linhas;
    for (const LinhaMapa& l : m.linhas) linhas << linhaDe(l);
    // The move comes after the rows are built, as it empties m. If mapaVendas throws, ultimo keeps
    // the previous map.
    if (ultimo) *ultimo = std::move(m);
    return linhas;
  };
  // Without a shared map the layout still works: it gets an empty Mapa, with every class shown as
  // Ndf and no logo.
  d.impresso = [ultimo](const Tabela& t, const Cabecalho& c) { return relatorioMapa(ultimo ? *ultimo : Mapa{}, t, c); };
  d.saidas = 0;
  d.botoes = {{QStringLiteral("SpeedButton2"), QStringLiteral("Processa"), Imprimir}};
  d.saidaSemLinhas = true;
  d.textoCancela = QStringLiteral("Cancela impressão");
  d.mensagemCancelado = QStringLiteral("PROCESSO Cancelado");
  d.nomeArquivo = QStringLiteral("MapaVendas");
  d.prefixoPdf = QStringLiteral("MapVen_");
  return d;
}

std::unique_ptr<report::Report> relatorioMapa(const Mapa& m, const Tabela& t, const Cabecalho& c) {
  auto r = std::make_unique<report::Report>(c.titulo);
  r->page().size = report::Page::a4Landscape();
  r->page().margins = {10, 10, 10, 10};
  // The printable width in millimetres: 297 of a landscape A4 less the two margins of 10.
  const double util = 277;
  // The value column takes what is left: 277 - 52 - 28 * 6.4 - 15 = 30.8. Widening the others or
  // adding classes narrows it.
  const double cliente = 52, classe = 6.4, qtd = 15, val = util - cliente - kColunasClasse * classe - qtd;
  auto xClasse = [&](int i) { return cliente + (i - 1) * classe; };
  const double xQtd = cliente + kColunasClasse * classe, xVal = xQtd + qtd;
  const report::Font fTit = report::Font::px(QStringLiteral("Tahoma"), 16, true);
  const report::Font fCab = report::Font::px(QStringLiteral("Tahoma"), 9, true);
  const report::Font fNum = report::Font::px(QStringLiteral("Tahoma"), 8);
  // For fixed texts. They are marked literal because names and descriptions come from the data and
  // may hold brackets, which elsewhere in this report enclose a field or variable.
  auto memo = [](report::Band& b, const QString& nome, const QRectF& ret, const QString& texto, const report::Font& f,
                 report::HAlign al = report::HAlign::Left) -> report::Memo& {
    report::Memo& x = b.addMemo(nome, ret, texto);
    x.font = f;
    x.align = al;
    x.wordWrap = false;
    x.literal = true;
    return x;
  };
  auto legenda = [&](int i) { return i <= m.classes.size() ? m.classes[i - 1].legenda : kNdf; };

  // title: logo, name, the filters chosen, the framed legend of the classes
  auto& titulo = r->title(50);
  auto& logo = titulo.addPicture(QStringLiteral("Logo"), {0, 0, 45, 18});
  logo.image = m.logo;
  memo(titulo, QStringLiteral("Titulo"), {50, 4, 120, 8}, c.titulo, fTit);
  const QStringList nomesFiltro = {QStringLiteral("FilRepR"), QStringLiteral("FilColR"), QStringLiteral("FilCliR"),
                                   QStringLiteral("FilVenR")};
  // Filters and memo names are paired by position and the shorter list ends the loop. A filter
  // left open prints as blank.
  for (int i = 0; i < c.filtros.size() && i < nomesFiltro.size(); ++i)
    memo(titulo, nomesFiltro[i], {util - 90, 4.0 * i, 90, 4}, c.filtros[i] == app::kSemFiltro ? QString() : c.filtros[i],
         fNum, report::HAlign::Right);
  auto& moldura = titulo.addRect(QStringLiteral("Moldura"), {0, 20, util, 29});
  moldura.frame = report::Frame::all();
  for (int i = 1; i <= kColunasClasse; ++i) {
    // The first 20 classes run down four columns of five; the last eight run across two more rows.
    // Class 7 lands in row 1, column 1, class 23 in row 5, column 2, and class 28 in row 6, column
    // 3, counting from 0.
    const int linha = i <= 20 ? (i - 1) % 5 : 5 + (i - 21) / 4;
    const int coluna = i <= 20 ? (i - 1) / 5 : (i - 21) % 4;
    const QString texto = i <= m.classes.size()
                              ? m.classes[i - 1].legenda + QStringLiteral(" - ") + m.classes[i - 1].descricao
                              : kNdf;
    memo(titulo, campoNumerado("Cr", i), {1 + coluna * (util / 4), 20.5 + linha * 4, util / 4 - 2, 4}, texto, fNum);
  }

  auto& cab = r->pageHeader(6);
  memo(cab, QStringLiteral("Cliente"), {0, 1, cliente, 4}, QStringLiteral("Cliente"), fCab);
  for (int i = 1; i <= kColunasClasse; ++i)
    memo(cab, campoNumerado("T", i), {xClasse(i), 1, classe, 4}, legenda(i), fCab, report::HAlign::Right);
  memo(cab, QStringLiteral("CabQtd"), {xQtd, 1, qtd, 4}, QStringLiteral("Qtd.Pcs"), fCab, report::HAlign::Right);
  memo(cab, QStringLiteral("CabVal"), {xVal, 1, val, 4}, QStringLiteral("Vl. Pedidos"), fCab, report::HAlign::Right);
  cab.addLine(QStringLiteral("Line1"), {0, 5.8, util, 0});

  // the rows as the frame's texts; the sums its exact ones
  dadosComoTexto(*r, QStringLiteral("TCliCla"), t);
  // The band is tall enough for two lines of 4: the ordered figures above and the invoiced ones
  // below, in the same two columns.
  auto& linhas = r->addData(QStringLiteral("MasterData1"), QStringLiteral("TCliCla"), 8.5);
  // The counterpart of memo for data: the name in brackets refers to a field of the row, so
  // literal is not set here.
  auto texto = [&](report::Band& b, const QString& nome, const QRectF& ret, const QString& c2,
                   report::HAlign al = report::HAlign::Right) {
    report::Memo& x = b.addMemo(nome, ret, QStringLiteral("[%1]").arg(c2));
    x.font = fNum;
    x.align = al;
    x.wordWrap = false;
  };
  texto(linhas, QStringLiteral("NomCli"), {0, 0, cliente, 4}, QStringLiteral("NomCli"), report::HAlign::Left);
  for (int i = 1; i <= kColunasClasse; ++i) texto(linhas, campoNumerado("MemoC", i), {xClasse(i), 0, classe, 4}, campoNumerado("C", i));
  texto(linhas, QStringLiteral("MemoQtdPed"), {xQtd, 0, qtd, 4}, QStringLiteral("QTDPED"));
  texto(linhas, QStringLiteral("MemoValPed"), {xVal, 0, val, 4}, QStringLiteral("VALPED"));
  texto(linhas, QStringLiteral("MemoQtdFat"), {xQtd, 4, qtd, 4}, QStringLiteral("QTDFAT"));
  texto(linhas, QStringLiteral("MemoValFat"), {xVal, 4, val, 4}, QStringLiteral("VALFAT"));
  linhas.addLine(QStringLiteral("Regua"), {0, 8.2, util, 0});

  const Linha somas = t.totais();
  auto inteiro = [&](const QString& c2) -> double {
    const Valor& v = somas[t.indice(c2)];
    if (const auto* i = std::get_if<qint64>(&v)) return double(*i);
    if (const auto* x = std::get_if<core::Money>(&v)) return x->toDouble();
    return 0;
  };
  // The sum stays Money up to the formatting, without passing through a double.
  auto dinheiro = [&](const QString& c2) {
    const auto* x = std::get_if<core::Money>(&somas[t.indice(c2)]);
    return core::formatFloat(QStringLiteral("##,###,##0.00"), x ? *x : core::Money());
  };
  auto& soma = r->summary(22);
  memo(soma, QStringLiteral("RotClasses"), {0, 1, cliente, 4}, QStringLiteral("Totais nas classes:"), fCab);
  // The legends are repeated over the sums at the same x as in the page header, so each sum stands
  // under its own column.
  for (int i = 1; i <= kColunasClasse; ++i) {
    memo(soma, campoNumerado("NT", i), {xClasse(i), 1, classe, 4}, legenda(i), fCab, report::HAlign::Right);
    memo(soma, campoNumerado("SomaC", i), {xClasse(i), 5, classe, 4}, core::formatFloat(QStringLiteral("#,##0"), inteiro(campoNumerado("C", i))),
         fNum, report::HAlign::Right);
  }
  memo(soma, QStringLiteral("RotPedidos"), {0, 11, 60, 4}, QStringLiteral("Total nos pedidos:"), fCab);
  memo(soma, QStringLiteral("SomaQtdPed"), {60, 11, 30, 4},
       core::formatFloat(QStringLiteral("##,###,##0"), inteiro(QStringLiteral("QTDPED"))), fNum, report::HAlign::Right);
  memo(soma, QStringLiteral("SomaValPed"), {90, 11, 35, 4}, dinheiro(QStringLiteral("VALPED")), fNum,
       report::HAlign::Right);
  memo(soma, QStringLiteral("RotFaturados"), {0, 16, 60, 4}, QStringLiteral("Total nos faturados:"), fCab);
  memo(soma, QStringLiteral("SomaQtdFat"), {60, 16, 30, 4},
       core::formatFloat(QStringLiteral("##,###,##0"), inteiro(QStringLiteral("QTDFAT"))), fNum, report::HAlign::Right);
  memo(soma, QStringLiteral("SomaValFat"), {90, 16, 35, 4}, dinheiro(QStringLiteral("VALFAT")), fNum,
       report::HAlign::Right);

  auto& rodape = r->pageFooter(6);
  // The footer bypasses memo because [Date], [Page] and [TotalPages#] have to be replaced when
  // printing, not shown as typed.
  rodape.addMemo(QStringLiteral("Impresso"), {0, 1, 80, 4}, QStringLiteral("Impresso em: [Date]")).font = fNum;
  auto& pag = rodape.addMemo(QStringLiteral("Pagina"), {util - 60, 1, 60, 4}, QStringLiteral("Pagina [Page] de [TotalPages#]"));
  pag.font = fNum;
  pag.align = report::HAlign::Right;
  return r;
}

}  // namespace reports::vendas
