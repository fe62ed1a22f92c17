/*
 * Looks for waiting orders on a worker thread and reports them on the thread that owns the object.
 * tick and verifica both go through inicia, which stores the context and starts the look; when it
 * finishes, the watcher calls aplica with the findings. aplica gives the warnings, adjusts the
 * timer and emits concluida last.
 */
#include "exchange/celular/Sondagem.h"

#include <QDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "exchange/Falha.h"
#include "exchange/celular/Recebe.h"
#include "platform/ui/Dialogs.h"

namespace exchange::celular {

namespace {
const QString kHaPedidos = QStringLiteral("HÁ PEDIDOS PARA RECEBER PELO APLICATIVO DA NUVEM");
// the phones' orders come another way (048's "Recebe pedidos celular"): said apart
const QString kHaPedidosCelular =
    QStringLiteral("HÁ PEDIDOS DO CELULAR PARA RECEBER - \"Recebe pedidos celular\" NA JANELA 048");
}

Sondagem::Sondagem(QObject* parent) : QObject(parent) {
  // Connected before any look starts, so no result is missed; the watcher delivers the signal in
  // its own thread, which lets aplica open dialogs.
  connect(&m_watcher, &QFutureWatcher<Achados>::finished, this, [this] { aplica(m_watcher.result()); });
}

bool Sondagem::temPacote(const QString& pasta) {
  if (pasta.isEmpty()) return false;
  const QStringList nomes = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& n : nomes)
    if (n.endsWith(QLatin1String(".rar"), Qt::CaseSensitive)) return true;
  return false;
}

void Sondagem::tick(const Contexto& c) {
  if (!c.ativo || ocupada()) return;
  inicia(c, false);
}

void Sondagem::verifica(const Contexto& c) {
  if (!c.ativo || ocupada()) return;
  inicia(c, true);
}

void Sondagem::inicia(const Contexto& c, bool pelaOpcao) {
  m_ctx = c;
  m_pelaOpcao = pelaOpcao;
  // The worker gets copies of the folder names and server and touches no member, since m_ctx
  // belongs to the user-interface thread.
  m_watcher.setFuture(QtConcurrent::run([pasta = c.pastaNuvem, nome = c.nomePasta, s = c.servidor] {
    Achados a;
    a.pacote = temPacote(pasta);
    if (!nome.isEmpty()) {
      try {
        a.celular = existeXmlFtp(s, nome);
      } catch (const Falha&) {
        // the server out of reach says nothing: the next tick tries again
      }
    }
    return a;
  }));
}

void Sondagem::aplica(const Achados& a) {
  QTimer* timer = m_ctx.timer;
  if (a.pacote) {
    // Counts only at the 15-second interval. The first two finds give the plain warning; the third
    // asks the question.
    if (timer && timer->interval() == 15000 && m_ctx.qtdVer) ++*m_ctx.qtdVer;
    if (m_ctx.qtdVer && *m_ctx.qtdVer > 2) {
      if (timer) {
        timer->setInterval(15000);
        // Stopped so no tick arrives while the question waits for its answer; started again below
        // with the interval chosen.
        timer->stop();
      }
      const ui::Answer r = ui::Dialogs::question(
          QStringLiteral("HÁ PEDIDOS PARA RECEBER - DESEJA AUMETAR O INTERVALO DE TEMPO?"), ui::Buttons::YesNoCancel);
      if (r == ui::Answer::Yes) {
        if (m_aumTem == 0) m_aumTem = 1;
        // The first Yes gives 1 + 3 = 4, or 60 seconds; the second gives 7, or 105 seconds. The
        // find count is not reset here, so the next find asks again.
        m_aumTem += 3;
        if (timer) timer->setInterval(m_aumTem * 15000);
      } else {
        if (timer) timer->setInterval(15000);
        *m_ctx.qtdVer = 0;
      }
      if (timer) timer->start();
    } else {
      ui::Dialogs::avisoPedido(kHaPedidos);
      if (m_ctx.haPed) *m_ctx.haPed = 1;
    }
  } else if (m_pelaOpcao) {
    ui::Dialogs::avisoPedido(QStringLiteral("NÃO HÁ PEDIDOS PARA RECEBER"));
  }
  if (a.celular) {
    ui::Dialogs::avisoPedido(kHaPedidosCelular);
    if (m_ctx.haPed) *m_ctx.haPed = 1;
    m_pedCel = true;
  }
  Q_EMIT concluida();
}

}  // namespace exchange::celular
