// The entry window of payables and receivables walked by keys and clicks:
// what is typed stays through clicks back into the title, the entry's type
// is the one chosen when the account is looked up, an instalment is not
// lowered below what was paid of it, a deletion that takes payments asks,
// and the grids show a value at the limit whole.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "finance/Fixture.h"
#include "finance/Teclas.h"
#include "finance/RepIteDet133.h"
#include "platform/core/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"

namespace test_digitado_financeiro {

using core::Money;
using financetest::Base;

namespace {

using financetest::teclas::clica;
using financetest::teclas::digita;
using financetest::teclas::escolhe;
using financetest::teclas::foco;
using financetest::teclas::processa;

class Entrada : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    data::Records(main()).insert("FORCPR", {{"CODIGO", 1}, {"DESCRICAO", QStringLiteral("PAPELARIA CENTRAL")}});
    w = std::make_unique<TRepForDet133>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QApplication::setActiveWindow(w.get());
    processa();
  }
  void TearDown() override {
    w->close();
    processa();
  }
  QString mensagens() const { return dlg.texts().join(QLatin1Char('|')); }
  std::unique_ptr<TRepForDet133> w;
};

}  // namespace

TEST_F(Entrada, WhatIsTypedStaysThroughClicksIntoTheTitleAndTheTypeIsReadWhenTheAccountIsLookedUp) {
  ASSERT_EQ(foco(), w->Titulo);
  // the title, then "A Pagar" clicked with the focus in the empty account:
  // no list of the receivables, no message
  digita(QStringLiteral("alugel"));
  ASSERT_EQ(foco(), w->CodRed);
  escolhe(w->TipoDebCli, QStringLiteral("A Pagar"));
  EXPECT_FALSE(w->TelaCon->isVisible());
  EXPECT_TRUE(dlg.records().isEmpty()) << mensagens().toStdString();
  EXPECT_EQ(w->Titulo->text(), QStringLiteral("ALUGEL"));
  // the account typed after it is a payable one
  clica(w->CodRed);
  digita(QStringLiteral("7"));
  EXPECT_EQ(w->LP->text(), QStringLiteral("REPASSES")) << mensagens().toStdString();
  ASSERT_EQ(foco(), w->Codigo);
  digita(QStringLiteral("1"));
  EXPECT_EQ(w->LC->text(), QStringLiteral("PAPELARIA CENTRAL"));
  ASSERT_EQ(foco(), w->DataLancamento);
  QTest::keyClick(foco(), Qt::Key_Home);
  digita(QStringLiteral("15102025"));
  digita(QStringLiteral("321"));
  digita(QStringLiteral("30"));
  digita(QString());
  digita(QString());
  digita(QStringLiteral("hist teste"));
  ASSERT_EQ(foco(), w->GravaReg);

  // a click back into the title to mend it, and out to the history
  const auto campos = [&] {
    return QStringList{w->CodRed->text(), w->Codigo->text(), w->ValTit->text(), w->ConPag->text(),
                       w->HistoLinFin->text(), w->LP->text(), w->LC->text()};
  };
  const QStringList antes = campos();
  clica(w->Titulo);
  ASSERT_EQ(foco(), w->Titulo);
  EXPECT_EQ(campos(), antes);
  QTest::keyClick(foco(), Qt::Key_End);
  QTest::keyClick(foco(), Qt::Key_Backspace);
  QTest::keyClick(foco(), Qt::Key_Backspace);
  QTest::keyClicks(foco(), QStringLiteral("uel"));
  clica(w->HistoLinFin);
  EXPECT_EQ(campos(), antes);
  EXPECT_EQ(w->TipoDebCli->itemIndex(), 1);

  clica(w->GravaReg);
  ASSERT_TRUE(w->TelDeb->isVisible()) << mensagens().toStdString();
  const auto t = finance::titulo(main(), w->IdLanFinSalva);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->titulo, QStringLiteral("ALUGUEL"));
  EXPECT_EQ(t->tipo, finance::APagar);
  EXPECT_EQ(t->codRed, 7);
  EXPECT_EQ(t->codigoParte, 1);
  EXPECT_EQ(t->lancamento, QDate(2025, 10, 15));
  EXPECT_EQ(t->valorTotal, Money::fromInt(321));
  EXPECT_EQ(t->historico, QStringLiteral("HIST TESTE"));
  // saved: the next title starts empty
  clica(w->Image3);
  EXPECT_EQ(foco(), w->Titulo);
  EXPECT_EQ(campos(), QStringList(7, QString()));
  EXPECT_TRUE(w->Titulo->text().isEmpty());

  // values typed first and the title clicked last keep them too
  clica(w->ValTit);
  QTest::keyClicks(foco(), QStringLiteral("50"));
  clica(w->HistoLinFin);
  QTest::keyClicks(foco(), QStringLiteral("outro"));
  clica(w->Titulo);
  EXPECT_EQ(w->ValTit->value(), Money::fromInt(50));
  EXPECT_EQ(w->HistoLinFin->text(), QStringLiteral("OUTRO"));
  // a change begun and cancelled leaves nothing of the title changed
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), t->id));
  clica(w->AlteraReg);
  EXPECT_EQ(w->Titulo->text(), QStringLiteral("ALUGUEL"));
  QTest::keyClick(w->Titulo, Qt::Key_Escape);
  processa();
  EXPECT_EQ(w->Altera, 0);
  EXPECT_TRUE(w->Titulo->text().isEmpty());
  EXPECT_TRUE(w->CodRed->text().isEmpty());
}

TEST_F(Entrada, APaidInstalmentIsNotLoweredBelowWhatWasPaidAndADeletionThatTakesPaymentsAsks) {
  // 175,00 with 75,00 paid at once and 100,00 open
  const int id = novoTitulo("175", "30", 3, "75", QDate(2025, 3, 10), 1);
  const int livre = novoTitulo("40", "30");
  clica(w->HistoLinFin);
  clica(w->Titulo);  // the list read again
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), id));
  clica(w->AlteraReg);
  // every field of the title loaded, its instalments' count too
  EXPECT_EQ(w->NumVez->text(), QStringLiteral("1"));
  clica(w->GravaReg);
  ASSERT_TRUE(w->TelDeb->isVisible()) << mensagens().toStdString();
  ASSERT_TRUE(w->DBGridItem->locate(QStringLiteral("SITUACAO"), finance::Quitado));
  const int paga = w->DBGridItem->currentValue(QStringLiteral("ID")).toInt();
  EXPECT_EQ(w->ParValor->value(), Money::fromInt(75));
  dlg.clear();
  clica(w->ParValor);
  w->ParValor->selectAll();
  QTest::keyClicks(foco(), QStringLiteral("10"));
  clica(w->AlteraParcela);
  ASSERT_FALSE(dlg.texts().isEmpty());
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("O VALOR DA PARCELA NÃO PODE SER MENOR QUE 75,00 JÁ PAGO - NADA FOI ALTERADO"));
  EXPECT_EQ(finance::parcela(main(), paga)->valor, Money::fromInt(75));
  // at what was paid it is taken
  w->ParValor->selectAll();
  QTest::keyClicks(w->ParValor, QStringLiteral("75"));
  clica(w->AlteraParcela);
  EXPECT_EQ(finance::parcela(main(), paga)->valor, Money::fromInt(75));
  dlg.clear();
  clica(w->Image3);
  EXPECT_EQ(finance::titulo(main(), id)->valorTotal, Money::fromInt(175)) << mensagens().toStdString();

  // the deletion names what was paid; No (and Esc) keeps the title
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), id));
  dlg.clear();
  dlg.queue(int(ui::Answer::No));
  clica(w->EliminaReg);
  ASSERT_EQ(dlg.records().size(), 1);
  EXPECT_EQ(dlg.records().first().kind, ui::Dialogs::Kind::Question);
  EXPECT_TRUE(dlg.texts().first().contains(QStringLiteral("75,00 PAGOS"))) << mensagens().toStdString();
  EXPECT_TRUE(finance::titulo(main(), id));
  dlg.queue(int(ui::Answer::Cancel));
  clica(w->EliminaReg);
  EXPECT_TRUE(finance::titulo(main(), id));
  dlg.clear();
  dlg.queue(int(ui::Answer::Yes));
  clica(w->EliminaReg);
  EXPECT_FALSE(finance::titulo(main(), id));
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("REGISTROS EXCLUÍDOS"));
  // nothing paid: deleted at once, as before
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), livre));
  dlg.clear();
  clica(w->EliminaReg);
  EXPECT_FALSE(finance::titulo(main(), livre));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("REGISTROS EXCLUÍDOS")});
}

TEST_F(Entrada, AnInstalmentLoweredToWhatWasPaidIsSettledOnItsPaymentsDay) {
  // 1.000,00 in three, the first instalment paid 100,00 on 20/03/2025;
  // and a title of one instalment paid 40,00 of its 90,00
  const int id = novoTitulo("1000", "30/60/90");
  const int unica = novoTitulo("90", "30");
  const auto paga = [&](int titulo, const char* valor) {
    finance::Pagamento p;
    p.idParcela = finance::parcelas(main(), titulo).first().id;
    p.data = QDate(2025, 3, 20);
    p.valor = dinheiro(valor);
    EXPECT_TRUE(finance::efetivaPagamento(dm(), p).ok());
    return p.idParcela;
  };
  const int primeira = paga(id, "100");
  const int daUnica = paga(unica, "40");
  clica(w->HistoLinFin);
  clica(w->Titulo);  // the list read again
  struct Caso {
    int titulo, parcela;
    const char* pago;
    int situacaoDoTitulo;  // settled once nothing else of it is open
  } casos[] = {{id, primeira, "100", finance::Aberto}, {unica, daUnica, "40", finance::Quitado}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pago);
    ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), c.titulo));
    clica(w->AlteraReg);
    clica(w->GravaReg);
    ASSERT_TRUE(w->TelDeb->isVisible()) << mensagens().toStdString();
    ASSERT_TRUE(w->DBGridItem->locate(QStringLiteral("ID"), c.parcela));
    clica(w->ParValor);
    w->ParValor->selectAll();
    QTest::keyClicks(foco(), QString::fromLatin1(c.pago));
    dlg.clear();
    clica(w->AlteraParcela);
    EXPECT_TRUE(dlg.texts().isEmpty()) << mensagens().toStdString();
    clica(w->Image3);
    const auto p = finance::parcela(main(), c.parcela);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->valor, dinheiro(c.pago));
    EXPECT_EQ(p->valorPago, dinheiro(c.pago));
    EXPECT_EQ(p->situacao, finance::Quitado);
    EXPECT_EQ(p->pagamento, QDate(2025, 3, 20));
    EXPECT_EQ(finance::titulo(main(), c.titulo)->situacao, c.situacaoDoTitulo);
  }
  // the other instalments of the first title keep their values, open
  const auto resto = finance::parcelas(main(), id);
  ASSERT_EQ(resto.size(), 3);
  for (int i = 1; i < 3; ++i) EXPECT_EQ(resto[i].situacao, finance::Aberto);
  EXPECT_EQ(finance::titulo(main(), id)->valorTotal, resto[0].valor + resto[1].valor + resto[2].valor);
}

TEST_F(Entrada, EveryGridShowsAValueAtTheLimitWhole) {
  const QString limite = core::formatFloat(QStringLiteral("##,###,##0.00"), core::kValorMaximo);
  int colunas = 0;
  for (ui::DataGrid* g : w->findChildren<ui::DataGrid*>()) {
    const QFontMetrics fm(g->font());
    for (int c = 0; c < g->rows()->columnCount(); ++c) {
      if (g->rows()->columns().at(c).format != QStringLiteral("##,###,##0.00")) continue;
      ++colunas;
      EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(limite) + 8) << g->objectName().toStdString() << " " << c;
    }
  }
  EXPECT_GE(colunas, 10);
}

}  // namespace test_digitado_financeiro
