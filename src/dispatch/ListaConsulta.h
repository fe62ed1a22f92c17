#pragma once
#include <QString>

#include "reports/Filtros.h"
#include "tracking/GradePedidos.h"

class QWidget;

// The order list of the windows that mark orders of a period for a task
// (load orders, deletion): 003's search with its columns, or one order by
// its number.
namespace dispatch {

tracking::GradePedidos* novaListaConsulta(QWidget* parent);
// The period's orders in the list; false, the list empty, when the period
// is not good. A database error is said to the user.
bool mostraConsulta(tracking::GradePedidos& lista, const reports::Filtros& f);
// The order of the number typed alone in the list; any failure leaves the
// list empty.
void mostraPedidoDigitado(tracking::GradePedidos& lista, const QString& texto);

}  // namespace dispatch
