/*
 * Fills an order list from a period search or from one typed number, and builds the grid, model
 * and buttons of windows that list rows of their own. Both ways of filling empty the list before
 * they read, so it shows the last request alone. Nothing here keeps state between calls; the
 * widgets belong to the window passed in.
 */
#include "dispatch/ListaConsulta.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "app/FormBuilder.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "reports/PainelFiltros.h"
#include "tracking/ColunasPedidos.h"

namespace dispatch {

tracking::GradePedidos* novaListaConsulta(QWidget* parent) {
  auto* lista = new tracking::GradePedidos(parent, "DBGrid1", tracking::colunasPedidos());
  lista->setTitulo(3, QStringLiteral("DATA PEDIDO"), true);
  return lista;
}

bool mostraConsulta(tracking::GradePedidos& lista, const reports::Filtros& f) {
  lista.limpa();
  const auto filtro = tracking::filtroDe(f);
  if (!filtro) return false;
  try {
    lista.mostra(tracking::consultaPedidos(data::DMTab(), *filtro));
  } catch (const db::Error& e) {
    // The error is told here and the answer below stays true: false is left for a refused period,
    // so a caller can tell the two apart.
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  return true;
}

void mostraPedidoDigitado(tracking::GradePedidos& lista, const QString& texto) {
  lista.limpa();
  try {
    if (const auto l = tracking::pedidoUnico(data::DMTab(), texto)) lista.mostra({*l});
  } catch (const db::Error&) {
    // a failing read leaves the list empty
  }
}

GradeLista montaGradeLista(QWidget* janela, app::FormBuilder& b, QWidget* corpo, const QStringList& colunas,
                           const QVector<QPair<const char*, QString>>& botoes) {
  GradeLista g;
  g.modelo = new QStandardItemModel(0, int(colunas.size()), janela);
  g.modelo->setHorizontalHeaderLabels(colunas);
  g.grade = ui::tableView(corpo, "DBGrid1", g.modelo);
  g.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  g.grade->setSelectionMode(QAbstractItemView::SingleSelection);
  b.stretch(g.grade);
  auto* linha = b.buttonRow();
  for (const auto& [nome, texto] : botoes) g.botoes << b.button(linha, nome, texto);
  // The search covers the whole window, filter buttons included, so it has to come after the last
  // button is made.
  for (QPushButton* p : janela->findChildren<QPushButton*>()) p->setAutoDefault(false);
  b.finish();
  return g;
}

void posicionaUltima(QTableView* grade) {
  const int n = grade->model()->rowCount();
  if (n > 0) grade->setCurrentIndex(grade->model()->index(n - 1, 0));
}

void iniciaLista(reports::PainelFiltros& filtros, QTableView* grade, const std::function<void()>& monta) {
  filtros.periodoInicial();
  monta();
  // Without a start date field the grid takes the focus even when it is empty.
  if (grade->model()->rowCount() > 0 || !filtros.DatPedIni) grade->setFocus(Qt::OtherFocusReason);
  else filtros.DatPedIni->setFocus(Qt::OtherFocusReason);
}

}  // namespace dispatch
