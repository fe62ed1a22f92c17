#include "reports/Execucao.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "data/DataModule.h"
#include "platform/core/Memoria.h"
#include "platform/db/Db.h"
#include "reports/Saidas.h"

namespace reports {

namespace {

// The values of each column whose texts may be the widest: of each kind of
// figure the largest and the smallest (a figure's digits are of one
// width), the widest few texts by their letters' widths, and a date.
QVector<QVector<Valor>> maisLargosDe(const QVector<Linha>& linhas, const LargurasDasLetras& letras) {
  if (linhas.isEmpty()) return {};
  // a column that tells the rows apart prints its widest text whole: of the
  // longest, enough to find it among texts of letters of unlike widths
  constexpr int kTextos = 16;
  struct Extremos {
    const Valor *maior[3] = {}, *menor[3] = {};  // qint64, Money, double
    const Valor* data = nullptr;
    std::vector<std::pair<double, const Valor*>> longos;
  };
  std::vector<Extremos> e(size_t(linhas.first().size()));
  const auto figura = [](Extremos& x, int k, const Valor& v, auto valor) {
    if (!x.maior[k] || valor(*x.maior[k]) < valor(v)) x.maior[k] = &v;
    if (!x.menor[k] || valor(v) < valor(*x.menor[k])) x.menor[k] = &v;
  };
  for (const Linha& l : linhas) {
    const size_t n = std::min(e.size(), size_t(l.size()));
    for (size_t c = 0; c < n; ++c) {
      const Valor& v = l[qsizetype(c)];
      Extremos& x = e[c];
      switch (v.index()) {
        case 1: figura(x, 0, v, [](const Valor& a) { return std::get<qint64>(a); }); break;
        case 2: {
          // texts by their letters' widths: a few wide letters take more
          // room than many narrow ones
          const double largura = larguraReckonada(letras, std::get<QString>(v));
          if (qsizetype(x.longos.size()) == kTextos && x.longos.back().first >= largura) break;
          if (std::any_of(x.longos.begin(), x.longos.end(),
                          [&](const auto& o) { return std::get<QString>(*o.second) == std::get<QString>(v); }))
            break;
          auto onde = std::find_if(x.longos.begin(), x.longos.end(), [&](const auto& o) { return o.first < largura; });
          x.longos.insert(onde, {largura, &v});
          if (qsizetype(x.longos.size()) > kTextos) x.longos.pop_back();
          break;
        }
        case 3: if (!x.data) x.data = &v; break;
        case 4: figura(x, 1, v, [](const Valor& a) { return std::get<core::Money>(a); }); break;
        case 5: figura(x, 2, v, [](const Valor& a) { return std::get<double>(a); }); break;
        default: break;
      }
    }
  }
  QVector<QVector<Valor>> out(qsizetype(e.size()));
  for (size_t c = 0; c < e.size(); ++c) {
    QVector<Valor>& o = out[qsizetype(c)];
    for (int k = 0; k < 3; ++k)
      for (const Valor* v : {e[c].maior[k], e[c].menor[k]})
        if (v) o << *v;
    if (e[c].data) o << *e[c].data;
    for (const auto& [largura, v] : e[c].longos) o << *v;
  }
  return out;
}

}  // namespace

QString valoresForaDoLimite(const QString& onde, const QString& valor) {
  return QStringLiteral("Há valores gravados além do limite de 999.999.999,99 (lançados antes de os campos terem limite): "
                        "%1, %2. O relatório não pode somá-los. Corrija esse lançamento e gere o relatório de novo.")
      .arg(onde, valor);
}

Execucao::Execucao(data::DataModule& dm, QObject* parent) : QObject(parent), m_dm(dm) {
  connect(&m_watcher, &QFutureWatcher<Resultado>::finished, this, [this] {
    if (!m_rodando) return;
    m_rodando = false;
    // taken out of the future rather than copied: its store would keep the
    // rows (all of a long list) as long as the window lives
    Resultado r = m_watcher.future().takeResult();
    auto fim = std::move(m_fim);
    m_fim = nullptr;
    if (fim) fim(std::move(r));
  });
}

void Execucao::cancela() {
  m_cancelado = true;
  m_interrupcao.interrompe();
}

Execucao::~Execucao() {
  m_fim = nullptr;
  cancela();
  espera();
}

void Execucao::espera() {
  if (!m_rodando) return;
  m_watcher.waitForFinished();
  m_rodando = false;
  m_fim = nullptr;
}

Execucao::Resultado Execucao::roda(data::DataModule& dm, const Coleta& coleta, const Filtros& filtros,
                                   const std::atomic<bool>* cancelado, const LargurasDasLetras* letras,
                                   const QVector<Coluna>* colunas, db::Interrupcao* interrupcao) {
  if (!letras) letras = &largurasDasLetras();
  Resultado r;
  const qint64 residenteAntes = core::residente();
  try {
    db::Connection main(dm.main().name(), dm.main().driver());
    db::Connection trans(dm.trans().name(), dm.trans().driver());
    db::Connection local(dm.local().name(), dm.local().driver());
    main.open(dm.main().database(), dm.password());
    trans.open(dm.trans().database(), dm.password());
    local.open(dm.local().database(), dm.password());
    // taken back before the connections close (declared after them)
    struct Liga {
      db::Interrupcao* i;
      ~Liga() {
        if (i) i->desliga();
      }
    } liga{interrupcao};
    if (interrupcao) interrupcao->liga({&main, &trans, &local});
    Contexto ctx{main, trans, local, cancelado, {}};
    ctx.passo();
    r.linhas = coleta(filtros, ctx);
    // a list grown row by row holds up to twice its rows' room
    if (r.linhas.capacity() > r.linhas.size() + r.linhas.size() / 8) r.linhas.squeeze();
    ctx.passo();
    r.maisLargos = maisLargosDe(r.linhas, *letras);
    const QVector<Coluna>& daCorrida = ctx.colunas.isEmpty() && colunas ? *colunas : ctx.colunas;
    if (!r.linhas.isEmpty() && !daCorrida.isEmpty() && daCorrida.size() == r.linhas.first().size())
      r.totais = Tabela{daCorrida, r.linhas}.totais(0, int(r.linhas.size()));
    r.avisos = ctx.avisos;
    r.colunas = ctx.colunas;
    r.resumo = ctx.resumo;
  } catch (const Cancelado&) {
    r = {Estado::Cancelado, {}, {}, {}};
  } catch (const db::Error& e) {
    // the statement the cancel stopped
    if (cancelado && cancelado->load()) r = {Estado::Cancelado, {}, {}, {}};
    else r = {Estado::Erro, {}, e.text(), {}};
  } catch (const core::ForaDoLimite& e) {
    r = {Estado::Erro, {}, valoresForaDoLimite(e.nome, e.valor), {}};
  } catch (const std::overflow_error&) {
    r = {Estado::Erro, {}, kValoresForaDoLimite, {}};
  } catch (const std::exception& e) {
    r = {Estado::Erro, {}, QString::fromUtf8(e.what()), {}};
  }
  // what a long gathering held on the way (its routine's own rows, its
  // connections') goes back to the system before its rows are shown, and
  // so does what one that read many rows to keep few held (the commission
  // forecast read 200,000 orders to print one page, and the 170 MB it took
  // stayed for the next reports)
  constexpr qint64 kCresceu = 16 * 1024 * 1024;
  if (r.linhas.size() > 10000 || core::residente() - residenteAntes > kCresceu) core::devolveMemoria();
  return r;
}

bool Execucao::inicia(const Coleta& coleta, const Filtros& filtros, std::function<void(Resultado)> fim,
                      QVector<Coluna> colunas) {
  if (m_rodando) return false;
  m_rodando = true;
  m_cancelado = false;
  m_interrupcao.rearma();
  m_fim = std::move(fim);
  data::DataModule* dm = &m_dm;
  // measured here, on the window's thread, before the worker reckons with them
  const LargurasDasLetras* letras = &largurasDasLetras();
  m_watcher.setFuture(QtConcurrent::run(
      [dm, coleta, filtros, letras, colunas = std::move(colunas), this] {
        return roda(*dm, coleta, filtros, &m_cancelado, letras, &colunas, &m_interrupcao);
      }));
  return true;
}

}  // namespace reports
