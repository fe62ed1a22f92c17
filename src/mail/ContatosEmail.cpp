/*
 * Opens the EMACON contacts by name, CODIGO settling equal names.
 */
#include "mail/ContatosEmail.h"

namespace mail {

db::Rows contatosEmail(db::Connection& main) {
  return data::Records(main).open("EMACON", {}, {QStringLiteral("NOME"), QStringLiteral("CODIGO")});
}

}  // namespace mail
