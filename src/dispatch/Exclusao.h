#pragma once
#include <QString>
#include <QVector>
#include <functional>

#include "data/DataModule.h"
#include "data/Usos.h"

// Deleting the orders marked in window 166: each order whole (every
// discount row of its number too, found by an item or not), in one
// transaction over both databases (its items and discounts, commission
// movements, invoice postings, customer titles and invoice-file rows, and
// the header); a failure leaves that order and the ones after it as they
// were, and the ones before it deleted.
namespace dispatch {

inline const QString kSemExclusao = QStringLiteral(
    "NÃO HÁ PEDIDO PARA EXCLUSÃO - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");
inline const QString kAbortaExclusao = QStringLiteral("VC IRÁ ELIMINAR TODOS OS PEDIDOS SELECIONADOS - ABORTA ?");

struct ResultadoExclusao {
  QVector<int> eliminados;
  QString erro;  // why the run stopped; empty when every order went
};

// What goes with the orders that holds money (their invoices, titles, paid
// or not, and released commission) and their load orders, for the question
// asked before. Throws db::Error.
QVector<data::Uso> vaoJunto(data::DataModule& dm, const QVector<int>& pedidos);

// feito is told each order deleted.
ResultadoExclusao eliminaPedidos(data::DataModule& dm, const QVector<int>& pedidos,
                                 const std::function<void(int)>& feito = {});

}  // namespace dispatch
