// The header page is reached again from the items page as a user goes
// back to it: a click on its tab, Esc in the product code, the items
// page's button.
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "Documento.h"
#include "bonus/RepIteDet085.h"
#include "orders/RepIteDet037.h"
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
};

TEST_F(PaginasDoDocumento, AnOrdersHeaderIsReachedAgainFromItsItems) {
  voltaACapa<TRepForDet037>();
  voltaACapaDepoisDoCalculo<TRepForDet037>();
}
TEST_F(PaginasDoDocumento, AQuotesHeaderIsReachedAgainFromItsItems) {
  voltaACapa<TRepForDet004>();
  voltaACapaDepoisDoCalculo<TRepForDet004>();
}
TEST_F(PaginasDoDocumento, AClaimsHeaderIsReachedAgainFromItsItems) {
  voltaACapa<TRepForDet067>();
  voltaACapaDepoisDoCalculo<TRepForDet067>();
}
TEST_F(PaginasDoDocumento, ABonusHeaderIsReachedAgainFromItsItems) {
  voltaACapa<TRepForDet085>();
  voltaACapaDepoisDoCalculo<TRepForDet085>();
}

}  // namespace
