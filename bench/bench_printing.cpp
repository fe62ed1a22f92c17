// A 500-item order with sizes printed to PDF in the size-grid layout 0 and
// in the itemised layout 2: data read, report laid out in two passes (page
// count in the footer), PDF written. Target: under 1 s each.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "printing/PrintFixture.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_printing {

namespace {

constexpr int kItens = 500;

void pedidoGrande(printfixture::Cenario& c) {
  c.cadastros();
  c.dm.main().begin();
  c.cabecalho(printfixture::kPedido);
  for (int i = 0; i < kItens; ++i) c.item(printfixture::kPedido, printfixture::kItens[i % 3], i + 1);
  c.dm.main().commit();
  documents::calculaTotaisPedido(c.dm, documents::orderKind(), printfixture::kPedido, documents::CalcOptions());
}

}  // namespace

static void BM_Order500ItemsToPdf(benchmark::State& state) {
  testsupport::TestInstallation inst;
  printfixture::Cenario c(inst);
  pedidoGrande(c);
  QTemporaryDir dir;
  printing::Opcoes o;
  o.layout = int(state.range(0));
  o.arquivoPdf = dir.filePath(QStringLiteral("pedido.pdf"));
  for (auto _ : state) {
    const auto r = printing::imprimeDocumento(c.dm, documents::Kind::Order, printfixture::kPedido,
                                              printing::Destino::Pdf, o);
    if (!r.ok) state.SkipWithError(r.erro.toStdString().c_str());
  }
}
BENCHMARK(BM_Order500ItemsToPdf)->Arg(0)->Arg(2)->ArgName("layout")->Unit(benchmark::kMillisecond);

}  // namespace bench_printing
