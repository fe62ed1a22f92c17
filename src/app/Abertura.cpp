/*
 * Both functions read one row by its key at each call and return nullopt only when the row is
 * missing, so a stored 0 stays distinct from it.
 */
#include "app/Abertura.h"

namespace app::abertura {

std::optional<int> situacaoCliente(db::Connection& main, int codigo) {
  const auto row = data::Records(main).read("CLIENTE", data::Where::eq("CODIGO", codigo));
  if (!row) return std::nullopt;
  return row->toInt("SITUACAO");
}

std::optional<int> clienteDoPedido(db::Connection& main, int pedido) {
  const auto row = data::Records(main).read("CAPPED", data::Where::eq("PEDIDO", pedido));
  if (!row) return std::nullopt;
  return row->toInt("CODIGOCLIENTE");
}

}  // namespace app::abertura
