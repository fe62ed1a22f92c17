/*
 * Reads a customer's contacts, deletes a contact by its code and names the kinds of owner.
 */
#include "registry/customers/contacts/Contatos.h"

namespace registry::contatos {

// The contact windows use a position here as the ASSOCIA value, so reordering would relabel stored
// contacts.
const QStringList& donos() {
  static const QStringList d = {QStringLiteral("REPRESENTADA"), QStringLiteral("CLIENTE"), QStringLiteral("GRUPO")};
  return d;
}

db::Rows doCliente(db::Connection& main, int codCli) {
  return data::Records(main).open("CONTATOS", doDono(Cliente, codCli), {QStringLiteral("CODIGO")});
}

void elimina(db::Connection& main, int codigo) {
  data::Records(main).remove("CONTATOS", data::Where::eq("CODIGO", codigo));
}

}  // namespace registry::contatos
