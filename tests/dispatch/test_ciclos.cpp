// Window 082: the period's orders with their balances, direct access to one
// order (the dates follow it), and the order cycle opened on the chosen one.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "customers/Fixture.h"
#include "data/Records.h"
#include "dispatch/RepIteDet082.h"
#include "platform/ui/Fields.h"
#include "tracking/RepIteDet083.h"

namespace {

class Ciclos : public clientes::Base {
 protected:
  void SetUp() override {
    clientes::Base::SetUp();
    cliente(7, QStringLiteral("LOJA AZUL"));
    cliente(8, QStringLiteral("LOJA VERDE"));
    data::Records(trans()).insert("REPRES", {{"CODIGO", 1}, {"NOME", "FÁBRICA UM"}});
    capa(1, 7, QDate(2026, 12, 10), 100, 40, 1);
    capa(2, 8, QDate(2026, 12, 12), 50, 50, 2);
    capa(3, 7, QDate(2025, 3, 1), 80, 0, 0);
  }
  void capa(int n, int cli, QDate data, double valor, double entregue, int lancado) {
    data::Records(main()).insert("CAPPED", {{"PEDIDO", n}, {"CODIGOCLIENTE", cli}, {"CODIGOFORNECEDOR", 1},
                                            {"DATAPEDIDO", data}, {"VALORPEDIDO", valor}, {"VALORENTREGUE", entregue},
                                            {"SALDOPEDIDO", valor - entregue}, {"LANCADO", lancado}});
  }
  static QString lista(const TRepForDet082& w) {
    QStringList r;
    auto* m = w.DBGrid1->model();
    for (int i = 0; i < m->rowCount(); ++i) {
      QStringList c;
      for (int k = 0; k < m->columnCount(); ++k) c << m->data(m->index(i, k)).toString();
      r << c.join(QLatin1Char(' '));
    }
    return r.join(QLatin1Char('|'));
  }
  testsupport::ScriptedDialogs dlg;
};

}  // namespace

TEST_F(Ciclos, ListDirectAccessAndTheOrderCycle) {
  TRepForDet082 w;
  w.DatPedIni->setDate(QDate(2026, 12, 1));
  w.DatPedFin->setDate(QDate(2026, 12, 31));
  w.Executa->click();
  EXPECT_EQ(lista(w), QStringLiteral("1 10/12/2026 100,00 40,00 60,00 1|2 12/12/2026 50,00 50,00 0,00 2"));
  EXPECT_EQ(w.NomCli->text(), QStringLiteral("LOJA VERDE"));  // the last row
  w.CodCliFil = 7;
  w.Executa->click();
  EXPECT_EQ(w.linhas().size(), 1);
  EXPECT_EQ(w.NomRep->text(), QStringLiteral("FÁBRICA UM"));

  // an order of another year: the list is that order, the dates its date
  w.NumPed->setText(QStringLiteral("3"));
  w.AcessaPedidoDireto();
  ASSERT_EQ(w.linhas().size(), 1);
  EXPECT_EQ(w.linhas()[0].pedido, 3);
  EXPECT_EQ(w.DatPedIni->date(), QDate(2025, 3, 1));
  EXPECT_EQ(w.DatPedFin->date(), QDate(2025, 3, 1));
  w.NumPed->setText(QStringLiteral("99"));
  w.AcessaPedidoDireto();
  EXPECT_TRUE(w.linhas().isEmpty());
  w.NumPed->clear();  // the list of the period (now the order's day) and filters again
  ASSERT_EQ(w.linhas().size(), 1);
  EXPECT_EQ(w.linhas()[0].pedido, 3);
  w.CodCliFil = 0;
  w.DatPedIni->setDate(QDate(2026, 12, 1));
  w.DatPedFin->setDate(QDate(2026, 12, 31));
  w.Executa->click();
  w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));

  int pedido = 0;
  dlg.onModal = [&](QDialog* d) {
    if (auto* c = qobject_cast<TRepForDet083*>(d)) pedido = c->property("Pedido").toInt();
    // the cycle closed the order meanwhile
    data::Records(main()).update("CAPPED", data::Where::eq("PEDIDO", 1), {{"LANCADO", 2}});
    return 0;
  };
  w.CicloPed->click();
  EXPECT_EQ(pedido, 1);
  EXPECT_EQ(w.DBGrid1->currentIndex().row(), 1);  // back on the last row
  EXPECT_EQ(w.linhas()[0].lancado, 2);
}
