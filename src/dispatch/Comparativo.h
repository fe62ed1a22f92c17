#pragma once
#include <QString>
#include <QVector>
#include <memory>

#include "data/DataModule.h"
#include "platform/report/Report.h"
#include "tracking/Pesquisa.h"

// Window 172's comparison: the document being entered (an order, or a
// quote) against an earlier order of the same customer and manufacturer,
// product by product.
namespace dispatch {

// The customer's other orders with the manufacturer of the last 36 months,
// by date; "C" on a cancelled one.
QVector<tracking::LinhaPedido> pedidosParaComparar(data::DataModule& dm, int codCli, int codRep, int pedido,
                                                   const QDate& hoje = QDate::currentDate());

struct ParPreco {
  int id = 0;
  QString codPro, desPro;
  double preBruOri = 0, preLiqOri = 0, qtdOri = 0;
  double preBruCom = 0, preLiqCom = 0, qtdCom = 0;
};
// Every pair of items of the same product (colours and sizes aside), in
// the current document's item order. orcamento: the current document is a
// quote (ORCCOR).
QVector<ParPreco> comparaPrecos(data::DataModule& dm, int atual, bool orcamento, int comparado);

// The printed comparison under the firm's name and the title.
std::unique_ptr<report::Report> relatorioComparativo(const QVector<ParPreco>& pares, const QString& firma,
                                                     const QString& titulo);
// "Pedido atual: 12    Pedido a comparar: 7" ("Orçmento atual: " for a quote).
QString tituloComparativo(int atual, bool orcamento, int comparado);

}  // namespace dispatch
