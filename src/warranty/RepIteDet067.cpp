/*
 * Sets up the shared document window for warranty claims and adds three header buttons: change of
 * customer, deletion and situation. The first two go straight to handlers of DocumentoForm; the
 * third opens the situation panel, which does its own reading and saving.
 */
#include "warranty/RepIteDet067.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "docwindow/Capa.h"
#include "docwindow/Operacoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "warranty/Descritor.h"
#include "warranty/PainelSituacao.h"
#include "warranty/Situacao.h"

TRepForDet067::TRepForDet067(QWidget* parent) : DocumentoForm(warranty::descritorGarantia(), parent) {
  SpeedButton32 = botaoCapa("SpeedButton32", QStringLiteral("TROCAR CLIENTE"));
  SpeedButton29 = botaoCapa("SpeedButton29", QStringLiteral("ELIMINAR GARANTIA"));
  SpeedButton52 = botaoCapa("SpeedButton52", QStringLiteral("SITUAÇÃO DA GARANTIA"));
  connect(SpeedButton32, &QToolButton::clicked, this, &DocumentoForm::TrocaClienteClick);
  connect(SpeedButton29, &QToolButton::clicked, this, &DocumentoForm::EliminaPedidoClick);
  connect(SpeedButton52, &QToolButton::clicked, this, &TRepForDet067::SpeedButton52Click);
  montaSituacao();
}

void TRepForDet067::montaSituacao() {
  // the footer's buttons are styled at 12 points times the window's scale
  auto* painel = new warranty::PainelSituacao(this, AjustarCapa->font().pointSizeF() / 12.0);
  TelSitGar = painel;
  // Second names for the panel's own widgets, valid as long as the panel exists.
  SIT = painel->SIT;
  DATAEFETIVACAO = painel->DATAEFETIVACAO;
  Descricao = painel->Descricao;
  SpeedButton53 = painel->SpeedButton53;
  SpeedButton54 = painel->SpeedButton54;
  SpeedButton56 = painel->SpeedButton56;
  painel->aoSair = [this] { Pedido->setFocus(); };
}

void TRepForDet067::SpeedButton52Click() {
  if (numero() == 0) {
    Mensagem(descritor().textos.nadaParaVisualizar);
    return;
  }
  // below the number field: the tabs and the claim's number stay in sight
  const QPoint abaixo = Pedido->mapTo(TabSheet1, QPoint(0, Pedido->height() + 8));
  TelSitGar->abre(numero(), TabSheet1, QPoint(0, abaixo.y()));
}

// The panel already connects its buttons to these same methods; connecting these slots as well
// would run each action twice.
void TRepForDet067::SpeedButton53Click() { TelSitGar->grava(); }
void TRepForDet067::SpeedButton54Click() { TelSitGar->desfaz(); }
void TRepForDet067::SpeedButton56Click() { TelSitGar->sai(); }

REPPELM_REGISTER_WINDOW(67, TRepForDet067)
