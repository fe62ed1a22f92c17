#include "app/FormBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QPointer>
#include <QVBoxLayout>

#include <map>

#include "app/Form.h"
#include "app/LookupForm.h"
#include "data/Tables.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Flow.h"
#include "platform/ui/Make.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"

namespace app {

const QString kSemFiltro = QStringLiteral("SEM FILTRO");

int FilterRow::choose(int lookup, const QVariantMap& preset, const QString& nameField) const {
  const auto escolha = abreConsulta(lookup, preset);
  const int codigo = codigoEscolhido(escolha);
  label->setText(codigo == 0 ? kSemFiltro : escolha->value(nameField).toString());
  return codigo;
}

void FilterRow::clear() const { label->setText(kSemFiltro); }

namespace {

// Widest field, in characters, with one and with more pairs in a row: a
// long column scrolls inside its field rather than pushing the window off
// the screen.
constexpr int kMaxChars = 44;
constexpr int kMaxCharsColumns = 28;
// A label longer than this breaks into lines.
constexpr int kLabelChars = 24;

QVBoxLayout* outerLayout(QWidget* area) {
  if (auto* l = qobject_cast<QVBoxLayout*>(area->layout())) return l;
  // the window's own layout around the area has the margins
  auto* l = new QVBoxLayout(area);
  l->setContentsMargins(0, 0, 0, 0);
  return l;
}

// A line of status under the fields keeps its height while it is empty, so
// that the fields below do not move whenever it is cleared or filled.
class Nota : public ui::Rotulo {
 public:
  using ui::Rotulo::Rotulo;
  QSize sizeHint() const override { return umaLinha(QLabel::sizeHint()); }
  QSize minimumSizeHint() const override { return umaLinha(QLabel::minimumSizeHint()); }
  int heightForWidth(int w) const override { return std::max(ui::Rotulo::heightForWidth(w), fontMetrics().height()); }

 private:
  QSize umaLinha(QSize s) const { return {s.width(), std::max(s.height(), fontMetrics().height())}; }
};

// Puts the cells of a grid laid out in `de` pairs of label and field per
// row into `para` pairs: the pairs of a row flow on into the next rows,
// what spans the whole row spans the narrower one.
void reflui(QGridLayout* g, int de, int para) {
  struct Celula {
    QLayoutItem* item;
    int row, col, rows, cols;
  };
  std::map<int, QList<Celula>> linhas;
  while (g->count() > 0) {
    Celula c{nullptr, 0, 0, 1, 1};
    g->getItemPosition(0, &c.row, &c.col, &c.rows, &c.cols);
    c.item = g->takeAt(0);
    linhas[c.row] << c;
  }
  std::map<int, int> esticadas;
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->rowStretch(r) > 0) {
      esticadas[r] = g->rowStretch(r);
      g->setRowStretch(r, 0);
    }
  g->setColumnStretch(2 * de - 1, 0);
  int linha = 0;
  for (auto& [r, celulas] : linhas) {
    std::sort(celulas.begin(), celulas.end(), [](const Celula& a, const Celula& b) { return a.col < b.col; });
    const bool larga = std::any_of(celulas.cbegin(), celulas.cend(), [](const Celula& c) { return c.cols > 2; });
    if (larga) {
      for (const Celula& c : celulas)
        g->addItem(c.item, linha, c.col, c.rows, c.cols > 2 ? c.cols - 2 * (de - para) : c.cols, c.item->alignment());
    } else {
      int par = -1, posto = -1;
      for (const Celula& c : celulas) {
        if (c.col / 2 != par) {
          par = c.col / 2;
          if (++posto == para) {
            ++linha;
            posto = 0;
          }
        }
        g->addItem(c.item, linha, 2 * posto + c.col % 2, c.rows, c.cols, c.item->alignment());
      }
    }
    if (esticadas.count(r)) g->setRowStretch(linha, esticadas[r]);
    ++linha;
  }
  g->setColumnStretch(2 * para - 1, 1);
}

}  // namespace

struct FormBuilder::Colunas {
  int colunas;
  QList<QPointer<QGridLayout>> grades;
};

FormBuilder::FormBuilder(Form* form, QWidget* area, int columns)
    : m_form(form), m_area(area), m_columns(qMax(1, columns)) {
  if (m_columns > 1) {
    // on a screen too narrow for the pairs side by side, fewer per row
    m_colunas = std::make_shared<Colunas>(Colunas{m_columns, {}});
    ui::addNarrowing(area, [c = m_colunas] {
      if (c->colunas <= 1) return false;
      for (QGridLayout* g : c->grades)
        if (g) reflui(g, c->colunas, c->colunas - 1);
      --c->colunas;
      return true;
    });
  }
  addGrid(area, outerLayout(area));
}

FormBuilder::Grid& FormBuilder::addGrid(QWidget* container, QVBoxLayout* outer) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  outer->addLayout(grid);
  m_grids.push_back({container, outer, grid});
  if (m_colunas) m_colunas->grades << grid;
  m_current = int(m_grids.size()) - 1;
  m_last = nullptr;
  m_lastBox = nullptr;
  return m_grids.last();
}

QWidget* FormBuilder::area(QWidget* parent, const char* name) {
  auto* a = new QWidget(parent);
  a->setObjectName(QString::fromUtf8(name));
  return a;
}

QWidget* FormBuilder::container() const { return current().container; }

int FormBuilder::charsFor(const char* column, int maxLength) const {
  int chars = maxLength;
  if (chars <= 0 && column && !m_table.isEmpty())
    if (const data::TableDef* t = data::findTableDef(m_table))
      if (const data::ColumnDef* c = t->column(QString::fromUtf8(column))) chars = c->length;
  return qMin(chars, m_columns > 1 ? kMaxCharsColumns : kMaxChars);
}

void FormBuilder::newRow() {
  Grid& g = current();
  if (g.col > 0) {
    ++g.row;
    g.col = 0;
  }
}

QWidget* FormBuilder::boxOfLast() {
  if (m_lastBox) return m_lastBox;
  Grid& g = current();
  const int index = g.grid->indexOf(m_last);
  int row = 0, col = 0, rows = 1, cols = 1;
  g.grid->getItemPosition(index, &row, &col, &rows, &cols);
  const Qt::Alignment alignment = g.grid->itemAt(index)->alignment();
  g.grid->removeWidget(m_last);
  auto* box = new QWidget(g.container);
  box->setObjectName(m_last->objectName() + QStringLiteral("Caixa"));
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  // moved within the window: its place in the focus order stays
  m_last->setParent(box);
  h->addWidget(m_last);
  g.grid->addWidget(box, row, col, rows, cols, alignment);
  m_lastBox = box;
  return box;
}

void FormBuilder::place(const QString& label, QWidget* w, bool wide, bool inChain, bool fill) {
  Grid& g = current();
  m_lastLabel = nullptr;
  if (m_beside && m_last) {
    m_beside = false;
    QWidget* box = boxOfLast();
    if (!label.isEmpty()) {
      auto* l = new QLabel(label, box);
      l->setBuddy(w);
      box->layout()->addWidget(l);
      m_lastLabel = l;
    }
    w->setParent(box);
    box->layout()->addWidget(w);
    if (inChain) m_chain << w;
    return;
  }
  m_beside = false;
  w->setParent(g.container);
  QLabel* l = nullptr;
  if (!label.isEmpty()) {
    l = new ui::Rotulo(label, g.container);
    l->setBuddy(w);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (label.size() > kLabelChars) {
      l->setWordWrap(true);
      ui::setWidthInChars(l, kLabelChars - 4);
    }
  }
  m_last = wide ? nullptr : w;
  m_lastBox = nullptr;
  m_lastLabel = l;
  if (wide) {
    newRow();
    if (l) {
      l->setAlignment(Qt::AlignRight | Qt::AlignTop);
      g.grid->addWidget(l, g.row, 0);
      g.grid->addWidget(w, g.row, 1, 1, 2 * m_columns - 1);
    } else {
      g.grid->addWidget(w, g.row, 0, 1, 2 * m_columns);
    }
    ++g.row;
  } else {
    if (l) g.grid->addWidget(l, g.row, 2 * g.col);
    // a control without a label (a check box, a group) takes its label's
    // cell too, so its caption does not widen the column of fields; check
    // boxes line up on their boxes
    if (l) g.grid->addWidget(w, g.row, 2 * g.col + 1, fill ? Qt::Alignment() : Qt::AlignLeft | Qt::AlignVCenter);
    else
      g.grid->addWidget(w, g.row, 2 * g.col, 1, 2,
                        (qobject_cast<QCheckBox*>(w) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (++g.col >= m_columns) {
      ++g.row;
      g.col = 0;
    }
  }
  if (inChain) m_chain << w;
}

int FormBuilder::columnLength(const char* column, const char* name) const {
  if (m_table.isEmpty()) return 0;
  const data::TableDef* t = data::findTableDef(m_table);
  if (!t) return 0;
  const data::ColumnDef* c = t->column(column ? QString::fromUtf8(column) : QString::fromUtf8(name).toUpper());
  return c && c->isText() ? c->length : 0;
}

QLineEdit* FormBuilder::text(const char* name, const QString& label, const char* column, int maxLength,
                             ui::TextCase textCase) {
  // what is typed fits where it is stored: the engine refuses a longer text
  // at the save
  int length = maxLength;
  if (const int coluna = columnLength(column, name); coluna > 0) length = length > 0 ? qMin(length, coluna) : coluna;
  auto* e = ui::lineEdit(nullptr, name, length, textCase);
  if (length > 0) ui::setWidthInChars(e, charsFor(column, length));
  place(label, e, false, true);
  return e;
}

QLineEdit* FormBuilder::digits(const char* name, const QString& label, int maxLength) {
  auto* e = ui::digitsEdit(nullptr, name, maxLength);
  ui::setWidthInChars(e, qMax(maxLength, 4));
  place(label, e, false, true);
  return e;
}

QLineEdit* FormBuilder::password(const char* name, const QString& label, int maxLength) {
  auto* e = ui::passwordEdit(nullptr, name, maxLength);
  ui::setWidthInChars(e, qMax(maxLength, 6));
  place(label, e, false, true);
  return e;
}

QPlainTextEdit* FormBuilder::memo(const char* name, const QString& label, int lines) {
  auto* m = new QPlainTextEdit;
  m->setObjectName(QString::fromUtf8(name));
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m->setTabChangesFocus(true);
  m->setProperty("coresDeFoco", true);
  m->setMinimumHeight(m->fontMetrics().lineSpacing() * lines + 10);
  m->setMaximumHeight(m->fontMetrics().lineSpacing() * (lines + 4) + 10);
  place(label, m, true, true);
  return m;
}

ui::DateEdit* FormBuilder::date(const char* name, const QString& label) {
  auto* d = new ui::DateEdit;
  d->setObjectName(QString::fromUtf8(name));
  ui::setWidthInChars(d, 10);
  place(label, d, false, true);
  return d;
}

ui::MoneyEdit* FormBuilder::money(const char* name, const QString& label) {
  auto* m = new ui::MoneyEdit;
  m->setObjectName(QString::fromUtf8(name));
  // the refusal of a value beyond the limit names the field as its label does
  ui::Limite limite;
  if (const QString nome = label.trimmed().remove(QRegularExpression(QStringLiteral("[\\s:]+$"))); !nome.isEmpty())
    limite.nome = nome;
  m->setLimite(limite);
  ui::setWidthInChars(m, 14);
  place(label, m, false, true);
  return m;
}

ui::MaskedEdit* FormBuilder::masked(const char* name, const QString& label, const QString& mask) {
  auto* m = new ui::MaskedEdit(mask);
  m->setObjectName(QString::fromUtf8(name));
  ui::setWidthInChars(m, int(mask.size()));
  place(label, m, false, true);
  return m;
}

CodeField* FormBuilder::code(const char* name, const QString& label, CodeField::Config config, const char* buttonName,
                             const char* nameLabelName) {
  auto* e = ui::lineEdit(nullptr, name);
  ui::setWidthInChars(e, qMax(config.maxLength, 4));
  const CodeParts p = codeParts(e, label, buttonName, nameLabelName);
  return new CodeField(m_form, e, std::move(config), p.name, p.button);
}

QComboBox* FormBuilder::combo(const char* name, const QString& label, const QStringList& items, bool editable,
                              const char* column) {
  auto* c = ui::comboBox(nullptr, name, items, editable);
  if (const int coluna = columnLength(column, name); coluna > 0 && c->lineEdit()) c->lineEdit()->setMaxLength(coluna);
  place(label, c, false, true);
  return c;
}

QCheckBox* FormBuilder::check(const char* name, const QString& caption) {
  auto* c = ui::checkBox(nullptr, name, caption);
  place(QString(), c, false, true);
  return c;
}

ui::RadioGroup* FormBuilder::radio(const char* name, const QString& caption, const QStringList& items,
                                   bool horizontal) {
  auto* r = new ui::RadioGroup(caption, items, nullptr, QString::fromUtf8(name), horizontal);
  place(QString(), r, false, false);
  return r;
}

QWidget* FormBuilder::field(const QString& label, QWidget* w, bool inChain, bool fill) {
  place(label, w, false, inChain, fill);
  return w;
}

QWidget* FormBuilder::wide(QWidget* w, bool inChain) {
  place(QString(), w, true, inChain);
  return w;
}

QLabel* FormBuilder::note(const char* name, const QString& text) {
  auto* l = new Nota(text);
  l->setObjectName(QString::fromUtf8(name));
  l->setWordWrap(true);
  place(QString(), l, true, false);
  return l;
}

QWidget* FormBuilder::stretch(QWidget* w) {
  // between the grids, not in one: a grid holds a control whose height
  // follows its width (a row of buttons that wraps, and so a panel that
  // has one) at the height it prefers, and this one would then never be
  // lower than all it prefers
  newRow();
  QWidget* container = current().container;
  QVBoxLayout* outer = current().outer;
  w->setParent(container);
  outer->addWidget(w, 1);
  m_stretched = true;
  addGrid(container, outer);
  m_beside = false;
  m_lastLabel = nullptr;
  return w;
}

FilterRow FormBuilder::filter(const char* buttonName, const QString& caption, const char* labelName,
                              const char* undoName) {
  FilterRow f;
  auto* box = new QWidget;
  box->setObjectName(QString::fromUtf8(buttonName) + QStringLiteral("Caixa"));
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  f.button = ui::pushButton(box, buttonName, caption);
  f.button->setAutoDefault(false);
  h->addWidget(f.button);
  if (undoName) {
    f.undo = ui::pushButton(box, undoName, QStringLiteral("Desfazer"));
    f.undo->setAutoDefault(false);
    QPalette vermelho = f.undo->palette();
    vermelho.setColor(QPalette::ButtonText, Qt::red);
    f.undo->setPalette(vermelho);
    h->addWidget(f.undo);
  }
  f.label = ui::elidedLabel(box, labelName);
  f.label->setText(kSemFiltro);
  QPalette vermelho = f.label->palette();
  vermelho.setColor(QPalette::WindowText, Qt::red);
  f.label->setPalette(vermelho);
  f.label->setMinimumWidth(f.label->fontMetrics().averageCharWidth() * 24);
  h->addWidget(f.label, 1);
  place(QString(), box, false, false, true);
  return f;
}

PeriodRow FormBuilder::period(const char* startName, const QString& startLabel, const char* endName,
                              const QString& endLabel, const char* startButton, const char* endButton,
                              const QString& invalidMessage) {
  PeriodRow p;
  p.start = date(startName, startLabel);
  if (startButton) {
    beside();
    p.startButton = ui::toolButton(nullptr, startButton, QStringLiteral("F2"));
    place(QString(), p.startButton, false, false);
  }
  beside();
  p.end = date(endName, endLabel);
  if (endButton) {
    beside();
    p.endButton = ui::toolButton(nullptr, endButton, QStringLiteral("F2"));
    place(QString(), p.endButton, false, false);
  }
  if (startButton || endButton) {
    p.calendar = new ui::CalendarPanel(m_form, QStringLiteral("Cal"), QStringLiteral("Calendar1"),
                                       QStringLiteral("DatLabel"));
    p.calendar->liga(p.start, p.startButton);
    p.calendar->liga(p.end, p.endButton);
  }
  m_form->setEscTarget(p.end, p.start);
  for (ui::DateEdit* d : {p.start, p.end})
    m_form->setExitCheck(d, [d, invalidMessage] {
      if (d->isValidOrBlank()) return true;
      Form::Mensagem(invalidMessage);
      return false;
    });
  return p;
}

QWidget* FormBuilder::page(const QString& caption) {
  if (!m_pages) {
    newRow();
    m_pages = new QTabWidget(m_area);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_grids.first().outer->addWidget(m_pages, 1);
  }
  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("TabSheet%1").arg(m_pages->count() + 1));
  m_pages->addTab(p, caption);
  auto* outer = new QVBoxLayout(p);
  outer->setContentsMargins(6, 6, 6, 6);
  addGrid(p, outer);
  return p;
}

void FormBuilder::resume(QWidget* container) {
  m_last = nullptr;
  m_lastBox = nullptr;
  if (container == m_area && m_pages) {
    // below the pages: a grid of its own after them
    if (m_grids.last().container != m_area) addGrid(m_area, m_grids.first().outer);
    m_current = int(m_grids.size()) - 1;
    return;
  }
  // after what was laid out there last
  for (int i = int(m_grids.size()) - 1; i >= 0; --i)
    if (m_grids[i].container == container) {
      m_current = i;
      return;
    }
}

QHBoxLayout* FormBuilder::buttonRow() {
  newRow();
  Grid& g = current();
  // wraps onto more lines on a screen narrower than its buttons
  auto* row = new ui::WrapRow;
  row->addStretch();
  g.grid->addLayout(row, g.row, 0, 1, 2 * m_columns);
  ++g.row;
  return row;
}

QPushButton* FormBuilder::button(QHBoxLayout* row, const char* name, const QString& text) {
  auto* b = ui::pushButton(current().container, name, text);
  row->addWidget(b);
  return b;
}

QToolButton* FormBuilder::toolButton(QHBoxLayout* row, const char* name, const QString& text) {
  auto* b = ui::toolButton(current().container, name, text);
  row->addWidget(b);
  return b;
}

void FormBuilder::finish() {
  QList<QVBoxLayout*> outers;
  for (Grid& g : m_grids) {
    g.grid->setColumnStretch(2 * m_columns - 1, 1);
    if (!outers.contains(g.outer)) outers << g.outer;
  }
  if (!m_stretched)
    for (QVBoxLayout* outer : outers) outer->addStretch();
}

// --- panels that take turns over a part of the window, controls side by
// side, a field's label

namespace {

// The host's layout: the area under the panels fills the host, each panel
// covers it or sits in its top-right corner. Hidden panels are placed too,
// so one shown is already where it belongs, and their minimum sizes count,
// so the window never has to grow (or cut a panel) when one is shown.
class Camadas : public QLayout {
 public:
  explicit Camadas(QWidget* host) : QLayout(host) { setContentsMargins(0, 0, 0, 0); }
  ~Camadas() override { qDeleteAll(m_itens); }

  void poe(QWidget* w, FormBuilder::Over lugar) {
    addChildWidget(w);
    m_itens << new QWidgetItem(w);
    m_lugares << lugar;
    invalidate();
  }
  void mostra(QWidget* w) {
    for (int i = 0; i < m_itens.size(); ++i)
      if (m_itens[i]->widget() == w) poeNoLugar(i, contentsRect());
    w->raise();
    w->show();
  }

  void addItem(QLayoutItem* item) override {
    m_itens << item;
    m_lugares << FormBuilder::Over::Cover;
  }
  int count() const override { return int(m_itens.size()); }
  QLayoutItem* itemAt(int i) const override { return m_itens.value(i); }
  QLayoutItem* takeAt(int i) override {
    if (i < 0 || i >= m_itens.size()) return nullptr;
    m_lugares.removeAt(i);
    return m_itens.takeAt(i);
  }
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
  // the host would show any of its panels at the size it prefers
  QSize sizeHint() const override { return junta([](QWidget* w) { return w->sizeHint(); }); }
  QSize minimumSize() const override { return junta([](QWidget*) { return QSize(); }); }
  void setGeometry(const QRect& r) override {
    QLayout::setGeometry(r);
    const QRect a = contentsRect();
    for (int i = 0; i < m_itens.size(); ++i) poeNoLugar(i, a);
  }

 private:
  // The largest of the minimum sizes and of the measures of every item.
  template <class F>
  QSize junta(F medida) const {
    QSize s;
    for (QLayoutItem* item : m_itens) {
      QWidget* w = item->widget();
      if (!w) continue;
      s = s.expandedTo(w->minimumSizeHint().expandedTo(w->minimumSize())).expandedTo(medida(w));
    }
    const QMargins m = contentsMargins();
    return s.grownBy(m);
  }
  void poeNoLugar(int i, const QRect& a) {
    QWidget* w = m_itens[i]->widget();
    if (!w) return;
    if (m_lugares[i] == FormBuilder::Over::Cover) {
      w->setGeometry(a);
      return;
    }
    const QSize s = w->sizeHint().expandedTo(w->minimumSizeHint()).boundedTo(a.size());
    w->setGeometry(QRect(QPoint(a.right() - s.width() + 1, a.top()), s));
  }

  QList<QLayoutItem*> m_itens;
  QList<FormBuilder::Over> m_lugares;
};

Camadas* camadas(QWidget* host) {
  if (auto* c = dynamic_cast<Camadas*>(host->layout())) return c;
  return new Camadas(host);
}

}  // namespace

QWidget* FormBuilder::layered(QWidget* host, const char* baseName) {
  Camadas* c = camadas(host);
  QWidget* base = area(host, baseName);
  c->poe(base, Over::Cover);
  return base;
}

ui::Panel* FormBuilder::overlay(QWidget* host, const char* name, Over place) {
  auto* p = new ui::Panel(host, QString::fromUtf8(name));
  addOverlay(host, p, place);
  return p;
}

void FormBuilder::addOverlay(QWidget* host, QWidget* panel, Over place) {
  panel->setParent(host);
  panel->hide();
  camadas(host)->poe(panel, place);
  // what lies under it must not show through; the host's layout places it
  ui::makeOverlay(panel, ui::OverlayPlace::Given);
}

void FormBuilder::showOverlay(QWidget* panel) {
  QWidget* host = panel->parentWidget();
  if (auto* c = host ? dynamic_cast<Camadas*>(host->layout()) : nullptr) {
    c->mostra(panel);
    return;
  }
  panel->raise();
  panel->show();
}

namespace {

// The box that holds controls side by side, each as wide as its share.
QWidget* ladoALado(const QList<QWidget*>& controls, const QList<int>& shares) {
  auto* box = new QWidget;
  box->setObjectName(controls.value(0) ? controls.first()->objectName() + QStringLiteral("Lado") : QString());
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < controls.size(); ++i) {
    controls[i]->setParent(box);
    const int share = shares.value(i, 1);
    // a control at its own width does not grow with the row
    if (share == 0) controls[i]->setSizePolicy(QSizePolicy::Fixed, controls[i]->sizePolicy().verticalPolicy());
    h->addWidget(controls[i], share);
  }
  return box;
}

}  // namespace

QWidget* FormBuilder::stretchSideBySide(const QList<QWidget*>& controls, const QList<int>& shares) {
  return stretch(ladoALado(controls, shares));
}

QWidget* FormBuilder::sideBySide(const QList<QWidget*>& controls, const QList<int>& shares) {
  return wide(ladoALado(controls, shares));
}

QLabel* FormBuilder::labelOf(const QWidget* field) const {
  for (QLabel* l : m_area->findChildren<QLabel*>())
    if (l->buddy() == field) return l;
  return nullptr;
}

// --- shapes of the tools', finance and chart windows

FormBuilder::CodeParts FormBuilder::codeParts(QLineEdit* edit, const QString& label, const char* buttonName,
                                              const char* nameLabelName) {
  CodeParts p;
  p.edit = edit;
  auto* box = new QWidget;
  box->setObjectName(edit->objectName() + QStringLiteral("Caixa"));
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  edit->setParent(box);
  h->addWidget(edit);
  if (buttonName) {
    p.button = ui::toolButton(box, buttonName, QStringLiteral("F2"));
    h->addWidget(p.button);
  }
  if (nameLabelName) {
    // a long name must not widen the window
    p.name = ui::elidedLabel(box, nameLabelName);
    p.name->setMinimumWidth(p.name->fontMetrics().averageCharWidth() * 30);
    h->addWidget(p.name, 1);
  }
  // beside its label like any field, the name taking the rest of the cell
  place(label, box, false, false, p.name != nullptr);
  m_chain << edit;
  return p;
}

QWidget* FormBuilder::centred(QWidget* w) {
  newRow();
  Grid& g = current();
  w->setParent(g.container);
  g.grid->addWidget(w, g.row, 0, 1, 2 * m_columns, Qt::AlignHCenter | Qt::AlignVCenter);
  ++g.row;
  m_last = nullptr;
  m_lastBox = nullptr;
  m_beside = false;
  return w;
}

void FormBuilder::overLeft(QWidget* area, QWidget* pane) {
  pane->hide();
  pane->setParent(area);
  ui::makeOverlay(pane, ui::OverlayPlace::Left);
}

}  // namespace app
