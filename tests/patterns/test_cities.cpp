// The city registry 018 and the cities from postal codes 168.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Helpers.h"
#include "registry/cities/Cidades.h"
#include "registry/cities/RepIteDet018.h"
#include "registry/cities/RepIteDet168.h"
#include "support/TestEnv.h"

using namespace patterns;

namespace {

// Covers the city registry window, the window that fills and empties the city table, and
// montaPelaUf, which adds the cities of a state from the postal codes. Tests seed regions, cities
// and postal codes by SQL, act through keys or direct calls, and mostly compare the whole CIDADE
// table as a list of Cidade values. dlg records the messages and answers the questions, and its
// onModal plays the user in the region lookup.
struct Cidade {
  int codigo;
  QString nome, estado;
  int codreg;
  // Compares all four fields, so a list comparison also catches a changed state or region and not
  // only a missing city.
  bool operator==(const Cidade& o) const {
    return codigo == o.codigo && nome == o.nome && estado == o.estado && codreg == o.codreg;
  }
};

class Cities : public ::testing::Test {
 protected:
  void SetUp() override { inst.dm(); }
  db::Connection& trans() { return inst.dm().trans(); }
  void exec(const QString& sql) { db::execute(trans(), sql); }
  void cep(const char* codigo, const char* cidade, const char* uf) {
    db::Query q(trans(), QStringLiteral("insert into CEPPELM (CEP, CIDADE, UF) values (:C, :N, :U)"));
    q.bind(QStringLiteral("C"), QString::fromUtf8(codigo))
        .bind(QStringLiteral("N"), QString::fromUtf8(cidade))
        .bind(QStringLiteral("U"), QString::fromUtf8(uf))
        .exec();
  }
  QList<Cidade> cidades() {
    QList<Cidade> out;
    db::Query q(trans(), QStringLiteral("select * from CIDADE order by CODIGO"));
    q.exec();
    // A CODREG without a value is read as -1 and so cannot pass for region 0, which some tests
    // expect to find stored.
    while (q.next())
      out.push_back({q.toInt(QStringLiteral("CODIGO")), q.toText(QStringLiteral("NOME")),
                     q.toText(QStringLiteral("ESTADO")), q.toInt(QStringLiteral("CODREG"), -1)});
    return out;
  }
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
};

// The region lookup closed on the region of a code (0: on an empty list).
std::function<int(QDialog*)> escolheRegiao(int codigo) {
  return [codigo](QDialog* d) {
    // Remembered before the lookup is shown, because showing it can change the active window.
    QWidget* opener = QApplication::activeWindow();
    d->show();
    auto* g = d->findChild<ui::DataGrid*>(QStringLiteral("DBGridReg"));
    // No region contains QQQ, so the grid is empty and closing the lookup leaves nothing chosen.
    if (codigo == 0) digita(g, QStringLiteral("QQQ"));
    else g->locate(QStringLiteral("CODIGO"), codigo);
    d->close();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(opener);  // as the window system does when a modal closes
    return 0;
  };
}

}  // namespace

TEST_F(Cities, TheRegionFieldChecksItsCodeAndOpensTheLookupWhenEmpty) {
  exec(QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (4, 'SERRA')"));
  TRepForDet018 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  abre(&w);
  w.Codigo->setFocus();
  // Enter on the empty code starts a new record; INC in the field shows it.
  tecla(w.Codigo, Qt::Key_Return);
  processa();
  EXPECT_EQ(w.Codigo->text(), QStringLiteral("INC"));
  digita(w.Nome, QStringLiteral("gramado"));
  tecla(w.Nome, Qt::Key_Return);
  digita(w.Estado, QStringLiteral("rs"));
  tecla(w.Estado, Qt::Key_Return);
  EXPECT_TRUE(w.CodReg->hasFocus());

  // an unknown region: the message, and the focus stays
  digita(w.CodReg, QStringLiteral("9"));
  tecla(w.CodReg, Qt::Key_Return);
  processa();
  // The exact list also shows that no lookup was opened: a code that is typed but unknown gets a
  // message only.
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Registro Inexiste")});
  EXPECT_TRUE(w.CodReg->hasFocus());

  // empty: the lookup first
  w.CodReg->clear();
  // Set only now, since the lookup is expected just for the empty field. It closes on region 4,
  // whose code and name must both reach the window.
  dlg.onModal = escolheRegiao(4);
  tecla(w.CodReg, Qt::Key_Return);
  processa();
  EXPECT_EQ(w.CodReg->text(), QStringLiteral("4"));
  EXPECT_EQ(w.LR->text(), QStringLiteral("SERRA"));
  EXPECT_TRUE(w.Grava->hasFocus());
  w.GravaClick();
  // Name and state were typed in small letters and are stored in capitals; the first city of an
  // empty table gets code 1.
  EXPECT_EQ(cidades(), (QList<Cidade>{{1, QStringLiteral("GRAMADO"), QStringLiteral("RS"), 4}}));

  // loaded again: the region's name beside its code
  w.Codigo->setFocus();
  digita(w.Codigo, QStringLiteral("1"));
  tecla(w.Codigo, Qt::Key_Return);
  processa();
  EXPECT_EQ(w.CodRegInt, 4);
  EXPECT_EQ(w.LR->text(), QStringLiteral("SERRA"));
}

TEST_F(Cities, ARegionLookupWithoutAChoiceStoresRegionZero) {
  TRepForDet018 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  abre(&w);
  w.Codigo->setFocus();
  tecla(w.Codigo, Qt::Key_Return);
  processa();
  w.Nome->setText(QStringLiteral("CANELA"));
  w.CodReg->setFocus();
  dlg.onModal = escolheRegiao(0);
  tecla(w.SpeedButton7, Qt::Key_Space);  // the "F2" button
  EXPECT_EQ(w.CodReg->text(), QStringLiteral("0"));
  w.GravaClick();
  // No state was entered, and an unfilled text is stored as "..". The region is a plain 0, not
  // null.
  EXPECT_EQ(cidades(), (QList<Cidade>{{1, QStringLiteral("CANELA"), QStringLiteral(".."), 0}}));
}

TEST_F(Cities, TypingANameNarrowsTheGrid) {
  exec(QStringLiteral("insert into CIDADE values (1, 'CAMPINAS', 'SP', 0)"));
  exec(QStringLiteral("insert into CIDADE values (2, 'CAMPO GRANDE', 'MS', 0)"));
  exec(QStringLiteral("insert into CIDADE values (3, 'SANTOS', 'SP', 0)"));
  TRepForDet018 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  abre(&w);
  EXPECT_EQ(w.DBGrid1->rows()->rowCount(), 3);
  // The name is typed into a new record, not into a loaded city.
  w.Codigo->setFocus();
  tecla(w.Codigo, Qt::Key_Return);
  processa();
  // CAMPINAS and CAMPO GRANDE both contain "camp"; the next letter makes it "campi" and leaves
  // only the first.
  digita(w.Nome, QStringLiteral("camp"));
  EXPECT_EQ(w.DBGrid1->rows()->rowCount(), 2);
  digita(w.Nome, QStringLiteral("i"));
  EXPECT_EQ(w.DBGrid1->rows()->rowCount(), 1);
  EXPECT_EQ(w.DBGrid1->currentValue(QStringLiteral("NOME")).toString(), QStringLiteral("CAMPINAS"));
}

TEST_F(Cities, AStateAddsOnlyTheCitiesNotYetRegisteredInIt) {
  exec(QStringLiteral("insert into CIDADE values (5, 'CAMPINAS', 'SP', 0)"));
  exec(QStringLiteral("insert into CIDADE values (9, 'SANTA RITA', 'PB', 0)"));  // same name, other state
  cep("13010-000", "CAMPINAS", "SP");
  cep("13660-000", "SANTA RITA", "SP");
  cep("01001-000", "SÃO PAULO", "SP");
  cep("01002-000", "SÃO PAULO", "SP");
  cep("13400-000", "PIRACICABA", "SP");
  cep("20000-000", "RIO DE JANEIRO", "RJ");
  // Six postal codes give three new cities. CAMPINAS is already registered in SP, the two codes of
  // SÃO PAULO count as one city, and RIO DE JANEIRO is in another state. SANTA RITA is added
  // although PB has one, because name and state together decide.
  EXPECT_EQ(registry::cidades::montaPelaUf(trans(), QStringLiteral("SP")), 3);
  const auto all = cidades();
  ASSERT_EQ(all.size(), 5);
  QStringList novas;
  // The list is ordered by code, so the first two are the seeded 5 and 9 and the rest are new,
  // with codes from 10 on. Their names are collected and sorted, since the order of adding is not
  // fixed here.
  for (const auto& c : all.mid(2)) {
    EXPECT_GT(c.codigo, 9);
    EXPECT_EQ(c.estado, QStringLiteral("SP"));
    EXPECT_EQ(c.codreg, 0);
    novas << c.nome;
  }
  novas.sort();
  EXPECT_EQ(novas, (QStringList{QStringLiteral("PIRACICABA"), QStringLiteral("SANTA RITA"), QStringLiteral("SÃO PAULO")}));
  // New codes follow one another without a gap.
  EXPECT_EQ(all[2].codigo + 1, all[3].codigo);
  // again: nothing more; a state without postal codes: nothing
  EXPECT_EQ(registry::cidades::montaPelaUf(trans(), QStringLiteral("SP")), 0);
  EXPECT_EQ(registry::cidades::montaPelaUf(trans(), QStringLiteral("AC")), 0);
  // a state typed with a quote is only a value
  EXPECT_EQ(registry::cidades::montaPelaUf(trans(), QStringLiteral("S' or '1'='1")), 0);
  EXPECT_EQ(cidades().size(), 5);
}

TEST_F(Cities, AStateThatCannotBeAddedWholeAddsNothing) {
  exec(QStringLiteral("insert into CIDADE values (5, 'CAMPINAS', 'SP', 0)"));
  // Makes the database itself refuse one of the two cities, so that the failure comes in the
  // middle of the work.
  exec(QStringLiteral("alter table CIDADE add constraint SEM_PIRACICABA check (NOME <> 'PIRACICABA')"));
  cep("01001-000", "SÃO PAULO", "SP");  // read first: added, then taken back
  cep("13400-000", "PIRACICABA", "SP");
  EXPECT_THROW(registry::cidades::montaPelaUf(trans(), QStringLiteral("SP")), db::Error);
  // Only the seeded city is left. A fill that kept what it had added before the error would show
  // SÃO PAULO as well.
  EXPECT_EQ(cidades(), (QList<Cidade>{{5, QStringLiteral("CAMPINAS"), QStringLiteral("SP"), 0}}));
}

TEST_F(Cities, TheWindowFillsAStateAndDeletesEverythingOnYes) {
  // The UF of this row is what the state box offers when the window is used.
  exec(QStringLiteral("insert into USUARIO (CODIGO, UF) values (1, 'PR')"));
  exec(QStringLiteral("insert into CIDADE values (7, 'CURITIBA', 'SC', 0)"));  // the name in another state
  cep("80010-000", "CURITIBA", "PR");
  TRepForDet168 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  abre(&w);
  w.Uf->setFocus();
  processa();
  EXPECT_EQ(w.Uf->currentText(), QStringLiteral("PR"));  // the firm's state
  w.MontaCepClick();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("PROCESSO EFEFITIVADO COM SUCESSO!!!")});
  // The new city gets the highest code plus one, 7 + 1 = 8, and the one in SC stays untouched.
  EXPECT_EQ(cidades(), (QList<Cidade>{{7, QStringLiteral("CURITIBA"), QStringLiteral("SC"), 0},
                                      {8, QStringLiteral("CURITIBA"), QStringLiteral("PR"), 0}}));
  // The button must be usable again after the run, for the next state.
  EXPECT_TRUE(w.MontaCep->isEnabled());

  dlg.clear();
  dlg.queue(int(ui::Answer::No));
  w.SpeedButton1Click();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Elimina todos os  Registro?")});
  EXPECT_EQ(cidades().size(), 2);
  dlg.clear();
  dlg.queue(int(ui::Answer::Yes));
  w.SpeedButton1Click();
  EXPECT_TRUE(cidades().isEmpty());
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("TODOS OS REGISTROS DA TABELA FORAM ELIMINADOS COM SUCESSO!!!"));
}

TEST_F(Cities, DeletingEveryCityKeepsTheOnesCustomersAreIn) {
  // two cities of the same name: the customer is in one of them
  exec(QStringLiteral("insert into CIDADE (CODIGO, NOME, ESTADO, CODREG) values (1, 'CURITIBA', 'PR', 0)"));
  exec(QStringLiteral("insert into CIDADE (CODIGO, NOME, ESTADO, CODREG) values (2, 'CURITIBA', 'PR', 0)"));
  exec(QStringLiteral("insert into CIDADE (CODIGO, NOME, ESTADO, CODREG) values (3, 'CURITIBA', 'SC', 0)"));
  // A customer holds the name and state of his city and not its code, so either CURITIBA of PR
  // serves him.
  db::execute(inst.dm().main(), QStringLiteral("insert into CLIENTE (CODIGO, CIDADE, UF) values (1, 'CURITIBA', 'PR')"));
  TRepForDet168 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  abre(&w);
  dlg.queue(int(ui::Answer::Yes));
  w.SpeedButton1Click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("1 CIDADE(S) NÃO PUDERAM SER ELIMINADAS"));
  // City 1 can go because city 2 still has the customer's name and state; city 2 is then the last
  // such one and stays. City 3 has the same name but lies in SC, where there is no customer, so it
  // goes too. That leaves the one city the message counts.
  EXPECT_EQ(cidades(), (QList<Cidade>{{2, QStringLiteral("CURITIBA"), QStringLiteral("PR"), 0}}));
}
