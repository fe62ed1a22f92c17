// A document copied, then its source typed back into the number field:
// the source is loaded again with its own block number ("Nr Bloco"), and a
// save of its header keeps it; the copy shows its own. For each kind whose
// header shows the manufacturer's block number.
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

#include "Documento.h"
#include "bonus/RepIteDet085.h"
#include "docwindow/DocumentoFormOperacoes.h"
#include "orders/RepIteDet037.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Style.h"
#include "quotes/RepIteDet004.h"

using namespace pedidos;

namespace {

class Copia : public docfixture::DocumentoNaJanela {
 protected:
  int bloco(const documents::DocumentKind& k, int n) {
    return valor(documents::documentConnection(dm(), k),
                 QStringLiteral("select PEDSEQREP from %1 where PEDIDO = %2").arg(k.headerTable).arg(n))
        .toInt();
  }

  template <class Janela>
  void percorre(Janela& j, QToolButton* copiar) {
    const documents::DocumentKind& k = j.kind();
    // calculated, with block 45
    capa(k, 13, {{"VALORPEDIDO", 100.0}, {"PEDSEQREP", 45}});
    abreNoDocumento(j, 13);
    ASSERT_EQ(j.PedidoRep->text(), QStringLiteral("45")) << falas();
    // one copy (where the kind asks how many), for the source's customer
    dlg.onModal = [](QDialog* d) {
      d->show();
      QApplication::setActiveWindow(d);
      processa();
      if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("NumeroCopia"))) {
        // a small prompt in the middle of the screen, not the whole of it
        EXPECT_FALSE(d->windowState() & Qt::WindowMaximized);
        const QRect tela = ui::availableScreen();
        EXPECT_LT(d->width(), tela.width() / 2);
        EXPECT_LT(d->height(), tela.height() / 2);
        EXPECT_LE(std::abs(d->geometry().center().x() - tela.center().x()), 2);
        // the number typed over at once, Enter closing the prompt
        EXPECT_EQ(QApplication::focusWidget(), e);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->property("NumCopia").toInt(), 1);
        return 0;
      }
      if (auto* g = d->findChild<ui::DataGrid*>()) g->locate(QStringLiteral("CODIGO"), 1);
      d->close();
      return 0;
    };
    copiar->click();
    processa();
    ASSERT_TRUE(dlg.texts().contains(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!"))) << falas();
    const int copia = j.Pedido->text().toInt();
    ASSERT_NE(copia, 13);
    EXPECT_EQ(bloco(k, copia), 58);  // the manufacturer's next
    QApplication::setActiveWindow(&j);  // back from the lookups
    processa();
    ASSERT_EQ(foco(), j.Pedido) << nome(foco());

    // the source typed back, Enter: its own block number
    j.Pedido->selectAll();
    digita(j.Pedido, QStringLiteral("13"));
    tecla(j.Pedido, Qt::Key_Return);
    EXPECT_EQ(j.numero(), 13);
    EXPECT_EQ(j.PedidoRep->text(), QStringLiteral("45")) << falas();
    j.GraCap->click();
    processa();
    EXPECT_EQ(bloco(k, 13), 45) << falas();

    // and the copy its own
    j.Pedido->setFocus();
    processa();
    j.Pedido->setText(QString::number(copia));
    tecla(j.Pedido, Qt::Key_Return);
    EXPECT_EQ(j.numero(), copia);
    EXPECT_EQ(j.PedidoRep->text(), QStringLiteral("58"));
    j.SitPed = 0;
    j.close();
  }
};

// Esc in the copies prompt, or its close image, is its cancel: no copy,
// no customer asked for.
TEST_F(Copia, TheCopiesPromptsEscAndCloseMakeNoCopy) {
  const documents::DocumentKind& k = documents::orderKind();
  capa(k, 13, {{"VALORPEDIDO", 100.0}});
  TRepForDet037 j;
  abreNoDocumento(j, 13);
  for (const bool esc : {true, false}) {
    QStringList janelas;
    dlg.onModal = [&](QDialog* d) {
      janelas << d->objectName();
      d->show();
      QApplication::setActiveWindow(d);
      processa();
      if (esc) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      else if (auto* x = d->findChild<QToolButton*>(QStringLiteral("Image1"))) x->click();
      processa();
      EXPECT_FALSE(d->isVisible());
      d->close();
      return 0;
    };
    dlg.clear();
    j.operacoes().SpeedButton33->click();
    processa();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("RepForDet164")}) << esc;
    EXPECT_FALSE(dlg.texts().contains(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!"))) << falas();
    EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED")), 1);
  }
  j.close();
}

// "COPIAR A BONIFIC." opens the customer lookup; Esc there makes no copy:
// no bonus, no block number used, no word of a copy. The order's road
// (the copies prompt first) makes none either.
TEST_F(Copia, EscInTheCustomerLookupMakesNoCopy) {
  const auto pedSeq = [this] { return conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")); };
  const documents::DocumentKind& k = documents::bonusKind();
  capa(k, 13, {{"VALORPEDIDO", 100.0}, {"PEDSEQREP", 45}});
  TRepForDet085 j;
  abreNoDocumento(j, 13);
  const int seq = pedSeq();
  QStringList janelas;
  dlg.onModal = [&](QDialog* d) {
    janelas << d->objectName();
    d->show();
    QApplication::setActiveWindow(d);
    processa();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    processa();
    EXPECT_FALSE(d->isVisible());
    d->close();
    return 0;
  };
  dlg.clear();
  j.operacoes().SpeedButton33->click();
  processa();
  EXPECT_EQ(janelas.size(), 1);
  EXPECT_FALSE(dlg.texts().contains(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!"))) << falas();
  EXPECT_EQ(conta(documents::documentConnection(dm(), k), QStringLiteral("select count(*) from %1").arg(k.headerTable)), 1);
  EXPECT_EQ(pedSeq(), seq);
  EXPECT_EQ(j.numero(), 13);
  j.SitPed = 0;
  j.close();
}

TEST_F(Copia, TheOrdersSourceKeepsItsBlockNumber) {
  TRepForDet037 j;
  percorre(j, j.operacoes().SpeedButton33);
}

TEST_F(Copia, TheQuotesSourceKeepsItsBlockNumber) {
  TRepForDet004 j;
  percorre(j, j.SpeedButton33);
}

TEST_F(Copia, TheBonusSourceKeepsItsBlockNumber) {
  TRepForDet085 j;
  percorre(j, j.operacoes().SpeedButton33);
}

}  // namespace
