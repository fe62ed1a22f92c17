/*
 * Finds orders by period or directly by one of four keys, shows them in a grid and can recompute
 * the balances of the orders listed. The period search reads on a worker thread, while the balance
 * run stays on the window's thread and pumps events between orders. CanPes ties the long runs to
 * the rest of the window: 9 while one is going on, 1 once the cancel button was pressed, 0 at
 * rest. The cancel button, continua and closeEvent all go by it, so a long run must set it at the
 * start and reset it at the end.
 */
#include "tracking/RepIteDet059.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <atomic>
#include <optional>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Aplicacao.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"


TRepForDet059::TRepForDet059(QWidget* parent)
    : app::Form(59, QStringLiteral("Cons.pedido por ped/ord.com/nf - 059"), parent) {
  app::FormBuilder b(this, body(), 2);
  montaFiltros(this, b, reports::Periodo::pedidos());
  auto* pesquisa = b.buttonRow();
  Executa = b.button(pesquisa, "Executa", QStringLiteral("Executar Pesquisa"));
  CancelaPesquisa = b.button(pesquisa, "CancelaPesquisa", QStringLiteral("Cancela pesquisa"));
  NumPed = b.text("NumPed", QStringLiteral("ACESSE O PEDIDO DIRETO:"), nullptr, 20);
  TipFil = b.radio("TipFil", QStringLiteral("Filtro"),
                   {QStringLiteral("Pedido"), QStringLiteral("Ord.comp."), QStringLiteral("Nf"),
                    QStringLiteral("Nr. bloco")});
  TipFil->setItemIndex(0);

  Lista = new tracking::GradePedidos(body(), "DBGrid1",
                                     {{"SEL", QStringLiteral("SIT")},
                                      {"PEDIDO", QStringLiteral("PEDIDO")},
                                      {"NF", QStringLiteral("Nf")},
                                      {"DataPedido", QStringLiteral("DATA PEDIDO")},
                                      {"ValorPedido", QStringLiteral("VL.PEDIDO")},
                                      {"OrdCom", QStringLiteral("OrdCom")},
                                      {"PedRep", QStringLiteral("Num.Bloco")},
                                      {"DataEntrega", QStringLiteral("DataEntrega")},
                                      {"REPRESENTADA", QStringLiteral("REPRESENTADA")},
                                      {"CLIENTE", QStringLiteral("CLIENTE")},
                                      {"CondicaoPagamento", QStringLiteral("CONDIÇÃO DE PAGAMENTO")},
                                      {"DataEntrega", QStringLiteral("DATA ENTREGA")},
                                      {"DesMul", QStringLiteral("DESCONTO MULT.")}});
  b.stretch(Lista->grade());
  auto* botoes = b.buttonRow();
  VerPed = b.button(botoes, "VerPed", QStringLiteral("Ver pedidos"));
  SitCancelado = b.button(botoes, "SitCancelado", QStringLiteral("Sit.Cancelado"));
  CapaPedido = b.button(botoes, "CapaPedido", QStringLiteral("Capa do pedido "));
  CicloPed = b.button(botoes, "CicloPed", QStringLiteral("Ciclo Pedido"));
  RefazSaldo = b.button(botoes, "RefazSaldo", QStringLiteral("Refaz saldo do pedido"));
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);
  Cancelamento = new tracking::PainelCancelamento(body());
  b.wide(Cancelamento->painel());
  b.finish();

  connect(Executa, &QPushButton::clicked, this, [this] {
    PesquisaPeriodo();
    Lista->grade()->setFocus(Qt::OtherFocusReason);
  });
  connect(CancelaPesquisa, &QPushButton::clicked, this, [this] {
    // Only a run in progress can be cancelled; a click at rest leaves CanPes as it is.
    if (CanPes == 9) CanPes = 1;
  });
  // Entering the number field empties the grid, so rows of an earlier search are not taken for the
  // result of the number about to be typed. Choosing another key in TipFil moves the focus there
  // and so can have the same effect.
  setFocusInAction(NumPed, [this] { Lista->limpa(); });
  setEnterAction(NumPed, [this] {
    PesquisaDireta();
    Lista->grade()->setFocus(Qt::OtherFocusReason);
  });
  setEscTarget(NumPed, DatPedIni);
  setEscTarget(DatPedFin, DatPedIni);
  setEscTarget(Lista->grade(), NumPed);
  connect(TipFil, &ui::RadioGroup::clicked, this, [this] { NumPed->setFocus(Qt::OtherFocusReason); });
  connect(RefazSaldo, &QPushButton::clicked, this, &TRepForDet059::RefazSaldos);
  Lista->ligaBotoes(this, VerPed, SitCancelado, Cancelamento, CicloPed);
  connect(Cancelamento, &tracking::PainelCancelamento::fechado, this,
          [this] { Lista->grade()->setFocus(Qt::OtherFocusReason); });
  connect(CapaPedido, &QPushButton::clicked, this, [this] {
    const auto* l = Lista->linhaAtual();
    if (!l) {
      close();
      return;
    }
    // linhaAtual gives a pointer to a row it does not hand over. The row is copied before the
    // window closes, so that opening the order does not depend on the grid still being there.
    const tracking::LinhaPedido linha = *l;
    close();
    tracking::abrePedidoNaCapa(linha);
  });
  finishCreation();
}

// Starts with the last 20 days: on 21 March the period begins on 1 March. A failure to make the
// indices does not stop the search.
void TRepForDet059::FormActivate() {
  try {
    tracking::garanteIndices(data::DMTab());
  } catch (const db::Error&) {
  }
  const QDate hoje = QDate::currentDate();
  DatPedIni->setDate(hoje.addDays(-20));
  DatPedFin->setDate(hoje);
  {
    // the opening's own search: what the user types meanwhile is kept
    const ui::Aplicacao::DoPrograma doPrograma;
    PesquisaPeriodo();
  }
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

// Lets waiting events in and then tells whether to go on. Without processEvents the click on the
// cancel button would wait until the balance run was over, and CanPes could not turn to 1 in time.
bool TRepForDet059::continua() {
  QCoreApplication::processEvents();
  return CanPes != 1;
}

// Empties the grid, reads the period on a worker and shows the rows once it is done. The date
// check comes before CanPes is set, so an invalid period returns with the window still at rest.
void TRepForDet059::PesquisaPeriodo() {
  Lista->limpa();
  const auto f = tracking::filtroDe(filtros());
  if (!f) {
    Mensagem(QStringLiteral("Data Inválida"));
    return;
  }
  CanPes = 9;
  Executa->setEnabled(false);
  // The worker writes linhas and erro through references, and the window's thread reads them only
  // after runBusy has returned. cancelada is used by both threads during the run, hence the
  // atomic.
  QVector<tracking::LinhaPedido> linhas;
  std::optional<QString> erro;
  std::atomic<bool> cancelada{false};
  bool fechar = false;
  data::DataModule& dm = data::DMTab();
  QPushButton* legenda = Executa;
  // read on a worker over attachments of its own: twenty days of an
  // office's orders and their invoices held the window's thread for a
  // seventh of a second, while here it repaints and takes the cancel
  ui::runBusy(
      nullptr,
      [&] {
        try {
          int n = 0;
          linhas = tracking::pesquisaPeriodoAParte(dm, *f, [&](int pedido) {
            // every so many orders the caption shows the walk going on
            if (++n % 200 == 0)
              QMetaObject::invokeMethod(
                  legenda, [legenda, pedido] { legenda->setText(QString::number(pedido)); }, Qt::QueuedConnection);
            // False asks the walk to stop; the flag is looked at once for each order reported.
            return !cancelada.load();
          });
        } catch (const db::Error& e) {
          // The error leaves the worker as text, since its message box has to be opened on the
          // window's thread.
          erro = e.text();
        }
      },
      CancelaPesquisa, cancelada, &fechar);
  // the walk's last captions, still queued, before the caption goes back
  QCoreApplication::sendPostedEvents(Executa, QEvent::MetaCall);
  if (erro) ui::Dialogs::messageBox(*erro, ui::Icon::Error);
  CanPes = 0;
  Executa->setText(QStringLiteral("Executar Pesquisa"));
  Executa->setEnabled(true);
  Lista->mostra(linhas);
  // Has to come after CanPes is back to 0, because closeEvent turns a close down while it is 9.
  if (fechar) close();
}

void TRepForDet059::PesquisaDireta() {
  // The keys stand in the order of TipFil's captions: index 2 is "Nf" there and Chave::Nf here. A
  // caption added or moved needs the same change in this array.
  const tracking::Chave chaves[] = {tracking::Chave::Pedido, tracking::Chave::OrdemCompra, tracking::Chave::Nf,
                                    tracking::Chave::Bloco};
  // With no choice the index is -1, which becomes 0 and searches by order number.
  const int i = std::clamp(TipFil->itemIndex(), 0, 3);
  try {
    Lista->mostra(tracking::pesquisaDireta(data::DMTab(), chaves[i], NumPed->text().trimmed()));
  } catch (const db::Error& e) {
    Lista->limpa();
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

// Recomputes the balances of the orders in the grid, whatever search brought them there. It runs
// on the window's thread, so the progress shown on the button and the cancel click both depend on
// continua being called for each order.
void TRepForDet059::RefazSaldos() {
  if (Lista->linhas().isEmpty()) {
    Mensagem(QStringLiteral("VO. DEVE EXECUTAR PESQUISA PARA COLOCAR OS DEVIDOS SALDOS"));
    return;
  }
  QVector<int> pedidos;
  // An order on several neighbouring rows is taken once: 101, 101, 102 gives 101, 102. Only the
  // last number is compared, so a repeat further down is kept. isEmpty is tested first because
  // last() needs an element.
  for (const auto& l : Lista->linhas())
    if (pedidos.isEmpty() || pedidos.last() != l.pedido) pedidos << l.pedido;
  CanPes = 9;
  Executa->setEnabled(false);
  try {
    tracking::refazSaldos(data::DMTab(), pedidos, [this](int pedido) {
      Executa->setText(QString::number(pedido));
      return continua();
    });
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  // Reset before the message, so that the window can be closed again from then on.
  CanPes = 0;
  Mensagem(QStringLiteral("PROCESSO EFETIVADO!!!"));
  Executa->setText(QStringLiteral("Executa Pesquisa"));
  Executa->setEnabled(true);
}

// Refuses to close during a run, whose code still uses this window's members and controls after
// each round of events.
void TRepForDet059::closeEvent(QCloseEvent* e) {
  if (CanPes == 9) {
    e->ignore();
    return;
  }
  app::Form::closeEvent(e);
}

REPPELM_REGISTER_WINDOW(59, TRepForDet059)
