/*
 * Builds small reports in memory and compares what the engine makes of them with exact texts,
 * positions or files. A test declares data sets, bands, memos and hooks first, then calls
 * prepare() or an export, which lays the bands out into a Document of pages and items. Results are
 * read either from that Document or from the written file, through the command line tools wrapped
 * in ReportTestUtil.h. Later tests follow the layout while it runs, through the page callback, the
 * print hooks and the preview window, and the last ones fill Documents by hand to check storage
 * and drawing.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <numeric>

#include "ReportTestUtil.h"
#include "platform/core/Text.h"
#include "platform/ui/ReportPreview.h"
#include "platform/report/Report.h"
#include "support/TestEnv.h"

using namespace report;

namespace {

// One face and size for the memos made by memo(): wrapping, and with it row heights and page
// breaks, depends on the width of the type.
const Font kFont = Font::pt(QStringLiteral("DejaVu Sans"), 9);

// Adds a memo in the common font; the rectangle is x, y, width and height in millimetres within
// the band. The reference returned lets a test set displayFormat, stretch or html on the memo,
// which must happen before the report is prepared.
Memo& memo(Band& b, const QString& name, const QRectF& r, const QString& text, HAlign align = HAlign::Left) {
  Memo& m = b.addMemo(name, r, text);
  m.font = kFont;
  m.align = align;
  return m;
}

// [TotalPages#] is what makes a report count its pages before the real layout; tests that want a
// single pass leave this footer out.
void addPageFooter(Report& r) {
  Band& f = r.pageFooter(6);
  memo(f, QStringLiteral("Impresso"), {0, 0, 80, 5}, QStringLiteral("Impresso em: [Date]"));
  memo(f, QStringLiteral("Paginas"), {110, 0, 80, 5}, QStringLiteral("Pagina [Page] de [TotalPages#]"), HAlign::Right);
}

// Regions and cities in the data's own order: Sul comes back after Norte.
void fillSales(DataSet& d) {
  d.setFields({QStringLiteral("REGIAO"), QStringLiteral("CIDADE"), QStringLiteral("VALOR")});
  // Ten values adding up to 55,5: 21 for the first Sul, 24 for Norte and 10,5 for the second Sul.
  // The average is 5,55.
  const struct { const char* reg; const char* cid; double v; } rows[] = {
      {"Sul", "Curitiba", 1}, {"Sul", "Curitiba", 2}, {"Sul", "Curitiba", 3}, {"Sul", "Curitiba", 4},
      {"Sul", "Londrina", 5}, {"Sul", "Londrina", 6}, {"Norte", "Belém", 7}, {"Norte", "Belém", 8},
      {"Norte", "Belém", 9}, {"Sul", "Curitiba", 10.5}};
  for (const auto& r : rows) d.addRow(QVariantList{QString::fromUtf8(r.reg), QString::fromUtf8(r.cid), r.v});
}

// The report shared by the grouping and the failed export tests: two nested groups with totals, a
// numbered row, a summary and the counted footer. Field names are written both qualified by the
// data set and bare, so both forms are exercised.
std::unique_ptr<Report> salesReport() {
  auto r = std::make_unique<Report>(QStringLiteral("Vendas por região"));
  fillSales(r->addDataSet(QStringLiteral("QVen")));
  memo(r->title(10), QStringLiteral("Titulo"), {0, 0, 190, 8}, QStringLiteral("VENDAS POR REGIÃO"));
  memo(r->pageHeader(6), QStringLiteral("Cab"), {0, 0, 190, 5}, QStringLiteral("Cidade   Valor"));
  DataBand& rows = r->addData(QStringLiteral("MasterData1"), QStringLiteral("QVen"), 5);
  // The group added first is the outer one. When the region changes, the city's footer prints
  // before the region's, as the expected lines show.
  Group& reg = rows.addGroup(QStringLiteral("[QVen.\"REGIAO\"]"), 6, 6);
  Group& cid = rows.addGroup(QStringLiteral("[CIDADE]"), 5, 5);
  memo(*reg.header, QStringLiteral("Reg"), {0, 0, 100, 5}, QStringLiteral("Região [REGIAO]"));
  // The memo's displayFormat applies to each number in it, the count included, which is why six
  // sales read "6,00".
  memo(*reg.footer, QStringLiteral("RegTot"), {0, 0, 150, 5},
       QStringLiteral("Total [REGIAO]: [SUM(QVen.\"VALOR\")] em [COUNT(MasterData1)] vendas"))
      .displayFormat = QStringLiteral("#,##0.00");
  memo(*cid.header, QStringLiteral("Cid"), {5, 0, 100, 5}, QStringLiteral("Cidade [CIDADE]"));
  memo(*cid.footer, QStringLiteral("CidTot"), {5, 0, 150, 5}, QStringLiteral("Subtotal [CIDADE]: [SUM(VALOR)]"))
      .displayFormat = QStringLiteral("#,##0.00");
  // The line number runs on through the group breaks, from 1 to 10.
  memo(rows, QStringLiteral("Linha"), {10, 0, 20, 5}, QStringLiteral("Linha [Line#]"));
  memo(rows, QStringLiteral("Valor"), {30, 0, 40, 5}, QStringLiteral("valor [VALOR]")).displayFormat =
      QStringLiteral("#,##0.00");
  // Arithmetic inside and outside the aggregate: the doubled values add up to 111, and half of
  // that is 55,5.
  memo(r->summary(8), QStringLiteral("Geral"), {0, 0, 190, 5},
       QStringLiteral("Total geral: [SUM(QVen.\"VALOR\" * 2) / 2] média [AVG(QVen.\"VALOR\")]"))
      .displayFormat = QStringLiteral("#,##0.00");
  addPageFooter(*r);
  return r;
}

// pdftotext -layout pads columns with blanks to keep their places; collapsing them makes "Cidade
// Valor" comparable as "Cidade Valor".
QStringList nonEmptyLines(const QString& text) {
  QStringList out;
  for (const QString& l : text.split(QLatin1Char('\n')))
    if (!l.trimmed().isEmpty()) out << l.simplified();
  return out;
}

}  // namespace

TEST(ReportEngine, GroupsBreakInTheDataOrderAndSumPerGroupAndReport) {
  QTemporaryDir dir;
  auto r = salesReport();
  QString error;
  const QString pdf = dir.filePath(QStringLiteral("vendas.pdf"));
  ASSERT_TRUE(r->exportPdf(pdf, &error)) << error.toStdString();
  EXPECT_TRUE(r->warnings().isEmpty()) << r->warnings().join(QLatin1Char(',')).toStdString();
  const QStringList lines = nonEmptyLines(reporttest::pdfText(pdf));
  const QStringList expected = {
      QStringLiteral("VENDAS POR REGIÃO"),
      QStringLiteral("Cidade Valor"),
      QStringLiteral("Região Sul"),
      QStringLiteral("Cidade Curitiba"),
      QStringLiteral("Linha 1 valor 1,00"),
      QStringLiteral("Linha 2 valor 2,00"),
      QStringLiteral("Linha 3 valor 3,00"),
      QStringLiteral("Linha 4 valor 4,00"),
      QStringLiteral("Subtotal Curitiba: 10,00"),
      QStringLiteral("Cidade Londrina"),
      QStringLiteral("Linha 5 valor 5,00"),
      QStringLiteral("Linha 6 valor 6,00"),
      QStringLiteral("Subtotal Londrina: 11,00"),
      QStringLiteral("Total Sul: 21,00 em 6,00 vendas"),
      QStringLiteral("Região Norte"),
      QStringLiteral("Cidade Belém"),
      QStringLiteral("Linha 7 valor 7,00"),
      QStringLiteral("Linha 8 valor 8,00"),
      QStringLiteral("Linha 9 valor 9,00"),
      QStringLiteral("Subtotal Belém: 24,00"),
      QStringLiteral("Total Norte: 24,00 em 3,00 vendas"),
      QStringLiteral("Região Sul"),
      QStringLiteral("Cidade Curitiba"),
      QStringLiteral("Linha 10 valor 10,50"),
      QStringLiteral("Subtotal Curitiba: 10,50"),
      QStringLiteral("Total Sul: 10,50 em 1,00 vendas"),
      QStringLiteral("Total geral: 55,50 média 5,55"),
  };
  // At least one line more than expected, since the page footer follows the report's own lines.
  ASSERT_GE(lines.size(), expected.size() + 1);
  // Joined into one string so that a failure shows the differing lines rather than two whole
  // lists.
  EXPECT_EQ(lines.mid(0, expected.size()).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
  // The footer's two memos share one line of text: the date is checked at its start and the page
  // count at its end.
  EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Impresso em: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
  EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Pagina 1 de 1")));
}

TEST(ReportEngine, PageCountNeedsTwoPassesAndEveryPageHasItsHeaderAndFooter) {
  QTemporaryDir dir;
  Report r(QStringLiteral("Longo"));
  DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("N")});
  // 150 rows of 5 mm take 750 mm, and a page has 277 mm between its margins, so three pages are
  // the least possible.
  for (int i = 1; i <= 150; ++i) d.addRow(QVariantList{i});
  memo(r.title(20), QStringLiteral("T"), {0, 0, 100, 8}, QStringLiteral("TÍTULO SÓ NA PRIMEIRA"));
  memo(r.pageHeader(6), QStringLiteral("H"), {0, 0, 100, 5}, QStringLiteral("Cabeçalho [Page]"));
  memo(r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 5), QStringLiteral("N"), {0, 0, 50, 5},
       QStringLiteral("Item [Q.\"N\"]"));
  // The format has no decimals, so the count prints as "150" and not "150,00".
  memo(r.summary(6), QStringLiteral("S"), {0, 0, 100, 5}, QStringLiteral("Itens: [COUNT(MasterData1)]"))
      .displayFormat = QStringLiteral("##,##0");
  addPageFooter(r);
  const QString pdf = dir.filePath(QStringLiteral("longo.pdf"));
  QString error;
  ASSERT_TRUE(r.exportPdf(pdf, &error)) << error.toStdString();
  const QStringList pages = reporttest::pdfPages(pdf);
  const int n = pages.size();
  ASSERT_GE(n, 3);
  // The count taken from the form feeds must agree with what the PDF itself declares, since the
  // footers are compared with it next.
  EXPECT_TRUE(reporttest::pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(n))));
  int items = 0;
  for (int p = 0; p < n; ++p) {
    const QStringList lines = nonEmptyLines(pages.at(p));
    // Compares two booleans, so it demands the title on the first page and its absence on the
    // others.
    EXPECT_EQ(lines.first().contains(QStringLiteral("TÍTULO SÓ NA PRIMEIRA")), p == 0) << p;
    EXPECT_TRUE(lines.contains(QStringLiteral("Cabeçalho %1").arg(p + 1))) << p;
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Pagina %1 de %2").arg(p + 1).arg(n))) << p;
    // The pattern is anchored to the whole line, so only data rows are counted. A row lost or
    // printed twice at a page break would change the total of 150.
    items += int(lines.filter(QRegularExpression(QStringLiteral("^Item \\d+$"))).size());
  }
  EXPECT_EQ(items, 150);
  EXPECT_TRUE(pages.last().contains(QStringLiteral("Itens: 150")));
}

TEST(ReportEngine, AnEmptyListKeepsTitlesAndZeroSumsAndDropsItsHeading) {
  Report r(QStringLiteral("Vazio"));
  DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("VALOR")});
  memo(r.title(10), QStringLiteral("T"), {0, 0, 100, 8}, QStringLiteral("TÍTULO"));
  memo(r.pageHeader(6), QStringLiteral("H"), {0, 0, 100, 5}, QStringLiteral("Coluna Valor"));
  DataBand& rows = r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 5);
  // This heading belongs to the data band, not to the page: with no rows it must vanish, while the
  // title, the page header and the summary stay.
  memo(rows.header(6), QStringLiteral("Lista"), {0, 0, 100, 5}, QStringLiteral("Bancos"));
  memo(rows, QStringLiteral("V"), {0, 0, 50, 5}, QStringLiteral("[VALOR]"));
  // A sum over no rows prints as 0,00 rather than as a blank.
  memo(r.summary(6), QStringLiteral("S"), {0, 0, 100, 5}, QStringLiteral("Total: [SUM(Q.\"VALOR\")]"))
      .displayFormat = QStringLiteral("#,##0.00");
  QString error;
  ASSERT_TRUE(r.prepare(&error)) << error.toStdString();
  ASSERT_EQ(r.document().pageCount(), 1);
  EXPECT_EQ(r.document().pageText(0), QStringLiteral("TÍTULO\nColuna Valor\nTotal: 0,00"));
}

// Money sums are exact: 1,000 rows of 0,1000 and one of 0,0050 make
// 100,0050, which prints 100,01 (added as doubles it printed 100,00); the
// group footer and the summary alike, and the document read back as a PDF.
TEST(ReportEngine, MoneySumsAreExactInGroupsAndTotals) {
  Report r(QStringLiteral("Somas"));
  DataSet& ds = r.addDataSet(QStringLiteral("Q"));
  ds.setFields({QStringLiteral("GRUPO"), QStringLiteral("VALOR"), QStringLiteral("QTD")});
  // 1000 x 0,1 is 100 and the row after it brings 100,005, exactly on the half that rounds up to
  // 100,01. An error in the last binary digits would tip it down.
  for (int i = 0; i < 1000; ++i) ds.addRow(QVariantList{1, 0.1, 1.0});
  ds.addRow(QVariantList{1, 0.005, 1.0});
  // a second group of price x quantity: 3 x 0,35 + 0,0050 x 1
  ds.addRow(QVariantList{2, 0.35, 3.0});
  // 3 x 0,35 + 0,005 = 1,055, again on the half, prints 1,06.
  ds.addRow(QVariantList{2, 0.005, 1.0});
  // Rows a hundredth of a millimetre high: the 1003 of them take about 10 mm, and nothing is
  // printed in them.
  DataBand& rows = r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 0.01);
  Group& g = rows.addGroup(QStringLiteral("[GRUPO]"), 0, 6);
  memo(*g.footer, QStringLiteral("GT"), {0, 0, 150, 5}, QStringLiteral("Grupo [GRUPO]: [SUM(Q.\"VALOR\" * Q.\"QTD\")]"))
      .displayFormat = QStringLiteral("#,##0.00");
  memo(r.summary(6), QStringLiteral("S"), {0, 0, 150, 5}, QStringLiteral("Total: [SUM(Q.\"VALOR\" * Q.\"QTD\")]"))
      .displayFormat = QStringLiteral("#,##0.00");
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("somas.pdf"));
  QString error;
  ASSERT_TRUE(r.exportPdf(pdf, &error)) << error.toStdString();
  const QString text = reporttest::pdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Grupo 1,00: 100,01"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Grupo 2,00: 1,06"))) << text.toStdString();
  // The total comes from the rows, not from the rounded group figures: 100,005 + 1,055 = 101,06,
  // whereas 100,01 + 1,06 would give 101,07.
  EXPECT_TRUE(text.contains(QStringLiteral("Total: 101,06"))) << text.toStdString();
}

// The detail's rows under each master row, in their order, whether the
// link's values are numbers or texts on either side.
TEST(ReportEngine, DetailListsFollowTheirMasterRow) {
  Report r(QStringLiteral("Pedidos e notas"));
  DataSet& ped = r.addDataSet(QStringLiteral("QPed"));
  ped.setFields({QStringLiteral("PEDIDO")});
  // The keys mix types on purpose: the text "30" must match the number 30 below, and the number 10
  // must match both 10.0 and the text "10".
  for (const QVariant& p : {QVariant(10), QVariant(20), QVariant(QStringLiteral("30"))}) ped.addRow(QVariantList{p});
  DataSet& nf = r.addDataSet(QStringLiteral("QNf"));
  nf.setFields({QStringLiteral("PEDIDO"), QStringLiteral("NF"), QStringLiteral("VALOR")});
  // The note of order 30 comes first in the data, so the output shows that the master rows decide
  // where details print; the data's order holds only within one master row.
  nf.addRow(QVariantList{30, 501, 5.0});
  nf.addRow(QVariantList{10.0, 401, 1.5});
  nf.addRow(QVariantList{QStringLiteral("10"), 402, 2.0});
  nf.setMasterLink({QStringLiteral("PEDIDO")}, {QStringLiteral("PEDIDO")});
  DataBand& m = r.addData(QStringLiteral("MasterData1"), QStringLiteral("QPed"), 5);
  memo(m, QStringLiteral("P"), {0, 0, 60, 5}, QStringLiteral("Pedido [PEDIDO]"));
  DataBand& det = m.addDetail(QStringLiteral("DetailData1"), QStringLiteral("QNf"), 5);
  memo(det.header(5), QStringLiteral("DH"), {5, 0, 60, 5}, QStringLiteral("Notas:"));
  memo(det, QStringLiteral("N"), {10, 0, 60, 5}, QStringLiteral("NF [NF]"));
  memo(det.footer(5), QStringLiteral("DF"), {5, 0, 60, 5}, QStringLiteral("Soma [SUM(VALOR)]"))
      .displayFormat = QStringLiteral("#,##0.00");
  ASSERT_TRUE(r.prepare());
  // Order 20 has no notes: its own row prints, but neither the heading nor the footer of the
  // detail, not even a sum of zero.
  EXPECT_EQ(r.document().pageText(0), QStringLiteral("Pedido 10\nNotas:\nNF 401\nNF 402\nSoma 3,50\n"
                                                     "Pedido 20\n"
                                                     "Pedido 30\nNotas:\nNF 501\nSoma 5,00"));
}

// A detail whose owner gives the rows under each master row prints those
// rows (their sums too), none under a master row it gives none, and none
// past its own rows.
TEST(ReportEngine, DetailRowsGivenByTheirOwner) {
  Report r(QStringLiteral("Pedidos e notas"));
  DataSet& ped = r.addDataSet(QStringLiteral("QPed"));
  ped.setFields({QStringLiteral("PEDIDO")});
  for (int p : {10, 20, 30}) ped.addRow(QVariantList{p});
  DataSet& nf = r.addDataSet(QStringLiteral("QNf"));
  nf.setFields({QStringLiteral("NF"), QStringLiteral("VALOR")});
  nf.addRow(QVariantList{401, 1.5});
  nf.addRow(QVariantList{402, 2.0});
  nf.addRow(QVariantList{501, 5.0});
  // One pair for each master row. The expected text shows {0, 2} giving notes 401 and 402, {2, 0}
  // giving none, and {2, 3} giving only 501, the last row of the data.
  const std::vector<std::pair<int, int>> sob = {{0, 2}, {2, 0}, {2, 3}};
  // The owner is asked with the master's row index from 0, which is how it indexes sob. The lambda
  // holds its own copy of the pairs, and no master link is set.
  nf.setDetailRows([sob](int mestre) { return sob[std::size_t(mestre)]; });
  DataBand& m = r.addData(QStringLiteral("MasterData1"), QStringLiteral("QPed"), 5);
  memo(m, QStringLiteral("P"), {0, 0, 60, 5}, QStringLiteral("Pedido [PEDIDO]"));
  DataBand& det = m.addDetail(QStringLiteral("DetailData1"), QStringLiteral("QNf"), 5);
  memo(det, QStringLiteral("N"), {10, 0, 60, 5}, QStringLiteral("NF [NF]"));
  memo(det.footer(5), QStringLiteral("DF"), {5, 0, 60, 5}, QStringLiteral("Soma [SUM(VALOR)]"))
      .displayFormat = QStringLiteral("#,##0.00");
  ASSERT_TRUE(r.prepare());
  EXPECT_EQ(r.document().pageText(0), QStringLiteral("Pedido 10\nNF 401\nNF 402\nSoma 3,50\n"
                                                     "Pedido 20\n"
                                                     "Pedido 30\nNF 501\nSoma 5,00"));
}

TEST(ReportEngine, MultiColumnRowsFillAcrossThenDown) {
  Report r;
  DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("N")});
  for (int i = 1; i <= 7; ++i) d.addRow(QVariantList{i});
  DataBand& rows = r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 12);
  // Three columns 30 mm wide and 30 mm apart, so one starts every 60 mm.
  rows.setColumns(3, 30, 30);
  memo(rows, QStringLiteral("N"), {0, 0, 30, 5}, QStringLiteral("[N]"));
  memo(r.summary(5), QStringLiteral("S"), {0, 0, 30, 5}, QStringLiteral("fim"));
  ASSERT_TRUE(r.prepare());
  // page() makes the page anew; binding a reference to its member keeps that temporary alive to
  // the end of the scope.
  const auto& items = r.document().page(0).items;
  ASSERT_EQ(items.size(), 8u);
  const double left = 10, top = 10;  // the page margins
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(items[std::size_t(i)].lines, QStringList{QString::number(i + 1)});
    EXPECT_DOUBLE_EQ(items[std::size_t(i)].rect.left(), left + (i % 3) * 60) << i;
    EXPECT_DOUBLE_EQ(items[std::size_t(i)].rect.top(), top + (i / 3) * 12) << i;
  }
  // Seven labels fill two lines and begin a third; the summary starts below the whole third line,
  // 3 x 12 = 36 mm down.
  EXPECT_DOUBLE_EQ(items[7].rect.top(), top + 36);  // after the third line of labels
}

TEST(ReportEngine, AGrowingMemoPushesWhatLiesBelowIt) {
  Report r;
  DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("OBS")});
  // Trimmed at the end so that the wrapped lines, joined again with one blank, must equal the
  // value exactly.
  d.addRow(QVariantList{QStringLiteral("palavra ").repeated(60).trimmed()});
  DataBand& rows = r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 12);
  // Only this memo grows. "Depois" starts below it in the same columns and must move; "AoLado"
  // starts at 100 mm, clear of its 60 mm width, and must stay.
  Memo& obs = memo(rows, QStringLiteral("Obs"), {0, 0, 60, 5}, QStringLiteral("[OBS]"));
  obs.stretch = true;
  memo(rows, QStringLiteral("Depois"), {0, 6, 60, 5}, QStringLiteral("DEPOIS"));
  memo(rows, QStringLiteral("AoLado"), {100, 6, 60, 5}, QStringLiteral("AO LADO"));
  rows.addLine(QStringLiteral("Regua"), {0, 11.5, 160, 0});  // the rule that closes the block
  memo(r.summary(5), QStringLiteral("S"), {0, 0, 30, 5}, QStringLiteral("FIM"));
  ASSERT_TRUE(r.prepare());
  // The items come in the order the objects were added: the growing memo, the one below, the one
  // beside, the rule, and then the summary.
  const auto& items = r.document().page(0).items;
  ASSERT_EQ(items.size(), 5u);
  // a line is drawn from its ends: they go down with its box, under the text
  EXPECT_NEAR(items[3].line.y1(), items[1].rect.bottom() + 0.5, 0.01);
  EXPECT_NEAR(items[3].line.y1(), items[3].rect.top(), 0.01);
  const Item& grown = items[0];
  EXPECT_GT(grown.lines.size(), 5);
  EXPECT_EQ(grown.lines.join(QLatin1Char(' ')), d.value(0, 0).toString());
  // The gap designed between them was 6 - 5 = 1 mm and must survive the growth.
  EXPECT_NEAR(items[1].rect.top(), grown.rect.bottom() + 1, 0.01);  // kept its gap below the memo
  EXPECT_NEAR(items[2].rect.top(), 16, 0.01);                       // beside it: not moved
  EXPECT_GE(items[4].rect.top(), items[3].line.y1() - 0.01);  // the band grew with it
}

TEST(ReportEngine, ObjectsAreFoundByNameAndHooksSeeEveryRow) {
  Report r;
  DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("COD"), QStringLiteral("DESCR")});
  d.addRow(QVariantList{QStringLiteral("A1"), QStringLiteral("Camisa")});
  d.addRow(QVariantList{QStringLiteral("A2"), QString()});
  DataBand& rows = r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 6);
  memo(rows, QStringLiteral("Codigo"), {0, 0, 30, 5}, QStringLiteral("[COD]"));
  memo(rows, QStringLiteral("Memo21"), {40, 0, 60, 5}, QStringLiteral("[DESCR]"));
  memo(r.title(6), QStringLiteral("TotPed"), {0, 0, 60, 5}, QStringLiteral("Tot.  C /  Imp.:"));
  // Names are matched without regard to case: "totped" reaches "TotPed", and below "MEMO21"
  // reaches "Memo21".
  r.object(QStringLiteral("totped")).setText(QStringLiteral("Tot. Pedido:"));
  r.object(QStringLiteral("NaoExiste")).setText(QStringLiteral("x")).setVisible(false);  // no-op
  EXPECT_FALSE(r.object(QStringLiteral("NaoExiste")).exists());
  int calls = 0;
  r.onBeforePrint([&](Object& o, const PrintContext& ctx) {
    ++calls;
    // Asks for the text of a memo that comes later in the same band, so that text must be
    // available before the memo's own turn. Visibility is assigned for each row, not only cleared,
    // since the same object serves all rows.
    if (o.name == QLatin1String("Codigo")) o.visible = !ctx.textOf(QStringLiteral("MEMO21")).isEmpty();
  });
  ASSERT_TRUE(r.prepare());
  // The second row has no description, so its code is hidden and the row leaves no text at all.
  EXPECT_EQ(r.document().pageText(0), QStringLiteral("Tot. Pedido:\nA1  Camisa"));
  EXPECT_EQ(calls, 5);  // the title's memo once, two objects for each of two rows
}

TEST(ReportEngine, AMissingPictureFallsBack) {
  QTemporaryDir home;
  // Makes the C:\RepPelm paths used below resolve into the temporary directory.
  qputenv("REPPELM_HOME", home.path().toLocal8Bit());
  QDir(home.path()).mkpath(QStringLiteral("Fotos"));
  QImage small(20, 10, QImage::Format_RGB32);
  small.fill(Qt::blue);
  // Saved as "ab-1.JPG" and asked for as "AB-1.jpg": the picture must be found whatever the case
  // of its name.
  ASSERT_TRUE(small.save(home.filePath(QStringLiteral("Fotos/ab-1.JPG"))));
  QImage fallback(40, 40, QImage::Format_RGB32);
  fallback.fill(Qt::red);
  ASSERT_TRUE(fallback.save(home.filePath(QStringLiteral("IMAIND.JPG"))));

  Report r;
  DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("COD")});
  for (const char* c : {"AB-1", "ZZ-9"}) d.addRow(QVariantList{QString::fromLatin1(c)});
  DataBand& rows = r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 30);
  Picture& p = rows.addPicture(QStringLiteral("Foto"), {0, 0, 25, 25});
  p.source = Picture::Source::File;
  // The path is an expression evaluated for each row: AB-1 leads to the saved photo, ZZ-9 to
  // nothing and so to the fallback.
  p.text = QStringLiteral("C:\\RepPelm\\Fotos\\[COD].jpg");
  p.fallbackFile = QStringLiteral("C:\\RepPelm\\IMAIND.JPG");
  ASSERT_TRUE(r.prepare());
  const auto& items = r.document().page(0).items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].image.size(), small.size());
  // A picture of 20 x 10 pixels in a box 25 mm square fills the width and takes half of the
  // height.
  EXPECT_NEAR(items[0].rect.width(), 25, 0.01);   // scaled keeping its aspect
  EXPECT_NEAR(items[0].rect.height(), 12.5, 0.01);
  EXPECT_EQ(items[1].image.size(), fallback.size());

  // The same report is prepared a second time after the change: the new layout must replace the
  // old one, not add to it.
  p.fallbackFile.clear();
  ASSERT_TRUE(r.prepare());
  EXPECT_EQ(r.document().page(0).items.size(), 1u);  // nothing where there is no picture at all

  // a logo kept in a blob column, at its natural size (96 per inch)
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  // The blob holds an encoded JPEG file, not raw pixels, so the picture has to be decoded from the
  // bytes of the field.
  ASSERT_TRUE(fallback.save(&buffer, "JPG"));
  Report logo;
  DataSet& usu = logo.addDataSet(QStringLiteral("QUsu"));
  usu.setFields({QStringLiteral("FIGURA")});
  usu.addRow(QVariantList{jpeg});
  Picture& fig = logo.title(30).addPicture(QStringLiteral("ImaUsu"), {0, 0, 50, 20});
  fig.source = Picture::Source::Field;
  // Natural size ignores the 50 x 20 mm box: 40 pixels at 96 per inch are 40 x 25.4 / 96, about
  // 10.58 mm.
  fig.fit = Picture::Fit::Natural;
  fig.center = false;
  fig.text = QStringLiteral("[QUsu.\"FIGURA\"]");
  ASSERT_TRUE(logo.prepare());
  ASSERT_EQ(logo.document().page(0).items.size(), 1u);
  EXPECT_NEAR(logo.document().page(0).items[0].rect.width(), 40 * 25.4 / 96, 1e-6);
}

TEST(ReportEngine, AnUnknownLayoutIsReportedAsAnError) {
  Catalogue c;
  c.add(2, 0, [] { return std::make_unique<Report>(QStringLiteral("Layout 2")); });
  QString error;
  auto r = c.create(2, 0, &error);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->name, QStringLiteral("Layout 2"));
  // r is still alive here, so the second report cannot have been given its address, and different
  // pointers do mean different reports.
  EXPECT_NE(c.create(2, 0).get(), r.get());  // a fresh report for every print
  EXPECT_FALSE(c.create(21, 0, &error));
  EXPECT_EQ(error, QStringLiteral("Layout de relatório 21/0 não existe."));
  // Layout 2 exists, but only with 0 as its second number: both numbers must match.
  EXPECT_FALSE(c.create(2, 1, &error));
}

TEST(ReportEngine, ThePdfNamesThisSystemAndEmbedsItsFonts) {
  QTemporaryDir dir;
  Report r(QStringLiteral("Ficha técnica"));
  Band& t = r.title(10);
  memo(t, QStringLiteral("A"), {0, 0, 100, 5}, QStringLiteral("Ação em São Paulo: çãõé"));
  Memo& b = memo(t, QStringLiteral("B"), {0, 5, 100, 5}, QStringLiteral("Negrito"));
  // Asks for another family, yet the fonts checked below must all be DejaVu: the engine has to
  // substitute it.
  b.font = Font::pt(QStringLiteral("Segoe UI"), 9, true);
  const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
  ASSERT_TRUE(r.exportPdf(pdf));
  const QString info = reporttest::pdfInfo(pdf);
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Ficha técnica\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+RepPelm\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+RepPelm\\s*\\n")))) << info.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The library's own name must not be left in the file. On failure the message shows the bytes
  // around the place where it was found.
  EXPECT_FALSE(bytes.contains("Qt 6")) << bytes.mid(std::max<int>(0, int(bytes.indexOf("Qt 6")) - 200), 300).toStdString();
  // pdffonts prints two lines of heading, the column names and a rule of dashes, before the fonts.
  const QStringList fonts = reporttest::pdfFonts(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& line : fonts) {
    EXPECT_TRUE(line.contains(QStringLiteral("DejaVu"))) << line.toStdString();
    // Identity-H is the encoding, and the "yes" after it says that the font is embedded. Subset
    // and Unicode map may be either, and the object number follows.
    EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+")))) << line.toStdString();
  }
  EXPECT_TRUE(reporttest::pdfText(pdf).contains(QStringLiteral("Ação em São Paulo: çãõé")));
}

TEST(ReportEngine, ASilentPdfThatCannotBeWrittenSaysSoAndLeavesNothing) {
  QTemporaryDir dir;
  auto r = salesReport();
  // Neither of the two directories exists, and the export is expected to fail rather than create
  // them.
  const QString pdf = dir.filePath(QStringLiteral("nao/existe/vendas.pdf"));
  QString error;
  EXPECT_FALSE(r->exportPdf(pdf, &error));
  EXPECT_TRUE(error.contains(pdf)) << error.toStdString();
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST(ReportEngine, CsvHasSemicolonsAndWindows1252) {
  QTemporaryDir dir;
  Report r;
  DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("NOME"), QStringLiteral("VALOR")});
  d.addRow(QVariantList{QStringLiteral("João; filho"), 1234.5});
  d.addRow(QVariantList{QStringLiteral("Conceição"), 2.0});
  // Both calls to pageHeader() work on the same band, since the two headings come out on one line
  // of the CSV.
  memo(r.pageHeader(6), QStringLiteral("H1"), {0, 0, 50, 5}, QStringLiteral("Nome"));
  memo(r.pageHeader(6), QStringLiteral("H2"), {60, 0, 40, 5}, QStringLiteral("Valor"));
  DataBand& rows = r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 5);
  memo(rows, QStringLiteral("N"), {0, 0, 50, 5}, QStringLiteral("[NOME]"));
  memo(rows, QStringLiteral("V"), {60, 0, 40, 5}, QStringLiteral("[VALOR]"), HAlign::Right).displayFormat =
      QStringLiteral("#,##0.00");
  const QString csv = dir.filePath(QStringLiteral("r.csv"));
  QString error;
  ASSERT_TRUE(r.exportCsv(csv, &error)) << error.toStdString();
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // Only the field that contains the separator is quoted. Numbers go out as displayed, 1234.5 as
  // "1.234,50", and lines end in CR LF.
  EXPECT_EQ(bytes, core::toWin1252(QStringLiteral("Nome;Valor\r\n\"João; filho\";1.234,50\r\nConceição;2,00\r\n")));
  // In Windows-1252 ç and ã are one byte each, E7 and E3; in UTF-8 they would take two.
  EXPECT_TRUE(bytes.contains("Concei\xE7\xE3o"));
}

TEST(ReportEngine, BarcodesDecodeFromARenderedPage) {
  QTemporaryDir dir;
  Report r;
  Band& t = r.title(60);
  Barcode& c = t.addBarcode(QStringLiteral("B1"), {0, 0, 60, 12}, QStringLiteral("ABC-123"));
  c.type = Barcode::Type::Code128;
  // Twelve digits only: the engine must add the check digit. The weighted sum is 36 + 3 x 33 =
  // 135, and 5 more make a multiple of ten, hence the 5 at the end of 7891234567895.
  Barcode& e = t.addBarcode(QStringLiteral("B2"), {0, 20, 60, 20}, QStringLiteral("789123456789"));
  e.type = Barcode::Type::Ean13;
  e.zoom = 2;
  ASSERT_TRUE(r.prepare());
  EXPECT_TRUE(r.warnings().isEmpty()) << r.warnings().join(QLatin1Char(',')).toStdString();
  const QString png = dir.filePath(QStringLiteral("p.png"));
  // 300 dots per inch give the narrow bars enough pixels for the decoder.
  ASSERT_TRUE(r.document().renderPage(0, 300).save(png));
  QStringList found = reporttest::barcodes(png);
  // Sorted because the order in which the decoder reports the two codes is not what is being
  // tested.
  found.sort();
  EXPECT_EQ(found, (QStringList{QStringLiteral("7891234567895"), QStringLiteral("ABC-123")}));
}

TEST(ReportEngine, SumsCountOnlyThePrintedRows) {
  Report r;
  DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("VALOR")});
  for (double v : {10.0, -3.0, 5.25, -1.0}) d.addRow(QVariantList{v});
  DataBand& rows = r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 5);
  memo(rows, QStringLiteral("V"), {0, 0, 50, 5}, QStringLiteral("[VALOR]")).displayFormat = QStringLiteral("#,##0.00");
  memo(r.summary(5), QStringLiteral("S"), {0, 0, 100, 5}, QStringLiteral("[SUM(Q.\"VALOR\")] em [COUNT(MasterData1)]"))
      .displayFormat = QStringLiteral("#,##0.00");
  r.onBandBeforePrint([](Band& b, const PrintContext& ctx) {
    // The hook is called for other bands too, so it acts on the data band alone. Rows hidden here
    // must stay out of both aggregates: 10 + 5,25 = 15,25, and a count of 2.
    if (b.name == QLatin1String("MasterData1")) b.visible = ctx.value(QStringLiteral("Q"), QStringLiteral("VALOR")).toDouble() >= 0;
  });
  ASSERT_TRUE(r.prepare());
  EXPECT_EQ(r.document().pageText(0), QStringLiteral("10,00\n5,25\n15,25 em 2,00"));
}

TEST(ReportEngine, PageBreaksRepeatHeadersAndKeepTheSummaryWithTheLastRow) {
  // a page holds 277 mm: a 7 mm heading and 54 rows of 5 mm fill it
  auto list = [](int n, bool reprint) {
    auto r = std::make_unique<Report>();
    DataSet& d = r->addDataSet(QStringLiteral("Q"));
    d.setFields({QStringLiteral("N")});
    for (int i = 1; i <= n; ++i) d.addRow(QVariantList{i});
    DataBand& rows = r->addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 5);
    Band& head = rows.header(7);
    // When set, the heading is printed again at the top of each further page of the list, taking
    // its 7 mm there too.
    head.reprintOnNewPage = reprint;
    memo(head, QStringLiteral("H"), {0, 0, 50, 5}, QStringLiteral("Número"));
    memo(rows, QStringLiteral("N"), {0, 0, 50, 5}, QStringLiteral("[N]"));
    memo(r->summary(10), QStringLiteral("S"), {0, 0, 50, 5}, QStringLiteral("Fim"));
    // A lambda that returns a value cannot use the ASSERT macros, which return nothing.
    EXPECT_TRUE(r->prepare());
    return r;
  };
  auto longer = list(60, true);
  ASSERT_EQ(longer->document().pageCount(), 2);
  // 7 + 54 x 5 = 277 mm, so row 54 ends exactly at the bottom margin and must still count as
  // fitting.
  EXPECT_TRUE(longer->document().pageText(0).endsWith(QStringLiteral("\n54")));
  EXPECT_TRUE(longer->document().pageText(1).startsWith(QStringLiteral("Número\n55\n")));
  // the summary does not fit under row 54: the row goes over with it
  auto full = list(54, false);
  ASSERT_EQ(full->document().pageCount(), 2);
  EXPECT_TRUE(full->document().pageText(0).endsWith(QStringLiteral("\n53")));
  // The heading is not set to reprint here, so the second page starts with the row that was
  // carried over.
  EXPECT_EQ(full->document().pageText(1), QStringLiteral("54\nFim"));
}

TEST(ReportEngine, LiteralAndHtmlMemosAndCustomPageSizes) {
  QTemporaryDir dir;
  Report r;
  // A size of no standard paper, in millimetres; 297 / 25.4 x 72 and 220 / 25.4 x 72 round to the
  // 842 x 624 points checked below.
  r.page().size = {297, 220};
  r.setVariable(QStringLiteral("NomGru"), QStringLiteral("REDE SUL"));
  Band& t = r.title(30);
  Memo& lit = memo(t, QStringLiteral("Lit"), {0, 0, 150, 5}, QStringLiteral("[NomGru]   três   espaços"));
  // A literal memo is not evaluated: the brackets stay as written and so do the runs of blanks.
  lit.literal = true;
  memo(t, QStringLiteral("Var"), {0, 6, 150, 5}, QStringLiteral("Grupo: [NomGru]"));
  Memo& html = memo(t, QStringLiteral("Html"), {0, 12, 150, 5}, QStringLiteral("<b>Total</b> <font color=\"red\">[NomGru]</font>"));
  // The expression is replaced inside the markup, and the page's text then gives the words without
  // their tags.
  html.html = true;
  ASSERT_TRUE(r.prepare());
  EXPECT_EQ(r.document().pageText(0), QStringLiteral("[NomGru]   três   espaços\nGrupo: REDE SUL\nTotal REDE SUL"));
  const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
  ASSERT_TRUE(r.exportPdf(pdf));
  EXPECT_TRUE(reporttest::pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 624 pts"))))
      << reporttest::pdfInfo(pdf).toStdString();
  EXPECT_TRUE(reporttest::pdfText(pdf).contains(QStringLiteral("Total REDE SUL")));
}

TEST(ReportEngine, ThePreviewPagesFindsSavesAndExports) {
  testsupport::ScriptedDialogs dlg;
  QTemporaryDir dir;
  Report r(QStringLiteral("Prévia"));
  DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("N")});
  for (int i = 1; i <= 120; ++i) d.addRow(QVariantList{i});
  memo(r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 5), QStringLiteral("N"), {0, 0, 50, 5},
       QStringLiteral("Item [N]"));
  // Set only when the hook meets a preview, so the check after showPreview() proves that the
  // window really opened.
  std::optional<int> pages;
  // The hook is entered again while it runs: printDocument() opens a dialog of its own, for which
  // the cast fails and 0 cancels it.
  dlg.onModal = [&](QDialog* w) {
    auto* p = qobject_cast<ui::ReportPreview*>(w);
    if (!p) return 0;  // the print dialog: cancelled
    pages = p->document().pageCount();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Prévia"));
    // A page past the end lands on the last one; indexes start at 0.
    p->setPage(99);
    EXPECT_EQ(p->currentPage(), p->document().pageCount() - 1);
    p->setPage(0);
    EXPECT_TRUE(p->find(QStringLiteral("Item 100")));
    EXPECT_TRUE(p->document().pageText(p->currentPage()).contains(QStringLiteral("Item 100")));
    EXPECT_FALSE(p->find(QStringLiteral("Item 999")));
    p->setZoom(2);
    EXPECT_DOUBLE_EQ(p->zoom(), 2);
    // The answer must be waiting before savePdf() asks for a file name. It has no extension, and
    // the file is later read as "salvo.pdf", so the preview adds it.
    dlg.queue(dir.filePath(QStringLiteral("salvo")));
    p->savePdf();
    dlg.queue(dir.filePath(QStringLiteral("salvo.csv")));
    p->exportCsv();
    p->printDocument();
    // without a printer installed the page setup says why it has nothing to set
    const auto antes = dlg.records().size();
    QTest::mouseClick(p->findChild<QToolButton*>(QStringLiteral("BtnConfigurarPagina")), Qt::LeftButton);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
      EXPECT_EQ(dlg.records().size(), antes + 1);
      // The check above does not stop the test, so last() is read only if a message was really
      // added.
      if (dlg.records().size() > antes) {
        EXPECT_TRUE(dlg.records().last().text.startsWith(QStringLiteral("NENHUMA IMPRESSORA")))
            << dlg.records().last().text.toStdString();
      }
    }
    return 0;
  };
  ASSERT_TRUE(ui::showPreview(r));
  ASSERT_TRUE(pages);
  // Rows of 5 mm go 55 to a page, so 120 rows make pages of 55, 55 and 10.
  EXPECT_EQ(*pages, 3);
  EXPECT_EQ(reporttest::pdfPages(dir.filePath(QStringLiteral("salvo.pdf"))).size(), 3);
  QFile csv(dir.filePath(QStringLiteral("salvo.csv")));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // The CSV holds all the rows, whichever page was on screen when it was saved.
  EXPECT_EQ(csv.readAll().count("Item "), 120);
}

namespace {

// 150 numbered rows, three pages and more; with the page count in the footer when asked.
std::unique_ptr<Report> longReport(bool counted) {
  auto r = std::make_unique<Report>(QStringLiteral("Longo"));
  DataSet& d = r->addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("N")});
  for (int i = 1; i <= 150; ++i) d.addRow(QVariantList{i});
  memo(r->addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 5), QStringLiteral("N"), {0, 0, 50, 5},
       QStringLiteral("Item [N]"));
  // Without the footer the layout takes one pass; with it a counting pass comes first. The tests
  // below need both kinds.
  if (counted) addPageFooter(*r);
  return r;
}

}  // namespace

TEST(ReportEngine, PagesAreToldFinalAsTheyAreLaidOutAndTheCallerMayStop) {
  for (const bool counted : {false, true}) {
    SCOPED_TRACE(counted ? "counting its pages" : "not counting");
    auto r = longReport(counted);
    std::vector<int> told;
    QStringList texts;
    QString error;
    // The callback gets the document as it stands and the number of finished pages. Returning true
    // lets the layout go on.
    ASSERT_TRUE(r->prepare(&error, [&](const Document& d, int pages) {
      told.push_back(pages);
      // Reads the page just finished while later ones are still to come; the texts are compared
      // with the complete document further down.
      if (pages > 0) texts << d.pageText(pages - 1);
      return true;
    })) << error.toStdString();
    const int n = r->document().pageCount();
    ASSERT_GE(n, 3);
    // the counting pass tells 0 after each page counted: nothing is final
    std::vector<int> expected(static_cast<std::size_t>(counted ? n : 0), 0);
    // With three pages the calls are 1, 2, 3, and in the counted report 0, 0, 0, 1, 2, 3.
    for (int p = 1; p <= n; ++p) expected.push_back(p);
    EXPECT_EQ(told, expected);
    // A page announced as finished must not change afterwards, its page count included.
    for (int p = 0; p < n; ++p) EXPECT_EQ(texts.value(p), r->document().pageText(p)) << p;
    if (counted) {
      EXPECT_TRUE(texts.first().contains(QStringLiteral("Pagina 1 de %1").arg(n)));
    }
  }
  for (const bool counted : {false, true}) {
    auto r = longReport(counted);
    QString error;
    // Refusing at the first call stops the counted report during its counting pass and the other
    // one after its first page. Both must end with the same message and unprepared.
    EXPECT_FALSE(r->prepare(&error, [](const Document&, int) { return false; }));
    EXPECT_EQ(error, QStringLiteral("Relatório cancelado."));
    EXPECT_FALSE(r->isPrepared());
  }
}

// Fonts and widths are kept per object between rows: a hook's change of
// font must still measure and print in the new font, and changing it back too.
TEST(ReportEngine, AFontChangedByAHookMeasuresAndPrintsInThatFont) {
  Report r;
  DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("N")});
  for (int i = 1; i <= 3; ++i) d.addRow(QVariantList{i});
  DataBand& rows = r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 6);
  // Fits on one line of 30 mm at 9 points and has to wrap at 20 points bold, so the number of
  // lines tells which font was measured.
  Memo& m = memo(rows, QStringLiteral("T"), {0, 0, 30, 5}, QStringLiteral("WWW WWW [N]"));
  m.stretch = true;
  r.onBeforePrint([](Object& o, const PrintContext& c) {
    if (o.name != QLatin1String("T")) return;
    // Only the second of three rows is large, so the font changes once in each direction. Both
    // properties are assigned on each row because the object keeps them from one row to the next.
    const bool big = c.value(QStringLiteral("Q"), QStringLiteral("N")).toInt() == 2;
    o.font.size = big ? 20 : 9;
    o.font.bold = big;
  });
  QString error;
  ASSERT_TRUE(r.prepare(&error)) << error.toStdString();
  // the page is made anew at each call: kept while its items are looked at
  const PreparedPage page = r.document().page(0);
  // These pointers lead into the page copied above, so they last no longer than it does.
  std::vector<const Item*> texts;
  for (const Item& it : page.items)
    if (it.type == Item::Type::Text) texts.push_back(&it);
  ASSERT_EQ(texts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    const bool big = i == 1;
    EXPECT_EQ(texts[std::size_t(i)]->font.bold(), big);
    EXPECT_DOUBLE_EQ(texts[std::size_t(i)]->font.pointSizeF(), big ? 20 : 9);
    if (big) EXPECT_GE(texts[std::size_t(i)]->lines.size(), 2);
    else EXPECT_EQ(texts[std::size_t(i)]->lines.size(), 1);
  }
}

TEST(ReportEngine, ThePreviewShowsTheFirstPageWhileTheRestIsLaidOut) {
  auto r = longReport(false);
  // The window starts on an empty document; build() fills it while the layout runs.
  ui::ReportPreview dlg{Document()};
  auto* pdf = dlg.findChild<QWidget*>(QStringLiteral("BtnSalvarPdf"));
  auto* count = dlg.findChild<QLabel*>(QStringLiteral("LblPaginas"));
  ASSERT_TRUE(pdf && count);
  bool seen = false;
  r->onBeforePrint([&](Object&, const PrintContext& c) {
    // The hook runs for each object, so the flag limits the checks to the first object of page 2,
    // the moment when exactly one page is finished.
    if (seen || c.page() != 2) return;
    seen = true;   // laying out page 2: page 1 is on screen, saving waits
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.building());
    EXPECT_EQ(dlg.document().pageCount(), 1);
    // The dots after the number mark a count that is still growing; they are gone once the layout
    // ends.
    EXPECT_EQ(count->text(), QStringLiteral("de 1..."));
    EXPECT_FALSE(pdf->isEnabled());
  });
  QString error;
  ASSERT_TRUE(dlg.build(*r, &error)) << error.toStdString();
  EXPECT_TRUE(seen);
  const int n = r->document().pageCount();
  ASSERT_GE(n, 3);
  EXPECT_EQ(dlg.document().pageCount(), n);
  // The preview's document must be as complete as the report's own, down to the last page.
  EXPECT_EQ(dlg.document().pageText(n - 1), r->document().pageText(n - 1));
  EXPECT_EQ(count->text(), QStringLiteral("de %1").arg(n));
  EXPECT_TRUE(pdf->isEnabled());
  dlg.setPage(n - 1);
  EXPECT_EQ(dlg.currentPage(), n - 1);
  dlg.hide();

  // closing the window stops the layout; that is no error
  auto again = longReport(false);
  ui::ReportPreview closing{Document()};
  again->onBeforePrint([&](Object&, const PrintContext& c) {
    if (c.page() == 2 && closing.isVisible()) closing.reject();
  });
  // Filled beforehand so that the check below shows build() clearing it, not merely leaving it
  // alone.
  error = QStringLiteral("x");
  // Closing the window counts as success, unlike a refusal from the callback of prepare(),
  // although the report ends up unprepared in both cases.
  EXPECT_TRUE(closing.build(*again, &error));
  EXPECT_TRUE(error.isEmpty());
  EXPECT_FALSE(closing.isVisible());
  EXPECT_FALSE(again->isPrepared());
}

// A report that prints its page count counts them first: the preview is on
// screen and answering through the count, empty until page 1 is laid out
// again with the count, and closing it during the count is no error.
TEST(ReportEngine, ThePreviewOfACountedReportAnswersWhileItCounts) {
  auto r = longReport(true);
  ui::ReportPreview dlg{Document()};
  auto* count = dlg.findChild<QLabel*>(QStringLiteral("LblPaginas"));
  ASSERT_TRUE(count);
  bool contando = false;
  r->onBeforePrint([&](Object&, const PrintContext& c) {
    // the first time on page 2 is the count's
    if (contando || c.page() != 2) return;
    contando = true;
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.building());
    // Page 2 of the counting pass: unlike the report without a count, no page is final yet, so the
    // preview shows none and the label has no number.
    EXPECT_EQ(dlg.document().pageCount(), 0);
    EXPECT_EQ(count->text(), QStringLiteral("de ..."));
  });
  QString error;
  ASSERT_TRUE(dlg.build(*r, &error)) << error.toStdString();
  EXPECT_TRUE(contando);
  const int n = r->document().pageCount();
  ASSERT_GE(n, 3);
  EXPECT_EQ(dlg.document().pageCount(), n);
  // The first page shown already carries the full count, since it comes from the second layout.
  EXPECT_TRUE(dlg.document().pageText(0).contains(QStringLiteral("Pagina 1 de %1").arg(n)));
  EXPECT_EQ(count->text(), QStringLiteral("de %1").arg(n));
  dlg.hide();

  auto again = longReport(true);
  ui::ReportPreview closing{Document()};
  bool fechou = false;
  again->onBeforePrint([&](Object&, const PrintContext& c) {
    // The flag is set together with the rejection, so the window is closed once, at the first
    // object on page 2, which belongs to the counting pass.
    if (!fechou && c.page() == 2 && closing.isVisible()) closing.reject(), fechou = true;
  });
  error = QStringLiteral("x");
  EXPECT_TRUE(closing.build(*again, &error));
  EXPECT_TRUE(fechou);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_FALSE(closing.isVisible());
  // Stopped while counting, the report has no final page and must not pass for prepared.
  EXPECT_FALSE(again->isPrepared());
}

// The pass that counts the pages lays out only what can grow: rows whose
// memos stretch, with a memo below them pushed down, must break into the
// same pages whether or not the footer prints the count.
TEST(ReportEngine, CountingThePagesKeepsTheBreaksOfGrowingRows) {
  auto build = [](bool counted) {
    auto r = std::make_unique<Report>();
    DataSet& d = r->addDataSet(QStringLiteral("Q"));
    d.setFields({QStringLiteral("N"), QStringLiteral("T")});
    // The text repeats its phrase 0 to 4 times, by i % 5, so row heights vary and the page breaks
    // depend on measuring each of them.
    for (int i = 1; i <= 60; ++i)
      d.addRow(QVariantList{i, QStringList(i % 5, QStringLiteral("palavra longa de texto")).join(QLatin1Char(' '))});
    DataBand& rows = r->addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 10);
    memo(rows, QStringLiteral("T"), {0, 0, 40, 5}, QStringLiteral("[N] [T]")).stretch = true;
    // Starts at 5 mm, right where the growing memo ends by design, so its growth pushes this one
    // down and the band grows with both.
    memo(rows, QStringLiteral("Abaixo"), {0, 5, 40, 5}, QStringLiteral("fim [N]"));
    // The two reports differ only in this text. Its band has the same height, so the room left for
    // rows is equal and so must be the breaks.
    memo(r->pageFooter(6), QStringLiteral("P"), {0, 0, 80, 5},
         counted ? QStringLiteral("Pagina [Page] de [TotalPages#]") : QStringLiteral("Pagina [Page]"));
    return r;
  };
  auto plain = build(false), counted = build(true);
  QString error;
  ASSERT_TRUE(plain->prepare(&error)) << error.toStdString();
  ASSERT_TRUE(counted->prepare(&error)) << error.toStdString();
  const int n = plain->document().pageCount();
  ASSERT_GE(n, 3);
  ASSERT_EQ(counted->document().pageCount(), n);
  for (int p = 0; p < n; ++p) {
    const QString text = counted->document().pageText(p);
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina %1 de %2").arg(p + 1).arg(n))) << p;
    // Compares the part before the footer's first word: page by page both reports must hold the
    // same rows.
    EXPECT_EQ(text.section(QStringLiteral("Pagina"), 0, 0), plain->document().pageText(p).section(QStringLiteral("Pagina"), 0, 0)) << p;
  }
}

// A kept page gives back every item exactly as it was laid out, in order:
// each kind, every field, texts beyond Latin-1, a grown text's moved line,
// a page long enough to be kept compressed, and a page shared by another
// document.
TEST(ReportEngine, KeptPagesGiveBackTheirItemsExactly) {
  PreparedPage page{QSizeF(297, 210), {}};
  QFont negrito(QStringLiteral("DejaVu Sans"), 8);
  negrito.setBold(true);
  // The fields follow remainders by different numbers, so neighbouring items differ in different
  // fields and a value carried over from the item before would show.
  for (int i = 0; i < 120; ++i) {
    Item t;
    // The step of 5.0000001 would be lost if positions were kept rounded or in single precision.
    t.rect = QRectF(10 + (i % 11) * 24.25, 20 + (i / 11) * 5.0000001, 24.25, 5);
    t.lines = {QStringLiteral("LINHA %1 ção").arg(i)};
    // Some items have three lines, the last one empty: it must come back as a line, not be
    // dropped.
    if (i % 7 == 0) t.lines << QStringLiteral("€ segunda — %1").arg(i) << QString();
    t.font = i % 3 ? negrito : QFont(QStringLiteral("DejaVu Sans"), 9);
    t.color = i % 2 ? Qt::red : Qt::black;
    t.halign = i % 3;
    t.lineHeight = 3.5 + i % 2;
    t.gapX = 0.5;
    t.gapY = 0.25;
    t.textTop = 0.1 * (i % 4);
    t.frameTop = i % 5 == 0;
    t.frameBottom = i % 4 == 0;
    t.frameWidth = 0.75;
    t.frameColor = Qt::blue;
    if (i % 6 == 0) t.fill = QColor(240, 240, 240);
    if (i % 9 == 0) t.line = QLineF(0, 2.5, 0, 2.5);  // moved with its grown box
    page.items.push_back(t);
  }
  Item l;
  l.type = Item::Type::Line;
  l.rect = QRectF(10, 200, 277, 0);
  // The ends differ in height by a ten-thousandth of a millionth of a millimetre, which only a
  // full double keeps.
  l.line = QLineF(10, 200, 287, 200.0000000001);
  l.penWidth = 0.5;
  l.color = Qt::darkGray;
  page.items.push_back(l);
  Item r;
  r.type = Item::Type::Rect;
  r.rect = QRectF(5, 5, 100, 8);
  r.fill = Qt::yellow;
  r.radius = 1.5;
  r.frameLeft = r.frameRight = true;
  page.items.push_back(r);
  Item g;
  g.type = Item::Type::Gradient;
  g.rect = QRectF(5, 15, 50, 3);
  g.fill = Qt::white;
  g.gradientEnd = Qt::green;
  g.vertical = true;
  page.items.push_back(g);
  Item img;
  img.type = Item::Type::Image;
  img.rect = QRectF(200, 5, 20, 10);
  img.image = QImage(8, 4, QImage::Format_RGB32);
  img.image.fill(Qt::cyan);
  page.items.push_back(img);
  Item h;
  h.type = Item::Type::Html;
  h.rect = QRectF(5, 190, 100, 8);
  h.html = QStringLiteral("<b>negrito</b>");
  page.items.push_back(h);
  Item b;
  b.type = Item::Type::Bars;
  b.rect = QRectF(120, 5, 40, 10);
  b.bars = {QRectF(0, 0, 0.5, 10), QRectF(1, 0, 0.25, 10)};
  b.barTexts = {{QPointF(20, 11), QStringLiteral("789"), 6}};
  page.items.push_back(b);

  Document d;
  d.addPage(page);
  // A second page with another size and a single item, so that a short page is kept too and page
  // sizes are seen to be separate.
  d.addPage(PreparedPage{QSizeF(210, 297), {page.items.front()}});
  Document outro;
  // The other document takes over page 0 without the items being given again; the loop below holds
  // it to the same checks as the first.
  outro.addPageOf(d, 0);
  for (const Document* doc : {&d, &outro}) {
    const PreparedPage back = doc->page(0);
    EXPECT_EQ(back.size, page.size);
    // Stops here if the counts differ, because the loop indexes both lists with the same number.
    ASSERT_EQ(back.items.size(), page.items.size());
    for (std::size_t i = 0; i < page.items.size(); ++i) {
      const Item& a = page.items[i];
      const Item& z = back.items[i];
      SCOPED_TRACE(i);
      EXPECT_EQ(z.type, a.type);
      // Compared coordinate by coordinate: Qt's comparison of whole rectangles and lines allows a
      // small tolerance, which would hide a rounded value.
      EXPECT_EQ(z.rect.x(), a.rect.x());
      EXPECT_EQ(z.rect.y(), a.rect.y());
      EXPECT_EQ(z.rect.width(), a.rect.width());
      EXPECT_EQ(z.rect.height(), a.rect.height());
      EXPECT_EQ(z.lines, a.lines);
      EXPECT_EQ(z.html, a.html);
      EXPECT_EQ(z.font, a.font);
      EXPECT_EQ(z.color, a.color);
      EXPECT_EQ(z.halign, a.halign);
      EXPECT_EQ(z.lineHeight, a.lineHeight);
      EXPECT_EQ(z.gapX, a.gapX);
      EXPECT_EQ(z.gapY, a.gapY);
      EXPECT_EQ(z.textTop, a.textTop);
      EXPECT_EQ(std::tuple(z.frameLeft, z.frameTop, z.frameRight, z.frameBottom),
                std::tuple(a.frameLeft, a.frameTop, a.frameRight, a.frameBottom));
      EXPECT_EQ(z.frameWidth, a.frameWidth);
      EXPECT_EQ(z.frameColor, a.frameColor);
      EXPECT_EQ(z.fill, a.fill);
      EXPECT_EQ(z.radius, a.radius);
      EXPECT_EQ(z.line.x1(), a.line.x1());
      EXPECT_EQ(z.line.y1(), a.line.y1());
      EXPECT_EQ(z.line.x2(), a.line.x2());
      EXPECT_EQ(z.line.y2(), a.line.y2());
      EXPECT_EQ(z.penWidth, a.penWidth);
      EXPECT_EQ(z.image, a.image);
      EXPECT_EQ(z.bars, a.bars);
      EXPECT_EQ(z.barTexts.size(), a.barTexts.size());
      EXPECT_EQ(z.gradientEnd, a.gradientEnd);
      EXPECT_EQ(z.vertical, a.vertical);
    }
  }
  EXPECT_EQ(d.pageCount(), 2);
  EXPECT_EQ(d.pageSize(1), QSizeF(210, 297));
  EXPECT_EQ(d.page(1).items.front().lines, page.items.front().lines);
  // The document has pages 0 and 1; asking for one past the end gives an empty page.
  EXPECT_TRUE(d.page(2).items.empty());
}

// A device whose type runs wider than the layout measured it (a screen's
// hinting at the preview's zoom) draws a line within its box: a name never
// runs into the next column, whether it reads from the left or the right.
TEST(ReportEngine, ALineWiderOnTheDeviceIsDrawnWithinItsBox) {
  PreparedPage page{QSizeF(100, 20), {}};
  const QString nome = QStringLiteral("DISTRIBUIDORA DE CALÇADOS DO NORTE");
  // Once from the left and once from the right, the boxes at 2 and 10 mm from the top, so the two
  // lines do not overlap.
  for (int halign : {0, 2}) {
    Item t;
    t.rect = QRectF(10, 2 + 8 * halign / 2.0, 30, 5);
    t.lines = {nome};  // far wider than 30 mm at 9 points
    t.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    t.halign = halign;
    t.lineHeight = 4;
    t.gapX = 0.5;
    page.items.push_back(t);
  }
  Document d;
  d.addPage(page);
  const QImage img = d.renderPage(0, 96);
  // Pixels per millimetre, about 3.78: the box from 10 to 40 mm covers columns 38 to 151, and a
  // pixel of slack is allowed on each side.
  const double k = 96 / 25.4;
  int dentro = 0, fora = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // Skips the white ground and the faint edges of the smoothed type, so only clearly dark
      // pixels are counted.
      if (qGray(img.pixel(x, y)) > 160) continue;
      (x >= 10 * k - 1 && x <= 40 * k + 1 ? dentro : fora)++;
    }
  // Without this an empty picture would pass, since it has no dark pixel outside the box either.
  EXPECT_GT(dentro, 100);
  EXPECT_EQ(fora, 0);
}
