// The yearly quota launches: the twelve months, a salesperson's share, what
// a launch replaces, and window 128 driven as the user does.
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <atomic>
#include <thread>


#include "Fixture.h"
#include "app/WindowRegistry.h"
#include "registry/maintenance/GradeEditavel.h"
#include "reports/cotas/JanelaLancamento.h"
#include "quotas/Lancamento.h"

using namespace reports::cotas;
using namespace quotas;
using namespace Qt::StringLiterals;

namespace {

class Lancamento : public testcotas::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    representada(5, QStringLiteral("FABRICA A"), QStringLiteral("A"));
    representada(6, QStringLiteral("FABRICA B"), QStringLiteral("B"));
  }
};

TEST_F(Lancamento, TwelveMonthsEndOnTheCalendarsLastDay) {
  struct Caso {
    int ano;
    int fimFevereiro;
  };
  for (const Caso c : {Caso{2024, 29}, Caso{2025, 28}, Caso{2100, 28}, Caso{2000, 29}}) {
    SCOPED_TRACE(c.ano);
    exec(main(), QStringLiteral("delete from COTREA"));
    lancaAno(main(), {5, -1, {}, c.ano});
    const auto r = rm().list("COTREA", {}, {QStringLiteral("ID")});
    ASSERT_EQ(r.size(), 12);
    EXPECT_EQ(r[0].toInt("ID"), 1);  // an empty table starts at 1
    EXPECT_EQ(r[11].toInt("ID"), 12);
    EXPECT_EQ(r[1].toDate("DATAFINAL"), QDate(c.ano, 2, c.fimFevereiro));
    EXPECT_EQ(r[3].toDate("DATAFINAL"), QDate(c.ano, 4, 30));
    EXPECT_EQ(r[11].toDate("DATAINICIAL"), QDate(c.ano, 12, 1));
    EXPECT_EQ(r[11].toDate("DATAFINAL"), QDate(c.ano, 12, 31));
  }
}

TEST_F(Lancamento, WholeManufacturerLaunchReplacesOnlyItsOwnRows) {
  cota(1, 5, QStringLiteral("VERAO"), QDate(2024, 3, 1), 10, 100);
  cota(2, 5, QString(), QDate(2024, 3, 1), 20, 200);
  cota(3, 5, QString(), QDate(2023, 3, 1), 30, 300);
  cota(4, 6, QString(), QDate(2024, 3, 1), 40, 400);
  EXPECT_EQ(existentes(main(), {5, -1, {}, 2024}), 1);
  EXPECT_EQ(existentes(main(), {5, -1, QStringLiteral("VERAO"), 2024}), 1);
  EXPECT_EQ(existentes(main(), {5, -1, QStringLiteral("INVERNO"), 2024}), 0);
  lancaAno(main(), {5, -1, {}, 2024});
  const QStringList c = cotas();
  ASSERT_EQ(c.size(), 4 - 1 + 12);
  EXPECT_EQ(c.mid(0, 3), (QStringList{u"5|VERAO|2024-03-01"_s, u"5||2023-03-01"_s, u"6||2024-03-01"_s}));
  EXPECT_EQ(c[3], u"5||2024-01-01"_s);
  // the new IDs follow the highest one
  EXPECT_EQ(rm().list("COTREA", {}, {QStringLiteral("ID")}).last().toInt("ID"), 16);
}

TEST_F(Lancamento, SalespersonShareKeepsFourDecimals) {
  EXPECT_DOUBLE_EQ(participacao(QStringLiteral("25")), 0.25);
  EXPECT_DOUBLE_EQ(participacao(QStringLiteral("33,333")), 0.3333);
  EXPECT_DOUBLE_EQ(participacao(QStringLiteral("abc")), 0.0);
  cota(1, 5, QString(), QDate(2024, 1, 1), 40, 1000);
  cota(2, 5, QStringLiteral("VERAO"), QDate(2024, 2, 1), 10, 100);
  cota(3, 5, QString(), QDate(2025, 1, 1), 99, 999);
  // without a collection every row of the year goes, as a row without one
  lancaVendedor(main(), {5, 7, {}, 2024}, participacao(QStringLiteral("25")));
  auto r = rm().list("COTREAVEN", {}, {QStringLiteral("ID")});
  ASSERT_EQ(r.size(), 2);
  EXPECT_DOUBLE_EQ(r[0].toDouble("COTAQTD"), 10);
  EXPECT_DOUBLE_EQ(r[0].toDouble("COTAVALOR"), 250);
  EXPECT_TRUE(r[1].isNull("COLECAO"));
  EXPECT_EQ(r[1].toInt("VEN"), 7);
  EXPECT_EQ(r[1].toDate("DATAFINAL"), QDate(2024, 2, 29));
  // one collection, another share: the salesperson's own rows replaced, the year's others kept
  lancaVendedor(main(), {5, 7, QStringLiteral("VERAO"), 2024}, participacao(QStringLiteral("33,333")));
  r = rm().list("COTREAVEN", {}, {QStringLiteral("ID")});
  ASSERT_EQ(r.size(), 3);
  EXPECT_DOUBLE_EQ(r[2].toDouble("COTAQTD"), 3.333);
  EXPECT_DOUBLE_EQ(r[2].toDouble("COTAVALOR"), 33.33);
  EXPECT_EQ(r[2].toText("COLECAO"), u"VERAO"_s);
}

// ------------------------------------------------------------ window 128

class Janela128 : public Lancamento {
 protected:
  void SetUp() override {
    Lancamento::SetUp();
    w = new TRepForDet128;
    clientes::abre(w);
  }
  void TearDown() override { delete w; }
  void cabecalho(const QString& rep, const QString& ano, const QString& colecao = {}) {
    w->CodigoRep->setText(rep);
    w->Ano->setText(ano);
    w->Colecao->setText(colecao);
  }
  TRepForDet128* w = nullptr;
};

TEST_F(Janela128, LaunchAsksBeforeReplacingAndOnlyYesReplaces) {
  cota(1, 5, QString(), QDate(2024, 1, 1), 40, 1000);
  cabecalho(u"5"_s, u"2024"_s);
  struct Caso {
    ui::Answer resposta;
    int linhas;
  };
  for (const Caso c : {Caso{ui::Answer::No, 1}, Caso{ui::Answer::Cancel, 1}, Caso{ui::Answer::Yes, 12}}) {
    dlg.clear();
    dlg.queue(int(c.resposta));
    w->LancaClick();
    EXPECT_TRUE(dlg.texts().contains(QStringLiteral("MOVIMENTO JA EXISTE - Elimina?")));
    EXPECT_EQ(rm().count("COTREA"), c.linhas);
    EXPECT_EQ(w->grade()->rowCount(), c.linhas);  // the existing months, or the new ones
  }
}

// The header typed, "Lança cota" pressed again and again without a
// collection: the second press finds the year stored ('' as the launch
// stores it, or null as older rows have it) and asks; No keeps the twelve
// months, Yes puts twelve new ones in their place, never twenty-four.
TEST_F(Janela128, ASecondLaunchOfTheYearAsksAndNeverDoublesIt) {
  for (const bool nulas : {false, true}) {
    SCOPED_TRACE(nulas);
    exec(main(), QStringLiteral("delete from COTREA"));
    dlg.clear();
    w->CodigoRep->setFocus();
    clientes::digita(w->CodigoRep, u"5"_s);
    clientes::tecla(w->CodigoRep, Qt::Key_Return);
    clientes::digita(w->Ano, u"2024"_s);
    clientes::tecla(w->Ano, Qt::Key_Return);
    clientes::tecla(w->Colecao, Qt::Key_Return);
    ASSERT_TRUE(w->Lanca->hasFocus());
    clientes::tecla(w->Lanca, Qt::Key_Return);
    clientes::processa();
    ASSERT_EQ(rm().count("COTREA"), 12);
    if (nulas) exec(main(), QStringLiteral("update COTREA set COLECAO = null"));
    for (const ui::Answer a : {ui::Answer::No, ui::Answer::Cancel, ui::Answer::Yes}) {
      dlg.clear();
      dlg.queue(int(a));
      w->Lanca->setFocus();
      clientes::tecla(w->Lanca, Qt::Key_Return);
      clientes::processa();
      EXPECT_EQ(dlg.texts(), QStringList{u"MOVIMENTO JA EXISTE - Elimina?"_s});
      EXPECT_EQ(rm().count("COTREA"), 12);
      EXPECT_EQ(w->grade()->rowCount(), 12);
    }
    w->CodigoRep->setText(QString());
    w->Ano->setText(QString());
  }
}

TEST_F(Janela128, LaunchRefusesABadYearOrNoManufacturer) {
  struct Caso {
    const char* rep;
    const char* ano;
    const char* mensagem;
  };
  for (const Caso c : {Caso{"0", "2024", "REPRESENTADA INVÁLIDA!!"}, Caso{"5", "24", "ANO INVÁLIDO!!!"},
                       Caso{"5", "", "ANO INVÁLIDO!!!"}, Caso{"9", "2024", "Registro Inexiste!"}}) {
    SCOPED_TRACE(c.mensagem);
    dlg.clear();
    cabecalho(QString::fromUtf8(c.rep), QString::fromUtf8(c.ano));
    w->LancaClick();
    EXPECT_TRUE(dlg.texts().contains(QString::fromUtf8(c.mensagem))) << dlg.texts().join(u'\n').toStdString();
    EXPECT_EQ(rm().count("COTREA"), 0);
  }
}

TEST_F(Janela128, GridTakesQuantityThenValueDownTheYear) {
  cabecalho(u"5"_s, u"2024"_s);
  w->LancaClick();
  ASSERT_EQ(w->grade()->rowCount(), 12);
  auto* g = w->DBGrid1;
  EXPECT_EQ(g->currentIndex(), w->grade()->index(0, 2));
  // a value typed, Enter: on to the next month's quantity, the row written
  w->grade()->setData(w->grade()->index(0, 2), QStringLiteral("40"), Qt::EditRole);
  clientes::tecla(g, Qt::Key_Return);
  EXPECT_EQ(g->currentIndex(), w->grade()->index(0, 3));
  w->grade()->setData(w->grade()->index(0, 3), QStringLiteral("1.234,5"), Qt::EditRole);
  clientes::tecla(g, Qt::Key_Return);
  EXPECT_EQ(g->currentIndex(), w->grade()->index(1, 2));
  const auto r = rm().read("COTREA", data::Where::eq("ID", 1));
  EXPECT_DOUBLE_EQ(r->toDouble("COTAQTD"), 40);
  EXPECT_DOUBLE_EQ(r->toDouble("COTAVALOR"), 1234.5);
  EXPECT_EQ(w->grade()->index(0, 3).data().toString(), u"1.234,50"_s) << "money with two decimals";
  // a date that is none is refused and the row keeps what it had
  dlg.clear();
  w->grade()->setData(w->grade()->index(1, 1), QStringLiteral("31/02/2024"), Qt::EditRole);
  clientes::tecla(g, Qt::Key_Return);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Data inválida!!")));
  EXPECT_EQ(rm().read("COTREA", data::Where::eq("ID", 2))->toDate("DATAFINAL"), QDate(2024, 2, 29));

  // typed as a user types, in the cell's own editor, and confirmed with
  // Enter: stored, on to the next cell, and no editor left to a grid that
  // no longer holds it (Qt's commitData/closeEditor warnings fail the test)
  const auto digitaNaCelula = [&](int linha, int coluna, const QString& texto) {
    g->setFocus();
    g->setCurrentIndex(w->grade()->index(linha, coluna));
    for (int i = 0; i < texto.size(); ++i)
      QTest::keyClicks(i == 0 ? static_cast<QWidget*>(g) : QApplication::focusWidget(), texto.mid(i, 1));
    ASSERT_NE(QApplication::focusWidget(), g) << "no editor";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    clientes::processa();
  };
  digitaNaCelula(2, 2, u"77"_s);
  EXPECT_EQ(g->currentIndex(), w->grade()->index(2, 3));
  digitaNaCelula(2, 3, u"500"_s);
  EXPECT_EQ(g->currentIndex(), w->grade()->index(3, 2));
  const auto m = rm().read("COTREA", data::Where::eq("ID", 3));
  EXPECT_DOUBLE_EQ(m->toDouble("COTAQTD"), 77);
  EXPECT_DOUBLE_EQ(m->toDouble("COTAVALOR"), 500);
  EXPECT_EQ(QApplication::focusWidget(), g);
}

TEST_F(Janela128, DeletingAMonthAsksNamingIt) {
  cota(1, 5, QStringLiteral("VERAO"), QDate(2024, 1, 1));
  cota(2, 5, QStringLiteral("VERAO"), QDate(2024, 2, 1));
  cabecalho(u"5"_s, u"2024"_s, u"VERAO"_s);
  // the launch answered No shows the months there are
  dlg.queue(int(ui::Answer::No));
  w->LancaClick();
  ASSERT_EQ(w->grade()->rowCount(), 2);
  w->DBGrid1->setCurrentIndex(w->grade()->index(1, 2));
  const QString pergunta = QStringLiteral("Elimina a cota de 01/02/2024 a 29/02/2024 (VERAO)?");
  for (ui::Answer a : {ui::Answer::No, ui::Answer::Cancel}) {
    dlg.clear();
    dlg.queue(int(a));
    w->Elimina->click();
    EXPECT_EQ(dlg.texts(), QStringList{pergunta});
    EXPECT_EQ(rm().count("COTREA"), 2);
  }
  dlg.clear();
  w->Elimina->click();
  EXPECT_EQ(dlg.texts(), (QStringList{pergunta, QStringLiteral("Registro Excluído")}));
  EXPECT_FALSE(rm().exists("COTREA", data::Where::eq("ID", 2)));
  EXPECT_TRUE(rm().exists("COTREA", data::Where::eq("ID", 1)));
}

TEST_F(Janela128, DeleteAllAsksNamingRowsAndYears) {
  cota(1, 5, QString(), QDate(2023, 1, 1));
  cota(2, 5, QStringLiteral("VERAO"), QDate(2024, 1, 1));
  cota(3, 6, QString(), QDate(2024, 1, 1));
  cabecalho(u"5"_s, u"2024"_s);
  dlg.clear();
  dlg.queue(int(ui::Answer::No));
  w->EliminaTodosClick();
  ASSERT_FALSE(dlg.records().isEmpty());
  EXPECT_TRUE(dlg.records().last().text.contains(QStringLiteral("Elimina 2 cota(s) de 2 ano(s)")));
  EXPECT_EQ(rm().count("COTREA"), 3);
  dlg.queue(int(ui::Answer::Yes));
  w->EliminaTodosClick();
  EXPECT_EQ(cotas(), QStringList{u"6||2024-01-01"_s});
}

TEST_F(Janela128, CollectionListOffersTheManufacturersAndTheCommonOnes) {
  exec(trans(), QStringLiteral("insert into LINHA (CODIGO, DESCRICAO, REPRESENTADA) values (1, 'VERAO', 5)"));
  exec(trans(), QStringLiteral("insert into LINHA (CODIGO, DESCRICAO, REPRESENTADA) values (2, 'GERAL', 0)"));
  exec(trans(), QStringLiteral("insert into LINHA (CODIGO, DESCRICAO, REPRESENTADA) values (3, 'OUTRA', 6)"));
  cabecalho(QString(), u"2024"_s);
  w->ListaColecoes();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Deve ser selecionado uma representada ")));
  EXPECT_FALSE(w->TelaCon->isVisible());
  cabecalho(u"5"_s, u"2024"_s);
  w->ListaColecoes();
  ASSERT_TRUE(w->TelaCon->isVisible());
  ASSERT_EQ(w->LBCON->count(), 2);
  w->LBCON->setCurrentRow(1);
  w->escolheColecao();
  EXPECT_EQ(w->Colecao->text(), u"GERAL"_s);
  EXPECT_FALSE(w->TelaCon->isVisible());
}

}  // namespace

namespace {

// Two workstations, each on connections of its own, launching two
// manufacturers' years at once: every row written, no ID shared.
TEST_F(Lancamento, TwoWorkstationsLaunchingAtOnceShareNoId) {
  data::DataModule& dm = inst.dm();
  std::atomic<int> falhas{0};
  auto lanca = [&](const QString& estacao, int rep) {
    try {
      db::Connection c(estacao, dm.main().driver());
      c.open(dm.main().database(), dm.password());
      for (int ano = 2020; ano < 2025; ++ano) lancaAno(c, {rep, -1, {}, ano});
    } catch (const db::Error& e) {
      ++falhas;
      qWarning() << e.text();
    }
  };
  std::thread a(lanca, u"estacaoA"_s, 5);
  std::thread b(lanca, u"estacaoB"_s, 6);
  a.join();
  b.join();
  EXPECT_EQ(falhas.load(), 0);
  EXPECT_EQ(rm().count("COTREA", data::Where::eq("REPRES", 5)), 60);
  EXPECT_EQ(rm().count("COTREA", data::Where::eq("REPRES", 6)), 60);
  EXPECT_EQ(rm().count("COTREA"), 120);  // the primary key: one row per ID
}

}  // namespace

// Without a collection typed the list holds the manufacturer's own months
// and those of each collection: a column says whose each row is.
TEST_F(Janela128, WithoutACollectionEachRowSaysItsCollection) {
  cota(1, 5, QString(), QDate(2024, 1, 1), 40, 1000);
  cota(2, 5, u"VERAO"_s, QDate(2024, 1, 1), 10, 300);
  cabecalho(u"5"_s, u"2024"_s);
  w->Ano->setFocus();
  clientes::tecla(w->Ano, Qt::Key_Return);
  auto* g = w->grade();
  ASSERT_EQ(g->rowCount(), 2);
  int coluna = -1;
  for (int c = 0; c < g->columnCount(); ++c)
    if (g->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == u"COLEÇÃO"_s) coluna = c;
  ASSERT_GE(coluna, 0);
  EXPECT_TRUE(g->index(0, coluna).data().toString().trimmed().isEmpty());
  EXPECT_EQ(g->index(1, coluna).data().toString(), u"VERAO"_s);
  EXPECT_FALSE(g->flags(g->index(1, coluna)) & Qt::ItemIsEditable);
}
