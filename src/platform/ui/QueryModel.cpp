#include "platform/ui/QueryModel.h"

#include <QDate>

namespace ui {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryModel::setColumns(const QVector<Column>& cols) {
  beginResetModel();
  m_cols = cols;
  mapColumns();
  endResetModel();
}

void QueryModel::setTitle(int column, const QString& title) {
  if (column < 0 || column >= m_cols.size()) return;
  m_cols[column].title = title;
  Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void QueryModel::setTitleColors(int column, QColor text, QColor background) {
  m_titleColors[column] = {text, background};
  Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void QueryModel::mapColumns() {
  m_colField.resize(m_cols.size());
  for (int i = 0; i < m_cols.size(); ++i) m_colField[i] = fieldIndex(m_cols[i].field);
}

void QueryModel::load(db::Query& q) {
  q.exec();
  QVector<QVector<QVariant>> rows;
  const QSqlRecord rec = q.record();
  QStringList fields;
  for (int i = 0; i < rec.count(); ++i) fields << rec.fieldName(i).toUpper();
  const int n = rec.count();
  QSqlQuery& sq = q.qt();
  while (sq.next()) {
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i) row[i] = sq.value(i);
    rows.push_back(std::move(row));
  }
  beginResetModel();
  m_fields = fields;
  m_rows = std::move(rows);
  mapColumns();
  endResetModel();
}

void QueryModel::clear() {
  beginResetModel();
  m_rows.clear();
  endResetModel();
}

int QueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int QueryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_cols.size()); }

QVariant QueryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_cols.size()) return {};
  const int f = m_colField[index.column()];
  if (role == Qt::DisplayRole) {
    if (f < 0) return {};
    const QVariant& v = m_rows[index.row()][f];
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v;
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(m_cols[index.column()].align);
  return {};
}

QVariant QueryModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= m_cols.size())
    return QAbstractTableModel::headerData(section, o, role);
  if (role == Qt::DisplayRole) return m_cols[section].title;
  if (role == Qt::ForegroundRole && m_titleColors.contains(section)) return m_titleColors[section].first;
  if (role == Qt::BackgroundRole && m_titleColors.contains(section)) return m_titleColors[section].second;
  return {};
}

int QueryModel::fieldIndex(const QString& field) const {
  const QString u = field.toUpper();
  return int(m_fields.indexOf(u));
}

QVariant QueryModel::value(int row, const QString& field) const {
  const int f = fieldIndex(field);
  if (row < 0 || row >= m_rows.size() || f < 0) return {};
  return m_rows[row][f];
}

int QueryModel::findRow(const QString& field, const QVariant& value) const {
  const int f = fieldIndex(field);
  if (f < 0) return -1;
  for (int r = 0; r < m_rows.size(); ++r)
    if (m_rows[r][f] == value) return r;
  return -1;
}

}  // namespace ui
