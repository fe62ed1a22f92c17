// Workbooks of the size the imports meet: a price list of 10,000 to 200,000
// rows of seven columns (code, quantity, price, IPI, ST, discount and the
// cascade), the largest near the cell limit of a read, written as the
// exports write and read as the import frame reads. Each file's size is
// reported beside its time.
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

#include "platform/excel/NovaPlanilha.h"
#include "platform/excel/Planilha.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_planilha {

namespace {

excel::NovaPlanilha listaDePrecos(int linhas) {
  excel::NovaPlanilha p(QStringLiteral("Itens"));
  for (int l = 1; l <= linhas; ++l) {
    p.texto(l, 1, QStringLiteral("PRD-%1").arg(l, 6, 10, QLatin1Char('0')));
    p.numero(l, 2, l % 48 + 1, excel::Formato::Inteiro);
    p.numero(l, 3, (l % 997) * 1.37 + 0.5, excel::Formato::Dinheiro);
    p.numero(l, 4, l % 3 ? 10 : 0, excel::Formato::Percentual);
    p.numero(l, 5, 3.5, excel::Formato::Percentual);
    p.numero(l, 6, l % 7, excel::Formato::Percentual);
    p.texto(l, 7, QStringLiteral("10;5"));
  }
  return p;
}

// One file per size, written once for every reading run.
const QString& arquivo(int linhas) {
  static QTemporaryDir dir;
  static std::map<int, QString> feitos;
  auto it = feitos.find(linhas);
  if (it == feitos.end()) {
    const QString arq = dir.filePath(QStringLiteral("itens_%1.xlsx").arg(linhas));
    listaDePrecos(linhas).grava(arq);
    it = feitos.emplace(linhas, arq).first;
  }
  return it->second;
}

void BM_GravaPlanilha(benchmark::State& state) {
  const int linhas = int(state.range(0));
  const excel::NovaPlanilha p = listaDePrecos(linhas);
  QTemporaryDir dir;
  const QString arq = dir.filePath(QStringLiteral("itens.xlsx"));
  for (auto _ : state) p.grava(arq);
  state.counters["MB"] = double(QFileInfo(arq).size()) / 1e6;
  state.SetItemsProcessed(state.iterations() * linhas);
}

void BM_LePlanilha(benchmark::State& state) {
  const int linhas = int(state.range(0));
  const QString& arq = arquivo(linhas);
  for (auto _ : state) {
    const excel::Folha f = excel::leFolha(arq);
    benchmark::DoNotOptimize(f.texto(linhas - 1, 2));
  }
  state.counters["MB"] = double(QFileInfo(arq).size()) / 1e6;
  state.SetItemsProcessed(state.iterations() * linhas);
}

}  // namespace

BENCHMARK(BM_GravaPlanilha)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LePlanilha)->Arg(10'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace bench_planilha
