// The warranty claim entry window typed as a user types it, on the order
// tests' installation: numbering and header against the stored rows, the
// claim's own pricing rule, its situation, change of customer, deletion
// and the items window's refusal.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "../orders/Fixture.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentTables.h"
#include "docwindow/Itens.h"
#include "docwindow/ItensJanela.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "warranty/Descritor.h"
#include "warranty/RepIteDet067.h"
#include "warranty/RepIteDet068.h"
#include "warranty/Situacao.h"
#include "warranty/consulta/RepIteDet069.h"
#include "mail/RepIteDet002.h"
#include "printing/Impressao.h"
#include <QDir>
#include <QImage>
#include <QTabBar>
#include <QTemporaryDir>
#include <QStandardItemModel>
#include <QCheckBox>
#include <QComboBox>

using namespace pedidos;

namespace {

class Garantia : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    // claims 1 and 2 already stored, no reservation left
    for (int n : {1, 2}) cabecalho(n, QDate(2026, 3, 5));
  }
  // A claim of customer 1 at manufacturer 10, free.
  void cabecalho(int n, const QDate& data) {
    documents::Row h;
    h.insert(QStringLiteral("PEDIDO"), n);
    h.insert(QStringLiteral("CODIGOCLIENTE"), 1);
    h.insert(QStringLiteral("CODIGOFORNECEDOR"), 10);
    h.insert(QStringLiteral("DATAPEDIDO"), data);
    h.insert(QStringLiteral("SEL"), QStringLiteral(" "));
    documents::insertHeader(trans(), documents::warrantyKind(), h);
  }
  // The belt as item 1 of claim 2.
  void cinto(int quantidade, double valor = 0, double ipi = 0) {
    documents::Row it;
    it.insert(QStringLiteral("PEDIDO"), 2);
    it.insert(QStringLiteral("FORNECEDOR"), 10);
    it.insert(QStringLiteral("CLASSE"), 2);
    it.insert(QStringLiteral("SEQUSUARIO"), 1);
    it.insert(QStringLiteral("COR"), QStringLiteral("."));
    it.insert(QStringLiteral("SEQ"), 1);
    it.insert(QStringLiteral("ITEM"), 1);
    it.insert(QStringLiteral("PRODUTO"), QStringLiteral("CINTO2"));
    it.insert(QStringLiteral("QTDTOTAL"), quantidade);
    it.insert(QStringLiteral("VALORDIGITADO"), valor);
    it.insert(QStringLiteral("IPIPER"), ipi);
    documents::insertItem(trans(), documents::warrantyKind(), it);
  }
  TRepForDet067& abre(int cliente = 1) {
    w = std::make_unique<TRepForDet067>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->CodCli = cliente;
    w->setTextoLabel12(QStringLiteral("Garantia: LOJA AZUL"));
    w->show();
    QApplication::setActiveWindow(w.get());
    processa();
    return *w;
  }
  // A new claim for manufacturer 10, its header saved with "GRAVA >> ITENS".
  int novo(TRepForDet067& j) {
    EXPECT_EQ(foco(), j.Pedido);
    tecla(j.Pedido, Qt::Key_Return);
    const int n = j.Pedido->text().toInt();
    tecla(j.DataPedido, Qt::Key_Return);
    digitaEnter(j.CodigoFornecedor, QStringLiteral("10"));
    j.GraCapItem->click();
    processa();
    return n;
  }
  // A new claim with the sandal (2 + 3 pairs at 100, IPI 10 %), calculated
  // on its final page.
  int calculado(TRepForDet067& j) {
    const int n = novo(j);
    item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("3")});
    grava(j);
    j.Pag3->click();
    processa();
    j.CalPedido->click();
    processa();
    return n;
  }
  // The claim on the page loaded again by its number.
  void carrega(TRepForDet067& j, int n) {
    j.Pedido->setFocus();
    processa();
    j.Pedido->selectAll();
    digita(j.Pedido, QString::number(n));
    tecla(j.Pedido, Qt::Key_Return);
  }
  // The customer lookup (031) stands in, choosing that customer.
  void escolheCliente(int codigo) {
    app::WindowRegistry::instance().add(31, [codigo] {
      auto* d = new QDialog;
      d->setProperty("CliPos", 0);
      d->setProperty("Escolha", QVariantMap{{QStringLiteral("CODIGO"), codigo}});
      return d;
    });
  }
  QString texto(db::Connection& c, const QString& sql) { return valor(c, sql).toString(); }
  QString cap(const char* coluna, int n = 3) {
    return QStringLiteral("select %1 from GARCAP where PEDIDO = %2").arg(QLatin1String(coluna)).arg(n);
  }
  std::unique_ptr<TRepForDet067> w;
};

TEST_F(Garantia, ANewClaimTakesTheNextFreeNumberAndItsHeaderStartsItsSituation) {
  auto& j = abre();
  EXPECT_EQ(j.Tela1->tabText(0), QStringLiteral("Capa garantia"));
  tecla(j.Pedido, Qt::Key_Return);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from GARCONT where PEDIDO = 3")), 1);
  // entered again before anything is saved, and left with the number
  // emptied: the reservation goes, and the same number comes back
  j.DataPedido->setFocus();
  processa();
  j.Pedido->setFocus();
  processa();
  EXPECT_EQ(j.Pedido->text(), QStringLiteral("3"));
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from GARCONT")), 1);
  j.Pedido->clear();
  EXPECT_EQ(j.Tela1->tabText(2), QStringLiteral("Finaliza garantia"));
  const int n = novo(j);
  ASSERT_EQ(n, 3) << falas();
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();

  // the header as the claim stores it: no carrier, no manufacturer's
  // sequence, nothing of the forecast nor the condition
  EXPECT_EQ(conta(trans(), cap("CODIGOCLIENTE")), 1);
  EXPECT_EQ(conta(trans(), cap("CODIGOVENDEDOR")), 3);
  EXPECT_EQ(conta(trans(), cap("PEDIDOREP")), 0);
  EXPECT_EQ(conta(trans(), cap("PEDIDOVENDEDOR")), 0);
  EXPECT_EQ(conta(trans(), cap("CODIGOTRANSPORTADORA")), 0);
  EXPECT_EQ(texto(trans(), cap("PEDSEQREP")).trimmed(), QStringLiteral("0"));
  EXPECT_EQ(texto(trans(), cap("DATAENTREGA")), QStringLiteral("."));
  EXPECT_EQ(texto(trans(), cap("CONDICAOPAGAMENTO")), QStringLiteral("."));
  EXPECT_EQ(texto(trans(), cap("COMPRADOR")), QStringLiteral("."));
  EXPECT_EQ(valor(trans(), cap("DATAPEDIDO")).toDate(), QDate::currentDate());
  // marked in use as soon as the items page takes the product
  EXPECT_EQ(texto(trans(), cap("SEL")), QStringLiteral("U"));
  // the manufacturer's sequence still moves on
  EXPECT_EQ(conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 58);
  const auto s = warranty::leSituacao(dm(), 3);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->situacao, warranty::NaoAtendida);
  EXPECT_EQ(s->descricao, QStringLiteral(" "));
  EXPECT_EQ(s->data, QDate::currentDate());

  // an item saved leaves the claim not calculated, which does not keep
  // the window from closing; the reservation and the mark go with it
  item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("3")});
  grava(j);
  ASSERT_EQ(conta(trans(), QStringLiteral("select count(*) from GARCOR where PEDIDO = 3")), 1) << falas();
  EXPECT_EQ(j.SitPed, docwindow::sitped::Alterado);
  dlg.clear();
  j.close();
  processa();
  EXPECT_FALSE(j.isVisible()) << falas();
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from GARCONT where PEDIDO = 3")), 0);
  EXPECT_EQ(texto(trans(), cap("SEL")), QStringLiteral(" "));

  // a second window numbers past the saved claim
  auto& k = abre();
  tecla(k.Pedido, Qt::Key_Return);
  EXPECT_EQ(k.Pedido->text(), QStringLiteral("4"));
}

TEST_F(Garantia, TwoWindowsNeverShareANumber) {
  auto& j = abre();
  tecla(j.Pedido, Qt::Key_Return);
  TRepForDet067 outra;
  outra.setAttribute(Qt::WA_DeleteOnClose, false);
  outra.CodCli = 1;
  outra.show();
  QApplication::setActiveWindow(&outra);
  processa();
  tecla(outra.Pedido, Qt::Key_Return);
  EXPECT_EQ(j.Pedido->text(), QStringLiteral("3"));
  EXPECT_EQ(outra.Pedido->text(), QStringLiteral("4"));
}

// A number another workstation took meanwhile: the save fails whole. A
// situation a deleted claim left behind gives way to the new claim's.
TEST_F(Garantia, AHeaderSaveFailingMidwayWritesNothing) {
  warranty::gravaSituacao(dm(), 2, {warranty::Atendida, QStringLiteral("VELHA"), QDate(2026, 1, 2)});
  exec(trans(), QStringLiteral("delete from GARCAP where PEDIDO = 2"));
  data::Records(trans()).insert("SITGAR", {{"PEDIDO", 3}, {"SITUACAO", 0}, {"DESCRICAO", "VELHA"},
                                           {"DATAEFETIVACAO", QDate(2026, 1, 2)}});
  auto& j = abre();
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Pedido->text(), QStringLiteral("2"));
  cabecalho(2, QDate(2026, 3, 6));
  tecla(j.DataPedido, Qt::Key_Return);
  digitaEnter(j.CodigoFornecedor, QStringLiteral("10"));
  j.GraCapItem->click();
  processa();
  EXPECT_EQ(j.Tela1->currentIndex(), 0);
  EXPECT_EQ(conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 57) << falas();
  EXPECT_EQ(valor(trans(), cap("DATAPEDIDO", 2)).toDate(), QDate(2026, 3, 6));
  EXPECT_EQ(warranty::leSituacao(dm(), 2)->descricao, QStringLiteral("VELHA"));
  w.reset();
  // the next number is free of a header, not of the old situation
  auto& k = abre();
  EXPECT_EQ(novo(k), 3);
  ASSERT_EQ(k.Tela1->currentIndex(), 1) << falas();
  const auto s = warranty::leSituacao(dm(), 3);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->situacao, warranty::NaoAtendida);
  EXPECT_EQ(s->data, QDate::currentDate());
}

// The header's refusals, each leaving nothing written.
TEST_F(Garantia, HeaderChecksRefuseBeforeAnythingIsWritten) {
  struct Caso {
    std::initializer_list<int> ligadas;
    const char* fornecedor;
    QString mensagem;
    const char* campo;
  };
  const Caso casos[] = {
      {{23}, "10", QStringLiteral("Coleção  NÃO FOI PREENCHIDA "), "Colecao"},
      {{20}, "10", QStringLiteral("TABELA DE PREÇO NÃO FOI PREENCHIDA "), "Referencia"},
  };
  for (const Caso& c : casos) {
    parEmp(c.ligadas);
    auto& j = abre();
    tecla(j.Pedido, Qt::Key_Return);
    tecla(j.DataPedido, Qt::Key_Return);
    digitaEnter(j.CodigoFornecedor, QString::fromLatin1(c.fornecedor));
    dlg.clear();
    j.GraCapItem->click();
    processa();
    EXPECT_TRUE(dlg.texts().contains(c.mensagem)) << falas();
    EXPECT_EQ(nome(foco()), c.campo);
    EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from GARCAP")), 2);
    EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from SITGAR")), 0);
    EXPECT_EQ(conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 57);
    w.reset();
  }
  // the forecast the order requires is not the claim's
  parEmp({4});
  auto& j = abre();
  EXPECT_EQ(novo(j), 3);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from GARCAP where PEDIDO = 3")), 1) << falas();
}

TEST_F(Garantia, UnknownAndMarkedNumbers) {
  auto& j = abre();
  digitaEnter(j.Pedido, QStringLiteral("77"));
  // not offered for a new claim: no question, the number field again
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Garantia não existe")});
  EXPECT_EQ(j.Cond, docwindow::cond::Nova);
  EXPECT_EQ(j.Tela1->currentIndex(), 0);

  exec(trans(), QStringLiteral("update GARCAP set SEL = 'U' where PEDIDO = 2"));
  j.Pedido->setFocus();
  processa();
  j.Pedido->setText(QStringLiteral("2"));
  dlg.clear();
  dlg.queue(QVariant::fromValue(ui::Answer::No));
  tecla(j.Pedido, Qt::Key_Return);
  EXPECT_EQ(dlg.texts(),
            (QStringList{QStringLiteral("GARANTIA sendo usado por outro usuáiro    ou    foi abortado indevidamente"),
                         QStringLiteral("ABANDONA O GARANTIA?")}));
  // worked on here: loaded, and the mark left to whoever set it, also when
  // this window lets the claim go
  EXPECT_EQ(j.Cond, docwindow::cond::Lida);
  EXPECT_EQ(j.CodigoFornecedor->text(), QStringLiteral("10"));
  EXPECT_EQ(texto(trans(), cap("SEL", 2)), QStringLiteral("U"));
  j.close();
  processa();
  EXPECT_EQ(texto(trans(), cap("SEL", 2)), QStringLiteral("U"));
}

// The claim's rule against hand figures: 100 less 10 % then 5 % is 85,50;
// IPI 10 % of it 8,55; ST 5 % of the 85,50 alone 4,275 (the order's
// rule takes it over 94,05: 4,7025); three pieces.
TEST_F(Garantia, ThePriceTypedPutsStOnTheNetValueWithoutIpi) {
  docwindow::EntradaPreco e;
  e.valor = M("100");
  e.ipi = M("10");
  e.st = M("5");
  e.quantidade = M("3");
  e.cascata = {M("10"), M("5")};
  e.regra = warranty::descritorGarantia().preco;
  const docwindow::PrecoItem p = docwindow::precoItem(e);
  EXPECT_EQ(p.liquido, M("85.5"));
  EXPECT_EQ(p.total, M("294.975"));  // 3 x (85,50 + 8,55 + 4,275)
  EXPECT_EQ(p.des, QStringLiteral("10 5 "));
  // the sandal at 100 with 10 % IPI and the customer's 5 % ST, sizes
  // 34/35/36 typed 2, 0, 5: 7 x 100 net, 7 x 115 with taxes
  data::Records(trans()).insert("SUBTRIEMPCLI", {{"CODREP", 10}, {"CODCLI", 1}, {"PER", 5.0}});
  auto& j = abre();
  ASSERT_EQ(novo(j), 3);
  item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("5")});
  EXPECT_EQ(j.SubTri->text(), QStringLiteral("5,000"));
  EXPECT_EQ(j.ValLiqDis->text(), QStringLiteral("805,00"));
  grava(j);
  const QString item = QStringLiteral("select %1 from GARCOR where PEDIDO = 3");
  ASSERT_EQ(conta(trans(), item.arg(QStringLiteral("count(*)"))), 1) << falas();
  EXPECT_EQ(conta(trans(), item.arg(QStringLiteral("T2"))), 2);
  EXPECT_EQ(conta(trans(), item.arg(QStringLiteral("T4"))), 5);
  EXPECT_EQ(dinheiro(trans(), item.arg(QStringLiteral("QTDTOTAL"))), M("7"));
  EXPECT_EQ(dinheiro(trans(), item.arg(QStringLiteral("PRECOUNITARIO"))), M("100"));
  EXPECT_EQ(dinheiro(trans(), item.arg(QStringLiteral("PRECOTOTAL"))), M("700"));
  EXPECT_EQ(dinheiro(trans(), item.arg(QStringLiteral("VALLIQCOMIMP"))), M("805"));
  // nothing of the order's tables
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from IMPPED")), 0);
}

TEST_F(Garantia, SituationPanelInsertsUpdatesAndUndoes) {
  auto& j = abre();
  ASSERT_EQ(novo(j), 3);
  warranty::desfazSituacao(dm(), 3);
  j.SpeedButton73->click();  // back to the header
  processa();
  j.Pedido->selectAll();
  digita(j.Pedido, QStringLiteral("3"));
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Cond, docwindow::cond::Lida) << falas();
  j.SpeedButton52->click();
  processa();
  ASSERT_TRUE(j.TelSitGar->isVisible());
  EXPECT_EQ(j.SIT->itemIndex(), warranty::Atendida);
  EXPECT_EQ(j.DATAEFETIVACAO->date(), QDate::currentDate());
  EXPECT_TRUE(j.Descricao->text().isEmpty());
  j.SIT->setItemIndex(warranty::NaoAtendida);
  j.Descricao->setText(QString(90, QLatin1Char('X')));
  j.DATAEFETIVACAO->setDate(QDate(2026, 4, 1));
  j.SpeedButton53->click();
  processa();
  EXPECT_FALSE(j.TelSitGar->isVisible());
  auto s = warranty::leSituacao(dm(), 3);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->situacao, warranty::NaoAtendida);
  EXPECT_EQ(s->descricao, QString(80, QLatin1Char('X')));
  EXPECT_EQ(s->data, QDate(2026, 4, 1));
  // the stored row shown again, changed and saved over
  j.SpeedButton52->click();
  processa();
  EXPECT_EQ(j.DATAEFETIVACAO->date(), QDate(2026, 4, 1));
  j.SIT->setItemIndex(warranty::Atendida);
  j.SpeedButton53->click();
  processa();
  EXPECT_EQ(warranty::leSituacao(dm(), 3)->situacao, warranty::Atendida);
  // undone twice: the second time there is nothing
  j.SpeedButton52->click();
  dlg.clear();
  j.SpeedButton54->click();
  processa();
  EXPECT_FALSE(warranty::leSituacao(dm(), 3));
  EXPECT_FALSE(j.TelSitGar->isVisible());
  j.SpeedButton52->click();
  j.SpeedButton54->click();
  processa();
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Registro Excluído!"), QStringLiteral("NÃO HÁ REGISTRO GRAVADO!")}));
  EXPECT_TRUE(j.TelSitGar->isVisible());
  EXPECT_THROW(warranty::gravaSituacao(dm(), 3, {warranty::Atendida, QString(), QDate()}), documents::Error);
  // Esc in the description goes to the date, Esc there closes the panel alone
  ASSERT_EQ(foco(), j.Descricao) << nome(foco());
  tecla(j.Descricao, Qt::Key_Escape);
  EXPECT_EQ(foco(), j.DATAEFETIVACAO) << nome(foco());
  EXPECT_TRUE(j.TelSitGar->isVisible());
  tecla(j.DATAEFETIVACAO, Qt::Key_Escape);
  EXPECT_FALSE(j.TelSitGar->isVisible());
  EXPECT_TRUE(j.isVisible());
  EXPECT_EQ(foco(), j.Pedido) << nome(foco());
  EXPECT_FALSE(warranty::leSituacao(dm(), 3));
}

TEST_F(Garantia, ChangeOfCustomerAndDeletion) {
  auto& j = abre();
  j.Pedido->setText(QStringLiteral("2"));
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Cond, docwindow::cond::Lida) << falas();
  escolheCliente(2);
  // Yes aborts: the claim and the window stay on their customer
  dlg.queue(QVariant(0));
  dlg.queue(QVariant::fromValue(ui::Answer::Yes));
  j.SpeedButton32->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("VOCE VAI TROCAR O CLIENTE DO Garantia - ABORTA?"))) << falas();
  EXPECT_EQ(conta(trans(), cap("CODIGOCLIENTE", 2)), 1);
  EXPECT_EQ(j.CodCli, 1);
  tecla(j.Pedido, Qt::Key_Return);
  dlg.clear();
  dlg.queue(QVariant(0));
  dlg.queue(QVariant::fromValue(ui::Answer::No));
  j.SpeedButton32->click();
  processa();
  app::WindowRegistry::instance().remove(31);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("TROCA DE CLIENTE EFETIVADO NA GARANTIA"))) << falas();
  EXPECT_EQ(conta(trans(), cap("CODIGOCLIENTE", 2)), 2);
  EXPECT_EQ(j.CodCli, 2);

  // the deletion takes the situation row too: a claim typed later under
  // the number starts without it
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Cond, docwindow::cond::Lida) << falas();
  warranty::gravaSituacao(dm(), 2, {warranty::NaoAtendida, QStringLiteral("troca"), QDate(2026, 3, 9)});
  dlg.clear();
  dlg.queue(QVariant::fromValue(ui::Answer::Yes));
  j.SpeedButton29->click();
  processa();
  EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Elimina a garantia?"), QStringLiteral("Garantia eliminado!!!!!")}));
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from GARCAP where PEDIDO = 2")), 0);
  EXPECT_FALSE(warranty::leSituacao(dm(), 2));
  // nothing on the page: nothing to delete
  j.Pedido->clear();
  tecla(j.Pedido, Qt::Key_Return);
  dlg.clear();
  j.SpeedButton29->click();
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("NÃO HÁ Garantia PARA ELIMINAR!!!!")});
}

// "Cálculo do pedido" over the claim's tables, and the items window's
// recomputation of an item with a cascade, both against hand figures.
TEST_F(Garantia, CalculationAndRecomputation) {
  auto& j = abre();
  ASSERT_EQ(novo(j), 3);
  item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("3")});
  grava(j);
  j.Pag3->click();
  processa();
  ASSERT_EQ(j.Tela1->currentIndex(), 2) << falas();
  EXPECT_EQ(j.CalPedido->text(), QStringLiteral("Cálculo do pedido"));
  j.CalPedido->click();
  processa();
  EXPECT_EQ(j.SitPed, docwindow::sitped::EmDia) << falas();
  // 5 pairs at 100 with 10 % IPI
  EXPECT_EQ(dinheiro(trans(), cap("VALORPEDIDO")), M("550"));
  EXPECT_EQ(dinheiro(trans(), cap("TOTIPI")), M("50"));
  EXPECT_EQ(dinheiro(trans(), cap("QTDTOTAL")), M("5"));

  // 100 with 10 and 5 %: 85,50, IPI 8,55, a unit 94,05, three 282,15
  cinto(3, 100, 10);
  // typed for another item of the same product: the claim's discounts go
  // by product and colour
  documents::insertItemDiscount(trans(), documents::warrantyKind(), 2, 7, QStringLiteral("CINTO2"),
                                QStringLiteral("*"), 1, 10);
  documents::insertItemDiscount(trans(), documents::warrantyKind(), 2, 7, QStringLiteral("CINTO2"),
                                QStringLiteral("*"), 2, 5);
  docwindow::itensjanela::recalculaItens(dm(), warranty::descritorGarantia(), 2);
  const QString i = QStringLiteral("select %1 from GARCOR where PEDIDO = 2");
  EXPECT_EQ(dinheiro(trans(), i.arg(QStringLiteral("PRECOUNITARIO"))), M("94.05"));
  EXPECT_EQ(dinheiro(trans(), i.arg(QStringLiteral("PRECOTOTAL"))), M("282.15"));
  EXPECT_EQ(texto(trans(), i.arg(QStringLiteral("DES"))), QStringLiteral("10 5 "));
}

// The main window's reopen request opens the claim as the menu does.
TEST_F(Garantia, TheReopenRequestLoadsTheClaim) {
  QDialog* d = app::WindowRegistry::instance().showModeless(
      67, {{QStringLiteral("PedTra"), 2},
           {QStringLiteral("Cond"), 1},
           {QStringLiteral("Label12"), QStringLiteral("GARANTIA: LOJA AZUL")},
           {QStringLiteral("CodCli"), 1}});
  auto* j = qobject_cast<TRepForDet067*>(d);
  ASSERT_TRUE(j);
  QApplication::setActiveWindow(j);
  processa();
  ASSERT_EQ(foco(), j->Pedido);
  EXPECT_EQ(j->Pedido->text(), QStringLiteral("2"));
  tecla(j->Pedido, Qt::Key_Return);
  EXPECT_EQ(j->Cond, docwindow::cond::Lida) << falas();
  EXPECT_EQ(j->CodigoFornecedor->text(), QStringLiteral("10"));
  j->close();
  processa();
}

TEST_F(Garantia, TheItemsWindowWillNotCloseWhileAnItemHasNoQuantity) {
  cinto(0);
  TRepForDet068 j;
  j.setAttribute(Qt::WA_DeleteOnClose, false);
  j.Pedido = 2;
  j.CodRep = 10;
  j.show();
  processa();
  j.close();
  processa();
  EXPECT_TRUE(j.isVisible());
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("ALGUM ITEM ESTÁ COM QUANTIDADE ZERADA - CORRIJA POR FAVOR!!")});
  exec(trans(), QStringLiteral("update GARCOR set QTDTOTAL = 4 where PEDIDO = 2"));
  j.close();
  processa();
  EXPECT_FALSE(j.isVisible());
}

}  // namespace

// "Últimas garantias" opens the claim query (069) with its "Capa da
// garantia ": the claim chosen there comes back into the number field.
TEST_F(Garantia, LastClaimsHandTheChosenClaimBack) {
  auto& j = abre();
  bool comCapa = false;
  dlg.onModal = [&](QDialog* d) {
    auto* q = qobject_cast<TRepForDet069*>(d);
    if (!q) return 0;
    q->show();
    processa();
    comCapa = q->SElParPed->isVisible();
    q->DatPedIni->setDate(QDate(2026, 3, 1));
    q->DatPedFin->setDate(QDate(2026, 3, 31));
    q->ExecutaClick();
    q->setLinhaAtual(1);
    q->SElParPed->click();
    return 0;
  };
  j.UltPed->click();
  processa();
  EXPECT_TRUE(comCapa);
  EXPECT_EQ(j.Pedido->text(), QStringLiteral("2"));
}

// A calculated claim's "Enviar para a fábrica" opens the claim query as the
// menu does: nothing handed over, the last 20 days listed, no "Capa".
TEST_F(Garantia, SendingToTheFactoryOpensTheClaimQueryAsItStands) {
  auto& j = abre();
  ASSERT_EQ(calculado(j), 3);
  ASSERT_EQ(j.SitPed, docwindow::sitped::EmDia) << falas();
  ASSERT_EQ(j.SpeedButton51->text(), QStringLiteral("Enviar para a fábrica"));
  bool aberta = false, comCapa = true;
  int codRep = -1, codCli = -1;
  QList<int> listadas;
  dlg.onModal = [&](QDialog* d) {
    auto* q = qobject_cast<TRepForDet069*>(d);
    if (!q) return 0;
    q->show();
    processa();
    aberta = q->isVisible();
    comCapa = q->SElParPed->isVisible();
    codRep = q->CodRep;
    codCli = q->CodCliFil;
    for (const auto& l : q->lista()) listadas << l.pedido;
    q->close();
    return 0;
  };
  dlg.clear();
  j.SpeedButton51->click();
  processa();
  EXPECT_TRUE(aberta) << falas();
  EXPECT_FALSE(comCapa);
  EXPECT_EQ(codRep, 0);
  EXPECT_EQ(codCli, 0);
  // claims 1 and 2 are of March
  EXPECT_EQ(listadas, QList<int>{3});
  for (const QString& t : dlg.texts()) EXPECT_FALSE(t.startsWith(QStringLiteral("Erro interno"))) << t.toStdString();
}

// The adjust box says what a tick does to a claim: its final discounts go
// into the items' prices (100 less 10 %, IPI 10 % of the 90: 99 a pair;
// unticked the price keeps its 100 with that IPI: 109).
// The manufacturer's demands of a carrier and a payment condition are not
// a claim's; the totals show before the calculation's message.
TEST_F(Garantia, TheAdjustBoxPutsTheFinalDiscountsOnTheItemsAndTheOrdersDemandsAreNotTheClaims) {
  parEmp({3, 4});
  auto& j = abre();
  QString totalNaMensagem;
  dlg.onRecord = [&](const testsupport::ScriptedDialogs::Record& r) {
    if (r.text == QStringLiteral("Cálculo efetuado!!")) totalNaMensagem = j.LTotPed->text();
  };
  const int n = calculado(j);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(j.SitPed, docwindow::sitped::EmDia) << falas();
  EXPECT_FALSE(dlg.texts().contains(QStringLiteral("CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  "))) << falas();
  EXPECT_FALSE(dlg.texts().contains(QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO FOI PREENCHIDA "))) << falas();
  EXPECT_EQ(totalNaMensagem, QStringLiteral("R$ 550,00"));
  dlg.onRecord = {};

  data::Records(trans()).insert("GARPERMULFIN", {{"PEDIDO", n}, {"SEQ", 1}, {"PERCENTUAL", 10.0}});
  const QString preco = QStringLiteral("select PRECOUNITARIO from GARCOR where PEDIDO = 3");
  j.SpeedButton20->click();
  processa();
  ASSERT_TRUE(j.Pajuste->isVisible());
  EXPECT_EQ(j.IncItens->text(), QStringLiteral("incida sobre os itens (des.mult/tot)"));
  EXPECT_FALSE(j.IncItens->isChecked());
  j.SaiPajuste->click();
  j.CalPedido->click();
  processa();
  EXPECT_EQ(dinheiro(trans(), preco), M("109"));
  j.SpeedButton20->click();
  processa();
  j.IncItens->click();
  j.SaiPajuste->click();
  processa();
  j.CalPedido->click();
  processa();
  EXPECT_TRUE(j.IncItens->isChecked());
  EXPECT_EQ(dinheiro(trans(), preco), M("99"));
}

// With size labels for the manufacturer, the items window still shows the
// quantity column, where a belt without sizes gets its quantity corrected.
TEST_F(Garantia, TheItemsWindowShowsAndStoresTheQuantityOfAnItemWithoutSizes) {
  cinto(4, 50);
  TRepForDet068 w;
  abreItens(w, 2);
  const int qtd = colunaItens(w, QStringLiteral("Qtd.Tot."));
  ASSERT_GE(qtd, 0);
  EXPECT_FALSE(w.DBGrid1->isColumnHidden(qtd));
  ASSERT_EQ(w.m_itens->rowCount(), 1);
  EXPECT_EQ(w.m_itens->item(0, qtd)->text(), QStringLiteral("4"));
  digitaNaCelula(w, 0, qtd, QStringLiteral("6"));
  EXPECT_EQ(dinheiro(trans(), QStringLiteral("select QTDTOTAL from GARCOR where PEDIDO = 2")), M("6"));
  w.close();
  processa();
}

// The product taken into an item shows its picture and its price in the
// customer's latest other claim at the manufacturer that holds it.
TEST_F(Garantia, ATypedItemShowsThePictureAndThePriceInTheCustomersLastClaim) {
  // claim 2 holds the belt twice, 3 and 2 pieces, the last at 55 (typed
  // 50); claim 1, of the same day, holds it too; another customer's later
  // claim does not count
  const auto cintoEm = [this](int pedido, int item, int qtd, double preco, const char* cor) {
    documents::Row it;
    it.insert(QStringLiteral("PEDIDO"), pedido);
    it.insert(QStringLiteral("FORNECEDOR"), 10);
    it.insert(QStringLiteral("CLASSE"), 2);
    it.insert(QStringLiteral("SEQUSUARIO"), 1);
    it.insert(QStringLiteral("COR"), QString::fromLatin1(cor));
    it.insert(QStringLiteral("SEQ"), item);
    it.insert(QStringLiteral("ITEM"), item);
    it.insert(QStringLiteral("PRODUTO"), QStringLiteral("CINTO2"));
    it.insert(QStringLiteral("QTDTOTAL"), qtd);
    it.insert(QStringLiteral("VALORDIGITADO"), 50.0);
    it.insert(QStringLiteral("PRECOUNITARIO"), preco);
    documents::insertItem(trans(), documents::warrantyKind(), it);
  };
  cintoEm(2, 1, 3, 52, ".");
  cintoEm(2, 2, 2, 55, "PRETO");
  cintoEm(1, 1, 9, 60, ".");
  cabecalho(9, QDate(2026, 4, 1));
  exec(trans(), QStringLiteral("update GARCAP set CODIGOCLIENTE = 2 where PEDIDO = 9"));
  cintoEm(9, 1, 7, 70, ".");
  QTemporaryDir figuras;
  QImage figura(60, 40, QImage::Format_RGB32);
  figura.fill(Qt::red);
  ASSERT_TRUE(figura.save(figuras.filePath(QStringLiteral("CINTO2.jpg"))));
  exec(trans(), QStringLiteral("update REPRES set DIRFIG = '%1' where CODIGO = 10").arg(figuras.path()));

  auto& j = abre();
  ASSERT_EQ(novo(j), 3);
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
  const auto toma = [&](const QString& codigo) {
    j.COD_DA_FABRICA->setFocus();
    processa();
    digitaEnter(j.COD_DA_FABRICA, codigo);
  };
  toma(QStringLiteral("CINTO2"));
  ASSERT_TRUE(j.DesP->hasFocus()) << nome(foco()) << falas();
  EXPECT_EQ(j.UltPedN[0]->text(), QStringLiteral("Ult.Ped. 2 em: 05/03/2026"));
  EXPECT_EQ(j.UltPedN[1]->text(), QStringLiteral("Preço: R$ 55,00     S/Ipi: R$ 50,00     Qtd.: 5"));
  EXPECT_TRUE(j.TelaImagem->isVisible());
  EXPECT_TRUE(j.Image2->isVisible());
  EXPECT_FALSE(j.Image2->pixmap().isNull());

  // a product without a picture nor an earlier claim: the white panel, no price
  toma(QStringLiteral("SAND1"));
  EXPECT_TRUE(j.TelaImagem->isVisible());
  EXPECT_FALSE(j.Image2->isVisible());
  EXPECT_TRUE(j.UltPedN[0]->text().isEmpty());
  EXPECT_TRUE(j.UltPedN[1]->text().isEmpty());

  // "Não quero verificar preço anterior": the picture alone
  j.PreAnt->setChecked(true);
  toma(QStringLiteral("CINTO2"));
  EXPECT_TRUE(j.Image2->isVisible());
  EXPECT_TRUE(j.UltPedN[0]->text().isEmpty());
}

// A manufacturer's layout the list has not, and an empty TIPEND for a
// customer who takes delivery elsewhere, print nothing and say so.
TEST_F(Garantia, ALayoutOrAddressVariantTheManufacturerHasNotPrintsNothingAndSaysSo) {
  exec(trans(), QStringLiteral("update REPRES set TIPORELATORIO = 21 where CODIGO = 10"));
  auto& j = abre();
  carrega(j, 2);
  ASSERT_EQ(j.Cond, docwindow::cond::Lida) << falas();
  EXPECT_EQ(j.TipRel->currentIndex(), -1);
  bool email = false;
  dlg.onModal = [&](QDialog* d) {
    if (qobject_cast<TRepForDet002*>(d)) email = true;
    return 0;
  };
  // mailed: the message, no PDF, no e-mail window
  const auto recusado = [&](const QString& mensagem) {
    dlg.clear();
    j.EnviaEmail->click();
    processa();
    EXPECT_TRUE(dlg.texts().contains(mensagem)) << falas();
    EXPECT_FALSE(email);
    EXPECT_TRUE(QDir(printing::pastaEmail()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
  };
  recusado(QStringLiteral("Layout de relatório 21/1 não existe."));

  exec(trans(), QStringLiteral("update REPRES set TIPORELATORIO = 0, TIPEND = null where CODIGO = 10"));
  exec(main(), QStringLiteral("update CLIENTE set RUA = 'RUA A', RUAENT = 'RUA B' where CODIGO = 1"));
  carrega(j, 2);
  ASSERT_EQ(j.TipRel->currentIndex(), 0);
  recusado(QStringLiteral("Layout de relatório 0/ não existe."));
}

// "... ABORTA?" answered Cancel (as Esc answers it) keeps the claim's
// customer as Yes does; on a claim begun and not saved the change of
// customer starts the header again from the number, nothing of the first
// customer's typing left beside the second's proposals.
TEST_F(Garantia, ACancelledChangeOfCustomerChangesNothingAndABegunClaimStartsAgain) {
  auto& j = abre();
  carrega(j, 2);
  ASSERT_EQ(j.Cond, docwindow::cond::Lida) << falas();
  escolheCliente(2);
  for (ui::Answer a : {ui::Answer::Cancel, ui::Answer::Yes}) {
    dlg.clear();
    dlg.queue(QVariant(0));
    dlg.queue(QVariant::fromValue(a));
    j.SpeedButton32->click();
    processa();
    EXPECT_TRUE(dlg.texts().contains(QStringLiteral("VOCE VAI TROCAR O CLIENTE DO Garantia - ABORTA?"))) << falas();
    EXPECT_FALSE(dlg.texts().contains(QStringLiteral("TROCA DE CLIENTE EFETIVADO NA GARANTIA"))) << falas();
    EXPECT_EQ(conta(trans(), cap("CODIGOCLIENTE", 2)), 1);
    EXPECT_EQ(j.CodCli, 1);
    EXPECT_EQ(foco(), j.Pedido);
  }

  // a new claim typed as far as its buyer
  j.Pedido->selectAll();
  tecla(j.Pedido, Qt::Key_Backspace);
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Cond, docwindow::cond::Nova) << falas();
  tecla(j.DataPedido, Qt::Key_Return);
  digitaEnter(j.CodigoFornecedor, QStringLiteral("10"));
  j.Comprador->setFocus();
  processa();
  j.Comprador->selectAll();
  digita(j.Comprador, QStringLiteral("PEDRO"));
  exec(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO, CIDADE, UF, CODVEN, CONTATO, "
                              "CODIGOTRANSPORTADORA, SITIPI) values (3, 'LOJA NOVA', '11.222.333/0001-81', 0, "
                              "'CAMPINAS', 'SP', 3, 'BIA', 4, 0)"));
  escolheCliente(3);
  dlg.clear();
  dlg.queue(QVariant(0));
  j.SpeedButton32->click();
  processa();
  app::WindowRegistry::instance().remove(31);
  for (const auto& r : dlg.records()) EXPECT_EQ(r.kind, ui::Dialogs::Kind::Modal) << r.text.toStdString();
  EXPECT_EQ(j.CodCli, 3);
  EXPECT_EQ(foco(), j.Pedido);
  for (QLineEdit* e : {j.Pedido, j.CodigoFornecedor, j.CodigoVendedor, j.Comprador})
    EXPECT_TRUE(e->text().isEmpty()) << nome(e) << " " << e->text().toStdString();
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from GARCAP")), 2);
  // Enter on the number starts the second customer's claim
  dlg.clear();
  tecla(j.Pedido, Qt::Key_Return);
  EXPECT_EQ(j.Cond, docwindow::cond::Nova) << falas();
  EXPECT_FALSE(j.Pedido->text().isEmpty()) << falas();
  EXPECT_EQ(foco(), j.DataPedido) << nome(foco());
}

// The customer changed from a loaded claim, the claim's window inactive
// while the lookup and the questions are answered (the focus then reaches
// the number field without its entry): leaving the number reloads the
// claim, which this window itself marks, without calling it in use.
TEST_F(Garantia, AfterAChangeOfCustomerTheClaimReloadsWithoutCallingItInUse) {
  auto& j = abre();
  carrega(j, 2);
  ASSERT_EQ(j.Cond, docwindow::cond::Lida) << falas();
  escolheCliente(2);
  QWidget outra;
  outra.show();
  QApplication::setActiveWindow(&outra);
  processa();
  dlg.queue(QVariant(0));
  dlg.queue(QVariant::fromValue(ui::Answer::No));
  j.SpeedButton32->click();
  processa();
  app::WindowRegistry::instance().remove(31);
  ASSERT_TRUE(dlg.texts().contains(QStringLiteral("TROCA DE CLIENTE EFETIVADO NA GARANTIA"))) << falas();
  QApplication::setActiveWindow(&j);
  processa();
  ASSERT_EQ(foco(), j.Pedido);
  dlg.clear();
  tecla(j.Pedido, Qt::Key_Return);
  EXPECT_EQ(dlg.texts(), QStringList()) << falas();
  EXPECT_EQ(j.Cond, docwindow::cond::Lida);
  EXPECT_EQ(j.CodCli, 2);
  EXPECT_EQ(texto(trans(), cap("SEL", 2)), QStringLiteral("U"));
  j.close();
  processa();
  EXPECT_EQ(texto(trans(), cap("SEL", 2)), QStringLiteral(" "));
}

// The situation panel opens below the number field, over neither the tabs
// nor the number; a new claim's blank description shows empty.
TEST_F(Garantia, TheSituationPanelLeavesTheTabsAndTheNumberInSight) {
  auto& j = abre();
  ASSERT_EQ(novo(j), 3);
  j.VaiParaCapa();
  processa();
  j.SpeedButton52->click();
  processa();
  ASSERT_TRUE(j.TelSitGar->isVisible());
  const QRect painel = j.TelSitGar->geometry();
  const QRect abas(j.Tela1->tabBar()->mapTo(&j, QPoint()), j.Tela1->tabBar()->size());
  const QRect numero(j.Pedido->mapTo(&j, QPoint()), j.Pedido->size());
  EXPECT_FALSE(painel.intersects(abas));
  EXPECT_FALSE(painel.intersects(numero));
  EXPECT_TRUE(j.rect().contains(painel));
  EXPECT_TRUE(j.Descricao->text().isEmpty());
  ASSERT_TRUE(j.Descricao->hasFocus());
  digita(j.Descricao, QStringLiteral("TROCADO"));
  j.SpeedButton53->click();
  processa();
  EXPECT_EQ(warranty::leSituacao(dm(), 3)->descricao, QStringLiteral("TROCADO"));
}
