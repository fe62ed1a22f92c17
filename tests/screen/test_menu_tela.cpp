// The main window on the office screens: its bars, menus, side panels and
// pages within the screen, and every window its menu entries open laid
// out within the screen too.
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "Alcance.h"
#include "app/JanelaPrincipal.h"
#include "app/Menu.h"

namespace {

using app::menu::Acao;

// The entries walked in parts that run side by side: part i of kPartes
// takes every kPartes-th entry.
constexpr int kPartes = 4;

class MenuNaTela : public testapp::StartedMainWindow, public ::testing::WithParamInterface<int> {};
using PrincipalNaTela = testapp::StartedMainWindow;

// The entries that open a window (the rest run a check or show a panel
// over the list; the backup ends the program after a restore).
bool abreJanela(Acao a) {
  switch (a) {
    case Acao::Janela:
    case Acao::NovoOrcamento:
    case Acao::NovoPedido:
    case Acao::NovaGarantia:
    case Acao::NovaBonificacao:
    case Acao::PedidosDoCliente:
    case Acao::CadastroCliente:
    case Acao::FichaTecnica:
    case Acao::Telemarketing:
    case Acao::MudaRepresentante:
    case Acao::OrdemCarga:
    case Acao::ConsultaCnpj:
      return true;
    default:
      return false;
  }
}

}  // namespace

TEST_F(PrincipalNaTela, TheBarsEveryMenuAndEveryPageLieWithinTheScreen) {
  QApplication::processEvents();
  QStringList problemas = alcance::problems(w.get());
  for (const auto& m : app::menu::menus()) {
    w->mostraMenu(m.tag);
    auto* painel = w->findChild<QWidget*>(QString::fromLatin1(m.painel));
    ASSERT_NE(painel, nullptr) << m.painel;
    QStringList laterais;
    for (const auto& g : m.grupos) laterais << QString::fromLatin1(g.painel);
    if (laterais.isEmpty()) laterais << QString();
    for (const QString& l : laterais) {
      if (!l.isEmpty()) w->mostraPainelLateral(l);
      QApplication::processEvents();
      if (!w->rect().contains(painel->geometry())) problemas << QStringLiteral("%1 fora da janela").arg(l);
      for (const QString& p : alcance::problems(w.get(), painel)) problemas << l + QStringLiteral(": ") + p;
    }
  }
  w->escondeMenus();
  for (int p = 1; p < w->Tela1->count(); ++p) {
    w->Tela1->setCurrentIndex(p);
    QApplication::processEvents();
    for (const QString& e : alcance::problems(w.get())) problemas << w->Tela1->tabText(p) + QStringLiteral(": ") + e;
  }
  problemas.removeDuplicates();
  EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QStringLiteral("; ")).toStdString();
}

TEST_P(MenuNaTela, EveryEntryOpensItsWindowWithinTheScreen) {
  addCustomer(1, "ANA");
  onCustomer(1);
  QStringList problemas;
  const auto olha = [&](QWidget* janela) {
    janela->show();
    QApplication::processEvents();
    for (const QString& p : alcance::problems(janela)) problemas << janela->objectName() + QStringLiteral(": ") + p;
  };
  dlg.onModal = [&](QDialog* d) {
    olha(d);
    return 0;
  };
  const auto& entradas = app::menu::entradas();
  int abertas = 0;
  for (int i = GetParam(); i < entradas.size(); i += kPartes) {
    const auto& e = entradas[i];
    if (!abreJanela(e.acao)) continue;
    QAbstractButton* b = w->controle(QString::fromLatin1(e.controle));
    ASSERT_NE(b, nullptr) << e.controle;
    if (!b->isEnabled()) continue;
    b->click();
    QApplication::processEvents();
    // a window closed may take others with it
    QList<QPointer<QDialog>> abertasAgora;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(t); d && d->isVisible()) abertasAgora << d;
    for (const QPointer<QDialog>& d : abertasAgora) {
      if (!d || !d->isVisible()) continue;
      olha(d);
      d->close();
      QApplication::processEvents();
    }
    ++abertas;
  }
  EXPECT_GT(abertas, 10);
  problemas.removeDuplicates();
  EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QStringLiteral("; ")).toStdString();
}

// The menus as a user walks them with the mouse: the pointer on a menu's
// button, then on each group, pressed and released there. The group's list
// opens beside the groups, which stay where they were, and nothing opens; a
// menu moved under a still pointer does not take its press either. A click
// that begins on an entry opens its window.
TEST_F(PrincipalNaTela, APressAndReleaseOnAGroupOpensItsListAndNothingElse) {
  QApplication::processEvents();
  QWindow* janela = w->windowHandle();
  ASSERT_NE(janela, nullptr);
  QStringList abertas;
  dlg.onModal = [&](QDialog* d) {
    abertas << d->objectName();
    return 0;
  };
  const auto visiveis = [&] {
    QStringList v = abertas;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t != w.get() && t->isVisible() && qobject_cast<QDialog*>(t)) v << t->objectName();
    return v;
  };
  const auto ponto = [&](QWidget* c) { return c->mapTo(w.get(), c->rect().center()); };
  // the pointer moved as the platform moves it: its position is the one
  // Qt asks for when widgets appear under it
  const auto mueve = [&](const QPoint& p) {
    QCursor::setPos(w->mapToGlobal(p));
    QApplication::processEvents();
  };
  const auto clica = [&](const QPoint& p) {
    QTest::mousePress(janela, Qt::LeftButton, {}, p);
    QTest::mouseRelease(janela, Qt::LeftButton, {}, p);
    QApplication::processEvents();
  };
  QStringList problemas;
  for (const auto& m : app::menu::menus()) {
    auto* botao = w->findChild<QWidget*>(QString::fromLatin1(m.botao));
    ASSERT_NE(botao, nullptr) << m.botao;
    for (const auto& g : m.grupos) {
      mueve(ponto(botao));
      auto* rotulo = w->findChild<QLabel*>(QString::fromLatin1(g.rotulo));
      ASSERT_TRUE(rotulo && rotulo->isVisible()) << g.rotulo;
      const QPoint p = ponto(rotulo);
      mueve(p);
      clica(p);
      const QString onde = QStringLiteral("%1 › %2").arg(QString::fromUtf8(m.legenda), QString::fromUtf8(g.legenda));
      auto* lateral = w->findChild<QWidget*>(QString::fromLatin1(g.painel));
      if (!lateral || !lateral->isVisible()) problemas << onde + QStringLiteral(": a lista não abriu");
      if (ponto(rotulo) != p) problemas << onde + QStringLiteral(": o grupo saiu de baixo do ponteiro");
      if (w->childAt(p) != rotulo && !rotulo->isAncestorOf(w->childAt(p)))
        problemas << onde + QStringLiteral(": outra coisa veio para baixo do ponteiro");
      if (!visiveis().isEmpty()) problemas << onde + QStringLiteral(": abriu ") + visiveis().join(QStringLiteral(", "));
    }
  }
  EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QStringLiteral("; ")).toStdString();

  // the list moved under the pointer, as a menu placed by the screen's
  // edge once did: the press there is refused until the pointer moves
  const auto& relatorios = app::menu::menus().at(3);
  ASSERT_EQ(QString::fromUtf8(relatorios.legenda), QStringLiteral("Relatórios"));
  const auto& pedidos = relatorios.grupos.at(3);
  ASSERT_EQ(QString::fromUtf8(pedidos.legenda), QStringLiteral("Pedidos"));
  mueve(ponto(w->findChild<QWidget*>(QString::fromLatin1(relatorios.botao))));
  auto* rotulo = w->findChild<QLabel*>(QString::fromLatin1(pedidos.rotulo));
  const QPoint p = ponto(rotulo);
  mueve(p);
  auto* lateral = w->findChild<QWidget*>(QString::fromLatin1(pedidos.painel));
  auto* menu = lateral->parentWidget();
  auto* programados = w->findChild<QAbstractButton*>(QStringLiteral("SpeedButton86"));
  ASSERT_TRUE(programados && programados->isVisible());
  menu->move(menu->pos() + p - ponto(programados));
  QApplication::processEvents();
  ASSERT_EQ(w->childAt(p), programados);
  clica(p);
  EXPECT_TRUE(visiveis().isEmpty()) << visiveis().join(QStringLiteral(", ")).toStdString();
  // a click that begins on the entry opens it
  const QPoint sobre = p + QPoint(3, 1);
  mueve(sobre);
  clica(sobre);
  EXPECT_NE(app::WindowRegistry::instance().openInstance(70), nullptr) << visiveis().join(QStringLiteral(", ")).toStdString();
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t != w.get() && t->isVisible()) t->close();
  QApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Partes, MenuNaTela, ::testing::Range(0, kPartes));
