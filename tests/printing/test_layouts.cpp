// Every order, quote and warranty claim layout printed to PDF and read
// back as a reader would: the header, each item with its quantities (per
// size where the layout has sizes) and the totals in Brazilian figures;
// page breaks and footers; the pictures; the invoice layout.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "docwindow/Acoes.h"
#include "platform/ui/ReportPreview.h"
#include "printing/Catalogo.h"

using namespace printfixture;

namespace {

// One expected print: a layout, the way its items are read back and the texts it must contain. The
// cases are brace lists in member order, so a case may stop after `proprios` and take the
// defaults; a new member belongs at the end, or the existing lists would fill the wrong fields.
struct Caso {
  int layout;
  Itens itens;
  QStringList proprios;   // what the layout prints beyond what every layout prints
  int tipEnd = -1;        // only this address variant (-1: each the layout has)
  const char* numero = nullptr;   // the captions over the number and the date
  const char* data = nullptr;     // (none: the profile's)
};

// Prints one order per test and checks the PDF against a Caso. The base class holds all the checks
// and the derived fixtures only change the document kind, so a check added to `confere` applies to
// orders, quotes and warranty claims alike. googletest builds a new fixture for each test, so
// records changed by one test do not reach the next.
class Layouts : public ::testing::Test {
 protected:
  // The default argument lets TEST_F build the order fixture without arguments; derived fixtures
  // pass their own kind.
  explicit Layouts(documents::Kind tipo = documents::Kind::Order) : c(inst, tipo) {}
  void SetUp() override {
    c.cadastros();
    c.pedido();
  }

  // The layout in its address variants (the customer has separate addresses).
  void confere(const Caso& k) {
    const printing::Catalogo& cat = *printing::catalogo(c.tipo);
    // Compares the model each variant number yields: the same one for 0 and 1 means the layout has
    // a single template for both address settings.
    const bool duasVariantes = cat.modelo(k.layout, 0) != cat.modelo(k.layout, 1);
    for (int tipEnd : {0, 1}) {
      // The conditional binds more loosely than &&, so there are two separate rules. A case that
      // names a variant runs that one alone, even where both numbers share a template. A case with
      // -1 runs 0, and runs 1 only if it has a template of its own, which avoids printing the same
      // report twice.
      if (k.tipEnd >= 0 ? tipEnd != k.tipEnd : tipEnd == 1 && !duasVariantes) continue;
      SCOPED_TRACE(QStringLiteral("layout %1, TIPEND %2").arg(k.layout).arg(tipEnd).toStdString());
      // The print options carry no address variant, so it is written to the record before
      // printing. The value stays there after `confere` returns, and later prints in the same test
      // run with it.
      c.representada({{"TIPEND", tipEnd}});
      printing::Opcoes o;
      o.layout = k.layout;
      // Layout and variant are both in the name, so the two prints of a layout do not overwrite
      // each other: layout 9 gives L9_0.pdf and L9_1.pdf.
      o.arquivoPdf = dir.filePath(QStringLiteral("L%1_%2.pdf").arg(k.layout).arg(tipEnd));
      const auto r = printing::imprimeDocumento(c.dm, c.tipo, kPedido, printing::Destino::Pdf, o);
      // A fatal failure leaves only `confere`: the second variant of this case is skipped, but the
      // caller's loop goes on to its next case.
      ASSERT_TRUE(r.ok) << r.erro.toStdString();
      ASSERT_EQ(r.pdf, o.arquivoPdf);
      const QString texto = reporttest::pdfText(r.pdf);
      // `simplified` turns every run of spaces and line breaks into one space. Captions can then
      // be matched across columns and lines, provided the expected strings are themselves
      // single-spaced. The raw text is kept for the item check and the failure message.
      const QString plano = texto.simplified();
      // `variante` turns the address setting into a variant number of this layout before the model
      // is fetched.
      const printing::Modelo& modelo = *cat.modelo(k.layout, cat.variante(k.layout, tipEnd));
      // the forecast caption where the layout rewrites it, else the template's
      const bool previsao = modelo.impressao & printing::iPrevisao;
      EXPECT_TRUE(emOrdem(plano, {QStringLiteral("REPRESENTAÇÕES PELM LTDA"), QStringLiteral("1234"),
                                  QStringLiteral("4711 - LOJA DA ESQUINA LTDA"),
                                  previsao ? QStringLiteral("Prv.Ent.:") : QString()}));
      if (!previsao) {
        // Checked in both directions, so a caption that appears on a layout without the flag fails
        // as well.
        EXPECT_FALSE(plano.contains(QStringLiteral("Prv.Ent.:")));
      }
      EXPECT_TRUE(plano.contains(QStringLiteral("Pagina 1 de 1")));
      // the kind's own captions over its number and date
      const printing::Perfil& p = cat.perfil();
      // A model with a single variant looks its captions up under that variant; one shared by
      // several passes -1. A list holding just 1 gives 1, a list holding 0 and 1 gives -1.
      const int varianteTitulo = modelo.variantes.size() == 1 ? modelo.variantes.first() : -1;
      // Captions given in the case win over the profile's. They are narrow literals with accents,
      // such as "Orçamento:", hence the decoding from UTF-8.
      EXPECT_TRUE(emOrdem(plano, {k.numero ? QString::fromUtf8(k.numero) : p.numeroDoLayout(k.layout, varianteTitulo),
                                  QStringLiteral("1234")}));
      // Models with the reduced title are not checked for a date, so a `data` caption given for
      // one of them has no effect.
      if (modelo.titulo.forma != printing::FormaTitulo::Reduzido) {
        EXPECT_TRUE(emOrdem(plano, {k.data ? QString::fromUtf8(k.data) : p.dataDoLayout(k.layout, varianteTitulo),
                                    QStringLiteral("16/12/2026")}));
      }
      // The colon matters: claims may print "Dt.Ped." and "Tot.Pedido:", and neither contains
      // "Ped.:", so only the order's own number caption trips this check.
      if (c.tipo != documents::Kind::Order) {
        EXPECT_FALSE(plano.contains(QStringLiteral("Ped.:")));
      }
      // the total: the order's value, or without its taxes where the layout leaves them out
      const bool semImposto = k.layout == 17 || k.layout == 20;
      // Layouts 17 and 20 are held to the fixed figure 3.436,77; the others to the order value
      // that the fixture formats from the record.
      EXPECT_TRUE(plano.contains(semImposto ? QStringLiteral("Total: 3.436,77") : c.moeda("VALORPEDIDO")));
      // Each text is looked for on its own, so the order of `proprios` is not checked. The loop's
      // `p` hides the profile `p` above.
      for (const QString& p : k.proprios) EXPECT_TRUE(plano.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
      // Gets the text with its line breaks, unlike the checks above; `k.itens` selects how the
      // item lines are to be read.
      confereItens(k.itens, texto);
    }
  }

  // Must stay above `c`: members are built in declaration order and destroyed in reverse, and the
  // scenario is built on the installation.
  testsupport::TestInstallation inst;
  Cenario c;
  // Holds the PDFs of one test and is deleted with the fixture.
  QTemporaryDir dir;
};

// The quotes: the same layouts, in the quote tables, with their own captions.
class LayoutsOrcamento : public Layouts {
 protected:
  LayoutsOrcamento() : Layouts(documents::Kind::Quote) {}
};

// Three size rows, lettered A, B and C, with the column captions between them, in the order the
// page text yields them after its spaces are collapsed.
const QString kGrade10 = QStringLiteral("A 33 34 35 36 37 38 39 40 41 42 Cor/Tamanho B P M G GG XG Descrição C U36");

// Layouts printed with a size grid, shared by the order and quote tests. The row of sizes differs:
// A ends at 40 on layout 11, 42 on layout 0, 44 on layout 15 and 47 on layout 3. Matching is by
// substring, so "33 to 40" alone would also accept a wider grid; the "Cor/Tamanho" that follows it
// on layouts 11 and 15 fixes where the row ends.
QVector<Caso> grades() {
  return {
      {0, Itens::Grade, {kGrade10, QStringLiteral("Tot. C / Imp.:")}},
      {3, Itens::Grade, {QStringLiteral("A 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47"), QStringLiteral("End.Entrega:")}},
      {9, Itens::Grade, {kGrade10, QStringLiteral("Vl.Unit."), QStringLiteral("Total :")}},
      {10, Itens::Grade, {kGrade10, QStringLiteral("Tot.Pedido:")}},
      {11, Itens::Grade, {QStringLiteral("A 33 34 35 36 37 38 39 40 Cor/Tamanho"), QStringLiteral("Tot.Sub.Trib.:")}},
      {12, Itens::Grade, {QStringLiteral("Descroção"), QStringLiteral("VL.UNITÁRIO"), QStringLiteral("Tot.Pedido:")}},
      {15, Itens::Grade, {QStringLiteral("A 33 34 35 36 37 38 39 40 41 42 43 44 Cor/Tamanho")}},
      {16, Itens::Grade, {QStringLiteral("A 33 34 35 36 37 38 39 40 41 42 43 44 45"), QStringLiteral("VL.BR.")}},
  };
}

// Layouts that print one line per item. The position of the texts matters for layout 14: the quote
// test replaces the entry at index 1, so "Tabela: REF-PED" has to stay second.
QVector<Caso> itemizados() {
  return {
      {2, Itens::Linha, {QStringLiteral("Des.mul."), QStringLiteral("10% 5%"), QStringLiteral("Tot. C / Imp.:")}},
      {4, Itens::Linha, {QStringLiteral("Ipi%"), QStringLiteral("SAN-100 Sandália couro PRETO")}},
      {5, Itens::Linha, {QStringLiteral("Vl.Bruto Des. Ipi St. Vl.Liq. V.Total")}},
      {6, Itens::Linha, {QStringLiteral("CALÇADOS FÁBRICA S/A"), QStringLiteral("Total Pedido:")}},
      {7, Itens::Linha, {QStringLiteral("Vl.Bruto Ipi % St.% Vl.Liq. V.Total")}},
      {8, Itens::Linha, {QStringLiteral("It. Código Descrição Unid. Qtd. Vl.Bruto Val.Liq. Ipi St. Vl.Total")}},
      {13, Itens::Linha, {QStringLiteral("End.Cobrança:"), QStringLiteral("End.Entrega:"), QStringLiteral("Tênis corrida BRANCO")}},
      {14, Itens::Linha, {QStringLiteral("Cobrança"), QStringLiteral("Tabela: REF-PED")}},
      {18, Itens::Linha, {QStringLiteral("CALÇADOS"), QStringLiteral("BOTAS"), QStringLiteral("Tot.Sub.Trib.:")}},
  };
}

// The remaining layouts. With `grades` and `itemizados` they cover 0 to 20, each once, so a new
// layout needs a row in one of the three. The subtotals differ in meaning: layout 17 prints
// 3.696,50 above a total of 3.436,77, while on layout 19 the 3.436,77 is itself the subtotal and
// the total is the order's full value.
QVector<Caso> outros() {
  return {
      {1, Itens::Colunas, {QStringLiteral("Código Quantidade Código Quantidade Código Quantidade")}},
      {17, Itens::PorItem, {QStringLiteral("33 34 35 36 37 38 39 40 41 42 43 44 45 46 47"), QStringLiteral("Total de pares: 27"),
                            QStringLiteral("Sub Total: 3.696,50")}},
      {19, Itens::Linha, {QStringLiteral("Qtd. dos itens: 27"), QStringLiteral("Desc.mult.sob total: 2%"),
                          QStringLiteral("Sub total: 3.436,77")}},
      {20, Itens::PorItem, {QStringLiteral("U36 U37 U38 U39 U40 U41 U42 U43"), QStringLiteral("Total de itens: 27")}},
  };
}

}  // namespace

TEST_F(Layouts, SizeGridLayouts) {
  for (const Caso& k : grades()) confere(k);
}

TEST_F(Layouts, ItemisedLayouts) {
  for (const Caso& k : itemizados()) confere(k);
}

TEST_F(Layouts, ColumnPictureAndHeaderOnlyLayouts) {
  for (const Caso& k : outros()) confere(k);
}

// Layout 9 of a quote for separate addresses is a plain item list under the
// three addresses; for one address the size grid with pictures.
TEST_F(LayoutsOrcamento, SizeGridLayouts) {
  // Iterates by value because the case for layout 9 is altered before use.
  for (Caso k : grades()) {
    if (k.layout == 9) {
      // Restricts the grid expectation to the single-address variant. Left at -1 it would also be
      // applied to variant 0, which is a plain list on quotes and is checked by the next call.
      k.tipEnd = 1;
      confere(k);
      confere({9, Itens::Linha,
               {QStringLiteral("Qtd. Código Descrição Unitário Vl.Total"), QStringLiteral("Endereço cobrança"),
                QStringLiteral("Endereço entrega"), QStringLiteral("Data de Emissão: 16/12/2026"),
                QStringLiteral("Transportadora: TRANSPORTES RÁPIDO"), QStringLiteral("Total Pedido:"),
                QStringLiteral("Sandália couro PRETO")},
               0});
    } else {
      confere(k);
    }
  }
}

// The quote's price table is the manufacturer's in force on every layout;
// its itemised layouts print each description with its complement.
TEST_F(LayoutsOrcamento, ItemisedLayouts) {
  for (Caso k : itemizados()) {
    // Index 1 is the price table entry of layout 14 in `itemizados`; the order's REF-PED must not
    // be expected on a quote.
    if (k.layout == 14) k.proprios.replace(1, QStringLiteral("Tabela: TAB2026"));
    // Added for quotes only, since the order cases of these two layouts do not expect the
    // description together with its complement.
    if (k.layout == 2 || k.layout == 18) k.proprios << QStringLiteral("Sandália couro PRETO");
    confere(k);
  }
}

// The date caption as each template spells it: in full on the
// separate-addresses variants, shortened on the single-address ones.
TEST_F(LayoutsOrcamento, TheDateCaptionOfEachAddressVariant) {
  // The captions are spelled out here instead of being taken from the profile, so a wrong caption
  // in the profile cannot agree with itself.
  confere({0, Itens::Grade, {kGrade10}, 0, "Orçamento:", "Dt.Orçamento:"});
  confere({0, Itens::Grade, {kGrade10}, 1, "Orçamento:", "Dt.Orçam.:"});
  confere({2, Itens::Linha, {QStringLiteral("Des.mul.")}, 0, "Orçamento:", "Dt.Orçamento:"});
}

TEST_F(LayoutsOrcamento, ColumnPictureAndHeaderOnlyLayouts) {
  for (const Caso& k : outros()) confere(k);
}

// Another kind brings its profile and gets every shared layout with its own
// captions, and no invoice layout it does not have.
TEST(Catalogo, AnotherKindsProfileGetsTheSharedLayoutsWithItsOwnCaptions) {
  // Starts from a copy of the order's profile and changes only what sets the kind apart, so the
  // order's own catalogue is untouched.
  printing::Perfil p = printing::perfilPedido();
  p.kind = &documents::quoteKind();
  p.legendaNumero = QStringLiteral("Orc.:");
  p.legendaData = QStringLiteral("Dt.Orc.");
  // Withholds layout 200 from this catalogue, which the last checks of the test rely on.
  p.notaFiscal = false;
  const printing::Catalogo cat(p);
  // Collects the texts of the title and page header bands. Either band may be absent from a
  // layout, hence the null check.
  auto textos = [](const report::Report& r) {
    QStringList out;
    for (const report::Band* b : {r.titleBand(), r.pageHeaderBand()})
      if (b)
        for (const auto& o : b->objects()) out << o->text;
    return out;
  };
  for (int layout = 0; layout <= 20; ++layout)
    for (int v : {0, 1}) {
      SCOPED_TRACE(QStringLiteral("layout %1/%2").arg(layout).arg(v).toStdString());
      // The address number goes through `variante` first, so both 0 and 1 must lead to a report on
      // every layout.
      const auto r = cat.cria(layout, cat.variante(layout, v));
      ASSERT_TRUE(r);
      EXPECT_EQ(r->name, QStringLiteral("Orçamento"));
      const QStringList t = textos(*r);
      // On a string list `contains` compares whole entries, so an object's text must be exactly
      // "Orc.:"; a longer caption that merely includes it does not count.
      EXPECT_TRUE(t.contains(QStringLiteral("Orc.:")));
      EXPECT_FALSE(t.contains(QStringLiteral("Ped.:")) || t.contains(QStringLiteral("Dt.Ped.")));
    }
  QString erro;
  // The message names layout and variant as "200/1". The order's catalogue does build the same
  // pair, which shows that the refusal comes from the profile and not from a missing template.
  EXPECT_FALSE(cat.cria(200, 1, &erro));
  EXPECT_EQ(erro, QStringLiteral("Layout de relatório 200/1 não existe."));
  EXPECT_TRUE(printing::catalogoPedido().cria(200, 1));
}

TEST(Paginas, AThreePageOrderBreaksBetweenItemsAndNumbersItsPages) {
  testsupport::TestInstallation inst;
  Cenario c(inst);
  c.cadastros();
  // 120 items are enough to fill three pages of layout 2. The quantity expected below, 1.080, is 9
  // per item on average, the same as 27 over the three items of the standard order.
  c.pedido(kPedido, 120);
  QTemporaryDir dir;
  printing::Opcoes o;
  o.layout = 2;
  o.arquivoPdf = dir.filePath(QStringLiteral("longo.pdf"));
  const auto r = printing::imprimeDocumento(c.dm, documents::Kind::Order, kPedido, printing::Destino::Pdf, o);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  const QStringList paginas = reporttest::pdfPages(r.pdf);
  // Fatal, because the loop below indexes pages 0 to 2.
  ASSERT_EQ(paginas.size(), 3);
  // Matches an item line by its leading number followed by one of the three product codes, so
  // captions and totals are not counted: "12 BOT-200 ..." yields 12. The multiline option lets ^
  // match at every line start, which is why the search runs on the raw page and not on the
  // simplified text.
  const QRegularExpression linhaItem(QStringLiteral("^\\s*(\\d+)\\s+(SAN-100|BOT-200|CAM-300)\\s"),
                                     QRegularExpression::MultilineOption);
  QList<int> numeros;
  for (int p = 0; p < 3; ++p) {
    const QString t = paginas[p].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina %1 de 3").arg(p + 1))) << p;
    EXPECT_TRUE(t.contains(QStringLiteral("It. Código Descrição Und. Qtd."))) << p;  // the captions on every page
    // Comparing with `p == 0` checks presence on the first page and absence on the others in one
    // step; the totals line does the same for the last page.
    EXPECT_EQ(t.contains(QStringLiteral("Raz.Social:")), p == 0);                    // the title on the first
    EXPECT_EQ(t.contains(QStringLiteral("Tot.Itens: 1.080")), p == 2);               // the totals on the last
    for (auto it = linhaItem.globalMatch(paginas[p]); it.hasNext();) numeros << it.next().captured(1).toInt();
  }
  // every item once, in order, none lost at a break
  ASSERT_EQ(numeros.size(), 120);
  // Item numbers must equal their position, 1 to 120, so a repeated, skipped or reordered item
  // shows up even when the count is right. The size check before it keeps the index in range.
  for (int i = 0; i < 120; ++i) EXPECT_EQ(numeros[i], i + 1);
}

namespace {

// The pictures a page shows, top to bottom, by their colour.
QList<QColor> figuras(const report::Document& d) {
  // Looks at the first page only and takes the pixel in the middle of each image, away from edges
  // and frames. Every image item counts, not just product pictures. Sorting by top edge alone
  // settles the order for pictures printed one below another; those at the same height have no
  // defined order.
  QList<std::pair<double, QColor>> achadas;
  for (const report::Item& it : d.page(0).items)
    if (it.type == report::Item::Type::Image)
      achadas << std::pair{it.rect.top(), it.image.pixelColor(it.image.width() / 2, it.image.height() / 2)};
  std::sort(achadas.begin(), achadas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<QColor> out;
  for (const auto& a : achadas) out << a.second;
  return out;
}

// Allows each channel to be off by up to 39, since JPEG compression does not keep colours exact.
// Pure red against pure blue differs by 255 in two channels, so the test colours cannot be
// confused.
bool parecido(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

}  // namespace

// The three items cover three situations: SAN-100 has its own picture, BOT-200 has no file and
// CAM-300 has a file that does not decode. Hence one red picture followed by two blue ones.
TEST(Figuras, EveryPictureLayoutShowsTheProductsPictureOrTheStandIn) {
  testsupport::TestInstallation inst;
  Cenario c(inst);
  c.cadastros();
  c.pedido();
  Cenario::figura(c.pastaFiguras() + QStringLiteral("/san-100.JPG"), Qt::red);  // the name's case does not matter
  Cenario::figura(inst.file(QStringLiteral("IMAIND.JPG")), Qt::blue);
  {  // a picture no one can read counts as missing
    // The inner block closes the file before any report is built, so the bytes are on disk when
    // the picture is looked up.
    QFile ruim(c.pastaFiguras() + QStringLiteral("/CAM-300.jpg"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("not a picture");
  }
  for (int layout : {9, 14, 16, 17, 19}) {
    SCOPED_TRACE(layout);
    auto d = c.documento(layout);
    const QList<QColor> cores = figuras(d.relatorio->document());
    ASSERT_EQ(cores.size(), 3);
    EXPECT_TRUE(parecido(cores[0], Qt::red));
    EXPECT_TRUE(parecido(cores[1], Qt::blue));
    EXPECT_TRUE(parecido(cores[2], Qt::blue));
    EXPECT_TRUE(d.avisos().isEmpty()) << d.avisos().join(QLatin1Char('\n')).toStdString();
  }

  // without the stand-in the frames stay empty (never the previous item's
  // picture) and the print says which products went without
  QFile::remove(inst.file(QStringLiteral("IMAIND.JPG")));
  auto d = c.documento(14);
  const QList<QColor> cores = figuras(d.relatorio->document());
  // One picture instead of three: the two frames without a file must not repeat the red one.
  ASSERT_EQ(cores.size(), 1);
  EXPECT_TRUE(parecido(cores[0], Qt::red));
  // A single warning lists both product codes, instead of one warning per item.
  ASSERT_EQ(d.avisos().size(), 1);
  EXPECT_TRUE(d.avisos()[0].contains(QStringLiteral("BOT-200, CAM-300"))) << d.avisos()[0].toStdString();
}

TEST(NotaFiscal, TheInvoiceLayoutPrintsTheInvoiceItemsBesideTheOrdersFigures) {
  testsupport::TestInstallation inst;
  Cenario c(inst);
  c.cadastros();
  c.pedido();
  c.representada({{"PRIORIDADE", 1}});  // the header still names the manufacturer by its legal name
  data::Records t(c.dm.trans());
  // The invoice is tied to the order by PEDIDO and chosen by NF, which must equal the number given
  // in the print options further down.
  t.insert("NFBAICAB", {{"ID", 1}, {"NF", "000123"}, {"PEDIDO", kPedido}, {"DATEMI", QDate(2027, 1, 5)},
                        {"VALORPEDIDO", 3718.97}, {"QTDTOTAL", 27.0}});
  // Inserts an invoice item under header 1. Only the code, description, price and quantity vary;
  // taxes and discount are the same on every row, so the expected lines differ only in those
  // columns.
  auto item = [&](int id, const char* cod, const char* des, double valor, double qtd) {
    t.insert("NFBAICOR", {{"ID", id}, {"IDCAB", 1}, {"CODPRO", cod}, {"DESPRO", des}, {"VALORUNITARIO", valor},
                          {"QUANTIDADE", qtd}, {"PERICMS", 12.0}, {"PERIPI", 10.0}, {"PERST", 0.0},
                          {"VALORICMS", 3.6}, {"VALORIPI", 3.0}, {"VALORST", 0.0}, {"VALORDESCONTO", 1.5}});
  };
  // Prints as 3,00 3,60 3,00 1,50 10,00 30,00: quantity, ICMS, IPI, discount, unit price and 3 x
  // 10. With 2 x 5 from the next item the invoice total is 40,00 for 5 pieces; taxes and discount
  // do not enter it. The order's 27 pieces and 3.718,97 appear separately.
  item(1, "SAN-100", "Sandália", 10, 3);
  item(2, "BOT-200", "Bota", 5, 2);
  QTemporaryDir dir;
  printing::Opcoes o;
  o.layout = 200;
  o.notaFiscal = QStringLiteral("000123");
  o.arquivoPdf = dir.filePath(QStringLiteral("nf.pdf"));
  const auto r = printing::imprimeDocumento(c.dm, documents::Kind::Order, kPedido, printing::Destino::Pdf, o);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  const QString t2 = reporttest::pdfText(r.pdf).simplified();
  EXPECT_TRUE(emOrdem(t2, {QStringLiteral("CALÇADOS FÁBRICA S/A"), QStringLiteral("Dt.Emissão:"), QStringLiteral("000123"),
                           QStringLiteral("05/01/2027"), QStringLiteral("4711 - LOJA DA ESQUINA LTDA"),
                           QStringLiteral("SAN-100 Sandália 3,00 3,60 3,00 1,50 10,00 30,00"),
                           QStringLiteral("BOT-200 Bota 2,00 3,60 3,00 1,50 5,00 10,00"),
                           QStringLiteral("Tot.Itens Nf.: 5"), QStringLiteral("Total Nf.: 40,00"),
                           QStringLiteral("Tot.Itens Ped.: 27"), QStringLiteral("Total Ped.: 3.718,97")}));
  // The other half of the PRIORIDADE setting: the representative's name, which the usual layouts
  // put in the header, must be absent here.
  EXPECT_FALSE(t2.contains(QStringLiteral("REPRESENTAÇÕES PELM LTDA")));

  // No invoice was inserted under 999, so the print has to fail with its own message instead of
  // printing an empty invoice.
  o.notaFiscal = QStringLiteral("999");
  const auto semNota = printing::imprimeDocumento(c.dm, documents::Kind::Order, kPedido, printing::Destino::Pdf, o);
  EXPECT_FALSE(semNota.ok);
  EXPECT_EQ(semNota.erro, QStringLiteral("NÃO FOI BAIXADO PELO NOTA FISCAL XML"));
}

// Warranty claims: the same layouts on the claim tables, with the claim's
// captions by layout and address variant; only the layouts 18 to 20 rewrite
// the forecast caption, and layout 9 is a plain list in both variants.
class LayoutsGarantia : public Layouts {
 protected:
  LayoutsGarantia() : Layouts(documents::Kind::Warranty) {}
};

TEST_F(LayoutsGarantia, EveryLayoutAndVariantWithTheClaimsCaptions) {
  const QString lista = QStringLiteral("Qtd. Código Descrição Unitário Vl.Total");
  // Matching is case-sensitive, so "Endereço entrega" does not satisfy this one; cases that list
  // both need both on the page.
  const QString entrega = QStringLiteral("Entrega:");
  // A layout has two rows where its variants differ in captions or content, and one row with -1
  // where the same expectations hold for each variant. Layout 0, for instance, expects
  // "Dt.Garantia:" under variant 0 and "Dt.Gar.:" under variant 1. Rows without a date caption
  // fall back on the profile's, and an empty text list still goes through all the common checks.
  const QVector<Caso> casos = {
      {0, Itens::Grade, {kGrade10, entrega, QStringLiteral("Endereço entrega")}, 0, "Garantia:", "Dt.Garantia:"},
      {0, Itens::Grade, {kGrade10, entrega, QStringLiteral("Tot. C / Imp.:")}, 1, "Garantia:", "Dt.Gar.:"},
      {1, Itens::Colunas, {QStringLiteral("Código Quantidade Código Quantidade"), entrega}, 0, "Garantia:", "Dt.Garantia:"},
      {1, Itens::Colunas, {entrega}, 1, "Garantia:", "Dt.Gar.:"},
      {2, Itens::Linha, {QStringLiteral("Des.mul."), QStringLiteral("10% 5%"), entrega}, 0, "Garantia:", "Dt.Garantia:"},
      {2, Itens::Linha, {QStringLiteral("Tot. C / Imp.:"), entrega}, 1, "Garantia:", "Dt.Gar.:"},
      {3, Itens::Grade, {QStringLiteral("A 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47"), QStringLiteral("End.Entrega:")},
       -1, "Garantia:", "Dt.Garantia:"},
      {4, Itens::Linha, {QStringLiteral("Ipi%")}, -1, "Garantia:", "Dt.Gar.:"},
      {5, Itens::Linha, {QStringLiteral("Vl.Bruto Des. Ipi St. Vl.Liq. V.Total")}, 0, "Garantia:", "Dt.Garantia:"},
      {5, Itens::Linha, {}, 1, "Garantia:", "Dt.Gar.:"},
      {6, Itens::Linha, {QStringLiteral("Total Pedido:")}, -1, "Garantia:"},
      {7, Itens::Linha, {QStringLiteral("Tot.Sub.Trib.:")}, 0, "Garantia:", "Dt.Garantia:"},
      {7, Itens::Linha, {}, 1, "Garantia:", "Dt.Gar.:"},
      {8, Itens::Linha, {QStringLiteral("Total Pedido:")}, 0, "Garantia:", "Dt.Garantia:"},
      {8, Itens::Linha, {QStringLiteral("Total Pedido:")}, 1, "Garantia:"},
      {9, Itens::Linha,
       {lista, QStringLiteral("Endereço cobrança"), QStringLiteral("Endereço entrega"),
        QStringLiteral("Data de Emissão: 16/12/2026"), QStringLiteral("Total Pedido:"), entrega},
       0, "Garantia:"},
      {9, Itens::Linha, {lista, QStringLiteral("Transportadora: TRANSPORTES RÁPIDO"), entrega}, 1, "Garantia:"},
      {10, Itens::Grade, {kGrade10, QStringLiteral("Tot.Pedido:")}, 0, "Garantia:", "Dt.Garantia:"},
      {10, Itens::Grade, {kGrade10}, 1, "Garantia:", "Dt.Gar.:"},
      {11, Itens::Grade, {QStringLiteral("A 33 34 35 36 37 38 39 40 Cor/Tamanho")}, 0, "Garantia:", "Dt.Garantia:"},
      {11, Itens::Grade, {entrega}, 1, "Garantia:", "Dt.Gar.:"},
      {12, Itens::Grade, {QStringLiteral("VL.UNITÁRIO"), QStringLiteral("Tot.Pedido:")}, -1, "Garantia:", "Dt.Gar.:"},
      {13, Itens::Linha, {QStringLiteral("End.Cobrança:"), QStringLiteral("Tênis corrida BRANCO")}, -1, "Gar.:", "Dt.Gar."},
      {14, Itens::Linha, {QStringLiteral("Tabela: REF-PED")}, -1, "Garant.:", "Dt.Ped."},
      {15, Itens::Grade, {QStringLiteral("A 33 34 35 36 37 38 39 40 41 42 43 44 Cor/Tamanho")}, -1, "Gar.:", "Dt.Ped."},
      {16, Itens::Grade, {QStringLiteral("VL.BR.")}, -1, "Gar.:", "Dt.Ped."},
      {17, Itens::PorItem,
       {QStringLiteral("Previsão de entrega:"), QStringLiteral("Total de pares: 27"), QStringLiteral("Sub Total: 3.696,50")},
       -1, "Garantia:", "Dt.Ped."},
      {18, Itens::Linha, {QStringLiteral("CALÇADOS"), QStringLiteral("BOTAS"), QStringLiteral("Tot.Sub.Trib.:")}, -1,
       "Gar.:", "Dt.Gar.:"},
      {19, Itens::Linha, {QStringLiteral("Qtd. dos itens: 27"), QStringLiteral("Desc.mult.sob total: 2%")}, -1, "Gar.:",
       "Dt.Ped."},
      {20, Itens::PorItem, {QStringLiteral("U36 U37 U38 U39 U40 U41 U42 U43"), QStringLiteral("Total de pares: 27")}, -1,
       "Gar.:", "Dt.Ped."},
  };
  // The address setting of the last case remains in force for the layout 18 print below. There the
  // class quantities must add up: 22 for CALÇADOS and 5 for BOTAS make the 27 of the total.
  for (const Caso& k : casos) confere(k);
  // layout 18: by class, then description, each class with its quantity
  EXPECT_TRUE(emOrdem(c.texto(18), {QStringLiteral("CALÇADOS"), QStringLiteral("SAN-100"), QStringLiteral("CAM-300"),
                                    QStringLiteral(" 22 "), QStringLiteral("BOTAS"), QStringLiteral("BOT-200"),
                                    QStringLiteral(" 5 "), QStringLiteral("Tot.Itens: 27")}));
}

TEST_F(LayoutsGarantia, PdfInTheEmailFolderTheUnknownVariantAndTheTotalWithoutIpi) {
  // "G" + number + "_" + the stamp, named in the hand-off file
  printing::Opcoes o;
  // No output path is set, so the print chooses both folder and file name.
  o.layout = 2;
  auto r = printing::imprimeDocumento(c.dm, c.tipo, kPedido, printing::Destino::Pdf, o);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  const QFileInfo pdf(r.pdf);
  EXPECT_EQ(pdf.absolutePath(), QFileInfo(inst.file(QStringLiteral("Email"))).absoluteFilePath());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^G1234_\\d{14}\\.pdf$")).match(pdf.fileName()).hasMatch())
      << pdf.fileName().toStdString();
  QFile passagem(inst.file(QStringLiteral("Email/ArqTra.TXT")));
  ASSERT_TRUE(passagem.open(QIODevice::ReadOnly));
  // The hand-off file holds the name without ".pdf"; trimming drops a line end, if there is one.
  EXPECT_EQ(QString::fromLatin1(passagem.readAll()).trimmed(), pdf.completeBaseName());

  // TIPEND 2 prints the one-address report; an unknown layout says so
  c.representada({{"TIPEND", 2}});
  // Variant 0 of this layout prints "Endereço entrega" and the long date caption, so the short
  // caption together with the missing address identifies the one-address report.
  const QString t = c.texto(0);
  EXPECT_TRUE(t.contains(QStringLiteral("Dt.Gar.:")) && !t.contains(QStringLiteral("Endereço entrega"))) << t.toStdString();
  // One past the last shared layout. The "21/1" in the message also shows that the setting 2 was
  // turned into variant 1 before the lookup.
  o.layout = 21;
  r = printing::imprimeDocumento(c.dm, c.tipo, kPedido, printing::Destino::Pdf, o);
  EXPECT_EQ(r.erro, QStringLiteral("Layout de relatório 21/1 não existe."));

  // without IPI the last total is "Tot. Pedido:"; with it the template's caption
  EXPECT_TRUE(c.texto(2).contains(QStringLiteral("Tot. C / Imp.:")));
  // An invalid QVariant stores null, not zero. The print just before it, with the template's
  // caption, proves that the change of caption comes from this column alone.
  c.atualiza("GARCAP", data::Where::eq("PEDIDO", kPedido), {{"TOTIPI", QVariant()}});
  const QString sem = c.texto(2);
  EXPECT_TRUE(sem.contains(QStringLiteral("Tot. Pedido:")) && !sem.contains(QStringLiteral("Tot. C / Imp.:")));
}

TEST_F(LayoutsGarantia, PictureLayoutsShowTheProductsPictureOrTheStandIn) {
  Cenario::figura(c.pastaFiguras() + QStringLiteral("/SAN-100.JPG"), Qt::red);
  Cenario::figura(inst.file(QStringLiteral("IMAIND.JPG")), Qt::blue);
  // Layout 9 is missing from this list, unlike in the order's picture test, because the claim's
  // version has no pictures; it is checked after the loop.
  for (int layout : {14, 16, 17, 19}) {
    SCOPED_TRACE(layout);
    auto d = c.documento(layout);
    const QList<QColor> cores = figuras(d.relatorio->document());
    ASSERT_EQ(cores.size(), 3);
    EXPECT_TRUE(parecido(cores[0], Qt::red));
    EXPECT_TRUE(parecido(cores[1], Qt::blue) && parecido(cores[2], Qt::blue));
  }
  // layout 9 of a claim is a list: no pictures
  EXPECT_TRUE(figuras(c.documento(9).relatorio->document()).isEmpty());
}

// "Ver garantia" of the claim window: the claim's preview, without a word.
TEST_F(LayoutsGarantia, TheClaimWindowsViewButtonPreviewsTheClaim) {
  // The view button goes through this hook; without it no preview could open, so the test stops
  // here.
  ASSERT_TRUE(docwindow::acoes().imprime);
  testsupport::ScriptedDialogs dlg;
  QString texto;
  // Reads the first page while the preview is open, since the dialog may be gone once `visualiza`
  // returns. Other dialogs leave `texto` empty, and the check on the text then fails and lists
  // what was shown.
  dlg.onModal = [&](QDialog* d) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(d)) texto = p->document().pageText(0);
    return 0;
  };
  docwindow::visualiza(documents::warrantyKind(), kPedido, 4, QStringLiteral("da garantia"));
  EXPECT_TRUE(emOrdem(texto.simplified(), {QStringLiteral("Garantia:"), QStringLiteral("1234"),
                                           QStringLiteral("4711 - LOJA DA ESQUINA LTDA")}))
      << dlg.texts().join(QLatin1Char('|')).toStdString();
  // Compares the whole list, so any further dialog beside the preview fails the test.
  EXPECT_EQ(dlg.texts(), QStringList{QString()});
}
