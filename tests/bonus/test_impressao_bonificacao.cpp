// The printed bonus shipment: every layout a bonus has, in its address
// variants, to PDF and read back (captions, codes, quantities per size,
// totals against the calculated bonus); the layouts it has not refused;
// the PDF's name and the hand-off file.
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "printing/Catalogo.h"
#include "printing/PrintFixture.h"

using namespace printfixture;

namespace {

struct Caso {
  int layout;
  int tipEnd;             // 0: separate addresses, 1: one
  Itens itens;
  QString numero, data;   // the captions over the number and the date (data empty: none)
  QStringList tem;        // what this layout prints beyond what every one prints
  QStringList naoTem;     // and what it must not
};

QString T(const char* s) { return QString::fromUtf8(s); }

class ImpressaoBonificacao : public ::testing::Test {
 protected:
  void SetUp() override {
    c.cadastros();
    c.pedido();
    c.atualiza("BONIFCAP", data::Where::eq("PEDIDO", kPedido), {{"PEDIDOREP", "PR-88"}});
  }

  QString pdf(int layout, int tipEnd) {
    c.representada({{"TIPEND", tipEnd}});
    printing::Opcoes o;
    o.layout = layout;
    o.arquivoPdf = dir.filePath(QStringLiteral("B%1_%2.pdf").arg(layout).arg(tipEnd));
    const auto r = printing::imprimeDocumento(c.dm, documents::Kind::Bonus, kPedido, printing::Destino::Pdf, o);
    EXPECT_TRUE(r.ok) << r.erro.toStdString();
    // the PDF's ligatures ("ﬁ") read back as their letters
    return r.ok ? reporttest::pdfText(r.pdf).normalized(QString::NormalizationForm_KC) : QString();
  }

  // A header value as the documents print money.
  QString moeda(const char* coluna) { return c.moeda(coluna); }
  QString semImpostos() {
    auto v = [&](const char* col) {
      return db::scalar(c.dm.main(), QStringLiteral("select %1 from BONIFCAP where PEDIDO = %2").arg(QLatin1String(col)).arg(kPedido))
          ->toDouble();
    };
    return core::formatFloat(QStringLiteral("#,###,###,##0.00"), v("VALORPEDIDO") - v("TOTIPI") - v("TOTSUBTRI"));
  }

  void confere(const Caso& k) {
    SCOPED_TRACE(QStringLiteral("layout %1, TIPEND %2").arg(k.layout).arg(k.tipEnd).toStdString());
    const QString texto = pdf(k.layout, k.tipEnd);
    const QString plano = texto.simplified();
    EXPECT_TRUE(emOrdem(plano, {QStringLiteral("REPRESENTAÇÕES PELM LTDA"), k.numero, QStringLiteral("1234"),
                                QStringLiteral("4711 - LOJA DA ESQUINA LTDA")}));
    if (!k.data.isEmpty()) {
      EXPECT_TRUE(emOrdem(plano, {k.data, QStringLiteral("16/12/2026")}));
    }
    EXPECT_TRUE(plano.contains(QStringLiteral("Pagina 1 de 1")));
    // a bonus has no forecast and never an order's captions
    for (const char* x : {"Prv.Ent.:", "Prv.Fat.:", "Ped.:"}) EXPECT_FALSE(plano.contains(QLatin1String(x))) << x;
    for (const QString& s : k.tem) EXPECT_TRUE(plano.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    for (const QString& s : k.naoTem) EXPECT_FALSE(plano.contains(s)) << s.toStdString();
    confereItens(k.itens, texto);
  }

  testsupport::TestInstallation inst;
  Cenario c{inst, documents::Kind::Bonus};
  QTemporaryDir dir;
};

}  // namespace

const QString kGrade10 = QStringLiteral("A 33 34 35 36 37 38 39 40 41 42 Cor/Tamanho B P M G GG XG Descrição C U36");
const QString kBon = QStringLiteral("Bonificação:");

TEST_F(ImpressaoBonificacao, EveryLayoutOfABonusInItsAddressVariants) {
  const QString total = moeda("VALORPEDIDO");           // 3.718,97
  const QString totCImp = QStringLiteral("Tot. C / Imp.: ") + total;
  const QString entrega = QStringLiteral("Endereço entrega");
  const QString vendedor = QStringLiteral("CARLOS VENDEDOR");
  const QString pagamento = QStringLiteral("Cond.Pgto.:");
  const QString semImp = QStringLiteral("Total: ") + semImpostos();
  const QVector<Caso> casos = {
      {0, 1, Itens::Grade, kBon, T("Dt.Bon."),
       {kGrade10, totCImp, QStringLiteral("Tabela: REF-PED"), QStringLiteral("Vendedor: ") + vendedor}, {entrega}},
      {0, 0, Itens::Grade, kBon, T("Dt.Bonif.:"), {kGrade10, totCImp, entrega, QStringLiteral("Vend.: ") + vendedor}, {}},
      {1, 1, Itens::Colunas, kBon, T("Dt.Bon."), {QStringLiteral("Código Quantidade Código Quantidade"), totCImp}, {}},
      {1, 0, Itens::Colunas, kBon, T("Dt.Bonif.:"), {entrega, totCImp}, {}},
      {2, 1, Itens::Linha, kBon, T("Dt.Bonif.:"), {QStringLiteral("Entrega: 30/01/2027"), QStringLiteral("10% 5%"), totCImp},
       {vendedor, pagamento}},
      {2, 0, Itens::Linha, kBon, T("Dt.Bonif.:"), {QStringLiteral("Transp.: TRANSPORTES RÁPIDO"), entrega, totCImp}, {}},
      {3, 0, Itens::Grade, kBon, T("Dt.Bonif.:"), {QStringLiteral("A 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47"), totCImp}, {}},
      {4, 0, Itens::Linha, kBon, T("Dt.Bonif.:"), {QStringLiteral("Ipi%"), totCImp}, {pagamento}},
      {5, 1, Itens::Linha, kBon, T("Dt.Bonif.:"), {QStringLiteral("Vl.Bruto Des. Ipi St. Vl.Liq. V.Total"), totCImp}, {}},
      {6, 0, Itens::Linha, kBon, {}, {QStringLiteral("CALÇADOS FÁBRICA S/A"), QStringLiteral("Total Pedido: ") + total}, {}},
      {7, 0, Itens::Linha, kBon, T("Dt.Bonif.:"), {QStringLiteral("Tot.Sem Imp.: ") + semImpostos(), totCImp}, {}},
      {8, 1, Itens::Linha, kBon, {}, {QStringLiteral("It. Código Descrição Unid. Qtd."), QStringLiteral("Total Pedido: ") + total}, {}},
      // 9: a plain list, the manufacturer's order number over the bonus's, no grid nor salesperson
      {9, 1, Itens::Linha, kBon, T("Data de Emissão:"),
       {QStringLiteral("PR-88 16/12/2026 1234 7707"), QStringLiteral("Qtd. Código Descrição Unitário Vl.Total"),
        QStringLiteral("Total Pedido: ") + total},
       {entrega, vendedor, QStringLiteral("33 34 35")}},
      {9, 0, Itens::Linha, kBon, T("Data de Emissão:"), {entrega, QStringLiteral("Transportadora: TRANSPORTES RÁPIDO")},
       {vendedor, QStringLiteral("33 34 35")}},
      {10, 1, Itens::Grade, kBon, T("Dt.Bon."), {kGrade10, QStringLiteral("Tot.Pedido: ") + total}, {pagamento}},
      // with separate addresses the quantity alone among the totals
      {10, 0, Itens::Grade, kBon, T("Dt.Bonif.:"), {kGrade10, QStringLiteral("Tot.Itens: 27")},
       {total, QStringLiteral("Tot.Pedido:"), QStringLiteral("Tot.Bruto:")}},
      {11, 1, Itens::Grade, kBon, T("Dt.Bon."), {QStringLiteral("A 33 34 35 36 37 38 39 40 Cor/Tamanho"), totCImp},
       {vendedor, pagamento, QStringLiteral("Ord.Compra:"), QStringLiteral("Tabela:")}},
      {11, 0, Itens::Grade, kBon, T("Dt.Bonif.:"), {QStringLiteral("Vend.: ") + vendedor, entrega, pagamento, totCImp}, {}},
      {12, 0, Itens::Grade, kBon, T("Dt.Bonif.:"),
       {QStringLiteral("Descroção"), QStringLiteral("Vendedor: ") + vendedor, QStringLiteral("Tot.Pedido: ") + total}, {}},
      {14, 0, Itens::Linha, T("Bonif.:"), T("Dt.Ped."), {QStringLiteral("Tabela: REF-PED"), totCImp}, {}},
      // 15 and 16: the manufacturer's price table in force
      {15, 0, Itens::Grade, T("Bonif.:"), T("Dt.Ped."),
       {QStringLiteral("A 33 34 35 36 37 38 39 40 41 42 43 44 Cor/Tamanho"), QStringLiteral("Tabela: TAB2026"), totCImp}, {}},
      {16, 0, Itens::Grade, T("Bonif.:"), T("Dt.Ped."),
       {QStringLiteral("A 33 34 35 36 37 38 39 40 41 42 43 44 45"), QStringLiteral("Tabela: TAB2026"), totCImp}, {}},
      {17, 0, Itens::PorItem, T("Bonif.:"), T("Dt.Ped."),
       {QStringLiteral("Total de pares: 27"), QStringLiteral("Sub Total: 3.696,50"), semImp, QStringLiteral("Desc.Mult.: 2%")},
       {vendedor}},
  };
  for (const Caso& k : casos) confere(k);
}

// 13, 18, 19, 20 and a number past the list have no bonus document, and
// a manufacturer without TIPEND no variant for a customer who takes
// delivery elsewhere: the print says so, writes nothing and leaves no
// hand-off file.
TEST_F(ImpressaoBonificacao, LayoutsWithoutABonusDocumentAreRefused) {
  for (int layout : {13, 18, 19, 20, 21})
    for (int tipEnd : {0, 1}) {
      c.representada({{"TIPEND", tipEnd}});
      printing::Opcoes o;
      o.layout = layout;
      const auto r = printing::imprimeDocumento(c.dm, documents::Kind::Bonus, kPedido, printing::Destino::Pdf, o);
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.erro, QStringLiteral("Layout de relatório %1/%2 não existe.").arg(layout).arg(tipEnd));
    }
  c.representada({{"TIPEND", QVariant()}});
  for (int layout : {0, 2}) {
    printing::Opcoes o;
    o.layout = layout;
    const auto r = printing::imprimeDocumento(c.dm, documents::Kind::Bonus, kPedido, printing::Destino::Pdf, o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erro, QStringLiteral("Layout de relatório %1/ não existe.").arg(layout));
  }
  EXPECT_TRUE(QDir(printing::pastaEmail()).entryList(QDir::Files).isEmpty());
}

// The header's switches: the numbers by PEDREP (layout 9 with the
// manufacturer's order number), the total's caption by TOTIPI, the
// customer line by NUMCLI and position 6.
TEST_F(ImpressaoBonificacao, NumbersTotalCaptionAndCustomerLineFollowTheSettings) {
  const struct {
    int layout, tipEnd, pedRep;
    double totIpi;
    bool posicao6;
    QStringList tem, naoTem;
  } casos[] = {
      {9, 1, 1, 1, false, {QStringLiteral("1234 7707")}, {QStringLiteral("PR-88")}},
      {9, 1, 2, 1, false, {QStringLiteral("PR-88 16/12/2026 7707")}, {QStringLiteral("1234")}},
      {0, 1, 2, 1, false, {QStringLiteral("7707")}, {QStringLiteral("1234")}},
      {0, 1, 0, 0, false, {QStringLiteral("Tot. Pedido:")}, {QStringLiteral("Tot. C / Imp.:")}},
      {2, 1, 0, 0, true, {QStringLiteral("4711 / 42 - LOJA DA ESQUINA LTDA"), QStringLiteral("Tot. Pedido:")}, {}},
      {15, 1, 0, 1, true, {QStringLiteral("4711 / 42 - LOJA DA ESQUINA LTDA")}, {}},
      {12, 1, 0, 0, false, {QStringLiteral("Tot. Pedido:")}, {QStringLiteral("Tot.Pedido:")}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.layout);
    c.representada({{"PEDREP", k.pedRep}});
    c.atualiza("BONIFCAP", data::Where::eq("PEDIDO", kPedido), {{"TOTIPI", k.totIpi}});
    c.parEmp({{6, k.posicao6 ? '1' : '0'}});
    const QString t = pdf(k.layout, k.tipEnd).simplified();
    for (const QString& s : k.tem) EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    for (const QString& s : k.naoTem) EXPECT_FALSE(t.contains(s)) << s.toStdString();
  }
}

// Layout 17 takes each item's picture from the manufacturer's folder, the
// stand-in for a missing or unreadable one; without the stand-in either,
// the bonus still prints and says which products went without.
TEST_F(ImpressaoBonificacao, Layout17PrintsEachItemsPictureOrTheStandIn) {
  Cenario::figura(c.pastaFiguras() + QStringLiteral("/SAN-100.JPG"), Qt::red);
  Cenario::figura(inst.file(QStringLiteral("IMAIND.JPG")), Qt::blue);
  {
    QFile ruim(c.pastaFiguras() + QStringLiteral("/CAM-300.JPG"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("not a picture");
  }
  auto cores = [](const printing::Documento& d) {
    QList<QRgb> out;
    for (const report::Item& it : d.relatorio->document().page(0).items)
      if (it.type == report::Item::Type::Image)
        out << it.image.pixelColor(it.image.width() / 2, it.image.height() / 2).rgb();
    return out;
  };
  auto perto = [](QRgb a, QColor b) { return qAbs(qRed(a) - b.red()) + qAbs(qGreen(a) - b.green()) + qAbs(qBlue(a) - b.blue()) < 90; };
  {
    const auto d = c.documento(17);
    const QList<QRgb> cs = cores(d);
    ASSERT_EQ(cs.size(), 3);
    EXPECT_TRUE(perto(cs[0], Qt::red) && perto(cs[1], Qt::blue) && perto(cs[2], Qt::blue));
    EXPECT_TRUE(d.avisos().isEmpty());
  }
  QFile::remove(inst.file(QStringLiteral("IMAIND.JPG")));
  const auto d = c.documento(17);
  EXPECT_EQ(cores(d).size(), 1);
  ASSERT_EQ(d.avisos().size(), 1);
  EXPECT_TRUE(d.avisos()[0].contains(QStringLiteral("BOT-200, CAM-300"))) << d.avisos()[0].toStdString();
}

// The PDF goes into the e-mail folder as "B" + number + "_" + a 14-digit
// stamp, named in the plain ArqTra.TXT whoever is logged in.
TEST_F(ImpressaoBonificacao, ThePdfAndTheHandOffFileInTheEmailFolder) {
  inst.session().CodUsu = 7;
  const auto r = printing::imprimeDocumento(c.dm, documents::Kind::Bonus, kPedido, printing::Destino::Pdf, {});
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  const QFileInfo pdf(r.pdf);
  EXPECT_EQ(pdf.absolutePath(), QFileInfo(printing::pastaEmail()).absoluteFilePath());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^B1234_\\d{14}\\.pdf$")).match(pdf.fileName()).hasMatch())
      << pdf.fileName().toStdString();
  QFile passagem(QDir(printing::pastaEmail()).filePath(QStringLiteral("ArqTra.TXT")));
  ASSERT_TRUE(passagem.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(passagem.readAll()).trimmed(), pdf.completeBaseName());
  EXPECT_FALSE(QFileInfo::exists(QDir(printing::pastaEmail()).filePath(QStringLiteral("ArqTra007.TXT"))));
}
