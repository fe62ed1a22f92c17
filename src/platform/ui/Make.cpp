/*
 * Makes the program's controls with their object names and common settings already applied. The
 * line edits for digits and passwords are built on lineEdit, so they share its click rule. Widths
 * in characters are set in two steps: setWidthInChars only notes the count on the field, and
 * applyCharWidths turns it into pixels later. Two label classes here answer a layout's size
 * questions in their own way, one by eliding its text, one by remembering heights.
 */
#include "platform/ui/Make.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"

namespace ui {

namespace {
// The dynamic property through which setWidthInChars hands its count to applyCharWidths.
const char kChars[] = "larguraEmCaracteres";

class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // asks for its whole text where there is room, and makes do with a few
  // letters where there is not
  QSize minimumSizeHint() const override {
    const QSize s = QLabel::minimumSizeHint();
    // With an average character 7 wide and no minimum set, a text needing 200 asks for at least
    // 42, while one needing 30 still asks for 30. A larger minimumWidth replaces the 42.
    return {std::min(s.width(), std::max(minimumWidth(), fontMetrics().averageCharWidth() * 6)), s.height()};
  }

 protected:
  // Only the drawing is shortened: text() still gives the whole text. It is drawn as plain text,
  // so rich text would show its tags.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = contentsRect();
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
  }
};
}  // namespace

QPushButton* pushButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromUtf8(name));
  // Otherwise, in a dialog, Enter pressed in a field could press this button.
  b->setAutoDefault(false);
  return b;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setText(text);
  return b;
}

int Rotulo::heightForWidth(int width) const {
  // a picture's label, or one without text yet, asked as it stands
  if (text().isEmpty()) return QLabel::heightForWidth(width);
  // Packs four settings into one number to compare at once: word wrap in bit 0, the text format in
  // bits 1 and 2, the margin from bit 3 and the indent from bit 14. A margin below 2048 stays
  // clear of the indent.
  const int forma = (wordWrap() ? 1 : 0) | (int(textFormat()) << 1) | (margin() << 3) | (indent() << 14);
  if (forma != m_forma || text() != m_texto || contentsMargins() != m_margens || !(font() == m_fonte)) {
    // The kept heights belong to the old text or look; a cleared entry has width -1.
    for (Altura& a : m_alturas) a = Altura();
    m_forma = forma;
    m_texto = text();
    m_margens = contentsMargins();
    m_fonte = font();
  }
  for (const Altura& a : m_alturas)
    if (a.largura == width) return a.altura;
  // The four entries are filled in turn, so a fifth width replaces the oldest.
  Altura& nova = m_alturas[m_proxima];
  m_proxima = (m_proxima + 1) % 4;
  nova = {width, QLabel::heightForWidth(width)};
  return nova.altura;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QColor color) {
  auto* l = new Rotulo(text, parent);
  // A null name leaves the label without an object name.
  if (name) l->setObjectName(QString::fromUtf8(name));
  if (color.isValid()) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
  }
  return l;
}

QLabel* elidedLabel(QWidget* parent, const char* name) {
  auto* l = new ElidedLabel(parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  return l;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength, TextCase textCase) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromUtf8(name));
  // Asked for at each line edit, but the application's event filter is installed only the first
  // time.
  cliqueEscolheOQueNaoFoiDigitado();
  if (maxLength > 0) e->setMaxLength(maxLength);
  if (textCase == TextCase::Upper) setUpperCase(e);
  else if (textCase == TextCase::Lower) setLowerCase(e);
  return e;
}

QLineEdit* digitsEdit(QWidget* parent, const char* name, int maxLength) {
  auto* e = lineEdit(parent, name);
  setDigitsOnly(e, maxLength);
  return e;
}

QLineEdit* passwordEdit(QWidget* parent, const char* name, int maxLength) {
  return passwordEdit(parent, name, maxLength, TextCase::Upper);
}

QLineEdit* passwordEdit(QWidget* parent, const char* name, int maxLength, TextCase textCase) {
  auto* e = lineEdit(parent, name, maxLength, textCase);
  e->setEchoMode(QLineEdit::Password);
  return e;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(QString::fromUtf8(name));
  return c;
}

QComboBox* comboBox(QWidget* parent, const char* name, const QStringList& items, bool editable) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromUtf8(name));
  c->setEditable(editable);
  c->addItems(items);
  return c;
}

DataGrid* dataGrid(QWidget* parent, const char* name, const QVector<QueryModel::Column>& columns) {
  auto* g = new DataGrid(parent, QString::fromUtf8(name));
  g->setColumns(columns);
  return g;
}

QTableView* tableView(QWidget* parent, const char* name, QAbstractItemModel* model) {
  auto* t = new QTableView(parent);
  t->setObjectName(QString::fromUtf8(name));
  // The view does not take ownership of the model, so whoever made it must see to its deletion.
  t->setModel(model);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->verticalHeader()->hide();
  // a number cell its model limits is typed within the limit
  limitaCelulas(t);
  fitGridToFont(t);
  return t;
}

void setWidthInChars(QWidget* field, int chars) { field->setProperty(kChars, chars); }

// Covers root itself as well as what lies below it, and skips widgets without a count. With an
// average character 8 wide, 10 characters give 8 * 1.25 * 10 + 16 = 116 pixels. The count stays on
// the widget, so a call after a font change computes the width afresh. A wrapped label's width
// must be fixed first, as its height is measured at that width.
void applyCharWidths(QWidget* root) {
  const auto apply = [](QWidget* w) {
    const int chars = w->property(kChars).toInt();
    if (chars <= 0) return;
    const QFontMetrics fm(w->font());
    // capitals are wider than the font's average; room for frame and cursor
    w->setFixedWidth(int(fm.averageCharWidth() * 1.25 * chars) + 16);
    // a label wrapped at that width keeps the height of all its lines
    if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) l->setMinimumHeight(l->heightForWidth(l->width()));
  };
  apply(root);
  for (QWidget* w : root->findChildren<QWidget*>()) apply(w);
}

}  // namespace ui
