// What the user types on a new document's header stays through the focus
// moves of every kind's window (Esc back to the number, the header's tab
// clicked from the items page, the number left as it is), and what is
// stored is what was typed; a proposed buyer never replaces a typed one.
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "Documento.h"
#include "platform/ui/Fields.h"
#include "bonus/RepIteDet085.h"
#include "data/Tables.h"
#include "documents/DocumentKind.h"
#include "orders/RepIteDet037.h"
#include "quotes/RepIteDet004.h"
#include "warranty/RepIteDet067.h"

using namespace pedidos;

namespace {

class Digitado : public docfixture::DocumentoNaJanela {
 protected:
  template <class Janela>
  void abreNovo(Janela& j) {
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.CodCli = 1;
    j.show();
    QApplication::setActiveWindow(&j);
    processa();
  }
  // The field clicked into, as the mouse gives the focus.
  void clica(QWidget* campo) {
    campo->setFocus(Qt::MouseFocusReason);
    processa();
  }
  void escAteONumero(docwindow::DocumentoForm& j) {
    for (int i = 0; i < 12 && foco() != j.Pedido; ++i) tecla(foco(), Qt::Key_Escape);
    ASSERT_EQ(foco(), j.Pedido) << nome(foco());
  }
  QString gravado(docwindow::DocumentoForm& j, const char* coluna, int n) {
    return valor(documents::documentConnection(dm(), j.kind()),
                 QStringLiteral("select %1 from %2 where PEDIDO = %3").arg(QLatin1String(coluna), j.kind().headerTable).arg(n))
        .toString()
        .trimmed();
  }
  void mantido(docwindow::DocumentoForm& j) {
    EXPECT_EQ(j.CodigoFornecedor->text(), QStringLiteral("10"));
    EXPECT_EQ(j.LR->text(), QStringLiteral("CALCADOS SUL"));
    EXPECT_EQ(j.Comprador->text(), QStringLiteral("ZE DA LOJA"));
  }

  // A new document's header typed, walked back and forth, saved; then the
  // header's tab clicked from the items page.
  void percorre(docwindow::DocumentoForm& j) {
    abreNovo(j);
    tecla(j.Pedido, Qt::Key_Return);
    const int n = j.numero();
    ASSERT_GT(n, 0) << falas();
    tecla(j.DataPedido, Qt::Key_Return);
    digitaEnter(j.CodigoFornecedor, QStringLiteral("10"));
    // the customer's contact is proposed as the buyer, chosen as Enter
    // chooses it though a click brought the focus: the user types another
    ASSERT_TRUE(j.Comprador->text().isEmpty());
    QTest::mouseClick(j.Comprador, Qt::LeftButton, {}, QPoint(j.Comprador->width() - 4, j.Comprador->height() / 2));
    processa();
    EXPECT_EQ(j.Comprador->text(), QStringLiteral("ANA"));
    digita(j.Comprador, QStringLiteral("ZE DA LOJA"));

    // Esc along the fields to the number, Enter there: the same document
    escAteONumero(j);
    mantido(j);
    dlg.clear();
    tecla(j.Pedido, Qt::Key_Return);
    EXPECT_TRUE(dlg.texts().isEmpty()) << falas();
    EXPECT_EQ(j.numero(), n);
    EXPECT_EQ(foco(), j.DataPedido) << nome(foco());
    mantido(j);
    // the buyer typed is not proposed over again
    clica(j.Comprador);
    mantido(j);
    // the number clicked into and out of
    clica(j.Pedido);
    clica(j.OrdCom);
    mantido(j);
    EXPECT_EQ(conta(documents::reservationConnection(dm(), j.kind()),
                    QStringLiteral("select count(*) from %1 where PEDIDO = %2").arg(j.kind().reservationTable).arg(n)),
              1);

    j.GraCapItem->click();
    processa();
    ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
    EXPECT_EQ(gravado(j, "COMPRADOR", n), QStringLiteral("ZE DA LOJA"));
    EXPECT_EQ(gravado(j, "CODIGOFORNECEDOR", n), QStringLiteral("10"));

    // the header's tab: the document stays, its number goes on with it
    QTabBar* abas = j.Tela1->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
    processa();
    ASSERT_EQ(j.Tela1->currentIndex(), 0) << falas();
    mantido(j);
    EXPECT_NE(j.Cond, docwindow::cond::Nova);
    dlg.clear();
    if (foco() == j.Pedido) tecla(j.Pedido, Qt::Key_Return);
    EXPECT_TRUE(dlg.texts().isEmpty()) << falas();
    EXPECT_EQ(j.numero(), n);
    mantido(j);
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    processa();
    EXPECT_EQ(j.Tela1->currentIndex(), 1) << falas();
    EXPECT_EQ(j.CodRep, 10);

    // another number typed and confirmed is another document
    clica(j.Pedido);
    j.Pedido->selectAll();
    digita(j.Pedido, QStringLiteral("777"));
    dlg.clear();
    tecla(j.Pedido, Qt::Key_Return);
    EXPECT_TRUE(j.CodigoFornecedor->text().isEmpty()) << falas();
    EXPECT_TRUE(j.Comprador->text().isEmpty());
    j.SitPed = 0;
    j.close();
  }
};

TEST_F(Digitado, AnOrdersHeaderStaysThroughFocusMoves) {
  TRepForDet037 j;
  percorre(j);
}

TEST_F(Digitado, AQuotesHeaderStaysThroughFocusMoves) {
  TRepForDet004 j;
  percorre(j);
}

TEST_F(Digitado, AClaimsHeaderStaysThroughFocusMoves) {
  TRepForDet067 j;
  percorre(j);
}

TEST_F(Digitado, ABonusHeaderStaysThroughFocusMoves) {
  TRepForDet085 j;
  percorre(j);
}

// A new document begun with a click into the manufacturer, past the number
// and the date: dated today like one begun from its number, and saved
// without "Data Inválida" (a claim and a bonus kept the date empty).
TEST_F(Digitado, ANewDocumentBegunFromAnotherFieldIsDatedToday) {
  const std::function<docwindow::DocumentoForm*()> janelas[] = {
      [] { return new TRepForDet037; }, [] { return new TRepForDet004; }, [] { return new TRepForDet067; },
      [] { return new TRepForDet085; }};
  for (const auto& cria : janelas) {
    std::unique_ptr<docwindow::DocumentoForm> j(cria());
    SCOPED_TRACE(j->kind().headerTable.toStdString());
    abreNovo(*j);
    ASSERT_EQ(foco(), j->Pedido) << nome(foco());
    QTest::mouseClick(j->CodigoFornecedor, Qt::LeftButton);
    processa();
    ASSERT_EQ(foco(), j->CodigoFornecedor) << nome(foco()) << falas();
    const int n = j->numero();
    ASSERT_GT(n, 0) << falas();
    EXPECT_EQ(j->DataPedido->date(), QDate::currentDate());
    digitaEnter(j->CodigoFornecedor, QStringLiteral("10"));
    dlg.clear();
    j->GraCap->click();
    processa();
    EXPECT_FALSE(dlg.texts().contains(QStringLiteral("Data Inválida"))) << falas();
    EXPECT_EQ(gravado(*j, "DATAPEDIDO", n), QDate::currentDate().toString(Qt::ISODate)) << falas();
    j->SitPed = 0;
    j->close();
  }
}

// A click on a field's F2 button, or on the page around the fields, leaves
// the focus where it is, as a click on any control that takes no focus:
// a code typed wrong and then looked up by its button opens the list, not
// the code's refusal (the pages scroll, and the scroll area took the
// focus from the field at every such click).
TEST_F(Digitado, AClickOnALookupButtonOrThePageLeavesTheFieldsFocus) {
  const std::function<docwindow::DocumentoForm*()> janelas[] = {
      [] { return new TRepForDet037; }, [] { return new TRepForDet004; }, [] { return new TRepForDet067; },
      [] { return new TRepForDet085; }};
  for (const auto& cria : janelas) {
    std::unique_ptr<docwindow::DocumentoForm> j(cria());
    SCOPED_TRACE(j->kind().headerTable.toStdString());
    abreNovo(*j);
    QTest::mouseClick(j->CodigoFornecedor, Qt::LeftButton);
    processa();
    digita(j->CodigoFornecedor, QStringLiteral("99"));
    dlg.clear();
    // the page beside the fields
    QTest::mouseClick(j->TabSheet1, Qt::LeftButton, {}, QPoint(j->TabSheet1->width() - 3, j->TabSheet1->height() - 3));
    processa();
    EXPECT_EQ(foco(), j->CodigoFornecedor) << nome(foco());
    EXPECT_TRUE(dlg.texts().isEmpty()) << falas();
    // the manufacturer's F2 button: its list, and the one chosen there
    QTest::mouseClick(j->BotRepresentada, Qt::LeftButton);
    processa();
    EXPECT_TRUE(dlg.texts().isEmpty()) << falas();
    ASSERT_TRUE(j->TelaCon->isVisible());
    tecla(foco(), Qt::Key_Return);
    EXPECT_FALSE(j->TelaCon->isVisible());
    EXPECT_EQ(j->CodigoFornecedor->text(), QStringLiteral("10")) << falas();
    j->SitPed = 0;
    j->close();
  }
}

// Every text of a header and its final page takes at most what its column
// holds, typed by keys past it: what the field shows is what the save
// stores, and the engine refuses nothing (004's freight took 18 characters
// into a column of 15).
TEST_F(Digitado, EveryHeaderTextTakesAtMostWhatItsColumnHolds) {
  const std::function<docwindow::DocumentoForm*()> janelas[] = {
      [] { return new TRepForDet037; }, [] { return new TRepForDet004; }, [] { return new TRepForDet067; },
      [] { return new TRepForDet085; }};
  const QString longo(70, QLatin1Char('W'));
  for (const auto& cria : janelas) {
    std::unique_ptr<docwindow::DocumentoForm> j(cria());
    SCOPED_TRACE(j->objectName().toStdString());
    abreNovo(*j);
    tecla(j->Pedido, Qt::Key_Return);
    const int n = j->numero();
    tecla(j->DataPedido, Qt::Key_Return);
    digitaEnter(j->CodigoFornecedor, QStringLiteral("10"));
    const data::TableDef* t = data::findTableDef(j->kind().headerTable);
    ASSERT_TRUE(t);
    const auto cabe = [&](QWidget* campo, const char* coluna) {
      QLineEdit* e = qobject_cast<QLineEdit*>(campo);
      if (auto* c = qobject_cast<QComboBox*>(campo)) e = c->lineEdit();
      if (!e || !campo->isVisibleTo(j.get())) return;
      campo->setFocus();
      processa();
      e->selectAll();
      digita(e, longo);
      EXPECT_LE(e->text().size(), t->column(QString::fromLatin1(coluna))->length) << coluna;
      EXPECT_GE(e->text().size(), 15) << coluna;
    };
    cabe(j->Comprador, "COMPRADOR");
    cabe(j->OrdCom, "ORDCOM");
    cabe(j->Colecao, "COLECAO");
    cabe(j->Referencia, "REFERENCIA");
    const QString ordCom = j->OrdCom->text(), comprador = j->Comprador->text();
    dlg.clear();
    j->GraCapItem->click();
    processa();
    ASSERT_EQ(j->Tela1->currentIndex(), 1) << falas();
    if (!ordCom.isEmpty()) EXPECT_EQ(gravado(*j, "ORDCOM", n), ordCom);
    EXPECT_EQ(gravado(*j, "COMPRADOR", n), comprador);
    // the final page's freight, stored as it is left
    j->Tela1->setCurrentIndex(2);
    processa();
    if (j->Frete->isVisibleTo(j.get())) {
      dlg.clear();
      cabe(j->Frete, "FRETE");
      cabe(j->ForPag, "FORMAPAGAMENTO");
      tecla(j->ForPag->lineEdit(), Qt::Key_Return);
      EXPECT_TRUE(dlg.texts().isEmpty()) << falas();
      EXPECT_EQ(gravado(*j, "FRETE", n), QString(15, QLatin1Char('W')));
    }
    j->SitPed = 0;
    j->close();
    processa();
  }
}

// An item's description typed over the product's, then Esc back to the
// code and Enter there: the item stays as typed, and is stored so.
TEST_F(Digitado, AnItemBeingTypedStaysWhenEscGoesBackToItsCode) {
  TRepForDet037 j;
  abreNovo(j);
  tecla(j.Pedido, Qt::Key_Return);
  const int n = j.numero();
  tecla(j.DataPedido, Qt::Key_Return);
  digitaEnter(j.CodigoFornecedor, QStringLiteral("10"));
  j.GraCapItem->click();
  processa();
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
  j.COD_DA_FABRICA->setFocus();
  processa();
  digitaEnter(j.COD_DA_FABRICA, QStringLiteral("CINTO2"));
  ASSERT_EQ(foco(), j.DesP) << nome(foco());
  EXPECT_EQ(j.DesP->text(), QStringLiteral("CINTO"));
  j.DesP->selectAll();
  digita(j.DesP, QStringLiteral("CINTO LARGO"));
  tecla(j.DesP, Qt::Key_Escape);
  ASSERT_EQ(foco(), j.COD_DA_FABRICA) << nome(foco());
  EXPECT_EQ(j.DesP->text(), QStringLiteral("CINTO LARGO"));
  tecla(j.COD_DA_FABRICA, Qt::Key_Return);
  ASSERT_EQ(foco(), j.DesP) << nome(foco());
  EXPECT_EQ(j.DesP->text(), QStringLiteral("CINTO LARGO"));
  tecla(j.DesP, Qt::Key_Return);
  ASSERT_EQ(foco(), j.T[0]) << nome(foco());
  digita(j.T[0], QStringLiteral("3"));
  j.Unidade->setFocus();
  processa();
  for (QWidget* f : {static_cast<QWidget*>(j.Unidade), static_cast<QWidget*>(j.ValDig),
                     static_cast<QWidget*>(j.PercIpi), static_cast<QWidget*>(j.SubTri)})
    tecla(f, Qt::Key_Return);
  grava(j);
  EXPECT_EQ(valor(main(), QStringLiteral("select DESCRICAO from IMPPED where PEDIDO = %1").arg(n)).toString().trimmed(),
            QStringLiteral("CINTO LARGO"))
      << falas();
  j.SitPed = 0;
  j.close();
}

// "Cálculo" previews the order and copies its PDF by itself: with no copy
// folder named it says nothing of the copy (the preview just closed); the
// copy asked for with "Copia pdf" says where to name one.
TEST_F(Digitado, TheCalculationsOwnCopySaysNothingWithoutAFolder) {
  const documents::DocumentKind& k = documents::orderKind();
  capa(k, 13, {{"DATAENTREGA", QStringLiteral("15 DIAS")}});
  documents::Row i;
  for (const auto& [col, v] : std::initializer_list<std::pair<const char*, QVariant>>{
           {"PEDIDO", 13}, {"ITEM", 1}, {"SEQ", 1}, {"FORNECEDOR", 10}, {"CLASSE", 2}, {"SEQUSUARIO", 1},
           {"PRODUTO", QStringLiteral("CINTO2")}, {"COR", QStringLiteral(".")}, {"DESCRICAO", QStringLiteral("CINTO")},
           {"VALORDIGITADO", 50}, {"QTDTOTAL", 2}, {"T1", 2}, {"PRECOUNITARIO", 50}})
    i.insert(QString::fromLatin1(col), v);
  documents::insertItem(documents::documentConnection(dm(), k), k, i);
  TRepForDet037 j;
  abreNoDocumento(j, 13);
  ASSERT_EQ(j.CodigoFornecedor->text(), QStringLiteral("10")) << falas();
  j.SitPed = docwindow::sitped::Alterado;
  j.Tela1->setCurrentIndex(2);
  processa();
  dlg.clear();
  j.CalPedido->click();
  processa();
  const QString semPasta = QStringLiteral("COPIA NÃO REALIZADA - VERIFIQUE CONFIGURAÇÃO EM AJUSTAR!!!");
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Cálculo efetuado!!"))) << falas();
  EXPECT_FALSE(dlg.texts().contains(semPasta)) << falas();
  dlg.clear();
  j.CopPdf->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(semPasta)) << falas();
  j.SitPed = 0;
  j.close();
}

}  // namespace
