// The panels over the customer list and the quota page fit the main window
// on the office screens: inside the window, every control within its panel
// and none squeezed, every label whole.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "JanelaPrincipal.h"
#include "app/RepFor001Cotas.h"
#include "app/RepFor001Paineis.h"
#include "data/Records.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"

namespace {

// What does not fit in an area shown over the window (a panel or a page).
QStringList naoCabe(QWidget* janela, QWidget* area) {
  QStringList out;
  // The area can lie several levels below the window, so its corner is mapped into window
  // coordinates; geometry() would only be relative to its direct parent.
  if (!janela->rect().contains(QRect(area->mapTo(janela, QPoint(0, 0)), area->size())))
    out << QStringLiteral("%1 fora da janela").arg(area->objectName());
  for (QWidget* c : area->findChildren<QWidget*>()) {
    // isVisible() is also false for a child of a hidden parent, so controls on a page or box that
    // is not shown are not measured.
    if (!c->isVisible() || c->inherits("QHeaderView")) continue;  // a grid's titles are part of it
    const bool controle = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                          qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QAbstractItemView*>(c);
    auto* rotulo = qobject_cast<QLabel*>(c);
    if (!controle && !rotulo) continue;
    if (!area->rect().contains(QRect(c->mapTo(area, QPoint(0, 0)), c->size())))
      out << QStringLiteral("%1 fora de %2").arg(c->objectName(), area->objectName());
    const QSize minimo = c->minimumSizeHint();
    // A label may lack one pixel of width and its height is not checked; one that wraps or has the
    // Ignored policy may be narrower still. A control may lack two pixels each way: with a hint of
    // 80x24, 78x22 passes (78 + 2 is not below 80) and 77x24 is reported.
    const bool cortado = rotulo ? !rotulo->wordWrap() && rotulo->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored &&
                                      c->width() + 1 < minimo.width()
                                : c->width() + 2 < minimo.width() || c->height() + 2 < minimo.height();
    if (cortado)
      out << QStringLiteral("%1 (%2) espremido %3x%4 < %5x%6")
                 .arg(c->objectName(), QString::fromLatin1(c->metaObject()->className()))
                 .arg(c->width()).arg(c->height()).arg(minimo.width()).arg(minimo.height());
  }
  return out;
}

}  // namespace

using PanelsScreen = testapp::StartedMainWindow;

TEST_F(PanelsScreen, EveryPanelAndTheQuotaPageFitTheMainWindow) {
  QApplication::setActiveWindow(w.get());
  data::Records(main()).insert("GRUCLI", {{"CODIGO", 7}, {"DESCRICAO", "REDE"}});
  addCustomer(1, "ANA");
  data::Records(main()).update("CLIENTE", data::Where::eq("CODIGO", 1), {{"CODGRU", 7}});
  // The birthday is built from the current date, so on 10 March it reads 10/03 and the contact has
  // its birthday on whatever day the test runs.
  data::Records(main()).insert(
      "CONTATOS", {{"CODIGO", 1}, {"ASSOCIA", 1}, {"CODASS", 1}, {"NOME", "JOSE"}, {"CARGO", "COMPRAS"},
                   {"TELEFONE", "1"}, {"RAMAL", "2"}, {"CELULAR", "3"}, {"EMAIL", "jose@loja.com.br"},
                   {"DIAMESANI", QDate::currentDate().toString(QStringLiteral("dd/MM"))}, {"OBSERVACAO", ".."}});
  w->RecAni = 1;
  onCustomer(1);
  QApplication::processEvents();
  // Fitting the window only proves a fit on the screen if the window, frame included, lies on the
  // screen itself.
  ASSERT_TRUE(ui::availableScreen().contains(w->frameGeometry()));
  app::PaineisCliente& p = w->paineis();
  // Each case pairs the action that opens a panel with the panel it must show. The actions run
  // only in the loop below, one at a time.
  struct Caso {
    std::function<void()> abre;
    QWidget* painel;
  } casos[] = {{[&] { p.SBObsCliClick(); }, p.TelaCliObs},
               {[&] { p.SBDebCliClick(); }, p.TelaDebCli2},
               {[&] { p.SBGruClick(); }, p.TelaGru},
               {[&] { p.CarConClick(); }, p.TelaContatos},
               {[&] { p.SBNumCliClick(); }, p.TelaNumCli},
               {[&] { p.MostraListaVendedores(); }, p.TelaCon},
               {[&] { p.MostraPainelAtualizacaoGeral(); }, p.TelaConGer},
               {[&] {
                  w->MostraAniversariantes();
                  p.CopiaContatosAni->click();
                },
                p.TelAni}};
  for (const auto& c : casos) {
    c.abre();
    QApplication::processEvents();
    // This must hold before measuring: in a hidden panel no child counts as visible, so naoCabe
    // would skip them all and could report nothing wrong.
    ASSERT_TRUE(c.painel->isVisible()) << c.painel->objectName().toStdString();
    const QStringList problemas = naoCabe(w.get(), c.painel);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QStringLiteral("; ")).toStdString();
    // Hidden again so that the next panel is opened and measured without this one.
    c.painel->hide();
  }
  w->Tela1->setCurrentIndex(2);
  w->cotas().CodigoRep->setText(QStringLiteral("0"));
  w->cotas().PorRepresentada->click();
  QApplication::processEvents();
  const QStringList problemas = naoCabe(w.get(), w->Tela1->widget(2));
  EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QStringLiteral("; ")).toStdString();
}
