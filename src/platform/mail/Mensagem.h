#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// An e-mail message and its MIME form: UTF-8 subject, names and body,
// attachments in base64 under their own file names. Widget-free.
namespace mail {

struct Endereco {
  QString nome;   // display name; may be empty
  QString email;
};

struct Anexo {
  QString caminho;  // the file to send
  QString nome;     // the name the recipient sees; empty: the file's own
};

struct Mensagem {
  Endereco remetente;
  QStringList para, copia, copiaOculta;  // addresses; the hidden copy goes in the envelope only
  QString assunto;
  QString corpo;  // plain text, any line ends
  QVector<Anexo> anexos;
  bool confirmacaoLeitura = false;  // Disposition-Notification-To: the sender
};

// Addresses typed in one field, separated by ";" (or ","): trimmed, lower
// case, empty entries dropped.
QStringList separaEnderecos(const QString& campo);

// A plain address local@domain.tld, without a name, blanks or line breaks.
bool enderecoValido(const QString& email);

// Why a message cannot be built, in a few words of Portuguese; empty when
// it can. Checks the addresses, line breaks in the header values and that
// every attachment can be read.
QString confere(const Mensagem& m);

// Every recipient of the envelope (to, copy and hidden copy), once each.
QStringList destinatarios(const Mensagem& m);

// The message as sent (CR LF lines). Empty, with the reason in erro, when
// confere() refuses it or an attachment cannot be read.
QByteArray monta(const Mensagem& m, QString* erro = nullptr);

// A header value in RFC 2047 encoded words when it is not plain ASCII.
QByteArray codificaCabecalho(const QString& valor);

}  // namespace mail
