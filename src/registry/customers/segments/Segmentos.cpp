/*
 * Reads and writes the segment tables through a data::Records made for the call on the caller's
 * connection, so no state is kept here between calls. An association is found by the pair CODCLI
 * and CODSEG, and its row holds a copy of the description.
 */
#include "registry/customers/segments/Segmentos.h"

namespace registry::segmentos {

namespace {
data::Where associacao(int codCli, int codSeg) { return data::Where::eq("CODCLI", codCli).andEq("CODSEG", codSeg); }
}  // namespace

db::Rows todos(db::Connection& trans) { return data::Records(trans).open("SEGMENTO"); }

db::Rows doCliente(db::Connection& trans, int codCli) {
  return data::Records(trans).open("SEGCLI", data::Where::eq("CODCLI", codCli));
}

bool associa(db::Connection& trans, int codCli, int codSeg, const QString& descricao) {
  db::Transaction t(trans);
  data::Records r(trans);
  // Check and insert share one transaction; this return leaves it uncommitted.
  if (r.exists("SEGCLI", associacao(codCli, codSeg))) return false;
  r.insert("SEGCLI", {{"CODCLI", codCli}, {"CODSEG", codSeg}, {"DESCRICAO", descricao}});
  t.commit();
  return true;
}

void desfaz(db::Connection& trans, int codCli, int codSeg) {
  data::Records(trans).remove("SEGCLI", associacao(codCli, codSeg));
}

bool descricaoExiste(db::Connection& trans, const QString& descricao) {
  return data::Records(trans).exists("SEGMENTO", data::Where::eq("DESCRICAO", descricao));
}

// Without this the copies in SEGCLI would keep the old description.
void renomeiaNosClientes(db::Connection& trans, int codSeg, const QString& descricao) {
  data::Records(trans).update("SEGCLI", data::Where::eq("CODSEG", codSeg), {{"DESCRICAO", descricao}});
}

}  // namespace registry::segmentos
