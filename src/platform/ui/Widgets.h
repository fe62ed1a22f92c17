#pragma once
#include <QFrame>

class QTabWidget;

namespace ui {

// A plain panel (rounded by FormataTela unless its "tag" is 11).
class Panel : public QFrame {
  Q_OBJECT
 public:
  explicit Panel(QWidget* parent = nullptr, const QString& name = QString());
};

// A tab widget places its bar and its pages again, and draws itself whole,
// each time one of its pages is laid out again (a field shown or hidden on
// the page), though nothing it places has moved: after this, when its size,
// its bar's and its corner widgets' hints are what they were when it last
// placed them, it only tells its own parent that its hint may have changed.
void keepTabsStill(QTabWidget* tabs);

}  // namespace ui
