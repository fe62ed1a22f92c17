// The order window worked with the keyboard only: Enter walks the header
// field by field, as typed keys, from the number to the items page.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "Fixture.h"
#include "orders/RepIteDet037.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"

using namespace pedidos;

namespace {

class Teclado : public Base {
 protected:
  TRepForDet037& abre() {
    w = std::make_unique<TRepForDet037>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->CodCli = 1;
    w->setTextoLabel12(QStringLiteral("Pedido: LOJA AZUL"));
    w->show();
    QApplication::setActiveWindow(w.get());
    processa();
    return *w;
  }
  // Enter in the field that has the focus; the focus must then be in the next one.
  void enter(QWidget* campo, QWidget* proximo, const QString& texto = QString()) {
    ASSERT_EQ(foco(), campo) << nome(foco()) << " " << falas();
    if (!texto.isEmpty()) digita(campo, texto);
    tecla(campo, Qt::Key_Return);
    EXPECT_EQ(foco(), proximo) << nome(campo) << " -> " << nome(foco()) << " " << falas();
    EXPECT_EQ(w->Tela1->currentIndex(), 0) << "a página mudou em " << nome(campo);
  }
  QString texto(const QString& sql) { return valor(main(), sql).toString().trimmed(); }
  std::unique_ptr<TRepForDet037> w;
};

}  // namespace

TEST_F(Teclado, EnterWalksTheHeaderFromTheNumberToTheItemsPage) {
  exec(trans(), QStringLiteral("update REPRES set NOME = 'CALCADOS FABRICA DE SAPATOS DO SUL' where CODIGO = 10"));
  auto& j = abre();
  ASSERT_EQ(foco(), j.Pedido);
  tecla(j.Pedido, Qt::Key_Return);  // a new order's number
  ASSERT_GT(j.Pedido->text().toInt(), 0);
  enter(j.DataPedido, j.CodigoFornecedor);
  enter(j.CodigoFornecedor, j.CodigoVendedor, QStringLiteral("10"));
  // a name with room beside it shows whole
  processa();
  EXPECT_GE(j.LR->width(), j.LR->fontMetrics().horizontalAdvance(j.LR->text())) << j.LR->text().toStdString();
  enter(j.CodigoVendedor, j.DataEntrega);
  enter(j.DataEntrega, j.Colecao, QStringLiteral("15 DIAS"));
  // the list box moves on, filled or not: it never saves the header
  enter(j.Colecao, j.Comprador, QStringLiteral("VERAO"));
  EXPECT_EQ(j.Colecao->currentText(), QStringLiteral("VERAO"));
  tecla(j.Comprador, Qt::Key_Escape);
  ASSERT_EQ(foco(), j.Colecao) << nome(foco());
  j.Colecao->setEditText(QString());  // the products here have no collection
  enter(j.Colecao, j.Comprador);
  enter(j.Comprador, j.OrdCom);
  enter(j.OrdCom, j.PedidoRep, QStringLiteral("OC-7"));
  enter(j.PedidoRep, j.CondicaoPagamento);
  enter(j.CondicaoPagamento, j.Referencia);
  enter(j.Referencia, j.ValTotPed);
  enter(j.ValTotPed, j.QtdTotPed);
  enter(j.QtdTotPed, j.GraCapItem);
  // Enter on "GRAVA >> ITENS" saves the header and opens the items
  tecla(j.GraCapItem, Qt::Key_Return);
  EXPECT_EQ(j.Tela1->currentIndex(), 1) << falas();
  EXPECT_EQ(texto(QStringLiteral("select ORDCOM from CAPPED where PEDIDO = %1").arg(j.Pedido->text())),
            QStringLiteral("OC-7"));

  // the items' quantity is in sight, also under a manufacturer with a size grid
  ASSERT_TRUE(valor(trans(), QStringLiteral("select count(*) from REPTAM where CODIGOREP = 10")).toInt() > 0);
  int qtd = -1;
  for (int c = 0; c < j.DBGridItem->model()->columnCount(); ++c)
    if (j.DBGridItem->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("QtdTot.")) qtd = c;
  ASSERT_GE(qtd, 0);
  EXPECT_FALSE(j.DBGridItem->isColumnHidden(qtd));

  // an item: after its colour, Enter goes on to the price table
  j.COD_DA_FABRICA->setFocus();
  processa();
  digitaEnter(j.COD_DA_FABRICA, QStringLiteral("SAND1"));
  tecla(j.DesP, Qt::Key_Return);
  // the product's colours are offered; Enter takes the first
  ASSERT_TRUE(j.TelaCon->isVisible()) << nome(foco());
  tecla(j.GridCon, Qt::Key_Return);
  ASSERT_FALSE(j.CorP->text().isEmpty());
  ASSERT_EQ(foco(), j.CorP) << nome(foco()) << " " << falas();
  tecla(j.CorP, Qt::Key_Return);
  EXPECT_EQ(foco(), j.ReferenciaItem) << nome(foco()) << " " << falas();
}

// The order's status chosen with a click leaves the focus on a radio
// button, which takes no Enter: Enter there moves on to a field and never
// presses the window's default button ("GRAVA >> ITENS", which saved the
// header or, refusing it, sent the focus elsewhere).
TEST_F(Teclado, EnterWhereNoFieldTakesItPressesNoButton) {
  auto& j = abre();
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_GT(j.Pedido->text().toInt(), 0);
  QStringList abertas;
  dlg.onModal = [&](QDialog* d) {
    abertas << d->objectName();
    return 0;
  };
  auto* status = j.findChild<QWidget*>(QStringLiteral("StatusPed"))->findChild<QRadioButton*>();
  ASSERT_NE(status, nullptr);
  QTest::mouseClick(status, Qt::LeftButton);
  processa();
  ASSERT_EQ(foco(), status) << nome(foco());
  tecla(status, Qt::Key_Return);
  EXPECT_NE(foco(), status) << nome(foco());
  EXPECT_EQ(j.Tela1->currentIndex(), 0);
  EXPECT_TRUE(abertas.isEmpty()) << abertas.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(dlg.texts().contains(QStringLiteral("CÓDIGO REPRESENTADA INVÁLIDO!!!! "))) << falas();
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED where PEDIDO = %1").arg(j.Pedido->text())), 0);
}

// A product without colours: Enter from its description goes on to its
// quantity, so the quantity typed next is stored as the quantity and the
// item keeps no complement.
TEST_F(Teclado, EnterFromTheDescriptionOfAProductWithoutColoursGoesToTheQuantity) {
  auto& j = abre();
  tecla(j.Pedido, Qt::Key_Return);
  capaPadrao(j);
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
  j.COD_DA_FABRICA->setFocus();
  processa();
  digitaEnter(j.COD_DA_FABRICA, QStringLiteral("CINTO2"));
  ASSERT_EQ(foco(), j.DesP) << nome(foco());
  tecla(j.DesP, Qt::Key_Return);
  ASSERT_EQ(foco(), j.T[0]) << nome(foco()) << " " << falas();
  j.T[0]->selectAll();
  digitaEnter(j.T[0], QStringLiteral("2"));
  while (foco() != j.GravaItem && foco() != nullptr && j.Tela1->currentIndex() == 1) {
    QWidget* antes = foco();
    tecla(antes, Qt::Key_Return);
    ASSERT_NE(foco(), antes) << nome(antes) << " " << falas();
  }
  tecla(j.GravaItem, Qt::Key_Return);
  const QString onde = QStringLiteral(" from IMPPED where PEDIDO = %1").arg(j.Pedido->text());
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*)") + onde), 1) << falas();
  EXPECT_EQ(texto(QStringLiteral("select QTDTOTAL") + onde), QStringLiteral("2"));
  EXPECT_EQ(texto(QStringLiteral("select COMPLEMENTO") + onde), QStringLiteral("."));
}
