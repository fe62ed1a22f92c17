#pragma once

class QTableView;
class QWidget;

namespace registry::productlookup {

class ModeloProdutos;

// The product grid of the product windows (033, 118) over its model: cells
// chosen one at a time, rows of one height (large lists need no per-row
// layout), clickable titles, the model's column widths.
QTableView* gradeProdutos(QWidget* parent, const char* nome, ModeloProdutos* modelo);

}  // namespace registry::productlookup
