// The header page is reached again from the items page as a user goes
// back to it: a click on its tab, Esc in the product code, the items
// page's button.
#include <QAbstractButton>
#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "Documento.h"
#include "bonus/RepIteDet085.h"
#include "orders/RepIteDet037.h"
#include "platform/ui/DataGrid.h"
#include "quotes/RepIteDet004.h"
#include "warranty/RepIteDet067.h"

using namespace pedidos;

namespace {

class PaginasDoDocumento : public docfixture::DocumentoNaJanela {
 protected:
  enum class Caminho { CliqueNaAba, EscNoCodigo, BotaoVoltaCapa };

  template <class Janela>
  void voltaACapa() {
    bool feita = false;
    for (const Caminho c : {Caminho::CliqueNaAba, Caminho::EscNoCodigo, Caminho::BotaoVoltaCapa}) {
      SCOPED_TRACE(int(c));
      Janela j;
      if (!feita) capa(j.kind(), 13);
      feita = true;
      abreNoDocumento(j, 13);
      ASSERT_EQ(j.CodigoFornecedor->text(), QStringLiteral("10")) << falas();
      // twice: a page left once and come back to is left again alike
      for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        j.GraCapItem->click();
        processa();
        ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
        ASSERT_EQ(foco(), j.COD_DA_FABRICA) << nome(foco()) << falas();
        dlg.clear();
        switch (c) {
          case Caminho::CliqueNaAba: {
            QTabBar* abas = j.Tela1->tabBar();
            QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
            break;
          }
          case Caminho::EscNoCodigo:
            QTest::keyClick(j.COD_DA_FABRICA, Qt::Key_Escape);
            break;
          case Caminho::BotaoVoltaCapa:
            QTest::mouseClick(j.VoltaCapa, Qt::LeftButton);
            break;
        }
        processa();
        QTest::qWait(50);
        EXPECT_EQ(j.Tela1->currentIndex(), 0) << falas();
        EXPECT_TRUE(j.Pedido->isVisible());
        // the user is in the header, in its number field
        EXPECT_EQ(foco(), j.Pedido) << nome(foco()) << falas();
        EXPECT_TRUE(dlg.texts().isEmpty()) << falas();
        EXPECT_EQ(j.QT, 1);
      }
      j.SitPed = 0;
      j.close();
    }
  }

  // With an item saved the document must be calculated first: the header
  // tab leads to the final page; once calculated, the header tab is the
  // header again.
  template <class Janela>
  void voltaACapaDepoisDoCalculo() {
    Janela j;
    capa(j.kind(), 14);
    abreNoDocumento(j, 14);
    j.GraCapItem->click();
    processa();
    ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
    item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2")});
    grava(j);
    processa();
    QTabBar* abas = j.Tela1->tabBar();
    auto clicaNaAba = [&](int n) {
      QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(n).center());
      processa();
    };
    dlg.clear();
    clicaNaAba(0);
    EXPECT_EQ(j.Tela1->currentIndex(), 2) << falas();
    EXPECT_EQ(dlg.texts().size(), 1) << falas();
    QTest::mouseClick(j.template findChild<QWidget*>(QStringLiteral("CalPedido")), Qt::LeftButton);
    processa();
    dlg.clear();
    clicaNaAba(1);
    ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
    clicaNaAba(0);
    EXPECT_EQ(j.Tela1->currentIndex(), 0) << falas();
    EXPECT_EQ(foco(), j.Pedido) << nome(foco()) << falas();
    j.SitPed = 0;
    j.close();
  }

  // A quick header by F2 in the number, its manufacturer chosen in the
  // lookup window (which takes the focus): "GRAVA >> ITENS" stores it and
  // the items page comes.
  template <class Janela>
  void capaRapidaComConsulta() {
    Janela j;
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.CodCli = 1;
    j.show();
    QApplication::setActiveWindow(&j);
    processa();
    ASSERT_EQ(foco(), j.Pedido) << nome(foco());
    dlg.clear();
    // the manufacturer chosen in its lookup, where the firm asks for one
    dlg.onModal = [](QDialog* d) {
      d->show();
      QApplication::setActiveWindow(d);
      processa();
      if (auto* g = d->findChild<ui::DataGrid*>()) g->locate(QStringLiteral("CODIGO"), 10);
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("SELECIONA")) b->click();
      return d->result();
    };
    QTest::keyClick(j.Pedido, Qt::Key_F2);
    processa();
    dlg.onModal = {};
    QApplication::setActiveWindow(&j);
    processa();
    ASSERT_EQ(j.CodigoFornecedor->text(), QStringLiteral("10")) << falas() << " " << nome(foco());
    const int n = j.Pedido->text().toInt();
    ASSERT_GT(n, 0);
    dlg.clear();
    QTest::mouseClick(j.GraCapItem, Qt::LeftButton);
    processa();
    EXPECT_EQ(j.Tela1->currentIndex(), 1) << falas();
    EXPECT_TRUE(dlg.texts().filter(QStringLiteral("não existe mais")).isEmpty()) << falas();
    EXPECT_EQ(conta(documents::documentConnection(dm(), j.kind()),
                    QStringLiteral("select count(*) from %1 where PEDIDO = %2").arg(j.kind().headerTable).arg(n)),
              1)
        << falas();
    j.SitPed = 0;
    j.close();
  }
};

TEST_F(PaginasDoDocumento, AnOrdersHeaderIsReachedAgainFromItsItems) {
  voltaACapa<TRepForDet037>();
  voltaACapaDepoisDoCalculo<TRepForDet037>();
}
TEST_F(PaginasDoDocumento, AnOrdersQuickHeaderWithItsLookupGoesOnToTheItems) { capaRapidaComConsulta<TRepForDet037>(); }
TEST_F(PaginasDoDocumento, AQuotesHeaderIsReachedAgainFromItsItems) {
  voltaACapa<TRepForDet004>();
  voltaACapaDepoisDoCalculo<TRepForDet004>();
}
TEST_F(PaginasDoDocumento, AQuotesQuickHeaderWithItsLookupGoesOnToTheItems) { capaRapidaComConsulta<TRepForDet004>(); }
TEST_F(PaginasDoDocumento, AClaimsHeaderIsReachedAgainFromItsItems) {
  voltaACapa<TRepForDet067>();
  voltaACapaDepoisDoCalculo<TRepForDet067>();
}
TEST_F(PaginasDoDocumento, AClaimsQuickHeaderWithItsLookupGoesOnToTheItems) { capaRapidaComConsulta<TRepForDet067>(); }
TEST_F(PaginasDoDocumento, ABonusHeaderIsReachedAgainFromItsItems) {
  voltaACapa<TRepForDet085>();
  voltaACapaDepoisDoCalculo<TRepForDet085>();
}
TEST_F(PaginasDoDocumento, ABonusQuickHeaderWithItsLookupGoesOnToTheItems) { capaRapidaComConsulta<TRepForDet085>(); }

}  // namespace
