// Every window opens inside the screen with every control it shows within
// reach: none off the screen, none cut by the window or squeezed; and every
// text it shows whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTableView>

#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Style.h"
#include "support/TestEnv.h"

namespace {

bool control(QWidget* w) {
  if (qobject_cast<QHeaderView*>(w)) return false;  // part of its grid
  return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
         qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w);
}

// What is wrong with a visible control of the window: outside some
// ancestor up to the window (a scroll area's contents only need their
// scroll area inside), or narrower or lower than it needs.
QString problem(QWidget* window, QWidget* w) {
  for (QWidget* p = w; p && p != window; p = p->parentWidget()) {
    QWidget* parent = p->parentWidget();
    if (!parent) break;
    if (qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) &&
        parent == static_cast<QAbstractScrollArea*>(parent->parentWidget())->viewport())
      continue;  // inside a scroll area: reached by scrolling
    if (!parent->rect().contains(p->geometry()))
      return QStringLiteral("%1 fora de %2").arg(p->objectName(), parent->objectName());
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
QString cutText(QWidget* w) {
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

}  // namespace

TEST(Screen, EveryWindowFitsWithEveryControlWithinReach) {
  testsupport::TestInstallation inst;
  inst.dm();
  testsupport::ScriptedDialogs dlg;
  const QRect avail = ui::availableScreen();
  auto& registry = app::WindowRegistry::instance();
  const QList<int> numbers = registry.numbers();
  ASSERT_GT(numbers.size(), 40);
  for (const int n : numbers) {
    QDialog* w = registry.showModeless(n);
    ASSERT_NE(w, nullptr) << n;
    QApplication::processEvents();
    const QRect g = w->frameGeometry();
    EXPECT_TRUE(avail.contains(g)) << "janela " << n << " " << g.width() << "x" << g.height() << " em "
                                   << avail.width() << "x" << avail.height();
    QStringList problems;
    // a window taller than the screen scrolls down, never sideways
    if (auto* rolagem = w->findChild<QScrollArea*>(QStringLiteral("Rolagem")))
      if (rolagem->widget()->minimumSizeHint().width() > rolagem->viewport()->width())
        problems << QStringLiteral("rola para o lado: %1 > %2")
                        .arg(rolagem->widget()->minimumSizeHint().width())
                        .arg(rolagem->viewport()->width());
    // the registries typed every day reach GRAVA without scrolling
    if (n == 8 || n == 21 || n == 32)
      if (w->findChild<QScrollArea*>(QStringLiteral("Rolagem"))) problems << QStringLiteral("rola");
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (!c->isVisible()) continue;
      if (control(c))
        if (const QString p = problem(w, c); !p.isEmpty()) problems << p;
      if (const QString p = cutText(c); !p.isEmpty()) problems << p;
    }
    EXPECT_TRUE(problems.isEmpty()) << "janela " << n << ": " << problems.join(QStringLiteral("; ")).toStdString();
    w->close();
    QApplication::processEvents();
  }
}

TEST(Screen, ThePreviewFitsTheScreenWithItsBarWithinReach) {
  testsupport::ScriptedDialogs dlg;
  report::Report r(QStringLiteral("Prévia"));
  report::DataSet& d = r.addDataSet(QStringLiteral("Q"));
  d.setFields({QStringLiteral("N")});
  for (int i = 1; i <= 60; ++i) d.addRow(QVariantList{i});
  r.addData(QStringLiteral("MasterData1"), QStringLiteral("Q"), 5).addMemo(QStringLiteral("N"), {0, 0, 50, 5},
                                                                            QStringLiteral("Item [N]"));
  ASSERT_TRUE(r.prepare());
  const QRect avail = ui::availableScreen();
  std::optional<QRect> visto;
  QStringList problems;
  dlg.onModal = [&](QDialog* w) {
    if (!qobject_cast<ui::ReportPreview*>(w)) return 0;
    w->show();
    QApplication::processEvents();
    visto = w->frameGeometry();
    for (QWidget* c : w->findChildren<QWidget*>())
      // a spin box lays out its own edit
      if (c->isVisible() && control(c) && !c->objectName().startsWith(QLatin1String("qt_")))
        if (const QString p = problem(w, c); !p.isEmpty()) problems << p;
    return 0;
  };
  ASSERT_TRUE(ui::showPreview(r));
  ASSERT_TRUE(visto.has_value());
  EXPECT_TRUE(avail.contains(*visto)) << visto->width() << "x" << visto->height() << "+" << visto->x() << "+"
                                      << visto->y() << " em " << avail.width() << "x" << avail.height();
  EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
}
