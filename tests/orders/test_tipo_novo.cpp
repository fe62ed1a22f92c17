// A kind the shared document window has never seen, declared here: the
// warranty claim's tables, numbered from the highest header instead of the
// last reservation, priced with ST over the price without IPI and storing
// the line's total. The window and its routines take it as they stand.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "Fixture.h"
#include "docwindow/Descritor.h"
#include "orders/Descritor.h"
#include "docwindow/DocumentoForm.h"
#include "docwindow/ImportaItens.h"
#include "docwindow/Itens.h"
#include "docwindow/ItensJanela.h"
#include "platform/ui/Fields.h"

using namespace pedidos;

namespace {

const documents::DocumentKind& tipoTeste() {
  static const documents::DocumentKind k = [] {
    documents::DocumentKind t = documents::warrantyKind();
    t.numbering.fromLastReservation = false;
    return t;
  }();
  return k;
}

const docwindow::Descritor& descritorTeste() {
  static const docwindow::Descritor d = [] {
    docwindow::Descritor t;
    t.kind = &tipoTeste();
    t.janela = 990;
    t.titulo = QStringLiteral("Tipo de teste - 990");
    t.paginaCapa = QStringLiteral("Capa");
    t.paginaItens = QStringLiteral("Itens");
    t.paginaFinal = QStringLiteral("Finaliza");
    t.rotuloCliente = QStringLiteral("Teste: ");
    t.nomeAcoes = QStringLiteral("do teste");
    t.textos.naoCalculado = QStringLiteral("TESTE NÃO FOI CALCULADO");
    // a forecast on its header; priced by the rule every option starts
    // from: ST over the price without IPI, the line's total stored
    t.capa.previsao = true;
    return t;
  }();
  return d;
}

class TipoNovo : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    docwindow::registraDescritor(descritorTeste());
    // ST of 20 % for the customer at the manufacturer; a reservation far
    // above the highest header, which this kind's numbering passes over
    data::Records(trans()).insert("SUBTRIEMPCLI", {{"CODREP", 10}, {"CODCLI", 1}, {"PER", 20.0}});
    cabecalho(40);
    data::Records(trans()).insert(tipoTeste().reservationTable, {{"PEDIDO", 500}});
  }
  void cabecalho(int numero) {
    documents::Row h;
    h.insert(QStringLiteral("PEDIDO"), numero);
    h.insert(QStringLiteral("CODIGOCLIENTE"), 2);
    h.insert(QStringLiteral("CODIGOFORNECEDOR"), 10);
    h.insert(QStringLiteral("DATAPEDIDO"), QDate(2026, 3, 5));
    documents::insertHeader(trans(), tipoTeste(), h);
  }
  QString sql(const char* s) { return QString::fromLatin1(s); }
};

}  // namespace

TEST_F(TipoNovo, TheSharedWindowTypesAndSavesAnItemOfAKindItHasNeverSeen) {
  docwindow::DocumentoForm j(descritorTeste());
  j.setAttribute(Qt::WA_DeleteOnClose, false);
  j.CodCli = 1;
  j.setTextoLabel12(QStringLiteral("Teste: LOJA AZUL"));
  j.show();
  QApplication::setActiveWindow(&j);
  processa();
  EXPECT_EQ(j.Tela1->tabText(0), QStringLiteral("Capa"));

  // numbered from the highest header, not from the reservation of 500
  ASSERT_EQ(foco(), j.Pedido);
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.Pedido->text(), QStringLiteral("41")) << falas();

  capaPadrao(j);
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
  EXPECT_EQ(conta(trans(), sql("select count(*) from GARCAP where PEDIDO = 41")), 1);
  EXPECT_EQ(conta(trans(), sql("select PEDIDOVENDEDOR from GARCAP where PEDIDO = 41")), 0);

  // 5 pairs at 100 with 10 % IPI and 20 % ST: ST over the 100 alone is 20,
  // so 5 x (100 + 10 + 20) = 650 (the order's rule: 5 x 132 = 660, 132 a pair)
  item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("3")});
  EXPECT_EQ(j.SubTri->text(), QStringLiteral("20,000"));
  EXPECT_EQ(j.ValLiqDis->text(), QStringLiteral("650,00"));
  grava(j);
  const QString item = QStringLiteral("select %1 from GARCOR where PEDIDO = 41");
  ASSERT_EQ(conta(trans(), item.arg(QStringLiteral("count(*)"))), 1) << falas();
  EXPECT_EQ(dinheiro(trans(), item.arg(QStringLiteral("QTDTOTAL"))), M("5"));
  EXPECT_EQ(dinheiro(trans(), item.arg(QStringLiteral("PRECOUNITARIO"))), M("100"));
  EXPECT_EQ(dinheiro(trans(), item.arg(QStringLiteral("PRECOTOTAL"))), M("650"));
  EXPECT_EQ(dinheiro(trans(), item.arg(QStringLiteral("VALLIQCOMIMP"))), M("650"));
  EXPECT_EQ(j.SitPed, docwindow::sitped::Alterado);
  // nothing of the order's tables was touched
  EXPECT_EQ(conta(main(), sql("select count(*) from IMPPED")), 0);
  EXPECT_EQ(conta(main(), sql("select count(*) from CAPPED")), 0);
}

// The item price of the two rules side by side, with a cascade so that the
// discounts show in the text the new kind stores.
TEST_F(TipoNovo, ThePricingRuleIsTheKindsOwnAndTheOrdersIsTheOrders) {
  docwindow::EntradaPreco e;
  e.regra = orders::descritorPedido().preco;
  e.valor = M("100");
  e.ipi = M("10");
  e.st = M("20");
  e.quantidade = M("5");
  e.cascata = {M("10")};
  // order: 90 net; IPI 9; ST (100 + 9 - 10) x 20 % = 19,80; 5 x 118,80
  const docwindow::PrecoItem pedido = docwindow::precoItem(e);
  EXPECT_EQ(pedido.total, M("594"));
  EXPECT_EQ(pedido.unitario, M("118.8"));
  // the kind's: ST (100 - 10) x 20 % = 18; 5 x 117
  e.regra = descritorTeste().preco;
  const docwindow::PrecoItem teste = docwindow::precoItem(e);
  EXPECT_EQ(teste.total, M("585"));
  EXPECT_EQ(teste.liquido, pedido.liquido);
  EXPECT_EQ(teste.des, QStringLiteral("10 "));
}

// The sheet import and the items window's recalculation price by the rule
// of the descriptor they are given, as the typed item does: the same item
// (5 pairs at 100, IPI 10 %, ST 20 %) under the order's rule and under the
// test kind's, each on a document of its own.
// The import prices by the kind's rule; the items window reprices every
// kind as the order's does (ST over the price with IPI).
TEST_F(TipoNovo, TheImportTakesTheKindsRuleAndTheItemsWindowTheOrders) {
  docwindow::Descritor regraDoPedido = descritorTeste();
  regraDoPedido.preco = orders::descritorPedido().preco;
  struct Caso {
    const char* regra;
    const docwindow::Descritor* d;
    const char* comImpostos;  // VALLIQCOMIMP the import writes
    const char* recalculado;  // PRECOUNITARIO after the recalculation
  };
  const Caso casos[] = {
      // ST over 110: 132 a pair, the unit price stored
      {"order's", &regraDoPedido, "132", "132"},
      // ST over 100: 130 a pair, the line's total stored; repriced: 132
      {"test kind's", &descritorTeste(), "650", "132"},
  };
  int numero = 50;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.regra);
    cabecalho(++numero);

    docwindow::importacao::DocumentoAberto doc;
    doc.kind = &tipoTeste();
    doc.descritor = c.d;
    doc.pedido = numero;
    docwindow::importacao::ItemNovo n;
    n.produto = QStringLiteral("SAND1");
    n.descricao = QStringLiteral("SANDALIA");
    n.valorDigitado = M("100");
    n.ipiPer = M("10");
    n.subTri = M("20");
    n.qtdTotal = M("5");
    docwindow::importacao::Lote lote;
    lote.novos.push_back(n);
    docwindow::importacao::grava(dm(), doc, lote);

    const QString item = QStringLiteral("select %1 from GARCOR where PEDIDO = ") + QString::number(numero);
    EXPECT_EQ(dinheiro(trans(), item.arg(QStringLiteral("VALLIQCOMIMP"))), M(c.comImpostos));

    EXPECT_TRUE(docwindow::itensjanela::recalculaItens(dm(), *c.d, numero).isEmpty());
    EXPECT_EQ(dinheiro(trans(), item.arg(QStringLiteral("PRECOUNITARIO"))), M(c.recalculado));
  }
}
