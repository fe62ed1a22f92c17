// A 500-item bonus shipment printed to PDF in layout 17 (each item with the
// size labels of its own grid and its picture, 50 distinct pictures) beside
// the same bonus in the size-grid layout 0, in the same iteration so that
// noise moves both alike. Target: layout 17 within 2x of layout 0 (the
// pictures and the grids are read once per print, not once per item).
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "printing/PrintFixture.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_bonificacao {

namespace {

constexpr int kItens = 500;
constexpr int kFiguras = 50;

void bonificacaoGrande(testsupport::TestInstallation& inst, printfixture::Cenario& c) {
  c.cadastros();
  QVector<QByteArray> produtos;
  for (int f = 0; f < kFiguras; ++f) {
    produtos << QStringLiteral("PRD-%1").arg(f, 3, 10, QLatin1Char('0')).toLatin1();
    printfixture::Cenario::figura(c.pastaFiguras() + QLatin1Char('/') + QString::fromLatin1(produtos.back()) +
                                      QStringLiteral(".JPG"),
                                  QColor::fromHsv(f * 7 % 360, 200, 200));
  }
  printfixture::Cenario::figura(inst.file(QStringLiteral("IMAIND.JPG")), Qt::gray);
  c.dm.main().begin();
  c.cabecalho(printfixture::kPedido);
  for (int i = 0; i < kItens; ++i) {
    printfixture::Item it = printfixture::kItens[i % 3];
    it.produto = produtos[i % kFiguras].constData();
    c.item(printfixture::kPedido, it, i + 1);
  }
  c.dm.main().commit();
  documents::calculaTotaisPedido(c.dm, documents::bonusKind(), printfixture::kPedido, documents::CalcOptions());
}

}  // namespace

static void BM_Bonus500ItemsLayout17BesideLayout0(benchmark::State& state) {
  testsupport::TestInstallation inst;
  printfixture::Cenario c(inst, documents::Kind::Bonus);
  bonificacaoGrande(inst, c);
  QTemporaryDir dir;
  double ms17 = 0, ms0 = 0;
  for (auto _ : state) {
    for (int layout : {17, 0}) {
      printing::Opcoes o;
      o.layout = layout;
      o.arquivoPdf = dir.filePath(QStringLiteral("bonificacao%1.pdf").arg(layout));
      QElapsedTimer t;
      t.start();
      const auto r = printing::imprimeDocumento(c.dm, documents::Kind::Bonus, printfixture::kPedido,
                                                printing::Destino::Pdf, o);
      (layout == 17 ? ms17 : ms0) += double(t.nsecsElapsed()) / 1e6;
      if (!r.ok) state.SkipWithError(r.erro.toStdString().c_str());
    }
  }
  const double n = double(state.iterations());
  state.counters["layout17_ms"] = ms17 / n;
  state.counters["layout0_ms"] = ms0 / n;
  state.counters["ratio"] = ms0 > 0 ? ms17 / ms0 : 0;
}
BENCHMARK(BM_Bonus500ItemsLayout17BesideLayout0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace bench_bonificacao
