// The main menu over the real windows of this version: every entry whose
// window exists opens it through the one opener, the others wait disabled.
#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "JanelaPrincipal.h"
#include "app/Access.h"
#include "app/Janelas.h"
#include "app/Menu.h"
#include "data/Parametro.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Widgets.h"

using app::menu::Acao;
using testapp::Registered;
using testapp::StartedMainWindow;

namespace {

// The mouse moved onto the widget: Qt sends the enter events.
void hover(QWidget* w) {
  QTest::mouseMove(w, w->rect().center());
  // The events run before the helper returns, so a caller can check the menus right after the
  // hover.
  QApplication::processEvents();
}

// A panel counts as a menu when its "tag" property is not 0; a panel without that property reads
// as 0 and drops out. The names come back sorted because findChildren follows the object tree, so
// the expected lists are written in alphabetical order: PnlCadPro before PnlMenuCadastro.
QStringList visibleMenus(TRepFor001& w) {
  QStringList out;
  for (auto* p : w.findChildren<ui::Panel*>())
    if (p->property("tag").toInt() != 0 && p->isVisible()) out << p->objectName();
  out.sort();
  return out;
}

}  // namespace

// Works on the tables alone, with no window opened. The later tests look entries up by control
// name and windows by number, so they depend on the uniqueness and the matching rows checked here.
TEST(Menu, TheEntriesAndTheWindowTableAgree) {
  const auto& entradas = app::menu::entradas();
  int doMenu = 0;
  QSet<QString> nomes;
  // These three places are not group panels of any menu, so they are put in by hand; the loop
  // below adds the panel of each group.
  QSet<QString> lugares{QStringLiteral("PnlMenu"), QStringLiteral("Opcoes"), QStringLiteral("TelaRodaPe2")};
  for (const auto& m : app::menu::menus())
    for (const auto& g : m.grupos) lugares << QString::fromLatin1(g.painel);
  for (const auto& e : entradas) {
    const QString nome = QString::fromLatin1(e.controle);
    EXPECT_FALSE(nomes.contains(nome)) << "repetido: " << e.controle;
    nomes << nome;
    EXPECT_TRUE(lugares.contains(QString::fromLatin1(e.painel))) << e.controle;
    // Entries placed on Opcoes or TelaRodaPe2 stay out of the total; those on the bar itself or on
    // a group panel make up kEntradasDoMenu.
    if (QLatin1String(e.painel) != QLatin1String("Opcoes") && QLatin1String(e.painel) != QLatin1String("TelaRodaPe2"))
      ++doMenu;
    // Number 0 means the entry names no window, so there is no row to look for.
    if (e.janela != 0) {
      EXPECT_NE(app::janela(e.janela), nullptr) << e.controle << " " << e.janela;
    }
  }
  EXPECT_EQ(doMenu, app::menu::kEntradasDoMenu);
  // a window of this version missing from the table would be found by nobody
  for (int n : app::WindowRegistry::instance().numbers()) EXPECT_NE(app::janela(n), nullptr) << n;
  // QList compares in order, so a newly checked window must be added here in the position where
  // the function returns it.
  EXPECT_EQ(app::janelasComAcessoVerificado(),
            (QList<int>{44, 45, 48, 49, 55, 57, 63, 78, 79, 81, 109, 131, 144, 178, 179}));
}

namespace {
// A Qt message handler is a plain function and can capture nothing, so the refused sheets and the
// previous handler are kept in globals.
QStringList g_folhas;
QtMessageHandler g_anterior = nullptr;
// Every message is passed on to the previous handler, so the normal log output continues while the
// test collects.
void guardaFolhas(QtMsgType t, const QMessageLogContext& c, const QString& texto) {
  if (texto.contains(QLatin1String("Could not parse stylesheet"))) g_folhas << texto;
  g_anterior(t, c, texto);
}
}  // namespace

// The styling of every window reads: no style sheet of a control is
// refused (a control's own "color: red;" once met the rounded corners'
// rules and was dropped with them).
TEST(Menu, EveryWindowsStyleSheetsParse) {
  // Qt reports a style sheet it cannot parse only as a warning, with no error to the caller. The
  // windows are therefore opened for real, one after another, while the handler listens.
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  g_folhas.clear();
  g_anterior = qInstallMessageHandler(guardaFolhas);
  auto& reg = app::WindowRegistry::instance();
  for (int n : reg.numbers()) {
    QDialog* d = reg.showModeless(n);
    // A number that yields no dialog is passed over here; the next test is the one that fails on
    // it.
    if (!d) continue;
    QApplication::processEvents();
    d->close();
    QApplication::processEvents();
  }
  // The handler is global to the process, so it is put back before the result is judged; left in
  // place it would go on collecting during later tests.
  qInstallMessageHandler(g_anterior);
  EXPECT_TRUE(g_folhas.isEmpty()) << g_folhas.join(QLatin1Char('\n')).toStdString();
}

TEST(Menu, EveryRegisteredWindowCarriesItsDocumentedName) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  auto& reg = app::WindowRegistry::instance();
  for (int n : reg.numbers()) {
    QDialog* d = reg.showModeless(n);
    // ASSERT ends the whole test at the first window that does not open, since the lines after it
    // use the pointer.
    ASSERT_NE(d, nullptr) << n;
    // The table row is used without a null check, which relies on each registered number having
    // one, as the first test verifies.
    EXPECT_EQ(d->objectName(), app::janela(n)->nomeObjeto()) << n;
    d->close();
    QApplication::processEvents();
  }
}

TEST_F(StartedMainWindow, EveryEnabledMenuEntryOpensItsWindow) {
  addCustomer(1, "ANA");
  onCustomer(1);
  auto& reg = app::WindowRegistry::instance();
  QString modal;
  // Modal dialogs are answered by this hook, which notes the name and returns 0, so the click
  // comes back without anyone at the screen.
  dlg.onModal = [&](QDialog* d) {
    modal = d->objectName();
    return 0;
  };
  int abertas = 0;
  for (const auto& e : app::menu::entradas()) {
    if (e.acao != Acao::Janela) continue;
    QAbstractButton* b = w->controle(QString::fromLatin1(e.controle));
    ASSERT_NE(b, nullptr) << e.controle;
    const bool existe = reg.has(e.janela);
    EXPECT_EQ(b->isEnabled(), existe) << e.controle;
    if (!existe) {
      EXPECT_EQ(b->toolTip(), QStringLiteral("Ainda não disponível")) << e.controle;
      continue;
    }
    const QString nome = app::janela(e.janela)->nomeObjeto();
    // Emptied for each entry, or the name left by an earlier modal window could be taken for this
    // one.
    modal.clear();
    dlg.clear();
    b->click();
    // A modeless window is still in the registry after the click. A modal one has already ended by
    // then, so openInstance gives null and the name noted by the hook is compared instead; any
    // messages shown are printed to explain a failure.
    QDialog* aberta = reg.openInstance(e.janela);
    if (aberta) {
      EXPECT_EQ(aberta->objectName(), nome) << e.controle;
      aberta->close();
      QApplication::processEvents();
    } else {
      EXPECT_EQ(modal, nome) << e.controle << " " << dlg.texts().join(QLatin1Char('|')).toStdString();
    }
    ++abertas;
  }
  // Entries without a window are skipped, so without this floor the test could pass having opened
  // nothing.
  EXPECT_GE(abertas, 25);
}

TEST_F(StartedMainWindow, PresetsAndModesFollowTheEntry) {
  addCustomer(1, "ANA");
  onCustomer(1);
  auto& reg = app::WindowRegistry::instance();
  QVariantMap seen;
  // The property is read inside the hook, while the dialog is certain to exist.
  dlg.onModal = [&](QDialog* d) {
    seen[QStringLiteral("modal")] = d->objectName();
    seen[QStringLiteral("NaoSai")] = d->property("NaoSai");
    return 0;
  };
  // product lookup: modeless from the menu bar, modal from "Consulta produtos"
  w->controle(QStringLiteral("SDBConPro"))->click();
  QDialog* d = reg.openInstance(33);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->property("PeloInicial").toInt(), 9);
  d->close();
  QApplication::processEvents();
  w->controle(QStringLiteral("SPBConPro"))->click();
  EXPECT_EQ(seen.value(QStringLiteral("modal")).toString(), QStringLiteral("RepForDet033"));
  EXPECT_EQ(seen.value(QStringLiteral("NaoSai")).toInt(), 9);
  // with no customer it refuses
  w->PesquisaCliente(QStringLiteral("ZZZ"));
  // The search for ZZZ matches no customer and leaves none current. Both records are emptied so
  // that what is found next comes from this click alone.
  seen.clear();
  dlg.clear();
  w->controle(QStringLiteral("SPBConPro"))->click();
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente")});
  // other entries open with an empty list: the remembered customer is 0
  w->sessao().CodCliGuarda = 7;
  w->controle(QStringLiteral("SpeedButton42"))->click();
  ASSERT_NE(reg.openInstance(13), nullptr);
  // The 7 stored before the click makes the 0 checked below meaningful: it must have been written
  // by the entry.
  EXPECT_EQ(reg.openInstance(13)->property("PodeMinimizar").toInt(), 1);
  EXPECT_EQ(w->sessao().CodCliGuarda, 0);
}

TEST_F(StartedMainWindow, AWindowAlreadyOpenIsRestoredOnceAndNeverOpenedTwice) {
  auto& reg = app::WindowRegistry::instance();
  QAbstractButton* b = w->controle(QStringLiteral("SpeedButton42"));  // carriers
  b->click();
  QDialog* first = reg.openInstance(13);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(dlg.texts().isEmpty());
  first->showMinimized();
  b->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Está minimizado - vou restaruar")});
  EXPECT_EQ(reg.openInstance(13), first);
  EXPECT_TRUE(first->isMaximized());
  b->click();  // maximised: nothing said, nothing new
  // The messages are not cleared between the clicks, so a size of 1 means the third click added
  // nothing to the one from the restore.
  EXPECT_EQ(dlg.texts().size(), 1);
  // openInstance returns a single pointer and could not reveal a second window, so the top-level
  // widgets are counted by name.
  int instances = 0;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->objectName() == QLatin1String("RepForDet013")) ++instances;
  EXPECT_EQ(instances, 1);
}

TEST_F(StartedMainWindow, AccessLevelsDecideTheCheckedEntries) {
  auto& reg = app::WindowRegistry::instance();
  // RESACE is the level under test: 1 refuses the checked window and leaves NegaAcesso at 1, 2
  // opens it and leaves 2. Window 49 is in the list of checked windows, window 12 is not.
  db::execute(main(), QStringLiteral("insert into USUSEN (CODUSU, NOME, RESACE) values (5, 'RITA', 1)"));
  w->sessao().CodUsu = 5;
  w->controle(QStringLiteral("SpeedButton44"))->click();  // users
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("ACESSO RESTRITO!!")});
  EXPECT_EQ(reg.openInstance(49), nullptr);
  EXPECT_EQ(w->sessao().NegaAcesso, 1);
  // an unchecked entry opens for the same user
  w->controle(QStringLiteral("SpeedButton41"))->click();
  EXPECT_NE(reg.openInstance(12), nullptr);
  // level 2 opens, with the level left for the window
  db::execute(main(), QStringLiteral("update USUSEN set RESACE = 2 where CODUSU = 5"));
  dlg.clear();
  // Only the database row has changed since the refusal, so the level has to be read again at each
  // click.
  w->controle(QStringLiteral("SpeedButton44"))->click();
  EXPECT_TRUE(dlg.texts().isEmpty());
  EXPECT_NE(reg.openInstance(49), nullptr);
  EXPECT_EQ(w->sessao().NegaAcesso, 2);
}

TEST_F(StartedMainWindow, HoverShowsOneMenuAndOneSidePanel) {
  // btn searches the bar alone, lbl the whole window, because the labels that open side panels lie
  // outside the bar.
  auto btn = [&](const char* n) { return w->PnlMenu->findChild<QWidget*>(QString::fromLatin1(n)); };
  auto lbl = [&](const char* n) { return w->findChild<QWidget*>(QString::fromLatin1(n)); };
  hover(btn("BtnCadastros"));
  EXPECT_EQ(visibleMenus(*w), QStringList{QStringLiteral("PnlMenuCadastro")});
  QWidget* cad = w->findChild<QWidget*>(QStringLiteral("PnlMenuCadastro"));
  EXPECT_EQ(cad->x(), btn("BtnCadastros")->mapTo(w.get(), QPoint(0, 0)).x());
  // QRect::bottom() is the last row inside the rectangle, so the menu starts one below it: a bar
  // at 0 with height 40 has bottom 39 and the menu begins at 40.
  EXPECT_EQ(cad->y(), w->PnlMenu->geometry().bottom() + 1);
  hover(lbl("LbPro"));
  EXPECT_EQ(visibleMenus(*w), (QStringList{QStringLiteral("PnlCadPro"), QStringLiteral("PnlMenuCadastro")}));
  hover(lbl("LbCli"));  // another group replaces the side panel
  EXPECT_EQ(visibleMenus(*w), (QStringList{QStringLiteral("PnlCadCli"), QStringLiteral("PnlMenuCadastro")}));
  // an entry's click leaves the menu open
  EXPECT_TRUE(w->controle(QStringLiteral("SpeedButton40"))->isVisible());
  hover(btn("BtnRelatorios"));
  EXPECT_EQ(visibleMenus(*w), QStringList{QStringLiteral("PnlMenuRelatorios")});
  hover(btn("SBPConPedDir"));  // an entry of the bar closes the menus
  EXPECT_TRUE(visibleMenus(*w).isEmpty());
  hover(btn("BtnConObj"));
  hover(w->DBGridCli);
  EXPECT_TRUE(visibleMenus(*w).isEmpty());
  hover(btn("BtnFuncoes"));
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key goes to the customer grid, so Escape must close the menu even when a widget outside it
  // receives the key. sendEvent delivers at once and does not take ownership, which allows an
  // event on the stack.
  QApplication::sendEvent(w->DBGridCli, &esc);
  EXPECT_TRUE(visibleMenus(*w).isEmpty());
}

TEST_F(StartedMainWindow, MenuPanelsHideWhatLiesUnderThemAndCloseWhenAnEntryRuns) {
  addCustomer(1, "ANA");
  // The list needs a row under the panels, or there would be nothing to show through.
  w->OrdenaListaClientes();
  auto btn = [&](const char* n) { return w->PnlMenu->findChild<QWidget*>(QString::fromLatin1(n)); };
  hover(btn("BtnRelatorios"));
  hover(w->findChild<QWidget*>(QStringLiteral("LBPedRel")));
  QWidget* menu = w->findChild<QWidget*>(QStringLiteral("PnlMenuRelatorios"));
  QWidget* lateral = w->findChild<QWidget*>(QStringLiteral("PnlMenuRelPed"));
  ASSERT_TRUE(menu->isVisible() && lateral->isVisible());
  // drawn over the list, no point of a panel shows the list's white
  // rows beneath
  const QImage tela = w->grab().toImage();
  for (QWidget* p : {menu, lateral}) {
    // The panel in window coordinates, less 8 pixels on each side to leave out its edge. A panel
    // 200 wide at x 100 is sampled from 108 to 288 in steps of 5.
    const QRect r = QRect(p->mapTo(w.get(), QPoint(0, 0)), p->size()).adjusted(8, 8, -8, -8);
    int branco = 0;
    for (int x = r.left(); x < r.right(); x += 5)
      for (int y = r.top(); y < r.bottom(); y += 5)
        if (tela.pixelColor(x, y) == Qt::white) ++branco;
    EXPECT_EQ(branco, 0) << p->objectName().toStdString() << ": the list shows through";
  }
  // an entry run closes the menu it was chosen in
  Registered reg{53};
  // An entry is enabled according to the registry, so the menu is refreshed once 53 is in it;
  // click() does nothing on a disabled button.
  w->atualizaMenu();
  w->controle(QStringLiteral("SPBPedEfePer"))->click();
  QApplication::processEvents();
  EXPECT_TRUE(visibleMenus(*w).isEmpty());
}

TEST_F(StartedMainWindow, TilesLightUpUnderTheMouseAndGoBackOverThePage) {
  // The tiles are on page 1, which must be showing for them to receive the mouse.
  w->Tela1->setCurrentIndex(1);
  QAbstractButton* tile = w->controle(QStringLiteral("OrdCar"));
  // The resting colour is read from the tile itself, so the test holds whatever colours the theme
  // uses.
  const QColor normal = tile->palette().color(QPalette::Button);
  hover(tile);
  EXPECT_NE(tile->palette().color(QPalette::Button), normal);
  hover(w->controle(QStringLiteral("EnvEma")));
  hover(w->Tela1->widget(1));  // the page between the tiles
  EXPECT_EQ(tile->palette().color(QPalette::Button), normal);
}

TEST_F(StartedMainWindow, OnASalespersonsInstallationOrdersAreNotSentToTheManufacturers) {
  Registered reg{7};
  w->atualizaMenu();
  w->sessao().SouPreposto = 1;
  // No customer exists yet, and still the salesperson's message appears and not the missing
  // customer one: that refusal comes first.
  for (const char* entrada : {"SDBEnvPedFab", "SpeedButton33"}) {
    dlg.clear();
    w->controle(QString::fromLatin1(entrada))->click();  // even with no customer
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral(
                               "Preposto não pode enviar pedidos para a empresa - Proposto enivará os pedidos para central...")})
        << entrada;
  }
  EXPECT_TRUE(reg.log.isEmpty());
  w->sessao().SouPreposto = 0;
  addCustomer(1, "ANA");
  onCustomer(1);
  w->controle(QStringLiteral("SDBEnvPedFab"))->click();
  // The same click now reaches window 7, which shows that the empty log above was due to
  // SouPreposto.
  EXPECT_EQ(reg.log.size(), 1);
}

TEST_F(StartedMainWindow, ReceivingCloudOrdersResetsThePollingAndRelocatesTheList) {
  Registered reg{48};
  w->atualizaMenu();
  addCustomer(1, "ANA");
  addCustomer(2, "BIA");
  onCustomer(2);
  // Interval and HaPed start at values other than the expected 15000 and 0, so both must be
  // written by the entry.
  w->Timer1->setInterval(60000);
  w->HaPed = 1;
  int opened = 0;
  dlg.onModal = [&](QDialog*) {
    ++opened;
    // Moving to customer 1 here makes the final check on 2 prove that the position is restored
    // after the window ends.
    w->RelocalizaCliente(1);  // the window moved the list
    return 0;
  };
  w->controle(QStringLiteral("SDBRecPedFAb"))->click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(w->Timer1->interval(), 15000);
  EXPECT_EQ(w->HaPed, 0);
  EXPECT_EQ(w->currentCustomerCode(), 2);
}

TEST_F(StartedMainWindow, TheCustomerSheetOpensModallyOnTheCurrentCustomer) {
  addCustomer(1, "ANA");
  addCustomer(2, "BIA");
  onCustomer(2);
  // -1 stands for "no dialog came": the hook overwrites it with the code received, and it is set
  // again before the refused click.
  int codPos = -1;
  dlg.onModal = [&](QDialog* d) {
    codPos = d->property("CodPos").toInt();
    return 0;
  };
  w->controle(QStringLiteral("SBFicTec"))->click();
  EXPECT_EQ(codPos, 2);
  EXPECT_EQ(w->currentCustomerCode(), 2);
  w->PesquisaCliente(QStringLiteral("ZZZ"));
  codPos = -1;
  dlg.clear();
  w->controle(QStringLiteral("SBFicTec"))->click();
  EXPECT_EQ(codPos, -1);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente")});
}

TEST_F(StartedMainWindow, ChangingTheFirmLoadsItsSettingsStringOnly) {
  auto& local = data::DataModule::instance()->local();
  // All 70 positions hold N, so the 1 in SouPreposto could not survive if it were read again from
  // this string.
  const QString par2 = QString(70, QLatin1Char('N'));
  db::Query q(local, QStringLiteral("insert into PARRAMETRO (CODIGO, PARAMETRO) values (2, :P)"));
  q.bind(QStringLiteral("P"), par2).exec();
  w->sessao().SouPreposto = 1;
  dlg.onModal = [&](QDialog* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("RepForDet161"));
    // The hook plays the user's choice in window 161 through the current session, and the checks
    // below read it back through the main window's.
    data::Session::current().CodUS = 2;  // the firm chosen
    return 0;
  };
  w->controle(QStringLiteral("SBMudRep"))->click();
  EXPECT_EQ(w->sessao().CodUS, 2);
  EXPECT_EQ(w->sessao().Par, par2);
  EXPECT_EQ(w->sessao().SouPreposto, 1);  // position 38 of the new string does not change it
}

TEST_F(StartedMainWindow, TheBarsAndEveryMenuFitTheSmallestScreen) {
  const QSize tela(1366, 768);
  // The allowances leave 1358 pixels of width and, further down, 728 of height for the bar and
  // menu together.
  EXPECT_LE(w->minimumSizeHint().width(), tela.width() - 8);
  for (const auto& m : app::menu::menus()) {
    w->mostraMenu(m.tag);
    auto* painel = w->findChild<QWidget*>(QString::fromLatin1(m.painel));
    QStringList laterais;
    for (const auto& g : m.grupos) laterais << QString::fromLatin1(g.painel);
    // A menu without groups gets one empty name, so the inner loop still measures it once, with no
    // side panel.
    if (laterais.isEmpty()) laterais << QString();
    for (const QString& l : laterais) {
      // The menu is measured again with each side panel showing, as its size may depend on which
      // one is open.
      if (!l.isEmpty()) w->mostraPainelLateral(l);
      EXPECT_LE(painel->width(), tela.width() - 8) << m.painel << " " << l.toStdString();
      EXPECT_LE(w->PnlMenu->height() + painel->height(), tela.height() - 40) << m.painel << " " << l.toStdString();
    }
  }
}

TEST_F(StartedMainWindow, TelemarketingOpensModallyOnTheCurrentCustomer) {
  addCustomer(1, "ANA");
  addCustomer(2, "BIA");
  onCustomer(2);
  QString janela, codcli;
  dlg.onModal = [&](QDialog* d) {
    janela = d->objectName();
    codcli = d->property("CODCLI").toString();
    // The entry has to return to customer 2 by itself afterwards.
    w->RelocalizaCliente(1);  // the sheet moved the list
    return 0;
  };
  w->controle(QStringLiteral("TelMar"))->click();
  EXPECT_EQ(janela, QStringLiteral("RepForDet141"));
  EXPECT_EQ(codcli, QStringLiteral("2"));
  EXPECT_EQ(w->currentCustomerCode(), 2);
}

TEST_F(StartedMainWindow, TheCompanyRegistryLookupAsksForTheCurrentCustomersNumber) {
  Registered reg{app::kConsultaCnpj};  // no web service asked here
  addCustomer(1, "ANA");
  db::execute(main(), QStringLiteral("update CLIENTE set CGC = '11.222.333/0001-81' where CODIGO = 1"));
  onCustomer(1);
  w->controle(QStringLiteral("SBConCnpj"))->click();
  QDialog* d = app::WindowRegistry::instance().openInstance(app::kConsultaCnpj);
  ASSERT_NE(d, nullptr);
  // The number arrives with its punctuation, just as stored in CGC.
  EXPECT_EQ(d->property("EditCnpj").toString(), QStringLiteral("11.222.333/0001-81"));
  // Closed before the second click, so that the null instance at the end can only mean the entry
  // refused.
  d->close();
  QApplication::processEvents();
  w->PesquisaCliente(QStringLiteral("ZZZ"));
  dlg.clear();
  w->controle(QStringLiteral("SBConCnpj"))->click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente")});
  EXPECT_EQ(app::WindowRegistry::instance().openInstance(app::kConsultaCnpj), nullptr);
}

TEST_F(StartedMainWindow, TheBackupTileEndsTheProgramOnlyAfterARestore) {
  QAbstractButton* tile = w->controle(QStringLiteral("CopiaDados"));
  ASSERT_TRUE(tile->isEnabled());
  const QString backup = app::janela(app::kCopiaDados)->nomeObjeto();
  // Captured by reference, so the one hook answers both runs: 0 as an ordinary backup, then 9 as a
  // restore.
  int fecha = 0;
  QStringList abertas;
  dlg.onModal = [&](QDialog* d) {
    abertas << d->objectName();
    // The result is left as a property on the dialog, from where it reaches the main window's
    // FechaBck.
    if (d->objectName() == backup) d->setProperty("FechaBck", fecha);
    else RepFor001()->NaoSair = 1;  // the exit reminder: "Não quero sair do sistema"
    return 0;
  };
  tile->click();
  EXPECT_EQ(abertas, QStringList{backup});
  EXPECT_TRUE(w->isVisible());
  // after a restore the program closes, the backup reminder not shown
  fecha = 9;
  abertas.clear();
  tile->click();
  EXPECT_EQ(w->FechaBck, 9);
  // The hook notes every modal dialog, so an exit reminder would have appeared here as a second
  // name.
  EXPECT_EQ(abertas, QStringList{backup});
  EXPECT_FALSE(w->isVisible());
  // The window has closed itself, so the test destroys it here and does not leave it to the
  // fixture.
  w.reset();
}
