#pragma once
// What the report benchmarks share: an installation over fixture database
// files made once into bench-fixtures/, a bare reading of a statement, and
// a gathering routine timed against its bare statements in each iteration.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include "app/FormBuilder.h"
#include "platform/db/Db.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/ui/Fields.h"
#include "reports/Execucao.h"
#include "reports/JanelaRelatorio.h"
#include "reports/Saidas.h"
#include "support/TestEnv.h"

namespace benchcoleta {

// A test installation whose main and transfer databases are copies of the
// fixture's files (in dir).
struct Instalacao {
  testsupport::TestInstallation inst;
  Instalacao(const QString& dir, const QString& main, const QString& trans) {
    auto poe = [&](const QString& de, const QString& para) {
      const QString to = inst.file(QStringLiteral("DadosFB/") + para);
      QFile::remove(to);
      QFile::copy(dir + QLatin1Char('/') + de, to);
      QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    poe(main, QStringLiteral("QUIMBPELM_FB.FDB"));
    poe(trans, QStringLiteral("QUIMBPELMTRANS_FB.FDB"));
    inst.dm();  // the data module the windows find
  }
};

// The folder with the 200,000 orders and 2 million items of the report
// benchmarks (relatorio_200k_v2.fdb and its transfer database), made the
// first time it is asked for.
QString fixturePedidos();
inline const QString kPedidosMain = QStringLiteral("relatorio_200k_v2.fdb");
inline const QString kPedidosTrans = QStringLiteral("relatorio_200k_v2_trans.fdb");

// Reads every column of every row (the period bound when the statement asks).
inline void leTudo(db::Connection& c, const QString& sql, const QDate& ini = {}, const QDate& fim = {}) {
  db::Query q(c);
  q.prepare(sql);
  if (sql.contains(QLatin1String(":INI"))) q.bind(QStringLiteral("INI"), ini).bind(QStringLiteral("FIM"), fim);
  q.exec();
  const int n = q.record().count();
  while (q.next())
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(q.qt().value(i));
}

// The routine as the worker runs it (connections of its own) against the
// bare reading on the shared connections, both in each iteration; the
// ratio is the counter to read.
template <typename Nua>
void compara(benchmark::State& state, data::DataModule& dm, const reports::Declaracao& d, const reports::Filtros& f,
             Nua nua) {
  double coleta = 0, bare = 0;
  qsizetype linhas = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    nua(dm);
    bare += t.nsecsElapsed() / 1e6;
    t.restart();
    reports::Execucao::Resultado r = reports::Execucao::roda(dm, d.coleta, f);
    if (r.estado != reports::Execucao::Estado::Pronto) {
      state.SkipWithError(r.erro.toStdString().c_str());
      break;
    }
    coleta += t.nsecsElapsed() / 1e6;
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    linhas = r.linhas.size();
  }
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["coleta_ms"] = coleta / n;
  state.counters["bare_ms"] = bare / n;
  state.counters["razao"] = bare > 0 ? coleta / bare : 0;
  state.counters["linhas"] = double(linhas);
}

// The window run over a period, shown: the longest pass of its event loop
// from the click until the run ended and its grid was filled.
inline double maiorPassagem(reports::JanelaRelatorio& w, const QDate& ini, const QDate& fim) {
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.DatPedIni->setDate(ini);
  w.DatPedFin->setDate(fim);
  w.show();
  QCoreApplication::processEvents();
  bool acabou = false;
  QObject::connect(&w, &reports::JanelaRelatorio::terminou, [&] { acabou = true; });
  QElapsedTimer passo;
  passo.start();
  w.executa(reports::Grade);
  double maior = passo.nsecsElapsed() / 1e6;
  while (!acabou) {
    passo.restart();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    maior = std::max(maior, passo.nsecsElapsed() / 1e6);
  }
  return maior;
}

// The gathering as the window's worker runs it and the printed report built
// from its rows (null, with the error in the state, when the gathering fails).
inline std::unique_ptr<report::Report> monta(benchmark::State& state, data::DataModule& dm, const reports::Declaracao& d,
                                      const reports::Filtros& f, qint64* linhas = nullptr) {
  QElapsedTimer t;
  t.start();
  reports::Execucao::Resultado r = reports::Execucao::roda(dm, d.coleta, f);
  state.counters["coleta_ms"] = t.nsecsElapsed() / 1e6;
  t.restart();
  if (r.estado != reports::Execucao::Estado::Pronto) {
    state.SkipWithError(r.erro.toStdString().c_str());
    return nullptr;
  }
  reports::Cabecalho c;
  c.titulo = d.tituloRelatorio;
  c.periodo = f.periodoTexto();
  c.opcoes = f.opcoes;
  c.resumo = r.resumo;
  for (const reports::FiltroDecl& fd : d.filtros) {
    c.filtros << app::kSemFiltro;
    c.tipos << fd.tipo;
  }
  if (linhas) *linhas = r.linhas.size();
  auto rel = d.impresso(reports::Tabela{d.colunas, std::move(r.linhas)}, c);
  state.counters["monta_ms"] = t.nsecsElapsed() / 1e6;
  return rel;
}

// What the user waits for: the report gathered and built, laid out until
// its first page and that page drawn, when the preview shows it (the last
// run's parts in the counters coleta_ms, monta_ms, prepara_ms). The rows.
inline qint64 primeiraPagina(benchmark::State& state, data::DataModule& dm, const reports::Declaracao& d,
                      const reports::Filtros& f) {
  qint64 linhas = 0;
  auto rel = monta(state, dm, d, f, &linhas);
  if (!rel) return 0;
  QElapsedTimer t;
  t.start();
  QString erro;
  rel->prepare(&erro, [](const report::Document& doc, int paginas) {
    if (paginas == 0) return true;  // still counting its pages
    benchmark::DoNotOptimize(doc.renderPage(0, 96));
    return false;   // the rest is laid out while the user reads
  });
  state.counters["prepara_ms"] = t.nsecsElapsed() / 1e6;
  return linhas;
}

}  // namespace benchcoleta
