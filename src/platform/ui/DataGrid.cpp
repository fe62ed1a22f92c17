#include "platform/ui/DataGrid.h"

#include "platform/ui/Style.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QStaticText>
#include <QStyle>
#include <QStyledItemDelegate>

#include <typeinfo>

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
    if (auto* grade = qobject_cast<DataGrid*>(m_view)) {
      const QFontMetrics fm(m_view->font());
      const int celula = 2 * m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 8;
      for (auto it = grade->widestTexts().cbegin(); it != grade->widestTexts().cend(); ++it)
        if (const int need = fm.horizontalAdvance(it.value()) + celula; m_view->columnWidth(it.key()) < need)
          m_view->setColumnWidth(it.key(), need);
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
// The roles of a cell as the grid's row images read them while a pass
// paints: the cell's painting takes them from there instead of reading
// them again (a row painted is a row whose look was just read).
struct CellRoles {
  QVariant display, align, fore, back;
  bool plain = false;  // no font, check or decoration of its own
};
struct PassRoles {
  QHash<int, qsizetype> rows;  // row -> its first cell
  QVector<int> columnAt;      // column -> its place among the shown, -1
  QVector<CellRoles> cells;
  const CellRoles* find(const QModelIndex& i) const {
    const auto r = rows.constFind(i.row());
    if (r == rows.constEnd() || i.column() >= columnAt.size() || columnAt[i.column()] < 0) return nullptr;
    const CellRoles& c = cells[*r + columnAt[i.column()]];
    return c.plain ? &c : nullptr;
  }
  void clear() {
    rows.clear();
    cells.clear();
  }
};

class Celulas : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  const PassRoles* pass = nullptr;

  // As the style's own, from the roles already read (a cell with no font,
  // check or decoration of its own).
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    const CellRoles* c = pass ? pass->find(index) : nullptr;
    if (!c) {
      QStyledItemDelegate::initStyleOption(option, index);
      return;
    }
    option->index = index;
    if (c->align.isValid() && !c->align.isNull())
      option->displayAlignment = c->align.metaType() == QMetaType::fromType<Qt::Alignment>()
                                     ? c->align.value<Qt::Alignment>()
                                     : Qt::Alignment::fromInt(c->align.toInt());
    if (c->fore.canConvert<QBrush>()) option->palette.setBrush(QPalette::Text, qvariant_cast<QBrush>(c->fore));
    if (c->display.isValid() && !c->display.isNull()) {
      option->features |= QStyleOptionViewItem::HasDisplay;
      option->text = displayText(c->display, option->locale);
    }
    option->backgroundBrush = qvariant_cast<QBrush>(c->back);
    // no style animations in an item view, as the style's own
    option->styleObject = nullptr;
  }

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


bool gRowImagesOn = true;

template <typename T>
void putLook(QByteArray& b, const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  b.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void putLookText(QByteArray& b, const QString& s) {
  putLook(b, qint32(s.size()));
  b.append(reinterpret_cast<const char*>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
}

// A brush the key can hold: none, or a plain colour (a pattern, gradient
// or texture depends on where it is drawn).
bool putLookBrush(QByteArray& b, const QBrush& brush) {
  if (brush.style() != Qt::NoBrush && brush.style() != Qt::SolidPattern) return false;
  putLook(b, qint32(brush.style()));
  putLook(b, brush.color().rgba64());
  return true;
}

}  // namespace

// Images of the rows as last drawn, by their look. Everything the whole
// grid shares (columns, offset, palette, font, style) is kept apart as the
// frame they were drawn in: when it changes, every image goes.
struct DataGrid::RowImages {
  // A row's look as a key: what its cells show and how (everything the
  // delegate and the style read for it), in bytes, and the few values
  // compared as themselves (fonts). Whole keys are compared.
  struct RowLook {
    QByteArray bytes;
    QVariantList values;
    bool operator==(const RowLook& o) const { return bytes == o.bytes && values == o.values; }
    friend size_t qHash(const RowLook& k, size_t seed = 0) { return qHash(k.bytes, seed); }
  };
  struct Frame {
    const QAbstractItemModel* model = nullptr;
    QModelIndex root;
    const QAbstractItemDelegate* delegate = nullptr;
    int width = -1;
    int offset = 0;
    QVector<int> columns;  // by visual position: column, position, width, hidden
    bool grid = false;
    int gridStyle = 0;
    bool alternate = false;
    QPalette palette, viewportPalette;
    QFont font;
    const QStyle* style = nullptr;
    QStringList sheets;
    int elide = 0;
    bool wrap = false;
    QSize iconSize;
    QLocale locale;
    int background = 0;
    bool autoFill = false;
    bool operator==(const Frame&) const = default;
  };
  struct Kept {
    QImage image;
    quint64 used = 0;
  };

  static constexpr int kSeen = 512;
  Frame frame;
  bool usable = false;  // the frame's colours are plain and its background opaque
  QVector<int> shownColumns;
  QHash<RowLook, Kept> kept;
  PassRoles pass;
  // looks painted once: a row is kept when it is painted again alike (a
  // grid painted once, as a list opened and closed, copies nothing)
  QSet<RowLook> seen;
  qsizetype bytes = 0;
  quint64 clock = 0;
  int fromImages = 0;
  QMetaObject::Connection reset;

  void clear() {
    kept.clear();
    seen.clear();
    bytes = 0;
  }

  // Paints the pass with the rows it can copy; false when it cannot tell
  // what a row looks like (nothing painted then: the view paints it all).
  bool paint(DataGrid* g, QPaintEvent* e);

  // While rows come from images the viewport is marked as painting itself
  // whole, and the grid fills its background where no row is copied (under
  // a copied row that fill was drawn over at once: a screen's pixels
  // written twice). The mark is set after a pass through the images and
  // taken off when a pass cannot go through them; until then the fill is
  // the engine's.
  static bool fillsItself(const QWidget* viewport) { return viewport->testAttribute(Qt::WA_OpaquePaintEvent); }
  // The background the engine would have filled: the viewport's own, plain
  // and opaque (the only one a copied row can stand for).
  static bool plainBackground(const QWidget* viewport);
  static void fill(QWidget* viewport, QPainter& p, const QRegion& r);
  static void markFillsItself(QWidget* viewport, bool on);

 private:
  bool eligible(DataGrid* g) const;
  Frame frameOf(DataGrid* g) const;
  static bool plainColours(const Frame& f, const QWidget* viewport);
  bool lookOf(DataGrid* g, int row, int visual, int height, RowLook& look);
  void keep(RowLook look, QImage image, qsizetype limit);
};

bool DataGrid::RowImages::eligible(DataGrid* g) const {
  const QWidget* vp = g->viewport();
  const QAbstractItemDelegate* d = g->itemDelegate();
  // another delegate, hover tracking (the hovered cell is the view's own),
  // right to left, a drag's drop marker, hidden rows (their colours
  // alternate by what is hidden) or a scaled screen: painted as they come
  if (!g->model() || !d || typeid(*d) != typeid(Celulas) || vp->testAttribute(Qt::WA_Hover) ||
      g->isRightToLeft() || g->state() == DraggingState || g->verticalHeader()->sectionsHidden() ||
      vp->devicePixelRatioF() != 1.0)
    return false;
  // editors and index widgets live on the viewport
  for (const QObject* o : vp->children())
    if (o->isWidgetType() && static_cast<const QWidget*>(o)->isVisible()) return false;
  return true;
}

DataGrid::RowImages::Frame DataGrid::RowImages::frameOf(DataGrid* g) const {
  Frame f;
  const QWidget* vp = g->viewport();
  const QHeaderView* h = g->horizontalHeader();
  f.model = g->model();
  f.root = g->rootIndex();
  f.delegate = g->itemDelegate();
  f.width = vp->width();
  f.offset = h->offset();
  const int n = h->count();
  f.columns.reserve(4 * n);
  for (int v = 0; v < n; ++v) {
    const int c = h->logicalIndex(v);
    f.columns << c << h->sectionViewportPosition(c) << h->sectionSize(c) << int(h->isSectionHidden(c));
  }
  f.grid = g->showGrid();
  f.gridStyle = int(g->gridStyle());
  f.alternate = g->alternatingRowColors();
  f.palette = g->palette();
  f.viewportPalette = vp->palette();
  f.font = g->font();
  f.style = g->style();
  // a style sheet's rules (the grid's or an enclosing widget's) paint by it
  for (const QWidget* w = g; w; w = w->parentWidget())
    if (!w->styleSheet().isEmpty()) f.sheets << w->styleSheet();
  if (qApp && !qApp->styleSheet().isEmpty()) f.sheets << qApp->styleSheet();
  f.elide = int(g->textElideMode());
  f.wrap = g->wordWrap();
  f.iconSize = g->iconSize();
  f.locale = g->locale();
  f.background = int(vp->backgroundRole());
  f.autoFill = vp->autoFillBackground();
  return f;
}

bool DataGrid::RowImages::plainColours(const Frame& f, const QWidget* viewport) {
  // the background a row's image carries must be the viewport's own, whole
  if (!plainBackground(viewport)) return false;
  for (const QPalette* p : {&f.palette, &f.viewportPalette})
    for (int g = 0; g < QPalette::NColorGroups; ++g)
      for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const Qt::BrushStyle s = p->brush(QPalette::ColorGroup(g), QPalette::ColorRole(r)).style();
        if (s != Qt::NoBrush && s != Qt::SolidPattern) return false;
      }
  return f.gridStyle == int(Qt::SolidLine) || !f.grid;
}

bool DataGrid::RowImages::plainBackground(const QWidget* viewport) {
  if (!viewport->autoFillBackground() || viewport->testAttribute(Qt::WA_StyledBackground)) return false;
  const QBrush& back = viewport->palette().brush(viewport->backgroundRole());
  return back.style() == Qt::SolidPattern && back.isOpaque();
}

void DataGrid::RowImages::fill(QWidget* viewport, QPainter& p, const QRegion& r) {
  const QBrush& back = viewport->palette().brush(viewport->backgroundRole());
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (const QRect& rect : r) p.fillRect(rect, back);
  p.restore();
}

void DataGrid::RowImages::markFillsItself(QWidget* viewport, bool on) {
  if (fillsItself(viewport) == on) return;
  viewport->setAttribute(Qt::WA_OpaquePaintEvent, on);
  // a background that is no longer plain was not filled this pass
  if (!on && !plainBackground(viewport)) viewport->update();
}

bool DataGrid::RowImages::lookOf(DataGrid* g, int row, int visual, int height, RowLook& look) {
  QByteArray& b = look.bytes;
  b.reserve(std::max<qsizetype>(256, b.capacity()));
  const QAbstractItemModel* m = g->model();
  const QModelIndex current = g->currentIndex();
  const QItemSelectionModel* sel = g->selectionModel();
  const QAbstractItemDelegate* delegate = g->itemDelegate();
  const auto* cells = static_cast<const QStyledItemDelegate*>(delegate);
  putLook(b, qint32(row));
  putLook(b, qint32(visual));
  putLook(b, qint32(height));
  // what the view's state gives every cell (the active colours follow the
  // window and the view's focus)
  const QWidget* w = g->window();
  const quint8 state = quint8(g->isEnabled()) | quint8(g->isActiveWindow()) << 1 | quint8(g->hasFocus()) << 2 |
                       quint8(g->viewport()->hasFocus()) << 3 |
                       quint8(w->testAttribute(Qt::WA_KeyboardFocusChange)) << 4;
  putLook(b, state);
  QLocale locale = g->locale();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  pass.rows.insert(row, pass.cells.size());
  for (const int c : shownColumns) {
    CellRoles& roles = pass.cells.emplace_back();
    const QModelIndex i = m->index(row, c, g->rootIndex());
    if (!i.isValid()) {
      putLook(b, qint8(-1));
      continue;
    }
    if (g->itemDelegateForIndex(i) != delegate || g->rowSpan(row, c) != 1 || g->columnSpan(row, c) != 1) return false;
    const quint8 cell = quint8(sel && sel->isSelected(i)) | quint8(i == current) << 1;
    putLook(b, cell);
    putLook(b, qint32(m->flags(i).toInt()));
    roles.display = m->data(i, Qt::DisplayRole);
    const QVariant& text = roles.display;
    if (!text.isValid() || text.isNull()) {
      putLook(b, qint8(0));
    } else {
      // the text shown is the value's in the view's locale: a string or a
      // number is its own key
      putLook(b, qint32(text.typeId()));
      switch (text.typeId()) {
        case QMetaType::QString:
          putLookText(b, text.toString());
          break;
        case QMetaType::Int:
        case QMetaType::LongLong:
          putLook(b, text.toLongLong());
          break;
        case QMetaType::Double:
          putLook(b, text.toDouble());
          break;
        default:
          putLookText(b, cells->displayText(text, locale));
      }
    }
    const QVariant font = m->data(i, Qt::FontRole);
    putLook(b, qint8(font.isValid()));
    if (font.isValid()) look.values << font;
    roles.align = m->data(i, Qt::TextAlignmentRole);
    const QVariant& align = roles.align;
    putLook(b, qint8(align.isValid()));
    if (align.isValid())
      putLook(b, qint32(align.metaType() == QMetaType::fromType<Qt::Alignment>() ? align.value<Qt::Alignment>().toInt()
                                                                               : align.toInt()));
    roles.fore = m->data(i, Qt::ForegroundRole);
    const bool hasFore = roles.fore.canConvert<QBrush>();
    putLook(b, qint8(hasFore));
    if (hasFore && !putLookBrush(b, qvariant_cast<QBrush>(roles.fore))) return false;
    roles.back = m->data(i, Qt::BackgroundRole);
    if (!putLookBrush(b, qvariant_cast<QBrush>(roles.back))) return false;
    const QVariant check = m->data(i, Qt::CheckStateRole);
    const bool hasCheck = check.isValid() && !check.isNull();
    putLook(b, qint8(hasCheck));
    if (hasCheck) putLook(b, qint32(check.toInt()));
    const QVariant deco = m->data(i, Qt::DecorationRole);
    roles.plain = !font.isValid() && !hasCheck && !deco.isValid();
    putLook(b, qint32(deco.isValid() ? deco.typeId() : 0));
    if (deco.isValid()) {
      switch (deco.typeId()) {
        case QMetaType::QColor:
          putLook(b, deco.value<QColor>().rgba64());
          break;
        case QMetaType::QIcon:
          putLook(b, deco.value<QIcon>().cacheKey());
          break;
        case QMetaType::QPixmap:
          putLook(b, deco.value<QPixmap>().cacheKey());
          break;
        case QMetaType::QImage:
          putLook(b, deco.value<QImage>().cacheKey());
          break;
        default:
          return false;
      }
    }
  }
  return true;
}

void DataGrid::RowImages::keep(RowLook look, QImage image, qsizetype limit) {
  const qsizetype size = image.sizeInBytes();
  auto it = kept.find(look);
  if (it != kept.end()) {
    bytes -= it->image.sizeInBytes();
    it->image = std::move(image);
    it->used = ++clock;
  } else {
    kept.insert(std::move(look), Kept{std::move(image), ++clock});
  }
  bytes += size;
  while (bytes > limit && kept.size() > 1) {
    auto oldest = kept.begin();
    for (auto k = kept.begin(); k != kept.end(); ++k)
      if (k->used < oldest->used) oldest = k;
    bytes -= oldest->image.sizeInBytes();
    kept.erase(oldest);
  }
}

bool DataGrid::RowImages::paint(DataGrid* g, QPaintEvent* e) {
  if (!eligible(g)) return false;
  QWidget* vp = g->viewport();
  const QHeaderView* vh = g->verticalHeader();
  const QRegion& region = e->region();
  const QRect bounds = region.boundingRect() & vp->rect();
  if (bounds.isEmpty()) return false;
  int top = vh->visualIndexAt(bounds.top());
  if (top < 0) return false;
  int bottom = vh->visualIndexAt(bounds.bottom());
  if (bottom < 0) bottom = vh->count() - 1;

  QPainter p(vp);
  QPaintEngine* engine = p.paintEngine();
  QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
  // a widget's painter draws on the window's backing store (or the image
  // a grab renders into), moved to where the viewport lies on it
  const QTransform t = p.deviceTransform();
  if (!target || (target->devType() != QInternal::Image && target->devType() != QInternal::Pixmap) ||
      target->devicePixelRatioF() != 1.0 || t.type() > QTransform::TxTranslate || p.opacity() != 1.0 ||
      p.hasClipping() || p.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const QPoint shift(qRound(t.dx()), qRound(t.dy()));
  if (QPointF(shift) != QPointF(t.dx(), t.dy())) return false;
  // rows (the part the viewport shows) whole in what this pass paints
  QRegion painted = region;
  const QRegion system = engine->systemClip();
  if (!system.isEmpty()) painted &= system.translated(-shift);
  const bool oneRect = painted.rectCount() == 1;
  const QRect paintedRect = painted.boundingRect();
  const int width = vp->width();

  Frame f = frameOf(g);
  if (!(f == frame)) {
    clear();
    usable = plainColours(f, vp);
    frame = std::move(f);
    shownColumns.clear();
    const QHeaderView* h = g->horizontalHeader();
    int first = h->visualIndexAt(0), last = h->visualIndexAt(width - 1);
    if (first < 0) first = 0;
    if (last < 0) last = h->count() - 1;
    for (int v = first; v <= last; ++v)
      if (!h->isSectionHidden(h->logicalIndex(v))) shownColumns << h->logicalIndex(v);
    pass.columnAt.fill(-1, h->count());
    for (int k = 0; k < shownColumns.size(); ++k) pass.columnAt[shownColumns[k]] = k;
  }
  if (!usable) return false;

  struct Whole {
    QRect rect;
    RowLook look;
  };
  QVector<Whole> toKeep;
  // rows copied, as bands of adjacent rows, drawn once every row's look
  // is known (a row that cannot be told leaves the whole pass to the view)
  QVector<QRect> copied;
  QVector<std::pair<QPoint, const QImage*>> copies;
  pass.clear();
  pass.cells.reserve(qsizetype(bottom - top + 1) * shownColumns.size());
  for (int v = top; v <= bottom; ++v) {
    const int row = vh->logicalIndex(v);
    const QRect whole(0, vh->sectionViewportPosition(row), width, vh->sectionSize(row));
    // a row cut by the viewport's edge is kept as the part shown
    const QRect r = whole & vp->rect();
    if (r.isEmpty()) continue;
    if (oneRect ? !paintedRect.contains(r) : !QRegion(r).subtracted(painted).isEmpty()) continue;
    RowLook look;
    if (!lookOf(g, row, v, whole.height(), look)) return false;
    putLook(look.bytes, qint32(r.top() - whole.top()));
    putLook(look.bytes, qint32(r.height()));
    auto it = kept.find(look);
    if (it == kept.end()) {
      if (seen.remove(look)) {
        toKeep.push_back({r, std::move(look)});
      } else {
        if (seen.size() >= kSeen) seen.clear();
        seen.insert(std::move(look));
      }
      continue;
    }
    copies.push_back({r.topLeft(), &it->image});
    it->used = ++clock;
    if (!copied.isEmpty() && copied.back().bottom() + 1 == r.top()) copied.back().setBottom(r.bottom());
    else copied.push_back(r);
    ++fromImages;
  }
  // the image is the target's own pixels: copied, not blended
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (const auto& [at, image] : copies) p.drawImage(at, *image);
  QRegion bands;
  if (!copied.isEmpty()) bands.setRects(copied.constData(), int(copied.size()));
  const QRegion rest = copied.isEmpty() ? region : region.subtracted(bands);
  if (fillsItself(vp) && !rest.isEmpty()) fill(vp, p, rest);
  p.end();
  // the rows painted take the roles just read, in this pass only (gone
  // however it ends)
  struct Lent {
    Celulas* cells;
    PassRoles& pass;
    ~Lent() {
      cells->pass = nullptr;
      pass.clear();
    }
  } lent{static_cast<Celulas*>(g->itemDelegate()), pass};
  lent.cells->pass = &pass;
  if (copied.isEmpty()) {
    g->QTableView::paintEvent(e);
  } else if (!rest.isEmpty()) {
    QPaintEvent part(rest);
    g->QTableView::paintEvent(&part);
  }
  if (toKeep.isEmpty()) return true;
  // the rows just painted, read back with the background under them
  QImage whole;
  const QImage* source = nullptr;
  if (target->devType() == QInternal::Image) {
    source = static_cast<const QImage*>(target);
  } else {
    auto* pixmap = static_cast<QPixmap*>(target);
    // another painter still on it (a shared one): its image would be a copy
    if (pixmap->paintEngine() && pixmap->paintEngine()->isActive()) return true;
    whole = pixmap->toImage();
    source = &whole;
  }
  constexpr int kScreens = 3;
  const qsizetype limit = qsizetype(kScreens) * width * std::max(1, vp->height()) * 4;
  for (Whole& w : toKeep) {
    const QRect d = w.rect.translated(shift);
    if (!source->rect().contains(d)) continue;
    keep(std::move(w.look), source->copy(d), limit);
  }
  return true;
}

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
  // rows are one line high: a text wider than its cell is cut where the
  // cell ends, not wrapped at its spaces (that showed the first word alone,
  // or the top of a second line the row cuts)
  view->setWordWrap(false);
  // a title turned bold under the current cell would no longer fit its column
  view->horizontalHeader()->setHighlightSections(false);
  view->verticalHeader()->setHighlightSections(false);
  if (auto* fit = view->findChild<QObject*>(kFit, Qt::FindDirectChildrenOnly)) static_cast<FontFit*>(fit)->apply();
  else new FontFit(view);
}

DataGrid::DataGrid(QWidget* parent, const QString& name)
    : QTableView(parent), m_images(std::make_unique<RowImages>()), m_model(new QueryModel(this)) {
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

DataGrid::~DataGrid() = default;

void DataGrid::setRowImages(bool on) { gRowImagesOn = on; }
int DataGrid::rowsFromImages() const { return m_images->fromImages; }
int DataGrid::keptRowImages() const { return int(m_images->kept.size()); }

void DataGrid::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  m_images->clear();
  disconnect(m_images->reset);
  if (model) m_images->reset = connect(model, &QAbstractItemModel::modelReset, this, [this] { m_images->clear(); });
}

void DataGrid::paintEvent(QPaintEvent* e) {
  QWidget* vp = viewport();
  // a background that stopped being plain since the mark was set: the
  // engine left it unfilled, and the pass after the mark is taken off fills it
  const bool canFill = !RowImages::fillsItself(vp) || RowImages::plainBackground(vp);
  const bool fromImages = gRowImagesOn && canFill && m_images->paint(this, e);
  if (!fromImages) {
    if (RowImages::fillsItself(vp) && canFill) {
      QPainter p(vp);
      RowImages::fill(vp, p, e->region());
    }
    QTableView::paintEvent(e);
  }
  // a pass through the images found the background plain
  RowImages::markFillsItself(vp, fromImages);
}

void DataGrid::changeEvent(QEvent* e) {
  QTableView::changeEvent(e);
  if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) {
    m_images->clear();
    // the background may no longer be one the grid can fill: the engine's
    // until a pass has looked
    if (e->type() != QEvent::FontChange) RowImages::markFillsItself(viewport(), false);
  }
}

void DataGrid::hideEvent(QHideEvent* e) {
  QTableView::hideEvent(e);
  // a closed window keeps no images; a page turned away keeps them
  if (!window()->isVisible()) m_images->clear();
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

void DataGrid::fitColumnTo(int column, const QString& widest) {
  m_widest.insert(column, widest);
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
