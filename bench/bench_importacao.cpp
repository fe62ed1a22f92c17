// The sheet imports and the customer export at the size an office meets:
// customers from a workbook with every column filled (up to a whole
// office's 100,000), 100,000 postal codes, 100,000 customers written into
// a workbook. Each beside its bare baseline in the same run: the sheet
// read plus prepared inserts of the same values in one transaction (or the
// bare select plus the sheet written). Target: within 2x of the baseline.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "Mede.h"
#include "data/Codigos.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "data/StartupSchema.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/excel/Planilha.h"
#include "support/TestEnv.h"
#include "tools/Cnpjs.h"
#include "tools/ImportaPlanilha.h"
#include "tools/cadastros/ImportaCadastros.h"
#include "tools/clientes/ImportaClientes.h"
#include "tools/exporta/Exportacoes.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_importacao {

namespace {

using importa_teste::cnpjValido;

// One workbook per kind and size, written once for every run.
const QString& planilha(const QString& tipo, int linhas) {
  static QTemporaryDir dir;
  static std::map<QString, QString> feitas;
  const QString nome = tipo + QString::number(linhas);
  auto it = feitas.find(nome);
  if (it != feitas.end()) return it->second;
  excel::NovaPlanilha p;
  for (int l = 1; l <= linhas; ++l) {
    if (tipo.startsWith(QStringLiteral("clientes"))) {
      // "clientes": the 37 fields; "clientes19": the first 19
      const int n = tipo == QStringLiteral("clientes19") ? 19 : 37;
      const auto texto = [&](int c, const QString& t) {
        if (c <= n) p.texto(l, c, t);
      };
      for (int c = 1; c <= n; ++c) texto(c, QStringLiteral("CAMPO %1 %2").arg(c).arg(l % 997));
      texto(1, QStringLiteral("CLIENTE %1 COMERCIO DE CALCADOS").arg(l));
      texto(3, QString::number(100000000 + l));
      for (int c : {4, 16, 25}) texto(c, cnpjValido(l));
      for (int c : {11, 23, 32}) texto(c, QStringLiteral("SP"));
      for (int c : {12, 24, 33}) texto(c, QStringLiteral("01310-%1").arg(l % 1000, 3, 10, QLatin1Char('0')));
      for (int c : {34, 35}) texto(c, QString::number(l % 20));
      texto(37, QStringLiteral("1"));
    } else {
      p.texto(l, 1, QStringLiteral("%1").arg(10000000 + l));
      p.texto(l, 2, QStringLiteral("RUA"));
      p.texto(l, 3, QStringLiteral("das Flores %1").arg(l));
      p.texto(l, 4, QStringLiteral("Centro"));
      p.texto(l, 5, QStringLiteral("São Paulo"));
      p.texto(l, 6, QStringLiteral("sp"));
    }
  }
  const QString arq = dir.filePath(nome + QStringLiteral(".xlsx"));
  p.grava(arq);
  return feitas.emplace(nome, arq).first->second;
}

QHash<int, int> diretas(int n) {
  QHash<int, int> m;
  for (int k = 1; k <= n; ++k) m.insert(k, k);
  return m;
}

// The import as the window runs it: the sheet read, the run on connections
// of its own, on a fresh installation each time.
template <class Regra>
void importa(benchmark::State& state, const QString& tipo, int campos) {
  const int linhas = int(state.range(0));
  const QString& arq = planilha(tipo, linhas);
  for (auto _ : state) {
    state.PauseTiming();
    auto inst = std::make_unique<testsupport::TestInstallation>();
    data::DataModule& dm = inst->dm();
    data::Records(dm.trans()).insert("SEGMENTO", {{"CODIGO", 1}, {"DESCRICAO", "LOJAS"}});
    state.ResumeTiming();
    const excel::Folha f = excel::leFolha(arq);
    Regra regra;
    const auto r = tools::importacao::executaAParte(dm, f, diretas(campos), campos, 1, regra);
    if (r.gravadas != linhas) state.SkipWithError("import incomplete");
    state.PauseTiming();
    inst.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * linhas);
}

// The baseline: the same sheet read and its cells inserted as they stand
// into the same columns, prepared statements in one transaction over the
// same databases (the customer's segment link beside him).
void insereCru(benchmark::State& state, const QString& tipo, const QString& tabela, const QStringList& colunas,
               std::initializer_list<data::DbKind> bancos) {
  const int linhas = int(state.range(0));
  const QString& arq = planilha(tipo, linhas);
  const bool clientes = tabela == QStringLiteral("CLIENTE");
  // the segment link only where the sheet has its field
  const bool segmento = clientes && colunas.size() >= 37;
  for (auto _ : state) {
    state.PauseTiming();
    auto inst = std::make_unique<testsupport::TestInstallation>();
    data::DataModule& dm = inst->dm();
    if (clientes) data::Records(dm.trans()).insert("SEGMENTO", {{"CODIGO", 1}, {"DESCRICAO", "LOJAS"}});
    state.ResumeTiming();
    const excel::Folha f = excel::leFolha(arq);
    data::Work w(dm, bancos);
    for (int l = 0; l < f.linhas(); ++l) {
      data::Values v;
      for (int c = 0; c < colunas.size(); ++c)
        if (!colunas[c].isEmpty()) v.set(colunas[c], f.texto(l, c).left(18));
      if (clientes) v.set("CODIGO", l + 1);
      w.insert(tabela, v);
      if (segmento) w.insert("SEGCLI", {{"CODCLI", l + 1}, {"CODSEG", 1}, {"DESCRICAO", "LOJAS"}});
    }
    w.commit();
    state.PauseTiming();
    inst.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * linhas);
}

struct RegraClientes : tools::clientes::Regra {
  RegraClientes() : Regra(true, true) {}
};

// The sheet's 37 columns in the customer's columns (fields 34, 35 and 37
// are numbers; 37 is the segment link).
QStringList colunasClientes() {
  return {QStringLiteral("NOME"), QStringLiteral("NOMEFAN"), QStringLiteral("IE"), QStringLiteral("CGC"),
             QStringLiteral("CONTATO"), QStringLiteral("RUA"), QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO"),
             QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"), QStringLiteral("UF"), QStringLiteral("CEP"),
             QStringLiteral("TELEFONE"), QStringLiteral("FAX"), QStringLiteral("EMAIL"), QStringLiteral("CGCCOB"),
             QStringLiteral("IECOB"), QStringLiteral("RUACOB"), QStringLiteral("NUMEROCOB"), QStringLiteral("COMPLEMENTOCOB"),
             QStringLiteral("BAIRROCOB"), QStringLiteral("CIDADECOB"), QStringLiteral("UFCOB"), QStringLiteral("CEPCOB"),
             QStringLiteral("CGCENT"), QStringLiteral("IEENT"), QStringLiteral("RUAENT"), QStringLiteral("NUMEROENT"),
             QStringLiteral("COMPLEMENTOENT"), QStringLiteral("BAIRROENT"), QStringLiteral("CIDADEENT"),
             QStringLiteral("UFENT"), QStringLiteral("CEPENT"), QString(), QString(), QStringLiteral("SUFRAMA"), QString()};
}

void BM_Importa050(benchmark::State& state) { importa<RegraClientes>(state, QStringLiteral("clientes"), 37); }
void BM_Importa050Cru(benchmark::State& state) {
  insereCru(state, QStringLiteral("clientes"), QStringLiteral("CLIENTE"), colunasClientes(),
            {data::DbKind::Main, data::DbKind::Trans});
}
// A sheet of the first 19 fields (up to the billing address's number).
void BM_Importa050De19(benchmark::State& state) { importa<RegraClientes>(state, QStringLiteral("clientes19"), 19); }
void BM_Importa050De19Cru(benchmark::State& state) {
  insereCru(state, QStringLiteral("clientes19"), QStringLiteral("CLIENTE"), colunasClientes().mid(0, 19),
            {data::DbKind::Main, data::DbKind::Trans});
}
// The customer import beside its floor in the same process, both in each
// iteration on installations of their own (range 2: 0 a new one, 1 one
// holding an office's 100,000 customers, whom the import reads to tell
// the sheet's apart), the statements each runs counted per sheet row
// (round trips to the engine). Goal: within 1.5x of the floor.
void BM_Importa050ComIdas(benchmark::State& state) {
  const int linhas = int(state.range(0));
  const int campos = int(state.range(1));
  const QString tipo = campos == 19 ? QStringLiteral("clientes19") : QStringLiteral("clientes");
  const QString& arq = planilha(tipo, linhas);
  const QString escritorio = state.range(2) ? bench::clientesFixture(bench::kEscritorioClientes) : QString();
  QStringList colunas = colunasClientes().mid(0, campos);
  // the sheet's codes past the customers there
  auto instala = [&escritorio] {
    auto inst = std::make_unique<testsupport::TestInstallation>();
    const QString main = inst->file(QStringLiteral("DadosFB/QUIMBPELM_FB.FDB"));
    if (!escritorio.isEmpty()) {
      QFile::remove(main);
      QFile::copy(escritorio, main);
    }
    QFile::setPermissions(main, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    data::DataModule& dm = inst->dm();
    // the office's databases brought to this version's columns, as the
    // program's start brings them (the copy was made by an earlier one)
    if (!escritorio.isEmpty()) data::verificaTabelas(dm);
    data::codigos::garante(dm);
    data::Records(dm.trans()).insert("SEGMENTO", {{"CODIGO", 1}, {"DESCRICAO", "LOJAS"}});
    return inst;
  };
  std::vector<double> nossa, piso;
  double idasNossa = 0, idasPiso = 0;
  for (auto _ : state) {
    {
      auto inst = instala();
      data::DataModule& dm = inst->dm();
      const int base = data::Records(dm.main()).max("CLIENTE", "CODIGO").value_or(QVariant(0)).toInt();
      const long e0 = bench::execucoes();
      QElapsedTimer t;
      t.start();
      const excel::Folha f = excel::leFolha(arq);
      data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
      for (int l = 0; l < f.linhas(); ++l) {
        data::Values v;
        for (int c = 0; c < colunas.size(); ++c)
          if (!colunas[c].isEmpty()) v.set(colunas[c], f.texto(l, c).left(18));
        v.set("CODIGO", base + l + 1);
        w.insert("CLIENTE", v);
        if (campos >= 37) w.insert("SEGCLI", {{"CODCLI", base + l + 1}, {"CODSEG", 1}, {"DESCRICAO", "LOJAS"}});
      }
      w.commit();
      piso.push_back(t.nsecsElapsed() / 1e6);
      idasPiso = double(bench::execucoes() - e0) / linhas;
    }
    {
      auto inst = instala();
      data::DataModule& dm = inst->dm();
      const long e0 = bench::execucoes();
      QElapsedTimer t;
      t.start();
      const excel::Folha f = excel::leFolha(arq);
      RegraClientes regra;
      const auto r = tools::importacao::executaAParte(dm, f, diretas(campos), campos, 1, regra);
      nossa.push_back(t.nsecsElapsed() / 1e6);
      idasNossa = double(bench::execucoes() - e0) / linhas;
      if (r.gravadas != linhas) {
        state.SkipWithError("import incomplete");
        break;
      }
    }
  }
  state.counters["ours_ms"] = bench::median(nossa);
  state.counters["bare_ms"] = bench::median(piso);
  state.counters["ratio"] = bench::median(nossa) / std::max(1e-9, bench::median(piso));
  state.counters["idas_por_linha"] = idasNossa;
  state.counters["idas_por_linha_piso"] = idasPiso;
  state.counters["load"] = bench::carga();
}

void BM_Importa179(benchmark::State& state) { importa<tools::cadastros::RegraCep>(state, QStringLiteral("ceps"), 6); }
void BM_Importa179Cru(benchmark::State& state) {
  insereCru(state, QStringLiteral("ceps"), QStringLiteral("CEPPELM"),
            {QStringLiteral("CEP"), QStringLiteral("TIPOLOGRADOURO"), QStringLiteral("LOGRADOURO"), QStringLiteral("BAIRRO"),
             QStringLiteral("CIDADE"), QStringLiteral("UF")},
            {data::DbKind::Trans});
}

// The export of a registry of n customers, made once.
struct Cadastro {
  testsupport::TestInstallation inst;
  explicit Cadastro(int n) {
    data::DataModule& dm = inst.dm();
    data::Work w(dm, {data::DbKind::Main});
    for (int i = 1; i <= n; ++i) {
      data::Values v = {{"CODIGO", i}, {"NOME", QStringLiteral("CLIENTE %1").arg(i)}, {"CGC", cnpjValido(i)},
                        {"CODVEN", i % 20}, {"CODIGOREGIAO", i % 7}, {"SITUACAO", i % 4}};
      for (const char* c : {"NOMEFAN", "IE", "CONTATO", "RUA", "BAIRRO", "CIDADE", "TELEFONE", "EMAIL", "RUACOB",
                            "BAIRROCOB", "CIDADECOB", "RUAENT", "CIDADEENT", "BAIRROENT", "NUMERO", "COMPLEMENTO"})
        v.set(QString::fromLatin1(c), QStringLiteral("%1 %2").arg(QString::fromLatin1(c)).arg(i % 991));
      w.insert("CLIENTE", v);
    }
    w.commit();
  }
};
Cadastro& cadastro(int n) {
  static std::map<int, std::unique_ptr<Cadastro>> feitos;
  auto& c = feitos[n];
  if (!c) c = std::make_unique<Cadastro>(n);
  return *c;
}

void BM_Exporta044(benchmark::State& state) {
  const int n = int(state.range(0));
  Cadastro& c = cadastro(n);
  QTemporaryDir dir;
  for (auto _ : state) tools::exporta::clientes(c.inst.dm(), -1, 0).grava(dir.filePath(QStringLiteral("c.xlsx")));
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Exporta044Cru(benchmark::State& state) {
  const int n = int(state.range(0));
  Cadastro& c = cadastro(n);
  QTemporaryDir dir;
  for (auto _ : state) {
    excel::NovaPlanilha p;
    db::Query q(c.inst.dm().main(), QStringLiteral("select * from CLIENTE"));
    q.exec();
    int l = 3;
    while (q.next()) {
      for (int col = 0; col < 54; ++col) p.texto(l, col + 1, q.valueAt(col % 59).toString());
      ++l;
    }
    p.grava(dir.filePath(QStringLiteral("c.xlsx")));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_Importa050)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Importa050Cru)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Importa050De19)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Importa050De19Cru)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Importa050ComIdas)
    ->Args({10'000, 37, 0})
    ->Args({10'000, 19, 0})
    ->Args({10'000, 37, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Importa179)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Importa179Cru)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Exporta044)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Exporta044Cru)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace bench_importacao
