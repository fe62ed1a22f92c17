// The order window kept after it closes and shown again for the next
// opening: the same window, with nothing of the last order on it or in its
// state, compared control by control with a window built afresh.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "Fixture.h"
#include "app/WindowRegistry.h"
#include "orders/RepIteDet037.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DrawingCache.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"

using namespace pedidos;

namespace {

class JanelaMantida : public Base {
 protected:
  TRepForDet037* abre(int pedido) {
    auto* j = qobject_cast<TRepForDet037*>(app::WindowRegistry::instance().showModeless(
        37, {{QStringLiteral("CodCli"), 1}, {QStringLiteral("PedTra"), pedido},
             {QStringLiteral("Label12"), QStringLiteral("Pedido: LOJA AZUL")}}));
    QApplication::setActiveWindow(j);
    processa();
    return j;
  }
  void fecha(QWidget* j) {
    j->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    processa();
  }
  // What every control shows and whether it is shown and enabled, named
  // by its path in the window; sorted (a panel raised moves among its
  // siblings). Scroll bars and tab scrollers come and go with the sizes.
  static QStringList controles(const QWidget& j) {
    QStringList out;
    for (const QWidget* w : j.findChildren<QWidget*>()) {
      QString caminho;
      for (const QWidget* p = w; p && p != &j; p = p->parentWidget())
        caminho.prepend((p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName()) +
                        QLatin1Char('/'));
      if (caminho.contains(QLatin1String("qt_scrollarea")) || caminho.contains(QLatin1String("qt_tabwidget_tabbar")))
        continue;
      QString s = caminho + QLatin1Char(' ') + QString::number(!w->isHidden()) + QString::number(w->isEnabled()) +
                  QLatin1Char(' ');
      if (auto* e = qobject_cast<const QLineEdit*>(w)) s += e->text();
      else if (auto* l = qobject_cast<const QLabel*>(w)) s += l->text() + l->palette().color(QPalette::WindowText).name();
      else if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) s += m->toPlainText();
      else if (auto* b = qobject_cast<const QAbstractButton*>(w)) s += b->text() + QString::number(b->isChecked());
      else if (auto* c = qobject_cast<const QComboBox*>(w)) s += c->currentText() + QString::number(c->count());
      else if (auto* t = qobject_cast<const QTabWidget*>(w)) s += QString::number(t->currentIndex());
      else if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model())
        s += QString::number(v->model()->rowCount());
      out << s;
    }
    out.sort();
    return out;
  }
  // The lines of one list missing from the other, both ways.
  static std::string diferencas(const QStringList& a, const QStringList& b) {
    QStringList d;
    for (const QString& x : a)
      if (!b.contains(x)) d << QStringLiteral("- ") + x;
    for (const QString& x : b)
      if (!a.contains(x)) d << QStringLiteral("+ ") + x;
    return d.join(QLatin1Char('\n')).toStdString();
  }
  static QStringList estado(const TRepForDet037& j) {
    return {QString::number(j.Cond), QString::number(j.SitPed), QString::number(j.CodRep), QString::number(j.SenCapa),
            QString::number(j.Sai), QString::number(j.ConPerMul), QString::number(j.AplDes), j.ParEmp,
            QString::number(j.NaoGravou()), QString::number(j.PedSeq())};
  }
  // A new order on the window, its header and one item saved: its number.
  int pedidoComUmItem(TRepForDet037& j) {
    tecla(j.Pedido, Qt::Key_Return);
    const int n = j.Pedido->text().toInt();
    capaPadrao(j);
    item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("3")});
    grava(j);
    return n;
  }
  QString sel(int pedido) {
    return valor(main(), QStringLiteral("select SEL from CAPPED where PEDIDO = %1").arg(pedido)).toString().trimmed();
  }
};

}  // namespace

TEST_F(JanelaMantida, ReopenedItIsTheSameWindowAndAsCleanAsANewOne) {
  TRepForDet037* j = abre(0);
  ASSERT_TRUE(j);
  // an order typed: header, an item, panels and pages visited
  tecla(j->Pedido, Qt::Key_Return);
  const int n = j->Pedido->text().toInt();
  ASSERT_GT(n, 0);
  capaPadrao(*j);
  ASSERT_EQ(j->Tela1->currentIndex(), 1) << falas();
  item(*j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("3")});
  grava(*j);
  // the next item typed and left unsaved
  item(*j, QStringLiteral("CINTO2"), QStringLiteral("."), {QStringLiteral("10")});
  ASSERT_EQ(j->COD_DA_FABRICA->text(), QStringLiteral("CINTO2"));
  j->Limpar->setChecked(!j->Limpar->isChecked());
  j->Tela1->setCurrentIndex(2);
  processa();
  ASSERT_EQ(j->Tela1->currentIndex(), 2) << falas();
  j->ObsPed->setFocus();
  j->ObsPed->setPlainText(QStringLiteral("ENTREGAR PELA MANHA"));
  j->CodTra->setFocus();  // the observation stored as it is left
  processa();
  j->CalPedido->click();
  processa();
  ASSERT_EQ(j->DBGridItem->model()->rowCount(), 1);
  ASSERT_EQ(sel(n), QStringLiteral("U"));
  fecha(j);
  ASSERT_FALSE(j->isVisible()) << falas();
  EXPECT_EQ(sel(n), QString());

  // the next opening: the same window, every control and the state as a
  // new window's for the same opening
  dlg.clear();
  TRepForDet037* r = abre(0);
  EXPECT_EQ(r, j);
  TRepForDet037 nova;
  nova.setAttribute(Qt::WA_DeleteOnClose, false);
  nova.CodCli = 1;
  nova.setTextoLabel12(QStringLiteral("Pedido: LOJA AZUL"));
  nova.show();
  processa();
  const QStringList reusada = controles(*r), construida = controles(nova);
  EXPECT_TRUE(reusada == construida) << diferencas(reusada, construida);
  EXPECT_EQ(estado(*r), estado(nova));
  nova.close();
  processa();

  // and it works as one: a new order of its own, then the first one loaded
  QApplication::setActiveWindow(r);
  r->Pedido->setFocus();
  processa();
  tecla(r->Pedido, Qt::Key_Return);
  const int m = r->Pedido->text().toInt();
  EXPECT_GT(m, n);
  EXPECT_EQ(r->Cond, 0);
  EXPECT_TRUE(r->CodigoFornecedor->text().isEmpty());
  fecha(r);
  r = abre(n);
  tecla(r->Pedido, Qt::Key_Return);
  EXPECT_EQ(r->Cond, 1) << falas();
  EXPECT_EQ(r->LR->text(), QStringLiteral("CALCADOS SUL"));
  EXPECT_EQ(r->ObsPed->toPlainText(), QStringLiteral("ENTREGAR PELA MANHA"));
  EXPECT_EQ(sel(n), QStringLiteral("U"));
  r->Tela1->setCurrentIndex(1);
  processa();
  EXPECT_EQ(r->DBGridItem->model()->rowCount(), 1);
  fecha(r);
  EXPECT_EQ(sel(n), QString());
}

// Put back as built right after its close (the next opening does not
// wait for it); a close refused leaves the order on it as it was.
TEST_F(JanelaMantida, ClosedItIsPutBackAtOnceAndARefusedCloseKeepsTheOrder) {
  TRepForDet037* j = abre(0);
  const int n = pedidoComUmItem(*j);
  ASSERT_EQ(j->DBGridItem->model()->rowCount(), 1) << falas();
  // not calculated: the window says so and stays, the order on it
  const qsizetype falasAntes = dlg.texts().size();
  j->close();
  processa();
  ASSERT_TRUE(j->isVisible());
  EXPECT_GT(dlg.texts().size(), falasAntes);
  EXPECT_EQ(j->Pedido->text().toInt(), n);
  EXPECT_EQ(j->DBGridItem->model()->rowCount(), 1);
  EXPECT_EQ(j->Tela1->currentIndex(), 2);
  j->CalPedido->click();
  processa();
  fecha(j);
  ASSERT_FALSE(j->isVisible()) << falas();
  // hidden, its place on the screen kept for the next opening
  EXPECT_TRUE(j->testAttribute(Qt::WA_WState_Created));
  // nothing of the order left on it before any opening
  EXPECT_TRUE(j->Pedido->text().isEmpty());
  EXPECT_TRUE(j->CodigoFornecedor->text().isEmpty());
  EXPECT_EQ(j->DBGridItem->model()->rowCount(), 0);
  EXPECT_EQ(j->Tela1->currentIndex(), 0);
  EXPECT_EQ(j->Cond, 0);
  // and the next opening is the same window, on the header page, the
  // number's field focused
  TRepForDet037* r = abre(n);
  EXPECT_EQ(r, j);
  EXPECT_EQ(r->Tela1->currentIndex(), 0);
  EXPECT_TRUE(r->Pedido->hasFocus());
  EXPECT_EQ(r->Pedido->text().toInt(), n);
  fecha(r);
}

TEST_F(JanelaMantida, AnOpeningWhileTheKeptOneIsOpenGetsANewWindowFreedOnClose) {
  TRepForDet037* j = abre(0);
  QPointer<TRepForDet037> outra = abre(0);
  ASSERT_TRUE(outra);
  EXPECT_NE(outra.data(), j);
  EXPECT_TRUE(j->isVisible());
  fecha(outra);
  EXPECT_TRUE(outra.isNull());  // freed, not kept
  fecha(j);
  EXPECT_EQ(app::WindowRegistry::instance().openInstance(37), nullptr);
  EXPECT_EQ(abre(0), j);  // the kept one again
  fecha(j);
}

TEST_F(JanelaMantida, ModalOpeningsGetTheKeptWindowBackCleanAndLeaveItAlive) {
  // as the main window and the lists open orders
  QList<QPointer<TRepForDet037>> vistas;
  QList<int> condicoes;
  dlg.onModal = [&](QDialog* d) {
    auto* j = qobject_cast<TRepForDet037*>(d);
    vistas << j;
    condicoes << j->Cond;
    j->Cond = 9;  // left behind by this opening
    j->COD_DA_FABRICA->setText(QStringLiteral("SAND1"));
    return 0;
  };
  auto& reg = app::WindowRegistry::instance();
  ASSERT_TRUE(reg.showModal(37, {{QStringLiteral("PedTra"), 5}}, {QStringLiteral("PedTra")}));
  const auto lido = reg.showModal(37, {{QStringLiteral("CodCli"), 1}}, {QStringLiteral("PedTra")});
  ASSERT_EQ(vistas.size(), 2);
  EXPECT_EQ(vistas[0], vistas[1]);
  EXPECT_FALSE(vistas[1].isNull());  // kept, not freed after the modal run
  EXPECT_EQ(condicoes, (QList<int>{0, 0}));
  EXPECT_EQ(lido->value(QStringLiteral("PedTra")).toInt(), 0);  // not the last opening's
  dlg.onModal = [&](QDialog* d) {
    EXPECT_TRUE(qobject_cast<TRepForDet037*>(d)->COD_DA_FABRICA->text().isEmpty());
    return 0;
  };
  reg.showModal(37);
}

// An item changed ("Altera") and saved on the kept window, after an opening
// that ended on the items page, as on a window built for it.
TEST_F(JanelaMantida, AnItemIsChangedAndSavedOnTheReopenedWindow) {
  TRepForDet037* j = abre(0);
  const int n = pedidoComUmItem(*j);
  ASSERT_EQ(j->DBGridItem->model()->rowCount(), 1) << falas();
  j->CalPedido->click();
  processa();
  fecha(j);
  ASSERT_FALSE(j->isVisible()) << falas();
  // an opening that only looked at the items
  j = abre(n);
  tecla(j->Pedido, Qt::Key_Return);
  j->Tela1->setCurrentIndex(1);
  processa();
  fecha(j);
  ASSERT_FALSE(j->isVisible()) << falas();
  for (int vez = 0; vez < 2; ++vez) {
    TRepForDet037* r = abre(n);
    ASSERT_EQ(r, j);
    tecla(r->Pedido, Qt::Key_Return);
    r->Tela1->setCurrentIndex(1);
    processa();
    r->DBGridItem->setCurrentRow(0);
    r->DBGridItem->setFocus();
    tecla(r->DBGridItem, Qt::Key_Return);
    tecla(r->DesP, Qt::Key_Return);
    tecla(r->CorP, Qt::Key_Return);
    r->ConfAcao->click();
    processa();
    r->T[0]->setFocus();
    r->T[0]->selectAll();
    digita(r->T[0], QString::number(5 + vez));
    r->GravaItem->setFocus();
    processa();
    tecla(r->GravaItem, Qt::Key_Return);
    EXPECT_TRUE(r->COD_DA_FABRICA->hasFocus()) << "opening " << vez << ": " << nome(foco()) << " " << falas();
    EXPECT_EQ(conta(main(), QStringLiteral("select QTDTOTAL from IMPPED where PEDIDO = %1").arg(n)), 8 + vez) << falas();
    r->CalPedido->click();
    processa();
    fecha(r);
    ASSERT_FALSE(r->isVisible()) << falas();
  }
}

// A message between two orders (a window of its own, shown and closed)
// leaves the kept window's pages drawn: the next order is not drawn again
// from nothing (the frames of its pages took 4 ms a paint).
TEST_F(JanelaMantida, AMessageBetweenTwoOrdersLeavesItsPagesDrawn) {
  auto* estilo = dynamic_cast<const ui::DrawingCache*>(QApplication::style());
  ASSERT_TRUE(estilo);
  TRepForDet037* j = abre(0);
  const int n = pedidoComUmItem(*j);
  j->CalPedido->click();
  processa();
  fecha(j);
  ASSERT_FALSE(j->isVisible()) << falas();
  const qsizetype desenhadas = estilo->imageBytes();
  ASSERT_GT(desenhadas, 0);
  {
    QMessageBox m(QMessageBox::Information, QStringLiteral("RepPelm"), QStringLiteral("PEDIDO GRAVADO"));
    m.show();
    processa();
    m.close();
    processa();
  }
  EXPECT_EQ(estilo->imageBytes(), desenhadas);
  TRepForDet037* r = abre(n);
  EXPECT_EQ(r, j);
  tecla(r->Pedido, Qt::Key_Return);
  r->Tela1->setCurrentIndex(1);
  processa();
  EXPECT_EQ(r->DBGridItem->model()->rowCount(), 1) << falas();
  fecha(r);
}

// The colours list offered over the items page paints its own background on
// the window's first opening and on the kept window's next one (its
// controls put back as built in between).
TEST_F(JanelaMantida, TheColoursPanelCoversThePageOnEveryOpening) {
  for (int vez = 0; vez < 2; ++vez) {
    TRepForDet037* j = abre(0);
    ASSERT_TRUE(j);
    tecla(j->Pedido, Qt::Key_Return);
    capaPadrao(*j);
    ASSERT_EQ(j->Tela1->currentIndex(), 1) << falas();
    j->COD_DA_FABRICA->setFocus();
    processa();
    digitaEnter(j->COD_DA_FABRICA, QStringLiteral("SAND1"));
    tecla(j->DesP, Qt::Key_Return);
    ASSERT_TRUE(j->TelaCon->isVisible()) << vez << falas();
    EXPECT_TRUE(j->TelaCon->styleSheet().contains(QLatin1String("background-color: palette(window)"))) << vez;
    tecla(j->GridCon, Qt::Key_Escape);
    fecha(j);
    ASSERT_FALSE(j->isVisible()) << falas();
  }
}
