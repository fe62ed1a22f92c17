#pragma once
#include <QJsonObject>
#include <QString>

// Requests to web services: a GET answered with a JSON object, over HTTPS
// with the certificate and the host name checked against the system's
// trusted certificates. Blocking and widget-free, so that a window runs it
// off the user-interface thread (ui::runBusy).
namespace net {

// Why a request gave no object; each tells the user something different.
enum class Falha {
  Nenhuma,
  EnderecoInvalido,  // not an https address (plain http only to 127.0.0.1)
  SemConexao,        // name not found, connection refused
  RespostaIncompleta,  // connected, and the answer broke off before it was whole
  TempoEsgotado,     // no complete answer within the time-out
  Seguranca,         // the certificate or the host name was not accepted
  Status,            // the server answered with an error status
  NaoJson,           // the answer is not a JSON object
};

struct Opcoes {
  int tempoLimiteMs = 20000;
  // Certificates (PEM) to trust instead of the system's; empty: the system's.
  QString arquivoCa;
};

struct Resposta {
  Falha falha = Falha::Nenhuma;
  int status = 0;      // the HTTP status; 0 when no answer came
  QString texto;       // the server's text on an error status, else what went wrong
  QJsonObject objeto;  // the answer, when ok()
  bool ok() const { return falha == Falha::Nenhuma; }
};

// GET url with "Accept: application/json". Never throws; safe on any thread.
Resposta getJson(const QString& url, const Opcoes& opcoes = {});

// https, or http to 127.0.0.1 (the test servers).
bool enderecoPermitido(const QString& url);

// The failure in a few words of Portuguese, for a message ("o serviço não
// respondeu a tempo"); the server's text included for an error status.
QString descreve(const Resposta& r);

}  // namespace net
