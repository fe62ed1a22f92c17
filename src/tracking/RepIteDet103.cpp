/*
 * Looks up the invoices of an order each time the typed text changes and lists them in a grid. The
 * radio group decides whether the text is taken as an order, a purchase order or a block number.
 * The shared tracking helpers do the reading and the drawing, and also serve the buttons that act
 * on the listed orders, so this window keeps no result of its own.
 */
#include "tracking/RepIteDet103.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"

TRepForDet103::TRepForDet103(QWidget* parent)
    : app::Form(103, QStringLiteral("Cons. notas fiscais do pedido - 103"), parent) {
  app::FormBuilder b(this, body(), 2);
  NumPed = b.text("NumPed", QStringLiteral("ACESSE O PEDIDO DIRETO:"), nullptr, 20);
  TipFil = b.radio("TipFil", QStringLiteral("Filtro"),
                   {QStringLiteral("Pedido"), QStringLiteral("Ord.comp."), QStringLiteral("Ped.Rep (num.bloco)")});
  TipFil->setItemIndex(0);
  Lista = new tracking::GradePedidos(body(), "DBGrid1",
                                     {{"NF", QStringLiteral("NF")},
                                      {"DataEntrega", QStringLiteral("Data Fat.")},
                                      {"PEDIDO", QStringLiteral("PEDIDO")},
                                      {"DataPedido", QStringLiteral("DATA PEDIDO")},
                                      {"ValorPedido", QStringLiteral("VL.PEDIDO")},
                                      {"OrdCom", QStringLiteral("OrdCom")},
                                      {"REPRESENTADA", QStringLiteral("REPRESENTADA")},
                                      {"CLIENTE", QStringLiteral("CLIENTE")},
                                      {"CondicaoPagamento", QStringLiteral("CONDIÇÃO DE PAGAMENTO")},
                                      {"DataEntrega", QStringLiteral("DATA ENTREGA")},
                                      {"DesMul", QStringLiteral("DESCONTO MULT.")}});
  b.stretch(Lista->grade());
  auto* botoes = b.buttonRow();
  VerPed = b.button(botoes, "VerPed", QStringLiteral("Ver pedidos"));
  SitCancelado = b.button(botoes, "SitCancelado", QStringLiteral("Sit.Cancelado"));
  CicloPed = b.button(botoes, "CicloPed", QStringLiteral("Ciclo Pedido"));
  // Keeps Enter in the number field from pressing one of these buttons, as its own action is to
  // move to the list.
  for (QPushButton* p : {VerPed, SitCancelado, CicloPed}) p->setAutoDefault(false);
  Cancelamento = new tracking::PainelCancelamento(body());
  b.wide(Cancelamento->painel());
  b.finish();

  // Each keystroke runs a query: typing 123 searches for 1, 12 and 123 in turn.
  connect(NumPed, &QLineEdit::textChanged, this, &TRepForDet103::Pesquisa);
  setEnterAction(NumPed, [this] { Lista->grade()->setFocus(Qt::OtherFocusReason); });
  setEscTarget(Lista->grade(), NumPed);
  connect(TipFil, &ui::RadioGroup::clicked, this, [this] { NumPed->setFocus(Qt::OtherFocusReason); });
  // Comes after the buttons and the cancellation panel are created, because their pointers are
  // handed over here.
  Lista->ligaBotoes(this, VerPed, SitCancelado, Cancelamento, CicloPed);
  finishCreation();
}

void TRepForDet103::FormActivate() { NumPed->setFocus(Qt::OtherFocusReason); }

void TRepForDet103::Pesquisa() {
  // The order must match the radio items set in the constructor, since the item index picks the
  // key.
  const tracking::Chave chaves[] = {tracking::Chave::Pedido, tracking::Chave::OrdemCompra, tracking::Chave::Bloco};
  // With no item chosen the index is -1, which becomes 0 and searches by order number.
  const int i = std::clamp(TipFil->itemIndex(), 0, 2);
  try {
    Lista->mostra(tracking::notasDoPedido(data::DMTab(), chaves[i], NumPed->text().trimmed()), false);
  } catch (const db::Error&) {
    // a text that finds nothing, or a failing read, leaves the list empty
    Lista->limpa();
  }
}

REPPELM_REGISTER_WINDOW(103, TRepForDet103)
