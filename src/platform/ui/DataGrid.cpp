#include "platform/ui/DataGrid.h"

#include "platform/ui/Style.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStaticText>
#include <QStyle>
#include <QStyledItemDelegate>

namespace ui {

namespace {

// Letters that reach highest and lowest in Portuguese text.
const QString kInk = QStringLiteral("ÁÂÃÇÉÊÍÓÔÕÚÀgjpqy");
const QString kFit = QStringLiteral("ajusteDaFonte");

// Follows the grid's font, its model's titles and its showing.
class FontFit : public QObject {
 public:
  explicit FontFit(QTableView* view) : QObject(view), m_view(view), m_header(view->horizontalHeader()) {
    setObjectName(kFit);
    view->installEventFilter(this);
    m_header->installEventFilter(this);
    connect(m_header, &QHeaderView::sectionCountChanged, this, [this] { fitTitles(); });
    apply();
  }

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::FontChange:
      case QEvent::StyleChange:
      case QEvent::Show:
        apply();
        break;
      default:
        break;
    }
    return false;
  }

  void apply() {
    if (!m_header) return;
    follow(m_view->model());
    m_view->verticalHeader()->setDefaultSectionSize(gridRowHeight(m_view->font()));
    fitTitles();
  }

 private:
  void follow(QAbstractItemModel* model) {
    if (model == m_model) return;
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (!model) return;
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { fitTitles(); });
  }

  // A column narrower than its title shows only the title's middle.
  void fitTitles() {
    // the grid's parts go one by one when it is destroyed: the titles
    // first, and then there is nothing to fit
    if (!m_header) return;
    QHeaderView* header = m_header;
    QAbstractItemModel* model = m_view->model();
    if (!model || header->isHidden()) return;
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    for (int c = 0; c < model->columnCount(); ++c) {
      if (header->isSectionHidden(c) || header->sectionResizeMode(c) == QHeaderView::Stretch ||
          header->sectionResizeMode(c) == QHeaderView::ResizeToContents)
        continue;
      const QVariant font = model->headerData(c, Qt::Horizontal, Qt::FontRole);
      const QFontMetrics fm(font.isValid() ? font.value<QFont>() : header->font());
      int need = 0;
      for (const QString& line : model->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n')))
        need = std::max(need, fm.horizontalAdvance(line));
      if (need > 0 && m_view->columnWidth(c) < need + margin) m_view->setColumnWidth(c, need + margin);
    }
  }

  QTableView* m_view;
  QPointer<QHeaderView> m_header;
  QPointer<QAbstractItemModel> m_model;
};

// Draws a cell as the style does (its panel, the selection, the focus) and
// its text laid out once and kept: the style lays a text out three times
// a paint (its size, its elision, its drawing), which made a screenful of
// a wide list cost 10 ms and more every time it was drawn again.
class Celulas : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!(opt.features & QStyleOptionViewItem::HasDisplay) || opt.features & QStyleOptionViewItem::HasDecoration ||
        opt.features & QStyleOptionViewItem::HasCheckIndicator || opt.direction == Qt::RightToLeft ||
        opt.text.contains(QLatin1Char('\n'))) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    const QString text = opt.text;
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasDisplay;
    // a cell with no state of its own and no background has no panel
    // (the view has drawn the row's)
    const bool panel = opt.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver) ||
                       opt.backgroundBrush.style() != Qt::NoBrush;
    if (panel) style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
    if (text.isEmpty()) return;
    // the margins and colours the style gives an item's text
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect r = opt.rect.adjusted(margin, 0, -margin, 0);
    QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active)) cg = QPalette::Inactive;
    const QStaticText& t = laidOut(text, opt.font, r.width());
    const QSizeF size = t.size();
    qreal x = r.left();
    if (opt.displayAlignment & Qt::AlignRight) x = r.right() + 1 - size.width();
    else if (opt.displayAlignment & Qt::AlignHCenter) x = r.left() + (r.width() - size.width()) / 2;
    qreal y = r.top() + (r.height() - size.height()) / 2;
    if (opt.displayAlignment & Qt::AlignTop) y = r.top();
    else if (opt.displayAlignment & Qt::AlignBottom) y = r.bottom() + 1 - size.height();
    const QColor cor =
        opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    // a text cut to the cell's width and no taller than it needs no clip,
    // and the painter's font and pen are set only when they change: a
    // screenful is hundreds of cells, each saving and restoring the
    // painter's state cost as much as a third of its glyphs
    if (size.height() > r.height() || size.width() > r.width()) {
      p->save();
      p->setFont(opt.font);
      p->setPen(cor);
      p->setClipRect(r, Qt::IntersectClip);
      p->drawStaticText(QPointF(x, y), t);
      p->restore();
      return;
    }
    if (p->font() != opt.font) p->setFont(opt.font);
    if (p->pen().color() != cor || p->pen().style() != Qt::SolidLine || p->pen().widthF() > 1)
      p->setPen(cor);
    p->drawStaticText(QPointF(x, y), t);
  }

 private:
  // The text as drawn in that width (cut short with an ellipsis when
  // wider), laid out in that font.
  const QStaticText& laidOut(const QString& text, const QFont& font, int width) const {
    constexpr int kKept = 8192;
    if (font != m_font || m_texts.size() > kKept) {
      m_texts.clear();
      m_font = font;
    }
    const QString key = text + QLatin1Char('\x1f') + QString::number(width);
    auto it = m_texts.find(key);
    if (it != m_texts.end()) return *it;
    QStaticText t(text);
    t.setTextFormat(Qt::PlainText);
    t.prepare(QTransform(), font);
    if (t.size().width() > width) {
      t.setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
      t.prepare(QTransform(), font);
    }
    return *m_texts.insert(key, t);
  }
  mutable QFont m_font;
  mutable QHash<QString, QStaticText> m_texts;
};

}  // namespace

int gridRowHeight(const QFont& font) {
  const QFontMetrics fm(font);
  // the cell centres a line of the font's height; what the letters' ink
  // reaches beyond it on either side is needed on both
  const QRect ink = fm.tightBoundingRect(kInk);
  const int over = std::max({0, -ink.top() - fm.ascent(), ink.bottom() - fm.descent()});
  return std::max(fm.height(), fm.lineSpacing()) + 2 * over + 6;
}

void fitGridToFont(QTableView* view) {
  if (!view) return;
  // a title turned bold under the current cell would no longer fit its column
  view->horizontalHeader()->setHighlightSections(false);
  view->verticalHeader()->setHighlightSections(false);
  if (auto* fit = view->findChild<QObject*>(kFit, Qt::FindDirectChildrenOnly)) static_cast<FontFit*>(fit)->apply();
  else new FontFit(view);
}

DataGrid::DataGrid(QWidget* parent, const QString& name) : QTableView(parent), m_model(new QueryModel(this)) {
  if (!name.isEmpty()) setObjectName(name);
  setModel(m_model);
  setItemDelegate(new Celulas(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(false);
  verticalHeader()->hide();
  // rows of one height: large lists need no per-row layout
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
  m_model->setShownRows([this] { return shownRows(); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            if (now.row() != before.row()) emitCurrentRow();
          });
  fitGridToFont(this);
}

QSize DataGrid::sizeHint() const {
  constexpr int kMostWidth = 640;
  constexpr int kRows = 12;
  int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < m_model->columnCount(); ++c)
    if (!isColumnHidden(c)) width += columnWidth(c);
  const int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                     kRows * verticalHeader()->defaultSectionSize() + horizontalScrollBar()->sizeHint().height();
  const QSize base = QTableView::sizeHint();
  return {std::max(base.width(), std::min(width, kMostWidth)), std::max(base.height(), height)};
}

void DataGrid::setColumns(const QVector<QueryModel::Column>& columns) {
  m_model->setColumns(columns);
  for (int i = 0; i < columns.size(); ++i) setColumnWidth(i, columns[i].width);
  fitGridToFont(this);
}

bool DataGrid::open(std::unique_ptr<db::Query> q) {
  // a list that reads only what is shown starts with what a screen can
  // show; the others read ahead for their idle reading
  int primeiras = 200;
  if (!m_model->backgroundFetch())
    primeiras = availableScreen().height() / std::max(1, verticalHeader()->defaultSectionSize()) + 1;
  try {
    m_model->loadOnDemand(std::move(q), primeiras);
  } catch (const db::Error&) {
    return false;
  }
  first();
  return true;
}

void DataGrid::open(std::shared_ptr<const QueryModel::Source> source, bool onLast) {
  m_model->loadSource(std::move(source));
  if (onLast && m_model->rowCount() > 0) setCurrentRow(m_model->rowCount() - 1);
  else first();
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

int DataGrid::lineOf(int row) const {
  const auto [first, count] = shownRows();
  return row >= first && row < first + count ? row - first : -1;
}

void DataGrid::scrollToLine(int row, int line) {
  if (row < 0 || row >= m_model->rowCount() || line < 0) return;
  // a list just replaced has its scroll range set on the next layout
  executeDelayedItemsLayout();
  const int top = std::max(0, row - line);
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(verticalScrollMode() == ScrollPerItem ? top : verticalHeader()->sectionPosition(top));
}

std::pair<int, int> DataGrid::shownRows() const {
  const int first = rowAt(0);
  if (first < 0) return {0, 0};
  const int last = rowAt(viewport()->height() - 1);
  return {first, (last < 0 ? m_model->rowCount() - 1 : last) - first + 1};
}

void DataGrid::emitCurrentRow() { Q_EMIT currentRowChanged(currentRow()); }

}  // namespace ui
