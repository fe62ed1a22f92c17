// The send window's own order document: which report each layout and
// address variant prints, the steps it takes on a real order read back from
// its PDF, and the procedure's own rules (folder, fields, nothing printed).
#include <QDir>
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "data/Parametro.h"
#include "platform/ui/ReportPreview.h"
#include "printing/VerPedido042.h"

using namespace printfixture;

TEST(VerPedido042, ReportPickedForEveryLayoutAndVariant) {
  // variant 1, 0 and 2 (TIPEND 2 with separate streets); "" prints nothing
  const struct {
    // A layout with one report for both address variants, such as 3 or 12, also has it for variant
    // 2. One with a report for each variant has none for 2, and layout 13 has none at all.
    int layout;
    const char *v1, *v0, *v2;
  } casos[] = {
      {0, "frxReport2", "frxReport1", ""},    {1, "frxReport22", "frxReport21", ""},
      {2, "frxReport4", "frxReport5", ""},    {3, "frxReport3", "frxReport3", "frxReport3"},
      {4, "frxReport8", "frxReport8", "frxReport8"}, {5, "frxReport6", "frxReport7", ""},
      {6, "frxReport9", "frxReport9", "frxReport9"}, {7, "frxReport11", "frxReport10", ""},
      {8, "frxReport12", "frxReport13", ""},  {9, "frxReport18", "frxReport19", ""},
      {10, "frxReport14", "frxReport15", ""}, {11, "frxReport17", "frxReport16", ""},
      {12, "frxReport20", "frxReport20", "frxReport20"}, {13, "", "", ""},
  };
  for (const auto& c : casos) {
    const std::pair<int, const char*> porVariante[] = {{1, c.v1}, {0, c.v0}, {2, c.v2}};
    for (const auto& [v, esperado] : porVariante) {
      const printing::Membro042* m = printing::membroVerPedido042(c.layout, v);
      // A null result is turned into an empty string, so "" in the table stands for a layout and
      // variant that print nothing.
      EXPECT_EQ(m ? m->relatorio : QString(), QLatin1String(esperado)) << "layout " << c.layout << " variante " << v;
    }
  }
  // A layout below the range gives null too, and does not reach the table's first entry.
  EXPECT_EQ(printing::membroVerPedido042(-1, 1), nullptr);
}

TEST(VerPedido042, ItemHeadingLines) {
  // The second argument says whether the item title is there. Without it the line starts with six
  // blanks, so Código does not slide to the left edge.
  const QString a = printing::cabecalhoVerPedido042(QLatin1Char('A'), false);
  EXPECT_EQ(a.size(), 131);
  EXPECT_TRUE(a.startsWith(QStringLiteral("      Código         Descrição")));
  EXPECT_EQ(printing::cabecalhoVerPedido042(QLatin1Char('A'), true),
            QStringLiteral("It.  Código         Descrição                       Unid.  Qtd. Vl.Bruto  Des.   Desc.Mult.  "
                           "     Val.Liq.   Ipi   St.    Vl.Total"));
  // The titles are set over their columns by blanks alone, so a changed length means shifted
  // titles. The letters do not share one width: A has 131 characters, B 139, C and D 142.
  EXPECT_EQ(printing::cabecalhoVerPedido042(QLatin1Char('B'), false).size(), 139);
  EXPECT_EQ(printing::cabecalhoVerPedido042(QLatin1Char('C'), false).size(), 142);
  EXPECT_EQ(printing::cabecalhoVerPedido042(QLatin1Char('D'), false).size(), 142);
}

namespace {

// Settings go into the database first, and then prepara or texto builds the document from them.
// campos lives through the whole test and is filled again by each print, so a test can look there
// for values carried over from the print before.
class Ver042 : public ::testing::Test {
 protected:
  void SetUp() override {
    c.cadastros();
    c.pedido();
  }
  // The customer has separate billing and delivery streets: TIPEND is the variant.
  void layout(int l, int tipEnd = 1) { c.representada({{"TIPORELATORIO", l}, {"TIPEND", tipEnd}}); }
  void capa(const data::Values& v) { c.atualiza("CAPPED", data::Where::eq("PEDIDO", kPedido), v); }
  // A missing report is a normal result here and is left to the caller to judge; only a report
  // that exists and fails to prepare counts as a test failure.
  printing::Documento prepara(int pedido = kPedido) {
    auto d = printing::montaVerPedido042(c.dm, pedido, 1, campos);
    QString erro;
    if (d.relatorio && !d.relatorio->prepare(&erro)) ADD_FAILURE() << erro.toStdString();
    return d;
  }
  // The document written as PDF and read back; empty when nothing prints.
  QString texto() {
    // d has to outlive the writing of the PDF, because the document is part of the report it
    // holds.
    auto d = prepara();
    if (!d.relatorio) return {};
    // The same file is written again at each call, which works because its text is read back
    // before the next call.
    const QString pdf = dir.filePath(QStringLiteral("pedido.pdf"));
    QString erro;
    if (!d.relatorio->document().writePdf(pdf, &erro)) ADD_FAILURE() << erro.toStdString();
    return reporttest::pdfText(pdf);
  }
  // The text line of the document holding a product.
  static QString linha(const QString& texto, const QString& produto) {
    // The first line holding the product wins, and a product not found gives an empty string. Runs
    // of blanks become one, so callers can split the line at single blanks and compare whole
    // words.
    for (const QString& l : texto.split(QLatin1Char('\n')))
      if (l.contains(produto)) return l.simplified();
    return {};
  }

  // inst comes before c because c is built from it, and it is destroyed after c for the same
  // reason.
  testsupport::TestInstallation inst;
  Cenario c{inst};
  QTemporaryDir dir;
  printing::Campos042 campos;
};

}  // namespace

TEST_F(Ver042, EveryMemberPrintsTheOrderByItem) {
  // description order asked by the manufacturer: this document keeps ITEM's
  c.parEmp({{10, '1'}});
  // Goes through the table itself, so an entry added to it is printed and checked here without
  // touching the test.
  for (const printing::Membro042& m : printing::tabelaVerPedido042()) {
    // A negative variant marks an entry that serves any address variant; it is printed as 0, a
    // valid TIPEND.
    layout(m.layout, m.variante < 0 ? 0 : m.variante);
    const QString t = texto();
    SCOPED_TRACE(m.relatorio.toStdString());
    EXPECT_TRUE(t.contains(QStringLiteral("4711 - LOJA DA ESQUINA LTDA"))) << t.toStdString();
    // Position 10 asks for description order, but the products must still come out in the order of
    // their ITEM numbers.
    EXPECT_TRUE(emOrdem(t, {QStringLiteral("SAN-100"), QStringLiteral("BOT-200"), QStringLiteral("CAM-300")}));
  }
}

TEST_F(Ver042, CustomerLineAndItsCode) {
  layout(2);
  // The own code joins only when position 6 is on and the manufacturer's number differs from it:
  // A-17 gives "A-17 / 42", while a number of 42 prints once.
  const struct {
    QVariant numero;
    bool posicao6;
    const char* linha;
  } casos[] = {
      {QStringLiteral("A-17"), true, "A-17 / 42 - LOJA DA ESQUINA LTDA"},
      {QStringLiteral("A-17"), false, "A-17 - LOJA DA ESQUINA LTDA"},
      {QStringLiteral("42"), true, "42 - LOJA DA ESQUINA LTDA"},
      {QVariant(), true, "42 - LOJA DA ESQUINA LTDA"},  // no row: nothing carried from the print before
  };
  for (const auto& k : casos) {
    // Each case starts with no row at all, so the insert cannot meet the row of the case before,
    // and the Null case really has none.
    db::execute(c.dm.main(), QStringLiteral("delete from NUMCLI"));
    if (!k.numero.isNull())
      data::Records(c.dm.main()).insert("NUMCLI", {{"CODIGOREPRES", kRep}, {"CODIGOCLIENTE", kCliente}, {"CLIENTE", k.numero}});
    c.parEmp({{6, k.posicao6 ? '1' : '0'}});
    const QString t = texto();
    const QString esperada = QString::fromUtf8(k.linha);
    EXPECT_TRUE(t.contains(esperada)) << esperada.toStdString() << "\n" << t.toStdString();
    // The page check would also accept "A-17 / 42 - LOJA..." where "42 - LOJA..." is expected.
    // Comparing the whole field catches a number left over from the case before.
    EXPECT_EQ(campos.CodCliS + QStringLiteral(" - LOJA DA ESQUINA LTDA"), esperada);
    EXPECT_EQ(campos.CodCli, kCliente);
  }
}

TEST_F(Ver042, ItemColumnByManufacturer) {
  // layouts 4 and 5 with separate addresses have no heading line for the
  // step: the column stays hidden whatever REPRES.ITEM says
  const struct {
    // On layouts 2 and 8, N shows the column and S hides it. The last three rows use N and still
    // expect no title, so there the setting has no effect.
    int layout, variante;
    const char* item;
    bool comItem;
  } casos[] = {{2, 1, "N", true}, {2, 0, "S", false}, {8, 1, "N", true}, {8, 0, "S", false},
               {4, 0, "N", false}, {5, 0, "N", false}, {6, 1, "N", false}};
  for (const auto& k : casos) {
    layout(k.layout, k.variante);
    c.representada({{"ITEM", QString::fromLatin1(k.item)}});
    const QString t = texto();
    SCOPED_TRACE(k.layout);
    EXPECT_EQ(t.contains(QStringLiteral("It.")), k.comItem) << t.toStdString();
    // The rest of the heading must remain, or a heading lost altogether would pass as a hidden
    // item column.
    EXPECT_TRUE(t.contains(QStringLiteral("Código")));
  }
  c.representada({{"ITEM", QVariant()}});  // Null shows it
  // The loop ends on layout 6, which shows no item title in any case, so the Null check needs
  // layout 2 back.
  layout(2);
  EXPECT_TRUE(texto().contains(QStringLiteral("It.")));
}

TEST_F(Ver042, TotalCaptionWithoutIpi) {
  layout(2);
  // With IPI in the order the caption must be absent, otherwise finding it after the change below
  // would prove nothing.
  EXPECT_FALSE(texto().contains(QStringLiteral("Tot. Pedido:")));
  capa({{"TOTIPI", 0}});
  const struct {
    int layout, variante;
    // Layouts 4 and 6, and layout 9 with separate addresses, keep their own total caption even
    // when the order has no IPI.
    bool semIpi;
  } casos[] = {{2, 1, true}, {0, 0, true}, {12, 1, true}, {4, 1, false}, {6, 1, false}, {9, 0, false}};
  for (const auto& k : casos) {
    layout(k.layout, k.variante);
    EXPECT_EQ(texto().contains(QStringLiteral("Tot. Pedido:")), k.semIpi) << "layout " << k.layout;
  }
}

TEST_F(Ver042, ManufacturerSettingsFormatsAndSalesperson) {
  const struct {
    int layout, variante;
    // Position 9 takes the salesperson out and changes no format. With position 11 and CASADECIMAL
    // 1 together, 89,90 becomes 89,9000 and 12,00 becomes 12.
    std::initializer_list<std::pair<int, char>> parEmp;
    int casaDecimal;
    bool vendedor;
    const char *preco, *qtd;  // SAN-100's typed value or price, CAM-300's quantity
  } casos[] = {
      {2, 1, {}, 0, true, "89,90", "12,00"},
      {2, 1, {{9, '1'}}, 0, false, "89,90", "12,00"},
      {2, 0, {{11, '1'}}, 1, true, "89,9000", "12"},
      {9, 0, {{11, '1'}, {9, '1'}}, 1, false, "147,0000", "12"},
  };
  for (const auto& k : casos) {
    layout(k.layout, k.variante);
    // Both settings are written on every pass, so a case with an empty list does not inherit the
    // positions of the one before.
    c.parEmp(k.parEmp);
    c.representada({{"CASADECIMAL", k.casaDecimal}});
    const QString t = texto();
    SCOPED_TRACE(k.layout);
    EXPECT_EQ(t.contains(QStringLiteral("CARLOS VENDEDOR")), k.vendedor);
    const QString preco = QLatin1String(k.preco), qtd = QLatin1String(k.qtd);
    EXPECT_TRUE(t.contains(preco)) << preco.toStdString() << "\n" << t.toStdString();
    // The quantity is compared as a whole word, since a plain search for 12 would also be
    // satisfied by 12,00 and miss a wrong format.
    const QStringList cam = linha(t, QStringLiteral("CAM-300")).split(QLatin1Char(' '));
    EXPECT_TRUE(cam.contains(qtd)) << cam.join(QLatin1Char(' ')).toStdString();
  }
}

// Four decimals in values: a typed value and unit price in the thousands
// print whole in layout 2's narrow columns, both variants.
TEST_F(Ver042, QuatroCasasEmValoresDeMilharNoLayout2) {
  // Position 11 turns on the four decimals, which makes 1.234,5000 ten characters wide and the
  // line total 12.345,0000 eleven.
  c.parEmp({{11, '1'}});
  c.atualiza("IMPPED", data::Where::eq("PEDIDO", kPedido).andEq("PRODUTO", "SAN-100"),
             {{"VALORDIGITADO", 1234.5}, {"PRECOUNITARIO", 1234.5}, {"PRECOTOTAL", 12345.0}});
  // The two variants print different reports, frxReport5 and frxReport4, each with columns of its
  // own, so both widths have to be tried.
  for (const int variante : {0, 1}) {
    SCOPED_TRACE(variante);
    layout(2, variante);
    const QStringList san = linha(texto(), QStringLiteral("SAN-100")).split(QLatin1Char(' '));
    // The typed value and the unit price are equal here, so the same word must appear twice. A
    // value cut short by its column would be a different word and lower the count.
    EXPECT_EQ(san.count(QStringLiteral("1.234,5000")), 2) << san.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(san.contains(QStringLiteral("12.345,0000"))) << san.join(QLatin1Char(' ')).toStdString();
  }
}

TEST_F(Ver042, OrderNumbersByPedRep) {
  // Only layout 9 with separate addresses prints this number; the other layouts in the table show
  // 7707 as the manufacturer's.
  capa({{"PEDIDOREP", QStringLiteral("R-900")}});
  // layout 9 with separate addresses: the manufacturer's number over the order's
  const struct {
    // PEDREP 0 prints both numbers, 1 only the order's own and 2 only the manufacturer's. outro is
    // the number that has to disappear whenever PEDREP is not 0.
    int layout, variante, pedRep;
    const char *numero, *outro;
  } casos[] = {{2, 1, 0, "1234", "7707"},  {2, 1, 1, "1234", "7707"},  {10, 0, 2, "7707", "1234"},
               {11, 0, 1, "1234", "7707"}, {9, 0, 0, "1234", "R-900"}, {9, 0, 1, "1234", "R-900"},
               {9, 0, 2, "R-900", "1234"}};
  for (const auto& k : casos) {
    layout(k.layout, k.variante);
    c.representada({{"PEDREP", k.pedRep}});
    const QString t = texto();
    SCOPED_TRACE(QStringLiteral("layout %1 PEDREP %2").arg(k.layout).arg(k.pedRep).toStdString());
    EXPECT_TRUE(t.contains(QLatin1String(k.numero))) << t.toStdString();
    EXPECT_EQ(t.contains(QLatin1String(k.outro)), k.pedRep == 0) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("16/12/2026")));  // the order's date stays
  }
  // The last case left layout 9 with separate addresses and PEDREP 2 in place, and the protocol
  // caption has to print there too.
  EXPECT_TRUE(texto().contains(QStringLiteral("Protocolo:")));
}

TEST_F(Ver042, FirmAndManufacturerByPriority) {
  layout(2);
  const struct {
    int prioridade;
    const char *firma, *representada;  // what prints; "" neither name
  } casos[] = {{0, "REPRESENTAÇÕES PELM LTDA", "CALÇADOS FÁBRICA S/A"}, {1, "PELM", "FÁBRICA"}, {2, "", ""}};
  for (const auto& k : casos) {
    // Firm and manufacturer get the same priority on each pass, so one row of the table describes
    // both headings.
    c.atualiza("USUARIO", data::Where::eq("CODIGO", 1), {{"PRIORIDADE", k.prioridade}});
    c.representada({{"PRIORIDADE", k.prioridade}});
    const QString t = texto();
    SCOPED_TRACE(k.prioridade);
    const QString firma = QString::fromUtf8(k.firma), rep = QString::fromUtf8(k.representada);
    // The trade names are part of the full names, so finding PELM alone would not show which one
    // printed. These two checks tell priority 0 from priority 1.
    EXPECT_EQ(t.contains(QStringLiteral("REPRESENTAÇÕES PELM LTDA")), k.prioridade == 0);
    EXPECT_EQ(t.contains(QStringLiteral("CALÇADOS FÁBRICA S/A")), k.prioridade == 0);
    // For priority 2 the short names are searched for instead; as the full names contain them,
    // their absence rules out both forms.
    if (!firma.isEmpty()) EXPECT_TRUE(t.contains(firma) && t.contains(rep)) << t.toStdString();
    else EXPECT_FALSE(t.contains(QStringLiteral("PELM")) || t.contains(QStringLiteral("FÁBRICA"))) << t.toStdString();
  }
}

TEST_F(Ver042, SizeLegendRowsOfTheGridsThere) {
  db::execute(c.dm.trans(), QStringLiteral("delete from REPTAM"));
  QStringList rotulos;
  // Two digits in every label keep one from being found inside another, as Z1 would be in Z10, so
  // a search of the page text is exact.
  for (int i = 1; i <= 20; ++i) rotulos << QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0'));
  // The third label is the "." that must print as a blank, and the fourth is a plain size that
  // must print as it is.
  rotulos[2] = QStringLiteral(".");
  rotulos[3] = QStringLiteral("38");
  // Grid 2 fills row B and grid 6 row F, which leaves A, C, D and E without a grid. Grid 7 has no
  // letter among the rows checked.
  for (int seq : {2, 6, 7}) {
    data::Values v{{"CODIGOREP", kRep}, {"SEQ", seq}};
    // The fields are numbered from 1 and the list from 0, so T3 gets rotulos[2], the ".".
    for (int i = 0; i < 20; ++i) v.set(QStringLiteral("T%1").arg(i + 1), rotulos[i]);
    data::Records(c.dm.trans()).insert("REPTAM", v);
  }
  const struct {
    int layout, variante, colunas;
  } casos[] = {{0, 0, 10}, {3, 1, 15}, {9, 1, 10}, {10, 0, 10}, {11, 0, 8}, {12, 1, 8}};
  for (const auto& k : casos) {
    layout(k.layout, k.variante);
    auto d = prepara();
    // The report is dereferenced right after this, so the test has to stop here when there is
    // none.
    ASSERT_TRUE(d.relatorio);
    SCOPED_TRACE(k.layout);
    // Only a reference: d owns the report and stays in scope until the pass ends.
    const report::Report& r = *d.relatorio;
    auto texto = [&](const QString& nome) { return r.object(nome).text(); };
    // In a row without a grid the letter and its cells hold one blank, not empty text.
    for (const char* vazio : {"A", "C", "D", "E", "A1", "C4", "E2"}) EXPECT_EQ(texto(QLatin1String(vazio)), QStringLiteral(" ")) << vazio;
    EXPECT_EQ(texto(QStringLiteral("B")), QStringLiteral("B"));
    EXPECT_EQ(texto(QStringLiteral("F")), QStringLiteral("F"));
    EXPECT_EQ(texto(QStringLiteral("B3")), QStringLiteral(" "));
    EXPECT_EQ(texto(QStringLiteral("F4")), QStringLiteral("38"));
    // With 10 columns the last cell is B10, holding rotulos[9], which is Z10; Z11 must then be
    // missing from the page. With 8 columns the pair is Z08 and Z09.
    EXPECT_EQ(texto(QStringLiteral("B%1").arg(k.colunas)), rotulos[k.colunas - 1]);
    const QString pdf = dir.filePath(QStringLiteral("grade.pdf"));
    ASSERT_TRUE(r.document().writePdf(pdf));
    const QString t = reporttest::pdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("38")));
    EXPECT_TRUE(t.contains(rotulos[k.colunas - 1]));
    EXPECT_FALSE(t.contains(rotulos[k.colunas])) << t.toStdString();  // beyond the legend's columns
  }
}

TEST_F(Ver042, ProcedureRules) {
  testsupport::ScriptedDialogs dlg;
  QString previsto;
  // Stands in for the user at the preview: the first page's text is kept and the window is
  // answered at once. previsto is cleared before the prints expected to stop, so empty text
  // afterwards means that no preview opened.
  dlg.onModal = [&](QDialog* d) {
    if (auto* p = qobject_cast<ui::ReportPreview*>(d)) previsto = p->document().pageText(0);
    return 0;
  };
  // a manufacturer without PAREMP gets its row of 70 '0'; Par is firm 1's
  // whatever firm is at work
  db::execute(c.dm.trans(), QStringLiteral("delete from PAREMP"));
  data::parametro::ensureRow(c.dm.local(), 1, 100);
  // A 1 followed by 99 zeros gives the 100 positions of the row, and the leading 1 makes firm 1's
  // settings recognisable in campos.Par.
  data::parametro::store(c.dm.local(), 1, QStringLiteral("1") + QString(99, QLatin1Char('0')));
  inst.session().CodUS = 1;
  layout(2);
  auto r = printing::verTipRel042(c.dm, kPedido, campos);
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  EXPECT_TRUE(previsto.contains(QStringLiteral("SAN-100")));
  EXPECT_EQ(campos.ParEmp, QString(70, QLatin1Char('0')));
  // Reading the settings again through the connection gives the same 70 positions that campos
  // received.
  EXPECT_EQ(documents::loadParEmp(c.dm.trans(), kRep, false), QString(70, QLatin1Char('0')));
  EXPECT_TRUE(campos.Par.startsWith(QStringLiteral("10000")));
  // With no user folder in play, Email is made directly in the installation's folder.
  EXPECT_TRUE(QFileInfo(inst.file(QStringLiteral("Email"))).isDir());

  // nothing printed and nothing said: layout 13, TIPEND 2 on a layout with a report per variant
  for (auto [l, tipEnd] : {std::pair{13, 1}, std::pair{2, 2}}) {
    previsto.clear();
    layout(l, tipEnd);
    r = printing::verTipRel042(c.dm, kPedido, campos);
    EXPECT_FALSE(r.ok);
    // A failed result with no message is how the procedure tells its caller that there is nothing
    // to print and nothing to report.
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(previsto.isEmpty());
  }
  // ... but TIPEND 2 with both streets the main one is the one-address variant
  c.atualiza("CLIENTE", data::Where::eq("CODIGO", kCliente), {{"RUACOB", ".."}, {"RUAENT", ""}});
  // TIPEND 0 would pick frxReport5 for this layout. With ".." and empty text both counting as no
  // separate street, the pick becomes the report of variant 1.
  layout(2, 0);
  EXPECT_EQ(prepara().relatorio->findObject(QStringLiteral("RuaEnt")), nullptr);  // frxReport4: no delivery block
  EXPECT_TRUE(printing::verTipRel042(c.dm, kPedido, campos).ok);

  // an order deleted meanwhile says so
  r = printing::verTipRel042(c.dm, 999, campos);
  // Unlike a layout without a report, an order that is not there gives a message, and it names the
  // number asked for.
  EXPECT_EQ(r.erro, QStringLiteral("Pedido 999 não existe; nada foi impresso."));

  // the user's folder: its Email made, or the error when the folder above is missing
  data::Records(c.dm.main()).insert("USUSEN", {{"CODUSU", 5}, {"NOME", "ANA"}, {"PASTA", "C:\\RepPelm\\Ana"}});
  // CodUsu is the user and is a different field from CodUS, set above. From here on the folder
  // stored for user 5 decides where Email goes.
  inst.session().CodUsu = 5;
  previsto.clear();
  r = printing::verTipRel042(c.dm, kPedido, campos);
  // Only the last folder, Email, is created. The installation has no Ana yet, so the print stops
  // with the path as the user's row has it, before any preview.
  EXPECT_EQ(r.erro, QStringLiteral("Não Pude Criar o diretório C:\\RepPelm\\Ana\\Email"));
  EXPECT_TRUE(previsto.isEmpty());
  ASSERT_TRUE(QDir().mkdir(inst.file(QStringLiteral("Ana"))));
  // Once Ana exists the same call, with nothing else changed, creates Email inside it and prints.
  EXPECT_TRUE(printing::verTipRel042(c.dm, kPedido, campos).ok);
  EXPECT_TRUE(QFileInfo(inst.file(QStringLiteral("Ana/Email"))).isDir());
}
