/*
 * Compares the prices of a document, an order or a quote, with those of one order picked from the
 * customer's list. CodCli, CodRep, Pedido and PorOrc have to be set before the window is
 * activated: FormActivate builds the labels and the list from them, and ComparaClick uses them
 * again. No flag limits the loading to the first activation, so each activation reads names and
 * list anew.
 */
#include "dispatch/RepIteDet172.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "dispatch/Bordero.h"
#include "dispatch/Ciclos.h"
#include "dispatch/Comparativo.h"
#include "platform/ui/Dialogs.h"
#include "tracking/ColunasPedidos.h"
#include "platform/ui/ReportPreview.h"

TRepForDet172::TRepForDet172(QWidget* parent)
    : app::Form(172, QStringLiteral("Comparativo de preços entre pedidos - 172"), parent) {
  app::FormBuilder b(this, body(), 1);
  // The members hold no label yet, so the loop goes through their addresses to assign them; the
  // order in the braces is the order in which the labels are added.
  for (QLabel** l : {&LbNomCli, &LBNomRep, &LBPedCom}) {
    *l = new QLabel(body());
    b.wide(*l);
  }
  LbNomCli->setObjectName(QStringLiteral("LbNomCli"));
  LBNomRep->setObjectName(QStringLiteral("LBNomRep"));
  LBPedCom->setObjectName(QStringLiteral("LBPedCom"));
  Lista = new tracking::GradePedidos(body(), "DBGrid1", tracking::colunasPedidosDoCliente());
  Lista->grade()->setToolTip(QStringLiteral("Selecione o pedido para comparar os preçõs ( apenas um de cada vez)"));
  b.stretch(Lista->grade());
  auto* botoes = b.buttonRow();
  Compara = b.button(botoes, "Compara", QStringLiteral("Compara com o pedido selecionado"));
  VerPed = b.button(botoes, "VerPed", QStringLiteral("Ver pedidos"));
  CicloPed = b.button(botoes, "CicloPed", QStringLiteral("Ciclo Pedido"));
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);
  b.finish();

  // This window has no buttons to mark or unmark all rows, hence the two nulls.
  Lista->ligaMarcas(nullptr, nullptr);
  Lista->ligaBotoes(this, VerPed, nullptr, nullptr, nullptr);
  setEnterAction(Lista->grade(), [this] { VerPed->click(); });
  connect(CicloPed, &QPushButton::clicked, this, [this] {
    if (const auto* l = Lista->linhaAtual()) tracking::abreCicloPedido(l->pedido);
    // The list is read again after the cycle call, as the order may have changed there. l ends
    // with the if above, so nothing uses the old row after the refill.
    MontaListaComparativo();
  });
  connect(Compara, &QPushButton::clicked, this, &TRepForDet172::ComparaClick);
  finishCreation();
}

void TRepForDet172::FormActivate() {
  try {
    auto& dm = data::DMTab();
    const auto n = dispatch::nomes(dm, CodRep, CodCli);
    LbNomCli->setText(n.cliente);
    LBNomRep->setText(n.representada);
  } catch (const db::Error&) {
  }
  // The same number can be a quote or an order, and PorOrc tells which: for Pedido 120 the label
  // reads "ORÇAMENTO ATUAL: 120" when PorOrc is 9 and "Pedido ATUAL: 120" otherwise.
  LBPedCom->setText((PorOrc == 9 ? QStringLiteral("ORÇAMENTO ATUAL: ") : QStringLiteral("Pedido ATUAL: ")) +
                    QString::number(Pedido));
  MontaListaComparativo();
}

void TRepForDet172::MontaListaComparativo() {
  try {
    Lista->mostra(dispatch::pedidosParaComparar(data::DMTab(), CodCli, CodRep, Pedido));
  } catch (const db::Error& e) {
    // Emptied on failure so that rows of an earlier load aren't taken for the current document's.
    Lista->limpa();
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

// Works on the current row, not on the marked ones, so one order is compared at a time. The price
// pairs are read first, then laid out as a report and previewed.
void TRepForDet172::ComparaClick() {
  const auto* l = Lista->linhaAtual();
  if (!l) return;
  try {
    auto& dm = data::DMTab();
    // orc goes to both the price lookup and the title, so the two agree on what kind of document
    // Pedido is.
    const bool orc = PorOrc == 9;
    const auto pares = dispatch::comparaPrecos(dm, Pedido, orc, l->pedido);
    auto r = dispatch::relatorioComparativo(pares, dispatch::nomeDaFirma(dm, data::Session::current()),
                                            dispatch::tituloComparativo(Pedido, orc, l->pedido));
    QString erro;
    if (!ui::showPreview(*r, this, &erro) && !erro.isEmpty()) ui::Dialogs::messageBox(erro, ui::Icon::Error);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

REPPELM_REGISTER_WINDOW(172, TRepForDet172)
