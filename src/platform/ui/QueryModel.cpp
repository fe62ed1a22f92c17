/*
 * Serves table views from one of two stores: rows held in m_rows, or a Source whose rows are kept
 * in m_read once read. Held rows come whole from load, or in batches from a query that stays in
 * m_pending. data, value and findRow reach both stores through rowAt, so they need not know which
 * one is in use. Shown columns are tied to query fields by position in m_colField, which has to be
 * rebuilt when either list changes. The loading methods run the query before they begin the model
 * reset, so a query that throws leaves the old rows on show.
 */
#include "platform/ui/QueryModel.h"

#include "platform/core/Format.h"

#include <QDate>
#include <QTimer>

namespace ui {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryModel::setColumns(const QVector<Column>& cols) {
  beginResetModel();
  m_cols = cols;
  // data indexes m_colField by column without a check of its own, so the map must match m_cols
  // before the reset ends and views ask again.
  mapColumns();
  endResetModel();
}

void QueryModel::setTitle(int column, const QString& title) {
  // the same title again changes nothing the views must fit or draw
  if (column < 0 || column >= m_cols.size() || m_cols[column].title == title) return;
  m_cols[column].title = title;
  Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void QueryModel::setTitleColors(int column, QColor text, QColor background) {
  // Kept by column position, apart from m_cols: setColumns leaves these colours in place for
  // whatever column then stands there.
  m_titleColors[column] = {text, background};
  Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void QueryModel::mapColumns() {
  m_colField.resize(m_cols.size());
  // A column whose field the query does not read gets -1, and data then leaves its cells blank.
  for (int i = 0; i < m_cols.size(); ++i) m_colField[i] = fieldIndex(m_cols[i].field);
}

void QueryModel::load(db::Query& q) {
  q.exec();
  QVector<QVector<QVariant>> rows;
  const QSqlRecord rec = q.record();
  QStringList fields;
  // fieldIndex upper-cases the name it looks for, so names must be stored in upper case to be
  // found.
  for (int i = 0; i < rec.count(); ++i) fields << rec.fieldName(i).toUpper();
  const int n = rec.count();
  QSqlQuery& sq = q.qt();
  while (sq.next()) {
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i) row[i] = q.valueAt(i);
    rows.push_back(std::move(row));
  }
  beginResetModel();
  // Left in place, the old query would go on appending its rows below the new ones.
  dropPending();
  // rowAt and rowCount prefer a source when there is one, so it must go for m_rows to be seen.
  m_source.reset();
  m_read.clear();
  m_fields = fields;
  m_rows = std::move(rows);
  mapColumns();
  endResetModel();
}

// The fields and columns stay, so the headings remain above an empty grid.
void QueryModel::clear() {
  beginResetModel();
  dropPending();
  m_source.reset();
  m_read.clear();
  m_rows.clear();
  endResetModel();
}

void QueryModel::dropPending() {
  m_pending.reset();
  // Makes a background read already queued for the old query do nothing. If it was queued under
  // generation 3 and a new load has moved on to 4, it finds 3 != 4 and stops, though another query
  // is pending by then.
  ++m_generation;
}

void QueryModel::loadOnDemand(std::unique_ptr<db::Query> q, int firstRows) {
  q->exec();
  const QSqlRecord rec = q->record();
  QStringList fields;
  for (int i = 0; i < rec.count(); ++i) fields << rec.fieldName(i).toUpper();
  beginResetModel();
  dropPending();
  m_source.reset();
  m_read.clear();
  m_fields = fields;
  m_rows.clear();
  mapColumns();
  // Comes after dropPending, which would otherwise release the new query along with the old one.
  m_pending = std::move(q);
  QSqlQuery& sq = m_pending->qt();
  const int n = int(m_fields.size());
  while (m_rows.size() < firstRows && sq.next()) {
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i) row[i] = m_pending->valueAt(i);
    m_rows.push_back(std::move(row));
  }
  // Fewer rows than asked for means next() reached the end. With firstRows at 200, a result of 150
  // rows is released here, while one of exactly 200 stays pending until a later fetch finds
  // nothing more.
  if (m_rows.size() < firstRows) m_pending.reset();
  endResetModel();
  if (m_pending) scheduleBackgroundFetch();
}

void QueryModel::loadSource(std::shared_ptr<const Source> source) {
  beginResetModel();
  dropPending();
  m_rows.clear();
  m_read.clear();
  m_source = std::move(source);
  if (m_source) m_fields = m_source->fields();
  mapColumns();
  endResetModel();
}

void QueryModel::replaceSource(std::shared_ptr<const Source> source, int row) {
  // Fields in another order or number would make m_colField point at wrong values, and loadSource
  // maps them anew.
  if (!m_source || !source || m_pending || source->fields() != m_fields) {
    loadSource(std::move(source));
    return;
  }
  const int antes = m_source->count();
  const int agora = source->count();
  const int colunas = columnCount();
  // Just the counts are compared here, so the caller must be right that no other row differs:
  // views are told of this row alone. From 10 rows to 10, row may be 0 to 9; to 11, row is the new
  // row's place, 0 to 10; to 9, it is the old place, 0 to 9.
  if (agora == antes && row >= 0 && row < agora) {
    m_source = std::move(source);
    m_read.clear();
    if (colunas > 0) Q_EMIT dataChanged(index(row, 0), index(row, colunas - 1));
  } else if (agora == antes + 1 && row >= 0 && row <= antes) {
    beginInsertRows({}, row, row);
    // The swap must fall between begin and end, since rowCount reads the source. The rows read are
    // dropped because those from this row on now have other numbers.
    m_source = std::move(source);
    m_read.clear();
    endInsertRows();
  } else if (agora == antes - 1 && row >= 0 && row < antes) {
    beginRemoveRows({}, row, row);
    m_source = std::move(source);
    m_read.clear();
    endRemoveRows();
  } else {
    loadSource(std::move(source));
  }
}

namespace {
// Rows of a source kept once read: a view shows a screenful or two and a
// reader walks on; past this the rows read are dropped and read again when
// wanted.
constexpr size_t kRowsKept = 4096;
}  // namespace

// The pointer is good until the next read or change of rows: readAround may empty m_read. Use it
// before asking for another row.
const QVector<QVariant>* QueryModel::rowAt(int row) const {
  if (!m_source) return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
  if (row < 0 || row >= m_source->count()) return nullptr;
  auto it = m_read.find(row);
  if (it == m_read.end()) {
    readAround(row);
    it = m_read.find(row);
    // The source may return fewer rows than it was asked for; the cell is then blank.
    if (it == m_read.end()) return nullptr;
  }
  return &it->second;
}

void QueryModel::readAround(int row) const {
  const int count = m_source->count();
  // At least 1, so that the range always holds the row asked for.
  const int step = std::max(1, m_source->rowsPerRead());
  int from = row;
  int to = row + step;
  const std::pair<int, int> shown = m_shown ? m_shown() : std::pair<int, int>{0, 0};
  if (shown.second > 0 && row >= shown.first && row < shown.first + shown.second) {
    // With rows 100 to 129 shown and row 105 wanted, the range is 100 to 129, less any rows at its
    // ends that are already held.
    from = shown.first;
    to = shown.first + shown.second;
  } else if (m_read.count(row + 1) && !m_read.count(row - 1)) {
    // walking up the rows
    from = row + 1 - step;
    // With 64 rows per read, row 499 wanted and row 500 held, this takes 436 to 499, so the next
    // steps up find their rows ready.
    to = row + 1;
  }
  from = std::max(from, 0);
  to = std::min(to, count);
  // the rows already read are not read again
  while (from < row && m_read.count(from)) ++from;
  while (to - 1 > row && m_read.count(to - 1)) --to;
  // The whole store is emptied rather than its oldest rows. The row wanted is not in it, or
  // readAround would not have been called.
  if (m_read.size() + size_t(to - from) > kRowsKept) m_read.clear();
  QVector<QVector<QVariant>> rows = m_source->read(from, to - from);
  // Only the ends of the range were trimmed, so a row in its middle may be held already and is
  // replaced.
  for (int i = 0; i < rows.size(); ++i) m_read.insert_or_assign(from + i, std::move(rows[i]));
}

int QueryModel::fetchRows(int count) {
  if (!m_pending || count <= 0) return 0;
  QSqlQuery& sq = m_pending->qt();
  const int n = int(m_fields.size());
  QVector<QVector<QVariant>> rows;
  bool ended = false;
  while (rows.size() < count) {
    if (!sq.next()) {
      ended = true;
      break;
    }
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i) row[i] = m_pending->valueAt(i);
    rows.push_back(std::move(row));
  }
  // Released before the views hear of the new rows, so canFetchMore already answers false when
  // they ask after the last batch.
  if (ended) m_pending.reset();
  if (!rows.isEmpty()) {
    // The last row is inclusive: with 200 rows held and 50 read, the new ones are 200 to 249.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    for (auto& r : rows) m_rows.push_back(std::move(r));
    endInsertRows();
  }
  return int(rows.size());
}

void QueryModel::scheduleBackgroundFetch() {
  if (!m_background || !m_pending) return;
  const quint64 generation = m_generation;
  // One batch per turn of the event loop, each queuing the next, so input is handled in between.
  // With this as context, the timer is dropped if the model is destroyed.
  QTimer::singleShot(0, this, [this, generation] {
    if (generation != m_generation || !m_pending) return;
    fetchRows(2000);
    scheduleBackgroundFetch();
  });
}

void QueryModel::fetchAll() {
  while (m_pending) fetchRows(5000);
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && m_pending; }

void QueryModel::fetchMore(const QModelIndex& parent) {
  if (!parent.isValid()) fetchRows(100);  // a screenful or two; the idle reading does the rest
}

void QueryModel::setColumnForeground(int column, QColor color) {
  if (color.isValid()) m_cellColors[column] = color;
  else m_cellColors.remove(column);
  // Without rows there is no last index to name; the colour is kept and shows once rows arrive.
  if (rowCount() > 0 && column >= 0 && column < m_cols.size())
    Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::ForegroundRole});
}

int QueryModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return m_source ? m_source->count() : int(m_rows.size());
}

int QueryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_cols.size()); }

QVariant QueryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_cols.size()) return {};
  const int f = m_colField[index.column()];
  if (role == Qt::DisplayRole) {
    if (f < 0) return {};
    const QVector<QVariant>* row = rowAt(index.row());
    if (!row || f >= row->size()) return {};
    const QVariant& v = (*row)[f];
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // A mask from setColumnFormat wins over the column's own, which applies where none was set.
    // Dates have returned above and take no mask.
    const QString mask = m_formats.value(index.column(), m_cols[index.column()].format);
    // A null is kept from the mask, so it is not drawn as a zero. Text that is no number falls
    // through and shows as read.
    if (!mask.isEmpty() && !v.isNull()) {
      bool ok = false;
      const double d = v.toDouble(&ok);
      if (ok) return core::formatFloat(mask, d);
    }
    return v;
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(m_cols[index.column()].align);
  if (role == Qt::ForegroundRole) {
    const auto it = m_cellColors.constFind(index.column());
    if (it != m_cellColors.constEnd()) return *it;
  }
  if (role == Qt::BackgroundRole && m_rowBackground) {
    const QColor c = m_rowBackground(*this, index.row());
    if (c.isValid()) return c;
  }
  return {};
}

void QueryModel::setRowBackground(RowColor color) {
  m_rowBackground = std::move(color);
  if (rowCount() > 0 && columnCount() > 0)
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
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
  if (f < 0) return {};
  const QVector<QVariant>* r = rowAt(row);
  return r && f < r->size() ? (*r)[f] : QVariant();
}

int QueryModel::findRow(const QString& field, const QVariant& value) const {
  return findRow(QVariantMap{{field, value}});
}

int QueryModel::findRow(const QVariantMap& values) const {
  if (m_source && values.size() == 1) {
    const int r = m_source->find(values.firstKey(), values.first());
    // -1 is a real answer and ends the search; -2 alone leads to comparing the rows in turn.
    if (r != -2) return r;
  }
  QVector<QPair<int, QVariant>> wanted;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    const int f = fieldIndex(it.key());
    // No row can match on a field that is not there, so pending rows are not read in vain.
    if (f < 0) return -1;
    wanted.push_back({f, it.value()});
  }
  auto matches = [&](int r) {
    const QVector<QVariant>* row = rowAt(r);
    if (!row) return false;
    for (const auto& [f, v] : wanted)
      if (f >= row->size() || (*row)[f] != v) return false;
    return true;
  };
  for (int r = 0; r < rowCount(); ++r)
    if (matches(r)) return r;
  // a row not read yet may be the one
  auto* self = const_cast<QueryModel*>(this);
  while (m_pending) {
    const int from = int(m_rows.size());
    // Small batches while few rows are held, since the row may be near, then larger ones: 200 at a
    // time up to 2000 rows, 2000 after that. Views are told of these rows as of any others, and
    // the loop below tests just the new ones.
    self->fetchRows(from < 2000 ? 200 : 2000);
    for (int r = from; r < m_rows.size(); ++r)
      if (matches(r)) return r;
  }
  return -1;
}

void QueryModel::setColumnFormat(int column, const QString& mask) {
  if (mask.isEmpty()) m_formats.remove(column);
  else m_formats.insert(column, mask);
  if (rowCount() > 0 && column >= 0 && column < m_cols.size())
    Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

}  // namespace ui
