#include "reports/Execucao.h"

#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

#include "data/DataModule.h"
#include "platform/core/Memoria.h"
#include "platform/db/Db.h"

namespace reports {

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
                                   const std::atomic<bool>* cancelado) {
  Resultado r;
  try {
    db::Connection main(dm.main().name(), dm.main().driver());
    db::Connection trans(dm.trans().name(), dm.trans().driver());
    db::Connection local(dm.local().name(), dm.local().driver());
    main.open(dm.main().database(), dm.password());
    trans.open(dm.trans().database(), dm.password());
    local.open(dm.local().database(), dm.password());
    Contexto ctx{main, trans, local, cancelado, {}};
    ctx.passo();
    r.linhas = coleta(filtros, ctx);
    ctx.passo();
    r.avisos = ctx.avisos;
    r.colunas = ctx.colunas;
    r.resumo = ctx.resumo;
  } catch (const Cancelado&) {
    r = {Estado::Cancelado, {}, {}, {}};
  } catch (const db::Error& e) {
    r = {Estado::Erro, {}, e.text(), {}};
  } catch (const core::ForaDoLimite& e) {
    r = {Estado::Erro, {}, valoresForaDoLimite(e.nome, e.valor), {}};
  } catch (const std::overflow_error&) {
    r = {Estado::Erro, {}, kValoresForaDoLimite, {}};
  } catch (const std::exception& e) {
    r = {Estado::Erro, {}, QString::fromUtf8(e.what()), {}};
  }
  // what a long gathering held on the way (its routine's own rows, its
  // connections') goes back to the system before its rows are shown
  if (r.linhas.size() > 10000) core::devolveMemoria();
  return r;
}

bool Execucao::inicia(const Coleta& coleta, const Filtros& filtros, std::function<void(Resultado)> fim) {
  if (m_rodando) return false;
  m_rodando = true;
  m_cancelado = false;
  m_fim = std::move(fim);
  data::DataModule* dm = &m_dm;
  m_watcher.setFuture(QtConcurrent::run([dm, coleta, filtros, this] { return roda(*dm, coleta, filtros, &m_cancelado); }));
  return true;
}

}  // namespace reports
