/*
 * Edits the mail account of one user. Activation reads the stored row into the fields and keeps a
 * copy of the settings as loaded, plus the stored password, which stays out of the password field.
 * Leaving the address field fills host, port and security when no port is set yet. A save checks
 * the port, turns the fields back into settings and hands them over with the loaded copy, so that
 * a change made meanwhile shows up; after a success everything is read again and becomes the new
 * copy.
 */
#include "mail/RepIteDet066.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "mail/Configuracao.h"
#include "mail/SenhaEmail.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"

TRepForDet066::TRepForDet066(QWidget* parent) : app::Form(66, QStringLiteral("Configuração do email - 066"), parent) {
  app::FormBuilder b(this, app::FormBuilder::area(body()));
  Email = b.text("Email", QStringLiteral("Email"), nullptr, 100, ui::TextCase::Lower);
  Porta = b.digits("Porta", QStringLiteral("Porta"), 5);
  NomRem = b.text("NomRem", QStringLiteral("Nome remetente (No recebimento)"), nullptr, 100, ui::TextCase::AsTyped);
  Smtp = b.text("Smtp", QStringLiteral("SMTP (HOST)"), nullptr, 100, ui::TextCase::Lower);
  Senha = ui::passwordEdit(nullptr, "Senha", 30, ui::TextCase::AsTyped);
  ui::setWidthInChars(Senha, 30);
  b.field(QStringLiteral("Senha"), Senha);
  SemSenha = b.check("SemSenha", QStringLiteral("Sem senha (o servidor não pede senha)"));
  ReqAut = b.check("ReqAut", QStringLiteral("Requer autenticação segura"));
  ReqCon = b.check("ReqCon", QStringLiteral("Requer conexão segura"));
  TipoEmail = b.combo("TipoEmail", QStringLiteral("Servidor"),
                      {QStringLiteral("GMAIL"), QStringLiteral("HOTMAIL"), QStringLiteral("YAHOO"), QStringLiteral("PRÓPRIO")});
  // No provider until a row or a preset gives one; daTela passes this -1 on as it is.
  TipoEmail->setCurrentIndex(-1);
  auto* botoes = b.buttonRow();
  Grava = b.button(botoes, "Grava", QStringLiteral("GRAVA"));
  SpeedButton7 = b.button(botoes, "SpeedButton7", QStringLiteral("RETORNA / ENVIA EMAIL"));
  b.finish();
  encadeia({Email, Porta, NomRem, Smtp, Senha, SemSenha});
  // the saved password is taken away only by ticking the box: an empty
  // field keeps it
  connect(SemSenha, &QCheckBox::toggled, this, [this](bool sem) {
    // Text typed before the tick is dropped, but m_senhaGuardada is left alone: unticking before a
    // save brings the stored password back into force.
    if (sem) Senha->clear();
    Senha->setEnabled(!sem);
    mostraSenha();
  });

  connect(Grava, &QPushButton::clicked, this, &TRepForDet066::GravaClick);
  connect(SpeedButton7, &QPushButton::clicked, this, &QWidget::close);
  setExitCheck(Email, [this] {
    EmailExit();
    return true;
  });
  finishCreation();
}

void TRepForDet066::FormActivate() {
  // Has to come first: besides its result, carrega sets the m_senhaIlegivel tested further down.
  const bool existe = carrega();
  Email->setFocus(Qt::OtherFocusReason);
  if (!existe) Mensagem(QStringLiteral("VAMOS CONFIGURAR O EMAIL"));
  // said over the window, once it is on the screen
  if (m_senhaIlegivel)
    QTimer::singleShot(0, this, [this] {
      Mensagem(QStringLiteral("A SENHA DO EMAIL GRAVADA NÃO PÔDE SER LIDA ") + mail::senha::ondeNaoFoiLida() +
               QStringLiteral(": DIGITE A SENHA DE NOVO E GRAVE"));
      Senha->setFocus(Qt::OtherFocusReason);
    });
}

bool TRepForDet066::carrega() {
  // Only the name to look up; when a row is found, the name that row carries replaces it, and a
  // save goes under that one.
  UsuEma = mail::usuarioDoEmail(data::Session::current().NomUsu);
  // Reset before the read, so a failed read or a missing row leaves Cond at 0 and no loaded copy
  // for a save to compare with.
  Cond = 0;
  m_lida.reset();
  std::optional<mail::ConfEmail> c;
  data::Row linha;
  try {
    c = mail::leConfiguracao(data::DMTab().main(), UsuEma, &linha);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  if (c) {
    Cond = 1;
    UsuEma = c->usuario;
    Email->setText(c->email);
    // A port of 0 or less is shown as an empty field, which is also the condition for EmailExit to
    // apply its presets.
    Porta->setText(c->porta > 0 ? QString::number(c->porta) : QString());
    NomRem->setText(c->nomeRemetente);
    Smtp->setText(c->smtp);
    ReqAut->setChecked(c->requerAutenticacao == 1);
    ReqCon->setChecked(c->conexaoSegura == 1);
    // A number outside the list becomes no choice: with four entries, 0 to 3 are kept and 4 gives
    // -1.
    TipoEmail->setCurrentIndex(c->servidor >= 0 && c->servidor < TipoEmail->count() ? c->servidor : -1);
    // These two are set before the box and before daTela: toggling the box runs mostraSenha, which
    // reads them, and daTela builds the loaded copy from them.
    m_senhaGuardada = c->senha;
    m_senhaIlegivel = c->senhaIlegivel;
    // An unreadable password must not pass for none: with the box ticked, daTela would empty the
    // password on the next save.
    SemSenha->setChecked(c->senha.isEmpty() && !c->senhaIlegivel);
    Senha->clear();
    // what a save writes is what the user changed since
    m_lida = mail::ConfCarregada{linha, daTela(c->porta)};
  }
  mostraSenha();
  return c.has_value();
}

// The port is an argument because the callers have it as a number already: carrega from the row,
// GravaClick from its check.
mail::ConfEmail TRepForDet066::daTela(int porta) const {
  mail::ConfEmail c;
  c.usuario = UsuEma;
  c.porta = porta;
  c.nomeRemetente = NomRem->text();
  c.email = Email->text().trimmed();
  c.requerAutenticacao = ReqAut->isChecked() ? 1 : 0;
  c.conexaoSegura = ReqCon->isChecked() ? 1 : 0;
  c.smtp = Smtp->text().trimmed();
  c.servidor = TipoEmail->currentIndex();
  // Three outcomes: the ticked box gives an empty password, typed text replaces the stored one and
  // drops the unreadable mark, and an empty field hands back the stored one together with its
  // mark.
  if (SemSenha->isChecked()) {
    c.senha.clear();
  } else {
    c.senha = Senha->text().isEmpty() ? m_senhaGuardada : Senha->text();
    c.senhaIlegivel = m_senhaIlegivel && Senha->text().isEmpty();
  }
  return c;
}

void TRepForDet066::EmailExit() {
  // TipEma follows the address at each exit, even when the presets below are skipped.
  const mail::Predefinicao p = mail::predefinicao(Email->text());
  TipEma = p.tipEma;
  // a configured account keeps its values
  if (!Porta->text().trimmed().isEmpty()) return;
  Porta->setText(p.porta);
  // A preset without a host leaves Smtp as typed; the other fields are overwritten.
  if (!p.smtp.isEmpty()) Smtp->setText(p.smtp);
  ReqAut->setChecked(p.requerAutenticacao);
  ReqCon->setChecked(p.conexaoSegura);
  TipoEmail->setCurrentIndex(p.servidor);
}

bool TRepForDet066::GravaClick() {
  bool ok = false;
  const int porta = Porta->text().trimmed().toInt(&ok);
  // Empty or non-numeric text leaves ok false. Of the numbers, 1 to 65535 pass, so 0 and 65536 are
  // refused.
  if (!ok || porta <= 0 || porta > 65535) {
    ui::Dialogs::messageBox(QStringLiteral("'%1' não é uma porta válida").arg(Porta->text()), ui::Icon::Error);
    Porta->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const mail::ConfEmail c = daTela(porta);
  data::SaveOutcome o;
  try {
    o = mail::gravaConfiguracao(data::DMTab().main(), c, m_lida);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  } catch (const mail::senha::SemChave& e) {
    ui::Dialogs::messageBox(e.texto(), ui::Icon::Error);
    return false;
  }
  // The reload replaces the user's edits and renews m_lida, so the next "GRAVA" compares with the
  // row as it is now.
  if (o == data::SaveOutcome::ChangedMeanwhile) {
    // the settings as stored are on screen while the message says so
    carrega();
    Mensagem(mail::kConfiguracaoAlterada);
    return false;
  }
  if (o == data::SaveOutcome::Gone) {
    // The fields keep what was typed. With Cond back at 0 and no loaded copy, another successful
    // "GRAVA" is announced as an inclusion.
    Cond = 0;
    m_lida.reset();
    Mensagem(mail::kConfiguracaoExcluida);
    return false;
  }
  m_senhaGuardada = c.senha;
  m_senhaIlegivel = c.senhaIlegivel;
  Senha->clear();
  mostraSenha();
  // Cond must be read before the reload below, which sets it to 1 once the row is found; a first
  // save would then be announced as a change.
  Mensagem(Cond == 1 ? QStringLiteral("PARÂMETROS ALTERADOS") : QStringLiteral("PARÂMETROS INCLUIDOS"));
  // the settings as stored now are what the next save compares with
  carrega();
  Email->setFocus(Qt::OtherFocusReason);
  return true;
}

void TRepForDet066::mostraSenha() {
  // The order decides: the ticked box wins over the unreadable mark, and that mark over a stored
  // password.
  Senha->setPlaceholderText(SemSenha->isChecked()           ? QStringLiteral("sem senha")
                            : m_senhaIlegivel               ? QStringLiteral("digite a senha de novo")
                            : !m_senhaGuardada.isEmpty()    ? QStringLiteral("gravada - digite só para trocar")
                                                            : QString());
}

REPPELM_REGISTER_WINDOW(66, TRepForDet066)
