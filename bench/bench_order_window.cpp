// The order entry window (037) on a 500-item order: opening it (the window
// made, the number typed and Enter, the header loaded and marked in use, the
// items page with its grid filled and drawn), against the bare cost of
// reading the header and its items in the same iteration; and saving one
// item in it (the item rewritten with its discounts and the header's totals,
// one transaction). Targets: each within 2x of its floor. The fixture's
// databases wait for the disk at each write, as an installation's do.
#include <ctime>

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <functional>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>

#include "documents/Calculation.h"
#include "documents/DocumentTables.h"
#include "docwindow/Itens.h"
#include "app/WindowRegistry.h"
#include "orders/RepIteDet037.h"
#include "platform/db/MultiTransaction.h"
#include "platform/ui/DataGrid.h"
#include "support/TestEnv.h"
#include "Mede.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_order_window {

namespace {

constexpr int kItems = 500;
constexpr int kOrder = 700;
constexpr int kNovos = 40;  // products not in the order, for new items
// What the window reads of each item (what the grid shows, the product's
// key, the value with taxes), where onde says.
QString leItens(const char* onde) {
  return QStringLiteral("select ITEM, PRODUTO, DESCRICAO, COMPLEMENTO, VALORDIGITADO, QTDTOTAL, PRECOUNITARIO, "
                        "PERCDES, IPIPER, SUBTRI, FORNECEDOR, CLASSE, SEQUSUARIO, T1, T2, T3, T4, T5, T6, T7, T8, "
                        "T9, T10, T11, T12, T13, T14, T15, VALLIQCOMIMP from IMPPED where ") +
         QLatin1String(onde);
}

// This thread's CPU time: the embedded engine works on it too, so beside
// the wall time it shows the work apart from the machine's load.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void processa() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

struct Order {
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;

  Order() {
    // its commits wait for the disk, as an installation's do
    for (const char* f : {"QUIMBPELM_FB.FDB", "QUIMBPELMTRANS_FB.FDB", "QUIMBPELMLOCAL_FB.FDB"})
      bench::escritaForcada(inst.file(QStringLiteral("DadosFB/") + QLatin1String(f)));
    db::execute(inst.dm().main(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, SITUACAO, CIDADE, UF, CODVEN, "
                                                 "CODIGOTRANSPORTADORA, SITIPI) values (1, 'LOJA AZUL', "
                                                 "'11.222.333/0001-81', 0, 'CAMPINAS', 'SP', 3, 0, 0)"));
    bench::pedidoDeItens(inst.dm(), {kOrder, 1, 10, 3, kItems, kNovos});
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

// What stands for the main window the order window is opened from: the
// window that has the focus before it opens and gets it back when it
// closes (with none, the platform keeps the closed window as its focus
// window, and a window shown again is never activated).
QWidget& principal() {
  static QWidget* w = [] {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("Principal"));
    p->setWindowTitle(QStringLiteral("Principal"));
    p->resize(1200, 700);
    bench::Pintura pintura(p);
    p->show();
    pintura.espera();
    bench::ativa(p);
    qAddPostRoutine([] { delete w; });
    return p;
  }();
  return *w;
}

// The window for the order as the program opens it (through the registry:
// made, or the kept one made clean), shown, its number not yet entered:
// until it is exposed, painted and active, as the window manager makes it
// (ms, the time that took).
TRepForDet037* janela(double* ms = nullptr) {
  principal();
  bench::Pintura p;
  p.eAtiva();
  auto* w = qobject_cast<TRepForDet037*>(app::WindowRegistry::instance().showModeless(
      37, {{QStringLiteral("CodCli"), 1}, {QStringLiteral("PedTra"), kOrder}}));
  p.janela(w);
  const double t = p.espera();
  if (ms) *ms = t;
  return w;
}

// Closed as the user closes it: the in-use mark given back (an order
// changed is calculated first, or the window refuses to close).
void fecha(TRepForDet037* w) {
  if (w->SitPed != docwindow::sitped::EmDia) {
    w->CalPedido->click();
    processa();
  }
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  processa();
  bench::ativa(&principal());
}


// Runs a bound select and reads every value of every row.
void leTudo(db::Query& q) {
  q.exec();
  int campos = 0;
  while (q.next())
    for (int c = 0; c < q.record().count(); ++c) campos += q.valueAt(c).isNull() ? 0 : 1;
  benchmark::DoNotOptimize(campos);
}

// The floor of an opening: the order marked in use, as the opening marks
// it (one statement, committed: a write that waits for the disk), the
// header read whole and every item with the columns the window reads of it
// (what the grid shows, the product's key, the value with taxes), in its
// order, and each other row the opening reads, once: the firm's parameters
// and registry, the pending discounts, the customer, the salesperson, the
// manufacturer with its parameters and box adjustments, the first item's
// product and its sizes; each statement by itself through the driver's
// reads and writes that keep it prepared (as the program's are: the first
// iteration prepares them). The mark is taken off again untimed, so that
// the window finds the order free.
double leituraNua(Order& o, double& cpu) {
  auto& main = o.inst.dm().main();
  auto& trans = o.inst.dm().trans();
  auto& local = o.inst.dm().local();
  const struct {
    db::Connection* conn;
    QString sql;
    int chave;
  } linhas[] = {
      {&local, QStringLiteral("select * from PARRAMETRO where CODIGO = :P"), 1},
      {&trans, QStringLiteral("select * from USUARIO where CODIGO = :P"), 1},
      {&local, QStringLiteral("select * from PERMULTEM where SEQ <> :P order by SEQ"), -1},
      {&main, QStringLiteral("update CAPPED set SEL = 'U' where PEDIDO = :P and (SEL <> 'U' or SEL is null)"),
       kOrder},
      {&main, QStringLiteral("select * from CAPPED where PEDIDO = :P"), kOrder},
      {&main, QStringLiteral("select * from CLIENTE where CODIGO = :P"), 1},
      {&trans, QStringLiteral("select * from VENDEDOR where CODIGO = :P"), 3},
      {&trans, QStringLiteral("select * from REPRES where CODIGO = :P"), 10},
      {&trans, QStringLiteral("select * from PAREMP where CODIGO = :P"), 10},
      {&trans, QStringLiteral("select * from AJUSTEDOC where CODREP = :P"), 10},
      {&main, leItens("PEDIDO = :P order by ITEM"), kOrder},
      {&trans,
       QStringLiteral("select COD_DA_FABRICA, SEQTAM from PRODUTO where COD_LINHA = 10 and COD_CLASSE = 1 and "
                      "SEQ_USUARIO = :P"),
       1},
      {&trans,
       QStringLiteral("select * from TAMPRO where CODIGOFORNECEDOR = 10 and CODIGOCLASSE = 1 and SEQUENCIA = :P "
                      "order by SEQUENCIATAM"),
       1},
  };
  QElapsedTimer b;
  b.start();
  const double c0 = cpuMs();
  int campos = 0;
  for (const auto& l : linhas) {
    const db::Params p{{QStringLiteral("P"), l.chave}};
    if (!l.sql.startsWith(QLatin1String("select"))) {
      l.conn->write(l.sql, p);
      continue;
    }
    for (const QVariantList& r : l.conn->read(l.sql, p))
      for (const QVariant& v : r) campos += v.isNull() ? 0 : 1;
  }
  benchmark::DoNotOptimize(campos);
  cpu = cpuMs() - c0;
  const double ms = b.nsecsElapsed() / 1e6;
  db::execute(main, QStringLiteral("update CAPPED set SEL = ' ' where PEDIDO = %1").arg(kOrder));
  return ms;
}

// A grid of the program's kind made as the window's: its columns, font,
// row height, widths and size, over rows read apart; not shown yet.
std::unique_ptr<ui::DataGrid> gradeComoAJanela(const ui::DataGrid& g,
                                               std::shared_ptr<const docwindow::ItensDaGrade> linhas, bool naUltima) {
  auto v = std::make_unique<ui::DataGrid>();
  v->setColumns(g.rows()->columns());
  v->setFont(g.font());
  v->verticalHeader()->setDefaultSectionSize(g.verticalHeader()->defaultSectionSize());
  for (int c = 0; c < g.model()->columnCount(); ++c) v->setColumnWidth(c, g.columnWidth(c));
  v->open(std::move(linhas), naUltima);
  v->resize(g.size());
  // a window of its own that leaves the order window the active one
  v->setAttribute(Qt::WA_ShowWithoutActivating);
  return v;
}

// The grid the user waits to see, drawn once by the least drawing the
// program has: such a grid over the same rows (read before, untimed),
// drawn from nothing, as the window's grid is at each opening: in a window
// shown for it (novaJanela, as the kept window is shown), or given the rows
// in a window already shown (as Enter fills the window's grid). Returns the
// time until it was exposed, painted and the event loop at rest.
double desenhaGradeNova(const ui::DataGrid& g, std::shared_ptr<const docwindow::ItensDaGrade> linhas,
                        bool novaJanela) {
  const auto v = gradeComoAJanela(g, linhas, false);
  processa();
  if (novaJanela) {
    bench::Pintura p(v.get());
    v->show();
    return p.espera();
  }
  {
    bench::Pintura p(v.get());
    v->show();
    p.espera();
  }
  bench::Pintura p(v.get());
  v->open(std::move(linhas));
  return p.espera();
}

// Enter on the number and the items page chosen, until the event loop has
// nothing left to do: the header loaded and marked in use, the items read,
// laid out and drawn. Returns when the last work ended.
double enterAteItens(TRepForDet037* w) {
  bench::Pintura p(w);
  QTest::keyClick(w->Pedido, Qt::Key_Return);
  w->Tela1->setCurrentIndex(1);  // the items page, as its tab is clicked
  return p.espera();
}

// A message shown between two orders, as the program shows one (a window
// of its own over the main window, drawn), read and closed; untimed.
void mostraMensagem() {
  QMessageBox m(QMessageBox::Information, QStringLiteral("RepPelm"), QStringLiteral("PEDIDO GRAVADO"),
                QMessageBox::Ok, &principal());
  {
    bench::Pintura p(&m);
    p.eAtiva();
    m.show();
    p.espera();
  }
  m.accept();
  processa();
  bench::ativa(&principal());
}

// Opening an order as the user meets it, beside the floor in the same
// iteration. comJanela: the kept window shown again (through the registry,
// as the lists open it) counted in the time; without it the window is
// shown untimed and only Enter to the items drawn is timed. The first
// iteration builds the window: run alone in a fresh process, first_ms is
// the first opening of a program's run. entre, when given, runs untimed
// after each order is closed (another window shown before the next).
void abreEmJanela(benchmark::State& state, bool comJanela, const std::function<void()>& entre = {}) {
  Order& o = Order::get();  // the fixture, made before the first window opens
  auto& main = o.inst.dm().main();
  std::vector<double> ours, bare, cpuNossa, cpuNua, full;
  double primeira = -1;
  int linhas = 0;
  for (auto _ : state) {
    double cn = 0;
    if (primeira >= 0) bench::perfilPiso(true);
    bare.push_back(leituraNua(o, cn));
    if (primeira >= 0) bench::perfilPiso(false);
    cpuNua.push_back(cn);

    QElapsedTimer t;
    double c1 = cpuMs();
    TRepForDet037* w = nullptr;
    double ms = 0;
    // the first opening builds the window (first_ms): profiled are the others
    const bool perfila = primeira >= 0;
    if (comJanela) {
      if (perfila) bench::perfilCaminho(true);
      double mostra = 0;
      w = janela(&mostra);
      ms = mostra + enterAteItens(w);
      if (perfila) bench::perfilCaminho(false);
    } else {
      w = janela();
      c1 = cpuMs();
      if (perfila) bench::perfilCaminho(true);
      ms = enterAteItens(w);
      if (perfila) bench::perfilCaminho(false);
    }
    cpuNossa.push_back(cpuMs() - c1);
    if (primeira < 0) primeira = ms;
    ours.push_back(ms);
    state.SetIterationTime(ms / 1e3);

    linhas = w->DBGridItem->model()->rowCount();
    if (linhas != kItems || !w->COD_DA_FABRICA->hasFocus()) {
      const QWidget* f = QApplication::focusWidget();
      const QWidget* a = QApplication::activeWindow();
      qWarning("%d itens; foco em %s; janela ativa %s", linhas, f ? qPrintable(f->objectName()) : "nada",
               a ? qPrintable(a->objectName()) : "nenhuma");
      state.SkipWithError("the order's items are not on the grid, or the code field has no focus");
      break;
    }
    fecha(w);
    if (entre) entre();
    full.push_back(bare.back() +
                   desenhaGradeNova(*w->DBGridItem, docwindow::ItensDaGrade::le(main, documents::orderKind(), kOrder),
                                    comJanela));
  }
  using bench::median;
  state.counters["rows"] = linhas;
  state.counters["first_ms"] = primeira;
  state.counters["ours_ms"] = median(ours);
  state.counters["bare_ms"] = median(bare);
  state.counters["ratio"] = median(ours) / std::max(1e-9, median(bare));
  state.counters["cpu_ms"] = median(cpuNossa);
  state.counters["bare_cpu_ms"] = median(cpuNua);
  state.counters["cpu_ratio"] = median(cpuNossa) / std::max(1e-9, median(cpuNua));
  state.counters["full_ms"] = median(full);
  state.counters["full_ratio"] = median(ours) / std::max(1e-9, median(full));
}

}  // namespace

// Enter on the order number in the window already shown, to the items drawn.
static void BM_OpenOrder500ItemsInWindow(benchmark::State& state) { abreEmJanela(state, false); }
BENCHMARK(BM_OpenOrder500ItemsInWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The same with the kept window shown again first, as from the lists.
static void BM_OpenOrder500ItemsKeptWindow(benchmark::State& state) { abreEmJanela(state, true); }
BENCHMARK(BM_OpenOrder500ItemsKeptWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The same with a message box shown and closed between two orders.
static void BM_OpenOrder500ItemsAfterMessage(benchmark::State& state) { abreEmJanela(state, true, mostraMensagem); }
BENCHMARK(BM_OpenOrder500ItemsAfterMessage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
// The program's grid over the same rows as the window's (read apart by the
// same routine), with its columns, size, font and row height, shown apart:
// the screen the user waits to see drawn, by the least drawing the program
// has (the window's grid is the same kind, so what is above it is the
// window's own work). A plain QTableView would not do: its delegate lays
// each cell's text out three times and takes three times as long.
std::unique_ptr<ui::DataGrid> gradeSimples(const ui::DataGrid& g,
                                           std::shared_ptr<const docwindow::ItensDaGrade> linhas) {
  auto v = gradeComoAJanela(g, std::move(linhas), true);
  bench::Pintura p(v.get());
  v->show();
  p.espera();
  return v;
}

void selecionaItem(QTableView& v, int linha) {
  const QModelIndex i = v.model()->index(linha, 0);
  v.setCurrentIndex(i);
  v.scrollTo(i);
}

// Enter on the items' "GRAVA" as the user ends an item, timed from the key
// to the event loop's rest after it, with the UI thread's CPU; the
// iteration's time is ours.
void gravaComEnter(TRepForDet037* w, benchmark::State& state, std::vector<double>& ours, std::vector<double>& cpu) {
  const double c0 = cpuMs();
  bench::perfilCaminho(true);
  bench::Pintura p(w);
  QTest::keyClick(w->GravaItem, Qt::Key_Return);
  const double ms = p.espera();
  bench::perfilCaminho(false);
  cpu.push_back(cpuMs() - c0);
  ours.push_back(ms);
  state.SetIterationTime(ours.back() / 1e3);
}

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
// Beside it (full_ms) a fuller floor, the work a user waits for that the
// first leaves out, done bare: the same two updates, with the reads the
// save needs of the same rows inside their transaction (the existing item,
// its discount rows, its pending ones, the order's final discounts; the
// product shows no sizes, so no size labels are read), the saved row read
// back by its key, and the program's grid of the window's grid's size over
// the same rows, on the row the user chose, moved to its last row and drawn.
static void BM_SaveItemInWindow500(benchmark::State& state) {
  Order& o = Order::get();
  auto& main = o.inst.dm().main();
  auto* w = janela();
  // the items page as it stands after a save, its code field ready
  enterAteItens(w);
  const auto simples =
      gradeSimples(*w->DBGridItem, docwindow::ItensDaGrade::le(main, documents::orderKind(), kOrder));
  bench::ativa(w);
  std::vector<double> ours, bare, cpu, full, fullGrid;
  int n = 0;
  for (auto _ : state) {
    const int linha = n++ % kItems;
    w->Tela1->setCurrentIndex(1);
    processa();
    w->DBGridItem->setCurrentRow(linha);
    w->DBGridItem->setFocus();
    // each key's work done before the next, as a typist's keys arrive
    QTest::keyClick(w->DBGridItem, Qt::Key_Return);
    processa();
    QTest::keyClick(w->DesP, Qt::Key_Return);
    processa();
    QTest::keyClick(w->CorP, Qt::Key_Return);
    processa();
    w->ConfAcao->click();
    processa();
    w->T[0]->setFocus();
    w->T[0]->selectAll();
    QTest::keyClicks(w->T[0], QString::number(1 + n % 3));
    w->GravaItem->setFocus();
    processa();
    QElapsedTimer b;
    bench::perfilPiso(true);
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
    bench::perfilPiso(false);

    {
      bench::Pintura p(simples.get());
      selecionaItem(*simples, linha);
      p.espera();
    }
    QElapsedTimer f;
    f.start();
    {
      const QString ref = QStringLiteral("REF%1").arg(linha + 1);
      db::Transaction t(main);
      db::Query e(main, QStringLiteral("select * from IMPPED where PEDIDO = :P and FORNECEDOR = 10 and CLASSE = 1 and "
                                       "SEQUSUARIO = :S and COR = 'PRETO'"));
      e.bind(QStringLiteral("P"), kOrder).bind(QStringLiteral("S"), linha + 1);
      leTudo(e);
      db::Query h(main, QStringLiteral("update CAPPED set VALORPEDIDO = 0, QTDTOTAL = 0 where PEDIDO = :P"));
      h.bind(QStringLiteral("P"), kOrder).exec();
      db::Query d(main, QStringLiteral("select * from PERMUL where PEDIDO = :P and PRODUTO = :R and COR = 'PRETO' "
                                       "order by SEQ"));
      d.bind(QStringLiteral("P"), kOrder).bind(QStringLiteral("R"), ref);
      leTudo(d);
      db::Query pd(main, QStringLiteral("select * from PERMUL where PEDIDO = :P and PRODUTO = :R and COR = 'PRETO' "
                                        "and ITEM = :K order by SEQ"));
      pd.bind(QStringLiteral("P"), kOrder)
          .bind(QStringLiteral("R"), ref)
          .bind(QStringLiteral("K"), documents::kPendingItem);
      leTudo(pd);
      db::Query fi(main, QStringLiteral("select * from PERMULFIN where PEDIDO = :P order by SEQ"));
      fi.bind(QStringLiteral("P"), kOrder);
      leTudo(fi);
      db::Query i(main, QStringLiteral("update IMPPED set T1 = :T, QTDTOTAL = :Q where PEDIDO = :P and ITEM = :I"));
      i.bind(QStringLiteral("T"), 1 + n % 3).bind(QStringLiteral("Q"), 6 + n % 3)
          .bind(QStringLiteral("P"), kOrder).bind(QStringLiteral("I"), linha + 1).exec();
      t.commit();
    }
    {
      db::Query v(main, leItens("PEDIDO = :P and FORNECEDOR = 10 and CLASSE = 1 and SEQUSUARIO = :S and "
                                "COR = 'PRETO' and SEQ = :Q and ITEM = :I"));
      v.bind(QStringLiteral("P"), kOrder).bind(QStringLiteral("S"), linha + 1).bind(QStringLiteral("Q"), linha + 1)
          .bind(QStringLiteral("I"), linha + 1);
      leTudo(v);
    }
    const double leituras = f.nsecsElapsed() / 1e6;
    bench::Pintura pg(simples.get());
    selecionaItem(*simples, kItems - 1);
    const double grade = pg.espera();
    full.push_back(leituras + grade);
    fullGrid.push_back(grade);
    bench::ativa(w);

    double quieto = 0;
    bench::runUntilIdle(quieto);
    const qsizetype mensagens = o.dlg.texts().size();
    gravaComEnter(w, state, ours, cpu);
    // saved: no message, and the quantity typed is the item's (its product
    // shows no sizes: the quantity is the item's total)
    const auto t1 = db::scalar(main, QStringLiteral("select QTDTOTAL from IMPPED where PEDIDO = %1 and ITEM = %2")
                                         .arg(kOrder)
                                         .arg(linha + 1));
    if (!w->COD_DA_FABRICA->hasFocus() || o.dlg.texts().size() != mensagens || !t1 || qRound(t1->toDouble()) != 1 + n % 3) {
      const QWidget* f = QApplication::focusWidget();
      qWarning("foco em %s; %s; T1 %s", f ? qPrintable(f->objectName()) : "nada",
               qPrintable(o.dlg.texts().join(QLatin1Char('|'))), t1 ? qPrintable(t1->toString()) : "-");
      state.SkipWithError("the item was not saved");
      break;
    }
  }
  using bench::median;
  state.counters["ours_ms"] = median(ours);
  state.counters["cpu_ms"] = median(cpu);
  state.counters["bare_ms"] = median(bare);
  state.counters["ratio"] = median(ours) / std::max(1e-9, median(bare));
  state.counters["full_ms"] = median(full);
  state.counters["full_grid_ms"] = median(fullGrid);
  state.counters["full_ratio"] = median(ours) / std::max(1e-9, median(full));
  fecha(w);
}
BENCHMARK(BM_SaveItemInWindow500)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// A new item saved in the order of 500 (it grows by one an iteration), as
// the user ends it (Enter on "GRAVA"): the item written with its number and
// sequence after the order's last, the header's totals cleared, the grid
// and the totals shown brought up to date, the code field ready for the
// next item, the event loop run; the item typed before it (code,
// description, colour, quantity, price) is untimed. Its floor in the same
// iteration: the bare insert of an item of the same columns (into another
// order, so that the window's numbering is not moved) and the header's
// update, in one transaction.
static void BM_SaveNewItemInWindow500(benchmark::State& state) {
  Order& o = Order::get();
  auto& main = o.inst.dm().main();
  auto* w = janela();
  enterAteItens(w);
  const int antes = int(db::scalar(main, QStringLiteral("select count(*) from IMPPED where PEDIDO = %1").arg(kOrder))
                            ->toInt());
  // the fuller floor's grid, over the order's rows as the window's shows them
  std::shared_ptr<const docwindow::ItensDaGrade> fonte =
      docwindow::ItensDaGrade::le(main, documents::orderKind(), kOrder);
  const auto simples = gradeSimples(*w->DBGridItem, fonte);
  bench::ativa(w);
  std::vector<double> ours, bare, cpu, full;
  int n = 0;
  for (auto _ : state) {
    const int seq = kItems + 1 + n % kNovos;
    ++n;
    // the new item typed as the user types it, each key's work done first
    w->Tela1->setCurrentIndex(1);
    processa();
    w->COD_DA_FABRICA->setFocus();
    processa();
    w->COD_DA_FABRICA->selectAll();
    QTest::keyClicks(w->COD_DA_FABRICA, QStringLiteral("REF%1").arg(seq));
    QTest::keyClick(w->COD_DA_FABRICA, Qt::Key_Return);
    processa();
    QTest::keyClick(w->DesP, Qt::Key_Return);
    processa();
    if (w->CorP->hasFocus()) {
      w->CorP->selectAll();
      QTest::keyClicks(w->CorP, QStringLiteral("PRETO"));
      QTest::keyClick(w->CorP, Qt::Key_Return);
      processa();
    }
    w->T[0]->setFocus();
    w->T[0]->selectAll();
    QTest::keyClicks(w->T[0], QStringLiteral("2"));
    w->GravaItem->setFocus();
    processa();

    QElapsedTimer b;
    bench::perfilPiso(true);
    b.start();
    {
      // kept prepared by the driver, as the program's are (the first
      // iteration prepares them), in one transaction that waits for the disk
      db::MultiTransaction t({&main}, {.wait = true, .nullsAsQtDriver = true});
      t.execute(main, QStringLiteral(
                          "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                          "QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DESCRICAO, TIPO, T1, T2, T3, T4, T5, T6, T7, T8, T9, "
                          "T10, T11, T12, T13, T14, T15, PERCDES, IPI, IPIPER, VALORDIGITADO, DES, COMPLEMENTO, "
                          "UNIDADE, SUBTRI, VALLIQCOMIMP, CODESC, COMDES) values (:P, 10, 1, :S, 'PRETO', :N, :N, "
                          ":R, 2, 10, 20, :D, 'A', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, '', "
                          "'PRETO', 'PR', 0, 22, 0, '')"),
                db::Params{{QStringLiteral("P"), kOrder + 1},
                 {QStringLiteral("S"), seq},
                 {QStringLiteral("N"), n},
                 {QStringLiteral("R"), QStringLiteral("REF%1").arg(seq)},
                 {QStringLiteral("D"), QStringLiteral("SANDALIA %1").arg(seq)}});
      t.execute(main, QStringLiteral("update CAPPED set VALORPEDIDO = 0, QTDTOTAL = 0 where PEDIDO = :P"),
                db::Params{{QStringLiteral("P"), kOrder}});
      t.commit();
    }
    bare.push_back(b.nsecsElapsed() / 1e6);
    bench::perfilPiso(false);

    double quieto = 0;
    bench::runUntilIdle(quieto);
    const qsizetype mensagens = o.dlg.texts().size();
    gravaComEnter(w, state, ours, cpu);
    const int itens = int(db::scalar(main, QStringLiteral("select count(*) from IMPPED where PEDIDO = %1").arg(kOrder))
                              ->toInt());
    if (!w->COD_DA_FABRICA->hasFocus() || o.dlg.texts().size() != mensagens || itens != antes + n ||
        w->DBGridItem->model()->rowCount() != itens) {
      const QWidget* f = QApplication::focusWidget();
      qWarning("foco em %s; %s; %d itens", f ? qPrintable(f->objectName()) : "nada",
               qPrintable(o.dlg.texts().join(QLatin1Char('|'))), itens);
      state.SkipWithError("the new item was not saved");
      break;
    }
    // the fuller floor: the new row read back bare by its key and the
    // program's grid of the window's grid's size given it, taken to its last
    // row and drawn (the rows it joins made untimed)
    const int item = db::scalar(main, QStringLiteral("select max(ITEM) from IMPPED where PEDIDO = %1").arg(kOrder))
                         ->toInt();
    int linhaNova = -1;
    fonte = fonte->comItem(main, documents::orderKind(), kOrder, item, &linhaNova);
    double quietoF = 0;
    bench::runUntilIdle(quietoF);
    bench::Pintura pf(simples.get());
    // through a statement the driver keeps prepared, as the floor's others
    benchmark::DoNotOptimize(main.read(leItens("PEDIDO = :P and ITEM = :I"),
                                       {{QStringLiteral("P"), kOrder}, {QStringLiteral("I"), item}}));
    simples->rows()->replaceSource(fonte, linhaNova);
    simples->last();
    full.push_back(bare.back() + pf.espera());
    bench::ativa(w);
  }
  // the order as the other benchmarks find it: its 500 items
  {
    db::Transaction t(main);
    db::execute(main, QStringLiteral("delete from IMPPED where PEDIDO = %1 and ITEM > %2").arg(kOrder).arg(kItems));
    db::execute(main, QStringLiteral("delete from PERMUL where PEDIDO = %1 and ITEM > %2").arg(kOrder).arg(kItems));
    db::execute(main, QStringLiteral("delete from IMPPED where PEDIDO = %1").arg(kOrder + 1));
    t.commit();
  }
  using bench::median;
  state.counters["ours_ms"] = median(ours);
  state.counters["cpu_ms"] = median(cpu);
  state.counters["bare_ms"] = median(bare);
  state.counters["ratio"] = median(ours) / std::max(1e-9, median(bare));
  state.counters["full_ms"] = median(full);
  state.counters["full_ratio"] = median(ours) / std::max(1e-9, median(full));
  state.counters["load"] = bench::carga();
  fecha(w);
}
BENCHMARK(BM_SaveNewItemInWindow500)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace bench_order_window

void bench::pedidoDeItens(data::DataModule& dm, const PedidoDeItens& p) {
  auto& main = dm.main();
  auto& trans = dm.trans();
  db::execute(trans, QStringLiteral("update or insert into REPRES (CODIGO, NOME, PEDSEQ, TIPORELATORIO, IPIINCIDE) "
                                    "values (%1, 'CALCADOS SUL', 1, 2, 'N') matching (CODIGO)")
                         .arg(p.representada));
  db::execute(trans, QStringLiteral("update or insert into PAREMP (CODIGO, PARAMETRO) values (%1, '%2') matching (CODIGO)")
                         .arg(p.representada)
                         .arg(QString(70, QLatin1Char('0'))));
  db::execute(trans, QStringLiteral("update or insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5, T6) values "
                                    "(%1, 1, '33', '34', '35', '36', '37', '38') matching (CODIGOREP, SEQ)")
                         .arg(p.representada));
  db::execute(trans, QStringLiteral("update or insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (%1, 'CARLOS', 0) "
                                    "matching (CODIGO)")
                         .arg(p.vendedor));
  {
    db::Transaction t(trans);
    db::Query q(trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                      "DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, ATIVADO, LANPORREF, UNIDADE, "
                                      "EMBALAGEM1, SEQTAM, LINHA) values (:R, 1, :S, :F, :D, :P, 10, 0, 0, 0, 'PR', "
                                      "'1', 1, '..')"));
    for (int i = 1; i <= p.itens + p.outrosProdutos; ++i)
      q.bind(QStringLiteral("R"), p.representada)
          .bind(QStringLiteral("S"), i)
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
  h.insert(QStringLiteral("PEDIDO"), p.pedido);
  h.insert(QStringLiteral("CODIGOCLIENTE"), p.cliente);
  h.insert(QStringLiteral("CODIGOFORNECEDOR"), p.representada);
  h.insert(QStringLiteral("CODIGOVENDEDOR"), p.vendedor);
  h.insert(QStringLiteral("DATAPEDIDO"), QDate(2026, 3, 5));
  insertHeader(main, k, h);
  for (int i = 1; i <= p.itens; ++i) {
    Row r;
    r.insert(QStringLiteral("PEDIDO"), p.pedido);
    r.insert(QStringLiteral("FORNECEDOR"), p.representada);
    r.insert(QStringLiteral("CLASSE"), 1);
    r.insert(QStringLiteral("SEQUSUARIO"), i);
    r.insert(QStringLiteral("COR"), QStringLiteral("PRETO"));
    r.insert(QStringLiteral("COMPLEMENTO"), QStringLiteral("PRETO"));  // the colour as the grid shows it
    r.insert(QStringLiteral("SEQ"), i);
    r.insert(QStringLiteral("ITEM"), i);
    r.insert(QStringLiteral("PRODUTO"), QStringLiteral("REF%1").arg(i));
    r.insert(QStringLiteral("DESCRICAO"), QStringLiteral("SANDALIA %1").arg(i));
    r.insert(QStringLiteral("TIPO"), QStringLiteral("A"));
    r.insert(QStringLiteral("QTDTOTAL"), 6.0);
    for (int n = 1; n <= 6; ++n) r.insert(QStringLiteral("T%1").arg(n), 1.0);
    r.insert(QStringLiteral("VALORDIGITADO"), 10.0 + i / 7.0);
    r.insert(QStringLiteral("PERCDES"), 5.0);
    r.insert(QStringLiteral("IPIPER"), 10.0);
    insertItem(main, k, r);
    insertItemDiscount(main, k, p.pedido, i, QStringLiteral("REF%1").arg(i), QStringLiteral("PRETO"), 1, 3);
  }
  t.commit();
  // reopened as it usually is: calculated, with its totals and discounts
  calculaTotaisPedido(dm, k, p.pedido, CalcOptions());
}
