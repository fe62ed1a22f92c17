// Windows opened by F2 and by a click on a menu entry open loaded and
// focused as by the keys; the menu's pointer path from a group to its entry
// opens that entry's window and no other.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "JanelaPrincipal.h"
#include "app/Janelas.h"
#include "app/Menu.h"
#include "app/WindowRegistry.h"
#include "data/Records.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/RepIteDet038.h"
#include "registry/customers/window/RepIteDet008.h"

using testapp::StartedMainWindow;

namespace {

void deixaCorrer() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

std::string textos(const testsupport::ScriptedDialogs& d) { return d.texts().join(QLatin1Char('|')).toStdString(); }

// The pointer moved over the main window in steps of a few pixels, as a
// hand moves it, from a to b (window coordinates).
void caminho(QWidget* janela, QPoint a, QPoint b) {
  const int passos = std::max(1, int(std::hypot(b.x() - a.x(), b.y() - a.y()) / 4));
  for (int i = 1; i <= passos; ++i) {
    const QPoint p = a + (b - a) * i / passos;
    QTest::mouseMove(janela, p);
    QApplication::processEvents();
  }
}

QPoint centroEm(QWidget* janela, QWidget* w) { return w->mapTo(janela, w->rect().center()); }

}  // namespace

// F2 on a customer of the list opens 008 on him, loaded, every time: his
// name and number shown, Deleta asking about him; a click into his contact
// keeps what it shows for the user to edit.
TEST_F(StartedMainWindow, F2OnTheListOpensTheCustomerLoaded) {
  db::execute(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CGC, CONTATO) values "
                                     "(32, 'BOUTIQUE AZUL', 0, '11.444.777/0001-61', 'MARIA')"));
  addCustomer(7, "BOUTIQUE BOM PRECO");
  auto& reg = app::WindowRegistry::instance();
  for (int vez = 0; vez < 5; ++vez) {
    const int codigo = vez % 2 == 0 ? 32 : 7;
    onCustomer(codigo);
    ASSERT_EQ(w->currentCustomerCode(), codigo);
    w->DBGridCli->setFocus();
    QTest::keyClick(w->DBGridCli, Qt::Key_F2);
    deixaCorrer();
    auto* j = qobject_cast<TRepForDet008*>(reg.openInstance(8));
    ASSERT_NE(j, nullptr) << vez;
    QApplication::setActiveWindow(j);
    deixaCorrer();
    EXPECT_EQ(j->Edit1->text(), QString::number(codigo)) << vez;
    EXPECT_EQ(j->Cod, codigo) << vez;
    if (codigo == 32) {
      EXPECT_EQ(j->Nome->text(), QStringLiteral("BOUTIQUE AZUL")) << vez;
      EXPECT_EQ(j->Cgc->storedText(), QStringLiteral("11.444.777/0001-61")) << vez;
      EXPECT_EQ(j->Contato->text(), QStringLiteral("MARIA")) << vez;
    } else {
      EXPECT_EQ(j->Nome->text(), QStringLiteral("BOUTIQUE BOM PRECO")) << vez;
    }
    EXPECT_TRUE(j->Edit1->hasFocus()) << vez;
    // Deleta asks about the customer shown (No keeps him)
    dlg.clear();
    dlg.queue(int(ui::Answer::No));
    j->SpeedButton10->click();
    deixaCorrer();
    EXPECT_EQ(textos(dlg), "Elimina Registro?") << vez;
    j->close();
    deixaCorrer();
  }
  EXPECT_EQ(db::scalar(main(), QStringLiteral("select count(*) from CLIENTE"))->toInt(), 2);
}

// 038 opened by a click on its menu entry: the focus in the manufacturer,
// nothing typed for it; terms typed without one, or for manufacturer 0,
// are refused in words and nothing is stored. 030 likewise opens quiet,
// in its manufacturer.
TEST_F(StartedMainWindow, PaymentTermsOpenedByAClickStartAtTheManufacturer) {
  auto* cad = w->PnlMenu->findChild<QWidget*>(QStringLiteral("BtnCadastros"));
  QTest::mouseMove(cad, cad->rect().center());
  deixaCorrer();
  auto* geral = w->findChild<QLabel*>(QStringLiteral("LbGeral"));
  caminho(w.get(), centroEm(w.get(), cad), centroEm(w.get(), geral));
  QTest::qWait(300);
  deixaCorrer();
  QAbstractButton* entrada = w->controle(QStringLiteral("SpeedButton43"));
  ASSERT_TRUE(entrada->isVisible());
  caminho(w.get(), centroEm(w.get(), geral), centroEm(w.get(), entrada));
  QTest::mouseClick(entrada, Qt::LeftButton, {}, entrada->rect().center());
  deixaCorrer();
  auto* j = qobject_cast<TRepForDet038*>(app::WindowRegistry::instance().openInstance(38));
  ASSERT_NE(j, nullptr);
  QApplication::setActiveWindow(j);
  for (int i = 0; i < 5; ++i) {
    QTest::qWait(20);
    deixaCorrer();
  }
  EXPECT_TRUE(j->Rep->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
  EXPECT_TRUE(j->Rep->text().isEmpty());
  EXPECT_TRUE(dlg.texts().isEmpty()) << textos(dlg);
  for (const QString& rep : {QString(), QStringLiteral("0")}) {
    j->Rep->setText(rep);
    j->Descricao->setText(QStringLiteral("30/60"));
    j->PrazoMedio->setText(QStringLiteral("45"));
    dlg.clear();
    j->Grava->click();
    deixaCorrer();
    EXPECT_EQ(dlg.texts().size(), 1) << textos(dlg);
    EXPECT_TRUE(j->Rep->hasFocus());
  }
  EXPECT_EQ(db::scalar(data::DataModule::instance()->trans(), QStringLiteral("select count(*) from CONPGT"))->toInt(), 0);
  j->close();
  deixaCorrer();

  // 030 by a click too: nothing said, the focus in its manufacturer
  dlg.clear();
  QTest::mouseMove(cad, cad->rect().center());
  deixaCorrer();
  auto* produtos = w->findChild<QLabel*>(QStringLiteral("LbPro"));
  caminho(w.get(), centroEm(w.get(), cad), centroEm(w.get(), produtos));
  QTest::qWait(300);
  deixaCorrer();
  QAbstractButton* tamanhos = w->controle(QStringLiteral("SpeedButton32"));
  ASSERT_TRUE(tamanhos->isVisible());
  caminho(w.get(), centroEm(w.get(), produtos), centroEm(w.get(), tamanhos));
  QTest::mouseClick(tamanhos, Qt::LeftButton, {}, tamanhos->rect().center());
  deixaCorrer();
  QDialog* g = app::WindowRegistry::instance().openInstance(30);
  ASSERT_NE(g, nullptr);
  QApplication::setActiveWindow(g);
  for (int i = 0; i < 5; ++i) {
    QTest::qWait(20);
    deixaCorrer();
  }
  EXPECT_TRUE(dlg.texts().isEmpty()) << textos(dlg);
  EXPECT_EQ(QApplication::focusWidget(), g->findChild<QWidget*>(QStringLiteral("CodigoRep")));
  g->close();
}

// At 1024x768 the menu bar takes two lines: the way down from a button of
// the first into its menu crosses the second, whose buttons close the menus
// when the pointer stops on them, not on its way to the menu.
TEST_F(StartedMainWindow, TheWayDownFromTheBarIntoAMenuKeepsItOpen) {
  for (const auto& m : app::menu::menus()) {
    if (m.grupos.isEmpty()) continue;
    auto* botao = w->PnlMenu->findChild<QWidget*>(QString::fromLatin1(m.botao));
    QTest::mouseMove(w.get(), QPoint(5, w->height() - 5));
    deixaCorrer();
    QTest::mouseMove(botao, botao->rect().center());
    deixaCorrer();
    auto* rotulo = w->findChild<QLabel*>(QString::fromLatin1(m.grupos.first().rotulo));
    ASSERT_TRUE(rotulo->isVisible()) << m.botao;
    QWidget* menu = rotulo->parentWidget();
    const QPoint dentro(centroEm(w.get(), botao).x(), menu->mapTo(w.get(), QPoint(0, 3)).y());
    caminho(w.get(), centroEm(w.get(), botao), dentro);
    caminho(w.get(), dentro, centroEm(w.get(), rotulo));
    QTest::qWait(300);
    deixaCorrer();
    EXPECT_TRUE(menu->isVisible()) << m.botao;
    EXPECT_TRUE(w->findChild<QWidget*>(QString::fromLatin1(m.grupos.first().painel))->isVisible()) << m.botao;
  }
}

// Every entry of every menu reached by a straight path from its group's
// label, in small steps across the labels in between, and clicked: the
// entry's own window opens, no other.
TEST_F(StartedMainWindow, EveryMenuEntryReachedByAStraightPathOpensItsOwnWindow) {
  addCustomer(1, "ANA");
  onCustomer(1);
  auto& reg = app::WindowRegistry::instance();
  QString modal;
  dlg.onModal = [&](QDialog* d) {
    modal = d->objectName();
    return 0;
  };
  int vistas = 0;
  for (const auto& m : app::menu::menus()) {
    for (const auto& g : m.grupos) {
      for (const app::menu::Entrada* e : app::menu::entradasDe(QString::fromLatin1(g.painel))) {
        QAbstractButton* alvo = w->controle(QString::fromLatin1(e->controle));
        if (!alvo->isEnabled() || alvo->isHidden()) continue;
        auto* botao = w->PnlMenu->findChild<QWidget*>(QString::fromLatin1(m.botao));
        // the menu opened from its button, the group rested on
        QTest::mouseMove(w.get(), QPoint(5, w->height() - 5));
        deixaCorrer();
        QTest::mouseMove(botao, botao->rect().center());
        deixaCorrer();
        auto* rotulo = w->findChild<QLabel*>(QString::fromLatin1(g.rotulo));
        ASSERT_TRUE(rotulo && rotulo->isVisible()) << g.rotulo;
        // the group rested on
        QTest::mouseMove(w.get(), centroEm(w.get(), rotulo));
        QTest::qWait(300);
        deixaCorrer();
        ASSERT_TRUE(alvo->isVisible()) << e->controle;
        // straight from the group to the entry, then a click where the
        // pointer ends
        const QPoint fim = centroEm(w.get(), alvo);
        caminho(w.get(), centroEm(w.get(), rotulo), fim);
        QWidget* sob = w->childAt(fim);
        EXPECT_EQ(sob, alvo) << e->controle << " " << (sob ? sob->objectName().toStdString() : "nada");
        if (!sob) continue;
        modal.clear();
        dlg.clear();
        QTest::mouseClick(sob, Qt::LeftButton, {}, sob->mapFrom(w.get(), fim));
        deixaCorrer();
        ++vistas;
        if (e->acao != app::menu::Acao::Janela) {
          // the documents begun for the customer and the other actions:
          // what opened is closed again
          for (QWidget* t : QApplication::topLevelWidgets())
            if (t != w.get() && t->isVisible() && qobject_cast<QDialog*>(t)) t->close();
          deixaCorrer();
          continue;
        }
        const QString nome = app::janela(e->janela)->nomeObjeto();
        if (QDialog* aberta = reg.openInstance(e->janela)) {
          EXPECT_EQ(aberta->objectName().toStdString(), nome.toStdString()) << e->controle;
          aberta->close();
        } else {
          EXPECT_EQ(modal.toStdString(), nome.toStdString()) << e->controle << " " << textos(dlg);
        }
        for (QWidget* t : QApplication::topLevelWidgets())
          if (t != w.get() && t->isVisible() && qobject_cast<QDialog*>(t)) t->close();
        deixaCorrer();
      }
    }
  }
  EXPECT_GE(vistas, 100);
}

// A bar menu closed by Esc, the pointer still on its button: a click on the
// button opens it again (nothing did until the pointer left and came back).
TEST_F(StartedMainWindow, AClickOnTheBarButtonOpensItsMenuAfterEsc) {
  auto* botao = w->PnlMenu->findChild<QWidget*>(QStringLiteral("BtnCadastros"));
  QTest::mouseMove(botao, botao->rect().center());
  deixaCorrer();
  QWidget* menu = w->findChild<QWidget*>(QStringLiteral("PnlMenuCadastro"));
  ASSERT_TRUE(menu->isVisible());
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Escape);
  deixaCorrer();
  ASSERT_FALSE(menu->isVisible());
  QTest::mouseClick(botao, Qt::LeftButton, {}, botao->rect().center());
  deixaCorrer();
  EXPECT_TRUE(menu->isVisible());
}
