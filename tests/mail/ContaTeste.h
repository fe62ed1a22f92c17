#pragma once
// The firm's mail account pointed at a test server: STARTTLS with its
// certificate trusted, the user and password the server asks for
// (testmail::Config(starttls, "vendas@pelm.com.br", "s3nh@")), a short time-out.
#include "mail/Configuracao.h"
#include "mail/ServidorSmtp.h"
#include "platform/shell/Shell.h"

namespace testmail {

inline void configuraConta(db::Connection& main, const ServidorSmtp& s) {
  mail::ConfEmail conf;
  conf.usuario = QStringLiteral("SEM USUARIO");
  conf.porta = s.porta();
  conf.nomeRemetente = QStringLiteral("Representações Pelm");
  conf.email = QStringLiteral("vendas@pelm.com.br");
  conf.smtp = QStringLiteral("127.0.0.1");
  conf.servidor = mail::Hotmail;
  conf.conexaoSegura = 1;
  conf.senha = QStringLiteral("s3nh@");
  mail::gravaConfiguracao(main, conf, false);
  shell::Settings::setValue(QStringLiteral("Email/Certificados"), s.certificado());
  shell::Settings::setValue(QStringLiteral("Email/TempoLimite"), 3);
}

}  // namespace testmail
