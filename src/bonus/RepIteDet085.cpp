/*
 * Gives the shared document window the bonus descriptor and takes over its mailing buttons. Both
 * lead to one routine, which checks the window's state and then passes the document number to the
 * mailing module.
 */
#include "bonus/RepIteDet085.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "app/WindowRegistry.h"
#include "bonus/Descritor.h"
#include "data/Session.h"
#include "mail/BonificacaoEmail.h"
#include "platform/ui/Make.h"

TRepForDet085::TRepForDet085(QWidget* parent) : DocumentoForm(bonus::descritorBonificacao(), parent) {
  // the bonus is mailed by its own routine, to either addressee
  disconnect(EnviaEmail, &QToolButton::clicked, this, nullptr);
  // The disconnect above drops the slots of this window already tied to the button, so a click
  // runs only this lambda.
  connect(EnviaEmail, &QToolButton::clicked, this, [this] { EnviaBonificacaoEmail(0); });
  connect(SpeedButton35, &QToolButton::clicked, this, [this] { EnviaBonificacaoEmail(1); });
}

void TRepForDet085::EnviaBonificacaoEmail(int ParaEmp) {
  // an uncalculated bonus is refused first, even when none is loaded
  if (SitPed == docwindow::sitped::Alterado) {
    Mensagem(QStringLiteral("BONIFICAÇÃO NÃO FOI CALCULADO"));
    return;
  }
  // Fields holding only spaces count as blank because of the trim.
  if (Cond == docwindow::cond::Nova || Pedido->text().trimmed().isEmpty() ||
      CodigoFornecedor->text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("BONIFICAÇÃO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO"));
    return;
  }
  // The user code is 0 when no session is installed.
  const int codUsu = data::Session::installed() ? data::Session::current().CodUsu : 0;
  mail::bonificacao::envia(*data::DataModule::instance(), numero(), TipRel->currentIndex(),
                           ParaEmp == 1 ? mail::bonificacao::Destino::Representada : mail::bonificacao::Destino::Cliente,
                           codUsu);
}

REPPELM_REGISTER_WINDOW(85, TRepForDet085)
