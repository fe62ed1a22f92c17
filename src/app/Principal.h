#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/Records.h"

// What the main window asks of the databases: the customer list and its
// searches, the users of the login panel, the folder of the mobile orders,
// the date of the last backup, a customer group's name.
namespace app::principal {

// The customer list: the active customers (SITUACAO other than 1) with
// the columns the list and its openers read, in the order given.
db::Rows listaClientes(db::Connection& main, const QString& ordem);
// The same narrowed by a search on one of its columns: the whole value
// (code, salesperson) or anywhere in it; an empty text narrows nothing.
db::Rows pesquisaClientes(db::Connection& main, const QString& coluna, const QString& texto, bool inteiro);

// The users of the login panel, by code: their codes, names and folders,
// never the password verifiers.
db::Rows usuariosLogin(db::Connection& main);

// The folder the mobile application's orders arrive in: the last name of
// NOMPASCEL; nullopt when it has none. A table that cannot be read is
// created (empty) and gives nullopt.
std::optional<QString> pastaCelular(db::Connection& main);

// Whether the manufacturers' settings can be read (an older database
// without PAREMP ends the start there).
bool leParametrosRepresentadas(db::Connection& trans);

// The date of the last backup (CONCOP row 1); invalid when none was made.
QDate dataUltimaCopia(db::Connection& main);

// A customer group's description, or nullopt.
std::optional<QString> descricaoGrupo(db::Connection& main, int codigo);

}  // namespace app::principal
