// The windows where a click and what was typed after it stored something
// else: each field clicked at its middle, as a user aims at it, and what is
// stored is what was typed.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "../orders/Fixture.h"
#include "data/Records.h"
#include "orders/RepIteDet037.h"
#include "platform/core/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/Janelas.h"
#include "registry/catalogue/RepIteDet032.h"
#include "registry/customers/window/RepIteDet008.h"
#include "registry/parties/RepIteDet021.h"
#include "reports/comissoes/RepIteDet078.h"

using pedidos::digita;
using pedidos::processa;
using pedidos::tecla;

namespace {

void clicaNoMeio(QWidget* campo) {
  QTest::mouseClick(campo, Qt::LeftButton, {}, campo->rect().center());
  processa();
}

class CliqueNasJanelas : public pedidos::Base {
 protected:
  template <class W>
  std::unique_ptr<W> janela() {
    auto w = std::make_unique<W>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QApplication::setActiveWindow(w.get());
    processa();
    return w;
  }
  QVariant gravado(db::Connection& c, const QString& sql) { return valor(c, sql); }
};

}  // namespace

// A new order: the date proposed on the way in, clicked back into, takes
// the date typed whole (it gave 28/12/2812).
TEST_F(CliqueNasJanelas, TheOrderDateClickedIsTypedOverWhole) {
  auto j = janela<TRepForDet037>();
  j->CodCli = 1;
  tecla(j->Pedido, Qt::Key_Return);
  const int n = j->Pedido->text().toInt();
  ASSERT_EQ(foco(), j->DataPedido) << nome(foco());
  ASSERT_EQ(j->DataPedido->date(), QDate::currentDate());
  clicaNoMeio(j->CodigoFornecedor);
  digita(j->CodigoFornecedor, QStringLiteral("10"));
  clicaNoMeio(j->DataPedido);
  ASSERT_EQ(foco(), j->DataPedido) << falas();
  digita(j->DataPedido, QStringLiteral("15012027"));
  EXPECT_EQ(j->DataPedido->storedText(), QStringLiteral("15/01/2027"));
  tecla(j->DataPedido, Qt::Key_Return);
  tecla(j->CodigoFornecedor, Qt::Key_Return);
  tecla(j->CodigoVendedor, Qt::Key_Return);
  j->GraCapItem->click();
  processa();
  EXPECT_EQ(gravado(main(), QStringLiteral("select DATAPEDIDO from CAPPED where PEDIDO = %1").arg(n)).toDate(),
            QDate(2027, 1, 15))
      << falas();
  j->SitPed = 0;
  j->close();
}

// 078's start date, proposed as today on the way in, clicked and typed.
TEST_F(CliqueNasJanelas, TheReportsStartDateClickedIsTypedOverWhole) {
  auto j = janela<TRepForDet078>();
  auto* ini = j->findChild<ui::DateEdit*>(QStringLiteral("DatPedIni"));
  auto* fim = j->findChild<ui::DateEdit*>(QStringLiteral("DatPedFin"));
  ASSERT_TRUE(ini && fim);
  clicaNoMeio(fim);
  clicaNoMeio(ini);
  ASSERT_EQ(ini->date(), QDate::currentDate());
  digita(ini, QStringLiteral("01122026"));
  clicaNoMeio(fim);
  EXPECT_EQ(ini->date(), QDate(2026, 12, 1));
  digita(fim, QStringLiteral("31122026"));
  EXPECT_EQ(fim->date(), QDate(2026, 12, 31));
}

// 032: IPI and S.T. passed by Enter show "0"; clicked and typed, they
// store what was typed (it gave 100 and 50).
TEST_F(CliqueNasJanelas, AProductsIpiAndStShowingZeroClickedStoreWhatWasTyped) {
  auto p = janela<TRepForDet032>();
  auto enter = [](QWidget* w, const QString& t) {
    w->setFocus();
    processa();
    digita(w, t);
    tecla(w, Qt::Key_Return);
    processa();
  };
  enter(p->CodigoRep, QStringLiteral("10"));
  enter(p->CodCla, QString());
  enter(p->Colecao, QStringLiteral("VERAO"));
  enter(p->COD_DA_FABRICA, QStringLiteral("cam-01"));
  enter(p->UNIDADE, QStringLiteral("pc"));
  for (QLineEdit* e : {static_cast<QLineEdit*>(p->PRECO_VENDA), static_cast<QLineEdit*>(p->PERCIPI),
                       static_cast<QLineEdit*>(p->SUBTRI)}) {
    e->setFocus();
    processa();
    tecla(e, Qt::Key_Return);
  }
  ASSERT_EQ(p->PERCIPI->text(), QStringLiteral("0"));
  clicaNoMeio(p->PERCIPI);
  digita(p->PERCIPI, QStringLiteral("10"));
  clicaNoMeio(p->SUBTRI);
  digita(p->SUBTRI, QStringLiteral("5"));
  clicaNoMeio(p->PRECO_VENDA);
  digita(p->PRECO_VENDA, QStringLiteral("80"));
  p->DESCRICAO->setText(QStringLiteral("CAMISETA"));
  p->GravaClick();
  const QString q = QStringLiteral("select %1 from PRODUTO where COD_DA_FABRICA = 'CAM-01'");
  EXPECT_DOUBLE_EQ(gravado(trans(), q.arg(QStringLiteral("PERCIPI"))).toDouble(), 10) << falas();
  EXPECT_DOUBLE_EQ(gravado(trans(), q.arg(QStringLiteral("SUBTRI"))).toDouble(), 5);
  EXPECT_DOUBLE_EQ(gravado(trans(), q.arg(QStringLiteral("PRECO_VENDA"))).toDouble(), 80);
}

// 021: a new firm's ".." texts and zeroed number, clicked and typed (it
// gave "..sol@rep.test" and "00.000.000/1144-47").
TEST_F(CliqueNasJanelas, AFirmsPlaceholdersAndZeroedNumberClickedStoreWhatWasTyped) {
  auto f = janela<TRepForDet021>();
  f->Codigo->setFocus();
  processa();
  tecla(f->Codigo, Qt::Key_Return);
  ASSERT_EQ(f->Email->text(), QStringLiteral(".."));
  const std::pair<QLineEdit*, QString> campos[] = {{f->Nome, QStringLiteral("PELM")},
                                                   {f->Email, QStringLiteral("sol@rep.test")},
                                                   {f->Cidade, QStringLiteral("CAMPINAS")},
                                                   {f->Telefone, QStringLiteral("19 3333-4444")},
                                                   {f->CGC, QStringLiteral("11444777000161")}};
  for (const auto& [campo, texto] : campos) {
    clicaNoMeio(campo);
    ASSERT_EQ(foco(), campo) << nome(campo) << " " << falas();
    digita(campo, texto);
  }
  f->GravaClick();
  processa();
  const auto r = data::Records(trans()).read("USUARIO", data::Where::eq("CODIGO", 1));
  ASSERT_TRUE(r) << falas();
  EXPECT_EQ(r->toText("NOME"), QStringLiteral("PELM"));
  EXPECT_EQ(r->toText("EMAIL"), QStringLiteral("sol@rep.test"));
  EXPECT_EQ(r->toText("CIDADE"), QStringLiteral("CAMPINAS"));
  EXPECT_EQ(r->toText("TELEFONE"), QStringLiteral("19 3333-4444"));
  EXPECT_EQ(r->toText("CGC"), QStringLiteral("11.444.777/0001-61"));
}

// The order's item grid at 1024x768: a value at the limit shows whole in
// its columns (it showed "9.999.99…"), the grid scrolling inside itself.
TEST_F(CliqueNasJanelas, TheItemGridShowsAValueAtTheLimitWhole) {
  auto j = janela<TRepForDet037>();
  const QFontMetrics fm(j->DBGridItem->font());
  const QString limite = core::formatFloat(QStringLiteral("##,###,##0.00"), core::kValorMaximo);
  const auto colunas = j->DBGridItem->rows()->columns();
  for (const char* campo : {"VALORDIGITADO", "PRECOUNITARIO"}) {
    int c = -1;
    for (int i = 0; i < colunas.size(); ++i)
      if (colunas[i].field == QLatin1String(campo)) c = i;
    ASSERT_GE(c, 0) << campo;
    EXPECT_GE(j->DBGridItem->columnWidth(c), fm.horizontalAdvance(limite) + 6) << campo;
  }
  j->close();
}

// 008 at 1024x768 on a customer, his side tiles shown (the fields then go
// into one column): "Grava" and "Deleta" stay on the screen, the fields
// scrolling above them.
TEST_F(CliqueNasJanelas, TheCustomersSaveAndDeleteStayInSightInOneColumn) {
  auto j = std::make_unique<TRepForDet008>();
  j->setAttribute(Qt::WA_DeleteOnClose, false);
  j->setProperty("Cod", 1);
  j->show();
  QApplication::setActiveWindow(j.get());
  processa();
  ASSERT_EQ(j->Nome->text(), QStringLiteral("LOJA AZUL"));
  clicaNoMeio(j->Nome);
  for (int i = 0; i < 5; ++i) {
    QTest::qWait(20);
    processa();
  }
  ASSERT_TRUE(j->AssocSegmento->isVisible());
  const QRect tela = j->screen()->availableGeometry();
  for (QWidget* b : {static_cast<QWidget*>(j->GraCli1), static_cast<QWidget*>(j->SpeedButton10)}) {
    const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
    EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_TRUE(tela.contains(r)) << b->objectName().toStdString() << " " << r.y() << " " << tela.bottom();
    EXPECT_EQ(j->childAt(j->mapFromGlobal(r.center())), b) << b->objectName().toStdString();
  }
  j->close();
}
