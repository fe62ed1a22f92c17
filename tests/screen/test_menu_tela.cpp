// The main window on the office screens: its bars, menus, side panels and
// pages within the screen, and every window its menu entries open laid
// out within the screen too.
#include <QApplication>
#include <QPointer>
#include <QTabWidget>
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

INSTANTIATE_TEST_SUITE_P(Partes, MenuNaTela, ::testing::Range(0, kPartes));
