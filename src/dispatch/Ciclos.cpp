/*
 * Reads orders from CAPPED into LinhaCiclo rows, either as a filtered list or one by number, and
 * looks up the names that go with them. Both reads pass through linhaDe, so a row has the same
 * content whichever way it was fetched. Nothing is written.
 */
#include "dispatch/Ciclos.h"

#include "data/Records.h"

namespace dispatch {

namespace {

LinhaCiclo linhaDe(const data::Row& r) {
  LinhaCiclo l;
  l.pedido = r.toInt("PEDIDO");
  l.dataPedido = r.toDate("DATAPEDIDO");
  l.valor = r.toMoney("VALORPEDIDO");
  l.entregue = r.toMoney("VALORENTREGUE");
  l.saldo = r.toMoney("SALDOPEDIDO");
  l.lancado = r.toInt("LANCADO");
  l.cliente = r.toInt("CODIGOCLIENTE");
  l.representada = r.toInt("CODIGOFORNECEDOR");
  return l;
}

// The list query fetches just these columns, while pedidoCiclo names none. A field added to
// linhaDe needs its column here too.
const QStringList kColunas{QStringLiteral("PEDIDO"),        QStringLiteral("DATAPEDIDO"),     QStringLiteral("VALORPEDIDO"),
                           QStringLiteral("VALORENTREGUE"), QStringLiteral("SALDOPEDIDO"),    QStringLiteral("LANCADO"),
                           QStringLiteral("CODIGOCLIENTE"), QStringLiteral("CODIGOFORNECEDOR")};

}  // namespace

QVector<LinhaCiclo> listaCiclo(data::DataModule& dm, const tracking::Filtro& f) {
  data::Where w;
  // Both ends of the period are included. A customer or manufacturer code of 0 means no
  // restriction on it.
  w.add("DATAPEDIDO", data::Where::Op::Ge, f.inicio).add("DATAPEDIDO", data::Where::Op::Le, f.fim);
  if (f.codCli != 0) w.andEq("CODIGOCLIENTE", f.codCli);
  if (f.codRep != 0) w.andEq("CODIGOFORNECEDOR", f.codRep);
  const db::Rows rows = data::Records(dm.main()).open("CAPPED", w, {QStringLiteral("PEDIDO")}, kColunas);
  rows->exec();
  QVector<LinhaCiclo> out;
  while (rows->next()) out << linhaDe(data::Row::of(*rows));
  return out;
}

std::optional<LinhaCiclo> pedidoCiclo(data::DataModule& dm, int pedido) {
  const auto r = data::Records(dm.main()).read("CAPPED", data::Where::eq("PEDIDO", pedido));
  if (!r) return std::nullopt;
  return linhaDe(*r);
}

// A manufacturer or customer that is not found leaves its name empty; neither lookup depends on
// the other.
Nomes nomes(data::DataModule& dm, int representada, int cliente) {
  Nomes n;
  n.representada = tracking::nomeRepresentada(dm, representada).value_or(QString());
  if (const auto c = data::Records(dm.main()).read("CLIENTE", data::Where::eq("CODIGO", cliente)))
    n.cliente = c->toText("NOME");
  return n;
}

}  // namespace dispatch
