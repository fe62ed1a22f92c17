#pragma once
#include <QHash>
#include <QTableView>
#include <QVariantMap>
#include <memory>

#include "platform/ui/QueryModel.h"

class QTableView;

namespace ui {

// Keeps a grid readable in whatever font it ends up with (the window's
// scaling and styling change it after the grid is made): rows as tall as
// the font's accented capitals and descenders need, a text too wide for
// its cell cut on its one line, and no column narrower than its title.
// DataGrid and tableView() call it; called again it fits the grid's
// present titles.
void fitGridToFont(QTableView* view);
// The row height that shows a line of that font whole.
int gridRowHeight(const QFont& font);

// A read-only grid over the rows of a query, as the windows' data grids:
// the current row is the record the window works on, titles can be
// clicked (to choose the searched and sorted column) and recoloured, and
// large results open at once (rows are read on demand).
//
//   auto* g = new ui::DataGrid(panel, QStringLiteral("DBGrid1"));
//   g->setColumns({{"CODIGO", "CODIGO", 60}, {"DESCRICAO", "DESCRICAO", 250}});
//   g->open(registry::rotina(...));  // rows a routine read
//   g->last();
//   int code = g->currentValue(QStringLiteral("CODIGO")).toInt();
class DataGrid : public QTableView {
  Q_OBJECT
 public:
  explicit DataGrid(QWidget* parent = nullptr, const QString& name = QString());
  ~DataGrid() override;

  // As wide as its columns (up to a limit) and a dozen rows high: a window
  // sized to its content shows them.
  QSize sizeHint() const override;

  QueryModel* rows() const { return m_model; }
  void setColumns(const QVector<QueryModel::Column>& columns);
  // The column kept at least as wide as the text drawn in the grid's font
  // (its widest value, "999.999.999,99" for money), whatever the font.
  void fitColumnTo(int column, const QString& widest);
  const QHash<int, QString>& widestTexts() const { return m_widest; }

  // Replaces the rows with the result of sql and makes the first row
  // current. False when the statement fails: the rows stay as they were.
  bool open(std::unique_ptr<db::Query> q);
  // Replaces the rows with those of a source (read as they are shown) and
  // makes the first row current, or the last (onLast: as open and last()
  // leave it, without passing through the first).
  void open(std::shared_ptr<const QueryModel::Source> source, bool onLast = false);
  // No rows (a list left closed).
  void clearRows();

  bool hasCurrent() const { return currentRow() >= 0; }
  int currentRow() const;
  // A field of the current row (any field the query read); invalid when
  // there is no current row.
  QVariant currentValue(const QString& field) const;
  // Every field of the current row (upper-case names); empty without one.
  QVariantMap currentRecord() const;
  void setCurrentRow(int row);
  // Moves to the first row whose field equals value; false (no move) when
  // there is none.
  bool locate(const QString& field, const QVariant& value);
  void first();
  void last();
  // The screen line a row shows on (0 the first shown), -1 when it is not
  // shown; and a row scrolled to a line, as far as the rows allow: a list
  // shown again keeps its current row where the user had it.
  int lineOf(int row) const;
  void scrollToLine(int row, int line);

  // Titles: caption, title colours and cell colour of a column.
  void setTitle(int column, const QString& title) { m_model->setTitle(column, title); }
  void setTitleColors(int column, QColor text, QColor background) {
    m_model->setTitleColors(column, text, background);
  }
  void setColumnForeground(int column, QColor color) { m_model->setColumnForeground(column, color); }
  void setColumnFormat(int column, const QString& mask) { m_model->setColumnFormat(column, mask); }
  void setRowBackground(QueryModel::RowColor color) { m_model->setRowBackground(std::move(color)); }

  // A row painted a second time alike is kept as an image, and shown again
  // while it looks exactly the same it is copied from it instead of being
  // painted cell by cell (on by default; off, every row is painted: the
  // tests compare the two).
  static void setRowImages(bool on);
  // Rows copied from kept images since the grid was made, and the images
  // kept now.
  int rowsFromImages() const;
  int keptRowImages() const;

  void setModel(QAbstractItemModel* model) override;

 Q_SIGNALS:
  void titleClicked(int column);
  void currentRowChanged(int row);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  struct RowImages;
  std::unique_ptr<RowImages> m_images;
  QueryModel* m_model;
  QHash<int, QString> m_widest;
  void emitCurrentRow();
  // The rows the viewport shows now, whole or in part (first, count).
  std::pair<int, int> shownRows() const;
};

}  // namespace ui
