#include "registry/customers/Eliminacao.h"

#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "registry/customers/contacts/Contatos.h"

namespace registry::cliente {

namespace {

QVector<int> pedidos(const data::Records& main, int codCli) {
  QVector<int> out;
  for (const data::Row& r : main.list("CAPPED", data::Where::eq("CODIGOCLIENTE", codCli), {QStringLiteral("PEDIDO")}))
    out << r.toInt("PEDIDO");
  return out;
}

// The deletes of a customer's orders, inside the work. The orders are read
// inside it too, so that the rows deleted are those of the orders seen.
int apagaPedidos(data::Work& w, int codCli) {
  data::Records& main = w.on(data::DbKind::Main);
  data::Records& trans = w.on(data::DbKind::Trans);
  const QVector<int> numeros = pedidos(main, codCli);
  // by the order numbers, a few hundred at a time (a statement takes a
  // limited number of values)
  constexpr qsizetype kLote = 500;
  for (qsizetype i = 0; i < numeros.size(); i += kLote) {
    QVariantList lote;
    for (qsizetype j = i; j < qMin(numeros.size(), i + kLote); ++j) lote << numeros.at(j);
    // the headers first: an item saved at another workstation holds its
    // header, so either this refuses, or that save committed before and its
    // item is seen by the deletes below (read committed would otherwise
    // leave an item committed between them behind)
    main.remove("CAPPED", data::Where().in("PEDIDO", lote));
    for (const char* tabela : {"IMPPED", "PERMUL", "PERMULFIN", "COMVEN"})
      main.remove(tabela, data::Where().in("PEDIDO", lote));
    trans.remove("DEBCLI", data::Where().in("NRPEDIDO", lote));
  }
  return int(numeros.size());
}

}  // namespace

int quantosClientes(db::Connection& main) { return data::Records(main).count("CLIENTE"); }

QVector<int> pedidosDoCliente(db::Connection& main, int codCli) { return pedidos(data::Records(main), codCli); }

int eliminaPedidosCliente(data::DataModule& dm, int codCli) {
  if (pedidosDoCliente(dm.main(), codCli).isEmpty()) return 0;
  data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
  const int n = apagaPedidos(w, codCli);
  w.commit();
  return n;
}

void eliminaCliente(data::DataModule& dm, int codCli) {
  data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
  data::Records& main = w.on(data::DbKind::Main);
  // the customer's row first: a document being written for the customer at
  // another workstation holds it, and then this deletion is refused; once
  // it is gone here, no new document can be written for the customer
  main.remove("CLIENTE", data::Where::eq("CODIGO", codCli));
  apagaPedidos(w, codCli);
  const data::Where doCliente = data::Where::eq("CODCLI", codCli);
  for (const char* tabela : {"CLIBAN", "CLIREFCOM", "CLISOC", "CLICOMFIC", "CLINOTFISELE", "TELMAR"})
    main.remove(tabela, doCliente);
  main.remove("CLIOBS", data::Where::eq("CODIGO", codCli));
  main.remove("CONTATOS", contatos::doDono(contatos::Cliente, codCli));
  main.remove("NUMCLI", data::Where::eq("CODIGOCLIENTE", codCli));
  data::consulta::eliminaTitulosFinanceiros(main, data::Where::eq("CODIGOCLIENTE", codCli));
  w.on(data::DbKind::Trans).remove("SEGCLI", doCliente);
  w.commit();
}

}  // namespace registry::cliente
