/*
 * Moves customers and orders between salespeople, in two separate runs that share one window.
 * Executa2Click passes what belongs to one salesperson to another, in the places chosen at Op;
 * PelosPedidosClick has a plan drawn up from the last orders and then applies it. Both check the
 * fields, find out how much would change, ask, and write through tools::aoFundo only after a Yes.
 * A refusal or an error on the way ends the run with its button enabled again.
 */
#include "tools/vendedores/RepIteDet148.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "tools/exporta/NoFundo.h"
#include "tools/vendedores/MudancasEmMassa.h"

TRepForDet148::TRepForDet148(QWidget* parent)
    : Form(148, QStringLiteral("Muda vendedor no cadastro de clientes e ou pedidos  - 148"), parent) {
  app::FormBuilder b(this, body());
  m_de = tools::campoCodigo(this, b, "CodigoVendedor", "SpeedButton3", "LV", QStringLiteral("Vendedor (De)"),
                            tools::nomeDoVendedor, tools::consultaVendedor);
  m_para = tools::campoCodigo(this, b, "CodigoVendedorPara", "SpeedButton4", "LVPara", QStringLiteral("Vendedor (Para)"),
                              tools::nomeDoVendedor, tools::consultaVendedor);
  // The public pointers are the very widgets m_de holds. Codes are still asked of the CampoCodigo,
  // which also knows whether the code was accepted.
  CodigoVendedor = m_de.campo;
  LV = m_de.nome;
  CodigoVendedorPara = m_para.campo;
  LVPara = m_para.nome;
  Op = b.radio("Op", QStringLiteral("Opção "),
                {QStringLiteral("Mudar no cadastro de clientes e nos pedidos"),
                 QStringLiteral("Mudar somente no cadastro de cliente"), QStringLiteral("Mudar somente nos pedidos")});
  // Index 1 is the customers' register alone, so the orders are touched only when the user picks
  // another option.
  Op->setItemIndex(1);
  Executa2 = b.button(b.buttonRow(), "Executa2", QStringLiteral("Processa"));

  b.note("L4", QStringLiteral("Processa de acordo com o ultimo pedido"));
  m_qualVai = tools::campoCodigo(this, b, "ParaQualVai", "SpB", "L2", QStringLiteral("Qdo. não existe vendedor para qual vai"),
                                 tools::nomeDoVendedor, tools::consultaVendedor);
  ParaQualVai = m_qualVai.campo;
  L2 = m_qualVai.nome;
  NumAnosDesativa = b.text("NumAnosDesativa", QStringLiteral("Nr. anos que o cliente não faz pedido para desativar"),
                           nullptr, 6);
  PelosPedidos = b.button(b.buttonRow(), "PelosPedidos", QStringLiteral("Processa"));
  b.finish();
  setFocusColours(NumAnosDesativa);
  setEscTarget(CodigoVendedorPara, CodigoVendedor);
  setEscTarget(NumAnosDesativa, ParaQualVai);
  connect(Executa2, &QPushButton::clicked, this, &TRepForDet148::Executa2Click);
  connect(PelosPedidos, &QPushButton::clicked, this, &TRepForDet148::PelosPedidosClick);
  finishCreation();
}

void TRepForDet148::Executa2Click() {
  const int de = m_de.codigo(), para = m_para.codigo();
  // The index is cast straight to Onde, so the order of the options given to b.radio has to follow
  // the enum's values. Moving a line there would change which tables are written.
  const auto onde = static_cast<tools::massa::Onde>(Op->itemIndex());
  // a code typed that names nothing is a slip: nothing runs on it
  if (!m_de.aceito() || !m_para.aceito()) return;
  // the customers and orders go to a salesperson who exists: there is no
  // salesperson 0 to move them to
  if (para == 0) {
    Mensagem(QStringLiteral("ESCOLHA O VENDEDOR (PARA): NÃO HÁ VENDEDOR 0 - NADA FOI MUDADO"));
    CodigoVendedorPara->setFocus();
    return;
  }
  // Only Para is refused as 0; a De of 0 goes on to the count like another code.
  if (de == para) {
    Mensagem(QStringLiteral("O VENDEDOR (DE) E O VENDEDOR (PARA) SÃO O MESMO - NADA FOI MUDADO"));
    CodigoVendedorPara->setFocus();
    return;
  }
  tools::massa::Transferencia n;
  // Counted before asking, so that the question can show real figures. A database error here ends
  // the run with nothing written.
  try {
    n = tools::massa::contaTransferencia(data::DMTab().main(), de, onde);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  if (n.clientes + n.pedidos == 0) {
    Mensagem(QStringLiteral("NENHUM CLIENTE OU PEDIDO DO VENDEDOR %1 - NADA FOI MUDADO").arg(de));
    CodigoVendedor->setFocus();
    return;
  }
  // Built once, so the question and the closing message show the same counted figures, such as "12
  // cliente(s) e 30 pedido(s)".
  const QString quanto = QStringLiteral("%1 cliente(s) e %2 pedido(s)").arg(n.clientes).arg(n.pedidos);
  if (ui::Dialogs::question(QStringLiteral("Passa do vendedor %1 para o vendedor %2: %3. Confirma?").arg(de).arg(para).arg(quanto)) !=
      ui::Answer::Yes)
    return;
  // Disabled while the work runs, so a second click cannot start the same transfer again.
  Executa2->setEnabled(false);
  const auto erro = tools::aoFundo(this, [=](data::DataModule& dm) { tools::massa::transfere(dm, de, para, onde); });
  Executa2->setEnabled(true);
  Mensagem(erro ? *erro
                : QStringLiteral("PROCESSO EFETIVADO!! %1 passaram do vendedor %2 para o vendedor %3.").arg(quanto).arg(de).arg(para));
}

void TRepForDet148::PelosPedidosClick() {
  const int fallback = ParaQualVai->text().toInt();
  // toInt gives 0 for a blank field and for text that is no number, such as "2a", so the single
  // test against 0 covers these as well as a typed 0.
  const int anos = NumAnosDesativa->text().trimmed().toInt();
  if (anos == 0) {
    Mensagem(QStringLiteral("VC DEVE INFORMAR O NUMERO DE ANOS QUE O CLIENTE NÃO COMPRA PRA DESATIVAR"));
    NumAnosDesativa->setFocus();
    return;
  }
  PelosPedidos->setEnabled(false);
  tools::massa::PlanoUltimoPedido plano;
  // This step only fills the plan. The lambda writes to the local plano by reference and the code
  // below reads it at once, so it relies on aoFundo coming back after the work has ended.
  auto erro = tools::aoFundo(this, [&](data::DataModule& dm) {
    plano = tools::massa::planoUltimoPedido(dm, fallback, anos, QDate::currentDate());
  });
  if (!erro) {
    const QString pergunta =
        QStringLiteral("%1 cliente(s) mudam: %2 de vendedor, %3 passam a desativados, %4 voltam a ativos e %5 "
                       "bloqueado(s) ou em potencial mudam de situação. Confirma?")
            .arg(plano.mudancas.size())
            .arg(plano.mudamVendedor)
            .arg(plano.desativados)
            .arg(plano.reativados)
            .arg(plano.bloqueadosOuPotenciais);
    // This way out skips the common end of the method, so it has to enable the button itself.
    if (ui::Dialogs::question(pergunta) != ui::Answer::Yes) {
      PelosPedidos->setEnabled(true);
      return;
    }
    // Applies the same plan whose figures were confirmed, without working it out again. The result
    // goes into the same erro, so one message at the end serves a failure of either step.
    erro = tools::aoFundo(this, [&](data::DataModule& dm) { tools::massa::aplica(dm, plano); });
  }
  PelosPedidos->setEnabled(true);
  Mensagem(erro ? *erro : QStringLiteral("PROCESSO EFETIVADO!!"));
}

// The same number the constructor gives to Form.
REPPELM_REGISTER_WINDOW(148, TRepForDet148)
