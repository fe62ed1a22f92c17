#pragma once
#include <QString>
#include <memory>

#include "data/Records.h"

// The postal-code directory CEPPELM (transfer database), as the address
// fields of the registries search it.
namespace registry::ceps {

// The states, in the order the windows offer them.
const QStringList& ufs();

// The codes typed so far: all eight digits find that code in any state;
// fewer find the state's codes that contain them. nullptr for no digits.
db::Rows porCep(db::Connection& trans, const QString& uf, const QString& digitos);
// The state's streets whose name contains the text; nullptr for no text.
db::Rows porLogradouro(db::Connection& trans, const QString& uf, const QString& texto);

// An address as a directory row gives it.
struct Endereco {
  QString rua;     // street type and name
  QString bairro;
  QString cidade;
  QString uf;
  QString cep;     // "99999-999", the leading zero a number loses restored
};
Endereco endereco(const data::Row& row);

}  // namespace registry::ceps
