// The item grid of the order window after each save: the written item put
// in its place without the order's items read again, the grid and the
// totals shown equal to what a fresh load of the order shows.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "Fixture.h"
#include "data/InstallFiles.h"
#include "data/Records.h"
#include "docwindow/Itens.h"
#include "documents/Calculation.h"
#include "documents/DocumentKind.h"
#include "orders/RepIteDet037.h"
#include "platform/ui/DataGrid.h"
#include "platform/core/Format.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "registry/productlookup/Simulacao.h"

using namespace pedidos;

namespace {

class GradeItens : public Base {
 protected:
  TRepForDet037& abre(int pedido = 0) {
    w = std::make_unique<TRepForDet037>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->CodCli = 1;
    w->PedTra = pedido;
    w->show();
    QApplication::setActiveWindow(w.get());
    processa();
    return *w;
  }
  // What the grid shows against the order's items read now, and the totals
  // against a window that loads the order afresh.
  void comoUmaCargaNova(TRepForDet037& j, int pedido) {
    const auto fresca = docwindow::ItensDaGrade::le(main(), documents::orderKind(), pedido);
    const ui::QueryModel* m = j.DBGridItem->rows();
    ASSERT_EQ(m->rowCount(), fresca->count());
    const auto linhas = fresca->read(0, fresca->count());
    for (int r = 0; r < m->rowCount(); ++r)
      for (int c = 0; c < fresca->fields().size(); ++c)
        EXPECT_EQ(m->value(r, fresca->fields()[c]), linhas[r][c]) << r << " " << fresca->fields()[c].toStdString();
    EXPECT_EQ(j.DBGridItem->currentRow(), m->rowCount() - 1);
    // the figures the rows give the limit's bound are the engine's over the stored items
    const auto* mostradas = dynamic_cast<const docwindow::ItensDaGrade*>(m->source());
    ASSERT_TRUE(mostradas);
    const data::Records r(main());
    const data::Where doPedido = data::Where::eq("PEDIDO", pedido);
    const QString versao = QLatin1String(data::kRecordVersion);
    const auto figuras = mostradas->figurasDoLimite(
        r.summary("IMPPED", doPedido, {QStringLiteral("QTDTOTAL"), QStringLiteral("VALLIQCOMIMP"), versao},
                  {QStringLiteral("ITEM"), QStringLiteral("SEQ"), versao}));
    ASSERT_TRUE(figuras);
    const documents::ColunasDoLimite& c = documents::colunasDoLimite();
    const auto guardadas = r.summary("IMPPED", doPedido, c.somadas, c.maiores, c.menores, c.contadas);
    const auto iguais = [](const QHash<QString, QVariant>& a, const QHash<QString, QVariant>& b, const QStringList& cs,
                           const char* que) {
      for (const QString& k : cs) {
        EXPECT_EQ(a.value(k).isNull(), b.value(k).isNull()) << que << " " << k.toStdString();
        EXPECT_NEAR(a.value(k).toDouble(), b.value(k).toDouble(), 1e-6) << que << " " << k.toStdString();
      }
    };
    iguais(figuras->sum, guardadas.sum, c.somadas, "soma");
    iguais(figuras->max, guardadas.max, c.maiores, "maior");
    iguais(figuras->min, guardadas.min, c.menores, "menor");
    for (const QString& k : c.contadas) EXPECT_EQ(figuras->present.value(k), guardadas.present.value(k)) << k.toStdString();
    const QString total = j.LTotPed->text(), pecas = j.LTotPcs->text(), item2 = j.TotPedItem2->text(),
                  descontos = j.LTodDes->text();
    j.mostraTotais();
    EXPECT_EQ(j.LTotPed->text(), total);
    EXPECT_EQ(j.LTotPcs->text(), pecas);
    EXPECT_EQ(j.TotPedItem2->text(), item2);
    EXPECT_EQ(j.LTodDes->text(), descontos);
  }
  // A new order of manufacturer 10, its header saved: on the items page.
  int novoNosItens(TRepForDet037& j) {
    tecla(j.Pedido, Qt::Key_Return);
    const int n = j.Pedido->text().toInt();
    EXPECT_GT(n, 0);
    capaPadrao(j);
    EXPECT_EQ(j.Tela1->currentIndex(), 1) << falas();
    return n;
  }
  std::unique_ptr<TRepForDet037> w;
};

}  // namespace

TEST_F(GradeItens, EachSaveLeavesTheGridAndTotalsAsAFreshLoad) {
  auto& j = abre();
  const int n = novoNosItens(j);
  ASSERT_FALSE(HasFailure());
  // a total discount the last calculation left on the header stays shown
  exec(main(), QStringLiteral("update CAPPED set TOTDES = 12.5 where PEDIDO = %1").arg(n));

  // the items page's totals follow the items saved while the header waits
  // for its calculation
  const auto totais = [&](const char* valor, const char* pecas) {
    EXPECT_EQ(j.TotPedItem2->text(), QString::fromLatin1(valor));
    EXPECT_EQ(j.LMosQtd2->text(), QString::fromLatin1(pecas));
  };
  // 5 sandals at 100,00 with 10 % IPI
  item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("3")});
  grava(j);
  totais("550,00", "5,00");
  comoUmaCargaNova(j, n);
  // the size fields keep their place while hidden: the grid stays where it
  // is as the next item is typed and saved
  const QRect grade = j.DBGridItem->geometry();
  item(j, QStringLiteral("SAND1"), QStringLiteral("PRETO"), {QString(), QString(), QStringLiteral("4")});
  EXPECT_EQ(j.DBGridItem->geometry(), grade);
  grava(j);
  EXPECT_EQ(j.DBGridItem->geometry(), grade);
  item(j, QStringLiteral("CINTO2"), QStringLiteral("."), {QStringLiteral("10")});
  grava(j);
  ASSERT_EQ(conta(main(), QStringLiteral("select count(*) from IMPPED where PEDIDO = %1").arg(n)), 3) << falas();
  // and 4 more, and 10 belts at 50,00
  totais("1.490,00", "19,00");
  comoUmaCargaNova(j, n);
  // the size columns take the titles of the selected item's size grid
  const auto titulos = [&] {
    QStringList t;
    for (int c = 10; c < 16; ++c) t << j.DBGridItem->model()->headerData(c, Qt::Horizontal).toString();
    return t.join(QLatin1Char(' '));
  };
  j.DBGridItem->setCurrentRow(0);
  EXPECT_EQ(titulos(), QStringLiteral("33 34 35 36 37 38"));
  j.DBGridItem->setCurrentRow(2);  // the belt has no sizes
  EXPECT_EQ(titulos(), QStringLiteral("     "));
  // the calculation writes totals; the next save zeroes them again
  j.CalPedido->click();
  processa();
  EXPECT_NE(dinheiro(main(), QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = %1").arg(n)).raw(), 0);

  // the first item changed in place: its row replaced, the others kept
  j.Tela1->setCurrentIndex(1);
  processa();
  j.DBGridItem->setCurrentRow(0);
  j.DBGridItem->setFocus();
  tecla(j.DBGridItem, Qt::Key_Return);
  ASSERT_EQ(j.COD_DA_FABRICA->text(), QStringLiteral("SAND1"));
  tecla(j.DesP, Qt::Key_Return);
  tecla(j.CorP, Qt::Key_Return);
  ASSERT_TRUE(j.TelaAcao->isVisible());
  j.ConfAcao->click();
  processa();
  j.T[0]->setFocus();
  j.T[0]->selectAll();
  digita(j.T[0], QStringLiteral("7"));
  j.GravaItem->setFocus();
  grava(j);
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select QTDTOTAL from IMPPED where PEDIDO = %1 and ITEM = 1").arg(n)),
            core::Money::fromDouble(10));
  comoUmaCargaNova(j, n);
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = %1").arg(n)).raw(), 0);
}

// Another workstation adds and changes items of the same order meanwhile:
// the grid and its totals show the order as stored after this desk's next
// save, and when the user comes back to the items page.
TEST_F(GradeItens, AnotherDesksItemsShowAfterTheNextSaveAndOnComingBack) {
  auto& j = abre();
  const int n = novoNosItens(j);
  ASSERT_FALSE(HasFailure());
  item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2"), QStringLiteral("3")});
  grava(j);

  // the other desk, its own attachments on the same databases, saves with
  // the same routine this window's "GRAVA" runs
  data::DataModule outra;
  outra.connect(*data::readArqDir(inst.folder()), dm().password());
  docwindow::ItemDigitado cinto;
  cinto.chave = {10, 1, 2};
  cinto.produto = QStringLiteral("CINTO2");
  cinto.descricao = QStringLiteral("CINTO");
  cinto.cor = QStringLiteral(".");
  cinto.valor = M("50");
  cinto.tela.push_back({QString(), QStringLiteral("10")});
  docwindow::gravaItem(outra, documents::orderKind(), n, cinto, docwindow::AcaoItem::Nova, {});

  item(j, QStringLiteral("SAND1"), QStringLiteral("PRETO"), {QString(), QString(), QStringLiteral("4")});
  grava(j);
  ASSERT_EQ(conta(main(), QStringLiteral("select count(*) from IMPPED where PEDIDO = %1").arg(n)), 3) << falas();
  // 5 and 4 sandals at 110,00, 10 belts at 50,00
  EXPECT_EQ(j.TotPedItem2->text(), QStringLiteral("1.490,00"));
  EXPECT_EQ(j.LMosQtd2->text(), QStringLiteral("19,00"));
  comoUmaCargaNova(j, n);

  // the other desk changes the belts' quantity; this one looks at the
  // header and comes back to the items
  cinto.tela = {{QString(), QStringLiteral("20")}};
  docwindow::gravaItem(outra, documents::orderKind(), n, cinto, docwindow::AcaoItem::Altera, {});
  j.Tela1->setCurrentIndex(0);
  processa();
  j.Tela1->setCurrentIndex(1);
  processa();
  j.COD_DA_FABRICA->setFocus();
  processa();
  EXPECT_EQ(j.LMosQtd2->text(), QStringLiteral("29,00"));
  comoUmaCargaNova(j, n);
}

// The button of the discount list for all items shows, after each save,
// whether the list has rows (red), as the code field's entry reads it.
TEST_F(GradeItens, TheListForAllItemsShowsOnItsButtonAfterEachSave) {
  auto& j = abre();
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_GT(j.Pedido->text().toInt(), 0);
  capaPadrao(j);
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
  const auto vermelho = [&] { return j.DesMulAll->palette().color(QPalette::ButtonText) == QColor(Qt::red); };
  EXPECT_FALSE(vermelho());
  registry::productlookup::gravaDescontoTemporario(dm().local(), core::Money::fromInt(5));
  item(j, QStringLiteral("SAND1"), QStringLiteral("AZUL"), {QStringLiteral("2")});
  grava(j);
  EXPECT_TRUE(vermelho()) << falas();
  EXPECT_TRUE(j.DesMulAll->property("listaParaTodos").toBool());
  exec(dm().local(), QStringLiteral("delete from PERMULTEM"));
  item(j, QStringLiteral("SAND1"), QStringLiteral("PRETO"), {QStringLiteral("3")});
  grava(j);
  EXPECT_FALSE(vermelho()) << falas();
  EXPECT_FALSE(j.DesMulAll->property("listaParaTodos").toBool());
}
