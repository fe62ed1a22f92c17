// The quote items window (005) on quotes of the order tests' installation:
// opened beside the quote entry window, items corrected in its grid,
// deleted with their discounts, discounted one by one and in bulk against
// prices worked out by hand, repriced by a reference and tidied. The quote
// stays to be calculated; closing 005 brings the entry window's totals up to
// what the items add up to.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "../orders/Fixture.h"
#include "app/WindowRegistry.h"
#include "platform/core/Format.h"
#include "documents/DocumentTables.h"
#include "docwindow/DocumentoFormOperacoes.h"
#include "orders/RepIteDet040.h"
#include "quotes/RepIteDet004.h"
#include "quotes/RepIteDet005.h"
#include "registry/productlookup/Simulacao.h"

using namespace pedidos;

namespace {

// grid columns: CODESC, ITEM, PRODUTO, DESCRICAO, COMPLEMENTO, VALORDIGITADO,
// QTDTOTAL, PRECOUNITARIO, SUBTRI, IPIPER, PERCDES, T1..T15, COR, SEQ
constexpr int cDescricao = 3, cQtd = 6, cPreco = 7, cT1 = 11;

class ItensOrcamento : public Base {
 protected:
  const documents::DocumentKind& k() { return documents::quoteKind(); }

  void orcamento(int n) {
    documents::Row h;
    h.insert(QStringLiteral("PEDIDO"), n);
    h.insert(QStringLiteral("CODIGOCLIENTE"), 1);
    h.insert(QStringLiteral("CODIGOFORNECEDOR"), 10);
    h.insert(QStringLiteral("CODIGOVENDEDOR"), 3);
    h.insert(QStringLiteral("DATAPEDIDO"), QDate::currentDate());
    h.insert(QStringLiteral("VALORPEDIDO"), 1234.5);
    h.insert(QStringLiteral("QTDTOTAL"), 9);
    documents::insertHeader(main(), k(), h);
  }
  // An item of a product of manufacturer 10: the sandal with sizes, the
  // belt, the outlet bag, or one the catalogue has not.
  void item(int n, int numero, const QString& produto, const QString& cor, double valor = 100, double qtd = 3,
            double ipi = 0, double st = 0, double percdes = 0) {
    const QHash<QString, QPair<int, int>> chaves = {
        {QStringLiteral("SAND1"), {1, 1}}, {QStringLiteral("CINTO2"), {2, 1}}, {QStringLiteral("OUT3"), {1, 3}}};
    const auto [classe, seq] = chaves.value(produto, {9, 9});
    documents::Row i;
    i.insert(QStringLiteral("PEDIDO"), n);
    i.insert(QStringLiteral("ITEM"), numero);
    i.insert(QStringLiteral("SEQ"), numero);
    i.insert(QStringLiteral("FORNECEDOR"), 10);
    i.insert(QStringLiteral("CLASSE"), classe);
    i.insert(QStringLiteral("SEQUSUARIO"), seq);
    i.insert(QStringLiteral("PRODUTO"), produto);
    i.insert(QStringLiteral("COR"), cor);
    i.insert(QStringLiteral("COMPLEMENTO"), QStringLiteral("COMPL"));
    i.insert(QStringLiteral("DESCRICAO"), produto);
    i.insert(QStringLiteral("VALORDIGITADO"), valor);
    i.insert(QStringLiteral("PRECOUNITARIO"), valor);
    i.insert(QStringLiteral("QTDTOTAL"), qtd);
    i.insert(QStringLiteral("IPIPER"), ipi);
    i.insert(QStringLiteral("SUBTRI"), st);
    i.insert(QStringLiteral("PERCDES"), percdes);
    documents::insertItem(main(), k(), i);
  }
  void desconto(int n, int item, const char* produto, const char* cor, int seq, double p) {
    documents::insertItemDiscount(main(), k(), n, item, QString::fromLatin1(produto), QString::fromLatin1(cor), seq, p);
  }
  std::unique_ptr<TRepForDet005> abre(int n) {
    auto w = std::make_unique<TRepForDet005>();
    abreItens(*w, n);
    return w;
  }
  // Puts the grid on the row of an item, as a click does.
  void vaiPara(TRepForDet005& w, int item) {
    for (int r = 0; r < w.m_itens->rowCount(); ++r)
      if (w.m_itens->item(r, 1)->text().toInt() == item) w.DBGrid1->setCurrentIndex(w.m_itens->index(r, 2));
    processa();
    ASSERT_EQ(w.itemAtual(), item);
  }
  QVariant campo(int n, int item, const char* c) {
    return valor(main(), QStringLiteral("select %1 from ORCCOR where PEDIDO = %2 and ITEM = %3")
                             .arg(QLatin1String(c))
                             .arg(n)
                             .arg(item));
  }
  core::Money preco(int n, int item) { return core::Money::fromDouble(campo(n, item, "PRECOUNITARIO").toDouble()); }
  double total(int n, int item) { return db::singleAsDecimal(campo(n, item, "PRECOTOTAL").toDouble()); }
  int descontos(int n, const QString& onde = QString()) {
    return conta(main(), QStringLiteral("select count(*) from ORCPERMUL where PEDIDO = %1 %2").arg(n).arg(onde));
  }
  QString titulo(QTableView* g, int c) { return g->model()->headerData(c, Qt::Horizontal).toString(); }
  std::string falas() { return dlg.texts().join(QLatin1Char('|')).toStdString(); }
  // The quote entry window (004) on quote n of customer 1, its number
  // typed and Enter.
  void abreOrcamento(TRepForDet004& j, int n) {
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.CodCli = 1;
    j.PedTra = n;
    j.show();
    QApplication::setActiveWindow(&j);
    processa();
    tecla(j.Pedido, Qt::Key_Return);
  }
};

TEST_F(ItensOrcamento, TheQuoteWindowOpensItBesideItselfAndTakesBackTheReference) {
  orcamento(700);
  item(700, 1, QStringLiteral("SAND1"), QStringLiteral("AZUL"));
  item(700, 2, QStringLiteral("CINTO2"), QStringLiteral("."));
  exec(trans(), QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (10, 1, 1, 'VERAO', 80)"));
  registry::productlookup::gravaDescontoTemporario(dm().local(), M("7"));  // left by the entry window

  TRepForDet004 j;
  abreOrcamento(j, 700);
  ASSERT_EQ(j.Cond, 1) << falas();
  EXPECT_EQ(j.SpeedButton22->text(), QStringLiteral("ITENS DO ORÇAM."));
  j.SitPed = 0;
  // not while quantities by colour are being typed
  j.operacoes().TelLanCor->show();
  j.SpeedButton22->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("VC DEVE FECHAR A TELA DE LANÇAMENTO DE REFERÊNCIAS"));
  EXPECT_EQ(app::WindowRegistry::instance().openInstance(5), nullptr);
  EXPECT_EQ(j.SitPed, 0);
  j.operacoes().TelLanCor->hide();
  j.SpeedButton22->click();
  processa();
  auto* w = qobject_cast<TRepForDet005*>(app::WindowRegistry::instance().openInstance(5));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(j.SitPed, 999);
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->PodeMinimizar, 0);
  EXPECT_EQ(w->titleBand()->text(), QStringLiteral("Itens do orçamento - 005"));
  EXPECT_EQ(w->Pedido, 700);
  EXPECT_EQ(w->CodRep, 10);
  EXPECT_EQ(w->ItemSalva, 2);  // on the last item

  // the quote's grid: no deletion mark nor SEQ column, its own titles, the
  // quantity column beside the sizes; none of the order's extra controls
  EXPECT_TRUE(w->DBGrid1->isColumnHidden(0));
  EXPECT_TRUE(w->DBGrid1->isColumnHidden(27));
  EXPECT_FALSE(w->DBGrid1->isColumnHidden(cQtd));
  EXPECT_EQ(titulo(w->DBGrid1, 1), QStringLiteral("ITEM"));
  EXPECT_EQ(titulo(w->DBGrid1, 10), QStringLiteral("%Des."));
  for (QWidget* x : {static_cast<QWidget*>(w->SpeedButton19), static_cast<QWidget*>(w->SpeedButton19b),
                     static_cast<QWidget*>(w->SpeedButton3), static_cast<QWidget*>(w->CodCla),
                     static_cast<QWidget*>(w->MosTam)})
    EXPECT_FALSE(x->isVisibleTo(w)) << x->objectName().toStdString();
  EXPECT_EQ(w->SpeedButton13->text(), QStringLiteral("CANCELA"));

  // back from the entry window the items are read again
  QApplication::setActiveWindow(&j);
  processa();
  item(700, 3, QStringLiteral("OUT3"), QStringLiteral("."));
  QApplication::setActiveWindow(w);
  processa();
  EXPECT_EQ(w->m_itens->rowCount(), 3);
  EXPECT_EQ(w->ItemSalva, 3);

  // repriced by a reference: the entry window's field shows it
  w->SpeedButton1->click();
  ASSERT_TRUE(w->TelaCon->isVisible());
  ASSERT_EQ(w->m_refs->rowCount(), 1);
  w->GridCon->setCurrentIndex(w->m_refs->index(0, 0));
  w->SpeedButton16->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Processa Alteracao de preço?"))) << falas();
  EXPECT_EQ(j.Referencia->text(), QStringLiteral("VERAO"));
  EXPECT_EQ(valor(main(), QStringLiteral("select REFERENCIA from ORCCAP where PEDIDO = 700")).toString(),
            QStringLiteral("VERAO"));

  // closed: the temporary list is emptied, and the entry window's totals
  // follow what the items add up to now (the quote still to be calculated)
  w->close();
  processa();
  EXPECT_EQ(app::WindowRegistry::instance().openInstance(5), nullptr);
  EXPECT_EQ(conta(dm().local(), QStringLiteral("select count(*) from PERMULTEM")), 0);
  const core::Money total = dinheiro(main(), QStringLiteral("select VALORPEDIDO from ORCCAP where PEDIDO = 700"));
  EXPECT_NE(total, M("1234.5"));
  EXPECT_EQ(j.LTotPed->text(), core::formatFloat(QStringLiteral("R$ ###,##0.00"), total));
  EXPECT_EQ(j.SitPed, 999);
  j.SitPed = 0;
}

// The outlet bag typed over the belt's code in 005 (neither has sizes): the
// line is repriced, and when 005 closes the quote's total in the entry
// window is the one "Cálcula" gives, as when 040 closes over an order.
TEST_F(ItensOrcamento, AProductTypedOverALineReachesTheTotalWhenTheWindowCloses) {
  orcamento(700);
  item(700, 1, QStringLiteral("CINTO2"), QStringLiteral("."), 50, 3);
  TRepForDet004 j;
  abreOrcamento(j, 700);
  ASSERT_EQ(j.Cond, 1) << falas();
  j.SpeedButton22->click();
  processa();
  auto* w = qobject_cast<TRepForDet005*>(app::WindowRegistry::instance().openInstance(5));
  ASSERT_NE(w, nullptr);
  digitaNaCelula(*w, 0, 2, QStringLiteral("OUT3"));
  ASSERT_EQ(campo(700, 1, "PRODUTO").toString().trimmed(), QStringLiteral("OUT3")) << falas();
  w->close();
  processa();
  const QString mostrado = j.LTotPed->text();
  j.CalculaTotaisPedido(true);
  EXPECT_EQ(mostrado, j.LTotPed->text());
  EXPECT_EQ(mostrado, QStringLiteral("R$ 240,00"));
  j.SitPed = 0;
}

TEST_F(ItensOrcamento, TheGridEditsInPlaceWithTheSizesOfEachItemsProduct) {
  orcamento(700);
  item(700, 1, QStringLiteral("SAND1"), QStringLiteral("AZUL"));
  item(700, 2, QStringLiteral("CINTO2"), QStringLiteral("."));
  item(700, 3, QStringLiteral("SUMIU"), QStringLiteral("."));  // no longer in the catalogue
  auto w = abre(700);
  EXPECT_EQ(w->ItemSalva, 3);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Produto não encontrado")});

  // the sandal comes in sizes 1 to 3: those titled and editable
  vaiPara(*w, 1);
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(titulo(w->DBGrid1, cT1 + k), k < 3 ? QString::number(33 + k) : QString()) << k;
    EXPECT_EQ(w->m_itens->item(0, cT1 + k)->isEditable(), k < 3) << k;
  }
  // sizes of 1, 2 and 4 pairs make the quantity 7
  for (int k = 0; k < 3; ++k) w->m_itens->item(0, cT1 + k)->setText(QString::number(k == 2 ? 4 : k + 1));
  processa();
  EXPECT_EQ(campo(700, 1, "T3").toInt(), 4);
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select QTDTOTAL from ORCCOR where PEDIDO = 700 and ITEM = 1")), M("7"));
  EXPECT_EQ(w->m_itens->item(0, cQtd)->text(), QStringLiteral("7"));

  // the belt has no size grid: no titles, the editability as it was; its
  // typed quantity stays, its unit price can be typed
  vaiPara(*w, 2);
  EXPECT_EQ(dlg.texts().size(), 1);
  EXPECT_EQ(titulo(w->DBGrid1, cT1), QString());
  EXPECT_FALSE(w->m_itens->item(1, cT1 + 5)->isEditable());
  w->m_itens->item(1, cQtd)->setText(QStringLiteral("12"));
  w->m_itens->item(1, cPreco)->setText(QStringLiteral("55,5"));
  w->m_itens->item(1, cDescricao)->setText(QStringLiteral("CINTO DE COURO"));
  processa();
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select QTDTOTAL from ORCCOR where PEDIDO = 700 and ITEM = 2")), M("12"));
  EXPECT_EQ(preco(700, 2), M("55.5"));
  EXPECT_EQ(campo(700, 2, "DESCRICAO").toString(), QStringLiteral("CINTO DE COURO"));

  // the product search lists the codes containing the text, from the first
  w->COD_DA_FABRICA->setText(QStringLiteral("N"));
  processa();
  ASSERT_EQ(w->m_itens->rowCount(), 2);
  EXPECT_EQ(w->m_itens->item(1, 2)->text(), QStringLiteral("CINTO2"));
  EXPECT_EQ(w->ItemSalva, 1);
  w->COD_DA_FABRICA->clear();
  processa();
  EXPECT_EQ(w->m_itens->rowCount(), 3);
  EXPECT_EQ(w->ItemSalva, 3);

  // the order's items window titles every size from the labels, with
  // the size total in place of the quantity column
  documents::Row h;
  h.insert(QStringLiteral("PEDIDO"), 800);
  h.insert(QStringLiteral("CODIGOCLIENTE"), 1);
  h.insert(QStringLiteral("CODIGOFORNECEDOR"), 10);
  documents::insertHeader(main(), documents::orderKind(), h);
  exec(main(), QStringLiteral("insert into IMPPED select * from ORCCOR where PEDIDO = 700 and ITEM = 1"));
  exec(main(), QStringLiteral("update IMPPED set PEDIDO = 800"));
  TRepForDet040 p;
  p.setAttribute(Qt::WA_DeleteOnClose, false);
  p.Pedido = 800;
  p.CodRep = 10;
  p.show();
  processa();
  EXPECT_TRUE(p.DBGrid1->isColumnHidden(cQtd));
  EXPECT_EQ(p.MosTam->text(), QStringLiteral("7"));
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(titulo(p.DBGrid1, cT1 + k), k < 6 ? QString::number(33 + k) : QString()) << k;
    EXPECT_TRUE(p.m_itens->item(0, cT1 + k)->isEditable()) << k;
  }
}

TEST_F(ItensOrcamento, DeletingItemsTakesTheDiscountsOfTheirProductAndColour) {
  orcamento(700);
  item(700, 1, QStringLiteral("SAND1"), QStringLiteral("AZUL"));
  item(700, 2, QStringLiteral("CINTO2"), QStringLiteral("."));
  item(700, 3, QStringLiteral("SAND1"), QStringLiteral("AZUL"));
  item(700, 4, QStringLiteral("OUT3"), QStringLiteral("."));
  item(700, 5, QStringLiteral("CINTO2"), QStringLiteral(""));
  desconto(700, 1, "SAND1", "AZUL", 1, 10);
  desconto(700, 3, "SAND1", "AZUL", 2, 5);
  desconto(700, 2, "CINTO2", "*", 1, 3);
  desconto(700, documents::kPendingItem, "OUTRO", "*", 1, 2);
  auto w = abre(700);

  vaiPara(*w, 3);
  w->SpeedButton5->click();
  processa();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Item eliminado!!!!!"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCCOR where PEDIDO = 700")), 4);
  EXPECT_EQ(w->itemAtual(), 4);  // the next number
  EXPECT_EQ(descontos(700, QStringLiteral("and PRODUTO = 'SAND1'")), 0);  // item 1's too
  EXPECT_EQ(descontos(700), 2);

  // the last item: the grid stays on the one before; the belt's rows go
  // with it, also those typed for item 2
  vaiPara(*w, 5);
  w->SpeedButton5->click();
  processa();
  EXPECT_EQ(w->itemAtual(), 4);
  EXPECT_EQ(descontos(700), 1);

  // all of them, after a No that changes nothing
  dlg.queue(int(ui::Answer::No));
  w->SpeedButton10->click();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCCOR where PEDIDO = 700")), 3);
  w->SpeedButton10->click();
  processa();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORCCOR where PEDIDO = 700")), 0);
  EXPECT_EQ(w->m_itens->rowCount(), 0);
  EXPECT_EQ(w->ItemSalva, 0);
  EXPECT_EQ(descontos(700), 1);  // the pending row of a product never saved
}

TEST_F(ItensOrcamento, DiscountsRecalculateEveryItemOfTheProductAndColour) {
  orcamento(700);
  item(700, 1, QStringLiteral("SAND1"), QStringLiteral("AZUL"), 100, 3, 10, 20, 10);
  item(700, 2, QStringLiteral("SAND1"), QStringLiteral("AZUL"), 100, 2, 10, 20);
  item(700, 3, QStringLiteral("CINTO2"), QStringLiteral("."), 50, 0);
  auto w = abre(700);

  // 5 then 2 typed for item 1 price item 2 as well: 100 less 10 % = 90,
  // 85,5, 83,79; IPI 8,379 = 92,169; ST 18,4338 = 110,6028 (x 3). Item 2:
  // 95, 93,1; IPI 102,41; ST 20,482 = 122,892 (x 2)
  vaiPara(*w, 1);
  for (const char* p : {"5", "2"}) {
    w->PerMul->setText(QString::fromLatin1(p));
    w->Grava->click();
  }
  processa();
  EXPECT_EQ(descontos(700, QStringLiteral("and ITEM = 1 and PRODUTO = 'SAND1' and COR = 'AZUL' and SEQ = 2")), 1);
  EXPECT_EQ(preco(700, 1), M("110.6028"));
  EXPECT_DOUBLE_EQ(total(700, 1), 331.8084);
  EXPECT_EQ(campo(700, 1, "DES").toString(), QStringLiteral("5 2 "));
  EXPECT_EQ(preco(700, 2), M("122.892"));
  EXPECT_DOUBLE_EQ(total(700, 2), 245.784);
  // the belt without a quantity is said and still priced
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("A QUANTIDADE DO ITEM 3 ESTÁ ZERADA - POR FAVOR CORRIJA ISTO!!!!")))
      << falas();
  EXPECT_EQ(preco(700, 3), M("50"));
  EXPECT_EQ(total(700, 3), 0.0);
  EXPECT_EQ(w->m_desItem->rowCount(), 2);
  vaiPara(*w, 2);
  EXPECT_EQ(w->m_desItem->rowCount(), 0);  // the rows are item 1's

  // one row deleted: the prices wait for the next recalculation
  vaiPara(*w, 1);
  w->DBGrid7->setCurrentIndex(w->m_desItem->index(0, 0));
  w->SpeedButton9->click();
  EXPECT_EQ(descontos(700), 1);
  EXPECT_EQ(preco(700, 1), M("110.6028"));

  // the list 10 and 5 for every item replaces every row; items 1 and 2
  // then carry all four rows of the sandal in blue: 100 less 10 % = 90,
  // 81, 76,95, 69,255, 65,79225 -> 65,7922; IPI 6,5792 = 72,3714; ST
  // 14,4743 = 86,8457. Item 2: 90, 85,5, 76,95, 73,1025; IPI 7,31025 -> 7,3102
  // = 80,4127; ST 16,0825 = 96,4952
  w->Cadastro->click();
  for (const char* p : {"10", "5"}) {
    w->PerMulTem->setText(QString::fromLatin1(p));
    w->Grava2->click();
  }
  ASSERT_EQ(w->m_lista->rowCount(), 2);
  w->SpeedButton7->click();
  processa();
  EXPECT_EQ(descontos(700), 6);
  EXPECT_EQ(preco(700, 1), M("86.8457"));
  EXPECT_EQ(preco(700, 2), M("96.4952"));
  EXPECT_EQ(preco(700, 3), M("42.75"));
  EXPECT_EQ(campo(700, 2, "DES").toString(), QStringLiteral("10 5 10 5 "));
  w->SpeedButton8->click();
  EXPECT_FALSE(w->TelaPerMul->isVisible());
  EXPECT_EQ(w->ItemSalva, 1);  // back on the first item

  // ST for the items without one, then 0 for all; no recalculation
  w->SpeedButton14->click();
  w->STLan->setText(QStringLiteral("3"));
  w->Apl1->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Processo efetivado!!!!!"));
  EXPECT_EQ(campo(700, 1, "SUBTRI").toDouble(), 20);
  EXPECT_EQ(campo(700, 3, "SUBTRI").toDouble(), 3);
  w->STLan->clear();
  w->Apl1->click();
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(campo(700, i, "SUBTRI").toDouble(), 0) << i;
  EXPECT_EQ(preco(700, 1), M("86.8457"));

  // every row of the quote deleted, prices kept
  w->SpeedButton6->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Descontos eliminados"));
  EXPECT_EQ(descontos(700), 0);
  EXPECT_EQ(preco(700, 1), M("86.8457"));
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select VALORPEDIDO from ORCCAP where PEDIDO = 700")), M("1234.5"));
}

TEST_F(ItensOrcamento, PricesComeFromTheReferenceOrTheCatalogueWhichRelinksTheItems) {
  orcamento(700);
  item(700, 1, QStringLiteral("SAND1"), QStringLiteral("AZUL"), 100, 1);
  item(700, 2, QStringLiteral("CINTO2"), QStringLiteral("."), 10, 1);
  item(700, 3, QStringLiteral("NENHUM"), QStringLiteral("."), 7, 1);
  exec(main(), QStringLiteral("update ORCCOR set CLASSE = 7 where PEDIDO = 700 and ITEM = 2"));  // linked wrongly
  exec(trans(), QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (10, 1, 1, 'VERAO', 80)"));
  auto w = abre(700);
  w->SpeedButton1->click();
  w->GridCon->setCurrentIndex(w->m_refs->index(0, 0));
  w->SpeedButton16->click();
  processa();
  // the sandal at the reference's 80 with its product's 10 % IPI; the
  // belt at its catalogue price; the unknown product keeps its price
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select VALORDIGITADO from ORCCOR where PEDIDO = 700 and ITEM = 1")), M("80"));
  EXPECT_EQ(preco(700, 1), M("88"));
  EXPECT_EQ(preco(700, 2), M("50"));
  EXPECT_EQ(preco(700, 3), M("7"));
  EXPECT_EQ(campo(700, 2, "CLASSE").toInt(), 7);
  EXPECT_EQ(w->Referencia, QStringLiteral("VERAO"));

  // "Arruma": the catalogue's prices, the belt linked to its product again
  w->SpeedButton1->click();
  w->SpeedButton18->click();
  processa();
  EXPECT_EQ(preco(700, 1), M("110"));
  EXPECT_EQ(campo(700, 2, "CLASSE").toInt(), 2);
  EXPECT_EQ(campo(700, 2, "SEQUSUARIO").toInt(), 1);
  EXPECT_EQ(valor(main(), QStringLiteral("select REFERENCIA from ORCCAP where PEDIDO = 700")).toString(),
            QStringLiteral("."));
  EXPECT_TRUE(w->TelaCon->isVisible());
}

TEST_F(ItensOrcamento, TidyingTakesFourBracketsOfEachSideAndFillsShortComplements) {
  orcamento(700);
  item(700, 1, QStringLiteral("ZZ"), QStringLiteral("."));
  item(700, 2, QStringLiteral("AA"), QStringLiteral("."));
  item(700, 3, QStringLiteral("BB"), QStringLiteral("."));
  exec(main(), QStringLiteral("update ORCCOR set DESCRICAO = '[A][B][C][D][E]', COMPLEMENTO = 'X' where ITEM = 1"));
  exec(main(), QStringLiteral("update ORCCOR set COMPLEMENTO = 'XY' where ITEM = 2"));
  exec(main(), QStringLiteral("update ORCCOR set COMPLEMENTO = '' where ITEM = 3"));
  auto w = abre(700);
  w->SpeedButton14->click();
  ASSERT_TRUE(w->TelFun->isVisible());
  w->SpeedButton20->click();
  EXPECT_EQ(campo(700, 1, "DESCRICAO").toString(), QStringLiteral(" A  B  C  D [E]"));
  EXPECT_EQ(campo(700, 1, "COMPLEMENTO").toString(), QStringLiteral(".."));
  EXPECT_EQ(campo(700, 2, "COMPLEMENTO").toString(), QStringLiteral("XY"));
  EXPECT_EQ(campo(700, 3, "COMPLEMENTO").toString(), QStringLiteral(".."));
  EXPECT_EQ(campo(700, 1, "PRODUTO").toString(), QStringLiteral("ZZ"));  // not renumbered
}

}  // namespace
