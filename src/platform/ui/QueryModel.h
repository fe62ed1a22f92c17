#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVector>
#include <memory>

#include "platform/db/Db.h"

namespace ui {

// A grid's rows: the result of one query held in memory, with the columns
// the grid shows (a field, a title, a width) chosen apart from the fields
// the query reads. The current row of the grid is the current record.
class QueryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Column {
    QString field;
    QString title;
    int width = 80;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    // Display mask of numbers (core::formatFloat, "##,##0.00"); empty: as read.
    QString format = QString();
  };

  explicit QueryModel(QObject* parent = nullptr);

  void setColumns(const QVector<Column>& cols);
  const QVector<Column>& columns() const { return m_cols; }
  void setTitle(int column, const QString& title);
  void setTitleColors(int column, QColor text, QColor background);

  // Runs the query (already prepared and bound) and takes all its rows.
  // Throws db::Error; on failure the model keeps its rows.
  void load(db::Query& q);
  void clear();

  // Runs the query and keeps only its first rows; the others are read when
  // a view scrolls to them, when a row is looked for (findRow), by
  // fetchAll, and a few thousand at a time while the program is idle. The
  // query is released (its transaction ends) once its last row is read, or
  // when the model is loaded again or cleared. Throws db::Error from running
  // it; the model then keeps its rows. Large lists open at once this way.
  void loadOnDemand(std::unique_ptr<db::Query> q, int firstRows = 200);
  // Reads every row still pending.
  void fetchAll();
  bool allFetched() const { return !m_pending; }
  // Idle reading of pending rows (on by default).
  void setBackgroundFetch(bool on) { m_background = on; }
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // Text colour of a column's cells (an invalid colour: the view's own).
  void setColumnForeground(int column, QColor color);
  // Display mask of a column's numbers (core::formatFloat, "##,##0.00");
  // an empty mask shows them as read.
  void setColumnFormat(int column, const QString& mask);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  // Value of a field of a row (case-insensitive name); invalid when missing.
  QVariant value(int row, const QString& field) const;
  int fieldIndex(const QString& field) const;
  // First row whose field equals value, or -1 (pending rows are read
  // until it is found).
  int findRow(const QString& field, const QVariant& value) const;
  // The same on several fields at once (field -> value).
  int findRow(const QVariantMap& values) const;
  const QStringList& fields() const { return m_fields; }

 private:
  QVector<Column> m_cols;
  QVector<int> m_colField;  // field index of each shown column
  QStringList m_fields;
  QVector<QVector<QVariant>> m_rows;
  QHash<int, QPair<QColor, QColor>> m_titleColors;
  QHash<int, QColor> m_cellColors;
  QHash<int, QString> m_formats;
  std::unique_ptr<db::Query> m_pending;
  bool m_background = true;
  quint64 m_generation = 0;
  void mapColumns();
  void dropPending();
  // Appends up to n pending rows; returns how many.
  int fetchRows(int n);
  void scheduleBackgroundFetch();
};

}  // namespace ui
