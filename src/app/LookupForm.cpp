/*
 * Runs a modal window that lists a table's rows, narrows them as the user types and hands back the
 * row chosen. Keys pressed in the grid or the search field pass through eventFilter to TrataTecla,
 * which keeps the search text in the hidden Edit1 and calls Pesquisa; Edit1's change signal
 * updates what is visible. Tipo, the marked column, decides what is searched, and PorDBG tells
 * whether the last key came from the grid (1) or the field (0). The choice is recorded once, at
 * closing, under m_fechado.
 */
#include "app/LookupForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Registros.h"
#include "data/DataModule.h"
#include "app/WindowRegistry.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Style.h"

namespace app {

// An empty row counts as no choice, so closing with Esc or over an empty list gives nullopt just
// as a window that returned nothing does.
std::optional<QVariantMap> abreConsulta(int number, const QVariantMap& preset) {
  const auto back = WindowRegistry::instance().showModal(number, preset, {QStringLiteral("Escolha")});
  if (!back) return std::nullopt;
  const QVariantMap row = back->value(QStringLiteral("Escolha")).toMap();
  if (row.isEmpty()) return std::nullopt;
  return row;
}

// The field name is raised to upper case before the lookup in the row. No row, a missing field or
// a value that is not a number all give def.
int codigoEscolhido(const std::optional<QVariantMap>& row, int def, const QString& field) {
  if (!row) return def;
  bool ok = false;
  const int v = row->value(field.toUpper()).toInt(&ok);
  return ok ? v : def;
}

// Without titles the field name serves for both: "Nome" is headed "Nome" and becomes "NOME" while
// it is the marked column.
LookupForm::Column LookupForm::Column::of(const char* field, int width, const char* title,
                                          const char* markedTitle) {
  Column c;
  c.field = QString::fromUtf8(field);
  c.title = title ? QString::fromUtf8(title) : c.field;
  c.markedTitle = markedTitle ? QString::fromUtf8(markedTitle) : c.field.toUpper();
  c.width = width;
  return c;
}

// Works on a copy, so it can be chained after of(). A column that never gets a search column can
// still be marked, but Pesquisa then leaves the rows alone.
LookupForm::Column LookupForm::Column::searches(const char* column, ui::SearchMatch m, Case textCase) const {
  Column c = *this;
  c.searchColumn = QString::fromUtf8(column);
  c.match = m;
  c.textCase = textCase;
  return c;
}

LookupForm::LookupForm(int number, const QString& title, Config config, QWidget* parent)
    : Form(number, title, parent), m_config(std::move(config)) {
  PodeMinimizar = 0;
  // Set here as well as in escolheColuna, so typing searches the configured column even when no
  // title is marked at the start.
  Tipo = m_config.searchColumn;
  auto* layout = new QVBoxLayout(body());
  auto* painel = new QWidget(body());
  painel->setObjectName(QStringLiteral("Tela1"));
  auto* pl = new QVBoxLayout(painel);
  Edit1 = new QLineEdit(painel);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->hide();
  if (m_config.style == Style::SearchField) {
    CamPes = new QLineEdit(painel);
    CamPes->setObjectName(QStringLiteral("CamPes"));
    ui::setUpperCase(CamPes);
    QPalette p = CamPes->palette();
    p.setColor(QPalette::Base, ui::tcolor(0xF2E9DF));
    CamPes->setPalette(p);
    pl->addWidget(CamPes);
  } else {
    Label3 = new QLabel(painel);
    Label3->setObjectName(QStringLiteral("Label3"));
    pl->addWidget(Label3);
  }
  m_grid = new ui::DataGrid(painel, m_config.gridName);
  QVector<ui::QueryModel::Column> cols;
  for (const Column& c : m_config.columns) cols.push_back({c.field, c.title, c.width});
  m_grid->setColumns(cols);
  pl->addWidget(m_grid, 1);
  auto* rodape = new QHBoxLayout;
  SpeedButton1 = new QToolButton(painel);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("SELECIONA"));
  rodape->addStretch();
  rodape->addWidget(SpeedButton1);
  pl->addLayout(rodape);
  layout->addWidget(painel);
  resize(720, 520);

  connect(SpeedButton1, &QToolButton::clicked, this, &LookupForm::fechaComEscolha);
  connect(m_grid, &QAbstractItemView::doubleClicked, this, &LookupForm::fechaComEscolha);
  if (m_config.singleClickChooses) connect(m_grid, &QAbstractItemView::clicked, this, &LookupForm::fechaComEscolha);
  connect(m_grid, &ui::DataGrid::currentRowChanged, this, [this] { linhaAtualMudou(); });
  connect(m_grid, &ui::DataGrid::titleClicked, this, &LookupForm::tituloClicado);
  // setText emits this at once, so the visible text is up to date before TrataTecla goes on to run
  // the search.
  connect(Edit1, &QLineEdit::textChanged, this, &LookupForm::edit1Mudou);
  // the grid and the search field take their keys here first
  m_grid->installEventFilter(this);
  if (CamPes) CamPes->installEventFilter(this);
}


// While the window is open this follows the grid's cursor; once closed it stays at the row
// recorded then, or at the empty map Esc leaves.
QVariantMap LookupForm::Escolha() const { return m_fechado ? m_escolha : m_grid->currentRecord(); }

db::Connection& LookupForm::connection() const {
  return data::DMTab().connection(data::tableDef(m_config.table).db);
}

// A refused open and a database error end alike: the grid is emptied, so no rows of an earlier
// list stay on show, and the result is false.
bool LookupForm::listaTudo() {
  try {
    if (m_grid->open(registros::lista(m_config.table, filtroLista(), ordem(), m_config.read))) return true;
  } catch (const db::Error&) {
  }
  m_grid->clearRows();
  return false;
}

void LookupForm::FormActivate() {
  if (CamPes) setFocusColours(CamPes, false);  // its own colours, below
  listaTudo();
  if (m_config.markSearchColumnAtStart) {
    m_grid->first();
    escolheColuna(m_config.searchColumn);
  }
  aposAbrir();
  m_grid->setFocus();
  ui::ArredondaComponente(body());
}

// Every title is first put back to its plain form, so only one column is red at a time. An index
// out of range changes nothing and the earlier column stays in force.
void LookupForm::escolheColuna(int column) {
  if (column < 0 || column >= m_config.columns.size()) return;
  for (int i = 0; i < m_config.columns.size(); ++i) {
    m_grid->setTitle(i, m_config.columns[i].title);
    m_grid->setTitleColors(i, QColor(Qt::darkBlue), ui::tcolor(0xF0F0F0));
  }
  m_grid->setTitle(column, m_config.columns[column].markedTitle);
  m_grid->setTitleColors(column, QColor(Qt::red), ui::tcolor(0xF0F0F0));
  Tipo = column;
  CampoT = m_config.columns[column].field;
}

void LookupForm::tituloClicado(int column) {
  if (!m_config.titleClickChoosesColumn) return;
  if (tituloProprio(column)) return;
  // The text typed for the former column is dropped before Tipo moves. Clearing it runs edit1Mudou
  // only, not Pesquisa, so this line does not reload the rows.
  Edit1->clear();
  escolheColuna(column);
  aposEscolherColuna();
}

void LookupForm::Pesquisa(const QString& text) {
  if (text.isEmpty()) {
    listaTudo();
    return;
  }
  if (Tipo < 0 || Tipo >= m_config.columns.size() || m_config.columns[Tipo].searchColumn.isEmpty()) return;
  const Column& c = m_config.columns[Tipo];
  QString t = text;
  if (c.textCase == Column::Case::Upper) t = ui::asciiUpper(t);
  else if (c.textCase == Column::Case::Lower) t = ui::asciiLower(t);
  // a text the column cannot take leaves the list empty, as a failed search
  auto cond = registros::pesquisa(c.searchColumn, t, c.match);
  if (!cond) {
    m_grid->clearRows();
    return;
  }
  // The typed condition is narrowed by the fixed filter, so a search cannot bring up rows that
  // filter excludes.
  cond->andAlso(filtroFixo());
  try {
    if (m_grid->open(registros::lista(m_config.table, *cond, ordemPesquisa(), m_config.read))) return;
  } catch (const db::Error&) {
  }
  m_grid->clearRows();
}

// True means the key is used up; false lets the widget that received it handle it too. Backspace
// and search characters therefore return PorDBG == 1: the grid must not act on them, while the
// search field still has to edit its own text.
bool LookupForm::TrataTecla(int key, const QString& text) {
  if (key == Qt::Key_Escape) {
    // in the list, Esc goes back to a search typed; with none it closes, as
    // from where the window opened
    if (PorDBG == 1 && CamPes && !ui::isEmptySearch(Edit1->text())) {
      CamPes->setFocus();
      CamPes->end(false);
      Key2 = 0;  // forgotten: the window stays open
    } else if (m_config.escChooses) {
      fechaComEscolha();
    } else {
      // Esc chooses nothing, whatever row the cursor is on
      m_escolha.clear();
      // Set before close(), otherwise done() or hideEvent() would record the row under the cursor
      // as the choice.
      m_fechado = true;
      close();
    }
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    fechaComEscolha();
    return true;
  }
  if (key == Qt::Key_Backspace) {
    QString t = Edit1->text();
    // "ANA" becomes "AN" and is searched again; removing the last letter gives an empty text, for
    // which Pesquisa lists everything.
    t.chop(1);
    Edit1->setText(t);
    Edit1->end(false);
    Pesquisa(Edit1->text());
    return PorDBG == 1;
  }
  const auto c = ui::searchChar(text, m_config.keys);
  if (!c) return false;
  Edit1->setText(Edit1->text() + *c);
  Edit1->end(false);
  Pesquisa(Edit1->text());
  return PorDBG == 1;
}

void LookupForm::edit1Mudou() {
  const QString t = Edit1->text();
  if (CamPes) {
    if (ui::isEmptySearch(t)) CamPes->clear();
    else if (PorDBG == 1) CamPes->setText(t);
  }
  if (Label3) Label3->setText(ui::isEmptySearch(t) ? QStringLiteral(" ") : t);
}

bool LookupForm::eventFilter(QObject* o, QEvent* e) {
  if (CamPes && o == CamPes && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
    QPalette p = CamPes->palette();
    p.setColor(QPalette::Base, ui::tcolor(e->type() == QEvent::FocusIn ? 0x8CFFFF : 0xF2E9DF));
    CamPes->setPalette(p);
  }
  if (e->type() == QEvent::KeyPress && (o == m_grid || (CamPes && o == CamPes))) {
    auto* k = static_cast<QKeyEvent*>(e);
    Key2 = k->key();
    if (o == m_grid) {
      // Must be set before TrataTecla, which reads it both for Esc and for its result, as does
      // edit1Mudou on the change it triggers.
      PorDBG = 1;
      if (TrataTecla(k->key(), k->text())) return true;
    } else {
      PorDBG = 0;
      if (k->key() == Qt::Key_Down) {
        m_grid->setFocus();
        return true;
      }
      // the field shows what is typed; the search text takes only search keys
      if (TrataTecla(k->key(), k->text())) return true;
      return false;
    }
  }
  return Form::eventFilter(o, e);
}

// Records nothing itself: the current row is taken while the window closes, by done() or
// hideEvent(), whichever runs first.
void LookupForm::fechaComEscolha() { close(); }

void LookupForm::done(int r) {
  if (!m_fechado) {
    // Taken before Form::done() runs, while the grid still has its cursor on the chosen row.
    m_escolha = m_grid->currentRecord();
    m_fechado = true;
  }
  Form::done(r);
}

void LookupForm::hideEvent(QHideEvent* e) {
  // Covers a window hidden without passing through done(). After done() or Esc the flag is already
  // set, and the choice made there is kept.
  if (!m_fechado) {
    m_escolha = m_grid->currentRecord();
    m_fechado = true;
  }
  Form::hideEvent(e);
}

}  // namespace app
