#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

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

  // Rows another holder keeps: how many is known at once, their values are
  // read when a view shows them or a reader asks: the rows the view shows
  // that are not read yet, together (see setShownRows), else rowsPerRead()
  // from the one asked for on.
  class Source {
   public:
    virtual ~Source() = default;
    virtual QStringList fields() const = 0;
    virtual int count() const = 0;
    // Rows first .. first+n-1, every field in fields() order.
    virtual QVector<QVector<QVariant>> read(int first, int n) const = 0;
    // The row whose field equals value: -1 when none, -2 when the source
    // cannot tell (the rows are then read in turn).
    virtual int find(const QString& field, const QVariant& value) const {
      Q_UNUSED(field);
      Q_UNUSED(value);
      return -2;
    }
    // Rows one read takes when no view tells which rows it shows.
    virtual int rowsPerRead() const { return 64; }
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
  // Shows the rows of a source; nothing is read until a row is wanted.
  void loadSource(std::shared_ptr<const Source> source);
  const Source* source() const { return m_source.get(); }
  // The rows of a source that differs from the one shown in one row only
  // (row: changed, added or gone), told to the views as that row's change:
  // they keep their current row and scroll, and draw that row alone. Any
  // other difference is shown as loadSource shows it.
  void replaceSource(std::shared_ptr<const Source> source, int row);
  // The rows a view shows now (first, count), asked whenever rows of a
  // source must be read: a screen's missing rows are read in one go, and
  // only those, so moving far down a large list reads about a screenful.
  // DataGrid sets it.
  void setShownRows(std::function<std::pair<int, int>()> shown) { m_shown = std::move(shown); }
  // Reads every row still pending.
  void fetchAll();
  bool allFetched() const { return !m_pending; }
  // Idle reading of pending rows (on by default).
  void setBackgroundFetch(bool on) { m_background = on; }
  bool backgroundFetch() const { return m_background; }
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // Text colour of a column's cells (an invalid colour: the view's own).
  void setColumnForeground(int column, QColor color);
  // Display mask of a column's numbers (core::formatFloat, "##,##0.00");
  // an empty mask shows them as read.
  void setColumnFormat(int column, const QString& mask);
  // Background of whole rows, asked per row (an invalid colour: the view's
  // own); asked again whenever the rows change.
  using RowColor = std::function<QColor(const QueryModel& model, int row)>;
  void setRowBackground(RowColor color);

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
  RowColor m_rowBackground;
  std::unique_ptr<db::Query> m_pending;
  std::shared_ptr<const Source> m_source;
  // rows of the source read so far, by row
  mutable std::unordered_map<int, QVector<QVariant>> m_read;
  std::function<std::pair<int, int>()> m_shown;
  // A row of the rows held or of the source (read with the rows around it
  // that are wanted); nullptr when out of range.
  const QVector<QVariant>* rowAt(int row) const;
  void readAround(int row) const;
  bool m_background = true;
  quint64 m_generation = 0;
  void mapColumns();
  void dropPending();
  // Appends up to n pending rows; returns how many.
  int fetchRows(int n);
  void scheduleBackgroundFetch();
};

}  // namespace ui
