/*
 * Lists a group's customers and assigns customers in steps: marca sets marks, associaMarcados
 * moves the marked customers and limpaMarcas clears the marks. The marks are kept in the CLIENTE
 * table, not by the caller.
 */
#include "registry/customers/groups/Grupos.h"

namespace registry::grupos {

namespace {
data::Where marcados() { return data::Where::eq("SELECIONADO", 1); }
}  // namespace

db::Rows clientesDoGrupo(db::Connection& main, int codGru) {
  return data::Records(main).open(
      "CLIENTE", data::Where::eq("CODGRU", codGru), {QStringLiteral("CODIGO")},
      {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CGC"), QStringLiteral("TELEFONE"),
       QStringLiteral("CIDADE"), QStringLiteral("EMAIL"), QStringLiteral("SITUACAO")});
}

void marca(db::Connection& main, int codCli, bool marcado) {
  data::Records(main).update("CLIENTE", data::Where::eq("CODIGO", codCli), {{"SELECIONADO", marcado ? 1 : 0}});
}

// The marks stay set, so without limpaMarcas afterwards the next assignment would move these
// customers too.
int associaMarcados(db::Connection& main, int codGru) {
  return data::Records(main).update("CLIENTE", marcados(), {{"CODGRU", codGru}});
}

void limpaMarcas(db::Connection& main) { data::Records(main).update("CLIENTE", marcados(), {{"SELECIONADO", 0}}); }

}  // namespace registry::grupos
