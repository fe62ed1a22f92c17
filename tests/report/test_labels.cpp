/*
 * Exercises the product label sheet from database rows to printed page. MontaEtiquetas turns a
 * choice of manufacturer, class, collection or listed codes into LabelRow values, and labelSheet
 * lays these out in a report whose prepared pages are counted and measured. The window tests start
 * from the buttons of TRepForDet110 instead and read the outcome from widgets or from the preview
 * caught by the scripted dialogs. The Labels fixture gives each test a new installation with the
 * same five products.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ReportTestUtil.h"
#include "app/WindowRegistry.h"
#include "platform/db/Db.h"
#include "platform/ui/ReportPreview.h"
#include "platform/report/Report.h"
#include "platform/ui/QueryModel.h"
#include "platform/ui/Widgets.h"
#include "registry/labels/Etiquetas.h"
#include "registry/labels/RepIteDet110.h"
#include "support/TestEnv.h"

using registry::labels::LabelRow;

namespace {

void exec(db::Connection& c, const QString& sql) { db::execute(c, sql); }

// rep goes into COD_LINHA and the text linha into LINHA, two different columns. The factory code
// may repeat between manufacturers, as A-100 does. A null descr is stored as SQL NULL, which is
// how D-400 comes to have no description.
void product(db::Connection& c, int rep, int cla, int seq, const QString& code, const QString& descr, double price,
             const QString& linha = QString()) {
  db::Query q(c, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                "PRECO_VENDA, LINHA, UNIDADE, EMBALAGEM1, COD_BARRA) values "
                                "(:R, :C, :S, :COD, :D, :P, :L, 'PC', 'CX', '789')"));
  q.bind(QStringLiteral("R"), rep).bind(QStringLiteral("C"), cla).bind(QStringLiteral("S"), seq);
  q.bind(QStringLiteral("COD"), code).bind(QStringLiteral("P"), price).bind(QStringLiteral("L"), linha);
  if (descr.isNull()) q.bindNull(QStringLiteral("D"), QMetaType::QString);
  else q.bind(QStringLiteral("D"), descr);
  q.exec();
}

// The insert names no columns, so the values must follow the column order of TAMPRO. An invalid
// qtd is stored as NULL.
void size(db::Connection& c, int rep, int cla, int seq, int n, const QString& tam, const QVariant& qtd) {
  db::Query q(c, QStringLiteral("insert into TAMPRO values (:R, :C, :S, :N, :T, :Q)"));
  q.bind(QStringLiteral("R"), rep).bind(QStringLiteral("C"), cla).bind(QStringLiteral("S"), seq);
  q.bind(QStringLiteral("N"), n).bind(QStringLiteral("T"), tam);
  if (qtd.isValid()) q.bind(QStringLiteral("Q"), qtd);
  else q.bindNull(QStringLiteral("Q"), QMetaType::Double);
  q.exec();
}

// A manufacturer 7 with four products (one a placeholder, one without
// description) and a product of manufacturer 8 with a code 7 also uses.
class Labels : public ::testing::Test {
 protected:
  void SetUp() override {
    db::Connection& t = inst.dm().trans();
    product(t, 7, 1, 1, QStringLiteral("B-200"), QStringLiteral("Bermuda jeans"), 89.9, QStringLiteral("VERÃO"));
    product(t, 7, 1, 2, QStringLiteral("A-100"), QStringLiteral("Camiseta básica"), 1234.5);
    product(t, 7, 2, 3, QStringLiteral("C-300"), QStringLiteral(" . . ."), 1);
    product(t, 7, 2, 4, QStringLiteral("D-400"), QString(), 15);
    product(t, 8, 1, 1, QStringLiteral("A-100"), QStringLiteral("Outra fábrica"), 5);
    int n = 0;
    // Only B-200 gets sizes here, so the summary "P:2/M:4/G:4" can come from no other product.
    for (const auto& [tam, qtd] : {std::pair{"P", 2}, std::pair{"M", 4}, std::pair{"G", 4}})
      size(t, 7, 1, 1, ++n, QString::fromLatin1(tam), qtd);
    // Reference prices by product: TAB2 gives A-100 39,90 but B-200 zero, which the window test
    // expects to fall back to B-200's own 89,90.
    exec(t, QStringLiteral("insert into PREPRO values (7, 1, 2, 'TAB2', 39.9)"));
    exec(t, QStringLiteral("insert into PREPRO values (7, 1, 1, 'TAB2', 0)"));
    exec(t, QStringLiteral("insert into PREPRO values (7, 1, 1, 'TAB3', 70)"));
    exec(t, QStringLiteral("insert into PREPRO values (8, 1, 1, 'OUTRA', 1)"));
    // The manufacturer chooser, window 23, is replaced by a plain dialog. The registry is one
    // shared instance, so TearDown has to take this entry out again.
    app::WindowRegistry::instance().add(23, [] {
      auto* d = new QDialog;
      d->setObjectName(QStringLiteral("RepForDet023"));
      return d;
    });
    // The chooser is answered with 1, the value of QDialog::Accepted, and leaves its choice in the
    // "Escolha" property. A preview has its document copied into previews and is answered with 0.
    dlg.onModal = [this](QDialog* d) {
      if (d->objectName() == QLatin1String("RepForDet023")) {
        d->setProperty("Escolha", QVariantMap{{QStringLiteral("CODIGO"), 7}, {QStringLiteral("NOME"), QStringLiteral("FÁBRICA X")}});
        return 1;
      }
      if (auto* p = qobject_cast<ui::ReportPreview*>(d)) previews.push_back(p->document());
      return 0;
    };
  }
  void TearDown() override { app::WindowRegistry::instance().remove(23); }

  // Members are destroyed in reverse order, so the captured documents and the dialog script go
  // before the installation.
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  std::vector<report::Document> previews;
};

QStringList codesOf(const std::vector<LabelRow>& rows) {
  QStringList out;
  for (const auto& r : rows) out << r.Produto;
  return out;
}

}  // namespace

TEST_F(Labels, TheWindowPrintsTheListedCodesAfterTheBlankLabelsWithDecodableBarcodes) {
  auto* w = new TRepForDet110;
  w->show();
  w->SpeedButton22->click();
  EXPECT_EQ(w->CodRepFil, 7);
  EXPECT_EQ(w->FRep->text(), QStringLiteral("FÁBRICA X"));
  w->NumVaz->setText(QStringLiteral("2"));
  w->Referencia->setText(QStringLiteral("TAB2"));
  // The list mixes order, an unknown code and a repeated one. The sheet is expected to come sorted
  // by code, to skip ZZZ and to print A-100 twice.
  w->MemoAImprimir->setPlainText(QStringLiteral("B-200\nA-100\nZZZ\nA-100\n"));
  w->Executa2->click();
  ASSERT_EQ(previews.size(), 1u) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(w->Executa2->text(), QStringLiteral("IMPRIMIR RELATÓRIO"));
  const report::Document& doc = previews.front();
  ASSERT_EQ(doc.pageCount(), 1);

  QTemporaryDir dir;
  // every barcode read on its own from the rendered sheet (a reader merges equal codes on one line)
  const double dpi = 300;
  const QImage page = doc.renderPage(0, dpi);
  QStringList found;
  for (const report::Item& it : doc.page(0).items) {
    if (it.type != report::Item::Type::Bars) continue;
    // The crop takes 2 mm more on each side so that the reader has blank space around the bars.
    const QRectF mm = it.rect.adjusted(-2, -2, 2, 2);
    const QString png = dir.filePath(QStringLiteral("etiqueta%1.png").arg(found.size()));
    // Item rectangles are in millimetres, and at 300 dpi one millimetre is 300 / 25.4, about 11.8
    // pixels.
    ASSERT_TRUE(page.copy(QRectF(mm.topLeft() * dpi / 25.4, mm.size() * dpi / 25.4).toRect()).save(png));
    found << reporttest::barcodes(png).join(QLatin1Char('|'));
  }
  EXPECT_EQ(found, (QStringList{QStringLiteral("A-100"), QStringLiteral("A-100"), QStringLiteral("B-200")}));

  const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
  ASSERT_TRUE(doc.writePdf(pdf));
  const QStringList lines = reporttest::pdfText(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // one row of labels: two blank, A-100 twice at the reference price, B-200 at its own
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines.at(0).simplified(), QStringLiteral("Camiseta básica Camiseta básica Bermuda jeans"));
  // A-100 has no sizes, so the row's second line of text holds B-200's summary alone.
  EXPECT_EQ(lines.at(1).simplified(), QStringLiteral("P:2/M:4/G:4"));
  EXPECT_EQ(lines.at(2).simplified(), QStringLiteral("A-100 39,90 A-100 39,90 B-200 89,90"));

  // the sheet's geometry: labels at 0, 40, 80, 120 and 162.5 mm inside the 5 mm margin
  std::vector<double> lefts;
  for (const report::Item& it : doc.page(0).items)
    if (it.type == report::Item::Type::Bars) lefts.push_back(it.rect.left());
  ASSERT_EQ(lefts.size(), 3u);
  // Two blank labels push the first barcode to the third column: 5 + 80 + 1.88 = 86.88 mm from the
  // page's edge. The last column starts at 162.5, not at 160.
  EXPECT_NEAR(lefts[0], 5 + 80 + 1.88, 1e-6);
  EXPECT_NEAR(lefts[1], 5 + 120 + 1.88, 1e-6);
  EXPECT_NEAR(lefts[2], 5 + 162.5 + 1.88, 1e-6);
  w->close();
}

TEST_F(Labels, WithoutAListEveryProductOfTheManufacturerPrintsAndOneWithoutDescriptionHasNoBarcode) {
  registry::labels::LabelChoice c;
  c.CodRepFil = 7;
  QStringList messages;
  auto all = registry::labels::MontaEtiquetas(inst.dm().trans(), c, [&](const QString& m) { messages << m; });
  // C-300 is left out because its description holds only dots and spaces. D-400 has none at all
  // and still gets a label.
  EXPECT_EQ(codesOf(all), (QStringList{QStringLiteral("A-100"), QStringLiteral("B-200"), QStringLiteral("D-400")}));
  EXPECT_EQ(all[0].Preco, core::Money::fromRaw(12345000));
  c.CodClaFil = 1;
  c.ColFil = QStringLiteral("VERÃO");
  c.NumVaz = QStringLiteral("1,5");  // not a whole number: no blank labels
  // B-200 is the only product of class 1 with the collection VERÃO. The message callback may be
  // left empty.
  EXPECT_EQ(codesOf(registry::labels::MontaEtiquetas(inst.dm().trans(), c, {})), QStringList{QStringLiteral("B-200")});
  c.ColFil.clear();
  // The class filter is still 1 while both codes are of class 2. Listing C-300 also prints it in
  // spite of its description, and the empty line between the codes adds nothing.
  c.codes = QStringLiteral("C-300\n\nD-400");  // listed codes ignore the class
  EXPECT_EQ(codesOf(registry::labels::MontaEtiquetas(inst.dm().trans(), c, {})),
            (QStringList{QStringLiteral("C-300"), QStringLiteral("D-400")}));
  EXPECT_TRUE(messages.isEmpty());

  auto sheet = registry::labels::labelSheet(all);
  ASSERT_TRUE(sheet->prepare());
  int bars = 0;
  for (const report::Item& it : sheet->document().page(0).items) bars += it.type == report::Item::Type::Bars;
  // Three labels but two barcodes, since D-400 has no description.
  EXPECT_EQ(bars, 2);
}

TEST_F(Labels, TheSizeSummaryKeepsFifteenSizesLeavesOutDotsAndIsCutToThirty) {
  db::Connection& t = inst.dm().trans();
  const char* sizes[] = {"PP", ".", "P", "M", "G", "GG", "XG", "34", "36", "38", "40", "42", "44", "46", "48", "50", "52"};
  int n = 0;
  for (const char* s : sizes) {
    ++n;
    // Quantities are n % 3 + 0.6 and print rounded: n = 1 gives 1.6, shown as 2, and n = 6 gives
    // 0.6, shown as 1. The third size has no quantity and prints as "P:".
    size(t, 7, 1, 2, n, QString::fromLatin1(s), n == 3 ? QVariant() : QVariant(n % 3 + 0.6));
  }
  // The manufacturer has to be in the condition, because manufacturer 8 also has an A-100. The
  // query must stand on a row before it is handed to MontaGradeEtiqueta.
  db::Query p(t, QStringLiteral("select * from PRODUTO where COD_DA_FABRICA = 'A-100' and COD_LINHA = 7"));
  p.exec();
  ASSERT_TRUE(p.next());
  QStringList messages;
  const auto mensagem = [&](const QString& m) { messages << m; };
  // This text is exactly 30 characters long, so the cut falls after "34:3" and the sizes from 36
  // on are lost.
  EXPECT_EQ(registry::labels::MontaGradeEtiqueta(t, p, mensagem), QStringLiteral("PP:2/P:/M:2/G:3/GG:1/XG:2/34:3"));
  // only the first fifteen sizes count
  for (int i = 1; i <= 15; ++i) size(t, 7, 2, 3, i, QStringLiteral("."), 1);
  // X is the sixteenth size, after fifteen dots, so the summary stays empty.
  size(t, 7, 2, 3, 16, QStringLiteral("X"), 1);
  db::Query dots(t, QStringLiteral("select * from PRODUTO where COD_DA_FABRICA = 'C-300'"));
  dots.exec();
  ASSERT_TRUE(dots.next());
  EXPECT_EQ(registry::labels::MontaGradeEtiqueta(t, dots, mensagem), QString());
  db::Query none(t, QStringLiteral("select * from PRODUTO where COD_DA_FABRICA = 'D-400'"));
  none.exec();
  ASSERT_TRUE(none.next());
  EXPECT_EQ(registry::labels::MontaGradeEtiqueta(t, none, mensagem), QString());  // no sizes
  exec(t, QStringLiteral("update PRODUTO set COD_DA_FABRICA = null where COD_DA_FABRICA = 'D-400'"));
  db::Query noCode(t, QStringLiteral("select * from PRODUTO where SEQ_USUARIO = 4"));
  noCode.exec();
  ASSERT_TRUE(noCode.next());
  EXPECT_EQ(registry::labels::MontaGradeEtiqueta(t, noCode, mensagem), QString());
  // All calls share one callback and only the product without a code reports. Having no sizes, or
  // dots alone, is silent.
  EXPECT_EQ(messages, QStringList{QStringLiteral("Produto não encontrado")});
}

TEST_F(Labels, SixtySixLabelsFillASheetOfSixtyFiveAndGoOnToASecond) {
  std::vector<LabelRow> rows(66);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].Produto = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
    // A label without a description gets no barcode, and the counting below goes by barcodes.
    rows[i].Descricao = QStringLiteral("Produto");
  }
  auto sheet = registry::labels::labelSheet(rows);
  ASSERT_TRUE(sheet->prepare());
  ASSERT_EQ(sheet->document().pageCount(), 2);
  double lastTop = 0;
  int first = 0;
  for (const report::Item& it : sheet->document().page(0).items)
    if (it.type == report::Item::Type::Bars) {
      ++first;
      lastTop = std::max(lastTop, it.rect.top());
    }
  EXPECT_EQ(first, 65);
  // Sixty-five labels are 13 rows of 5. The last row's bars start at 12 + 12 x 21.5 + 3.65 =
  // 273.65 mm.
  EXPECT_NEAR(lastTop, 12 + 12 * 21.5 + 3.65, 1e-6);
}

TEST_F(Labels, ManufacturerRequiredAndTheReferenceListComesFromItsPrices) {
  auto* w = new TRepForDet110;
  w->show();
  w->Executa2->click();
  w->SpeedButton5->click();
  // One message for each of the two buttons, print and reference list, and neither goes further.
  EXPECT_EQ(dlg.texts(), QStringList(2, QStringLiteral("VOCÊ DEVE SELECINAR UMA EMPRESA")));
  EXPECT_TRUE(previews.empty());
  EXPECT_TRUE(w->TelaCon->isHidden());

  w->SpeedButton22->click();
  w->SpeedButton5->click();
  ASSERT_TRUE(w->TelaCon->isVisible());
  const auto* model = static_cast<ui::QueryModel*>(w->GridCon->model());
  // OUTRA belongs to a product of manufacturer 8. TAB2 has two products of manufacturer 7 but is
  // listed once.
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(model->value(0, QStringLiteral("REFERENCIA")).toString(), QStringLiteral("TAB2"));
  EXPECT_EQ(model->value(1, QStringLiteral("REFERENCIA")).toString(), QStringLiteral("TAB3"));
  // The row has to be current before the click, since the button takes the reference from it.
  w->GridCon->setCurrentIndex(model->index(1, 0));
  w->SpeedButton16->click();
  EXPECT_EQ(w->Referencia->text(), QStringLiteral("TAB3"));
  EXPECT_TRUE(w->TelaCon->isHidden());

  w->COD_DA_FABRICA->setText(QStringLiteral("00"));  // LIKE '%00%'
  // Setting the text is enough to run the search. All four codes contain "00", and C-300 is among
  // them although the unlisted print leaves it out.
  EXPECT_EQ(w->QPro()->rowCount(), 4);  // the manufacturer's only: A-100 of manufacturer 8 is not there
  EXPECT_EQ(w->DesP->text(), QStringLiteral("A-100 Camiseta básica"));
  w->MandaImprimir->click();
  EXPECT_EQ(w->MemoAImprimir->toPlainText(), QStringLiteral("A-100"));
  w->SpeedButton4->click();
  EXPECT_TRUE(w->MemoAImprimir->toPlainText().isEmpty());
  w->close();
}
