/*
 * Builds the order rows for sending from the main database, with firm names looked up in the
 * transfer one. One entry point selects orders by date, customer, firm and origin; the other reads
 * given order numbers again with none of those filters. Both turn their request into a list of
 * conditions and hand it to one shared reader, which runs a query per condition and joins the
 * results in that order.
 */
#include "exchange/Envio.h"

#include <QHash>

#include <algorithm>

#include "data/Origem.h"
#include "data/Records.h"

namespace exchange::envio {

using data::Where;

namespace {

// The rows of the orders that meet each condition, in ascending order
// number (each condition's orders above the previous one's).
QVector<Linha> linhas(data::DataModule& dm, const QVector<Where>& condicoes) {
  data::Records main(dm.main()), trans(dm.trans());
  QHash<int, QString> reps, clientes;
  for (const data::Row& r : trans.list("REPRES")) reps.insert(r.toInt("CODIGO"), r.toText("NOME"));
  QVector<Linha> out;
  for (const Where& w : condicoes)
    for (const data::Row& r : main.list("CAPPED", w, {QStringLiteral("PEDIDO")})) {
      Linha l;
      l.pedido = r.toInt("PEDIDO");
      l.enviado = r.toInt("BORDERO") == 2;
      l.sel = l.enviado ? QStringLiteral(" ") : QStringLiteral("X");
      l.pedidoVendedor = r.toInt("PEDIDOVENDEDOR");
      l.codigoRep = r.toInt("CODIGOFORNECEDOR");
      l.representada = reps.value(l.codigoRep);
      const int cli = r.toInt("CODIGOCLIENTE");
      // Each customer is read once per call; a missing one is remembered too, as an empty name, so
      // it is not queried again.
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

}  // namespace

QVector<Linha> pedidosParaEnviar(data::DataModule& dm, const Filtro& f) {
  Where w;
  w.add("DATAPEDIDO", Where::Op::Ge, f.inicio).add("DATAPEDIDO", Where::Op::Le, f.fim);
  if (f.cliente) w.andEq("CODIGOCLIENTE", f.cliente);
  if (f.representada) w.andEq("CODIGOFORNECEDOR", f.representada);
  const bool semFiltro = !f.cliente && !f.representada;
  // With a customer or firm chosen, a null PEDIDOVENDEDOR never matches, whatever the flag says;
  // only 0 does.
  w.add("PEDIDOVENDEDOR", (f.aceitaVazioSemFiltro && semFiltro) ? Where::Op::EqOrNull : Where::Op::Eq, 0);
  // this installation's own orders: made here, or stored before the origin
  // was kept (which only this installation can have typed and not sent)
  QVector<Where> deQuem;
  for (const Where& o : {Where::eq(data::origem::kColuna, data::origem::identidade()),
                         Where().add(data::origem::kColuna, Where::Op::IsNull),
                         Where::eq(data::origem::kColuna, QStringLiteral("."))})
    deQuem << Where(w).andAlso(o);
  QVector<Linha> out = linhas(dm, deQuem);
  // Each query is ordered only within itself: 10, 30 followed by 20 must become 10, 20, 30.
  std::sort(out.begin(), out.end(), [](const Linha& a, const Linha& b) { return a.pedido < b.pedido; });
  return out;
}

QVector<Linha> relidos(data::DataModule& dm, const QList<int>& pedidos) {
  QList<int> numeros = pedidos;
  std::sort(numeros.begin(), numeros.end());
  // Removing repeats needs the sort above, and keeps an order from appearing twice when its copies
  // fall in different batches.
  numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
  // a statement takes a limited number of values
  QVector<Where> lotes;
  // 1200 distinct numbers give batches of 500, 500 and 200, already ascending across batches, so
  // the result needs no sort. An empty list gives no query and no rows.
  for (qsizetype i = 0; i < numeros.size(); i += 500) {
    QVariantList lote;
    for (const int n : numeros.mid(i, 500)) lote << n;
    lotes << Where().in("PEDIDO", lote);
  }
  return linhas(dm, lotes);
}

}  // namespace exchange::envio
