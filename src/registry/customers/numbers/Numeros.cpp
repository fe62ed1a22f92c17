/*
 * Reads, adds and removes rows of NUMCLI, where CODIGOREPRES and CODIGOCLIENTE together pick out
 * one row.
 */
#include "registry/customers/numbers/Numeros.h"

namespace registry::numeros {

namespace {
data::Where par(int codRep, int codCli) {
  return data::Where::eq("CODIGOREPRES", codRep).andEq("CODIGOCLIENTE", codCli);
}
}  // namespace

db::Rows doCliente(db::Connection& main, int codCli, std::optional<int> codRep) {
  data::Where w = data::Where::eq("CODIGOCLIENTE", codCli);
  if (codRep) w.andEq("CODIGOREPRES", *codRep);
  return data::Records(main).open("NUMCLI", w);
}

std::optional<QString> grava(db::Connection& main, int codRep, int codCli, const QString& numero) {
  db::Transaction t(main);
  data::Records r(main);
  // The check and the insert share one transaction. This early return leaves it without a commit,
  // but nothing has been written by then.
  if (const auto existe = r.read("NUMCLI", par(codRep, codCli))) return existe->toText("CLIENTE");
  r.insert("NUMCLI",
           {{"CODIGOREPRES", codRep}, {"CODIGOCLIENTE", codCli}, {"CLIENTE", numero}, {"LIMITECREDITO", 0.0}});
  t.commit();
  return std::nullopt;
}

void elimina(db::Connection& main, int codRep, int codCli) {
  // Both codes are in the filter, so the customer's other numbers stay.
  data::Records(main).remove("NUMCLI", par(codRep, codCli));
}

}  // namespace registry::numeros
