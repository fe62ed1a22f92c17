#pragma once
// What the screen tests look for in a window shown on the screen: a control
// outside the screen or cut by the window, a control squeezed, a text cut,
// a body that scrolls sideways.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>

#include "platform/ui/Style.h"

namespace alcance {

inline bool control(QWidget* w) {
  if (qobject_cast<QHeaderView*>(w)) return false;  // part of its grid
  return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
         qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w);
}

// The window's own scroll area, whose body scrolls down only.
inline bool rolagemDaJanela(const QWidget* window, const QAbstractScrollArea* a) {
  return a && a->objectName() == QLatin1String("Rolagem") && a->window() == window;
}

// What is wrong with a visible control of the window: outside some
// ancestor up to the window (a scroll area's contents only need their
// scroll area inside, the window's own one only across), beyond the
// screen's left or right edge, or narrower or lower than it needs.
inline QString problem(QWidget* window, QWidget* w) {
  bool rolando = false;  // reached by scrolling some scroll area
  for (QWidget* p = w; p && p != window; p = p->parentWidget()) {
    QWidget* parent = p->parentWidget();
    if (!parent) break;
    auto* area = qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
    if (area && parent == area->viewport()) {
      if (!rolagemDaJanela(window, area)) rolando = true;
      else if (p->geometry().left() < 0 || p->geometry().right() >= parent->width())
        return QStringLiteral("%1 fora da largura de %2").arg(p->objectName(), area->objectName());
      continue;
    }
    if (!parent->rect().contains(p->geometry()))
      return QStringLiteral("%1 fora de %2").arg(p->objectName(), parent->objectName());
  }
  if (!rolando) {
    const QRect tela = ui::availableScreen();
    const QRect g(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (g.left() < tela.left() || g.right() > tela.right())
      return QStringLiteral("%1 fora da tela: x %2 a %3").arg(w->objectName()).arg(g.left()).arg(g.right());
  }
  const QSize min = w->minimumSizeHint();
  if (w->width() + 2 < min.width() || w->height() + 2 < min.height())
    return QStringLiteral("%1 espremido: %2x%3 < %4x%5")
        .arg(w->objectName())
        .arg(w->width())
        .arg(w->height())
        .arg(min.width())
        .arg(min.height());
  return {};
}

// A text that does not show whole: a label shorter or narrower than its
// text (one that ends in "…" by design asks for no width), a grid title
// narrower than its column's heading or rows lower than the font's
// accented capitals and descenders.
inline QString cutText(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text().isEmpty() || l->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) return {};
    const bool shortOfHeight = l->wordWrap() && l->height() + 1 < l->heightForWidth(l->width());
    const bool shortOfWidth = !l->wordWrap() && l->width() + 1 < l->minimumSizeHint().width();
    if (shortOfHeight || shortOfWidth)
      return QStringLiteral("texto cortado \"%1\" %2x%3").arg(l->text()).arg(l->width()).arg(l->height());
    return {};
  }
  auto* grid = qobject_cast<QTableView*>(w);
  if (!grid || !grid->model()) return {};
  const QFontMetrics fm(grid->font());
  const QRect ink = fm.tightBoundingRect(QStringLiteral("SÃO JOÃO ÇÉgjpqy"));
  if (grid->verticalHeader()->defaultSectionSize() < std::max(ink.height(), fm.height()) + 2)
    return QStringLiteral("%1: linhas de %2 px").arg(grid->objectName()).arg(grid->verticalHeader()->defaultSectionSize());
  QHeaderView* titles = grid->horizontalHeader();
  if (titles->isHidden()) return {};
  const QFontMetrics tm(titles->font());
  for (int c = 0; c < grid->model()->columnCount(); ++c) {
    const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
    if (!titles->isSectionHidden(c) && titles->sectionSize(c) < tm.horizontalAdvance(title))
      return QStringLiteral("%1: título \"%2\" cortado (%3 < %4)")
          .arg(grid->objectName(), title)
          .arg(titles->sectionSize(c))
          .arg(tm.horizontalAdvance(title));
  }
  return {};
}

// Everything wrong with a window on the screen: the window beyond the
// screen, its body scrolling sideways, and each visible control's problem
// and text cut, under `inside` (the whole window by default).
inline QStringList problems(QWidget* window, QWidget* inside = nullptr) {
  QStringList out;
  const QRect avail = ui::availableScreen();
  if (!inside && !avail.contains(window->frameGeometry()))
    out << QStringLiteral("janela %1x%2 em %3x%4")
               .arg(window->frameGeometry().width())
               .arg(window->frameGeometry().height())
               .arg(avail.width())
               .arg(avail.height());
  // a window taller than the screen scrolls down, never sideways
  if (auto* rolagem = window->findChild<QScrollArea*>(QStringLiteral("Rolagem")))
    if (rolagem->widget()->minimumSizeHint().width() > rolagem->viewport()->width())
      out << QStringLiteral("rola para o lado: %1 > %2")
                 .arg(rolagem->widget()->minimumSizeHint().width())
                 .arg(rolagem->viewport()->width());
  QWidget* raiz = inside ? inside : window;
  for (QWidget* c : raiz->findChildren<QWidget*>()) {
    if (!c->isVisible()) continue;
    if (control(c))
      if (const QString p = problem(window, c); !p.isEmpty()) out << p;
    if (const QString p = cutText(c); !p.isEmpty()) out << p;
  }
  out.removeDuplicates();
  return out;
}

}  // namespace alcance
