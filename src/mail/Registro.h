#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include "data/Records.h"

// The sent-mail log: a row in EMAENV per mail handed over and a row in
// ANEXO per attachment (main database), and the searches of the log window.
namespace mail::registro {

struct Enviado {
  QString para;         // the recipient field's text
  QString assunto;
  QString corpo;
  QStringList anexos;   // local paths, in attachment order
};

// Logs a mail: the recipient's name is the e-mail contact's of that address
// (else the address), the user the logged user's USUSEN name (else that
// name); the mail and its attachments in one transaction. Also removes the
// dispatch window's order list PedEnv<nnn>.TXT. Returns the mail's ID.
// Throws db::Error.
int grava(db::Connection& main, const Enviado& e, int codUsu);

// Searches of the log window.
enum class Busca { SoData, Assunto, Corpo };
struct Filtro {
  Busca busca = Busca::SoData;
  QDate inicio, fim;  // a period only when both are valid
  QString texto;      // sought in the subject or body, case ignored
};
// The logged mails that meet the filter, oldest first.
db::Rows lista(db::Connection& main, const Filtro& f);
// A mail's attachments as logged, in the order logged.
QStringList caminhosDosAnexos(db::Connection& main, int id);
std::optional<data::Row> le(db::Connection& main, int id);
// Deletes a mail and its attachment rows (so that a later mail given the
// freed number does not inherit them). Throws db::Error.
void elimina(db::Connection& main, int id);

// The body of a resend: when and to whom it was sent, its subject, and the
// stored body.
QString corpoReenvio(const data::Row& enviado);

}  // namespace mail::registro
