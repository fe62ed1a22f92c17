#pragma once
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

#include "reports/Filtros.h"
#include "tracking/GradePedidos.h"

class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;
namespace app {
class FormBuilder;
}
namespace reports {
class PainelFiltros;
}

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

// The body of a window listing rows of its own (load orders, order cycles):
// the grid DBGrid1 over a model of the columns given, whole rows, read-only,
// one row current, taking the free height; under it the row of buttons
// (object name, caption), and the form finished. No button takes Enter,
// which in the grid opens the current row.
struct GradeLista {
  QTableView* grade;
  QStandardItemModel* modelo;
  QVector<QPushButton*> botoes;
};
GradeLista montaGradeLista(QWidget* janela, app::FormBuilder& b, QWidget* corpo, const QStringList& colunas,
                           const QVector<QPair<const char*, QString>>& botoes);
// The last row, the newest, made current.
void posicionaUltima(QTableView* grade);
// The window's first activation: the period's default, the list made, the
// focus on the grid when it shows rows, else on the period's start.
void iniciaLista(reports::PainelFiltros& filtros, QTableView* grade, const std::function<void()>& monta);

}  // namespace dispatch
