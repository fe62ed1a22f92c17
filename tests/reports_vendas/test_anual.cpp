// The annual follow-ups: the year grid of each grouping over a small year
// of orders, the report read back, the window's refusals and list.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Fixture.h"
#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/vendas/Anuais.h"
#include "reports/vendas/RepIteDetAnuais.h"

using namespace reports;
using namespace reports::vendas;

namespace {

// Every test gets a small hand-made order book: SetUp writes the rows, roda runs one grouping for
// one year, and resumo turns the rows into strings that can be compared at a glance. The expected
// figures below are all worked out from the orders, items and invoices in SetUp, so changing one
// of those rows changes several tests at once.
class Anuais : public testvendas::Base {
 protected:
  void SetUp() override {
    // The base fixture has to be set up first, since every row below is written through its
    // helpers.
    Base::SetUp();
    representada(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    representada(2, QStringLiteral("BETA"), QStringLiteral("B"));
    linha("REGIAO", {{"CODIGO", 1}, {"DESCRICAO", "SUL"}});
    linha("REGIAO", {{"CODIGO", 2}, {"DESCRICAO", "NORTE"}});
    linha("GRUCLI", {{"CODIGO", 7}, {"DESCRICAO", "REDE"}});
    // ATIVADO 0 marks the active salesperson: the active-only case keeps ANA and drops BIA, who
    // has 1.
    linha("VENDEDOR", {{"CODIGO", 1}, {"NOME", "ANA"}, {"ATIVADO", 0}});
    linha("VENDEDOR", {{"CODIGO", 2}, {"NOME", "BIA"}, {"ATIVADO", 1}});
    linha("LINHA", {{"CODIGO", 1}, {"DESCRICAO", "VERÃO"}, {"REPRESENTADA", 1}});
    // The apostrophe is deliberate: collection names must survive being matched against the
    // orders, and one case filters by this very collection.
    linha("LINHA", {{"CODIGO", 2}, {"DESCRICAO", "INVERNO D'OURO"}, {"REPRESENTADA", 2}});
    for (int c : {10, 11, 12}) cliente(c, QStringLiteral("CLIENTE %1").arg(c), QStringLiteral("c@x.com"));
    // 10 and 11: SUL, SP, group 7; 12: NORTE, RJ, no group
    exec(main(), QStringLiteral("update CLIENTE set CODIGOREGIAO = 1, CODGRU = 7 where CODIGO in (10, 11)"));
    exec(main(), QStringLiteral("update CLIENTE set CODIGOREGIAO = 2, UF = 'RJ' where CODIGO = 12"));
    const QString verao = QStringLiteral("VERÃO"), inverno = QStringLiteral("INVERNO D'OURO");
    // Orders 1 and 2 make ALFA's March: 1000 + 200 = 1.200,00 with 10 + 4 = 14 pieces. The last
    // two numbers, 50 and 30, are the IPI and ST taken off in one case, leaving 920 + 200 =
    // 1.120,00.
    pedido({1, 10, 1, 1, QDate(2024, 3, 5), 1000, 10, verao, 0, 50, 30});
    // This order has no items, so a class filter leaves it with 0 pieces while its value of 200
    // still counts.
    pedido({2, 11, 1, 1, QDate(2024, 3, 20), 200, 4, verao, 2});
    // The last day of the year must still fall in December; with ALFA's 1200 it makes a year of
    // 1600, of which this is 25%.
    pedido({3, 12, 2, 2, QDate(2024, 12, 31), 400, 2, inverno, 1});
    pedido({4, 12, 2, 2, QDate(2024, 6, 1), 999, 1, inverno, 3});  // cancelled
    pedido({5, 12, 2, 2, QDate(2025, 1, 1), 50, 1, inverno});       // next year
    // The value is zero but the pieces are not, so 2023 yields a row whose total cannot serve as a
    // divisor.
    pedido({6, 10, 1, 1, QDate(2023, 6, 1), 0, 3, verao});          // a year of nothing
    // Items of order 1 split its 10 pieces and 1000 into 4 of class 5 and 6 of class 6.
    item(1, 1, 1, 5, QStringLiteral("P1"), 4, 400);
    item(1, 2, 1, 6, QStringLiteral("P2"), 6, 600);
    item(3, 1, 2, 5, QStringLiteral("P1"), 2, 400);
    // This item belongs to the cancelled order, yet the product grouping counts it: P2 reaches 600
    // + 999 = 1599 against P1's 400 + 400 = 800.
    item(4, 1, 2, 6, QStringLiteral("P2"), 1, 999);
    item(5, 1, 2, 5, QStringLiteral("P1"), 1, 50);
    // Two invoices of order 1 in different months: by billing, each month shows its own invoice
    // value but the order's full 10 pieces.
    nota(QStringLiteral("77"), 1, QDate(2024, 4, 2), 500);
    nota(QStringLiteral("78"), 1, QDate(2024, 5, 2), 300);
    // Its order is from 2024, so only the invoice date keeps it out of the 2024 billing.
    nota(QStringLiteral("79"), 3, QDate(2025, 1, 5), 400);  // next year
    nota(QStringLiteral("80"), 4, QDate(2024, 6, 2), 999);  // a cancelled order's
  }
  // Runs one grouping on copies of the filters and options, so a test can reuse its own f and o.
  // The grupo argument overrides whatever group the options carry.
  Anual roda(Grupo g, Filtros f = {}, OpcoesAnual o = {}) {
    o.grupo = g;
    // An empty year means 2024 here; a test wanting another year, or "0" for every year, must set
    // it.
    if (o.ano.isEmpty()) o.ano = QStringLiteral("2024");
    Contexto c = contexto();
    return acompanhamento(c, f, o);
  }
  // "key/name total: month=value ..." per row in print order, with the share
  static QStringList resumo(const Anual& a) {
    QStringList out;
    for (const LinhaAnual& l : a.linhas) {
      // Code and description go in with one call, which replaces both markers in a single pass;
      // the last percent sign is literal.
      QString s = QStringLiteral("%1/%2 %3%").arg(l.codigo, l.descricao).arg(l.pecTot, 0, 'f', 2);
      // A month is written if either its value or its quantity is non-zero. That is why the
      // zero-value order of 2023 still shows as "6=0,00x3", and why a wrongly filled month cannot
      // go unnoticed.
      for (int k = 0; k < 12; ++k)
        if (l.v[k] != core::Money() || l.q[k] != 0)
          s += QStringLiteral(" %1=%2x%3").arg(k + 1).arg(dinheiro(l.v[k])).arg(l.q[k]);
      out << s;
    }
    return out;
  }
};

// Each grouping with its options and filters against hand-made figures.
TEST_F(Anuais, YearGridPerGroupingOptionAndFilter) {
  // One run of the grid: ajusta changes default filters and options in place, and esperado lists
  // the rows in print order.
  struct Caso {
    const char* nome;
    Grupo grupo;
    std::function<void(Filtros&, OpcoesAnual&)> ajusta;
    std::vector<const char*> esperado;
  };
  // For the cases that run with the defaults, since ajusta is called without checking that it is
  // set.
  auto nada = [](Filtros&, OpcoesAnual&) {};
  // Rows are expected largest share first, so customer 12 with 25% stands before customer 11 with
  // 12.5%. Group 7 comes out under code 1000006, clear of the customer codes used here. With class
  // 5 and manufacturer 1, customer 10 keeps the value 1000 but only 4 pieces: 1000 / 1200 =
  // 83.33%. In the every-year case, January 2025 joins the 2024 months: P1 has 400 + 50 = 450 of
  // 1449, or 31.06%.
  const QVector<Caso> casos = {
      {"manufacturers: March only, 300/100 giving 75/25", Grupo::Representada, nada,
       {"1/ALFA 75.00% 3=1.200,00x14", "2/BETA 25.00% 12=400,00x2"}},
      {"without IPI and ST: 1000 - 50 - 30", Grupo::Representada, [](Filtros&, OpcoesAnual& o) { o.semIpiSt = true; },
       {"1/ALFA 73.68% 3=1.120,00x14", "2/BETA 26.32% 12=400,00x2"}},
      {"orders counted, not pieces", Grupo::Representada, [](Filtros&, OpcoesAnual& o) { o.porPedidos = true; },
       {"1/ALFA 75.00% 3=1.200,00x2", "2/BETA 25.00% 12=400,00x1"}},
      {"by billing month, an order billed twice", Grupo::Representada,
       [](Filtros&, OpcoesAnual& o) { o.faturamento = true; }, {"1/ALFA 100.00% 4=500,00x10 5=300,00x10"}},
      {"by billing, one per invoice", Grupo::Representada,
       [](Filtros&, OpcoesAnual& o) { o.faturamento = o.porPedidos = true; }, {"1/ALFA 100.00% 4=500,00x1 5=300,00x1"}},
      {"billing keeps the state filter", Grupo::Representada,
       [](Filtros& f, OpcoesAnual& o) { o.faturamento = true; f.uf = QStringLiteral("RJ"); }, {}},
      {"region of the customer", Grupo::Representada, [](Filtros& f, OpcoesAnual&) { f.codReg = 2; },
       {"2/BETA 100.00% 12=400,00x2"}},
      {"state of the customer", Grupo::Representada, [](Filtros& f, OpcoesAnual&) { f.uf = QStringLiteral("SP"); },
       {"1/ALFA 100.00% 3=1.200,00x14"}},
      {"a year of zero values: every share 0", Grupo::Representada,
       [](Filtros&, OpcoesAnual& o) { o.ano = QStringLiteral("2023"); }, {"1/ALFA 0.00% 6=0,00x3"}},
      {"customers one by one", Grupo::Cliente, nada,
       {"10/CLIENTE 10 62.50% 3=1.000,00x10", "12/CLIENTE 12 25.00% 12=400,00x2", "11/CLIENTE 11 12.50% 3=200,00x4"}},
      {"customers by group", Grupo::Cliente, [](Filtros&, OpcoesAnual& o) { o.grupos = true; },
       {"1000006/REDE-(GRUPO) 75.00% 3=1.200,00x14", "12/CLIENTE 12 25.00% 12=400,00x2"}},
      {"customers' pieces of a class, the whole value", Grupo::Cliente,
       [](Filtros& f, OpcoesAnual&) { f.classes = {5}; f.codRep = 1; },
       {"10/CLIENTE 10 83.33% 3=1.000,00x4", "11/CLIENTE 11 16.67% 3=200,00x0"}},
      {"regions", Grupo::Regiao, nada, {"1/SUL 75.00% 3=1.200,00x14", "2/NORTE 25.00% 12=400,00x2"}},
      {"collections", Grupo::Colecao, nada, {"1/VERÃO 75.00% 3=1.200,00x14", "2/INVERNO D'OURO 25.00% 12=400,00x2"}},
      {"a collection with an apostrophe", Grupo::Colecao, [](Filtros& f, OpcoesAnual&) { f.codCol = 2; },
       {"2/INVERNO D'OURO 100.00% 12=400,00x2"}},
      {"salespeople", Grupo::Vendedor, nada, {"1/ANA 75.00% 3=1.200,00x14", "2/BIA 25.00% 12=400,00x2"}},
      {"active salespeople only", Grupo::Vendedor, [](Filtros&, OpcoesAnual& o) { o.vendedoresAtivos = true; },
       {"1/ANA 100.00% 3=1.200,00x14"}},
      {"products: items, the cancelled order's too", Grupo::Produto, nada,
       {"P2/PRODUTO P2 -P2 66.65% 3=600,00x6 6=999,00x1", "P1/PRODUTO P1 -P1 33.35% 3=400,00x4 12=400,00x2"}},
      {"products of a class", Grupo::Produto, [](Filtros& f, OpcoesAnual&) { f.classes = {5}; },
       {"P1/PRODUTO P1 -P1 100.00% 3=400,00x4 12=400,00x2"}},
      {"products of a collection, every year", Grupo::Produto,
       [](Filtros& f, OpcoesAnual& o) { f.codCol = 2; o.ano = QStringLiteral("0"); },
       {"P2/PRODUTO P2 -P2 68.94% 6=999,00x1", "P1/PRODUTO P1 -P1 31.06% 1=50,00x1 12=400,00x2"}},
  };
  for (const Caso& c : casos) {
    // Fresh filters and options for each case, so no setting leaks into the next one.
    Filtros f;
    OpcoesAnual o;
    c.ajusta(f, o);
    QStringList esperado;
    // The literals hold accented names such as VERÃO, hence the UTF-8 decoding.
    for (const char* e : c.esperado) esperado << QString::fromUtf8(e);
    // Comparing whole lists also catches extra rows, missing rows and a wrong order; the case name
    // tells which one failed.
    EXPECT_EQ(resumo(roda(c.grupo, f, o)), esperado) << c.nome;
  }
}

// Month shares add to 100 in a row, shares of the whole to 100 over the
// rows, and the print order runs down from 99,999,999 for the smallest.
TEST_F(Anuais, SharesAndPrintOrder) {
  // P2 comes first with 1599 of 2399 and P1 second with 800.
  const Anual a = roda(Grupo::Produto);
  ASSERT_EQ(a.linhas.size(), 2);
  double meses = 0;
  // For P2 the months are 600 / 1599 and 999 / 1599, about 37.52 and 62.48.
  for (const double p : a.linhas[0].p) meses += p;
  EXPECT_NEAR(meses, 100, 1e-9);
  EXPECT_NEAR(a.linhas[0].pecTot + a.linhas[1].pecTot, 100, 1e-9);
  // With two rows the larger gets 99999998 and the smaller 99999999, so ascending order prints the
  // larger first.
  EXPECT_EQ(a.linhas[0].ordena, 99999998);
  EXPECT_EQ(a.linhas[1].ordena, 99999999);
  EXPECT_EQ(a.linhas[0].valTot, core::Money::fromInt(1599));
  // a row of year value zero keeps month shares of zero
  const Anual zero = roda(Grupo::Representada, {}, {Grupo::Representada, QStringLiteral("2023")});
  // The row must exist even though its value is zero, or the loop below would check nothing.
  ASSERT_EQ(zero.linhas.size(), 1);
  // An unguarded 0 / 0 in doubles gives NaN, which is not equal to 0 and would fail here.
  for (const double p : zero.linhas[0].p) EXPECT_EQ(p, 0);
}

// The documents taken: the manufacturers' counted orders with month and
// value, by billing the invoices, the others every order let through.
TEST_F(Anuais, DocumentsTaken) {
  // Each entry is order, month and value. Order 4 is absent as cancelled, 5 and 6 because they
  // belong to other years.
  EXPECT_EQ(roda(Grupo::Representada).documentos,
            (QStringList{QStringLiteral("1;3;1000"), QStringLiteral("2;3;200"), QStringLiteral("3;12;400")}));
  OpcoesAnual o;
  o.faturamento = true;
  // By billing, the entry holds order, billing month, invoice, its date and its value, so order 1
  // appears once per invoice.
  EXPECT_EQ(roda(Grupo::Representada, {}, o).documentos,
            (QStringList{QStringLiteral("1;4;77;02/04/2024;500"), QStringLiteral("1;5;78;02/05/2024;300")}));
  Filtros f;
  f.uf = QStringLiteral("RJ");  // listed before the state drops them
  // Here the entries are bare order numbers. Orders 1 and 2 are from SP customers and give no row
  // under this filter, yet they remain in the list.
  EXPECT_EQ(roda(Grupo::Cliente, f).documentos,
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// The check made before a run returns the message to show, or an empty string to go ahead. Regions
// (157) and products (97) word their refusal differently, and only products accept year "0", here
// with a collection chosen.
TEST_F(Anuais, YearRefusedBeforeTheRun) {
  const Declaracao d = declaraAnual(descritor(157));
  const Declaracao p = declaraAnual(descritor(97));
  // The two expected results are the short marks "ANO" and "DATA", or empty for an accepted year.
  struct Caso {
    const char* ano;
    int codCol;
    const char* regioes;
    const char* produtos;
  };
  const QString invalido = QStringLiteral("ANO INVÁLIDO!!!");
  const QString data = QStringLiteral("ERRO DE DATA - ANO INVÁLIDO - DIGITE O ANO E TECLE <ENTER>");
  // A year must have four digits: "24" is too short and "202400" too long.
  for (const Caso& c : {Caso{"", 0, "ANO", "DATA"}, Caso{"24", 0, "ANO", "DATA"}, Caso{"202400", 0, "ANO", "DATA"},
                        Caso{"2024", 0, "", ""}, Caso{"0", 2, "ANO", ""}}) {
    Filtros f;
    f.opcoes.insert(kAno, QString::fromLatin1(c.ano));
    f.codCol = c.codCol;
    // Turns a mark into its full message; anything else becomes the empty string, meaning not
    // refused.
    auto esperado = [&](const char* e) {
      return QString::fromLatin1(e) == QLatin1String("ANO") ? invalido
             : QString::fromLatin1(e) == QLatin1String("DATA") ? data
                                                                 : QString();
    };
    // Declared inside the loop so that each case starts again from printing as the requested
    // output.
    int saidas = Imprimir;
    EXPECT_EQ(d.antes(f, saidas), esperado(c.regioes)) << c.ano;
    EXPECT_EQ(p.antes(f, saidas), esperado(c.produtos)) << c.ano;
  }
}

// The printed report: three lines per row in share order, the exact sums,
// the quantity label; zero months in red, the others black.
TEST_F(Anuais, ReportLinesSumsAndZeroMonthsInRed) {
  const DescritorAnual d = descritor(157);
  Tabela t{colunasAnuais(), {}};
  // The loop runs over a member of the temporary result, which C++ keeps alive until the loop
  // ends. The rows go in as delivered, already in share order.
  for (const LinhaAnual& l : roda(Grupo::Regiao).linhas) t.linhas << linhaDe(l);
  Cabecalho c;
  c.titulo = d.tituloRelatorio;
  c.firma = QStringLiteral("REPRESENTAÇÕES ÁVILA");
  // Captions and the kinds in tipos go by position: the fifth, empty here, belongs to the state.
  c.filtros = {app::kSemFiltro, app::kSemFiltro, app::kSemFiltro, app::kSemFiltro, QString()};
  c.tipos = {Filtro::Representada, Filtro::Cliente, Filtro::Vendedor, Filtro::Regiao, Filtro::Estado};
  // The report derives its period from this year: "2024" prints as 01/01/2024 A 31/12/2024.
  c.opcoes.insert(kAno, QStringLiteral("2024"));
  // Only the header gets this option; the rows above were run counting pieces. It is there for the
  // "Qtd.ped." label.
  c.opcoes.insert(kPorPedQtd, 1);
  auto r = relatorioAnual(d, t, c);
  const QString arquivo = inst.file(QStringLiteral("anual.pdf"));
  QString erro;
  ASSERT_TRUE(gravaPdf(*r, arquivo, &erro)) << erro.toStdString();
  const QString texto = reporttest::pdfText(arquivo);
  // The texts are compared letter for letter. Among the sums, 1.600,00 is SUL's 1.200,00 plus
  // NORTE's 400,00.
  for (const char* s : {"REPRESENTAÇÕES ÁVILA", "Vendas anual das regiões", "01/01/2024 A 31/12/2024", "Região",
                        "Per.", "Jan.", "Dez.", "Totais", "Qtd.ped.", "Valot total:", "Totais de peças:", "1.600,00",
                        "1.200,00", "75,00", "100,00"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
  EXPECT_LT(texto.indexOf(QStringLiteral("SUL")), texto.indexOf(QStringLiteral("NORTE")));

  // SUL sold in March only: its March value black, January's red
  ASSERT_TRUE(r->prepare(&erro)) << erro.toStdString();
  // Both start as invalid colours, which differ from black and red, so a text never found fails
  // the checks below.
  QColor marco, janeiro;
  for (const report::Item& i : r->document().page(0).items) {
    // The first match is kept, because the same amount shows again in the totals. Whole texts are
    // compared, as "0,00" is also the tail of "400,00".
    if (i.plainText() == QStringLiteral("1.200,00") && !marco.isValid()) marco = i.color;
    if (i.plainText() == QStringLiteral("0,00") && !janeiro.isValid()) janeiro = i.color;
  }
  EXPECT_EQ(marco, QColor(Qt::black));
  EXPECT_EQ(janeiro, QColor(Qt::red));

  // a year without rows still prints its title, headings and zero sums
  t.linhas.clear();
  // The header is unchanged, so only the missing rows can make a difference.
  auto vazio = relatorioAnual(d, t, c);
  ASSERT_TRUE(gravaPdf(*vazio, arquivo, &erro));
  const QString v = reporttest::pdfText(arquivo);
  EXPECT_TRUE(v.contains(QStringLiteral("Valot total:")));
  EXPECT_TRUE(v.contains(QStringLiteral("0,00")));

  // products: portrait, no quantity line
  const DescritorAnual p = descritor(97);
  Tabela tp{colunasAnuais(), {}};
  for (const LinhaAnual& l : roda(Grupo::Produto).linhas) tp.linhas << linhaDe(l);
  c.tipos = {Filtro::Representada, Filtro::Cliente, Filtro::Vendedor, Filtro::Colecao, Filtro::Classe, Filtro::Estado};
  auto rp = relatorioAnual(p, tp, c);
  // Portrait means the page is narrower than it is high.
  EXPECT_LT(rp->page().size.width(), rp->page().size.height());
  ASSERT_TRUE(gravaPdf(*rp, arquivo, &erro));
  const QString tx = reporttest::pdfText(arquivo);
  EXPECT_TRUE(tx.contains(QStringLiteral("Porduto")));
  EXPECT_TRUE(tx.contains(QStringLiteral("PRODUTO P2 -P2")));
  // The header still has the quantity option set, so the label must be left out by the product
  // report itself.
  EXPECT_FALSE(tx.contains(QStringLiteral("Qtd.p")));
}

// The window: the year typed, the report previewed, the orders listed
// when asked; a bad year refused before anything runs.
TEST_F(Anuais, WindowPrintsAndListsTheOrders) {
  TRepForDet160 w;
  // The window lives on the stack; deleting itself on close would free memory that is not on the
  // heap.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  // Widgets are looked up by object name, so renaming one of them breaks this loop.
  for (const char* nome : {"Edit1", "FilRep", "FilCli", "FilVen", "FilCol", "Uf", "SemIpiSt", "PorPedQtd", "Ver",
                           "CBVen", "Executa2", "CancelaProcesso", "Memo1"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  // The lookup gives a null pointer for an unknown name, hence the assertion before its text is
  // read.
  QPushButton* imprime = w.Botoes.value(QStringLiteral("Executa2"));
  ASSERT_NE(imprime, nullptr);
  EXPECT_EQ(imprime->text(), QStringLiteral("IMPRIMIR RELATÓRIO"));
  w.Edit1->setText(QStringLiteral("24"));
  // The refusal shows twice: the call returns false and the message reaches the recorded dialogs.
  EXPECT_FALSE(w.executa(Imprimir));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("ANO INVÁLIDO!!!"));

  w.Edit1->setText(QStringLiteral("2024"));
  // This option makes the window list the orders it took, checked further down in Memo1.
  qobject_cast<QCheckBox*>(w.Opcoes.value(kVer))->setChecked(true);
  const QString previa = previaDe(w, imprime);
  EXPECT_TRUE(previa.contains(QStringLiteral("Vendas anual por vendedor"))) << previa.toStdString();
  EXPECT_LT(previa.indexOf(QStringLiteral("ANA")), previa.indexOf(QStringLiteral("BIA")));
  EXPECT_TRUE(w.Memo1->isVisible());
  // One order number per line: the three uncancelled orders of 2024.
  EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("1\n2\n3"));

  // a year without orders previews the empty report, no "nothing found"
  w.Edit1->setText(QStringLiteral("2030"));
  const QString vazio = previaDe(w, imprime);
  EXPECT_TRUE(vazio.contains(QStringLiteral("Valot total:")));
}

// The class filter asks for a manufacturer first.
TEST_F(Anuais, ClassNeedsAManufacturer) {
  TRepForDet130 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  // No manufacturer is set yet, so the click must end in a message and leave the class list empty.
  w.linha(Filtro::Classe)->button->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("VC DEVE SELECIONAR UMA REPRESENTADA!!!"));
  EXPECT_TRUE(w.Classes.isEmpty());
  // with one, the class and collection lookups list that manufacturer's
  w.CodRep = 1;
  // Collects the manufacturer each lookup dialog was given, in the order they open.
  QList<int> dadas;
  // Answers every dialog with 0, the rejected result, so nothing is picked and the test does not
  // wait for a user.
  dlg.onModal = [&](QDialog* d) {
    dadas << d->property("CodRep").toInt();
    return 0;
  };
  w.linha(Filtro::Classe)->button->click();
  w.linha(Filtro::Colecao)->button->click();
  // Two entries prove that both lookups opened, each with manufacturer 1.
  EXPECT_EQ(dadas, (QList<int>{1, 1}));
}

}  // namespace

// A plain test without the fixture: it needs no rows, only the window numbers in the registry.
TEST(MenuVendasAnuais, WindowsRegistered) {
  for (const int n : {97, 124, 130, 157, 158, 160}) EXPECT_TRUE(app::WindowRegistry::instance().has(n)) << n;
}
