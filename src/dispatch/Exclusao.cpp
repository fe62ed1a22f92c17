/*
 * Sums up what would go with a set of orders, and deletes the orders one at a time. The two calls
 * share no state, and the deletion does not look at the summary first.
 */
#include "dispatch/Exclusao.h"

#include "docwindow/Operacoes.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"
#include "documents/Eliminacao.h"

namespace dispatch {

QVector<data::Uso> vaoJunto(data::DataModule& dm, const QVector<int>& pedidos) {
  data::Usos usos(dm);
  QVector<data::Uso> todos;
  QVariantList numeros;
  for (int p : pedidos) {
    data::Usos::soma(todos, usos.de("CAPPED", data::Where::eq("PEDIDO", p)));
    numeros << p;
  }
  // a load order of several of them counts once
  data::Records main(dm.main());
  data::Usos::soma(todos, {documents::usoOrdensDeCarga(documents::ordensDeCarga(main, numeros))});
  return todos;
}

ResultadoExclusao eliminaPedidos(data::DataModule& dm, const QVector<int>& pedidos, const std::function<void(int)>& feito) {
  ResultadoExclusao r;
  // With orders 10, 11 and 12 and a failure at 11, eliminados holds 10, erro names 11, and 12 is
  // not tried.
  for (int p : pedidos) {
    try {
      docwindow::operacoes::eliminaPedido(dm, documents::orderKind(), p, true, true);
    } catch (const documents::Error& e) {
      r.erro = QStringLiteral("Pedido %1: %2").arg(p).arg(e.text());
      return r;
    }
    r.eliminados << p;
    if (feito) feito(p);
  }
  return r;
}

}  // namespace dispatch
