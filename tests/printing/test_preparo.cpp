// The preparation steps the layouts share, seen in the printed text: the
// customer line, the headings, the order numbers, the total caption, the
// invoice settings, the formats and the item column; and the steps that
// follow the item: forecast caption, price table, value columns, class
// groups and the item's own size labels.
#include <QBuffer>
#include <gtest/gtest.h>

#include "PrintFixture.h"

using namespace printfixture;

namespace {

// Each test starts from a fresh installation holding the registered data and the order kPedido.
// inst is declared before c because c is built from it, and members are built in the order they
// are declared and destroyed in reverse.
class Preparo : public ::testing::Test {
 protected:
  void SetUp() override {
    c.cadastros();
    c.pedido();
  }
  // Changes the header row of kPedido and nothing else. A change stays for the rest of the test,
  // so later prints in the same test see it too.
  void capa(const data::Values& v) { c.atualiza("CAPPED", data::Where::eq("PEDIDO", kPedido), v); }
  void firma(const data::Values& v) { c.atualiza("USUARIO", data::Where::eq("CODIGO", 1), v); }

  testsupport::TestInstallation inst;
  Cenario c{inst};
};

}  // namespace

TEST_F(Preparo, CustomerLineJoinsTheManufacturersNumberAndTheOwnCodeWhereTheLayoutDoes) {
  EXPECT_TRUE(c.texto(2).contains(QStringLiteral("Raz.Social: 4711 - LOJA DA ESQUINA LTDA")));
  c.parEmp({{6, '1'}});
  EXPECT_TRUE(c.texto(2).contains(QStringLiteral("Raz.Social: 4711 / 42 - LOJA DA ESQUINA LTDA")));
  EXPECT_TRUE(c.texto(16).contains(QStringLiteral("Raz.Social: 4711 / 42 - LOJA DA ESQUINA LTDA")));
  EXPECT_TRUE(c.texto(15).contains(QStringLiteral("Raz.Social: 4711 - LOJA DA ESQUINA LTDA")));  // never joined
  // no number at the manufacturer: the own code, whatever position 6 says
  c.atualiza("NUMCLI", data::Where::eq("CODIGOCLIENTE", kCliente), {{"CLIENTE", ""}});
  // Position 6 is still '1' from the call above, so the own code standing alone shows that the
  // join needs a number at the manufacturer as well.
  EXPECT_TRUE(c.texto(2).contains(QStringLiteral("Raz.Social: 42 - LOJA DA ESQUINA LTDA")));
}

TEST_F(Preparo, HeadingsShowTheNameTheTradeNameTheLogoOrNothing) {
  const QString usu = QStringLiteral("REPRESENTAÇÕES PELM LTDA"), rep = QStringLiteral("CALÇADOS FÁBRICA S/A");
  QString t = c.texto(2);
  EXPECT_TRUE(t.startsWith(usu + QLatin1Char(' ') + rep));
  firma({{"PRIORIDADE", 1}});
  c.representada({{"PRIORIDADE", 1}});
  t = c.texto(2);
  // Priority 1 on both rows prints the trade names, PELM and FÁBRICA, in the places of the full
  // names.
  EXPECT_TRUE(t.startsWith(QStringLiteral("PELM FÁBRICA"))) << t.left(80).toStdString();
  firma({{"PRIORIDADE", 3}});
  c.representada({{"PRIORIDADE", QVariant()}, {"NOME", QVariant()}});  // counts as 0; a name not set prints ".."
  t = c.texto(2);
  // Priority 3 prints nothing for the firm. Since the text must start with the manufacturer's
  // "..", anything left of the firm's heading would show up before it and fail here.
  EXPECT_TRUE(t.startsWith(QStringLiteral(".. Ped.:"))) << t.left(80).toStdString();
  // the logo in place of the name
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  QImage logo(60, 20, QImage::Format_RGB32);
  // One solid colour lets a single pixel identify the logo later, and PNG is lossless, so the
  // colour comes back exactly as written.
  logo.fill(Qt::darkGreen);
  logo.save(&png, "PNG");
  firma({{"PRIORIDADE", 2}, {"FIGURA", QVariant(png.data())}});
  // The document belongs to the report, so d has to stay alive while its pages are examined.
  auto d = c.documento(2);
  EXPECT_FALSE(d.relatorio->document().pageText(0).contains(usu));
  int figuras = 0;
  // An image leaves no trace in the page text, so the logo is looked for among the page's items.
  // Pictures of another colour do not count, and the total must be exactly one.
  for (const report::Item& it : d.relatorio->document().page(0).items)
    figuras += it.type == report::Item::Type::Image && it.image.pixelColor(2, 2) == QColor(Qt::darkGreen);
  EXPECT_EQ(figuras, 1);
}

TEST_F(Preparo, OrderNumbersFollowTheManufacturersChoice) {
  // Prints layout 2 anew at each call, so the pair reflects the PEDREP just stored: first whether
  // 1234 is there, then whether 7707 is. The blanks around the digits keep them from matching
  // inside a longer number.
  auto numeros = [&] {
    const QString t = c.texto(2);
    return std::pair{t.contains(QStringLiteral(" 1234 ")), t.contains(QStringLiteral(" 7707 "))};
  };
  // As set up both numbers print; PEDREP 1 leaves only 1234, and 2 leaves only 7707.
  EXPECT_EQ(numeros(), std::pair(true, true));
  c.representada({{"PEDREP", 1}});
  EXPECT_EQ(numeros(), std::pair(true, false));
  c.representada({{"PEDREP", 2}});
  EXPECT_EQ(numeros(), std::pair(false, true));
}

TEST_F(Preparo, TotalCaptionDiscountCaptionInvoiceSettingsAndSalesperson) {
  EXPECT_TRUE(c.texto(11).contains(QStringLiteral("Tot. C / Imp.:")));
  // An IPI total of zero turns the caption into "Tot. Pedido:", and a Null DESMUL takes the
  // discount caption away. The two are set together because the loop checks both on each layout.
  capa({{"TOTIPI", 0.0}, {"DESMUL", QVariant()}});
  for (int layout : {2, 10, 11, 15}) {
    const QString t = c.texto(layout);
    // Caption and amount are matched as one string, so the total has to follow its caption
    // directly.
    EXPECT_TRUE(t.contains(QStringLiteral("Tot. Pedido: ") + c.moeda("VALORPEDIDO"))) << layout;
    EXPECT_FALSE(t.contains(QStringLiteral("Desc.Mult.:"))) << layout;
  }
  // Empty text is not Null: the discount caption comes back even with nothing to show after it.
  capa({{"DESMUL", ""}});
  EXPECT_TRUE(c.texto(2).contains(QStringLiteral("Desc.Mult.:")));

  EXPECT_TRUE(c.texto(4).contains(QStringLiteral("Sit.NF: Simples Nacional")));
  c.atualiza("CLINOTFISELE", data::Where::eq("CODCLI", kCliente), {{"SITNOT", 0}});
  EXPECT_TRUE(c.texto(4).contains(QStringLiteral("Sit.NF: Regime Especial Tributário")));
  // A SITNOT of 5 has no text of its own, so its caption prints with nothing after it, and so does
  // the e-mail caption with a Null EMAIL.
  c.atualiza("CLINOTFISELE", data::Where::eq("CODCLI", kCliente), {{"SITNOT", 5}, {"EMAIL", QVariant()}});
  QString t = c.texto(4);
  // Each string runs on to the next caption, which proves that no value stands between the two.
  EXPECT_TRUE(t.contains(QStringLiteral("Email NF: Telefone:")) && t.contains(QStringLiteral("Sit.NF: Comprador:")));

  EXPECT_TRUE(t.contains(QStringLiteral("Repres.: CARLOS VENDEDOR")));
  c.parEmp({{9, '1'}});
  EXPECT_FALSE(c.texto(4).contains(QStringLiteral("CARLOS VENDEDOR")));
  EXPECT_TRUE(c.texto(17).contains(QStringLiteral("SAN-100")));  // a layout without the salesperson prints whole
}

TEST_F(Preparo, QuantityAndValueFormatsAndTheItemColumn) {
  // The starting point for the changes below: item number shown, quantity and price both with two
  // decimals.
  EXPECT_TRUE(c.texto(2).contains(QStringLiteral("1 SAN-100 Sandália couro PR 10,00 89,90")));
  c.representada({{"CASADECIMAL", 1}, {"ITEM", "S"}});
  c.parEmp({{11, '1'}});
  QString t = c.texto(2);
  EXPECT_TRUE(t.contains(QStringLiteral("Código Descrição Und. Qtd.")));
  EXPECT_FALSE(t.contains(QStringLiteral("It. Código")));
  // With the new settings 10,00 prints as 10 and 89,90 as 89,9000. The leading blank would also
  // match "1 SAN-100", so the check that follows is what rules the item number out.
  EXPECT_TRUE(t.contains(QStringLiteral(" SAN-100 Sandália couro PR 10 89,9000 "))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("1 SAN-100")));
  // layout 8: the caption line without its item title
  t = c.texto(8);
  EXPECT_TRUE(t.contains(QStringLiteral("Código Descrição Unid. Qtd.")));
  EXPECT_FALSE(t.contains(QStringLiteral("It. Código")));
  c.representada({{"ITEM", QVariant()}});  // not 'S': shown
  EXPECT_TRUE(c.texto(8).contains(QStringLiteral("It. Código Descrição Unid. Qtd.")));
}

TEST_F(Preparo, ForecastCaption) {
  for (int layout : {0, 2, 17, 20}) EXPECT_TRUE(c.texto(layout).contains(QStringLiteral("Prv.Ent.: 30/01/2027"))) << layout;
  // Position 1 changes only the caption, from delivery to invoicing; the date printed stays
  // 30/01/2027.
  c.parEmp({{1, '1'}});
  for (int layout : {0, 2, 11, 17, 20}) {
    // TIPEND is written on each pass, so the 1 given to layout 11 does not carry over to layouts
    // 17 and 20.
    c.representada({{"TIPEND", layout == 11 ? 1 : 0}});  // layout 11 with one address names its caption Memo105
    EXPECT_TRUE(c.texto(layout).contains(QStringLiteral("Prv.Fat.: 30/01/2027"))) << layout;
  }
}

TEST_F(Preparo, PriceTableFallsBackToTheOrdersReference) {
  EXPECT_TRUE(c.texto(2).contains(QStringLiteral("Tabela: TAB2026")));
  EXPECT_TRUE(c.texto(14).contains(QStringLiteral("Tabela: REF-PED")));  // the order's reference only
  // A single "." counts as no table in layout 2, which falls back to the order's reference, while
  // layout 6 prints the dot as it stands and falls back only on Null.
  c.representada({{"TABPREVIG", "."}});
  EXPECT_TRUE(c.texto(2).contains(QStringLiteral("Tabela: REF-PED")));
  EXPECT_TRUE(c.texto(6).contains(QStringLiteral("Tabela: . ")));
  c.representada({{"TABPREVIG", QVariant()}});
  EXPECT_TRUE(c.texto(6).contains(QStringLiteral("Tabela: REF-PED")));
  // With the manufacturer's table and the order's reference both Null there is nothing left to
  // fall back on, and ".." prints.
  capa({{"REFERENCIA", QVariant()}});
  EXPECT_TRUE(c.texto(6).contains(QStringLiteral("Tabela: .. ")));
}

TEST_F(Preparo, TheGrossColumnOfLayout7) {
  // layout 7 shows its hidden gross column and moves IPI, ST and net after it
  for (int tipEnd : {0, 1}) {
    SCOPED_TRACE(tipEnd);
    c.representada({{"TIPEND", tipEnd}});
    // Puts the settings back to their defaults, because the first pass of the loop ends with
    // position 37 on.
    c.parEmp({});
    // The line total 920,67 over 10 pairs is 92,067, shown as 92,07. Ten times the shown price
    // would be 920,70, so the total cannot be checked against the rounded column.
    EXPECT_TRUE(emOrdem(c.texto(7), {QStringLiteral("Qtd. Vl.Bruto Ipi % St.% Vl.Liq. V.Total"),
                                      QStringLiteral("SAN-100 Sandália couro PRETO PR 10,00 89,90 10,00 0,00 92,07 920,67"),
                                      QStringLiteral("Tot.Bruto: 3.696,50")}));
    // Position 37 keeps the gross column hidden: its caption, its value 89,90 and the gross total
    // all have to be absent.
    c.parEmp({{37, '1'}});
    const QString t = c.texto(7);
    EXPECT_TRUE(t.contains(QStringLiteral("Qtd. Vl.Liq. Ipi % St.% V.Total")));
    EXPECT_FALSE(t.contains(QStringLiteral("89,90")));
    EXPECT_FALSE(t.contains(QStringLiteral("Tot.Bruto:")));
  }
}

TEST_F(Preparo, GrossAndNetCaptionsSwapOrTheColumnsMove) {
  c.representada({{"TIPEND", 1}});
  c.parEmp({{36, '1'}});
  // Net now stands where gross stood and gross where net stood. The capitals in LIQ. and BRT. tell
  // these captions from the ordinary Vl.Liq. and Vl.Bruto.
  const QString t = c.texto(7);
  EXPECT_TRUE(emOrdem(t, {QStringLiteral("Qtd. Vl.LIQ. Ipi % St.% Vl.BRT. V.Total"), QStringLiteral("TOT.BRUTO")}));
  // layout 5 swaps its captions; layout 2 moves its columns unless 37 alone is on
  EXPECT_TRUE(c.texto(5).contains(QStringLiteral("Vl.LIQ. Des. Ipi St. Vl.BRUTO")));
  c.parEmp({});
  EXPECT_TRUE(c.texto(2).contains(QStringLiteral("Des.mul. Ipi % St.% Vl.Liq. Vl.Total")));
  c.parEmp({{37, '1'}});
  // With 37 alone the net value stays right after the discount; with neither setting it comes
  // after IPI and ST.
  EXPECT_TRUE(c.texto(2).contains(QStringLiteral("Des.mul. Vl.Liq. Ipi % St.% Vl.Total")));
}

TEST_F(Preparo, ClassGroupsWithTheirSums) {
  c.item(kPedido, {4, "XYZ-400", "Cinto", "PRETO", "A", {1}, 30, 0, 0, 0, 9}, 4);  // a class no one registered
  c.parEmp({{5, '1'}});  // ordering by product has no say here
  // CAM-300 prints ahead of BOT-200, though it comes later in the order, because it shares
  // SAN-100's class. The group sums are 10 + 12 = 22 and 5, and the unregistered class adds 1,
  // which gives the 28 at the end.
  EXPECT_TRUE(emOrdem(c.texto(18), {QStringLiteral("CALÇADOS"), QStringLiteral("SAN-100"), QStringLiteral("CAM-300"),
                                     QStringLiteral("22 239,90 239,07"), QStringLiteral("BOTAS"), QStringLiteral("BOT-200"),
                                     QStringLiteral("5 199,50 206,86"), QStringLiteral("CLASSE NÃO ECONTRADA"),
                                     QStringLiteral("XYZ-400"), QStringLiteral("Tot.Itens: 28")}));
}

TEST_F(Preparo, EachItemPrintsTheLabelsOfItsOwnGrid) {
  c.item(kPedido, {4, "XYZ-400", "Cinto", "PRETO", "G", {1}, 30, 0, 0, 0, 1}, 4);  // grid 7: no labels
  const QString t = c.texto(20);
  // Labels come before the quantities of their own item: 2 + 3 + 5 = 10, 1 + 4 = 5 and 6 + 6 = 12,
  // plus 1 for XYZ-400, make 28. The unbroken XYZ-400 string shows that no labels print for it.
  EXPECT_TRUE(emOrdem(t, {QStringLiteral("SAN-100"), QStringLiteral("33 34 35 36 37 38 39 40 41 42 43 44 45 46 47"),
                          QStringLiteral("2 3 5"), QStringLiteral("BOT-200"), QStringLiteral("U36 U37 U38 U39 U40 U41 U42 U43"),
                          QStringLiteral("1 4"), QStringLiteral("CAM-300"), QStringLiteral("P M G GG XG"),
                          QStringLiteral("6 6"), QStringLiteral("XYZ-400 Cinto PRETO PR Qtd.: 1 Unit."),
                          QStringLiteral("Total de itens: 28")}));
  EXPECT_FALSE(t.contains(QStringLiteral("GG/GG")));
  // Position 41 changes the word in the total from "itens" to "pares"; the count stays the same.
  c.parEmp({{41, '1'}});
  EXPECT_TRUE(c.texto(20).contains(QStringLiteral("Total de pares: 28")));
}

TEST_F(Preparo, SizeHeadingRowsShowTheGridsTheManufacturerHas) {
  // Grid 3 holds the U36 labels, so without its row they must not print, while grid 2 keeps its
  // letter B and the new grid 4 gets D.
  db::execute(c.dm.trans(), QStringLiteral("delete from REPTAM where SEQ = 3"));
  c.grade(4, {"PP", "P", ".", "M"});
  const QString t = c.texto(0);
  // The "." in grid 4 prints as a blank, so the text reads PP P M with no mark where the third
  // size was.
  EXPECT_TRUE(t.contains(QStringLiteral("Cor/Tamanho B P M G GG XG Descrição D PP P M ")));
  EXPECT_FALSE(t.contains(QStringLiteral("U36")));
  EXPECT_FALSE(t.contains(QStringLiteral("GG/GG")));
}
