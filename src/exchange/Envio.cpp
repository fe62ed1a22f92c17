#include "exchange/Envio.h"

#include <QHash>

#include "data/Records.h"

namespace exchange::envio {

using data::Where;

QVector<Linha> pedidosParaEnviar(data::DataModule& dm, const Filtro& f) {
  Where w;
  w.add("DATAPEDIDO", Where::Op::Ge, f.inicio).add("DATAPEDIDO", Where::Op::Le, f.fim);
  if (f.cliente) w.andEq("CODIGOCLIENTE", f.cliente);
  if (f.representada) w.andEq("CODIGOFORNECEDOR", f.representada);
  const bool semFiltro = !f.cliente && !f.representada;
  w.add("PEDIDOVENDEDOR", (f.aceitaVazioSemFiltro && semFiltro) ? Where::Op::EqOrNull : Where::Op::Eq, 0);

  data::Records main(dm.main()), trans(dm.trans());
  QHash<int, QString> reps, clientes;
  for (const data::Row& r : trans.list("REPRES")) reps.insert(r.toInt("CODIGO"), r.toText("NOME"));
  QVector<Linha> out;
  for (const data::Row& r : main.list("CAPPED", w, {QStringLiteral("PEDIDO")})) {
    Linha l;
    l.pedido = r.toInt("PEDIDO");
    l.sel = r.toInt("BORDERO") == 2 ? QStringLiteral(" ") : QStringLiteral("X");
    l.pedidoVendedor = r.toInt("PEDIDOVENDEDOR");
    l.codigoRep = r.toInt("CODIGOFORNECEDOR");
    l.representada = reps.value(l.codigoRep);
    const int cli = r.toInt("CODIGOCLIENTE");
    if (!clientes.contains(cli)) {
      const auto c = main.read("CLIENTE", Where::eq("CODIGO", cli));
      clientes.insert(cli, c ? c->toText("NOME") : QString());
    }
    l.cliente = clientes.value(cli);
    l.condicaoPagamento = r.toText("CONDICAOPAGAMENTO");
    l.dataPedido = r.toDate("DATAPEDIDO");
    l.dataEntrega = r.toText("DATAENTREGA");
    l.desMul = r.toText("DESMUL");
    l.valorPedido = r.toMoney("VALORPEDIDO");
    l.qtd = r.toDouble("QTDTOTAL");
    out << l;
  }
  return out;
}

}  // namespace exchange::envio
