// What each kind's window does in its own way where the order's would do
// something else: a product and colour typed again, the carrier the
// calculation asks for, the query's colours.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "Documento.h"
#include "bonus/RepIteDet085.h"
#include "bonus/consulta/RepIteDet087.h"
#include "orders/RepIteDet037.h"
#include "platform/ui/RadioGroup.h"
#include "quotes/RepIteDet004.h"
#include "reports/consulta/JanelaConsulta.h"
#include "warranty/RepIteDet067.h"

using namespace pedidos;

namespace {

class Comportamentos : public docfixture::DocumentoNaJanela {
 protected:
  // Document 13, with the sandal in blue (2 pairs of size 34 at 100).
  void documento(const documents::DocumentKind& k) {
    capa(k, 13, {{"DATAENTREGA", QStringLiteral("15 DIAS")}});
    documents::Row i;
    for (const auto& [col, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"PEDIDO", 13}, {"ITEM", 1}, {"SEQ", 1}, {"FORNECEDOR", 10}, {"CLASSE", 1}, {"SEQUSUARIO", 1},
             {"PRODUTO", QStringLiteral("SAND1")}, {"COR", QStringLiteral("AZUL")}, {"COMPLEMENTO", QStringLiteral("AZUL")},
             {"DESCRICAO", QStringLiteral("SANDALIA")}, {"VALORDIGITADO", 100}, {"QTDTOTAL", 2}, {"T2", 2},
             {"PRECOUNITARIO", 100}})
      i.insert(QString::fromLatin1(col), v);
    documents::insertItem(documents::documentConnection(dm(), k), k, i);
  }
  int itens(const documents::DocumentKind& k) {
    return conta(documents::documentConnection(dm(), k), QStringLiteral("select count(*) from %1 where PEDIDO = 13").arg(k.itemTable));
  }
  template <class Janela>
  void abre(Janela& j) {
    documento(j.kind());
    abreNoDocumento(j, 13);
    ASSERT_EQ(j.CodigoFornecedor->text(), QStringLiteral("10")) << falas();
  }
  // The sandal's code and colour typed again on the items page.
  template <class Janela>
  void digitaDeNovo(Janela& j) {
    j.GraCapItem->click();
    processa();
    ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
    j.COD_DA_FABRICA->setFocus();
    processa();
    digitaEnter(j.COD_DA_FABRICA, QStringLiteral("SAND1"));
    tecla(j.DesP, Qt::Key_Return);
    if (j.TelaCon->isVisible()) tecla(j.GridCon, Qt::Key_Return);  // the first colour, blue
    ASSERT_EQ(j.CorP->text(), QStringLiteral("AZUL"));
    dlg.clear();
    tecla(j.CorP, Qt::Key_Return);
  }
  template <class Janela>
  void perguntaAlterar(Janela& j) {
    abre(j);
    // No: nothing loaded, back to the code
    dlg.queue(int(ui::Answer::No));
    digitaDeNovo(j);
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Já lançado - Alterar?")}) << falas();
    EXPECT_FALSE(j.TelaAcao->isVisible());
    EXPECT_EQ(foco(), j.COD_DA_FABRICA) << nome(foco());
    EXPECT_EQ(j.Alterou, 0);
    // Yes: the item on screen, saved over itself
    dlg.queue(int(ui::Answer::Yes));
    j.COD_DA_FABRICA->clear();
    digitaDeNovo(j);
    EXPECT_EQ(dlg.texts().value(0), QStringLiteral("Já lançado - Alterar?"));
    EXPECT_EQ(j.Alterou, 1);
    EXPECT_EQ(j.T[0]->text(), QStringLiteral("2"));  // the first of the product's sizes
    EXPECT_EQ(j.ValDig->text(), QStringLiteral("100,00"));
    j.T[0]->setFocus();
    j.T[0]->selectAll();
    digita(j.T[0], QStringLiteral("5"));
    j.Unidade->setFocus();
    processa();
    tecla(j.Unidade, Qt::Key_Return);
    tecla(j.ValDig, Qt::Key_Return);
    tecla(j.PercIpi, Qt::Key_Return);
    tecla(j.SubTri, Qt::Key_Return);
    grava(j);
    EXPECT_EQ(itens(j.kind()), 1) << falas();
    EXPECT_EQ(valor(documents::documentConnection(dm(), j.kind()),
                    QStringLiteral("select T2 from %1 where PEDIDO = 13").arg(j.kind().itemTable))
                  .toInt(),
              5)
        << falas();
    j.SitPed = 0;
    j.close();
  }
};

TEST_F(Comportamentos, AClaimAsksWhetherToChangeTheItemTypedAgain) {
  TRepForDet067 j;
  perguntaAlterar(j);
}

TEST_F(Comportamentos, ABonusAsksWhetherToChangeTheItemTypedAgain) {
  TRepForDet085 j;
  perguntaAlterar(j);
}

TEST_F(Comportamentos, AQuoteAsksWhetherToChangeTheItemTypedAgain) {
  TRepForDet004 j;
  perguntaAlterar(j);
}

// The order keeps its panel of four actions, and asks nothing.
TEST_F(Comportamentos, AnOrderOffersItsPanelForTheItemTypedAgain) {
  TRepForDet037 j;
  abre(j);
  digitaDeNovo(j);
  EXPECT_TRUE(dlg.texts().isEmpty()) << falas();
  EXPECT_TRUE(j.TelaAcao->isVisible());
  EXPECT_EQ(foco(), j.ConfAcao);
  j.RadAcao->setItemIndex(0);
  j.ConfAcao->click();
  processa();
  j.SitPed = 0;
  j.close();
}

// "Cálculo" with the manufacturer asking for a carrier and none given: the
// cursor goes to the carrier in the bonus and the quote, to the
// observation in the order.
TEST_F(Comportamentos, TheCarrierRefusalPutsTheCursorWhereTheKindSays) {
  parEmp({4});
  const auto calcula = [&](docwindow::DocumentoForm& j, QWidget* esperado) {
    j.CodTra->clear();
    j.Tela1->setCurrentIndex(2);
    processa();
    dlg.clear();
    j.CalPedido->click();
    processa();
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  ")}) << falas();
    EXPECT_EQ(foco(), esperado) << nome(foco());
    j.SitPed = 0;
    j.close();
  };
  {
    TRepForDet085 j;
    abre(j);
    calcula(j, j.CodTra);
  }
  {
    TRepForDet004 j;
    abre(j);
    calcula(j, j.CodTra);
  }
  {
    TRepForDet037 j;
    abre(j);
    calcula(j, static_cast<QWidget*>(j.ObsPed));
  }
}

// 087 draws no row in a colour of its own, a bonus that went into an order
// (BORDERO above 3) as any other.
TEST_F(Comportamentos, TheBonusQueryDrawsEveryRowAlike) {
  const documents::DocumentKind& k = documents::bonusKind();
  documento(k);
  exec(main(), QStringLiteral("update %1 set BORDERO = 5 where PEDIDO = 13").arg(k.headerTable));
  TRepForDet087 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  processa();
  ASSERT_EQ(w.TOrcCap->rowCount(), 1);
  for (int c = 0; c < w.TOrcCap->columnCount(); ++c)
    EXPECT_FALSE(w.TOrcCap->index(0, c).data(Qt::ForegroundRole).isValid()) << c;
}

}  // namespace
