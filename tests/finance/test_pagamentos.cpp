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
  int grava(const QString& valor, const QString& condicao, const QString& entrada = QString()) {
    digitaEm(w->Titulo, QStringLiteral("nota"));
    digitaEm(w->CodRed, QStringLiteral("3"));
    digitaEm(w->DataLancamento, QStringLiteral("10032025"));
    digitaEm(w->ValTit, valor);
    digitaEm(w->ConPag, condicao);
    if (!entrada.isEmpty()) digitaEm(w->ValEnt, entrada);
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
  EXPECT_TRUE(dlg.texts().last().endsWith(QStringLiteral("(33,33)"))) << dlg.texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace test_pagamentos
