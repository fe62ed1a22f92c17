// The order entry window typed as a user types it, on the fixture's
// databases, and the stored order compared with totals worked out by hand.
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "Fixture.h"
#include "orders/RepIteDet037.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"

using namespace pedidos;

namespace {

class Janela : public Base {
 protected:
  std::unique_ptr<TRepForDet037> nova(int cliente = 1, int pedido = 0) {
    auto j = std::make_unique<TRepForDet037>();
    j->setAttribute(Qt::WA_DeleteOnClose, false);
    j->CodCli = cliente;
    j->PedTra = pedido;
    j->setTextoLabel12(QStringLiteral("Pedido: LOJA AZUL"));
    j->show();
    QApplication::setActiveWindow(j.get());
    processa();
    return j;
  }
  TRepForDet037& abre(int cliente = 1, int pedido = 0) {
    w = nova(cliente, pedido);
    return *w;
  }
  // Leaves the number field empty: a new order's number.
  int novoPedido(TRepForDet037& j) {
    EXPECT_EQ(foco(), j.Pedido);
    tecla(j.Pedido, Qt::Key_Return);
    return j.Pedido->text().toInt();
  }
  // The header of a new order for manufacturer 10, saved with "GRAVA >> ITENS".
  void capa(TRepForDet037& j) {
    EXPECT_TRUE(j.DataPedido->hasFocus());
    tecla(j.DataPedido, Qt::Key_Return);
    digitaEnter(j.CodigoFornecedor, QStringLiteral("10"));
    EXPECT_EQ(j.LR->text(), QStringLiteral("CALCADOS SUL"));
    EXPECT_EQ(j.CodigoVendedor->text(), QStringLiteral("3"));  // the customer's salesperson
    tecla(j.CodigoVendedor, Qt::Key_Return);
    EXPECT_EQ(j.LV->text(), QStringLiteral("CARLOS"));
    digitaEnter(j.DataEntrega, QStringLiteral("15 DIAS"));
    j.GraCapItem->click();
    processa();
  }
  QString texto(db::Connection& c, const QString& sql) { return valor(c, sql).toString(); }
  std::unique_ptr<TRepForDet037> w;
};

// The policy of the tests: class 2 takes 5 % when the order's gross value
// is between 1.000 and 2.000; class 1 has a band that never holds it.
void politica(Base& b, db::Connection& trans) {
  Q_UNUSED(b);
  db::execute(trans, QStringLiteral("insert into POLVEN (ID, CODREP, CODPRO, VALINI, VALFIN, PER, CODCLA) values "
                                    "(1, 10, '..', 1000, 2000, 5, 2)"));
  db::execute(trans, QStringLiteral("insert into POLVEN (ID, CODREP, CODPRO, VALINI, VALFIN, PER, CODCLA) values "
                                    "(2, 10, '..', 0, 10, 9, 1)"));
}

}  // namespace

TEST_F(Janela, AnOrderIsTypedCalculatedReopenedAndChanged) {
  politica(*this, trans());
  auto& j = abre();
  const int n = novoPedido(j);
  ASSERT_GT(n, 0);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from CONTPED where PEDIDO = %1").arg(n)), 1);
  capa(j);
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(j.Cond, 9);
  EXPECT_EQ(conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 58);
  EXPECT_EQ(conta(main(), QStringLiteral("select PEDSEQREP from CAPPED where PEDIDO = %1").arg(n)), 58);

  // the sandal in two colours, by size
  item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("3")});
  EXPECT_EQ(j.TC[0]->text(), QStringLiteral("34"));
  grava(j);
  item(j, QStringLiteral("SAND1"), QStringLiteral("PRETO"), {QString(), QString(), QStringLiteral("4")});
  grava(j);
  // the belt with its own cascade of 10 and 5 %
  item(j, QStringLiteral("CINTO2"), QStringLiteral("."), {QStringLiteral("10")});
  ASSERT_TRUE(j.Desconto->hasFocus()) << nome(foco());
  tecla(j.Desconto, Qt::Key_F2);
  ASSERT_TRUE(j.TelaPerMul->isVisible());
  digitaEnter(j.PerMul, QStringLiteral("10"));
  digitaEnter(j.PerMul, QStringLiteral("5"));
  EXPECT_EQ(j.ConPerMul, 1);
  tecla(j.PerMul, Qt::Key_Escape);
  EXPECT_TRUE(j.Desconto->hasFocus());
  tecla(j.Desconto, Qt::Key_Return);
  EXPECT_EQ(j.ValLiqUniSI->text(), QStringLiteral("42,75"));
  grava(j);
  // a free item
  j.Verificar->setChecked(true);
  item(j, QStringLiteral("BRINDE"), QString(), {QStringLiteral("3")}, QStringLiteral("20"));
  j.DesP->setText(QStringLiteral("CHAVEIRO"));
  grava(j);
  j.Verificar->setChecked(false);
  EXPECT_EQ(j.SitPed, 999);
  ASSERT_EQ(conta(main(), QStringLiteral("select count(*) from IMPPED where PEDIDO = %1").arg(n)), 4)
      << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PERMUL where PEDIDO = %1 and ITEM = 3").arg(n)), 2);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PERMUL where ITEM = 999999")), 0);

  // the order can not be closed before it is calculated
  j.close();
  processa();
  EXPECT_TRUE(j.isVisible());
  EXPECT_EQ(j.Tela1->currentIndex(), 2);

  // a final cascade of 2 %
  j.PerMulFinL->click();
  processa();
  digitaEnter(j.PerMulFinCampo, QStringLiteral("2"));
  tecla(j.PerMulFinCampo, Qt::Key_Escape);
  dlg.clear();
  j.CalPedido->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Cálculo efetuado!!"))) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(j.SitPed, 0);
  // the discounts over the typed value: 121,1975 of 1.460
  EXPECT_EQ(j.MedPon->text(), QStringLiteral("(Dsc.m.p.: 8,30 %)"));

  // by hand: A 5 pairs and B 4 pairs at 100 less 2 % plus 10 % IPI = 107,80;
  // C 10 at 50 less 5 (policy), 10 and 5 % = 40,6125, less 2 % = 39,8002;
  // D 3 at 20 less 2 % = 19,60
  const QString h = QStringLiteral("select %1 from CAPPED where PEDIDO = ") + QString::number(n);
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("VALORPEDIDO"))), M("1427.002"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("TOTIPI"))), M("88.2"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("TOTDES"))), M("121.1975"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("QTDTOTAL"))), M("22"));
  EXPECT_EQ(texto(main(), h.arg(QStringLiteral("DESMUL"))), QStringLiteral("2% "));
  const QString i = QStringLiteral("select %1 from IMPPED where PEDIDO = ") + QString::number(n) + QStringLiteral(" and ITEM = %2");
  EXPECT_EQ(dinheiro(main(), i.arg(QStringLiteral("T2")).arg(1)), M("2"));
  EXPECT_EQ(dinheiro(main(), i.arg(QStringLiteral("T3")).arg(1)), M("3"));
  EXPECT_EQ(dinheiro(main(), i.arg(QStringLiteral("T4")).arg(2)), M("4"));
  EXPECT_EQ(texto(main(), i.arg(QStringLiteral("COR")).arg(2)), QStringLiteral("PRETO"));
  EXPECT_EQ(dinheiro(main(), i.arg(QStringLiteral("PRECOUNITARIO")).arg(1)), M("107.8"));
  EXPECT_EQ(dinheiro(main(), i.arg(QStringLiteral("PERCDES")).arg(3)), M("5"));
  EXPECT_EQ(dinheiro(main(), i.arg(QStringLiteral("PRECOUNITARIO")).arg(3)), M("39.8002"));
  EXPECT_EQ(texto(main(), i.arg(QStringLiteral("DES")).arg(3)), QStringLiteral("10% 5% "));
  EXPECT_EQ(conta(main(), i.arg(QStringLiteral("FORNECEDOR")).arg(4)), 999);
  EXPECT_EQ(dinheiro(main(), i.arg(QStringLiteral("PRECOTOTAL")).arg(4)), M("58.8"));
  EXPECT_EQ(texto(main(), h.arg(QStringLiteral("SEL"))), QStringLiteral("U"));

  // closed: the mark goes, the reservation of a saved order stays
  j.close();
  processa();
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(texto(main(), h.arg(QStringLiteral("SEL"))).trimmed(), QString());
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from CONTPED where PEDIDO = %1").arg(n)), 1);

  // reopened: the order handed in shows loaded before any key, and Enter
  // in its number goes on with it, asking nothing
  dlg.clear();
  auto& r = abre(1, n);
  EXPECT_EQ(r.Cond, 1);
  EXPECT_EQ(r.CodigoFornecedor->text(), QStringLiteral("10"));
  EXPECT_EQ(r.LR->text(), QStringLiteral("CALCADOS SUL"));
  EXPECT_EQ(r.DataEntrega->text(), QStringLiteral("15 DIAS"));
  EXPECT_EQ(texto(main(), h.arg(QStringLiteral("SEL"))), QStringLiteral("U"));
  EXPECT_EQ(foco(), r.Pedido);
  tecla(r.Pedido, Qt::Key_Return);
  EXPECT_EQ(falas(), "");
  EXPECT_EQ(foco(), r.DataPedido) << nome(foco());
  EXPECT_EQ(r.LR->text(), QStringLiteral("CALCADOS SUL"));
  // the belt goes to 20 pieces
  r.Tela1->setCurrentIndex(1);
  processa();
  ASSERT_TRUE(r.COD_DA_FABRICA->hasFocus()) << nome(foco());
  r.DBGridItem->setCurrentRow(2);
  r.DBGridItem->setFocus();
  tecla(r.DBGridItem, Qt::Key_Return);
  EXPECT_EQ(r.COD_DA_FABRICA->text(), QStringLiteral("CINTO2"));
  ASSERT_TRUE(r.DesP->hasFocus()) << nome(foco());
  tecla(r.DesP, Qt::Key_Return);
  tecla(r.CorP, Qt::Key_Return);
  ASSERT_TRUE(r.TelaAcao->isVisible());
  EXPECT_EQ(r.RadAcao->itemIndex(), 1);  // "Altera"
  r.ConfAcao->click();
  processa();
  EXPECT_EQ(r.T[0]->text(), QStringLiteral("10"));
  r.T[0]->setFocus();
  r.T[0]->selectAll();
  digita(r.T[0], QStringLiteral("20"));
  r.GravaItem->setFocus();
  grava(r);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from IMPPED where PEDIDO = %1").arg(n)), 4);
  EXPECT_EQ(dinheiro(main(), i.arg(QStringLiteral("QTDTOTAL")).arg(3)), M("20"));
  r.CalPedido->click();
  processa();
  // C: 20 at 39,8002 = 796,004; the discounts 50 + 95 + 42,75 + 16,245
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("VALORPEDIDO"))), M("1825.004"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("TOTDES"))), M("223.195"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("QTDTOTAL"))), M("32"));
}

TEST_F(Janela, AnOrderOpenElsewhereIsAnnouncedAndTakenOverOnlyWhenTheUserSaysSo) {
  auto& a = abre();
  const int n = novoPedido(a);
  capa(a);
  a.COD_DA_FABRICA->setFocus();  // the items page marks the order in use
  processa();
  const QString sel = QStringLiteral("select SEL from CAPPED where PEDIDO = %1").arg(n);
  ASSERT_EQ(texto(main(), sel), QStringLiteral("U"));

  // abandoned: nothing of it is loaded in the second window, which asks as
  // it opens on the order handed in
  dlg.clear();
  auto b = nova(1, n);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Pedido sendo usado por outro usuáiro    ou    foi abortado indevidamente")));
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ABANDONA O PEDIDO?")));
  EXPECT_TRUE(b->Pedido->text().isEmpty());
  EXPECT_TRUE(b->Pedido->hasFocus());
  EXPECT_TRUE(b->LR->text().isEmpty());
  b->close();
  processa();
  EXPECT_EQ(texto(main(), sel), QStringLiteral("U"));  // still the first window's

  // not abandoned: the second window edits it, its items page too, and
  // leaves the mark to the window that set it, which frees it when it closes
  dlg.queue(QVariant::fromValue(ui::Answer::No));
  auto c = nova(1, n);
  tecla(c->Pedido, Qt::Key_Return);
  EXPECT_EQ(c->Cond, 1);
  EXPECT_EQ(c->LR->text(), QStringLiteral("CALCADOS SUL"));
  c->Pag2->click();
  processa();
  c->close();
  processa();
  EXPECT_EQ(texto(main(), sel), QStringLiteral("U"));
  a.close();
  processa();
  EXPECT_EQ(texto(main(), sel).trimmed(), QString());
}

// One order's header edited at two desks: each save writes the fields its
// user changed, so neither undoes the other's; a field changed at both is
// refused at the later save and the header shown as stored.
TEST_F(Janela, AHeaderSavedAtTwoDesksKeepsBothDesksFields) {
  auto& a = abre();
  const int n = novoPedido(a);
  capa(a);
  ASSERT_EQ(a.Tela1->currentIndex(), 1) << falas();
  dlg.queue(QVariant::fromValue(ui::Answer::No));  // the other desk takes the order over
  auto b = nova(1, n);
  tecla(b->Pedido, Qt::Key_Return);
  ASSERT_EQ(b->Comprador->text(), QStringLiteral("."));
  const auto troca = [&](QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    processa();
    campo->selectAll();
    digita(campo, texto);
  };
  // the number entered again after a save: the header read as stored
  const auto releia = [&](TRepForDet037& j) {
    QApplication::setActiveWindow(&j);
    j.Pedido->setFocus();
    processa();
    tecla(j.Pedido, Qt::Key_Return);
  };
  const QString h = QStringLiteral("select %1 from CAPPED where PEDIDO = ") + QString::number(n);

  troca(b->Comprador, QStringLiteral("ANA"));
  b->GraCap->click();
  processa();
  QApplication::setActiveWindow(&a);
  a.Tela1->setCurrentIndex(0);
  processa();
  troca(a.OrdCom, QStringLiteral("OC-7"));
  dlg.clear();
  a.GraCap->click();
  processa();
  EXPECT_EQ(falas(), "");
  EXPECT_EQ(texto(main(), h.arg(QStringLiteral("COMPRADOR"))), QStringLiteral("ANA"));
  EXPECT_EQ(texto(main(), h.arg(QStringLiteral("ORDCOM"))), QStringLiteral("OC-7"));

  // both on the buyer now
  releia(*b);
  troca(b->Comprador, QStringLiteral("RUI"));
  b->GraCap->click();
  processa();
  releia(a);
  ASSERT_EQ(a.Comprador->text(), QStringLiteral("RUI"));
  troca(a.Comprador, QStringLiteral("IVO"));
  releia(*b);
  troca(b->Referencia, QStringLiteral("TAB 2"));
  b->GraCap->click();
  processa();
  releia(*b);
  troca(b->Comprador, QStringLiteral("LIA"));
  b->GraCap->click();
  processa();
  dlg.clear();
  QApplication::setActiveWindow(&a);
  a.GraCap->click();
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("OUTRO USUÁRIO ALTEROU A CAPA DO PEDIDO - ELA FOI RECARREGADA")});
  EXPECT_EQ(texto(main(), h.arg(QStringLiteral("COMPRADOR"))), QStringLiteral("LIA"));
  EXPECT_EQ(a.Comprador->text(), QStringLiteral("LIA"));
  EXPECT_EQ(a.Referencia->text(), QStringLiteral("TAB 2"));
  EXPECT_EQ(texto(main(), h.arg(QStringLiteral("ORDCOM"))), QStringLiteral("OC-7"));
  b->close();
  processa();
}

// Two desks on one order, each on connections of its own: a header field
// changed at both is refused at the later save, in words, and shown as
// stored, whichever desk saves first; a field changed at one stays whatever
// the other saves, on the header page and on the final page, where a field
// passed through untouched writes nothing.
TEST_F(Janela, TwoDesksOnOneOrderKeepEachOthersHeaderFields) {
  auto& a = abre();
  const int n = novoPedido(a);
  capa(a);
  ASSERT_EQ(a.Tela1->currentIndex(), 1) << falas();
  a.close();
  processa();
  testsupport::OutraEstacao outra(inst);
  auto x = nova(1, n);
  tecla(x->Pedido, Qt::Key_Return);
  ASSERT_EQ(x->Comprador->text(), QStringLiteral("."));
  std::unique_ptr<TRepForDet037> y;
  // what the second desk's user does, on its connections
  const auto naOutra = [&](const std::function<void()>& f) {
    testsupport::VezDe vez(outra);
    QApplication::setActiveWindow(y.get());
    f();
    processa();
  };
  naOutra([&] {
    dlg.queue(QVariant::fromValue(ui::Answer::No));  // in use here: taken over
    y = nova(1, n);
    tecla(y->Pedido, Qt::Key_Return);
  });
  ASSERT_EQ(y->Comprador->text(), QStringLiteral("."));
  const auto troca = [&](QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    processa();
    campo->selectAll();
    digita(campo, texto);
  };
  const auto grava = [&](TRepForDet037& j) {
    dlg.clear();
    j.GraCap->click();
    processa();
  };
  const auto guardado = [&](const char* coluna) {
    return texto(main(), QStringLiteral("select %1 from CAPPED where PEDIDO = %2").arg(QLatin1String(coluna)).arg(n));
  };
  const QStringList recusa{QStringLiteral("OUTRO USUÁRIO ALTEROU A CAPA DO PEDIDO - ELA FOI RECARREGADA")};

  // the purchase order at both: the first desk's save stands
  QApplication::setActiveWindow(x.get());
  troca(x->OrdCom, QStringLiteral("OC E1"));
  grava(*x);
  EXPECT_EQ(falas(), "");
  naOutra([&] {
    troca(y->OrdCom, QStringLiteral("OC E2"));
    grava(*y);
  });
  EXPECT_EQ(dlg.texts(), recusa);
  EXPECT_EQ(guardado("ORDCOM"), QStringLiteral("OC E1"));
  EXPECT_EQ(y->OrdCom->text(), QStringLiteral("OC E1"));

  // the buyer at both, the other way round: typed here, saved there first
  QApplication::setActiveWindow(x.get());
  troca(x->Comprador, QStringLiteral("COMP E1"));
  naOutra([&] {
    troca(y->Comprador, QStringLiteral("COMP E2"));
    grava(*y);
  });
  EXPECT_EQ(falas(), "");
  QApplication::setActiveWindow(x.get());
  grava(*x);
  EXPECT_EQ(dlg.texts(), recusa);
  EXPECT_EQ(guardado("COMPRADOR"), QStringLiteral("COMP E2"));
  EXPECT_EQ(x->Comprador->text(), QStringLiteral("COMP E2"));

  // different fields: both kept; the other desk then on its final page
  troca(x->DataEntrega, QStringLiteral("45 DIAS"));
  naOutra([&] {
    troca(y->OrdCom, QStringLiteral("OC Y"));
    grava(*y);
    y->Tela1->setCurrentIndex(2);
    processa();
  });
  ASSERT_EQ(y->PrazoEntrega->text(), QStringLiteral("15 DIAS"));
  QApplication::setActiveWindow(x.get());
  grava(*x);
  EXPECT_EQ(falas(), "");
  EXPECT_EQ(guardado("DATAENTREGA"), QStringLiteral("45 DIAS"));
  EXPECT_EQ(guardado("ORDCOM"), QStringLiteral("OC Y"));
  EXPECT_EQ(guardado("COMPRADOR"), QStringLiteral("COMP E2"));

  // the final page of the desk that saw the forecast before: passed through
  // it writes nothing; typed over, it is refused and shows the stored one
  naOutra([&] {
    dlg.clear();
    y->PrazoEntrega->setFocus();
    processa();
    y->Frete->setFocus();
    processa();
    EXPECT_EQ(falas(), "");
    EXPECT_EQ(guardado("DATAENTREGA"), QStringLiteral("45 DIAS"));
    troca(y->PrazoEntrega, QStringLiteral("60 DIAS"));
    y->Frete->setFocus();
    processa();
    EXPECT_EQ(dlg.texts(), recusa);
    EXPECT_EQ(guardado("DATAENTREGA"), QStringLiteral("45 DIAS"));
    EXPECT_EQ(y->PrazoEntrega->text(), QStringLiteral("45 DIAS"));
    // typed again on what is shown, it goes, and the header page shows it
    dlg.clear();
    troca(y->PrazoEntrega, QStringLiteral("60 DIAS"));
    y->Frete->setFocus();
    processa();
    EXPECT_EQ(falas(), "");
    EXPECT_EQ(guardado("DATAENTREGA"), QStringLiteral("60 DIAS"));
    EXPECT_EQ(y->DataEntrega->text(), QStringLiteral("60 DIAS"));
  });
  naOutra([&] {
    y->close();
    processa();
  });
  QApplication::setActiveWindow(x.get());
  x->close();
  processa();
}

// A header saved by GRAVA alone is a stored header from then on, whatever
// road the user takes next: saved again before the number field is left,
// it is changed, never inserted a second time under its own number ("Este
// número já foi usado por outro pedido").
TEST_F(Janela, AHeaderSavedAloneIsChangedWhenSavedAgain) {
  auto& j = abre();
  const int n = novoPedido(j);
  tecla(j.DataPedido, Qt::Key_Return);
  digitaEnter(j.CodigoFornecedor, QStringLiteral("10"));
  tecla(j.CodigoVendedor, Qt::Key_Return);
  digitaEnter(j.DataEntrega, QStringLiteral("15 DIAS"));
  dlg.clear();
  QTest::mouseClick(j.GraCap, Qt::LeftButton);
  processa();
  ASSERT_EQ(falas(), "");
  ASSERT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED where PEDIDO = %1").arg(n)), 1);
  EXPECT_TRUE(j.Pedido->hasFocus());
  j.OrdCom->setText(QStringLiteral("OC 29"));
  j.GraCap->click();
  processa();
  EXPECT_EQ(falas(), "");
  EXPECT_EQ(texto(main(), QStringLiteral("select ORDCOM from CAPPED where PEDIDO = %1").arg(n)), QStringLiteral("OC 29"));
}

TEST_F(Janela, AWindowClosedOrDestroyedGivesBackWhatItHeld) {
  // a number reserved and never saved goes back
  auto a = nova();
  const int n = novoPedido(*a);
  ASSERT_EQ(conta(trans(), QStringLiteral("select count(*) from CONTPED where PEDIDO = %1").arg(n)), 1);
  a->close();
  processa();
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from CONTPED where PEDIDO = %1").arg(n)), 0);

  // a window that ends abnormally (destroyed mid-entry) leaves a document
  // whose every save is whole: the next opening takes it over, loads it and
  // calculates it
  auto b = nova();
  const int m = novoPedido(*b);
  capa(*b);
  item(*b, QStringLiteral("CINTO2"), QStringLiteral("."), {QStringLiteral("2")});
  grava(*b);
  b.reset();
  const QString h = QStringLiteral("select %1 from CAPPED where PEDIDO = ") + QString::number(m);
  EXPECT_EQ(texto(main(), h.arg(QStringLiteral("SEL"))).trimmed(), QString());
  db::execute(main(), QStringLiteral("update CAPPED set SEL = 'U' where PEDIDO = %1").arg(m));  // a crash keeps it
  dlg.queue(QVariant::fromValue(ui::Answer::No));
  auto& c = abre(1, m);
  tecla(c.Pedido, Qt::Key_Return);
  EXPECT_EQ(c.Cond, 1);
  c.Tela1->setCurrentIndex(2);
  processa();
  c.CalPedido->click();
  processa();
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("VALORPEDIDO"))), M("100"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("QTDTOTAL"))), M("2"));
}

TEST_F(Janela, BadInputIsRefusedWhereItIsTyped) {
  // another manufacturer's product
  db::execute(trans(), QStringLiteral("insert into REPRES (CODIGO, NOME) values (20, 'OUTRA')"));
  db::execute(trans(), QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                      "DESCRICAO, PRECO_VENDA) values (20, 1, 1, 'ALHEIO', 'ALHEIO', 10)"));
  auto& j = abre();
  novoPedido(j);
  capa(j);
  j.Referencia->setText(QStringLiteral("SEM PRECO"));  // a price table without the product's price
  j.COD_DA_FABRICA->setFocus();
  processa();
  dlg.clear();
  digita(j.COD_DA_FABRICA, QStringLiteral("ALHEIO"));
  tecla(j.COD_DA_FABRICA, Qt::Key_Return);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Código não existe")});
  EXPECT_TRUE(j.COD_DA_FABRICA->hasFocus());

  item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("1234567")});
  EXPECT_EQ(j.T[0]->text(), QStringLiteral("12345"));  // as long as a size column takes
  EXPECT_EQ(j.ValDig->text(), QStringLiteral("100,00"));  // the product's own price stands
  j.ValDig->setFocus();
  j.ValDig->selectAll();
  // no letters; a second comma is refused, never taken as another value
  // (the "3" after it made 1,23): the field as it was, the refusal said
  dlg.clear();
  digita(j.ValDig, QStringLiteral("1a,2,3"));
  processa();
  EXPECT_EQ(j.ValDig->text(), QStringLiteral("100,00"));
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral(
                             "Valor Unitário inválido - digite uma só vírgula, antes das casas decimais (como 1.234,56)")});
  EXPECT_TRUE(j.ValDig->hasFocus());
  j.ValDig->selectAll();
  digita(j.ValDig, QStringLiteral("1a,23"));
  EXPECT_EQ(j.ValDig->text(), QStringLiteral("1,23"));
  j.Desconto->setFocus();
  processa();
  dlg.clear();
  digita(j.Desconto, QStringLiteral("150"));
  tecla(j.Desconto, Qt::Key_Return);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Desconto acima de 100% não é permitido")});
  EXPECT_TRUE(j.Desconto->hasFocus());
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from IMPPED")), 0);

  // a customer deleted meanwhile gets no number
  const int reservas = conta(trans(), QStringLiteral("select count(*) from CONTPED"));
  dlg.clear();
  auto k = nova(99);
  tecla(k->Pedido, Qt::Key_Return);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("CLIENTE NÃO ENCONTRADO - Código: 99")});
  EXPECT_TRUE(k->Pedido->text().isEmpty());
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from CONTPED")), reservas);
}
