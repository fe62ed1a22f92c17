#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "mail/Configuracao.h"
#include "platform/mail/Smtp.h"

namespace data {
class DataModule;
}

// Sending what the e-mail window composed: checked first (nothing leaves
// with a bad address or a missing attachment), sent over SMTP off the
// user-interface thread, and only then recorded: the attached orders marked
// sent and the mail logged, for each message the server accepted.
namespace mail {

struct Composicao {
  QString para, copia, copiaOculta;  // ";"-separated addresses
  QString assunto;
  QString corpo;
  QStringList anexos;                // local paths, in order
  // One message for each address of "para" (a mailing: no recipient sees
  // the others); copies go with each.
  bool umPorDestinatario = false;
};

struct Preparo {
  QString erro;               // why nothing can be sent; empty when it can
  bool configuracao = false;  // the settings are at fault (not the message)
  Servidor servidor;
  QVector<Mensagem> mensagens;
};
Preparo preparaEnvio(const std::optional<ConfEmail>& conf, const Composicao& c);

struct Entrega {
  QString para;  // the recipient field of the message
  Resultado resultado;
};
// Sends each message in turn; safe off the user-interface thread. A
// refusal is also written to the program's standard error with the
// server's answer.
QVector<Entrega> entrega(const Preparo& p);

// A failure the settings or the network explain (nothing reached the
// server's checks), as against a message the server refused.
bool falhaDeConexao(const Resultado& r);

// Records the messages that went: the orders of the attached documents
// marked sent (to the customer when paraCliente says so, or without it when
// the recipient is a customer's address; else to the manufacturer) and the
// mail logged. Returns what could not be recorded (empty when all was),
// never throws.
QString registraEntregues(data::DataModule& dm, const Composicao& c, const QVector<Entrega>& entregas, int codUsu,
                          std::optional<bool> paraCliente = std::nullopt);

}  // namespace mail
