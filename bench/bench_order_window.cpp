// The order entry window (037) on a 500-item order: opening it (the number
// typed and Enter, the header loaded and marked in use, the items page with
// its grid filled and drawn), against the bare cost of reading the header
// and its items; and saving one item in it (the item rewritten with its
// discounts and the header's totals, one transaction). Targets: the opening
// under 300 ms and within 2x of the bare read; an item save under 30 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>

#include "documents/Calculation.h"
#include "documents/DocumentTables.h"
#include "docwindow/Itens.h"
#include "orders/RepIteDet037.h"
#include "platform/ui/DataGrid.h"
#include "support/TestEnv.h"

namespace {

constexpr int kItems = 500;
constexpr int kOrder = 700;

void processa() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

struct Order {
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;

  Order() {
    auto& main = inst.dm().main();
    auto& trans = inst.dm().trans();
    db::execute(main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO, CIDADE, UF, CODVEN, "
                                     "CODIGOTRANSPORTADORA, SITIPI) values (1, 'LOJA AZUL', '11.222.333/0001-81', 0, "
                                     "'CAMPINAS', 'SP', 3, 0, 0)"));
    db::execute(trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, TIPORELATORIO, IPIINCIDE) values "
                                      "(10, 'CALCADOS SUL', 1, 2, 'N')"));
    db::execute(trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (10, '%1')")
                           .arg(QString(70, QLatin1Char('0'))));
    db::execute(trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5, T6) values "
                                      "(10, 1, '33', '34', '35', '36', '37', '38')"));
    db::execute(trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (3, 'CARLOS', 0)"));
    {
      db::Transaction t(trans);
      db::Query p(trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                        "DESCRICAO, PRECO_VENDA, PERCIPI, ATIVADO, SEQTAM) values (10, 1, :S, :F, :D, "
                                        ":P, 10, 0, 1)"));
      for (int i = 1; i <= kItems; ++i)
        p.bind(QStringLiteral("S"), i)
            .bind(QStringLiteral("F"), QStringLiteral("REF%1").arg(i))
            .bind(QStringLiteral("D"), QStringLiteral("SANDALIA %1").arg(i))
            .bind(QStringLiteral("P"), 10.0 + i / 7.0)
            .exec();
      t.commit();
    }

    using namespace documents;
    const DocumentKind& k = orderKind();
    db::Transaction t(main);
    Row h;
    h.insert(QStringLiteral("PEDIDO"), kOrder);
    h.insert(QStringLiteral("CODIGOCLIENTE"), 1);
    h.insert(QStringLiteral("CODIGOFORNECEDOR"), 10);
    h.insert(QStringLiteral("CODIGOVENDEDOR"), 3);
    h.insert(QStringLiteral("DATAPEDIDO"), QDate(2026, 3, 5));
    insertHeader(main, k, h);
    for (int i = 1; i <= kItems; ++i) {
      Row r;
      r.insert(QStringLiteral("PEDIDO"), kOrder);
      r.insert(QStringLiteral("FORNECEDOR"), 10);
      r.insert(QStringLiteral("CLASSE"), 1);
      r.insert(QStringLiteral("SEQUSUARIO"), i);
      r.insert(QStringLiteral("COR"), QStringLiteral("PRETO"));
      r.insert(QStringLiteral("SEQ"), i);
      r.insert(QStringLiteral("ITEM"), i);
      r.insert(QStringLiteral("PRODUTO"), QStringLiteral("REF%1").arg(i));
      r.insert(QStringLiteral("DESCRICAO"), QStringLiteral("SANDALIA %1").arg(i));
      r.insert(QStringLiteral("TIPO"), QStringLiteral("A"));
      r.insert(QStringLiteral("QTDTOTAL"), 6.0);
      for (int t = 1; t <= 6; ++t) r.insert(QStringLiteral("T%1").arg(t), 1.0);
      r.insert(QStringLiteral("VALORDIGITADO"), 10.0 + i / 7.0);
      r.insert(QStringLiteral("PERCDES"), 5.0);
      r.insert(QStringLiteral("IPIPER"), 10.0);
      insertItem(main, k, r);
      insertItemDiscount(main, k, kOrder, i, QStringLiteral("REF%1").arg(i), QStringLiteral("PRETO"), 1, 3);
    }
    t.commit();
    // reopened as it usually is: calculated, with its totals and discounts
    calculaTotaisPedido(inst.dm(), k, kOrder, CalcOptions());
  }

  static Order& get() {
    static Order* o = nullptr;
    if (!o) {
      o = new Order;
      qAddPostRoutine([] {
        delete o;
        o = nullptr;
      });
    }
    return *o;
  }
};

// The window shown for the order, its number not yet entered.
std::unique_ptr<TRepForDet037> janela() {
  auto w = std::make_unique<TRepForDet037>();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->CodCli = 1;
  w->PedTra = kOrder;
  w->show();
  QApplication::setActiveWindow(w.get());
  processa();
  return w;
}

}  // namespace

// Enter on the number of an order until its items are on the screen.
static void BM_OpenOrder500ItemsInWindow(benchmark::State& state) {
  Order::get();  // the fixture, made before the first window opens
  int linhas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = janela();
    state.ResumeTiming();

    QTest::keyClick(w->Pedido, Qt::Key_Return);
    processa();
    w->Tela1->setCurrentIndex(1);  // the items page: its grid filled
    processa();                     // ... laid out and drawn

    state.PauseTiming();
    linhas = w->DBGridItem->model()->rowCount();
    w->close();  // gives back the in-use mark
    processa();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = linhas;
}
BENCHMARK(BM_OpenOrder500ItemsInWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

// The floor of the opening: the header and every item read, all columns.
static void BM_BareReadOrder500Items(benchmark::State& state) {
  Order& o = Order::get();
  auto& main = o.inst.dm().main();
  for (auto _ : state) {
    int campos = 0;
    db::Query h(main, QStringLiteral("select * from CAPPED where PEDIDO = :P"));
    h.bind(QStringLiteral("P"), kOrder).exec();
    while (h.next())
      for (int c = 0; c < h.record().count(); ++c) campos += h.valueAt(c).isNull() ? 0 : 1;
    db::Query i(main, QStringLiteral("select * from IMPPED where PEDIDO = :P order by ITEM"));
    i.bind(QStringLiteral("P"), kOrder).exec();
    const int n = i.record().count();
    while (i.next())
      for (int c = 0; c < n; ++c) campos += i.valueAt(c).isNull() ? 0 : 1;
    benchmark::DoNotOptimize(campos);
  }
}
BENCHMARK(BM_BareReadOrder500Items)->Unit(benchmark::kMillisecond)->Iterations(20);

// One item of the 500 changed ("Altera"), in turn: new quantities per size,
// its discount rows kept, the header's totals cleared until "Cálculo".
static void BM_SaveOneItemOf500(benchmark::State& state) {
  Order& o = Order::get();
  int n = 0;
  for (auto _ : state) {
    const int i = 1 + n++ % kItems;
    docwindow::ItemDigitado it;
    it.chave = {10, 1, i};
    it.seqTam = 1;
    it.produto = QStringLiteral("REF%1").arg(i);
    it.descricao = QStringLiteral("SANDALIA %1").arg(i);
    it.cor = QStringLiteral("PRETO");
    it.valor = core::Money::fromDouble(10.0 + i / 7.0);
    it.desconto = core::Money::fromInt(5);
    it.ipi = core::Money::fromInt(10);
    it.semGrade = false;
    for (int t = 0; t < 6; ++t) {
      it.tamanhos << QString::number(33 + t);
      it.tela.push_back({QString::number(33 + t), QString::number(1 + n % 3)});
    }
    const auto g = docwindow::gravaItem(o.inst.dm(), documents::orderKind(), kOrder, it, docwindow::AcaoItem::Altera, {});
    benchmark::DoNotOptimize(g.item);
  }
}
BENCHMARK(BM_SaveOneItemOf500)->Unit(benchmark::kMillisecond)->Iterations(50);

// The item save through the window, as the user ends it (Enter on
// "GRAVA"): the item written, its grid row and the totals shown brought up
// to date, the code field ready for the next item, the event loop run; the
// item typed before it is untimed. Its floor in the same iteration: the
// item's update and the header's in one transaction, bare statements.
static void BM_SaveItemInWindow500(benchmark::State& state) {
  Order& o = Order::get();
  auto& main = o.inst.dm().main();
  auto w = janela();
  QTest::keyClick(w->Pedido, Qt::Key_Return);
  processa();
  std::vector<double> ours, bare;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int linha = n++ % kItems;
    w->Tela1->setCurrentIndex(1);
    processa();
    w->DBGridItem->setCurrentRow(linha);
    w->DBGridItem->setFocus();
    QTest::keyClick(w->DBGridItem, Qt::Key_Return);
    QTest::keyClick(w->DesP, Qt::Key_Return);
    QTest::keyClick(w->CorP, Qt::Key_Return);
    w->ConfAcao->click();
    processa();
    w->T[0]->setFocus();
    w->T[0]->selectAll();
    QTest::keyClicks(w->T[0], QString::number(1 + n % 3));
    w->GravaItem->setFocus();
    processa();
    QElapsedTimer b;
    b.start();
    {
      db::Transaction t(main);
      db::Query i(main, QStringLiteral("update IMPPED set T1 = :T, QTDTOTAL = :Q where PEDIDO = :P and ITEM = :I"));
      i.bind(QStringLiteral("T"), 1 + n % 3).bind(QStringLiteral("Q"), 6 + n % 3)
          .bind(QStringLiteral("P"), kOrder).bind(QStringLiteral("I"), linha + 1).exec();
      db::Query h(main, QStringLiteral("update CAPPED set VALORPEDIDO = 0, QTDTOTAL = 0 where PEDIDO = :P"));
      h.bind(QStringLiteral("P"), kOrder).exec();
      t.commit();
    }
    bare.push_back(b.nsecsElapsed() / 1e6);
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    QTest::keyClick(w->GravaItem, Qt::Key_Return);
    processa();
    ours.push_back(t.nsecsElapsed() / 1e6);
    if (!w->COD_DA_FABRICA->hasFocus()) {
      const QWidget* f = QApplication::focusWidget();
      qWarning("foco em %s; %s", f ? qPrintable(f->objectName()) : "nada", qPrintable(o.dlg.texts().join(QLatin1Char('|'))));
      state.SkipWithError("the item was not saved");
      break;
    }
  }
  std::sort(ours.begin(), ours.end());
  std::sort(bare.begin(), bare.end());
  state.counters["ours_ms"] = ours[ours.size() / 2];
  state.counters["bare_ms"] = bare[bare.size() / 2];
  state.counters["ratio"] = ours[ours.size() / 2] / bare[bare.size() / 2];
  w->close();
  processa();
}
BENCHMARK(BM_SaveItemInWindow500)->Unit(benchmark::kMillisecond)->Iterations(20);
