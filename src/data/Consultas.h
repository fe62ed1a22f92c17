#pragma once
#include <QString>
#include <optional>

#include "data/Records.h"

// Questions many windows and routines ask of the registries, each answered
// once here.
namespace data::consulta {

// A manufacturer's row (REPRES), or nullopt when no manufacturer has the code.
std::optional<Row> representada(db::Connection& trans, int codigo);
// A manufacturer's name.
std::optional<QString> nomeRepresentada(db::Connection& trans, int codigo);
// A product class's description (CLASSE).
std::optional<QString> descricaoClasse(db::Connection& trans, int codigo);
// An own firm's row (USUARIO).
std::optional<Row> firma(db::Connection& trans, int codigo);
// An own firm's state (USUARIO.UF); empty without the firm.
QString ufFirma(db::Connection& trans, int codigo);

}  // namespace data::consulta
