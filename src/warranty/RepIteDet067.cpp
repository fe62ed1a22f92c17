#include "warranty/RepIteDet067.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "docwindow/Capa.h"
#include "docwindow/Operacoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "warranty/Descritor.h"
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
  auto* painel = new ui::Panel(this, QStringLiteral("TelSitGar"));
  TelSitGar = painel;
  auto* v = new QVBoxLayout(painel);
  v->addWidget(ui::label(painel, "LTelSitGar", QStringLiteral("Situacção da garantia")));
  QWidget* area = app::FormBuilder::area(painel, "PainelSitGar");
  app::FormBuilder b(this, area);
  SIT = b.radio("SIT", QStringLiteral("Situação"), {QStringLiteral("Atendida"), QStringLiteral("Não atendida")});
  DATAEFETIVACAO = b.date("DATAEFETIVACAO", QStringLiteral("Data da efetivação"));
  Descricao = b.text("Descricao", QStringLiteral("Descrição"), nullptr, 80);
  QHBoxLayout* botoes = b.buttonRow();
  SpeedButton53 = b.button(botoes, "SpeedButton53", QStringLiteral("GRAVA"));
  SpeedButton54 = b.button(botoes, "SpeedButton54", QStringLiteral("Desfazer"));
  SpeedButton56 = b.button(botoes, "SpeedButton56", QStringLiteral("SAIR"));
  b.finish();
  v->addWidget(area);
  painel->hide();
  connect(SpeedButton53, &QPushButton::clicked, this, &TRepForDet067::SpeedButton53Click);
  connect(SpeedButton54, &QPushButton::clicked, this, &TRepForDet067::SpeedButton54Click);
  connect(SpeedButton56, &QPushButton::clicked, this, &TRepForDet067::SpeedButton56Click);
}

void TRepForDet067::SpeedButton52Click() {
  if (numero() == 0) {
    Mensagem(descritor().textos.nadaParaVisualizar);
    return;
  }
  std::optional<warranty::Situacao> s;
  try {
    s = warranty::leSituacao(dm(), numero());
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  SIT->setItemIndex(s ? s->situacao : warranty::Atendida);
  DATAEFETIVACAO->setDate(s && s->data.isValid() ? s->data : QDate::currentDate());
  Descricao->setText(s ? s->descricao : QString());
  TelSitGar->adjustSize();
  TelSitGar->move(Tela1->mapTo(this, QPoint(0, 0)));
  TelSitGar->raise();
  TelSitGar->show();
  Descricao->setFocus();
}

void TRepForDet067::SpeedButton53Click() {
  warranty::Situacao s;
  s.situacao = SIT->itemIndex() < 0 ? warranty::Atendida : SIT->itemIndex();
  s.descricao = Descricao->text();
  s.data = DATAEFETIVACAO->date();
  try {
    warranty::gravaSituacao(dm(), numero(), s);
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    DATAEFETIVACAO->setFocus();
    return;
  }
  SpeedButton56Click();
}

void TRepForDet067::SpeedButton54Click() {
  bool havia = false;
  try {
    havia = warranty::desfazSituacao(dm(), numero());
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  if (!havia) {
    Mensagem(QStringLiteral("NÃO HÁ REGISTRO GRAVADO!"));
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído!"));
  SpeedButton56Click();
}

void TRepForDet067::SpeedButton56Click() {
  TelSitGar->hide();
  Pedido->setFocus();
}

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
