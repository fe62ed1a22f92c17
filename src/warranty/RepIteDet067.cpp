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

namespace {
data::DataModule& dm() { return *data::DataModule::instance(); }
}  // namespace

TRepForDet067::TRepForDet067(QWidget* parent) : DocumentoForm(warranty::descritorGarantia(), parent) {
  SpeedButton32 = botaoCapa("SpeedButton32", QStringLiteral("TROCAR CLIENTE"));
  SpeedButton29 = botaoCapa("SpeedButton29", QStringLiteral("ELIMINAR GARANTIA"));
  SpeedButton52 = botaoCapa("SpeedButton52", QStringLiteral("SITUAÇÃO DA GARANTIA"));
  connect(SpeedButton32, &QToolButton::clicked, this, &TRepForDet067::TrocaClienteClick);
  connect(SpeedButton29, &QToolButton::clicked, this, &DocumentoForm::EliminaPedidoClick);
  connect(SpeedButton52, &QToolButton::clicked, this, &TRepForDet067::SpeedButton52Click);
  montaSituacao();
}

void TRepForDet067::montaSituacao() {
  // the footer's buttons are styled at 12 points times the window's scale
  auto* painel = new warranty::PainelSituacao(this, AjustarCapa->font().pointSizeF() / 12.0);
  TelSitGar = painel;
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

void TRepForDet067::SpeedButton53Click() { TelSitGar->grava(); }
void TRepForDet067::SpeedButton54Click() { TelSitGar->desfaz(); }
void TRepForDet067::SpeedButton56Click() { TelSitGar->sai(); }

void TRepForDet067::TrocaClienteClick() {
  const int codigo = app::codigoEscolhido(app::abreConsulta(31, {{QStringLiteral("CliPos"), CodCli}}));
  if (codigo == 0) return;
  std::optional<docwindow::ClienteDoc> novo, antigo;
  try {
    novo = docwindow::leCliente(dm().main(), codigo);
    antigo = docwindow::leCliente(dm().main(), CodCli);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  if (!novo) return;
  if (novo->situacao == 1 || novo->situacao == 3) {
    Mensagem(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!"));
    Pedido->setFocus();
    return;
  }
  const QString& rotulo = descritor().rotuloClienteLido;
  setTextoLabel12(docwindow::rotuloCliente(rotulo, *novo));
  const int anterior = CodCli;
  CodCli = codigo;
  // a claim changed and not calculated, or none on the page: the next
  // number is for the new customer
  if (SitPed == docwindow::sitped::Alterado || !pedidoCarregado()) {
    Pedido->clear();
    return;
  }
  if (ui::Dialogs::question(QStringLiteral("VOCE VAI TROCAR O CLIENTE DO Garantia - ABORTA?"),
                            ui::Buttons::YesNoCancel) == ui::Answer::Yes) {
    // aborted: the window stays on the claim's own customer, or later mails
    // and imports would go to one the claim does not have
    CodCli = anterior;
    if (antigo) setTextoLabel12(docwindow::rotuloCliente(rotulo, *antigo));
    Pedido->setFocus();
    return;
  }
  try {
    docwindow::operacoes::trocaCliente(dm(), kind(), numero(), codigo, false);
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    Pedido->setFocus();
    return;
  }
  Mensagem(QStringLiteral("TROCA DE CLIENTE EFETIVADO NA GARANTIA"));
  Pedido->setFocus();
}

REPPELM_REGISTER_WINDOW(67, TRepForDet067)
