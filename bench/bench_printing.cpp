// A 500-item order with sizes printed to PDF in the size-grid layout 0 and
// in the itemised layout 2: data read, report laid out in two passes (page
// count in the footer), PDF written; beside its floor in the same
// iteration: the same rows read bare (every column, as the print reads
// them) and the same pages (taken untimed from a first print) written by a
// plain PDF writer. Target: within 2x. Written as an installation's
// databases are (forced writes).
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "Coleta.h"
#include "Mede.h"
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

// The rows the print reads, bare: the header, the manufacturer and its size
// grids, the items in their order, the customer, the carriers, the
// salesperson, the customer's invoice settings, the firm's user, the
// classes and the customer's number at the manufacturer.
void leituraNua(data::DataModule& dm) {
  using benchcoleta::leTudo;
  const int p = printfixture::kPedido;
  leTudo(dm.main(), QStringLiteral("select * from CAPPED where PEDIDO = %1").arg(p));
  leTudo(dm.trans(), QStringLiteral("select * from REPRES where CODIGO = %1").arg(printfixture::kRep));
  leTudo(dm.main(), QStringLiteral("select * from IMPPED where PEDIDO = %1 order by ITEM").arg(p));
  leTudo(dm.main(), QStringLiteral("select * from CLIENTE where CODIGO = %1").arg(printfixture::kCliente));
  for (const char* c : {"CODIGOTRANSPORTADORA", "REDESPACHE"})
    leTudo(dm.trans(), QStringLiteral("select * from TRANSP where CODIGO = %1")
                           .arg(db::scalar(dm.main(), QStringLiteral("select %1 from CAPPED where PEDIDO = %2")
                                                          .arg(QLatin1String(c))
                                                          .arg(p))
                                    .value_or(0)
                                    .toInt()));
  leTudo(dm.trans(), QStringLiteral("select * from VENDEDOR where CODIGO = %1")
                         .arg(db::scalar(dm.main(), QStringLiteral("select CODIGOVENDEDOR from CAPPED where PEDIDO = %1")
                                                        .arg(p))
                                  .value_or(0)
                                  .toInt()));
  leTudo(dm.main(), QStringLiteral("select * from CLINOTFISELE where CODCLI = %1").arg(printfixture::kCliente));
  leTudo(dm.trans(), QStringLiteral("select * from USUARIO where CODIGO = 0"));
  leTudo(dm.trans(), QStringLiteral("select * from REPTAM where CODIGOREP = %1").arg(printfixture::kRep));
  leTudo(dm.trans(), QStringLiteral("select * from CLASSE"));
  leTudo(dm.main(), QStringLiteral("select * from NUMCLI where CODIGOREPRES = %1 and CODIGOCLIENTE = %2")
                        .arg(printfixture::kRep)
                        .arg(printfixture::kCliente));
}

static void BM_Order500ItemsToPdf(benchmark::State& state) {
  testsupport::TestInstallation inst;
  bench::escritaForcada(inst);
  printfixture::Cenario c(inst);
  pedidoGrande(c);
  QTemporaryDir dir;
  printing::Opcoes o;
  o.layout = int(state.range(0));
  o.arquivoPdf = dir.filePath(QStringLiteral("pedido.pdf"));
  report::Document paginas;
  {
    printing::Documento d = printing::montaDocumento(c.dm, documents::Kind::Order, printfixture::kPedido, o.layout, {});
    QString erro;
    if (!d.relatorio->prepare(&erro)) {
      state.SkipWithError(erro.toStdString().c_str());
      return;
    }
    paginas = d.relatorio->document();
  }
  const QString nua = dir.filePath(QStringLiteral("nua.pdf"));
  bench::mede(
      state,
      [&](int) {
        leituraNua(c.dm);
        bench::escrevePaginas(paginas, nua);
      },
      [&](int) {
        const auto r = printing::imprimeDocumento(c.dm, documents::Kind::Order, printfixture::kPedido,
                                                  printing::Destino::Pdf, o);
        if (!r.ok) state.SkipWithError(r.erro.toStdString().c_str());
        return kItens;
      });
  state.counters["paginas"] = paginas.pageCount();
  state.counters["load"] = bench::carga();
}
BENCHMARK(BM_Order500ItemsToPdf)->Arg(0)->Arg(2)->ArgName("layout")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace bench_printing
