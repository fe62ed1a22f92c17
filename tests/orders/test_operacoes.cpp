// The operations on a whole order (copies, scheduling, cancellation,
// commission split, deletion, history) and the items window, on the
// fixture's databases: through windows 037, 164, 031 and 040 where a user
// would use them, and through their routines for the edge cases.
#include <algorithm>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "data/Origem.h"
#include "Fixture.h"
#include "documents/DocumentTables.h"
#include "orders/Descritor.h"
#include "docwindow/ItensJanela.h"
#include "docwindow/Operacoes.h"
#include "docwindow/PorCor.h"
#include "docwindow/Ranking.h"
#include "orders/RepIteDet037.h"
#include "orders/RepIteDet040.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"

using namespace pedidos;
using namespace docwindow;
using orders::descritorPedido;

namespace {

class Operacoes : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    exec(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO, CIDADE, UF, CODVEN, CONTATO, "
                                "CODIGOTRANSPORTADORA, SITIPI) values (3, 'LOJA VERDE', '1', 0, 'SANTOS', 'SP', 3, "
                                "'BIA', 4, 0)"));
    exec(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO, CIDADE, UF, CODVEN, CONTATO, "
                                "CODIGOTRANSPORTADORA, SITIPI) values (4, 'LOJA DESATIVADA', '1', 1, 'SANTOS', 'SP', "
                                "3, 'X', 4, 0)"));
    exec(main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO, CIDADE, UF, CODVEN, CONTATO, "
                                "CODIGOTRANSPORTADORA, SITIPI) values (5, 'LOJA POTENCIAL', '1', 3, 'SANTOS', 'SP', "
                                "3, 'X', 4, 0)"));
  }
  const documents::DocumentKind& k() { return documents::orderKind(); }

  // An order of customer 1 at manufacturer 10, with two items of the
  // sandal in blue (sharing their discount rows), one belt without colour,
  // item discounts and discounts over the total.
  void pedido(int n, const QDate& data = QDate::currentDate(), int cliente = 1) {
    documents::Row h;
    h.insert(QStringLiteral("PEDIDO"), n);
    h.insert(QStringLiteral("CODIGOCLIENTE"), cliente);
    h.insert(QStringLiteral("CODIGOFORNECEDOR"), 10);
    h.insert(QStringLiteral("CODIGOVENDEDOR"), 3);
    h.insert(QStringLiteral("CODIGOTRANSPORTADORA"), 4);
    h.insert(QStringLiteral("DATAPEDIDO"), data);
    h.insert(QStringLiteral("CONDICAOPAGAMENTO"), QStringLiteral("30/60"));
    h.insert(QStringLiteral("FORMAPAGAMENTO"), QStringLiteral("BOLETO"));
    h.insert(QStringLiteral("VALORPEDIDO"), 1234.5);
    h.insert(QStringLiteral("TOTDES"), 12.25);
    h.insert(QStringLiteral("QTDTOTAL"), 9);
    h.insert(QStringLiteral("BORDERO"), 2);
    h.insert(QStringLiteral("PEDSEQREP"), 57);
    h.insert(QStringLiteral("VALORENTREGUE"), 99);
    h.insert(QStringLiteral("PERCOMREP"), 5);
    h.insert(QStringLiteral("PERCOMVEN"), 2);
    h.insert(QStringLiteral("OBSERVACAO"), QStringLiteral("ORIGINAL"));
    h.insert(QStringLiteral("FRETE"), QStringLiteral("CIF"));
    documents::insertHeader(main(), k(), h);
    item(n, 1, 1, 1, QStringLiteral("SAND1"), QStringLiteral("AZUL"), 1);
    item(n, 2, 1, 1, QStringLiteral("SAND1"), QStringLiteral("AZUL"), 2);
    item(n, 3, 1, 2, QStringLiteral("CINTO2"), QStringLiteral("."), 1);
    documents::insertItemDiscount(main(), k(), n, 1, QStringLiteral("SAND1"), QStringLiteral("AZUL"), 2, 10);
    documents::insertItemDiscount(main(), k(), n, 1, QStringLiteral("SAND1"), QStringLiteral("AZUL"), 5, 5);
    documents::insertItemDiscount(main(), k(), n, 3, QStringLiteral("CINTO2"), QStringLiteral("*"), 7, 3);
    documents::insertFinalDiscount(main(), k(), n, 4, 2);
    documents::insertFinalDiscount(main(), k(), n, 9, 1);
  }
  void item(int n, int numero, int classe, int seq, const QString& produto, const QString& cor, int seqItem) {
    documents::Row i;
    i.insert(QStringLiteral("PEDIDO"), n);
    i.insert(QStringLiteral("ITEM"), numero);
    i.insert(QStringLiteral("SEQ"), seqItem);
    i.insert(QStringLiteral("FORNECEDOR"), 10);
    i.insert(QStringLiteral("CLASSE"), classe);
    i.insert(QStringLiteral("SEQUSUARIO"), seq);
    i.insert(QStringLiteral("PRODUTO"), produto);
    i.insert(QStringLiteral("COR"), cor);
    i.insert(QStringLiteral("COMPLEMENTO"), cor);
    i.insert(QStringLiteral("DESCRICAO"), produto);
    i.insert(QStringLiteral("VALORDIGITADO"), 100);
    i.insert(QStringLiteral("QTDTOTAL"), 3);
    i.insert(QStringLiteral("T2"), 3);
    i.insert(QStringLiteral("IPIPER"), 10);
    i.insert(QStringLiteral("SUBTRI"), 5);
    i.insert(QStringLiteral("PRECOUNITARIO"), 100);
    documents::insertItem(main(), k(), i);
  }
  int quantos(const char* tabela, int n, const char* coluna = "PEDIDO") {
    return conta(main(), QStringLiteral("select count(*) from %1 where %2 = %3")
                             .arg(QLatin1String(tabela), QLatin1String(coluna))
                             .arg(n));
  }
  // Every row of a table for an order, in key order, without the columns named.
  QVector<QVariantMap> linhas(const QString& tabela, int n, const QStringList& sem = {}) {
    QVector<QVariantMap> out;
    for (const auto& r : data::Records(main()).list(tabela, data::Where::eq("PEDIDO", n))) {
      QVariantMap m = r.toMap();
      for (const QString& c : sem) m.remove(c);
      out << m;
    }
    return out;
  }
  int pedSeq() { return conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")); }
  QVariant coluna(int n, const char* c) {
    return valor(main(), QStringLiteral("select %1 from CAPPED where PEDIDO = %2").arg(QLatin1String(c)).arg(n));
  }

  // The order's items window (040) as the entry window opens it.
  std::unique_ptr<TRepForDet040> itensDoPedido(int n) {
    auto w = std::make_unique<TRepForDet040>();
    abreItens(*w, n);
    return w;
  }
  std::unique_ptr<TRepForDet037> abre(int n) {
    auto j = std::make_unique<TRepForDet037>();
    j->setAttribute(Qt::WA_DeleteOnClose, false);
    j->CodCli = 1;
    j->PedTra = n;
    j->show();
    QApplication::setActiveWindow(j.get());
    processa();
    tecla(j->Pedido, Qt::Key_Return);
    return j;
  }
  // Order 500 emptied of its items, on its items page with the best
  // sellers listed (order 600 of three days ago sold them).
  std::unique_ptr<TRepForDet037> maisVendidosDeUmPedidoVazio() {
    exec(main(), QStringLiteral("delete from IMPPED where PEDIDO = 500"));
    exec(main(), QStringLiteral("delete from PERMUL where PEDIDO = 500"));
    auto j = abre(500);
    j->Tela1->setCurrentIndex(1);
    processa();
    j->SpeedButton69->click();
    processa();
    return j;
  }
};

}  // namespace

TEST_F(Operacoes, ACopyForAnotherCustomerIsTheSourceRowByRowUnderANewNumber) {
  // dated before today, sent: the copy is today's and to send
  pedido(500, QDate(2025, 1, 10));
  exec(trans(), QStringLiteral("insert into CONTPED (PEDIDO) values (500)"));
  auto j = abre(500);
  ASSERT_EQ(j->Cond, 1);
  j->ObsPed->setPlainText(QStringLiteral("PARA A LOJA VERDE"));
  j->SitPed = 0;

  // two copies: the prompt says 2, the lookup chooses customer 3 both times
  QStringList janelas;
  dlg.onModal = [&](QDialog* d) {
    janelas << d->objectName() + QLatin1Char('/') + QString::number(d->property("CliPos").toInt());
    d->show();
    if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("NumeroCopia"))) {
      e->setText(QStringLiteral("2"));
    } else if (auto* g = d->findChild<ui::DataGrid*>()) {
      EXPECT_TRUE(g->locate(QStringLiteral("CODIGO"), 3));
    }
    d->close();
    return 0;
  };
  j->operacoes().SpeedButton33->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!"))) << dlg.texts().join(u'|').toStdString();
  ASSERT_EQ(janelas.size(), 3);
  EXPECT_TRUE(janelas[1].endsWith(QStringLiteral("/1")));  // the lookup starts on the source's customer

  const int a = 501, b = 502;  // the engine's next free numbers
  EXPECT_EQ(j->Pedido->text(), QString::number(b));
  // the last copy on the screen as it is stored, not its number over the
  // source's header
  EXPECT_EQ(j->numero(), b);
  EXPECT_EQ(j->Cond, 1);
  EXPECT_EQ(j->DataPedido->date(), QDate::currentDate());
  EXPECT_TRUE(j->Label12->text().contains(QStringLiteral("LOJA VERDE"))) << j->Label12->text().toStdString();
  EXPECT_EQ(j->Comprador->text(), QStringLiteral("BIA"));
  EXPECT_EQ(j->StatusPed->itemIndex(), coluna(b, "BORDERO").toInt());
  EXPECT_EQ(j->PedidoRep->text(), QStringLiteral("59"));
  EXPECT_TRUE(j->VerPed->isEnabled());  // its print, as for a document loaded
  EXPECT_EQ(pedSeq(), 59);
  EXPECT_EQ(coluna(a, "PEDSEQREP").toInt(), 58);
  EXPECT_EQ(coluna(b, "PEDSEQREP").toInt(), 59);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from CONTPED where PEDIDO in (501, 502)")), 2);

  // header: the source's values but for what a new copy changes
  QStringList muda;
  for (const char* c : {"PEDIDO", "PEDIDOREP", "CODIGOCLIENTE", "COMPRADOR", "DATAPEDIDO", "OBSERVACAO", "PEDSEQREP",
                        "BORDERO", "VALORENTREGUE", "PERCOMREP", "SEL", "ORIGEM", "ORIGEMNUMERO"})
    muda << QString::fromLatin1(c);
  // a new document made here, whoever made its source
  EXPECT_EQ(coluna(a, "ORIGEM").toString(), data::origem::identidade());
  EXPECT_EQ(coluna(a, "ORIGEMNUMERO").toInt(), a);
  auto origem = linhas(QStringLiteral("CAPPED"), 500, muda);
  auto copia = linhas(QStringLiteral("CAPPED"), a, muda);
  ASSERT_EQ(copia.size(), 1);
  EXPECT_EQ(copia, origem);
  EXPECT_EQ(coluna(a, "CODIGOCLIENTE").toInt(), 3);
  EXPECT_EQ(coluna(a, "COMPRADOR").toString(), QStringLiteral("BIA"));
  EXPECT_EQ(coluna(a, "DATAPEDIDO").toDate(), QDate::currentDate());
  EXPECT_EQ(coluna(500, "DATAPEDIDO").toDate(), QDate(2025, 1, 10));
  EXPECT_EQ(coluna(a, "BORDERO").toInt(), 0);
  EXPECT_EQ(coluna(a, "VALORENTREGUE").toDouble(), 0);
  EXPECT_EQ(coluna(a, "VALORPEDIDO").toDouble(), 1234.5);
  EXPECT_EQ(data::Records(main()).read("CAPPED", data::Where::eq("PEDIDO", a))->toText("OBSERVACAO"),
            QStringLiteral("PARA A LOJA VERDE"));

  // items as they were; each discount row once (not once per item of its
  // product and colour), numbered again; the discounts over the total 1, 2
  EXPECT_EQ(linhas(QStringLiteral("IMPPED"), a, {QStringLiteral("PEDIDO")}),
            linhas(QStringLiteral("IMPPED"), 500, {QStringLiteral("PEDIDO")}));
  const auto pm = data::Records(main()).list("PERMUL", data::Where::eq("PEDIDO", a), {QStringLiteral("PRODUTO"), QStringLiteral("SEQ")});
  ASSERT_EQ(pm.size(), 3);
  EXPECT_EQ(pm[0].toText("PRODUTO"), QStringLiteral("CINTO2"));
  EXPECT_EQ(pm[0].toText("COR"), QStringLiteral("*"));
  EXPECT_EQ(pm[0].toInt("SEQ"), 1);
  EXPECT_EQ(pm[1].toInt("SEQ"), 1);
  EXPECT_EQ(pm[1].toDouble("PERCENTUAL"), 10);
  EXPECT_EQ(pm[2].toInt("SEQ"), 2);
  EXPECT_EQ(pm[2].toDouble("PERCENTUAL"), 5);
  const auto pf = data::Records(main()).list("PERMULFIN", data::Where::eq("PEDIDO", a), {QStringLiteral("SEQ")});
  ASSERT_EQ(pf.size(), 2);
  EXPECT_EQ(pf[0].toInt("SEQ"), 1);
  EXPECT_EQ(pf[0].toDouble("PERCENTUAL"), 2);
  EXPECT_EQ(pf[1].toInt("SEQ"), 2);
  EXPECT_EQ(quantos("PERMUL", b), 3);

  // leaving the number field keeps the copy shown
  tecla(j->Pedido, Qt::Key_Return);
  EXPECT_EQ(j->numero(), b);
  EXPECT_EQ(j->Cond, 1);
  EXPECT_TRUE(j->Label12->text().contains(QStringLiteral("LOJA VERDE")));
  j->SitPed = 0;
}

TEST_F(Operacoes, ACopyForAnInactiveOrPotentialCustomerIsRefusedAndWritesNothing) {
  pedido(500);
  for (int cliente : {4, 5}) {
    operacoes::OpcoesCopia o;
    o.cliente = cliente;
    try {
      operacoes::copiaPedido(dm(), k(), 500, o);
      ADD_FAILURE() << "copied for " << cliente;
    } catch (const documents::Error& e) {
      EXPECT_EQ(e.text(), QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!"));
    }
  }
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED")), 1);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from CONTPED")), 0);
  EXPECT_EQ(pedSeq(), 57);

  // through the window: the run stops at the inactive customer, the copy before it stays
  auto j = abre(500);
  j->SitPed = 0;
  int lookups = 0;
  dlg.onModal = [&](QDialog* d) {
    d->show();
    if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("NumeroCopia"))) e->setText(QStringLiteral("3"));
    else if (auto* g = d->findChild<ui::DataGrid*>()) g->locate(QStringLiteral("CODIGO"), ++lookups == 1 ? 3 : 5);
    d->close();
    return 0;
  };
  j->operacoes().SpeedButton33->click();
  processa();
  EXPECT_EQ(lookups, 2);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!")));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED")), 2);
  EXPECT_EQ(pedSeq(), 58);
  j->SitPed = 0;
}

TEST_F(Operacoes, AnOrderIsScheduledForThreeDatesAndUnscheduled) {
  pedido(500);
  const QDate hoje = QDate::currentDate();
  const QDate datas[] = {hoje.addMonths(1), hoje.addMonths(2), hoje.addMonths(3)};
  QVector<int> copias;
  for (int i = 0; i < 3; ++i) {
    operacoes::OpcoesCopia o;
    o.programada = true;
    o.dataProgramacao = datas[i];
    o.comItens = i != 2;
    o.observacao = QStringLiteral("PROGRAMADO");
    copias << operacoes::copiaPedido(dm(), k(), 500, o).pedido;
  }
  const auto lista = operacoes::listaProgramados(dm(), k(), 500);
  ASSERT_EQ(lista.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lista[i].pedido, copias[i]);
    EXPECT_EQ(lista[i].data, datas[i]);
    EXPECT_EQ(coluna(copias[i], "PROGRAMADO").toInt(), 500);
    EXPECT_EQ(coluna(copias[i], "PEDSEQREP").toInt(), 58 + i);
    EXPECT_EQ(coluna(copias[i], "CODIGOCLIENTE").toInt(), 1);
    EXPECT_EQ(coluna(copias[i], "VALORPEDIDO").toDouble(), 1234.5);
    EXPECT_EQ(quantos("PERMULFIN", copias[i]), 2);
  }
  EXPECT_EQ(quantos("IMPPED", copias[0]), 3);
  EXPECT_EQ(quantos("IMPPED", copias[2]), 0);  // "sem itens"
  EXPECT_EQ(data::Records(main()).read("CAPPED", data::Where::eq("PEDIDO", 500))->toText("OBSERVACAO"),
            QStringLiteral("ORIGINAL"));

  // the order itself, then undone on its own row; a copy undone is deleted whole
  operacoes::programaPedido(dm(), k(), 500, datas[0]);
  EXPECT_EQ(operacoes::listaProgramados(dm(), k(), 500).size(), 4);
  EXPECT_FALSE(operacoes::desfazProgramacao(dm(), k(), 500, 500));
  EXPECT_EQ(coluna(500, "PROGRAMADO").toInt(), 0);
  EXPECT_TRUE(coluna(500, "DATAPROGRAMACAO").isNull());
  EXPECT_TRUE(operacoes::desfazProgramacao(dm(), k(), 500, copias[0]));
  EXPECT_EQ(quantos("CAPPED", copias[0]), 0);
  EXPECT_EQ(quantos("IMPPED", copias[0]), 0);
  EXPECT_EQ(quantos("PERMUL", copias[0]), 0);
  EXPECT_EQ(quantos("PERMULFIN", copias[0]), 0);
  EXPECT_EQ(quantos("IMPPED", 500), 3);  // the source keeps everything

  // dates that are not dates or have passed
  EXPECT_EQ(operacoes::recusaDataProgramacao(QDate()), QStringLiteral("DATA PROGRAMAÇÃO INVÁLIDA"));
  EXPECT_TRUE(operacoes::recusaDataProgramacao(hoje.addDays(-1)).has_value());
  EXPECT_FALSE(operacoes::recusaDataProgramacao(hoje).has_value());
}

TEST_F(Operacoes, TheSchedulingPanelRefusesAPastDateAndListsItsCopies) {
  pedido(500);
  auto j = abre(500);
  j->SitPed = 0;
  j->AbreProgramacao();
  auto& o = j->operacoes();
  ASSERT_TRUE(o.TelaPro->isVisible());
  EXPECT_EQ(o.ObsPedPro->toPlainText(), j->ObsPed->toPlainText());
  o.DatPro->setDate(QDate::currentDate().addDays(-3));
  o.SpeedButton57->click();
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("DATA PROGRAMAÇÃO INVÁLIDA")));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED")), 1);
  EXPECT_EQ(pedSeq(), 57);
  o.DatPro->setDate(QDate::currentDate().addDays(10));
  o.SpeedButton57->click();
  o.SpeedButton58->click();
  EXPECT_EQ(o.programados->rowCount(), 2);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED where PROGRAMADO = 500")), 2);

  // an order changed since its calculation is not copied
  j->SitPed = 999;
  o.SpeedButton58->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("PEDIDO NÃO FOI CALCULADO"));
  EXPECT_EQ(o.programados->rowCount(), 2);
  j->SitPed = 0;
}

TEST_F(Operacoes, CancellingWithEachReasonAndUndoing) {
  pedido(500);
  struct Caso {
    int quem;
    int cancelado;
  };
  const QDate d1(2026, 5, 4);
  for (const Caso c : {Caso{-1, 3}, Caso{0, 4}, Caso{1, 5}, Caso{2, 6}}) {
    operacoes::cancelaPedido(dm(), k(), 500, c.quem, QStringLiteral("SEM ESTOQUE"), d1.addDays(c.cancelado));
    EXPECT_EQ(coluna(500, "BORDERO").toInt(), 3);
    EXPECT_EQ(coluna(500, "CANCELADO").toInt(), c.cancelado);
    const auto lido = operacoes::leCancelamento(dm(), k(), 500);
    EXPECT_TRUE(lido.cancelado);
    EXPECT_EQ(lido.quem, c.quem);
    EXPECT_EQ(lido.motivo, QStringLiteral("SEM ESTOQUE"));
    EXPECT_EQ(lido.data, d1.addDays(c.cancelado));
  }
  // one complement row, its date moved each time
  EXPECT_EQ(quantos("PEDCOM", 500), 1);
  EXPECT_EQ(valor(main(), QStringLiteral("select VALTOTPED from PEDCOM where PEDIDO = 500")).toDouble(), 0);

  operacoes::desfazCancelamento(dm(), k(), 500);
  EXPECT_EQ(coluna(500, "BORDERO").toInt(), 1);
  EXPECT_EQ(coluna(500, "CANCELADO").toInt(), 0);
  EXPECT_EQ(valor(main(), QStringLiteral("select DATCANPED from PEDCOM where PEDIDO = 500")).toDate(),
            QDate(1900, 1, 1));
  EXPECT_FALSE(operacoes::leCancelamento(dm(), k(), 500).cancelado);

  // an invalid date through the panel: the message, today's date, nothing written
  auto j = abre(500);
  j->operacoes().SpeedButton52->click();
  auto& o = j->operacoes();
  ASSERT_TRUE(o.TelCan->isVisible());
  EXPECT_EQ(o.DataCanPed->date(), QDate::currentDate());
  EXPECT_EQ(o.QUEM->itemIndex(), -1);
  o.DataCanPed->clear();
  o.SpeedButton53->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("DATA DE CANCELAMENTO INVÁLIDA!!!!"));
  EXPECT_EQ(coluna(500, "BORDERO").toInt(), 1);
  EXPECT_EQ(o.DataCanPed->date(), QDate::currentDate());
  o.QUEM->setItemIndex(2);
  o.CanObs->setText(QStringLiteral("FABRICA PAROU"));
  o.SpeedButton53->click();
  EXPECT_EQ(coluna(500, "CANCELADO").toInt(), 6);
  EXPECT_EQ(coluna(500, "MOTIVO").toString(), QStringLiteral("FABRICA PAROU"));
  EXPECT_FALSE(o.TelCan->isVisible());
}

TEST_F(Operacoes, TheCommissionSplitKeepsOnlySharesAndRefusesMoreThanAHundred) {
  pedido(500);
  exec(trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (6, 'DORA', 0)"));
  exec(trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (7, 'EDU', 1)"));
  auto lista = operacoes::leRateio(dm(), 500);
  ASSERT_EQ(lista.size(), 2);  // the inactive one is not offered
  EXPECT_EQ(lista[0].rotulo, QStringLiteral("3 - CARLOS"));
  EXPECT_EQ(lista[0].percentual, 0);
  lista[0].percentual = 60;
  lista[1].percentual = 40;
  operacoes::gravaRateio(dm(), 500, lista);
  EXPECT_EQ(quantos("RATCOM", 500), 2);

  lista[0].percentual = 70;  // 110 %
  try {
    operacoes::gravaRateio(dm(), 500, lista);
    ADD_FAILURE() << "a split over 100 % was written";
  } catch (const documents::Error& e) {
    EXPECT_TRUE(e.text().startsWith(QStringLiteral("O RATEIO PASSA DE 100%"))) << e.text().toStdString();
  }
  EXPECT_EQ(valor(main(), QStringLiteral("select COMISSAO from RATCOM where PEDIDO = 500 and VENDEDOR = 3")).toDouble(),
            60);

  // a share set back to 0 deletes its row; through the panel
  auto j = abre(500);
  j->AbreRateioComissao();
  auto& o = j->operacoes();
  ASSERT_TRUE(o.TelRatCom->isVisible());
  ASSERT_EQ(o.rateio->rowCount(), 2);
  EXPECT_EQ(o.rateio->item(0, 1)->text(), QStringLiteral("60,000"));
  o.rateio->item(0, 1)->setText(QStringLiteral("0"));
  o.rateio->item(1, 1)->setText(QStringLiteral("25,5"));
  o.SpeedButton35->click();
  EXPECT_FALSE(o.TelRatCom->isVisible());
  EXPECT_EQ(quantos("RATCOM", 500), 1);
  EXPECT_EQ(valor(main(), QStringLiteral("select COMISSAO from RATCOM where PEDIDO = 500 and VENDEDOR = 6")).toDouble(),
            25.5);
}

TEST_F(Operacoes, DeletingAnOrderRemovesItsRowsAndNothingElse) {
  pedido(500);
  pedido(600);
  for (int n : {500, 600}) {
    exec(main(), QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, "
                                "PERVEN, CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, COMISSAOARECEBER, "
                                "COMISSAOPEDIDO, COMISSAOVENDEDOR, COMISSAODIGITADA, NF, PEDREP) values (%1, 1, "
                                "'2026-01-02', 1, 3, 5, 2, 10, 0, 0, 0, 0, 0, 0, '1', '1')")
                     .arg(n));
    exec(main(), QStringLiteral("insert into RATCOM (PEDIDO, VENDEDOR, COMISSAO) values (%1, 3, 50)").arg(n));
    exec(main(), QStringLiteral("insert into PEDCOM (PEDIDO, VALTOTPED) values (%1, 10)").arg(n));
    exec(trans(), QStringLiteral("insert into SITPED (PEDIDO, SITCLI, SITREP) values (%1, 1, 1)").arg(n));
    // a title paid on the order before any invoice (the cycle's "Abre mais um titulo")
    exec(trans(), QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, NRPEDIDO, SITUACAO, CODCLI, VALOR, "
                                 "DATAVENCIMENTO, SALDOPEDIDO, CODVEN, TIPO) values (10, %1, %1, 1, 1, 50, "
                                 "'2026-02-01', 0, 3, 0)")
                      .arg(n));
    // what that title's settlement changed in the order, kept for its reversal
    exec(main(), QStringLiteral("insert into BAIXACAP (REP, NF, SEQ, PEDIDO) values (10, '', %1, %1)").arg(n));
  }
  // a discount row of a product no item has stays where it is
  documents::insertItemDiscount(main(), k(), 500, 9, QStringLiteral("OUTRO"), QStringLiteral("*"), 1, 4);
  // load order 5 carries both orders; a quote became order 500, and a
  // salesperson's entry names it
  for (const char* t : {"500 - 1 - LOJA AZUL", "600 - 1 - LOJA AZUL"})
    exec(main(), QStringLiteral("insert into ORDCAR (ORDCAR, PEDNOMCLI, ITEM) values (5, '%1', 1)").arg(QLatin1String(t)));
  exec(main(), QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, BORDERO) values (40, 1, 500)"));
  exec(main(), QStringLiteral("insert into DEBCRE (ID, CODVEN, PEDIDO) values (1, 3, 500)"));
  auto j = abre(500);
  j->SitPed = 0;
  // the question names the money and the load order that go; No keeps it all
  const QString pergunta = QStringLiteral(
      "Elimina o pedido?\n\nVão junto: 1 título pago, 1 movimento de comissão liberado e 1 ordem de carga (nr. 5).");
  for (ui::Answer a : {ui::Answer::No, ui::Answer::Cancel}) {
    dlg.clear();
    dlg.queue(int(a));
    j->operacoes().SpeedButton29->click();
    processa();
    EXPECT_EQ(dlg.texts(), QStringList{pergunta});
    for (const char* t : {"CAPPED", "COMVEN", "RATCOM", "PEDCOM"}) EXPECT_EQ(quantos(t, 500), 1) << t;
  }
  dlg.clear();
  j->operacoes().SpeedButton29->click();
  processa();
  EXPECT_EQ(dlg.texts().value(0), pergunta);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Pedido eliminado!!!!!"))) << dlg.texts().join(u'|').toStdString();
  // nothing of it stays for a new order typed under its number
  for (const char* t : {"CAPPED", "IMPPED", "PERMULFIN", "COMVEN", "RATCOM", "PEDCOM", "BAIXACAP"})
    EXPECT_EQ(quantos(t, 500), 0) << t;
  for (const char* t : {"SITPED where PEDIDO", "DEBCLI where NRPEDIDO"})
    EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from %1 = 500").arg(QLatin1String(t))), 0) << t;
  EXPECT_EQ(quantos("PERMUL", 500), 1);
  // the load order keeps the other order's row; the quote and the entry
  // name the order no more (the quote no longer says "Foi para ped.:500")
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORDCAR where PEDNOMCLI starting with '500 - '")), 0);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORDCAR where PEDNOMCLI starting with '600 - '")), 1);
  EXPECT_EQ(conta(main(), QStringLiteral("select BORDERO from ORCCAP where PEDIDO = 40")), 0);
  EXPECT_EQ(conta(main(), QStringLiteral("select PEDIDO from DEBCRE where ID = 1")), 0);
  for (const char* t : {"CAPPED", "IMPPED", "PERMUL", "PERMULFIN", "COMVEN", "RATCOM", "PEDCOM", "BAIXACAP"})
    EXPECT_GT(quantos(t, 600), 0) << t;
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from DEBCLI where NRPEDIDO = 600")), 1);
  EXPECT_EQ(j->SitPed, 0);
  EXPECT_EQ(j->Tela1->currentIndex(), 0);

  // an invoiced order is refused before the question and keeps everything
  exec(trans(), QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                               "DATAFATURAMENTO, CODCLI) values (10, '77', 600, 1, '2026-01-01', 0, '2026-01-05', 1)"));
  try {
    operacoes::eliminaPedido(dm(), k(), 600);
    ADD_FAILURE() << "an invoiced order was deleted";
  } catch (const documents::Error& e) {
    EXPECT_EQ(e.text(), QStringLiteral("Pedido com faturamento - Estorne o ciclo - depois elimine"));
  }
  EXPECT_EQ(quantos("IMPPED", 600), 3);

  // every discount row belongs to an item ("." stored as "*"): all go
  exec(trans(), QStringLiteral("delete from NFPED where PEDIDO = 600"));
  operacoes::eliminaPedido(dm(), k(), 600);
  for (const char* t : {"CAPPED", "IMPPED", "PERMUL", "PERMULFIN", "COMVEN"}) EXPECT_EQ(quantos(t, 600), 0) << t;
}

TEST_F(Operacoes, TheHistoryListsTheCustomersOtherOrdersOfThePeriod) {
  const QDate hoje(2024, 3, 5);
  pedido(500, hoje);
  pedido(501, QDate(2023, 3, 5));
  pedido(502, QDate(2023, 3, 4));
  pedido(503, hoje, 3);  // another customer
  exec(main(), QStringLiteral("update CAPPED set CODIGOTRANSPORTADORA = 0 where PEDIDO = 501"));
  const auto h = operacoes::historico(dm(), k(), 500, 1, 10, 1, hoje);
  ASSERT_EQ(h.size(), 1);
  EXPECT_EQ(h[0].pedido, 501);
  EXPECT_FALSE(h[0].valor.has_value());  // no carrier: no carrier, freight nor value
  EXPECT_TRUE(h[0].transportadora.isEmpty());
  EXPECT_EQ(operacoes::historico(dm(), k(), 500, 1, 10, 2, hoje).size(), 2);
  EXPECT_EQ(operacoes::historico(dm(), k(), 500, 1, 10, 0, hoje).size(), 0);
}

TEST_F(Operacoes, TheItemsWindowsBulkDiscountAndListRecalculateTheItems) {
  pedido(500);
  exec(main(), QStringLiteral("delete from PERMUL where PEDIDO = 500"));
  exec(main(), QStringLiteral("update IMPPED set PERCDES = 4 where PEDIDO = 500 and ITEM = 2"));
  auto itensJanela = itensDoPedido(500);
  TRepForDet040& w = *itensJanela;
  ASSERT_EQ(w.m_itens->rowCount(), 3);

  // the simple discount 10 for the items without one
  w.SpeedButton14->click();
  w.DesLan->setText(QStringLiteral("10"));
  w.Apl3->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("Processo efetivado!!!!!"));
  const auto percdes = [&](int item) {
    return dinheiro(main(), QStringLiteral("select PERCDES from IMPPED where PEDIDO = 500 and ITEM = %1").arg(item));
  };
  EXPECT_EQ(percdes(1), M("10"));
  EXPECT_EQ(percdes(2), M("4"));
  EXPECT_EQ(percdes(3), M("10"));

  // the list 5 then 2 for every item
  w.Cadastro->click();
  for (const char* p : {"5", "2"}) {
    w.PerMulTem->setText(QString::fromLatin1(p));
    w.Grava2->click();
  }
  EXPECT_EQ(w.m_lista->rowCount(), 2);
  w.SpeedButton7->click();
  processa();
  // 100 less 10 % = 90, less 5 % = 85,5, less 2 % = 83,79; IPI 10 % 8,379 gives
  // 92,169; ST 5 % 4,60845 rounds to 4,6084: 96,7774, times 3
  const auto preco = [&](int item, const char* c) {
    return valor(main(), QStringLiteral("select %1 from IMPPED where PEDIDO = 500 and ITEM = %2")
                             .arg(QLatin1String(c))
                             .arg(item));
  };
  EXPECT_EQ(core::Money::fromDouble(preco(1, "PRECOUNITARIO").toDouble()), M("96.7774"));
  EXPECT_DOUBLE_EQ(db::singleAsDecimal(preco(1, "PRECOTOTAL").toDouble()), 290.3322);  // a FLOAT column
  EXPECT_EQ(preco(1, "DES").toString(), QStringLiteral("5 2 "));
  // 100 less 4 % = 96, 91,2, 89,376; IPI 8,9376 gives 98,3136; ST 4,91568 -> 4,9157
  EXPECT_EQ(core::Money::fromDouble(preco(2, "PRECOUNITARIO").toDouble()), M("103.2293"));
  EXPECT_EQ(quantos("PERMUL", 500), 6);

  // applied again: the same rows, not twice as many
  w.SpeedButton7->click();
  EXPECT_EQ(quantos("PERMUL", 500), 6);
  // the header's totals are the entry window's business
  EXPECT_EQ(coluna(500, "VALORPEDIDO").toDouble(), 1234.5);
  w.close();
  processa();
  EXPECT_EQ(conta(dm().local(), QStringLiteral("select count(*) from PERMULTEM")), 0);
}

// A product code typed over an item's in 040 is a product of the order's
// manufacturer, or it is refused with a message and the cell shows the
// item's own again; a real one is stored with its own description, price
// and taxes (the belt at 50 without IPI, not the sandal's 100 and 10 %),
// the item's own discounts following it.
TEST_F(Operacoes, TheItemsWindowTakesOnlyAProductOfTheManufacturer) {
  pedido(500);
  exec(trans(), QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO) "
                               "values (11, 1, 9, 'OUTRA', 'DE OUTRA REPRESENTADA')"));
  auto itensJanela = itensDoPedido(500);
  TRepForDet040& w = *itensJanela;
  const int produto = colunaItens(w, QStringLiteral("PRODUTO"));
  ASSERT_GE(produto, 0);
  const auto gravado = [&] {
    return valor(main(), QStringLiteral("select PRODUTO from IMPPED where PEDIDO = 500 and ITEM = 1")).toString().trimmed();
  };
  for (const char* errado : {"150", "OUTRA"}) {
    dlg.clear();
    digitaNaCelula(w, 0, produto, QString::fromLatin1(errado));
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Produto não encontrado nesta representada: ") + QString::fromLatin1(errado)});
    EXPECT_EQ(gravado(), QStringLiteral("SAND1")) << errado;
    EXPECT_EQ(w.m_itens->item(0, produto)->text(), QStringLiteral("SAND1")) << errado;
  }
  // the belt has no sizes: over a line of a plain quantity
  exec(main(), QStringLiteral("update IMPPED set T2 = 0 where PEDIDO = 500 and ITEM = 1"));
  dlg.clear();
  digitaNaCelula(w, 0, produto, QStringLiteral("CINTO2"));
  EXPECT_TRUE(dlg.texts().isEmpty()) << falas();
  EXPECT_EQ(gravado(), QStringLiteral("CINTO2"));
  const auto item = [&](const char* c) {
    return valor(main(), QStringLiteral("select %1 from IMPPED where PEDIDO = 500 and ITEM = 1").arg(QLatin1String(c)));
  };
  EXPECT_EQ(item("DESCRICAO").toString().trimmed(), QStringLiteral("CINTO"));
  EXPECT_EQ(item("CLASSE").toInt(), 2);
  EXPECT_EQ(item("SEQUSUARIO").toInt(), 1);
  EXPECT_EQ(core::Money::fromDouble(item("VALORDIGITADO").toDouble()), M("50"));
  EXPECT_EQ(core::Money::fromDouble(item("IPIPER").toDouble()), M("0"));
  // 50 less its own 10 and 5 %
  EXPECT_EQ(core::Money::fromDouble(item("PRECOUNITARIO").toDouble()), M("42.75"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PERMUL where PEDIDO = 500 and ITEM = 1 and PRODUTO = 'CINTO2'")), 2);
  // the grid shows the item as stored
  const int descricao = colunaItens(w, QStringLiteral("DESCRICAO"));
  EXPECT_EQ(w.m_itens->item(0, descricao)->text(), QStringLiteral("CINTO"));
  EXPECT_EQ(w.m_itens->item(0, produto)->text(), QStringLiteral("CINTO2"));
  w.close();
  processa();
}

TEST_F(Operacoes, RepricingByAReferenceIsAllOrNothing) {
  pedido(500);
  exec(trans(), QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (10, 1, 1, 'VERAO', 80)"));
  exec(trans(), QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (10, 1, 2, 'INVERNO', 40)"));
  EXPECT_EQ(itensjanela::referencias(dm(), 10), (QStringList{QStringLiteral("INVERNO"), QStringLiteral("VERAO")}));
  EXPECT_FALSE(itensjanela::referenciaTemPrecos(dm(), 10, QStringLiteral("OUTONO")));

  itensjanela::alteraPrecoPorReferencia(dm(), descritorPedido(), 500, QStringLiteral("VERAO"));
  const auto digitado = [&](int item) {
    return dinheiro(main(), QStringLiteral("select VALORDIGITADO from IMPPED where PEDIDO = 500 and ITEM = %1").arg(item));
  };
  EXPECT_EQ(digitado(1), M("80"));
  EXPECT_EQ(digitado(2), M("80"));
  EXPECT_EQ(digitado(3), M("50"));  // not in the reference: the product's price
  EXPECT_EQ(coluna(500, "REFERENCIA").toString(), QStringLiteral("VERAO"));

  // the belt's product gone: its reference price cannot take IPI and ST from it
  exec(trans(), QStringLiteral("delete from PRODUTO where COD_DA_FABRICA = 'CINTO2'"));
  try {
    itensjanela::alteraPrecoPorReferencia(dm(), descritorPedido(), 500, QStringLiteral("INVERNO"));
    ADD_FAILURE() << "repriced without the product";
  } catch (const documents::Error& e) {
    EXPECT_TRUE(e.text().contains(QStringLiteral("CINTO2"))) << e.text().toStdString();
  }
  EXPECT_EQ(digitado(1), M("80"));
  EXPECT_EQ(digitado(3), M("50"));
  EXPECT_EQ(coluna(500, "REFERENCIA").toString(), QStringLiteral("VERAO"));
}

TEST_F(Operacoes, TidyingAndRenumberingKeepEachItemsOwnDiscounts) {
  EXPECT_EQ(itensjanela::arrumaDescricao(QStringLiteral("[BOTA]: X")), QStringLiteral(" BOTA   X"));
  EXPECT_EQ(itensjanela::arrumaDescricao(QStringLiteral("A-B-C-D-E-F")), QStringLiteral("A B C D E-F"));
  pedido(500);
  exec(main(), QStringLiteral("update IMPPED set PRODUTO = 'ZZ' where PEDIDO = 500 and ITEM = 1"));
  exec(main(), QStringLiteral("update PERMUL set PRODUTO = 'ZZ' where PEDIDO = 500 and ITEM = 1"));
  itensjanela::arrumaItens(dm(), descritorPedido(), 500);
  // CINTO2, SAND1, ZZ: the old item 1 is now 3 and carries its discounts
  EXPECT_EQ(valor(main(), QStringLiteral("select PRODUTO from IMPPED where PEDIDO = 500 and ITEM = 3")).toString(),
            QStringLiteral("ZZ"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PERMUL where PEDIDO = 500 and ITEM = 3 and PRODUTO = 'ZZ'")),
            2);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(distinct ITEM) from IMPPED where PEDIDO = 500")), 3);
}

TEST_F(Operacoes, TheBestSellersAndLaunchesCountTheOtherOrdersOfSixMonths) {
  const QDate hoje = QDate::currentDate();
  pedido(500, hoje);                   // the current order: SAND1 and CINTO2
  pedido(600, hoje.addMonths(-6), 3);  // another customer, on the first day of the period
  pedido(601, hoje.addMonths(-2));     // this customer
  pedido(602, hoje.addMonths(-6).addDays(-1));  // before the period
  exec(main(), QStringLiteral("delete from IMPPED where PEDIDO = 500 and PRODUTO = 'CINTO2'"));
  exec(main(), QStringLiteral("update IMPPED set PRODUTO = 'OUT3' where PEDIDO = 600 and ITEM = 3"));
  produto(2, 5, QStringLiteral("LAN5"), QStringLiteral("LANCAMENTO"), 70, 0, 2, 0);
  produto(2, 6, QStringLiteral("DES6"), QStringLiteral("DESATIVADO"), 40, 0, 1, 0);
  // this customer's other order of today: a launch and a deactivated product
  pedido(603, hoje);
  exec(main(), QStringLiteral("delete from IMPPED where PEDIDO = 603 and ITEM = 2"));
  exec(main(), QStringLiteral("update IMPPED set PRODUTO = 'LAN5' where PEDIDO = 603 and ITEM = 1"));
  exec(main(), QStringLiteral("update IMPPED set PRODUTO = 'DES6' where PEDIDO = 603 and ITEM = 3"));

  const auto l = ranking::monta(dm(), k(), 500, 1, 10, false);
  ASSERT_EQ(l.size(), 5);
  // most sold last: SAND1 12 (two items in each of 600 and 601)
  EXPECT_EQ(l.last().produto, QStringLiteral("SAND1"));
  EXPECT_EQ(l.last().qtd, 12);
  EXPECT_EQ(l.last().data, QStringLiteral("*"));  // already in this order
  const QString hojeTexto = hoje.toString(QStringLiteral("dd/MM/yyyy"));
  struct Esperado {
    const char* produto;
    const char* sel;
    const char* preco;
    QString data;
  };
  // a product still sold is importable at its price, whatever its state;
  // only one deactivated is not
  const Esperado esperados[] = {
      {"OUT3", "0", "80", QStringLiteral(".")},  // only the other customer bought it
      {"CINTO2", "0", "50", hoje.addMonths(-2).toString(QStringLiteral("dd/MM/yyyy"))},
      {"LAN5", "0", "70", hojeTexto},  // bought today in another order
      {"DES6", "1", "0", hojeTexto},
  };
  for (const Esperado& e : esperados) {
    SCOPED_TRACE(e.produto);
    const auto x = std::find_if(l.begin(), l.end(), [&](const auto& y) { return y.produto == QLatin1String(e.produto); });
    ASSERT_NE(x, l.end());
    EXPECT_EQ(x->sel, QString::fromLatin1(e.sel));
    EXPECT_EQ(x->preco, M(e.preco));
    EXPECT_EQ(x->data, e.data);
  }
  // launches: only launch products, sold or not
  const auto lan = ranking::monta(dm(), k(), 500, 1, 10, true);
  ASSERT_EQ(lan.size(), 1);
  EXPECT_EQ(lan[0].produto, QStringLiteral("LAN5"));
  EXPECT_EQ(lan[0].qtd, 3);
  EXPECT_EQ(lan[0].data, hojeTexto);
}

TEST_F(Operacoes, GroupPricesShowEachCustomersLastPurchaseOfTheProduct) {
  pedido(500);
  EXPECT_FALSE(ranking::precosGrupo(dm(), k(), 500, 1, 10, QStringLiteral("SAND1")).temGrupo);
  data::Records(dm().connection(data::tableDef(QStringLiteral("GRUCLI")).db))
      .insert("GRUCLI", {{"CODIGO", 7}, {"DESCRICAO", "REDE LESTE"}});
  exec(main(), QStringLiteral("update CLIENTE set CODGRU = 7 where CODIGO in (1, 3, 4)"));
  pedido(600, QDate(2026, 1, 10), 3);
  pedido(601, QDate(2026, 2, 10), 3);
  exec(main(), QStringLiteral("update IMPPED set VALORDIGITADO = 91, PRECOUNITARIO = 88 where PEDIDO = 601"));
  const auto g = ranking::precosGrupo(dm(), k(), 500, 1, 10, QStringLiteral("SAND1"));
  ASSERT_TRUE(g.temGrupo);
  EXPECT_EQ(g.descricao, QStringLiteral("REDE LESTE"));
  ASSERT_EQ(g.linhas.size(), 3);
  EXPECT_EQ(g.linhas[0].cliente, 1);
  EXPECT_EQ(g.linhas[0].pedido, 0);  // its own open order does not count
  EXPECT_EQ(g.linhas[1].pedido, 601);
  EXPECT_EQ(g.linhas[1].valDig, M("91"));
  EXPECT_EQ(g.linhas[1].preUni, M("88"));
  EXPECT_EQ(g.linhas[2].valDig, core::Money());
}

TEST_F(Operacoes, ColoursGiveOneDescribedItemOrOneItemPerReference) {
  QVector<porcor::LinhaCor> l = porcor::linhas({QStringLiteral("PRETO"), QStringLiteral("AZUL"), QStringLiteral("VERDE")}, true);
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0].referencia, QStringLiteral("AZUL"));
  EXPECT_EQ(l[0].item, 1);
  EXPECT_EQ(porcor::linhas({QStringLiteral("PRETO"), QStringLiteral("AZUL")}, false)[0].referencia, QStringLiteral("PRETO"));
  EXPECT_EQ(porcor::lancamentoPorCor(QStringLiteral("CAMISA"), l).total, 0);
  l[0].qtd = 3;
  l[1].qtd = 2;
  const auto p = porcor::lancamentoPorCor(QStringLiteral("CAMISA"), l);
  EXPECT_EQ(p.descricao, QStringLiteral("CAMISA AZUL->3 PRETO->2 "));
  EXPECT_EQ(p.total, 5);

  // by reference: one item per row with a quantity, coloured by the row's number
  pedido(500);
  l[2].qtd = 4;
  ItemDigitado base;
  base.chave = {10, 1, 2};
  base.produto = QStringLiteral("CINTO2");
  base.descricao = QStringLiteral("CINTO");
  base.valor = M("50");
  base.ipi = M("10");
  base.semGrade = true;
  EXPECT_EQ(porcor::gravaItensPorReferencia(dm(), k(), 500, base, QStringLiteral("."), l, {}), 3);
  const auto itens = data::Records(main()).list("IMPPED", data::Where::eq("PEDIDO", 500).andEq("PRODUTO", "CINTO2"),
                                                {QStringLiteral("ITEM")});
  ASSERT_EQ(itens.size(), 4);  // the belt the order had, and three more
  EXPECT_EQ(itens[1].toText("COR"), QStringLiteral("1"));
  EXPECT_EQ(itens[1].toText("DESCRICAO"), QStringLiteral("CINTO  AZUL    "));
  EXPECT_EQ(itens[3].toText("COR"), QStringLiteral("3"));
  EXPECT_EQ(itens[3].toMoney("QTDTOTAL"), M("4"));
  EXPECT_EQ(itens[3].toMoney("VALORDIGITADO"), M("50"));
  EXPECT_EQ(itens[3].toMoney("IPIPER"), M("10"));
}

TEST_F(Operacoes, ABestSellerWithoutSizesIsImportedOnceFromTheItemsPage) {
  pedido(500);
  pedido(600, QDate::currentDate().addDays(-3), 3);
  exec(main(), QStringLiteral("delete from IMPPED where PEDIDO = 500 and PRODUTO = 'CINTO2'"));
  // the belt is a launch now: still sold, so in the list as any product
  exec(trans(), QStringLiteral("update PRODUTO set ATIVADO = 2 where COD_DA_FABRICA = 'CINTO2'"));
  auto j = abre(500);
  ASSERT_EQ(j->Cond, 1);
  j->SpeedButton69->click();  // "MAIS VENDIDOS"
  processa();
  auto& o = j->operacoes();
  ASSERT_TRUE(o.TelRan->isVisible());
  int cinto = -1;
  for (int r = 0; r < o.ranking->rowCount(); ++r)
    if (o.ranking->item(r, 0)->text() == QLatin1String("CINTO2")) cinto = r;
  ASSERT_GE(cinto, 0);
  EXPECT_EQ(o.ranking->item(cinto, 4)->text(), QStringLiteral("."));
  EXPECT_EQ(o.ranking->item(cinto, 5)->text(), QStringLiteral("50,00"));
  EXPECT_NE(o.ranking->item(cinto, 0)->foreground().color(), QColor(Qt::red));
  o.ranking->item(cinto, 2)->setText(QStringLiteral("4"));
  o.SpeedButton70->click();
  processa();
  EXPECT_FALSE(o.TelRan->isVisible());
  const auto belt = data::Records(main()).list("IMPPED", data::Where::eq("PEDIDO", 500).andEq("PRODUTO", "CINTO2"));
  ASSERT_EQ(belt.size(), 1);
  EXPECT_EQ(belt[0].toMoney("QTDTOTAL"), M("4"));
  EXPECT_EQ(belt[0].toMoney("VALORDIGITADO"), M("50"));
  // the line's total before any calculation, not its unit price
  EXPECT_EQ(belt[0].toMoney("PRECOTOTAL"), M("4") * belt[0].toMoney("VALLIQCOMIMP"));
  EXPECT_GT(belt[0].toMoney("PRECOTOTAL"), M("150"));
  EXPECT_EQ(j->SitPed, 999);

  // the list kept: the row imported is not imported again
  dlg.queue(int(ui::Answer::Yes));
  j->MontaRanking(false);
  o.SpeedButton70->click();
  processa();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("ESTE PRODUTO JÁ FOI LANÇADO NO PEDIDO - CINTO2")));
  EXPECT_EQ(data::Records(main()).count("IMPPED", data::Where::eq("PEDIDO", 500).andEq("PRODUTO", "CINTO2")), 1);
  j->SitPed = 0;
}

// The best sellers' quantity typed as a user types it: a click anywhere on
// the belt's row and the digits, a double click on the sandal's quantity,
// ▲ and the digits; letters are not taken, Esc closes the list and not the
// window, and the import stores what was typed.
TEST_F(Operacoes, ABestSellersQuantityIsTypedInItsCell) {
  pedido(500);
  pedido(600, QDate::currentDate().addDays(-3), 3);
  auto j = maisVendidosDeUmPedidoVazio();
  auto& o = j->operacoes();
  ASSERT_TRUE(o.TelRan->isVisible());
  ASSERT_EQ(foco(), o.DBGrid6);
  QHash<QString, int> linha;
  for (int r = 0; r < o.ranking->rowCount(); ++r) linha.insert(o.ranking->item(r, 0)->text(), r);
  ASSERT_TRUE(linha.contains(QStringLiteral("CINTO2")) && linha.contains(QStringLiteral("SAND1")));
  const auto celula = [&](const char* produto, int coluna) {
    const QModelIndex i = o.ranking->index(linha.value(QString::fromLatin1(produto)), coluna);
    return o.DBGrid6->visualRect(i).center();
  };
  const auto qtdImp = [&](const char* produto) {
    return o.ranking->item(linha.value(QString::fromLatin1(produto)), 2)->text();
  };
  const auto digitaNoFoco = [&](const QString& t) {
    for (int i = 0; i < t.size(); ++i) QTest::keyClicks(QApplication::focusWidget(), t.mid(i, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    processa();
  };
  // a click on the belt's description, then the digits (a letter refused)
  QTest::mouseClick(o.DBGrid6->viewport(), Qt::LeftButton, {}, celula("CINTO2", 3));
  processa();
  digitaNoFoco(QStringLiteral("4x"));
  EXPECT_EQ(qtdImp("CINTO2"), QStringLiteral("4"));
  // a double click on the sandal's quantity (its press, then the double click)
  QTest::mouseClick(o.DBGrid6->viewport(), Qt::LeftButton, {}, celula("SAND1", 2));
  QTest::mouseDClick(o.DBGrid6->viewport(), Qt::LeftButton, {}, celula("SAND1", 2));
  processa();
  ASSERT_NE(QApplication::focusWidget(), o.DBGrid6) << "no editor";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  digitaNoFoco(QStringLiteral("2"));
  EXPECT_EQ(qtdImp("SAND1"), QStringLiteral("2"));
  // ▲ from the sandal to the belt (least sold first), and the digits
  ASSERT_EQ(linha.value(QStringLiteral("CINTO2")), linha.value(QStringLiteral("SAND1")) - 1);
  o.ParaCima->click();
  processa();
  EXPECT_EQ(o.DBGrid6->currentIndex().row(), linha.value(QStringLiteral("CINTO2")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  digitaNoFoco(QStringLiteral("5"));
  EXPECT_EQ(qtdImp("CINTO2"), QStringLiteral("5"));
  // Esc closes the list only; kept, the quantities are there again
  tecla(o.DBGrid6, Qt::Key_Escape);
  EXPECT_FALSE(o.TelRan->isVisible());
  EXPECT_TRUE(j->isVisible());
  dlg.queue(int(ui::Answer::Yes));
  j->SpeedButton69->click();
  processa();
  EXPECT_EQ(qtdImp("CINTO2"), QStringLiteral("5"));
  o.SpeedButton70->click();
  processa();
  EXPECT_EQ(valor(main(), QStringLiteral("select sum(QTDTOTAL) from IMPPED where PEDIDO = 500 and PRODUTO = 'CINTO2'"))
                .toInt(),
            5)
      << falas();
  j->SitPed = 0;
}

// The items window's aids as the user meets them: the class lookup of an
// empty class field, the busy bar over the reference list, and a complement
// changed in the grid and confirmed with Enter carried to the item's colour
// and its discounts.
TEST_F(Operacoes, TheItemsWindowsClassLookupBusyBarAndComplementColour) {
  pedido(500);
  exec(trans(), QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (7, 10, 'SANDALIAS')"));
  auto itensJanela = itensDoPedido(500);
  TRepForDet040& w = *itensJanela;

  // the class field left empty: the manufacturer's classes, class 7 chosen
  QStringList consultas;
  dlg.onModal = [&](QDialog* d) {
    consultas << d->objectName() + QLatin1Char(' ') + d->property("CodRep").toString();
    d->show();
    if (auto* g = d->findChild<ui::DataGrid*>()) g->locate(QStringLiteral("CODIGO"), 7);
    d->close();
    return 0;
  };
  w.SpeedButton14->click();
  processa();
  w.CodCla->setFocus();
  w.CodCla->clear();
  processa();
  tecla(w.CodCla, Qt::Key_Return);
  dlg.onModal = nullptr;
  EXPECT_EQ(consultas, QStringList{QStringLiteral("RepForDet025 10")});
  EXPECT_EQ(w.CodCla->text(), QStringLiteral("7"));
  EXPECT_EQ(w.LC->text(), QStringLiteral("SANDALIAS"));
  EXPECT_EQ(w.CodClaAlt, 7);
  w.SpeedButton13->click();

  // the reference list comes after its busy bar ran for a while
  exec(trans(), QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (10, 1, 1, 'VERAO', 80)"));
  bool barraVista = false;
  QTimer::singleShot(500, &w, [&] { barraVista = w.Progresso->isVisible(); });
  QElapsedTimer relogio;
  relogio.start();
  w.SpeedButton1->click();
  EXPECT_TRUE(barraVista);
  EXPECT_GE(relogio.elapsed(), TRepForDet040::kEsperaReferencias);
  EXPECT_FALSE(w.Progresso->isVisible());
  EXPECT_TRUE(w.TelaCon->isVisible());
  EXPECT_EQ(w.m_refs->rowCount(), 1);
  w.SpeedButton17->click();

  // item 1's complement typed anew and confirmed with Enter
  int linha = -1;
  for (int r = 0; r < w.m_itens->rowCount(); ++r)
    if (w.m_itens->item(r, 1)->text() == QStringLiteral("1")) linha = r;
  ASSERT_GE(linha, 0);
  w.m_itens->item(linha, 4)->setText(QStringLiteral("VERDE"));
  processa();
  w.DBGrid1->setCurrentIndex(w.m_itens->index(linha, 4));
  w.DBGrid1->setFocus();
  tecla(w.DBGrid1, Qt::Key_Return);
  EXPECT_EQ(valor(main(), QStringLiteral("select COR from IMPPED where PEDIDO = 500 and ITEM = 1")).toString(),
            QStringLiteral("VERDE"));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PERMUL where PEDIDO = 500 and ITEM = 1 and COR = 'VERDE'")), 2);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PERMUL where PEDIDO = 500 and ITEM = 3 and COR = '*'")), 1);
  EXPECT_EQ(w.DBGrid1->currentIndex().column(), 5);  // on to the next column
  // an emptied complement keeps the discounts found under the key of no colour
  w.m_itens->item(w.DBGrid1->currentIndex().row(), 4)->setText(QString());
  processa();
  w.DBGrid1->setFocus();
  tecla(w.DBGrid1, Qt::Key_Return);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PERMUL where PEDIDO = 500 and ITEM = 1 and COR = '*'")), 2);
  w.close();
}

// Importing best sellers goes on past a product with sizes: each item the
// user saves brings the next row into the code field, the rows still to
// come listed beside, until none is left. The launches are a list of their
// own, with their own panel.
TEST_F(Operacoes, ABestSellersImportGoesOnPastAProductWithSizesAndLaunchesAreTheirOwnList) {
  produto(1, 4, QStringLiteral("BOTA4"), QStringLiteral("BOTA"), 120, 0, 0, 1);
  exec(trans(), QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) "
                               "values (10, 1, 4, 1, '34')"));
  pedido(500);
  pedido(600, QDate::currentDate().addDays(-3), 3);
  item(600, 4, 1, 4, QStringLiteral("BOTA4"), QStringLiteral("."), 4);
  auto j = maisVendidosDeUmPedidoVazio();
  auto& o = j->operacoes();
  // the size typed: Enter through unit, value, IPI and ST, then "GRAVA"
  const auto gravaComEnter = [&] {
    j->Unidade->setFocus();
    processa();
    for (QWidget* f : {static_cast<QWidget*>(j->Unidade), static_cast<QWidget*>(j->ValDig),
                       static_cast<QWidget*>(j->PercIpi), static_cast<QWidget*>(j->SubTri)})
      tecla(f, Qt::Key_Return);
    grava(*j);
  };
  ASSERT_TRUE(o.TelRan->isVisible());
  QHash<QString, int> linha;
  for (int r = 0; r < o.ranking->rowCount(); ++r) linha.insert(o.ranking->item(r, 0)->text(), r);
  ASSERT_EQ(linha.size(), 3);
  o.ranking->item(linha.value(QStringLiteral("CINTO2")), 2)->setText(QStringLiteral("4"));
  o.ranking->item(linha.value(QStringLiteral("BOTA4")), 2)->setText(QStringLiteral("1"));
  o.ranking->item(linha.value(QStringLiteral("SAND1")), 2)->setText(QStringLiteral("2"));
  o.SpeedButton70->click();
  processa();
  const auto qtd = [&](const char* produto) {
    return valor(main(), QStringLiteral("select sum(QTDTOTAL) from IMPPED where PEDIDO = 500 and PRODUTO = '%1'")
                             .arg(QLatin1String(produto)))
        .toInt();
  };
  // the belt without sizes is saved at once; the boot waits for its sizes
  EXPECT_EQ(qtd("CINTO2"), 4);
  ASSERT_EQ(j->COD_DA_FABRICA->text(), QStringLiteral("BOTA4")) << falas();
  ASSERT_TRUE(o.TelaLanTam->isVisible());
  ASSERT_EQ(o.aImportar->rowCount(), 1);
  EXPECT_EQ(o.aImportar->item(0, 0)->text(), QStringLiteral("SAND1"));

  // the boot typed and saved: the sandal comes next, and then nothing
  ASSERT_TRUE(j->DesP->hasFocus()) << nome(foco());
  tecla(j->DesP, Qt::Key_Return);
  ASSERT_EQ(foco(), j->T[0]) << nome(foco()) << falas();
  digita(j->T[0], QStringLiteral("1"));
  gravaComEnter();
  EXPECT_EQ(qtd("BOTA4"), 1) << falas();
  EXPECT_EQ(j->COD_DA_FABRICA->text(), QStringLiteral("SAND1")) << falas();
  EXPECT_FALSE(o.TelaLanTam->isVisible());
  ASSERT_TRUE(j->DesP->hasFocus()) << nome(foco());
  tecla(j->DesP, Qt::Key_Return);
  ASSERT_TRUE(j->TelaCon->isVisible()) << nome(foco());
  tecla(j->GridCon, Qt::Key_Return);
  tecla(j->CorP, Qt::Key_Return);
  if (j->ReferenciaItem->hasFocus()) tecla(j->ReferenciaItem, Qt::Key_Return);
  j->T[0]->setFocus();
  digita(j->T[0], QStringLiteral("2"));
  gravaComEnter();
  EXPECT_EQ(qtd("SAND1"), 2) << falas();
  EXPECT_EQ(o.FazImp, 0);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from IMPPED where PEDIDO = 500")), 3);

  // the launches: their own panel and rows, the best sellers kept as they were
  exec(trans(), QStringLiteral("update PRODUTO set ATIVADO = 2 where COD_DA_FABRICA = 'BOTA4'"));
  const int vendidos = o.ranking->rowCount();
  j->SpeedButton88->click();
  processa();
  ASSERT_TRUE(o.TelLan->isVisible());
  EXPECT_FALSE(o.TelRan->isVisible());
  ASSERT_EQ(o.lancamentos->rowCount(), 1);
  EXPECT_EQ(o.lancamentos->item(0, 0)->text(), QStringLiteral("BOTA4"));
  EXPECT_EQ(o.lancamentos->item(0, 4)->text(), QStringLiteral("*"));  // in the order now
  EXPECT_EQ(o.ranking->rowCount(), vendidos);
  o.SpeedButton84->click();
  EXPECT_FALSE(o.TelLan->isVisible());
  // each list offers to keep its own rows
  dlg.clear();
  dlg.queue(int(ui::Answer::Yes));
  j->SpeedButton69->click();
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Ja Existe pesquisa - deseja manter?")});
  EXPECT_TRUE(o.TelRan->isVisible());
  EXPECT_EQ(o.ranking->item(linha.value(QStringLiteral("SAND1")), 2)->text(), QStringLiteral("2"));
  j->SitPed = 0;
}
