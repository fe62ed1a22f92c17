#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVector>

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

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  // Value of a field of a row (case-insensitive name); invalid when missing.
  QVariant value(int row, const QString& field) const;
  int fieldIndex(const QString& field) const;
  // First row whose field equals value, or -1.
  int findRow(const QString& field, const QVariant& value) const;
  const QStringList& fields() const { return m_fields; }

 private:
  QVector<Column> m_cols;
  QVector<int> m_colField;  // field index of each shown column
  QStringList m_fields;
  QVector<QVector<QVariant>> m_rows;
  QHash<int, QPair<QColor, QColor>> m_titleColors;
  void mapColumns();
};

}  // namespace ui
