// Products per customer (126), product share (074) and customer share
// (127): what counts, the sums and shares by hand, the ranks; their sheets
// read back.
#include <QRegularExpression>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "platform/ui/Fields.h"

#include "Fixture.h"
#include "excel/Abridor.h"
#include "reports/analises/ParticipacaoClientes.h"
#include "reports/analises/ListaPrecos.h"
#include "reports/analises/Produtos.h"
#include "reports/analises/RepIteDet091.h"
#include "reports/analises/RepIteDet120.h"
#include "reports/analises/RepIteDet074.h"
#include "reports/analises/RepIteDet126.h"
#include "reports/analises/RepIteDet127.h"

using namespace analisestest;
using namespace reports::analises;
using namespace Qt::StringLiterals;

namespace {

// Fixture for the product and customer share tests. On top of the base data it loads one set of
// orders and items, and the expected figures in the tests are worked out by hand from those rows,
// so a change to pedidos() or itens() moves totals, shares and ranks together.
class Produtos : public Analises {
 protected:
  void SetUp() override {
    // The override hides the base set-up, so it has to be called explicitly. It comes before
    // pedidos() and itens(), and the orders come before the items that belong to them.
    Analises::SetUp();
    pedidos();
    itens();
  }
  // Returns a fresh filter with only the March 2024 period set. Tests call it again to drop the
  // customer, manufacturer or options of an earlier question, so nothing leaks from one query into
  // the next.
  static Filtros marco() {
    Filtros f;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    return f;
  }
  // "code qty value share others" per row, the share with two decimals
  QStringList participacao(const Filtros& f) {
    // Columns are read by position and not in table order: quantity is column 4 and value column
    // 3. A column added to 074 ahead of column 6 would shift these strings, so the indexes here
    // must follow the declaration.
    const Tabela t = roda(TRepForDet074::declara(), f);
    QStringList out;
    for (int l = 0; l < t.linhas.size(); ++l)
      out << QStringList{t.texto(l, 0), t.texto(l, 4), t.texto(l, 3), t.texto(l, 5), t.texto(l, 6)}.join(QLatin1Char(' '));
    return out;
  }
};

// 126: every item, a product in two colours twice, cancelled orders too;
// the product code and the customer narrow it; the sheet by description.
TEST_F(Produtos, ItemsPerCustomer) {
  const Declaracao d = TRepForDet126::declara();
  Filtros f = marco();
  f.codCli = 10;
  Tabela t = roda(d, f);
  EXPECT_EQ(coluna(t, QStringLiteral("CODPRO")), L({"P1", "P1", "P2", "P2"}));
  EXPECT_EQ(coluna(t, QStringLiteral("NOMREP")).first(), QStringLiteral("ALFA CALÇADOS - 1"));
  EXPECT_EQ(coluna(t, QStringLiteral("NOMCLI")).first(), QStringLiteral("ANA MODAS - 10"));
  // a complement of up to five characters is left out, a longer one kept
  EXPECT_EQ(coluna(t, QStringLiteral("DESPRO")), L({"TENIS - ", "TENIS - CANO ALTO", "BOTA - ", "BOTA - "}));
  // Starting again from marco() drops customer 10. Left in place, it would narrow the search for
  // B1, whose expected rows belong to BRUNO and FABI.
  f = marco();
  f.opcoes.insert(QStringLiteral("COD_DA_FABRICA"), QStringLiteral("B1"));
  t = roda(d, f);
  EXPECT_EQ(coluna(t, QStringLiteral("PED")), L({"6", "7", "10"}));  // BRUNO's cancelled one too, then FABI
  Cabecalho c = cabecalho(d);
  c.periodo = f.periodoTexto();
  excel::NovaPlanilha p;
  TRepForDet126::planilha(p, t, c);
  const QJsonObject o = celulas(p);
  // A missing key gives an empty string here, so an empty result does not tell an absent cell from
  // a blank one. That is why absence is checked with o.contains().
  auto cel = [&](const char* a) { return o.value(QLatin1String(a)).toString(); };
  EXPECT_FALSE(o.contains(QStringLiteral("A1")));
  EXPECT_EQ(cel("A2"), QStringLiteral("Produtos por clientes"));
  EXPECT_EQ(cel("A3"), QStringLiteral("SEM FILTRO REPRESENTADA"));
  EXPECT_EQ(cel("G6"), QStringLiteral("QTD"));
  // The three rows of t fill rows 8 to 10: orders 6 and 7 of BRUNO in 8 and 9, order 10 of FABI in
  // row 10.
  EXPECT_EQ(cel("A8"), QStringLiteral("11 - BRUNO CALÇADOS - 11"));
  // The cell reads back as type, value and number format: "d:" for a date, "n:" for a number, with
  // the format after the bar. mostrado() takes row and column counted from 1, so (8, 6) is F8, and
  // gives the text the format produces.
  EXPECT_EQ(cel("F8"), QStringLiteral("d:2024-03-20|dd\" \"mm\" \"yyyy"));
  EXPECT_EQ(p.mostrado(8, 6), QStringLiteral("20 03 2024"));
  EXPECT_EQ(cel("G8"), QStringLiteral("n:4|#######0"));
  EXPECT_EQ(cel("A10"), QStringLiteral("15 - FABI LOJA - 15"));
}

// The share is taken on pieces, not money, and over the rows the filter leaves. In March P1 has 35
// of 47 pieces, 74,47; with manufacturer 1 alone the total is 40 and the same 35 pieces become
// 87,50. Customer 10 bought 15 of P1, so the others' column shows 35 - 15 = 20, while the share
// stays within the customer's own 20 pieces: 15 / 20 = 75,00.
TEST_F(Produtos, ProductShareCases) {
  // One question to 074: ajusta changes the March filter in place, and linhas holds the rows in
  // the order expected, in the format of participacao().
  struct Caso {
    const char* nome;
    std::function<void(Filtros&)> ajusta;
    QStringList linhas;
  };
  // March: P1 35 pieces (1.750,00), P2 5 (400,00), B1 7 (700,00): 47 pieces
  const QList<Caso> casos{
      {"por representada, depois quantidade; o que o catálogo não tem fica fora", [](Filtros&) {},
       L({"P1 35 1.750,00 74,47 0", "P2 5 400,00 10,64 0", "B1 7 700,00 14,89 0"})},
      {"zerados da representada", [](Filtros& f) { f.codRep = 1, f.opcoes.insert(QStringLiteral("Zerados"), true); },
       L({"P1 35 1.750,00 87,50 0", "P2 5 400,00 12,50 0", "P'3 0 0,00 0,00 0"})},
      {"coleção pelo nome", [](Filtros& f) { f.codCol = 2; }, L({"P2 5 400,00 100,00 0"})},
      {"classe", [](Filtros& f) { f.classes = {1}; }, L({"P1 35 1.750,00 100,00 0"})},
      {"cliente com o que os outros compraram",
       [](Filtros& f) { f.codCli = 10, f.codRep = 1, f.opcoes.insert(QStringLiteral("Outros"), true); },
       L({"P1 15 750,00 75,00 20", "P2 5 400,00 25,00 0"})},
      {"grupo do cliente", [](Filtros& f) { f.codGru = 1; },
       L({"P1 15 750,00 57,69 0", "P2 5 400,00 19,23 0", "B1 6 600,00 23,08 0"})},
      {"período vazio", [](Filtros& f) { f.inicio = f.fim = QDate(2020, 1, 1); }, L({})},
  };
  // The lists are compared whole, so a row too many, a missing row or a different order fails the
  // case, not only a wrong figure.
  for (const Caso& c : casos) {
    Filtros f = marco();
    c.ajusta(f);
    EXPECT_EQ(participacao(f), c.linhas) << c.nome;
  }
  // the shares add up to 100
  const Tabela t = roda(TRepForDet074::declara(), marco());
  // the printed headings whole, however narrow their columns
  const QString impresso = pdf(TRepForDet074::declara(), t, cabecalho(TRepForDet074::declara()));
  // The heading may wrap inside its narrow column, so \s+ accepts a line break between the two
  // words as well as a space.
  EXPECT_TRUE(impresso.contains(QRegularExpression(u"Outros\\s+comp\\."_s))) << impresso.toStdString();
  double soma = 0;
  // Adds the unrounded doubles of column 5 rather than the printed two decimals. Fractions such as
  // 35/47 have no exact binary form, hence the small tolerance. std::get requires that the column
  // really holds a double.
  for (const Linha& l : t.linhas) soma += std::get<double>(l[5]);
  EXPECT_NEAR(soma, 100.0, 1e-9);
}

// 074's sheet: the heading block, the codes in quotes, money as text.
TEST_F(Produtos, ProductShareSheet) {
  const Declaracao d = TRepForDet074::declara();
  Filtros f = marco();
  f.codRep = 1;
  // Zerados brings in P'3, which sold nothing in March. It becomes the third product, in row 17,
  // and gives the sheet a code with a quote in it.
  f.opcoes.insert(QStringLiteral("Zerados"), true);
  Cabecalho c = cabecalho(d);
  c.periodo = f.periodoTexto();
  excel::NovaPlanilha p;
  TRepForDet074::planilha(p, roda(d, f), c);
  const QJsonObject o = celulas(p);
  auto cel = [&](const char* a) { return o.value(QLatin1String(a)).toString(); };
  EXPECT_EQ(cel("A1"), QStringLiteral("REPRESENTATIVIVIDADE DOS PRODUTOS"));
  EXPECT_EQ(cel("A8"), QStringLiteral("01/03/2024 A 31/03/2024"));
  EXPECT_EQ(cel("H13"), QStringLiteral("QUANTIDADE QUE OUTROS COMPRAM"));
  EXPECT_FALSE(o.contains(QStringLiteral("A14")));
  EXPECT_EQ(cel("A15"), QStringLiteral("'P1'"));
  // figures are numbers the spreadsheet shows as the Part writes them
  EXPECT_EQ(cel("D15"), QStringLiteral("n:1750|\"R$ \"###,##0.00"));
  EXPECT_EQ(p.mostrado(15, 4), QStringLiteral("R$ 1.750,00"));
  // Column E is the value per piece: 1750 / 35 = 50. Column G is the share within manufacturer 1:
  // 35 of 40 pieces, 87.5.
  EXPECT_EQ(cel("E15"), QStringLiteral("n:50|\"R$ \"###,##0.00"));
  EXPECT_EQ(cel("F15"), QStringLiteral("n:35|#######0"));
  EXPECT_EQ(cel("G15"), QStringLiteral("n:87.5|General"));
  // The code is wrapped in single quotes and a quote inside it is doubled, so P'3 becomes 'P''3'.
  EXPECT_EQ(cel("A17"), QStringLiteral("'P''3'"));
}

// One question to the customer share. It adjusts a PerguntaParticipacaoClientes instead of a
// Filtros, because these cases call the calculation directly and not through window 127.
struct CasoCli {
  const char* nome;
  std::function<void(PerguntaParticipacaoClientes&)> ajusta;
  QStringList linhas;  // "rank name total share"
};

// 127: active customers only, status 3 out, groups summing every member.
TEST_F(Produtos, CustomerShareRanks) {
  // Written once before the loop, so all the cases read order 2 with this IPI. ANA MODAS totals
  // 420,00 where IPI counts and 400,00 in the case that sets semIpi.
  exec(main(), QStringLiteral("update CAPPED set TOTIPI = 20 where PEDIDO = 2"));
  // Shares are total over the sum of the listed rows: 420 / (420 + 60 + 50) = 79,2453. By group
  // the sum is 550, not 530: the extra 20 comes from a member the plain list leaves out. With a
  // class the total comes from its items, 750,00 for ANA MODAS, not from the order totals. An
  // empty period gives zero shares instead of dividing by zero, and the ranks then follow the
  // names.
  const QList<CasoCli> casos{
      {"ativos; status 3 fora", [](PerguntaParticipacaoClientes&) {},
       L({"1 ANA MODAS 420,00 79,2453", "2 FABI LOJA 60,00 11,3208", "3 BRUNO CALÇADOS 50,00 9,4340"})},
      {"por grupo: todos os membros, também o desativado",
       [](PerguntaParticipacaoClientes& p) { p.porGrupo = true; },
       L({"1 REDE A 490,00 89,0909", "2 FABI LOJA 60,00 10,9091"})},
      {"sem IPI", [](PerguntaParticipacaoClientes& p) { p.semIpi = true, p.vendedor = 1; },
       L({"1 ANA MODAS 400,00 100,0000", "2 FABI LOJA 0,00 0,0000"})},
      {"classe: os itens dela", [](PerguntaParticipacaoClientes& p) { p.classes = {1}, p.semZerados = true; },
       L({"1 ANA MODAS 750,00 100,0000"})},
      {"segmento e região", [](PerguntaParticipacaoClientes& p) { p.segmento = 1, p.regiao = 2; },
       L({"1 FABI LOJA 60,00 100,0000"})},
      {"período vazio: todos com zero", [](PerguntaParticipacaoClientes& p) { p.inicio = p.fim = QDate(2020, 1, 1); },
       L({"1 ANA MODAS 0,00 0,0000", "2 BRUNO CALÇADOS 0,00 0,0000", "3 FABI LOJA 0,00 0,0000"})},
  };
  for (const CasoCli& c : casos) {
    PerguntaParticipacaoClientes p;
    p.inicio = QDate(2024, 3, 1);
    p.fim = QDate(2024, 3, 31);
    c.ajusta(p);
    Contexto ctx = contexto();
    const Tabela t{colunasParticipacaoClientes(), participacaoClientes(ctx, p)};
    QStringList out;
    // Here too the text is not in table order: the total is column 5 and the share column 4, while
    // the expected strings put the total first.
    for (int l = 0; l < t.linhas.size(); ++l)
      out << QStringList{t.texto(l, 0), t.texto(l, 1), t.texto(l, 5), t.texto(l, 4)}.join(QLatin1Char(' '));
    EXPECT_EQ(out, c.linhas) << c.nome;
  }
}

// 127's print: the ranks and the exact totals in the summary.
TEST_F(Produtos, CustomerSharePrinted) {
  const Declaracao d = TRepForDet127::declara();
  const QString texto = pdf(d, roda(d, marco()), cabecalho(d));
  EXPECT_TRUE(texto.contains(QStringLiteral("REPRESENTATIVIDADE DOS CLIENTES")));
  EXPECT_LT(texto.indexOf(QStringLiteral("ANA MODAS")), texto.indexOf(QStringLiteral("FABI LOJA")));
  // 530,00 is the sum 420 + 60 + 50, and 79,2453 is the first customer's part of it.
  EXPECT_TRUE(texto.contains(QStringLiteral("530,00"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("79,2453")));
}

}  // namespace

namespace {

// 091: the layout holds the most reference prices any product has, the
// headings are the references; the sheet carries each product's colours.
TEST_F(Produtos, PriceList) {
  struct R { int cla, seq; const char* ref; double preco; };
  // Product (1, 1), which is P1, gets three references and (2, 1) only one. The largest count sets
  // the layout, so three price columns are expected, K to M in the sheet, and N5 stays absent.
  for (const R& r : {R{1, 1, "A VISTA", 45}, R{1, 1, "B 30 DIAS", 50}, R{1, 1, "C 60 DIAS", 55}, R{2, 1, "A VISTA", 70}})
    insere("PREPRO", {{"LINHA", 1}, {"CLASSE", r.cla}, {"SEQ", r.seq}, {"REFERENCIA", r.ref}, {"PRECO", r.preco}});
  // Two colours for P1 alone. In the sheet they spread sideways from column S, in SEQUENCIACOR
  // order, so S8 and T8 are filled while S9, on P2's row, is absent.
  insere("CORPRO", {{"CODIGOFORNECEDOR", 1}, {"CODIGOCLASSE", 1}, {"SEQUENCIA", 1}, {"SEQUENCIACOR", 1}, {"DESCRICAO", "AZUL"}});
  insere("CORPRO", {{"CODIGOFORNECEDOR", 1}, {"CODIGOCLASSE", 1}, {"SEQUENCIA", 1}, {"SEQUENCIACOR", 2}, {"DESCRICAO", "PRETO"}});
  // a product the sheet import wrote: "." for the fields it had no column for
  exec(trans(), QStringLiteral("update PRODUTO set COD_BARRA = '.', EMBALAGEM1 = '.', UNIDADE = '.' "
                               "where COD_LINHA = 1 and COD_DA_FABRICA = 'P2'"));
  const Declaracao d = TRepForDet091::declara();
  Filtros f;
  f.codRep = 1;
  Contexto c = contexto();
  // The columns of 091 depend on the prices found, so coleta() is called directly and leaves them
  // in the context. c.colunas must be read only after this call.
  const QVector<Linha> linhas = d.coleta(f, c);
  const Tabela t{c.colunas, linhas};
  ASSERT_FALSE(t.colunas.isEmpty());
  EXPECT_EQ(coluna(t, QStringLiteral("PRODUTO")), L({"P'3", "P1", "P2"}));
  for (const char* campo : {"CODIGOBARRA", "EMBALAGEM", "UND"})
    EXPECT_EQ(coluna(t, QString::fromLatin1(campo)).value(2), QString()) << campo << ": no mark of the import";
  EXPECT_EQ(precosNaLista(t), 3);
  const QString texto = pdf(d, t, cabecalho(d));
  for (const char* s : {"LISTA DE PREÇOS", "C 60 DIAS", "55,00", "70,00"}) EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;

  excel::NovaPlanilha p;
  TRepForDet091::planilha(p, t, cabecalho(d));
  const QJsonObject o = celulas(p);
  auto cel = [&](const char* a) { return o.value(QLatin1String(a)).toString(); };
  EXPECT_EQ(cel("A1"), QStringLiteral("LISTA DE PREÇO"));
  EXPECT_EQ(cel("K5"), QStringLiteral("A VISTA"));
  EXPECT_EQ(cel("M5"), QStringLiteral("C 60 DIAS"));
  EXPECT_FALSE(o.contains(QStringLiteral("N5")));
  EXPECT_EQ(cel("A8"), QStringLiteral("P1"));
  EXPECT_EQ(cel("B8"), QStringLiteral(" -"));
  EXPECT_EQ(cel("F8"), QStringLiteral("n:50|\"R$ \"###,##0.00"));
  EXPECT_EQ(p.mostrado(8, 6), QStringLiteral("R$ 50,00"));
  EXPECT_EQ(cel("J8"), QStringLiteral("CLASSE A"));
  EXPECT_EQ(cel("K8"), QStringLiteral("n:45|\"R$ \"###,##0.00"));
  EXPECT_FALSE(o.contains(QStringLiteral("N8"))) << "a table without a price: an empty cell";
  EXPECT_EQ(cel("S8"), QStringLiteral("AZUL"));
  EXPECT_EQ(cel("T8"), QStringLiteral("PRETO"));
  EXPECT_FALSE(o.contains(QStringLiteral("S9")));

  f.codCol = 2;  // INVERNO
  EXPECT_EQ(coluna(roda(d, f), QStringLiteral("PRODUTO")), L({"P2"}));
  // A new filter clears the manufacturer, which this list demands. ADD_FAILURE() is reached only
  // if coleta() returns normally; the expected path is the db::Error with this exact text.
  f = Filtros{};
  Contexto c2 = contexto();
  try {
    d.coleta(f, c2);
    ADD_FAILURE() << "sem representada";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.text(), QStringLiteral("VOCÊ DEVE SELECINAR UMA EMPRESA"));
  }
}

}  // namespace

namespace {

// 091 through its window over products whose prices are of different
// tables: P1 holds ATACADO 1.100,00, PROMO 999,90 and VAREJO 1.300,00, P'3
// VAREJO 500,00 and ESPECIAL 450,00, P2 none. One column per table in
// reference order, each price under its own table's name, an empty cell
// where a product has none: in the grid, the print and the workbook.
TEST_F(Produtos, PriceListPutsEachPriceUnderItsOwnTable) {
  struct R { int cla, seq; const char* ref; double preco; };
  // The two products share only VAREJO, and ESPECIAL is inserted last yet expected second. Neither
  // insertion order nor a product's own price count can therefore pass for the right column.
  for (const R& r : {R{1, 1, "ATACADO", 1100}, R{1, 1, "PROMO", 999.9}, R{1, 1, "VAREJO", 1300},
                     R{1, 2, "VAREJO", 500}, R{1, 2, "ESPECIAL", 450}})
    insere("PREPRO", {{"LINHA", 1}, {"CLASSE", r.cla}, {"SEQ", r.seq}, {"REFERENCIA", r.ref}, {"PRECO", r.preco}});
  TRepForDet091 w;
  // The window lives on the stack, so Qt must not delete it when it closes.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.CodRep = 1;
  // The spy exists before the click, and the same one serves all three runs below. wait() accepts
  // only a signal that arrives while it is waiting, so each click is followed directly by its own
  // wait.
  QSignalSpy fim(&w, &JanelaRelatorio::terminou);
  w.ExecutaPesquisa->click();
  ASSERT_TRUE(fim.wait(60000));
  const QAbstractItemModel* g = w.DBGrid1->model();
  QStringList titulos;
  for (int c = 6; c < 10; ++c) titulos << g->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, L({"ATACADO", "ESPECIAL", "PROMO", "VAREJO"}));
  // Joins the product code and the eight price columns, 6 to 13, with bars.
  // "P'3||450,00||500,00||||" thus reads: nothing under ATACADO, 450,00 under ESPECIAL, nothing
  // under PROMO, 500,00 under VAREJO, then four unused columns.
  const auto precos = [&](int linha) {
    QStringList out{g->index(linha, 0).data().toString()};
    for (int c = 6; c < 14; ++c) out << g->index(linha, c).data().toString();
    return out.join(QLatin1Char('|'));
  };
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(precos(0), QStringLiteral("P'3||450,00||500,00||||"));
  EXPECT_EQ(precos(1), QStringLiteral("P1|1.100,00||999,90|1.300,00||||"));
  EXPECT_EQ(precos(2), QStringLiteral("P2||||||||"));

  // the print: each figure ends where its table's heading ends
  const QString pdf = inst.file(QStringLiteral("lista.pdf"));
  // The preview is a modal dialog, so its document is written from inside this hook, which must be
  // in place before the click. Dialogs of another type fail the cast and are passed over.
  dlg.onModal = [&](QDialog* dl) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(dl)) {
      EXPECT_TRUE(p->document().writePdf(pdf));
    }
    return 0;
  };
  w.Botoes.value(QStringLiteral("Executa2"))->click();
  ASSERT_TRUE(fim.wait(60000));
  const QStringList linhas = reporttest::pdfText(pdf).split(QLatin1Char('\n'));
  const auto linhaCom = [&](const QString& s) {
    for (const QString& l : linhas)
      if (l.contains(s)) return l;
    return QString();
  };
  const QString cab = linhaCom(QStringLiteral("ESPECIAL"));
  // Ends are compared, not starts, because the figures are aligned on the right and differ in
  // length: "999,90" has six characters and "1.100,00" eight.
  const auto fimDe = [](const QString& linha, const QString& s) { return linha.indexOf(s) + s.size(); };
  const auto sob = [&](const QString& linha, const char* preco, const char* tabela) {
    // Two characters of slack allow for the text positions recovered from the PDF not matching
    // exactly.
    const int d = std::abs(fimDe(linha, QString::fromUtf8(preco)) - fimDe(cab, QString::fromUtf8(tabela)));
    EXPECT_LE(d, 2) << preco << " under " << tabela << "\n" << cab.toStdString() << "\n" << linha.toStdString();
  };
  ASSERT_FALSE(cab.isEmpty());
  const QString p1 = linhaCom(QStringLiteral("TENIS")), p3 = linhaCom(QStringLiteral("SANDALIA"));
  sob(p1, "1.100,00", "ATACADO");
  sob(p1, "999,90", "PROMO");
  sob(p1, "1.300,00", "VAREJO");
  sob(p3, "450,00", "ESPECIAL");
  sob(p3, "500,00", "VAREJO");
  // P2 has no table's price: its line ends at its catalogue price
  EXPECT_TRUE(linhaCom(QStringLiteral("BOTA")).trimmed().endsWith(QStringLiteral("80,00")))
      << linhaCom(QStringLiteral("BOTA")).toStdString();

  // the workbook: the tables in row 5 from column K, the products from row 7
  testexcel::Abridor abridor;
  // abridor is created before this click so that it is there when the workbook is opened; the path
  // it collects is then read back from disk.
  w.Botoes.value(QStringLiteral("ParaExcel"))->click();
  ASSERT_TRUE(fim.wait(60000));
  ASSERT_EQ(abridor.abertos.size(), 1);
  const QJsonObject o = testexcel::celulasLidas(abridor.abertos.first());
  auto cel = [&](const char* a) { return o.value(QLatin1String(a)).toString(); };
  const auto real = [](const char* v) { return QStringLiteral("n:%1|\"R$ \"###,##0.00").arg(QLatin1String(v)); };
  EXPECT_EQ(QStringList({cel("K5"), cel("L5"), cel("M5"), cel("N5")}), L({"ATACADO", "ESPECIAL", "PROMO", "VAREJO"}));
  EXPECT_FALSE(o.contains(QStringLiteral("O5")));
  EXPECT_EQ(cel("A7"), QStringLiteral("P'3"));
  // An empty string in the expected list stands for a cell that is not there, since cel() returns
  // an empty string for a missing key.
  EXPECT_EQ(QStringList({cel("K7"), cel("L7"), cel("M7"), cel("N7")}), QStringList({{}, real("450"), {}, real("500")}));
  EXPECT_EQ(cel("A8"), QStringLiteral("P1"));
  EXPECT_EQ(QStringList({cel("K8"), cel("L8"), cel("M8"), cel("N8")}),
            QStringList({real("1100"), {}, real("999.9"), real("1300")}));
  for (const char* c : {"K9", "L9", "M9", "N9", "O9", "R9"}) EXPECT_FALSE(o.contains(QLatin1String(c))) << c;
}

}  // namespace

namespace {

// 120: one row per customer with its highest order of the product, by
// city; a product the catalogue lacks is said; "Ver pedidos" previews the
// chosen row's order.
TEST_F(Produtos, BuyersOfAProduct) {
  // A line of P1 with a single piece on order 3, the order expected for ANA MODAS below. The order
  // is picked by its number, not by how much was bought.
  insere("IMPPED", {{"PEDIDO", 3}, {"FORNECEDOR", 1}, {"CLASSE", 1}, {"SEQUSUARIO", 1}, {"COR", "AZUL"}, {"SEQ", 9},
                    {"ITEM", 9}, {"PRODUTO", "P1"}, {"QTDTOTAL", 1}, {"PRECOTOTAL", 50}});
  const Declaracao d = TRepForDet120::declara();
  Filtros f = marco();
  f.codRep = 1;
  f.opcoes.insert(QStringLiteral("COD_DA_FABRICA"), QStringLiteral("P1"));
  Tabela t = roda(d, f);
  EXPECT_EQ(coluna(t, QStringLiteral("NOMCLI")), L({"ANA MODAS", "DANI SHOES"}));
  EXPECT_EQ(coluna(t, QStringLiteral("PEDIDO")), L({"3", "11"}));
  EXPECT_EQ(coluna(t, QStringLiteral("DATAPED")), L({"05/03/2024", "01/03/2024"}));
  f.opcoes.insert(QStringLiteral("CodIguais"), true);
  f.classes = {1};
  EXPECT_EQ(coluna(roda(d, f), QStringLiteral("PEDIDO")), L({"3", "11"}));
  // CodIguais is still set from the step above. P1 exists but not in class 2, and ZZ does not
  // exist at all; both must end in the same message.
  for (const auto& [classe, codigo] : {std::pair{2, "P1"}, std::pair{0, "ZZ"}}) {
    f.classes = {classe};
    f.opcoes.insert(QStringLiteral("COD_DA_FABRICA"), QString::fromLatin1(codigo));
    Contexto c = contexto();
    try {
      d.coleta(f, c);
      ADD_FAILURE() << codigo;
    } catch (const db::Error& e) {
      EXPECT_EQ(e.text(), QStringLiteral("PRODUTO INEXISTE!!"));
    }
  }

  TRepForDet120 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.DatPedIni->setDate(QDate(2024, 3, 1));
  w.DatPedFin->setDate(QDate(2024, 3, 31));
  qobject_cast<QLineEdit*>(w.Opcoes.value(QStringLiteral("COD_DA_FABRICA")))->setText(QStringLiteral("P1"));
  // a product that exists, sought without its manufacturer: the user is
  // told what is missing, not that the product is not there
  dlg.clear();
  w.Botoes.value(QStringLiteral("Pes"))->click();
  EXPECT_EQ(dlg.texts(), QStringList{u"ESCOLHA A REPRESENTADA DO PRODUTO EM \"FILTRAR POR REPRESENTADA\""_s});
  // The refusal comes before any work starts, so there is no signal to wait for here, and the spy
  // is created only for the next click.
  EXPECT_FALSE(w.rodando());
  w.CodRep = 1;
  QSignalSpy fim(&w, &JanelaRelatorio::terminou);
  w.Botoes.value(QStringLiteral("Pes"))->click();
  ASSERT_TRUE(fim.wait(60000));
  ASSERT_EQ(w.tabela().linhas.size(), 2) << dlg.texts().join(QLatin1Char('\n')).toStdString();
  // The order shown follows the grid's current row: the second row is DANI SHOES with order 11,
  // while the first would give 3.
  w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
  EXPECT_EQ(w.pedidoEscolhido(), 11);
  QString previa;
  dlg.onModal = [&](QDialog* dl) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(dl))
      for (int i = 0; i < p->document().pageCount(); ++i) previa += p->document().pageText(i);
    return 0;
  };
  // No wait follows, so the preview has to open, and the hook has to fill previa, before click()
  // returns.
  w.VerPed->click();
  EXPECT_TRUE(previa.contains(QStringLiteral("DANI SHOES"))) << dlg.texts().join(QLatin1Char('\n')).toStdString()
                                                              << previa.toStdString();
}

}  // namespace

namespace {

// The class list asks for a manufacturer first; with one, the lookup is
// given it.
TEST_F(Produtos, ClassFilterNeedsAManufacturer) {
  TRepForDet074 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  QVariant dada;
  int abertas = 0;
  // Counts the dialogs opened and copies the CodRep property while the dialog still exists. A
  // property that was not set would read as 0, so the 2 expected at the end shows that the lookup
  // received the manufacturer.
  dlg.onModal = [&](QDialog* d) {
    ++abertas;
    dada = d->property("CodRep");
    return 0;
  };
  QPushButton* classe = w.findChild<QPushButton*>(QStringLiteral("FilCla"));
  ASSERT_NE(classe, nullptr);
  // With no manufacturer chosen the click must give the message alone and open no lookup, so the
  // count stays at 0.
  classe->click();
  EXPECT_EQ(abertas, 0);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("VC DEVE SELECIONAR UMA REPRESENTADA!!!")));
  w.CodRep = 2;
  classe->click();
  EXPECT_EQ(abertas, 1);
  EXPECT_EQ(dada.toInt(), 2);
}

}  // namespace
