// Titles paid through window 133 as users pay them: typed in field by
// field, saved, and their instalments chosen and paid one by one at the
// value the payment panel proposes, or at less; then the stored rows.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "finance/Fixture.h"
#include "finance/RepIteDet133.h"
#include "patterns/Helpers.h"
#include "platform/core/Format.h"
#include "platform/db/Db.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"

// Its own namespace: the files of this program are compiled in batches.
namespace test_pagamentos {

using namespace finance;
using core::Money;
using financetest::Base;
using patterns::abre;
using patterns::processa;

namespace {

QWidget* foco() { return QApplication::focusWidget(); }

void clica(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
  processa();
}

// What is typed over a field's text.
void digitaEm(QLineEdit* campo, const QString& texto) {
  clica(campo);
  QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(campo, texto);
  processa();
}

class Pagamentos : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    w = std::make_unique<TRepForDet133>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    abre(w.get());
    processa();
  }
  void TearDown() override { w.reset(); }

  // A receivable typed into the entry panel and "GRAVA": its ID, the
  // cheque panel closed without cheques.
  int grava(const QString& valor, const QString& condicao, const QString& entrada = QString(),
            const QString& vezes = QString()) {
    digitaEm(w->Titulo, QStringLiteral("nota"));
    digitaEm(w->CodRed, QStringLiteral("3"));
    digitaEm(w->DataLancamento, QStringLiteral("10032025"));
    digitaEm(w->ValTit, valor);
    digitaEm(w->ConPag, condicao);
    if (!entrada.isEmpty()) digitaEm(w->ValEnt, entrada);
    if (!vezes.isEmpty()) digitaEm(w->NumVez, vezes);
    clica(w->GravaReg);
    EXPECT_TRUE(w->TelDeb->isVisible()) << dlg.texts().join(QLatin1Char('|')).toStdString();
    const int id = w->IdLanFinSalva;
    clica(w->Image3);
    return id;
  }
  // "Pagamento" on the title: the payment panel with its open instalments.
  void abrePagamento(int id) {
    ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), id));
    clica(w->BaixaTit);
    ASSERT_TRUE(w->TelPag->isVisible());
    ASSERT_EQ(foco(), w->DBGridItemPag);
  }
  // The first open instalment chosen with Enter: the payment proposed.
  QString escolhe() {
    w->DBGridItemPag->setFocus();
    processa();
    QTest::keyClick(foco(), Qt::Key_Return);
    processa();
    EXPECT_EQ(foco(), w->DatPag);
    return w->ValPag->text();
  }
  // The instalments as stored: value, paid value, situation.
  QStringList parcelasGuardadas(int id) {
    QStringList out;
    for (const Parcela& p : parcelas(main(), id))
      out << QStringLiteral("%1 %2 %3")
                 .arg(p.valor.toFixedText(4), p.valorPago ? p.valorPago->toFixedText(4) : QStringLiteral("-"))
                 .arg(p.situacao);
    return out;
  }
  // Every open instalment paid at the value proposed, then the panel closed.
  void pagaTudo(int id) {
    abrePagamento(id);
    while (w->DBGridItemPag->rows()->rowCount() > 0) {
      escolhe();
      clica(w->BitBtn1);
      ASSERT_EQ(dlg.texts().last(), QStringLiteral("PAGAMENTO EFETIVADO"));
    }
    clica(w->Image4);
  }
  // The title row's background in the title list (green: paid off).
  bool verde(int id) {
    const int linha = w->DBGLINFIN->rows()->findRow(QStringLiteral("ID"), id);
    return w->DBGLINFIN->model()->index(linha, 0).data(Qt::BackgroundRole).isValid();
  }
  // "Pagamento" on a title paid off is refused.
  void recusaPagamento(int id) {
    ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), id));
    clica(w->BaixaTit);
    EXPECT_EQ(dlg.texts().last(), QStringLiteral("ESTA TÍTULO JÁ FOI BAIXADO"));
    EXPECT_FALSE(w->TelPag->isVisible());
  }
  std::unique_ptr<TRepForDet133> w;
};

}  // namespace

// 1.000,00 in three instalments of 333,33, 333,33 and 333,34, each paid at
// the value proposed: every instalment and the title settled with 1.000,00
// paid, and the title no longer open for payment. An instalment paid in
// part stays open, the rest proposed next, and settles when it is paid.
TEST_F(Pagamentos, InstalmentsPaidOneByOneAddUpToTheCent) {
  const int id = grava(QStringLiteral("1000"), QStringLiteral("30/60/90"));
  abrePagamento(id);
  for (const char* proposto : {"333,33", "333,33", "333,34"}) {
    EXPECT_EQ(escolhe(), QString::fromLatin1(proposto));
    clica(w->BitBtn1);
    EXPECT_EQ(dlg.texts().last(), QStringLiteral("PAGAMENTO EFETIVADO"));
  }
  EXPECT_EQ(w->DBGridItemPag->rows()->rowCount(), 0);
  EXPECT_EQ(parcelasGuardadas(id), financetest::textos({"333,3300 333,3300 1", "333,3300 333,3300 1",
                                                        "333,3400 333,3400 1"}));
  const auto t = titulo(main(), id);
  EXPECT_EQ(t->situacao, Quitado);
  EXPECT_EQ(t->valorPago, Money::fromInt(1000));
  clica(w->Image4);
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), id));
  clica(w->BaixaTit);
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("ESTA TÍTULO JÁ FOI BAIXADO"));
  EXPECT_FALSE(w->TelPag->isVisible());

  const int outro = grava(QStringLiteral("100"), QStringLiteral("30"));
  abrePagamento(outro);
  EXPECT_EQ(escolhe(), QStringLiteral("100,00"));
  digitaEm(w->ValPag, QStringLiteral("40"));
  clica(w->BitBtn1);
  EXPECT_EQ(w->DBGridItemPag->rows()->rowCount(), 1);
  EXPECT_EQ(parcelasGuardadas(outro), financetest::textos({"100,0000 40,0000 0"}));
  EXPECT_EQ(titulo(main(), outro)->situacao, Aberto);
  EXPECT_EQ(escolhe(), QStringLiteral("60,00"));
  clica(w->BitBtn1);
  EXPECT_EQ(parcelasGuardadas(outro), financetest::textos({"100,0000 100,0000 1"}));
  EXPECT_EQ(titulo(main(), outro)->situacao, Quitado);
}

// 100,00 with an entry of 100,00 and "30/60": paid by its entry, with no
// instalment of 0,00 left open, the title settled and nothing in the due
// list of the months after.
TEST_F(Pagamentos, ATitlePaidByItsEntryIsSettled) {
  const int id = grava(QStringLiteral("100"), QStringLiteral("30/60"), QStringLiteral("100"));
  EXPECT_EQ(parcelasGuardadas(id), financetest::textos({"100,0000 100,0000 1"}));
  const auto t = titulo(main(), id);
  EXPECT_EQ(t->situacao, Quitado);
  EXPECT_EQ(t->valorPago, Money::fromInt(100));
  clica(w->DatVen);
  digitaEm(w->D3, QStringLiteral("11032025"));
  digitaEm(w->D4, QStringLiteral("10062025"));
  clica(w->PesVcto);
  EXPECT_EQ(w->DBGrid7->rows()->rowCount(), 0);
}

// A title planned before whole cents, its first instalment of 33,3333
// paid: its value changed to 33,33 as the screen shows that instalment is
// taken (not refused as below "(33,33)"), the open ones dropped and the
// title settled.
TEST_F(Pagamentos, AValueChangedToWhatWasPaidIsComparedAsShown) {
  const int id = novoTitulo("100", "30/60/90");
  data::Records r(main());
  const auto ps = parcelas(main(), id);
  for (int i = 0; i < 3; ++i)
    r.update("ITEMLANFIN", data::Where::eq("ID", ps[i].id),
             {{"VALOR", *Money::parse(i < 2 ? QStringLiteral("33,3333") : QStringLiteral("33,3334"))}});
  Pagamento p;
  p.idParcela = ps[0].id;
  p.data = QDate(2025, 4, 9);
  p.valor = *Money::parse(QStringLiteral("33,3333"));
  ASSERT_TRUE(efetivaPagamento(dm(), p).ok());
  w.reset();
  w = std::make_unique<TRepForDet133>();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  abre(w.get());
  processa();
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), id));
  w->AlteraRegClick();
  digitaEm(w->ValTit, QStringLiteral("33,33"));
  dlg.clear();
  clica(w->GravaReg);  // the question answered Yes: planned again
  EXPECT_FALSE(dlg.texts().join(QLatin1Char('|')).contains(QStringLiteral("NÃO PODE SER MENOR")))
      << dlg.texts().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(w->TelDeb->isVisible());
  EXPECT_EQ(parcelasGuardadas(id), financetest::textos({"33,3333 33,3333 1"}));
  const auto t = titulo(main(), id);
  EXPECT_EQ(t->valorTotal, *Money::parse(QStringLiteral("33,33")));
  EXPECT_EQ(t->situacao, Quitado);
  // below what was paid as the screen shows it: refused, with that figure
  clica(w->Image3);
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), id));
  w->AlteraRegClick();
  digitaEm(w->ValTit, QStringLiteral("33,32"));
  dlg.clear();
  clica(w->GravaReg);
  EXPECT_TRUE(dlg.texts().last().endsWith(QStringLiteral("MENOR QUE 33,33 (PARCELAS QUITADAS 33,33)")))
      << dlg.texts().join(QLatin1Char('|')).toStdString();
}

// Titles of fewer cents than their instalments, by the condition and by
// Nr.Vezes: no instalment of 0,00, the first terms get the cents, they add
// up to the value; each paid at the value proposed, the title is settled,
// green and closed to payments.
TEST_F(Pagamentos, FewerCentsThanInstalmentsMakeNoInstalmentOfNothing) {
  struct Caso {
    const char* valor;
    const char* condicao;
    const char* vezes;
    QStringList parcelas;  // value, paid, situation as saved
  };
  const auto abertas = [](int n, const char* valor) { return QStringList(n, QStringLiteral("%1 - 0").arg(QLatin1String(valor))); };
  const Caso casos[] = {
      {"0,01", "30/60/90", "", abertas(1, "0,0100")},
      {"0,01", "", "3", abertas(1, "0,0100")},
      {"0,02", "30/60/90", "", abertas(2, "0,0100")},
      {"0,02", "", "3", abertas(2, "0,0100")},
      {"0,05", "30/60/90/120/150/180", "", abertas(5, "0,0100")},
      {"0,05", "", "6", abertas(5, "0,0100")},
      {"0,07", "", "6", abertas(5, "0,0100") << QStringLiteral("0,0200 - 0")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.valor) + " " + c.condicao + " " + c.vezes);
    const int id = grava(QString::fromLatin1(c.valor), QString::fromLatin1(c.condicao), QString(),
                         QString::fromLatin1(c.vezes));
    EXPECT_EQ(parcelasGuardadas(id), c.parcelas);
    // the first terms: 30 days, or a month, after the launch
    const auto ps = parcelas(main(), id);
    ASSERT_FALSE(ps.isEmpty());
    EXPECT_EQ(ps.first().vencimento, *c.vezes ? QDate(2025, 4, 10) : QDate(2025, 4, 9));
    EXPECT_EQ(somaDasParcelas(main(), id), dinheiro(c.valor));
    EXPECT_FALSE(verde(id));
    pagaTudo(id);
    const auto t = titulo(main(), id);
    EXPECT_EQ(t->situacao, Quitado);
    EXPECT_EQ(t->valorPago, t->valorTotal);
    EXPECT_TRUE(verde(id));
    recusaPagamento(id);
  }
}

// A title of 0,01 saved by an earlier version as 0,00 / 0,00 / 0,01: paying
// the 0,01 settles the two of 0,00 on its date, and the title; one whose
// 0,01 that version saw paid (the title left open, "Pagamento" refused)
// opens for payment again, and closing the panel settles it.
TEST_F(Pagamentos, InstalmentsOfNothingOfEarlierVersionsCloseWithTheirTitle) {
  data::Records r(main());
  auto antigo = [&] {
    const int id = novoTitulo("0,01", "30");
    const int unica = parcelas(main(), id).first().id;
    r.update("ITEMLANFIN", data::Where::eq("ID", unica), {{"DATA_VENCIMENTO", QDate(2025, 6, 8)}});
    for (const QDate d : {QDate(2025, 4, 9), QDate(2025, 5, 9)})
      r.insertNextKey("ITEMLANFIN", "ID",
                      {{"IDLANFIN", id}, {"DATA_VENCIMENTO", d}, {"VALOR", Money()}, {"SITUACAO", 0},
                       {"SEQDEBCLI", 0}});
    return std::pair{id, unica};
  };
  const auto [id, unica] = antigo();
  w.reset();
  w = std::make_unique<TRepForDet133>();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  abre(w.get());
  processa();
  pagaTudo(id);
  EXPECT_EQ(parcelasGuardadas(id), financetest::textos({"0,0100 0,0100 1", "0,0000 0,0000 1", "0,0000 0,0000 1"}));
  for (const Parcela& p : parcelas(main(), id)) EXPECT_EQ(p.pagamento, QDate::currentDate());
  EXPECT_EQ(titulo(main(), id)->situacao, Quitado);
  recusaPagamento(id);

  // as the earlier version left it once the 0,01 was paid
  const auto [outro, paga] = antigo();
  r.update("ITEMLANFIN", data::Where::eq("ID", paga),
           {{"VALORPAGO", dinheiro("0,01")}, {"SITUACAO", 1}, {"DATA_PAGAMENTO", QDate(2025, 6, 8)}});
  r.update("LANFIN", data::Where::eq("ID", outro), {{"VALORPAGO", dinheiro("0,01")}, {"SITUACAO", 0}});
  clica(w->Titulo);  // the list read again
  EXPECT_FALSE(verde(outro));
  abrePagamento(outro);
  EXPECT_EQ(w->DBGridItemPag->rows()->rowCount(), 2);
  clica(w->Image4);
  EXPECT_EQ(parcelasGuardadas(outro), financetest::textos({"0,0100 0,0100 1", "0,0000 0,0000 1", "0,0000 0,0000 1"}));
  for (const Parcela& p : parcelas(main(), outro)) EXPECT_EQ(p.pagamento, QDate(2025, 6, 8));
  EXPECT_EQ(titulo(main(), outro)->situacao, Quitado);
  EXPECT_TRUE(verde(outro));
}

// 1.000,00 in three, 100,00 paid of the first: a new value counts that
// instalment at what was paid of it, and the refusal says what makes up the
// floor; 150,00 keeps the 100,00 paid (now settled) and shares 50,00.
TEST_F(Pagamentos, TheFloorOfANewValueIsWhatWasPaidAndSaysSo) {
  const int id = grava(QStringLiteral("1000"), QStringLiteral("30/60/90"));
  abrePagamento(id);
  escolhe();
  digitaEm(w->ValPag, QStringLiteral("100"));
  clica(w->BitBtn1);
  clica(w->Image4);
  auto altera = [&](const char* valor) {
    ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), id));
    w->AlteraRegClick();
    processa();
    EXPECT_FALSE(w->Label5->isVisible());
    digitaEm(w->ValTit, QString::fromLatin1(valor));
    dlg.clear();
    clica(w->GravaReg);  // planned again (Yes)
  };
  altera("80");
  EXPECT_EQ(dlg.texts().last(),
            QStringLiteral("O VALOR DO TÍTULO NÃO PODE SER MENOR QUE 100,00 (JÁ PAGO DAS PARCELAS EM ABERTO 100,00)"));
  w->CanAltClick();
  EXPECT_TRUE(w->Label5->isVisible());
  altera("150");
  ASSERT_TRUE(w->TelDeb->isVisible()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(parcelasGuardadas(id), financetest::textos({"100,0000 100,0000 1", "25,0000 - 0", "25,0000 - 0"}));
  clica(w->Image3);
  // the second paid whole, 10,00 of the third: both kinds named
  Pagamento p;
  p.data = QDate(2025, 5, 9);
  p.idParcela = parcelas(main(), id)[1].id;
  p.valor = dinheiro("25");
  ASSERT_TRUE(efetivaPagamento(dm(), p).ok());
  p.idParcela = parcelas(main(), id)[2].id;
  p.valor = dinheiro("10");
  ASSERT_TRUE(efetivaPagamento(dm(), p).ok());
  altera("130");
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("O VALOR DO TÍTULO NÃO PODE SER MENOR QUE 135,00 (PARCELAS QUITADAS "
                                               "125,00 + JÁ PAGO DAS PARCELAS EM ABERTO 10,00)"));
}

// The payment panel opened on another title starts empty; after a payment
// the value and history are those of the next one.
TEST_F(Pagamentos, ThePaymentPanelStartsFreshForEachTitle) {
  const int um = grava(QStringLiteral("100"), QStringLiteral("30/60"));
  const int dois = grava(QStringLiteral("70"), QStringLiteral("30"));
  abrePagamento(um);
  escolhe();
  digitaEm(w->Historico, QStringLiteral("recibo 1"));
  clica(w->BitBtn1);
  EXPECT_TRUE(w->Historico->text().isEmpty());
  EXPECT_TRUE(w->ValPag->text().isEmpty());
  EXPECT_EQ(escolhe(), QStringLiteral("50,00"));
  clica(w->Image4);
  abrePagamento(dois);
  EXPECT_TRUE(w->DatPag->isBlank());
  EXPECT_TRUE(w->ValPag->text().isEmpty());
  EXPECT_TRUE(w->Historico->text().isEmpty());
  // deleted: its name does not stay in the title field
  clica(w->Image4);
  ASSERT_TRUE(w->DBGLINFIN->locate(QStringLiteral("ID"), dois));
  w->Titulo->setText(QStringLiteral("NOTA"));
  clica(w->EliminaReg);
  EXPECT_TRUE(w->Titulo->text().isEmpty());
  EXPECT_FALSE(titulo(main(), dois));
}

}  // namespace test_pagamentos
