#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <memory>

#include "data/DataModule.h"
#include "platform/report/Report.h"
#include "reports/Filtros.h"

namespace data {
class Records;
}

// Load orders (ORDCAR): the items of the orders that go on one truck under
// one number, with the delivery and loading dates and an observation. A
// load order refers to no order and changes none.
namespace dispatch {

struct ErroCarga {
  QString texto;
};

struct DadosCarga {
  QDate entrega, carregamento;
  QString obs;
};

// The customer part of the load order's order text: the customer's number
// at the manufacturer, " / " and the code, or the code alone.
QString pedidoNomeCliente(data::DataModule& dm, int pedido);

// The number the next load order takes.
int proximaOrdemCarga(data::DataModule& dm);
// Takes the next number inside the caller's transaction on the main
// database (a row of ORDCARNUM): another workstation reserving at the same
// time, committed or not, gets another one. Throws db::Error.
int reservaOrdemCarga(data::Records& main);
// Writes the items of the orders, in the order given, under the next
// number, all rows or none; items whose product is not found (by line,
// class and sequence, then by factory code and line) are left out. No
// order, or no item found, writes nothing and gives the number the next
// load order takes. Throws ErroCarga "Data Inválida" for a missing date.
int geraOrdemCarga(data::DataModule& dm, const QVector<int>& pedidos, const DadosCarga& dados,
                   const QDate& hoje = QDate::currentDate());

// "ORDEM DE CARGA NR.:" and the number, at least three digits, thousands
// grouped.
QString tituloOrdemCarga(int numero);

// The printed load order: its rows by order text, grouped by order. With
// the number in the title (just generated) the quantities are summed too.
std::unique_ptr<report::Report> relatorioOrdemCarga(data::DataModule& dm, int numero, const QString& firma,
                                                    bool comNumero);

// The load orders generated in the period, one row each (the order text of
// the first of its rows read), by number.
struct LinhaOrdemCarga {
  int ordemCarga = 0;
  QDate data;
  QString pedidoCliente;
};
QVector<LinhaOrdemCarga> ordensCarga(data::DataModule& dm, const QDate& inicio, const QDate& fim);

// Deletes every row of the load order; the orders are not touched.
void eliminaOrdemCarga(data::DataModule& dm, int numero);

}  // namespace dispatch
