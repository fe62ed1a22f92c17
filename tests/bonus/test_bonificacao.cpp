// The bonus entry window typed as a user types it, on the order tests'
// installation: numbered, priced with the bonus rule against figures worked
// by hand, copied, deleted and moved to another customer.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "../orders/Fixture.h"
#include "app/WindowRegistry.h"
#include "bonus/RepIteDet085.h"
#include "bonus/RepIteDet086.h"
#include "documents/DocumentTables.h"
#include "docwindow/DocumentoFormOperacoes.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include <QImage>
#include <QTemporaryDir>

using namespace pedidos;

namespace {

class Bonificacao : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    exec(trans(), QStringLiteral("update REPRES set PEDSEQ = 41 where CODIGO = 10"));
    // 20 % ST for the customer at the manufacturer
    exec(trans(), QStringLiteral("insert into SUBTRIEMPCLI (CODREP, CODCLI, PER) values (10, 1, 20)"));
  }
  TRepForDet085& abre(int cliente = 1) {
    w = std::make_unique<TRepForDet085>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->CodCli = cliente;
    w->setTextoLabel12(QStringLiteral("Bonificação: LOJA AZUL"));
    w->show();
    QApplication::setActiveWindow(w.get());
    processa();
    return *w;
  }
  // A new bonus for manufacturer 10, its header saved with "GRAVA >> ITENS".
  int novo(TRepForDet085& j) {
    EXPECT_EQ(foco(), j.Pedido);
    tecla(j.Pedido, Qt::Key_Return);
    const int n = j.Pedido->text().toInt();
    capa(j);
    return n;
  }
  void capa(TRepForDet085& j) {
    EXPECT_TRUE(j.DataPedido->hasFocus()) << nome(foco()) << falas();
    tecla(j.DataPedido, Qt::Key_Return);
    digitaEnter(j.CodigoFornecedor, QStringLiteral("10"));
    tecla(j.CodigoVendedor, Qt::Key_Return);
    j.GraCapItem->click();
    processa();
  }
  // The sandal, 2 + 3 pairs at 100 with 5 % and a cascade of 10 %.
  void sandalia(TRepForDet085& j) {
    item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("3")});
    ASSERT_TRUE(j.Desconto->hasFocus()) << nome(foco());
    tecla(j.Desconto, Qt::Key_F2);
    digitaEnter(j.PerMul, QStringLiteral("10"));
    tecla(j.PerMul, Qt::Key_Escape);
    ASSERT_TRUE(j.Desconto->hasFocus()) << nome(foco());
    j.Desconto->selectAll();
    digita(j.Desconto, QStringLiteral("5"));
    tecla(j.Desconto, Qt::Key_Return);
  }
  void calcula(TRepForDet085& j) {
    j.Tela1->setCurrentIndex(2);
    processa();
    j.CalPedido->click();
    processa();
  }
  // Every column of a bonus's header or first item, by name.
  QVariantMap linha(const char* tabela, int numero) {
    const auto r = data::Records(main()).read(tabela, data::Where::eq("PEDIDO", numero));
    return r ? r->toMap() : QVariantMap();
  }
  int cabecalhos() { return conta(main(), QStringLiteral("select count(*) from BONIFCAP")); }
  // A new bonus with the sandal, calculated (its preview answered).
  int calculada(TRepForDet085& j) {
    const int n = novo(j);
    sandalia(j);
    grava(j);
    calcula(j);
    return n;
  }
  void carrega(TRepForDet085& j, int n) {
    j.Pedido->setFocus();
    processa();
    j.Pedido->selectAll();
    digita(j.Pedido, QString::number(n));
    tecla(j.Pedido, Qt::Key_Return);
  }
  // A value typed over a field's whole text.
  void digitaSobre(QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    processa();
    campo->selectAll();
    digita(campo, texto);
  }
  QString sel(int n) { return valor(main(), QStringLiteral("select SEL from BONIFCAP where PEDIDO = %1").arg(n)).toString(); }
  std::unique_ptr<TRepForDet085> w;
};

TEST_F(Bonificacao, TheWindowIsNumberedFromTheBonusTablesAndTakesTheManufacturersSequence) {
  EXPECT_TRUE(app::WindowRegistry::instance().has(85));
  EXPECT_TRUE(app::WindowRegistry::instance().has(86));
  exec(trans(), QStringLiteral("update REPRES set CONCLI = 1 where CODIGO = 10"));
  exec(main(), QStringLiteral("insert into BONIFCONT (PEDIDO) values (10)"));
  for (int n : {11, 12})
    exec(main(), QStringLiteral("insert into BONIFCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (%1, 2, 10)").arg(n));
  auto& j = abre();
  EXPECT_EQ(j.titleBand()->text(), QStringLiteral("Inclusão de bonificação - 085"));
  EXPECT_EQ(j.Tela1->tabText(0), QStringLiteral("Capa bonificação"));
  EXPECT_EQ(j.Tela1->tabText(1), QStringLiteral("  Itens da bonificação"));
  EXPECT_EQ(j.Tela1->tabText(2), QStringLiteral("Finaliza bonificação"));
  EXPECT_EQ(j.UltPed->text(), QStringLiteral("Últimas bonif. - F3"));
  EXPECT_EQ(j.operacoes().SpeedButton33->text(), QStringLiteral("COPIAR A BONIFIC."));
  EXPECT_EQ(j.operacoes().SpeedButton29->text(), QStringLiteral("ELIMINA BONIF."));
  // no payment, final discounts, history, notes nor cancellation
  for (QWidget* x : {static_cast<QWidget*>(j.ForPag), static_cast<QWidget*>(j.PerMulFinL),
                     static_cast<QWidget*>(j.HisCli), static_cast<QWidget*>(j.SpeedButton80),
                     static_cast<QWidget*>(j.operacoes().SpeedButton52), static_cast<QWidget*>(j.StatusPed),
                     static_cast<QWidget*>(j.CondicaoPagamentoFinal)})
    EXPECT_FALSE(x->isVisibleTo(&j)) << nome(x);

  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Pedido->text(), QStringLiteral("13"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from BONIFCONT where PEDIDO = 13")), 1);
  capa(j);
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
  // the other bonuses are another customer's
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ESTE É O PRIMEIRO PEDIDO DESTE CLIENTE!!!!!"))) << falas();
  EXPECT_EQ(conta(main(), QStringLiteral("select PEDSEQREP from BONIFCAP where PEDIDO = 13")), 42);
  EXPECT_EQ(conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 42);
  EXPECT_EQ(j.PedidoRep->text(), QStringLiteral("42"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED")), 0);

  // an item saved leaves the bonus not calculated: leaving the
  // finalisation page and closing are refused
  sandalia(j);
  grava(j);
  ASSERT_EQ(j.SitPed, docwindow::sitped::Alterado) << falas();
  j.Tela1->setCurrentIndex(2);
  processa();
  dlg.clear();
  j.SpeedButton73->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("PEDIDO NÃO FOI CALCULADO"))) << falas();
  EXPECT_EQ(j.Tela1->currentIndex(), 2);
  dlg.clear();
  j.close();
  processa();
  EXPECT_TRUE(j.isVisible());
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("BONIFICAÇÃO NÃO FOI CALCULADO"))) << falas();
  EXPECT_EQ(j.Tela1->currentIndex(), 2);
  calcula(j);
  EXPECT_EQ(j.SitPed, docwindow::sitped::EmDia) << falas();
  j.close();
  processa();
  EXPECT_FALSE(j.isVisible()) << falas();
}

TEST_F(Bonificacao, AnItemIsPricedWithStWithoutIpiAndStoredWithTheLinesTotal) {
  auto& j = abre();
  const int n = novo(j);
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
  // the code field is pink only while the product is not looked up
  const auto fundo = [&j] {
    j.COD_DA_FABRICA->setFocus();
    processa();
    const QColor c = j.COD_DA_FABRICA->grab().toImage().pixelColor(j.COD_DA_FABRICA->width() / 2, 3);
    j.COD_DA_FABRICA->clearFocus();
    processa();
    return c;
  };
  EXPECT_EQ(fundo(), QColor(255, 255, 140));
  j.Verificar->setChecked(true);
  EXPECT_EQ(fundo(), QColor(255, 182, 193));
  j.Verificar->setChecked(false);
  sandalia(j);
  // 100 less 5 and 10 % = 85,50; IPI 10 % = 8,55; ST 20 % over the 85,50
  // = 17,10: 111,15 a pair, 5 pairs 555,75 (the order's rule puts ST over
  // 94,05: 112,86 a pair)
  EXPECT_EQ(j.SubTri->text(), QStringLiteral("20,000"));
  EXPECT_EQ(j.ValLiqDis->text(), QStringLiteral("555,75"));
  grava(j);
  const QString item = QStringLiteral("select %1 from BONIFCOR where PEDIDO = ") + QString::number(n);
  ASSERT_EQ(conta(main(), item.arg(QStringLiteral("count(*)"))), 1) << falas();
  EXPECT_EQ(dinheiro(main(), item.arg(QStringLiteral("PRECOUNITARIO"))), M("85.5"));
  EXPECT_EQ(dinheiro(main(), item.arg(QStringLiteral("PRECOTOTAL"))), M("555.75"));
  EXPECT_EQ(dinheiro(main(), item.arg(QStringLiteral("VALLIQCOMIMP"))), M("555.75"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from BONIFPERMUL where PEDIDO = %1").arg(n)), 1);

  calcula(j);
  ASSERT_EQ(j.SitPed, 0) << falas();
  const QString h = QStringLiteral("select %1 from BONIFCAP where PEDIDO = ") + QString::number(n);
  // the calculation puts ST over the price with IPI: 85,50 + 8,55 = 94,05,
  // ST 18,81, 112,86 a pair; 5 pairs 564,30, IPI 42,75, ST 94,05; the
  // discounts 5 x (5 + 9,50) = 72,50
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("VALORPEDIDO"))), M("564.3"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("TOTIPI"))), M("42.75"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("TOTSUBTRI"))), M("94.05"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("TOTDES"))), M("72.5"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("QTDTOTAL"))), M("5"));
  EXPECT_EQ(dinheiro(main(), item.arg(QStringLiteral("PRECOUNITARIO"))), M("112.86"));
  EXPECT_EQ(dinheiro(main(), item.arg(QStringLiteral("PRECOTOTAL"))), M("564.3"));

  // the adjustments put the manufacturer's layout back and, closed, leave
  // the bonus without commissions
  exec(main(), QStringLiteral("update BONIFCAP set PERCOMREP = 5, PERCOMVEN = 3 where PEDIDO = %1").arg(n));
  j.TipRel->setCurrentIndex(0);
  j.SpeedButton20->click();
  processa();
  ASSERT_TRUE(j.Pajuste->isVisible());
  EXPECT_EQ(j.TipRel->currentIndex(), 2);
  j.SaiPajuste->click();
  processa();
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("PERCOMREP"))), M("0"));
  EXPECT_EQ(dinheiro(main(), h.arg(QStringLiteral("PERCOMVEN"))), M("0"));
}

TEST_F(Bonificacao, ABonusIsCopiedForTheSameCustomerDeletedWholeAndMovedKeepingItsBuyer) {
  auto& j = abre();
  const int n = novo(j);
  sandalia(j);
  grava(j);
  calcula(j);
  ASSERT_EQ(j.SitPed, 0) << falas();
  exec(main(), QStringLiteral("update BONIFCAP set COMPRADOR = 'JOAO', BORDERO = 5 where PEDIDO = %1").arg(n));
  exec(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CONTATO) values (5, 'LOJA VERDE', 0, 'BIA')"));
  // the source's own customer chosen in the lookup
  app::WindowRegistry::instance().add(31, [] {
    auto* d = new QDialog;
    d->setProperty("CliPos", 0);
    d->setProperty("Escolha", QVariantMap{{QStringLiteral("CODIGO"), 1}});
    return d;
  });
  dlg.clear();
  j.ObsPed->setPlainText(QStringLiteral("URGENTE"));
  j.operacoes().SpeedButton33->click();
  processa();
  const int c = j.Pedido->text().toInt();
  ASSERT_EQ(c, n + 1) << falas();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!"))) << falas();
  const QVariantMap a = linha("BONIFCAP", n);
  const QVariantMap b = linha("BONIFCAP", c);
  EXPECT_EQ(b.value(QStringLiteral("CODIGOCLIENTE")).toInt(), 1);
  EXPECT_EQ(b.value(QStringLiteral("COMPRADOR")).toString(), QStringLiteral("JOAO"));
  EXPECT_EQ(b.value(QStringLiteral("BORDERO")).toInt(), 0);
  EXPECT_EQ(b.value(QStringLiteral("DATAPEDIDO")).toDate(), QDate::currentDate());
  EXPECT_EQ(b.value(QStringLiteral("PEDSEQREP")).toInt(), 43);
  for (const char* col : {"VALORPEDIDO", "TOTDES", "TOTIPI", "TOTSUBTRI", "QTDTOTAL", "CODIGOFORNECEDOR"})
    EXPECT_EQ(b.value(QString::fromLatin1(col)), a.value(QString::fromLatin1(col))) << col;
  const QVariantMap ia = linha("BONIFCOR", n);
  const QVariantMap ib = linha("BONIFCOR", c);
  for (auto it = ia.cbegin(); it != ia.cend(); ++it)
    if (it.key() != QStringLiteral("PEDIDO")) {
      EXPECT_EQ(ib.value(it.key()), it.value()) << it.key().toStdString();
    }
  EXPECT_EQ(conta(main(), QStringLiteral("select SEQ from BONIFPERMUL where PEDIDO = %1").arg(c)), 1);
  app::WindowRegistry::instance().remove(31);

  // deletion takes the copy's rows and only those
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Cond, 1) << falas();
  dlg.clear();
  j.operacoes().SpeedButton29->click();
  processa();
  EXPECT_EQ(dlg.texts().value(0), QStringLiteral("Elimina a bonificação?")) << falas();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Pedido eliminado!!!!!"))) << falas();
  for (const char* t : {"BONIFCAP", "BONIFCOR", "BONIFPERMUL"}) {
    EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from %1 where PEDIDO = %2").arg(QLatin1String(t)).arg(c)), 0) << t;
    EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from %1 where PEDIDO = %2").arg(QLatin1String(t)).arg(n)), 1) << t;
  }

  // the source moved to customer 5: his, with its buyer kept
  j.Pedido->setText(QString::number(n));
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Cond, 1) << falas();
  app::WindowRegistry::instance().add(31, [] {
    auto* d = new QDialog;
    d->setProperty("CliPos", 0);
    d->setProperty("Escolha", QVariantMap{{QStringLiteral("CODIGO"), 5}});
    return d;
  });
  dlg.clear();
  j.operacoes().SpeedButton32->click();
  processa();
  app::WindowRegistry::instance().remove(31);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("TROCA DE CLIENTE EFETIVADA NO PEDIDO"))) << falas();
  EXPECT_EQ(conta(main(), QStringLiteral("select CODIGOCLIENTE from BONIFCAP where PEDIDO = %1").arg(n)), 5);
  EXPECT_EQ(valor(main(), QStringLiteral("select COMPRADOR from BONIFCAP where PEDIDO = %1").arg(n)).toString(),
            QStringLiteral("JOAO"));
}

// The refused load leaves the window on the customer it shows: the number
// emptied, a new bonus is the current customer's.
TEST_F(Bonificacao, ABonusWhoseCustomerIsGoneIsNeitherLoadedNorChanged) {
  exec(main(), QStringLiteral("insert into BONIFCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (7, 99, 10)"));
  auto& j = abre();
  digita(j.Pedido, QStringLiteral("7"));
  tecla(j.Pedido, Qt::Key_Return);
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("CLIENTE NÃO ENCONTRADO - Código: 99")}) << falas();
  EXPECT_EQ(conta(main(), QStringLiteral("select CODIGOCLIENTE from BONIFCAP where PEDIDO = 7")), 99);
  EXPECT_TRUE(j.CodigoFornecedor->text().isEmpty());
  EXPECT_EQ(cabecalhos(), 1);
  EXPECT_EQ(j.CodCli, 1);
  EXPECT_EQ(j.textoLabel12(), QStringLiteral("Bonificação: LOJA AZUL"));
  EXPECT_EQ(foco(), j.Pedido) << nome(foco());

  dlg.clear();
  j.Pedido->clear();
  const int n = novo(j);
  EXPECT_NE(n, 7);
  EXPECT_FALSE(falas().find("não existe mais") != std::string::npos) << falas();
  EXPECT_EQ(conta(main(), QStringLiteral("select CODIGOCLIENTE from BONIFCAP where PEDIDO = %1").arg(n)), 1);
  EXPECT_EQ(cabecalhos(), 2);
}

TEST_F(Bonificacao, ABonusOfAnInactiveCustomerIsLoadedWithAWarningAndTheOrderItWentTo) {
  exec(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (3, 'LOJA POTENCIAL', 3)"));
  exec(main(), QStringLiteral("insert into BONIFCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, BORDERO) values (8, 3, 10, 5)"));
  auto& j = abre();
  digita(j.Pedido, QStringLiteral("8"));
  tecla(j.Pedido, Qt::Key_Return);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!"))) << falas();
  EXPECT_EQ(j.CodCli, 3);
  EXPECT_EQ(j.CodigoFornecedor->text(), QStringLiteral("10"));
  EXPECT_TRUE(j.LStatus->isVisibleTo(&j));
  EXPECT_EQ(j.LStatus->text(), QStringLiteral("Foi para ped.:5"));
  EXPECT_TRUE(j.textoLabel12().startsWith(QStringLiteral("Pedido: LOJA POTENCIAL"))) << j.textoLabel12().toStdString();
}

TEST_F(Bonificacao, GravaAsksForTheCollectionAndAHeaderWithATotalStaysOnTheNumber) {
  parEmp({20, 23});
  auto& j = abre();
  tecla(j.Pedido, Qt::Key_Return);
  const int n = j.Pedido->text().toInt();
  tecla(j.DataPedido, Qt::Key_Return);
  digitaEnter(j.CodigoFornecedor, QStringLiteral("10"));
  EXPECT_FALSE(j.DataEntrega->isVisibleTo(&j));
  EXPECT_TRUE(j.Referencia->isVisibleTo(&j));  // the price table the manufacturer demands can be typed
  dlg.clear();
  j.GraCap->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Coleção  NÃO FOI PREENCHIDA "))) << falas();
  EXPECT_EQ(cabecalhos(), 0);
  // a salesperson code that is not a number: the codes' message, for both saves
  j.Colecao->setEditText(QStringLiteral("VERAO"));
  j.Referencia->setText(QStringLiteral("T1"));
  j.CodigoVendedor->setText(QStringLiteral("3A"));
  dlg.clear();
  j.GraCap->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("CÓDIGO VENDEDOR INVÁLIDO!!!! "))) << falas();
  EXPECT_EQ(cabecalhos(), 0);
  j.CodigoVendedor->setText(QStringLiteral("3"));
  j.Colecao->setEditText(QString());
  j.Referencia->clear();
  // "GRAVA >> ITENS" asks only for the codes; a total typed keeps the
  // bonus on its number field with that value
  digitaSobre(j.ValTotPed, QStringLiteral("1234,56"));
  j.GraCapItem->click();
  processa();
  ASSERT_EQ(cabecalhos(), 1) << falas();
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select VALORPEDIDO from BONIFCAP where PEDIDO = %1").arg(n)), M("1234.56"));
  EXPECT_EQ(j.Tela1->currentIndex(), 0);
  EXPECT_EQ(foco(), j.Pedido);
}

// What the header shows is what its saves store: the block number typed
// on a new bonus (not the sequence's next), a total changed on a saved
// header of no items, read back as stored; a total typed over a calculated
// bonus's is refused in words with nothing changed.
TEST_F(Bonificacao, WhatTheHeaderShowsIsWhatItsSavesStore) {
  auto& j = abre();
  tecla(j.Pedido, Qt::Key_Return);
  const int n = j.Pedido->text().toInt();
  tecla(j.DataPedido, Qt::Key_Return);
  digitaEnter(j.CodigoFornecedor, QStringLiteral("10"));
  tecla(j.CodigoVendedor, Qt::Key_Return);
  digitaSobre(j.PedidoRep, QStringLiteral("88"));
  digitaSobre(j.ValTotPed, QStringLiteral("1234,56"));
  j.GraCapItem->click();
  processa();
  ASSERT_EQ(cabecalhos(), 1) << falas();
  EXPECT_EQ(conta(main(), QStringLiteral("select PEDSEQREP from BONIFCAP where PEDIDO = %1").arg(n)), 88);
  EXPECT_EQ(j.PedidoRep->text(), QStringLiteral("88"));
  EXPECT_EQ(conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 88);

  // the saved header's total changed and saved with either button
  for (QPushButton* b : {j.GraCap, j.GraCapItem}) {
    const QString valor = b == j.GraCap ? QStringLiteral("2000") : QStringLiteral("2500,5");
    digitaSobre(j.ValTotPed, valor);
    dlg.clear();
    b->click();
    processa();
    EXPECT_EQ(dinheiro(main(), QStringLiteral("select VALORPEDIDO from BONIFCAP where PEDIDO = %1").arg(n)),
              M(valor.toLatin1().replace(',', '.').constData()))
        << falas();
  }
  j.Tela1->setCurrentIndex(0);
  carrega(j, n);
  EXPECT_EQ(j.ValTotPed->text(), QStringLiteral("2.500,50"));

  // a calculated bonus: its total is its items'
  auto& k = abre();
  const int m = calculada(k);
  const core::Money calculado = dinheiro(main(), QStringLiteral("select VALORPEDIDO from BONIFCAP where PEDIDO = %1").arg(m));
  ASSERT_GT(calculado, M("100"));
  k.Tela1->setCurrentIndex(0);
  carrega(k, m);
  digitaSobre(k.ValTotPed, QStringLiteral("7"));
  dlg.clear();
  k.GraCap->click();
  processa();
  ASSERT_EQ(dlg.texts().size(), 1) << falas();
  EXPECT_TRUE(dlg.texts().first().startsWith(QStringLiteral("O valor total da bonificação é o dos seus itens")));
  EXPECT_TRUE(dlg.texts().first().endsWith(QStringLiteral("nada foi gravado")));
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select VALORPEDIDO from BONIFCAP where PEDIDO = %1").arg(m)), calculado);
  // the refused figure does not stay on the screen: the total stored shows
  EXPECT_EQ(k.ValTotPed->value(), calculado.rounded(2));
}

// The items window on a bonus of two items of the sandal in blue and a belt.
TEST_F(Bonificacao, TheItemsWindowDiscountsInBulkByProductAndColourAndRepricesAsTheOrdersDoes) {
  const auto& k = documents::bonusKind();
  documents::Row h;
  h.insert(QStringLiteral("PEDIDO"), 30);
  h.insert(QStringLiteral("CODIGOCLIENTE"), 1);
  h.insert(QStringLiteral("CODIGOFORNECEDOR"), 10);
  h.insert(QStringLiteral("VALORPEDIDO"), 777.0);
  documents::insertHeader(main(), k, h);
  const auto item = [&](int numero, const char* produto, const char* cor, int classe, double valor, double qtd,
                        double ipi, double st) {
    documents::Row i;
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"PEDIDO", 30}, {"ITEM", numero}, {"SEQ", numero}, {"FORNECEDOR", 10}, {"CLASSE", classe},
             {"SEQUSUARIO", 1}, {"PRODUTO", QString::fromLatin1(produto)}, {"COR", QString::fromLatin1(cor)},
             {"COMPLEMENTO", QString::fromLatin1(cor)}, {"DESCRICAO", QString::fromLatin1(produto)},
             {"VALORDIGITADO", valor}, {"PRECOUNITARIO", valor}, {"QTDTOTAL", qtd}, {"IPIPER", ipi},
             {"SUBTRI", st}, {"PERCDES", 0.0}})
      i.insert(QString::fromLatin1(c), v);
    documents::insertItem(main(), k, i);
  };
  item(1, "SAND1", "AZUL", 1, 100, 3, 10, 20);
  item(2, "SAND1", "AZUL", 1, 100, 2, 10, 20);
  item(3, "CINTO2", ".", 2, 50, 2, 0, 0);
  TRepForDet086 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.Pedido = 30;
  w.CodRep = 10;
  w.show();
  QApplication::setActiveWindow(&w);
  processa();
  EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Itens da bonificação- 086"))) << w.windowTitle().toStdString();

  // 10 % for every item: the sandal's two rows in blue count for both of
  // its items, so 100 less 10 and 10 % = 81; this window prices as the
  // order's does, ST over the price with IPI: 89,10 + 17,82 = 106,92 a
  // pair, the lines 320,76 and 213,84. The belt: 45, twice 90
  w.Cadastro->click();
  w.PerMulTem->setText(QStringLiteral("10"));
  w.Grava2->click();
  w.SpeedButton7->click();
  processa();
  const QString sql = QStringLiteral("select %1 from BONIFCOR where PEDIDO = 30 and ITEM = %2");
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from BONIFPERMUL where PEDIDO = 30")), 3);
  EXPECT_EQ(dinheiro(main(), sql.arg(QStringLiteral("PRECOTOTAL")).arg(1)), M("320.76"));
  EXPECT_EQ(dinheiro(main(), sql.arg(QStringLiteral("PRECOTOTAL")).arg(2)), M("213.84"));
  EXPECT_EQ(dinheiro(main(), sql.arg(QStringLiteral("PRECOTOTAL")).arg(3)), M("90"));
  EXPECT_EQ(dinheiro(main(), sql.arg(QStringLiteral("PRECOUNITARIO")).arg(1)), M("106.92"));
  // the header is the entry window's business
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select VALORPEDIDO from BONIFCAP where PEDIDO = 30")), M("777"));
}

// A copy, a deletion and the window's close leave no mark in use and no
// reservation behind: the source reopens without a question, the copy's
// number comes back for the next bonus, nothing of the deleted bonus stays
// on the page. A bonus's header keeps ".." as its forecast.
TEST_F(Bonificacao, CopiesAndDeletionsLeaveNoMarkNorReservationBehind) {
  auto& j = abre();
  const int n = calculada(j);
  ASSERT_EQ(j.SitPed, 0) << falas();
  EXPECT_EQ(valor(main(), QStringLiteral("select DATAENTREGA from BONIFCAP where PEDIDO = %1").arg(n)).toString(),
            QStringLiteral(".."));
  EXPECT_EQ(sel(n), QStringLiteral("U"));
  // back on the header, the bonus stays on the page
  j.SpeedButton73->click();
  processa();
  ASSERT_EQ(foco(), j.Pedido) << nome(foco()) << falas();
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Cond, docwindow::cond::CapaGravada) << falas();
  EXPECT_EQ(j.LR->text(), QStringLiteral("CALCADOS SUL"));
  app::WindowRegistry::instance().add(31, [] {
    auto* d = new QDialog;
    d->setProperty("CliPos", 0);
    d->setProperty("Escolha", QVariantMap{{QStringLiteral("CODIGO"), 1}});
    return d;
  });
  // the lookup is a window of its own: the bonus's is not active when the
  // focus is sent back to its number field
  QWidget outra;
  outra.show();
  QApplication::setActiveWindow(&outra);
  processa();
  j.operacoes().SpeedButton33->click();
  processa();
  app::WindowRegistry::instance().remove(31);
  QApplication::setActiveWindow(&j);
  processa();
  ASSERT_EQ(foco(), j.Pedido);
  const int c = j.Pedido->text().toInt();
  ASSERT_EQ(c, n + 1) << falas();
  // the copy's header holds its number: no reservation is left for it
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from BONIFCONT where PEDIDO = %1").arg(c)), 0);
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Cond, 1) << falas();
  EXPECT_EQ(sel(n), QStringLiteral(" "));
  EXPECT_EQ(sel(c), QStringLiteral("U"));

  // deleted: the page starts a new bonus
  dlg.clear();
  j.operacoes().SpeedButton29->click();
  processa();
  ASSERT_TRUE(dlg.texts().contains(QStringLiteral("Pedido eliminado!!!!!"))) << falas();
  EXPECT_EQ(j.Tela1->currentIndex(), 0);
  EXPECT_TRUE(j.Pedido->text().isEmpty());
  EXPECT_TRUE(j.CodigoFornecedor->text().isEmpty());
  EXPECT_TRUE(j.LR->text().isEmpty());
  EXPECT_EQ(j.Cond, docwindow::cond::Nova);
  EXPECT_FALSE(j.VerPed->isEnabled());
  EXPECT_TRUE(j.UltPed->isEnabled());

  // the source again, in this window and after the close in another
  dlg.clear();
  carrega(j, n);
  EXPECT_EQ(j.Cond, 1);
  EXPECT_FALSE(dlg.texts().contains(
      QStringLiteral("Bonificação sendo usado por outro usuáiro    ou    foi abortado indevidamente")))
      << falas();
  j.close();
  processa();
  ASSERT_FALSE(j.isVisible()) << falas();
  EXPECT_EQ(sel(n), QStringLiteral(" "));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from BONIFCONT")), 0);
  auto& k = abre();
  tecla(k.Pedido, Qt::Key_Return);
  EXPECT_EQ(k.Pedido->text(), QString::number(c));
}

// "Cálculo do pedido" refuses an empty carrier when the manufacturer asks
// for one, and asks nothing of a payment condition, which a bonus has not.
TEST_F(Bonificacao, TheCalculationRefusesOnlyAnEmptyCarrierTheManufacturerDemands) {
  parEmp({3});
  auto& j = abre();
  const int n = calculada(j);
  EXPECT_EQ(j.SitPed, 0) << falas();
  EXPECT_FALSE(dlg.texts().contains(QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO FOI PREENCHIDA "))) << falas();
  parEmp({4});
  j.CodTra->clear();
  j.SitPed = docwindow::sitped::Alterado;
  dlg.clear();
  j.CalPedido->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  "))) << falas();
  EXPECT_EQ(j.SitPed, docwindow::sitped::Alterado);
  EXPECT_GT(conta(main(), QStringLiteral("select count(*) from BONIFCAP where PEDIDO = %1").arg(n)), 0);
}

// Two items each within the limit whose bonus is not: the second is
// refused at the line, naming the total with the article of a bonus, and
// the bonus is calculated on the first.
TEST_F(Bonificacao, ABonusBeyondTheLimitIsNamedAsABonusAtTheLine) {
  auto& j = abre();
  const int n = novo(j);
  for (const char* cor : {"AZUL", "PRETO"}) {
    item(j, QStringLiteral("SAND1"), QString::fromLatin1(cor), {QStringLiteral("6")}, QStringLiteral("100.000.000,00"));
    dlg.clear();
    grava(j);
  }
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Total da bonificação 1.584.000.000,00 fora do limite (0 a "
                                                  "999.999.999,99): o item não foi gravado")))
      << falas();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from BONIFCOR where PEDIDO = %1").arg(n)), 1);
  dlg.clear();
  calcula(j);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Cálculo efetuado!!"))) << falas();
}

// The footer's mail to the manufacturer looks like its neighbours and
// follows the number field as they do.
TEST_F(Bonificacao, TheManufacturersMailButtonFollowsTheNumberFieldAsItsNeighbours) {
  auto& j = abre();
  ASSERT_TRUE(j.Pedido->hasFocus());
  EXPECT_EQ(j.SpeedButton35->text(), QStringLiteral("Enviar por email para a representada"));
  EXPECT_EQ(j.SpeedButton35->font(), j.EnviaEmail->font());
  EXPECT_EQ(j.SpeedButton35->parentWidget(), j.EnviaEmail->parentWidget());
  EXPECT_FALSE(j.EnviaEmail->isEnabled());
  EXPECT_FALSE(j.SpeedButton35->isEnabled());
  novo(j);
  EXPECT_TRUE(j.EnviaEmail->isEnabled());
  EXPECT_TRUE(j.SpeedButton35->isEnabled());
}

// While an item is typed: the product's picture and its price in the
// customer's latest other bonus holding it; the quantity column of the
// items window shows with the size labels and corrects a belt's quantity.
TEST_F(Bonificacao, TheItemShowsThePictureAndTheLastBonusAndTheItemsWindowTheQuantity) {
  const auto& k = documents::bonusKind();
  for (int n : {21, 22}) {
    documents::Row h;
    h.insert(QStringLiteral("PEDIDO"), n);
    h.insert(QStringLiteral("CODIGOCLIENTE"), 1);
    h.insert(QStringLiteral("CODIGOFORNECEDOR"), 10);
    h.insert(QStringLiteral("DATAPEDIDO"), QDate(2026, 5, n - 10));
    documents::insertHeader(main(), k, h);
    documents::Row i;
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"PEDIDO", n}, {"ITEM", 1}, {"SEQ", 1}, {"FORNECEDOR", 10}, {"CLASSE", 2}, {"SEQUSUARIO", 1},
             {"PRODUTO", QStringLiteral("CINTO2")}, {"COR", QStringLiteral(".")}, {"COMPLEMENTO", QStringLiteral(".")},
             {"DESCRICAO", QStringLiteral("CINTO")},
             {"VALORDIGITADO", 50.0}, {"PRECOUNITARIO", n == 22 ? 45.5 : 40.0}, {"QTDTOTAL", n == 22 ? 4 : 9}})
      i.insert(QString::fromLatin1(c), v);
    documents::insertItem(main(), k, i);
  }
  QTemporaryDir figuras;
  QImage figura(60, 40, QImage::Format_RGB32);
  figura.fill(Qt::blue);
  ASSERT_TRUE(figura.save(figuras.filePath(QStringLiteral("cinto2.JPG"))));
  exec(trans(), QStringLiteral("update REPRES set DIRFIG = '%1' where CODIGO = 10").arg(figuras.path()));

  auto& j = abre();
  novo(j);
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
  j.COD_DA_FABRICA->setFocus();
  processa();
  digitaEnter(j.COD_DA_FABRICA, QStringLiteral("CINTO2"));
  EXPECT_EQ(j.UltPedN[0]->text(), QStringLiteral("Ult.Ped. 22 em: 12/05/2026"));
  EXPECT_EQ(j.UltPedN[1]->text(), QStringLiteral("Preço: R$ 45,50     S/Ipi: R$ 50,00     Qtd.: 4"));
  EXPECT_TRUE(j.Image2->isVisible());
  EXPECT_FALSE(j.Image2->pixmap().isNull());

  TRepForDet086 w;
  abreItens(w, 22);
  const int qtd = colunaItens(w, QStringLiteral("Qtd.Tot."));
  ASSERT_GE(qtd, 0);
  EXPECT_FALSE(w.DBGrid1->isColumnHidden(qtd));
  digitaNaCelula(w, 0, qtd, QStringLiteral("7"));
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select QTDTOTAL from BONIFCOR where PEDIDO = 22")), M("7"));
  w.close();
  processa();
}

}  // namespace
