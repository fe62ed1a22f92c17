/*
 * Takes a picture of a window's controls and item models, and later puts back whatever differs
 * from it. The constructor must run while the window is in the state to return to, since that is
 * the only time anything is recorded. Restoring goes through the models first, then the controls
 * with their signals blocked, and last the radio groups, whose index depends on buttons already
 * restored.
 */
#include "docwindow/ComoConstruida.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>

#include "platform/ui/DataGrid.h"
#include "platform/ui/RadioGroup.h"

namespace docwindow {

namespace {

QStringList itensDe(const QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

// Only the displayed text of each cell is taken, so check states, colours and other item data are
// not part of the picture.
QStringList linhaDe(const QStandardItemModel* m, int r) {
  QStringList out;
  for (int c = 0; c < m->columnCount(); ++c) out << m->index(r, c).data().toString();
  return out;
}

QStringList titulosDe(const QStandardItemModel* m) {
  QStringList out;
  for (int c = 0; c < m->columnCount(); ++c) out << m->headerData(c, Qt::Horizontal).toString();
  return out;
}

// An exclusive radio button is only unchecked with its exclusivity off.
void marca(QAbstractButton* b, bool marcado) {
  // Both kinds of exclusivity, the button group's and the parent's, are lifted for the change and
  // put back as they were; with either on, Qt would keep the checked button checked.
  if (b->isChecked() == marcado) return;
  QButtonGroup* g = b->group();
  const bool grupo = g && g->exclusive(), auto_ = b->autoExclusive();
  if (grupo) g->setExclusive(false);
  b->setAutoExclusive(false);
  b->setChecked(marcado);
  b->setAutoExclusive(auto_);
  if (grupo) g->setExclusive(true);
}

// Qt's own parts of a control (a tab bar's scroll buttons, a list's edit
// box, scroll bars) follow their control: left to it.
bool parteDoQt(const QWidget* w, const QWidget* janela) {
  // The name prefix catches Qt's named inner widgets; the walk up the parents catches unnamed ones
  // inside a composite control and stops at the window.
  if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
  for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
    if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QScrollBar*>(p) ||
        qobject_cast<const QHeaderView*>(p))
      return true;
  return false;
}

}  // namespace

ComoConstruida::ComoConstruida(QWidget* janela) {
  // The search covers children at every depth but not the window itself, whose own title, size and
  // state are not recorded.
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    if (parteDoQt(w, janela)) continue;
    Controle c;
    c.w = w;
    // isHidden tells what was asked of this control; isVisible would also be false for each
    // control of a window not yet shown.
    c.oculto = w->isHidden();
    // This attribute marks a control disabled by itself. One that is disabled only through its
    // parent is not recorded as disabled, so it follows the parent again later.
    c.desabilitado = w->testAttribute(Qt::WA_ForceDisabled);
    c.paletaPropria = w->testAttribute(Qt::WA_SetPalette);
    c.paleta = w->palette();
    c.folha = w->styleSheet();
    if (auto* e = qobject_cast<QLineEdit*>(w)) c.texto = e->text();
    else if (auto* l = qobject_cast<QLabel*>(w)) c.texto = l->text();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) c.texto = m->toPlainText();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      c.texto = b->text();
      c.marcado = b->isChecked();
    } else if (auto* l = qobject_cast<QComboBox*>(w)) {
      c.itens = itensDe(l);
      c.indice = l->currentIndex();
      c.texto = l->currentText();
    } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
      c.indice = t->currentIndex();
    } else if (auto* s = qobject_cast<QStackedWidget*>(w)) {
      c.indice = s->currentIndex();
    } else if (auto* r = qobject_cast<ui::RadioGroup*>(w)) {
      c.indice = r->itemIndex();
    }
    m_controles.push_back(std::move(c));
  }
  for (QStandardItemModel* m : janela->findChildren<QStandardItemModel*>()) {
    Modelo d;
    d.m = m;
    for (int r = 0; r < m->rowCount(); ++r) d.linhas.push_back(linhaDe(m, r));
    d.titulos = titulosDe(m);
    m_modelos.push_back(std::move(d));
  }
}

void ComoConstruida::restaura() const {
  for (const Modelo& d : m_modelos) {
    if (!d.m) continue;
    // Titles, row count and texts are compared first, and a model that still matches is left
    // alone, so its views are not reset for nothing.
    bool igual = d.m->rowCount() == int(d.linhas.size()) && titulosDe(d.m) == d.titulos;
    for (int r = 0; igual && r < d.m->rowCount(); ++r) igual = linhaDe(d.m, r) == d.linhas[size_t(r)];
    if (igual) continue;
    // Clearing drops the columns and headers along with the rows, so both are set again before the
    // rows are added.
    d.m->clear();
    d.m->setColumnCount(d.titulos.size());
    d.m->setHorizontalHeaderLabels(d.titulos);
    for (const QStringList& linha : d.linhas) {
      QList<QStandardItem*> celulas;
      for (const QString& t : linha) celulas << new QStandardItem(t);
      d.m->appendRow(celulas);
    }
  }
  for (const Controle& c : m_controles) {
    QWidget* w = c.w;
    if (!w) continue;
    // Blocks the control's own signals until the end of this pass, so that restoring a text or an
    // index does not set off the window's handlers as if the user had typed.
    const QSignalBlocker quieto(w);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (e->text() != c.texto) e->setText(c.texto);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text() != c.texto) l->setText(c.texto);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
      if (m->toPlainText() != c.texto) m->setPlainText(c.texto);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (b->text() != c.texto) b->setText(c.texto);
      marca(b, c.marcado);
    } else if (auto* l = qobject_cast<QComboBox*>(w)) {
      if (itensDe(l) != c.itens) {
        l->clear();
        l->addItems(c.itens);
      }
      // The index comes after the items, because refilling the list moves it. The typed text of an
      // editable box comes last, since choosing an index replaces it.
      l->setCurrentIndex(c.indice);
      if (l->isEditable() && l->currentText() != c.texto) l->setEditText(c.texto);
    } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
      t->setCurrentIndex(c.indice);
    } else if (auto* s = qobject_cast<QStackedWidget*>(w)) {
      s->setCurrentIndex(c.indice);
    } else if (auto* g = qobject_cast<ui::DataGrid*>(w)) {
      // A grid's rows are not recorded with the control; it simply goes back to having none.
      if (g->model() && g->model()->rowCount() > 0) g->clearRows();
    }
    if (w->styleSheet() != c.folha) w->setStyleSheet(c.folha);
    if (c.paletaPropria) {
      // A control with a palette of its own gets that one back. One that had none is given an
      // empty palette below, which makes it inherit from its parent again instead of fixing the
      // inherited colours on it.
      if (w->palette() != c.paleta) w->setPalette(c.paleta);
    } else if (w->testAttribute(Qt::WA_SetPalette)) {
      w->setPalette(QPalette());
    }
    if (w->testAttribute(Qt::WA_ForceDisabled) != c.desabilitado) w->setEnabled(!c.desabilitado);
    if (w->isHidden() != c.oculto) w->setHidden(c.oculto);
  }
  // after their buttons, which they are made of
  for (const Controle& c : m_controles)
    if (auto* r = qobject_cast<ui::RadioGroup*>(c.w.data()); r && r->itemIndex() != c.indice) {
      const QSignalBlocker quieto(r);
      r->setItemIndex(c.indice);
    }
}

}  // namespace docwindow
