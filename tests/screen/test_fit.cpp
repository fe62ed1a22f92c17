// Every window opens inside the screen with every control it shows within
// reach: none off the screen, none cut by the window or squeezed; and every
// text it shows whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include "Alcance.h"

#include "app/WindowRegistry.h"
#include "docwindow/DocumentoForm.h"
#include "platform/ui/Fields.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Style.h"
#include "support/TestEnv.h"

// The windows walked in parts that run side by side: part i of kPartes
// takes every kPartes-th window.
constexpr int kPartes = 4;

class Screen : public ::testing::TestWithParam<int> {};

TEST_P(Screen, EveryWindowFitsWithEveryControlWithinReach) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  auto& registry = app::WindowRegistry::instance();
  const QList<int> numbers = registry.numbers();
  ASSERT_GT(numbers.size(), 40);
  for (int i = GetParam(); i < numbers.size(); i += kPartes) {
    const int n = numbers[i];
    QDialog* w = registry.showModeless(n);
    ASSERT_NE(w, nullptr) << n;
    QApplication::processEvents();
    QStringList problems = alcance::problems(w);
    // and on every page of its page controls
    for (QTabWidget* abas : w->findChildren<QTabWidget*>()) {
      if (!abas->isVisible()) continue;
      for (int p = 1; p < abas->count(); ++p) {
        abas->setCurrentIndex(p);
        QApplication::processEvents();
        for (const QString& e : alcance::problems(w)) problems << QStringLiteral("página %1: %2").arg(p + 1).arg(e);
      }
      abas->setCurrentIndex(0);
    }
    // the registries typed every day reach GRAVA without scrolling
    if (n == 8 || n == 21 || n == 32) {
      int gravas = 0;
      auto* rolagem = w->findChild<QScrollArea*>(QStringLiteral("Rolagem"));
      for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().compare(QLatin1String("GRAVA"), Qt::CaseInsensitive) != 0) continue;
        ++gravas;
        if (rolagem && !rolagem->viewport()->rect().contains(QRect(b->mapTo(rolagem->viewport(), QPoint()), b->size())))
          problems << QStringLiteral("%1 só rolando").arg(b->objectName());
      }
      if (gravas == 0) problems << QStringLiteral("sem GRAVA");
    }
    EXPECT_TRUE(problems.isEmpty()) << "janela " << n << ": " << problems.join(QStringLiteral("; ")).toStdString();
    w->close();
    QApplication::processEvents();
  }
}

INSTANTIATE_TEST_SUITE_P(Partes, Screen, ::testing::Range(0, kPartes));

TEST(ScreenPreview, ThePreviewFitsTheScreenWithItsBarWithinReach) {
  testsupport::ScriptedDialogs dlg;
  report::Report r(QStringLiteral("Prévia"));
  report::DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("N")});
  for (int i = 1; i <= 60; ++i) d.addRow(QVariantList{i});
  r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 5).addMemo(QStringLiteral("N"), {0, 0, 50, 5},
                                                                            QStringLiteral("Item [N]"));
  ASSERT_TRUE(r.prepare());
  const QRect avail = ui::availableScreen();
  std::optional<QRect> visto;
  QStringList problems;
  dlg.onModal = [&](QDialog* w) {
    if (!qobject_cast<ui::ReportPreview*>(w)) return 0;
    w->show();
    QApplication::processEvents();
    visto = w->frameGeometry();
    for (QWidget* c : w->findChildren<QWidget*>())
      // a spin box lays out its own edit
      if (c->isVisible() && alcance::control(c) && !c->objectName().startsWith(QLatin1String("qt_")))
        if (const QString p = alcance::problem(w, c); !p.isEmpty()) problems << p;
    return 0;
  };
  ASSERT_TRUE(ui::showPreview(r));
  ASSERT_TRUE(visto.has_value());
  EXPECT_TRUE(avail.contains(*visto)) << visto->width() << "x" << visto->height() << "+" << visto->x() << "+"
                                      << visto->y() << " em " << avail.width() << "x" << avail.height();
  EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
}

// A window that shows more once a record is loaded (008's side panel of
// buttons, the names beside the codes) stays within the screen: it had
// grown past a 1024 screen's edge, its panel out of reach. It is fitted
// again as at its opening (smaller type, fewer columns, a body scrolling
// down).
TEST(ScreenLoaded, TheCustomerWindowStaysWithinTheScreenOnceACustomerIsShown) {
  testsupport::TestInstallation inst;
  db::execute(inst.dm().main(),
              QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CGC, SITUACAO, CIDADE, UF, EMAIL, TELEFONE, "
                             "CODGRU, SELECIONADO) values (32, 'BOUTIQUE AZUL 32', 'BOUTIQUE AZUL 32', "
                             "'10.003.200/0001-51', 0, 'RIBEIRAO PRETO', 'SP', 'compras32@cliente.com.br', "
                             "'(19) 3232-002', 0, 0)"));
  testsupport::ScriptedDialogs dlg;
  QDialog* w = app::WindowRegistry::instance().showModeless(8);
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  auto* codigo = w->findChild<QLineEdit*>(QStringLiteral("Edit1"));
  ASSERT_NE(codigo, nullptr);
  codigo->setFocus();
  codigo->selectAll();
  QTest::keyClicks(codigo, QStringLiteral("32"));
  QTest::keyClick(codigo, Qt::Key_Return);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  auto* painel = w->findChild<QWidget*>(QStringLiteral("AssocSegmento"));
  ASSERT_NE(painel, nullptr);
  ASSERT_TRUE(painel->isVisible()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  const QStringList problems = alcance::problems(w);
  EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
  EXPECT_TRUE(ui::availableScreen().contains(w->geometry()))
      << w->width() << "x" << w->height() << " em " << ui::availableScreen().width();
  // its GRAVA in reach: on a screen too small for the panel beside the
  // fields the body scrolls down to it
  auto* grava = w->findChild<QAbstractButton*>(QStringLiteral("GraCli1"));
  ASSERT_NE(grava, nullptr);
  ASSERT_TRUE(grava->isVisible());
  if (auto* rolagem = w->findChild<QScrollArea*>(QStringLiteral("Rolagem"))) {
    rolagem->ensureWidgetVisible(grava);
    EXPECT_TRUE(rolagem->viewport()->rect().contains(QRect(grava->mapTo(rolagem->viewport(), QPoint()), grava->size())));
  }
  w->close();
  QApplication::processEvents();
}

// Where the field with the focus lies that the user cannot see: off the
// screen, or outside what a scroll area holding it shows. Empty when in
// sight.
QString foraDeVista(QWidget* w) {
  const QRect g(w->mapToGlobal(QPoint(0, 0)), w->size());
  if (!ui::availableScreen().contains(g))
    return QStringLiteral("%1 fora da tela (y %2 a %3)").arg(w->objectName()).arg(g.top()).arg(g.bottom());
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w))
      if (!area->viewport()->rect().contains(QRect(w->mapTo(area->viewport(), QPoint()), w->size())))
        return QStringLiteral("%1 fora de %2").arg(w->objectName(), area->objectName());
  return {};
}

// A new customer typed field after field with Enter, a product and a new
// document's header likewise: at every Enter the field that takes the focus
// is in sight, the body scrolled to it where it is taller than the screen.
TEST(ScreenFocus, EveryFieldEnterReachesIsInSight) {
  testsupport::TestInstallation inst;
  inst.dm();
  db::execute(inst.dm().main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO) values "
                                               "(1, 'LOJA AZUL', '11.222.333/0001-81', 0)"));
  db::execute(inst.dm().trans(), QStringLiteral("insert into REPRES (CODIGO, NOME) values (10, 'CALCADOS SUL')"));
  testsupport::ScriptedDialogs dlg;
  struct Caminho {
    int janela;
    const char* primeiro;  // the field the walk starts in, after the code's Enter
    const char* ate;       // the control it ends on
    QVariantMap preset;
  };
  const Caminho caminhos[] = {
      {8, "Edit1", "RuaCob", {}},
      {32, "CodigoRep", "Grava", {}},
      {67, "Pedido", "GraCapItem", {{QStringLiteral("CodCli"), 1}}},
      {85, "Pedido", "GraCapItem", {{QStringLiteral("CodCli"), 1}}},
      // a memo taller than a line: the whole of it, not its cursor's line alone
      {138, "Descricao", "Obs", {}},
  };
  for (const Caminho& c : caminhos) {
    SCOPED_TRACE(c.janela);
    QDialog* w = app::WindowRegistry::instance().showModeless(c.janela, c.preset);
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    auto* primeiro = w->findChild<QWidget*>(QString::fromLatin1(c.primeiro));
    ASSERT_NE(primeiro, nullptr);
    primeiro->setFocus();
    QApplication::processEvents();
    if (c.janela == 8) {
      // a customer shown first: the window is fitted again about its side
      // panel (one column, the body scrolling down), and stays so for the
      // new one
      QTest::keyClicks(primeiro, QStringLiteral("1"));
      QTest::keyClick(primeiro, Qt::Key_Return);
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
      primeiro->setFocus();
      QApplication::processEvents();
      QTest::keyClick(primeiro, Qt::Key_Backspace);
    }
    QStringList fora;
    QWidget* antes = nullptr;
    for (int passo = 0; passo < 40; ++passo) {
      QWidget* f = QApplication::focusWidget();
      ASSERT_NE(f, nullptr);
      if (f->objectName() == QLatin1String(c.ate)) break;
      ASSERT_NE(f, antes) << "parado em " << f->objectName().toStdString() << " "
                          << dlg.texts().join(QLatin1Char('|')).toStdString();
      antes = f;
      // what the fields that are checked need
      if (f->objectName() == QLatin1String("Nome") || f->objectName() == QLatin1String("DESCRICAO"))
        QTest::keyClicks(f, QStringLiteral("LOJA"));
      if (f->objectName() == QLatin1String("Cgc")) QTest::keyClicks(f, QStringLiteral("11444777000161"));
      if (f->objectName() == QLatin1String("CodigoRep") || f->objectName() == QLatin1String("CodigoFornecedor"))
        QTest::keyClicks(f, QStringLiteral("10"));
      if (f->objectName() == QLatin1String("COD_DA_FABRICA")) QTest::keyClicks(f, QStringLiteral("P1"));
      QTest::keyClick(f, Qt::Key_Return);
      for (int i = 0; i < 4; ++i) QApplication::processEvents();
      if (QWidget* agora = QApplication::focusWidget(); agora && agora->window() == w)
        if (const QString p = foraDeVista(agora); !p.isEmpty()) fora << p;
    }
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string(),
              std::string(c.ate))
        << dlg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QStringLiteral("; ")).toStdString();
    if (auto* d = qobject_cast<docwindow::DocumentoForm*>(w)) d->SitPed = 0;
    w->close();
    QApplication::processEvents();
  }
}

// The document windows' tabs and their footer ("Env. por email" among
// its buttons) are in sight together: a page taller than the screen
// scrolls inside itself, not the body with the tabs.
TEST(ScreenFocus, ADocumentWindowsTabsAndFooterAreInSightTogether) {
  testsupport::TestInstallation inst;
  inst.dm();
  db::execute(inst.dm().main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO) values "
                                               "(1, 'LOJA AZUL', '11.222.333/0001-81', 0)"));
  db::execute(inst.dm().trans(), QStringLiteral("insert into REPRES (CODIGO, NOME) values (10, 'CALCADOS SUL')"));
  testsupport::ScriptedDialogs dlg;
  for (const int n : {37, 4, 67, 85}) {
    SCOPED_TRACE(n);
    QDialog* w = app::WindowRegistry::instance().showModeless(n, {{QStringLiteral("CodCli"), 1}});
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    auto* abas = w->findChild<QTabWidget*>(QStringLiteral("Tela1"));
    auto* rodape = w->findChild<QWidget*>(QStringLiteral("TelaRodaPe"));
    ASSERT_TRUE(abas && rodape);
    QStringList fora;
    if (const QString p = foraDeVista(abas->tabBar()); !p.isEmpty()) fora << p;
    for (QAbstractButton* b : rodape->findChildren<QAbstractButton*>())
      if (b->isVisible())
        if (const QString p = foraDeVista(b); !p.isEmpty()) fora << p;
    // the items page's own row of buttons (AJUSTAR ... VOLTA CAPA) as the
    // page opens from a new header, beneath its fields and grid
    auto* d = qobject_cast<docwindow::DocumentoForm*>(w);
    ASSERT_TRUE(d);
    QApplication::setActiveWindow(w);
    d->Pedido->setFocus();
    QApplication::processEvents();
    QTest::keyClick(d->Pedido, Qt::Key_Return);
    QTest::keyClick(d->DataPedido, Qt::Key_Return);
    QTest::keyClicks(d->CodigoFornecedor, QStringLiteral("10"));
    QTest::keyClick(d->CodigoFornecedor, Qt::Key_Return);
    d->GraCapItem->click();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_EQ(abas->currentIndex(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(d->VoltaCapa->isVisible());
    for (QAbstractButton* x : d->VoltaCapa->parentWidget()->findChildren<QAbstractButton*>())
      if (x->isVisible())
        if (const QString p = foraDeVista(x); !p.isEmpty()) fora << p;
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QStringLiteral("; ")).toStdString();
    d->SitPed = 0;
    w->close();
    QApplication::processEvents();
  }
}

// The touch keyboard of the order exchange windows opens within the screen
// with all its keys, each within reach and none squeezed.
TEST(ScreenKeyboard, TheTouchKeyboardOpensWithinTheScreen) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  for (const auto& [n, campo] : {std::pair{42, "DatPedIni"}, std::pair{43, "HostTxt"}}) {
    QDialog* w = app::WindowRegistry::instance().showModeless(n);
    ASSERT_NE(w, nullptr) << n;
    QApplication::processEvents();
    auto* f = w->findChild<QWidget*>(QString::fromLatin1(campo));
    ASSERT_NE(f, nullptr) << campo;
    if (!f->isVisible()) {  // 043's FTP fields are on the panel its button shows
      w->close();
      continue;
    }
    QTest::mouseDClick(f, Qt::LeftButton);
    QApplication::processEvents();
    auto* teclado = w->findChild<QWidget*>(QStringLiteral("TecladoToque"));
    ASSERT_NE(teclado, nullptr) << n;
    ASSERT_TRUE(teclado->isVisible()) << n;
    int teclas = 0;
    for (QAbstractButton* b : teclado->findChildren<QAbstractButton*>()) teclas += b->isVisible();
    EXPECT_GT(teclas, 40) << n;
    const QStringList problems = alcance::problems(w);
    EXPECT_TRUE(problems.isEmpty()) << "janela " << n << ": " << problems.join(QStringLiteral("; ")).toStdString();
    w->close();
    QApplication::processEvents();
  }
}
