/*
 * Puts a situation panel and a hand-back button on the shared document query, built here with the
 * warranty descriptor. Both clicks work on the row under the cursor and stop with a message when
 * there is none. A situation changed in the panel comes back through a callback into the list
 * rows. A chosen claim leaves through PedTra and, unless the claim window asked, through the
 * session too.
 */
#include "warranty/consulta/RepIteDet069.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "platform/ui/Make.h"
#include "warranty/PainelSituacao.h"
#include "warranty/consulta/Consulta.h"

TRepForDet069::TRepForDet069(QWidget* parent) : JanelaConsulta(warranty::consulta::descritor(), parent) {
  SpeedButton1 = ui::pushButton(this, "SpeedButton1", QStringLiteral("Situação da garantia"));
  SpeedButton1->setAutoDefault(false);
  // added after the window was styled: the type of its neighbours
  SpeedButton1->setFont(SpeedButton4->font());
  linhaBotoes->insertWidget(0, SpeedButton1);
  SElParPed->hide();
  // the list's buttons are styled at 13 points times the window's scale
  TelSitGar = new warranty::PainelSituacao(this, SpeedButton4->font().pointSizeF() / 13.0);
  TelSitGar->aoMudar = [this](int pedido, int situacao) {
    // Does not stop at the first match: if several rows carry the claim's number, all of them take
    // the new situation.
    for (int row = 0; row < lista().size(); ++row)
      if (lista()[row].pedido == pedido) defineSituacao(row, situacao);
  };
  TelSitGar->aoSair = [this] { DBGrid1->setFocus(Qt::OtherFocusReason); };
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet069::SpeedButton1Click);
}

void TRepForDet069::setRetornaCapa(int v) {
  m_retornaCapa = v;
  SElParPed->setVisible(v != 0);
}

void TRepForDet069::SpeedButton1Click() {
  const int row = linhaAtual();
  if (row < 0) {
    Mensagem(QStringLiteral("GARANTIA NÃO SELECIONADA!!"));
    return;
  }
  TelSitGar->abre(lista()[row].pedido, DBGrid1);
}

void TRepForDet069::SElParPedClick() {
  const int row = linhaAtual();
  if (row < 0) {
    Mensagem(QStringLiteral("GARANTIA NÃO SELECIONADA!!"));
    DBGrid1->setFocus(Qt::OtherFocusReason);
    return;
  }
  const reports::consulta::Linha& l = lista()[row];
  PedTra = l.pedido;
  // the claim window that asked reads the number back: no second one
  if (!m_retornaCapa && data::Session::installed()) {
    // A row without a customer code leaves the customer query as it stands; GarTra is set either
    // way.
    if (!l.codCli.isNull()) data::DMTab().setQCliCustomer(l.codCli.toInt());
    data::Session::current().GarTra = l.pedido;
  }
  close();
}

REPPELM_REGISTER_WINDOW(69, TRepForDet069)
