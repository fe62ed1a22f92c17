// XML copies: written at a full calculation, read back field by field, kept
// apart per kind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "DocFixture.h"
#include "data/Origem.h"
#include "documents/Calculation.h"
#include "documents/XmlCopy.h"
#include "platform/dataset/DataPacket.h"
#include "platform/paths/Paths.h"
#include "support/TestEnv.h"

using namespace documents;
using namespace docfixture;
using core::Money;

namespace {

// Gives the copy tests an installation with one customer and one manufacturer, and helpers to
// build a document, calculate it with the copy switched on and list the files written. GoogleTest
// builds a new fixture for each test, and the exact file counts below depend on starting without
// copies from another one.
class XmlCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& dm = inst.dm();
    // The headers made by makeDocument refer to customer 1 and manufacturer 10, so both are stored
    // first.
    addCustomer(dm, 1);
    addManufacturer(dm, 10);
  }

  // A document with two items, item discounts (one pending) and a final one.
  void makeDocument(const DocumentKind& k, int pedido) {
    auto& dm = inst.dm();
    // The stored note differs from those passed to calculate, so a copy that took the wrong one
    // would show it.
    addHeader(dm, k, pedido, 1, 10, 0, QStringLiteral("gravada"));
    // The sizes 2 + 1 add up to the quantity of 3; the item carries its own 10 % discount besides
    // the 5 % row inserted below.
    addItem(dm, k, pedido, {.item = 1, .valor = 100, .qtd = 3, .sizes = {2, 1}, .percDes = 10, .ipi = 10, .st = 5,
                            .cor = QStringLiteral("AZUL")});
    addItem(dm, k, pedido, {.item = 2, .produto = QStringLiteral("P2"), .valor = 1000.5, .qtd = 1});
    db::Connection& c = documentConnection(dm, k);
    insertItemDiscount(c, k, pedido, 1, QStringLiteral("P1"), QStringLiteral("AZUL"), 1, 5);
    // The pending row names a product the document lacks and a colour longer than 20 characters,
    // to see that it is copied too and how its colour is cut.
    insertItemDiscount(c, k, pedido, kPendingItem, QStringLiteral("P9"), QStringLiteral("UMA COR BEM MAIS LONGA QUE VINTE"), 1, 2.5);
    insertFinalDiscount(c, k, pedido, 1, 3);
  }

  // Runs calculaTotaisPedido with writeCopy set, so the files are written as part of the
  // calculation; observacao is the note that ends up in the copy.
  CalcResult calculate(const DocumentKind& k, int pedido, const QString& observacao) {
    CalcOptions o = CalcOptions::fromWindow(k, false, false, false, 0, 0);
    o.writeCopy = true;
    o.observacao = observacao;
    return calculaTotaisPedido(inst.dm(), k, pedido, o);
  }

  QStringList filesIn(const DocumentKind& k) {
    // Sorted by name, which is not the order of copyFiles: for an order the header's P file comes
    // last here and first there.
    return QDir(paths::toLocal(k.copyFolder)).entryList(QDir::Files, QDir::Name);
  }

  testsupport::TestInstallation inst;
};

}  // namespace

TEST_F(XmlCopy, OrderCopyReadsBackFieldByField) {
  auto& dm = inst.dm();
  const DocumentKind& k = orderKind();
  makeDocument(k, 1234);
  db::execute(dm.main(), QStringLiteral("update CAPPED set SEL = 'U' where PEDIDO = 1234"));
  // Accents, typographic quotes, a dash and a line break try the encoding. A raw line break in an
  // XML attribute is read back as a space, so the round trip holds only if it is written escaped.
  const CalcResult r = calculate(k, 1234, QStringLiteral("Entregar à tarde – “urgente”\r\n2ª linha"));
  ASSERT_TRUE(r.copyError.isEmpty()) << r.copyError.toStdString();
  // 100 -> 90 -> 85.5 -> 82.935 (3 %) ; + IPI 8.2935 -> 91.2285 ; + ST
  // 4.561425 -> 4.5614 -> 95.7899 ; x 3 = 287.3697 ; + 1000.5 - 3 % = 970.485
  EXPECT_EQ(r.valor, M("1257.8547"));
  // The total 1257.8547 appears in the names with two decimals and a comma; the four files of a
  // set differ only in their prefix.
  EXPECT_EQ(filesIn(k), (QStringList{QStringLiteral("CPMF1234_1257,85.xml"), QStringLiteral("IPM1234_1257,85.xml"),
                                     QStringLiteral("ITEM1234_1257,85.xml"), QStringLiteral("P1234_1257,85.xml")}));

  // Only the header's path is given; the other three files are reached from it through the number
  // and total they share.
  const CopySet set = lerCopiaXml(k, QDir(paths::toLocal(k.copyFolder)).filePath(QStringLiteral("P1234_1257,85.xml")));
  const dataset::Dataset& h = set.header;
  ASSERT_EQ(h.recordCount(), 1);
  EXPECT_EQ(h.fieldCount(), 63);
  EXPECT_EQ(h.asInt(QStringLiteral("PEDIDO")), 1234);
  // the copy keeps where the document was made
  EXPECT_EQ(h.asString(QStringLiteral("ORIGEM")), data::origem::identidade());
  EXPECT_EQ(h.asInt(QStringLiteral("ORIGEMNUMERO")), 1234);
  EXPECT_EQ(h.asString(QStringLiteral("PEDIDOREP")), QStringLiteral("0"));
  EXPECT_EQ(h.asInt(QStringLiteral("CODIGOCLIENTE")), 1);
  EXPECT_EQ(h.asInt(QStringLiteral("CODIGOFORNECEDOR")), 10);
  EXPECT_EQ(h.asDate(QStringLiteral("DATAPEDIDO")), QDate(2026, 12, 16));
  EXPECT_EQ(h.asString(QStringLiteral("COMPRADOR")), QStringLiteral("João"));
  EXPECT_EQ(h.asString(QStringLiteral("FORMAPAGAMENTO")), QStringLiteral("."));
  EXPECT_EQ(h.asString(QStringLiteral("OBSERVACAO")), QStringLiteral("Entregar à tarde – “urgente”\r\n2ª linha"));
  // Compared with the calculation's result and not with a literal, so the copy must carry the
  // totals just worked out.
  EXPECT_EQ(h.asMoney(QStringLiteral("VALORPEDIDO")), r.valor);
  EXPECT_EQ(h.asMoney(QStringLiteral("TOTIPI")), r.totalIpi);
  EXPECT_EQ(h.asMoney(QStringLiteral("TOTDES")), r.totalDesconto);
  EXPECT_EQ(h.asString(QStringLiteral("DESMUL")), QStringLiteral("3% "));
  // 3 of the first item plus 1 of the second.
  EXPECT_EQ(h.asMoney(QStringLiteral("QTDTOTAL")), M("4"));
  EXPECT_EQ(h.asInt(QStringLiteral("BORDERO")), 0);
  EXPECT_EQ(h.asString(QStringLiteral("SEL")), QStringLiteral(" "));  // never the in-use mark
  EXPECT_TRUE(h.isNull(QStringLiteral("TABIND")));
  EXPECT_TRUE(h.isNull(QStringLiteral("DATAPROGRAMACAO")));
  EXPECT_TRUE(h.isNull(QStringLiteral("CnpjRep")));
  EXPECT_TRUE(h.isNull(QStringLiteral("CNPJCli")));

  // The set is const and moving through the rows changes a dataset, so the walk uses a copy.
  dataset::Dataset items = set.items;
  ASSERT_EQ(items.recordCount(), 2);
  items.first();
  EXPECT_EQ(items.asInt(QStringLiteral("FORNECEDOR")), 10);
  EXPECT_EQ(items.asString(QStringLiteral("COR")), QStringLiteral("AZUL"));
  EXPECT_EQ(items.asInt(QStringLiteral("SEQ")), 1);
  EXPECT_EQ(items.asInt(QStringLiteral("ITEM")), 1);
  EXPECT_EQ(items.asString(QStringLiteral("PRODUTO")), QStringLiteral("P1"));
  EXPECT_EQ(items.asMoney(QStringLiteral("QTDTOTAL")), M("3"));
  // The price after discounts and taxes, while VALORDIGITADO below still holds the 100 that was
  // entered. The total is 95.7899 x 3 = 287.3697, worked out from the rounded price.
  EXPECT_EQ(items.asMoney(QStringLiteral("PRECOUNITARIO")), M("95.7899"));
  EXPECT_EQ(items.asMoney(QStringLiteral("PRECOTOTAL")), M("287.3697"));
  EXPECT_EQ(items.asString(QStringLiteral("DESCRICAO")), QStringLiteral("Sandália couro “premium”"));
  EXPECT_EQ(items.asMoney(QStringLiteral("T1")), M("2"));
  EXPECT_EQ(items.asMoney(QStringLiteral("T2")), M("1"));
  EXPECT_EQ(items.asMoney(QStringLiteral("T3")), Money());
  EXPECT_EQ(items.asMoney(QStringLiteral("PERCDES")), M("10"));
  EXPECT_EQ(items.asMoney(QStringLiteral("VALORDIGITADO")), M("100"));
  // DES lists the 5 % from the item's discount rows; the 10 % in PERCDES is kept apart from it.
  EXPECT_EQ(items.asString(QStringLiteral("DES")), QStringLiteral("5% "));
  EXPECT_EQ(items.asString(QStringLiteral("COMDES")), QStringLiteral("Comentário\r\nsegunda linha"));
  EXPECT_TRUE(items.isNull(QStringLiteral("ValDes")));
  items.next();
  EXPECT_EQ(items.asMoney(QStringLiteral("VALORDIGITADO")), M("1000.5"));

  dataset::Dataset ipm = set.itemDiscounts;
  ASSERT_EQ(ipm.recordCount(), 2);  // the pending row too
  ipm.first();
  EXPECT_EQ(ipm.asInt(QStringLiteral("ITEM")), 1);
  EXPECT_EQ(ipm.asString(QStringLiteral("COR")), QStringLiteral("AZUL"));
  EXPECT_EQ(ipm.asMoney(QStringLiteral("PERCENTUAL")), M("5"));
  ipm.next();
  EXPECT_EQ(ipm.asInt(QStringLiteral("ITEM")), kPendingItem);
  EXPECT_EQ(ipm.asString(QStringLiteral("COR")), QStringLiteral("UMA COR BEM MAIS LON"));  // fixed width 20
  EXPECT_EQ(ipm.asMoney(QStringLiteral("PERCENTUAL")), M("2.5"));
  dataset::Dataset cpmf = set.finalDiscounts;
  ASSERT_EQ(cpmf.recordCount(), 1);
  EXPECT_EQ(cpmf.asInt(QStringLiteral("SEQ")), 1);
  EXPECT_EQ(cpmf.asMoney(QStringLiteral("PERCENTUAL")), M("3"));
}

TEST_F(XmlCopy, EveryTotalKeepsItsOwnSet) {
  auto& dm = inst.dm();
  const DocumentKind& k = orderKind();
  makeDocument(k, 5);
  calculate(k, 5, QStringLiteral("a"));
  calculate(k, 5, QStringLiteral("b"));  // same total: the same four files, rewritten
  EXPECT_EQ(filesIn(k).size(), 4);
  // A second final discount lowers the total, so the names change and the new set stands beside
  // the old one: 4 + 4 files.
  insertFinalDiscount(dm.main(), k, 5, 2, 1);
  calculate(k, 5, QStringLiteral("c"));
  EXPECT_EQ(filesIn(k).size(), 8);
  // a silent calculation writes none
  insertFinalDiscount(dm.main(), k, 5, 3, 1);
  // The third final discount changes the total again; had this call written a copy, it would have
  // added new names instead of quietly replacing old files.
  const CalcResult silent = calculaTotaisPedido(dm, k, 5, CalcOptions::fromWindow(k, false, false, false, 0, 1));
  EXPECT_TRUE(silent.copyFiles.isEmpty());
  EXPECT_EQ(filesIn(k).size(), 8);
}

// A new set that cannot be written whole leaves the one before it as it
// was: no header without its items, and nothing half-written beside.
TEST_F(XmlCopy, ASetCutShortLeavesTheSetBeforeIt) {
  const DocumentKind& k = orderKind();
  makeDocument(k, 5);
  // The paths come in the order header, items, final discounts, item discounts; the indexes below
  // rely on it.
  const QStringList antes = calculate(k, 5, QStringLiteral("primeira")).copyFiles;
  ASSERT_EQ(antes.size(), 4);
  // the item discounts of the next set cannot be written
  ASSERT_TRUE(QDir().mkpath(antes.at(3) + QStringLiteral(".novo")));
  // A new file is first written under its name plus ".novo". A directory standing there makes that
  // impossible for the last path of the list, and the other three must then not replace their
  // predecessors either.
  EXPECT_FALSE(calculate(k, 5, QStringLiteral("segunda")).copyError.isEmpty());
  // Sorting by name gives CPMF, IPM, ITEM, P, hence the indexes 2, 3, 1, 0. Directories are left
  // out, so the obstacle does not count, but a leftover ".novo" file would.
  EXPECT_EQ(filesIn(k), QStringList({QFileInfo(antes.at(2)).fileName(), QFileInfo(antes.at(3)).fileName(),
                                     QFileInfo(antes.at(1)).fileName(), QFileInfo(antes.at(0)).fileName()}));
  const CopySet set = lerCopiaXml(k, antes.at(0));
  // Both sets would have the same names, so only the note tells which one is on disk.
  EXPECT_EQ(set.header.asString(QStringLiteral("OBSERVACAO")), QStringLiteral("primeira"));
  EXPECT_EQ(set.items.recordCount(), 2);

  QDir(antes.at(3) + QStringLiteral(".novo")).removeRecursively();
  // With the obstacle gone the same calculation succeeds, and as the total has not changed it
  // writes over the same four names.
  calculate(k, 5, QStringLiteral("segunda"));
  EXPECT_EQ(filesIn(k).size(), 4);
  EXPECT_EQ(lerCopiaXml(k, antes.at(0)).header.asString(QStringLiteral("OBSERVACAO")), QStringLiteral("segunda"));
}

TEST_F(XmlCopy, KindsAreKeptApart) {
  // an order and a quote with the same number and total
  makeDocument(orderKind(), 7);
  // The same content gives the same number and total for the three kinds, so only the folder and
  // the prefix can tell their copies apart.
  makeDocument(quoteKind(), 7);
  makeDocument(warrantyKind(), 7);
  calculate(orderKind(), 7, QStringLiteral("pedido"));
  calculate(quoteKind(), 7, QStringLiteral("orçamento"));
  calculate(warrantyKind(), 7, QStringLiteral("garantia"));
  const QStringList orders = filesIn(orderKind());
  const QStringList quotes = filesIn(quoteKind());
  const QStringList claims = filesIn(warrantyKind());
  // Exactly four each: two kinds sharing a folder would show at least eight.
  ASSERT_EQ(orders.size(), 4);
  ASSERT_EQ(quotes.size(), 4);
  ASSERT_EQ(claims.size(), 4);
  EXPECT_TRUE(orders.contains(QStringLiteral("P7_1257,85.xml")));
  EXPECT_TRUE(quotes.contains(QStringLiteral("ORCP7_1257,85.xml")));
  for (const QString& f : claims) EXPECT_TRUE(f.startsWith(QLatin1String("GAR"))) << f.toStdString();

  const QString quoteHeader = QDir(paths::toLocal(quoteKind().copyFolder)).filePath(QStringLiteral("ORCP7_1257,85.xml"));
  EXPECT_EQ(lerCopiaXml(quoteKind(), quoteHeader).header.asString(QStringLiteral("OBSERVACAO")), QStringLiteral("orçamento"));
  // even in the order's folder, a quote's copy is not an order's
  EXPECT_FALSE(parseCopyHeaderName(orderKind(), QStringLiteral("ORCP7_1257,85.xml")));
  // This name contains the whole of P7_1257,85.xml, so the prefix has to match from the first
  // character and not just somewhere in the name.
  EXPECT_FALSE(parseCopyHeaderName(orderKind(), QStringLiteral("GARP7_1257,85.xml")));
  EXPECT_FALSE(parseCopyHeaderName(quoteKind(), QStringLiteral("P7_1257,85.xml")));
  EXPECT_THROW(lerCopiaXml(orderKind(), quoteHeader), Error);
  const auto name = parseCopyHeaderName(orderKind(), QStringLiteral("P7_1257,85.xml"));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->pedido, 7);
  // The tail keeps the underscore and the extension, so prefix, number and tail together make up
  // the whole name.
  EXPECT_EQ(name->tail, QStringLiteral("_1257,85.xml"));
  // A number alone is not enough: without the part for the total the name is refused.
  EXPECT_FALSE(parseCopyHeaderName(orderKind(), QStringLiteral("P7.xml")));
}

TEST_F(XmlCopy, AnEmptyDocumentStillGetsItsFourFiles) {
  addHeader(inst.dm(), bonusKind(), 3, 1, 10);
  // Called directly, with no calculation before it; without items the total in the names is 0,00.
  const QStringList written = gravaCopiaXml(inst.dm(), bonusKind(), 3);
  ASSERT_EQ(written.size(), 4);
  EXPECT_TRUE(written[0].endsWith(QLatin1String("BONP3_0,00.xml")));
  // The header's file is left out because it does hold a row.
  for (const QString& f : written.mid(1)) {
    dataset::Dataset ds;
    dataset::loadFromFile(ds, f);
    // The smallest of these layouts, the final discounts, has three fields, so more than two means
    // the definitions were written.
    EXPECT_GT(ds.fieldCount(), 2);  // the field definitions, no row
    EXPECT_EQ(ds.recordCount(), 0);
  }
}

TEST_F(XmlCopy, AFolderThatCannotBeMadeIsReportedAfterTheCalculationIsStored) {
  auto& dm = inst.dm();
  const DocumentKind& k = orderKind();
  // Opening it for writing puts an ordinary file at the folder's path, so the folder cannot be
  // created there. This has to come before the calculation, which would otherwise make the folder.
  QFile blocker(paths::toLocal(k.copyFolder));  // a file where the folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  makeDocument(k, 9);
  const CalcResult r = calculate(k, 9, QString());
  // The message shows copyFolder in its Windows form, not the path toLocal gives, and ends with a
  // blank.
  EXPECT_EQ(r.copyError, QStringLiteral("Não Pude Criar o diretório C:\\RepPelm\\CopiaPedidoXml "));
  EXPECT_TRUE(r.headerWritten);
  // Read from the table, to show that the failed copy did not undo the stored total.
  EXPECT_EQ(money(dm.main(), QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 9")), r.valor);
}

TEST_F(XmlCopy, TheCalculationsCopyIsTheCopyOfTheDocumentAsStored) {
  // the calculation hands the copy the rows it holds: the files must be
  // those a copy reading the stored document writes, byte for byte; the
  // first calculation rewrites every item (null sizes become 0, prices are
  // rewritten), the second leaves them all as they are;
  // enough items that they are written several per statement
  auto& dm = inst.dm();
  for (const DocumentKind* k : {&orderKind(), &quoteKind()}) {
    SCOPED_TRACE(k->name.toStdString());
    makeDocument(*k, 5);
    // Items 3 to 40 join the two of makeDocument. The remainders vary the figures, zeros included:
    // item 7 has value 11, quantity 3, sizes 1 and 1, discount 2 and ST 3.5.
    for (int i = 3; i <= 40; ++i)
      addItem(dm, *k, 5, {.item = i, .produto = QStringLiteral("P%1").arg(i), .valor = 10 + i / 7.0, .qtd = double(i % 4),
                          .sizes = {double(i % 3), 1}, .percDes = double(i % 5), .ipi = 10, .st = i % 2 ? 3.5 : 0});
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      const CalcResult r = calculate(*k, 5, QStringLiteral("obs"));
      ASSERT_TRUE(r.copyError.isEmpty()) << r.copyError.toStdString();
      ASSERT_EQ(r.copyFiles.size(), 4);
      // The contents are read into memory now because the next gravaCopiaXml writes to the same
      // paths.
      QList<QByteArray> held;
      for (const QString& f : r.copyFiles) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        held << file.readAll();
      }
      // The same note is passed again, since a different one would make the header files differ.
      const QStringList again = gravaCopiaXml(dm, *k, 5, QStringLiteral("obs"));
      ASSERT_EQ(again, r.copyFiles);
      for (int i = 0; i < again.size(); ++i) {
        QFile file(again[i]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), held[i].toStdString()) << again[i].toStdString();
      }
    }
  }
}

// A copy is read back for recovery: a number no figure can be ("1e30" in a
// size column) refuses the copy instead of being cast into a wrong one.
TEST_F(XmlCopy, ACopyWithAValueBeyondMoneyIsRefused) {
  const DocumentKind& k = orderKind();
  makeDocument(k, 6);
  const CalcResult r = calculate(k, 6, QStringLiteral("obs"));
  ASSERT_EQ(r.copyFiles.size(), 4);
  const QString header = r.copyFiles[0], items = r.copyFiles[1];
  // The untouched copy must be readable first, so that the refusals below come from the changed
  // value.
  EXPECT_EQ(lerCopiaXml(k, header).items.recordCount(), 2);
  for (const char* valor : {"1e30", "-1e16", "1e15"}) {
    SCOPED_TRACE(valor);
    QFile f(items);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // The leading blank keeps names that merely end in T1 from matching; the first match is the
    // one changed.
    const qsizetype at = bytes.indexOf(" T1=\"");
    ASSERT_GE(at, 0);
    // The searched text is 5 bytes long, so the value starts at at + 5 and runs to the next quote;
    // for T1="2" that is 1 byte to replace. From the second round on, the previous bad value is
    // what gets replaced.
    const qsizetype end = bytes.indexOf('"', at + 5);
    bytes.replace(at + 5, end - at - 5, valor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    try {
      lerCopiaXml(k, header);
      // Reached only when nothing was thrown, which would mean the value was accepted.
      ADD_FAILURE() << "read";
    } catch (const Error& e) {
      // The error has to name the items file and the column, though only the header's path was
      // passed in.
      EXPECT_TRUE(e.text().startsWith(QStringLiteral("O arquivo ITEM6_"))) << e.text().toStdString();
      EXPECT_TRUE(e.text().contains(QStringLiteral("fora do limite no campo T1: nada foi alterado."))) << e.text().toStdString();
    }
  }
}
