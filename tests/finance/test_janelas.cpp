// The finance windows over a real database: the menu, the chart window,
// the entry window's panels and the report read back from PDF and CSV.
#include <QApplication>
#include <functional>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QStringDecoder>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "app/WindowRegistry.h"
#include "finance/Fixture.h"
#include "finance/Listas.h"
#include "finance/RepIteDet132.h"
#include "finance/RepIteDet133.h"
#include "finance/RepIteDet135.h"
#include "finance/Relatorios.h"
#include "patterns/Helpers.h"
#include "platform/db/Db.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "report/ReportTestUtil.h"

using namespace finance;
using core::Money;
using financetest::Base;
using patterns::abre;
using patterns::processa;

namespace {

class JanelasFinanceiras : public Base {
 protected:
  template <class W>
  std::unique_ptr<W> janela() {
    auto w = std::make_unique<W>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    return w;
  }
  // The window emptied for a new account ("INC").
  static void novaConta(TRepForDet132& w) {
    w.focaCodigo();
    w.Cod = 0;
    w.CodRed->setText(QStringLiteral("INC"));
  }
  bool roda(reports::JanelaRelatorio& w, int saida) {
    QSignalSpy fim(&w, &reports::JanelaRelatorio::terminou);
    if (!w.executa(saida)) return false;
    return fim.wait(60000);
  }
};

}  // namespace

TEST_F(JanelasFinanceiras, TheMenuReachesEveryFinanceWindow) {
  for (int n = 132; n <= 139; ++n) EXPECT_TRUE(app::WindowRegistry::instance().has(n)) << n;
  auto menu = janela<TRepForDet135>();
  menu->SpeedButton2->click();
  QDialog* entrada = app::WindowRegistry::instance().openInstance(133);
  ASSERT_NE(entrada, nullptr);
  // the entry window stays when the menu closes
  menu->close();
  EXPECT_TRUE(entrada->isVisible());
  entrada->close();
  processa();
}

TEST_F(JanelasFinanceiras, TheChartWindowAsksForTheLevelsFirstAndChecksAtSave) {
  data::Records(main()).remove("PLACONFIN", {});
  data::Records(main()).remove("GRAUPLACON", {});
  auto w = janela<TRepForDet132>();
  ASSERT_TRUE(w->TelaGrau->isVisible());
  EXPECT_TRUE(dlg.texts().contains(plano::kSemGraus));
  // a layout longer than the column is refused
  for (int k = 0; k < 6; ++k) w->G[k]->setText(QStringLiteral("4"));
  w->GavaNivelClick();
  EXPECT_FALSE(plano::leGraus(main()));
  const int contagens[6] = {1, 2, 3, 0, 0, 0};
  for (int k = 0; k < 6; ++k) w->G[k]->setText(QString::number(contagens[k]));
  w->GavaNivelClick();
  EXPECT_FALSE(w->TelaGrau->isVisible());
  EXPECT_EQ(w->CodExp->mask(), QStringLiteral("9.99.999"));
  // the screen says what the code's first digit and a top account are
  EXPECT_TRUE(w->LDicaConta->isVisible());
  EXPECT_TRUE(w->LDicaConta->text().contains(QStringLiteral("1 = a receber, 2 = a pagar")));
  EXPECT_TRUE(w->LDicaConta->text().contains(QStringLiteral("(ex.: 1.00.000)"))) << w->LDicaConta->text().toStdString();

  novaConta(*w);
  w->CodExp->setText(QStringLiteral("1.00.000"));
  w->GravaClick();  // no description
  EXPECT_EQ(data::Records(main()).count("PLACONFIN"), 0);
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("DESCRIÇÃO INVÁLIDA"));
  w->Descricao->setText(QStringLiteral("receitas"));
  w->GravaClick();
  // past the codes of the accounts deleted above, which are not given again
  const int receitas = db::scalar(main(), QStringLiteral("select CODRED from PLACONFIN"))->toInt();
  const int despesas = receitas + 1;
  const auto c = plano::conta(main(), receitas);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->descricao, QStringLiteral("RECEITAS"));
  EXPECT_EQ(c->tipo, 1);
  // an account without its superior is refused at the save too
  novaConta(*w);
  w->CodExp->setText(QStringLiteral("1.01.001"));
  w->Descricao->setText(QStringLiteral("VENDAS"));
  w->GravaClick();
  EXPECT_EQ(data::Records(main()).count("PLACONFIN"), 1);
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("NÃO HÁ NÍVEL SUPERIO PARA ESTA CONTA"));

  // the pick list gives the counterpart, or the account to change
  w->CodExp->setText(QStringLiteral("2.00.000"));
  w->Descricao->setText(QStringLiteral("DESPESAS"));
  w->AbreTelaCon(1);
  ASSERT_TRUE(w->TelaCon->isVisible());
  ASSERT_TRUE(w->DBGrid2->locate(QStringLiteral("CODRED"), receitas));
  w->EscolheConta();
  EXPECT_EQ(w->ContaPartida->text(), QString::number(receitas));
  w->GravaClick();
  EXPECT_EQ(plano::conta(main(), despesas)->contrapartida, receitas);
  w->AbreTelaCon(0);
  ASSERT_TRUE(w->DBGrid2->locate(QStringLiteral("CODRED"), despesas));
  w->EscolheConta();
  EXPECT_EQ(w->Cod, despesas);
  EXPECT_EQ(w->Descricao->text(), QStringLiteral("DESPESAS"));
}

// The chart's levels in 132's panel at two desks (each window on
// connections of its own): made from nothing at both, the later save is
// refused; a level at one desk and another at the other both stay; the
// same level at both, or levels that joined no longer fit the code, are
// refused and the panel shows them as stored; levels deleted meanwhile are
// said to be so.
TEST_F(JanelasFinanceiras, TheLevelsSavedAtTwoDesksKeepEachDesksLevelAndRefuseTheSameOne) {
  data::Records(main()).remove("PLACONFIN", {});
  data::Records(main()).remove("GRAUPLACON", {});
  testsupport::OutraEstacao outra(inst);
  std::unique_ptr<TRepForDet132> e1 = janela<TRepForDet132>(), e2;
  const auto naOutra = [&](const std::function<void()>& f) {
    testsupport::VezDe vez(outra);
    f();
    processa();
  };
  naOutra([&] { e2 = janela<TRepForDet132>(); });
  const auto grava = [](TRepForDet132& w, std::initializer_list<std::pair<int, int>> graus) {
    QApplication::setActiveWindow(&w);
    for (const auto& [k, n] : graus) w.G[k - 1]->setText(QString::number(n));
    QTest::mouseClick(w.GavaNivel, Qt::LeftButton);
    processa();
  };
  const auto reabre = [&] {
    e1->AbrePainelGraus();
    naOutra([&] { e2->AbrePainelGraus(); });
  };
  const auto noPainel = [](TRepForDet132& w) {
    plano::Graus g{};
    for (int k = 0; k < 6; ++k) g[k] = w.G[k]->text().toInt();
    return g;
  };
  const auto guardados = [&] { return plano::leGraus(main()).value_or(plano::Graus{}); };

  // made from nothing at both: the later is refused, the first shown
  grava(*e1, {{1, 1}, {2, 2}, {3, 3}});
  dlg.clear();
  naOutra([&] { grava(*e2, {{1, 1}, {2, 2}, {3, 2}}); });
  EXPECT_EQ(dlg.texts(), QStringList{plano::kGrausAlterados});
  EXPECT_EQ(guardados(), (plano::Graus{1, 2, 3, 0, 0, 0}));
  EXPECT_EQ(noPainel(*e2), (plano::Graus{1, 2, 3, 0, 0, 0}));

  struct Caso {
    const char* oQue;
    std::initializer_list<std::pair<int, int>> e1, e2;
    bool recusado;
    plano::Graus depois;
  };
  const Caso casos[] = {
      {"another level at each desk", {{4, 2}}, {{5, 1}}, false, {1, 2, 3, 2, 1, 0}},
      {"the same level at both", {{2, 1}}, {{2, 3}}, true, {1, 1, 3, 2, 1, 0}},
      {"levels that joined pass 20 characters", {{5, 4}}, {{6, 6}}, true, {1, 1, 3, 2, 4, 0}},
  };
  for (const Caso& c : casos) {
    reabre();
    grava(*e1, c.e1);
    dlg.clear();
    naOutra([&] { grava(*e2, c.e2); });
    EXPECT_EQ(dlg.texts(), c.recusado ? QStringList{plano::kGrausAlterados} : QStringList{}) << c.oQue;
    EXPECT_EQ(guardados(), c.depois) << c.oQue;
    if (c.recusado) {
      EXPECT_EQ(noPainel(*e2), c.depois) << c.oQue;
    }
  }

  reabre();
  data::Records(main()).remove("GRAUPLACON", {});
  dlg.clear();
  naOutra([&] { grava(*e2, {{6, 1}}); });
  EXPECT_EQ(dlg.texts(), QStringList{plano::kGrausExcluidos});
  EXPECT_FALSE(plano::leGraus(main()));
  naOutra([&] { e2.reset(); });
}

TEST_F(JanelasFinanceiras, ATitleIsEnteredGivenChequesAndPaidFromTheDueList) {
  auto w = janela<TRepForDet133>();
  w->TipoDebCli->setItemIndex(0);
  w->CodRed->setText(QStringLiteral("3"));
  w->DataLancamento->setDate(QDate(2025, 3, 10));
  w->ValTit->setValue(Money::fromInt(300));
  w->ConPag->setText(QStringLiteral("30"));
  w->GravaRegClick();
  ASSERT_TRUE(w->TelDeb->isVisible()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(w->DBGridItem->rows()->rowCount(), 1);
  const int id = w->IdLanFinSalva;

  // two cheques for the instalment: closing the panel takes their sum
  for (const char* v : {"150", "250"}) {
    w->Banco->setFocus();
    processa();
    w->Banco->setText(QStringLiteral("341"));
    w->ValChe->setValue(*Money::parse(QString::fromLatin1(v)));
    w->DatVenChe->setDate(QDate(2025, 4, 9));
    w->GravaChequeClick();
  }
  EXPECT_EQ(w->DBGrid1->rows()->rowCount(), 2);
  w->FechaCheques();
  EXPECT_FALSE(w->TelDeb->isVisible());
  EXPECT_EQ(titulo(main(), id)->valorTotal, Money::fromInt(400));

  // loaded for change and saved unchanged: the same value to the cent, no new instalment
  data::Records(main()).update("LANFIN", data::Where::eq("ID", id), {{"VALORTOTAL", *Money::parse(QStringLiteral("400,0001"))}});
  w->DBGLINFIN->locate(QStringLiteral("ID"), id);
  w->AlteraRegClick();
  EXPECT_TRUE(w->Alterando->isVisible());
  w->GravaRegClick();
  EXPECT_EQ(titulo(main(), id)->valorTotal, *Money::parse(QStringLiteral("400,0001")));
  EXPECT_EQ(parcelas(main(), id).size(), 1);
  w->Image3->click();
  EXPECT_EQ(w->Altera, 0);
  EXPECT_FALSE(w->Alterando->isVisible());

  // a second title: the due list's buttons act on the due list's row,
  // wherever the launch-date results stand
  const int outro = novoTitulo("80", "45", 4, "0", QDate(2025, 3, 10));
  w->DatLan->click();
  w->D1->setDate(QDate(2025, 3, 1));
  w->D2->setDate(QDate(2025, 3, 31));
  w->PesqClick();
  w->DBGridLanFin->locate(QStringLiteral("ID"), id);
  w->DatVen->click();
  ASSERT_TRUE(w->TelPesVcto->isVisible());
  w->D3->setDate(QDate(2025, 4, 1));
  w->D4->setDate(QDate(2025, 4, 30));
  w->PesVctoClick();
  ASSERT_EQ(w->DBGrid7->rows()->rowCount(), 3);  // two cheques, one instalment
  ASSERT_TRUE(w->DBGrid7->locate(QStringLiteral("IDLANFIN"), outro));
  w->EfetivaPesquisa();
  ASSERT_TRUE(w->TelPag->isVisible());
  EXPECT_EQ(w->IdLanFinSalva, outro);

  // nothing chosen: refused, nothing written
  w->EfetivaClick();
  EXPECT_EQ(data::Records(main()).count("PAGFIN"), 0);
  w->EscolheParcelaPagamento();
  EXPECT_EQ(w->Baixa, 1);
  w->DatPag->setDate(QDate(2025, 4, 20));
  w->EfetivaClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("PAGAMENTO EFETIVADO"));
  const auto pago = titulo(main(), outro);
  EXPECT_EQ(pago->situacao, Quitado);
  EXPECT_EQ(pago->valorPago, Money::fromInt(80));
  // paid off: the payment panel is refused (the list, entering the title,
  // shows the title saved behind the window's back)
  w->Titulo->setFocus();
  processa();
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), outro));
  w->BaixaTitClick();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("ESTA TÍTULO JÁ FOI BAIXADO"));
}

// The panels open one at a time over the left of the title fields, as tall
// as the window's body and on top of what lies there; the window keeps the
// office screen's size with any of them open.
TEST_F(JanelasFinanceiras, TheEntryWindowsPanelsOpenOverItsFields) {
  auto w = janela<TRepForDet133>();
  processa();
  const QSize tela = w->size();
  const std::pair<QAbstractButton*, QWidget*> aberturas[] = {
      {w->findChild<QToolButton*>(QStringLiteral("ConPla")), w->TelaCon}, {w->DatLan, w->TelPes}, {w->DatVen, w->TelPesVcto}};
  for (const auto& [botao, painel] : aberturas) {
    ASSERT_NE(botao, nullptr);
    botao->click();
    processa();
    EXPECT_TRUE(painel->isVisible()) << painel->objectName().toStdString();
    for (QWidget* o : {w->TelaCon, w->TelDeb, w->TelPag, w->TelPes, w->TelPesVcto, w->TelaCliObls}) {
      if (o != painel) {
        EXPECT_FALSE(o->isVisible()) << o->objectName().toStdString();
      }
    }
    const QRect onde(painel->mapTo(w->body(), QPoint(0, 0)), painel->size());
    EXPECT_EQ(onde.topLeft(), QPoint(0, 0));
    EXPECT_EQ(onde.height(), w->body()->height());
    // on top: the point of the fields under its middle is the panel's
    QWidget* noMeio = w->body()->childAt(onde.center());
    EXPECT_TRUE(noMeio == painel->parentWidget() || painel->parentWidget()->isAncestorOf(noMeio));
    EXPECT_EQ(w->size(), tela);
    EXPECT_LE(w->minimumSizeHint().width(), 1366);
    EXPECT_LE(w->minimumSizeHint().height(), 768);
  }
  w->Image5->click();  // the due list's "FECHA"
  processa();
  EXPECT_FALSE(w->TelPesVcto->isVisible());
}

TEST_F(JanelasFinanceiras, TheReportIsReadBackFromItsPdfAndCsv) {
  db::execute(inst.dm().trans(), QStringLiteral("insert into REPRES (CODIGO, NOME) values (5, 'FÁBRICA SÃO JOÃO')"));
  const int a = novoTitulo("1234,56", "10/40", 3, "0", QDate(2025, 3, 1));
  data::Records(main()).update("LANFIN", data::Where::eq("ID", a), {{"CODIGOFORNECEDOR", 5}, {"HISTORICO", "AÇÃO"}});
  const auto ps = parcelas(main(), a);
  Pagamento p;
  p.idParcela = ps[0].id;
  p.data = QDate(2025, 3, 12);
  p.valor = *Money::parse(QStringLiteral("617,28"));
  ASSERT_TRUE(efetivaPagamento(dm(), p).ok());
  novoTitulo("0,01", "20", 4, "0", QDate(2025, 3, 1));
  novoTitulo("999", "20", 7, "0", QDate(2025, 3, 1));  // a payable: not in a receivables report

  auto w = janela<TRepForDet136>();
  w->DatPedIni->setDate(QDate(2025, 3, 1));
  w->DatPedFin->setDate(QDate(2025, 4, 30));
  // "GERAR PDF" clicked: the file chosen is written, and that is said
  const QString pdf = inst.file(QStringLiteral("contas.pdf"));
  dlg.queue(pdf);
  {
    QSignalSpy fim(w.get(), &reports::JanelaRelatorio::terminou);
    QTest::mouseClick(w->GeraPdf, Qt::LeftButton);
    ASSERT_TRUE(fim.count() > 0 || fim.wait(60000));
  }
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("ARQUIVO GRAVADO EM ") + QDir::toNativeSeparators(pdf));
  const QString texto = reporttest::pdfText(pdf);
  EXPECT_TRUE(texto.contains(QStringLiteral("CONTAS A RECEBER - POR DATA DE VCTO."))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("01/03/2025 A 30/04/2025")));
  EXPECT_TRUE(texto.contains(QStringLiteral("FÁBRICA SÃO JOÃO")));
  EXPECT_TRUE(texto.contains(QStringLiteral("1.234,57")));  // 617,28 + 617,28 + 0,01
  EXPECT_TRUE(texto.contains(QStringLiteral("617,28")));
  EXPECT_FALSE(texto.contains(QStringLiteral("999,00")));

  const QString csv = inst.file(QStringLiteral("contas.csv"));
  dlg.queue(csv);
  ASSERT_TRUE(roda(*w, reports::Csv));
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.contains("F\xC1" "BRICA S\xC3" "O JO\xC3" "O"));  // Windows-1252
  const QStringList linhas = QStringDecoder("windows-1252").decode(bytes).operator QString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), 1 + 3 + 1);
  EXPECT_EQ(linhas.first(), QStringLiteral("TITULO;NOME / HISTÓRICO;VALOR;DT.VENC. ;VL.PAGO;DT.PAG.;BCO.;AGENC.;CTA.;CHEQUE;HISTÓRICO"));
  EXPECT_EQ(linhas[1], QStringLiteral("T;FÁBRICA SÃO JOÃO;617,28;11/03/2025;617,28;12/03/2025; ; ; ; ;AÇÃO"));
  EXPECT_EQ(linhas.last(), QStringLiteral(";;1.234,57;;617,28;;;;;;"));

  // the accounts that can filter: those that take entries, of the kind chosen
  EXPECT_EQ(w->FPla->count(), 3);  // "SEM FILTRO", 1.01.001, 1.01.002
  auto* tipo = qobject_cast<ui::RadioGroup*>(w->Opcoes.value(QStringLiteral("TipLanConVcto")));
  ASSERT_NE(tipo, nullptr);
  tipo->setItemIndex(1);
  Q_EMIT tipo->clicked(1);
  EXPECT_EQ(w->FPla->count(), 2);  // 2.01.001
  tipo->setItemIndex(0);
  Q_EMIT tipo->clicked(0);
  w->FPla->setCurrentIndex(2);
  ASSERT_TRUE(roda(*w, reports::Grade));
  EXPECT_EQ(w->tabela().linhas.size(), 1);  // the 0,01 on 1.01.002
  w->FPla->setCurrentIndex(0);

  // the supplier of the payables register as a filter of its own
  w->CodRepCRFil = 77;
  ASSERT_TRUE(roda(*w, reports::Grade));
  EXPECT_TRUE(w->tabela().vazia());
}

// The report's grid shows a long name whole while it has room beside it.
TEST_F(JanelasFinanceiras, TheReportsGridShowsTheNamesWhole) {
  const QString nome = QStringLiteral("IMOBILIARIA CENTRAL DE NEGOCIOS LTDA");
  db::execute(inst.dm().trans(), QStringLiteral("insert into REPRES (CODIGO, NOME) values (5, '%1')").arg(nome));
  const int a = novoTitulo("1234,56", "10", 3, "0", QDate(2025, 3, 1));
  data::Records(main()).update("LANFIN", data::Where::eq("ID", a), {{"CODIGOFORNECEDOR", 5}});
  auto w = janela<TRepForDet136>();
  w->DatPedIni->setDate(QDate(2025, 3, 1));
  w->DatPedFin->setDate(QDate(2025, 4, 30));
  ASSERT_TRUE(roda(*w, reports::Grade));
  QTableView* g = w->DBGrid1;
  ASSERT_EQ(g->model()->index(0, 1).data().toString(), nome);
  const QRect celula = g->visualRect(g->model()->index(0, 1));
  EXPECT_GE(celula.width(), g->fontMetrics().horizontalAdvance(nome) + 6) << celula.width();
  EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width());
}

// Values stored beyond the limit before the fields had it (an instalment of
// 900 trillion, twice): the balance says so in Portuguese, and no title
// beyond the limit is taken any more, whatever road it comes by.
TEST_F(JanelasFinanceiras, TheBalanceOverValuesBeyondTheLimitSaysSo) {
  for (int i = 0; i < 2; ++i) novoTitulo("900000000", "0", 3, "0", QDate(2025, 3, 1));
  db::execute(main(), QStringLiteral("update ITEMLANFIN set VALOR = 900000000000000"));
  db::execute(main(), QStringLiteral("update LANFIN set TITULO = 'LIM133'"));
  auto w = janela<TRepForDet137>();
  w->DatPedIni->setDate(QDate(2025, 3, 1));
  w->DatPedFin->setDate(QDate(2025, 3, 31));
  dlg.clear();
  ASSERT_TRUE(roda(*w, reports::Grade));
  // naming the title that holds one
  EXPECT_EQ(dlg.texts(), QStringList{reports::valoresForaDoLimite(QStringLiteral("título LIM133"),
                                                                  QStringLiteral("900.000.000.000.000,00"))});
  EXPECT_TRUE(dlg.texts().value(0).contains(QStringLiteral("título LIM133, 900.000.000.000.000,00")))
      << dlg.texts().value(0).toStdString();
  EXPECT_TRUE(w->tabela().vazia());

  finance::Titulo t;
  t.titulo = QStringLiteral("T");
  t.lancamento = QDate(2025, 3, 1);
  t.codRed = 3;
  t.valorTotal = dinheiro("1000000000");
  t.condicao = QStringLiteral("30/60/90");
  const int antes = linhas("LANFIN");
  const auto g = finance::gravaTitulo(dm(), t);
  EXPECT_EQ(g.recusa, QStringLiteral("Valor 1.000.000.000,00 fora do limite (0 a 999.999.999,99)"));
  EXPECT_EQ(linhas("LANFIN"), antes);
}

TEST_F(JanelasFinanceiras, TheBalancePrintsItsGroupAccountsInRed) {
  novoTitulo("300", "10", 3, "0", QDate(2025, 3, 1));
  const reports::Declaracao d = relatorios::balancete();
  reports::Filtros f;
  f.inicio = QDate(2025, 3, 1);
  f.fim = QDate(2025, 3, 31);
  f.opcoes = {{QStringLiteral("TipFin"), 0}};
  reports::Contexto c{main(), inst.dm().trans(), inst.dm().local(), nullptr, {}};
  const reports::Tabela t{d.colunas, d.coleta(f, c)};
  ASSERT_EQ(t.linhas.size(), 3);
  reports::Cabecalho cab;
  cab.titulo = d.tituloRelatorio;
  cab.opcoes = f.opcoes;
  auto r = d.impresso(t, cab);
  ASSERT_TRUE(r->prepare());
  QMap<QString, QColor> cores;
  for (const report::Item& i : r->document().page(0).items) cores.insert(i.plainText(), i.color);
  EXPECT_TRUE(cores.contains(QStringLiteral("Balancete financeiro - TODOS")));
  EXPECT_EQ(cores.value(QStringLiteral("1.00.000")), QColor(Qt::red));
  EXPECT_EQ(cores.value(QStringLiteral("VENDAS")), QColor(Qt::red));
  EXPECT_EQ(cores.value(QStringLiteral("1.01.001")), QColor(Qt::black));
  EXPECT_EQ(cores.value(QStringLiteral("COMISSOES")), QColor(Qt::black));
}

namespace {

// The centre of a row's first cell in a grid.
QPoint celula(ui::DataGrid* g, int linha, int coluna = 0) {
  return g->visualRect(g->model()->index(linha, coluna)).center();
}

// What the user has typed over a field's text.
void redigita(QLineEdit* campo, const QString& texto) {
  QTest::mouseClick(campo, Qt::LeftButton);
  campo->selectAll();
  QTest::keyClicks(campo, texto);
}

}  // namespace

// Changing the value of a title that has its instalments: the user says
// whether they are planned again for it or stay (and then the value goes
// back to their sum when the cheque panel closes, which is said). The grid
// beside the titles shows the title being changed.
TEST_F(JanelasFinanceiras, AChangedValueIsReplannedOrItsUndoingIsSaid) {
  const int id = novoTitulo("100", "30/60/90");
  const int outro = novoTitulo("50", "30");
  auto w = janela<TRepForDet133>();
  processa();
  auto altera = [&](const char* valor) {
    ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), id));
    // a double click: a click, then the second press
    const QPoint p = celula(w->DBGLINFIN, w->DBGLINFIN->currentRow());
    QTest::mouseClick(w->DBGLINFIN->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(w->DBGLINFIN->viewport(), Qt::LeftButton, {}, p);
    processa();
    ASSERT_TRUE(w->Alterando->isVisible());
    EXPECT_EQ(w->DBGrid4->rows()->rowCount(), int(parcelas(main(), id).size()));  // not the last title's
    redigita(w->ValTit, QString::fromLatin1(valor));
    QTest::mouseClick(w->GravaReg, Qt::LeftButton);
    processa();
  };

  // planned again: the open instalments share the new value
  dlg.clear();
  altera("200");
  ASSERT_EQ(dlg.records().size(), 1);
  EXPECT_EQ(dlg.records().first().kind, ui::Dialogs::Kind::Question);
  EXPECT_TRUE(dlg.texts().first().contains(QStringLiteral("DE 100,00 PARA 200,00 E AS PARCELAS SOMAM 100,00")));
  ASSERT_TRUE(w->TelDeb->isVisible());
  EXPECT_EQ(w->DBGridItem->rows()->rowCount(), 3);
  QTest::mouseClick(w->Image3, Qt::LeftButton);
  processa();
  EXPECT_EQ(titulo(main(), id)->valorTotal, Money::fromInt(200));
  EXPECT_EQ(somaDasParcelas(main(), id), Money::fromInt(200));
  EXPECT_EQ(dlg.texts().size(), 1);  // nothing changed on closing: nothing said

  // kept: the value follows the instalments on closing, and that is said
  dlg.clear();
  dlg.queue(int(ui::Answer::No));
  altera("250");
  EXPECT_EQ(titulo(main(), id)->valorTotal, Money::fromInt(250));
  QTest::mouseClick(w->Image3, Qt::LeftButton);
  processa();
  EXPECT_EQ(titulo(main(), id)->valorTotal, Money::fromInt(200));
  EXPECT_EQ(dlg.texts().last(),
            QStringLiteral("O VALOR DO TÍTULO PASSOU DE 250,00 PARA 200,00 (A SOMA DAS PARCELAS E DOS CHEQUES)"));

  // cancelled: nothing saved, the value still to be typed
  dlg.clear();
  dlg.queue(int(ui::Answer::Cancel));
  altera("300");
  EXPECT_FALSE(w->TelDeb->isVisible());
  EXPECT_EQ(titulo(main(), id)->valorTotal, Money::fromInt(200));
  EXPECT_EQ(w->focusWidget(), w->ValTit);
  w->CanAltClick();

  // a part paid stays: only what is left is shared again; less than
  // what was paid is refused
  const Parcela primeira = parcelas(main(), id).first();
  Pagamento p;
  p.idParcela = primeira.id;
  p.data = QDate(2025, 4, 9);
  p.valor = primeira.valor;
  ASSERT_TRUE(efetivaPagamento(dm(), p).ok());
  dlg.clear();
  altera("50");
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("O VALOR DO TÍTULO NÃO PODE SER MENOR")));
  EXPECT_EQ(titulo(main(), id)->valorTotal, Money::fromInt(200));
  w->CanAltClick();
  altera("300");
  ASSERT_TRUE(w->TelDeb->isVisible());
  const auto ps = parcelas(main(), id);
  ASSERT_EQ(ps.size(), 3);
  EXPECT_EQ(ps[0].valor, primeira.valor);
  EXPECT_EQ(ps[0].situacao, Quitado);
  EXPECT_EQ(ps[1].valor + ps[2].valor, Money::fromInt(300) - primeira.valor);
  EXPECT_EQ(titulo(main(), id)->valorPago, primeira.valor);
  EXPECT_EQ(titulo(main(), outro)->valorTotal, Money::fromInt(50));
}

// One title changed at two desks, each on connections of its own: a column
// changed at one stays whatever the other saves (its instalments with it,
// never a stale value written over them), one changed at both is refused at
// the later save and shown as stored, and a title deleted at one is said to
// be so at the other.
TEST_F(JanelasFinanceiras, ATitleChangedAtTwoDesksKeepsEachDesksColumns) {
  const int id = novoTitulo("2500", "30/60/90");
  const int outro = novoTitulo("50", "30");
  const auto ler = [&](const char* coluna) {
    return db::scalar(main(), QStringLiteral("select %1 from LANFIN where ID = %2").arg(QLatin1String(coluna)).arg(id))
        .value_or(QVariant());
  };
  testsupport::OutraEstacao outra(inst);
  auto e1 = janela<TRepForDet133>();
  std::unique_ptr<TRepForDet133> e2;
  const auto naOutra = [&](const std::function<void()>& f) {
    testsupport::VezDe vez(outra);
    QApplication::setActiveWindow(e2.get());
    f();
    processa();
  };
  naOutra([&] { e2 = janela<TRepForDet133>(); });
  // the title opened for change from the list, as its user opens it
  const auto abreParaMudar = [&](TRepForDet133& w) {
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(w.DBGLINFIN->locate(QStringLiteral("ID"), id));
    const QPoint p = celula(w.DBGLINFIN, w.DBGLINFIN->currentRow());
    QTest::mouseClick(w.DBGLINFIN->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(w.DBGLINFIN->viewport(), Qt::LeftButton, {}, p);
    processa();
    ASSERT_TRUE(w.Alterando->isVisible());
  };
  const auto grava = [&](TRepForDet133& w) {
    QTest::mouseClick(w.GravaReg, Qt::LeftButton);
    processa();
  };
  // saved: the instalments' panel closed, the title list back
  const auto fecha = [&](TRepForDet133& w) {
    ASSERT_TRUE(w.TelDeb->isVisible()) << dlg.texts().join(u'|').toStdString();
    QTest::mouseClick(w.Image3, Qt::LeftButton);
    processa();
  };

  // the history at one desk, the title's name at the other (opened before)
  abreParaMudar(*e1);
  naOutra([&] { abreParaMudar(*e2); });
  redigita(e1->HistoLinFin, QStringLiteral("DE E1"));
  dlg.clear();
  grava(*e1);
  fecha(*e1);
  naOutra([&] {
    redigita(e2->Titulo, QStringLiteral("NF 77"));
    grava(*e2);
    fecha(*e2);
  });
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  EXPECT_EQ(ler("HISTORICO").toString(), QStringLiteral("DE E1"));
  EXPECT_EQ(ler("TITULO").toString(), QStringLiteral("NF77"));

  // the value and its instalments at one desk, the history at the other:
  // the value stays with the instalments that make it up
  abreParaMudar(*e1);
  naOutra([&] { abreParaMudar(*e2); });
  redigita(e1->ValTit, QStringLiteral("3000"));
  dlg.queue(int(ui::Answer::Yes));  // the open instalments share the new value
  grava(*e1);
  fecha(*e1);
  ASSERT_EQ(somaDasParcelas(main(), id), Money::fromInt(3000));
  dlg.clear();
  naOutra([&] {
    redigita(e2->HistoLinFin, QStringLiteral("DE E2"));
    grava(*e2);
    EXPECT_EQ(e2->ValTotL->text(), QStringLiteral("Val_tit: 3.000,00"));  // what the title holds
    fecha(*e2);
  });
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'|').toStdString();
  EXPECT_EQ(titulo(main(), id)->valorTotal, Money::fromInt(3000));
  EXPECT_EQ(somaDasParcelas(main(), id), Money::fromInt(3000));
  EXPECT_EQ(ler("HISTORICO").toString(), QStringLiteral("DE E2"));

  // the history at both: the later save is refused and shows the stored one
  abreParaMudar(*e1);
  naOutra([&] { abreParaMudar(*e2); });
  redigita(e1->HistoLinFin, QStringLiteral("PRIMEIRO"));
  grava(*e1);
  fecha(*e1);
  dlg.clear();
  naOutra([&] {
    redigita(e2->HistoLinFin, QStringLiteral("SEGUNDO"));
    redigita(e2->ValTit, QStringLiteral("3300"));
    grava(*e2);  // the new value asked about first
  });
  ASSERT_FALSE(dlg.texts().isEmpty());
  EXPECT_EQ(dlg.texts().last(), kTituloAlterado);
  EXPECT_EQ(ler("HISTORICO").toString(), QStringLiteral("PRIMEIRO"));
  EXPECT_EQ(titulo(main(), id)->valorTotal, Money::fromInt(3000));
  EXPECT_EQ(somaDasParcelas(main(), id), Money::fromInt(3000));
  EXPECT_EQ(e2->HistoLinFin->text(), QStringLiteral("PRIMEIRO"));
  EXPECT_TRUE(e2->Alterando->isVisible());

  // deleted at one desk: the other's save, and its opening from the list
  // it still shows, say so and store nothing
  naOutra([&] { redigita(e2->HistoLinFin, QStringLiteral("TERCEIRO")); });
  QApplication::setActiveWindow(e1.get());
  ASSERT_TRUE(e1->DBGLINFIN->locate(QStringLiteral("ID"), id));
  QTest::mouseClick(e1->EliminaReg, Qt::LeftButton);
  processa();
  ASSERT_EQ(linhas("LANFIN"), 1);
  dlg.clear();
  naOutra([&] { grava(*e2); });
  EXPECT_EQ(dlg.texts(), QStringList{kTituloEliminado});
  EXPECT_EQ(linhas("LANFIN"), 1);
  EXPECT_EQ(e2->HistoLinFin->text(), QStringLiteral("TERCEIRO"));
  naOutra([&] {
    e2->CanAltClick();
    ASSERT_TRUE(e2->DBGLINFIN->locate(QStringLiteral("ID"), outro));
  });
  db::execute(main(), QStringLiteral("delete from ITEMLANFIN where IDLANFIN = %1").arg(outro));
  db::execute(main(), QStringLiteral("delete from LANFIN where ID = %1").arg(outro));
  dlg.clear();
  naOutra([&] {
    const QPoint p = celula(e2->DBGLINFIN, e2->DBGLINFIN->currentRow());
    QTest::mouseClick(e2->DBGLINFIN->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(e2->DBGLINFIN->viewport(), Qt::LeftButton, {}, p);
    processa();
    EXPECT_FALSE(e2->Alterando->isVisible());
  });
  EXPECT_EQ(dlg.texts(), QStringList{kTituloEliminado});
  EXPECT_EQ(e2->Altera, 0);
  naOutra([&] { e2.reset(); });
}

// Titles paid off are drawn green in the title list, the search results
// and, for the current title, its instalments.
TEST_F(JanelasFinanceiras, PaidTitlesAreGreen) {
  const int aberto = novoTitulo("100", "30");
  const int pago = novoTitulo("80", "A VISTA");
  auto w = janela<TRepForDet133>();
  processa();
  auto fundo = [](ui::DataGrid* g, int id) {
    const int linha = g->rows()->findRow(QStringLiteral("ID"), id);
    return g->model()->index(linha, 0).data(Qt::BackgroundRole).value<QColor>();
  };
  const QColor verde = fundo(w->DBGLINFIN, pago);
  EXPECT_GT(verde.green(), verde.red());
  EXPECT_GT(verde.green(), verde.blue());
  EXPECT_FALSE(fundo(w->DBGLINFIN, aberto).isValid());
  // as drawn: the cell's edge, clear of its text, in that colour
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), aberto));
  const QRect r = w->DBGLINFIN->visualRect(w->DBGLINFIN->model()->index(w->DBGLINFIN->rows()->findRow(QStringLiteral("ID"), pago), 0));
  const QImage imagem = w->DBGLINFIN->viewport()->grab().toImage();
  EXPECT_EQ(imagem.pixelColor(r.right() - 3, r.center().y()), verde);
  EXPECT_FALSE(w->DBGrid4->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), pago));
  EXPECT_EQ(w->DBGrid4->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), verde);

  w->DatLan->click();
  w->D1->setDate(QDate(2025, 3, 1));
  w->D2->setDate(QDate(2025, 3, 31));
  w->PesqClick();
  EXPECT_EQ(fundo(w->DBGridLanFin, pago), verde);
  EXPECT_FALSE(fundo(w->DBGridLanFin, aberto).isValid());
}

namespace {

QWidget* focado() { return QApplication::focusWidget(); }

// Keys typed into the field that has the focus, then Enter.
void teclaNoFoco(const QString& texto, Qt::Key tecla = Qt::Key_Return) {
  if (!texto.isEmpty()) QTest::keyClicks(focado(), texto);
  QTest::keyClick(focado(), tecla);
  processa();
}

}  // namespace

// A new account's expanded code typed in the mask and left by Enter: what
// it is refused for, and only that (the description comes next); a name
// already in the chart is refused when its field is left.
TEST_F(JanelasFinanceiras, TheExpandedCodeIsCheckedByItselfWhenLeft) {
  auto w = janela<TRepForDet132>();
  processa();
  struct Caso {
    const char* digitado;
    QStringList mensagens;  // none: the focus goes on to the description
  };
  const Caso casos[] = {
      {"1.1.001", {QStringLiteral("CONTA CADATRADA ERRADA - DEVE SER PREENCHIDO TODO O CAMPOS"),
                   QStringLiteral("ERRO NO NIVEL DA CONTA"), QStringLiteral("NÃO HÁ NÍVEL SUPERIO PARA ESTA CONTA")}},
      {"100001", {QStringLiteral("ERRO NO NIVEL DA CONTA"), QStringLiteral("NÃO HÁ NÍVEL SUPERIO PARA ESTA CONTA")}},
      {"101001", {QStringLiteral("CÓDIGO EXPANDIDO JÁ EXISTENTE")}},
      {"102001", {QStringLiteral("NÃO HÁ NÍVEL SUPERIO PARA ESTA CONTA")}},
      {"101003", {}},
      {"1.02.000", {}},
  };
  for (const Caso& c : casos) {
    // Esc back to the code, emptied: a new account (coming back alone keeps what is typed)
    for (int i = 0; i < 3 && focado() != w->CodRed; ++i) teclaNoFoco(QString(), Qt::Key_Escape);
    ASSERT_EQ(focado(), w->CodRed);
    QTest::keyClick(focado(), Qt::Key_Backspace);
    teclaNoFoco(QString());
    ASSERT_EQ(focado(), w->CodExp);
    dlg.clear();
    teclaNoFoco(QString::fromLatin1(c.digitado));
    EXPECT_EQ(dlg.texts(), c.mensagens) << c.digitado;
    EXPECT_EQ(focado(), c.mensagens.isEmpty() ? static_cast<QWidget*>(w->Descricao) : w->CodExp) << c.digitado;
  }
  // the last code taken, a name that exists: refused there, then another
  dlg.clear();
  teclaNoFoco(QStringLiteral("comissoes"));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("DESCRIÇÃO JÁ EXISTENTE")});
  EXPECT_EQ(focado(), w->Descricao);
  w->Descricao->clear();
  teclaNoFoco(QStringLiteral("fretes"));
  EXPECT_EQ(focado(), w->CodFor);
  // a loaded account shows its code in the mask
  w->CodRed->setFocus();
  processa();
  teclaNoFoco(QStringLiteral("3"));
  EXPECT_EQ(w->CodExp->displayText(), QStringLiteral("1.01.001"));
}

// For a new user with an empty chart and no party yet, no key traps the
// entry window: an empty account code opens the pick list with the focus
// in it, Esc there comes back; an empty party with nothing chosen keeps
// the field and says what to do, without opening the lookup again; Esc in
// a panel closes the panel, never the window.
TEST_F(JanelasFinanceiras, TheEntryWindowsKeysNeverTrapANewUser) {
  auto w = janela<TRepForDet133>();
  processa();
  ASSERT_EQ(focado(), w->Titulo);
  teclaNoFoco(QStringLiteral("semtitulo"));
  ASSERT_EQ(focado(), w->CodRed);
  teclaNoFoco(QString());
  EXPECT_TRUE(w->TelaCon->isVisible());
  EXPECT_EQ(focado(), w->DBGrid2);
  QTest::keyClick(focado(), Qt::Key_Escape);
  processa();
  EXPECT_FALSE(w->TelaCon->isVisible());
  EXPECT_EQ(focado(), w->CodRed);
  // an account from the list: picked with Enter, on to the party
  teclaNoFoco(QString());
  ASSERT_TRUE(w->DBGrid2->locate(QStringLiteral("CODRED"), 3));
  ASSERT_EQ(focado(), w->DBGrid2) << (focado() ? focado()->objectName().toStdString() : "");
  teclaNoFoco(QString());
  EXPECT_EQ(w->CodRed->text(), QStringLiteral("3"));
  EXPECT_EQ(w->Titulo->text(), QStringLiteral("SEMTITULO"));  // nothing typed is emptied
  EXPECT_EQ(focado(), w->Codigo);
  int consultas = 0;
  dlg.onModal = [&](QDialog*) {
    ++consultas;
    return 0;  // nothing chosen
  };
  dlg.clear();
  teclaNoFoco(QString());
  EXPECT_EQ(consultas, 1);
  EXPECT_EQ(focado(), w->Codigo);
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("NENHUM CÓDIGO ESCOLHIDO")));
  // a click on another field goes there, the lookup not opened again
  QTest::mouseClick(w->ValTit, Qt::LeftButton);
  processa();
  EXPECT_EQ(consultas, 1);
  EXPECT_EQ(focado(), w->ValTit);
  // a code no supplier has: said, and kept to be corrected
  QTest::mouseClick(w->Codigo, Qt::LeftButton);
  processa();
  dlg.clear();
  teclaNoFoco(QStringLiteral("77"));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("NÃO HÁ FORNECEDOR CTAS. PAGAR/RECEBER DE CÓDIGO 77 - DIGITE "
                                                    "OUTRO CÓDIGO OU ESCOLHA COM F2 A F5")});
  EXPECT_EQ(w->Codigo->text(), QStringLiteral("77"));
  EXPECT_EQ(focado(), w->Codigo);
  EXPECT_EQ(consultas, 1);
  w->Codigo->clear();

  // Esc in each panel's first control
  const std::pair<QAbstractButton*, QWidget*> paineis[] = {
      {w->DatLan, w->CodPes}, {w->DatVen, w->CodPesV}, {w->findChild<QToolButton*>(QStringLiteral("ConPla")), w->DBGrid2}};
  for (const auto& [botao, primeiro] : paineis) {
    QTest::mouseClick(botao, Qt::LeftButton);
    processa();
    primeiro->setFocus();
    processa();
    QTest::keyClick(primeiro, Qt::Key_Escape);
    processa();
    EXPECT_TRUE(w->isVisible()) << primeiro->objectName().toStdString();
    EXPECT_FALSE(primeiro->isVisible()) << primeiro->objectName().toStdString();
  }
}

// A title of 0,00 typed and saved: refused, nothing written, back in the value.
TEST_F(JanelasFinanceiras, ATitleOfNothingIsRefused) {
  auto w = janela<TRepForDet133>();
  processa();
  w->CodRed->setText(QStringLiteral("3"));
  w->DataLancamento->setDate(QDate(2025, 3, 10));
  w->ConPag->setText(QStringLiteral("30"));
  redigita(w->ValTit, QStringLiteral("0"));
  QTest::mouseClick(w->GravaReg, Qt::LeftButton);
  processa();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("VALOR DO TÍTULO INVÁLIDO - DIGITE UM VALOR MAIOR QUE ZERO"));
  EXPECT_EQ(linhas("LANFIN"), 0);
  EXPECT_EQ(linhas("ITEMLANFIN"), 0);
  EXPECT_FALSE(w->TelDeb->isVisible());
  EXPECT_EQ(focado(), w->ValTit);
}

// The panels show whole what they hold: every caption and field inside
// the panel, no caption cut, the due list's columns without scrolling;
// the chart's level panel covers the account fields it lies over.
TEST_F(JanelasFinanceiras, ThePanelsHoldTheirControlsWhole) {
  const int id = novoTitulo("300", "30");
  auto w = janela<TRepForDet133>();
  processa();
  auto confere = [](QWidget* painel) {
    const QRect dentro = painel->rect();
    for (QWidget* c : painel->findChildren<QWidget*>()) {
      if (!c->isVisible() || qobject_cast<QAbstractScrollArea*>(c->parentWidget())) continue;
      if (c->parentWidget() && c->parentWidget()->inherits("QAbstractScrollArea")) continue;
      const QRect r(c->mapTo(painel, QPoint(0, 0)), c->size());
      if (c->parentWidget() == painel || qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) ||
          qobject_cast<QLineEdit*>(c)) {
        EXPECT_TRUE(dentro.contains(r)) << painel->objectName().toStdString() << " " << c->objectName().toStdString();
      }
      if (auto* l = qobject_cast<QLabel*>(c); l && !l->wordWrap() && !l->text().isEmpty()) {
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
      }
      if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
      }
    }
  };
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), id));
  const std::pair<QAbstractButton*, QWidget*> aberturas[] = {
      {w->BaixaTit, w->TelPag}, {w->DatLan, w->TelPes}, {w->DatVen, w->TelPesVcto}};
  for (const auto& [botao, painel] : aberturas) {
    QTest::mouseClick(botao, Qt::LeftButton);
    processa();
    ASSERT_TRUE(painel->isVisible()) << painel->objectName().toStdString();
    confere(painel);
  }
  w->D3->setDate(QDate(2025, 1, 1));
  w->D4->setDate(QDate(2025, 12, 31));
  QTest::mouseClick(w->PesVcto, Qt::LeftButton);
  processa();
  EXPECT_EQ(w->DBGrid7->rows()->rowCount(), 1);
  EXPECT_EQ(w->DBGrid7->horizontalScrollBar()->maximum(), 0);
  w->Image5->click();
  processa();
  // a title saved opens the cheque panel
  w->CodRed->setText(QStringLiteral("3"));
  w->DataLancamento->setDate(QDate(2025, 3, 10));
  w->ValTit->setValue(Money::fromInt(90));
  w->ConPag->setText(QStringLiteral("30"));
  QTest::mouseClick(w->GravaReg, Qt::LeftButton);
  processa();
  ASSERT_TRUE(w->TelDeb->isVisible());
  confere(w->TelDeb);

  auto plano = janela<TRepForDet132>();
  QTest::mouseClick(plano->SpeedButton6, Qt::LeftButton);
  processa();
  ASSERT_TRUE(plano->TelaGrau->isVisible());
  confere(plano->TelaGrau);
  for (QWidget* campo : {static_cast<QWidget*>(plano->CodExp), static_cast<QWidget*>(plano->Descricao)}) {
    const QPoint meio = campo->mapTo(plano->body(), campo->rect().center());
    QWidget* aVista = plano->body()->childAt(meio);
    EXPECT_TRUE(aVista == plano->TelaGrau || plano->TelaGrau->isAncestorOf(aVista)) << campo->objectName().toStdString();
  }
}

// 133 opened from the menu 135, which the main window shows modal: after a
// refused save's message closed by its "✕", and after 138 opened from its
// footer and closed, 133 is in front with the focus where the user was, and
// what was typed is still there.
TEST_F(JanelasFinanceiras, TheEntryWindowKeepsTheFocusAfterAMessageAndAWindowOpenedFromIt) {
  auto menu = janela<TRepForDet135>();
  menu->hide();
  menu->setWindowModality(Qt::ApplicationModal);
  abre(menu.get());
  menu->SpeedButton2->click();
  auto* w = qobject_cast<TRepForDet133*>(app::WindowRegistry::instance().openInstance(133));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 1000));
  w->CodRed->setText(QStringLiteral("3"));
  w->DataLancamento->setDate(QDate(2025, 3, 10));
  redigita(w->ValTit, QStringLiteral("300"));
  redigita(w->ConPag, QStringLiteral("/"));
  dlg.showMessages = true;
  dlg.showWindows = true;
  testsupport::EnquantoMensagem fecha;
  QTest::mouseClick(w->GravaReg, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fecha.vezes() == 1; }, 3000));
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("CONDIÇÃO DE PAGAMENTO SEM PRAZO")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 1000));
  EXPECT_EQ(focado(), w->ConPag);
  EXPECT_EQ(w->ValTit->text(), QStringLiteral("300,00"));

  // the footer's registry window, closed by Esc
  QTimer::singleShot(100, [] {
    if (QWidget* j = QApplication::activeModalWidget()) QTest::keyClick(j, Qt::Key_Escape);
  });
  QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButton20")), Qt::LeftButton);
  EXPECT_EQ(dlg.records().last().caption, QStringLiteral("RepForDet138"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 1000));
  EXPECT_EQ(w->ValTit->text(), QStringLiteral("300,00"));
  EXPECT_EQ(w->ConPag->text(), QStringLiteral("/"));
  w->close();
  menu->close();
  processa();
}

// An entry "A Pagar" given a receivable account is told why it is refused
// (the first digit says the kind); with no payable account in the chart
// the empty list says so and where to register one.
TEST_F(JanelasFinanceiras, AnEntryOfOneKindSaysWhyTheOtherKindsAccountIsRefused) {
  auto w = janela<TRepForDet133>();
  processa();
  w->TipoDebCli->setItemIndex(1);
  Q_EMIT w->TipoDebCli->clicked(1);
  processa();
  w->CodRed->setFocus();
  processa();
  dlg.clear();
  teclaNoFoco(QStringLiteral("3"));  // 1.01.001, a receivable
  EXPECT_EQ(dlg.texts(),
            QStringList{QStringLiteral("A CONTA 1.01.001 É A RECEBER - O PRIMEIRO DÍGITO DA CONTA DIZ O SEU TIPO "
                                       "(1 A RECEBER, 2 A PAGAR): ESCOLHA UMA CONTA A PAGAR (F2)")});
  EXPECT_EQ(focado(), w->CodRed);
  data::Records(main()).remove("PLACONFIN", data::Where::eq("TIPO", 2));
  w->CodRed->clear();
  dlg.clear();
  teclaNoFoco(QString());
  EXPECT_TRUE(w->TelaCon->isVisible());
  EXPECT_EQ(dlg.texts(), QStringList{finance::plano::semContasDoTipo(2)});
  EXPECT_TRUE(dlg.texts().value(0).startsWith(QStringLiteral("NÃO HÁ CONTA A PAGAR NO PLANO DE CONTAS: AS CONTAS A PAGAR COMEÇAM POR 2")));
}

// The title's value typed one digit past the limit, as the user types it:
// the message names the field and the limit; the field is as it was before
// the run (empty, in focus), not the nine digits it took; the keys pressed
// while the message shows, at the window or at the field, reach nothing;
// GRAVA then stores nothing, and a value typed afterwards is what it stores.
TEST_F(JanelasFinanceiras, AValueTypedPastTheLimitLeavesNothingTypedAndNothingStored) {
  auto w = janela<TRepForDet133>();
  processa();
  w->Titulo->setText(QStringLiteral("LIM133"));
  w->CodRed->setText(QStringLiteral("3"));
  w->DataLancamento->setDate(QDate(2025, 3, 10));
  w->ConPag->setText(QStringLiteral("30/60/90"));
  dlg.showMessages = true;
  testsupport::EnquantoMensagem sobAMensagem([&](QDialog& m) {
    for (const char c : {'0', '5', '5'}) QTest::keyClick(w->windowHandle(), c);
    QTest::keyClicks(w->ValTit, QStringLiteral("77"));
    testsupport::clicaNoX(m);
  });
  w->ValTit->setFocus();
  processa();
  dlg.clear();
  for (const QChar c : QStringLiteral("1000000000")) QTest::keyClick(w->windowHandle(), c.toLatin1());
  ASSERT_TRUE(QTest::qWaitFor([&] { return sobAMensagem.vezes() == 1 && !QApplication::activeModalWidget(); }, 5000));
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Valor fora do limite (0 a 999.999.999,99)")});
  EXPECT_EQ(w->ValTit->text().toStdString(), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return focado() == w->ValTit; }, 1000)) << focado();

  QTest::mouseClick(w->GravaReg, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return sobAMensagem.vezes() == 2 && !QApplication::activeModalWidget(); }, 5000));
  EXPECT_EQ(dlg.texts().last().toStdString(), "VALOR DO TÍTULO INVÁLIDO - DIGITE UM VALOR MAIOR QUE ZERO");
  EXPECT_EQ(linhas("LANFIN"), 0);
  EXPECT_EQ(linhas("ITEMLANFIN"), 0);

  dlg.showMessages = false;
  redigita(w->ValTit, QStringLiteral("1234,56"));
  QTest::mouseClick(w->GravaReg, Qt::LeftButton);
  processa();
  ASSERT_EQ(linhas("LANFIN"), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(db::scalar(main(), QStringLiteral("select VALORTOTAL from LANFIN"))->toDouble(), 1234.56);
}
