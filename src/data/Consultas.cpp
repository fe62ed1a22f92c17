#include "data/Consultas.h"

namespace data::consulta {

std::optional<Row> representada(db::Connection& trans, int codigo) {
  return Records(trans).read("REPRES", Where::eq("CODIGO", codigo));
}

std::optional<QString> nomeRepresentada(db::Connection& trans, int codigo) {
  const auto r = representada(trans, codigo);
  if (!r) return std::nullopt;
  return r->toText("NOME");
}

std::optional<QString> descricaoClasse(db::Connection& trans, int codigo) {
  const auto r = Records(trans).read("CLASSE", Where::eq("CODIGO", codigo));
  if (!r) return std::nullopt;
  return r->toText("DESCRICAO");
}

std::optional<Row> firma(db::Connection& trans, int codigo) {
  return Records(trans).read("USUARIO", Where::eq("CODIGO", codigo));
}

QString ufFirma(db::Connection& trans, int codigo) {
  const auto r = firma(trans, codigo);
  return r ? r->toText("UF") : QString();
}

}  // namespace data::consulta
