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
  const auto lida = [](const std::optional<data::Row>& r) { return data::AsLoaded{r.value(), {}}; };
  using data::SaveOutcome;
  EXPECT_EQ(regras::gravaRegraRepresentada(main, {10, 3, 0, Money::fromInt(5), false}), SaveOutcome::Saved);
  EXPECT_EQ(regras::gravaRegraRepresentada(main, {10, 3, 0, Money::fromInt(7), true},
                                           lida(regras::regraRepresentada(main, 10, 3))),
            SaveOutcome::Saved);
  regras::gravaRegraRepresentada(main, {10, 4, 0, Money::fromInt(1), false});
  EXPECT_EQ(linhas("select CODREP, CODVEN, PERCOM, CONCOM from VENREPCOM order by CODVEN"),
            l({"10 3 7 1", "10 4 1 0"}));

  // manufacturer 0: every manufacturer; a key of its own beside the manufacturer's
  regras::gravaRegraCliente(main, {0, 3, 1, Money::fromInt(4), false});
  regras::gravaRegraCliente(main, {10, 3, 1, Money::fromInt(6), false});
  EXPECT_EQ(regras::gravaRegraCliente(main, {0, 3, 1, Money::fromDouble(4.5), true},
                                      lida(regras::regraCliente(main, 0, 3, 1))),
            SaveOutcome::Saved);
  EXPECT_EQ(linhas("select CODVEN, CODREP, CODCLI, PERCOM, CONCOM from VENREPCLI order by CODREP"),
            l({"3 0 1 4.5 1", "3 10 1 6 0"}));
  regras::eliminaRegraCliente(main, 0, 3, 1);
  EXPECT_EQ(linhas("select CODREP from VENREPCLI"), l({"10"}));

  // the first tax entry of an empty table is 1; the same pair again changes it
  int id = 0;
  regras::gravaImposto(main, 10, 3, Money::fromInt(6), QString(), {}, &id);
  EXPECT_EQ(id, 1);
  regras::gravaImposto(main, 10, 3, Money::fromInt(8), QStringLiteral("ISS"), lida(regras::ultimoImposto(main, 10, 3)),
                       &id);
  EXPECT_EQ(id, 1);
  regras::gravaImposto(main, 20, 3, Money::fromInt(2), QString(), {}, &id);
  EXPECT_EQ(id, 2);
  // two rows of one pair left by an older program: the last one is the pair's
  data::Records(main).insert("IMPREPVEN", {{"ID", 7}, {"CODREP", 20}, {"CODVEN", 3}, {"PERCENTUAL", 3.0}, {"DES", ".."}});
  regras::gravaImposto(main, 20, 3, Money::fromInt(4), QString(), lida(regras::ultimoImposto(main, 20, 3)), &id);
  EXPECT_EQ(id, 7);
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

// One rule at two desks, through each of the three windows (every window on
// connections of its own): a field changed at one stays whatever the other
// saves; the percentage changed at both is refused at the later save with
// the rule shown as stored; a rule deleted at one is said to be so at the
// other, which stores nothing; and a rule the other desk added while this
// one typed a new one is not overwritten.
TEST_F(RegrasComissao, ARuleSavedAtTwoDesksKeepsEachDesksFieldAndRefusesTheSameOne) {
  using W = app::RegistroPorRepresentadaForm;
  const QString kAlterado = QStringLiteral("OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE FOI RECARREGADO");
  const QString kExcluido = QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTE CADASTRO - NADA FOI GRAVADO");
  struct Caso {
    const char* janela;
    std::function<std::unique_ptr<W>()> abre;
    std::function<void(W&)> chaves;  // the keys typed: the rule loaded
    const char* per;                  // the percentage's field
    // the other field: changed at one desk, and typed as shown at the other
    std::function<void(W&)> mudaOutro, repoeOutro;
    const char* grava;
    const char* tabela;
    const char* chave;  // of the rule, in SQL
    const char* percentual;  // the percentage's column
    const char* outro;       // the other field's column and its value once changed
    const char* mudado;
    const char* semear;
  };
  const auto campo = [](W& w, const char* nome) { return w.findChild<QLineEdit*>(QString::fromLatin1(nome)); };
  const auto marca = [](W& w) {
    auto* c = w.findChild<QCheckBox*>(QStringLiteral("ConCom"));
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
  };
  const Caso casos[] = {
      {"064", [this] { return std::unique_ptr<W>(janela<TRepForDet064>()); },
       [&](W& w) {
         preenche(campo(w, "Rep"), QStringLiteral("10"));
         preenche(campo(w, "CodVen"), QStringLiteral("3"));
       },
       "Per", marca, [](W&) {}, "Grava", "VENREPCOM", "CODREP = 10 and CODVEN = 3", "PERCOM", "CONCOM", "1",
       "insert into VENREPCOM values (10, 3, 5, 0)"},
      {"080", [this] { return std::unique_ptr<W>(janela<TRepForDet080>()); },
       [&](W& w) {
         preenche(campo(w, "Rep"), QStringLiteral("10"));
         preenche(campo(w, "Ven"), QStringLiteral("3"));
         preenche(campo(w, "Cli"), QStringLiteral("1"));
       },
       "Per", marca, [](W&) {}, "BitBtn2", "VENREPCLI", "CODVEN = 3 and CODREP = 10 and CODCLI = 1", "PERCOM", "CONCOM", "1",
       "insert into VENREPCLI values (3, 10, 1, 5, 0)"},
      // 125 shows the pair's entry in its grid, its fields empty: what is
      // typed as the grid shows it is no change
      {"125", [this] { return std::unique_ptr<W>(janela<TRepForDet125>()); },
       [&](W& w) {
         preenche(campo(w, "CodRep"), QStringLiteral("10"));
         preenche(campo(w, "CodVen"), QStringLiteral("3"));
       },
       "PerImp", [&](W& w) { campo(w, "Des")->setText(QStringLiteral("ISS 2")); },
       [&](W& w) { campo(w, "Des")->setText(QStringLiteral("ISS")); }, "GRAVA", "IMPREPVEN", "CODREP = 10 and CODVEN = 3",
       "PERCENTUAL", "DES", "ISS 2", "insert into IMPREPVEN values (1, 10, 3, 5, 'ISS')"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.janela);
    db::execute(dm().main(), QStringLiteral("delete from %1").arg(QLatin1String(c.tabela)));
    db::execute(dm().main(), QString::fromLatin1(c.semear));
    const auto guardado = [&](const char* coluna) {
      return linhas(QStringLiteral("select %1 from %2 where %3")
                        .arg(QLatin1String(coluna), QLatin1String(c.tabela), QLatin1String(c.chave))
                        .toUtf8()
                        .constData());
    };
    testsupport::OutraEstacao outra(inst);
    auto e1 = c.abre();
    std::unique_ptr<W> e2;
    const auto naOutra = [&](const std::function<void()>& f) {
      testsupport::VezDe vez(outra);
      QApplication::setActiveWindow(e2.get());
      f();
      catalogo_teste::processa();
    };
    const auto naPrimeira = [&](const std::function<void()>& f) {
      QApplication::setActiveWindow(e1.get());
      f();
      catalogo_teste::processa();
    };
    naOutra([&] { e2 = c.abre(); });
    const auto grava = [&](W& w) {
      QTest::mouseClick(w.findChild<QPushButton*>(QString::fromLatin1(c.grava)), Qt::LeftButton);
    };
    const auto per = [&](W& w, const char* t) { preenche(campo(w, c.per), QString::fromUtf8(t)); };

    // the other field at one desk, the percentage at the other (loaded before)
    naPrimeira([&] { c.chaves(*e1); });
    naOutra([&] { c.chaves(*e2); });
    naPrimeira([&] {
      c.mudaOutro(*e1);
      per(*e1, "5");
      grava(*e1);
    });
    dlg.clear();
    naOutra([&] {
      c.repoeOutro(*e2);
      per(*e2, "7");
      grava(*e2);
    });
    EXPECT_TRUE(mensagens(dlg).isEmpty()) << mensagens(dlg).join(u'|').toStdString();
    EXPECT_EQ(guardado(c.outro), l({c.mudado}));
    EXPECT_EQ(guardado(c.percentual), l({"7"}));

    // the percentage at both: the later save is refused, the rule shown as stored
    naPrimeira([&] { c.chaves(*e1); });
    naOutra([&] { c.chaves(*e2); });
    naPrimeira([&] {
      c.repoeOutro(*e1);
      c.mudaOutro(*e1);
      per(*e1, "8");
      grava(*e1);
    });
    dlg.clear();
    naOutra([&] {
      c.mudaOutro(*e2);
      per(*e2, "9");
      grava(*e2);
    });
    EXPECT_EQ(mensagens(dlg), QStringList{kAlterado});
    EXPECT_EQ(guardado(c.percentual), l({"8"}));
    EXPECT_EQ(campo(*e2, c.per)->text(), QStringLiteral("8,00"));

    // deleted at one desk: the other's save says so and stores nothing
    naOutra([&] { per(*e2, "6"); });
    db::execute(dm().main(), QStringLiteral("delete from %1").arg(QLatin1String(c.tabela)));
    dlg.clear();
    naOutra([&] { grava(*e2); });
    EXPECT_EQ(mensagens(dlg), QStringList{kExcluido});
    EXPECT_TRUE(guardado(c.outro).isEmpty());

    // a new rule at both: the one added first stays, the other told so
    naPrimeira([&] { c.chaves(*e1); });
    naOutra([&] { c.chaves(*e2); });
    naPrimeira([&] {
      per(*e1, "4");
      grava(*e1);
    });
    dlg.clear();
    naOutra([&] {
      per(*e2, "3");
      grava(*e2);
    });
    EXPECT_EQ(mensagens(dlg), QStringList{kAlterado});
    EXPECT_EQ(guardado(c.percentual), l({"4"}));
    EXPECT_EQ(campo(*e2, c.per)->text(), QStringLiteral("4,00"));
    naOutra([&] { e2.reset(); });
  }
}
