// Window 172: the customer's orders with the manufacturer of the last 36
// months, and the document compared with one of them product by product.
#include <QLabel>
#include <gtest/gtest.h>

#include "customers/Fixture.h"
#include "data/Records.h"
#include "dispatch/Comparativo.h"
#include "dispatch/RepIteDet172.h"
#include "report/ReportTestUtil.h"

namespace {

class Comparativo : public clientes::Base {
 protected:
  // Order 50 is the one being compared. 40 and 41 fall inside the 36 months, 30 lies 37 months
  // back and 45 belongs to manufacturer 2. Dates count from today so that the limits hold whenever
  // the test runs.
  void SetUp() override {
    clientes::Base::SetUp();
    cliente(7, QStringLiteral("LOJA AZUL"));
    data::Records t(trans());
    t.insert("REPRES", {{"CODIGO", 1}, {"NOME", "FÁBRICA UM"}});
    t.insert("REPRES", {{"CODIGO", 2}, {"NOME", "FÁBRICA DOIS"}});
    const QDate hoje = QDate::currentDate();
    capa(50, 1, hoje);
    capa(40, 1, hoje.addMonths(-2));
    capa(41, 1, hoje.addMonths(-1), 3);
    capa(30, 1, hoje.addMonths(-37));
    capa(45, 2, hoje.addMonths(-1));
    item("IMPPED", 50, 1, "P1", 100, 90, 2);
    item("IMPPED", 50, 2, "P2", 50, 50, 1);
    // P1 stands twice in order 50 at different net prices, so pairing has to keep both rows; P2
    // and P3 each lack a partner.
    item("IMPPED", 50, 3, "P1", 100, 85, 4);
    item("IMPPED", 40, 1, "P3", 10, 10, 1);
    item("IMPPED", 40, 2, "P1", 95, 80, 6);
    item("ORCCOR", 40, 1, "P1", 120, 110, 3);  // a quote numbered like order 40
  }
  void capa(int n, int rep, QDate data, int bordero = 0) {
    data::Records(main()).insert("CAPPED", {{"PEDIDO", n}, {"CODIGOCLIENTE", 7}, {"CODIGOFORNECEDOR", rep},
                                            {"DATAPEDIDO", data}, {"BORDERO", bordero}, {"VALORPEDIDO", 10.0}});
  }
  // bruto goes to VALORDIGITADO and liquido to PRECOUNITARIO; n serves as both SEQUSUARIO and
  // ITEM, so repeated products remain separate rows.
  void item(const char* tabela, int pedido, int n, const char* produto, double bruto, double liquido, double qtd) {
    data::Records(main()).insert(tabela, {{"PEDIDO", pedido}, {"FORNECEDOR", 1}, {"CLASSE", 1}, {"SEQUSUARIO", n},
                                          {"COR", "."}, {"SEQ", 1}, {"ITEM", n}, {"PRODUTO", QString::fromLatin1(produto)},
                                          {"DESCRICAO", QStringLiteral("Produto %1").arg(QLatin1String(produto))},
                                          {"VALORDIGITADO", bruto}, {"PRECOUNITARIO", liquido}, {"QTDTOTAL", qtd}});
  }
  testsupport::ScriptedDialogs dlg;
};

}  // namespace

TEST_F(Comparativo, OrdersOfTheLast36MonthsWithCancelledOnesUnmarkable) {
  TRepForDet172 w;
  w.CodCli = 7;
  w.CodRep = 1;
  w.Pedido = 50;
  w.show();
  clientes::processa();
  QStringList r;
  // Appends each row's mark to its number: 40 has none, while 41, stored with BORDERO 3, reads
  // 41C.
  for (const auto& l : w.Lista->linhas()) r << QString::number(l.pedido) + l.sel.trimmed();
  EXPECT_EQ(r.join(QLatin1Char(' ')), QStringLiteral("40 41C"));
  EXPECT_EQ(w.LBPedCom->text(), QStringLiteral("Pedido ATUAL: 50"));
  EXPECT_EQ(w.LbNomCli->text(), QStringLiteral("LOJA AZUL"));
  // a quote numbered like an order leaves that order out
  EXPECT_TRUE(dispatch::pedidosParaComparar(inst.dm(), 7, 1, 40).size() == 2);
  // Excluding 40 above leaves 41 and 50; manufacturer 2 has only order 45.
  EXPECT_EQ(dispatch::pedidosParaComparar(inst.dm(), 7, 2, 50).size(), 1);
}

TEST_F(Comparativo, PairsByProductAndThePrintedComparison) {
  // Both P1 rows of order 50 meet the single P1 of order 40, so 95, 80 and 6 repeat while the
  // quantities 2 and 4 differ.
  const auto p = dispatch::comparaPrecos(inst.dm(), 50, false, 40);
  ASSERT_EQ(p.size(), 2);
  EXPECT_EQ(p[0].codPro, QStringLiteral("P1"));
  EXPECT_EQ(p[0].qtdOri, 2);
  EXPECT_EQ(p[1].qtdOri, 4);
  for (const auto& x : p) {
    EXPECT_EQ(x.preBruCom, 95);
    EXPECT_EQ(x.preLiqCom, 80);
    EXPECT_EQ(x.qtdCom, 6);
  }
  // a quote's items (ORCCOR)
  const auto q = dispatch::comparaPrecos(inst.dm(), 40, true, 50);
  // The quote's one P1 pairs with both P1 rows of order 50. Its gross price of 120 proves that
  // ORCCOR was read, since order 40 itself has 95.
  ASSERT_EQ(q.size(), 2);
  EXPECT_EQ(q[0].preBruOri, 120);
  // Order 41 has no items, so nothing pairs.
  EXPECT_TRUE(dispatch::comparaPrecos(inst.dm(), 50, false, 41).isEmpty());

  auto r = dispatch::relatorioComparativo(p, QStringLiteral("REPRESENTAÇÕES PELM"),
                                          dispatch::tituloComparativo(50, false, 40));
  const QString pdf = inst.file(QStringLiteral("comparativo.pdf"));
  QString erro;
  ASSERT_TRUE(r->exportPdf(pdf, &erro)) << erro.toStdString();
  // Collapsing the white space lets a printed row be matched as one string: quantities, then gross
  // prices, then net prices, the current document first in each pair.
  const QString t = reporttest::pdfText(pdf).simplified();
  for (const QString& parte : {QStringLiteral("REPRESENTAÇÕES PELM"), QStringLiteral("Pedido atual: 50 Pedido a comparar: 40"),
                               QStringLiteral("P1 Produto P1 2 6 100,00 95,00 90,00 80,00"),
                               QStringLiteral("P1 Produto P1 4 6 100,00 95,00 85,00 80,00")})
    EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
  EXPECT_EQ(dispatch::tituloComparativo(40, true, 50), QStringLiteral("Orçmento atual: 40    Pedido a comparar: 50"));
}
