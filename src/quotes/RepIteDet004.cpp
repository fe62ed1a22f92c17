/*
 * Adds to the shared document window what a quote has of its own: turning it into an order,
 * copying it, deleting it and choosing whether the manufacturer is mailed too. The handlers first
 * check that a quote is open, then hand the database work to the quotes or docwindow routines and
 * show any error text they throw. Cond, SitPed and Par carry the window's state between them.
 * Conversion and copying also refuse a quote with uncalculated changes, and a successful
 * conversion passes the new order's number to the session before closing.
 */
#include "quotes/RepIteDet004.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/Session.h"
#include "documents/DocumentTables.h"
#include "docwindow/Capa.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "quotes/Descritor.h"
#include "quotes/Operacoes.h"

namespace {
// The DataModule must exist before any handler here runs, since the pointer is dereferenced
// directly.
data::DataModule& dm() { return *data::DataModule::instance(); }
}  // namespace

TRepForDet004::TRepForDet004(QWidget* parent) : DocumentoForm(quotes::descritorOrcamento(), parent) {
  CicloPed = botaoCapa("CicloPed", QStringLiteral("TRANSFORMA EM PEDIDO"));
  SpeedButton33 = botaoCapa("SpeedButton33", QStringLiteral("COPIAR O ORÇAMENTO"));
  EliminaOrc = botaoCapa("EliminaOrc", QStringLiteral("ELIMINA ORÇAM."));
  TrocaCli = botaoCapa("TrocaCli", QStringLiteral("TROCAR CLIENTE"));
  CancelaOrc = botaoCapa("CancelaOrc", QStringLiteral("CANCELAR ORÇAMENTO"));
  connect(TrocaCli, &QToolButton::clicked, this, &DocumentoForm::TrocaClienteClick);
  connect(CancelaOrc, &QToolButton::clicked, this, &DocumentoForm::AbrePainelCancelamento);
  connect(CicloPed, &QToolButton::clicked, this, &TRepForDet004::CicloPedClick);
  connect(SpeedButton33, &QToolButton::clicked, this, &TRepForDet004::SpeedButton33Click);
  connect(EliminaOrc, &QToolButton::clicked, this, &TRepForDet004::EliminaClick);
  Enviar = ui::checkBox(TelaRodaPe, "Enviar", QStringLiteral("Enviar para a representada"));
  // Inserting at count() - 1 puts the check box just before the layout's last item. In an empty
  // layout the index is -1, which Qt takes as the end.
  if (auto* rodape = qobject_cast<QBoxLayout*>(TelaRodaPe->layout())) rodape->insertWidget(rodape->count() - 1, Enviar);
  // clicked fires only on a user's action, so the setChecked in FormActivate does not write the
  // setting back.
  connect(Enviar, &QCheckBox::clicked, this, &TRepForDet004::EnviarClick);
}

void TRepForDet004::FormActivate() {
  DocumentoForm::FormActivate();
  // Set again at each activation; any character other than 'S' at position 40 leaves the box
  // unchecked.
  Enviar->setChecked(documents::settingAt(Par, 40) == QLatin1Char('S'));
}

void TRepForDet004::EnviarClick() {
  auto& s = data::Session::current();
  try {
    // The whole string is replaced by the one written, not just position 40. If the write throws,
    // neither Par nor the session's copy changes.
    Par = quotes::gravaEnvioRepresentada(dm().local(), s.CodUS, Par, Enviar->isChecked());
    s.Par = Par;  // the mailing reads the session's
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
}

// A number alone is not enough: the document must not be a new one, and the manufacturer must be
// filled in too.
bool TRepForDet004::orcamentoAberto() const {
  return Cond != docwindow::cond::Nova && !Pedido->text().trimmed().isEmpty() && !CodigoFornecedor->text().trimmed().isEmpty();
}

void TRepForDet004::CicloPedClick() {
  if (!orcamentoAberto()) {
    Mensagem(QStringLiteral("NÃO HÁ ORÇAMENTO PARA TRANSFORMAR EM PEDIDO!!!!"));
    return;
  }
  // The order takes its values from the stored quote; only the customer and the observation come
  // from the page. A quote with uncalculated changes is therefore refused.
  if (SitPed == docwindow::sitped::Alterado) {
    Mensagem(QStringLiteral("ORÇAMENTOO NÃO FOI CALCULADO"));
    return;
  }
  int pedido = 0;
  try {
    pedido = quotes::transformaEmPedido(dm(), numero(), CodCli, ObsPed->toPlainText());
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    return;
  }
  Mensagem(QStringLiteral("Orçamento transformado em pedido: %1").arg(pedido));
  PedidoGerado = pedido;
  // the main window opens the order entry on it when it is active again
  if (data::Session::installed()) {
    data::Session& s = data::Session::current();
    s.OrcTra = 0;
    s.PedTra = pedido;
  }
  // Reached only after success; each earlier failure returns with the quote still on screen.
  close();
}

void TRepForDet004::SpeedButton33Click() {
  if (!orcamentoAberto()) {
    Mensagem(QStringLiteral("NÃO HÁ ORÇAMENTO PARA VISUALIZAR!!!!"));
    return;
  }
  if (SitPed == docwindow::sitped::Alterado) {
    Mensagem(QStringLiteral("ORÇAMENTO NÃO FOI CALCULADO"));
    return;
  }
  // Kept before the lookup opens, so the copy is made from the quote that was open when the button
  // was pressed.
  const int origem = numero();
  // no customer chosen (Esc in the lookup): no copy
  const int cliente = app::codigoEscolhido(
      app::abreConsulta(31, {{QStringLiteral("CliPos"), CodCli}, {QStringLiteral("ConAti"), 1}}), 0);
  if (cliente == 0) {
    Pedido->setFocus();
    return;
  }
  std::optional<docwindow::ClienteDoc> cli;
  try {
    cli = docwindow::leCliente(dm().main(), cliente);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  // A customer that cannot be found is refused like one in situation 1 or 3. Testing !cli first
  // keeps the optional from being read while empty.
  if (!cli || cli->situacao == 1 || cli->situacao == 3) {
    Mensagem(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!"));
    Pedido->setFocus();
    return;
  }
  docwindow::operacoes::Copia c;
  try {
    c = docwindow::operacoes::copiaPedido(dm(), kind(), origem, quotes::opcoesCopia(cliente, ObsPed->toPlainText()));
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    return;
  }
  // the copy on the pages as it is stored, in place of the quote
  mostraCopia(c.pedido);
  Mensagem(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!"));
  Pedido->setFocus();
}

// Unlike conversion and copying, this does not look at SitPed: uncalculated changes do not matter
// for a quote about to go.
void TRepForDet004::EliminaClick() {
  if (!orcamentoAberto()) {
    Mensagem(QStringLiteral("NÃO HÁ PEDIDO PARA ELIMINAR!!!!"));
    return;
  }
  QString pergunta;
  try {
    pergunta = docwindow::operacoes::perguntaEliminacao(dm(), kind(), numero());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    Pedido->setFocus();
    return;
  }
  // Only an explicit Yes deletes; No and Cancel both leave the quote as it is.
  if (ui::Dialogs::question(pergunta, ui::Buttons::YesNoCancel) != ui::Answer::Yes) {
    Pedido->setFocus();
    return;
  }
  try {
    // The last argument removes every discount row of this number, so that a later quote reusing
    // the number does not inherit them.
    docwindow::operacoes::eliminaPedido(dm(), kind(), numero(), quotes::kEliminaTodosOsDescontos);
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    Pedido->setFocus();
    return;
  }
  Mensagem(QStringLiteral("Pedido eliminado!!!!!"));
  // The quote may have been marked as altered. Its pending changes went with it, so the mark is
  // reset before the window returns to the cover page.
  SitPed = docwindow::sitped::EmDia;
  VaiParaCapa();
  Pedido->setFocus();
  // nothing of the deleted quote stays: the number field starts a new one
  Pedido->clear();
  // With Cond at Nova, orcamentoAberto() is false, so the quote buttons refuse to act on the
  // number just deleted.
  Cond = docwindow::cond::Nova;
  SenCapa = 0;
  novoDocumento();
}

// The number matches janela in the quote's descriptor.
REPPELM_REGISTER_WINDOW(4, TRepForDet004)
