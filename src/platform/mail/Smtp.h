#pragma once
#include <QString>

#include "platform/mail/Mensagem.h"

// Sending over SMTP (libcurl): TLS from the first byte or by STARTTLS, the
// server's certificate and name checked against the system's trusted
// certificates, AUTH only once the connection is encrypted. Blocking and
// widget-free: a window runs it off the user-interface thread (ui::runBusy).
// The password never leaves this call but to the server: it is neither
// kept nor logged, and the server's replies kept are only what it sent.
namespace mail {

enum class Seguranca {
  Nenhuma,      // plain text: no AUTH is ever sent over it
  TlsImplicito, // TLS from the first byte (smtps, usually port 465)
  StartTls,     // plain greeting, then STARTTLS, required (usually 587)
};

struct Servidor {
  QString host;
  int porta = 0;
  Seguranca seguranca = Seguranca::StartTls;
  QString usuario;  // empty: no AUTH
  QString senha;
  // The wait for the connection and for each reply of the server.
  int tempoLimiteMs = 50000;
  // Certificates (PEM) to trust instead of the system's; empty: the system's.
  QString arquivoCa;
};

// Why a message did not go; each tells the user something different.
enum class Falha {
  Nenhuma,
  Mensagem,              // the message itself is refused (address, line break, attachment)
  Configuracao,          // no host or port
  SenhaSemCriptografia,  // AUTH asked over a plain connection: refused before connecting
  Conexao,               // host not found, connection refused or dropped
  TempoEsgotado,         // no answer within the time-out
  Seguranca,             // TLS refused: certificate, host name, or no STARTTLS
  Autenticacao,          // the server refused the user or the password
  Recusada,              // the server refused the sender, a recipient or the message
};

struct Resultado {
  Falha falha = Falha::Nenhuma;
  QString texto;          // the server's last reply, or what went wrong
  bool conectou = false;  // the server greeted: the failure came after connecting
  bool ok() const { return falha == Falha::Nenhuma; }
};

// Sends the message to every recipient of its envelope. Never throws; safe
// on any thread.
Resultado envia(const Servidor& servidor, const Mensagem& mensagem);

// The failure in a few words of Portuguese, the server's text included.
QString descreve(const Resultado& r);

}  // namespace mail
