// The commission rule registries 064, 080 and 125: one row per key, a rule
// found for the typed keys loaded and changed, the tax entries numbered and
// kept one per pair, and the windows' refusals.
#include <QCheckBox>
#include <QTest>
#include <QLabel>
#include <QLineEdit>

#include "Fixture.h"
#include "billing/JanelasRegras.h"
#include "billing/RegrasComissao.h"
#include "platform/ui/DataGrid.h"
#include "catalogue/Fixture.h"

using catalogo_teste::mensagens;
using catalogo_teste::preenche;
using core::Money;
namespace regras = billing::regras;

namespace {

class RegrasComissao : public faturamento::Base {
 protected:
  template <class W>
  std::unique_ptr<W> janela() {
    auto w = std::make_unique<W>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    catalogo_teste::abre(w.get());
    return w;
  }
  static QStringList l(std::initializer_list<const char*> textos) {
    QStringList out;
    for (const char* t : textos) out << QString::fromUtf8(t);
    return out;
  }
  QStringList linhas(const char* sql) {
    QStringList out;
    db::Query q(dm().main(), QString::fromUtf8(sql));
    q.exec();
    while (q.next()) {
      QStringList campos;
      for (int i = 0; i < q.record().count(); ++i) campos << q.valueAt(i).toString();
      out << campos.join(QLatin1Char(' '));
    }
    return out;
  }
};

}  // namespace

TEST_F(RegrasComissao, PercentagesAsTyped) {
  const struct {
    const char* texto;
    std::optional<double> valor;
    const char* mostrado;
  } casos[] = {{"5", 5, "5,00"}, {"2,5", 2.5, "2,50"}, {"", 0, "0,00"}, {"0,12345", 0.1234, "0,12"},
               {"1,2,3", std::nullopt, nullptr}, {",", std::nullopt, nullptr}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const auto p = regras::percentual(QString::fromUtf8(c.texto));
    ASSERT_EQ(p.has_value(), c.valor.has_value());
    if (!p) continue;
    EXPECT_DOUBLE_EQ(p->toDouble(), *c.valor);
    EXPECT_EQ(regras::mostraPercentual(*p), QString::fromUtf8(c.mostrado));
  }
}

TEST_F(RegrasComissao, OneRowPerKeyAndTheTaxEntriesNumbered) {
  db::Connection& main = dm().main();
  EXPECT_FALSE(regras::gravaRegraRepresentada(main, {10, 3, 0, Money::fromInt(5), false}));
  EXPECT_TRUE(regras::gravaRegraRepresentada(main, {10, 3, 0, Money::fromInt(7), true}));
  regras::gravaRegraRepresentada(main, {10, 4, 0, Money::fromInt(1), false});
  EXPECT_EQ(linhas("select CODREP, CODVEN, PERCOM, CONCOM from VENREPCOM order by CODVEN"),
            l({"10 3 7 1", "10 4 1 0"}));

  // manufacturer 0: every manufacturer; a key of its own beside the manufacturer's
  regras::gravaRegraCliente(main, {0, 3, 1, Money::fromInt(4), false});
  regras::gravaRegraCliente(main, {10, 3, 1, Money::fromInt(6), false});
  EXPECT_TRUE(regras::gravaRegraCliente(main, {0, 3, 1, Money::fromDouble(4.5), true}));
  EXPECT_EQ(linhas("select CODVEN, CODREP, CODCLI, PERCOM, CONCOM from VENREPCLI order by CODREP"),
            l({"3 0 1 4.5 1", "3 10 1 6 0"}));
  regras::eliminaRegraCliente(main, 0, 3, 1);
  EXPECT_EQ(linhas("select CODREP from VENREPCLI"), l({"10"}));

  // the first tax entry of an empty table is 1; the same pair again changes it
  EXPECT_EQ(regras::gravaImposto(main, 10, 3, Money::fromInt(6), QString()), 1);
  EXPECT_EQ(regras::gravaImposto(main, 10, 3, Money::fromInt(8), QStringLiteral("ISS")), 1);
  EXPECT_EQ(regras::gravaImposto(main, 20, 3, Money::fromInt(2), QString()), 2);
  // two rows of one pair left by an older program: the last one is the pair's
  data::Records(main).insert("IMPREPVEN", {{"ID", 7}, {"CODREP", 20}, {"CODVEN", 3}, {"PERCENTUAL", 3.0}, {"DES", ".."}});
  EXPECT_EQ(regras::gravaImposto(main, 20, 3, Money::fromInt(4), QString()), 7);
  EXPECT_EQ(linhas("select ID, CODREP, PERCENTUAL, DES from IMPREPVEN order by ID"),
            l({"1 10 8 ISS", "2 20 2 ..", "7 20 4 .."}));
  EXPECT_DOUBLE_EQ(regras::impostoDe(main, 20, 3).toDouble(), 4);
  EXPECT_DOUBLE_EQ(regras::impostoDe(main, 30, 3).toDouble(), 0);
}

TEST_F(RegrasComissao, Window064LoadsTheRuleOfTheKeysAndChangesIt) {
  auto w = janela<TRepForDet064>();
  preenche(w->Rep, QStringLiteral("10"));
  EXPECT_EQ(w->LR->text(), QStringLiteral("CALCADOS SUL"));
  preenche(w->CodVen, QStringLiteral("3"));
  EXPECT_EQ(w->LV->text(), QStringLiteral("CARLOS"));
  preenche(w->Per, QStringLiteral("5"));
  EXPECT_EQ(w->Per->text(), QStringLiteral("5,00"));
  w->ConCom->setChecked(true);
  w->GravaClick();
  EXPECT_TRUE(w->CodVen->hasFocus());
  EXPECT_TRUE(w->CodVen->text().isEmpty());

  // the same keys again: the rule comes back and "GRAVA" changes it
  preenche(w->Rep, QStringLiteral("10"));
  preenche(w->CodVen, QStringLiteral("3"));
  EXPECT_EQ(w->Per->text(), QStringLiteral("5,00"));
  EXPECT_TRUE(w->ConCom->isChecked());
  dlg.clear();
  preenche(w->Per, QStringLiteral("7,,5"));
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Percentual inválido")});
  EXPECT_EQ(w->Per->text(), QStringLiteral("0"));
  preenche(w->Per, QStringLiteral("7,5"));
  w->GravaClick();
  EXPECT_EQ(linhas("select CODREP, CODVEN, PERCOM, CONCOM from VENREPCOM"), l({"10 3 7.5 1"}));

  // unknown salesperson; a code that is no number refuses the save
  dlg.clear();
  preenche(w->CodVen, QStringLiteral("99"));
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Registro Inexiste!")});
  w->CodVen->setText(QStringLiteral("x"));
  dlg.clear();
  w->GravaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Codigo Vendedor com erro!")});
  EXPECT_EQ(w->ErroGra, 1);

  // "ELIMINA REGISTRO" on the grid's row
  w->DBGrid1->first();
  dlg.clear();
  w->EliminaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Registro Excluído")});
  EXPECT_TRUE(linhas("select CODREP from VENREPCOM").isEmpty());
}

TEST_F(RegrasComissao, Window080RulesForEveryManufacturer) {
  auto w = janela<TRepForDet080>();
  preenche(w->Rep, QStringLiteral("0"));
  preenche(w->Ven, QStringLiteral("3"));
  preenche(w->Cli, QStringLiteral("1"));
  EXPECT_EQ(w->LC->text(), QStringLiteral("LOJA AZUL"));
  preenche(w->Per, QStringLiteral("4"));
  w->BitBtn2Click();
  EXPECT_TRUE(w->Cli->hasFocus());
  // the next customer of the same keys; an empty customer refuses
  w->Cli->clear();
  w->BitBtn2Click();
  EXPECT_EQ(w->ErroGra, 1);
  EXPECT_EQ(linhas("select CODVEN, CODREP, CODCLI, PERCOM from VENREPCLI"), l({"3 0 1 4"}));

  // listed under 0, not loaded by a click (its manufacturer is 0)
  preenche(w->Rep, QStringLiteral("0"));
  ASSERT_EQ(w->DBGrid1->rows()->rowCount(), 1);
  w->DBGrid1->first();
  w->Per->setText(QStringLiteral("9,00"));
  w->SpeedButton1->click();
  EXPECT_TRUE(w->Cli->text().isEmpty());
  EXPECT_EQ(w->Per->text(), QStringLiteral("9,00"));

  // typed keys of an existing rule load it
  preenche(w->Rep, QStringLiteral("0"));
  preenche(w->Ven, QStringLiteral("3"));
  preenche(w->Cli, QStringLiteral("1"));
  EXPECT_EQ(w->Per->text(), QStringLiteral("4,00"));
}

TEST_F(RegrasComissao, Window125ARefusedSaveThenTheSameEntry) {
  auto w = janela<TRepForDet125>();
  preenche(w->CodRep, QStringLiteral("10"));
  preenche(w->CodVen, QString());
  preenche(w->PerImp, QStringLiteral("6"));
  w->GRAVAClick();
  EXPECT_EQ(w->ErroGra, 1);
  EXPECT_TRUE(w->Des->hasFocus());
  w->CodVen->setText(QStringLiteral("3"));
  w->GRAVAClick();
  EXPECT_EQ(w->ErroGra, 0);
  EXPECT_TRUE(w->CodRep->hasFocus());
  EXPECT_TRUE(w->CodRep->text().isEmpty());
  preenche(w->CodRep, QStringLiteral("10"));
  preenche(w->CodVen, QStringLiteral("3"));
  preenche(w->PerImp, QStringLiteral("8"));
  w->GRAVAClick();
  EXPECT_EQ(linhas("select ID, CODREP, CODVEN, PERCENTUAL, DES from IMPREPVEN"), l({"1 10 3 8 .."}));
}

// Enter in 125's empty manufacturer or salesperson opens its lookup as F2
// does, the choice taken and the next field reached; nothing chosen leaves
// the field empty where it was.
TEST_F(RegrasComissao, Window125EnterInAnEmptyCodeOpensItsLookup) {
  auto w = janela<TRepForDet125>();
  QStringList janelas;
  int escolha = 0;
  dlg.onModal = [&](QDialog* d) {
    janelas << d->objectName();
    d->show();
    auto* g = d->findChild<ui::DataGrid*>();
    if (g && escolha != 0) g->locate(QStringLiteral("CODIGO"), escolha);
    if (g && escolha == 0) QTest::keyClick(g, Qt::Key_Escape);  // Esc chooses nothing
    d->close();
    return 0;
  };
  w->CodRep->setFocus();
  catalogo_teste::processa();
  escolha = 10;
  catalogo_teste::tecla(w->CodRep, Qt::Key_Return);
  catalogo_teste::processa();
  EXPECT_EQ(janelas, QStringList{QStringLiteral("RepForDet023")});
  EXPECT_EQ(w->CodRep->text(), QStringLiteral("10"));
  EXPECT_FALSE(w->LR->text().isEmpty());
  // (the window the lookup closed over holds the focus)
  ASSERT_EQ(w->focusWidget(), w->CodVen) << mensagens(dlg).join(QLatin1Char('|')).toStdString();
  QApplication::setActiveWindow(w.get());
  catalogo_teste::processa();
  escolha = 3;
  catalogo_teste::tecla(w->CodVen, Qt::Key_Return);
  catalogo_teste::processa();
  EXPECT_EQ(janelas.last(), QStringLiteral("RepForDet009"));
  EXPECT_EQ(w->CodVen->text(), QStringLiteral("3"));
  EXPECT_EQ(w->focusWidget(), w->PerImp);
  QApplication::setActiveWindow(w.get());
  // no choice: the salesperson's field as it was, the focus there
  w->CodVen->setFocus();
  catalogo_teste::processa();
  w->CodVen->clear();
  escolha = 0;
  catalogo_teste::tecla(w->CodVen, Qt::Key_Return);
  catalogo_teste::processa();
  EXPECT_EQ(janelas.size(), 3);
  EXPECT_TRUE(w->CodVen->text().isEmpty());
  EXPECT_EQ(w->focusWidget(), w->CodVen);
}
