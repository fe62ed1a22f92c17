// New orders, quotes, warranty claims and bonus shipments, and the order
// list, always for the customer under the cursor of the main list.
#include "app/Abertura.h"
#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

void TRepFor001::avisaSemCliente() {
  ui::Dialogs::mensagem(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
}

bool TRepFor001::firmaTemCnpj() {
  reopenQUsu();
  if (m_sessao.firma.toText("CGC") != core::kCnpjVazio) return true;
  ui::Dialogs::mensagem(QStringLiteral("É OBRIGATÓRIO COLOCAR UM CNPJ VÁLIDO NO USUÁRIO DO SISTEMA"));
  app::WindowRegistry::instance().showModal(21);
  return false;
}

std::optional<TRepFor001::ClienteAtual> TRepFor001::clienteParaDocumento() {
  if (!DBGridCli->hasCurrent()) {
    avisaSemCliente();
    return std::nullopt;
  }
  ClienteAtual c;
  c.codigo = currentCustomerCode();
  c.nome = currentCustomerName();
  c.situacao = DBGridCli->currentValue(QStringLiteral("SITUACAO")).toInt();
  // the list may be older than the customer: another workstation may have
  // deleted or blocked him since
  try {
    const auto situacao = app::abertura::situacaoCliente(m_dm->main(), c.codigo);
    if (!situacao) {
      ui::Dialogs::mensagem(QStringLiteral("Este cliente não existe mais (foi eliminado) - a lista foi atualizada"));
      RelocalizaCliente(0);
      return std::nullopt;
    }
    c.situacao = *situacao;
  } catch (const db::Error&) {
    // the list's situation, as the footer shows it
  }
  SitCli = c.situacao;
  m_sessao.CodCliGuarda = c.codigo;
  return c;
}

void TRepFor001::abreDocumento(int numero, const QString& rotulo, const ClienteAtual& c) {
  app::WindowRegistry::instance().showModeless(
      numero, {{QStringLiteral("Label12"), QString(rotulo + c.nome)}, {QStringLiteral("CodCli"), c.codigo}});
}

bool TRepFor001::cancelaPorBloqueio(const ClienteAtual& c, const QString& pergunta) {
  if (c.situacao != 2) return false;
  ui::Dialogs::mensagem(QStringLiteral("ESTE CLIENTE ESTÁ BLOQUEADO"));
  return ui::Dialogs::question(pergunta, ui::Buttons::YesNoCancel) == ui::Answer::Yes;
}

void TRepFor001::IniciaOrcamento() {
  if (restauraSeAberta(4)) return;
  const auto c = clienteParaDocumento();
  if (!c) return;
  // no quote without the firm's company number, even once it was typed in 021
  if (!firmaTemCnpj()) return;
  if (cancelaPorBloqueio(*c, QStringLiteral("Cancela Orçamento?"))) return;
  abreDocumento(4, QStringLiteral("Orçamento: "), *c);
}

void TRepFor001::IniciaPedido() {
  if (restauraSeAberta(37)) return;
  if (!firmaTemCnpj()) return;
  const auto c = clienteParaDocumento();
  if (!c) return;
  if (cancelaPorBloqueio(*c, QStringLiteral("Cancela Pedido?"))) return;
  abreDocumento(37, QStringLiteral("Pedido: "), *c);
}

void TRepFor001::IniciaGarantia() {
  if (restauraSeAberta(67)) return;
  const auto c = clienteParaDocumento();
  if (!c) return;
  PreparaClienteAtual();  // a missing company number is said, and the claim goes on
  abreDocumento(67, QStringLiteral("Garantia: "), *c);
}

void TRepFor001::IniciaBonificacao() {
  if (restauraSeAberta(85)) return;
  const auto c = clienteParaDocumento();
  if (!c) return;
  abreDocumento(85, QStringLiteral("Bonificação: "), *c);
}

void TRepFor001::PedidosDoCliente() {
  if (restauraSeAberta(108)) return;
  const auto c = clienteParaDocumento();
  if (!c) return;
  PreparaClienteAtual();
  app::WindowRegistry::instance().showModeless(
      108, {{QStringLiteral("Pelo001"), 1}, {QStringLiteral("CodCliFil"), c->codigo}});
}
