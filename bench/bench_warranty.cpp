// Warranty claims: window 069 listing a year of claims (20,000, a third
// with a situation row, every listed column filled) and scrolled page by
// page with its repaint, beside the bare statement of those rows in the
// same iteration (target: within 2x); a 500-item claim in layout 17 (each
// item with its size heading and picture) to PDF beside layout 0 in the same
// iteration (target: within 2x).
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "Mede.h"
#include "data/Records.h"
#include "platform/ui/Fields.h"
#include "printing/PrintFixture.h"
#include "warranty/consulta/RepIteDet069.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_warranty {

namespace {

constexpr int kGarantias = 20000;
constexpr int kClientes = 400;

void anoDeGarantias(printfixture::Cenario& c, const QDate& fim) {
  c.cadastros();
  data::Records m(c.dm.main()), t(c.dm.trans());
  c.dm.main().begin();
  for (int k = 1; k <= kClientes; ++k)
    m.insert("CLIENTE", {{"CODIGO", 1000 + k}, {"NOME", QStringLiteral("CLIENTE %1 COMÉRCIO LTDA").arg(k)}});
  c.dm.main().commit();
  c.dm.trans().begin();
  for (int k = 1; k <= kGarantias; ++k) {
    t.insert("GARCAP", {{"PEDIDO", k},
                        {"PEDIDOVENDEDOR", k % 977},
                        {"CODIGOCLIENTE", 1000 + 1 + k % kClientes},
                        {"CODIGOFORNECEDOR", printfixture::kRep},
                        {"DATAPEDIDO", fim.addDays(-(k % 365))},
                        {"DATAENTREGA", fim.addDays(30 - k % 365).toString(QStringLiteral("dd/MM/yyyy"))},
                        {"DESMUL", QStringLiteral("%1% %2%").arg(k % 9).arg(k % 5)},
                        {"CONDICAOPAGAMENTO", QStringLiteral("30/60/%1").arg(90 + k % 4 * 30)}});
    if (k % 3 == 0)
      t.insert("SITGAR", {{"PEDIDO", k}, {"SITUACAO", k % 2}, {"DESCRICAO", "peça trocada"}, {"DATAEFETIVACAO", fim}});
  }
  c.dm.trans().commit();
}

}  // namespace

static void BM_WarrantyQueryYearOfClaims(benchmark::State& state) {
  testsupport::TestInstallation inst;
  printfixture::Cenario c(inst, documents::Kind::Warranty);
  const QDate hoje = QDate::currentDate();
  anoDeGarantias(c, hoje);
  TRepForDet069 w;
  w.resize(1300, 700);
  {
    bench::Pintura p(&w);
    w.show();
    p.espera();
  }
  w.DatPedIni->setDate(hoje.addDays(-364));
  w.DatPedFin->setDate(hoje);
  double nua = 0, janela = 0, busca = 0;
  int linhas = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    db::Query q(c.dm.trans());
    q.prepare(QStringLiteral("select D.PEDIDO, D.PEDIDOVENDEDOR, D.CODIGOFORNECEDOR, D.CONDICAOPAGAMENTO, "
                             "D.DATAPEDIDO, D.DATAENTREGA, D.DESMUL, S.SITUACAO from GARCAP D "
                             "left join SITGAR S on S.PEDIDO = D.PEDIDO where D.DATAPEDIDO between :INI and :FIM"));
    q.bind(QStringLiteral("INI"), hoje.addDays(-364)).bind(QStringLiteral("FIM"), hoje).exec();
    // every value of every row fetched, as any reader of the rows must
    int n = 0;
    qsizetype soma = 0;
    while (q.next()) {
      ++n;
      for (int i = 0; i < 8; ++i) soma += q.valueAt(i).toString().size();
    }
    benchmark::DoNotOptimize(soma);
    nua += t.nsecsElapsed() / 1e6;
    t.restart();
    w.ExecutaClick();
    busca += t.nsecsElapsed() / 1e6;
    // twenty pages down the list, each painted
    const int pagina = std::max(1, w.DBGrid1->height() / std::max(1, w.DBGrid1->rowHeight(0)));
    for (int row = 0; row < std::min<int>(int(w.lista().size()), 20 * pagina); row += pagina) {
      w.setLinhaAtual(row);
      w.DBGrid1->viewport()->repaint();
    }
    janela += t.nsecsElapsed() / 1e6;
    linhas = n;
  }
  state.counters["linhas"] = linhas;
  state.counters["consulta_ms"] = nua / double(state.iterations());
  // the search alone (the statement, the names, the list's model)
  state.counters["busca_ms"] = busca / double(state.iterations());
  state.counters["janela_ms"] = janela / double(state.iterations());
  state.counters["razao"] = nua > 0 ? janela / nua : 0;
}
BENCHMARK(BM_WarrantyQueryYearOfClaims)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_Warranty500ItemsLayout17ToPdf(benchmark::State& state) {
  testsupport::TestInstallation inst;
  printfixture::Cenario c(inst, documents::Kind::Warranty);
  c.cadastros();
  c.doc().begin();
  c.cabecalho(printfixture::kPedido);
  for (int i = 0; i < 500; ++i) c.item(printfixture::kPedido, printfixture::kItens[i % 3], i + 1);
  c.doc().commit();
  documents::calculaTotaisPedido(c.dm, documents::warrantyKind(), printfixture::kPedido, documents::CalcOptions());
  // one product with its picture, the others with the stand-in
  printfixture::Cenario::figura(c.pastaFiguras() + QStringLiteral("/SAN-100.JPG"), Qt::red);
  printfixture::Cenario::figura(inst.file(QStringLiteral("IMAIND.JPG")), Qt::blue);
  QTemporaryDir dir;
  auto imprime = [&](int layout) {
    printing::Opcoes o;
    o.layout = layout;
    o.arquivoPdf = dir.filePath(QStringLiteral("garantia%1.pdf").arg(layout));
    QElapsedTimer t;
    t.start();
    const auto r = printing::imprimeDocumento(c.dm, documents::Kind::Warranty, printfixture::kPedido,
                                              printing::Destino::Pdf, o);
    if (!r.ok) state.SkipWithError(r.erro.toStdString().c_str());
    return t.nsecsElapsed() / 1e6;
  };
  double l0 = 0, l17 = 0;
  for (auto _ : state) {
    l0 += imprime(0);
    l17 += imprime(17);
  }
  state.counters["layout0_ms"] = l0 / double(state.iterations());
  state.counters["layout17_ms"] = l17 / double(state.iterations());
  state.counters["razao"] = l0 > 0 ? l17 / l0 : 0;
}
BENCHMARK(BM_Warranty500ItemsLayout17ToPdf)->Unit(benchmark::kMillisecond);

}  // namespace bench_warranty
