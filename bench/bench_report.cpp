// A report of the size the analysis reports reach: 2,000 rows in two group
// levels over about 50 pages, a picture on every page, page count in the
// footer (two passes), written to PDF. Target: under 1 s.
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/report/Report.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_report {

namespace {

// Builds the data and the layout together and hands over a report not yet prepared. The logo is
// passed as a path, so the file has to exist until the report has been exported.
std::unique_ptr<report::Report> salesReport(const QString& logo) {
  using namespace report;
  auto r = std::make_unique<Report>(QStringLiteral("Vendas por região e cidade"));
  DataSet& d = r->addDataSet(QStringLiteral("QVen"));
  d.setFields({QStringLiteral("REGIAO"), QStringLiteral("CIDADE"), QStringLiteral("CLIENTE"), QStringLiteral("NOME"),
               QStringLiteral("QTD"), QStringLiteral("VALOR")});
  // Integer division yields 10 regions of 200 rows and 50 cities of 40, five cities to a region:
  // row 1999 is region 9, city 49. Rows of a group are consecutive, so each group opens once.
  for (int i = 0; i < 2000; ++i)
    d.addRow(QVariantList{QStringLiteral("Região %1").arg(i / 200), QStringLiteral("Cidade %1").arg(i / 40), 1000 + i,
                          QStringLiteral("Cliente número %1 Comércio de Confecções Ltda").arg(i), i % 17 + 1,
                          (i % 97) * 12.35 + 0.5});
  const Font font = Font::pt(QStringLiteral("Arial"), 8);
  // Returns the memo by reference so that a call can go on to change its font or number format.
  // The name comes from the object count of its band, so the numbering starts again in each band.
  auto memo = [&](Band& b, const QRectF& rect, const QString& text, HAlign a = HAlign::Left) -> Memo& {
    Memo& m = b.addMemo(QStringLiteral("M%1").arg(b.objects().size()), rect, text);
    m.font = font;
    m.align = a;
    return m;
  };
  Band& h = r->pageHeader(22);
  Picture& p = h.addPicture(QStringLiteral("Logo"), {0, 0, 40, 20});
  // With a File source, text holds the path of the picture rather than words to print.
  p.source = Picture::Source::File;
  p.text = logo;
  memo(h, {45, 5, 145, 6}, QStringLiteral("VENDAS POR REGIÃO E CIDADE")).font = Font::pt(QStringLiteral("Arial"), 12, true);
  memo(h, {45, 14, 30, 5}, QStringLiteral("Cliente"));
  memo(h, {80, 14, 60, 5}, QStringLiteral("Nome"));
  memo(h, {140, 14, 20, 5}, QStringLiteral("Qtd"), HAlign::Right);
  memo(h, {160, 14, 30, 5}, QStringLiteral("Valor"), HAlign::Right);
  // The band finds its rows by the data set name given above, so the two strings must match.
  DataBand& rows = r->addData(QStringLiteral("MasterData1"), QStringLiteral("QVen"), 5.75);
  // Region is added first and city second, the outer level before the inner. Rows take 2000 x 5.75
  // = 11,500 of height, the cities 50 x 10 = 500 and the regions 10 x 12 = 120; these 12,120 are
  // what spreads over the pages.
  Group& reg = rows.addGroup(QStringLiteral("[REGIAO]"), 6, 6);
  Group& cid = rows.addGroup(QStringLiteral("[CIDADE]"), 5, 5);
  memo(*reg.header, {0, 0, 100, 5}, QStringLiteral("[REGIAO]")).font.bold = true;
  memo(*reg.footer, {0, 0, 190, 5}, QStringLiteral("Total da [REGIAO]: [SUM(VALOR)]"), HAlign::Right).displayFormat =
      QStringLiteral("#,###,###,##0.00");
  memo(*cid.header, {5, 0, 100, 5}, QStringLiteral("[CIDADE]"));
  memo(*cid.footer, {5, 0, 185, 5}, QStringLiteral("[SUM(QTD)] peças, [SUM(VALOR)]"), HAlign::Right).displayFormat =
      QStringLiteral("#,###,###,##0.00");
  memo(rows, {10, 0, 30, 4.5}, QStringLiteral("[CLIENTE]"));
  memo(rows, {40, 0, 100, 4.5}, QStringLiteral("[NOME]"));
  memo(rows, {140, 0, 20, 4.5}, QStringLiteral("[QTD]"), HAlign::Right);
  memo(rows, {160, 0, 30, 4.5}, QStringLiteral("[VALOR]"), HAlign::Right).displayFormat = QStringLiteral("#,###,##0.00");
  // The field is qualified with its data set here because the summary belongs to the report and
  // not to the QVen band.
  memo(r->summary(6), {0, 0, 190, 5}, QStringLiteral("Total geral: [SUM(QVen.\"VALOR\")]"), HAlign::Right)
      .displayFormat = QStringLiteral("#,###,###,##0.00");
  Band& f = r->pageFooter(6);
  memo(f, {0, 0, 90, 5}, QStringLiteral("Impresso em: [Date]"));
  memo(f, {100, 0, 90, 5}, QStringLiteral("Pagina [Page] de [TotalPages#]"), HAlign::Right);
  return r;
}

}  // namespace

static void BM_Report2000RowsToPdf(benchmark::State& state) {
  QTemporaryDir dir;
  // A QImage of this kind starts with uninitialised pixels; the gradient fill covers the whole of
  // it.
  QImage logo(800, 400, QImage::Format_RGB32);
  QPainter painter(&logo);
  QLinearGradient g(0, 0, 800, 400);
  g.setColorAt(0, Qt::darkBlue);
  g.setColorAt(1, Qt::yellow);
  painter.fillRect(logo.rect(), g);
  // The painter has to let go of the image before it is saved.
  painter.end();
  const QString logoPath = dir.filePath(QStringLiteral("logo.jpg"));
  logo.save(logoPath, "JPG", 90);
  const QString pdf = dir.filePath(QStringLiteral("vendas.pdf"));
  int pages = 0;
  for (auto _ : state) {
    // The report is built anew in each iteration, so the time includes filling the 2,000 rows and
    // the layout as well as the export. Only the logo is prepared beforehand.
    auto r = salesReport(logoPath);
    QString error;
    if (!r->exportPdf(pdf, &error)) state.SkipWithError(error.toStdString().c_str());
    // Read after the export, while the report still exists; the counter shows the value of the
    // last iteration.
    pages = r->document().pageCount();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_Report2000RowsToPdf)->Unit(benchmark::kMillisecond);

}  // namespace bench_report
