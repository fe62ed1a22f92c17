/*
 * Sets up the table view shared by the product windows, taking the column widths from the model it
 * is given.
 */
#include "registry/productlookup/JanelaProdutos.h"

#include <QHeaderView>
#include <QTableView>

#include "platform/ui/DataGrid.h"
#include "platform/ui/Make.h"
#include "registry/productlookup/ModeloProdutos.h"

namespace registry::productlookup {

QTableView* gradeProdutos(QWidget* parent, const char* nome, ModeloProdutos* modelo) {
  auto* g = ui::tableView(parent, nome, modelo);
  // the cursor is a cell, not a row: 118 moves it a column on
  g->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab leaves the grid for the next control instead of walking through the cells.
  g->setTabKeyNavigation(false);
  // Fixed row heights spare the view from measuring rows.
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->horizontalHeader()->setSectionsClickable(true);
  g->horizontalHeader()->setHighlightSections(false);
  for (int i = 0; i < modelo->colunas().size(); ++i) g->setColumnWidth(i, modelo->colunas()[i].largura);
  ui::fitGridToFont(g);
  return g;
}

}  // namespace registry::productlookup
