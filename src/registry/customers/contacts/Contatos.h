#pragma once
#include <QStringList>

#include "data/Records.h"

// The contacts (CONTATOS, main database): people at manufacturers,
// customers and customer groups, each tied to its owner by kind (ASSOCIA)
// and code (CODASS).
namespace registry::contatos {

enum Dono { Representada = 0, Cliente = 1, Grupo = 2 };
// The kinds of owner as the windows offer them, in Dono order.
const QStringList& donos();

// The condition of an owner's contacts (a manufacturer or a group of the
// same code as a customer has contacts of its own).
inline data::Where doDono(Dono dono, int codigo) {
  return data::Where::eq("ASSOCIA", int(dono)).andEq("CODASS", codigo);
}
// A customer's contacts, by code.
db::Rows doCliente(db::Connection& main, int codCli);
void elimina(db::Connection& main, int codigo);

}  // namespace registry::contatos
