#pragma once
// The installation's mail settings pointed at a test mail server: STARTTLS
// on its port, the sender vendas@pelm.com.br with the server's password,
// its certificate trusted and a short time-out.
#include "mail/Configuracao.h"
#include "mail/ServidorSmtp.h"
#include "platform/shell/Shell.h"

namespace testmail {

inline void configuraEmail(db::Connection& main, const ServidorSmtp& s) {
  mail::ConfEmail conf;
  conf.usuario = QStringLiteral("SEM USUARIO");
  conf.porta = s.porta();
  conf.nomeRemetente = QStringLiteral("Representações Pelm");
  conf.email = QStringLiteral("vendas@pelm.com.br");
  conf.smtp = QStringLiteral("127.0.0.1");
  conf.servidor = mail::Hotmail;
  conf.conexaoSegura = 1;
  conf.senha = QStringLiteral("s3nh@");
  mail::gravaConfiguracao(main, conf, std::nullopt);
  shell::Settings::setValue(QStringLiteral("Email/Certificados"), s.certificado());
  shell::Settings::setValue(QStringLiteral("Email/TempoLimite"), 3);
}

}  // namespace testmail
