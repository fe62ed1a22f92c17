#include "platform/ui/DataGrid.h"

#include <QHeaderView>

namespace ui {

DataGrid::DataGrid(QWidget* parent, const QString& name) : QTableView(parent), m_model(new QueryModel(this)) {
  if (!name.isEmpty()) setObjectName(name);
  setModel(m_model);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(false);
  verticalHeader()->hide();
  // rows of one height: large lists need no per-row layout
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            if (now.row() != before.row()) emitCurrentRow();
          });
}

void DataGrid::setColumns(const QVector<QueryModel::Column>& columns) {
  m_model->setColumns(columns);
  for (int i = 0; i < columns.size(); ++i) setColumnWidth(i, columns[i].width);
}

bool DataGrid::open(std::unique_ptr<db::Query> q) {
  try {
    m_model->loadOnDemand(std::move(q));
  } catch (const db::Error&) {
    return false;
  }
  first();
  return true;
}

void DataGrid::clearRows() {
  m_model->clear();
  emitCurrentRow();
}

int DataGrid::currentRow() const {
  const QModelIndex i = currentIndex();
  return i.isValid() && i.row() < m_model->rowCount() ? i.row() : -1;
}

QVariant DataGrid::currentValue(const QString& field) const { return m_model->value(currentRow(), field); }

QVariantMap DataGrid::currentRecord() const {
  QVariantMap out;
  const int row = currentRow();
  if (row < 0) return out;
  for (const QString& f : m_model->fields()) out.insert(f, m_model->value(row, f));
  return out;
}

void DataGrid::setCurrentRow(int row) {
  if (row < 0 || row >= m_model->rowCount()) return;
  const int col = currentIndex().isValid() ? currentIndex().column() : 0;
  const bool same = currentRow() == row;
  setCurrentIndex(m_model->index(row, std::max(0, std::min(col, m_model->columnCount() - 1))));
  scrollTo(currentIndex());
  // after a reload the same row number is another record: tell it anyway
  if (same) emitCurrentRow();
}

bool DataGrid::locate(const QString& field, const QVariant& value) {
  const int row = m_model->findRow(field, value);
  if (row < 0) return false;
  setCurrentRow(row);
  return true;
}

void DataGrid::first() {
  if (m_model->rowCount() > 0) setCurrentRow(0);
  else emitCurrentRow();
}

void DataGrid::last() {
  m_model->fetchAll();
  if (m_model->rowCount() > 0) setCurrentRow(m_model->rowCount() - 1);
}

void DataGrid::emitCurrentRow() { Q_EMIT currentRowChanged(currentRow()); }

}  // namespace ui
