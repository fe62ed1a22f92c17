// Panels drawn over a window, on the office screen: the login panel, 132's
// level panel and 133's side panels paint their own background (nothing of
// what lies under them shows through), hold all their fields inside them,
// lie within the window and in front of its other controls.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

#include "../patterns/Helpers.h"
#include "app/RepFor001.h"
#include "app/Senha.h"
#include "app/WindowRegistry.h"
#include "finance/RepIteDet132.h"
#include "finance/RepIteDet133.h"
#include "platform/report/Document.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"
#include "support/TestEnv.h"

namespace {

// The panel over its window: shown, inside the window and the screen, in
// front of its siblings, every field it holds inside it, and painted with
// its own colour where no field of its own lies (a point of its margin).
::testing::AssertionResult sobreposto(QWidget* painel) {
  if (!painel->isVisible()) return ::testing::AssertionFailure() << "não está à vista";
  QWidget* janela = painel->parentWidget();
  const QRect lugar = painel->geometry();
  if (!janela->rect().contains(lugar)) return ::testing::AssertionFailure() << "sai da janela";
  // in front: no sibling shown after it in the stacking order overlaps it
  const QObjectList& irmaos = janela->children();
  for (int i = int(irmaos.indexOf(painel)) + 1; i < irmaos.size(); ++i)
    if (auto* w = qobject_cast<QWidget*>(irmaos[i]); w && w->isVisible() && w->geometry().intersects(lugar))
      return ::testing::AssertionFailure() << qPrintable(w->objectName()) << " está na frente";
  for (QWidget* c : painel->findChildren<QWidget*>())
    if (c->isVisible() && (qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractButton*>(c) || qobject_cast<QTableView*>(c))) {
      const QRect r(c->mapTo(painel, QPoint(0, 0)), c->size());
      auto* grade = qobject_cast<QTableView*>(c);
      if (!painel->rect().contains(r) || c->width() < c->minimumSizeHint().width() ||
          (grade && grade->horizontalScrollBar()->isVisible()))
        return ::testing::AssertionFailure() << qPrintable(c->objectName()) << " cortado";
    }
  // what the window shows where none of the panel's own controls lie is the
  // panel's colour, also over the window's fields beneath it
  const QImage tela = janela->grab().toImage();
  const QColor fundo = painel->palette().color(QPalette::Window);
  for (int y = 6; y < lugar.height() - 6; y += 5)
    for (int x = 6; x < lugar.width() - 6; x += 5) {
      if (painel->childAt(x, y)) continue;
      const QColor visto = tela.pixelColor((lugar.topLeft() + QPoint(x, y)) * tela.devicePixelRatio());
      if (std::abs(visto.red() - fundo.red()) + std::abs(visto.green() - fundo.green()) +
              std::abs(visto.blue() - fundo.blue()) > 24)
        return ::testing::AssertionFailure() << "transparente em " << x << "," << y << ": " << qPrintable(visto.name())
                                             << " em vez de " << qPrintable(fundo.name());
    }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Sobrepostos, OPainelDeEntradaCobreAJanelaSemOMenu) {
  testsupport::TestInstallation inst;
  db::Query q(inst.dm().main(), QStringLiteral("insert into USUSEN (CODUSU, NOME, SENHA) values (1, 'ANA', :S)"));
  q.bind(QStringLiteral("S"), app::senha::verificador(QStringLiteral("123"))).exec();
  testsupport::ScriptedDialogs dlg;
  TRepFor001 w;
  w.show();
  for (int i = 0; i < 200 && w.JaFez == 0 && !w.startFailed(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  patterns::processa();
  ASSERT_TRUE(w.TelUsuSen->isVisible());
  EXPECT_TRUE(sobreposto(w.TelUsuSen));
  // nothing of the program before the login: no menu bar over the panel
  EXPECT_FALSE(w.PnlMenu->isVisible());
  EXPECT_FALSE(w.RodaPeTela1->isVisible());
  const QPoint meio = w.TelUsuSen->geometry().center() - w.rect().center();
  EXPECT_LE(meio.manhattanLength(), 2);
  // the password field is a box of its own colour on the panel
  const QImage tela = w.grab().toImage();
  const QPoint dentro = w.PassTxtUsu->mapTo(&w, QPoint(w.PassTxtUsu->width() / 2, 3));
  EXPECT_NE(tela.pixelColor(dentro), tela.pixelColor(w.TelUsuSen->geometry().topLeft() + QPoint(3, w.TelUsuSen->height() / 2)));
  w.UsuCan = 1;
  w.close();
}

TEST(Sobrepostos, OPainelDeGrausDo132EstaSobreOsCampos) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;  // no levels yet: the panel opens with its message
  QPointer<QDialog> d = app::WindowRegistry::instance().showModeless(132);
  auto* j = qobject_cast<TRepForDet132*>(d.data());
  ASSERT_NE(j, nullptr);
  patterns::abre(j);
  patterns::processa();
  EXPECT_TRUE(sobreposto(j->TelaGrau));
  d->close();
}

TEST(Sobrepostos, OsPaineisDoLadoDo133MostramSeusCampos) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  QPointer<QDialog> d = app::WindowRegistry::instance().showModeless(133);
  auto* j = qobject_cast<TRepForDet133*>(d.data());
  ASSERT_NE(j, nullptr);
  patterns::abre(j);
  patterns::processa();
  for (const char* botao : {"DatLan", "DatVen", "ConPla"}) {
    auto* b = j->findChild<QAbstractButton*>(QString::fromLatin1(botao));
    ASSERT_NE(b, nullptr) << botao;
    b->click();
    patterns::processa();
    QWidget* lado = j->findChild<QWidget*>(QStringLiteral("Paineis"));
    ASSERT_NE(lado, nullptr);
    EXPECT_TRUE(sobreposto(lado)) << botao;
    EXPECT_EQ(lado->height(), lado->parentWidget()->height()) << botao;
    EXPECT_EQ(lado->x(), 0) << botao;
  }
  d->close();
}

// The preview opens inside the screen with its title bar on it, and where a
// window manager takes the place asked for as the window's inside (its
// title bar left above the screen) the window is put back.
TEST(Sobrepostos, AVisualizacaoFicaComATituloNaTela) {
  const QRect tela = ui::availableScreen();
  report::Document doc;
  doc.title = QStringLiteral("Ficha técnica");
  doc.addPage({});
  ui::ReportPreview p(doc);
  p.show();
  patterns::processa();
  EXPECT_TRUE(tela.contains(p.frameGeometry())) << p.frameGeometry().y();
  p.move(p.x(), tela.top() - 20);
  patterns::processa();
  EXPECT_GE(p.frameGeometry().top(), tela.top());
  EXPECT_LE(p.frameGeometry().bottom(), tela.bottom());
}
